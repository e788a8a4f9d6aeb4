// The container's deletion cascades over a small world built with its own
// add and hook operations; after every step the graph checker finds every
// id resolving and no emptied list left behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLIdeaMapCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "tests/gamedata/BadDataRecorder.h"
#include "tests/support/GameGraphCheck.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/TestSupport.h"

namespace {

using gdtest::GameGraphCheck;
using gdtest::GameWorld;

// The reference keeps an object readable after its database entry is deleted. The tests rely on
// this when they ask a deleted object for its id.
template <class T>
using Ref = tPersistentRef<T>;

template <class T>
Ref<T> Make()
{
    return Ref<T>(T::Create());
}

// A title with one node, location and view point holding three views:
//   v1 -> v2 (hot spot h1, own), v2 -> v1 (h2, own),
//   v3 -> v2 and v1 -> v3 (both the standard hot spot s);
// cursor c (named, image list [a1, a2]) in default-cursor slot 0, on h1,
// the idea icon's field 104, the character view and the explorable;
// the character view (character ch, asset list [a1], one trigger) on v1,
// the explorable (one trigger) on v2; a1 also in the location's list and
// a2 in the icon's list 102; variables owned by v2, the node and link
// v1 -> v2; one trigger on the title's list 107 and one on 115.
class GraphWorld : public ::testing::Test {
protected:
    // Builds from the top down, since an add or hook names the owner it goes under. A failed
    // ASSERT here ends the set-up, and gtest then skips the test body, so no test runs on half a
    // world.
    void SetUp() override
    {
        SLGameDataCLASS& gd = Gd();
        title = Make<SLTitleCLASS>();
        ASSERT_TRUE(gd.AddSLObject(title.m_pObject));
        title->SetName("Title", &gd);
        node = Make<SLNodeCLASS>();
        ASSERT_TRUE(gd.AddSLObject(node.m_pObject, title.m_pObject));
        node->SetName("Node", &gd);
        location = Make<SLLocationCLASS>();
        ASSERT_TRUE(gd.AddSLObject(location.m_pObject, node.m_pObject));
        viewPoint = Make<SLViewPointCLASS>();
        ASSERT_TRUE(gd.AddSLObject(viewPoint.m_pObject, location.m_pObject));
        // The loop goes over the addresses of the fixture's fields, so each new view lands in v1,
        // v2 or v3, and the view point's list ends up in that order.
        for (Ref<SLViewCLASS>* view : {&v1, &v2, &v3}) {
            *view = Make<SLViewCLASS>();
            ASSERT_TRUE(gd.AddSLObject(view->m_pObject, viewPoint.m_pObject));
        }
        v2->SetName("Hall", &gd);
        v1->SetDirection(1);
        v3->SetDirection(3);

        a1 = AddAsset("a1");
        a2 = AddAsset("a2");
        // AddAsset has already put a1 in the database, so this is a hook, which links a stored
        // object to one more owner. It is the location's only asset, which makes the location's
        // list go when a1 goes.
        ASSERT_TRUE(gd.HookSLObject(a1.m_pObject, location.m_pObject));

        cursor = Make<SLCursorCLASS>();
        ASSERT_TRUE(gd.AddSLObject(cursor.m_pObject));
        cursor->SetName("Hand", &gd);
        // The order a1, a2 matters: after a1 is deleted, a test expects a2 to be the first entry
        // left.
        ASSERT_TRUE(gd.HookSLObject(a1.m_pObject, cursor.m_pObject));
        ASSERT_TRUE(gd.HookSLObject(a2.m_pObject, cursor.m_pObject));
        defaultCursors = Make<SLDefaultCursorsCLASS>();
        ASSERT_TRUE(gd.AddSLObject(defaultCursors.m_pObject));
        ASSERT_TRUE(gd.HookSLObject(cursor.m_pObject, defaultCursors.m_pObject, 0));

        // OwnHotSpot runs as an argument, so the hot spot is stored and h1 is filled before AddNav
        // hooks it to the link.
        n12 = AddNav(*v1.m_pObject, *v2.m_pObject, OwnHotSpot(h1));
        n21 = AddNav(*v2.m_pObject, *v1.m_pObject, OwnHotSpot(h2));
        shared = Make<SLHotSpotCLASS>();
        // The rectangle differs from the 1, 2, 3, 4 of the links' own hot spots, so a copy of this
        // one can be told by its corners.
        shared->SetRect(RectCLASS(5, 6, 7, 8));
        stdList = Make<SLStdHotSpotListCLASS>();
        ASSERT_TRUE(gd.AddSLObject(stdList.m_pObject));
        // Membership in the standard list sets this hot spot apart from h1 and h2: it outlives the
        // links that use it.
        ASSERT_TRUE(gd.AddSLObject(shared.m_pObject, stdList.m_pObject));
        ASSERT_TRUE(gd.HookSLObject(cursor.m_pObject, shared.m_pObject));
        n32 = AddNav(*v3.m_pObject, *v2.m_pObject, shared.m_pObject);
        n13 = AddNav(*v1.m_pObject, *v3.m_pObject, shared.m_pObject);
        ASSERT_TRUE(gd.HookSLObject(cursor.m_pObject, h1.m_pObject));
        defaultHotSpots = Make<SLDefaultHotSpotsCLASS>();
        ASSERT_TRUE(gd.AddSLObject(defaultHotSpots.m_pObject));
        // Puts h1 in a default slot as well, so that deleting its link also has a slot to clear.
        ASSERT_TRUE(gd.HookSLObject(h1.m_pObject, defaultHotSpots.m_pObject, SLDefaultHotSpotsCLASS::Default_NavLeft));

        icon = Ref<SLIconCLASS>(SLIdeaIconCLASS::Create());
        ASSERT_TRUE(gd.AddSLObject(icon.m_pObject));
        ASSERT_TRUE(gd.HookSLObject(cursor.m_pObject, icon.m_pObject, SLIconCLASS::Tag_IconRolloverCursorId));
        ASSERT_TRUE(gd.HookSLObject(a2.m_pObject, icon.m_pObject, 102));

        character = Make<SLCharacterCLASS>();
        ASSERT_TRUE(gd.AddSLObject(character.m_pObject));
        charView = Make<SLCharViewCLASS>();
        ASSERT_TRUE(gd.AddSLObject(charView.m_pObject, v1.m_pObject));
        ASSERT_TRUE(gd.HookSLObject(character.m_pObject, charView.m_pObject));
        // The stash is a part of its owner and not a stored object, so the hook takes both: the
        // stash to change and the object it belongs to. Without an owner the hook stores nothing.
        ASSERT_TRUE(gd.HookSLObject(cursor.m_pObject, &charView->GetHotSpotStash(), charView.m_pObject));
        ASSERT_TRUE(gd.HookSLObject(a1.m_pObject, charView.m_pObject));
        AddTrigger(charView.m_pObject);
        explorable = Make<SLExplorableCLASS>();
        ASSERT_TRUE(gd.AddSLObject(explorable.m_pObject, v2.m_pObject));
        ASSERT_TRUE(gd.HookSLObject(cursor.m_pObject, &explorable->GetHotSpotStash(), explorable.m_pObject));
        AddTrigger(explorable.m_pObject);

        AddTrigger(title.m_pObject, SLTitleCLASS::Tag_TriggerListId);
        // Kept in a field because its action list will hold a single action, which lets a test see
        // what happens to a trigger whose last action is deleted.
        startup = AddTrigger(title.m_pObject, SLTitleCLASS::Tag_StartupTriggerListId);
        AddTrigger(v2.m_pObject);
        AddTrigger(n12.m_pObject);
        varView = values.AddVariable("seen", v2.m_pObject);
        varNode = values.AddVariable("visits", node.m_pObject);
        // The string hangs below the node's variable, so deleting the title has to reach down
        // through node and variable to leave no string behind.
        Ref<SLStringCLASS> text(SLStringCLASS::Create());
        ASSERT_TRUE(gd.AddSLObject(text.m_pObject, varNode.m_pObject));
        varNav = values.AddVariable("used", n12.m_pObject);

        // Actions: "Set view v2" stands in the lists of the start-up trigger
        // and of v3's trigger; v3's trigger also enables link v1 -> v2, adds
        // to the node's variable and plays a list holding a1.
        onV3 = AddTrigger(v3.m_pObject);
        // The record belongs to link v1 -> v2 and the enable action below names it by id, so
        // deleting the link has to take first the record and then the action that depends on it.
        enabled = Make<SLEnabledCLASS>();
        ASSERT_TRUE(gd.AddSLObject(enabled.m_pObject, n12.m_pObject));
        setView = Make<SLActionCLASS>();
        setView->SetViewId(v2->getID());
        setView->SetViewPointId(viewPoint->getID());
        // The first call stores the action in the start-up trigger's new list; the second finds it
        // stored and hooks the same object into v3's list. One action in two lists is what the
        // shared-action checks need.
        AddAction(*startup.m_pObject, setView.m_pObject);
        AddAction(*onV3.m_pObject, setView.m_pObject);
        enable = Make<SLActionCLASS>();
        enable->SetEnableRecord(enabled->getID());
        AddAction(*onV3.m_pObject, enable.m_pObject);
        statement = Make<SLActionCLASS>();
        statement->SetStatementOperand1(SLOperandCLASS(varNode->getID(), SLOperandCLASS::Kind_Variable));
        AddAction(*onV3.m_pObject, statement.m_pObject);
        play = Make<SLActionCLASS>();
        Ref<SLAssetRefListCLASS> played(Make<SLAssetRefListCLASS>());
        // The list is added under the action before the action itself is in the database;
        // AddAction stores the action afterwards.
        ASSERT_TRUE(gd.AddSLObject(played.m_pObject, play.m_pObject));
        ASSERT_TRUE(gd.HookSLObject(a1.m_pObject, played.m_pObject));
        AddAction(*onV3.m_pObject, play.m_pObject);

        // Dialogue on the character view: a conversation (list 102 holds a1)
        // and an idea map naming it and the idea icon. An interface layout
        // with one item (list [a2], cursor c), shown by v3's trigger.
        Ref<SLConversationListCLASS> talks(Make<SLConversationListCLASS>());
        // The conversation list is added under the character view first, then the conversation
        // under the list, so the view is the conversation's owner at one remove.
        ASSERT_TRUE(gd.AddSLObject(talks.m_pObject, charView.m_pObject));
        conversation = Make<SLConversationCLASS>();
        ASSERT_TRUE(gd.AddSLObject(conversation.m_pObject, talks.m_pObject));
        ASSERT_TRUE(gd.HookSLObject(a1.m_pObject, conversation.m_pObject, SLConversationCLASS::Tag_AssetRefList1));
        AddTrigger(conversation.m_pObject);
        ideaMap = Make<SLIdeaMapCLASS>();
        ASSERT_TRUE(gd.AddSLObject(ideaMap.m_pObject, charView.m_pObject));
        ASSERT_TRUE(gd.HookSLObject(conversation.m_pObject, ideaMap.m_pObject));
        ASSERT_TRUE(gd.HookSLObject(icon.m_pObject, ideaMap.m_pObject));
        layout = Make<SLIFaceLayoutCLASS>();
        ASSERT_TRUE(gd.AddSLObject(layout.m_pObject));
        item = Make<SLInterfaceItemCLASS>();
        ASSERT_TRUE(gd.AddSLObject(item.m_pObject, layout.m_pObject));
        ASSERT_TRUE(gd.HookSLObject(a2.m_pObject, item.m_pObject));
        ASSERT_TRUE(gd.HookSLObject(cursor.m_pObject, &item->GetHotSpotStash(), item.m_pObject));
        AddTrigger(item.m_pObject);
        show = Make<SLActionCLASS>();
        show->SetInterfaceLayout(layout->getID());
        AddAction(*onV3.m_pObject, show.m_pObject);
        // Checks the untouched world, so that a breach found later in a test comes from that
        // test's own steps.
        ExpectWhole();
    }

