#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/app/EngineActionCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "tests/engine/ActionTestSupport.h"

namespace {

using actiontest::ActionWorld;
using actiontest::DataObject;
using actiontest::Perform;
using actiontest::RecordingServices;
using kerneltest::RecordingHost;

// A world whose current view (live as kind 4) has links, a second view
// that is not on screen, and an enable state opened over it. Objects of
// any class are made by their class's factory.
class EnableWorld {
public:
    EnableWorld()
    {
        services.enableState = &state;
        title = w.places.AddTitle("t");
        node = w.places.AddNode(*title.m_pObject, "n");
        location = w.places.AddLocation(*node.m_pObject, "l");
        viewPoint = w.places.AddViewPoint(*location.m_pObject, "p");
        view = w.places.AddView(*viewPoint.m_pObject, 1);
        other = w.places.AddView(*viewPoint.m_pObject, 2);
    }
    ~EnableWorld() { state.Close(); }

    // A stored object of the class with an enable record in the state.
    template <class T = CQuorPersist>
    tPersistentRef<T> AddTarget(LONG lClassID, Boolean bEnabled)
    {
        for (const SLGameDataClassEntry& entry : GetGameDataClassTable()) {
            if (entry.classID != lClassID)
                continue;
            tPersistentRef<T> object(dynamic_cast<T*>(entry.pfnFactory()));
            w.world.Add(object.m_pObject);
            records[object->getID()] = w.actions.AddEnabled(*object.m_pObject, bEnabled)->getID();
            return object;
        }
        ADD_FAILURE() << lClassID;
        return tPersistentRef<T>();
    }
    // Opens the state and makes the current view live.
    void Start()
    {
        ASSERT_TRUE(state.Init());
        kerneltest::MakeLive(*services.Make(Kind_View, view.m_pObject), kernel.controller);
    }
    EngineElementCLASS* EngineView() { return kernel.controller.GetFirstOfKind(Kind_View); }
    // A live element of the kind over the object, shown or not.
    EngineElementCLASS* Live(LONG lKind, CQuorPersist* pObject, Boolean bShown)
    {
        EngineElementCLASS* pElement = services.Make(lKind, pObject);
        kerneltest::MakeLive(*pElement, kernel.controller);
        pElement->SetShown(bShown);
        return pElement;
    }
    // Performs an Enable action for the target's record; answers the
    // messages posted between the action's own start and release.
    std::string Enable(const CQuorPersist& target, Boolean bEnable)
    {
        tPersistentRef<SLActionCLASS> action = w.Add(SLActionCLASS::ActionType_Enable);
        action->SetEnableRecord(records.at(target.getID()));
        action->SetEnableFlag(bEnable ? 1 : 0);
        EngineActionCLASS engineAction(ctx, action.m_pObject, w.trigger.m_pObject);
        std::string       text = Perform(engineAction);
        EXPECT_EQ(text.substr(0, 5), "12:23");
        EXPECT_EQ(text.substr(text.size() - 4), "1:23");
        text = text.substr(5, text.size() - 9);
        return text.empty() ? text : text.substr(1, text.size() - 2);
    }
    Boolean IsEnabled(const CQuorPersist& target) { return state.IsEnabledByClass(target.getClassID(), target.getID()); }

