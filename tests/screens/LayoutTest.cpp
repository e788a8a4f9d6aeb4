/*
 * Builds a small title whose navigation link shows a layout on a click and removes it on a double
 * click, then runs it in a real application. LayoutTitle writes the game data and reports the new
 * ids through Ids; LayoutApp starts a game on it and offers the calls that fire triggers and list
 * what is live. Most engine calls only post messages, so a test has to deliver its list or settle
 * the frames before it looks at the result. The later tests use the same layout to try the shared
 * item, asset and scroll text routines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineChildWalk.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineObjectCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EnginePresentationServicesCLASS.h"
#include "engine/present/EngineScrollTextCLASS.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFaceLayoutCLASS.h"
#include "engine/screens/EngineScreenIDs.h"
#include "engine/screens/LayoutFunctions.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "lib/display/BlendFxCLASS.h"
#include "lib/display/DlgTextListCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/GoldenFrame.h"
#include "tests/present/WiredApp.h"

namespace layout_test {

// Interface layouts shown and removed by the game data's Interface
// actions in a running application, and the screens' shared routines on
// the items of a shown layout.
namespace {

using EngineIFaceGeneral::AssetRefList;

// One item of a layout: its depth, rectangle, colour and enable state.
struct ItemRow {
    // A smaller depth is nearer the front: the item with 2 is listed before the one with 5.
    ULONG     ulZ;
    RectCLASS rc;
    BYTE      red, green, blue;
    // Written as an enable record for the item. With FALSE the shown layout still knows the item's
    // id but makes no live item for it.
    Boolean   bEnabled;
};

// The ids the title's game data gets.
struct Ids {
    std::vector<QuorID> layouts;              // the screen, a second and a third layout
    std::vector<QuorID> items;                // the screen's items, in stored order
    QuorID              idOutsideItem = 0;    // the third layout's item, below the view area
    QuorID              idText = 0;           // a text asset
    QuorID              idPicture = 0;        // a colour asset
    QuorID              idNamedList = 0;      // an item listing the screen's and two named texts
    QuorID              idTrigger = 0;        // the link's click trigger
    QuorID              idShowList = 0;       // its action list: shows the screen
    QuorID              idUnshowTrigger = 0;  // the link's double-click trigger: removes it
};

// The stored order is not the order of depth, and the tests index ids.items by it: 0 is red, 1
// green, 2 blue. Green lies wholly inside red, so a wrong drawing order would show in the golden
// frame.
const ItemRow kScreenItems[] = {
    {5, RectCLASS(100, 150, 300, 250), 200, 40, 40, TRUE},   // a red panel, behind
    {2, RectCLASS(150, 180, 250, 220), 40, 200, 40, TRUE},   // a green block in front of it
    {1, RectCLASS(400, 150, 500, 250), 40, 40, 200, FALSE},  // a blue block, disabled
};

// The session title with three layouts, text assets and two triggers of
// the start view's navigation link: a click shows the screen, a double
// click removes it.
class LayoutTitle : public sessiontest::Title {
public:
    // The callback goes to the base constructor, before this class is complete, so it uses only
    // static helpers and the caller's Ids. It holds that Ids by reference, which therefore has to
    // outlive the callback's use.
    explicit LayoutTitle(Ids& ids)
        : sessiontest::Title([&ids](gdtest::GameWorld& world, SLViewCLASS& view) { Furnish(world, view, ids); })
    {
    }

private:
    // The asset gets only the size of the rectangle, moved to the origin: (100, 150, 300, 250)
    // becomes (0, 0, 200, 100). The place on the screen comes from the item's hot spot.
    static QuorID Colour(gdtest::GameWorld& world, BYTE red, BYTE green, BYTE blue, const RectCLASS& rc)
    {
        tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
        ref->SetColor(SLAssetRefCLASS::RgbBytes{red, green, blue}, RectCLASS(0, 0, LONG(rc.GetWidth()), LONG(rc.GetHeight())));
        return world.Add(ref);
    }
    static QuorID Text(gdtest::GameWorld& world, const char* pszText)
    {
        tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
        ref->SetString(StrCLASS(pszText), SLAssetRefCLASS::RgbBytes{0, 0, 0}, RectCLASS());
        return world.Add(ref);
    }
    // The layout is added to the game data before its items, because each item is added with the
    // layout as its parent. Callers that have no use for the item ids pass null.
    static QuorID AddLayout(gdtest::GameWorld& world, gdtest::GameWorldActions& actions,
                            const std::vector<ItemRow>& rows, std::vector<QuorID>* pItemIds)
    {
        tPersistentRef<SLIFaceLayoutCLASS> layout(new SLIFaceLayoutCLASS("Screen", "", &world.Data()));
        EXPECT_TRUE(world.Data().AddSLObject(layout.m_pObject));
        for (const ItemRow& row : rows) {
            tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
            EXPECT_TRUE(world.Data().AddSLObject(item.m_pObject, layout.m_pObject));
            item->SetZOrder(row.ulZ);
            SLHotSpotStashCLASS stash;
            stash.SetRect(row.rc);
            item->SetHotSpotStash(stash);
            // Each item gets its own list with a single colour asset, sized to fill the item's
            // rectangle.
            item->SetAssetRefListDbId(world.AddAssetRefList({Colour(world, row.red, row.green, row.blue, row.rc)}));
            (void)actions.AddEnabled(*item.m_pObject, row.bEnabled);
            if (pItemIds != nullptr)
                pItemIds->push_back(item->getID());
        }
        return layout->getID();
    }
    // The order matters here: the layouts are added first, since the trigger actions further down
    // refer to the first layout's id.
    static void Furnish(gdtest::GameWorld& world, SLViewCLASS& view, Ids& ids)
    {
        gdtest::GameWorldValues  values(world);
        gdtest::GameWorldActions actions(world);
        ids.layouts.push_back(AddLayout(world, actions, {std::begin(kScreenItems), std::end(kScreenItems)}, &ids.items));
        ids.layouts.push_back(AddLayout(world, actions, {{3, RectCLASS(30, 100, 60, 130), 90, 90, 90, TRUE}}, nullptr));
        std::vector<QuorID> outside;
        // This item spans 340 to 370 from top to bottom, which puts it below the view area. Shown
        // alone, it must not count as covering the view.
        ids.layouts.push_back(AddLayout(world, actions, {{3, RectCLASS(30, 340, 60, 370), 90, 90, 0, TRUE}}, &outside));
        ids.idOutsideItem = outside.front();
        ids.idText = Text(world, "NOTES");
        ids.idPicture = Colour(world, 1, 2, 3, RectCLASS(0, 0, 4, 4));
        // An item of the first layout, not enabled, that lists named texts.
        tPersistentRef<SLInterfaceItemCLASS> named(SLInterfaceItemCLASS::Create());
        // Added on its own, without the layout as parent, so the shown layout does not record its
        // id.
        world.Add(named);
        // "abc" stands both first and third. That lets a test tell a search that skips the first
        // entry from one that looks at them all.
        named->SetAssetRefListDbId(world.AddAssetRefList({Text(world, "abc"), Text(world, "Mail"), Text(world, "abc")}));
        ids.idNamedList = named->getID();

        // The view's navigation link carries the two triggers.
        tPersistentRef<SLTriggerListCLASS> triggers(SLTriggerListCLASS::Create());
        const QuorID                       idTriggers = world.Add(triggers);
        tPersistentRef<SLNav_ListCLASS>    navs(view.GetNavList());
        ASSERT_NE(navs.m_pObject, nullptr);
        // Every navigation link of the view gets the same trigger list, so it does not matter
        // which of them a test fires.
        qfWalkStashList(navs->GetStashList(), [idTriggers](SLNavCLASS& nav) { nav.SetTriggerListDbId(idTriggers); });
        // Operation 0 shows the layout and operation 1 removes it. Each trigger's id goes back to
        // the caller through the pointer in its row.
        const struct {
            BYTE    kind;
            ULONG   ulOperation;
            QuorID* pTrigger;
        } steps[] = {{SLEventKindCLASS::Event_MouseClick, 0, &ids.idTrigger},
                     {SLEventKindCLASS::Event_MouseDoubleClick, 1, &ids.idUnshowTrigger}};
        for (const auto& step : steps) {
            tPersistentRef<SLTriggerCLASS>    trigger = values.AddTrigger(*triggers.m_pObject, step.kind);
            tPersistentRef<SLActionListCLASS> list = actions.AddActionList(*trigger.m_pObject);
            tPersistentRef<SLActionCLASS>     show = actions.AddAction(*list.m_pObject, SLActionCLASS::ActionType_Interface);
            show->SetInterfaceLayout(ids.layouts.front());
            show->SetInterfaceOperation(step.ulOperation);
            *step.pTrigger = trigger->getID();
            // Only the showing list's id is kept, for the test that runs a trigger and an action
            // list as a pair.
            if (step.ulOperation == 0)
                ids.idShowList = list->getID();
        }
    }
};

// The running application on the layout title with the presentation's
// services making real layouts, a new game started.
class LayoutApp : public WiredApp<LayoutTitle> {
public:
    // The services are put in use before the new game starts, so the game runs with the makers of
    // real items and layouts from its first frame.
    explicit LayoutApp(Ids& ids)
        : WiredApp<LayoutTitle>(ids),
          m_services(app.Context(), &EngineInterfaceItemCLASS::GetMaker(), &EngineIFaceLayoutCLASS::GetMaker())
    {
        EXPECT_TRUE(bStarted);
        m_useServices.emplace(app.Context().Use(m_services));
        EXPECT_TRUE(NewGame());
    }
    // Leaves the game in the destructor's body, while the services below still exist and are still
    // in use.
    ~LayoutApp() { Exit(); }
    LayoutApp(const LayoutApp&) = delete;
    LayoutApp& operator=(const LayoutApp&) = delete;

    // Gives null when no view is live, which the first test checks before it relies on the view.
    EngineObjectCLASS* View() { return dynamic_cast<EngineObjectCLASS*>(Controller().GetFirstOfKind(Kind_View)); }
    // Fires the navigation link's triggers of the kind and runs the frames until
    // everything is delivered.
    void Fire(LONG lKind)
    {
        auto* pNav = dynamic_cast<EngineObjectCLASS*>(Controller().GetFirstOfKind(Kind_Nav));
        ASSERT_NE(pNav, nullptr);
        MessageListCLASS list;
        pNav->FireTriggers(list, SLEventParamsCLASS(), lKind);
        Deliver(list);
    }
    // A snapshot of the layouts now shown, in the controller's order. Take it again after each
    // show or removal, as the tests do, instead of keeping the old pointers. An element of another
    // type would appear as null but still be counted.
    std::vector<EngineIFaceLayoutCLASS*> Layouts()
    {
        std::vector<EngineIFaceLayoutCLASS*> shown;
        EngineControllerCLASS::ElementList&  list = Controller().GetList(Kind_IFaceLayout);
        for (ULONG i = 0; i < list.GetCount(); ++i)
            shown.push_back(dynamic_cast<EngineIFaceLayoutCLASS*>(list.GetAt(i)));
        return shown;
    }
    // Covers the items of all shown layouts together, so the counts in the tests hold only for the
    // layouts shown at that point.
    std::vector<QuorID> LiveItemIds()
    {
        std::vector<QuorID>                 live;
        EngineControllerCLASS::ElementList& list = Controller().GetList(Kind_InterfaceItem);
        for (ULONG i = 0; i < list.GetCount(); ++i)
            live.push_back(list.GetAt(i)->GetID());
        return live;
    }

private:
    EnginePresentationServicesCLASS                       m_services;
    // Declared after m_services so that it is destroyed first: the use ends before the services it
    // refers to are gone.
    std::optional<tContextUse<EngineActionServicesCLASS>> m_useServices;  // while the services are in
};

// Follows one layout through its whole life: the view is free and running, then covered and
// suspended, then free and running again. Items and frames are checked at both ends.
TEST(IFaceLayoutRun, AClickShowsTheLayoutWithItsEnabledItemsOverTheSuspendedSceneAndUnshowRemovesIt)
{
    Ids                 ids;
    LayoutApp           run(ids);
    EngineContextCLASS& context = run.app.Context();
    ASSERT_NE(run.View(), nullptr);
    EXPECT_TRUE(EngineIFaceLayoutCLASS::IsViewAreaFree(context));

    run.Fire(SLEventKindCLASS::Event_MouseClick);
    std::vector<EngineIFaceLayoutCLASS*> shown = run.Layouts();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_NE(shown[0], nullptr);
    EXPECT_EQ(shown[0]->GetID(), ids.layouts[0]);
    EXPECT_EQ(shown[0]->GetLayoutZOrder(), 0x7FF10u);
    // Every item id is recorded, the disabled one made no engine item.
    for (QuorID id : ids.items)
        EXPECT_TRUE(shown[0]->HasItemId(id));
    // An id from outside the layout must be refused, or the checks just above would prove nothing.
    EXPECT_FALSE(shown[0]->HasItemId(ids.idNamedList));
    EXPECT_EQ(run.LiveItemIds().size(), 2u);
    // Front-most first: the green block (2), then the red panel (5).
    ASSERT_EQ(shown[0]->GetItems().GetCount(), 2u);
    // The green block is stored second but comes first here, so the items are sorted by depth and
    // not kept in stored order.
    EXPECT_EQ(shown[0]->GetItems().GetItem(0)->GetID(), ids.items[1]);
    EXPECT_EQ(shown[0]->GetItems().GetItem(1)->GetID(), ids.items[0]);
    EXPECT_TRUE(run.View()->IsSuspended());
    EXPECT_FALSE(EngineIFaceLayoutCLASS::IsViewAreaFree(context));
    const host::Frame* pShown = run.ShowFrame();
    ASSERT_NE(pShown, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pShown, "layout-shown"));

    // A second Display of the same layout changes nothing.
    run.Interface(ids.layouts[0], 0);
    // The repeated show is not counted either: the single double click below is enough to remove
    // the layout.
    EXPECT_EQ(run.Layouts().size(), 1u);

    run.Fire(SLEventKindCLASS::Event_MouseDoubleClick);
    EXPECT_TRUE(run.Layouts().empty());
    EXPECT_TRUE(run.LiveItemIds().empty());
    // Removing the only layout has to wake the scene as well as delete the items.
    EXPECT_FALSE(run.View()->IsSuspended());
    const host::Frame* pRemoved = run.ShowFrame();
    ASSERT_NE(pRemoved, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pRemoved, "layout-removed"));
    // An Unshow of a layout not shown does nothing.
    run.Interface(ids.layouts[0], 1);
    EXPECT_TRUE(run.Layouts().empty());
}

// Shows all three layouts without removing any, so each one finds the earlier ones in place.
TEST(IFaceLayoutRun, EachLayoutShownOverOthersIsOneStepFurtherInFront)
{
    Ids                 ids;
    LayoutApp           run(ids);
    EngineContextCLASS& context = run.app.Context();
    for (QuorID id : ids.layouts)
        run.Interface(id, 0);
    std::vector<EngineIFaceLayoutCLASS*> shown = run.Layouts();
    ASSERT_EQ(shown.size(), 3u);
    // Each further layout gets a depth smaller by 0x100, and smaller is nearer the front: 0x7FF10,
    // then 0x7FE10, then 0x7FD10.
    const ULONG expected[] = {0x7FF10, 0x7FE10, 0x7FD10};
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->GetLayoutZOrder(), expected[i]) << i;
    // The third layout's item lies below the view area; with the other two
    // gone the view area is free.
    run.Interface(ids.layouts[0], 1);
    run.Interface(ids.layouts[1], 1);
    ASSERT_EQ(run.Layouts().size(), 1u);
    // Exactly one item is still live, so the free view area is down to where that item lies and
    // not to an empty screen.
    EXPECT_EQ(run.LiveItemIds(), std::vector<QuorID>{ids.idOutsideItem});
    EXPECT_TRUE(EngineIFaceLayoutCLASS::IsViewAreaFree(context));
}

// The layout is already shown when the item's state changes, so the item must join and leave it
// without a new show.
TEST(IFaceLayoutRun, ADisabledItemAppearsInItsShownLayoutWhenEnabledAndLeavesItWhenDisabled)
{
    Ids                 ids;
    LayoutApp           run(ids);
    EngineContextCLASS& context = run.app.Context();
    run.Interface(ids.layouts[0], 0);
    EngineIFaceGeneral::EnableItem(context, ids.items[2], TRUE);
    // EnableItem posts its change to the controller, so the frames have to run before the new item
    // can be seen.
    EXPECT_TRUE(sessiontest::SettleFrames(run.app));
    EXPECT_EQ(run.LiveItemIds().size(), 3u);
    EXPECT_EQ(run.Layouts()[0]->GetItems().GetCount(), 3u);
    // The blue block has depth 1, less than 2 and 5, so it must be inserted in front and not
    // appended.
    EXPECT_EQ(run.Layouts()[0]->GetItems().GetItem(0)->GetID(), ids.items[2]);

    EngineIFaceGeneral::EnableItem(context, ids.items[2], FALSE);
    EXPECT_TRUE(sessiontest::SettleFrames(run.app));
    EXPECT_EQ(run.LiveItemIds().size(), 2u);
    EXPECT_EQ(run.Layouts()[0]->GetItems().GetCount(), 2u);
    // Id 0 posts nothing.
    EngineIFaceGeneral::EnableItem(context, 0, TRUE);
    EXPECT_FALSE(run.app.EngineController()->HasMessages());
}

TEST(IFaceLayoutRun, ALayoutInTheExceptionListLeavesTheSceneDimmedButResumesIt)
{
    // Each pass builds a fresh application, so no dimming or exception from the first pass can
    // reach the second.
    for (const bool bException : {false, true}) {
        SCOPED_TRACE(bException ? "in the exception list" : "not in it");
        Ids                 ids;
        LayoutApp           run(ids);
        EngineContextCLASS& context = run.app.Context();
        run.Interface(ids.layouts[0], 0);
        MessageListCLASS              unused;
        tPersistentRef<SLActionCLASS> action(SLActionCLASS::Create());
        if (bException) {
            AddIFLExceptImpl(99, context, unused, *action.m_pObject);
            // The layout's id is entered second, after one that is never shown, so finding it
            // means looking past the first entry.
            AddIFLExceptImpl(ULONG(ids.layouts[0]), context, unused, *action.m_pObject);
        }
        MessageListCLASS dim;
        run.Controller().DimAll(TRUE, dim);
        run.Deliver(dim);
        // This points to the view's holder and not to the effect itself, so the check after the
        // removal sees whether the holder was emptied.
        std::unique_ptr<BlendFxCLASS>* pEffect = run.View()->GetEffectHolder();
        ASSERT_NE(pEffect, nullptr);
        EXPECT_NE(pEffect->get(), nullptr);
        run.Interface(ids.layouts[0], 1);
        // Removing a layout normally drops the dimming effect; for one in the exception list the
        // effect stays. The scene resumes in both cases.
        EXPECT_EQ(pEffect->get() != nullptr, bException);
        EXPECT_FALSE(run.View()->IsSuspended());
        ClearIFLExceptImpl(context, unused, *action.m_pObject);
        // The list belongs to the context and not to the layout, so it outlives the removal and
        // needs a clear of its own.
        EXPECT_EQ(EngineIFaceLayoutCLASS::GetExceptions(context).GetCount(), 0u);
    }
}

// Works through one item in sequence, each step relying on the state the last one left: the text
// set first is what makes the second setting a repeat.
TEST(IFaceGeneral, FindsFillsMovesAndFocusesTheLiveItemsOfAShownLayout)
{
    Ids                    ids;
    LayoutApp              run(ids);
    EngineContextCLASS&    context = run.app.Context();
    EngineControllerCLASS& controller = run.Controller();
    // The item exists in the game data, but it can be found only while a shown layout has made it
    // live.
    EXPECT_EQ(EngineIFaceGeneral::FindItem(&controller, ids.items[0]), nullptr);
    MessageListCLASS list;
    const FontCLASS  font(FontCLASS::Font_System, FontCLASS::FontCharSet_ASCII);
    // Nothing for an item whose layout is not shown.
    EngineIFaceGeneral::SetItemString(context, ids.items[0], StrCLASS("X"), list, RgbColorCLASS(), font, {});
    EXPECT_EQ(list.GetCount(), 0u);

    run.Interface(ids.layouts[0], 0);
    EngineInterfaceItemCLASS* pItem = EngineIFaceGeneral::FindItem(&controller, ids.items[0]);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetID(), ids.items[0]);
    EXPECT_EQ(EngineIFaceGeneral::FindItem(&controller, ids.items[2]), nullptr) << "disabled";

    // A picture is not a text: nothing changes.
    EngineIFaceGeneral::SetItemTextById(context, ids.items[0], ids.idPicture, list, RgbColorCLASS(), font, {});
    EXPECT_EQ(list.GetCount(), 0u);
    // The first value is the shadow and the second the alignment, as the style checks below
    // confirm.
    const EngineIFaceGeneral::TextOptions options{1, 2, 0};
    EngineIFaceGeneral::SetItemTextById(context, ids.items[0], ids.idText, list, RgbColorCLASS(10, 20, 30, 0), font, options);
    EXPECT_GT(list.GetCount(), 0u);
    // The list must be delivered before the item's content is read, since the new text arrives by
    // message.
    run.Deliver(list);
    ASSERT_NE(pItem->GetContentRef(), nullptr);
    EXPECT_EQ(pItem->GetContentRef()->GetID(), ids.idText);
    EXPECT_EQ(pItem->GetTextStyle().m_ulShadow, 1u);
    EXPECT_EQ(pItem->GetTextStyle().m_ulAlignment, 2u);
    // The same asset again changes only the style and posts nothing.
    EngineIFaceGeneral::SetItemTextById(context, ids.items[0], ids.idText, list, RgbColorCLASS(), font, {});
    EXPECT_EQ(list.GetCount(), 0u);
    // Empty options stand for alignment 1, so the 2 set before is replaced even though the asset
    // is the same.
    EXPECT_EQ(pItem->GetTextStyle().m_ulAlignment, 1u);

    EngineIFaceGeneral::RelocateInterface(context, ids.items[0], RectCLASS(10, 20, 110, 70));
    // No list is passed or delivered here: the new rectangle is in place as soon as the call
    // returns.
    EXPECT_EQ(pItem->GetItemRect(), RectCLASS(10, 20, 110, 70));
    EngineIFaceGeneral::MoveInterfaceItem(context, ids.items[0], PointCLASS(5, 6), list);
    // The move takes its size from the stored rectangle, 200 by 100, and not from the 100 by 50
    // just set: 5 + 200 is 205 and 6 + 100 is 106.
    EXPECT_EQ(pItem->GetItemRect(), RectCLASS(5, 6, 205, 106));

    EngineIFaceGeneral::SetFocusItem(context, ids.items[1]);
    EXPECT_EQ(controller.GetKeyFocus(), EngineIFaceGeneral::FindItem(&controller, ids.items[1]));
    EngineIFaceGeneral::SetFocusItem(context, 0);
    // Id 0 takes the focus away from the item instead of leaving it where it was.
    EXPECT_EQ(controller.GetKeyFocus(), nullptr);
}

TEST(IFaceGeneral, RunsAFixedPairAndCollectsAndSearchesAnItemsAssets)
{
    Ids                 ids;
    LayoutApp           run(ids);
    EngineContextCLASS& context = run.app.Context();
    MessageListCLASS    list;
    EngineIFaceGeneral::RunActionList(context, ids.idTrigger, 0, list);
    EngineIFaceGeneral::RunActionList(context, 0, ids.idShowList, list);
    EXPECT_EQ(list.GetCount(), 0u) << "a missing trigger or action list posts nothing";
    // The pair is run without any click. One message is posted, and delivering it shows the layout
    // just as the link would.
    EngineIFaceGeneral::RunActionList(context, ids.idTrigger, ids.idShowList, list);
    EXPECT_EQ(list.GetCount(), 1u);
    run.Deliver(list);
    EXPECT_EQ(run.Layouts().size(), 1u);

    AssetRefList refs;
    EXPECT_TRUE(EngineIFaceGeneral::GetAssetRefList(context, refs, ids.idNamedList));
    ASSERT_EQ(refs.size(), 3u) << "references without a record count as enabled";
    // The search ignores case: "MAIL" finds "Mail", the second entry.
    EXPECT_TRUE(EngineIFaceGeneral::FindAssetByName(context, StrCLASS("MAIL"), refs));
    EXPECT_TRUE(EngineIFaceGeneral::FindAssetByName(context, StrCLASS("ABC"), refs)) << "the third matches";
    // The first two entries are "abc" and "Mail". Since the search starts at the second, "abc" is
    // found in the full list, at its third entry, but not in this one.
    AssetRefList first(refs.begin(), refs.begin() + 2);
    EXPECT_FALSE(EngineIFaceGeneral::FindAssetByName(context, StrCLASS("abc"), first)) << "the first never matches";
    EXPECT_FALSE(EngineIFaceGeneral::FindAssetByName(context, StrCLASS("abc"), AssetRefList{}));
    AssetRefList entire;
    EngineIFaceGeneral::GetEntireAssetRefList(entire, ids.idNamedList);
    // Same count as above, because no reference here has a record that would disable it.
    EXPECT_EQ(entire.size(), 3u);
    AssetRefList none;
    // An id that belongs to no item answers false, which a caller can tell from a list that was
    // found.
    EXPECT_FALSE(EngineIFaceGeneral::GetAssetRefList(context, none, 12345678));
}

TEST(IFaceGeneral, AScrollTextShowsOneLineOverItsItemAndTakesANewText)
{
    Ids                 ids;
    LayoutApp           run(ids);
    EngineContextCLASS& context = run.app.Context();
    const FontCLASS     font(FontCLASS::Font_System, FontCLASS::FontCharSet_ASCII);
    // Without a running scroll text nothing happens.
    EngineIFaceGeneral::ShowAssetText(context, ids.idText, RgbColorCLASS(), font);
    EXPECT_EQ(run.Controller().GetFirstOfKind(Kind_ScrollText), nullptr);

    MessageListCLASS list;
    EngineIFaceGeneral::InitScrollText(context, 0, ids.idText, list, RgbColorCLASS(), font);
    EXPECT_EQ(list.GetCount(), 0u) << "item id 0";
    // Asset id 0 is allowed, unlike item id 0: the scroll text starts with a single blank as its
    // line.
    EngineIFaceGeneral::InitScrollText(context, ids.items[0], 0, list, RgbColorCLASS(), font);
    ASSERT_EQ(list.GetCount(), 1u);
    run.Deliver(list);
    ASSERT_NE(run.Controller().GetFirstOfKind(Kind_ScrollText), nullptr);
    // The same list pointer serves the checks before and after the new text, so ShowAssetText has
    // to refill this list and not put another in its place.
    DlgTextListCLASS* pList = GetScrollTextList(run.app.Context());
    ASSERT_EQ(pList->GetLineCount(), 1u);
    EXPECT_EQ(pList->GetText(0), StrCLASS(" "));
    EXPECT_EQ(pList->GetListRect(), kScreenItems[0].rc);

    EngineIFaceGeneral::ShowAssetText(context, ids.idText, RgbColorCLASS(1, 2, 3, 0), font);
    // Still one line: the new text replaces the blank and is not added below it.
    ASSERT_EQ(pList->GetLineCount(), 1u);
    EXPECT_EQ(pList->GetText(0), StrCLASS("NOTES"));
    EXPECT_EQ(pList->GetListRect(), kScreenItems[0].rc);
    MessageListCLASS stop;
    stop.PostType1Message(run.Controller().GetFirstOfKind(Kind_ScrollText));
    run.Deliver(stop);

    EngineIFaceGeneral::SetForwardAssetId(context, ids.idText);
    EXPECT_EQ(EngineIFaceGeneral::GetForwardAssetId(context), ids.idText);
    // Sets the id back to 0 so that no forwardable asset stays in the context.
    EngineIFaceGeneral::SetForwardAssetId(context, 0);
}

TEST(IFaceGeneral, ShowLayoutWithItemShowsTheMessageLayoutAndEnablesTheItem)
{
    Ids                 ids;
    LayoutApp           run(ids);
    EngineContextCLASS& context = run.app.Context();
    MessageListCLASS    list;
    EngineIFaceGeneral::ShowLayoutWithItem(context, 0, list);
    ASSERT_EQ(list.GetCount(), 1u);
    // PeekAt leaves the message in the list, so the same message can still be delivered further
    // down.
    auto* pAction = dynamic_cast<EngineActionCLASS*>(list.PeekAt(0)->GetTarget());
    ASSERT_NE(pAction, nullptr);
    EXPECT_EQ(pAction->GetAction()->GetInterfaceLayoutId(), idMESSAGE_LAYOUT);
    EXPECT_EQ(pAction->GetAction()->GetInterfaceOperation(), 0u);
    EXPECT_FALSE(run.app.EngineController()->HasMessages()) << "no item enabled for id 0";
    run.Deliver(list);
    // The title holds no layout with this id, so delivering the action must pass without showing
    // anything.
    EXPECT_TRUE(run.Layouts().empty());
}

}  // namespace

}  // namespace layout_test
