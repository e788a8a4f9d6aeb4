// From nothing to the first drawn frame of the test title and of the
// sample title the build writes, headless and in-process: the whole
// start-up (fonts, members, window, text libraries, the game opened,
// display, graphics, the start movie), then the loop turned until the new
// game the title asks for shows the first view's movie in the main window.
// Reports the frames it took and the process's peak memory.
//
// And the start against its floor: the program's start until its main
// window shows the start movie's first frame, and its exit, against the
// media libraries alone opening the start movie and decoding its first
// frame, in each iteration on the same file; the counters give the CPU
// times of the process and their ratios.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench/BenchDecoder.h"
#include "bench/BenchDisplay.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/present/EnginePresentationFactoryCLASS.h"
#include "host/Host.h"
#include "host/Registry.h"
#include "host/Timers.h"
#include "host/movie/FfmpegHandles.h"
#include "lib/platform/WindowCLASS.h"
#include "tools/titlewriter/SampleTitleIds.h"
#include "tools/titlewriter/TestTitleIds.h"

namespace {

namespace fs = std::filesystem;
using host::movie::Av;

// The most loop turns a start may take.
constexpr int iMAX_FRAMES = 100;

// A copy of a built title on G: and a data folder on S:, for the run of
// the benchmark.
class BenchTitle {
public:
    explicit BenchTitle(const fs::path& title)
        : m_root(fs::temp_directory_path() / ("skyloom-bench-title-" + std::to_string(::getpid())))
    {
        std::error_code ec;
        fs::remove_all(m_root, ec);
        m_ok = fs::create_directories(m_root / "data", ec);
        fs::copy(title, m_root / "title", fs::copy_options::recursive, ec);
        m_ok = m_ok && !ec;
    }
    ~BenchTitle()
    {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    BenchTitle(const BenchTitle&) = delete;
    BenchTitle& operator=(const BenchTitle&) = delete;

    bool Ok() const { return m_ok; }
    // A fresh headless host: virtual clock, dialogs, display and the drives.
    void InstallHost() const
    {
        bench::UseFreshDisplay();
        host::InstallClock(std::make_unique<host::VirtualClock>());
        host::InstallDialogs(std::make_unique<host::HeadlessDialogs>());
        auto drives = std::make_unique<host::Drives>();
        drives->MapDrive('G', m_root / "title");
        drives->MapDrive('S', m_root / "data");
        host::InstallDrives(std::move(drives));
        // The preferences in registry files of the run's own, kept from
        // one start to the next as the program's are.
        host::InstallRegistry(std::make_unique<host::FileRegistry>(m_root / "config" / "registry"));
    }
    const fs::path& Root() const { return m_root; }

private:
    fs::path m_root;
    bool     m_ok = false;
};

// Starts the application on the title installed on G: as the program
// does: the whole start-up, whose start movie plays on the virtual clock
// and whose title triggers ask for a new game.
bool StartApp(SLEngineAppCLASS& app)
{
    app.SetMemberFactory(
        std::make_unique<SLEngineMemberFactoryCLASS>(app, std::make_unique<EnginePresentationFactoryCLASS>()));
    app.SetFolders(StrCLASS("G:\\"), StrCLASS("S:\\"));
    StartInfoCLASS info;
    info.m_hInstance = 1;
    return app.Startup(info) && app.InitInstance();
}

void StopApp(SLEngineAppCLASS& app)
{
    if (app.EngineController() != nullptr)
        app.EngineController()->GetController()->ReleaseAll();
    app.ExitInstance();
    app.Terminate();
}

// Whether the main window's last frame shows the first view's movie: its
// colour at the point of the letterbox.
bool ShowsFirstView(SLEngineAppCLASS& app, LONG dx, LONG dy, std::uint32_t colour)
{
    host::MSG msg;
    (void)host::GetWindowing().PeekMessage(msg, 0, 0, 0, host::PM_NOREMOVE);
    auto* pDisplay = dynamic_cast<host::HeadlessDisplay*>(&host::GetWindowing().GetDisplay());
    if (pDisplay == nullptr || app.MainWindowPtr() == nullptr)
        return false;
    const host::Frame* pFrame = pDisplay->LastFrame(app.MainWindowPtr()->GetHWND());
    const LONG         x = app.GetViewOriginX() + 20 + dx;
    const LONG         y = app.GetViewOriginY() + 90 + dy;
    if (pFrame == nullptr || x >= pFrame->width || y >= pFrame->height)
        return false;
    const std::uint32_t pixel = pFrame->pixels[(static_cast<std::size_t>(y) * pFrame->width) + x] & 0xFFFFFFu;
    return pixel == colour;
}

// The title's first view shows the colour at (dx, dy) of the letterbox.
void StartToFirstFrame(benchmark::State& state, const fs::path& folder, LONG dx, LONG dy, std::uint32_t colour)
{
    BenchTitle title(folder);
    if (!title.Ok()) {
        state.SkipWithError("the title could not be copied");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        title.InstallHost();
        {
            SLEngineAppCLASS app(StrCLASS("Skyloom 4.0"));
            bool             shown = StartApp(app);
            for (frames = 0; shown && frames < iMAX_FRAMES && !ShowsFirstView(app, dx, dy, colour); ++frames)
                app.Idle();
            shown = shown && frames < iMAX_FRAMES;
            StopApp(app);
            if (!shown) {
                state.SkipWithError("the first view was not shown");
                break;
            }
        }
        bench::ResetHost();
    }
    rusage usage{};
    (void)::getrusage(RUSAGE_SELF, &usage);
    state.counters["frames"] = frames;
    state.counters["peak_rss_kb"] = static_cast<double>(usage.ru_maxrss);
}

void BM_TestTitleStartToFirstFrame(benchmark::State& state)
{
    StartToFirstFrame(state, SKYLOOM_TEST_TITLE, 0, 0, testtitle::kCentreColour);
}
BENCHMARK(BM_TestTitleStartToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_SampleTitleStartToFirstFrame(benchmark::State& state)
{
    StartToFirstFrame(state, SKYLOOM_SAMPLE_TITLE, 30, 30, sampletitle::kHallCentreColour);
}
BENCHMARK(BM_SampleTitleStartToFirstFrame)->Unit(benchmark::kMillisecond);

// The CPU time of the process and the wall time, at one moment.
struct Moment {
    double cpu = 0;
    double wall = 0;

    static Moment Now()
    {
        timespec ts{};
        (void)::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        const auto wall = std::chrono::steady_clock::now().time_since_epoch();
        return {static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9,
                std::chrono::duration<double>(wall).count()};
    }
    Moment  operator-(const Moment& other) const { return {cpu - other.cpu, wall - other.wall}; }
    Moment& operator+=(const Moment& other)
    {
        cpu += other.cpu;
        wall += other.wall;
        return *this;
    }
};

// The media libraries alone: the movie file opened, its video decoder
// opened, its first frame decoded; the frame as 32-bit pixels (0xAARRGGBB)
// when asked for.
bool DecodeFirstFrame(const fs::path& path, host::Frame* pPixels)
{
    benchmovies::BareDecoder decoder(path);
    if (!decoder.Ok() || !decoder.Next())
        return false;
    if (pPixels == nullptr)
        return true;
    // Outside the timing: the frame as pixels, to compare with the
    // program's.
    const AVFrame&          frame = decoder.Frame();
    host::movie::av::SwsPtr scaler(Av().sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                                       frame.width, frame.height, AV_PIX_FMT_BGRA, SWS_POINT, nullptr,
                                                       nullptr, nullptr));
    if (!scaler)
        return false;
    pPixels->width = frame.width;
    pPixels->height = frame.height;
    pPixels->pixels.assign(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height), 0);
    std::uint8_t* aDst[1] = {reinterpret_cast<std::uint8_t*>(pPixels->pixels.data())};
    const int     aStride[1] = {frame.width * 4};
    return Av().sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, aDst, aStride) == frame.height;
}