    SLGameDataCLASS& Gd() { return world.Data(); }

    void ExpectWhole()
    {
        // The checker returns one text for each breach. Comparing with an empty vector, instead of
        // asking whether it is empty, makes gtest print the texts on failure.
        EXPECT_EQ(GameGraphCheck(Gd()).Run(), std::vector<std::string>());
    }

    // Whether no object of the class has the id (any found is let go).
    bool GoneId(LONG classID, QuorID id)
    {
        const tPersistentRef<CQuorPersist> found(SLGameDataCLASS::FindObject(classID, id, &Gd()));
        return found.m_pObject == nullptr;
    }
    template <class T>
    bool Gone(const Ref<T>& object)
    {
        // Asks by the id the held object still carries, so it works after a deletion. It would say
        // nothing useful about an object that was never stored.
        return GoneId(object->getClassID(), object->getID());
    }

    size_t Count(LONG classID) { return qfObjectIds(&Gd(), classID).size(); }

    Ref<SLAssetRefCLASS> AddAsset(const char* name)
    {
        Ref<SLAssetRefCLASS> ref(Make<SLAssetRefCLASS>());
        // The helpers that return a value use EXPECT, because a gtest ASSERT contains a plain
        // return and compiles only in a function returning void.
        EXPECT_TRUE(Gd().AddSLObject(ref.m_pObject));
        ref->SetName(name, &Gd());
        return ref;
    }
    SLHotSpotCLASS* OwnHotSpot(Ref<SLHotSpotCLASS>& holder)
    {
        // The caller's field takes the reference and keeps the hot spot alive; the raw pointer
        // returned is just for passing on to AddNav.
        holder = Make<SLHotSpotCLASS>();
        holder->SetRect(RectCLASS(1, 2, 3, 4));
        EXPECT_TRUE(Gd().AddSLObject(holder.m_pObject));
        holder->SetName("spot", &Gd());
        return holder.m_pObject;
    }
    Ref<SLNavCLASS> AddNav(SLViewCLASS& from, SLViewCLASS& to, SLHotSpotCLASS* hotSpot)
    {
        Ref<SLNavCLASS> nav(Make<SLNavCLASS>());
        EXPECT_TRUE(Gd().AddSLObject(nav.m_pObject, &from));
        // The link is listed under the view it starts from, while the view it leads to is stored
        // as a bare id. That asymmetry is why deleting a destination has to reach links held by
        // other views.
        nav->SetDestViewDbId(to.getID());
        EXPECT_TRUE(Gd().HookSLObject(hotSpot, nav.m_pObject));
        return nav;
    }
    // The owner's type picks the AddSLObject overload. The tag matters for an owner with several
    // trigger lists, such as the title; the other owners here pass the default 0.
    template <class Owner>
    Ref<SLTriggerCLASS> AddTrigger(Owner* owner, ULONG tag = 0)
    {
        Ref<SLTriggerCLASS> trigger(Make<SLTriggerCLASS>());
        EXPECT_TRUE(Gd().AddSLObject(trigger.m_pObject, owner, tag));
        return trigger;
    }
    // Appends the action to the trigger's action list, made when it has
    // none.
    void AddAction(SLTriggerCLASS& trigger, SLActionCLASS* action)
    {
        Ref<SLActionListCLASS> list(trigger.GetActionList(&Gd()));
        if (list.m_pObject == nullptr) {
            list = Make<SLActionListCLASS>();
            EXPECT_TRUE(Gd().AddSLObject(list.m_pObject, &trigger));
        }
        // Id 0 marks an action not stored yet: adding it stores and lists it in one step. An
        // action that has an id is already in the database and is only hooked into this further
        // list.
        if (action->getID() == 0) {
            EXPECT_TRUE(Gd().AddSLObject(action, list.m_pObject));
        } else {
            EXPECT_TRUE(Gd().HookSLObject(action, list.m_pObject));
        }
    }
    bool Holds(SLTriggerCLASS& trigger, const SLActionCLASS& action)
    {
        // A trigger without a list holds no action, so a missing list gives false; findID answers
        // a negative index when the id is not in the list.
        Ref<SLActionListCLASS> list(trigger.GetActionList(&Gd()));
        return list.m_pObject != nullptr && list->GetStashList().GetPartRef().findID(action.getID()) >= 0;
    }

