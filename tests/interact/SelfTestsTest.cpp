/*
 * Runs the built-in Test() of each listed element class as a separate parameterised test. Each
 * table row makes its own context, builds a temporary element with null or empty arguments and
 * returns the result of Test(). The test body sets up a ScopedHost first and then calls the row's
 * function, so nothing is shared between rows through the table.
 */
#include <gtest/gtest.h>

#include "engine/interact/EngineActionIconCLASS.h"
#include "engine/interact/EngineCharViewCLASS.h"
#include "engine/interact/EngineCharViewClipCLASS.h"
#include "engine/interact/EngineConvListCLASS.h"
#include "engine/interact/EngineConversationCLASS.h"
#include "engine/interact/EngineDragCLASS.h"
#include "engine/interact/EngineEmotionIconCLASS.h"
#include "engine/interact/EngineEvidenceIconCLASS.h"
#include "engine/interact/EngineEvidenceKitIconCLASS.h"
#include "engine/interact/EngineExplorableCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/interact/EngineIdeaIconCLASS.h"
#include "engine/interact/EngineMovingHotSpotCLASS.h"
#include "engine/interact/EngineRectIconCLASS.h"
#include "engine/interact/EngineResponseCLASS.h"
#include "engine/present/EngineCursorCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/support/SelfTestTable.h"
#include "tests/support/TestSupport.h"

// The interaction's element classes' own self-tests: each passes when it
// answers TRUE and reports nothing.
namespace {

// To cover another class, add a row with a unique name; the suite below picks it up by itself.
const SelfTest kSelfTests[] = {
    {"EngineMovingHotSpot", [] {
         // Local to the row, and declared before the element is built: the temporary is destroyed
         // at the end of the return statement, while the context still exists.
         EngineTestContext ctx;
         return EngineMovingHotSpotCLASS(ctx, RectBlockCLASS()).Test();
     }},
    {"EngineConversation", [] {
         EngineTestContext ctx;
         return EngineConversationCLASS(ctx, nullptr, TRUE).Test();
     }},
    {"EngineConvList", [] {
         EngineTestContext ctx;
         // No game data and an empty rectangle: the constructor and the self-test have to cope
         // with both.
         return EngineConvListCLASS(ctx, nullptr, RectCLASS()).Test();
     }},
    {"EngineResponse", [] {
         EngineTestContext ctx;
         // The null is the owner, which a response may lack.
         return EngineResponseCLASS(ctx, nullptr).Test();
     }},
    {"EngineCharView", [] {
         EngineTestContext ctx;
         // Built without loading any clips, so the self-test meets a view that has no character
         // data.
         return EngineCharViewCLASS(ctx, nullptr, 0).Test();
     }},
    {"EngineExplorable", [] {
         EngineTestContext ctx;
         return EngineExplorableCLASS(ctx, nullptr).Test();
     }},
    {"EngineCharViewClip", [] {
         EngineTestContext ctx;
         return EngineCharViewClipCLASS(ctx, nullptr, FALSE).Test();
     }},
    {"EngineCursor", [] {
         EngineTestContext ctx;
         return EngineCursorCLASS(ctx).Test();
     }},
    {"EngineActionIcon", [] {
         EngineTestContext ctx;
         return EngineActionIconCLASS(ctx, nullptr).Test();
     }},
    {"EngineGSIcon", [] {
         EngineTestContext ctx;
         return EngineGSIconCLASS(ctx, nullptr).Test();
     }},
    {"EngineEmotionIcon", [] {
         EngineTestContext ctx;
         return EngineEmotionIconCLASS(ctx, nullptr).Test();
     }},
    {"EngineEvidenceIcon", [] {
         EngineTestContext ctx;
         return EngineEvidenceIconCLASS(ctx, nullptr, 0).Test();
     }},
    {"EngineIdeaIcon", [] {
         EngineTestContext ctx;
         return EngineIdeaIconCLASS(ctx, nullptr).Test();
     }},
    {"EngineEvidenceKitIcon", [] {
         EngineTestContext ctx;
         return EngineEvidenceKitIconCLASS(ctx, RectCLASS()).Test();
     }},
    {"EngineRectIcon", [] {
         EngineTestContext ctx;
         return EngineRectIconCLASS(ctx).Test();
     }},
    {"EngineDrag", [] {
         EngineTestContext ctx;
         return EngineDragCLASS(ctx, nullptr, PointCLASS()).Test();
     }},
};

class InteractSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(InteractSelfTest, PassesWithoutReports)
{
    // Must exist before run() and outlive it, as the row builds and destroys its element inside
    // that call.
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

// Registration only copies the rows; no element is built until a test body calls run().
INSTANTIATE_TEST_SUITE_P(Interact, InteractSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
