/*
 * Builds the start-up world, reopens it and follows the stored links from title to trigger list,
 * trigger and action list. The actions are gathered in list order and checked by position, first
 * against a table of types and descriptions and then field by field. Last, the statement is run
 * with the trigger as its argument: the trigger holds the local integers the condition reads,
 * while the statement changes a variable in the world. Checks that later lines depend on are
 * ASSERTs, so a broken link ends the test there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/persist/tDbListIterator.h"
#include "tests/gamedata/StartupWorld.h"

// The title's start-up trigger, read back after a reopen: each action of
// its list has the fields it was built with, describes itself, and its
// condition and statement work against the trigger.
namespace {

using Action = SLActionCLASS;
using Op = SLOperandCLASS;

TEST(StartupTriggerTest, EachActionReadsBackAndEvaluatesAsBuilt)
{
    gdtest::GameWorld          world;
    // Holds plain IDs and no object references, so it can still be used after the reopen.
    const gdtest::StartupWorld built(world);
    world.Reopen();

    auto title = world.Find<SLTitleCLASS>(kSLTitleClass, built.titleId);
    ASSERT_NE(title.m_pObject, nullptr);
    tPersistentRef<SLTriggerListCLASS> startup(title->GetTriggerList(SLTitleCLASS::Tag_StartupTriggerListId));
    ASSERT_NE(startup.m_pObject, nullptr);
    tDbListIterator<SLTriggerCLASS> triggers(&startup->GetStashList());
    tPersistentRef<SLTriggerCLASS>  trigger(triggers.First());
    ASSERT_NE(trigger.m_pObject, nullptr);
    EXPECT_EQ(trigger->GetEventType(), SLEventKindCLASS::Event_ObjectActivation);
    tPersistentRef<SLActionListCLASS> list(trigger->GetActionList(&world.Data()));
    ASSERT_NE(list.m_pObject, nullptr);
    tPersistentRef<Action> first(trigger->GetFirstAction(&world.Data()));
    ASSERT_NE(first.m_pObject, nullptr);

    std::vector<tPersistentRef<Action>> actions;
    tDbListIterator<Action>             it(&list->GetStashList());
    for (tPersistentRef<Action> action(it.First()); action.m_pObject != nullptr; action = it.Next())
        actions.push_back(action);
    // Has to be an ASSERT: the loop below indexes a table of seven rows by action position, and
    // later lines reach actions[6].
    ASSERT_EQ(actions.size(), 7U);
    EXPECT_EQ(actions[0].m_pObject, first.m_pObject);

    // In the same order as the actions were added. The first text shows local slot 0 as
    // "Local::IntegerA" and names the variable through its owner, "Title::var".
    const struct {
        ULONG       type;
        const char* description;
    } expected[] = {
        {Action::ActionType_Statement, "If Local::IntegerA = 0 then Title::var += 5"},
        {Action::ActionType_Function, "RegPreferences(1,2)"},
        {Action::ActionType_Timer, "Start Timer 3 expires: 5000 (periodic)"},
        {Action::ActionType_Enable, "Enable View: North"},
        {Action::ActionType_SetView, "Set view Node Loc VP South"},
        {Action::ActionType_Interface, "Display Main"},
        {Action::ActionType_DeselectInventory, "Deselect any selected inventory"},
    };
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(expected[i].description);
        Action& action = *actions[i].m_pObject;
        EXPECT_EQ(action.GetActionType(), expected[i].type);
        const StrNullCLASS text = action.GetDescription(trigger->GetEventType());
        // Takes exactly GetLength characters, so a wrong length fails the comparison as well as a
        // wrong text.
        EXPECT_EQ(std::string(text, text.GetLength()), expected[i].description);
        // The statement at index 0 is the one action that was given condition operands.
        EXPECT_EQ(action.HasCondition() != FALSE, i == 0);
    }

    // The fields.
    EXPECT_EQ(actions[0]->GetStatementOperand1(), Op(built.variableId, Op::Kind_Variable));
    EXPECT_EQ(actions[0]->GetAssignOperator(), ULONG(Op::Assign_Add));
    EXPECT_EQ(actions[1]->GetArgCount(), 2U);
    // Arguments count from 0, so index 1 is the second one, the 2 in "RegPreferences(1,2)".
    EXPECT_EQ(actions[1]->GetFunctionArg(1), Op(2, Op::Kind_Number));
    EXPECT_EQ(actions[2]->GetTimerDuration().Get(), 5000U);
    EXPECT_TRUE(actions[2]->IsTimerPeriodic());
    // The builder sets no timer operation; 0 goes with the word "Start" in the description.
    EXPECT_EQ(actions[2]->GetTimerOperation(), 0U);
    // The action stores the ID of the enabled record, though its description names the view.
    EXPECT_EQ(actions[3]->GetEnableRecord(), built.recordId);
    EXPECT_TRUE(actions[3]->GetEnableFlag());
    EXPECT_EQ(actions[4]->GetViewId(), built.southId);
    EXPECT_EQ(actions[4]->GetNodeId(), built.nodeId);
    EXPECT_EQ(actions[4]->GetLocationId(), built.locationId);
    EXPECT_EQ(actions[4]->GetViewPointId(), built.viewPointId);
    EXPECT_EQ(actions[5]->GetInterfaceLayoutId(), built.layoutId);
    EXPECT_EQ(actions[5]->GetInterfaceOperation(), 0U);
    EXPECT_EQ(tPersistentRef<SLIFaceLayoutCLASS>(actions[5]->GetInterfaceLayout())->getID(), built.layoutId);
    EXPECT_EQ(actions[6]->GetInventoryId(), 0U);

    // The condition holds while IntegerA is 0; the statement adds 5 to the
    // variable each time it runs.
    Action& statement = *actions[0].m_pObject;
    statement.SetArguments(trigger.m_pObject);
    // Puts IntegerA at 0, which the condition "IntegerA = 0" needs.
    trigger->ClearLocals();
    ASSERT_TRUE(statement.EvaluateCondition(statement.GetArguments()));
    statement.ExecuteStatement(statement.GetArguments());
    // Run twice to tell adding from assigning: 0 + 5 + 5 gives 10, where a plain assignment would
    // leave 5.
    statement.ExecuteStatement(statement.GetArguments());
    auto variable = world.Find<SLVariableCLASS>(kSLVariableClass, built.variableId);
    EXPECT_EQ(variable->GetLong(), 10);
    // Slot 0 is IntegerA; at 1 the comparison with 0 fails.
    trigger->SetLocalInteger(0, 1);
    EXPECT_FALSE(statement.EvaluateCondition(statement.GetArguments()));
    // Takes the trigger back out of the action once the statement checks are done.
    statement.SetArguments(nullptr);
    // Actions without a condition count as true, even now that IntegerA is 1. The trigger is
    // passed directly here.
    for (std::size_t i = 1; i < actions.size(); ++i)
        EXPECT_TRUE(actions[i]->EvaluateCondition(trigger.m_pObject));
}

}  // namespace
