/*
 * Implements null-tolerant byte routines and two block families on top of malloc. A standard block
 * carries its size in a header just before the caller's bytes, so its address can change on a
 * resize. A media-layer block is a separate record that points at the bytes; the handle stays the
 * same while the bytes move, and a lock bit in the record forbids the move. Blocks of one family
 * must not be passed to the other's functions, since each finds its bookkeeping by pointer
 * arithmetic or a cast.
 */
#include "lib/core/Memory.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lib/core/AssertFailed.h"
#include "lib/core/HandleLockCLASS.h"

namespace {

// A standard block is one allocation: this header, then the caller's bytes.
struct alignas(std::max_align_t) BlockHeader {
    // The alignment on the struct pads its size to a multiple of the strictest standard alignment,
    // so the bytes after it suit any ordinary type.
    ULONG ulSize;  // the size last asked for
};

// Valid only for a non-null address handed out by the Standard functions; callers test for null
// first.
BlockHeader* HeaderOf(const void* pData)
{
    return static_cast<BlockHeader*>(const_cast<void*>(pData)) - 1;
}

// The record behind a media-layer handle. The handle is the address of the
// master pointer, the record's first member, so the two convert.
struct HandleRecord {
    BYTE* pbyData;     // master pointer: the block's current address
    ULONG ulSize;      // exactly the size last set
    ULONG ulCapacity;  // bytes allocated at pbyData
    BYTE  byState;     // byHANDLE_LOCKED while locked
};

// Depends on pbyData staying the first member of HandleRecord; a member placed before it would
// break every handle.
HandleRecord* RecordOf(MemHandle hData)
{
    return reinterpret_cast<HandleRecord*>(hData);
}

// Never allocates 0 bytes, so a handle's master pointer is never null.
BYTE* AllocBytes(ULONG ulSize)
{
    return static_cast<BYTE*>(std::malloc(ulSize == 0 ? 1 : ulSize));
}

}  // namespace

void qfMemFill(void* pDest, BYTE byValue, ULONG ulCount)
{
    if (pDest != nullptr)
        std::memset(pDest, byValue, ulCount);
}

void qfMemCopy(void* pDest, const void* pSrc, ULONG ulCount)
{
    if (pDest != nullptr && pSrc != nullptr)
        std::memmove(pDest, pSrc, ulCount);
}

void qfMemMove(void* pDest, const void* pSrc, ULONG ulCount)
{
    if (pDest != nullptr && pSrc != nullptr)
        std::memmove(pDest, pSrc, ulCount);
}

LONG qfMemCompare(const void* pA, const void* pB, ULONG ulCount)
{
    // Tested before the count, so two null pointers with a count of 0 still answer -1.
    if (pA == nullptr || pB == nullptr)
        return -1;
    if (ulCount == 0)
        return 0;
    const int iResult = std::memcmp(pA, pB, ulCount);  // compares unsigned bytes
    // memcmp promises only the sign of its result, so it is reduced to -1, 0 or 1.
    return iResult < 0 ? -1 : (iResult > 0 ? 1 : 0);
}

// The bytes start uninitialized. Size 0 still gives a non-null block, whose reported size is 0.
void* StandardAllocMemory(ULONG ulSize)
{
    auto* pHeader = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + std::size_t{ulSize}));
    if (pHeader == nullptr)
        return nullptr;
    pHeader->ulSize = ulSize;
    return pHeader + 1;
}

void* StandardSetMemorySize(void* pData, ULONG ulSize)
{
    if (ulSize == 0) {
        StandardFreeMemory(pData);
        return nullptr;
    }
    if (pData == nullptr)
        return StandardAllocMemory(ulSize);
    // Resizes header and data together. On failure realloc leaves the old block alone, so the
    // caller must keep its old pointer until the answer is known to be non-null.
    auto* pHeader = static_cast<BlockHeader*>(std::realloc(HeaderOf(pData), sizeof(BlockHeader) + std::size_t{ulSize}));
    if (pHeader == nullptr)
        return nullptr;
    pHeader->ulSize = ulSize;
    return pHeader + 1;
}

void StandardFreeMemory(void* pData)
{
    if (pData != nullptr)
        std::free(HeaderOf(pData));
}

ULONG StandardGetMemorySize(const void* pData)
{
    return pData == nullptr ? 0 : HeaderOf(pData)->ulSize;
}

void* StandardDuplicateMemory(void* pData)
{
    if (pData == nullptr)
        return nullptr;
    const ULONG ulSize = StandardGetMemorySize(pData);
    void*       pCopy = StandardAllocMemory(ulSize);
    if (pCopy == nullptr)
        return nullptr;
    HandleLockCLASS lockFrom(pData, HandleLockCLASS::Global);
    HandleLockCLASS lockTo(pCopy, HandleLockCLASS::Global);
    qfMemCopy(lockTo.GetPtr(), lockFrom.GetPtr(), ulSize);
    return pCopy;
}