    // Declared before the values helper, which is built from it, and before the references.
    // Members are destroyed in reverse order, so the references are let go while the world still
    // exists.
    GameWorld                   world;
    gdtest::GameWorldValues     values{world};
    Ref<SLTitleCLASS>           title;
    Ref<SLNodeCLASS>            node;
    Ref<SLLocationCLASS>        location;
    Ref<SLViewPointCLASS>       viewPoint;
    Ref<SLViewCLASS>            v1, v2, v3;
    Ref<SLAssetRefCLASS>        a1, a2;
    Ref<SLCursorCLASS>          cursor;
    Ref<SLDefaultCursorsCLASS>  defaultCursors;
    Ref<SLDefaultHotSpotsCLASS> defaultHotSpots;
    Ref<SLHotSpotCLASS>         h1, h2, shared;
    Ref<SLStdHotSpotListCLASS>  stdList;
    Ref<SLNavCLASS>             n12, n21, n32, n13;
    Ref<SLIconCLASS>            icon;
    Ref<SLCharacterCLASS>       character;
    Ref<SLCharViewCLASS>        charView;
    Ref<SLExplorableCLASS>      explorable;
    Ref<SLVariableCLASS>        varView, varNode, varNav;
    Ref<SLTriggerCLASS>         startup, onV3;
    Ref<SLEnabledCLASS>         enabled;
    Ref<SLActionCLASS>          setView, enable, statement, play, show;
    Ref<SLConversationCLASS>    conversation;
    Ref<SLIdeaMapCLASS>         ideaMap;
    Ref<SLIFaceLayoutCLASS>     layout;
    Ref<SLInterfaceItemCLASS>   item;
};

TEST_F(GraphWorld, CheckerNamesEveryBreach)
{
    // Sets the two ids directly, past the container's add and hook operations, so that nothing
    // stops them from naming objects that do not exist.
    v3->SetNavListDbId(4000);
    h2->GetHotSpotStash().SetCursorDbId(4001, h2.m_pObject);
    gdtest::BadDataRecorder        quiet;
    const std::vector<std::string> breaches = GameGraphCheck(Gd()).Run();
    // The ASSERT on the size guards the indexing below: with fewer breaches, reading the second
    // entry would run past the end.
    ASSERT_EQ(breaches.size(), 2u);
    EXPECT_EQ(breaches[0], "class 43 id " + std::to_string(v3->getID()) + " links: 4000 names no object of its class");
    EXPECT_EQ(breaches[1],
              "class 57 id " + std::to_string(h2->getID()) + " cursor: 4001 names no object of its class");
}

TEST_F(GraphWorld, CheckerNamesAnEmptiedList)
{
    Ref<SLNav_ListCLASS> links(v2->GetNavList(&Gd()));
    // Takes the link out of the list itself and not through the container, which would have
    // deleted the list with its last entry. n21 is the only link from v2, so an empty list stays
    // behind for the checker to name.
    ASSERT_TRUE(qfListRemove(links->GetStashList(), n21->getID()));
    const std::vector<std::string> breaches = GameGraphCheck(Gd()).Run();
    ASSERT_EQ(breaches.size(), 1u);
    EXPECT_EQ(breaches[0], "class 43 id " + std::to_string(v2->getID()) + " links: " +
                               std::to_string(links->getID()) + " is an empty list");
}

TEST_F(GraphWorld, DeletingAViewTakesTheLinksLeadingToIt)
{
    // Read before the deletion, because the field is 0 afterwards and the id is needed to show
    // that the list object is gone too.
    const QuorID v3Links = v3->GetNavListDbId();
    Gd().DeleteSLObject(v2.m_pObject, viewPoint.m_pObject);
    ExpectWhole();
    // n12 and n32 lead to v2 and n21 starts from it, so all three go; the explorable and the
    // variable go because v2 owns them.
    EXPECT_TRUE(Gone(v2) && Gone(n12) && Gone(n32) && Gone(n21) && Gone(explorable) && Gone(varView));
    EXPECT_TRUE(Gone(h1) && Gone(h2));
    // The standard hot spot survives although n32 used it, and n13 stays because it joins v1 and
    // v3.
    EXPECT_FALSE(Gone(shared) || Gone(n13));
    EXPECT_EQ(v3->GetNavListDbId(), 0u);
    EXPECT_TRUE(GoneId(kSLNavListClass, v3Links));
    Ref<SLNav_ListCLASS> v1Links(v1->GetNavList(&Gd()));
    ASSERT_NE(v1Links.m_pObject, nullptr);
    // v1 had two links, n12 and n13; one is left, so its list stays, while the list of v3 held n32
    // alone and is deleted.
    EXPECT_EQ(v1Links->GetStashList().GetCount(), 1u);
    EXPECT_EQ(viewPoint->GetStashList().GetCount(), 2u);
    EXPECT_EQ(defaultHotSpots->GetHotSpotDbId(SLDefaultHotSpotsCLASS::Default_NavLeft), 0u);
    // The shared Set View action left both lists and the database once;
    // the start-up trigger's emptied list went with it.
    EXPECT_TRUE(Gone(setView) && Gone(enabled) && Gone(enable));
    // v3's trigger loses the action but keeps its list, which still holds others such as the
    // statement.
    EXPECT_FALSE(Holds(*onV3.m_pObject, *setView.m_pObject));
    EXPECT_EQ(startup->GetActionListId(), 0u);
    EXPECT_TRUE(Holds(*onV3.m_pObject, *statement.m_pObject));
    // Reopening checks the stored state and not only the objects in memory, so the view point is
    // looked up afresh instead of using the fixture's reference.
    world.Reopen();
    Ref<SLViewPointCLASS> reread = world.Find<SLViewPointCLASS>(kSLViewPointClass, viewPoint->getID());
    EXPECT_EQ(reread->GetStashList().GetCount(), 2u);
    ExpectWhole();
}

TEST_F(GraphWorld, DeletingALinkKeepsAStandardHotSpot)
{
    // n32 is the only link from v3, so its list goes with it. The hot spot stays, being a standard
    // one that n13 uses as well.
    Gd().DeleteSLObject(n32.m_pObject, v3.m_pObject);
    ExpectWhole();
    EXPECT_TRUE(Gone(n32));
    EXPECT_FALSE(Gone(shared));
    EXPECT_EQ(v3->GetNavListDbId(), 0u);
    Gd().DeleteSLObject(n12.m_pObject, v1.m_pObject);
    ExpectWhole();
    // h1 belongs to this link alone and goes with it, as do its variable and its enabled record;
    // the enable action follows because it names that record.
    EXPECT_TRUE(Gone(n12) && Gone(h1) && Gone(varNav) && Gone(enabled) && Gone(enable));
    // The Set View action names view v2, which still exists, so deleting a link that leads there
    // does not touch it.
    EXPECT_TRUE(Holds(*onV3.m_pObject, *setView.m_pObject));
    EXPECT_NE(v1->GetNavListDbId(), 0u);
}

TEST_F(GraphWorld, DeletingAnAssetReferenceSweepsItsOwners)
{
    const QuorID locationList = location->GetAssetRefListDbId();
    Gd().DeleteSLObject(a1.m_pObject);
    ExpectWhole();
    EXPECT_TRUE(Gone(a1));
    // The location, the character view, the play action and the conversation each had a1 as the
    // single entry of a list, so each list is deleted and its owner's id set to 0.
    EXPECT_EQ(location->GetAssetRefListDbId(), 0u);
    EXPECT_TRUE(GoneId(kSLAssetRefListClass, locationList));
    EXPECT_EQ(charView->GetAssetRefListDbId(), 0u);
    EXPECT_EQ(play->GetAssetList().GetValue(), 0u);
    EXPECT_EQ(conversation->GetAssetRefList1DbId(), 0u);
    // The action itself survives without its list and still answers that it is an asset action.
    EXPECT_EQ(play->GetActionType(), ULONG(SLActionCLASS::ActionType_Asset));
    Ref<SLAssetRefListCLASS> images(cursor->GetAssetRefList(&Gd()));
    ASSERT_NE(images.m_pObject, nullptr);
    // The cursor's list held a1 and a2, so it stays and a2 moves to the front. Deleting a2 below
    // empties it, together with the lists of the icon and the interface item.
    EXPECT_EQ(qfListFirstId(images->GetStashList()), a2->getID());
    Gd().DeleteSLObject(a2.m_pObject);
    ExpectWhole();
    EXPECT_EQ(cursor->GetAssetRefListId(), 0u);
    EXPECT_EQ(icon->GetAssetRefList1DbId(), 0u);
    EXPECT_EQ(item->GetAssetRefListDbId(), 0u);
}

TEST_F(GraphWorld, DeletingACursorClearsEveryHolder)
{
    // Taken before the deletion so that the cursor's image list can be looked up afterwards.
    const QuorID images = cursor->GetAssetRefListId();
    Gd().DeleteSLObject(cursor.m_pObject);
    ExpectWhole();
    EXPECT_TRUE(Gone(cursor));
    // From here on each place where the set-up hooked the cursor is checked: the default slot, two
    // hot spots, the icon's field and the three embedded stashes.
    EXPECT_EQ(defaultCursors->GetCursorId(0), 0u);
    EXPECT_EQ(h1->GetCursorDbId(), 0u);
    EXPECT_EQ(shared->GetCursorDbId(), 0u);
    EXPECT_EQ(icon->GetIconRolloverCursorDbId(), 0u);
    EXPECT_EQ(charView->GetHotSpotStash().GetCursorDbId(), 0u);
    EXPECT_EQ(explorable->GetHotSpotStash().GetCursorDbId(), 0u);
    EXPECT_EQ(item->GetHotSpotStash().GetCursorDbId(), 0u);
    EXPECT_TRUE(GoneId(kSLAssetRefListClass, images));
    // The image list belonged to the cursor, but the assets in it are shared with other owners and
    // stay.
    EXPECT_FALSE(Gone(a1) || Gone(a2));
}

TEST_F(GraphWorld, DeletingASharedHotSpotGivesEachLinkACopy)
{
    // The null pointer is cast so that the compiler can choose the overload for standard lists; no
    // particular list is named, and the hot spot still leaves the one that held it.
    Gd().DeleteSLObject(shared.m_pObject, static_cast<SLStdHotSpotListCLASS*>(nullptr));
    ExpectWhole();
    EXPECT_TRUE(Gone(shared));
    // A standard list may stand empty: it is neither deleted nor named by the checker, unlike the
    // emptied lists of an owner.
    EXPECT_TRUE(stdList->GetStashList().IsEmpty());
    const QuorID copy32 = n32->GetHotSpotDbId();
    const QuorID copy13 = n13->GetHotSpotDbId();
    EXPECT_NE(copy32, 0u);
    EXPECT_NE(copy13, 0u);
    // n32 and n13 shared one hot spot; now each has its own, so a later change to one link's area
    // cannot reach the other.
    EXPECT_NE(copy32, copy13);
    for (const QuorID id : {copy32, copy13}) {
        Ref<SLHotSpotCLASS> copy = world.Find<SLHotSpotCLASS>(kSLHotSpotClass, id);
        ASSERT_NE(copy.m_pObject, nullptr);
        // The copy takes over the rectangle and the cursor given to the shared hot spot in the
        // set-up, and has no name, as the original had none.
        EXPECT_EQ(copy->GetRect(), SLRectCLASS(RectCLASS(5, 6, 7, 8)));
        EXPECT_EQ(copy->GetCursorDbId(), cursor->getID());
        EXPECT_EQ(copy->GetNameDbId(), 0u);
    }
}

TEST_F(GraphWorld, DeletingACharacterTakesItsViews)
{
    Gd().DeleteSLObject(character.m_pObject);
    ExpectWhole();
    // The character view names the character and goes with it, taking the conversation and the
    // idea map below it. It was the only one on v1, so v1's list of character views goes as well.
    EXPECT_TRUE(Gone(character) && Gone(charView) && Gone(conversation) && Gone(ideaMap));
    EXPECT_EQ(v1->GetCharViewListDbId(), 0u);
    EXPECT_FALSE(Gone(a1));
}

TEST_F(GraphWorld, DeletingAnIconClearsItsLists)
{
    Gd().DeleteSLObject(icon.m_pObject);
    ExpectWhole();
    EXPECT_TRUE(Gone(icon));
    // The idea map is not deleted with the icon it names; its icon id is set to 0 instead.
    EXPECT_EQ(ideaMap->GetIdeaIconDbId(), 0u);
    EXPECT_FALSE(Gone(a2) || Gone(cursor));
}

TEST_F(GraphWorld, DeletingTheTitleTakesEverythingBelowIt)
{
    // Counted beforehand, so that the check below tests a difference and does not depend on other
    // lists in the world.
    const size_t triggerLists = Count(kSLTriggerListClass);
    Gd().DeleteSLObject(title.m_pObject);
    ExpectWhole();
    EXPECT_TRUE(Gone(title) && Gone(node) && Gone(location) && Gone(viewPoint) && Gone(varNode));
    EXPECT_TRUE(Gone(statement) && Gone(setView) && Gone(enable));
    for (const LONG classID : {kSLViewClass, kSLNavClass, kSLNavListClass, kSLCharViewClass, kSLExplorableClass})
        EXPECT_EQ(Count(classID), 0u) << classID;
    EXPECT_EQ(Count(kSLStringClass), 0u);
    // The set-up makes nine trigger lists: two on the title and one each on v2, v3, link v1 -> v2,
    // the character view, the explorable, the conversation and the interface item. The item
    // belongs to the layout, which is not below the title, so its list stays and eight go.
    EXPECT_EQ(Count(kSLTriggerListClass), triggerLists - 8);
    // The links using it are gone, but the hot spot belongs to the standard list, which does not
    // hang below the title.
    EXPECT_FALSE(Gone(shared));
    world.Reopen();
    ExpectWhole();
}

TEST_F(GraphWorld, DeletingTheLastTriggerDeletesTheList)
{
    // v2 has one trigger from the set-up, so this one makes two: deleting it leaves the list with
    // one entry, and deleting the other then takes the list.
    Ref<SLTriggerCLASS> second(Make<SLTriggerCLASS>());
    ASSERT_TRUE(Gd().AddSLObject(second.m_pObject, v2.m_pObject));
    Ref<SLTriggerListCLASS> list(v2->GetTriggerList(0, &Gd()));
    // The set-up keeps no reference to v2's trigger, so its id is read from the list while it
    // still comes first.
    const QuorID            first = qfListFirstId(list->GetStashList());
    ASSERT_EQ(list->GetStashList().GetCount(), 2u);
    Gd().DeleteSLObject(second.m_pObject, v2.m_pObject);
    ExpectWhole();
    EXPECT_EQ(list->GetStashList().GetCount(), 1u);
    Ref<SLTriggerCLASS> firstTrigger = world.Find<SLTriggerCLASS>(kSLTriggerClass, first);
    Gd().DeleteSLObject(firstTrigger.m_pObject, v2.m_pObject);
    ExpectWhole();
    EXPECT_EQ(v2->GetTriggerListDbId(), 0u);
    EXPECT_TRUE(Gone(list) && Gone(firstTrigger));
}

// An entry naming nothing is dropped and reported; the deletion ends.
TEST_F(GraphWorld, ADanglingEntryEndsTheCascade)
{
    // Writes a second entry for v3 straight into the list, as HookSLObject refuses to list a view
    // twice. The list is now v3, v1, v2, v3, and deleting v3 takes out one of its entries, leaving
    // the other to name nothing.
    ASSERT_TRUE(viewPoint->GetStashList().GetPartRef().insertAt(0, v3.m_pObject));
    Gd().DeleteSLObject(v3.m_pObject, viewPoint.m_pObject);
    // Set up after v3's deletion, so the single report expected below comes from deleting the view
    // point.
    gdtest::BadDataRecorder reports;
    Gd().DeleteSLObject(viewPoint.m_pObject, location.m_pObject);
    EXPECT_EQ(gdtest::BadDataRecorder::Reports(), std::vector<std::string>{"list entry " + std::to_string(v3->getID())});
    ExpectWhole();
    EXPECT_TRUE(Gone(v1) && Gone(v2) && Gone(viewPoint));
}

}  // namespace

