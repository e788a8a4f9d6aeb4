// The program's start and exit against their floor, process against
// process: the `skyloom` program run headless on a title until the main
// window shows the start movie's first frame, where its script skips the
// start movie (Alt+X, as a player skips it; a close request waits until
// the start movies are over) and closes the window, and until it exits;
// against a process that only opens the same start movie with the media
// libraries and decodes its first frame. Both pay the process's start and
// the loading of their libraries. Each iteration runs both once; the
// counters give their CPU times (user and system, of the children) and
// wall times, and the ratios.
//
// Checked once before the timed runs: the frame the program shows at the
// moment its script skips the start movie is the floor's first frame. That
// first run also writes the preferences for the first time; the runs
// timed are later ones.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "bench/BenchDecoder.h"
#include "bench/BenchProcess.h"
#include "tools/titlewriter/SampleTitleIds.h"
#include "tools/titlewriter/TestTitleIds.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace {

namespace fs = std::filesystem;
using host::movie::Av;

// The game screen the program's frames show.
constexpr int iSCREEN_WIDTH = 640;
constexpr int iSCREEN_HEIGHT = 480;

// A folder of the run's own for the program's data, preferences, scripts
// and frames; removed at the end.
class RunFolder {
public:
    RunFolder() : m_root(fs::temp_directory_path() / ("skyloom-bench-start-" + std::to_string(::getpid())))
    {
        std::error_code ec;
        fs::remove_all(m_root, ec);
        m_ok = fs::create_directories(m_root / "frames", ec);
        // The first frame written, and the start movie skipped and the
        // window closed at that moment.
        std::ofstream(Path("frame.txt")) << "at 0 frame first\nat 0 key alt+x\nat 0 quit\n";
        std::ofstream(Path("quit.txt")) << "at 0 key alt+x\nat 0 quit\n";
        m_env = benchprocess::Environment(
            {"XDG_DATA_HOME=" + Path("data"), "XDG_CONFIG_HOME=" + Path("config")});
    }
    ~RunFolder()
    {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    bool                            Ok() const { return m_ok; }
    std::string                     Path(const char* pszName) const { return (m_root / pszName).string(); }
    const std::vector<std::string>& Env() const { return m_env; }

private:
    fs::path                 m_root;
    std::vector<std::string> m_env;
    bool                     m_ok = false;
};

// An image as 8-bit RGB rows, to compare.
struct Rgb {
    int                       width = 0;
    int                       height = 0;
    std::vector<std::uint8_t> bytes;
};

// The part (left, top, width, height) of a frame as RGB; false when it
// does not lie inside the frame or cannot be converted.
bool ToRgb(const std::uint8_t* const aData[4], const int aLinesize[4], AVPixelFormat format, int width, int height,
           int left, int top, int partWidth, int partHeight, Rgb& rgb)
{
    if (left < 0 || top < 0 || partWidth <= 0 || partHeight <= 0 || left + partWidth > width ||
        top + partHeight > height)
        return false;
    host::movie::av::SwsPtr scaler(Av().sws_getContext(width, height, format, width, height, AV_PIX_FMT_RGB24, SWS_POINT,
                                                       nullptr, nullptr, nullptr));
    if (!scaler)
        return false;
    std::vector<std::uint8_t> whole(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::uint8_t*             aDst[1] = {whole.data()};
    const int                 aStride[1] = {width * 3};
    if (Av().sws_scale(scaler.get(), aData, aLinesize, 0, height, aDst, aStride) != height)
        return false;
    rgb.width = partWidth;
    rgb.height = partHeight;
    rgb.bytes.clear();
    for (int y = top; y < top + partHeight; ++y) {
        const auto row = whole.begin() + (((static_cast<std::ptrdiff_t>(y) * width) + left) * 3);
        rgb.bytes.insert(rgb.bytes.end(), row, row + (static_cast<std::ptrdiff_t>(partWidth) * 3));
    }
    return true;
}

// The frame the floor wrote: its first line names its width, height and
// pixel format, its pixels follow packed.
bool ReadFloorFrame(const std::string& path, Rgb& rgb)
{
    std::ifstream file(path, std::ios::binary);
    int           width = 0;
    int           height = 0;
    std::string   name;
    if (!(file >> width >> height >> name) || file.get() != '\n')
        return false;
    const AVPixelFormat             format = Av().av_get_pix_fmt(name.c_str());
    const std::vector<std::uint8_t> packed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::uint8_t*                   aData[4] = {};
    int                             aLinesize[4] = {};
    if (format == AV_PIX_FMT_NONE || width <= 0 || height <= 0 ||
        Av().av_image_get_buffer_size(format, width, height, 1) != static_cast<int>(packed.size()) ||
        Av().av_image_fill_arrays(aData, aLinesize, packed.data(), format, width, height, 1) < 0)
        return false;
    return ToRgb(aData, aLinesize, format, width, height, 0, 0, width, height, rgb);
}

// The part of the program's frame (a PNG file of the game screen) where
// the start movie lies, centred, as large as the floor's frame.
bool ReadShownFrame(const std::string& path, int width, int height, Rgb& rgb)
{
    benchmovies::BareDecoder decoder(path);
    if (!decoder.Ok() || !decoder.Next())
        return false;
    const AVFrame& frame = decoder.Frame();
    if (frame.width != iSCREEN_WIDTH || frame.height != iSCREEN_HEIGHT)
        return false;
    return ToRgb(frame.data, frame.linesize, static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                 (iSCREEN_WIDTH - width) / 2, (iSCREEN_HEIGHT - height) / 2, width, height, rgb);
}

void StartExitProcessesAgainstFloor(benchmark::State& state, const fs::path& title, const char* pszStartMovie)
{
    RunFolder run;
    if (!run.Ok()) {
        state.SkipWithError("no folder for the run");
        return;
    }
    const std::string movie = (title / pszStartMovie).string();
    const std::string game = title.string();
    const auto        program = [&](const char* pszScript, std::vector<std::string> extra, benchprocess::Usage& usage) {
        std::vector<std::string> args{SKYLOOM_PROGRAM, "--headless", "--game", game, "--script", run.Path(pszScript)};
        args.insert(args.end(), extra.begin(), extra.end());
        return benchprocess::Run(std::move(args), run.Env(), usage);
    };
    benchprocess::Usage once;
    Rgb                 floorFrame;
    Rgb                 shownFrame;
    if (!benchprocess::Run({SKYLOOM_FIRST_FRAME_FLOOR, movie, run.Path("floor-frame")}, run.Env(), once) ||
        !ReadFloorFrame(run.Path("floor-frame"), floorFrame) ||
        !program("frame.txt", {"--frames", run.Path("frames")}, once) ||
        !ReadShownFrame(run.Path("frames") + "/first.png", floorFrame.width, floorFrame.height, shownFrame)) {
        state.SkipWithError("the floor or the program did not run to the start movie's first frame");
        return;
    }
    if (shownFrame.bytes != floorFrame.bytes) {
        state.SkipWithError("the program's first frame is not the floor's");
        return;
    }
    benchprocess::Usage floorSum;
    benchprocess::Usage programSum;
    for (auto _ : state) {
        benchprocess::Usage floor;
        benchprocess::Usage started;
        if (!benchprocess::Run({SKYLOOM_FIRST_FRAME_FLOOR, movie}, run.Env(), floor) ||
            !program("quit.txt", {}, started)) {
            state.SkipWithError("the floor or the program failed");
            return;
        }
        floorSum.cpu += floor.cpu;
        floorSum.wall += floor.wall;
        programSum.cpu += started.cpu;
        programSum.wall += started.wall;
        state.SetIterationTime(started.cpu);
    }
    const double n = static_cast<double>(state.iterations());
    if (n == 0 || floorSum.cpu <= 0 || floorSum.wall <= 0)
        return;
    state.counters["floor_cpu_ms"] = floorSum.cpu * 1000 / n;
    state.counters["floor_wall_ms"] = floorSum.wall * 1000 / n;
    state.counters["start_exit_cpu_ms"] = programSum.cpu * 1000 / n;
    state.counters["start_exit_wall_ms"] = programSum.wall * 1000 / n;
    state.counters["start_exit_per_floor_cpu"] = programSum.cpu / floorSum.cpu;
    state.counters["start_exit_per_floor_wall"] = programSum.wall / floorSum.wall;
}

void BM_TestTitleStartExitProcessesAgainstFloor(benchmark::State& state)
{
    StartExitProcessesAgainstFloor(state, SKYLOOM_TEST_TITLE, testtitle::kStartMovieFile);
}
BENCHMARK(BM_TestTitleStartExitProcessesAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SampleTitleStartExitProcessesAgainstFloor(benchmark::State& state)
{
    StartExitProcessesAgainstFloor(state, SKYLOOM_SAMPLE_TITLE, sampletitle::kStartMovieFile);
}
BENCHMARK(BM_SampleTitleStartExitProcessesAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
