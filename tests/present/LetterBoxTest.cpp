#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/present/GameWindowStage.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/present/GoldenFrame.h"

namespace {

using Gfx = EngineGraphicsCLASS;

// A movie as the letterbox sees it: a block of one colour that records where
// it is told to draw and what it is told to do.
class StandInMovie final : public BitImageCLASS {
public:
    // The loaded bitmap starts at (0, 0) and takes just the size of rc, while m_rc keeps the
    // place. For (20, 40, 620, 440) that is a 600 x 400 bitmap placed at (20, 40).
    StandInMovie(const RgbColorCLASS& rgb, const RectCLASS& rc) : m_rgb(rgb), m_rc(rc)
    {
        // An EXPECT, because gtest's fatal ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(LoadColor(rgb, RectCLASS(0, 0, static_cast<LONG>(rc.GetWidth()), static_cast<LONG>(rc.GetHeight()))));
    }
    RectCLASS GetRect() override { return m_rc; }
    Boolean   SetRect(const RectCLASS& rc) override
    {
        m_rc = rc;
        return TRUE;
    }
    Boolean SetDestination(WindowCLASS& /*wnd*/) override
    {
        // pDest keeps its former value here, so it tells the current destination only while
        // toWindow is FALSE.
        toWindow = TRUE;
        return TRUE;
    }
    Boolean SetDestination(BitImageCLASS& bimg) override
    {
        toWindow = FALSE;
        pDest = &bimg;
        return TRUE;
    }
    Boolean GetImage(BitImageCLASS& bimgDest, const MediaTimeCLASS& /*mtTime*/) override
    {
        // Fills the whole destination whatever the time asked for, so the movie's picture is the
        // same colour in each frame and its pixels can be counted by that colour.
        return bimgDest.Color(m_rgb, bimgDest.GetRect());
    }
    // Counts the call and draws nothing. A test that needs the picture in the letterbox without a
    // transition has to paint it there itself.
    void Start(Boolean /*fReturnAtOnce*/) override { ++starts; }

    Boolean        toWindow = FALSE;
    BitImageCLASS* pDest = nullptr;
    int            starts = 0;

private:
    RgbColorCLASS m_rgb;
    RectCLASS     m_rc;
};

// The live scene as a table of answers, counting what it is asked to do.
class StandInScene final : public LetterBoxSceneCLASS {
public:
    Boolean     HasCurrView() override { return bView; }
    ULONG       GetCurrViewId() override { return 4242; }
    Boolean     IsCurrViewSuspended() override { return bViewSuspended; }
    // Changes the same field that IsCurrViewSuspended reads, so a test sees the letterbox's
    // request and later questions get a matching answer.
    void        SuspendCurrView() override { bViewSuspended = TRUE; }
    MediaCLASS* GetCurrViewMovie() override { return pViewMovie; }
    // The null check matters because pPlayAsset starts as null: without it a null medium would
    // count as the play asset.
    Boolean     IsPlayAssetMedia(MediaCLASS* pMedia) override { return pMedia != nullptr && pMedia == pPlayAsset; }
    Boolean     IsPlayAssetInFront(MediaCLASS* /*pmdCurr*/) override { return bInFront; }
    // A play asset counts as playing as soon as pPlayAsset is set; there is no separate flag to
    // keep in step.
    Boolean     IsPlayAssetPlaying() override { return pPlayAsset != nullptr; }
    void        IdlePlayAssets() override {}
    void        StepPlayAssets() override
    {
        // The callback is optional. Calling an empty std::function throws, so tests that set none
        // must not reach the call.
        if (onFrame)
            onFrame();
        // Counted after the callback, so during the first step the callback still reads 0. A total
        // of 0 after a show means that no transition frame was run.
        ++frames;
    }
    ULONG        CountInterfaceItems() override { return ulItems; }
    Boolean      IsOnlyTitleLayout() override { return bTitleLayout; }
    LBoxToolType GetToolInHand() override { return eTool; }
    ULONG        CountKitEvidenceIcons() override { return ulKitIcons; }
    Boolean      IsHoldSet() override { return FALSE; }
    void         ShowInventoryItems(Boolean bShow) override { inventoryShown.push_back(bShow); }
    // Records the order as well as the values, so a test can require exactly one pause followed by
    // one resume.
    void         PauseGameTimers(Boolean bPause) override { timersPaused.push_back(bPause); }
    Boolean      AreTransitionsOn() override { return bTransitions; }
    Boolean      AreLiveEnvironmentsOn() override { return TRUE; }

