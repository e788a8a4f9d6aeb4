/*
 * Calls the handler bodies directly, past any name lookup, and reads their effect back through the
 * tools' static getters and the message list. The fixture supplies the context with a host in use,
 * one bare action to pass by reference and the list the bodies post to. A body and the getter that
 * checks it must share the same context, since that is what links them.
 */
#include <gtest/gtest.h>

#include "engine/functions/AssetFunctions.h"
#include "engine/functions/InventoryFunctions.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/screens/EngineSelBinocularsInvCLASS.h"
#include "engine/screens/EngineSelFlashlightInvCLASS.h"
#include "engine/screens/EngineSelNightVisionInvCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/present/NavigationSupport.h"

// The script functions of the viewing tools: registering their assets,
// the flashlight's properties and taking a tool in hand.
namespace {

struct ViewerFunctionsTest : ::testing::Test {
    ~ViewerFunctionsTest() override
    {
        // This body runs before the members are destroyed, so host and list are still whole when
        // messages left by a failed assertion are dropped.
        host.DropMessages(list);
    }

    navtest::NavHost                   host;
    EngineTestContext                  ctx;
    // Declared after host and ctx, so it is destroyed before them and the host is out of use
    // before either goes.
    tContextUse<EngineKernelHostCLASS> useHost{ctx.context.Use(host)};
    tPersistentRef<SLActionCLASS>      action{SLActionCLASS::Create()};
    MessageListCLASS                   list;
};

TEST_F(ViewerFunctionsTest, TheFlashlightsPropertiesComeFromTheNumberAndTheTwoLetters)
{
    struct Case {
        ULONG   ulForm;
        CHAR    chFirst, chSecond;
        Boolean bMaskOnly, bLetterO;
        LONG    lBaseLevel;
    };
    // Here only form 2 sets the mask flag and only a first letter O sets the letter flag. B gives
    // level 0 and D gives 2, while M and q both give 1.
    const Case cases[] = {
        {1, 'I', 'M', FALSE, FALSE, 1},
        {2, 'O', 'D', TRUE, TRUE, 2},
        {0, 'x', 'B', FALSE, FALSE, 0},
        {2, 'I', 'q', TRUE, FALSE, 1},
        {3, 'O', 'B', FALSE, TRUE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ulForm << c.chFirst << c.chSecond);
        SetFLightPropsImpl(c.ulForm, c.chFirst, c.chSecond, ctx, list, *action.m_pObject);
        Boolean bMaskOnly = FALSE;
        Boolean bLetterO = FALSE;
        // No row expects -1, so a level that was never written fails even where 0 is expected.
        LONG    lBaseLevel = -1;
        EngineSelFlashlightInvCLASS::GetProps(ctx, bMaskOnly, bLetterO, lBaseLevel);
        EXPECT_EQ(bMaskOnly, c.bMaskOnly);
        EXPECT_EQ(bLetterO, c.bLetterO);
        EXPECT_EQ(lBaseLevel, c.lBaseLevel);
    }
    // Nothing in hand: nothing is taken again.
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(ViewerFunctionsTest, TheRegisteringFunctionsNameEachToolsAsset)
{
    // Three different ids, so an id stored for the wrong tool would show.
    RegBinocAssImpl(101, ctx, list, *action.m_pObject);
    RegFLightAssImpl(202, ctx, list, *action.m_pObject);
    RefNVisionAssImpl(303, ctx, list, *action.m_pObject);
    EXPECT_EQ(EngineSelBinocularsInvCLASS::GetRegAsset(ctx), 101u);
    EXPECT_EQ(EngineSelFlashlightInvCLASS::GetRegAsset(ctx), 202u);
    EXPECT_EQ(EngineSelNightVisionInvCLASS::GetRegAsset(ctx), 303u);
    EXPECT_EQ(EngineSelBinocularsInvCLASS(ctx).GetAssetId(), 101u);
    EXPECT_EQ(EngineSelFlashlightInvCLASS(ctx).GetAssetId(), 202u);
    EXPECT_EQ(EngineSelNightVisionInvCLASS(ctx).GetAssetId(), 303u);
}

TEST_F(ViewerFunctionsTest, ClickingTheToolInHandAgainKeepsIt)
{
    struct Case {
        void (*pfnClick)(EngineContextCLASS&, MessageListCLASS&, SLActionCLASS&);
        LONG lMode;
        LONG lType;
    };
    const Case cases[] = {
        {&OnBinocClickImpl, EngineSelInvCLASS::Mode_Binoculars, EngineSelInvCLASS::Type_Binoculars},
        {&OnFLightClickImpl, EngineSelInvCLASS::Mode_Flashlight, EngineSelInvCLASS::Type_Flashlight},
        {&OnNVisionClickImpl, EngineSelInvCLASS::Mode_NightVision, EngineSelInvCLASS::Type_NightVision},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lMode);
        c.pfnClick(ctx, list, *action.m_pObject);
        ASSERT_EQ(list.GetCount(), 1u);
        const auto* pTool = dynamic_cast<const EngineSelInvCLASS*>(list.PeekAt(0)->GetTarget());
        ASSERT_NE(pTool, nullptr);
        EXPECT_EQ(pTool->GetKind(), Kind_SelInv);
        EXPECT_EQ(pTool->GetToolType(), c.lType);
        EXPECT_EQ(EngineSelInvCLASS::GetCurrentToolMode(ctx), c.lMode);
        c.pfnClick(ctx, list, *action.m_pObject);
        EXPECT_EQ(list.GetCount(), 1u);
        // Empties the list, as the next tool's first click must find the count at 0.
        host.DropMessages(list);
    }
}

}  // namespace
