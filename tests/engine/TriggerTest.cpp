/*
 * Builds triggers and actions as game data, lets an engine object read them, and checks which
 * engine actions an event produces. TriggerWorld holds the view and its trigger list and notes the
 * action and trigger pairs it expects for each event kind. The object reads that list when SetData
 * runs in its constructor, so triggers have to be in place before the object is made.
 * RecordingHost collects the actions as they are made, and tests that reuse one host for several
 * rounds clear that record between them. Firing also leaves messages in a list, which the tests
 * delete themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/kernel/EngineObjectCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/gamedata/BadDataRecorder.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using kerneltest::Log;
using kerneltest::RecordingHost;

// An engine object of a chosen kind over a game-data object and a trigger
// list.
class TestObject final : public EngineObjectCLASS {
public:
    // The kind is stored before SetData runs in the body, so GetKind already answers correctly
    // while the triggers are being read.
    TestObject(EngineContextCLASS& context, LONG lKind, CQuorPersist* pObject, QuorID idTriggers)
        : EngineObjectCLASS(context), m_lKind(lKind)
    {
        SetData(pObject, idTriggers);
    }
    LONG GetKind() const override { return m_lKind; }

private:
    LONG m_lKind;
};

// A view with a trigger list: two Mouse Click triggers (three actions and
// one), one Object Activation trigger (one action), under fixed IDs.
class TriggerWorld {
public:
    // A known id lets a test compare the engine object's GetID with a constant.
    static constexpr QuorID kViewID = 5000;

    // The two builders keep working on the same world, which is declared ahead of them and is
    // therefore ready when they are constructed.
    TriggerWorld() : m_values(world), m_actions(world)
    {
        view = tPersistentRef<SLViewCLASS>(SLViewCLASS::Create());
        world.AddWithID(view, kViewID);
        triggers = tPersistentRef<SLTriggerListCLASS>(SLTriggerListCLASS::Create());
        world.Add(triggers);
        // The view refers to its triggers by database id, so the list is added to the world before
        // its id is stored here.
        view->SetTriggerListDbId(triggers->getID());
        AddTrigger(SLEventKindCLASS::Event_MouseClick, 3);
        AddTrigger(SLEventKindCLASS::Event_MouseClick, 1);
        AddTrigger(SLEventKindCLASS::Event_ObjectActivation, 1);
    }
    // A trigger of the kind with n actions; their (action, trigger) pairs
    // are appended to the expected firings of the kind.
    tPersistentRef<SLTriggerCLASS> AddTrigger(BYTE kind, int n)
    {
        tPersistentRef<SLTriggerCLASS> trigger = m_values.AddTrigger(*triggers.m_pObject, kind);
        // A trigger without actions gets no action list at all and adds nothing to the expected
        // pairs.
        if (n == 0)
            return trigger;
        tPersistentRef<SLActionListCLASS> list = m_actions.AddActionList(*trigger.m_pObject);
        for (int i = 0; i < n; ++i) {
            tPersistentRef<SLActionCLASS> action = m_actions.AddAction(*list.m_pObject, 0);
            // The kind indexes the array of expected pairs, which has Event_Count entries. A test
            // passes 200 as a damaged kind, and without this check it would write past the end.
            if (kind < SLEventKindCLASS::Event_Count)
                expected[kind].emplace_back(action->getID(), trigger->getID());
        }
        return trigger;
    }
    // The (action, trigger) id pairs of the engine actions made.
    std::vector<std::pair<QuorID, QuorID>> Made(const RecordingHost& host) const
    {
        // Pairs are kept in the order the actions were made, so comparing with the expected list
        // checks the firing order as well as the set.
        std::vector<std::pair<QuorID, QuorID>> made;
        for (const auto& [pAction, pTrigger] : host.actions)
            made.emplace_back(pAction->getID(), pTrigger->getID());
        return made;
    }

    // A Timer Expiration trigger with n actions, each conditioned on the
    // event's timer id being the id (the id on either side).
    tPersistentRef<SLTriggerCLASS> AddTimerTrigger(int n, ULONG id)
    {
        tPersistentRef<SLTriggerCLASS>    trigger = m_values.AddTrigger(*triggers.m_pObject, 7);
        tPersistentRef<SLActionListCLASS> list = m_actions.AddActionList(*trigger.m_pObject);
        for (int i = 0; i < n; ++i) {
            tPersistentRef<SLActionCLASS> action = m_actions.AddAction(*list.m_pObject, 0);
            SLOperandCLASS                timer;
            timer.SetEventParam(SLEventKindCLASS(0));
            SLOperandCLASS number;
            // The condition compares this constant with the event parameter, which is how the
            // engine object learns the timer ids it has to answer to.
            number.SetNumber(id);
            action->SetHasCondition(TRUE);
            // The sides alternate: action 0 has the timer on the left and action 1 has it on the
            // right. An id must be found in either place. These actions are not added to the
            // expected pairs.
            action->SetConditionOperand1(i % 2 == 0 ? timer : number);
            action->SetConditionOperand2(i % 2 == 0 ? number : timer);
        }
        return trigger;
    }

    // Declared first so that it is destroyed last, after the references and builders that depend
    // on it.
    gdtest::GameWorld                      world;
    tPersistentRef<SLViewCLASS>            view;
    tPersistentRef<SLTriggerListCLASS>     triggers;
    std::vector<std::pair<QuorID, QuorID>> expected[SLEventKindCLASS::Event_Count];

private:
    gdtest::GameWorldValues  m_values;
    gdtest::GameWorldActions m_actions;
};

// The world starts with two click triggers of three and one actions, so a click should make 3 + 1
// = 4 engine actions, those of the first trigger before that of the second.
TEST(EngineObject, ClickFiresOneEngineActionPerActionInOrder)
{
    RecordingHost host;
    TriggerWorld  w;
    auto*         object = new TestObject(host.ctx, Kind_View, w.view.m_pObject, w.triggers->getID());
    EXPECT_EQ(object->GetID(), TriggerWorld::kViewID);
    EXPECT_EQ(object->GetClassID(), w.view->getClassID());
    // Dispatch goes through the controller, so the object has to be registered there before the
    // click is sent.
    kerneltest::MakeLive(*object, host.controller);

    MessageListCLASS        list;
    MessageDispatchCLASS    dispatch(host.ctx);
    LButtonDownMessageCLASS click(host, PointCLASS(7, 8), object);
    dispatch.DispatchToObjects(host.controller, click, list);
    EXPECT_EQ(w.Made(host), w.expected[SLEventKindCLASS::Event_MouseClick]);
    // Each engine action waits for its activation, in firing order, between
    // the two cursor updates of the click.
    ASSERT_EQ(list.GetCount(), 6u);
    for (ULONG i = 0; i < 4; ++i) {
        EXPECT_EQ(list.PeekAt(i + 1)->GetType(), MsgType_Activate);
        EXPECT_EQ(list.PeekAt(i + 1)->GetTarget(), host.made[i].get());
    }
    // The triggers carry the click's point.
    EXPECT_EQ(host.actions[0].second->GetEventParams().Get(SLEventKindCLASS(1)), 8u);
    kerneltest::DeleteMessages(list);
    // The controller must drop the object before it is deleted, or it would be left with a pointer
    // to freed memory.
    host.controller.Remove(object, nullptr);
    delete object;
}

// Outside a restore, activation fires even in mode 1. During one, mode 0 fires for a node, mode 2
// fires for a view or an explorable but not for a node, and modes 1 and 7 fire nothing even for a
// view.
TEST(EngineObject, ActivationFiresUnderTheRestoreRule)
{
    struct Case {
        Boolean restoring;
        LONG    mode;
        LONG    kind;
        Boolean fires;
    };
    const Case cases[] = {
        {FALSE, 1, Kind_Node, TRUE},
        {TRUE, 0, Kind_Node, TRUE},
        {TRUE, 2, Kind_View, TRUE},
        {TRUE, 2, Kind_Explorable, TRUE},
        {TRUE, 2, Kind_Node, FALSE},
        {TRUE, 1, Kind_View, FALSE},
        {TRUE, 7, Kind_View, FALSE},
    };
    TriggerWorld w;
    for (const Case& c : cases) {
        // A new host for each case starts with an empty record, so the count is 1 or 0 for that
        // case alone: the world has one activation trigger with one action.
        RecordingHost host;
        host.restoring = c.restoring;
        host.triggerMode = c.mode;
        TestObject        object(host.ctx, c.kind, w.view.m_pObject, w.triggers->getID());
        MessageListCLASS  list;
        MessageType0CLASS activate(&object);
        object.Activate(activate, list);
        EXPECT_EQ(w.Made(host).size(), c.fires ? 1u : 0u) << c.restoring << " " << c.mode << " " << c.kind;
        kerneltest::DeleteMessages(list);
    }
}

TEST(EngineObject, DeactivationFiresNothingWhileAGameControlIsPending)
{
    RecordingHost host;
    TriggerWorld  w;
    w.AddTrigger(SLEventKindCLASS::Event_ObjectDeactivation, 2);
    // The round without a quit must come first, because the pending quit is static and stays set
    // once posted.
    for (const Boolean pending : {FALSE, TRUE}) {
        if (pending)
            MessageListCLASS::PostQuit(2);
        host.actions.clear();
        TestObject        object(host.ctx, Kind_View, w.view.m_pObject, w.triggers->getID());
        MessageListCLASS  list;
        MessageType1CLASS release(&object);
        object.Deactivate(release, list);
        EXPECT_EQ(w.Made(host).size(), pending ? 0u : 2u) << pending;
        kerneltest::DeleteMessages(list);
    }
    // Clears the static state again, since a quit left pending would silence deactivation triggers
    // in later tests.
    MessageListCLASS::ClearPendingGameControl();
}

TEST(EngineObject, TimerMessagesFireOnlyRegisteredTimers)
{
    RecordingHost host;
    TriggerWorld  w;
    w.AddTimerTrigger(2, 77);
    w.AddTimerTrigger(1, 78);
    // Made after both timer triggers were added, because the ids 77 and 78 are picked up from the
    // conditions when the object reads its list.
    TestObject object(host.ctx, Kind_View, w.view.m_pObject, w.triggers->getID());
    EXPECT_TRUE(object.HasTimerID(77));
    EXPECT_TRUE(object.HasTimerID(78));
    struct Case {
        ULONG  timer;
        size_t fired;
    };
    // Every timer action, once per Timer Expiration trigger.
    for (const Case c : {Case{5, 0}, Case{77, 6}}) {
        host.actions.clear();
        MessageListCLASS         list;
        TimerExpiredMessageCLASS timer(c.timer);
        object.OnTimer(timer, list);
        EXPECT_EQ(host.actions.size(), c.fired) << c.timer;
        kerneltest::DeleteMessages(list);
    }
    // A second SetData keeps the ids the first registered.
    object.SetData(w.view.m_pObject, 0);
    EXPECT_TRUE(object.HasTimerID(77));
}

TEST(EngineObject, InventoryActionsAreThoseThatTestTheSelectedItem)
{
    RecordingHost                   host;
    TriggerWorld                    w;
    // TriggerWorld keeps its builders private, so the test makes its own over the same world.
    gdtest::GameWorldValues         values(w.world);
    gdtest::GameWorldActions        actions(w.world);
    tPersistentRef<SLVariableCLASS> item = values.AddVariable("SelectedItem");
    // The item holds 5, which makes the conditions of forms 0 and 2 true and that of form 3 false.
    // Form 1 has no condition.
    item->SetLong(5, &w.world.Data());
    tPersistentRef<SLTriggerCLASS>    trigger = values.AddTrigger(*w.triggers.m_pObject, 1);
    tPersistentRef<SLActionListCLASS> list = actions.AddActionList(*trigger.m_pObject);
    // Conditions: item == 5, none, 5 == item, item == 6.
    const auto add = [&](int form) {
        tPersistentRef<SLActionCLASS> action = actions.AddAction(*list.m_pObject, 0);
        if (form == 1)
            return action;
        SLOperandCLASS variable;
        variable.SetVariable(item->getID());
        SLOperandCLASS number;
        number.SetNumber(form == 3 ? 6 : 5);
        action->SetHasCondition(TRUE);
        action->SetConditionOperand1(form == 2 ? number : variable);
        action->SetConditionOperand2(form == 2 ? variable : number);
        return action;
    };
    const QuorID first = add(0)->getID();
    add(1);
    const QuorID third = add(2)->getID();
    add(3);
    TestObject object(host.ctx, Kind_CharView, w.view.m_pObject, w.triggers->getID());
    const LONG kind = SLEventKindCLASS::Event_MouseDoubleClick;

    // Until the host names its inventory variable no action can count as testing it, so the same
    // trigger list gives false here and true after the next line.
    EXPECT_FALSE(EngineObjectCLASS::HasInventoryActions(host, w.view.m_pObject, w.triggers->getID(), kind));
    host.inventoryVariable = item.m_pObject;
    EXPECT_TRUE(EngineObjectCLASS::HasInventoryActions(host, w.view.m_pObject, w.triggers->getID(), kind));
    // Without a game-data object the answer is false, even though the trigger list id is good.
    EXPECT_FALSE(EngineObjectCLASS::HasInventoryActions(host, nullptr, w.triggers->getID(), kind));

    MessageListCLASS posted;
    // The object was made before the host had its inventory variable, so the variable is looked up
    // when the actions run. The unconditional action is left out, and so is the one for item 6,
    // whose condition fails while the item holds 5.
    EXPECT_TRUE(object.RunInventoryActions(posted, kind, SLEventParamsCLASS()));
    EXPECT_EQ(w.Made(host), (std::vector<std::pair<QuorID, QuorID>>{{first, trigger->getID()},
                                                                    {third, trigger->getID()}}));
    kerneltest::DeleteMessages(posted);
}

TEST(EngineObject, DamagedTriggersAreReportedAndLeftOut)
{
    RecordingHost host;
    TriggerWorld  w;
    // A trigger of no event kind, and an entry whose trigger is gone.
    w.AddTrigger(200, 1);
    tPersistentRef<SLTriggerCLASS> gone = w.AddTrigger(SLEventKindCLASS::Event_MouseClick, 0);
    // Removes the trigger from the database while the list still has its entry. Releasing the
    // test's own reference afterwards leaves that entry pointing at nothing.
    w.world.Data().RemoveFromDatabase(gone.m_pObject);
    gone.Release();
    // Must exist before the object, since the damage is reported while the constructor reads the
    // trigger list. Two damaged entries give two reports.
    gdtest::BadDataRecorder reports;
    TestObject              object(host.ctx, Kind_View, w.view.m_pObject, w.triggers->getID());
    EXPECT_EQ(reports.Reports().size(), 2u);
    // The sound triggers still fire.
    MessageListCLASS list;
    object.FireTriggers(list, SLEventParamsCLASS(), SLEventKindCLASS::Event_MouseClick);
    // The two click triggers from the world's constructor are intact and make 3 + 1 = 4 actions.
    EXPECT_EQ(w.Made(host).size(), 4u);
    kerneltest::DeleteMessages(list);
    // A trigger list id that names nothing leaves the object without
    // triggers, reported once.
    reports.Reports().clear();
    object.SetData(w.view.m_pObject, 999999);
    EXPECT_EQ(reports.Reports().size(), 1u);
    object.FireTriggers(list, SLEventParamsCLASS(), SLEventKindCLASS::Event_MouseClick);
    // DeleteMessages emptied the list after the first firing, so an empty list now means that the
    // second one posted nothing.
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