    Boolean               bView = FALSE;
    Boolean               bViewSuspended = FALSE;
    MediaCLASS*           pViewMovie = nullptr;
    MediaCLASS*           pPlayAsset = nullptr;
    Boolean               bInFront = TRUE;
    ULONG                 ulItems = 0;
    Boolean               bTitleLayout = FALSE;
    LBoxToolType          eTool = LBoxToolType::None;
    ULONG                 ulKitIcons = 0;
    Boolean               bTransitions = TRUE;
    int                   frames = 0;
    // Called from StepPlayAssets while a transition is running. A callback that captures a test's
    // locals by reference must not be called after these have gone.
    std::function<void()> onFrame;
    std::vector<Boolean>  inventoryShown;
    std::vector<Boolean>  timersPaused;
};

// A view showing one movie with a transition.
class StandInView final : public LetterBoxViewCLASS {
public:
    // Keeps a plain pointer to the movie, so the movie must outlive the view. The tests declare
    // the movie first for that reason.
    StandInView(MediaCLASS* pMedia, ULONG ulKind) : m_pMedia(pMedia), m_ulKind(ulKind) {}
    void          SetShown(Boolean bShown) override { shown = bShown; }
    Boolean       HasGameView() override { return TRUE; }
    ULONG         GetObjectId() override { return 77; }
    Boolean       HasAsset() override { return TRUE; }
    MediaCLASS*   GetMedia() override { return m_pMedia; }
    ULONG         GetMediaKind() override { return 0; }
    Boolean       IsStill() override { return FALSE; }
    Boolean       IsLooping() override { return FALSE; }
    Boolean       HasControllerFlag() override { return FALSE; }
    ULONG         GetFirstRunValue() override { return 0; }
    // Stays the same after a show, unlike EngineViewCLASS, whose kind reads 0 once its first draw
    // has run the transition.
    ULONG         GetTransitionKind() override { return m_ulKind; }
    RectCLASS     GetFocusRect() override { return focusRect; }
    PointCLASS    GetFocusPoint() override { return focusPoint; }
    Boolean       HasStartTime() override { return FALSE; }
    MilliSecCLASS GetStartTime() override { return MilliSecCLASS(0); }

    Boolean    shown = FALSE;
    RectCLASS  focusRect;
    // The middle of a 600 x 240 view area, in letterbox coordinates.
    PointCLASS focusPoint{300, 120};

private:
    MediaCLASS* m_pMedia;
    ULONG       m_ulKind;
};

// A headless 640 x 480 main window, the graphics on it and a scene.
class LetterBoxStage : public GameWindowStage {
public:
    LetterBoxStage()
    {
        EXPECT_TRUE(gfx->Create(&wnd));
        // Hands over the address of a member, so the graphics must go before the scene does; the
        // destructor sees to that.
        gfx->LetterBox().SetScene(&scene);
    }
    // The graphics belong to the base class and would otherwise outlive scene and movie, which are
    // destroyed right after this body. They hold pointers to both, so they are released first.
    ~LetterBoxStage() { gfx.reset(); }
    // A lone 600 x 400 movie play asset.
    StandInMovie& LoneMovie()
    {
        // The size is that of the letterbox area and the place is given in window coordinates.
        // This is the movie that can draw directly.
        movie = std::make_unique<StandInMovie>(RgbColorCLASS(0, 0, 200), RectCLASS(20, 40, 620, 440));
        scene.pPlayAsset = movie.get();
        scene.bInFront = TRUE;
        // The scene and the letterbox must name the same movie; the scene recognises its play
        // asset by comparing pointers.
        gfx->LetterBox().SetCurrPlayAssetMedia(movie.get());
        return *movie;
    }
    // Tells whether the letterbox's viewport is on its layer. It is there in mode 1 and missing in
    // mode 0, where the movie draws on the window itself.
    Boolean HoldsLetterBox() { return gfx->LetterBox().Layer().Contains(&gfx->LetterBox().GetBitImageVP()); }

