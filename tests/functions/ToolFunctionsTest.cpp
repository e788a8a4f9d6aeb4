#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineGameStateCLASS.h"
#include "engine/app/EngineTitleCLASS.h"
#include "engine/functions/AssetFunctions.h"
#include "engine/functions/InventoryFunctions.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineInventoryPanelCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/screens/EngineInterfaceInvCLASS.h"
#include "engine/screens/EngineSelCameraInvCLASS.h"
#include "engine/screens/EngineSelGunInvCLASS.h"
#include "engine/screens/EngineToolIDs.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLPhotoCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "gamedata/SLObjectWalk.h"
#include "tests/interact/IconTestSupport.h"

// The tools in hand and the interface inventory over real icons, a panel
// and the "CurrInventory" variable: switching, selecting, the camera's
// count and photos, and the gun's reactions.
namespace {

class ToolsTest : public icontests::IconTest {
protected:
    ToolsTest() : m_calling(SLActionCLASS::Create())
    {
        host.inventoryPref = 'H';
        EngineInterfaceInvCLASS::InstallPanelLinks(TRUE);
        m_variable = m_values.AddVariable("CurrInventory");
        EngineSelInvCLASS::SetInventoryVariable(m_variable.m_pObject);
        m_pPanel = new EngineInventoryPanelCLASS(EngineInventoryPanelCLASS::rcPANEL, FALSE);
        host.Activate(m_pPanel);
        m_state = tPersistentRef<SLGameStateCLASS>(SLGameStateCLASS::Create());
        m_gameState.Wrap(m_state.m_pObject, nullptr);
        EngineSelCameraInvCLASS::SetGameState(&m_gameState);
    }
    ~ToolsTest() override
    {
        host.controller.ReleaseAll();
        EngineSelCameraInvCLASS::SetGameState(nullptr);
        EngineSelCameraInvCLASS::RegAssets(0, 0, 0);
        EngineSelGunInvCLASS::RegShotAsset(0);
        m_gameState.Wrap(nullptr, nullptr);
        EngineSelInvCLASS::ReleaseStatics();
        EngineSelInvCLASS::SetToolMode(EngineSelInvCLASS::Mode_None);
        EngineInterfaceInvCLASS::SetShowAll(TRUE);
        EngineInterfaceInvCLASS::InstallPanelLinks(FALSE);
    }

