#include "gamedata/SLAssetCategoryCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLBlobCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLNameCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "gamedata/SLPointCLASS.h"
#include "gamedata/SLRectCLASS.h"
#include "gamedata/SLStringCLASS.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/SelfTestTable.h"

// Every game-data class's own self-test, run with the recording assertion
// handler and a current container over an open world: a self-test passes
// when it answers TRUE and reports nothing.
namespace {

const SelfTest kSelfTests[] = {
    {"SLGameDataCLASS", [] { SLGameDataCLASS data; return data.Test(); }},
    {"SLGameDatabaseCLASS", [] { SLGameDatabaseCLASS db; return db.Test(); }},
    {"SLObjectLoaderCLASS", [] { SLObjectLoaderCLASS scan(kSLNameClass); return scan.Test(); }},
    {"SLNameCLASS", [] { return RunStoredSelfTest<SLNameCLASS>(); }},
    {"SLStringCLASS", [] { return RunStoredSelfTest<SLStringCLASS>(); }},
    {"SLBlobCLASS", [] { return RunStoredSelfTest<SLBlobCLASS>(); }},
    {"SLPointCLASS", [] { SLPointCLASS pt; return pt.Test(); }},
    {"SLRectCLASS", [] { SLRectCLASS rc; return rc.Test(); }},
    {"SLAssetRefCLASS", [] { return RunStoredSelfTest<SLAssetRefCLASS>(); }},
    {"SLAssetRefListCLASS", [] { return RunStoredSelfTest<SLAssetRefListCLASS>(); }},
    {"SLAssetCategoryCLASS", [] { return RunStoredSelfTest<SLAssetCategoryCLASS>(); }},
};

class GameDataSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(GameDataSelfTest, PassesWithoutReportsWithACurrentContainer)
{
    gdtest::GameWorld world;
    EXPECT_TRUE(GetParam().run());
}

INSTANTIATE_TEST_SUITE_P(GameData, GameDataSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
