#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/EngineGameStateCLASS.h"
#include "engine/app/EngineQueries.h"
#include "engine/app/EngineTitleCLASS.h"
#include "engine/functions/AssetFunctions.h"
#include "engine/functions/InventoryFunctions.h"
#include "engine/kernel/EngineMediaPlayerCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineInventoryPanelCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/screens/EngineInterfaceInvCLASS.h"
#include "engine/screens/EngineSelCameraInvCLASS.h"
#include "engine/screens/EngineSelGunInvCLASS.h"
#include "engine/screens/EngineToolIDs.h"
#include "gamedata/SLGameDatabaseCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLPhotoCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "gamedata/SLObjectWalk.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/interact/IconTestSupport.h"
#include "tests/support/TestSupport.h"

// The tools in hand and the interface inventory over real icons, a panel
// and the "CurrInventory" variable: switching, selecting, the camera's
// count and photos, and the gun's reactions.
namespace {

class ToolsTest : public icontests::IconTest {
protected:
    ToolsTest() : m_calling(SLActionCLASS::Create())
    {
        host.inventoryPref = 'H';
        m_variable = m_values.AddVariable("CurrInventory");
        EngineTitleCLASS::SetSelectionVariable(context, m_variable.m_pObject);
        m_pPanel = new EngineInventoryPanelCLASS(context, EngineInventoryPanelCLASS::rcPANEL, FALSE);
        host.Activate(m_pPanel);
        m_state = tPersistentRef<SLGameStateCLASS>(SLGameStateCLASS::Create());
        m_gameState.Wrap(m_state.m_pObject, nullptr);
        m_useGameState.emplace(context.Use(&m_gameState));
    }
    ~ToolsTest() override
    {
        host.controller.ReleaseAll();
        m_useGameState.reset();
        EngineSelCameraInvCLASS::RegAssets(context, 0, 0, 0);
        EngineSelGunInvCLASS::RegShotAsset(context, 0);
        m_gameState.Wrap(nullptr, nullptr);
        EngineTitleCLASS::SetSelectionVariable(context, nullptr);
        context.States().Release();
        EngineInterfaceInvCLASS::SetShowAll(context, TRUE);
    }

    // A live inventory item of a new inventory icon; its id.
    QuorID Item(BYTE byRed)
    {
        tPersistentRef<SLIconCLASS> icon = Icon<kSLInventoryClass>(StillAsset(40, 40, byRed), 0);
        host.Activate(new EngineInterfaceInvCLASS(host.ctx, icon.m_pObject), 1);
        return icon->getID();
    }
    void Run(void (*pfnBody)(EngineContextCLASS&, MessageListCLASS&, SLActionCLASS&))
    {
        pfnBody(host.ctx, list, *m_calling.m_pObject);
        host.Deliver(list);
    }
    void Run(void (*pfnBody)(ULONG, EngineContextCLASS&, MessageListCLASS&, SLActionCLASS&), ULONG ulArg)
    {
        pfnBody(ulArg, host.ctx, list, *m_calling.m_pObject);
        host.Deliver(list);
    }
    void Run(void (*pfnBody)(ULONG, MessageListCLASS&, SLActionCLASS&), ULONG ulArg)
    {
        pfnBody(ulArg, list, *m_calling.m_pObject);
        host.Deliver(list);
    }
    // What is in hand: the mode, the live tool's type (-1: none), the
    // selected item's id and the variable's value and type.
    std::string InHand()
    {
        EngineSelInvCLASS*      pTool = EngineSelInvCLASS::GetCurrentTool(context);
        const SLInventoryCLASS* pItem = EngineSelInvCLASS::GetSelectedItem(context);
        return "mode " + std::to_string(EngineSelInvCLASS::GetCurrentToolMode(context)) + ", tool " +
               std::to_string(pTool != nullptr ? pTool->GetToolType() : -1) + ", item " +
               std::to_string(pItem != nullptr ? pItem->getID() : 0) + ", variable " +
               std::to_string(EngineSelInvCLASS::GetInventoryValue(context)) + "/" +
               std::to_string(m_variable->GetVariableType());
    }
    ULONG CountPhotos()
    {
        ULONG ulCount = 0;
        qfForEachObject<SLPhotoCLASS>(nullptr, kSLPhotoClass, [&](SLPhotoCLASS&) { ++ulCount; });
        return ulCount;
    }

