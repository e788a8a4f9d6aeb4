#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/kernel/EngineControllerCLASS.h"
#include "host/Host.h"
#include "lib/objectdb/QuorMemory.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/WiredApp.h"
#include "tests/support/TestSupport.h"
#include "tools/titlewriter/RingTitle.h"
#include "tools/titlewriter/TestTitleIds.h"

// A title far larger than the object memory, written by the title writer:
// a ring of views whose right edges lead on. Walked around with clicks on
// the right edge, every view of the ring comes in turn and shows its movie,
// and the cached objects stay within the memory budget the game sets.
namespace {

// The view movies of the test title, each of one colour, in the ring's
// order, and their colours.
const std::vector<std::string>   kMovies = {testtitle::kLeftMovieFile, testtitle::kCentreMovieFile,
                                            testtitle::kRightMovieFile, testtitle::kForwardMovieFile};
const std::vector<std::uint32_t> kColours = {testtitle::kLeftColour, testtitle::kCentreColour,
                                             testtitle::kRightColour, testtitle::kForwardColour};

// The ring written on drive G: and an empty data folder on S:.
class InstalledRing {
public:
    explicit InstalledRing(titlewriter::RingPlan plan)
    {
        plan.viewMovies = kMovies;
        plan.startMovie = testtitle::kStartMovieFile;
        written = titlewriter::WriteRingTitle(m_dir.Path() / "title", SKYLOOM_TEST_TITLE, plan, failures);
        std::filesystem::create_directories(m_dir.Path() / "data");
        auto drives = std::make_unique<host::Drives>();
        drives->MapDrive('G', m_dir.Path() / "title");
        drives->MapDrive('S', m_dir.Path() / "data");
        host::InstallDrives(std::move(drives));
    }

    bool                     written = false;
    std::vector<std::string> failures;

private:
    testsupport::TempDir m_dir;
};

struct RingCase {
    const char*           name;
    titlewriter::RingPlan plan;
    LONG                  lRounds;
};

class RingWalk : public testing::TestWithParam<RingCase> {};

TEST_P(RingWalk, EveryViewComesInTurnWithinTheMemoryBudget)
{
    const RingCase&         c = GetParam();
    WiredApp<InstalledRing> wired(c.plan);
    ASSERT_TRUE(wired.title.written) << testing::PrintToString(wired.title.failures);
    ASSERT_TRUE(wired.bStarted);
    ASSERT_TRUE(wired.NewGame());
    const LLONG budget = gQuorMemBudget;
    ASSERT_LT(budget, LLONG(1) << 20);  // the game's own, far below the ring's size

    const LONG       lX = wired.app.GetViewOriginX();
    const LONG       lY = wired.app.GetViewOriginY();
    const PointCLASS ptRightEdge(560 + lX, 210 + lY);
    auto             liveView = [&wired] {
        const EngineElementCLASS* pView = wired.Controller().GetFirstOfKind(Kind_View);
        return pView != nullptr ? pView->GetID() : 0;
    };
    const QuorID     idFirst = liveView();
    std::set<QuorID> visited;
    LLONG            peak = 0;
    const LONG       lSteps = c.plan.lViews * c.lRounds;
    for (LONG step = 0; step <= lSteps; ++step) {
        const LONG         lPlace = step % c.plan.lViews;
        const host::Frame* pFrame = wired.ShowFrame();
        ASSERT_NE(pFrame, nullptr);
        ASSERT_EQ(ScreenPixel(*pFrame, lX, lY, 100, 200), kColours[std::size_t(lPlace) % kColours.size()])
            << "after " << step << " clicks";
        const QuorID idView = liveView();
        if (step < c.plan.lViews) {
            EXPECT_TRUE(visited.insert(idView).second) << "after " << step << " clicks";
        } else if (lPlace == 0) {
            EXPECT_EQ(idView, idFirst) << "after " << step << " clicks";
        }
        peak = std::max(peak, gQuorMemTotal);
        wired.app.PostLButtonDown(ptRightEdge);
        wired.app.PostLButtonUp(ptRightEdge);
        wired.app.Idle();  // the click leaves the input
        ASSERT_TRUE(sessiontest::SettleFrames(wired.app)) << "after " << step << " clicks";
    }
    EXPECT_EQ(LONG(visited.size()), c.plan.lViews);
    EXPECT_LE(peak, budget);
    EXPECT_EQ(gQuorMemBudget, budget);
}

INSTANTIATE_TEST_SUITE_P(
    Rings, RingWalk,
    testing::Values(RingCase{"TenThousandViewsInPointsOfTenOnceAround", {10000, 10, {}, {}}, 1},
                    RingCase{"AThousandViewsInOnePointTwiceAround", {1000, 1000, {}, {}}, 2}),
    [](const testing::TestParamInfo<RingCase>& info) { return std::string(info.param.name); });

}  // namespace
