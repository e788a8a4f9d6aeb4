/*
 * Performs engine actions one at a time and compares three things with what is expected: the
 * messages they post, the calls that recording services log, and the state that changes. The usual
 * path stores an SLActionCLASS in a small world of game data, wraps it in an EngineActionCLASS
 * together with a trigger, and hands it to Perform, which returns the messages as one string.
 * Performing only posts messages and does not deliver them, so a test that needs a new element to
 * count as live registers it with the controller itself. Timers run on a virtual clock that the
 * tests advance, so their times are exact.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/EngineActionCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/app/EngineLocationCLASS.h"
#include "engine/app/EngineNodeCLASS.h"
#include "engine/app/EngineViewPointCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "host/Drives.h"
#include "host/Host.h"
#include "lib/platform/TimerCLASS.h"
#include "tests/engine/ActionTestSupport.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/AppStandIns.h"
#include "tests/gamedata/BadDataRecorder.h"
#include "tests/support/TestSupport.h"

namespace {

using actiontest::ActionWorld;
using actiontest::Perform;
using actiontest::RecordingContext;
using actiontest::RecordingServices;
using kerneltest::RecordingHost;

// An installed launcher that records what it is asked to open.
class ScopedLauncher {
public:
    // The raw pointer is taken before the launcher moves to the host, which owns it from then on.
    // It stays usable only while that launcher is installed, so the tests make their host first.
    ScopedLauncher()
    {
        auto launcher = std::make_unique<host::RecordingLauncher>();
        m_pLauncher = launcher.get();
        host::InstallLauncher(std::move(launcher));
    }
    std::vector<std::string>& Launched() { return m_pLauncher->launched; }

private:
    host::RecordingLauncher* m_pLauncher;
};

// An URL action's block: a value word, then the text in its 81-byte field.
std::vector<BYTE> UrlBlock(const std::string& url)
{
    // The block starts as zeros, so a shorter text gets its terminator for free. A text that fills
    // the field has none: of 200 characters, 81 are copied and no zero follows.
    std::vector<BYTE> bytes(4 + SLActionCLASS::ulURL_TEXT_FIELD, 0);
    for (size_t i = 0; i < url.size() && i < SLActionCLASS::ulURL_TEXT_FIELD; ++i)
        bytes[4 + i] = BYTE(url[i]);
    return bytes;
}

// Every action type once, performed from a fresh world: the messages it
// posts (its own start first and its own release last) and what the
// modules above saw.
TEST(EngineAction, EveryTypePerformsAsItsTypeSays)
{
    struct Case {
        ULONG       type;
        // Each entry is a message type and, after the colon, the kind of the object it concerns.
        // 12:23 is the action's own start, 1:23 its release, and 0:1 the activation of a node.
        std::string messages;
        // REF and LAYOUT hold the place of ids that are known only once the row's world is built;
        // they are replaced before the comparison.
        std::string log;
    };
    // Types 15 and 127 lie above the last known type. They must still start and release, with
    // nothing in between. Set View activates all four levels here because no place is current in a
    // new world.
    const std::vector<Case> cases = {
        {SLActionCLASS::ActionType_Statement, "12:23 1:23", ""},
        {SLActionCLASS::ActionType_Asset, "12:23 0:27 1:23", "play REF once"},
        {SLActionCLASS::ActionType_Timer, "12:23 1:23", ""},
        {SLActionCLASS::ActionType_Enable, "12:23 1:23", ""},
        {SLActionCLASS::ActionType_SetView, "12:23 0:1 0:2 0:3 0:4 17:- 1:23", ""},
        {SLActionCLASS::ActionType_Function, "12:23 1:23", "udf"},
        {SLActionCLASS::ActionType_3DSound, "12:23 0:27 1:23", "play REF loop at 5,-6"},
        {SLActionCLASS::ActionType_URL, "12:23 1:23", ""},
        {SLActionCLASS::ActionType_Interface, "12:23 0:30 1:23", "layout LAYOUT"},
        {SLActionCLASS::ActionType_SelectInventory, "12:23 1:23", ""},
        {SLActionCLASS::ActionType_DeselectInventory, "12:23 1:23", ""},
        {SLActionCLASS::ActionType_NewGame, "12:23 1:23", "new game"},
        {SLActionCLASS::ActionType_LoadGameDialog, "12:23 1:23", "load dialog"},
        {SLActionCLASS::ActionType_SaveGameDialog, "12:23 1:23", "save dialog"},
        {SLActionCLASS::ActionType_QuitGame, "12:23 1:23", "quit"},
        {15, "12:23 1:23", ""},
        {127, "12:23 1:23", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        // A whole new world per row keeps the timers, enable state and opened addresses of one
        // type out of the next.
        testsupport::ScopedHost host;
        ScopedLauncher          launcher;
        RecordingHost           kernel;
        ActionWorld             w;
        RecordingContext        recording(kernel);
        RecordingServices&      services = recording.services;
        EngineContextCLASS&     ctx = recording.context;
        VarEnAssocCLASS         state;
        services.enableState = &state;

        tPersistentRef<SLVariableCLASS>    variable = w.values.AddVariable("v");
        const QuorID                       idRef = w.world.AddAssetRef("a", "a.mov");
        const QuorID                       idList = w.world.AddAssetRefList({idRef});
        tPersistentRef<SLTitleCLASS>       title = w.places.AddTitle("t");
        tPersistentRef<SLNodeCLASS>        node = w.places.AddNode(*title.m_pObject, "n");
        tPersistentRef<SLLocationCLASS>    location = w.places.AddLocation(*node.m_pObject, "l");
        tPersistentRef<SLViewPointCLASS>   viewPoint = w.places.AddViewPoint(*location.m_pObject, "vp");
        tPersistentRef<SLViewCLASS>        view = w.places.AddView(*viewPoint.m_pObject, 1);
        tPersistentRef<SLNavCLASS>         nav = w.places.AddNav(*view.m_pObject, *view.m_pObject, RectCLASS(0, 0, 9, 9));
        // The nav starts out enabled, so the Enable action, which sets the flag to 0, has a
        // visible effect to check.
        const QuorID                       idRecord = w.actions.AddEnabled(*nav.m_pObject, TRUE)->getID();
        tPersistentRef<SLIFaceLayoutCLASS> layout(SLIFaceLayoutCLASS::Create());
        w.world.Add(layout);
        // Comes after the nav's enable record has been added, so the state starts from a world
        // that already has it.
        ASSERT_TRUE(state.Init());

        // A type above the last known one is not made directly. The action is made as type 0, and
        // the switch below gives it an empty block and its real number.
        tPersistentRef<SLActionCLASS> action = w.Add(k.type <= SLActionCLASS::ActionType_QuitGame ? k.type : 0);
        switch (k.type) {
        case SLActionCLASS::ActionType_Statement: {
            // No operator is set: by default a statement assigns, so v ends as 1.
            SLOperandCLASS target, value;
            target.SetVariable(variable->getID());
            value.SetNumber(1);
            action->SetStatementOperand1(target);
            action->SetStatementOperand2(value);
            break;
        }
        case SLActionCLASS::ActionType_Asset:
        case SLActionCLASS::ActionType_3DSound: {
            SLOperandCLASS refs;
            refs.SetAssetRefList(idList);
            action->SetAssetList(refs, k.type == SLActionCLASS::ActionType_3DSound);
            // Operation 1 plays once and 2 plays in a loop, which is the difference between the
            // two "play" entries in the table.
            action->SetAssetOperation(k.type == SLActionCLASS::ActionType_3DSound ? 2 : 1);
            if (k.type == SLActionCLASS::ActionType_3DSound)
                action->Set3DSoundPosition(PointCLASS(5, -6));
            break;
        }
        case SLActionCLASS::ActionType_Timer:
            action->SetTimerDuration(MilliSecCLASS(10000));
            action->SetTimerNumber(3);
            action->SetTimerOperation(EngineActionCLASS::TimerOp_Start);
            break;
        case SLActionCLASS::ActionType_Enable:
            action->SetEnableRecord(idRecord);
            action->SetEnableFlag(0);
            break;
        case SLActionCLASS::ActionType_SetView:
            action->SetViewId(view->getID());
            action->SetNodeId(node->getID());
            action->SetLocationId(location->getID());
            action->SetViewPointId(viewPoint->getID());
            break;
        case SLActionCLASS::ActionType_URL:
            action->SetStoredBytes(UrlBlock("https://example.org/case"));
            break;
        case SLActionCLASS::ActionType_Interface:
            action->SetInterfaceLayout(layout->getID());
            break;
        case 15:
        case 127:
            action->SetStoredBytes({});
            action->SetActionType(k.type);
            break;
        default:
            break;
        }

        EngineActionCLASS engineAction(ctx, action.m_pObject, w.trigger.m_pObject);
        EXPECT_EQ(Perform(engineAction), k.messages);
        std::string expected = k.log;
        // The search respects case, so in "layout LAYOUT" only the second word is replaced: an id
        // of 12 gives "layout 12". One replacement per name is enough, as no row uses a name
        // twice.
        for (const auto& [name, id] : {std::pair<std::string, QuorID>{"REF", idRef}, {"LAYOUT", layout->getID()}})
            if (const size_t at = expected.find(name); at != std::string::npos)
                expected.replace(at, name.size(), std::to_string(id));
        // Joins the entries with "; ", so a second, unexpected call shows up as a longer string.
        std::string log;
        for (const std::string& line : services.log)
            log += (log.empty() ? "" : "; ") + line;
        EXPECT_EQ(log, expected);

        // What the types that leave no message or call change.
        EXPECT_EQ(variable->GetLong(), k.type == SLActionCLASS::ActionType_Statement ? 1 : 0);
        // These effects are checked for every type and not just the one that causes them, so a
        // type that changed something outside its task fails too.
        EXPECT_EQ(services.GameTimers().GetCount(), k.type == SLActionCLASS::ActionType_Timer ? 1u : 0u);
        EXPECT_EQ(state.IsEnabledByClass(kSLNavClass, nav->getID()), k.type != SLActionCLASS::ActionType_Enable);
        EXPECT_EQ(launcher.Launched(), k.type == SLActionCLASS::ActionType_URL
                                           ? std::vector<std::string>{"https://example.org/case"}
                                           : std::vector<std::string>{});
        // state was declared after recording, so it is destroyed first while the services still
        // hold its address. Timers and state are therefore shut down here, while everything they
        // refer to exists.
        services.GameTimers().DeleteTimers();
        state.Close();
    }
}

TEST(EngineAction, FalseConditionPostsOnlyItsRelease)
{
    RecordingHost                 kernel;
    ActionWorld                   w;
    RecordingContext              recording(kernel);
    RecordingServices&            services = recording.services;
    EngineContextCLASS&           ctx = recording.context;
    tPersistentRef<SLActionCLASS> action = w.Add(SLActionCLASS::ActionType_QuitGame);
    SLOperandCLASS                one, two;
    one.SetNumber(1);
    two.SetNumber(2);
    // The condition compares 1 with 2. Without this flag the operands would not count and the
    // action would run.
    action->SetHasCondition(TRUE);
    action->SetConditionOperand1(one);
    action->SetConditionOperand2(two);  // "=" by default: false
    EngineActionCLASS engineAction(ctx, action.m_pObject, w.trigger.m_pObject);
    // The condition is tested before the start is posted, so 12:23 is missing. The release must
    // come all the same, because it is what ends the action's life in the engine.
    EXPECT_EQ(Perform(engineAction), "1:23");
    EXPECT_TRUE(services.log.empty());
    EXPECT_FALSE(engineAction.IsActive());  // the base activation did not run
}

// An engine action stands for its action: the base wraps it, so its class
// id, object id and the parameters of its activation and release messages
// are the action's, whether it was made on the action or given it later.
TEST(EngineAction, WrapsItsActionForItsIdsAndMessages)
{
    RecordingHost                 kernel;
    ActionWorld                   w;
    tPersistentRef<SLActionCLASS> stored = w.Add(SLActionCLASS::ActionType_SetView);
    // This action is never added to the world, so the test also covers one that exists only in
    // memory.
    tPersistentRef<SLActionCLASS> inMemory(SLActionCLASS::Create());
    // A stored action needs an id other than 0; otherwise the id checks below could not tell a
    // wrapped action from a wrapper that holds none.
    ASSERT_NE(stored->getID(), 0u);
    EngineTestContext ctx;
    // Kept in a named variable, so that what Use returns lives until the end of the test.
    auto              useHost = ctx.context.Use(kernel);
    EngineActionCLASS made(ctx, stored.m_pObject, w.trigger.m_pObject);
    EngineActionCLASS given(ctx);
    // Made empty and given its action afterwards: the ids must follow the action held now, not
    // what was known at construction.
    given.SetAction(inMemory.m_pObject);
    struct Case {
        const char*        name;
        // A reference, so that the rows examine the two engine actions themselves and not copies.
        EngineActionCLASS& action;
        SLActionCLASS*     pAction;
    };
    for (const Case& c : {Case{"made on it", made, stored.m_pObject}, Case{"given it", given, inMemory.m_pObject}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.action.GetGameData(), c.pAction);
        EXPECT_EQ(c.action.GetClassID(), kSLActionClass);
        EXPECT_EQ(c.action.GetID(), c.pAction->getID());
        SLEventParamsCLASS      params;
        const MessageType0CLASS activation(&c.action);
        const MessageType1CLASS release(&c.action);
        // The two messages have different types. The casts give the braced list one element type,
        // which the compiler could not deduce by itself.
        for (const MessageCLASS* pMessage : {static_cast<const MessageCLASS*>(&activation),
                                             static_cast<const MessageCLASS*>(&release)}) {
            (void)pMessage->GetEventParams(params);
            EXPECT_EQ(params.Get(SLEventKindCLASS(0)), ULONG(kSLActionClass));  // ObjClass
            EXPECT_EQ(params.Get(SLEventKindCLASS(1)), c.pAction->getID());     // ObjID
        }
    }
}

// One action in two running lists: each engine action performs with its
// own trigger, whichever was made last and whichever goes first.
TEST(EngineAction, EachEngineActionPerformsWithItsOwnTrigger)
{
    RecordingHost                  kernel;
    ActionWorld                    w;
    RecordingContext               recording(kernel);
    RecordingServices&             services = recording.services;
    EngineContextCLASS&            ctx = recording.context;
    tPersistentRef<SLTriggerCLASS> other = w.values.AddTrigger(*w.triggers.m_pObject, 0);
    tPersistentRef<SLActionCLASS>  action = w.Add(SLActionCLASS::ActionType_Function);
    // Both live on the heap, so that the first can be destroyed while the second still has to
    // perform.
    auto                           first = std::make_unique<EngineActionCLASS>(ctx, action.m_pObject, w.trigger.m_pObject);
    // Made before the first one performs. If the trigger were kept in the shared action, this one
    // would replace the earlier trigger and the log would show other twice.
    auto                           second = std::make_unique<EngineActionCLASS>(ctx, action.m_pObject, other.m_pObject);
    (void)Perform(*first);
    // Destroying the first must not take away anything the second needs from the action they
    // share.
    first.reset();
    (void)Perform(*second);
    EXPECT_EQ(services.udfTriggers, (std::vector<SLTriggerCLASS*>{w.trigger.m_pObject, other.m_pObject}));
    second.reset();
    // With both engine actions gone, the shared action must not keep a pointer to arguments that
    // belonged to them.
    EXPECT_EQ(action->GetArguments(), nullptr);
}

// A block cut short is reported once and the action is passed over; the
// release still comes.
TEST(EngineAction, DamagedBlockIsReportedAndSkipped)
{
    RecordingHost                 kernel;
    ActionWorld                   w;
    RecordingContext              recording(kernel);
    EngineContextCLASS&           ctx = recording.context;
    gdtest::BadDataRecorder       reports;
    tPersistentRef<SLActionCLASS> action = w.Add(SLActionCLASS::ActionType_SetView);
    action->SetStoredBytes(std::vector<BYTE>{0, 0, 0, 9, 0, 0});  // 6 of 16 bytes
    EngineActionCLASS engineAction(ctx, action.m_pObject, w.trigger.m_pObject);
    // Not even the cursor update 17:- is posted, which a Set View with a whole block posts in
    // every case. The action is passed over entirely and not carried out with the fields that
    // happen to be there.
    EXPECT_EQ(Perform(engineAction), "12:23 1:23");
    // The report gives the size that was found, and the equality check also proves that there is
    // only one report.
    EXPECT_EQ(reports.Reports(), std::vector<std::string>{"action parameter block size 6"});
}

// Missing objects are reported once each and change nothing.
TEST(EngineAction, MissingObjectsAreReportedAndSkipped)
{
    RecordingHost           kernel;
    ActionWorld             w;
    RecordingContext        recording(kernel);
    RecordingServices&      services = recording.services;
    EngineContextCLASS&     ctx = recording.context;
    gdtest::BadDataRecorder reports;
    VarEnAssocCLASS         state;
    services.enableState = &state;
    ASSERT_TRUE(state.Init());
    tPersistentRef<SLActionCLASS> layout = w.Add(SLActionCLASS::ActionType_Interface);
    // No object in this world has this id, nor the one given to the enable action below.
    layout->SetInterfaceLayout(4242);
    tPersistentRef<SLActionCLASS> enable = w.Add(SLActionCLASS::ActionType_Enable);
    enable->SetEnableRecord(4343);
    EngineActionCLASS a(ctx, layout.m_pObject, w.trigger.m_pObject), b(ctx, enable.m_pObject, w.trigger.m_pObject);
    EXPECT_EQ(Perform(a), "12:23 1:23");
    EXPECT_EQ(Perform(b), "12:23 1:23");
    // One report from each action; the empty service log then shows that no layout was made for an
    // id that leads nowhere.
    ASSERT_EQ(reports.Reports().size(), 2u);
    EXPECT_TRUE(services.log.empty());
    state.Close();
}

// Only web addresses reach the launcher; every other text is refused.
TEST(EngineAction, UrlOpensOnlyWebAddresses)
{
    struct Case {
        std::string url;
        bool        opened;
    };
    // The scheme is matched without regard to case, and a scheme with nothing after it is refused.
    // The local paths and the shell command show that text is not handed on just because the
    // system could open it.
    const std::vector<Case> cases = {
        {"http://example.org/a", true},
        {"HTTPS://example.org/b", true},
        {"file:///etc/passwd", false},
        {"C:\\WINDOWS\\notepad.exe", false},
        {"E:\\readme.txt", false},  // an existing document: not an address
        {"sh -c 'rm -rf /'", false},
        {"mailto:a@example.org", false},
        {"http://", false},
        {"", false},
        {std::string(200, 'h'), false},  // no terminator inside the field
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.url);
        testsupport::ScopedHost host;
        ScopedLauncher          launcher;
        RecordingHost           kernel;
        ActionWorld             w;
        RecordingContext        recording(kernel);
        EngineContextCLASS&     ctx = recording.context;
        testsupport::TempDir    dir;
        (void)dir.Write("readme.txt", "a document");
        auto drives = std::make_unique<host::Drives>();
        // Drive E leads to a folder that really holds readme.txt, so its row is refused for not
        // being a web address and not because the file is absent.
        drives->MapDrive('E', dir.Path());
        host::InstallDrives(std::move(drives));
        gdtest::BadDataRecorder       reports;
        tPersistentRef<SLActionCLASS> action = w.Add(SLActionCLASS::ActionType_URL);
        action->SetStoredBytes(UrlBlock(k.url));
        EngineActionCLASS engineAction(ctx, action.m_pObject, w.trigger.m_pObject);
        // The messages are the same whether or not the address is opened. Only the launcher and
        // the reports tell the two outcomes apart.
        EXPECT_EQ(Perform(engineAction), "12:23 1:23");
        EXPECT_EQ(launcher.Launched().size(), k.opened ? 1u : 0u);
        // Each refusal is reported exactly once, and an address that opens leaves no report.
        EXPECT_EQ(reports.Reports().size(), k.opened ? 0u : 1u);
    }
}

// A second Play for a reference that plays already makes nothing; Stop
// stops every reference of the list, enabled or not, clearing the loop
// before it stops; all references disabled: nothing plays.
TEST(EngineAction, AssetPlayAndStop)
{
    RecordingHost       kernel;
    ActionWorld         w;
    RecordingContext    recording(kernel);
    RecordingServices&  services = recording.services;
    EngineContextCLASS& ctx = recording.context;
    VarEnAssocCLASS     state;
    services.enableState = &state;
    const QuorID                    a = w.world.AddAssetRef("a", "a.mov");
    const QuorID                    b = w.world.AddAssetRef("b", "b.mov");
    tPersistentRef<SLAssetRefCLASS> refB = w.world.Find<SLAssetRefCLASS>(kSLAssetRefClass, b);
    (void)w.actions.AddEnabled(*refB.m_pObject, FALSE);
    // The disabled b stands before a, so Play has to pass over the first entry to reach one it may
    // use.
    const QuorID idList = w.world.AddAssetRefList({b, a});
    const QuorID idOff = w.world.AddAssetRefList({b});
    ASSERT_TRUE(state.Init());
    // Makes an asset action on a list: operation 1 plays once, 2 loops, 3 stops. The caller must
    // hold the returned reference for as long as an engine action uses the object behind it.
    auto assetAction = [&](QuorID idRefs, ULONG ulOp) {
        tPersistentRef<SLActionCLASS> action = w.Add(SLActionCLASS::ActionType_Asset);
        SLOperandCLASS                refs;
        refs.SetAssetRefList(idRefs);
        action->SetAssetList(refs, FALSE);
        action->SetAssetOperation(ulOp);
        return action;
    };
    tPersistentRef<SLActionCLASS> play = assetAction(idList, 2);
    EngineActionCLASS             first(ctx, play.m_pObject, w.trigger.m_pObject);
    EXPECT_EQ(Perform(first), "12:23 0:27 1:23");
    ASSERT_EQ(services.log, std::vector<std::string>{"play " + std::to_string(a) + " loop"});
    // Perform leaves the activation 0:27 undelivered, so the test registers the asset in its
    // place. Until then the second Play could not see that a is playing.
    kerneltest::MakeLive(*services.made.back(), kernel.controller);  // the play asset is live
    EngineActionCLASS again(ctx, play.m_pObject, w.trigger.m_pObject);
    EXPECT_EQ(Perform(again), "12:23 1:23");

    // This list holds only the disabled b, so no candidate remains and nothing is activated.
    tPersistentRef<SLActionCLASS> none = assetAction(idOff, 1);
    EngineActionCLASS             off(ctx, none.m_pObject, w.trigger.m_pObject);
    EXPECT_EQ(Perform(off), "12:23 1:23");

    // A live element for b, so that Stop has something to stop for the disabled reference too.
    auto assetRef = std::make_unique<actiontest::DataObject>(ctx, Kind_AssetRef, refB.m_pObject);
    kerneltest::MakeLive(*assetRef, kernel.controller);
    tPersistentRef<SLActionCLASS> stop = assetAction(idList, 3);
    EngineActionCLASS             stopper(ctx, stop.m_pObject, w.trigger.m_pObject);
    EXPECT_EQ(Perform(stopper), "12:23 1:23");
    // The single play entry shows that neither the second Play nor the disabled list made
    // anything. The stops follow the order of the list, b before a.
    EXPECT_EQ(services.log, (std::vector<std::string>{"play " + std::to_string(a) + " loop",
                                                      "stop assetref " + std::to_string(b),
                                                      "stop play " + std::to_string(a)}));
    state.Close();
}

// Set View decides top-down what changes, releases the current levels
// view first, makes the new ones node first, cancels waiting view starts
// and always posts the cursor update.
// Two nodes: n1 (l1, p1 with v1 and v2) and n2 (l2, p2 with v3). The player
// stands at v1: its four place elements are live.
struct SetViewWorld {
    // Registers the four elements from the node inwards, so that Set View finds v1 as the current
    // place.
    SetViewWorld()
    {
        for (EngineElementCLASS* pElement : Live())
            kerneltest::MakeLive(*pElement, kernel.controller);
    }
    // The elements are members of this struct and are about to be destroyed. They leave the
    // controller first, or it would keep pointers to dead objects.
    ~SetViewWorld()
    {
        for (EngineElementCLASS* pElement : Live())
            kernel.controller.Remove(pElement, nullptr);
    }
    // Ordered from the outermost level to the innermost, the same order in which SetView takes its
    // ids.
    std::array<EngineElementCLASS*, 4> Live() { return {&node, &location, &viewPoint, &view}; }
    // A Set View action to the node, location, view point and view ids.
    tPersistentRef<SLActionCLASS> SetView(const std::array<QuorID, 4>& ids)
    {
        tPersistentRef<SLActionCLASS> action = w.Add(SLActionCLASS::ActionType_SetView);
        action->SetNodeId(ids[0]);
        action->SetLocationId(ids[1]);
        action->SetViewPointId(ids[2]);
        action->SetViewId(ids[3]);
        return action;
    }

    // The order of the members matters. recording needs kernel, the places come from w, and the
    // elements at the end need both ctx and the places. Destruction runs the other way, so the
    // elements go first.
    RecordingHost                    kernel;
    ActionWorld                      w;
    RecordingContext                 recording{kernel};
    EngineContextCLASS&              ctx = recording.context;
    tPersistentRef<SLTitleCLASS>     title = w.places.AddTitle("t");
    tPersistentRef<SLNodeCLASS>      n1 = w.places.AddNode(*title.m_pObject, "n1");
    tPersistentRef<SLLocationCLASS>  l1 = w.places.AddLocation(*n1.m_pObject, "l1");
    tPersistentRef<SLViewPointCLASS> p1 = w.places.AddViewPoint(*l1.m_pObject, "p1");
    tPersistentRef<SLViewCLASS>      v1 = w.places.AddView(*p1.m_pObject, 1);
    tPersistentRef<SLViewCLASS>      v2 = w.places.AddView(*p1.m_pObject, 2);
    tPersistentRef<SLNodeCLASS>      n2 = w.places.AddNode(*title.m_pObject, "n2");
    tPersistentRef<SLLocationCLASS>  l2 = w.places.AddLocation(*n2.m_pObject, "l2");
    tPersistentRef<SLViewPointCLASS> p2 = w.places.AddViewPoint(*l2.m_pObject, "p2");
    tPersistentRef<SLViewCLASS>      v3 = w.places.AddView(*p2.m_pObject, 1);
    EngineNodeCLASS                  node{ctx, n1.m_pObject};
    EngineLocationCLASS              location{ctx, l1.m_pObject};
    EngineViewPointCLASS             viewPoint{ctx, p1.m_pObject};
    actiontest::DataObject           view{ctx, Kind_View, v1.m_pObject};
};

TEST(EngineAction, SetViewChangesOnlyTheLevelsThatDiffer)
{
    struct Case {
        const char* name;
        int         target;  // 0: the current view, 1: a view of the same view point, 2: another node
        std::string messages;
    };
    // Releases run from the view outwards (1:4 to 1:1) and activations from the node inwards (0:1
    // to 0:4). When only the view differs, one pair of level 4 is posted. For the current view
    // nothing but the cursor update is left between start and release.
    const std::vector<Case> cases = {
        {"same view", 0, "12:23 17:- 1:23"},
        {"same view point", 1, "12:23 1:4 0:4 17:- 1:23"},
        {"another node", 2, "12:23 1:4 1:3 1:2 1:1 0:1 0:2 0:3 0:4 17:- 1:23"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetViewWorld                               s;
        // The ids belong to the world made for this round, so this table cannot sit beside the
        // cases; a case holds only an index into it.
        const std::array<std::array<QuorID, 4>, 3> targets = {{
            {s.n1->getID(), s.l1->getID(), s.p1->getID(), s.v1->getID()},
            {s.n1->getID(), s.l1->getID(), s.p1->getID(), s.v2->getID()},
            {s.n2->getID(), s.l2->getID(), s.p2->getID(), s.v3->getID()},
        }};
        tPersistentRef<SLActionCLASS>              action = s.SetView(targets[size_t(k.target)]);

        // A view start waits in the list: it is cancelled in every case.
        MessageListCLASS list;
        // The raw pointer is kept to read the message after the action has run.
        auto*            pWaiting = new MessageType12CLASS(&s.view);
        (void)list.AddMessage(pWaiting);
        EngineActionCLASS engineAction(s.ctx, action.m_pObject, s.w.trigger.m_pObject);
        MessageType0CLASS msg(&engineAction);
        list.GoFirst();  // delivery stands on the waiting message
        engineAction.PerformAction(msg, list);
        // Cancelling marks the message and leaves it in the list. The list stands on this message,
        // so removing it there and then would pull it away from under the delivery.
        EXPECT_TRUE(pWaiting->IsDiscarded());
        (void)list.GoFirst();
        (void)list.DeleteCurr();
        // DeleteCurr only took the message out of the list, so it is freed here. It had to leave
        // first, or TakeMessages would have counted it among the action's own messages.
        delete pWaiting;
        EXPECT_EQ(actiontest::TakeMessages(list), k.messages);
    }
}

// A new view whose activation and start wait when a Set View cancels them
// would never be registered: the action releases it, and a registered
// view's start, cancelled too, leaves that view alone.
TEST(EngineAction, SetViewReleasesANewViewWhoseStartItCancels)
{
    SetViewWorld                  s;
    // The target is the place that is already current, so no level changes, and a release in the
    // log can come only from the cancelled start.
    tPersistentRef<SLActionCLASS> action = s.SetView({s.n1->getID(), s.l1->getID(), s.p1->getID(), s.v1->getID()});
    // The action is expected to release and delete this element, so the test must not delete it as
    // well.
    auto*                         pNew = new kerneltest::RecordingElement(s.ctx, "new view", Kind_View, s.kernel.log);
    MessageListCLASS              list;
    // The list now holds, in this order, the new view's activation, its start, and the start of
    // the registered view.
    list.PostObjectMessage(pNew);
    list.PostType12Message(pNew);
    list.PostType12Message(&s.view);
    EngineActionCLASS engineAction(s.ctx, action.m_pObject, s.w.trigger.m_pObject);
    MessageType0CLASS msg(&engineAction);
    engineAction.PerformAction(msg, list);
    // Only the new view is released and deleted. Nobody else knows of it yet, while the registered
    // view still belongs to the controller.
    EXPECT_EQ(s.kernel.log, (kerneltest::Log{"new view released", "new view deleted"}));
    // All three messages are cancelled, even the start of the view that is left alone.
    for (ULONG i = 0; i < 3; ++i)
        EXPECT_TRUE(list.PeekAt(i)->IsDiscarded()) << i;
    // Cancelled messages stay in the list, so what remains there is freed at the end.
    kerneltest::DeleteMessages(list);
}

TEST(EngineAction, InterfaceDisplayOnceAndUnshowOnlyWhatIsShown)
{
    RecordingHost                      kernel;
    ActionWorld                        w;
    RecordingContext                   recording(kernel);
    RecordingServices&                 services = recording.services;
    EngineContextCLASS&                ctx = recording.context;
    tPersistentRef<SLIFaceLayoutCLASS> layout(SLIFaceLayoutCLASS::Create());
    w.world.Add(layout);
    // Makes an interface action for the one layout: operation 0 displays it and 1 takes it away.
    auto interfaceAction = [&](ULONG ulOp) {
        tPersistentRef<SLActionCLASS> action = w.Add(SLActionCLASS::ActionType_Interface);
        action->SetInterfaceLayout(layout->getID());
        action->SetInterfaceOperation(ulOp);
        return action;
    };
    tPersistentRef<SLActionCLASS> display = interfaceAction(0), unshow = interfaceAction(1);
    EngineActionCLASS             hideNothing(ctx, unshow.m_pObject, w.trigger.m_pObject);
    // Nothing is shown yet, so there is nothing to release, and this is not treated as an error.
    EXPECT_EQ(Perform(hideNothing), "12:23 1:23");
    EngineActionCLASS show(ctx, display.m_pObject, w.trigger.m_pObject);
    EXPECT_EQ(Perform(show), "12:23 0:30 1:23");
    // Registers the layout's element, as delivering 0:30 would. Without it the second Display
    // could not find the layout shown, nor the Unshow have anything to release.
    kerneltest::MakeLive(*services.made.back(), kernel.controller);
    EngineActionCLASS showAgain(ctx, display.m_pObject, w.trigger.m_pObject);
    EXPECT_EQ(Perform(showAgain), "12:23 1:23");
    EngineActionCLASS hide(ctx, unshow.m_pObject, w.trigger.m_pObject);
    EXPECT_EQ(Perform(hide), "12:23 1:30 1:23");
    // A single "layout" entry for two Displays shows that the second one made no element.
    EXPECT_EQ(services.log, (std::vector<std::string>{"layout " + std::to_string(layout->getID()), "redraw"}));
}

// Start replaces a running timer of the same id, Stop deletes it; suspend
// keeps a one-shot timer's remaining time and a periodic one's period, and
// the expiry reaches the application's mailbox after the resume.
TEST(EngineAction, TimersStartStopSuspendAndResume)
{
    RecordingHost            kernel;
    ActionWorld              w;
    RecordingContext         recording(kernel);
    RecordingServices&       services = recording.services;
    EngineContextCLASS&      ctx = recording.context;
    testsupport::ScopedHost& host = w.world.env.host;  // the world's virtual clock
    // The engine action ends with each call, so a timer that keeps running cannot depend on it;
    // the services hold the timers. Operation 0 starts and 1 stops.
    auto                     timerAction = [&](ULONG ulId, ULONG ulMs, Boolean bPeriodic, ULONG ulOp) {
        tPersistentRef<SLActionCLASS> action = w.Add(SLActionCLASS::ActionType_Timer);
        action->SetTimerDuration(MilliSecCLASS(ulMs));
        action->SetTimerNumber(ulId);
        action->SetTimerPeriodic(bPeriodic);
        action->SetTimerOperation(ulOp);
        EngineActionCLASS engineAction(ctx, action.m_pObject, w.trigger.m_pObject);
        (void)Perform(engineAction);
    };
    timerAction(1, 5000, FALSE, 0);
    timerAction(1, 10000, FALSE, 0);  // replaces the first
    timerAction(2, 300, TRUE, 0);
    timerAction(3, 700, FALSE, 0);
    timerAction(3, 0, FALSE, 1);  // stops and forgets timer 3
    GameTimerListCLASS& timers = services.GameTimers();
    // Three ids were started: 1 was replaced in place and 3 was stopped, so 1 and 2 remain, in the
    // order they were started.
    ASSERT_EQ(timers.GetCount(), 2u);
    EXPECT_EQ(timers.GetAt(0)->GetDuration(), MilliSecCLASS(10000));
    EXPECT_TRUE(timers.GetAt(1)->IsPeriodic());

    host.Clock().Advance(4000);
    services.GameTimers().Suspend(TRUE);
    EXPECT_FALSE(timers.GetAt(0)->IsRunning());
    // 4000 of the 10000 ms have passed, and the remaining 6000 become the timer's new duration.
    EXPECT_EQ(timers.GetAt(0)->GetDuration(), MilliSecCLASS(6000));
    // After 4000 ms a period of 300 is 100 ms into its fourteenth turn, yet the whole period is
    // kept and not the 200 ms still left of it.
    EXPECT_EQ(timers.GetAt(1)->GetDuration(), MilliSecCLASS(300));
    host.Clock().Advance(50000);  // suspended: nothing runs down
    services.GameTimers().Suspend(FALSE);
    EXPECT_TRUE(timers.GetAt(0)->IsRunning());
    // The 50000 ms spent suspended do not count: the resumed timer has its full 6000 ms ahead.
    EXPECT_EQ(timers.GetAt(0)->GetTimeRemaining(), MilliSecCLASS(6000));

    // A one-shot entry goes once it has fired; the periodic one stays.
    timers.RemoveExpiredOneShot(1);
    EXPECT_EQ(timers.GetCount(), 2u);  // still running: kept
    // Uses up the remaining 6000 ms exactly; Pump then runs whatever has fallen due.
    host.Clock().Advance(6000);
    host::GetTimers().Pump();
    // Timer 2 is periodic, so this call must leave it in the list although it has fired by now.
    timers.RemoveExpiredOneShot(2);
    timers.RemoveExpiredOneShot(1);
    ASSERT_EQ(timers.GetCount(), 1u);
    // The id travels in the timer's user data, which shows that the entry left is timer 2.
    EXPECT_EQ(timers.GetAt(0)->GetUserData(), 2u);
    services.GameTimers().DeleteTimers();
    EXPECT_TRUE(timers.IsEmpty());
}

// A game timer that the timer service refuses (a period of 0 ms, a delay
// beyond its range, or none at all to be had on resuming) would never fire:
// each refusal is told in one line on standard error.
TEST(EngineAction, ARefusedGameTimerIsTold)
{
    RecordingHost       kernel;
    ActionWorld         w;
    RecordingContext    recording(kernel);
    RecordingServices&  services = recording.services;
    EngineContextCLASS& ctx = recording.context;
    auto                start = [&](ULONG ulId, ULONG ulMs, Boolean bPeriodic) {
        tPersistentRef<SLActionCLASS> action = w.Add(SLActionCLASS::ActionType_Timer);
        action->SetTimerDuration(MilliSecCLASS(ulMs));
        action->SetTimerNumber(ulId);
        action->SetTimerPeriodic(bPeriodic);
        action->SetTimerOperation(EngineActionCLASS::TimerOp_Start);
        EngineActionCLASS engineAction(ctx, action.m_pObject, w.trigger.m_pObject);
        (void)Perform(engineAction);
    };
    ::testing::internal::CaptureStderr();
    // Timers 5 and 6 are refused at once, each for its own reason. Timer 7 starts normally and
    // writes nothing until the resume.
    start(5, 0, TRUE);
    start(6, 2000000, FALSE);
    start(7, 1000, FALSE);
    services.GameTimers().Suspend(TRUE);
    // From here on the host grants no new event, so the resume fails even for timer 7, whose
    // values are valid.
    host::GetTimers().RefuseNewEvents(true);
    services.GameTimers().Suspend(FALSE);
    // Two lines come from the starts and three from the resume. Refused timers stay in the list
    // and are tried again, in the order they were started. Timer 7 still shows 1000 ms because the
    // clock did not move.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "skyloom: game timer 5 (0 ms, periodic) could not be started and will not fire\n"
              "skyloom: game timer 6 (2000000 ms) could not be started and will not fire\n"
              "skyloom: game timer 5 (0 ms, periodic) could not be started and will not fire\n"
              "skyloom: game timer 6 (2000000 ms) could not be started and will not fire\n"
              "skyloom: game timer 7 (1000 ms) could not be started and will not fire\n");
}

// Stopping a timer whose expiry waits in the application's mailbox
// withdraws that expiry; the others still come.
TEST(EngineAction, StoppingAFiredTimerWithdrawsItsWaitingExpiry)
{
    RecordingHost            kernel;
    ActionWorld              w;
    RecordingContext         recording(kernel);
    EngineContextCLASS&      ctx = recording.context;
    apptest::AppWithStandIns app;
    // Ties the application to the context for the rest of the test, so that expiries arrive in its
    // mailbox.
    auto                     useApp = ctx.Use(&app.app);
    testsupport::ScopedHost& host = w.world.env.host;
    auto                     timerAction = [&](ULONG ulId, ULONG ulOp) {
        tPersistentRef<SLActionCLASS> action = w.Add(SLActionCLASS::ActionType_Timer);
        action->SetTimerDuration(MilliSecCLASS(100));
        action->SetTimerNumber(ulId);
        action->SetTimerOperation(ulOp);
        EngineActionCLASS engineAction(ctx, action.m_pObject, w.trigger.m_pObject);
        (void)Perform(engineAction);
    };
    timerAction(3, EngineActionCLASS::TimerOp_Start);
    timerAction(4, EngineActionCLASS::TimerOp_Start);
    // 200 ms is past the 100 ms of both timers. Pump makes them fire, but their expiries only
    // queue up until the application's Idle.
    host.Clock().Advance(200);
    host::GetTimers().Pump();
    // Both expiries must be waiting before the stop, or the test would show nothing about
    // withdrawing one.
    EXPECT_EQ(app.app.GetQueuedActionTimers(), 2u);
    timerAction(3, EngineActionCLASS::TimerOp_Stop);
    // Idle hands out the mailbox, and only the expiry of timer 4 is left in it.
    app.app.Idle();
    EXPECT_EQ(app.Messages().timerIds, std::vector<LONG>{4});
}

// The game timers belong to the action services: when the services go,
// their timers go too and fire no more.
TEST(EngineAction, GameTimersGoWithTheirServices)
{
    RecordingHost            kernel;
    ActionWorld              w;
    // Declared outside the inner block, so that the application outlives the services and its
    // mailbox can still be read afterwards.
    apptest::AppWithStandIns app;
    testsupport::ScopedHost& host = w.world.env.host;
    {
        RecordingContext    recording(kernel);
        RecordingServices&  services = recording.services;
        EngineContextCLASS& ctx = recording.context;
        auto                useApp = ctx.Use(&app.app);
        EngineActionCLASS   action(ctx);
        action.SetupTimer(5, EngineActionCLASS::TimerOp_Start, MilliSecCLASS(100), FALSE);
        (void)Perform(action);
        // Proves that a timer really was running; otherwise the zero at the end would mean
        // nothing.
        ASSERT_EQ(services.GameTimers().GetCount(), 1u);
    }
    // The timer was due at 100 ms, so one that had survived its services would fire now and be
    // queued.
    host.Clock().Advance(200);
    host::GetTimers().Pump();
    EXPECT_EQ(app.app.GetQueuedActionTimers(), 0u);
}

// The engine's own Timer actions: a start of a running id restarts it (one
// timer stays), a stop deletes it. An Enable action for an object without
// an enable record leaves the held action as it was.
TEST(EngineAction, InMemoryTimerAndEnableActions)
{
    RecordingHost       kernel;
    ActionWorld         w;
    RecordingContext    recording(kernel);
    RecordingServices&  services = recording.services;
    EngineContextCLASS& ctx = recording.context;
    EngineActionCLASS   action(ctx);
    // An engine action made without an action holds none until one of its Setup calls makes one.
    EXPECT_EQ(action.GetAction(), nullptr);
    action.SetupTimer(3, EngineActionCLASS::TimerOp_Start, MilliSecCLASS(500), FALSE);
    ASSERT_NE(action.GetAction(), nullptr);
    EXPECT_EQ(action.GetAction()->GetTimerNumber(), 3u);
    (void)Perform(action);
    (void)Perform(action);
    GameTimerListCLASS& timers = services.GameTimers();
    // The same action was performed twice, so the timer was started twice. The second start took
    // the place of the first and did not add another.
    ASSERT_EQ(timers.GetCount(), 1u);
    EXPECT_EQ(timers.GetAt(0)->GetUserData(), 3u);
    EXPECT_EQ(timers.GetAt(0)->GetDuration(), MilliSecCLASS(500));

    // Kept to compare by address: a failed SetupEnable must leave this very object in place, not
    // an equal one.
    SLActionCLASS*  pHeld = action.GetAction();
    // This state has been given no records, so the nav id used below has no enable record to act
    // on.
    VarEnAssocCLASS state;
    action.SetupEnable(state, kSLNavClass, 12345, TRUE);
    EXPECT_EQ(action.GetAction(), pHeld);

    // A stop finds its timer by the id alone, so the duration of 0 does not matter here.
    action.SetupTimer(3, EngineActionCLASS::TimerOp_Stop, MilliSecCLASS(0), FALSE);
    (void)Perform(action);
    EXPECT_TRUE(timers.IsEmpty());
}

}  // namespace