    MessageListCLASS                 list;
    EngineInventoryPanelCLASS*       m_pPanel = nullptr;
    tPersistentRef<SLVariableCLASS>  m_variable;
    tPersistentRef<SLGameStateCLASS> m_state;
    EngineTestContext                m_ctx;
    EngineGameStateCLASS             m_gameState{m_ctx};
    // The functions take the icons' graphics from the host's context.
    tContextUse<EngineGraphicsCLASS> m_useGraphics{host.ctx.context.Use(window.gfx.get())};
    // The camera counts its photos in its game state.
    EngineContextCLASS&                              context = host.ctx.context;
    std::optional<tContextUse<EngineGameStateCLASS>> m_useGameState;
    // The inventory panel reaches the items and the tools, as under the
    // screens' services.
    std::unique_ptr<InventoryPanelLinksCLASS> m_pPanelLinks{EngineInterfaceInvCLASS::MakePanelLinks()};
    tContextUse<InventoryPanelLinksCLASS>     m_usePanelLinks{InventoryPanelLinksCLASS::Install(context, m_pPanelLinks.get())};

private:
    tPersistentRef<SLActionCLASS> m_calling;
};

// Selecting, switching directly from the gun to the camera, and putting
// the item back: the mode and "CurrInventory" always name what is in hand.
TEST_F(ToolsTest, AScriptedRunKeepsTheModeAndTheVariableOfTheToolInHand)
{
    const QuorID idFirst = Item(200);
    (void)Item(100);
    const std::string item = std::to_string(idFirst);
    struct Step {
        const char* name;
        void (*pfnBody)(EngineContextCLASS&, MessageListCLASS&, SLActionCLASS&);
        void (*pfnArg)(ULONG, EngineContextCLASS&, MessageListCLASS&, SLActionCLASS&);
        ULONG       ulArg;
        std::string expected;
    };
    const Step steps[] = {
        {"SelectInv", nullptr, SelectInvImpl, idFirst, "mode 7, tool -1, item " + item + ", variable 0/2"},
        {"OnInvClick", OnInvClickImpl, nullptr, 0, "mode 0, tool 0, item " + item + ", variable " + item + "/4"},
        {"OnGunClick", OnGunClickImpl, nullptr, 0, "mode 4, tool 7, item " + item + ", variable " + item + "/4"},
        {"OnGunClick again", OnGunClickImpl, nullptr, 0, "mode 4, tool 7, item " + item + ", variable " + item + "/4"},
        {"OnCameraClick", OnCameraClickImpl, nullptr, 0, "mode 2, tool 2, item " + item + ", variable " + item + "/4"},
        {"DeselectInv of another item", nullptr, DeselectInvImpl, idFirst + 1000,
         "mode 2, tool 2, item " + item + ", variable " + item + "/4"},
        {"DeselectInv", nullptr, DeselectInvImpl, 0, "mode 7, tool -1, item 0, variable 0/4"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.pfnBody != nullptr)
            Run(step.pfnBody);
        else
            Run(step.pfnArg, step.ulArg);
        EXPECT_EQ(InHand(), step.expected);
        EXPECT_LE(host.controller.GetList(Kind_SelInv).GetCount(), 1u);
    }
}

// With the inventory preference H, opening the inventory puts the tool
// away and hides every item, the one in hand too.
TEST_F(ToolsTest, OpeningTheInventoryPutsTheToolAwayAndHidesTheItems)
{
    const QuorID idFirst = Item(200);
    (void)Item(100);
    Run(SelectInvImpl, idFirst);
    Run(OnInvClickImpl);
    ASSERT_NE(EngineSelInvCLASS::GetCurrentTool(context), nullptr);
    Run(OnIntInvClickImpl);
    EXPECT_EQ(EngineSelInvCLASS::GetCurrentTool(context), nullptr);
    EXPECT_EQ(EngineSelInvCLASS::GetSelectedItem(context), nullptr);
    EXPECT_EQ(EngineSelInvCLASS::GetCurrentToolMode(context), EngineSelInvCLASS::Mode_None);
    qfEach(host.controller.GetList(Kind_InterfaceInv), [](EngineElementCLASS* pItem) {
        EXPECT_FALSE(pItem->IsShown());
        return FALSE;
    });
    EXPECT_FALSE(m_pPanel->IsShown());
}

// The photographed span: the viewfinder's horizontal span moved inside the
// 600-wide frame, over its whole height.
TEST_F(ToolsTest, ThePhotographedSpanLiesInsideTheFrame)
{
    const struct {
        LONG lLeft, lRight, lExpectedLeft, lExpectedRight;
    } cases[] = {{-30, 570, 0, 600}, {100, 700, 0, 600}, {50, 550, 50, 550}, {0, 600, 0, 600}, {-5, 100, 0, 105}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lLeft);
        EXPECT_EQ(EngineSelCameraInvCLASS::PhotographedRect(RectCLASS(c.lLeft, 120, c.lRight, 300)),
                  RectCLASS(c.lExpectedLeft, 0, c.lExpectedRight, 240));
    }
}