    RecordingHost                    kernel;
    ActionWorld                      w;
    RecordingServices                services{ctx};  // its elements hold objects of the world
    EngineContextCLASS               ctx{kernel, services};
    VarEnAssocCLASS                  state;
    std::map<QuorID, QuorID>         records;  // target id -> enable record id
    tPersistentRef<SLTitleCLASS>     title;
    tPersistentRef<SLNodeCLASS>      node;
    tPersistentRef<SLLocationCLASS>  location;
    tPersistentRef<SLViewPointCLASS> viewPoint;
    tPersistentRef<SLViewCLASS>      view;
    tPersistentRef<SLViewCLASS>      other;
};

// Links: enabling one of the current view makes its engine object;
// enabling one of another view, or asking for the state it has, only
// changes the record or nothing; disabling releases every live copy.
TEST(EnableAction, NavigationLinks)
{
    EnableWorld                e;
    tPersistentRef<SLNavCLASS> here = e.w.places.AddNav(*e.view.m_pObject, *e.other.m_pObject, RectCLASS(0, 0, 5, 5));
    tPersistentRef<SLNavCLASS> there = e.w.places.AddNav(*e.other.m_pObject, *e.view.m_pObject, RectCLASS(0, 0, 5, 5));
    tPersistentRef<SLNavCLASS> open = e.w.places.AddNav(*e.view.m_pObject, *e.other.m_pObject, RectCLASS(5, 5, 9, 9));
    e.records[here->getID()] = e.w.actions.AddEnabled(*here.m_pObject, FALSE)->getID();
    e.records[there->getID()] = e.w.actions.AddEnabled(*there.m_pObject, FALSE)->getID();
    e.records[open->getID()] = e.w.actions.AddEnabled(*open.m_pObject, TRUE)->getID();
    e.Start();

    EXPECT_EQ(e.Enable(*here.m_pObject, TRUE), "0:5");
    EXPECT_EQ(e.services.made.back()->GetID(), here->getID());
    EXPECT_EQ(e.Enable(*there.m_pObject, TRUE), "");  // not on screen: the record only
    EXPECT_TRUE(e.IsEnabled(*there.m_pObject));
    EXPECT_EQ(e.Enable(*there.m_pObject, TRUE), "");  // already enabled: nothing
    EXPECT_FALSE(e.state.LookupByClass(kSLNavClass, open->getID())->IsChanged());
    EXPECT_EQ(e.Enable(*open.m_pObject, TRUE), "");
    EXPECT_FALSE(e.state.LookupByClass(kSLNavClass, open->getID())->IsChanged());

    (void)e.Live(Kind_Nav, open.m_pObject, TRUE);
    (void)e.Live(Kind_Nav, open.m_pObject, FALSE);
    EXPECT_EQ(e.Enable(*open.m_pObject, FALSE), "11:w0:5 1:5 1:5");
    EXPECT_FALSE(e.IsEnabled(*open.m_pObject));
    EXPECT_TRUE(e.state.HasChanges());
}

// Places only flip their record; an untracked object changes nothing.
TEST(EnableAction, PlacesOnlyFlipTheRecord)
{
    EnableWorld e;
    e.records[e.node->getID()] = e.w.actions.AddEnabled(*e.node.m_pObject, TRUE)->getID();
    e.Start();
    EXPECT_EQ(e.Enable(*e.node.m_pObject, FALSE), "");
    EXPECT_FALSE(e.IsEnabled(*e.node.m_pObject));
    EXPECT_TRUE(e.services.log.empty());
}

// A conversation whose choices are on screen keeps its engine object; one
// enabled while the conversation list is shown is made and shown.
TEST(EnableAction, ConversationsAndResponses)
{
    EnableWorld                             e;
    tPersistentRef<SLConversationListCLASS> conversations(SLConversationListCLASS::Create());
    e.w.world.Add(conversations);
    tPersistentRef<SLConversationCLASS> talking = e.AddTarget<SLConversationCLASS>(kSLConversationClass, TRUE);
    tPersistentRef<SLConversationCLASS> later = e.AddTarget<SLConversationCLASS>(kSLConversationClass, FALSE);
    for (auto* pConversation : {talking.m_pObject, later.m_pObject})
        ASSERT_TRUE(conversations->GetStashList().Add(pConversation));
    e.Start();
    (void)e.Live(Kind_ConvList, conversations.m_pObject, TRUE);
    EngineElementCLASS* pTalking = e.Live(Kind_Conversation, talking.m_pObject, TRUE);
    EngineElementCLASS* pResponse = e.Live(Kind_Response, nullptr, TRUE);
    e.services.responseParents.emplace_back(pResponse, pTalking);

    EXPECT_EQ(e.Enable(*talking.m_pObject, FALSE), "");
    EXPECT_FALSE(e.IsEnabled(*talking.m_pObject));
    EXPECT_EQ(e.Enable(*later.m_pObject, TRUE), "0:8 11:w1:8");
}

// Icons: an emotion icon still live but hidden is shown again; otherwise
// one is made and shown. Action icons are made and removed; the others go
// to the presentation's own creators and removals. An inventory item is
// dimmed while the inventory preference is 'V'.
TEST(EnableAction, IconsAndInventory)
{
    EnableWorld                  e;
    tPersistentRef<SLIconCLASS>  hidden = e.AddTarget<SLIconCLASS>(kSLEmotionIconClass, FALSE);
    tPersistentRef<SLIconCLASS>  emotion = e.AddTarget<SLIconCLASS>(kSLEmotionIconClass, FALSE);
    tPersistentRef<SLIconCLASS>  actionIcon = e.AddTarget<SLIconCLASS>(kSLActionIconClass, FALSE);
    tPersistentRef<SLIconCLASS>  evidence = e.AddTarget<SLIconCLASS>(kSLEvidenceIconClass, TRUE);
    tPersistentRef<SLIconCLASS>  idea = e.AddTarget<SLIconCLASS>(kSLIdeaIconClass, FALSE);
    tPersistentRef<SLIconCLASS>  item = e.AddTarget<SLIconCLASS>(kSLInventoryClass, FALSE);
    tPersistentRef<CQuorPersist> interfaceItem = e.AddTarget(kSLInterfaceItemClass, FALSE);
    e.Start();
    e.kernel.inventoryPref = 'V';
    (void)e.Live(Kind_EmotionIcon, hidden.m_pObject, FALSE);
    (void)e.Live(Kind_InventoryPanel, nullptr, TRUE);

    EXPECT_EQ(e.Enable(*hidden.m_pObject, TRUE), "11:w1:15");
    EXPECT_EQ(e.Enable(*emotion.m_pObject, TRUE), "0:15 11:w1:15");
    EXPECT_EQ(e.Enable(*actionIcon.m_pObject, TRUE), "0:14");
    e.services.made.back()->SetShown(TRUE);
    kerneltest::MakeLive(*e.services.made.back(), e.kernel.controller);
    EXPECT_EQ(e.Enable(*actionIcon.m_pObject, FALSE), "11:w0:14 1:14");
    EXPECT_EQ(e.Enable(*evidence.m_pObject, FALSE), "");
    EXPECT_EQ(e.Enable(*idea.m_pObject, TRUE), "");
    EXPECT_EQ(e.Enable(*item.m_pObject, TRUE), "22:16");
    EXPECT_EQ(e.Enable(*interfaceItem.m_pObject, TRUE), "");
    const std::string id = std::to_string(item->getID());
    EXPECT_EQ(e.services.log, (std::vector<std::string>{"remove evidence " + std::to_string(evidence->getID()),
                                                        "create idea " + std::to_string(idea->getID()),
                                                        "add inventory " + id + " to panel",
                                                        "create item " + std::to_string(interfaceItem->getID())}));
}

// A disabled interface item leaves the layouts that hold it and is
// released; one no layout holds stays.
TEST(EnableAction, InterfaceItemLeavesItsLayouts)
{
    EnableWorld                          e;
    tPersistentRef<SLInterfaceItemCLASS> held = e.AddTarget<SLInterfaceItemCLASS>(kSLInterfaceItemClass, TRUE);
    tPersistentRef<SLInterfaceItemCLASS> loose = e.AddTarget<SLInterfaceItemCLASS>(kSLInterfaceItemClass, TRUE);
    tPersistentRef<SLIFaceLayoutCLASS>   layout(SLIFaceLayoutCLASS::Create());
    e.w.world.Add(layout);
    ASSERT_TRUE(layout->GetStashList().Add(held.m_pObject));
    e.Start();
    EngineElementCLASS* pLayout = e.Live(Kind_IFaceLayout, layout.m_pObject, TRUE);
    (void)e.Live(Kind_InterfaceItem, held.m_pObject, TRUE);
    (void)e.Live(Kind_InterfaceItem, loose.m_pObject, TRUE);
    EXPECT_EQ(e.Enable(*held.m_pObject, FALSE), "1:31");
    EXPECT_EQ(e.Enable(*loose.m_pObject, FALSE), "");
    EXPECT_EQ(e.services.log, std::vector<std::string>{"remove item " + std::to_string(held->getID()) + " from " +
                                                       std::to_string(pLayout->GetID())});
}

// The view's movie is its list's first enabled asset reference: enabling
// one behind an enabled one changes only the record, enabling the first
// restarts the view (hidden and shown again unless a still picture is on
// screen), and disabling one restarts it without hiding; a queued view
// change makes the restart needless.
TEST(EnableAction, AssetReferencesRestartTheView)
{
    EnableWorld                     e;
    tPersistentRef<SLAssetRefCLASS> first = e.AddTarget<SLAssetRefCLASS>(kSLAssetRefClass, FALSE);
    tPersistentRef<SLAssetRefCLASS> second = e.AddTarget<SLAssetRefCLASS>(kSLAssetRefClass, TRUE);
    tPersistentRef<SLAssetRefCLASS> third = e.AddTarget<SLAssetRefCLASS>(kSLAssetRefClass, FALSE);
    e.view->SetAssetRefListDbId(e.w.world.AddAssetRefList({first->getID(), second->getID(), third->getID()}));
    e.Start();

    EXPECT_EQ(e.Enable(*third.m_pObject, TRUE), "");
    EXPECT_EQ(e.Enable(*first.m_pObject, TRUE), "11:w0:4 13:4 12:4 11:w1:4");
    e.services.stillPicture = TRUE;
    EXPECT_EQ(e.Enable(*first.m_pObject, FALSE), "13:4 12:4");
    EXPECT_EQ(e.Enable(*first.m_pObject, TRUE), "13:4 12:4");
    EXPECT_TRUE(e.IsEnabled(*first.m_pObject));

    // A Set View waits: nothing is restarted.
    tPersistentRef<SLActionCLASS> setView = e.w.Add(SLActionCLASS::ActionType_SetView);
    EngineActionCLASS             waiting(e.ctx, setView.m_pObject, e.w.trigger.m_pObject);
    MessageListCLASS              list;
    list.PostObjectMessage(&waiting);
    EXPECT_TRUE(EngineActionCLASS::IsViewChangeQueued(e.ctx, list));
    list.PeekAt(0)->SetDiscarded(TRUE);
    EXPECT_FALSE(EngineActionCLASS::IsViewChangeQueued(e.ctx, list));
    kerneltest::DeleteMessages(list);
}

}  // namespace
