#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/screens/EngineScreensFactoryCLASS.h"
#include "engine/screens/EngineSelBinocularsInvCLASS.h"
#include "engine/screens/EngineSelFlashlightInvCLASS.h"
#include "engine/screens/EngineSelNightVisionInvCLASS.h"
#include "engine/screens/EngineToolSupport.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/platform/RegionCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/display/DisplayHost.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/GoldenFrame.h"
#include "tests/present/MessageTaking.h"
#include "tests/support/GameWorldBuilder.h"

// The binoculars, the flashlight and the night vision: the parameters they
// take from the preferences and the game data, the masks they build, the
// movie swap of the binoculars and the picture each puts on the screen.
namespace {

using Flashlight = EngineSelFlashlightInvCLASS;
using Binoculars = EngineSelBinocularsInvCLASS;

// A still asset made in memory: white with a black ellipse filling it (black
// shows the scene), at the size; its engine asset reference loaded as a
// tool's mask would be.
class MaskAsset {
public:
    MaskAsset(EngineContextCLASS& context, gdtest::GameWorld& world, LONG lWidth, LONG lHeight)
    {
        tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
        ref->SetColor(SLAssetRefCLASS::RgbBytes{255, 255, 255}, RectCLASS(0, 0, lWidth, lHeight));
        id = world.Add(ref);
        m_pRef = new EngineAssetRefCLASS(context, ref.m_pObject, nullptr);
        MessageType12CLASS start(m_pRef);
        MessageListCLASS   list;
        m_pRef->Start(start, list);
        BitImageCLASS* pImage = m_pRef->GetBitImage();
        EXPECT_NE(pImage, nullptr);
        if (pImage == nullptr)
            return;
        RegionCLASS ellipse;
        EXPECT_TRUE(ellipse.CreateElliptical(pImage->GetRect()));
        EXPECT_TRUE(pImage->GetBitSurface().Color(RgbColorCLASS::Rgb_Black, pImage->GetRect(), ClipCLASS(ellipse)));
    }
    ~MaskAsset()
    {
        MessageType13CLASS stop(m_pRef);
        MessageListCLASS   list;
        m_pRef->Stop(stop, list);
        m_pRef->Release();
    }
    MaskAsset(const MaskAsset&) = delete;
    MaskAsset& operator=(const MaskAsset&) = delete;

    EngineAssetRefCLASS* Ref() const { return m_pRef; }
    BitImageCLASS&       Image() const { return *m_pRef->GetBitImage(); }
    QuorID               id = 0;

private:
    EngineAssetRefCLASS* m_pRef = nullptr;
};

// The tools' preferences and registrations in the test's context.
struct ToolStage : ::testing::Test {
    void SetLetters(CHAR chBeam, CHAR chBrightness)
    {
        prefs.SetFlashlightBeam(chBeam);
        prefs.SetFlashlightBrightness(static_cast<BYTE>(chBrightness));
    }
    // Builds the tool as its first draw message with the flag on would.
    template <class Tool>
    void Draw(Tool& tool, ULONG ulWord)
    {
        MessageType11CLASS msg(ulWord, &tool);
        tool.Draw(msg, list);
    }

    EngineTestContext        ctx;
    displaytest::DisplayHost display;
    gdtest::GameWorld        world;
    EnginePrefCLASS          prefs;
    MessageListCLASS         list;