// Watches the main window while the application starts: the moment its
// last frame first shows the start movie's first frame (at the centre of
// the game area), a copy of that part of it, and then Alt+X, which ends
// the start movies.
struct FirstFrameWatch {
    SLEngineAppCLASS*  pApp = nullptr;
    const host::Frame* pExpected = nullptr;
    Moment             seen;
    host::Frame        shown;
    bool               bSeen = false;

    static void Check(std::uint32_t, std::uintptr_t user)
    {
        auto& watch = *reinterpret_cast<FirstFrameWatch*>(user);
        if (watch.bSeen || watch.pApp->MainWindowPtr() == nullptr)
            return;
        auto*              pDisplay = dynamic_cast<host::HeadlessDisplay*>(&host::GetWindowing().GetDisplay());
        const host::HWND   hwnd = watch.pApp->MainWindowPtr()->GetHWND();
        const host::Frame* pFrame = pDisplay != nullptr ? pDisplay->LastFrame(hwnd) : nullptr;
        const host::Frame& expected = *watch.pExpected;
        const LONG         left = watch.pApp->GetViewOriginX() + (640 - expected.width) / 2;
        const LONG         top = watch.pApp->GetViewOriginY() + (480 - expected.height) / 2;
        if (pFrame == nullptr || left < 0 || top < 0 || left + expected.width > pFrame->width ||
            top + expected.height > pFrame->height)
            return;
        const auto at = [](const host::Frame& frame, LONG x, LONG y) {
            return frame.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width)) +
                                static_cast<std::size_t>(x)] &
                   0xFFFFFFu;
        };
        if (at(*pFrame, left + expected.width / 2, top + expected.height / 2) !=
            at(expected, expected.width / 2, expected.height / 2))
            return;
        watch.seen = Moment::Now();
        watch.bSeen = true;
        watch.shown.width = expected.width;
        watch.shown.height = expected.height;
        watch.shown.pixels.clear();
        for (LONG y = 0; y < expected.height; ++y) {
            for (LONG x = 0; x < expected.width; ++x)
                watch.shown.pixels.push_back(at(*pFrame, left + x, top + y) | 0xFF000000u);
        }
        (void)host::GetWindowing().PostMessage(hwnd, host::WM_SYSKEYDOWN, SLEngineAppCLASS::uSTOP_ALL_KEY, 0);
    }
};