namespace {

// A trigger's deletion takes its action list and the actions only it held.
TEST_F(GraphWorld, DeletingATriggerTakesItsActions)
{
    // Read first, because the list is to be looked up by its id once the trigger is gone.
    const QuorID list = onV3->GetActionListId();
    Gd().DeleteSLObject(onV3.m_pObject, v3.m_pObject);
    ExpectWhole();
    EXPECT_TRUE(Gone(onV3) && Gone(statement) && Gone(enable) && Gone(play));
    EXPECT_TRUE(GoneId(kSLActionListClass, list));
    // The Set View action also stands in the start-up trigger's list and so survives; the enabled
    // record belongs to the link and not to the action that names it.
    EXPECT_FALSE(Gone(setView) || Gone(enabled));
    EXPECT_TRUE(Holds(*startup.m_pObject, *setView.m_pObject));
}

}  // namespace

namespace {

// The ids of the list's entries in order.
template <class T>
std::vector<QuorID> Ids(tStashList<T>& list)
{
    std::vector<QuorID> ids;
    for (LONG i = 0; i < LONG(list.GetCount()); ++i)
        ids.push_back(list.GetPartRef().getIDAt(i));
    return ids;
}

// Hooking at an index: 0 puts the child first, n gives it index n, and -1
// or an index past the end appends.
TEST_F(GraphWorld, HookingAtAnIndex)
{
    struct Case {
        LONG   index;
        size_t position;
    };
    // The cases build on each other, starting from v1, v2, v3. Index 0 gives four entries and
    // index 1 gives five; -1 then appends at position 5 and 99 at position 6, and index 5 inserts
    // before those two appended ones.
    const Case cases[] = {{0, 0}, {1, 1}, {-1, 5}, {99, 6}, {5, 5}};
    for (const Case& c : cases) {
        Ref<SLViewCLASS> view(Make<SLViewCLASS>());
        // Stores the view without any owner, so that the hook on the next line alone decides its
        // place.
        ASSERT_TRUE(Gd().AddToDatabase(view.m_pObject));
        ASSERT_TRUE(Gd().HookSLObject(view.m_pObject, viewPoint.m_pObject, c.index)) << c.index;
        const std::vector<QuorID> ids = Ids(viewPoint->GetStashList());
        ASSERT_LT(c.position, ids.size());
        EXPECT_EQ(ids[c.position], view->getID()) << c.index;
        EXPECT_FALSE(Gd().HookSLObject(view.m_pObject, viewPoint.m_pObject, 0)) << "hooked twice";
    }
    ExpectWhole();
    // The order is compared before and after reopening, since positions must survive being stored,
    // not just the set of ids.
    const std::vector<QuorID> before = Ids(viewPoint->GetStashList());
    world.Reopen();
    Ref<SLViewPointCLASS> reread = world.Find<SLViewPointCLASS>(kSLViewPointClass, viewPoint->getID());
    EXPECT_EQ(Ids(reread->GetStashList()), before);
}

// Asset references go into a list at a position (past the end appends).
TEST_F(GraphWorld, AssetReferencesAtAPosition)
{
    // Added without an owner, which is why emptying it later does not delete it.
    Ref<SLAssetRefListCLASS> list(Make<SLAssetRefListCLASS>());
    ASSERT_TRUE(Gd().AddSLObject(list.m_pObject));
    Ref<SLAssetRefCLASS> a3 = AddAsset("a3");
    ASSERT_TRUE(Gd().HookSLObject(a1.m_pObject, list.m_pObject));
    ASSERT_TRUE(Gd().HookSLObject(a2.m_pObject, list.m_pObject, 0));
    ASSERT_TRUE(Gd().HookSLObject(a3.m_pObject, list.m_pObject, 99));
    // Traced: a1; then a2, a1; then a2, a1, a3, as 99 is past the end; then a2, a3, a1, a3. Unlike
    // a view in a view point, an asset may stand in a list twice.
    ASSERT_TRUE(Gd().HookSLObject(a3.m_pObject, list.m_pObject, 1));
    EXPECT_EQ(Ids(list->GetStashList()), (std::vector<QuorID>{a2->getID(), a3->getID(), a1->getID(), a3->getID()}));
    // Unhooking from the list itself leaves it, even empty.
    for (SLAssetRefCLASS* ref : {a1.m_pObject, a2.m_pObject, a3.m_pObject, a3.m_pObject})
        Gd().UnhookSLObject(ref, list.m_pObject);
    // a3 was unhooked twice because each call takes out one entry.
    EXPECT_TRUE(list->GetStashList().IsEmpty());
    EXPECT_FALSE(Gone(list));
    // Unhooking the last one from an owner deletes the owner's list.
    const QuorID locationList = location->GetAssetRefListDbId();
    Gd().UnhookSLObject(a1.m_pObject, location.m_pObject);
    EXPECT_EQ(location->GetAssetRefListDbId(), 0u);
    EXPECT_TRUE(GoneId(kSLAssetRefListClass, locationList));
    // The tag chooses the icon's field. 104 is the rollover cursor and takes no asset, so the hook
    // is refused; 105 is an asset list, which is made on this first hook.
    EXPECT_FALSE(Gd().HookSLObject(a1.m_pObject, icon.m_pObject, 104));
    ASSERT_TRUE(Gd().HookSLObject(a1.m_pObject, icon.m_pObject, 105));
    EXPECT_NE(icon->GetAssetRefList3DbId(), 0u);
    ExpectWhole();
}

// Slots: hooks outside 0-2 answer FALSE and change nothing; an unhook
// without an object clears the slot everywhere, slot 2 only where it
// holds the cursor.
TEST_F(GraphWorld, CursorAndHotSpotSlots)
{
    Ref<SLCursorCLASS> other(Make<SLCursorCLASS>());
    ASSERT_TRUE(Gd().AddSLObject(other.m_pObject));
    ASSERT_TRUE(Gd().HookSLObject(other.m_pObject, defaultCursors.m_pObject, 1));
    EXPECT_FALSE(Gd().HookSLObject(other.m_pObject, defaultCursors.m_pObject, 3));
    EXPECT_FALSE(Gd().HookSLObject(h2.m_pObject, defaultHotSpots.m_pObject, 7));
    // Slot 9 does not exist, so the cursor keeps its place in slot 1.
    Gd().UnhookSLObject(other.m_pObject, defaultCursors.m_pObject, 9);
    EXPECT_EQ(defaultCursors->GetCursorId(1), other->getID());
    // Slot 2 with no object given goes by the cursor and not by the number: slot 1 holds this
    // cursor and is cleared, slot 0 holds another one and stays.
    Gd().UnhookSLObject(other.m_pObject, static_cast<SLDefaultCursorsCLASS*>(nullptr), 2);
    EXPECT_EQ(defaultCursors->GetCursorId(0), cursor->getID());
    EXPECT_EQ(defaultCursors->GetCursorId(1), 0u);
    // Hooked again so that the next unhook has something in slot 1 to leave alone.
    ASSERT_TRUE(Gd().HookSLObject(other.m_pObject, defaultCursors.m_pObject, 1));
    // Slot 0 without an object is cleared whatever it holds: here the set-up's cursor goes,
    // although the call names the other one.
    Gd().UnhookSLObject(other.m_pObject, static_cast<SLDefaultCursorsCLASS*>(nullptr), 0);
    EXPECT_EQ(defaultCursors->GetCursorId(0), 0u);
    EXPECT_EQ(defaultCursors->GetCursorId(1), other->getID());
    EXPECT_FALSE(Gd().HookSLObject(other.m_pObject, icon.m_pObject, 105));
    // This tag names a different field from the one the cursor was hooked to, so the icon's
    // rollover cursor stays.
    Gd().UnhookSLObject(cursor.m_pObject, icon.m_pObject, SLIconCLASS::Tag_RolloverCursorId);
    EXPECT_EQ(icon->GetIconRolloverCursorDbId(), cursor->getID());
    // h2 was refused slot 7 above and stands in no slot; slot 0 has to read 0 afterwards all the
    // same.
    Gd().UnhookSLObject(h2.m_pObject, static_cast<SLDefaultHotSpotsCLASS*>(nullptr), 0);
    EXPECT_EQ(defaultHotSpots->GetHotSpotDbId(0), 0u);
    ExpectWhole();
}

// Owner lookups: the run-time reference first, else the first owner in
// scan order whose list holds the object.
TEST_F(GraphWorld, OwnerLookups)
{
    Ref<SLViewPointCLASS> second(Make<SLViewPointCLASS>());
    ASSERT_TRUE(Gd().AddSLObject(second.m_pObject, location.m_pObject));
    // v1 now stands in the lists of two view points, so the lookup has a choice to make; the first
    // one in scan order wins.
    ASSERT_TRUE(Gd().HookSLObject(v1.m_pObject, second.m_pObject));
    Ref<SLViewPointCLASS> owner(Gd().FindOwner(v1.m_pObject));
    EXPECT_EQ(owner.m_pObject, viewPoint.m_pObject);
    // The run-time reference outranks the lists: the answer changes to the second view point while
    // both lists stay as they were.
    v1->SetViewPoint(second.m_pObject);
    owner = Ref<SLViewPointCLASS>(Gd().FindOwner(v1.m_pObject));
    EXPECT_EQ(owner.m_pObject, second.m_pObject);
    // Cleared again, so the lookups that follow go by the stored lists.
    v1->SetViewPoint(nullptr);

    struct Case {
        // A pointer to a member function lets one table drive the different lookups, which share
        // the same parameters and result.
        QuorID (SLGameDataCLASS::*lookup)(LONG, QuorID);
        LONG   classID;
        QuorID id;
        QuorID owner;
    };
    const Case cases[] = {
        {&SLGameDataCLASS::GetLocationOwnerDbId, kSLLocationClass, location->getID(), node->getID()},
        {&SLGameDataCLASS::GetLocationOwnerDbId, kSLNodeClass, location->getID(), 0},
        {&SLGameDataCLASS::GetViewPointOwnerDbId, kSLViewPointClass, second->getID(), location->getID()},
        {&SLGameDataCLASS::GetViewOwnerDbId, kSLViewClass, v3->getID(), viewPoint->getID()},
        {&SLGameDataCLASS::GetViewOwnerDbId, kSLCharacterClass, v3->getID(), 0},
        {&SLGameDataCLASS::GetViewOwnerDbId, kSLViewClass, 9999, 0},
        {&SLGameDataCLASS::GetOwnerViewDbId, kSLNavClass, n32->getID(), v3->getID()},
        {&SLGameDataCLASS::GetOwnerViewDbId, kSLCharViewClass, charView->getID(), v1->getID()},
        {&SLGameDataCLASS::GetOwnerViewDbId, kSLExplorableClass, explorable->getID(), v2->getID()},
        {&SLGameDataCLASS::GetOwnerViewDbId, kSLViewClass, v1->getID(), 0},
    };
    // A class that the lookup does not serve gives 0 even with a valid id, as with the location's
    // id under the node class; so does an id that is in no list, such as 9999.
    for (const Case& c : cases)
        EXPECT_EQ((Gd().*c.lookup)(c.classID, c.id), c.owner) << c.classID << " " << c.id;
    EXPECT_EQ(Gd().GetVariableDbId(n12.m_pObject), varNav->getID());
    EXPECT_EQ(Gd().GetVariableDbId(v1.m_pObject), 0u);
    EXPECT_EQ(Gd().GetEnabledDbId(n12.m_pObject), enabled->getID());
    EXPECT_EQ(Gd().GetEnabledDbId(n21.m_pObject), 0u);
    EXPECT_EQ(Gd().FindEnabled(nullptr), nullptr);
}

// Orphans are parked under the node: views share one filler view point,
// each link and asset list gets a view of its own, each trigger list a
// view point of its own.
TEST_F(GraphWorld, ParkingOrphans)
{
    // The lost objects are stored without an owner, which is the state the parking calls start
    // from. Two views are used to show that both end up in the same filler view point.
    Ref<SLViewCLASS> lost1(Make<SLViewCLASS>());
    Ref<SLViewCLASS> lost2(Make<SLViewCLASS>());
    ASSERT_TRUE(Gd().AddToDatabase(lost1.m_pObject) && Gd().AddToDatabase(lost2.m_pObject));
    Gd().HookOrphanedView(lost1.m_pObject, node.m_pObject);
    Gd().HookOrphanedView(lost2.m_pObject, node.m_pObject);
    Ref<SLNavCLASS> lostNav(Make<SLNavCLASS>());
    ASSERT_TRUE(Gd().AddToDatabase(lostNav.m_pObject));
    Gd().HookOrphanedNav(lostNav.m_pObject, node.m_pObject);
    Ref<SLTriggerListCLASS> lostTriggers(Make<SLTriggerListCLASS>());
    ASSERT_TRUE(Gd().AddToDatabase(lostTriggers.m_pObject));
    Ref<SLTriggerCLASS> trigger(Make<SLTriggerCLASS>());
    ASSERT_TRUE(Gd().AddToDatabase(trigger.m_pObject));
    // The list gets a trigger before it is parked, so that it is not an empty list when the
    // checker runs.
    ASSERT_TRUE(Gd().HookSLObject(trigger.m_pObject, lostTriggers.m_pObject));
    Gd().HookOrphanedTriggerList(lostTriggers.m_pObject, node.m_pObject);
    Ref<SLAssetRefListCLASS> lostAssets(Make<SLAssetRefListCLASS>());
    ASSERT_TRUE(Gd().AddSLObject(lostAssets.m_pObject));
    ASSERT_TRUE(Gd().HookSLObject(a2.m_pObject, lostAssets.m_pObject));
    Gd().HookOrphanedAssetRefList(lostAssets.m_pObject, node.m_pObject);
    ExpectWhole();

    // Location name -> names of its view points -> names of their views.
    std::vector<std::string> tree;
    auto                     text = [](const StrNullCLASS& str) { return std::string(static_cast<const CHAR*>(str)); };
    for (const QuorID idLocation : Ids(node->GetStashList())) {
        Ref<SLLocationCLASS> loc = world.Find<SLLocationCLASS>(kSLLocationClass, idLocation);
        std::string          line = text(loc->GetName(&Gd())) + ":";
        for (const QuorID idPoint : Ids(loc->GetStashList())) {
            Ref<SLViewPointCLASS> point = world.Find<SLViewPointCLASS>(kSLViewPointClass, idPoint);
            // Shows each view point as its name and its number of views, so Filler[2] is a filler
            // view point with two views.
            line += " " + text(point->GetName(&Gd())) + "[" + std::to_string(point->GetStashList().GetCount()) + "]";
        }
        tree.push_back(line);
    }
    const std::string lists = std::to_string(lostTriggers->getID());
    // The first line is the set-up's own location, unnamed, with its unnamed view point and three
    // views. The parked trigger list hangs on a view point that bears its id and has no views,
    // hence the 0.
    EXPECT_EQ(tree, (std::vector<std::string>{": [3]", "Orphaned Views: Filler[2]", "Orphaned Navs: Filler[1]",
                                              "Orphaned Trigger Lists: Trigger List # " + lists + "[0]",
                                              "Orphaned Asset Lists: Filler[1]"}));
    EXPECT_EQ(Gd().GetOwnerViewDbId(kSLNavClass, lostNav->getID()) != 0, true);
    Ref<SLViewCLASS> navView(Gd().FindOwner(lostNav.m_pObject));
    // The view made for a parked link is named after the link's id, so a person can tell which
    // link it holds.
    EXPECT_EQ(text(navView->GetName(&Gd())), "Nav # " + std::to_string(lostNav->getID()));
}

// The title's start place: null arguments store 0 in the hook and are
// left alone in the unhook.
TEST_F(GraphWorld, StartPlace)
{
    ASSERT_TRUE(Gd().HookSLObject(node.m_pObject, nullptr, viewPoint.m_pObject, v1.m_pObject, title.m_pObject));
    EXPECT_EQ(title->GetStartNodeDbId(), node->getID());
    EXPECT_EQ(title->GetStartLocationDbId(), 0u);
    // Only the view is given, so only the start view becomes 0; the start view point set above
    // stays, as the next check shows.
    Gd().UnhookSLObject(nullptr, nullptr, nullptr, v1.m_pObject, title.m_pObject);
    EXPECT_EQ(title->GetStartViewDbId(), 0u);
    EXPECT_EQ(title->GetStartViewPointDbId(), viewPoint->getID());
    EXPECT_FALSE(Gd().HookSLObject(node.m_pObject, nullptr, nullptr, nullptr, nullptr));
    // The title still names this view point as its start, so the check afterwards also covers the
    // clearing of that id.
    Gd().DeleteSLObject(viewPoint.m_pObject, location.m_pObject);
    ExpectWhole();
}

}  // namespace