    tContextUse<EnginePrefCLASS> usePrefs{ctx.context.Use(&prefs)};
};

// The beam, brightness and game-data properties against the mask's size,
// the level and the grey (or shade) the flashlight builds with.
TEST_F(ToolStage, TheFlashlightTakesItsScaleLevelAndGreyFromBeamBrightnessAndProperties)
{
    struct Case {
        const char* name;
        CHAR        chBeam, chBrightness;
        Boolean     bLetterO;
        LONG        lBaseLevel;
        LONG        lWidth, lHeight;  // of the built mask (the asset is 101 x 61)
        LONG        lLevel;
        BYTE        byGrey;
    };
    const Case cases[] = {
        {"medium beam", 'M', 'M', FALSE, 1, 72, 43, 2, 160},
        {"small beam, odd width grows", 'S', 'M', FALSE, 1, 46, 28, 2, 160},
        {"wide beam keeps the size", 'W', 'M', FALSE, 1, 101, 61, 2, 160},
        {"wide beam with O scales", 'W', 'M', TRUE, 1, 60, 36, 2, 160},
        {"medium beam with O", 'M', 'M', TRUE, 1, 60, 36, 2, 160},
        {"bright, base 0", 'M', 'B', FALSE, 0, 72, 43, 0, 80},
        {"dim, base 2", 'M', 'D', FALSE, 2, 72, 43, 4, 220},
        {"dim, base 1", 'M', 'D', FALSE, 1, 72, 43, 3, 200},
        {"other brightness counts as medium", 'M', 'x', FALSE, 0, 72, 43, 1, 128},
        {"base out of range", 'M', 'B', FALSE, 7, 72, 43, 2, 160},
        {"other beam keeps the size", 'Q', 'M', FALSE, 1, 101, 61, 2, 160},
    };
    MaskAsset mask(ctx, world, 101, 61);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLetters(c.chBeam, c.chBrightness);
        EXPECT_FALSE(Flashlight::SetProps(ctx, FALSE, c.bLetterO, c.lBaseLevel));
        EXPECT_EQ(Flashlight::Level(c.lBaseLevel, c.chBrightness), c.lLevel);
        EXPECT_EQ(Flashlight::EffectGrey(c.lLevel), c.byGrey);
        Flashlight tool(ctx);
        tool.HoldMaskAsset(mask.Ref());
        Draw(tool, 1);
        EXPECT_EQ(tool.GetMask().GetRect(), RectCLASS(0, 0, c.lWidth, c.lHeight));
        EXPECT_NE(tool.GetLightenEffect(), nullptr);
        // The view port shows the mask's size, held at the mask's centre.
        EXPECT_EQ(tool.GetViewPort().GetViewPort(), RectCLASS(0, 0, c.lWidth, c.lHeight));
        EXPECT_EQ(tool.GetViewSprite().GetHotSpot(), PointCLASS(20 + c.lWidth / 2, 90 + c.lHeight / 2));
        // The asset's own picture is never changed.
        EXPECT_EQ(mask.Image().GetRect(), RectCLASS(0, 0, 101, 61));
    }
}

TEST_F(ToolStage, ScalingAMaskTruncatesAndEvensTheWidth)
{
    struct Case {
        LONG      lWidth, lHeight;
        double    dFactor;
        RectCLASS rcScaled;
    };
    const Case cases[] = {
        {101, 61, 0.75, RectCLASS(0, 0, 76, 46)},  // 75.75 x 45.75: 75 is odd
        {100, 60, 0.75, RectCLASS(0, 0, 76, 46)},  // 75 x 45
        {100, 60, 0.53, RectCLASS(0, 0, 54, 32)},  // 53 x 31.8
        {80, 40, 0.5, RectCLASS(0, 0, 40, 20)},
        {3, 3, 0.45, RectCLASS(0, 0, 2, 2)},  // 1.35: 1 is odd
    };
    for (const Case& c : cases)
        EXPECT_EQ(EngineToolSupport::ScaledMaskRect(RectCLASS(0, 0, c.lWidth, c.lHeight), c.dFactor), c.rcScaled)
            << c.lWidth << " x " << c.dFactor;
    EXPECT_EQ(Binoculars::MaskScale('M'), 0.75);
    EXPECT_EQ(Binoculars::MaskScale('S'), 0.53);
    EXPECT_EQ(Binoculars::MaskScale('W'), 0.0);
}

// Taking the tool again while its asset stays loaded builds from the
// asset's unchanged picture: the second mask is the size of the first.
TEST_F(ToolStage, ASecondBuildOfTheSameAssetDoesNotScaleAgain)
{
    SetLetters('M', 'M');
    MaskAsset mask(ctx, world, 101, 61);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Binoculars binoculars(ctx);
        binoculars.HoldMaskAsset(mask.Ref());
        Draw(binoculars, 1);
        EXPECT_EQ(binoculars.GetMask().GetRect(), RectCLASS(0, 0, 76, 46));
        EXPECT_NE(binoculars.GetMagnify(), nullptr);
        EXPECT_EQ(mask.Image().GetRect(), RectCLASS(0, 0, 101, 61));
    }
    // Shading in the mask-only form leaves the asset's pixels alone too.
    ASSERT_FALSE(Flashlight::SetProps(ctx, TRUE, FALSE, 0));
    SetLetters('W', 'B');
    const std::uint32_t before = mask.Image().GetRect().GetWidth();
    for (int i = 0; i < 2; ++i) {
        Flashlight flashlight(ctx);
        flashlight.HoldMaskAsset(mask.Ref());
        Draw(flashlight, 1);
        EXPECT_EQ(flashlight.GetLightenEffect(), nullptr);
        EXPECT_EQ(flashlight.GetMask().GetRect(), RectCLASS(0, 0, 101, 61));
    }
    EXPECT_EQ(mask.Image().GetRect().GetWidth(), before);
}