MemHandle QtmlStandardAllocMemory(ULONG ulSize, LONG lKind, ULONG)
{
    if (lKind < 0 || lKind > 4)
        return nullptr;
    // Zeroed memory makes byState 0, so a new handle starts unlocked.
    auto* pRecord = static_cast<HandleRecord*>(std::calloc(1, sizeof(HandleRecord)));
    if (pRecord == nullptr)
        return nullptr;
    pRecord->pbyData = AllocBytes(ulSize);
    if (pRecord->pbyData == nullptr) {
        std::free(pRecord);
        return nullptr;
    }
    pRecord->ulSize = ulSize;
    pRecord->ulCapacity = ulSize;
    // The address of the master pointer is the handle; RecordOf turns it back into the record.
    return &pRecord->pbyData;
}

Boolean QtmlStandardSetMemorySize(MemHandle hData, ULONG ulSize)
{
    if (hData == nullptr)
        return FALSE;
    HandleRecord* pRecord = RecordOf(hData);
    // Shrinking keeps the capacity: a block cut from 1234 to 617 bytes can grow back to 1000 in
    // place, even while locked.
    if (ulSize <= pRecord->ulCapacity) {
        pRecord->ulSize = ulSize;
        return TRUE;
    }
    if (pRecord->byState & byHANDLE_LOCKED)
        return FALSE;  // growing would move a block that is pinned
    BYTE* pbyNew = AllocBytes(ulSize);
    if (pbyNew == nullptr)
        return FALSE;
    // Only the bytes within the current size are carried over; the added ones are uninitialized.
    // The old block is freed after the new one exists, so a failed allocation changes nothing.
    std::memcpy(pbyNew, pRecord->pbyData, pRecord->ulSize);
    std::free(pRecord->pbyData);
    // The handle stays valid, but addresses read through it earlier now point at freed memory.
    pRecord->pbyData = pbyNew;
    pRecord->ulSize = ulSize;
    pRecord->ulCapacity = ulSize;
    return TRUE;
}

void QtmlStandardFreeMemory(MemHandle hData)
{
    if (hData == nullptr)
        return;
    HandleRecord* pRecord = RecordOf(hData);
    // The bytes go first, because their address is held in the record.
    std::free(pRecord->pbyData);
    std::free(pRecord);
}

ULONG QtmlStandardGetMemorySize(MemHandle hData)
{
    return hData == nullptr ? 0 : RecordOf(hData)->ulSize;
}

MemHandle QtmlStandardDuplicateMemory(MemHandle hData)
{
    if (hData == nullptr)
        return nullptr;
    const ULONG ulSize = QtmlStandardGetMemorySize(hData);
    MemHandle   hCopy = QtmlStandardAllocMemory(ulSize);
    if (hCopy == nullptr)
        return nullptr;
    HandleLockCLASS lockFrom(hData, FALSE);
    HandleLockCLASS lockTo(hCopy, FALSE);
    qfMemCopy(lockTo.GetPtr(), lockFrom.GetPtr(), ulSize);
    return hCopy;
}

BYTE qfHandleState(MemHandle hData)
{
    return hData == nullptr ? 0 : RecordOf(hData)->byState;
}

void qfHandleLock(MemHandle hData)
{
    if (hData != nullptr)
        RecordOf(hData)->byState |= byHANDLE_LOCKED;
}

// Same effect as qfHandleLock; the block is not moved.
void qfHandleLockHigh(MemHandle hData)
{
    qfHandleLock(hData);
}

void qfHandleUnlock(MemHandle hData)
{
    if (hData != nullptr)
        RecordOf(hData)->byState &= static_cast<BYTE>(~byHANDLE_LOCKED);
}

Boolean qfMemoryTest()
{
    constexpr ULONG ulALLOC_SIZE = 1234;
    constexpr ULONG ulBLOCKS = 200;

    std::vector<void*>     apStandard(ulBLOCKS, nullptr);
    std::vector<MemHandle> ahMedia(ulBLOCKS, nullptr);
    for (ULONG i = 0; i < ulBLOCKS; ++i) {
        apStandard[i] = StandardAllocMemory(ulALLOC_SIZE + i);
        ahMedia[i] = QtmlStandardAllocMemory(ulALLOC_SIZE + i, 0, 0);
        SL_ASSERT(StandardGetMemorySize(apStandard[i]) >= ulALLOC_SIZE + i);
        SL_ASSERT(QtmlStandardGetMemorySize(ahMedia[i]) == ulALLOC_SIZE + i);
    }
    for (ULONG i = 0; i < 100; ++i) {
        // Blocks 0 to 49 shrink to 617 + i bytes, within their capacity; blocks 50 to 99 grow to
        // 2468 + i, which forces a new allocation. The other 100 keep their size.
        const ULONG ulSize = i < 50 ? ulALLOC_SIZE / 2 + i : ulALLOC_SIZE * 2 + i;
        void*       pResized = StandardSetMemorySize(apStandard[i], ulSize);
        SL_ASSERT(pResized != nullptr);
        // After a failed resize the old pointer is still the valid one and is freed below.
        if (pResized != nullptr)
            apStandard[i] = pResized;
        SL_ASSERT(StandardGetMemorySize(apStandard[i]) >= ulSize);
        SL_ASSERT(QtmlStandardSetMemorySize(ahMedia[i], ulSize));
        SL_ASSERT(QtmlStandardGetMemorySize(ahMedia[i]) == ulSize);
    }
    for (ULONG i = 0; i < ulBLOCKS; ++i) {
        StandardFreeMemory(apStandard[i]);
        QtmlStandardFreeMemory(ahMedia[i]);
    }
    return TRUE;
}
