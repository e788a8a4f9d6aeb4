/*
 * Exercises the queue of hot spot requests while a pass over it is running. Process hands each
 * waiting request to a callback, whose answer decides whether the request leaves the queue (TRUE)
 * or stays for the next pass (FALSE). The callbacks here queue, cancel and start a second pass
 * from inside the first, and the Ids helper then reads back what is left.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/app/EngineHotSpotRequestsCLASS.h"
#include "lib/media/QtHotCLASS.h"
#include "tests/support/TestSupport.h"

namespace {

// The movie is what Cancel matches on; the block id merely lets the tests tell requests apart.
EngineHotSpotRequestsCLASS::Request MakeRequest(const QtHotCLASS* pMovie, ULONG ulId)
{
    EngineHotSpotRequestsCLASS::Request request;
    request.pMovie = pMovie;
    request.block.SetBlockID(ulId);
    request.bStart = TRUE;
    return request;
}

// The block ids of the requests a pass tries, in order.
std::vector<ULONG> Ids(EngineHotSpotRequestsCLASS& requests)
{
    std::vector<ULONG> ids;
    requests.Process([&ids](const EngineHotSpotRequestsCLASS::Request& request) {
        ids.push_back(request.block.GetBlockID());
        // FALSE keeps every request, so reading the ids does not change the queue.
        return FALSE;
    });
    return ids;
}

TEST(HotSpotRequests, KeptRequestsStayAheadOfThoseQueuedDuringAPass)
{
    testsupport::ScopedHost    host;
    QtHotCLASS                 movie;
    EngineHotSpotRequestsCLASS requests;
    EXPECT_FALSE(requests.HasNew());
    for (ULONG ul : {1u, 2u, 3u})
        requests.Queue(MakeRequest(&movie, ul));
    EXPECT_TRUE(requests.HasNew());
    // Cleared before the pass so that the later HasNew can only come from request 4.
    requests.ClearNew();
    std::vector<ULONG> tried;
    requests.Process([&](const EngineHotSpotRequestsCLASS::Request& request) {
        const ULONG ulId = request.block.GetBlockID();
        tried.push_back(ulId);
        if (ulId == 1) {
            requests.Queue(MakeRequest(&movie, 4));
            // A pass started from within a pass tries nothing.
            requests.Process([](const EngineHotSpotRequestsCLASS::Request&) {
                ADD_FAILURE() << "a nested pass tried a request";
                return TRUE;
            });
        }
        // Request 2 is done and leaves. Requests 1 and 3 stay, and 4 waits behind them untried,
        // giving 1, 3, 4.
        return ulId == 2 ? TRUE : FALSE;
    });
    EXPECT_EQ(tried, (std::vector<ULONG>{1, 2, 3}));
    EXPECT_TRUE(requests.HasNew());
    EXPECT_EQ(requests.GetCount(), 3u);
    EXPECT_EQ(Ids(requests), (std::vector<ULONG>{1, 3, 4}));
}

TEST(HotSpotRequests, ACancelDuringAPassRemovesTheMoviesRequestsYetToBeTriedAndKept)
{
    testsupport::ScopedHost    host;
    QtHotCLASS                 stopped;
    QtHotCLASS                 kept;
    EngineHotSpotRequestsCLASS requests;
    for (const auto& [pMovie, ulId] : {std::pair{&stopped, 1u}, {&kept, 2u}, {&stopped, 3u}, {&kept, 4u}})
        requests.Queue(MakeRequest(pMovie, ulId));
    std::vector<ULONG> tried;
    requests.Process([&](const EngineHotSpotRequestsCLASS::Request& request) {
        tried.push_back(request.block.GetBlockID());
        // At this moment request 1 has been tried and kept and request 3 is still to come. Both
        // belong to the stopped movie, so 3 is not tried and 1 does not survive the pass.
        if (request.block.GetBlockID() == 2)
            requests.Cancel(&stopped);
        return FALSE;
    });
    EXPECT_EQ(tried, (std::vector<ULONG>{1, 2, 4}));
    EXPECT_EQ(Ids(requests), (std::vector<ULONG>{2, 4}));
    // Null cancels every request.
    requests.Cancel(nullptr);
    EXPECT_EQ(requests.GetCount(), 0u);
    EXPECT_TRUE(Ids(requests).empty());
}

}  // namespace
