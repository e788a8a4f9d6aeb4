// The self-tests of the world classes, with and without a current
// container: each answers TRUE and reports nothing.

#include <gtest/gtest.h>

#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLCharacterCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLDefaultCursorsCLASS.h"
#include "gamedata/SLDefaultHotSpotsCLASS.h"
#include "gamedata/SLExplorableListCLASS.h"
#include "gamedata/SLHotSpotListCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLPlayerCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/SelfTestTable.h"

namespace {

// Runs the self-test of the world classes in two settings, once with a bare host and once inside
// an open game world. The table pairs a label with a function to run, and googletest makes one
// case per row for both test bodies, so 25 rows give 50 tests and a new row is covered in both
// settings. The stash is tested on a plain temporary, while the other rows go through
// RunStoredSelfTest with their class as template argument.
const SelfTest kWorldSelfTests[] = {
    {"SLHotSpotStash", [] { return SLHotSpotStashCLASS().Test(); }},
    {"SLTitle", RunStoredSelfTest<SLTitleCLASS>},
    {"SLNode", RunStoredSelfTest<SLNodeCLASS>},
    {"SLLocation", RunStoredSelfTest<SLLocationCLASS>},
    {"SLViewPoint", RunStoredSelfTest<SLViewPointCLASS>},
    {"SLView", RunStoredSelfTest<SLViewCLASS>},
    {"SLNav", RunStoredSelfTest<SLNavCLASS>},
    {"SLNav_List", RunStoredSelfTest<SLNav_ListCLASS>},
    {"SLCursor", RunStoredSelfTest<SLCursorCLASS>},
    {"SLDefaultCursors", RunStoredSelfTest<SLDefaultCursorsCLASS>},
    {"SLHotSpot", RunStoredSelfTest<SLHotSpotCLASS>},
    {"SLHotSpotList", RunStoredSelfTest<SLHotSpotListCLASS>},
    {"SLStdHotSpotList", RunStoredSelfTest<SLStdHotSpotListCLASS>},
    {"SLDefaultHotSpots", RunStoredSelfTest<SLDefaultHotSpotsCLASS>},
    {"SLCharacter", RunStoredSelfTest<SLCharacterCLASS>},
    {"SLPlayer", RunStoredSelfTest<SLPlayerCLASS>},
    {"SLCharView", RunStoredSelfTest<SLCharViewCLASS>},
    {"SLCharViewList", RunStoredSelfTest<SLCharViewListCLASS>},
    {"SLExplorable", RunStoredSelfTest<SLExplorableCLASS>},
    {"SLExplorableList", RunStoredSelfTest<SLExplorableListCLASS>},
    {"SLActionIcon", RunStoredSelfTest<SLActionIconCLASS>},
    {"SLEmotionIcon", RunStoredSelfTest<SLEmotionIconCLASS>},
    {"SLEvidenceIcon", RunStoredSelfTest<SLEvidenceIconCLASS>},
    {"SLIdeaIcon", RunStoredSelfTest<SLIdeaIconCLASS>},
    {"SLInventory", RunStoredSelfTest<SLInventoryCLASS>},
};

// The fixture holds no state: each test body builds its own surroundings before it calls run(), so
// nothing carries over from one row to the next.
class WorldSelfTests : public ::testing::TestWithParam<SelfTest> {};

// A report to the assertion handler fails the test.
TEST_P(WorldSelfTests, PassWithoutAContainer)
{
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

TEST_P(WorldSelfTests, PassInAnOpenWorld)
{
    // The world is not passed to the self-test. It matters by being alive while run() executes, so
    // it must stay declared before the call.
    gdtest::GameWorld world;
    EXPECT_TRUE(GetParam().run());
}

// The names that SelfTestName gives must be unique within the suite and made of letters, digits
// and underscores, or googletest rejects them.
INSTANTIATE_TEST_SUITE_P(World, WorldSelfTests, ::testing::ValuesIn(kWorldSelfTests), SelfTestName);

}  // namespace
