#include <gtest/gtest.h>

#include "engine/functions/AssetFunctions.h"
#include "engine/interact/EngineInteractionStateCLASS.h"
#include "engine/interact/EngineMovingHotSpotCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineInterimContext.h"
#include "gamedata/SLActionCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(HotSpotFunctions, RegGunAssRegistersItsThirdArgumentAsTheGunCursor)
{
    testsupport::ScopedHost host;
    // TODO(53): the script functions reach the gun cursor through this
    // context until they hand theirs.
    EngineInteractionStateCLASS   interaction;
    auto                          useInteraction = EngineInterimContext().Use(&interaction);
    tPersistentRef<SLActionCLASS> calling(SLActionCLASS::Create());
    MessageListCLASS              list;
    RegGunAssImpl(1, 2, 17500, 4, list, *calling.m_pObject);
    EXPECT_EQ(EngineMovingHotSpotCLASS::GetGunAsset(EngineInterimContext()), 17500u);
    EXPECT_EQ(list.GetCount(), 0u);
}

}  // namespace
