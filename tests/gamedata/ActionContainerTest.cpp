/*
 * Builds small game worlds, changes them through the game data's add, hook, unhook and delete
 * calls, and checks by id what the lists and the database still hold. One action may sit in
 * several lists or belong to a standard action, so leaving a list and leaving the database are
 * checked apart. An enable record names a target and an Enable action names a record, so a
 * deletion can run from target to record to action, and on to a list left empty. Tests of the
 * stored form note the ids, release the objects they will read again and only then reopen the
 * world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLActionRefListCLASS.h"
#include "gamedata/SLAssetCategoryCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLExplorableListCLASS.h"
#include "gamedata/SLStdActionCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/TestSupport.h"

namespace {

using Action = SLActionCLASS;
using Ids = std::vector<QuorID>;
using gdtest::GameWorldActions;

// A world with one trigger list on the title and helpers for triggers with
// action lists.
struct ActionWorld {
    // The order of these members matters: the builders keep to world, and title is made through
    // places, so both must exist first. Destruction runs backwards, so the references go before
    // the world does.
    gdtest::GameWorld                  world;
    gdtest::GameWorldPlaces            places{world};
    gdtest::GameWorldValues            values{world};
    GameWorldActions                   actions{world};
    tPersistentRef<SLTitleCLASS>       title{places.AddTitle("Title")};
    tPersistentRef<SLTriggerListCLASS> triggers{SLTriggerListCLASS::Create()};

    ActionWorld()
    {
        // An object has id 0 until it is stored, so the list is added before the title takes its
        // id.
        world.Add(triggers);
        title->SetTriggerListDbId(triggers->getID(), SLTitleCLASS::Tag_TriggerListId);
    }
    SLGameDataCLASS& Data() { return world.Data(); }
    // A trigger of the title with an action list of its own.
    std::pair<tPersistentRef<SLTriggerCLASS>, tPersistentRef<SLActionListCLASS>> AddTriggerWithList()
    {
        tPersistentRef<SLTriggerCLASS> trigger = values.AddTrigger(*triggers.m_pObject, 8);
        return {trigger, actions.AddActionList(*trigger.m_pObject)};
    }
    // Looks the object up as the common base class, so one helper serves different class ids. The
    // reference ends with the call, so asking does not keep the object alive.
    bool Exists(LONG classID, QuorID id) { return world.Find<CQuorPersist>(classID, id).m_pObject != nullptr; }
};

TEST(ActionContainerTest, PositionsPlaceActionsAndTheOrderSurvivesAReopen)
{
    ActionWorld w;
    auto [trigger, list] = w.AddTriggerWithList();
    auto a1 = w.actions.AddAction(*list.m_pObject, Action::ActionType_Asset);
    auto a3 = w.actions.AddAction(*list.m_pObject, Action::ActionType_Timer);
    // The first two adds append, giving a1, a3. Position 1 then puts a2 between them and position
    // 0 puts a0 in front, so the order is a0, a1, a2, a3 although they were made as a1, a3, a2,
    // a0.
    auto a2 = w.actions.AddAction(*list.m_pObject, Action::ActionType_Asset, 1);
    auto a0 = w.actions.AddAction(*list.m_pObject, Action::ActionType_NewGame, 0);
    EXPECT_EQ(GameWorldActions::ActionIds(*list.m_pObject), (Ids{a0->getID(), a1->getID(), a2->getID(), a3->getID()}));
    const QuorID listId = list->getID();
    const QuorID removed = a2->getID();
    // Two ways out of the list: a0 is only unhooked, while a2 is deleted and must also be gone
    // from the database. The list is left with a1, a3.
    w.Data().UnhookSLObject(a0.m_pObject, list.m_pObject);
    w.Data().DeleteSLObject(a2.m_pObject, list.m_pObject);
    // References are dropped before the reopen, so the checks below look at what was stored and
    // not at objects the test kept alive.
    a0.Release();
    a1.Release();
    a2.Release();
    a3.Release();
    list.Release();
    trigger.Release();
    w.world.Reopen();
    auto read = w.world.Find<SLActionListCLASS>(kSLActionListClass, listId);
    ASSERT_NE(read.m_pObject, nullptr);
    const Ids ids = GameWorldActions::ActionIds(*read.m_pObject);
    ASSERT_EQ(ids.size(), 2U);
    // The types tell the survivors apart: Asset is a1 and Timer is a3. Since a2 was an Asset
    // action too, the lookup of its id at the end is what shows that the right one went.
    EXPECT_EQ(w.world.Find<Action>(kSLActionClass, ids[0])->GetActionType(), Action::ActionType_Asset);
    EXPECT_EQ(w.world.Find<Action>(kSLActionClass, ids[1])->GetActionType(), Action::ActionType_Timer);
    EXPECT_FALSE(w.Exists(kSLActionClass, removed));
}

TEST(ActionContainerTest, DeletingTheLastActionDeletesTheListOnlyWhenAskedWithItsTrigger)
{
    for (const bool deleteEmpty : {false, true}) {
        SCOPED_TRACE(deleteEmpty);
        ActionWorld w;
        auto [trigger, list] = w.AddTriggerWithList();
        auto         action = w.actions.AddAction(*list.m_pObject, Action::ActionType_Timer);
        const QuorID listId = list->getID();
        // The third argument asks for an emptied list to go too, and the trigger is passed so that
        // its list id can be cleared. With false the trigger keeps naming the empty list; with
        // true its id becomes 0 and the list is gone. The action itself is deleted either way.
        w.Data().DeleteSLObject(action.m_pObject, list.m_pObject, deleteEmpty, trigger.m_pObject);
        EXPECT_EQ(trigger->GetActionListId(), deleteEmpty ? 0U : listId);
        EXPECT_EQ(w.Exists(kSLActionListClass, listId), !deleteEmpty);
        EXPECT_EQ(w.Data().GetObjectCount(kSLActionClass, FALSE), 0U);
    }
}

TEST(ActionContainerTest, AStandardActionsActionStaysUntilTheStandardActionGoes)
{
    ActionWorld w;
    EXPECT_EQ(w.Data().GetStdActionList(FALSE), nullptr);
    tPersistentRef<SLStdActionCLASS> empty(SLStdActionCLASS::Create());
    w.Data().DeleteSLObject(empty.m_pObject);  // no standard action list: nothing happens
    tPersistentRef<SLStdActionCLASS> std1(new SLStdActionCLASS("StdAction1", "first", &w.Data()));
    tPersistentRef<SLStdActionCLASS> std2(new SLStdActionCLASS("StdAction1", "same name", &w.Data()));
    // Nothing above made a standard action list; adding the first standard action does. The second
    // joins the same list, and its equal name is no reason to refuse it, so the count is 2.
    ASSERT_TRUE(w.Data().AddSLObject(std1.m_pObject));
    ASSERT_TRUE(w.Data().AddSLObject(std2.m_pObject));
    tPersistentRef<SLStdActionListCLASS> stdList(w.Data().GetStdActionList(FALSE));
    ASSERT_NE(stdList.m_pObject, nullptr);
    EXPECT_EQ(stdList->GetStashList().GetCount(), 2U);

    auto [trigger1, list1] = w.AddTriggerWithList();
    auto [trigger2, list2] = w.AddTriggerWithList();
    // Hooking a standard action puts the action it holds into the list, not the standard action
    // itself. Without one the call fails and the list stays as it was.
    EXPECT_FALSE(w.Data().HookSLObject(std1.m_pObject, list1.m_pObject));  // no action yet
    EXPECT_TRUE(list1->GetStashList().IsEmpty());
    tPersistentRef<Action> shared(Action::Create());
    shared->SetSelectInventory(7);
    // With the standard action as parent, the add stores the action and also writes its new id
    // into std1, which is what makes the hooks below succeed.
    ASSERT_TRUE(w.Data().AddSLObject(shared.m_pObject, std1.m_pObject));
    const QuorID sharedId = shared->getID();
    EXPECT_EQ(std1->GetActionId(), sharedId);
    // After these hooks list 1 holds the shared action once and list 2 holds it twice, as a
    // repeated hook is not refused. The action added next comes last: shared, shared, other.
    EXPECT_TRUE(w.Data().HookSLObject(std1.m_pObject, list1.m_pObject));
    EXPECT_TRUE(w.Data().HookSLObject(std1.m_pObject, list2.m_pObject));
    EXPECT_TRUE(w.Data().HookSLObject(std1.m_pObject, list2.m_pObject, 0));
    auto other = w.actions.AddAction(*list2.m_pObject, Action::ActionType_NewGame);

    // Only the list loses an action a standard action holds.
    w.Data().DeleteSLObject(shared.m_pObject, list1.m_pObject);
    EXPECT_TRUE(list1->GetStashList().IsEmpty());
    ASSERT_TRUE(w.Exists(kSLActionClass, sharedId));
    EXPECT_EQ(w.world.Find<Action>(kSLActionClass, sharedId)->GetActionType(), Action::ActionType_SelectInventory);
    // An action that only a standard action holds is found by no trigger.
    tPersistentRef<SLVariableCLASS> variable = w.values.AddVariable("v");
    // The variable now hangs on the shared action alone, so whether it counts as referenced
    // depends on whether a trigger's list still leads to that action.
    shared->SetConditionOperand1(SLOperandCLASS(variable->getID(), SLOperandCLASS::Kind_Variable));
    EXPECT_TRUE(w.Data().IsReferencedByAction(variable.m_pObject));  // list 2 still holds it
    // List 2 holds the action twice, so it is unhooked twice. The action still exists in std1
    // afterwards, yet the variable no longer counts as referenced.
    w.Data().UnhookSLObject(std1.m_pObject, list2.m_pObject);
    w.Data().UnhookSLObject(std1.m_pObject, list2.m_pObject);
    EXPECT_FALSE(w.Data().IsReferencedByAction(variable.m_pObject));

    // Deleting the standard action takes its action out of every list, also
    // a list that holds it twice, and deletes the action and its name.
    w.Data().HookSLObject(std1.m_pObject, list2.m_pObject);
    w.Data().HookSLObject(std1.m_pObject, list2.m_pObject);
    // The name goes together with the standard action, so its id is noted beforehand.
    const QuorID nameId = std1->GetNameDbId();
    w.Data().DeleteSLObject(std1.m_pObject);
    EXPECT_EQ(GameWorldActions::ActionIds(*list2.m_pObject), Ids{other->getID()});
    EXPECT_FALSE(w.Exists(kSLActionClass, sharedId));
    EXPECT_FALSE(w.Exists(kSLNameClass, nameId));
    w.Data().DeleteSLObject(std2.m_pObject);
    EXPECT_TRUE(stdList->GetStashList().IsEmpty());
    EXPECT_EQ(w.Data().GetObjectCount(kSLStdActionListClass, FALSE), 1U);  // the list stays
    // Emptying the standard action list did not remove it; it has to be deleted by itself.
    w.Data().DeleteSLObject(stdList.m_pObject);
    EXPECT_EQ(w.Data().GetObjectCount(kSLStdActionListClass, FALSE), 0U);
}

TEST(ActionContainerTest, AStandardActionReadsBackItsThreeFields)
{
    gdtest::GameWorld                world;
    tPersistentRef<SLStdActionCLASS> stdAction(new SLStdActionCLASS("Name", "Description", &world.Data()));
    stdAction->SetValue(0xCAFE);
    // No action was added to this world, so the id names nothing. It is kept as a plain number and
    // must come back unchanged.
    stdAction->SetActionId(0x1234);
    ASSERT_TRUE(world.Data().AddSLObject(stdAction.m_pObject));
    const QuorID id = stdAction->getID();
    const QuorID nameId = stdAction->GetNameDbId();
    stdAction.Release();
    world.Reopen();
    auto read = world.Find<SLStdActionCLASS>(kSLStdActionClass, id);
    ASSERT_NE(read.m_pObject, nullptr);
    EXPECT_EQ(read->GetNameDbId(), nameId);
    EXPECT_EQ(read->GetValue(), 0xCAFEU);
    EXPECT_EQ(read->GetActionId(), 0x1234U);
    EXPECT_EQ(std::string(read->GetName()), "Name");
    EXPECT_EQ(std::string(read->GetDescription()), "Description");
}

// An Enable action shared by the lists of two triggers, each list with one
// other action: the collection holds it once per trigger, and deleting it
// takes it out of both lists and out of the database once.
TEST(ActionContainerTest, AnActionSharedByTwoTriggersLeavesBothListsAndTheDatabaseOnce)
{
    ActionWorld w;
    auto        hotSpotTarget = w.places.AddNode(*w.title.m_pObject, "Node");
    auto        record = w.actions.AddEnabled(*hotSpotTarget.m_pObject);
    auto [trigger1, list1] = w.AddTriggerWithList();
    auto [trigger2, list2] = w.AddTriggerWithList();
    // The action is added through list 1 and only hooked into list 2, so both lists hold the same
    // object and a change to it shows in both.
    auto shared = w.actions.AddAction(*list1.m_pObject, Action::ActionType_Enable);
    shared->SetEnableRecord(record->getID());
    ASSERT_TRUE(w.Data().HookSLObject(shared.m_pObject, list2.m_pObject));
    auto        keep1 = w.actions.AddAction(*list1.m_pObject, Action::ActionType_NewGame);
    auto        keep2 = w.actions.AddAction(*list2.m_pObject, Action::ActionType_QuitGame);
    // The shared action counts once although two lists hold it, so this is 3 with the two others.
    // It must fall to 2, not to 1, even though two collected entries are deleted.
    const ULONG before = w.Data().GetObjectCount(kSLActionClass, FALSE);

    SLActionRefListCLASS collected;
    ASSERT_TRUE(w.Data().FindActionsReferencing(record.m_pObject, collected));
    ASSERT_EQ(collected.GetCount(), 2U);
    // The two entries have the same action and differ in their trigger, and they come in the order
    // in which the triggers were added.
    EXPECT_EQ(collected.GetAtPos(collected.GetFirstPos()).trigger.m_pObject, trigger1.m_pObject);
    EXPECT_EQ(collected.GetAtPos(collected.GetNextPos(collected.GetFirstPos())).trigger.m_pObject, trigger2.m_pObject);
    w.Data().DeleteActions(collected);

    EXPECT_EQ(GameWorldActions::ActionIds(*list1.m_pObject), Ids{keep1->getID()});
    EXPECT_EQ(GameWorldActions::ActionIds(*list2.m_pObject), Ids{keep2->getID()});
    EXPECT_EQ(w.Data().GetObjectCount(kSLActionClass, FALSE), before - 1);
    // The local reference still holds the object in memory, so its id can be asked for after the
    // database has let it go.
    EXPECT_FALSE(w.Exists(kSLActionClass, shared->getID()));
}

TEST(ActionContainerTest, DeletingARecordDeletesItsEnableActionsAndTheListsTheyEmpty)
{
    ActionWorld w;
    auto        node = w.places.AddNode(*w.title.m_pObject, "Node");
    auto        record = w.actions.AddEnabled(*node.m_pObject);
    auto [trigger1, list1] = w.AddTriggerWithList();
    auto [trigger2, list2] = w.AddTriggerWithList();
    // The Enable action is the only one in its list, so deleting it leaves the list empty.
    for (SLActionListCLASS* list : {list1.m_pObject, list2.m_pObject}) {
        auto action = w.actions.AddAction(*list, Action::ActionType_Enable);
        action->SetEnableRecord(record->getID());
    }
    // Both ids are noted now, for the lookups made after the deletion.
    const QuorID list1Id = list1->getID();
    const QuorID recordId = record->getID();
    w.Data().DeleteSLObject(record.m_pObject, nullptr);
    EXPECT_FALSE(w.Exists(kSLEnabledClass, recordId));
    // Unlike a plain delete of an action, deleting the record takes the emptied lists along
    // without being asked, and the triggers must not go on naming them.
    EXPECT_EQ(trigger1->GetActionListId(), 0U);
    EXPECT_EQ(trigger2->GetActionListId(), 0U);
    EXPECT_FALSE(w.Exists(kSLActionListClass, list1Id));
    EXPECT_EQ(w.Data().GetObjectCount(kSLActionClass, FALSE), 0U);
}

TEST(ActionContainerTest, ADeletedObjectsRecordsGoExceptAHotSpots)
{
    ActionWorld w;
    auto        node = w.places.AddNode(*w.title.m_pObject, "Node");
    auto        location = w.places.AddLocation(*node.m_pObject, "Loc");
    auto        viewPoint = w.places.AddViewPoint(*location.m_pObject, "VP");
    auto        view1 = w.places.AddView(*viewPoint.m_pObject, 1);
    auto        view2 = w.places.AddView(*viewPoint.m_pObject, 5);
    auto        nav1 = w.places.AddNav(*view1.m_pObject, *view2.m_pObject, RectCLASS(0, 90, 10, 100));
    auto        nav2 = w.places.AddNav(*view2.m_pObject, *view1.m_pObject, RectCLASS(0, 90, 10, 100));
    // This is the hot spot of nav1 itself, so its record must outlast both the call for nav1 and
    // the call for the hot spot.
    auto        hotSpot = w.world.Find<SLHotSpotCLASS>(kSLHotSpotClass, nav1->GetHotSpotDbId());
    auto        gone1 = w.actions.AddEnabled(*nav1.m_pObject);
    auto        gone2 = w.actions.AddEnabled(*nav1.m_pObject, FALSE);
    auto        kept = w.actions.AddEnabled(*nav2.m_pObject);
    auto        spot = w.actions.AddEnabled(*hotSpot.m_pObject);
    auto [trigger, list] = w.AddTriggerWithList();
    auto enable = w.actions.AddAction(*list.m_pObject, Action::ActionType_Enable);
    // Only gone2 and kept are named by actions. When gone2 goes, its action leaves the list, and
    // the second action keeps the list from becoming empty.
    enable->SetEnableRecord(gone2->getID());
    auto other = w.actions.AddAction(*list.m_pObject, Action::ActionType_Enable);
    other->SetEnableRecord(kept->getID());

    // A null record together with an object means the records that name this object. The cast is
    // needed because a bare nullptr has no class by which to choose the overload.
    w.Data().DeleteSLObject(static_cast<SLEnabledCLASS*>(nullptr), nav1.m_pObject);
    w.Data().DeleteSLObject(static_cast<SLEnabledCLASS*>(nullptr), hotSpot.m_pObject);
    EXPECT_FALSE(w.Exists(kSLEnabledClass, gone1->getID()));
    EXPECT_FALSE(w.Exists(kSLEnabledClass, gone2->getID()));
    EXPECT_TRUE(w.Exists(kSLEnabledClass, kept->getID()));
    EXPECT_TRUE(w.Exists(kSLEnabledClass, spot->getID()));
    EXPECT_EQ(GameWorldActions::ActionIds(*list.m_pObject), Ids{other->getID()});
}

// Deletes one of a view's two items of kind Item, by each way there is;
// the deleted item's records and the Enable actions naming them go, the
// other item's record and action stay.
template <class Item, class List>
void CheckDeletedItemTakesItsRecords(const char* kind, List* (SLViewCLASS::*getList)(SLGameDataCLASS*) const)
{
    SCOPED_TRACE(kind);
    // FromView and FromList delete the one item through different parents and must have the same
    // effect. WithTheList deletes the view's whole item list, so there the other item's record and
    // action go as well.
    enum class Way { FromView,
                     FromList,
                     WithTheList };
    for (const Way way : {Way::FromView, Way::FromList, Way::WithTheList}) {
        SCOPED_TRACE(static_cast<int>(way));
        ActionWorld          w;
        auto                 node = w.places.AddNode(*w.title.m_pObject, "Node");
        auto                 location = w.places.AddLocation(*node.m_pObject, "Loc");
        auto                 viewPoint = w.places.AddViewPoint(*location.m_pObject, "VP");
        auto                 view = w.places.AddView(*viewPoint.m_pObject, 1);
        tPersistentRef<Item> gone(Item::Create());
        tPersistentRef<Item> other(Item::Create());
        ASSERT_TRUE(w.Data().AddSLObject(gone.m_pObject, view.m_pObject));
        ASSERT_TRUE(w.Data().AddSLObject(other.m_pObject, view.m_pObject));
        auto gone1 = w.actions.AddEnabled(*gone.m_pObject);
        // Two records name the same item, one of them made with FALSE, so stopping after the first
        // match would leave one behind.
        auto gone2 = w.actions.AddEnabled(*gone.m_pObject, FALSE);
        auto kept = w.actions.AddEnabled(*other.m_pObject);
        auto [trigger, list] = w.AddTriggerWithList();
        auto enable = w.actions.AddAction(*list.m_pObject, Action::ActionType_Enable);
        enable->SetEnableRecord(gone2->getID());
        auto stays = w.actions.AddAction(*list.m_pObject, Action::ActionType_Enable);
        stays->SetEnableRecord(kept->getID());

        // The getter is passed in as a pointer to a member of the view, so one body serves both
        // kinds of item. It is called after both items were added, when the list is sure to be
        // there.
        tPersistentRef<List> items((view.m_pObject->*getList)(&w.Data()));
        ASSERT_NE(items.m_pObject, nullptr);
        if (way == Way::FromView)
            w.Data().DeleteSLObject(gone.m_pObject, view.m_pObject);
        else if (way == Way::FromList)
            w.Data().DeleteSLObject(gone.m_pObject, items.m_pObject);
        else
            w.Data().DeleteSLObject(items.m_pObject, view.m_pObject);
        // The references taken above keep the deleted objects in memory, so their ids can still be
        // read here.
        EXPECT_FALSE(w.Exists(kSLEnabledClass, gone1->getID()));
        EXPECT_FALSE(w.Exists(kSLEnabledClass, gone2->getID()));
        EXPECT_FALSE(w.Exists(kSLActionClass, enable->getID()));
        if (way == Way::WithTheList) {
            EXPECT_FALSE(w.Exists(kSLEnabledClass, kept->getID()));
            EXPECT_FALSE(w.Exists(kSLActionClass, stays->getID()));
        } else {
            EXPECT_TRUE(w.Exists(kSLEnabledClass, kept->getID()));
            // The list held two actions, enable and stays. Losing the first leaves it with one, so
            // it is not removed as empty.
            EXPECT_EQ(GameWorldActions::ActionIds(*list.m_pObject), Ids{stays->getID()});
        }
    }
}

TEST(ActionContainerTest, ADeletedCharViewOrExplorableTakesItsRecordsAndTheirActions)
{
    // Only the item class is spelled out; the list class is deduced from the getter's return type.
    CheckDeletedItemTakesItsRecords<SLCharViewCLASS>("character view", &SLViewCLASS::GetCharViewList);
    CheckDeletedItemTakesItsRecords<SLExplorableCLASS>("explorable", &SLViewCLASS::GetExplorableList);
}

// Deleting a node deletes its locations and view points below it; the
// enable records naming any of the three, and the Enable actions naming
// those records, go with them.
TEST(ActionContainerTest, DeletedPlacesTakeTheirRecordsAndTheirActions)
{
    ActionWorld w;
    auto        node = w.places.AddNode(*w.title.m_pObject, "Node");
    auto        location = w.places.AddLocation(*node.m_pObject, "Loc");
    auto        viewPoint = w.places.AddViewPoint(*location.m_pObject, "VP");
    auto        nodeRecord = w.actions.AddEnabled(*node.m_pObject);
    auto        locationRecord = w.actions.AddEnabled(*location.m_pObject);
    auto        viewPointRecord = w.actions.AddEnabled(*viewPoint.m_pObject, FALSE);
    // The title lies above the deleted node, so its record and the action naming it must be
    // untouched.
    auto        kept = w.actions.AddEnabled(*w.title.m_pObject);
    auto [trigger, list] = w.AddTriggerWithList();
    auto enable = w.actions.AddAction(*list.m_pObject, Action::ActionType_Enable);
    // The action names the record of the view point, the lowest of the three places, so the
    // deletion has to reach two levels below the node to find it.
    enable->SetEnableRecord(viewPointRecord->getID());
    auto stays = w.actions.AddAction(*list.m_pObject, Action::ActionType_Enable);
    stays->SetEnableRecord(kept->getID());

    w.Data().DeleteSLObject(node.m_pObject, w.title.m_pObject);
    for (const auto* record : {nodeRecord.m_pObject, locationRecord.m_pObject, viewPointRecord.m_pObject})
        EXPECT_FALSE(w.Exists(kSLEnabledClass, record->getID()));
    EXPECT_FALSE(w.Exists(kSLActionClass, enable->getID()));
    EXPECT_TRUE(w.Exists(kSLEnabledClass, kept->getID()));
    EXPECT_EQ(GameWorldActions::ActionIds(*list.m_pObject), Ids{stays->getID()});
}

TEST(ActionContainerTest, ARecordReadsBackWithItsTargetAndIsBasePlusSixBytes)
{
    gdtest::GameWorld              world;
    gdtest::GameWorldPlaces        places(world);
    auto                           title = places.AddTitle("T");
    tPersistentRef<SLEnabledCLASS> record(SLEnabledCLASS::Create());
    // A record cannot be stored without a target. The refusal leaves the object usable, as the
    // next call adds the same one with the title as its target.
    EXPECT_FALSE(world.Data().AddSLObject(record.m_pObject, nullptr));
    ASSERT_TRUE(world.Data().AddSLObject(record.m_pObject, title.m_pObject));
    const QuorID          id = record->getID();
    const CQuorFileFormat format(kSLCurrentFormat, 0x501);
    // Measured against a bare base object in the same format, so the check counts only what the
    // record adds and does not depend on the size of the base.
    EXPECT_EQ(record->getFileLength(format), CQuorPersist().getFileLength(format) + 6);
    record.Release();
    world.Reopen();
    auto read = world.Find<SLEnabledCLASS>(kSLEnabledClass, id);
    ASSERT_NE(read.m_pObject, nullptr);
    EXPECT_EQ(read->GetTargetDbId(), title->getID());
    EXPECT_EQ(read->GetTargetClassId(), kSLTitleClass);
    CQuorValue value;
    // The same field is read once more by its tag, and must agree with the getter.
    ASSERT_TRUE(read->getValue(SLEnabledCLASS::Tag_TargetClass, QuorCode("long"), value));
    EXPECT_EQ(value.integer, kSLTitleClass);
}

TEST(ActionContainerTest, RecordDescriptionsNameTheTargetAfterTheOwnersTheEngineSet)
{
    ActionWorld                          w;
    auto                                 node = w.places.AddNode(*w.title.m_pObject, "Node");
    auto                                 location = w.places.AddLocation(*node.m_pObject, "Loc");
    auto                                 viewPoint = w.places.AddViewPoint(*location.m_pObject, "VP");
    auto                                 view = w.places.AddView(*viewPoint.m_pObject, 1);
    auto                                 view2 = w.places.AddView(*viewPoint.m_pObject, 5);
    auto                                 nav = w.places.AddNav(*view.m_pObject, *view2.m_pObject, RectCLASS(1, 2, 3, 4));
    auto                                 asset = w.world.Find<SLAssetRefCLASS>(kSLAssetRefClass, w.world.AddAssetRef("Clip", "c.mov"));
    tPersistentRef<SLAssetCategoryCLASS> category(SLAssetCategoryCLASS::Create());
    ASSERT_TRUE(w.Data().AddSLObject(category.m_pObject));
    category->SetName("Music");
    // Hooking the category to the asset is what adds the bracketed part in "Asset: Clip (Music)".
    w.Data().HookSLObject(category.m_pObject, asset.m_pObject);
    tPersistentRef<SLIFaceLayoutCLASS> layout(SLIFaceLayoutCLASS::Create());
    w.world.Add(layout);
    layout->SetName("Main");
    tPersistentRef<SLConversationCLASS> conversation(SLConversationCLASS::Create());
    w.world.Add(conversation);
    conversation->SetName("Talk");
    // The record is made for a stored node and turned to the unstored one afterwards, so it ends
    // up naming id 0. Its description is then empty, without even a class word.
    auto                        missing = w.actions.AddEnabled(*node.m_pObject);
    tPersistentRef<SLNodeCLASS> gone(SLNodeCLASS::Create());  // never stored: id 0
    missing->SetTarget(gone.m_pObject);

    struct Case {
        std::string         expected;
        const CQuorPersist* target;
    };
    // No owner is set yet, so the text is just the kind and the target's own name. The view was
    // given no name, only the number 1, which reads as North.
    const Case cases[] = {
        {"Title: Title", w.title.m_pObject},
        {"Node: Node", node.m_pObject},
        {"ViewPoint: VP", viewPoint.m_pObject},
        {"View: North", view.m_pObject},
        {std::string("Nav: ") + std::string(nav->GetName()), nav.m_pObject},
        {"Asset: Clip (Music)", asset.m_pObject},
        {"InterfaceLayout: Main", layout.m_pObject},
        {"Conversation: Talk", conversation.m_pObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto record = w.actions.AddEnabled(*c.target);
        EXPECT_EQ(std::string(record->GetDescription()), c.expected);
    }
    // With the owners set by the engine the path leads; a gap ends it.
    view->SetViewPoint(viewPoint.m_pObject);
    // Adding a place below its parent does not set these links, as the plain "ViewPoint: VP" in
    // the table shows. With them the text climbs from the view to the node and lists the highest
    // owner first: Node,Loc,VP,North.
    viewPoint->SetLocation(location.m_pObject);
    location->SetNode(node.m_pObject);
    EXPECT_EQ(std::string(w.actions.AddEnabled(*view.m_pObject)->GetDescription()), "View: Node,Loc,VP,North");
    // From the view point the climb reaches the location, finds no node and stops, which leaves
    // Loc,VP.
    location->SetNode(nullptr);
    EXPECT_EQ(std::string(w.actions.AddEnabled(*viewPoint.m_pObject)->GetDescription()), "ViewPoint: Loc,VP");
    EXPECT_EQ(std::string(missing->GetDescription()), "");
    tPersistentRef<SLCharViewCLASS> charView(SLCharViewCLASS::Create());
    // A conversation takes its path from its character view in the same way: the owner's name, a
    // comma, then its own.
    conversation->SetOwnerCharView(charView.m_pObject);
    EXPECT_EQ(std::string(w.actions.AddEnabled(*conversation.m_pObject)->GetDescription()),
              std::string("Conversation: ") + std::string(charView->GetName()) + ",Talk");
    conversation->SetOwnerCharView(nullptr);
    // An Enable action describes through its record.
    auto [trigger, list] = w.AddTriggerWithList();
    auto enable = w.actions.AddAction(*list.m_pObject, Action::ActionType_Enable);
    // The action puts its own word before the record's text, so "Enable " and "Node: Node" give
    // the line expected below. The node has no owners set, so no path comes in between.
    enable->SetEnableRecord(w.actions.AddEnabled(*node.m_pObject)->getID());
    enable->SetEnableFlag(1);
    EXPECT_EQ(std::string(enable->GetDescription(0)), "Enable Node: Node");
    // The links set by hand are taken back before the references leave scope. The location's link
    // was already cleared to make the gap.
    view->SetViewPoint(nullptr);
    viewPoint->SetLocation(nullptr);
}

TEST(ActionContainerTest, TheGatheredListHoldsEachEntrysActionAndTriggerWhileItLives)
{
    tPersistentRef<Action>         action(Action::Create());
    tPersistentRef<SLTriggerCLASS> trigger1(SLTriggerCLASS::Create());
    tPersistentRef<SLTriggerCLASS> trigger2(SLTriggerCLASS::Create());
    // Later counts are compared with this one, so the test does not depend on how many references
    // exist at the start.
    const USHORT                   count = action->getRefCount();
    {
        SLActionRefListCLASS list;
        EXPECT_TRUE(list.IsEmpty());
        // An empty list has no first position, and deleting everything from it reports FALSE
        // because there was nothing to delete.
        EXPECT_EQ(list.GetFirstPos(), list.NullPos());
        EXPECT_FALSE(list.DeleteAll());
        SLActionRefCLASS entry{action, trigger1};
        ASSERT_TRUE(list.InsertLast(entry));
        EXPECT_EQ(action->getRefCount(), count + 2);  // the entry here and the list's copy
        // The list keeps copies, so changing the entry here leaves the first one with trigger1.
        // After two more inserts the triggers in the list are trigger1, trigger2, trigger2.
        entry.trigger = trigger2;
        ASSERT_TRUE(list.InsertLast(entry));
        ASSERT_TRUE(list.InsertLast(entry));
        EXPECT_EQ(list.GetCount(), 3U);
        EXPECT_FALSE(list.IsFull());
        EXPECT_TRUE(list.Find(entry));
        // The action is the same in all three entries, so index 1 and not 0 shows that the trigger
        // counts in the comparison. Deleting then takes the entry at index 1 and leaves trigger1,
        // trigger2.
        EXPECT_EQ(list.GetIndex(entry), 1U);
        EXPECT_TRUE(list.Delete(entry));  // the first equal entry only
        EXPECT_EQ(list.GetCount(), 2U);
        EXPECT_TRUE(list.IsSorted(Sort_OrderAscending));
    }
    // The list still held two entries when the block ended. It and the local entry must have given
    // back their references, or the count would stay higher.
    EXPECT_EQ(action->getRefCount(), count);
}

}  // namespace