// A play asset shown on screen with a still picture: what the camera
// photographs.
class ShownPicture final : public EngineElementCLASS, public EngineMediaPlayerCLASS {
public:
    ShownPicture(EngineContextCLASS& context, QuorID idAsset, const RectCLASS& rc)
        : EngineElementCLASS(context), m_idAsset(idAsset)
    {
        (void)m_bim.LoadColor(RgbColorCLASS::Rgb_Green, rc);
    }
    LONG        GetKind() const override { return Kind_PlayAsset; }
    QuorID      GetAssetRefID() const override { return m_idAsset; }
    MediaCLASS* GetPlayMedia() override { return &m_bim; }
    Boolean     IsStartPending() const override { return FALSE; }
    void        StartPendingMedia() override {}
    void        IdleMedia(Boolean /*bAll*/) override {}

private:
    QuorID        m_idAsset;
    BitImageCLASS m_bim;
};

// The count shows 24 before the first photo and 23 after it; a click with
// nothing to photograph keeps the film; with every photo taken the click
// adds no photo.
TEST_F(ToolsTest, TheCameraCountsItsPhotos)
{
    EngineSelCameraInvCLASS::RegAssets(context, StillAsset(120, 80, 30), 0, 0);
    Run(OnCameraClickImpl);
    auto* pCamera = dynamic_cast<EngineSelCameraInvCLASS*>(EngineSelInvCLASS::GetCurrentTool(context));
    ASSERT_NE(pCamera, nullptr);
    EXPECT_TRUE(pCamera->IsShown());
    EXPECT_EQ(std::string(static_cast<const CHAR*>(pCamera->GetPhotosLeftText())), "24");
    host.Click(*pCamera, PointCLASS(300, 200));
    EXPECT_EQ(CountPhotos(), 0u);
    EXPECT_EQ(EngineSelCameraInvCLASS::GetPhotosTaken(context), 0u);

    const QuorID idScene = StillAsset(600, 240, 90);
    auto*        pScene = new ShownPicture(context, idScene, RectCLASS(0, 0, 600, 240));
    host.Activate(pScene);
    pScene->SetShown(TRUE);
    host.Click(*pCamera, PointCLASS(300, 200));
    EXPECT_EQ(CountPhotos(), 1u);
    EXPECT_EQ(EngineSelCameraInvCLASS::GetPhotosTaken(context), 1u);
    EXPECT_EQ(std::string(static_cast<const CHAR*>(pCamera->GetPhotosLeftText())), "23");
    qfForEachObject<SLPhotoCLASS>(nullptr, kSLPhotoClass,
                                  [&](SLPhotoCLASS& photo) { EXPECT_EQ(photo.GetAssetRefDbId(), idScene); });

    EngineSelCameraInvCLASS::SetPhotosTaken(context, EngineSelCameraInvCLASS::ulPHOTOS_PER_GAME);
    host.Click(*pCamera, PointCLASS(300, 200));
    EXPECT_EQ(CountPhotos(), 1u);
    EXPECT_EQ(EngineSelCameraInvCLASS::GetPhotosTaken(context), EngineSelCameraInvCLASS::ulPHOTOS_PER_GAME);
}

