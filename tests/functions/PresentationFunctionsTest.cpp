/*
 * Runs script function bodies with an application context, a message list and a calling action,
 * then checks what they leave behind: dimming requests, suspended elements, slept clock time,
 * message boxes, a pending game control or discarded messages. The fixture tests put recording
 * elements into the host's controller, call one body per table row or flag, and take the elements
 * out before these locals end. The list, host, services and static pending control are shared
 * between rows, so whatever a row leaves in them is cleared before the next. The last test needs
 * real graphics and builds its own window stage and context instead of the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/functions/PresentationFunctions.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLEventParamsCLASS.h"
#include "host/Dialogs.h"
#include "host/Host.h"
#include "lib/platform/PlatformText.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/ActionTestSupport.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/present/GameWindowStage.h"
#include "tests/support/TestSupport.h"

// The presentation script functions called directly: the end of the game
// with and without automatic rewind, the fade's hold on the virtual clock,
// the dimming, the letterbox tint and the stopping of clips.
namespace {

using kerneltest::Log;
using kerneltest::RecordingElement;
using kerneltest::RecordingHost;

// An element that records the dimming it is asked for.
class Dimmable final : public RecordingElement {
public:
    using RecordingElement::RecordingElement;
    // Keeps the flag alone and does not call the base, so a test sees which requests arrived and
    // in what order, but not their colour.
    void SetDimmed(Boolean bDimmed, const RgbColorCLASS& /*rgb*/, MessageListCLASS& /*list*/) override
    {
        dims.push_back(bDimmed);
    }
    // One entry per call, oldest first. An empty vector means that no request came, which differs
    // from a single FALSE.
    std::vector<Boolean> dims;
};

// A bare engine application (its preferences, no graphics), a recording
// kernel host and the modules above the engine actions, a game world for
// the calling action and the host's clock and dialogs.
class PresentationFunctionsTest : public ::testing::Test {
protected:
    // Uses EXPECT because gtest's ASSERT macros return from the function, which a constructor does
    // not allow.
    PresentationFunctionsTest()
    {
        app.SetMemberFactory(std::make_unique<SLEngineMemberFactoryCLASS>(app, nullptr));
        EXPECT_TRUE(app.CreateMembers());
        calling = world.Add(SLActionCLASS::ActionType_Function);
    }
    // The cast to a reference throws when another kind of clock is installed, so a wrong host ends
    // the test instead of giving false times.
    static host::VirtualClock& Clock() { return dynamic_cast<host::VirtualClock&>(host::GetClock()); }
    // The clock and dialogs the world's host installed last.
    static host::HeadlessDialogs& Dialogs() { return dynamic_cast<host::HeadlessDialogs&>(host::GetDialogs()); }
    // The body runs while all members still exist: the messages go first, then the calling action
    // lets go of its trigger before the world is destroyed.
    ~PresentationFunctionsTest() override
    {
        kerneltest::DeleteMessages(list);
        calling->SetArguments(nullptr);
        // Static state outlives the fixture; a quit left here would show up in the next test.
        MessageListCLASS::ClearPendingGameControl();
        app.ReleaseMembers();
    }

    // The order of declaration matters. Services and both uses take the application's context, so
    // app comes before them; destruction runs in reverse, so the uses end before the host and
    // services they lend.
    testsupport::ScopedHost       scoped;
    SLEngineAppCLASS              app{StrCLASS("Skyloom 4.0")};
    RecordingHost                 host;
    actiontest::RecordingServices services{app.Context()};
    // The functions are run in the application's context over these two.
    tContextUse<EngineKernelHostCLASS>     useHost{app.Context().Use(host)};
    tContextUse<EngineActionServicesCLASS> useServices{app.Context().Use(services)};
    actiontest::ActionWorld                world;
    tPersistentRef<SLActionCLASS>          calling;
    MessageListCLASS                       list;
};