namespace {

// A layout's deletion takes its items, their lists and the Interface
// actions naming it.
TEST_F(GraphWorld, DeletingALayoutTakesItsItemsAndActions)
{
    // Read while the item is still stored, to show later that its asset list went too.
    const QuorID items = item->GetAssetRefListDbId();
    Gd().DeleteSLObject(layout.m_pObject);
    ExpectWhole();
    // The show action names the layout by id and goes with it, although it stands in the list of
    // v3's trigger, which keeps its other actions.
    EXPECT_TRUE(Gone(layout) && Gone(item) && Gone(show));
    EXPECT_TRUE(GoneId(kSLAssetRefListClass, items));
    EXPECT_TRUE(Holds(*onV3.m_pObject, *statement.m_pObject));
    EXPECT_FALSE(Gone(a2));
}

TEST_F(GraphWorld, DialogueOwners)
{
    // The conversation is listed in a conversation list, yet the owner found is the character view
    // above that list.
    Ref<SLCharViewCLASS> owner(Gd().FindOwner(conversation.m_pObject));
    EXPECT_EQ(owner.m_pObject, charView.m_pObject);
    Ref<SLIFaceLayoutCLASS> itemOwner(Gd().FindOwner(item.m_pObject));
    EXPECT_EQ(itemOwner.m_pObject, layout.m_pObject);
    // An inventory object fits the same reference type as the idea icon, so the call compiles and
    // the refusal has to come at run time.
    Ref<SLIconCLASS> inventory(SLInventoryCLASS::Create());
    ASSERT_TRUE(Gd().AddSLObject(inventory.m_pObject));
    EXPECT_FALSE(Gd().HookSLObject(inventory.m_pObject, ideaMap.m_pObject));
}

}  // namespace