// "TakePhoto" adds a photo of the asset while the camera has film left.
TEST_F(ToolsTest, TakePhotoAddsAPhotoWhileFilmIsLeft)
{
    const QuorID idScene = StillAsset(600, 240, 90);
    EngineSelCameraInvCLASS::SetPhotosTaken(context, 23);
    Run(TakePhotoImpl, idScene);
    EXPECT_EQ(CountPhotos(), 1u);
    EXPECT_EQ(EngineSelCameraInvCLASS::GetPhotosTaken(context), 24u);
    Run(TakePhotoImpl, idScene);
    Run(TakePhotoImpl, 0);
    EXPECT_EQ(CountPhotos(), 1u);
}

// "TakePhoto" counts a photo only when one was added: with the saved game
// closed nothing is added and the count stays.
TEST_F(ToolsTest, TakePhotoCountsOnlyAnAddedPhoto)
{
    const QuorID idScene = StillAsset(600, 240, 90);
    EngineSelCameraInvCLASS::SetPhotosTaken(context, 5);
    SLGameDatabaseCLASS* pDynamic = m_world.Data().GetDynamicDb();
    ASSERT_EQ(pDynamic->close(FALSE), 0);
    {
        testsupport::ExpectAsserts asserts;
        Run(TakePhotoImpl, idScene);
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_NE(asserts.Reports()[0].expression.find("AddSLObject(pPhoto)"), std::string::npos);
    }
    EXPECT_EQ(EngineSelCameraInvCLASS::GetPhotosTaken(context), 5u);
    ASSERT_EQ(pDynamic->OpenFile(kQuorAccessBoth), 0);
    Run(TakePhotoImpl, idScene);
    EXPECT_EQ(CountPhotos(), 1u);
    EXPECT_EQ(EngineSelCameraInvCLASS::GetPhotosTaken(context), 6u);
}

// The places where a shot has a reaction movie (the story's progress is 0
// here, so the late reaction never plays).
TEST_F(ToolsTest, TheGunReactsAtItsPlaces)
{
    const struct {
        QuorID idPlace;
        QuorID idReaction;
    } cases[] = {{3825, 19656}, {303, 19654}, {23807, 19654}, {10611, 19654}, {1713, 0}, {3059, 0}, {42, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idPlace);
        EXPECT_EQ(EngineSelGunInvCLASS::ReactionFor(context, c.idPlace), c.idReaction);
    }
}

// A waited shot that never plays ends the wait at once instead of hanging,
// with a shot registered and without one.
TEST_F(ToolsTest, TheGunsWaitEndsWithoutAPlayingShot)
{
    for (QuorID idShot : {QuorID(0), StillAsset(10, 10, 10)}) {
        SCOPED_TRACE(idShot);
        EngineSelGunInvCLASS::RegShotAsset(context, idShot);
        Run(OnGunClickImpl);
        EngineSelInvCLASS* pGun = EngineSelInvCLASS::GetCurrentTool(context);
        ASSERT_NE(pGun, nullptr);
        pGun->PlayShot(FALSE);
        Run(OnCameraClickImpl);
        EXPECT_EQ(EngineSelInvCLASS::GetCurrentToolMode(context), EngineSelInvCLASS::Mode_Camera);
        Run(DeselectInvImpl, 0);
    }
}

