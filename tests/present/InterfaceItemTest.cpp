/*
 * These tests drive engine interface items, the depth-sorted item list and the scroll-text element
 * against a real controller, message dispatch and graphics on a headless window. A test builds
 * game data, makes engine elements from it, and then either calls their methods directly and reads
 * the message list they fill, or delivers that list and looks at the resulting state. ItemWorld
 * holds what such a run shares: one context tying together the kernel's host, the drive, the
 * preferences and the graphics. A layout has to be shown before an item starts, because the item
 * takes its depth from the controller's layouts at that moment. Messages that are not delivered
 * have to be deleted by the test, along with any elements that nobody else owns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageDispatchCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceEnable.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EnginePresentIDs.h"
#include "engine/present/EnginePresentationFactoryCLASS.h"
#include "engine/present/EngineScrollTextCLASS.h"
#include "engine/present/IFaceItemListCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "host/Host.h"
#include "lib/display/BlendFxCLASS.h"
#include "lib/display/DlgTextListCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/GoldenFrame.h"
#include "tests/present/InterfaceStandIns.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/MovieFixtures.h"

namespace interface_item_test {

// The engine interface item, the sorted item list of a layout and the
// scroll-text element.
namespace {

namespace fs = std::filesystem;
using kerneltest::MadeElement;
using Gfx = EngineGraphicsCLASS;

// The kernel's host: the controller, real engine asset references and
// recorded engine cursors.
class ItemHost final : public EngineKernelHostCLASS {
public:
    ItemHost() = default;
    // The release has to happen in the body: the made elements are destroyed before the
    // controller, which is declared first, so it must let go of them while they still exist.
    ~ItemHost() override { controller.ReleaseAll(); }
    ItemHost(const ItemHost&) = delete;
    ItemHost& operator=(const ItemHost&) = delete;

    EngineControllerCLASS* GetEngineController() override { return &controller; }
    // Hands out a bare new object that the host does not track. A test that never delivers it has
    // to give the maker's count back with Release, as the start test does.
    EngineElementCLASS*    CreateAssetRef(SLAssetRefCLASS* pRef, Boolean /*bFlag*/) override
    {
        return new EngineAssetRefCLASS(*pContext, pRef, nullptr);
    }
    EngineElementCLASS* CreateEngineAction(SLActionCLASS* /*pAction*/, SLTriggerCLASS* /*pTrigger*/) override
    {
        // The host keeps ownership and returns a bare pointer. Each element has its own
        // allocation, so earlier pointers stay valid when the vector grows.
        made.push_back(std::make_unique<MadeElement>(*pContext, Kind_Action));
        return made.back().get();
    }
    EngineElementCLASS* CreateCursor(SLCursorCLASS* pCursor) override
    {
        // The id is recorded because the element made below carries only a kind; this list is how
        // a test learns which cursor was asked for.
        cursors.push_back(pCursor->getID());
        made.push_back(std::make_unique<MadeElement>(*pContext, Kind_Cursor));
        return made.back().get();
    }

    // Delivers the list, and what the deliveries post, to the controller.
    void Deliver(MessageListCLASS& list) { EngineMessageKernelCLASS::ProcessList(*dispatch, controller, list); }

    // The controller gets a reference to a host that is still being constructed.
    EngineControllerCLASS                     controller{*this};
    std::optional<MessageDispatchCLASS>       dispatch;  // made with the world's context
    std::vector<QuorID>                       cursors;
    std::vector<std::unique_ptr<MadeElement>> made;
    EngineContextCLASS*                       pContext = nullptr;  // the world's, which the made elements are given
};

// A shown layout at a depth, drawn at the interface depth or not, listing
// some item ids and keeping the items added to it. The test owns it.
class StandInLayout final : public EngineElementCLASS, public EngineLayoutItemsCLASS {
public:
    StandInLayout(EngineContextCLASS& context, std::vector<QuorID> ids, ULONG ulZ, Boolean bInterfaceZ)
        : EngineElementCLASS(context), m_ids(std::move(ids)), m_ulZ(ulZ), m_bInterfaceZ(bInterfaceZ)
    {
    }
    LONG    GetKind() const override { return Kind_IFaceLayout; }
    // Does nothing because ItemWorld owns the layout through a unique_ptr; deleting here would
    // free it twice.
    void    Release() override {}
    Boolean HasItemId(QuorID id) const override
    {
        for (QuorID idHeld : m_ids) {
            if (idHeld == id)
                return TRUE;
        }
        return FALSE;
    }
    void AddItem(EngineElementCLASS& item) override
    {
        // An element of another type casts to null, and the list ignores null, so it would be
        // dropped without a sign. A test that expects an item should therefore check the count
        // first.
        items.AddItem(dynamic_cast<EngineInterfaceItemCLASS*>(&item));
    }
    Boolean UsesInterfaceZ() const override { return m_bInterfaceZ; }
    ULONG   GetLayoutZOrder() const override { return m_ulZ; }

    // Holds entries only; the items added here belong to whoever made them or to the controller.
    IFaceItemListCLASS items;

private:
    std::vector<QuorID> m_ids;
    ULONG               m_ulZ;
    Boolean             m_bInterfaceZ;
};

