// From nothing to the first drawn frame of the test title and of the
// sample title the build writes, headless and in-process: the whole
// start-up (fonts, members, window, text libraries, the game opened,
// display, graphics, the start movie), then the loop turned until the new
// game the title asks for shows the first view's movie in the main window.
// Reports the frames it took and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "bench/BenchDisplay.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/present/EnginePresentationFactoryCLASS.h"
#include "host/Host.h"
#include "lib/platform/WindowCLASS.h"
#include "tools/titlewriter/SampleTitleIds.h"
#include "tools/titlewriter/TestTitleIds.h"

namespace {

namespace fs = std::filesystem;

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
    }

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

}  // namespace
