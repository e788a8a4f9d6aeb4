/*
 * Checks the parts of QtHotCLASS that need no movie: how a block call is passed to its handler,
 * the user data kept for each handler, and the empty schedule of an unloaded object. OnBlockStart
 * and OnBlockEnd are called directly with a hand-made record. They return what the installed
 * handler returns, or 0 when there is none.
 */
#include "lib/media/QtHotCLASS.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

// Lets a test check that the handler received the very record passed in, not a copy.
QtHotCallBackCLASS* g_pLastRecord = nullptr;

// The two handlers return different numbers, so a start call sent to the end handler would be
// noticed.
LONG Answer7(QtHotCallBackCLASS* pRecord)
{
    g_pLastRecord = pRecord;
    return 7;
}

LONG Answer9(QtHotCallBackCLASS* pRecord)
{
    g_pLastRecord = pRecord;
    return 9;
}

TEST(QtHot, BlockCallsReachTheInstalledHandlersOrAnswerZero)
{
    testsupport::ScopedHost host;
    QtHotCLASS              qt;
    // A null block is enough here because neither handler reads it.
    QtHotCallBackCLASS      record{&qt, nullptr};
    EXPECT_EQ(qt.OnBlockStart(&record), 0);
    EXPECT_EQ(qt.OnBlockEnd(&record), 0);

    qt.SetStartHandler(Answer7);
    qt.SetEndHandler(Answer9);
    EXPECT_EQ(qt.OnBlockStart(&record), 7);
    EXPECT_EQ(g_pLastRecord, &record);
    EXPECT_EQ(qt.OnBlockEnd(&record), 9);

    // Called without an argument, the setter removes its handler and returns the object itself.
    // The end handler is independent and still answers 9.
    EXPECT_EQ(&qt.SetStartHandler(), &qt);
    EXPECT_EQ(qt.OnBlockStart(&record), 0);
    EXPECT_EQ(qt.OnBlockEnd(&record), 9);
    EXPECT_EQ(&qt.SetEndHandler(), &qt);
    EXPECT_EQ(qt.OnBlockEnd(&record), 0);
}

TEST(QtHot, UserDataIsKeptAndCleared)
{
    testsupport::ScopedHost host;
    QtHotCLASS              qt;
    int                     start = 0;
    int                     end = 0;
    EXPECT_EQ(qt.GetStartData(), nullptr);
    EXPECT_EQ(qt.GetEndData(), nullptr);
    qt.SetStartData(&start);
    qt.SetEndData(&end);
    EXPECT_EQ(qt.GetStartData(), &start);
    EXPECT_EQ(qt.GetEndData(), &end);
    EXPECT_EQ(&qt.SetStartData(), &qt);
    EXPECT_EQ(qt.GetStartData(), nullptr);
    EXPECT_EQ(&qt.SetEndData(), &qt);
    EXPECT_EQ(qt.GetEndData(), nullptr);

    qt.SetStartData(&start);
    qt.SetEndData(&end);
    qt.SetStartHandler(Answer7);
    qt.SetEndHandler(Answer9);
    // Clears both handlers and both data pointers in one call.
    qt.ClearHandlers();
    QtHotCallBackCLASS record;
    EXPECT_EQ(qt.GetStartData(), nullptr);
    EXPECT_EQ(qt.GetEndData(), nullptr);
    EXPECT_EQ(qt.OnBlockStart(&record), 0);
    EXPECT_EQ(qt.OnBlockEnd(&record), 0);
}

TEST(QtHot, WithoutAMovieNothingIsScheduled)
{
    testsupport::ScopedHost host;
    QtHotCLASS              qt;
    EXPECT_TRUE(qt.Test());
    EXPECT_FALSE(qt.IsLoaded());
    // Asking for a reset without a movie is allowed and schedules nothing.
    qt.ResetHotSpots();
    EXPECT_EQ(qt.GetCallBackAtTimeCount(), 0U);
    EXPECT_TRUE(qt.GetRectBlockList().IsEmpty());
}

}  // namespace