    // A live inventory item of a new inventory icon; its id.
    QuorID Item(BYTE byRed)
    {
        tPersistentRef<SLIconCLASS> icon = Icon<kSLInventoryClass>(StillAsset(40, 40, byRed), 0);
        host.Activate(new EngineInterfaceInvCLASS(icon.m_pObject), 1);
        return icon->getID();
    }
    void Run(void (*pfnBody)(MessageListCLASS&, SLActionCLASS&))
    {
        pfnBody(list, *m_calling.m_pObject);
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
        EngineSelInvCLASS*      pTool = EngineSelInvCLASS::GetCurrentTool();
        const SLInventoryCLASS* pItem = EngineSelInvCLASS::GetSelectedItem();
        return "mode " + std::to_string(EngineSelInvCLASS::GetCurrentToolMode()) + ", tool " +
               std::to_string(pTool != nullptr ? pTool->GetToolType() : -1) + ", item " +
               std::to_string(pItem != nullptr ? pItem->getID() : 0) + ", variable " +
               std::to_string(EngineSelInvCLASS::GetInventoryValue()) + "/" +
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
    EngineGameStateCLASS             m_gameState;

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
        void (*pfnBody)(MessageListCLASS&, SLActionCLASS&);
        void (*pfnArg)(ULONG, MessageListCLASS&, SLActionCLASS&);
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
    ASSERT_NE(EngineSelInvCLASS::GetCurrentTool(), nullptr);
    Run(OnIntInvClickImpl);
    EXPECT_EQ(EngineSelInvCLASS::GetCurrentTool(), nullptr);
    EXPECT_EQ(EngineSelInvCLASS::GetSelectedItem(), nullptr);
    EXPECT_EQ(EngineSelInvCLASS::GetCurrentToolMode(), EngineSelInvCLASS::Mode_None);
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
class ShownPicture final : public EngineElementCLASS {
public:
    ShownPicture(QuorID idAsset, const RectCLASS& rc) : m_idAsset(idAsset) { (void)m_bim.LoadColor(RgbColorCLASS::Rgb_Green, rc); }
    LONG        GetKind() const override { return Kind_PlayAsset; }
    QuorID      GetAssetRefID() const override { return m_idAsset; }
    MediaCLASS* GetPlayMedia() override { return &m_bim; }

private:
    QuorID        m_idAsset;
    BitImageCLASS m_bim;
};

// The count shows 24 before the first photo and 23 after it; a click with
// nothing to photograph keeps the film; with every photo taken the click
// adds no photo.
TEST_F(ToolsTest, TheCameraCountsItsPhotos)
{
    EngineSelCameraInvCLASS::RegAssets(StillAsset(120, 80, 30), 0, 0);
    Run(OnCameraClickImpl);
    auto* pCamera = dynamic_cast<EngineSelCameraInvCLASS*>(EngineSelInvCLASS::GetCurrentTool());
    ASSERT_NE(pCamera, nullptr);
    EXPECT_TRUE(pCamera->IsShown());
    EXPECT_EQ(std::string(static_cast<const CHAR*>(pCamera->GetPhotosLeftText())), "24");
    host.Click(*pCamera, PointCLASS(300, 200));
    EXPECT_EQ(CountPhotos(), 0u);
    EXPECT_EQ(EngineSelCameraInvCLASS::GetPhotosTaken(), 0u);

    const QuorID idScene = StillAsset(600, 240, 90);
    auto*        pScene = new ShownPicture(idScene, RectCLASS(0, 0, 600, 240));
    host.Activate(pScene);
    pScene->SetShown(TRUE);
    host.Click(*pCamera, PointCLASS(300, 200));
    EXPECT_EQ(CountPhotos(), 1u);
    EXPECT_EQ(EngineSelCameraInvCLASS::GetPhotosTaken(), 1u);
    EXPECT_EQ(std::string(static_cast<const CHAR*>(pCamera->GetPhotosLeftText())), "23");
    qfForEachObject<SLPhotoCLASS>(nullptr, kSLPhotoClass,
                                  [&](SLPhotoCLASS& photo) { EXPECT_EQ(photo.GetAssetRefDbId(), idScene); });

    EngineSelCameraInvCLASS::SetPhotosTaken(EngineSelCameraInvCLASS::ulPHOTOS_PER_GAME);
    host.Click(*pCamera, PointCLASS(300, 200));
    EXPECT_EQ(CountPhotos(), 1u);
    EXPECT_EQ(EngineSelCameraInvCLASS::GetPhotosTaken(), EngineSelCameraInvCLASS::ulPHOTOS_PER_GAME);
}

// "TakePhoto" adds a photo of the asset while the camera has film left.
TEST_F(ToolsTest, TakePhotoAddsAPhotoWhileFilmIsLeft)
{
    const QuorID idScene = StillAsset(600, 240, 90);
    EngineSelCameraInvCLASS::SetPhotosTaken(23);
    Run(TakePhotoImpl, idScene);
    EXPECT_EQ(CountPhotos(), 1u);
    EXPECT_EQ(EngineSelCameraInvCLASS::GetPhotosTaken(), 24u);
    Run(TakePhotoImpl, idScene);
    Run(TakePhotoImpl, 0);
    EXPECT_EQ(CountPhotos(), 1u);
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
        EXPECT_EQ(EngineSelGunInvCLASS::ReactionFor(c.idPlace), c.idReaction);
    }
}

// A waited shot that never plays ends the wait at once instead of hanging,
// with a shot registered and without one.
TEST_F(ToolsTest, TheGunsWaitEndsWithoutAPlayingShot)
{
    for (QuorID idShot : {QuorID(0), StillAsset(10, 10, 10)}) {
        SCOPED_TRACE(idShot);
        EngineSelGunInvCLASS::RegShotAsset(idShot);
        Run(OnGunClickImpl);
        EngineSelInvCLASS* pGun = EngineSelInvCLASS::GetCurrentTool();
        ASSERT_NE(pGun, nullptr);
        pGun->PlayShot(FALSE);
        Run(OnCameraClickImpl);
        EXPECT_EQ(EngineSelInvCLASS::GetCurrentToolMode(), EngineSelInvCLASS::Mode_Camera);
        Run(DeselectInvImpl, 0);
    }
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
    PreloadCursorsImpl(idPreloaded, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, list, *calling.m_pObject);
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
    EngineAssetRefCLASS::ClearPreloadedCursors();
}

}  // namespace
