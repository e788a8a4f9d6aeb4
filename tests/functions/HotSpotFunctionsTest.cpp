/*
 * Calls the gun registration with four different numbers and reads the gun asset back from the
 * context, which shows which argument is kept.
 */
#include <gtest/gtest.h>

#include "engine/functions/AssetFunctions.h"
#include "engine/interact/EngineInteractionStateCLASS.h"
#include "engine/interact/EngineMovingHotSpotCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(HotSpotFunctions, RegGunAssRegistersItsThirdArgumentAsTheGunCursor)
{
    testsupport::ScopedHost       host;
    EngineTestContext             ctx;
    EngineInteractionStateCLASS   interaction;
    auto                          useInteraction = ctx.context.Use(&interaction);
    tPersistentRef<SLActionCLASS> calling(SLActionCLASS::Create());
    MessageListCLASS              list;
    // The other arguments are 1, 2 and 4, so storing the wrong one could not pass as 17500.
    // Registering changes state directly and posts no message.
    RegGunAssImpl(1, 2, 17500, 4, ctx, list, *calling.m_pObject);
    EXPECT_EQ(EngineMovingHotSpotCLASS::GetGunAsset(ctx), 17500u);
    EXPECT_EQ(list.GetCount(), 0u);
}

}  // namespace
