#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/functions/ExecuteUdf.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/interact/EngineTranslucentMediaCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/screens/EngineIFaceLayoutCLASS.h"
#include "engine/screens/EngineScreensFactoryCLASS.h"
#include "host/Host.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "lib/platform/PlatformText.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/support/TestSupport.h"
#include "tools/titlewriter/SampleTitleIds.h"

// The sample title started in-process as the program starts it, with the
// streaming question answered Yes, which headless runs of the program
// cannot answer.
namespace {

namespace fs = std::filesystem;

// The most loop turns the first view may take to show.
constexpr int iMAX_FRAMES = 100;

class SampleStreaming : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The single-copy lock lives in a folder of this test's own.
        if (const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR"))
            m_runtime = pszRuntime;
        setenv("XDG_RUNTIME_DIR", (temp.Path() / "runtime").c_str(), 1);
        fs::create_directories(temp.Path() / "runtime");
        fs::create_directories(temp.Path() / "data");
        displaytest::UseFreshDisplay().memory.totalPhys = std::uint64_t{64} << 20;
        auto drives = std::make_unique<host::Drives>();
        drives->MapDrive('G', SKYLOOM_SAMPLE_TITLE);
        drives->MapDrive('S', temp.Path() / "data");
        host::InstallDrives(std::move(drives));
        (void)host::GetDrives().SetCurrentDir("G:\\");
        app.SetMemberFactory(std::make_unique<SLEngineMemberFactoryCLASS>(
            app, std::make_unique<EngineScreensFactoryCLASS>(&EngineIFaceLayoutCLASS::GetMaker())));
        app.SetGleamsenseIcons(&gleamsense);
        app.SetTranslucentMedia(&translucency);
        app.SetFolders(StrCLASS("G:\\"), StrCLASS("S:\\"));
    }
    void TearDown() override
    {
        if (app.EngineController() != nullptr && app.EngineController()->GetController() != nullptr)
            app.EngineController()->GetController()->ReleaseAll();
        app.ExitInstance();
        app.Terminate();
        host::raster::ResetDisplayDevice();
        host::raster::ResetGdi();
        if (m_runtime.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
    }

    // The colour at the point of the letterbox in the main window's last
    // frame, or 1 << 24 when there is none.
    std::uint32_t LetterBoxPixel(LONG dx, LONG dy)
    {
        host::MSG msg;
        (void)host::GetWindowing().PeekMessage(msg, 0, 0, 0, host::PM_NOREMOVE);
        auto* pDisplay = dynamic_cast<host::HeadlessDisplay*>(&host::GetWindowing().GetDisplay());
        if (pDisplay == nullptr || app.MainWindowPtr() == nullptr)
            return 1U << 24;
        const host::Frame* pFrame = pDisplay->LastFrame(app.MainWindowPtr()->GetHWND());
        const LONG         x = app.GetViewOriginX() + 20 + dx;
        const LONG         y = app.GetViewOriginY() + 90 + dy;
        if (pFrame == nullptr || x >= pFrame->width || y >= pFrame->height)
            return 1U << 24;
        return pFrame->pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(pFrame->width)) +
                              static_cast<std::size_t>(x)] &
               0xFFFFFFU;
    }

    std::vector<std::string> Boxes()
    {
        std::vector<std::string> texts;
        for (const host::MessageBoxRequest& request : scoped.Dialogs().Requests())
            texts.push_back(request.text);
        return texts;
    }

    testsupport::ScopedHost scoped;
    testsupport::TempDir    temp;
    SLEngineAppCLASS        app{StrCLASS("Skyloom 4.0")};
    // The title's "C++ Function" actions call the script functions.
    const tContextUse<const EngineActionServicesCLASS::ScriptFunctions> useFunctions{
        qfUseScriptFunctions(app.Context())};
    EngineGleamsenseIconsCLASS  gleamsense{app.Context()};
    EngineTranslucentMediaCLASS translucency{app.Context()};

private:
    std::string m_runtime;
};

// Yes asks for streaming first, then the installed files: the title's
// assets offer only their installed files, so the start movie plays from
// the title's folder and the new game shows the first view's movie, with no
// message but the question.
TEST_F(SampleStreaming, YesPlaysTheStartMovieAndTheFirstViewFromTheInstalledFiles)
{
    scoped.Dialogs().ScriptAnswer(host::Box::IDYES);
    StartInfoCLASS info;
    info.m_hInstance = 1;
    ASSERT_TRUE(app.Startup(info));
    ASSERT_TRUE(app.InitInstance()) << ::testing::PrintToString(Boxes());
    EXPECT_FALSE(app.UseAssetDelivery());
    ASSERT_EQ(app.GetPlayedStartMovies().size(), 1U);
    EXPECT_EQ(qfToStd(app.GetPlayedStartMovies()[0]), std::string("G:\\") + sampletitle::kStartMovieFile);
    int frames = 0;
    while (frames < iMAX_FRAMES && LetterBoxPixel(30, 30) != sampletitle::kHallCentreColour) {
        app.Idle();
        ++frames;
    }
    EXPECT_LT(frames, iMAX_FRAMES) << "the first view's movie is not shown";
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Run Streaming Version?"});
}

}  // namespace
