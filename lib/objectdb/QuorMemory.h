#pragma once

#include <cstddef>

#include "lib/objectdb/QuorTypes.h"

// The memory account of persistent objects and blob bytes. Objects and blob
// bytes are counted in the total, which is kept under the budget by purging
// clean cached objects. Single-threaded.
extern LLONG   gQuorMemBudget;    // 4,194,304 unless set
extern LLONG   gQuorMemReserve;   // 25,600
extern LLONG   gQuorMemMinPurge;  // 65,536
extern LLONG   gQuorMemTotal;
extern LLONG   gQuorMemLastTotal;
extern SHORT   gQuorMemRetries;
extern SHORT   gQuorPurgeLevel;  // 3
extern Boolean gQuorPurging;

constexpr LLONG kQuorDefaultBudget = 4194304;

// Memory is still wanted after more than four purge rounds without
// progress: holders then let go of their loaded locations too.
inline Boolean QuorMemoryStaysShort() { return gQuorMemRetries > 4; }

// Accounts bytes that are not an object against the budget, purging first;
// raises kQuorErrMemory after five purges in a row that free nothing.
void QuorReserveMemory(LLONG bytes);
// Asks the databases of the ring, starting at the current one, to purge.
Boolean QuorPurgeMemory(LLONG bytes);
// Memory for an object within the budget (raises kQuorErrMemory when it cannot be had).
void* QuorAllocObject(std::size_t size);
void  QuorFreeObject(void* pointer, std::size_t size);
// Raw byte blocks of blobs: allocated and freed only through this pair; the
// caller accounts them.
void* QuorAllocBytes(std::size_t size);
void  QuorFreeBytes(void* pointer);
// The memory manager's handler while the application layer exists.
int  QuorNewHandlerStep(std::size_t size);
void QuorInstallNewHandler();

// The total when the running purge began; objects that drop themselves
// compare against it to tell whether the request is met.
extern LLONG gQuorPurgeStartTotal;
