/*
 * Calls the game-flow script functions straight through their C++ bodies and checks what each
 * leaves behind. A function can act in two ways here: it appends messages to the list it is given,
 * or it changes state in the context or the application directly. Appended messages stay in the
 * list until a test inspects, deletes or delivers them, so most tests count the list to prove that
 * a function posted exactly what it should. The first tests share a fixture with a small world, a
 * recording host and one calling action. The last two build a whole application, because the head
 * credits and the saved game need its members.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineGameStateCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/app/StoryVariableRegistry.h"
#include "engine/functions/EngineScriptBodiesCLASS.h"
#include "engine/functions/GameFlowFunctions.h"
#include "engine/interact/EngineInteractionStateCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineRandom.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EnginePresentationFactoryCLASS.h"
#include "engine/present/EngineScrollTextCLASS.h"
#include "engine/present/TimedTextControllerCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "host/Drives.h"
#include "host/Host.h"
#include "lib/display/DlgTextListCLASS.h"
#include "lib/platform/PlatformText.h"
#include "lib/platform/TimerCLASS.h"
#include "tests/engine/ActionTestSupport.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/GameSessionSupport.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/present/WiredApp.h"
#include "tests/support/TestSupport.h"

// The game-flow script functions called directly, over a small game world
// and a recording kernel host.
namespace {

using actiontest::TakeMessages;
using kerneltest::Log;
using kerneltest::RecordingElement;
using kerneltest::RecordingHost;

// The world, the host and the calling action every body is handed.
class GameFlowTest : public ::testing::Test {
protected:
    // The calling action is added to the world's action list, so that list already holds one
    // action before a test adds its own.
    GameFlowTest() { calling = world.Add(SLActionCLASS::ActionType_Function); }
    // This body runs before the members are destroyed, so the context, the list and the calling
    // action can still be used. The node variables are reached without a context and so do not end
    // with the fixture; unless released here, they would carry over into the next test.
    ~GameFlowTest() override
    {
        kerneltest::DeleteMessages(list);
        ClearGSListImpl(ctx, list, *calling.m_pObject);
        ReleaseMarlowNodeVars();
    }

    // The clock the world's host installed last.
    static host::VirtualClock& Clock() { return dynamic_cast<host::VirtualClock&>(host::GetClock()); }
    // The game timers of the test's action services.
    GameTimerListCLASS& Timers() { return ctx.context.ActionServices().GameTimers(); }
    // Starts an action timer of the id, as a Timer action does.
    void StartTimer(ULONG ulId, ULONG ulMs)
    {
        // The starter is a local that is performed at once. The timer it starts stays in the timer
        // list after the starter is gone, which is what the timer tests rely on.
        EngineActionCLASS starter(ctx);
        starter.SetupTimer(ulId, EngineActionCLASS::TimerOp_Start, MilliSecCLASS(ulMs), FALSE);
        (void)actiontest::Perform(starter);
    }

    // Members are built from top to bottom and destroyed in reverse, so the scoped host exists
    // before the world and the context and outlasts both.
    testsupport::ScopedHost                  scoped;
    actiontest::ActionWorld                  world;
    RecordingHost                            host;
    EngineTestContext                        ctx;
    // Built from the context and the recording host, so it has to stay declared after both. It
    // then also ends before either of them.
    tContextUse<EngineKernelHostCLASS>       useHost{ctx.context.Use(host)};
    tPersistentRef<SLActionCLASS>            calling;
    MessageListCLASS                         list;
    EngineInteractionStateCLASS              interaction;
    // Takes the address of the member above, which therefore has to be declared first.
    tContextUse<EngineInteractionStateCLASS> useInteraction{ctx.context.Use(&interaction)};
};

TEST_F(GameFlowTest, DoActionListPostsTheListsActionsForTheTriggerOnlyWhenBothExist)
{
    // Joins the calling action in the world's list, which is why a successful call is expected to
    // post two actions.
    const tPersistentRef<SLActionCLASS> second = world.Add(SLActionCLASS::ActionType_Timer);
    const QuorID                        idTrigger = world.trigger->getID();
    const QuorID                        idList = world.list->getID();
    struct Case {
        const char* name;
        QuorID      trigger;
        QuorID      actions;
        size_t      posted;
    };
    // The last row passes an id that does exist but names a trigger. It must count as no list, so
    // finding some object under the id is not enough.
    const Case cases[] = {
        {"both", idTrigger, idList, 2},
        {"no list", idTrigger, 0, 0},
        {"no trigger", 0, idList, 0},
        {"list id naming the trigger", idTrigger, idTrigger, 0},
    };
    // Both entry points run the same rows: one takes the ids as values, the other takes them from
    // script variables.
    for (const bool byVariables : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (byVariables ? " by variables" : ""));
            host.actions.clear();
            if (byVariables) {
                // Named variables are used so that their values can be compared after the call;
                // the function must read the ids without changing them.
                LONG lTrigger = static_cast<LONG>(c.trigger);
                LONG lList = static_cast<LONG>(c.actions);
                DoActionListIDImpl(lTrigger, lList, ctx, list, *calling.m_pObject);
                EXPECT_EQ(lTrigger, static_cast<LONG>(c.trigger));
                EXPECT_EQ(lList, static_cast<LONG>(c.actions));
            } else {
                DoActionListImpl(c.trigger, c.actions, ctx, list, *calling.m_pObject);
            }
            // A fatal check, because the lines below index into the recorded actions.
            ASSERT_EQ(host.actions.size(), c.posted);
            EXPECT_EQ(list.GetCount(), c.posted);
            if (c.posted == 2) {
                // In list order, each for the named trigger.
                EXPECT_EQ(host.actions[0].first, calling.m_pObject);
                EXPECT_EQ(host.actions[1].first, second.m_pObject);
                EXPECT_EQ(host.actions[0].second, world.trigger.m_pObject);
                // The host's made elements are not cleared between cases as its actions are, so
                // the first of this call's two is found by counting back from the end.
                EXPECT_EQ(list.PeekAt(0)->GetTarget(), host.made[host.made.size() - 2].get());
            }
            // Each row expects an exact message count, so the list has to be empty again before
            // the next one.
            kerneltest::DeleteMessages(list);
        }
    }
}

TEST_F(GameFlowTest, TheGleamsenseListKeepsOnlyTheLastRegistration)
{
    // A second trigger with its own list, so that a registration that replaces both halves can be
    // told from one that replaces a single half.
    tPersistentRef<SLTriggerCLASS>    other = world.values.AddTrigger(*world.triggers.m_pObject, 0);
    tPersistentRef<SLActionListCLASS> otherList = world.actions.AddActionList(*other.m_pObject);
    SLActionCLASS&                    action = *calling.m_pObject;

    SetGSListImpl(world.trigger->getID(), world.list->getID(), ctx, list, action);
    EXPECT_EQ(GetGSListTrigger(ctx), world.trigger.m_pObject);
    EXPECT_EQ(GetGSListActions(ctx), world.list.m_pObject);
    SetGSListImpl(other->getID(), otherList->getID(), ctx, list, action);
    EXPECT_EQ(GetGSListTrigger(ctx), other.m_pObject);
    EXPECT_EQ(GetGSListActions(ctx), otherList.m_pObject);
    // Action-list id 0 forgets both, as "ClearGSList" does.
    SetGSListImpl(other->getID(), 0, ctx, list, action);
    // The trigger id passed was valid, yet the trigger is forgotten too: the list id alone
    // decides.
    EXPECT_EQ(GetGSListTrigger(ctx), nullptr);
    EXPECT_EQ(GetGSListActions(ctx), nullptr);
    SetGSListImpl(world.trigger->getID(), world.list->getID(), ctx, list, action);
    // Registered again just before, so that the clearing has something to remove.
    ClearGSListImpl(ctx, list, action);
    EXPECT_EQ(GetGSListTrigger(ctx), nullptr);
    EXPECT_EQ(GetGSListActions(ctx), nullptr);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(GameFlowTest, RandomNumbersStayWithinTheirInclusiveBounds)
{
    struct Case {
        const char* name;
        bool        range;
        LONG        a;
        LONG        b;
        LONG        low;
        LONG        high;
    };
    // Bounds travel as ULONG, so -3 arrives as a huge unsigned value; the expected range of -3 to
    // 0 shows that it is taken as signed again. The swapped row passes 5 and 2 and still expects 2
    // to 5.
    const Case cases[] = {
        {"n 0", false, 0, 0, 0, 0},
        {"n 9", false, 9, 0, 0, 9},
        {"negative n", false, -3, 0, -3, 0},
        {"range", true, 10, 20, 10, 20},
        {"swapped range", true, 5, 2, 2, 5},
        {"single value", true, 7, 7, 7, 7},
        {"full range", true, MIN_LONG, MAX_LONG, MIN_LONG, MAX_LONG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fixed seed for each case makes the draws repeatable, so the check that every value
        // turns up cannot pass in one run and fail in another.
        qfSetEngineRandomSeed(12345);
        std::set<LONG> seen;
        for (int i = 0; i < 400; ++i) {
            // Lies outside every range in the table but the full one, so a function that left the
            // variable unwritten would fail the bounds check.
            LONG lValue = -999;
            if (c.range)
                RandGenRangeImpl(lValue, static_cast<ULONG>(c.a), static_cast<ULONG>(c.b), list, *calling.m_pObject);
            else
                RandGenImpl(lValue, static_cast<ULONG>(c.a), list, *calling.m_pObject);
            ASSERT_GE(lValue, c.low);
            ASSERT_LE(lValue, c.high);
            seen.insert(lValue);
        }
        // Every value of a small range turns up; draws in the same
        // millisecond differ.
        const LLONG llWidth = LLONG(c.high) - LLONG(c.low) + 1;
        // The width is computed in LLONG because that of the full range does not fit a LONG. For
        // 10 to 20 it is 11, so 400 draws must produce all eleven values; the full range merely
        // has to give more than eleven different ones.
        if (llWidth <= 11)
            EXPECT_EQ(LLONG(seen.size()), llWidth);
        else
            EXPECT_GT(seen.size(), 11u);
    }
    // The same seed gives the same numbers.
    std::vector<LONG> first;
    std::vector<LONG> second;
    // Fills both vectors with the same steps, reseeding before each, so the two can differ only if
    // the generator keeps something beyond its seed.
    for (std::vector<LONG>* pDraws : {&first, &second}) {
        qfSetEngineRandomSeed(777);
        for (int i = 0; i < 5; ++i) {
            LONG lValue = 0;
            RandGenRangeImpl(lValue, 1, 1000, list, *calling.m_pObject);
            pDraws->push_back(lValue);
        }
    }
    EXPECT_EQ(first, second);
}

TEST_F(GameFlowTest, StopAllTimersPostsAStopForEveryRunningTimerInOrder)
{
    // With no timer running there is nothing to stop, so no message may appear.
    StopAllTimersImpl(ctx, list, *calling.m_pObject);
    EXPECT_EQ(list.GetCount(), 0u);

    // The higher id is started first. Since 7 is expected ahead of 3 below, the stops do not
    // follow the order of the ids.
    StartTimer(7, 5000);
    StartTimer(3, 9000);
    StopAllTimersImpl(ctx, list, *calling.m_pObject);
    ASSERT_EQ(list.GetCount(), 2u);
    const ULONG aulIds[] = {7, 3};
    for (ULONG i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Peeking leaves the message in the list, so the same stop actions can be performed
        // further down.
        auto* pStop = dynamic_cast<EngineActionCLASS*>(list.PeekAt(i)->GetTarget());
        ASSERT_NE(pStop, nullptr);
        EXPECT_EQ(list.PeekAt(i)->GetType(), ULONG(MsgType_Activate));
        ASSERT_NE(pStop->GetAction(), nullptr);
        EXPECT_EQ(pStop->GetAction()->GetActionType(), ULONG(SLActionCLASS::ActionType_Timer));
        EXPECT_EQ(pStop->GetAction()->GetTimerNumber(), aulIds[i]);
        EXPECT_EQ(pStop->GetAction()->GetTimerOperation(), ULONG(EngineActionCLASS::TimerOp_Stop));
    }
    // Delivered, the stops end the timers.
    for (ULONG i = 0; i < 2; ++i) {
        auto* pStop = dynamic_cast<EngineActionCLASS*>(list.PeekAt(i)->GetTarget());
        (void)actiontest::Perform(*pStop);
        // Deleting the messages does not delete their targets, so each stop action is freed by
        // hand once it has run.
        delete pStop;
    }
    kerneltest::DeleteMessages(list);
    // Posting the stops leaves the timers alone; they are gone only because the stops were
    // performed above.
    EXPECT_EQ(Timers().GetCount(), 0u);
}

// The movie's start is the time already counted down and its end is the timer's full duration.
// With 180000 ms set and 120000 left, the movie runs from 60000 to 180000.
TEST_F(GameFlowTest, PrepBombTimeStartsTheMovieWhereTheCountdownStands)
{
    tPersistentRef<SLAssetRefCLASS> movie(SLAssetRefCLASS::Create());
    // The function is given a bare id, so the movie has to belong to the world to be found.
    world.world.Add(movie);
    movie->SetFile(StrCLASS("bomb.mov"));
    const QuorID idMovie = movie->getID();
    struct Case {
        const char* name;
        ULONG       timer;
        ULONG       asset;
        ULONG       elapsed;  // ms since the timer started
        bool        changed;
        ULONG       start;
    };
    // In the third row timer 7 runs but the call asks for 8; in the fourth the id belongs to no
    // asset. Both must leave the movie as a plain file.
    const Case cases[] = {
        {"a minute in", 7, idMovie, 60000, true, 60000},
        {"at the start", 7, idMovie, 0, true, 0},
        {"timer not running", 8, idMovie, 60000, false, 0},
        {"no asset", 7, idMovie + 1000, 60000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the file again drops the start and end left by an earlier case; otherwise the
        // rows that expect no change would see the old style.
        movie->SetFile(StrCLASS("bomb.mov"));
        StartTimer(7, 180000);
        // The virtual clock is moved by hand, so the elapsed time is exact and nothing waits.
        Clock().Advance(c.elapsed);
        ASSERT_EQ(Timers().GetCount(), 1u);
        // Confirms the setup before the call: a minute in, 120000 ms must remain.
        EXPECT_EQ(Timers().GetAt(0)->GetTimeRemaining().Get(), 180000 - c.elapsed)
            << Timers().GetAt(0)->GetDuration().Get();
        PrepBombTimeImpl(c.timer, c.asset, ctx, list, *calling.m_pObject);
        StrCLASS      scPath;
        MilliSecCLASS msStart;
        MilliSecCLASS msEnd;
        movie->GetFileName(scPath, &msStart, &msEnd);
        EXPECT_EQ(qfToStd(scPath), "bomb.mov");
        EXPECT_EQ(movie->GetStyle() == SLAssetRefCLASS::AStyle_FileStartEnd, c.changed);
        // Start and end are compared only for a changed movie, as a plain file has no expected
        // times here.
        if (c.changed) {
            EXPECT_EQ(msStart.Get(), c.start);
            EXPECT_EQ(msEnd.Get(), 180000u);
        }
        // Removes timer 7, so that the next case starts it afresh and finds exactly one timer.
        Timers().DeleteTimers();
    }
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(GameFlowTest, TheStoryNodesRegisterTheirVariablesInArgumentOrder)
{
    std::vector<tPersistentRef<SLVariableCLASS>> vars;
    for (int i = 0; i < 20; ++i)
        vars.push_back(world.values.AddVariable(("V" + std::to_string(i)).c_str()));
    // Turns a number into the variable of that name, so the long argument lists below can be read
    // as positions.
    auto           v = [&](int i) { return vars[static_cast<size_t>(i)].m_pObject; };
    SLActionCLASS& a = *calling.m_pObject;
    RegMarlowNode2Impl(v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10), v(11), v(12), v(13), v(14),
                       v(15), v(16), v(17), v(18), v(19), list, a);
    // Filled backwards from V19, so index i holds V(19 - i) and index 16 holds V3. The opposite
    // order to node 2 would reveal two nodes sharing their slots. The null argument fills the last
    // index, 17.
    RegMarlowNode3Impl(v(19), v(18), v(17), v(16), v(15), v(14), v(13), v(12), v(11), v(10), v(9), v(8), v(7), v(6),
                       v(5), v(4), v(3), nullptr, list, a);
    // A null in the middle keeps its place instead of closing the gap: index 1 is null and V5 is
    // still at index 4.
    RegMarlowNode6Impl(v(1), nullptr, v(3), v(4), v(5), list, a);
    // Checked after all three registrations, so a later node overwriting node 2 would show.
    for (ULONG i = 0; i < ulNODE2_VARIABLES; ++i)
        EXPECT_EQ(GetMarlowNodeVar(2, i), v(static_cast<int>(i))) << i;
    EXPECT_EQ(GetMarlowNodeVar(3, 0), v(19));
    EXPECT_EQ(GetMarlowNodeVar(3, 16), v(3));
    EXPECT_EQ(GetMarlowNodeVar(3, 17), nullptr);
    EXPECT_EQ(GetMarlowNodeVar(6, 0), v(1));
    EXPECT_EQ(GetMarlowNodeVar(6, 1), nullptr);
    EXPECT_EQ(GetMarlowNodeVar(6, 4), v(5));

    // "SetMarlowVar" changes neither its variable nor a registered one.
    v(4)->SetLong(41, &world.world.Data());
    SetMarlowVarImpl(v(4), list, a);
    // A null variable is accepted and likewise posts nothing.
    SetMarlowVarImpl(nullptr, list, a);
    EXPECT_EQ(v(4)->GetLong(), 41);
    EXPECT_EQ(GetMarlowNodeVar(6, 2), v(3));
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(GameFlowTest, SetLanguageStoresTheAssetsFilePathOrKeepsTheText)
{
    namespace fs = std::filesystem;
    const fs::path folder = world.world.env.dir.Path() / "assets";
    fs::create_directories(folder);
    std::ofstream(folder / "lang.txt") << "English";
    // The test folder becomes drive G and its root the current directory, so that the bare name
    // "lang.txt" can be resolved to a real file.
    host::GetDrives().MapDrive('G', folder);
    ASSERT_TRUE(host::GetDrives().SetCurrentDir("G:\\"));
    // Declared before the use that points to it, so the volume is destroyed after that use has
    // ended.
    AssetVolumeCLASS volume;
    auto             useVolume = ctx.context.Use(&volume);
    const QuorID     idText = world.world.AddAssetRef("language", "lang.txt");
    const QuorID     idMissing = world.world.AddAssetRef("gone", "missing.txt");

    tPersistentRef<SLVariableCLASS> text = world.values.AddVariable("Language");
    // A known starting text makes it visible that an id without an asset leaves the variable
    // alone.
    text.m_pObject->SetStr(StrCLASS("unchanged"), nullptr);
    qfUdfSetLanguage(idText + 5000, text.m_pObject, ctx, list, *calling.m_pObject);
    EXPECT_EQ(qfToStd(text.m_pObject->GetStr(nullptr)), "unchanged");
    qfUdfSetLanguage(idText, text.m_pObject, ctx, list, *calling.m_pObject);
    const std::string path = qfToStd(text.m_pObject->GetStr(nullptr));
    // "lang.txt" has 8 characters, so requiring more than 8 demands a folder in front of it; the
    // bare name would not pass.
    EXPECT_TRUE(path.size() > 8 && path.substr(path.size() - 8) == "lang.txt") << path;
    // An asset whose file is nowhere keeps its bare file name.
    qfUdfSetLanguage(idMissing, text.m_pObject, ctx, list, *calling.m_pObject);
    EXPECT_EQ(qfToStd(text.m_pObject->GetStr(nullptr)), "missing.txt");
}

TEST_F(GameFlowTest, ClosingTheScrollTextAndTheDialogBoxHidesThenEndsThem)
{
    // Each element is handed this log, so it is declared ahead of them all.
    Log log;
    struct Case {
        const char* name;
        LONG        kind;
        bool        shown;
        bool        scroll;  // "ScrollTextKill", else "DisplayDBox" 0
        std::string messages;
    };
    // A shown element gets a message with word 0 first, a hidden one goes straight to the closing
    // messages. The scroll text is sent its closing message twice, the dialog box once. The rows
    // with a view prove that an element of another kind is left alone even when shown.
    const Case cases[] = {
        {"scroll text shown", Kind_ScrollText, true, true, "11:w0:32 1:32 1:32"},
        {"scroll text hidden", Kind_ScrollText, false, true, "1:32 1:32"},
        {"no scroll text", Kind_View, true, true, ""},
        {"dialog box shown", Kind_ConvList, true, false, "11:w0:7 1:7"},
        {"dialog box hidden", Kind_ConvList, false, false, "1:7"},
        {"no dialog box", Kind_View, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingElement element(ctx, "element", c.kind, log);
        element.SetShown(c.shown ? TRUE : FALSE);
        host.controller.Add(&element);
        if (c.scroll)
            ScrollTextKillImpl(ctx, list, *calling.m_pObject);
        else
            DisplayDBoxImpl(0, ctx, list, *calling.m_pObject);
        // Taking the messages also empties the list, so each row sees only its own.
        EXPECT_EQ(TakeMessages(list), c.messages);
        // The element is a local of the loop body and must leave the controller before it is
        // destroyed.
        host.controller.Remove(&element, nullptr);
    }
    // No live character view has the id: the open box stays, nothing is
    // posted.
    RecordingElement dialog(ctx, "dialog", Kind_ConvList, log);
    host.controller.Add(&dialog);
    DisplayDBoxImpl(55, ctx, list, *calling.m_pObject);
    EXPECT_EQ(TakeMessages(list), "");
    host.controller.Remove(&dialog, nullptr);
}

TEST_F(GameFlowTest, BreakPointAndOutOfRangeScrollsDoNothing)
{
    BreakPointImpl(list, *calling.m_pObject);
    // Operation 4 is not among these values, so the test says nothing about it. The last value is
    // the largest a 32-bit unsigned number can hold.
    for (const ULONG ulOperation : {0u, 1u, 2u, 3u, 5u, 0xFFFFFFFFu})
        MainScrollImpl(ulOperation, ctx, list, *calling.m_pObject);
    EXPECT_EQ(list.GetCount(), 0u);
    // An empty message list alone would not rule out text loaded directly, so the line count is
    // checked as well.
    EXPECT_EQ(GetScrollTextList(ctx)->GetLineCount(), 0u);
}

// "RollHdCredits" switches the head credits on only when they are wanted
// and off; it never switches them off.
TEST(GameFlowCredits, RollHdCreditsStartsWantedCreditsThatAreOff)
{
    testsupport::ScopedHost scoped;
    SLEngineAppCLASS        app{StrCLASS("Skyloom 4.0")};
    // The factory has to be in place before the members are created, since the credits controller
    // cast below comes from that step.
    app.SetMemberFactory(
        std::make_unique<SLEngineMemberFactoryCLASS>(app, std::make_unique<EnginePresentationFactoryCLASS>()));
    {
        // The graphics made with the members find no cursor resources here.
        testsupport::ExpectAsserts asserts;
        ASSERT_TRUE(app.CreateMembers());
    }
    auto* pCredits = dynamic_cast<TimedTextControllerCLASS*>(app.HeadCreditsController());
    ASSERT_NE(pCredits, nullptr);
    tPersistentRef<SLActionCLASS> calling(SLActionCLASS::Create());
    MessageListCLASS              list;
    // Any wanted value other than 0 counts, as 5 shows. The last row has active credits that are
    // no longer wanted, and they stay on.
    const struct {
        LONG    lWanted;
        Boolean bActive;  // before
        Boolean bActiveAfter;
    } cases[] = {{0, FALSE, FALSE}, {1, FALSE, TRUE}, {5, FALSE, TRUE}, {1, TRUE, TRUE}, {0, TRUE, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lWanted) + (c.bActive ? " on" : " off"));
        // Both inputs are set directly before each call, so no row depends on the one before it.
        pCredits->SetActive(c.bActive);
        pCredits->SetWanted(c.lWanted);
        RollHdCreditsImpl(app.Context(), list, *calling.m_pObject);
        EXPECT_EQ(pCredits->IsActive(), c.bActiveAfter);
        EXPECT_EQ(list.GetCount(), 0u);
    }
    // The last case leaves the credits active, so they are switched off before the members are
    // released.
    pCredits->SetActive(FALSE);
    app.ReleaseMembers();
}

// "SaveGameState" records the place and the changed enable states in the
// game state and writes the working file.
TEST(GameFlowSave, SaveGameStateRecordsThePlaceAndWritesTheWorkingGame)
{
    WiredApp<sessiontest::Title> run;
    ASSERT_TRUE(run.bStarted);
    // The game has to be started and its frames settled first, so that there is a current place to
    // record.
    ASSERT_TRUE(run.NewGame());
    ASSERT_TRUE(sessiontest::SettleFrames(run.app));
    SLGameStateCLASS* pState = run.app.EngineGameState().GetState();
    ASSERT_NE(pState, nullptr);
    // All four place ids are zeroed, so the matches below can come only from values written
    // afterwards.
    pState->SetNodeDbId(0);
    pState->SetLocationDbId(0);
    pState->SetViewPointDbId(0);
    pState->SetViewDbId(0);
    // The change is made in the live record, while the check below reads the flag of the stored
    // object; a false flag there shows that the state was copied across.
    EnableRecordCLASS* pRecord = run.app.VarEnAssoc()->LookupByClass(kSLNavClass, run.title.idNav);
    ASSERT_NE(pRecord, nullptr);
    pRecord->SetEnabled(FALSE);
    const std::filesystem::path working = run.title.dataFolder / "Temp.gam";
    // Read after the frames have settled and just before the save, so start-up writes cannot
    // account for a difference.
    const std::string           before = testsupport::ReadFileBytes(working);

    MessageListCLASS              list;
    tPersistentRef<SLActionCLASS> calling(SLActionCLASS::Create());
    SaveGameStateImpl(run.app.Context(), list, *calling.m_pObject);
    // Messages the function posted are delivered before any check, so the results cover the call
    // and its delivery together.
    run.Deliver(list);
    EXPECT_EQ(pState->GetNodeDbId(), run.title.idNode);
    EXPECT_EQ(pState->GetLocationDbId(), run.title.idLocation);
    EXPECT_EQ(pState->GetViewPointDbId(), run.title.idViewPoint);
    EXPECT_EQ(pState->GetViewDbId(), run.title.idViewA);
    tPersistentRef<SLEnabledCLASS> enabled(FindSLObject<SLEnabledCLASS>(kSLEnabledClass, run.title.idEnabled));
    ASSERT_NE(enabled.m_pObject, nullptr);
    EXPECT_FALSE(enabled->GetFlag()) << "the changed enable state is written back";
    EXPECT_NE(testsupport::ReadFileBytes(working), before) << "the working game is written";
}

}  // namespace
