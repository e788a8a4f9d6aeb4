// A scripted 60-second play-through of the sample title: the `skyloom`
// program run headless on the virtual clock as a child process, turning
// and walking through the hall's views every 1.5 s until Alt+X at 60 s.
// The time reported is the child's CPU time (user and system); its peak
// memory is a counter.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "bench/BenchProcess.h"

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

void BM_SampleTitlePlayThrough60s(benchmark::State& state)
{
    const fs::path  root = fs::temp_directory_path() / ("skyloom-bench-play-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(root, ec);
    const std::string script = (root / "tour.txt").string();
    std::ofstream(script) << Tour();
    const std::vector<std::string> env = benchprocess::Environment(
        {"XDG_DATA_HOME=" + (root / "data").string(), "XDG_CONFIG_HOME=" + (root / "config").string()});

    long peakKb = 0;
    for (auto _ : state) {
        benchprocess::Usage usage;
        if (!benchprocess::Run({SKYLOOM_PROGRAM, "--headless", "--game", SKYLOOM_SAMPLE_TITLE, "--script", script},
                               env, usage)) {
            state.SkipWithError("the program did not play the tour to its end");
            break;
        }
        state.SetIterationTime(usage.cpu);
        peakKb = std::max(peakKb, usage.peakKb);
    }
    state.counters["peak_rss_kb"] = static_cast<double>(peakKb);
    fs::remove_all(root, ec);
}
BENCHMARK(BM_SampleTitlePlayThrough60s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
