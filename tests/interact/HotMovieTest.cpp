#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/interact/EngineInteractionFactoryCLASS.h"
#include "engine/interact/EngineMovingHotSpotCLASS.h"
#include "engine/interact/EngineMovingHotSpotMakerCLASS.h"
#include "engine/kernel/EngineHotAreaCLASS.h"
#include "engine/kernel/MessageBlocking.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "lib/media/QtHotCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/RectBlockFileCLASS.h"
#include "tests/interact/HotSpotStage.h"
#include "tests/media/QtTestSupport.h"
#include "tests/support/MovieFixtures.h"

namespace {

namespace fs = std::filesystem;

using hotspottest::HotSpotStage;

// The block ids of the live moving hot spots.
std::set<ULONG> LiveBlocks(EngineControllerCLASS& controller)
{
    std::set<ULONG>                    ids;
    EngineControllerCLASS::ElementList hotSpots(controller.GetList(Kind_MovingHotSpot));
    qfEach(hotSpots, [&ids](EngineElementCLASS* pElement) {
        RectBlockCLASS block;
        const auto*    pHot = dynamic_cast<const EngineHotAreaCLASS*>(pElement);
        if (pHot != nullptr && pHot->GetHotSpotBlock(block))
            ids.insert(block.GetBlockID());
        return FALSE;
    });
    return ids;
}

// The game folder on drive G (the current folder) with the asset volume
// and preferences the engine asset references use. Declared after the
// stage, it is undone first.
class GameFolder {
public:
    explicit GameFolder(HotSpotStage& stage) : m_context(stage.app.app.Context()), m_folder(stage.world.env.path("game"))
    {
        fs::create_directories(m_folder);
        host::GetDrives().MapDrive('G', m_folder);
        EXPECT_TRUE(host::GetDrives().SetCurrentDir("G:\\"));
        m_useVolume.emplace(stage.app.app.Context().Use(&m_volume));
    }
    ~GameFolder()
    {
        m_useVolume.reset();
        EngineAssetRefCLASS::ClearMovieCache(m_context);
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    // Copies the movie fixture into the folder under the name.
    void Place(const char* pszFixture, const char* pszName)
    {
        fs::copy_file(testsupport::MovieFixture(pszFixture), m_folder / pszName, fs::copy_options::overwrite_existing);
    }

private:
    EngineContextCLASS&                          m_context;  // the stage application's
    fs::path                                     m_folder;
    AssetVolumeCLASS                             m_volume;
    std::optional<tContextUse<AssetVolumeCLASS>> m_useVolume;
};

// A generated movie with its hot-spot file (block 101 from 0 to 2 s, block
// 441 from 1 to 3 s) plays on the application's clock: the moving hot spots
// come and go with the movie's time, and over block 101 the gunsight shows
// while the gun is in hand.
TEST(HotMovie, BlocksComeAndGoWithTheMovieTimeAndTheGunsightShowsOverThem)
{
    HotSpotStage stage;
    GameFolder   folder(stage);
    folder.Place("frames10.mov", "hot.mov");
    {
        RectBlockListCLASS blocks;
        ASSERT_TRUE(blocks.Add(RectBlockCLASS(101, RectCLASS(10, 10, 40, 30), MilliSecCLASS(0), MilliSecCLASS(2000))));
        ASSERT_TRUE(blocks.Add(RectBlockCLASS(441, RectCLASS(5, 5, 20, 20), MilliSecCLASS(1000), MilliSecCLASS(3000))));
        RectBlockFileCLASS file;
        ASSERT_TRUE(file.Open(FileSpecCLASS("G:\\hot.HOT"), FileCLASS::Mode_Create));
        ASSERT_TRUE(file.Write(blocks));
        file.Close();
    }
    EngineMovingHotSpotMakerCLASS maker(stage.app.app.Context());
    stage.app.app.SetMovingHotSpotMaker(&maker);
    auto asset = stage.world.Find<SLAssetRefCLASS>(kSLAssetRefClass, stage.world.AddAssetRef("hot", "hot.mov"));
    asset->SetPlaybackOption2(TRUE);
    qttest::WorldImage image;
    {
        EngineAssetRefCLASS aref(stage.app.app.Context(), asset.m_pObject, &image.Image());
        MessageListCLASS    unused;
        MessageType12CLASS  start(&aref);
        aref.Start(start, unused);
        auto* pHot = dynamic_cast<QtHotCLASS*>(aref.GetMedia());
        ASSERT_NE(pHot, nullptr) << aref.GetLoadError();
        if (!pHot->IsPlaying())
            pHot->Start(TRUE);

        const auto runTo = [&](ULONG ulMs) {
            for (ULONG ul = 0; ul < ulMs; ul += 100) {
                stage.Clock().Advance(100);
                pHot->Idle(MilliSecCLASS(0));
                stage.app.app.Idle();
            }
        };
        runTo(500);
        EXPECT_EQ(LiveBlocks(stage.Controller()), (std::set<ULONG>{101}));
        runTo(1000);
        EXPECT_EQ(LiveBlocks(stage.Controller()), (std::set<ULONG>{101, 441}));

        // The hit test finds block 101 at its place in the view area, and
        // the cursor request over it shows the gunsight with the gun.
        (void)stage.LiveTool(EngineSelInvCLASS::Mode_Gun, EngineSelInvCLASS::Type_Gun);
        EngineElementCLASS* pUnder = stage.Controller().HitTest(PointCLASS(20 + 30, 90 + 25), MsgType_UpdateCursor);
        RectBlockCLASS      block;
        const auto*         pUnderArea = dynamic_cast<const EngineHotAreaCLASS*>(pUnder);
        ASSERT_NE(pUnderArea, nullptr);
        ASSERT_TRUE(pUnderArea->GetHotSpotBlock(block));
        EXPECT_EQ(block.GetBlockID(), 101u);
        stage.gfx->SetGunsight(FALSE);
        MessageType17CLASS request(1, PointCLASS(50, 115), pUnder);
        pUnder->UpdateCursor(request, stage.list);
        EXPECT_TRUE(stage.gfx->IsGunsight());
        stage.DrainMessages(stage.list);

        runTo(1000);
        EXPECT_EQ(LiveBlocks(stage.Controller()), (std::set<ULONG>{441}));
        runTo(1000);
        EXPECT_EQ(LiveBlocks(stage.Controller()), (std::set<ULONG>{}));

        MessageType13CLASS stop(&aref);
        aref.Stop(stop, unused);
    }
    stage.app.app.SetMovingHotSpotMaker(nullptr);
}

// With a flag other than 1 only the clips with a picture are ended: a sound
// goes on.
TEST(HotMovie, StopPlayAssetsEndsOnlyThePictureClips)
{
    HotSpotStage stage;
    GameFolder   folder(stage);
    folder.Place("frames10.mov", "picture.mov");
    folder.Place("mcitest.wav", "sound.amv");  // a sound that plays as a movie
    auto  picture = stage.world.Find<SLAssetRefCLASS>(kSLAssetRefClass, stage.world.AddAssetRef("p", "picture.mov"));
    auto  sound = stage.world.Find<SLAssetRefCLASS>(kSLAssetRefClass, stage.world.AddAssetRef("s", "sound.amv"));
    auto* pSound = new EnginePlayAssetCLASS(stage.app.app.Context(), nullptr, sound.m_pObject, FALSE, TRUE, nullptr);
    auto* pPicture = new EnginePlayAssetCLASS(stage.app.app.Context(), nullptr, picture.m_pObject, FALSE, TRUE, nullptr);
    stage.list.PostObjectMessage(pSound);
    stage.list.PostObjectMessage(pPicture);
    stage.app.Kernel().AppendMessages(stage.list);
    stage.app.Kernel().ProcessMessages();
    ASSERT_TRUE(stage.Controller().Contains(pSound));
    ASSERT_TRUE(stage.Controller().Contains(pPicture));
    EngineMovingHotSpotCLASS::StopPlayAssets(stage.app.app.Context(), stage.list, 0);
    EXPECT_TRUE(pPicture->IsFinished());
    EXPECT_FALSE(pSound->IsFinished());
    stage.DrainMessages(stage.list);
    stage.Controller().ReleaseAll();
    stage.DrainMessages(stage.MainList());
    ClearMessageBlocks();
}

// The interaction's factory gives the application its maker of moving hot
// spots, which sizes them by the preferences' difficulty, and what a game
// reset clears (here the hint icon's glow view); the application lets go of
// both with its members.
TEST(HotMovie, TheInteractionFactoryInstallsTheMakerAndTheReset)
{
    testsupport::ScopedHost host;
    (void)displaytest::UseFreshDisplay();
    SLEngineAppCLASS app{StrCLASS("Skyloom 4.0")};
    StartInfoCLASS   info;
    info.m_hInstance = 1;
    ASSERT_TRUE(app.Startup(info));
    app.SetMemberFactory(
        std::make_unique<SLEngineMemberFactoryCLASS>(app, std::make_unique<EngineInteractionFactoryCLASS>()));
    (void)app.CreateMembers();
    MovingHotSpotMakerCLASS* pMaker = app.GetMovingHotSpotMaker();
    ASSERT_NE(pMaker, nullptr);
    ASSERT_NE(app.GamePref(), nullptr);
    app.GamePref()->SetActionSceneDifficulty('H');
    EXPECT_EQ(pMaker->GetActionDifficulty(), 'H');
    std::unique_ptr<EngineElementCLASS> pHotSpot(
        pMaker->MakeMovingHotSpot(RectBlockCLASS(101, RectCLASS(1, 2, 3, 4), MilliSecCLASS(0), MilliSecCLASS(9))));
    ASSERT_NE(pHotSpot, nullptr);
    EXPECT_EQ(pHotSpot->GetKind(), Kind_MovingHotSpot);
    pHotSpot.reset();
    ASSERT_NE(app.PresentationReset(), nullptr);
    app.GamePref()->SetGleamsense(FALSE);  // no hint icon to make
    MessageListCLASS list;
    EngineGSIconCLASS::SetGlow(app.Context(), 5, list);
    EXPECT_EQ(EngineGSIconCLASS::GetGlowView(app.Context()), 5);
    app.PresentationReset()->ClearGleamsenseGlow();
    EXPECT_EQ(EngineGSIconCLASS::GetGlowView(app.Context()), 0);
    app.ReleaseMembers();
    EXPECT_EQ(app.GetMovingHotSpotMaker(), nullptr);
    EXPECT_EQ(app.PresentationReset(), nullptr);
    app.Terminate();
    host::raster::ResetDisplayDevice();
    host::raster::ResetGdi();
}

}  // namespace