    StandInScene                  scene;
    std::unique_ptr<StandInMovie> movie;
};

TEST(LetterBoxMode, ALoneFullSizeMovieDrawsDirectlyUntilSomethingNeedsTheLetterBox)
{
    struct Case {
        const char*                          name;
        std::function<void(LetterBoxStage&)> set;
        ULONG                                eMode;
    };
    // Each entry changes the lone movie's scene just enough to test one condition. The last two
    // mark a limit: with another tool in hand, two kit icons bring the letterbox back and one does
    // not.
    const Case cases[] = {
        {"lone movie", [](LetterBoxStage&) {}, 0},
        {"interface item", [](LetterBoxStage& s) { s.scene.ulItems = 1; }, 1},
        {"only the title layout", [](LetterBoxStage& s) { s.scene.bTitleLayout = TRUE; s.scene.ulItems = 0; }, 0},
        {"a current view without a play asset in front",
         [](LetterBoxStage& s) { s.scene.bView = TRUE; s.scene.bInFront = FALSE; }, 1},
        {"a current view behind the movie", [](LetterBoxStage& s) { s.scene.bView = TRUE; }, 0},
        {"a suspended current view",
         [](LetterBoxStage& s) { s.scene.bView = TRUE; s.scene.bViewSuspended = TRUE; s.scene.bInFront = FALSE; }, 0},
        {"camera in hand", [](LetterBoxStage& s) { s.scene.eTool = LBoxToolType::Camera; }, 1},
        {"another tool and two kit icons",
         [](LetterBoxStage& s) { s.scene.eTool = LBoxToolType::Other; s.scene.ulKitIcons = 2; }, 1},
        {"another tool and one kit icon",
         [](LetterBoxStage& s) { s.scene.eTool = LBoxToolType::Other; s.scene.ulKitIcons = 1; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stage for each case, so that neither the mode nor the scene's fields carry over
        // from the case before.
        LetterBoxStage stage;
        StandInMovie&  movie = stage.LoneMovie();
        // Must follow LoneMovie, which sets bInFront to TRUE and would undo the cases that set it
        // to FALSE, and must come before the mode is chosen from the scene.
        c.set(stage);
        // The argument 0 does not force mode 0: the letterbox weighs the scene, and four of the
        // nine cases end in mode 1.
        stage.gfx->SetLetterBoxMode(0);
        EXPECT_EQ(stage.gfx->LetterBox().GetMode(), c.eMode);
        if (c.eMode == 0) {
            // Direct: the movie keeps its place on the window and draws there;
            // the letterbox layer is empty and the frame pass keeps off it.
            EXPECT_TRUE(movie.toWindow);
            EXPECT_EQ(movie.GetRect(), RectCLASS(20, 40, 620, 440));
            EXPECT_EQ(stage.gfx->LetterBox().GetRedrawRect(), RectCLASS(20, 40, 620, 440));
            EXPECT_FALSE(stage.HoldsLetterBox());
        } else {
            EXPECT_FALSE(movie.toWindow);
            EXPECT_EQ(movie.pDest, &stage.gfx->LetterBox().GetBitImageVP());
            EXPECT_TRUE(stage.HoldsLetterBox());
        }
    }
}

TEST(LetterBoxMode, DirectModeStaysWhileNothingChanges)
{
    LetterBoxStage stage;
    (void)stage.LoneMovie();
    stage.gfx->SetLetterBoxMode(0);
    // The repeated call meets an unchanged scene and must neither leave direct mode nor put the
    // viewport back on the layer.
    stage.gfx->SetLetterBoxMode(0);
    EXPECT_EQ(stage.gfx->LetterBox().GetMode(), 0u);
    EXPECT_FALSE(stage.HoldsLetterBox());
}

TEST(LetterBoxMode, AnInterfaceItemBringsTheLetterBoxBackAndPutsTheMovieAreaOnce)
{
    LetterBoxStage stage;
    StandInMovie&  movie = stage.LoneMovie();
    stage.gfx->SetLetterBoxMode(0);
    // Fatal, since the rest of the test is about leaving direct mode and proves nothing if it was
    // never entered.
    ASSERT_EQ(stage.gfx->LetterBox().GetMode(), 0u);
    // The movie has drawn itself on the window; the frame pass leaves it.
    stage.gfx->DoFrame();
    // A single interface item is enough to end direct mode at the next SetLetterBoxMode.
    stage.scene.ulItems = 1;
    stage.gfx->SetLetterBoxMode(0);
    EXPECT_EQ(stage.gfx->LetterBox().GetMode(), 1u);
    EXPECT_TRUE(stage.HoldsLetterBox());
    EXPECT_EQ(movie.pDest, &stage.gfx->LetterBox().GetBitImageVP());
    // The movie now draws into the letterbox, so its place is relative to it: (20, 40, 620, 440)
    // less the origin (20, 40) gives (0, 0, 600, 400).
    EXPECT_EQ(movie.GetRect(), RectCLASS(0, 0, 600, 400));
    // In direct mode this was the movie's window rectangle. It must be empty now, or the area
    // would still be pending after it has been put on the window.
    EXPECT_TRUE(stage.gfx->LetterBox().GetRedrawRect().IsEmpty());
    // The area is composed again: the black letterbox and black below it.
    const host::Frame& frame = stage.Window();
    // Fatal, because the next line indexes the pixels and would read past the end of a shorter
    // frame.
    ASSERT_EQ(frame.pixels.size(), 640u * 480u);
    // Row 400 is letterbox row 360, below the 240 rows of the view but inside the area the movie
    // used to cover. The mask drops the top byte, leaving the colour.
    EXPECT_EQ(frame.pixels[(400 * 640) + 300] & 0xFFFFFFu, 0u);
}

TEST(LetterBoxTint, TheTintShowsAtTheViewsNextShowAndGoesWhenCleared)
{
    LetterBoxStage      stage;
    StandInMovie        movie(RgbColorCLASS(0, 120, 0), RectCLASS(0, 0, 600, 240));
    StandInView         view(&movie, 0);
    const RgbColorCLASS rgbTint(200, 0, 0);
    stage.gfx->SetLetterBoxTint(rgbTint);
    EXPECT_TRUE(stage.gfx->HasLetterBoxTint());
    RgbColorCLASS rgb;
    stage.gfx->GetLetterBoxTint(rgb);
    EXPECT_EQ(rgb, rgbTint);
    // SetLetterBoxTint only stores the colour. The viewport takes it over in ShowView, so it must
    // still be without a blend colour here.
    EXPECT_FALSE(stage.gfx->LetterBox().GetBitImageVP().GetTransparency().IsSet());
    stage.gfx->LetterBox().ShowView(view, TRUE);
    EXPECT_EQ(stage.gfx->LetterBox().GetBitImageVP().GetTransparency().GetBlendColor(), rgbTint);
    EXPECT_EQ(movie.starts, 1);
    // 77 is the id that StandInView returns, so the letterbox now knows which view it shows.
    EXPECT_TRUE(stage.gfx->LetterBox().HasViewId(77));
    stage.gfx->ClearLetterBoxTint();
    EXPECT_FALSE(stage.gfx->HasLetterBoxTint());
    // Clearing acts on the viewport at once, unlike setting, which waits for the next show.
    EXPECT_FALSE(stage.gfx->LetterBox().GetBitImageVP().GetTransparency().IsSet());
    stage.gfx->GetLetterBoxTint(rgb);
    // Without a tint the getter still writes to its argument, and gives black.
    EXPECT_EQ(rgb, RgbColorCLASS(RgbColorCLASS::Rgb_Black));
}

TEST(LetterBoxTransition, APanEndsInBoundedFramesShowingProgress)
{
    LetterBoxStage stage;
    // The old view: blue; the new one: yellow, coming in from the left.
    BitImageViewPortCLASS& bvp = stage.gfx->LetterBox().GetBitImageVP();
    // Paints the old view by hand, so that its blue differs from the new yellow and the two can be
    // told apart during the pan.
    ASSERT_TRUE(bvp.Color(RgbColorCLASS(0, 0, 200), bvp.GetFullRect()));
    StandInMovie movie(RgbColorCLASS(220, 220, 0), RectCLASS(0, 0, 600, 240));
    StandInView  view(&movie, 1);
    auto         pimgItem = std::make_unique<BitImageCLASS>();
    ASSERT_TRUE(pimgItem->LoadColor(RgbColorCLASS(255, 255, 255), RectCLASS(0, 0, 10, 10)));
    stage.gfx->InterfaceLayer().Insert(pimgItem.get(), PointCLASS(0, 0));
    // Brings the layer onto the draw surface after its content has changed. The callback can only
    // see the interface leave and return if it was there before the pan.
    stage.gfx->SyncLayer(&stage.gfx->InterfaceLayer(), Gfx::ulINTERFACE_Z);
    // Per frame: how many pixels of the view row are the new picture, and
    // whether the interface is on the surface.
    std::vector<int>     yellow;
    std::vector<Boolean> interfaceOn;
    stage.scene.onFrame = [&] {
        const host::Frame& frame = stage.Window();
        int                n = 0;
        // Window row 200 is letterbox row 160, inside the 240 rows of the view, and columns 20 to
        // 619 are the letterbox's 600. The new picture's (220, 220, 0) is 0xDCDC00.
        for (int x = 20; x < 620; ++x)
            n += (frame.pixels[(200 * 640) + x] & 0xFFFFFFu) == 0xDCDC00u ? 1 : 0;
        yellow.push_back(n);
        interfaceOn.push_back(stage.gfx->GetDrawSurface().IsLayerInserted(&stage.gfx->InterfaceLayer()));
    };
    stage.gfx->LetterBox().ShowView(view, TRUE);
    // Fatal, since front and back are read below; three frames are also the least that show a
    // start, a middle and an end.
    ASSERT_GE(yellow.size(), 3u);
    // Staying under the limit shows that the effect ended by itself and was not cut off by the
    // frame count.
    EXPECT_LT(yellow.size(), EngineLetterBoxCLASS::ulMAX_FX_FRAMES);
    EXPECT_LT(yellow.front(), 600);
    // A frame may repeat the count of the one before but must never show less of the new view.
    // Real progress is checked by comparing the last frame with the first.
    for (size_t i = 1; i < yellow.size(); ++i)
        EXPECT_GE(yellow[i], yellow[i - 1]) << "frame " << i;
    EXPECT_GT(yellow.back(), yellow.front());
    // The interface is off for the first frames and back from the fifth.
    EXPECT_FALSE(interfaceOn.front());
    EXPECT_TRUE(interfaceOn.back());
    // The game timers are paused once for the transition and resumed once after it.
    EXPECT_EQ(stage.scene.timersPaused, (std::vector<Boolean>{TRUE, FALSE}));
    EXPECT_EQ(movie.starts, 1);
    // The effect must be gone from the viewport when ShowView returns, or it would still act on
    // later frames.
    EXPECT_EQ(stage.gfx->LetterBox().Layer().GetFx(&bvp), nullptr);
    // The layer holds a plain pointer to pimgItem, which is destroyed before the stage. The layer
    // is emptied and synced first so that no pointer to the item remains.
    stage.gfx->InterfaceLayer().DeleteAll();
    stage.gfx->SyncLayer(&stage.gfx->InterfaceLayer(), Gfx::ulINTERFACE_Z);
}

TEST(LetterBoxTransition, AForwardMotionOpensTheNewViewFromItsFocusInBoundedFrames)
{
    struct Case {
        const char* name;
        RectCLASS   rcFocus;
        PointCLASS  ptFocus;
        int         focusX;  // the screen column the new view opens from
    };
    // The focus rectangle's centre, or the point when the rectangle is empty.
    const Case cases[] = {
        {"focus point", RectCLASS(), PointCLASS(150, 120), 170},
        {"focus rectangle", RectCLASS(400, 40, 560, 200), PointCLASS(150, 120), 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LetterBoxStage         stage;
        BitImageViewPortCLASS& bvp = stage.gfx->LetterBox().GetBitImageVP();
        ASSERT_TRUE(bvp.Color(RgbColorCLASS(0, 0, 200), bvp.GetFullRect()));
        StandInMovie movie(RgbColorCLASS(220, 220, 0), RectCLASS(0, 0, 600, 240));
        StandInView  view(&movie, 3);
        view.focusRect = c.rcFocus;
        view.focusPoint = c.ptFocus;
        // Per frame: the new picture's columns on a row of the view area.
        std::vector<std::vector<int>> columns;
        // Collects the columns themselves and not just their number, because the place where the
        // view opens is tested too. They are found from left to right, so front and back are the
        // edges.
        stage.scene.onFrame = [&] {
            const host::Frame& frame = stage.Window();
            std::vector<int>   row;
            for (int x = 20; x < 620; ++x)
                if ((frame.pixels[(200 * 640) + x] & 0xFFFFFFu) == 0xDCDC00u)
                    row.push_back(x);
            columns.push_back(row);
        };
        stage.gfx->LetterBox().ShowView(view, TRUE);
        ASSERT_GE(columns.size(), 3u);
        EXPECT_LT(columns.size(), EngineLetterBoxCLASS::ulMAX_FX_FRAMES);
        EXPECT_EQ(view.GetTransitionKind(), 3u);
        EXPECT_EQ(movie.starts, 1);
        EXPECT_EQ(stage.gfx->LetterBox().Layer().GetFx(&bvp), nullptr);
        EXPECT_EQ(stage.scene.timersPaused, (std::vector<Boolean>{TRUE, FALSE}));
        // The new view grows frame by frame and opens around the focus.
        size_t firstShown = columns.size();
        // firstShown starts at columns.size(), meaning not found yet. Row 200 lies 40 rows below
        // the focus, which is at window row 160 in both cases, so early frames may have no new
        // pixels on it.
        for (size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) {
                EXPECT_GE(columns[i].size(), columns[i - 1].size()) << "frame " << i;
            }
            if (!columns[i].empty() && firstShown == columns.size())
                firstShown = i;
        }
        // Needs a frame that shows the new view and at least one after it to compare with. The
        // subtraction cannot wrap, as there are at least three frames.
        ASSERT_LT(firstShown, columns.size() - 1);
        const std::vector<int>& first = columns[firstShown];
        EXPECT_LT(first.size(), 600u);
        // The opening must enclose the focus column: its left edge is at or before it and its
        // right edge at or after it.
        EXPECT_LE(first.front(), c.focusX);
        EXPECT_GE(first.back(), c.focusX);
        EXPECT_GT(columns.back().size(), first.size());
    }
}

TEST(LetterBoxTransition, ViewsWithoutAnEffectShowWithoutWaiting)
{
    struct Case {
        const char* name;
        ULONG       ulKind;
        Boolean     bTransitions;
        Boolean     bDirect;
    };
    // Kind 4 has no effect; a direct movie's effect cannot be attached to
    // the letterbox, which it does not draw into.
    const Case cases[] = {
        {"kind 0", 0, TRUE, FALSE},
        {"kind 4", 4, TRUE, FALSE},
        {"transitions off", 1, FALSE, FALSE},
        {"direct movie with a pan", 1, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LetterBoxStage stage;
        stage.scene.bTransitions = c.bTransitions;
        // Owns the movie in the cases that draw into the letterbox. In the direct case it stays
        // empty, as the stage owns the lone movie.
        std::unique_ptr<StandInMovie> pOwn;
        StandInMovie*                 pMovie = nullptr;
        if (c.bDirect) {
            pMovie = &stage.LoneMovie();
            stage.gfx->SetLetterBoxMode(0);
            ASSERT_EQ(stage.gfx->LetterBox().GetMode(), 0u);
        } else {
            pOwn = std::make_unique<StandInMovie>(RgbColorCLASS(0, 120, 0), RectCLASS(0, 0, 600, 240));
            pMovie = pOwn.get();
        }
        StandInView view(pMovie, c.ulKind);
        stage.gfx->LetterBox().ShowView(view, TRUE);
        // No frame was stepped, so ShowView did not wait for an effect; the movie must be started
        // and the view marked as shown all the same.
        EXPECT_EQ(stage.scene.frames, 0);
        EXPECT_EQ(pMovie->starts, 1);
        EXPECT_TRUE(view.shown);
    }
}

TEST(LetterBoxFade, KeepLeavesTheLetterBoxInTheColourAndTheViewSuspended)
{
    LetterBoxStage stage;
    // Gives the fade a current view to suspend; bViewSuspended starts as FALSE, so a TRUE
    // afterwards comes from the fade.
    stage.scene.bView = TRUE;
    BitImageViewPortCLASS& bvp = stage.gfx->LetterBox().GetBitImageVP();
    ASSERT_TRUE(bvp.Color(RgbColorCLASS(0, 0, 200), bvp.GetFullRect()));
    stage.gfx->FadeLetterBox(RgbColorCLASS(RgbColorCLASS::Rgb_Black), TRUE);
    EXPECT_TRUE(stage.scene.bViewSuspended);
    // The colour has to stay although the effect is gone, so it must be in the viewport itself and
    // not just in a running fade.
    EXPECT_EQ(stage.gfx->LetterBox().Layer().GetFx(&bvp), nullptr);
    const host::Frame& frame = stage.Window();
    ASSERT_EQ(frame.pixels.size(), 640u * 480u);
    // Window row 200, column 300 lies in the view area that was painted blue above, so black here
    // comes from the fade.
    EXPECT_EQ(frame.pixels[(200 * 640) + 300] & 0xFFFFFFu, 0u);
}

// The view movie of an engine view: a stand-in movie with a movie asset.
class StandInViewMovie final : public ViewMovieCLASS {
public:
    // Refers to the movie without owning it. The engine view owns this wrapper and may drop it
    // while the test goes on reading the movie's counters.
    explicit StandInViewMovie(StandInMovie& movie) : m_movie(movie) {}
    Boolean     HasAsset() override { return TRUE; }
    MediaCLASS* GetMedia() override { return &m_movie; }
    ULONG       GetMediaKind() override { return 0; }
    Boolean     IsStill() override { return FALSE; }
    Boolean     IsLooping() override { return FALSE; }
    Boolean     HasControllerFlag() override { return FALSE; }
    ULONG       GetFirstRunValue() override { return 0; }
    void        Update() override { ++updates; }

    int updates = 0;

private:
    StandInMovie& m_movie;
};

// Sends one draw message straight to the view, without a controller. Messages the view posts in
// reply land in the local list and are deleted here, since nothing else would take them.
void Draw(EngineViewCLASS& view, ULONG ulWord)
{
    MessageListCLASS   list;
    MessageType11CLASS msg(ulWord, &view);
    view.Draw(msg, list);
    kerneltest::DeleteMessages(list);
}

TEST(EngineView, OnlyTheFirstDrawRunsTheTransitionAndASuspendedViewDrawsNothing)
{
    // The game world first: it goes last, after the graphics.
    gdtest::GameWorld         world;
    gdtest::GameWorldPlaces   places(world);
    kerneltest::RecordingHost kernel;
    LetterBoxStage            stage;
    // The objects are built from the outside in, as each call needs the one before as its parent:
    // title, node, location, view point, view.
    auto                      title = places.AddTitle("t");
    auto                      node = places.AddNode(*title.m_pObject, "n");
    auto                      location = places.AddLocation(*node.m_pObject, "l");
    auto                      viewPoint = places.AddViewPoint(*location.m_pObject, "p");
    auto                      gameView = places.AddView(*viewPoint.m_pObject, 1);
    StandInMovie              movie(RgbColorCLASS(220, 220, 0), RectCLASS(0, 0, 600, 240));
    EngineViewCLASS           view(stage.context, gameView.m_pObject, 1, RectCLASS(), PointCLASS(300, 120));
    EXPECT_EQ(view.GetKind(), Kind_View);
    EXPECT_FALSE(view.HasStartTime());
    auto  pViewMovie = std::make_unique<StandInViewMovie>(movie);
    // Kept because the unique_ptr is moved into the view. It is last read before Stop, which lets
    // the view movie go.
    auto* pRecorded = pViewMovie.get();
    view.SetViewMovie(std::move(pViewMovie));
    // Held in a named variable so that the graphics stay in use until the end of the test and not
    // just for this statement.
    auto useGraphics = stage.context.context.Use(stage.gfx.get());
    Draw(view, 1);
    // The number of frames depends on the effect, so it is remembered and compared instead of
    // being written as a fixed value.
    const int framesFirst = stage.scene.frames;
    EXPECT_GT(framesFirst, 0);
    EXPECT_EQ(view.GetTransitionKind(), 0u);
    EXPECT_TRUE(view.IsShown());
    Draw(view, 1);
    EXPECT_EQ(stage.scene.frames, framesFirst) << "a later draw runs no transition";
    // Each of the two draws started the movie, though the second ran no transition frames.
    EXPECT_EQ(movie.starts, 2);
    view.SetSuspended(TRUE);
    Draw(view, 1);
    EXPECT_EQ(movie.starts, 2);
    // Lifted first, so that the update below is not held back by the suspension and the later
    // check depends on the message block alone.
    view.SetSuspended(FALSE);
    view.Update();
    EXPECT_EQ(pRecorded->updates, 1);
    // While views may not be drawn the movie is not stepped either.
    BlockMessageType(11, Kind_View);
    view.Update();
    // The block is set for a kind of element and not for this one view, so it is taken back as
    // soon as the update has been tried.
    UnblockMessageType(11, Kind_View);
    EXPECT_EQ(pRecorded->updates, 1);
    // Stopping lets the movie go; deactivating takes the view off screen.
    {
        MessageListCLASS   list;
        MessageType13CLASS msgStop(&view);
        // Stop and Deactivate share one list, so whatever either posts is deleted together at the
        // end of the block.
        view.Stop(msgStop, list);
        MessageType1CLASS msgOff(&view);
        view.Deactivate(msgOff, list);
        kerneltest::DeleteMessages(list);
    }
    EXPECT_EQ(view.GetAssetRef(), nullptr);
    EXPECT_FALSE(view.IsShown());
}

TEST(LetterBoxTint, TheTintedViewUnderAColourRectangleItem)
{
    LetterBoxStage         stage;
    StandInMovie           movie(RgbColorCLASS(40, 90, 160), RectCLASS(0, 0, 600, 240));
    StandInView            view(&movie, 0);
    BitImageViewPortCLASS& bvp = stage.gfx->LetterBox().GetBitImageVP();
    ASSERT_TRUE(bvp.Color(RgbColorCLASS(40, 90, 160), bvp.GetFullRect()));
    ASSERT_TRUE(bvp.Color(RgbColorCLASS(230, 230, 230), RectCLASS(100, 60, 500, 180)));
    auto pimgItem = std::make_unique<BitImageCLASS>();
    ASSERT_TRUE(pimgItem->LoadColor(RgbColorCLASS(0, 160, 0), RectCLASS(0, 0, 120, 60)));
    stage.gfx->InterfaceLayer().Insert(pimgItem.get(), PointCLASS(260, 180));
    stage.gfx->SyncLayer(&stage.gfx->InterfaceLayer(), Gfx::ulINTERFACE_Z);
    stage.gfx->SetLetterBoxTint(RgbColorCLASS(200, 40, 0));
    stage.gfx->LetterBox().ShowView(view, TRUE);
    stage.gfx->DoFrame();
    // Compares the whole window with the stored frame, which covers the tinted picture and the
    // item above it together.
    EXPECT_TRUE(presenttest::MatchesGolden(stage.Window(), "letterbox-tint"));
    stage.gfx->InterfaceLayer().DeleteAll();
    stage.gfx->SyncLayer(&stage.gfx->InterfaceLayer(), Gfx::ulINTERFACE_Z);
}

TEST(LetterBoxCaptions, TheCaptionBandFollowsThePreference)
{
    LetterBoxStage         stage;
    BitImageViewPortCLASS& bvp = stage.gfx->LetterBox().GetBitImageVP();
    stage.gfx->ApplyClosedCaptioning(TRUE);
    // Captions on makes the viewport 260 rows high; captions off returns it to 240.
    EXPECT_EQ(bvp.GetRect(), RectCLASS(0, 0, 600, 260));
    auto pimg = std::make_unique<BitImageCLASS>();
    ASSERT_TRUE(pimg->LoadColor(RgbColorCLASS(255, 255, 255), RectCLASS(0, 0, 10, 10)));
    // Puts something on the caption layer, so that the checks below show it being cleared and not
    // just found empty.
    stage.gfx->CaptionLayer().Insert(pimg.get(), PointCLASS(20, 335));
    stage.gfx->SyncLayer(&stage.gfx->CaptionLayer(), Gfx::ulCAPTION_Z);
    stage.gfx->ApplyClosedCaptioning(FALSE);
    EXPECT_EQ(bvp.GetRect(), RectCLASS(0, 0, 600, 240));
    // Turning captions off empties the layer itself, so no pointer to pimg is left when the test
    // ends and no clean-up is needed here.
    EXPECT_EQ(stage.gfx->CaptionLayer().GetCount(), 0u);
    EXPECT_FALSE(stage.gfx->GetDrawSurface().IsLayerInserted(&stage.gfx->CaptionLayer()));
}

}  // namespace
