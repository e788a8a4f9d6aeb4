#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/app/SLEngineAppCLASS.h"
#include "tests/engine/AppStandIns.h"
#include "tests/support/TestSupport.h"

namespace {

// The engine action's timer list: entries of one-shot and periodic timers.
class StandInTimerList final : public ActionTimerListCLASS {
public:
    struct Entry {
        LONG id;
        bool periodic;
        bool operator==(const Entry&) const = default;
    };
    void RemoveExpiredOneShot(LONG lTimerId) override
    {
        // Skips a periodic entry with the same id: with {5, true} and {5, false} in the list, id 5
        // passes over the first and erases the second. An id without a match changes nothing.
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const Entry& e) { return e.id == lTimerId && !e.periodic; });
        if (it != entries.end())
            entries.erase(it);
    }
    std::vector<Entry> entries;
};

TEST(EngineFrame, EveryActionTimerDepositBecomesOneTimerMessage)
{
    testsupport::ScopedHost  host;
    apptest::AppWithStandIns fixture;
    std::vector<LONG>        expected;
    for (LONG id = 0; id < 10000; ++id) {
        fixture.app.QueueActionTimer(id);
        expected.push_back(id);
    }
    fixture.app.Idle();
    EXPECT_EQ(fixture.Messages().timerIds, expected);
    EXPECT_EQ(fixture.app.GetQueuedActionTimers(), 0u);
    // A second step with nothing queued leaves the count at 10000, so the first one used the
    // expiries up.
    fixture.app.Idle();
    EXPECT_EQ(fixture.Messages().timerIds.size(), 10000u);
}

TEST(EngineFrame, OneShotTimersLeaveTheTimerListAndPeriodicOnesStay)
{
    testsupport::ScopedHost  host;
    apptest::AppWithStandIns fixture;
    StandInTimerList         timers;
    // Id 5 is there in both kinds to show that only its one-shot entry goes; 9 is a one-shot that
    // is not queued here and has to stay.
    timers.entries = {{5, true}, {5, false}, {6, false}, {7, true}, {9, false}};
    fixture.app.SetActionTimerList(&timers);
    // Timer 8 has no entry any more: its message still comes.
    for (LONG id : {5, 6, 7, 8})
        fixture.app.QueueActionTimer(id);
    fixture.app.Idle();
    EXPECT_EQ(fixture.Messages().timerIds, (std::vector<LONG>{5, 6, 7, 8}));
    const std::vector<StandInTimerList::Entry> left = {{5, true}, {7, true}, {9, false}};
    EXPECT_EQ(timers.entries, left);
}

// A stopped timer's expiries still waiting are withdrawn; the others keep
// their firing order.
TEST(EngineFrame, StoppedTimerWithdrawsItsWaitingExpiries)
{
    testsupport::ScopedHost  host;
    apptest::AppWithStandIns fixture;
    for (LONG id : {3, 5, 3, 7, 1})
        fixture.app.QueueActionTimer(id);
    // One call withdraws both waiting expiries of timer 3.
    fixture.app.RemoveFiredTimer(3);
    fixture.app.RemoveFiredTimer(9);  // none waiting: nothing changes
    fixture.app.Idle();
    EXPECT_EQ(fixture.Messages().timerIds, (std::vector<LONG>{5, 7, 1}));
}

TEST(EngineFrame, StepOrderAndPendingRequestsSkipTheGraphicsPass)
{
    struct Case {
        const char*  name;
        bool         gameControl;
        bool         discSwap;
        apptest::Log expected;
    };
    // A pending request costs the step its frame and adds a second process pass once it is carried
    // out; game control also drops the task movies. With both pending, only the disc swap is
    // logged, not the game reset.
    const Case cases[] = {
        {"nothing pending", false, false, {"task movies", "process", "frame"}},
        {"game control", true, false, {"process", "reset game", "process"}},
        {"disc swap", false, true, {"task movies", "process", "disc swap", "process"}},
        {"both", true, true, {"process", "disc swap", "process"}},
    };
    for (const Case& c : cases) {
        testsupport::ScopedHost  host;
        apptest::AppWithStandIns fixture;
        fixture.Messages().gameControlPending = c.gameControl;
        fixture.Messages().discSwapPending = c.discSwap;
        fixture.app.Idle();
        EXPECT_EQ(fixture.log, c.expected) << c.name;
        EXPECT_EQ(fixture.Graphics().frames, c.expected.back() == "frame" ? 1 : 0) << c.name;
    }
}

TEST(EngineFrame, TimedTextSourcesAddTheirMessagesAndStopWhenTheyCannot)
{
    testsupport::ScopedHost      host;
    apptest::AppWithStandIns     fixture;
    apptest::RecordingTimedText& credits = *fixture.factory->headCredits;
    apptest::RecordingTimedText& subliminal = *fixture.factory->subliminal;
    credits.active = true;
    subliminal.active = true;
    // The failing source is still asked once, so it appears in the log, but the step then switches
    // it off.
    subliminal.addSucceeds = false;
    fixture.app.Idle();
    EXPECT_EQ(fixture.log, (apptest::Log{"task movies", "head credits messages", "subliminal messages", "process",
                                         "frame"}));
    EXPECT_TRUE(credits.active);
    EXPECT_FALSE(subliminal.active);
}

TEST(EngineFrame, VideoTextStepsOnlyWhenNoMessageWaits)
{
    testsupport::ScopedHost  host;
    apptest::AppWithStandIns fixture;
    fixture.app.SetVideoText(TRUE);
    fixture.app.Idle();
    EXPECT_EQ(fixture.log, (apptest::Log{"task movies", "video text", "process", "frame"}));
}

}  // namespace
