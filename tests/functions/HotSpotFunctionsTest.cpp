#include <gtest/gtest.h>

#include "engine/functions/AssetFunctions.h"
#include "engine/interact/EngineMovingHotSpotCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(HotSpotFunctions, RegGunAssRegistersItsThirdArgumentAsTheGunCursor)
{
    testsupport::ScopedHost       host;
    tPersistentRef<SLActionCLASS> calling(SLActionCLASS::Create());
    MessageListCLASS              list;
    RegGunAssImpl(1, 2, 17500, 4, list, *calling.m_pObject);
    EXPECT_EQ(EngineMovingHotSpotCLASS::GetGunAsset(), 17500u);
    EXPECT_EQ(list.GetCount(), 0u);
    EngineMovingHotSpotCLASS::RegGunAsset(0);
}

}  // namespace
