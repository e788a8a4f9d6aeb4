/*
 * Fills a world with a small but complete start-up scene for tests to read back. The constructor
 * does all the work in dependency order: places first, then the variable, the trigger list, the
 * trigger with its action list, and finally the actions. Objects are linked by ID, so each is
 * added to the world before another one refers to it. The references are local to the constructor;
 * what remains afterwards is the set of IDs, which stay usable after the world is reopened.
 */
#pragma once

#include <vector>

#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "tests/support/GameWorldBuilder.h"

namespace gdtest {

// A title whose start-up trigger list (tag 115) holds one Object Activation
// trigger running seven actions: a statement "var += 5" under the condition
// "IntegerA = 0", the call RegPreferences(1,2), a periodic timer 3 of 5000 ms,
// an Enable of the north view, a Set View to the south view, an Interface
// Display and a Deselect of any inventory. The ids are kept for the checks.
struct StartupWorld {
    explicit StartupWorld(GameWorld& world)
    {
        GameWorldPlaces  places(world);
        GameWorldValues  values(world);
        GameWorldActions actions(world);
        auto             title = places.AddTitle("Title");
        auto             node = places.AddNode(*title.m_pObject, "Node");
        auto             location = places.AddLocation(*node.m_pObject, "Loc");
        auto             viewPoint = places.AddViewPoint(*location.m_pObject, "VP");
        auto             north = places.AddView(*viewPoint.m_pObject, 1);
        auto             south = places.AddView(*viewPoint.m_pObject, 5);
        GameWorldPlaces::SetStart(*title.m_pObject, *node.m_pObject, *location.m_pObject, *viewPoint.m_pObject,
                                  *north.m_pObject);
        // Owned by the title, which is why descriptions show it as "Title::var".
        auto variable = values.AddVariable("var", title.m_pObject);
        variable->SetLong(0, &world.Data());
        tPersistentRef<SLTriggerListCLASS> startup(SLTriggerListCLASS::Create());
        // Added before it is linked, because the title stores the list's ID and not a pointer.
        world.Add(startup);
        title->SetTriggerListDbId(startup->getID(), SLTitleCLASS::Tag_StartupTriggerListId);
        auto                               trigger = values.AddTrigger(*startup.m_pObject, SLEventKindCLASS::Event_ObjectActivation);
        auto                               list = actions.AddActionList(*trigger.m_pObject);
        // Starts out disabled, so the Enable action further down has something to change.
        auto                               record = actions.AddEnabled(*north.m_pObject, FALSE);
        tPersistentRef<SLIFaceLayoutCLASS> layout(SLIFaceLayoutCLASS::Create());
        world.Add(layout);
        layout->SetName("Main");

        using Op = SLOperandCLASS;
        // The order of the AddAction calls from here on is the order of the list, and readers pick
        // actions by position.
        auto statement = actions.AddAction(*list.m_pObject, SLActionCLASS::ActionType_Statement);
        statement->SetStatementOperand1(Op(variable->getID(), Op::Kind_Variable));
        statement->SetStatementOperand2(Op(5, Op::Kind_Number));
        // Copied after the operands are set, so that storing the copy does not undo what those
        // setters wrote. For the same reason the condition operands are set after the store and
        // not between the two.
        std::vector<BYTE> bytes(statement->GetBlobBytes().begin(), statement->GetBlobBytes().end());
        bytes[10] = Op::Assign_Add;  // the operator comes with the stored bytes
        statement->SetStoredBytes(bytes);
        statement->SetConditionOperand1(Op(0, Op::Kind_Local));  // IntegerA
        // A 0 of another kind: the operand above is local slot 0, this one is the number 0.
        statement->SetConditionOperand2(Op(0, Op::Kind_Number));

        auto call = actions.AddAction(*list.m_pObject, SLActionCLASS::ActionType_Function);
        // 16 bytes followed by 5 for each of the two arguments, 26 in all. The assign also clears
        // what the statement left in the shared buffer.
        bytes.assign(16 + 2 * 5, 0);
        bytes[15] = 2;  // two arguments
        // Stored before the name and arguments are set, so that those calls fill in bytes already
        // sized for two arguments and are not overwritten by them.
        call->SetStoredBytes(bytes);
        call->SetFunctionName("RegPreferences");
        call->SetFunctionArg(0, Op(1, Op::Kind_Number));
        call->SetFunctionArg(1, Op(2, Op::Kind_Number));

        auto timer = actions.AddAction(*list.m_pObject, SLActionCLASS::ActionType_Timer);
        timer->SetTimerNumber(3);
        timer->SetTimerDuration(MilliSecCLASS(5000));
        timer->SetTimerPeriodic(TRUE);

        auto enable = actions.AddAction(*list.m_pObject, SLActionCLASS::ActionType_Enable);
        // Refers to the enabled record made above, not to the north view itself.
        enable->SetEnableRecord(record->getID());
        enable->SetEnableFlag(1);

        auto setView = actions.AddAction(*list.m_pObject, SLActionCLASS::ActionType_SetView);
        // South, and not the start view north, so the action leads to a different view.
        setView->SetViewId(south->getID());
        setView->SetNodeId(node->getID());
        setView->SetLocationId(location->getID());
        setView->SetViewPointId(viewPoint->getID());

        auto display = actions.AddAction(*list.m_pObject, SLActionCLASS::ActionType_Interface);
        display->SetInterfaceLayout(layout->getID());
        display->SetInterfaceOperation(0);

        actions.AddAction(*list.m_pObject, SLActionCLASS::ActionType_DeselectInventory)->SetDeselectInventory(0);

        // Taken at the very end, when each object has been added.
        titleId = title->getID();
        variableId = variable->getID();
        recordId = record->getID();
        southId = south->getID();
        nodeId = node->getID();
        locationId = location->getID();
        viewPointId = viewPoint->getID();
        layoutId = layout->getID();
    }

    QuorID titleId = 0;
    QuorID variableId = 0;
    QuorID recordId = 0;
    QuorID southId = 0;
    QuorID nodeId = 0;
    QuorID locationId = 0;
    QuorID viewPointId = 0;
    QuorID layoutId = 0;
};

}  // namespace gdtest
