/*
 * Keeps a byte total against a budget and makes room by asking databases to purge. QuorAllocObject
 * and QuorReserveMemory add to the total and QuorFreeObject subtracts from it, while the raw byte
 * pair leaves it alone. Both waiting loops publish their retry count, which QuorMemoryStaysShort
 * reads.
 */
#include "lib/objectdb/QuorMemory.h"

#include <cstdlib>
#include <new>

#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"

LLONG   gQuorMemBudget = kQuorDefaultBudget;
LLONG   gQuorMemReserve = 25600;
LLONG   gQuorMemMinPurge = 65536;
LLONG   gQuorMemTotal = 0;
LLONG   gQuorMemLastTotal = 0;
SHORT   gQuorMemRetries = 0;
SHORT   gQuorPurgeLevel = 3;
Boolean gQuorPurging = FALSE;
LLONG   gQuorPurgeStartTotal = 0;

namespace {
std::new_handler gPreviousHandler = nullptr;
Boolean          gHandlerInstalled = FALSE;

// Returning makes operator new try again, so this returns only after a successful purge or after
// the previous handler has returned.
void quorNewHandler()
{
    // The memory manager calls this when it has no memory for a request.
    if (QuorPurgeMemory(gQuorMemMinPurge))
        return;
    if (gPreviousHandler) {
        gPreviousHandler();
        return;
    }
    throw std::bad_alloc();
}
}  // namespace

void QuorInstallNewHandler()
{
    // A second installation would record quorNewHandler as its own predecessor, and it would then
    // call itself without end.
    if (gHandlerInstalled)
        return;
    gHandlerInstalled = TRUE;
    gPreviousHandler = std::set_new_handler(quorNewHandler);
}

int QuorNewHandlerStep(std::size_t size)
{
    return QuorPurgeMemory(LLONG(size)) ? 1 : 0;
}

Boolean QuorPurgeMemory(LLONG bytes)
{
    CQuorDatabase* start = gQuorDatabase ? gQuorDatabase : CQuorDatabase::ringHead();
    if (start == nullptr)
        return FALSE;
    Boolean        result = FALSE;
    CQuorDatabase* db = start;
    do {
        LLONG request = bytes;
        result = db->purge(request);
        if (result)
            break;
        db = db->ringNext();
    } while (db != nullptr && db != start);
    return result;
}

void QuorReserveMemory(LLONG bytes)
{
    SHORT retries = 0;
    while (gQuorMemTotal + bytes > gQuorMemBudget) {
        const LLONG before = gQuorMemTotal;
        gQuorMemLastTotal = before;
        gQuorMemRetries = retries;
        // Asks only for the excess: with a total of 4,190,000, a budget of 4,194,304 and 10,000
        // bytes wanted, that is 5,696.
        QuorPurgeMemory(gQuorMemTotal - gQuorMemBudget + bytes);
        if (gQuorMemTotal >= before)
            ++retries;
        if (retries >= 5)
            QuorFail(kQuorErrMemory);
    }
    gQuorMemTotal += bytes;
}

void* QuorAllocObject(std::size_t size)
{
    // The reserve is held back at first, so the default limit is 4,168,704. The fifth round
    // without progress opens the full budget, and the sixth fails. A malloc that returns null
    // leads to a purge as well, even when the total is within the limit.
    LLONG limit = gQuorMemBudget - gQuorMemReserve;
    SHORT retries = 0;
    for (;;) {
        if (gQuorMemTotal + LLONG(size) <= limit) {
            if (void* block = std::malloc(size)) {
                gQuorMemTotal += LLONG(size);
                return block;
            }
        }
        const LLONG before = gQuorMemTotal;
        gQuorMemLastTotal = before;
        gQuorMemRetries = retries;
        QuorPurgeMemory(gQuorMemTotal - limit + LLONG(size));
        if (gQuorMemTotal >= before)
            ++retries;
        if (retries == 5)
            limit = gQuorMemBudget;
        if (retries > 5)
            QuorFail(kQuorErrMemory);
    }
}

void QuorFreeObject(void* pointer, std::size_t size)
{
    if (pointer == nullptr)
        return;
    // The size must be the one given to QuorAllocObject, or the total drifts.
    gQuorMemTotal -= LLONG(size);
    std::free(pointer);
}

void* QuorAllocBytes(std::size_t size)
{
    // Zero bytes still ask for one, so null means failure.
    return std::malloc(size == 0 ? 1 : size);
}

void QuorFreeBytes(void* pointer)
{
    std::free(pointer);
}