// The interface inventory's own operations, read from the messages they
// post: items A, B and C shown, A in hand.
class InventoryTest : public ToolsTest {
protected:
    // Three shown items, the first taken in hand with its tool.
    void Stock(CHAR chPref)
    {
        host.inventoryPref = chPref;
        m_ids = {Item(200), Item(150), Item(100)};
        Run(SelectInvImpl, m_ids[0]);
        Run(OnInvClickImpl);
        ASSERT_NE(EngineSelInvCLASS::GetCurrentTool(context), nullptr);
        for (QuorID id : m_ids) {
            EngineElementCLASS* pItem = Live(id);
            ASSERT_NE(pItem, nullptr);
            if (!pItem->IsShown())
                host.Post(new MessageType11CLASS(1, pItem));
        }
    }
    EngineElementCLASS* Live(QuorID id)
    {
        EngineElementCLASS* pFound = nullptr;
        qfEach(host.controller.GetList(Kind_InterfaceInv), [&](EngineElementCLASS* pItem) {
            if (pItem->GetID() == id)
                pFound = pItem;
            return pFound != nullptr;
        });
        return pFound;
    }
    SLIconCLASS* IconOf(QuorID id)
    {
        auto* pIcon = dynamic_cast<EngineIconCLASS*>(Live(id));
        return pIcon != nullptr ? pIcon->GetIcon() : nullptr;
    }
    // The messages of the list, one line each: what, its word, to whom
    // (A, B, C, the panel, the tool, a new item or none).
    std::vector<std::string> Posted()
    {
        std::map<const EngineElementCLASS*, std::string> names;
        const char*                                      apszNames[] = {"A", "B", "C", "D"};
        for (std::size_t i = 0; i < m_ids.size() && i < 4; ++i)
            if (EngineElementCLASS* pItem = Live(m_ids[i]))
                names[pItem] = apszNames[i];
        names[m_pPanel] = "panel";
        if (EngineSelInvCLASS* pTool = EngineSelInvCLASS::GetCurrentTool(context))
            names[pTool] = "tool";
        std::vector<std::string> lines;
        for (ULONG i = 0; i < list.GetCount(); ++i) {
            MessageCLASS*             pMessage = list.PeekAt(i);
            const EngineElementCLASS* pTarget = pMessage->GetTarget();
            std::string               to = pTarget == nullptr ? "-" : names.count(pTarget) ? names[pTarget]
                                                                                           : "new";
            switch (pMessage->GetType()) {
            case MsgType_Activate: lines.push_back("add " + to); break;
            case MsgType_Release: lines.push_back("release " + to); break;
            case MsgType_Draw:
                lines.push_back("draw " + std::to_string(static_cast<MessageType11CLASS*>(pMessage)->GetWord()) + " " + to);
                break;
            case MsgType_Effect:
                lines.push_back("blend " + std::to_string(static_cast<MessageType22CLASS*>(pMessage)->GetWord()) + " " +
                                to);
                break;
            case MsgType_UpdateCursor:
                lines.push_back("cursor " + std::to_string(static_cast<MessageType17CLASS*>(pMessage)->GetValue()) + " " +
                                to);
                break;
            default: lines.push_back("type " + std::to_string(pMessage->GetType()) + " " + to); break;
            }
        }
        return lines;
    }
    // The posted lines, then the list delivered.
    std::vector<std::string> Deliver()
    {
        std::vector<std::string> lines = Posted();
        host.Deliver(list);
        return lines;
    }

    std::vector<QuorID> m_ids;
};

using Lines = std::vector<std::string>;