// One start of the application to the start movie's first frame, and its
// exit; false when the frame was not shown.
bool StartToStartMovie(const BenchTitle& title, const host::Frame& expected, Moment& start, Moment& exit,
                       host::Frame& shown)
{
    title.InstallHost();
    bool ok = false;
    {
        const Moment    begin = Moment::Now();
        auto            pApp = std::make_unique<SLEngineAppCLASS>(StrCLASS("Skyloom 4.0"));
        FirstFrameWatch watch;
        watch.pApp = pApp.get();
        watch.pExpected = &expected;
        const std::uint32_t id = host::GetTimers().SetEvent(1, 1, &FirstFrameWatch::Check,
                                                            reinterpret_cast<std::uintptr_t>(&watch),
                                                            host::Timers::TIME_PERIODIC);
        ok = id != 0 && StartApp(*pApp) && watch.bSeen;
        (void)host::GetTimers().KillEvent(id);
        const Moment end = Moment::Now();
        StopApp(*pApp);
        pApp.reset();
        // What the end of the process releases belongs to the exit.
        bench::ResetHost();
        exit = Moment::Now() - end;
        start = watch.seen - begin;
        shown = std::move(watch.shown);
    }
    return ok;
}

void StartAgainstFloor(benchmark::State& state, const fs::path& folder, const char* pszStartMovie)
{
    BenchTitle  title(folder);
    host::Frame expected;
    if (!title.Ok() || !DecodeFirstFrame(title.Root() / "title" / pszStartMovie, &expected)) {
        state.SkipWithError("the title could not be copied or its start movie decoded");
        return;
    }
    // A first start writes the preferences for the first time: the runs
    // timed are later ones.
    Moment      start, exit;
    host::Frame shown;
    if (!StartToStartMovie(title, expected, start, exit, shown)) {
        state.SkipWithError("the start movie's first frame was not shown");
        return;
    }
    if (shown.pixels != expected.pixels) {
        state.SkipWithError("the program's first frame is not the libraries' first frame");
        return;
    }
    Moment floorSum, startSum, exitSum;
    for (auto _ : state) {
        const Moment before = Moment::Now();
        if (!DecodeFirstFrame(title.Root() / "title" / pszStartMovie, nullptr)) {
            state.SkipWithError("the start movie does not decode");
            return;
        }
        floorSum += Moment::Now() - before;
        if (!StartToStartMovie(title, expected, start, exit, shown)) {
            state.SkipWithError("the start movie's first frame was not shown");
            return;
        }
        startSum += start;
        exitSum += exit;
        state.SetIterationTime(start.wall);
    }
    const double n = static_cast<double>(state.iterations());
    if (n == 0 || floorSum.cpu <= 0 || floorSum.wall <= 0)
        return;
    state.counters["floor_cpu_ms"] = floorSum.cpu * 1000 / n;
    state.counters["start_cpu_ms"] = startSum.cpu * 1000 / n;
    state.counters["exit_cpu_ms"] = exitSum.cpu * 1000 / n;
    state.counters["start_per_floor_cpu"] = startSum.cpu / floorSum.cpu;
    state.counters["start_exit_per_floor_cpu"] = (startSum.cpu + exitSum.cpu) / floorSum.cpu;
    state.counters["start_exit_per_floor_wall"] = (startSum.wall + exitSum.wall) / floorSum.wall;
}

void BM_TestTitleStartAgainstFloor(benchmark::State& state)
{
    StartAgainstFloor(state, SKYLOOM_TEST_TITLE, testtitle::kStartMovieFile);
}
BENCHMARK(BM_TestTitleStartAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SampleTitleStartAgainstFloor(benchmark::State& state)
{
    StartAgainstFloor(state, SKYLOOM_SAMPLE_TITLE, sampletitle::kStartMovieFile);
}
BENCHMARK(BM_SampleTitleStartAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
