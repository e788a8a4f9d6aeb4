#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/SystemBoxCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineSystemBoxHostCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "host/Host.h"
#include "lib/core/AppLinkCLASS.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/GoldenFrame.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/MovieFixtures.h"

// The system box in the running engine: its pictures are the movies of the
// game's asset references, drawn by the engine graphics on the headless
// game window, and a click on a button answers it.
namespace {

namespace fs = std::filesystem;

// The real host that also keeps the window's frame of its first render,
// then clicks the window at a point (window client coordinates).
class ClickingBoxHost final : public EngineSystemBoxHostCLASS {
public:
    ClickingBoxHost(EngineGraphicsCLASS& graphics, GameWindowStage& stage)
        : EngineSystemBoxHostCLASS(graphics), m_stage(stage)
    {
    }
    void RenderAndDraw() override
    {
        EngineSystemBoxHostCLASS::RenderAndDraw();
        ++renders;
        if (renders == 1) {
            shown = m_stage.Window();
            for (const PointCLASS& pt : clicks)
                host::GetWindowing().PostMessage(MainWindow(), host::WM_LBUTTONDOWN, 0,
                                                 (static_cast<std::uint32_t>(pt.Y()) << 16) |
                                                     static_cast<std::uint32_t>(pt.X()));
        }
        if (renders == 100) {
            ADD_FAILURE() << "the box did not close";
            host::GetWindowing().PostMessage(MainWindow(), host::WM_CLOSE, 0, 0);
        }
    }
    // The window whose mouse input the box takes: the program's main window.
    static host::HWND MainWindow()
    {
        const AppLinkCLASS* pApp = AppLinkCLASS::Get();
        return pApp != nullptr ? pApp->GetMainWindowHandle() : 0;
    }

    std::vector<PointCLASS>    clicks;
    std::optional<host::Frame> shown;
    int                        renders = 0;

private:
    GameWindowStage& m_stage;
};

// The game, made first so that it outlives the window and its graphics.
struct BoxWorld {
    gdtest::GameWorld world;
};

// The game window with its graphics, and a game whose asset references
// play the box and button movies from the game folder on drive G.
class BoxStage : public BoxWorld, public GameWindowStage {
public:
    BoxStage()
    {
        EXPECT_TRUE(gfx->Create(&wnd));
        fs::create_directories(folder);
        for (const char* name : {"sysbox.mov", "sysbutton-green.mov", "sysbutton-red.mov"})
            fs::copy_file(testsupport::MovieFixture(name), folder / name, fs::copy_options::overwrite_existing);
        host::GetDrives().MapDrive('G', folder);
        EXPECT_TRUE(host::GetDrives().SetCurrentDir("G:\\"));
        const ULONG ulBox = world.AddAssetRef("box", "sysbox.mov");
        const ULONG ulGreen = world.AddAssetRef("yes", "sysbutton-green.mov");
        const ULONG ulRed = world.AddAssetRef("no", "sysbutton-red.mov");
        const ULONG ulMissing = world.AddAssetRef("gone", "missing.mov");
        // Kinds 1 (No) and 0 (Yes), then 2 (OK); kinds 3 and 4 have no file.
        SystemBoxCLASS::RegisterAssets(context.context, ulBox, ulRed, ulGreen, ulGreen, ulMissing, ulMissing, 0);
    }
    BoxStage(const BoxStage&) = delete;
    BoxStage& operator=(const BoxStage&) = delete;

    fs::path         folder = world.env.path("game");
    AssetVolumeCLASS volume;
    // The graphics' context looks for the assets in the volume.
    tContextUse<AssetVolumeCLASS> useVolume{context.context.Use(&volume)};
    ClickingBoxHost               boxHost{*gfx, *this};
    // The boxes of the graphics' context use it.
    tContextUse<SystemBoxHostCLASS> useBoxHost{SystemBoxCLASS::UseHost(context.context, &boxHost)};
};

TEST(SystemBoxHost, AMessageShowsOverTheGameAndItsButtonAnswers)
{
    BoxStage stage;
    LONG     lAnswer = -1;
    {
        SystemBoxCLASS box(stage.context.context, StrCLASS("The game could not be saved."));
        ASSERT_NE(box.GetBox(), nullptr);
        EXPECT_EQ(box.GetBoxPoint(), PointCLASS(120, 165));
        // Beside the button first, which does nothing; then on it.
        stage.boxHost.clicks = {PointCLASS(120 + 130, 165 + 100), PointCLASS(120 + 134 + 30, 165 + 95 + 12)};
        lAnswer = box.Run(SystemBoxCLASS::Button_OK, SystemBoxCLASS::Button_None, SystemBoxCLASS::Button_None);
        EXPECT_FALSE(box.IsShown());
    }
    EXPECT_EQ(lAnswer, SystemBoxCLASS::Button_OK);
    ASSERT_TRUE(stage.boxHost.shown.has_value());
    EXPECT_TRUE(presenttest::MatchesGolden(*stage.boxHost.shown, "system-box"));
    // Closed, the box and its buttons are off the surface.
    EXPECT_FALSE(stage.gfx->GetDrawSurface().IsLayerInserted(&stage.gfx->SysBoxLayer()));
    EXPECT_FALSE(stage.gfx->GetDrawSurface().IsLayerInserted(&stage.gfx->SysButtonsLayer()));
}

TEST(SystemBoxHost, AQuestionAnswersByItsButtonsAndAMissingPictureShowsNothing)
{
    struct Case {
        const char* name;
        LONG        clickX;  // from the box's left edge; the buttons are at 88 and 180
        bool        yes;
    };
    const Case cases[] = {
        {"yes", 88 + 5, true},
        {"no", 180 + 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxStage       stage;
        SystemBoxCLASS box(stage.context.context, StrCLASS("Quit the game"));
        stage.boxHost.clicks = {PointCLASS(120 + c.clickX, 165 + 95 + 5)};
        EXPECT_EQ(box.AskYesNo(), c.yes ? TRUE : FALSE);
        EXPECT_STREQ(static_cast<const CHAR*>(box.GetText()), "Quit the game?");
    }
    // The disc request's first button has no file: nothing is shown.
    BoxStage       stage;
    SystemBoxCLASS box(stage.context.context, StrCLASS("Insert the disc"));
    EXPECT_EQ(box.Run(3, 4, 2), SystemBoxCLASS::Button_None);
    EXPECT_EQ(stage.boxHost.renders, 0);
    EXPECT_FALSE(stage.gfx->GetDrawSurface().IsLayerInserted(&stage.gfx->SysBoxLayer()));
}

}  // namespace