// Disabling an icon: the item in hand is put back with its tool and the
// cursor chosen again before the item goes; with V every other item is
// hidden and drawn again dimmed, with H the others are left alone.
TEST_F(InventoryTest, RemoveItemTakesAwayTheIconsItem)
{
    const struct {
        const char* name;
        CHAR        chPref;
        int         iRemoved;  // index of the removed icon; -1 none, 3 an icon without an item
        Lines       posted;
        Boolean     bInHand;  // afterwards
    } cases[] = {
        // The tool of the item in hand is not shown here.
        {"the item in hand, H", 'H', 0, {"draw 0 A", "release tool", "cursor 1 -", "draw 0 A", "release A"}, FALSE},
        {"the item in hand, V", 'V', 0, {"blend 0 A", "release tool", "cursor 1 -", "draw 0 A", "release A", "draw 0 B", "draw 0 C", "draw 1 B", "blend 0 B", "draw 1 C", "blend 0 C"}, FALSE},
        {"another item, H", 'H', 1, {"draw 0 B", "release B"}, TRUE},
        {"an icon without an item, H", 'H', 3, {}, TRUE},
        {"an icon without an item, V", 'V', 3, {"draw 0 A", "draw 0 B", "draw 0 C", "draw 1 A", "blend 0 A", "draw 1 B", "blend 0 B", "draw 1 C", "blend 0 C"}, TRUE},
        {"no icon", 'V', -1, {}, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stock(c.chPref);
        tPersistentRef<SLIconCLASS> loose = Icon<kSLInventoryClass>(StillAsset(40, 40, 20), 0);
        SLIconCLASS*                pIcon = c.iRemoved < 0 ? nullptr : c.iRemoved < 3 ? IconOf(m_ids[std::size_t(c.iRemoved)])
                                                                                      : loose.m_pObject;
        host.cursor = PointCLASS(7, 9);
        EngineInterfaceInvCLASS::RemoveItem(context, pIcon, list);
        EXPECT_EQ(Deliver(), c.posted);
        EXPECT_EQ(EngineSelInvCLASS::GetSelectedItem(context) != nullptr, c.bInHand != FALSE);
        EXPECT_EQ(EngineSelInvCLASS::GetCurrentTool(context) != nullptr, c.bInHand != FALSE);
        if (c.iRemoved >= 0 && c.iRemoved < 3) {
            EXPECT_EQ(Live(m_ids[std::size_t(c.iRemoved)]), nullptr);
        }
        // The next case starts empty-handed with new items.
        Run(DeselectInvImpl, 0);
        qfClearList(host.controller, Kind_InterfaceInv, list);
        host.Deliver(list);
    }
}

// A right click fires the item's double-click triggers; then with H the
// shown panel is hidden, with V every item is dimmed.
TEST_F(InventoryTest, ARightClickFiresTheDoubleClickAndPutsTheInventoryAway)
{
    const struct {
        CHAR    chPref;
        Boolean bPanelShown;
        Lines   posted;
    } cases[] = {
        {'H', TRUE, {"add new", "draw 0 panel"}},
        {'H', FALSE, {"add new"}},
        {'V', TRUE, {"add new", "blend 0 A", "blend 0 B", "blend 0 C", "blend 0 D"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.chPref) + (c.bPanelShown ? " shown" : " hidden"));
        Stock(c.chPref);
        tPersistentRef<SLIconCLASS> icon =
            Icon<kSLInventoryClass>(StillAsset(40, 40, 60), 0, FALSE);
        icon->SetTriggerListDbId(ClickTriggers(SLEventKindCLASS::Event_MouseDoubleClick));
        auto* pItem = new EngineInterfaceInvCLASS(host.ctx, icon.m_pObject);
        host.Activate(pItem, 1);
        m_ids.push_back(icon->getID());
        host.Post(new MessageType11CLASS(c.bPanelShown ? 1 : 0, m_pPanel));
        ASSERT_EQ(m_pPanel->IsShown() != FALSE, c.bPanelShown != FALSE);
        host.performed.clear();
        RButtonDownMessageCLASS msg(host, PointCLASS(5, 5), pItem);
        pItem->OnRightClick(msg, list);
        // The fired trigger's action comes first, as a new element.
        EXPECT_EQ(Deliver(), c.posted);
        EXPECT_EQ(host.performed, Lines{"0"}) << "the double-click trigger's action";
        Run(DeselectInvImpl, 0);
        qfClearList(host.controller, Kind_InterfaceInv, list);
        host.Deliver(list);
    }
}

// ShowAll acts only when the value changes (the state starts shown): it
// hides under both preferences and shows, dimmed, only under V; without a
// list the graphics is told at once.
TEST_F(InventoryTest, ShowAllActsOnAChangeOnly)
{
    Stock('H');
    const struct {
        CHAR    chPref;
        Boolean bShow;
        bool    bList;
        Lines   posted;
        Boolean bShownAfter;  // every item
    } steps[] = {
        {'H', TRUE, true, {}, TRUE},
        {'H', FALSE, true, {"draw 0 A", "draw 0 B", "draw 0 C"}, FALSE},
        {'H', FALSE, true, {}, FALSE},
        {'H', TRUE, true, {}, FALSE},
        {'V', FALSE, true, {}, FALSE},
        {'V', TRUE, true, {"draw 1 A", "blend 0 A", "draw 1 B", "blend 0 B", "draw 1 C", "blend 0 C"}, TRUE},
        {'V', FALSE, false, {}, FALSE},
        {'V', TRUE, false, {}, TRUE},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(1, step.chPref) + (step.bShow ? " show" : " hide") + (step.bList ? "" : " at once"));
        host.inventoryPref = step.chPref;
        EngineInterfaceInvCLASS::ShowAll(context, step.bShow, step.bList ? &list : nullptr);
        EXPECT_EQ(EngineInterfaceInvCLASS::GetShowAll(context), step.bShow);
        EXPECT_EQ(Deliver(), step.posted);
        for (QuorID id : m_ids)
            EXPECT_EQ(Live(id)->IsShown(), step.bShownAfter) << id;
    }
}

