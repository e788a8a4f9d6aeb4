#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/interact/EngineMovingHotSpotCLASS.h"
#include "engine/interact/EngineResponseAssetsCLASS.h"
#include "engine/kernel/EngineRandom.h"
#include "engine/present/TimedTextControllerCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/interact/HotSpotStage.h"

namespace {

using hotspottest::HotSpotStage;
using hotspottest::ViewStandIn;
using Lines = std::vector<std::string>;

bool Has(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class MovingHotSpotTest : public ::testing::Test {
protected:
    std::string ViewData() const { return " data " + std::to_string(stage.view->getID()); }
    std::string SetView(QuorID id) const
    {
        return "0 kind 23 set view " + std::to_string(id) + " " + std::to_string(stage.viewPoint->getID());
    }

    HotSpotStage stage;
};

// The click table: a row acts only with the tool it needs; the shot plays
// first where the row has one; an id it lacks does nothing.
TEST_F(MovingHotSpotTest, AClickReactsOnlyWithTheToolItsBlockNeeds)
{
    enum Hand { Nothing,
                Item,
                Gun };
    struct Case {
        const char* name;
        ULONG       block;
        Hand        hand;
        CHAR        state;   // the view state afterwards (0: untouched)
        bool        reacts;  // the view was taken away
        size_t      shots;
    };
    const Case cases[] = {
        {"101 with nothing", 101, Nothing, 0, false, 0},
        {"101 with an item", 101, Item, 0, false, 0},
        {"105 with the gun", 105, Gun, 0, false, 0},
        {"441 with nothing: reaction 18", 441, Nothing, 'z', true, 0},
        {"451 with an item: reaction 20", 451, Item, 't', true, 0},
        {"463 with nothing: reaction 25", 463, Nothing, 0, true, 0},
        {"433 with the gun: shot, reaction 16", 433, Gun, 'z', true, 1},
        {"442 with the gun: reaction 19", 442, Gun, 'r', true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineViewCLASS::SetViewState(stage.app.app.Context(), 0);
        (void)stage.LiveView();
        hotspottest::TestTool* pTool = nullptr;
        if (c.hand != Nothing)
            pTool = &stage.LiveTool(c.hand == Gun ? EngineSelInvCLASS::Mode_Gun : EngineSelInvCLASS::Mode_Item,
                                    c.hand == Gun ? EngineSelInvCLASS::Type_Gun : EngineSelInvCLASS::Type_Item);
        EngineMovingHotSpotCLASS& hotSpot = stage.LiveHotSpot(c.block);
        stage.Click(hotSpot);
        EXPECT_EQ(EngineViewCLASS::GetViewState(stage.app.app.Context()), c.state);
        EXPECT_EQ(Has(HotSpotStage::Describe(stage.MainList()), "1 kind 4" + ViewData()), c.reacts);
        if (!c.reacts) {
            EXPECT_EQ(stage.list.GetCount(), 0u);
        }
        EXPECT_EQ(pTool != nullptr ? pTool->shots.size() : 0u, c.shots);
        if (c.shots != 0) {
            EXPECT_TRUE(pTool->shots.front());
        }
        stage.DrainMessages(stage.list);
        stage.DrainMessages(stage.MainList());
        stage.Controller().ReleaseAll();
        stage.DrainMessages(stage.MainList());
        EngineSelInvCLASS::SetToolMode(stage.app.app.Context(), EngineSelInvCLASS::Mode_None);
    }
}

// Block 101 with the gun: with the first movie on only the third stays on,
// the state is "t", clip 21664 plays over a new view of the same place;
// with the first movie off every movie goes off, the state is "a", the clip
// plays and the game goes to view 8138 instead.
TEST_F(MovingHotSpotTest, Block101SwitchesTheViewsMoviesOrLeavesForView8138)
{
    (void)stage.LiveView();
    (void)stage.LiveTool(EngineSelInvCLASS::Mode_Gun, EngineSelInvCLASS::Type_Gun);
    stage.Click(stage.LiveHotSpot(101));
    EXPECT_EQ(stage.MovieStates(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(EngineViewCLASS::GetViewState(stage.app.app.Context()), 't');
    EXPECT_EQ(HotSpotStage::Describe(stage.list), (Lines{"0 kind 27 clip 21664", "0 kind 4" + ViewData()}));
    EXPECT_EQ(HotSpotStage::Describe(stage.MainList()), (Lines{"1 kind 4" + ViewData()}));
    stage.DrainMessages(stage.list);
    stage.DrainMessages(stage.MainList());

    stage.SetMovie(0, FALSE);
    stage.Click(*dynamic_cast<EngineMovingHotSpotCLASS*>(stage.Controller().GetFirstOfKind(Kind_MovingHotSpot)));
    EXPECT_EQ(stage.MovieStates(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(EngineViewCLASS::GetViewState(stage.app.app.Context()), 'a');
    EXPECT_EQ(HotSpotStage::Describe(stage.list), (Lines{"0 kind 27 clip 21664"}));
    EXPECT_EQ(HotSpotStage::Describe(stage.MainList()),
              (Lines{"1 kind 4" + ViewData(), SetView(idHOTSPOT_SWITCH_VIEW)}));
}

// The two movie switches, by code and by the first movie's state.
TEST_F(MovingHotSpotTest, TheMovieSwitchesKeepOneMovieOrSwitchAllOff)
{
    struct Case {
        bool              noReset;
        ULONG             code;
        bool              firstOn;
        std::vector<bool> states;
        Boolean           answer;
        CHAR              state;
    };
    const Case cases[] = {
        {false, 0, true, {false, false, false}, TRUE, 'a'},
        {false, 1, true, {false, false, true}, FALSE, 't'},
        {false, 2, true, {false, true, false}, FALSE, 'd'},
        {false, 2, false, {false, false, false}, TRUE, 'a'},
        {true, 4, true, {false, false, true}, FALSE, 't'},
        {true, 5, true, {false, true, false}, FALSE, 'd'},
        {true, 4, false, {false, false, false}, TRUE, '-'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.firstOn ? " on" : " off"));
        for (std::size_t i = 0; i < 3; ++i)
            stage.SetMovie(i, i == 0 ? (c.firstOn ? TRUE : FALSE) : TRUE);
        EngineViewCLASS::SetViewState(stage.app.app.Context(), '-');
        const Boolean bAnswer = c.noReset ? EngineMovingHotSpotCLASS::SwitchViewAssetNoReset(stage.app.app.Context(), stage.view.m_pObject, c.code)
                                          : EngineMovingHotSpotCLASS::SwitchViewAsset(stage.app.app.Context(), stage.view.m_pObject, c.code);
        EXPECT_EQ(bAnswer, c.answer);
        EXPECT_EQ(stage.MovieStates(), c.states);
        EXPECT_EQ(EngineViewCLASS::GetViewState(stage.app.app.Context()), c.state);
    }
    // No view: nothing switches.
    EXPECT_FALSE(EngineMovingHotSpotCLASS::SwitchViewAsset(stage.app.app.Context(), nullptr, 0));
    EXPECT_FALSE(EngineMovingHotSpotCLASS::SwitchViewAssetNoReset(stage.app.app.Context(), nullptr, 4));
}

// Reaction 3 shows one of the five layouts, drawn from the engine's
// generator: the same seed draws the same one, and every one is drawn.
TEST_F(MovingHotSpotTest, Reaction3PicksALayoutByTheSeed)
{
    EngineMovingHotSpotCLASS& hotSpot = stage.LiveHotSpot(666);
    const auto                shoot = [&](ULONG ulSeed) {
        qfSetEngineRandomSeed(ulSeed);
        EngineMovingHotSpotCLASS::OnShot(hotSpot, 3, stage.list);
        std::string layout;
        for (const std::string& line : HotSpotStage::Describe(stage.list))
            if (line.find(" layout ") != std::string::npos)
                layout = line;
        stage.DrainMessages(stage.list);
        return layout;
    };
    std::set<std::string> seen;
    for (ULONG ulSeed = 1; ulSeed <= 40; ++ulSeed) {
        const std::string layout = shoot(ulSeed);
        EXPECT_EQ(shoot(ulSeed), layout);
        seen.insert(layout);
    }
    std::set<std::string> all;
    for (QuorID id : aidHOTSPOT_LAYOUTS_3)
        all.insert("0 kind 23 layout " + std::to_string(id) + " op 0");
    EXPECT_EQ(seen, all);
    EXPECT_EQ(EngineViewCLASS::GetViewState(stage.app.app.Context()), 'm');
}

// A reaction whose clip the game data lacks still brings the view back, or
// goes on to its follow-up.
TEST_F(MovingHotSpotTest, AMissingClipStillRecreatesTheViewAndRunsTheFollowUp)
{
    (void)stage.LiveView();
    EngineMovingHotSpotCLASS& hotSpot = stage.LiveHotSpot(201);
    // Reaction 9: clip 28456 is missing; the view comes back.
    EngineMovingHotSpotCLASS::OnShot(hotSpot, 9, stage.list);
    EXPECT_EQ(HotSpotStage::Describe(stage.list), (Lines{"0 kind 4" + ViewData()}));
    stage.DrainMessages(stage.list);
    stage.DrainMessages(stage.MainList());
    // Reaction 10: clip 21238 is missing; the game goes to view 5501.
    EngineMovingHotSpotCLASS::OnShot(hotSpot, 10, stage.list);
    EXPECT_EQ(stage.list.GetCount(), 0u);
    EXPECT_EQ(HotSpotStage::Describe(stage.MainList()), (Lines{"1 kind 4" + ViewData(), SetView(5501)}));
    stage.DrainMessages(stage.MainList());
    // Reaction 4 with every movie off: clip 21718 is missing, the follow-up
    // clip 38448 plays.
    stage.SetMovie(0, FALSE);
    EngineMovingHotSpotCLASS::OnShot(hotSpot, 4, stage.list);
    EXPECT_EQ(HotSpotStage::Describe(stage.list), (Lines{"0 kind 27 clip 38448"}));
}

// Flag 1 cancels the waiting messages of live play assets and has the
// conversation responses drop their stopped clips; another flag does
// neither.
TEST_F(MovingHotSpotTest, StopPlayAssetsCancelsWaitingPlayAssetMessagesOnlyWithFlag1)
{
    class Response final : public EngineElementCLASS, public EngineResponseAssetsCLASS {
    public:
        explicit Response(EngineContextCLASS& context) : EngineElementCLASS(context) {}
        LONG GetKind() const override { return Kind_Response; }
        void DropStoppedAssets(MessageListCLASS& /*list*/) override { ++drops; }
        int  drops = 0;
    };
    Response&                response = stage.Live(std::make_unique<Response>(stage.app.app.Context()));
    kerneltest::MadeElement& clip = stage.Live(std::make_unique<kerneltest::MadeElement>(stage.app.app.Context(), Kind_PlayAsset));
    ViewStandIn&             view = stage.LiveView();
    for (const LONG lFlag : {0, 1, 2}) {
        SCOPED_TRACE(lFlag);
        response.drops = 0;
        stage.list.PostType11Message(1, &clip);
        stage.list.PostType1Message(&view);
        EngineMovingHotSpotCLASS::StopPlayAssets(stage.app.app.Context(), stage.list, lFlag);
        EXPECT_EQ(HotSpotStage::Describe(stage.list),
                  (Lines{lFlag == 1 ? "11 cancelled kind 27" : "11 kind 27", "1 kind 4" + ViewData()}));
        EXPECT_EQ(response.drops, lFlag == 1 ? 1 : 0);
        stage.DrainMessages(stage.list);
    }
}

// Over the hot spot the gunsight shows with the gun in hand; three blocks
// show their fixed cursor (the default one while the game data lacks it)
// whatever is in hand; rolling out hides the cursor and keeps the gunsight.
TEST_F(MovingHotSpotTest, TheGunsightShowsOverTheHotSpotWithTheGunInHand)
{
    (void)stage.Live(std::make_unique<kerneltest::MadeElement>(stage.app.app.Context(), Kind_Cursor));
    struct Case {
        ULONG   block;
        LONG    mode;
        ULONG   value;
        Boolean gunsight;
        Lines   posts;
    };
    const Case cases[] = {
        {105, EngineSelInvCLASS::Mode_Gun, 1, TRUE, {"11 kind 21"}},
        {105, EngineSelInvCLASS::Mode_Gun, 0, TRUE, {"11 kind 21"}},
        {101, EngineSelInvCLASS::Mode_Item, 1, FALSE, {}},
        {101, EngineSelInvCLASS::Mode_None, 1, FALSE, {}},
        {441, EngineSelInvCLASS::Mode_None, 1, FALSE, {"11 kind 21"}},
        {463, EngineSelInvCLASS::Mode_Gun, 0, FALSE, {"11 kind 21"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.block) + " mode " + std::to_string(c.mode) + " value " + std::to_string(c.value));
        stage.gfx->SetGunsight(FALSE);
        EngineSelInvCLASS::SetToolMode(stage.app.app.Context(), c.mode);
        EngineMovingHotSpotCLASS hotSpot(stage.app.app.Context(), RectBlockCLASS(c.block, RectCLASS(10, 20, 60, 50), MilliSecCLASS(0),
                                                                                 MilliSecCLASS(100)));
        MessageType17CLASS       request(c.value, PointCLASS(40, 120), &hotSpot);
        hotSpot.UpdateCursor(request, stage.list);
        EXPECT_EQ(stage.gfx->IsGunsight(), c.gunsight);
        EXPECT_EQ(HotSpotStage::Describe(stage.list), c.posts);
        if (!stage.list.IsEmpty()) {
            const auto* pDraw = dynamic_cast<const MessageType11CLASS*>(stage.list.PeekAt(0));
            ASSERT_NE(pDraw, nullptr);
            EXPECT_EQ(pDraw->GetWord(), c.value);
        }
        stage.DrainMessages(stage.list);
    }
    stage.DrainMessages(stage.MainList());
}

// Rolling in or out asks for the cursor over the hot spot, unless an icon
// is held; the hit test finds the hot spot at its rectangle in the view
// area.
TEST_F(MovingHotSpotTest, RollingAsksForTheCursorAndTheHitTestFindsTheBlock)
{
    EngineMovingHotSpotCLASS& hotSpot = stage.LiveHotSpot(105);
    EXPECT_EQ(stage.Controller().HitTest(PointCLASS(30, 110), MsgType_UpdateCursor), &hotSpot);
    EXPECT_EQ(stage.Controller().HitTest(PointCLASS(25, 110), MsgType_UpdateCursor), nullptr);
    for (const Boolean bInto : {TRUE, FALSE}) {
        RollMessageCLASS roll(stage.app.app.Context().KernelHost(), &hotSpot, PointCLASS(0, 0), PointCLASS(35, 115), bInto);
        hotSpot.OnRollover(roll, stage.list);
        ASSERT_EQ(stage.list.GetCount(), 1u);
        const auto* pRequest = dynamic_cast<const MessageType17CLASS*>(stage.list.PeekAt(0));
        ASSERT_NE(pRequest, nullptr);
        EXPECT_EQ(pRequest->GetValue(), bInto ? 1u : 0u);
        EXPECT_EQ(pRequest->GetTarget(), &hotSpot);
        EXPECT_EQ(pRequest->GetPoint(), PointCLASS(35, 115));
        stage.DrainMessages(stage.list);
    }
    (void)stage.Live(std::make_unique<kerneltest::MadeElement>(stage.app.app.Context(), Kind_Drag));
    RollMessageCLASS roll(stage.app.app.Context().KernelHost(), &hotSpot, PointCLASS(0, 0), PointCLASS(35, 115), TRUE);
    hotSpot.OnRollover(roll, stage.list);
    EXPECT_EQ(stage.list.GetCount(), 0u);
}

// The red outline shows at the block's place on the screen while the
// rectangle-tracker display is on and the hot spot is not suspended.
TEST_F(MovingHotSpotTest, TheOutlineFollowsTheRectangleTrackerAndTheSuspension)
{
    stage.gfx->ShowRectTracker();
    ASSERT_TRUE(stage.gfx->IsRectTrackerShown());
    auto* pHotSpot = new EngineMovingHotSpotCLASS(stage.app.app.Context(),
                                                  RectBlockCLASS(101, RectCLASS(10, 20, 60, 50), MilliSecCLASS(0), MilliSecCLASS(100)));
    EXPECT_EQ(pHotSpot->GetOutlinePoint(), PointCLASS(30, 110));
    EXPECT_EQ(pHotSpot->GetOutline().GetRect(), RectCLASS(0, 0, 50, 30));
    stage.list.PostObjectMessage(pHotSpot);
    stage.app.Kernel().AppendMessages(stage.list);
    stage.app.Kernel().ProcessMessages();
    ImageLayerCLASS& layer = stage.gfx->RectTrackerLayer();
    EXPECT_TRUE(layer.Contains(&pHotSpot->GetOutline()));
    for (const ULONG ulSuspend : {1u, 0u}) {
        MessageType16CLASS suspend(ulSuspend, pHotSpot);
        pHotSpot->Suspend(suspend, stage.list);
        EXPECT_EQ(layer.Contains(&pHotSpot->GetOutline()), ulSuspend == 0 ? TRUE : FALSE);
    }
    stage.list.PostType1Message(pHotSpot);
    stage.app.Kernel().AppendMessages(stage.list);
    stage.app.Kernel().ProcessMessages();
    EXPECT_EQ(layer.GetCount(), 0u);
    EXPECT_EQ(stage.Controller().GetFirstOfKind(Kind_MovingHotSpot), nullptr);
}

TEST(EngineActionInterface, SetupInterfaceHoldsANewInterfaceAction)
{
    testsupport::ScopedHost host;
    EngineTestContext       ctx;
    EngineActionCLASS       action(ctx);
    action.SetupTimer(3, EngineActionCLASS::TimerOp_Start, MilliSecCLASS(100), FALSE);
    action.SetupInterface(84686, EngineActionCLASS::InterfaceOp_Display);
    ASSERT_NE(action.GetAction(), nullptr);
    EXPECT_EQ(action.GetAction()->GetActionType(), ULONG(SLActionCLASS::ActionType_Interface));
    EXPECT_EQ(action.GetAction()->GetInterfaceLayoutId(), 84686u);
    EXPECT_EQ(action.GetAction()->GetInterfaceOperation(), ULONG(EngineActionCLASS::InterfaceOp_Display));
}

}  // namespace