namespace {

// Unhooking a hot spot from every standard list reports each list that
// does not hold it and goes on.
TEST_F(GraphWorld, UnhookingAHotSpotFromEveryStandardList)
{
    // A second standard list without the hot spot: going through both lists has to empty one and
    // report the other.
    Ref<SLStdHotSpotListCLASS> other(Make<SLStdHotSpotListCLASS>());
    ASSERT_TRUE(Gd().AddSLObject(other.m_pObject));
    testsupport::ExpectAsserts asserts;
    Gd().UnhookSLObject(shared.m_pObject, static_cast<SLStdHotSpotListCLASS*>(nullptr));
    // One report for two lists: only the new one fails to hold the hot spot. The ASSERT also
    // guards the indexing on the next line.
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reports()[0].expression, "pstlsHotSpot->Delete(*pHotSpotUnhook)");
    EXPECT_TRUE(stdList->GetStashList().IsEmpty());
    // A stash hook without an owner stores nothing and still answers TRUE.
    SLHotSpotStashCLASS stash;
    EXPECT_TRUE(Gd().HookSLObject(cursor.m_pObject, &stash, nullptr));
    EXPECT_EQ(stash.GetCursorDbId(), 0u);
    ExpectWhole();
}

}  // namespace

namespace {

// A parking location without a view point parks nothing.
TEST_F(GraphWorld, AParkingLocationWithoutAViewPointParksNothing)
{
    Ref<SLLocationCLASS> parking(Make<SLLocationCLASS>());
    ASSERT_TRUE(Gd().AddSLObject(parking.m_pObject, node.m_pObject));
    // Parking looks for its location by this name. Finding one that has no view point leads it to
    // a place where a view cannot be hung.
    parking->SetName("Orphaned Views", &Gd());
    Ref<SLViewCLASS> lost(Make<SLViewCLASS>());
    ASSERT_TRUE(Gd().AddToDatabase(lost.m_pObject));
    testsupport::ExpectAsserts asserts;
    Gd().HookOrphanedView(lost.m_pObject, node.m_pObject);
    EXPECT_EQ(asserts.Count(), 1u);
    // The set-up's location and this one make two, so no second parking location was made in its
    // stead.
    EXPECT_EQ(node->GetStashList().GetCount(), 2u);
    EXPECT_TRUE(parking->GetStashList().IsEmpty());
    // The lost view is still stored without an owner, which the checker does not count as a
    // breach.
    EXPECT_EQ(GameGraphCheck(Gd()).Run(), std::vector<std::string>());
}

}  // namespace