// Show adds an item for every inventory icon that has none, only while
// some item is live; with V the new ones show dimmed.
TEST_F(InventoryTest, ShowAddsTheMissingItems)
{
    for (BYTE byRed : {200, 150, 100})
        m_ids.push_back(Icon<kSLInventoryClass>(StillAsset(40, 40, byRed), 0)->getID());
    EngineInterfaceInvCLASS::Show(context, list);
    EXPECT_EQ(Deliver(), Lines{}) << "no item is live";
    tPersistentRef<SLIconCLASS> first(FindSLObject<SLIconCLASS>(kSLInventoryClass, m_ids[0]));
    host.Activate(new EngineInterfaceInvCLASS(host.ctx, first.m_pObject), 1);

    EngineInterfaceInvCLASS::Show(context, list);
    EXPECT_EQ(Deliver(), (Lines{"add new", "add new"}));
    for (QuorID id : m_ids)
        EXPECT_NE(Live(id), nullptr) << id;
    EngineInterfaceInvCLASS::Show(context, list);
    EXPECT_EQ(Deliver(), Lines{}) << "every icon has its item";

    host.inventoryPref = 'V';
    list.PostType1Message(Live(m_ids[1]));
    host.Deliver(list);
    EngineInterfaceInvCLASS::Show(context, list);
    EXPECT_EQ(Deliver(), (Lines{"add new", "draw 1 new", "blend 0 new"}));
    ASSERT_NE(Live(m_ids[1]), nullptr);
    EXPECT_TRUE(Live(m_ids[1])->IsShown());
}

// A cursor that "PreloadCursors" made stays active whatever item is taken
// in hand; the roll-over cursor that a selection made goes when another
// item is chosen.
TEST_F(ToolsTest, APreloadedCursorOutlivesAChangeOfTheItemInHand)
{
    auto Cursor = [this](BYTE byRed) {
        tPersistentRef<SLCursorCLASS> cursor(SLCursorCLASS::Create());
        cursor->SetAssetRefListId(m_world.AddAssetRefList({StillAsset(16, 16, byRed)}));
        return m_world.Add(cursor);
    };
    auto ItemWith = [this](QuorID idCursor, BYTE byRed) {
        const QuorID idItem = Item(byRed);
        m_world.Find<SLIconCLASS>(kSLInventoryClass, idItem)->SetRolloverCursorDbId(idCursor);
        return idItem;
    };
    const QuorID                  idPreloaded = Cursor(10);
    const QuorID                  idOwn = Cursor(20);
    const QuorID                  idFirst = ItemWith(idPreloaded, 200);
    const QuorID                  idSecond = ItemWith(idOwn, 100);
    tPersistentRef<SLActionCLASS> calling(SLActionCLASS::Create());
    PreloadCursorsImpl(idPreloaded, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, host.ctx, list, *calling.m_pObject);
    host.Deliver(list);
    auto* pPreloaded = dynamic_cast<EngineCursorCLASS*>(host.controller.FindCursor(idPreloaded));
    ASSERT_NE(pPreloaded, nullptr);
    ASSERT_TRUE(pPreloaded->IsActive());

    Run(SelectInvImpl, idFirst);
    Run(SelectInvImpl, idSecond);
    EXPECT_NE(host.controller.FindCursor(idOwn), nullptr) << "the second item's cursor is made";
    EXPECT_EQ(host.controller.FindCursor(idPreloaded), pPreloaded);
    EXPECT_TRUE(pPreloaded->IsActive()) << "the preloaded cursor stays when its item is put down";
    Run(SelectInvImpl, idFirst);
    EXPECT_EQ(host.controller.FindCursor(idOwn), nullptr) << "the selection's own cursor goes";
    EXPECT_TRUE(pPreloaded->IsActive());
}

}  // namespace