// A title's game data, the graphics on a headless window (the items'
// graphics), the assets' drive and the kernel's host. The live elements go
// first, the game world last.
class ItemWorld {
public:
    ItemWorld()
    {
        // The folder is created before the drive is mapped to it, and the drive is mapped before
        // it becomes the current directory, so that plain file names in the asset data resolve
        // inside this world's folder.
        fs::create_directories(folder);
        host::GetDrives().MapDrive('G', folder);
        EXPECT_TRUE(host::GetDrives().SetCurrentDir("G:\\"));
        // The host is built before the context, which takes it as an argument, so the host's
        // context pointer and its dispatch can only be filled in here, once both members exist.
        kernel.pContext = &context;
        kernel.dispatch.emplace(context);
        EXPECT_TRUE(stage.gfx->Create(&stage.wnd));
    }
    ~ItemWorld()
    {
        // The owned layouts are destroyed before the kernel member. Left listed, they would be
        // dangling pointers when the host's destructor runs its own ReleaseAll.
        for (StandInLayout* pLayout : m_layouts)
            kernel.controller.Remove(pLayout, nullptr);
        // Done here and not left to the host's destructor, because by then the context that the
        // live elements refer to is already gone.
        kernel.controller.ReleaseAll();
        // Follows the release of the elements and needs the context, so it belongs between
        // ReleaseAll and the destruction of the members.
        EngineAssetRefCLASS::ClearMovieCache(context);
    }
    ItemWorld(const ItemWorld&) = delete;
    ItemWorld& operator=(const ItemWorld&) = delete;

    // A game-data interface item of the depth over the rectangle, showing
    // the first of the asset list (0: none); with a wanted id when given.
    SLInterfaceItemCLASS* NewItem(ULONG ulZ, const RectCLASS& rc = RectCLASS(10, 10, 50, 30), QuorID idAssets = 0,
                                  QuorID idWanted = 0)
    {
        tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
        item->SetZOrder(ulZ);
        SLHotSpotStashCLASS stash;
        // The hot spot is filled in as a separate value and set on the item as a whole.
        stash.SetRect(rc);
        item->SetHotSpotStash(stash);
        item->SetAssetRefListDbId(idAssets);
        // An id of 0 means the test does not care, and the world picks one. A wanted id matters
        // only where the engine treats a particular item specially.
        if (idWanted != 0)
            world.AddWithID(item, idWanted);
        else
            world.Add(item);
        // Keeping the reference lets the caller use the returned bare pointer for as long as the
        // world lives.
        m_items.push_back(item);
        return item.m_pObject;
    }
    // A colour rectangle of the size, and a list holding the assets.
    QuorID AddColour(const RgbColorCLASS& rgb, LONG lWidth, LONG lHeight)
    {
        tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
        ref->SetColor({rgb.GetRed(), rgb.GetGreen(), rgb.GetBlue()}, RectCLASS(0, 0, lWidth, lHeight));
        return world.Add(ref);
    }
    QuorID           AddList(std::initializer_list<QuorID> ids) { return world.AddAssetRefList(ids); }
    SLAssetRefCLASS* Asset(QuorID id)
    {
        // The found reference is kept for the same reason as in NewItem: the caller gets only a
        // bare pointer.
        m_assets.push_back(world.Find<SLAssetRefCLASS>(kSLAssetRefClass, id));
        return m_assets.back().m_pObject;
    }
    // A layout that the controller lists, in the order of the calls.
    StandInLayout& Show(std::vector<QuorID> ids, ULONG ulZ = 0x7FF10, Boolean bInterfaceZ = FALSE)
    {
        // The layouts are allocated one by one because the controller and the callers hold their
        // addresses; a vector of plain objects would move them as it grows.
        m_ownedLayouts.push_back(std::make_unique<StandInLayout>(context, std::move(ids), ulZ, bInterfaceZ));
        m_layouts.push_back(m_ownedLayouts.back().get());
        kernel.controller.Add(m_layouts.back());
        return *m_ownedLayouts.back();
    }
    // A new engine item of the game-data item, made live by its delivery.
    EngineInterfaceItemCLASS& PostItem(SLInterfaceItemCLASS* pItem)
    {
        // The item is allocated bare and handed over through the list. Once delivered it is the
        // controller's, so the returned reference is good only until the item is stopped or the
        // world ends.
        auto*            pNew = new EngineInterfaceItemCLASS(context, pItem);
        MessageListCLASS list;
        list.PostObjectMessage(pNew);
        kernel.Deliver(list);
        return *pNew;
    }

    // The order of these members is part of the design: each one uses those above it, and
    // destruction runs the other way, so the game data outlives everything built on it.
    gdtest::GameWorld world;
    fs::path          folder = world.env.path("game");
    GameWindowStage   stage;
    AssetVolumeCLASS  volume;
    EnginePrefCLASS   prefs;
    ItemHost          kernel;
    // The elements' context: the kernel's host, the volume, the
    // preferences and the items' graphics. The services are made with the
    // context made next, which only keeps them.
    EngineActionServicesCLASS        services{context};
    EngineContextCLASS               context{kernel, services};
    // The uses come after the context so that they end before it does.
    tContextUse<AssetVolumeCLASS>    useVolume{context.Use(&volume)};
    tContextUse<EnginePrefCLASS>     usePrefs{context.Use(&prefs)};
    tContextUse<EngineGraphicsCLASS> useGraphics{context.Use(stage.gfx.get())};
    // The graphics find the live items through the kernel's host too.
    tContextUse<EngineKernelHostCLASS> useGraphicsKernel{stage.context.context.Use(kernel)};

private:
    std::vector<tPersistentRef<SLInterfaceItemCLASS>> m_items;
    std::vector<tPersistentRef<SLAssetRefCLASS>>      m_assets;
    std::vector<std::unique_ptr<StandInLayout>>       m_ownedLayouts;
    // The same layouts as the owned ones, in the order shown, kept as the bare pointers that the
    // controller lists.
    std::vector<StandInLayout*>                       m_layouts;
};

