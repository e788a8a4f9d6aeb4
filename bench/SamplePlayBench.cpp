// A scripted 60-second play-through of the sample title: the `skyloom`
// program run headless on the virtual clock as a child process, turning
// and walking through the hall's views every 1.5 s until Alt+X at 60 s.
// The time reported is the child's CPU time (user and system); its peak
// memory is a counter.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The tour: right, back, the stairs, back, each 1.5 s apart, from the
// first view, for a minute.
std::string Tour()
{
    std::string script = "at 300 click 320 240\n";
    const char* clicks[] = {"600 200", "60 200", "320 200", "320 310"};
    for (int step = 0; step < 39; ++step)
        script += "at " + std::to_string(1000 + (step * 1500)) + " click " + clicks[step % 4] + "\n";
    return script + "at 60000 key alt+x\n";
}

double Seconds(const timeval& tv)
{
    return static_cast<double>(tv.tv_sec) + (static_cast<double>(tv.tv_usec) / 1e6);
}

void BM_SampleTitlePlayThrough60s(benchmark::State& state)
{
    const fs::path  root = fs::temp_directory_path() / ("skyloom-bench-play-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(root, ec);
    const std::string script = (root / "tour.txt").string();
    std::ofstream(script) << Tour();
    const std::string        data = "XDG_DATA_HOME=" + (root / "data").string();
    std::vector<std::string> args{SKYLOOM_PROGRAM, "--headless", "--game", SKYLOOM_SAMPLE_TITLE, "--script", script};
    std::vector<char*>       argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{data};
    for (char** p = environ; *p != nullptr; ++p) {
        if (std::string(*p).rfind("XDG_DATA_HOME=", 0) != 0)
            env.emplace_back(*p);
    }
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    long peakKb = 0;
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t     pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        int    status = 0;
        rusage usage{};
        if (spawned != 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not play the tour to its end");
            break;
        }
        state.SetIterationTime(Seconds(usage.ru_utime) + Seconds(usage.ru_stime));
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["peak_rss_kb"] = static_cast<double>(peakKb);
    fs::remove_all(root, ec);
}
BENCHMARK(BM_SampleTitlePlayThrough60s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