TEST_F(PresentationFunctionsTest, EndGameQuitsOrWithAutoRewindOffersANewGame)
{
    struct Case {
        const char* name;
        ULONG       value;
        Boolean     autoRewind;
        int         answer;  // scripted answer to the question
        bool        asked;
        bool        newGame;  // else quits
        ULONG       valueAfter;
    };
    // A question needs both a nonzero value and rewind on. Once asked, the value becomes 0
    // whatever the answer: 1 with yes gives 0 and a new game, 1 with no gives 0 and a quit. With
    // rewind off the value stays, 2 remaining 2. The IDYES of the first three rows is not used, as
    // those rows script no answer.
    const Case cases[] = {
        {"value 0", 0, TRUE, host::Box::IDYES, false, false, 0},
        {"rewind off", 1, FALSE, host::Box::IDYES, false, false, 1},
        {"rewind off, value 2 kept", 2, FALSE, host::Box::IDYES, false, false, 2},
        {"rewind on, yes", 1, TRUE, host::Box::IDYES, true, true, 0},
        {"rewind on, no", 1, TRUE, host::Box::IDNO, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log              log;
        RecordingElement view(app.Context(), "view", Kind_View, log);
        host.controller.Add(&view);
        app.GamePref()->SetAutoRewind(c.autoRewind);
        Dialogs().ClearRequests();
        if (c.asked)
            Dialogs().ScriptAnswer(c.answer);
        services.log.clear();

        // The body writes its result through this argument, so it gets a copy and the row stays
        // unchanged.
        ULONG ulValue = c.value;
        EndGameImpl(ulValue, app.Context(), list, *calling.m_pObject);

        EXPECT_EQ(ulValue, c.valueAfter);
        EXPECT_TRUE(view.IsSuspended());
        // Fatal on a mismatch, because the first request is read by index just below.
        ASSERT_EQ(Dialogs().Requests().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            const host::MessageBoxRequest& request = Dialogs().Requests()[0];
            EXPECT_EQ(request.text.back(), '?');
            // The mask leaves just the button bits, so other style bits do not affect the
            // comparison.
            EXPECT_EQ(request.style & host::Box::BUTTONS_MASK, host::Box::YESNO);
            EXPECT_EQ(request.caption, "Skyloom 4.0");
        }
        EXPECT_EQ(services.log, c.newGame ? std::vector<std::string>{"new game"} : std::vector<std::string>{});
        GameControlMessageCLASS* pControl = MessageListCLASS::GetPendingGameControl();
        if (c.newGame) {
            EXPECT_EQ(pControl, nullptr);
        } else {
            ASSERT_NE(pControl, nullptr);
            EXPECT_EQ(pControl->GetCode(), ULONG(GameControlMessageCLASS::Code_QuitScript));
        }
        // The third row quits and the fourth expects no pending control, so the quit must not
        // carry over.
        MessageListCLASS::ClearPendingGameControl();
        kerneltest::DeleteMessages(list);
        host.controller.Remove(&view, nullptr);
    }
}

// The fade finds its asset through the calling action's trigger: the parameter kind selects 4321
// from the trigger's event parameters. The rows show that the hold depends on the trigger, not on
// which clip is live.
TEST_F(PresentationFunctionsTest, FadeToBlackHoldsThePictureFor2000MsOnTheEngineClock)
{
    const ULONG            ulAsset = 4321;
    SLEventParamsCLASS     params;
    const SLEventKindCLASS param(1);
    params.Set(param, ulAsset);
    world.trigger->SetEventParams(params);
    struct Case {
        const char*   name;
        bool          trigger;
        QuorID        liveAsset;  // of the live play asset, 0: none
        std::uint64_t held;
    };
    const Case cases[] = {
        {"over a playing clip", true, ulAsset, 2000},
        {"no live play asset", true, 0, 2000},
        {"another clip", true, ulAsset + 1, 2000},
        {"no running trigger", false, ulAsset, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log              log;
        RecordingElement playAsset(app.Context(), "clip", Kind_PlayAsset, log);
        playAsset.id = c.liveAsset;
        // With id 0 the element stays outside the controller but still exists, so the suspension
        // check below works for each row.
        if (c.liveAsset != 0)
            host.controller.Add(&playAsset);
        calling->SetArguments(c.trigger ? world.trigger.m_pObject : nullptr);
        // Both readings are running totals over the rows, so only their differences tell what one
        // call added.
        const std::uint64_t before = Clock().SleptMs();
        const std::uint32_t msBefore = Clock().MultimediaMs();

        FadeToBlackImpl(param, app.Context(), list, *calling.m_pObject);

        EXPECT_EQ(Clock().SleptMs() - before, c.held);
        // The 32-bit subtraction is unsigned and survives a wrap: from 4294966296 to 1000 still
        // gives 2000.
        EXPECT_EQ(Clock().MultimediaMs() - msBefore, c.held);
        EXPECT_FALSE(playAsset.IsSuspended());
        EXPECT_EQ(list.GetCount(), 0u);
        if (c.liveAsset != 0)
            host.controller.Remove(&playAsset, nullptr);
    }
}

TEST_F(PresentationFunctionsTest, FadeBackDimsAndUndimsWithTheInventoryRule)
{
    Log              log;
    Dimmable         view(app.Context(), "view", Kind_View, log);
    Dimmable         item(app.Context(), "item", Kind_InterfaceInv, log);
    RecordingElement panel(app.Context(), "panel", Kind_InventoryPanel, log);
    // The cursor rows rely on this rectangle: y 450 falls on the panel, y 100 lies above it.
    panel.rect = RectCLASS(0, 400, 640, 480);
    panel.hasRect = TRUE;
    host.inventoryPref = 'V';
    // The list type is spelled out because the pointers have different classes, from which no
    // common element type would be deduced.
    for (EngineElementCLASS* e : std::initializer_list<EngineElementCLASS*>{&view, &item, &panel})
        host.controller.Add(e);
    struct Case {
        const char*          name;
        LONG                 value;
        PointCLASS           cursor;
        std::vector<Boolean> viewDims;
        std::vector<Boolean> itemDims;
    };
    // Dimming reaches view and item alike. Undimming always reaches the view, but the item only
    // while the cursor is on the panel; off it the item gets no call at all, hence the empty list.
    const Case cases[] = {
        {"dim", 1, PointCLASS(10, 100), {TRUE}, {TRUE}},
        {"undim, cursor off the panel", 0, PointCLASS(10, 100), {FALSE}, {}},
        {"undim, cursor on the panel", 0, PointCLASS(10, 450), {FALSE}, {FALSE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.dims.clear();
        item.dims.clear();
        host.cursor = c.cursor;
        FadeBackImpl(c.value, app.Context(), list, *calling.m_pObject);
        EXPECT_EQ(view.dims, c.viewDims);
        EXPECT_EQ(item.dims, c.itemDims);
    }
    for (EngineElementCLASS* e : std::initializer_list<EngineElementCLASS*>{&view, &item, &panel})
        host.controller.Remove(e, nullptr);
}

// A message is discarded only if the flag is exactly 1 and its target is a play asset in the
// controller. The view fails by its kind, the third element by not being live, and flag 2 acts
// like 0.
TEST_F(PresentationFunctionsTest, StopPlayAssetsCancelsWaitingPlayAssetMessagesOnlyWithFlag1)
{
    Log              log;
    RecordingElement clip(app.Context(), "clip", Kind_PlayAsset, log);
    RecordingElement view(app.Context(), "view", Kind_View, log);
    RecordingElement gone(app.Context(), "gone", Kind_PlayAsset, log);  // not live
    host.controller.Add(&clip);
    host.controller.Add(&view);
    for (const LONG lFlag : {0, 1, 2}) {
        SCOPED_TRACE(lFlag);
        list.PostType1Message(&clip);
        list.PostType1Message(&view);
        list.PostType1Message(&gone);
        StopPlayAssetsImpl(lFlag, app.Context(), list, *calling.m_pObject);
        // Discarding marks a message but leaves it queued, so the count stays 3 and the indexes
        // below follow the order of posting.
        ASSERT_EQ(list.GetCount(), 3u);
        EXPECT_EQ(list.PeekAt(0)->IsDiscarded(), lFlag == 1 ? TRUE : FALSE);
        EXPECT_FALSE(list.PeekAt(1)->IsDiscarded());
        EXPECT_FALSE(list.PeekAt(2)->IsDiscarded());
        kerneltest::DeleteMessages(list);
    }
    // Play assets without media of their own are left to run.
    StopEnvSoundsImpl(app.Context(), list, *calling.m_pObject);
    EXPECT_EQ(list.GetCount(), 0u);
    host.controller.Remove(&clip, nullptr);
    host.controller.Remove(&view, nullptr);
}

TEST(PresentationFunctions, TheLetterBoxTintLastsUntilCleared)
{
    GameWindowStage stage;
    ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
    EngineTestContext             ctx;
    // Declared after the stage and the context, so the lending ends before either is destroyed.
    const auto                    useGraphics = ctx.context.Use(stage.gfx.get());
    tPersistentRef<SLActionCLASS> calling(SLActionCLASS::Create());
    SLActionCLASS&                action = *calling.m_pObject;
    MessageListCLASS              list;
    RgbColorCLASS                 rgb;

    SetLBoxTintImpl(200, 100, 50, ctx, list, action);
    ASSERT_TRUE(stage.gfx->HasLetterBoxTint());
    stage.gfx->GetLetterBoxTint(rgb);
    EXPECT_EQ(rgb, RgbColorCLASS(200, 100, 50));
    // A second tint replaces the first without a clear in between.
    SetLBoxTintImpl(1, 2, 3, ctx, list, action);
    stage.gfx->GetLetterBoxTint(rgb);
    EXPECT_EQ(rgb, RgbColorCLASS(1, 2, 3));
    ClearLBoxTintImpl(ctx, list, action);
    EXPECT_FALSE(stage.gfx->HasLetterBoxTint());
    // The tint calls act on the graphics at once and queue no message.
    EXPECT_EQ(list.GetCount(), 0u);
}

}  // namespace