// What each message of a list is: "type target", the target named by the
// table, else by its kind.
std::string Describe(const MessageListCLASS&                                               list,
                     const std::vector<std::pair<const EngineElementCLASS*, std::string>>& names)
{
    std::string text;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        const MessageCLASS* pMsg = list.PeekAt(i);
        // A message without a target reads as kind -1, so \"17 kind -1\" is a type 17 message
        // addressed to no element.
        std::string         name = "kind " + std::to_string(pMsg->GetTarget() != nullptr ? pMsg->GetTarget()->GetKind() : -1);
        // The search does not stop at a match, so if an element is in the table twice the later
        // name wins.
        for (const auto& [pElement, named] : names) {
            if (pElement == pMsg->GetTarget())
                name = named;
        }
        // The separator depends on the text so far, which makes an empty list an empty string and
        // two messages \"12 content, 0 content\".
        text += (text.empty() ? "" : ", ") + std::to_string(pMsg->GetType()) + " " + name;
    }
    return text;
}

// The order among equal depths depends on the list's last item. An item that is not below the last
// one is appended; otherwise it goes in front of the first item that is not below it.
TEST(IFaceItemList, KeepsTheItemsInAscendingDepthWithEqualDepthsPlacedAsTheListRuleSays)
{
    ItemWorld world;
    struct Case {
        const char*        name;
        std::vector<ULONG> depths;
        std::vector<int>   order;  // indices into depths, front-most first
    };
    // In the first case the list is 3, 5 when the second 5 arrives; it is not below the last 5 and
    // is appended, then 1 goes to the front, giving indices 3, 1, 0, 2. In the second case the
    // list is 5, 9; the new 5 is below 9 and goes before the equal 5, giving 2, 0, 1.
    const Case cases[] = {
        {"the second 5 goes behind the first", {5, 3, 5, 1}, {3, 1, 0, 2}},
        {"a 5 below the last goes before its group", {5, 9, 5}, {2, 0, 1}},
        {"one item", {7}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<EngineInterfaceItemCLASS>> items;
        // The list is on the heap so that it can be destroyed while the items are still there to
        // be looked at.
        auto                                                   pList = std::make_unique<IFaceItemListCLASS>();
        pList->AddItem(nullptr);
        EXPECT_EQ(pList->GetCount(), 0u) << "a null item adds nothing";
        for (ULONG ulZ : c.depths) {
            items.push_back(std::make_unique<EngineInterfaceItemCLASS>(world.context, world.NewItem(ulZ)));
            pList->AddItem(items.back().get());
        }
        // Null is tried again on a filled list, where it must not disturb the count either.
        pList->AddItem(nullptr);
        ASSERT_EQ(pList->GetCount(), c.order.size());
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(pList->GetItem(ULONG(i)), items[c.order[i]].get()) << i;
        // An index one past the end gives null, so a caller may walk the list until null.
        EXPECT_EQ(pList->GetItem(ULONG(c.order.size())), nullptr);
        // The list lets its entries go, never the items.
        pList.reset();
        // Reading the depth through each item would touch freed memory if the list had deleted its
        // entries.
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i]->GetItemZOrder(), c.depths[i]);
    }
}

