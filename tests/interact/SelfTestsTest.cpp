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
#include "engine/present/EngineInterimContext.h"
#include "tests/support/SelfTestTable.h"
#include "tests/support/TestSupport.h"

// The interaction's element classes' own self-tests: each passes when it
// answers TRUE and reports nothing.
namespace {

const SelfTest kSelfTests[] = {
    {"EngineMovingHotSpot", [] { return EngineMovingHotSpotCLASS(RectBlockCLASS()).Test(); }},
    {"EngineConversation", [] { return EngineConversationCLASS(nullptr, TRUE).Test(); }},
    {"EngineConvList", [] { return EngineConvListCLASS(nullptr, RectCLASS()).Test(); }},
    {"EngineResponse", [] { return EngineResponseCLASS(nullptr).Test(); }},
    {"EngineCharView", [] { return EngineCharViewCLASS(nullptr, 0).Test(); }},
    {"EngineExplorable", [] { return EngineExplorableCLASS(nullptr).Test(); }},
    {"EngineCharViewClip", [] { return EngineCharViewClipCLASS(nullptr, FALSE).Test(); }},
    {"EngineCursor", [] { return EngineCursorCLASS(EngineInterimContext()).Test(); }},
    {"EngineActionIcon", [] { return EngineActionIconCLASS(nullptr).Test(); }},
    {"EngineGSIcon", [] { return EngineGSIconCLASS(nullptr).Test(); }},
    {"EngineEmotionIcon", [] { return EngineEmotionIconCLASS(nullptr).Test(); }},
    {"EngineEvidenceIcon", [] { return EngineEvidenceIconCLASS(nullptr, 0).Test(); }},
    {"EngineIdeaIcon", [] { return EngineIdeaIconCLASS(nullptr).Test(); }},
    {"EngineEvidenceKitIcon", [] { return EngineEvidenceKitIconCLASS(RectCLASS()).Test(); }},
    {"EngineRectIcon", [] { return EngineRectIconCLASS().Test(); }},
    {"EngineDrag", [] { return EngineDragCLASS(nullptr, PointCLASS()).Test(); }},
};

class InteractSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(InteractSelfTest, PassesWithoutReports)
{
    testsupport::ScopedHost host;
    EXPECT_TRUE(GetParam().run());
}

INSTANTIATE_TEST_SUITE_P(Interact, InteractSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