TEST_F(ToolStage, WithoutAMaskTheBinocularsShowNothingAndTheToolStaysInHand)
{
    Binoculars binoculars(ctx);
    Draw(binoculars, 1);
    EXPECT_EQ(binoculars.GetMagnify(), nullptr);
    EXPECT_FALSE(binoculars.GetMask().IsLoaded());
    EXPECT_EQ(binoculars.GetToolType(), EngineSelInvCLASS::Type_Binoculars);
    EXPECT_EQ(binoculars.GetRect(), RectCLASS(0, 90, 640, 330));
}

TEST(ViewingTools, PuttingTheBinocularsAwayRestoresTheMovieOfTheSpecialView)
{
    struct Case {
        LONG    lValue;
        Boolean bSwap;
        Boolean bPlayAsset;
        QuorID  idNew;
    };
    const Case cases[] = {
        {70710, TRUE, FALSE, 19688},
        {19688, TRUE, FALSE, 19688},
        {70712, TRUE, FALSE, 19684},
        {71914, TRUE, FALSE, 19692},
        {7878, TRUE, FALSE, 7879},
        {70706, TRUE, TRUE, 23486},
        {23486, TRUE, TRUE, 23486},
        {1, FALSE, FALSE, 0},
        {84307, FALSE, FALSE, 0},
        {0, FALSE, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lValue);
        const EngineSelViewIDs::SpecialViewSwap* pSwap = Binoculars::FindSwap(c.lValue);
        ASSERT_EQ(pSwap != nullptr, c.bSwap != FALSE);
        if (pSwap == nullptr)
            continue;
        EXPECT_EQ(pSwap->bPlayAsset, c.bPlayAsset);
        EXPECT_EQ(pSwap->idNew, c.idNew);
        if (c.bPlayAsset) {
            EXPECT_EQ(pSwap->idOld, 70706u);
        }
    }
    // No view is current: nothing is posted.
    EngineTestContext ctx;
    MessageListCLASS  list;
    Binoculars::RestoreViewMovie(ctx, 70710, list);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(ToolStage, SettingThePropertiesWithoutTheFlashlightInHandOnlyStoresThem)
{
    EngineSelInvCLASS::SetToolMode(ctx, EngineSelInvCLASS::Mode_Binoculars);
    EXPECT_FALSE(Flashlight::SetProps(ctx, TRUE, TRUE, 2));
    const Flashlight::Props props = Flashlight::GetProps(ctx);
    EXPECT_TRUE(props.bMaskOnly);
    EXPECT_TRUE(props.bLetterO);
    EXPECT_EQ(props.lBaseLevel, 2);
    // In hand, but no item selected: nothing to take again.
    EngineSelInvCLASS::SetToolMode(ctx, EngineSelInvCLASS::Mode_Flashlight);
    EXPECT_FALSE(Flashlight::SetProps(ctx, FALSE, FALSE, 1));
    EngineSelInvCLASS::SetToolMode(ctx, EngineSelInvCLASS::Mode_None);
}

// The graphics on a headless window with a striped scene in the letterbox,
// lent to the tools.
struct EffectStage : ToolStage {
    EffectStage()
    {
        EXPECT_TRUE(window.gfx->Create(&window.wnd));
        BitImageViewPortCLASS& bvp = window.gfx->LetterBox().GetBitImageVP();
        EXPECT_TRUE(bvp.Color(RgbColorCLASS(30, 60, 150), bvp.GetFullRect()));
        for (LONG x = 0; x < 600; x += 40)
            EXPECT_TRUE(bvp.Color(RgbColorCLASS(230, 200, 40), RectCLASS(x, 0, x + 20, 240)));
        EXPECT_TRUE(bvp.Color(RgbColorCLASS(200, 40, 40), RectCLASS(0, 110, 600, 130)));
    }
    host::Frame Frame()
    {
        window.gfx->DoFrame();
        return window.Window();
    }

    GameWindowStage window;
    // The graphics lent to the tools through the context.
    tContextUse<EngineGraphicsCLASS> useGraphics{ctx.context.Use(window.gfx.get())};
};

TEST_F(EffectStage, TheBinocularsMagnifyTheSceneThroughTheirMask)
{
    SetLetters('M', 'M');
    MaskAsset  mask(ctx, world, 201, 121);
    Binoculars binoculars(ctx);
    binoculars.HoldMaskAsset(mask.Ref());
    Draw(binoculars, 1);
    ASSERT_TRUE(binoculars.IsShown());
    EXPECT_TRUE(presenttest::MatchesGolden(Frame(), "tool-binoculars"));
    // The picture follows the cursor (the window's centre here): the mask's
    // centre stands on it.
    EXPECT_EQ(binoculars.GetViewSprite().GetPosition(), PointCLASS(320 - 75 - 20, 240 - 45 - 90));
    Draw(binoculars, 0);
    EXPECT_FALSE(binoculars.IsShown());
    EXPECT_EQ(window.gfx->ToolViewLayer().GetCount(), 0u);
}

TEST_F(EffectStage, TheFlashlightLaysItsGreyBeamOverTheScene)
{
    SetLetters('W', 'M');
    ASSERT_FALSE(Flashlight::SetProps(ctx, FALSE, FALSE, 1));
    MaskAsset  mask(ctx, world, 201, 121);
    Flashlight flashlight(ctx);
    flashlight.HoldMaskAsset(mask.Ref());
    Draw(flashlight, 1);
    ASSERT_TRUE(flashlight.IsShown());
    EXPECT_TRUE(presenttest::MatchesGolden(Frame(), "tool-flashlight"));
    MessageType13CLASS stop(&flashlight);
    flashlight.Stop(stop, list);
    EXPECT_FALSE(flashlight.IsShown());
    EXPECT_EQ(flashlight.GetLightenEffect(), nullptr);
    msgtest::DropMessages(list, EngineControllerCLASS(ctx.host), [](const EngineElementCLASS*) { return TRUE; });
}

TEST_F(EffectStage, TheNightVisionShowsItsPictureOverTheViewArea)
{
    tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
    ref->SetColor(SLAssetRefCLASS::RgbBytes{20, 200, 60}, RectCLASS(0, 0, 300, 120));
    world.Add(ref);
    auto*              pPicture = new EngineAssetRefCLASS(ctx, ref.m_pObject, nullptr);
    MessageType12CLASS start(pPicture);
    pPicture->Start(start, list);
    {
        EngineSelNightVisionInvCLASS nightVision(ctx);
        nightVision.HoldAsset(pPicture);
        Draw(nightVision, 1);
        ASSERT_TRUE(nightVision.IsShown());
        EXPECT_TRUE(presenttest::MatchesGolden(Frame(), "tool-night-vision"));
        Draw(nightVision, 0);
        EXPECT_EQ(window.gfx->ToolViewLayer().GetCount(), 0u);
        Draw(nightVision, 1);
    }
    // Gone while shown: the layer keeps nothing of it.
    EXPECT_EQ(window.gfx->ToolViewLayer().GetCount(), 0u);
    MessageType13CLASS stop(pPicture);
    pPicture->Stop(stop, list);
    pPicture->Release();
}

}  // namespace