// An item's depth on screen is its own depth plus a base, chosen when it starts by searching the
// controller's layouts in their order for one that lists its id.
TEST(EngineInterfaceItem, TakesItsDepthFromTheFirstShownLayoutListingIt)
{
    struct Case {
        const char* name;
        bool        plainFirst;  // the plain layout is listed before the one at the interface depth
        bool        plainLists;
        bool        interfaceLists;
        ULONG       ulZ;
    };
    // With an item depth of 5, the plain layout gives 0x7FE10 + 5 = 0x7FE15. The other layout's
    // own depth of 0x7F010 is not used at all: its base is 0x80800, giving 0x80805. If no layout
    // lists the item, the result is 0 and even its own 5 is left out.
    const Case cases[] = {
        {"a plain layout adds its depth", true, true, false, 0x7FE10 + 5},
        {"a layout at the interface depth counts from 0x80800", true, false, true, 0x80800 + 5},
        {"the first of two layouts wins", true, true, true, 0x7FE10 + 5},
        {"the first of two layouts wins, the other way round", false, true, true, 0x80800 + 5},
        {"no layout lists it", true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh world, since layouts left from the case before would be found
        // first.
        ItemWorld             world;
        SLInterfaceItemCLASS* pItem = world.NewItem(5);
        const QuorID          id = pItem->getID();
        // An id that differs from the item's, so a layout can be present without listing it.
        const QuorID          idOther = id + 1000;
        // Both layouts are shown in each case; only the id they list changes. That separates being
        // listed by the controller from listing the item.
        auto                  showPlain = [&] { world.Show({c.plainLists ? id : idOther}, 0x7FE10, FALSE); };
        auto                  showInterface = [&] { world.Show({c.interfaceLists ? id : idOther}, 0x7F010, TRUE); };
        if (c.plainFirst) {
            showPlain();
            showInterface();
        } else {
            showInterface();
            showPlain();
        }
        // This item is never given to the controller. Start is called on it directly, so the depth
        // can be read just before and just after.
        EngineInterfaceItemCLASS item(world.context, pItem);
        EXPECT_EQ(item.GetZOrder(), 0u);
        MessageListCLASS   list;
        MessageType12CLASS msg(&item);
        item.Start(msg, list);
        EXPECT_EQ(item.GetZOrder(), c.ulZ);
        // Without an asset list it starts without a message and stays hidden.
        EXPECT_EQ(list.GetCount(), 0u);
        EXPECT_FALSE(item.IsShown());
        EXPECT_EQ(item.GetItemRect(), RectCLASS(10, 10, 50, 30));
    }
}

TEST(EngineInterfaceItem, StartsItsListsContentAndShowsItAtItsDepth)
{
    ItemWorld             world;
    const QuorID          idGreen = world.AddColour(RgbColorCLASS(0, 160, 0), 40, 20);
    SLInterfaceItemCLASS* pItem = world.NewItem(0, RectCLASS(100, 100, 140, 120), world.AddList({idGreen}));
    world.Show({pItem->getID()}, 0x7FF10, TRUE);
    // First the item is started by hand, to see what it posts; further down a second item of the
    // same data goes through delivery, to see what those messages achieve.
    auto*              pNew = new EngineInterfaceItemCLASS(world.context, pItem);
    MessageListCLASS   list;
    MessageType12CLASS msg(pNew);
    pNew->Start(msg, list);
    // Start sets the content at once; it does not wait for the messages to be delivered.
    EngineAssetRefCLASS* pContent = pNew->GetContentRef();
    ASSERT_NE(pContent, nullptr);
    // The content's two messages come before the item's type 11, so on delivery the content is
    // ready when the item is told to draw.
    EXPECT_EQ(Describe(list, {{pNew, "item"}, {pContent, "content"}}), "12 content, 0 content, 11 item");
    // The messages go before the elements they point to.
    kerneltest::DeleteMessages(list);
    // Never delivered: the item's count and the maker's go back.
    delete pNew;
    pContent->Release();
    // Delivered, the content is loaded and shown in the standard layer.
    EngineInterfaceItemCLASS& item = world.PostItem(pItem);
    ASSERT_NE(item.GetContentRef(), nullptr);
    MediaCLASS* pPicture = item.GetContentRef()->GetMedia();
    ASSERT_NE(pPicture, nullptr);
    EXPECT_TRUE(item.IsShown());
    // The item's own depth is 0, so its sum is exactly the base of the interface depth.
    EXPECT_EQ(item.GetZOrder(), Gfx::ulINTERFACE_Z);
    EXPECT_TRUE(world.stage.gfx->InterfaceLayer().Contains(pPicture));
    EXPECT_EQ(world.stage.gfx->GetInterfaceItemLayer(pPicture), &world.stage.gfx->InterfaceLayer());
    EXPECT_EQ(world.stage.gfx->GetObjectLayer(item), &world.stage.gfx->InterfaceLayer());
    // Stopped, it hides and lets the content go.
    MessageListCLASS stop;
    // After this delivery the controller has dropped the item, so the reference must not be used
    // again; the checks below go through the graphics and the controller instead.
    stop.PostType1Message(&item);
    world.kernel.Deliver(stop);
    EXPECT_FALSE(world.stage.gfx->InterfaceLayer().Contains(pPicture));
    EXPECT_EQ(world.kernel.controller.FindAssetRef(idGreen), nullptr);
    EXPECT_EQ(world.kernel.controller.GetFirstOfKind(Kind_InterfaceItem), nullptr);
}

TEST(EngineInterfaceItem, ReplacingTheContentHidesPostsTheOldOnesEndAndShowsAgain)
{
    ItemWorld             world;
    const QuorID          idGreen = world.AddColour(RgbColorCLASS(0, 160, 0), 40, 20);
    const QuorID          idBlue = world.AddColour(RgbColorCLASS(0, 0, 160), 40, 20);
    SLInterfaceItemCLASS* pItem = world.NewItem(0, RectCLASS(100, 100, 140, 120), world.AddList({idGreen}));
    world.Show({pItem->getID()}, 0x7FF10, TRUE);
    EngineInterfaceItemCLASS& item = world.PostItem(pItem);
    EngineAssetRefCLASS*      pOld = item.GetContentRef();
    ASSERT_NE(pOld, nullptr);
    // The picture's address is taken now because the old content can no longer be asked for it
    // after the replacement is delivered.
    MediaCLASS* pOldPicture = pOld->GetMedia();
    ASSERT_TRUE(item.IsShown());

    MessageListCLASS list;
    item.SetTextAsset(world.Asset(idBlue), list, RgbColorCLASS(200, 0, 0), FontCLASS(), 1, 2, 3);
    EngineAssetRefCLASS* pNew = item.GetContentRef();
    ASSERT_NE(pNew, nullptr);
    ASSERT_NE(pNew, pOld);
    // Hiding takes effect inside the call, before delivery, so the old picture is already out of
    // the layer while its content still waits for its end messages.
    EXPECT_FALSE(item.IsShown());
    EXPECT_FALSE(world.stage.gfx->InterfaceLayer().Contains(pOldPicture));
    // The old content's end is posted before the new one's start, and the item's draw comes last.
    // That order lets one delivery take the old asset out of the controller and then show the new
    // one.
    EXPECT_EQ(Describe(list, {{&item, "item"}, {pOld, "old"}, {pNew, "new"}}), "1 old, 13 old, 12 new, 0 new, 11 item");
    world.kernel.Deliver(list);
    EXPECT_TRUE(item.IsShown());
    EXPECT_TRUE(world.stage.gfx->InterfaceLayer().Contains(pNew->GetMedia()));
    EXPECT_EQ(world.kernel.controller.FindAssetRef(idGreen), nullptr) << "the old content is gone";

    // The same asset again posts nothing; the style is the one given.
    item.SetTextAsset(world.Asset(idBlue), list, RgbColorCLASS(200, 0, 0), FontCLASS(), 1, 2, 3);
    EXPECT_EQ(list.GetCount(), 0u);
    // A null content is accepted and posts nothing, so it does not start a replacement.
    item.SetContent(nullptr, list);
    EXPECT_EQ(list.GetCount(), 0u);
    RgbColorCLASS rgb;
    FontCLASS     fnt;
    // The nines are marks that match none of the values set, so a word left alone can be told from
    // one that was written.
    ULONG         aulWords[3] = {9, 9, 9};
    // With the second pointer null the first word stays 9, while the colour is still filled in.
    item.GetTextStyle(rgb, fnt, &aulWords[0], nullptr, &aulWords[2]);
    EXPECT_EQ(rgb, RgbColorCLASS(200, 0, 0));
    EXPECT_EQ(aulWords[0], 9u) << "the words only come with the first two pointers";
    item.GetTextStyle(rgb, fnt, &aulWords[0], &aulWords[1], &aulWords[2]);
    EXPECT_EQ(std::vector<ULONG>(aulWords, aulWords + 3), (std::vector<ULONG>{1, 2, 3}));
}

TEST(EngineInterfaceItem, StartsWithBlackTextInTheSystemFontAndWordsZeroOneZero)
{
    ItemWorld                world;
    EngineInterfaceItemCLASS item(world.context, world.NewItem(4));
    RgbColorCLASS            rgb;
    FontCLASS                fnt;
    // Again marks that differ from the expected 0, 1, 0, so a word that is not written fails the
    // comparison.
    ULONG                    aulWords[3] = {9, 9, 9};
    item.GetTextStyle(rgb, fnt, &aulWords[0], &aulWords[1], &aulWords[2]);
    EXPECT_EQ(rgb, RgbColorCLASS(RgbColorCLASS::Rgb_Black));
    EXPECT_TRUE(fnt.IsLoaded());
    // The height is compared with a newly made system font, so the test does not depend on a fixed
    // number.
    EXPECT_EQ(fnt.GetHeight(), FontCLASS(FontCLASS::Font_System, FontCLASS::FontCharSet_ASCII).GetHeight());
    EXPECT_EQ(std::vector<ULONG>(aulWords, aulWords + 3), (std::vector<ULONG>{0, 1, 0}));
    EXPECT_EQ(item.GetItemZOrder(), 4u);
}

// Texts set on two items are two contents, each item showing its own.
TEST(EngineInterfaceItem, EachStringSetOnAnItemIsAContentOfItsOwn)
{
    ItemWorld                 world;
    // Neither item has an asset list or a layout, so both start hidden and without content; what
    // they show later comes from SetString alone.
    SLInterfaceItemCLASS*     pFirst = world.NewItem(0, RectCLASS(10, 10, 200, 40));
    SLInterfaceItemCLASS*     pSecond = world.NewItem(0, RectCLASS(10, 50, 200, 80));
    EngineInterfaceItemCLASS& first = world.PostItem(pFirst);
    EngineInterfaceItemCLASS& second = world.PostItem(pSecond);
    MessageListCLASS          list;
    first.SetString(StrCLASS("Harbour office"), list, RgbColorCLASS(255, 255, 255), FontCLASS(), 0, 1, 0);
    // The first text is delivered before the second is set, so the first content is already live
    // when the second one is made.
    world.kernel.Deliver(list);
    second.SetString(StrCLASS("Night ferry"), list, RgbColorCLASS(255, 255, 255), FontCLASS(), 0, 1, 0);
    world.kernel.Deliver(list);
    ASSERT_NE(first.GetContentRef(), nullptr);
    ASSERT_NE(second.GetContentRef(), nullptr);
    EXPECT_NE(first.GetContentRef(), second.GetContentRef());
    EXPECT_EQ(EngineAssetRefCLASS::GetAssetText(first.Context(), first.GetContentRef()->GetAsset()), StrCLASS("Harbour office"));
    EXPECT_EQ(EngineAssetRefCLASS::GetAssetText(second.Context(), second.GetContentRef()->GetAsset()), StrCLASS("Night ferry"));
    // A new text on the first item replaces its content only.
    EngineAssetRefCLASS* pSecondContent = second.GetContentRef();
    // Only the first item's text changes. Comparing the second item's content by address shows
    // that it is the same object and not an equal copy.
    first.SetString(StrCLASS("Closed"), list, RgbColorCLASS(255, 255, 255), FontCLASS(), 0, 1, 0);
    world.kernel.Deliver(list);
    EXPECT_EQ(EngineAssetRefCLASS::GetAssetText(first.Context(), first.GetContentRef()->GetAsset()), StrCLASS("Closed"));
    EXPECT_EQ(second.GetContentRef(), pSecondContent);
    EXPECT_TRUE(first.IsShown());
    EXPECT_TRUE(second.IsShown());
}

TEST(EngineInterfaceItem, OneItemOfTheTitleNeverTakesAnEffect)
{
    ItemWorld    world;
    const QuorID idGreen = world.AddColour(RgbColorCLASS(0, 160, 0), 40, 20);
    const QuorID idBlue = world.AddColour(RgbColorCLASS(0, 0, 160), 40, 20);
    struct Case {
        const char* name;
        QuorID      idWanted;
        // The cases use different assets because the first item is still live when the second is
        // made; with a shared asset the effect on one could be mistaken for the other's.
        QuorID      idAsset;
        bool        takesEffect;
    };
    const Case cases[] = {
        {"an ordinary item", 0, idGreen, true},
        {"the item without effects", idNO_EFFECT_ITEM, idBlue, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SLInterfaceItemCLASS* pItem = world.NewItem(0, RectCLASS(10, 10, 50, 30), world.AddList({c.idAsset}), c.idWanted);
        world.Show({pItem->getID()}, 0x7FF10, TRUE);
        EngineInterfaceItemCLASS& item = world.PostItem(pItem);
        MediaCLASS*               pPicture = item.GetEffectImage();
        ASSERT_NE(pPicture, nullptr);
        MessageListCLASS list;
        item.SetDimmed(TRUE, RgbColorCLASS(0, 0, 0), list);
        // Dimming posts one message for both items. The difference appears only on delivery, where
        // the special item's picture gets no effect.
        ASSERT_EQ(list.GetCount(), 1u);
        world.kernel.Deliver(list);
        EXPECT_EQ(world.stage.gfx->InterfaceLayer().GetFx(pPicture) != nullptr, c.takesEffect);
        // Ending the dimming must leave no effect in either case, including the one where none was
        // ever set.
        item.SetDimmed(FALSE, RgbColorCLASS(0, 0, 0), list);
        world.kernel.Deliver(list);
        EXPECT_EQ(world.stage.gfx->InterfaceLayer().GetFx(pPicture), nullptr);
    }
}

TEST(EngineInterfaceItem, UpdateStartsAMovieContentOnceAndIdlesItWhilePlaying)
{
    ItemWorld world;
    // The clip is copied into the folder behind the current drive before the asset naming it is
    // used, so the plain name \"clip.mov\" can be opened.
    fs::copy_file(testsupport::MovieFixture("frames10.mov"), world.folder / "clip.mov");
    const QuorID          idMovie = world.world.AddAssetRef("clip", "clip.mov");
    SLInterfaceItemCLASS* pItem = world.NewItem(0, RectCLASS(10, 10, 50, 30), world.AddList({idMovie}));
    world.Show({pItem->getID()}, 0x7FF10, TRUE);
    EngineInterfaceItemCLASS& item = world.PostItem(pItem);
    ASSERT_NE(item.GetContentRef(), nullptr);
    ASSERT_EQ(item.GetContentRef()->GetMediaType(), ULONG(EngineAssetRefCLASS::Media_Movie));
    MediaCLASS* pMovie = item.GetContentRef()->GetMedia();
    ASSERT_NE(pMovie, nullptr);
    // Delivery loads and shows the movie but does not start it; the first Update does that.
    EXPECT_FALSE(item.IsMovieStarted());
    item.Update();
    EXPECT_TRUE(item.IsMovieStarted());
    EXPECT_TRUE(pMovie->IsPlaying());
    const MediaTimeCLASS mtStart = pMovie->GetTime();
    // The test's clock is moved by hand, so the movie's time can advance without real waiting and
    // the comparison does not depend on the machine's speed.
    world.stage.host.scoped.Clock().Advance(200);
    item.Update();
    EXPECT_GT(pMovie->GetTime().GetValue(), mtStart.GetValue()) << "idled while playing";
    // Stopped by someone else, it is not started a second time.
    pMovie->Stop();
    item.Update();
    EXPECT_FALSE(pMovie->IsPlaying());
}

TEST(EngineInterfaceItem, ShowsTheCursorOfItsHotSpot)
{
    ItemWorld                     world;
    tPersistentRef<SLCursorCLASS> cursor(SLCursorCLASS::Create());
    const QuorID                  idCursor = world.world.Add(cursor);
    SLInterfaceItemCLASS*         pWith = world.NewItem(0);
    // The stash is a copy: the cursor set in it reaches the item only when the stash is set back.
    SLHotSpotStashCLASS           stash = pWith->GetHotSpotStash();
    stash.SetCursorDbId(idCursor, pWith);
    pWith->SetHotSpotStash(stash);
    EngineInterfaceItemCLASS with(world.context, pWith);
    EngineInterfaceItemCLASS without(world.context, world.NewItem(0));
    MessageListCLASS         list;
    // The point (20, 20) lies inside the default rectangle of both items, so the cursor is the
    // only difference between them.
    MessageType17CLASS       msg(1, PointCLASS(20, 20), nullptr);
    without.UpdateCursor(msg, list);
    EXPECT_EQ(list.GetCount(), 0u);
    with.UpdateCursor(msg, list);
    // Exactly one request reached the host, so the item without a cursor asked for none.
    EXPECT_EQ(world.kernel.cursors, std::vector<QuorID>{idCursor});
    // The cursor element is first made live and then told to draw. It is named by its kind because
    // the test holds no pointer to it.
    EXPECT_EQ(Describe(list, {}), "0 kind 21, 11 kind 21");
    kerneltest::DeleteMessages(list);
}

TEST(EngineInterfaceItem, ThePresentationsServicesEnableRealItems)
{
    ItemWorld                                  world;
    SLInterfaceItemCLASS*                      pItem = world.NewItem(3);
    StandInLayout&                             layout = world.Show({pItem->getID()});
    // The services get a context of their own that borrows the world's kernel, which is how they
    // find the layout shown above.
    EngineTestContext                          context;
    auto                                       useKernel = context.context.Use(world.kernel);
    std::unique_ptr<EngineActionServicesCLASS> pServices = EnginePresentationFactoryCLASS().MakeActionServices(context);
    tPersistentRef<SLActionCLASS>              action(SLActionCLASS::Create());
    MessageListCLASS                           list;
    // One call does three things: it makes the engine item, adds it to the layout that lists its
    // id, and posts the message that makes it live.
    pServices->CreateInterfaceItem(*action.m_pObject, pItem->getID(), list);
    ASSERT_EQ(layout.items.GetCount(), 1u);
    EngineInterfaceItemCLASS* pMade = layout.items.GetItem(0);
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(pMade->GetID(), pItem->getID());
    EXPECT_EQ(Describe(list, {{pMade, "item"}}), "0 item");
    world.kernel.Deliver(list);
    // The layout is a plain one at 0x7FF10, so an item depth of 3 gives 0x7FF13. The item has this
    // depth only after delivery has started it.
    EXPECT_EQ(pMade->GetZOrder(), 0x7FF10u + 3);
}

TEST(EngineInterfaceItem, FiresItsRollOverTriggersOnlyWhileNothingIsDragged)
{
    ItemWorld                          world;
    gdtest::GameWorldValues            values(world.world);
    gdtest::GameWorldActions           actions(world.world);
    tPersistentRef<SLTriggerListCLASS> triggers(SLTriggerListCLASS::Create());
    world.world.Add(triggers);
    tPersistentRef<SLTriggerCLASS>    trigger = values.AddTrigger(*triggers.m_pObject, SLEventKindCLASS::Event_RollInto);
    tPersistentRef<SLActionListCLASS> actionList = actions.AddActionList(*trigger.m_pObject);
    actions.AddAction(*actionList.m_pObject, SLActionCLASS::ActionType_Statement);
    SLInterfaceItemCLASS* pItem = world.NewItem(0);
    // The trigger list is attached to the game data before the engine item is built from it.
    pItem->SetTriggerListDbId(triggers->getID());
    EngineInterfaceItemCLASS item(world.context, pItem);
    // A bare element of the drag kind is enough: its presence in the controller is what counts as
    // dragging.
    MadeElement              drag(world.context, Kind_Drag);
    // The free case has to come first, because the drag element stays in the controller once
    // added.
    for (bool dragging : {false, true}) {
        SCOPED_TRACE(dragging ? "dragging" : "nothing dragged");
        if (dragging)
            world.kernel.controller.Add(&drag);
        MessageListCLASS list;
        // The pointer goes from (0, 0), outside the item's rectangle, to (20, 20), inside it,
        // which fits the roll-into trigger.
        RollMessageCLASS msg(world.kernel, &item, PointCLASS(0, 0), PointCLASS(20, 20), TRUE);
        item.OnRollover(msg, list);
        // When free, the item posts a type 17 message without a target and then the trigger's new
        // action. While something is dragged it posts neither, so the whole rollover is skipped
        // and not just the action.
        EXPECT_EQ(Describe(list, {}), dragging ? "" : "17 kind -1, 0 kind 23");
        kerneltest::DeleteMessages(list);
    }
    // The drag element is a local that dies before the world, whose destructor would otherwise
    // release a dead object.
    world.kernel.controller.Remove(&drag, nullptr);
}

// A picture and a text in two items at the interface depth.
TEST(EngineInterfaceItem, APictureAndATextShowThroughTheGraphics)
{
    ItemWorld             world;
    const QuorID          idPicture = world.AddColour(RgbColorCLASS(150, 30, 30), 160, 90);
    // The rectangle is 160 by 90, from 60 to 220 and from 80 to 170, the same size as the colour
    // asset.
    SLInterfaceItemCLASS* pPicture = world.NewItem(1, RectCLASS(60, 80, 220, 170), world.AddList({idPicture}));
    SLInterfaceItemCLASS* pText = world.NewItem(0, RectCLASS(60, 190, 360, 240));
    world.Show({pPicture->getID(), pText->getID()}, 0x7FF10, TRUE);
    EngineInterfaceItemCLASS& picture = world.PostItem(pPicture);
    EngineInterfaceItemCLASS& text = world.PostItem(pText);
    FontCLASS                 fnt;
    ASSERT_TRUE(fnt.Load(FontCLASS::Font_Helvetica, 16, FALSE, FALSE, 0));
    MessageListCLASS list;
    text.SetString(StrCLASS("Harbour office, pier 4"), list, RgbColorCLASS(240, 220, 120), fnt, 1, 1, 0);
    world.kernel.Deliver(list);
    EXPECT_TRUE(picture.IsShown());
    EXPECT_TRUE(text.IsShown());
    // Delivery only puts the content into the layers; the frame has to be drawn before the window
    // can be compared with the stored picture.
    world.stage.gfx->DoFrame();
    EXPECT_TRUE(presenttest::MatchesGolden(world.stage.Window(), "interface-item-content"));
}

// Records the selected replies of the context's scroll texts.
class RecordingReply final : public ScrollTextReplyCLASS {
public:
    // Registers itself as the context's reply target for as long as it lives. It must be destroyed
    // before the context, so tests declare it after the stage.
    explicit RecordingReply(EngineContextCLASS& context) : m_context(context)
    {
        EngineScrollTextCLASS::SetReplyTarget(m_context, this);
    }
    ~RecordingReply() override { EngineScrollTextCLASS::SetReplyTarget(m_context, nullptr); }
    RecordingReply(const RecordingReply&) = delete;
    RecordingReply& operator=(const RecordingReply&) = delete;
    void            SetSelectedReply(DWORD dwLineId) override { replies.push_back(dwLineId); }

    std::vector<DWORD> replies;

private:
    EngineContextCLASS& m_context;
};

// The context's shared list over an item of the id, with two lines, shown
// through the element.
class ScrollStage {
public:
    explicit ScrollStage(Boolean bClickable) : scroll(ctx, kidItem, bClickable)
    {
        // The item has to be listed before the element is activated, since the graphics look up
        // live items through the kernel's host.
        world.kernel.controller.Add(&item);
        DlgTextListCLASS& dltText = *GetScrollTextList(ctx);
        dltText.SetRect(RectCLASS(100, 100, 300, 200));
        // The numbers 71 and 72 are the line ids that come back from the hit test and in the
        // selected reply.
        EXPECT_TRUE(dltText.InsertLast(StrCLASS("Anna Keller"), 71));
        EXPECT_TRUE(dltText.InsertLast(StrCLASS("Tom Brandt"), 72));
        MessageListCLASS  list;
        MessageType0CLASS msg(&scroll);
        scroll.Activate(msg, list);
        // Activation only posts messages to the element itself. The constructor does not deliver
        // them and calls Draw by hand instead, which is the step that shows the list.
        EXPECT_EQ(Describe(list, {{&scroll, "scroll"}}), "12 scroll, 11 scroll");
        MessageType11CLASS draw(1, &scroll);
        scroll.Draw(draw, list);
        kerneltest::DeleteMessages(list);
    }
    // The item is destroyed before the world, so it has to leave the controller here, before the
    // world's own release reaches it.
    ~ScrollStage() { world.kernel.controller.Remove(&item, nullptr); }
    ScrollStage(const ScrollStage&) = delete;
    ScrollStage& operator=(const ScrollStage&) = delete;

    static constexpr QuorID          kidItem = 501;
    ItemWorld                        world;
    // Covers the same rectangle as the list's text.
    presenttest::StandInItem         item{world.context, kidItem, Gfx::ulINTERFACE_Z, RectCLASS(100, 100, 300, 200), nullptr};
    EngineTestContext                ctx;  // the list goes with it
    tContextUse<EngineGraphicsCLASS> useGraphics{ctx.context.Use(world.stage.gfx.get())};
    // Comes last because it is built on the context, and so it is also the first to go.
    EngineScrollTextCLASS            scroll;
};

TEST(EngineScrollText, AClickOnALineOfAClickableListSelectsItAndSwitchesTheScreen)
{
    struct Case {
        const char* name;
        Boolean     bClickable;
        PointCLASS  pt;
        bool        switches;
    };
    // The list covers (100, 100) to (300, 200), so (110, 105) falls on its first line, id 71, and
    // (20, 20) is outside it.
    const Case cases[] = {
        {"a line of a clickable list", TRUE, PointCLASS(110, 105), true},
        {"outside every line", TRUE, PointCLASS(20, 20), false},
        {"a line of a list that is not clickable", FALSE, PointCLASS(110, 105), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollStage stage(c.bClickable);
        ASSERT_TRUE(stage.scroll.IsShown());
        // Checked in all three cases: the hit test finds the line even when the list is not
        // clickable, so the refusal comes from the element.
        ASSERT_EQ(stage.world.stage.gfx->HitTestScrollText(PointCLASS(110, 105)), 71u);
        RecordingReply          reply(stage.ctx);
        MessageListCLASS        list;
        LButtonDownMessageCLASS click(stage.world.kernel, c.pt, &stage.scroll);
        // Clicking twice shows that a selection does not use up the list; the second click does
        // the same as the first.
        for (int i = 0; i < 2; ++i)
            stage.scroll.OnClick(click, list);
        std::vector<std::string> actions;
        for (ULONG i = 0; i < list.GetCount(); ++i) {
            const MessageCLASS* pMsg = list.PeekAt(i);
            auto*               pAction = dynamic_cast<EngineActionCLASS*>(pMsg->GetTarget());
            ASSERT_NE(pAction, nullptr);
            ASSERT_EQ(pMsg->GetType(), ULONG(MsgType_Activate));
            EXPECT_EQ(pAction->GetAction()->GetActionType(), ULONG(SLActionCLASS::ActionType_Interface));
            actions.push_back(std::to_string(pAction->GetAction()->GetInterfaceLayoutId()) + " " +
                              std::to_string(pAction->GetAction()->GetInterfaceOperation()));
            // The actions were never delivered, so nobody else frees them. They are read before
            // they are deleted, and the messages follow after the loop.
            delete pAction;
        }
        kerneltest::DeleteMessages(list);
        if (c.switches) {
            // Each click posts two interface actions in a fixed order, given here as layout id and
            // operation, so two clicks give the same pair twice.
            EXPECT_EQ(actions, (std::vector<std::string>{"32821 1", "40509 0", "32821 1", "40509 0"}));
            // The reply is reported during OnClick itself, since the list is never delivered here.
            EXPECT_EQ(reply.replies, (std::vector<DWORD>{71, 71}));
        } else {
            EXPECT_TRUE(actions.empty());
            EXPECT_TRUE(reply.replies.empty());
        }
    }
}

TEST(EngineScrollText, DeactivationLeavesTheLayerAndTheListEmpty)
{
    ScrollStage       stage(TRUE);
    // The layer belongs to the graphics, so this reference stays valid after the layer has been
    // taken off the draw surface.
    DialogLayerCLASS& layer = stage.world.stage.gfx->ScrollTextLayer();
    ASSERT_TRUE(stage.world.stage.gfx->GetDrawSurface().IsLayerInserted(&layer));
    ASSERT_EQ(layer.GetListCount(), 1u);
    MessageListCLASS  list;
    MessageType1CLASS msg(&stage.scroll);
    stage.scroll.Deactivate(msg, list);
    kerneltest::DeleteMessages(list);
    EXPECT_FALSE(stage.world.stage.gfx->GetDrawSurface().IsLayerInserted(&layer));
    EXPECT_EQ(layer.GetListCount(), 0u);
    // The shared list itself survives deactivation, but without its lines and its rectangle, so it
    // has to be filled again before the next use.
    EXPECT_EQ(GetScrollTextList(stage.ctx)->GetLineCount(), 0u);
    EXPECT_TRUE(GetScrollTextList(stage.ctx)->GetListRect().IsEmpty());
    EXPECT_EQ(stage.world.stage.gfx->HitTestScrollText(PointCLASS(110, 105)), 0u);
    EXPECT_FALSE(stage.scroll.IsShown());
}

}  // namespace

}  // namespace interface_item_test
