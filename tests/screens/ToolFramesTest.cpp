/*
 * Drives the camera, the inventory row and the gun through the engine's message lists and checks
 * the outcome in golden frames or in the gunsight flag. The fixture lays down a plain background,
 * installs the panel links and offers Switch() to change tools. Calls that change a tool or an
 * item post into a list, and the tests deliver that list before they look at the result. Teardown
 * releases the controller's elements first, then the camera's registration and the context's
 * states.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/kernel/EngineLayout.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInventoryPanelCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/screens/EngineInterfaceInvCLASS.h"
#include "engine/screens/EngineSelCameraInvCLASS.h"
#include "engine/screens/EngineSelGunInvCLASS.h"
#include "engine/screens/EngineToolSwitch.h"
#include "host/Host.h"
#include "lib/display/BitImageViewPortCLASS.h"
#include "tests/interact/IconTestSupport.h"
#include "tests/present/GoldenFrame.h"

// The tools and the interface inventory as the player sees them: the
// camera's viewfinder with its count and the row of carried items with the
// one in hand bright; the gun in hand switches the gunsight cursor, which
// the platform draws.
namespace {

class ToolFramesTest : public icontests::IconTest {
protected:
    ToolFramesTest()
    {
        // A single flat colour behind everything keeps the golden frames dependent only on what a
        // test puts on top.
        BitImageViewPortCLASS& bvp = window.gfx->LetterBox().GetBitImageVP();
        EXPECT_TRUE(bvp.Color(RgbColorCLASS(40, 60, 120), bvp.GetFullRect()));
    }
    ~ToolFramesTest() override
    {
        // This body runs before the members are destroyed, so the elements are released while the
        // panel links are still installed and the context's states still exist.
        host.controller.ReleaseAll();
        // Zeros replace the asset id that the camera test registered in this context.
        EngineSelCameraInvCLASS::RegAssets(context, 0, 0, 0);
        context.States().Release();
    }
    void Switch(LONG lMode, const std::function<EngineSelInvCLASS*()>& make)
    {
        MessageListCLASS list;
        qfSwitchTool(context, lMode, make, list);
        host.Deliver(list);
    }

    EngineContextCLASS& context = host.ctx;
    // The inventory panel reaches the items and the tools, as under the
    // screens' services.
    std::unique_ptr<InventoryPanelLinksCLASS> m_pPanelLinks{EngineInterfaceInvCLASS::MakePanelLinks()};
    // Declared after the pointer it installs, so it is destroyed first and the context is not left
    // using freed links.
    tContextUse<InventoryPanelLinksCLASS>     m_usePanelLinks{InventoryPanelLinksCLASS::Install(context, m_pPanelLinks.get())};
};

TEST_F(ToolFramesTest, TheCamerasViewfinderShowsThePhotosLeft)
{
    // Registered ahead of the switch, because the switch is what creates the camera that shows
    // this picture.
    EngineSelCameraInvCLASS::RegAssets(context, StillAsset(160, 100, 230), 0, 0);
    Switch(EngineSelInvCLASS::Mode_Camera, [this] { return new EngineSelCameraInvCLASS(host.ctx, TRUE); });
    auto* pCamera = dynamic_cast<EngineSelCameraInvCLASS*>(EngineSelInvCLASS::GetCurrentTool(context));
    ASSERT_NE(pCamera, nullptr);
    ASSERT_TRUE(window.gfx->ToolViewLayer().Contains(&pCamera->GetViewfinder()));
    // The viewfinder follows the mouse, centred on it.
    ASSERT_TRUE(host::GetWindowing().SetCursorPos(300, 210));
    window.gfx->DoFrame();
    EXPECT_TRUE(presenttest::MatchesGolden(window.Window(), "tool-camera-viewfinder"));
}

TEST_F(ToolFramesTest, TheInventoryRowDimsAllButTheItemInHand)
{
    host.inventoryPref = 'V';
    auto* pPanel = new EngineInventoryPanelCLASS(context, EngineInventoryPanelCLASS::rcPANEL, TRUE);
    host.Activate(pPanel);
    std::vector<EngineInterfaceInvCLASS*> items;
    // Three different reds tell the icons apart in the frame; the item clicked later, at index 1,
    // is the one with 140.
    for (BYTE byRed : {220, 140, 60}) {
        tPersistentRef<SLIconCLASS> icon = Icon<kSLInventoryClass>(StillAsset(40, 40, byRed), 0);
        items.push_back(new EngineInterfaceInvCLASS(host.ctx, icon.m_pObject));
        host.Activate(items.back(), 1);
    }
    MessageListCLASS list;
    // The test does the dimming itself: all three go grey here, and after the click only the
    // middle one is set bright again.
    for (EngineInterfaceInvCLASS* pItem : items)
        pItem->SetDimmed(TRUE, rgbINTERFACE_GREY, list);
    host.Deliver(list);
    host.Click(*items[1], items[1]->GetPlacedRect().GetCenter());
    items[1]->SetDimmed(FALSE, rgbINTERFACE_GREY, list);
    host.Deliver(list);
    ASSERT_NE(EngineSelInvCLASS::GetSelectedItem(context), nullptr);
    EXPECT_EQ(EngineSelInvCLASS::GetSelectedItem(context)->getID(), items[1]->GetID());
    window.gfx->DoFrame();
    EXPECT_TRUE(presenttest::MatchesGolden(window.Window(), "tool-inventory-row"));
}

TEST_F(ToolFramesTest, TheGunInHandSetsTheGunsightUntilPutAway)
{
    Switch(EngineSelInvCLASS::Mode_Gun, [this] { return new EngineSelGunInvCLASS(host.ctx); });
    EngineSelInvCLASS* pGun = EngineSelInvCLASS::GetCurrentTool(context);
    ASSERT_NE(pGun, nullptr);
    EXPECT_TRUE(pGun->IsShown());
    MessageType17CLASS over(1, PointCLASS(300, 200), pGun);
    MessageListCLASS   list;
    // Called directly with a message at (300, 200), so no real mouse movement is needed to bring
    // up the gunsight.
    pGun->UpdateCursor(over, list);
    host.Deliver(list);
    EXPECT_TRUE(window.gfx->IsGunsight());
    MessageListCLASS put;
    put.PostType1Message(pGun);
    host.Deliver(put);
    EXPECT_FALSE(window.gfx->IsGunsight());
}

}  // namespace