// A save keeps the flashlight's properties in the first three bytes of the
// presentation record, and a saved game's start gives them back.
TEST(ViewingTools, TheFlashlightsPropertiesAreSavedAndRestoredWithTheGame)
{
    testsupport::ScopedHost   host;
    EngineScreensFactoryCLASS factory;
    EngineTestContext         ctx;
    auto*                     pState = dynamic_cast<EnginePresentationStateCLASS*>(factory.GetPresentationReset());
    ASSERT_NE(pState, nullptr);
    pState->UseContext(ctx);
    Flashlight::StoreProps(ctx, TRUE, FALSE, 2);
    tPersistentRef<SLGameStateCLASS> state(SLGameStateCLASS::Create());
    pState->SavePresentation(*state.m_pObject);
    EXPECT_EQ(state->GetDisplayState()[0], 1);
    EXPECT_EQ(state->GetDisplayState()[1], 0);
    EXPECT_EQ(state->GetDisplayState()[2], 2);

    Flashlight::StoreProps(ctx, FALSE, TRUE, 0);
    MessageListCLASS start;
    pState->RestorePresentation(*state.m_pObject, start);
    Boolean bMaskOnly = FALSE;
    Boolean bLetterO = TRUE;
    LONG    lBaseLevel = 0;
    Flashlight::GetProps(ctx, bMaskOnly, bLetterO, lBaseLevel);
    EXPECT_TRUE(bMaskOnly);
    EXPECT_FALSE(bLetterO);
    EXPECT_EQ(lBaseLevel, 2);
}
