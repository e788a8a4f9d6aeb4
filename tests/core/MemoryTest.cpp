/*
 * Exercises the byte routines, the two families of memory blocks and the scoped lock. Standard
 * blocks are plain pointers, which a resize may replace, while media blocks are handles that stay
 * the same when the bytes behind them move. Locking a handle pins its bytes, so growth that needs
 * a move fails until the lock ends. The tests free their blocks themselves, after the lock objects
 * have gone out of scope.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "lib/core/HandleLockCLASS.h"
#include "lib/core/Memory.h"

namespace {

TEST(Memory, ByteRoutinesTolerateNullAndCompareUnsigned)
{
    const BYTE abyLow[] = {0x7F}, abyHigh[] = {0x80};
    // As signed bytes 0x80 would be -128 and sort below 0x7F; the comparison has to be unsigned.
    EXPECT_EQ(qfMemCompare(abyHigh, abyLow, 1), 1);
    EXPECT_EQ(qfMemCompare(abyLow, abyHigh, 1), -1);
    EXPECT_EQ(qfMemCompare(abyLow, abyLow, 1), 0);
    EXPECT_EQ(qfMemCompare(abyLow, abyHigh, 0), 0);
    EXPECT_EQ(qfMemCompare(nullptr, abyLow, 1), -1);
    EXPECT_EQ(qfMemCompare(abyLow, nullptr, 1), -1);
    // Null is tested before the length, so even two null pointers with length 0 do not compare
    // equal.
    EXPECT_EQ(qfMemCompare(nullptr, nullptr, 0), -1);

    std::array<BYTE, 7> aby{};
    qfMemFill(aby.data(), 0xA5, 7);
    EXPECT_EQ(aby, (std::array<BYTE, 7>{0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5}));
    qfMemFill(nullptr, 1, 7);
    qfMemCopy(aby.data(), nullptr, 7);
    qfMemCopy(nullptr, aby.data(), 7);
    qfMemMove(aby.data(), nullptr, 7);
    EXPECT_EQ(aby[0], 0xA5);

    std::array<BYTE, 6> abyRun{1, 2, 3, 4, 5, 6};
    // Source and destination overlap. A plain forward copy would smear the first byte into 1, 1,
    // 1, 1, 1, 6.
    qfMemMove(abyRun.data() + 1, abyRun.data(), 4);
    EXPECT_EQ(abyRun, (std::array<BYTE, 6>{1, 1, 2, 3, 4, 6}));
}

// All 400 blocks are alive together, so one that overruns its neighbour can spoil the fill
// pattern, which is the block's index. A standard block may report more than was asked for, a
// media block reports the exact size.
TEST(Memory, TwoHundredBlocksOfEachFamily)
{
    constexpr ULONG        ulBase = 1234;
    std::vector<void*>     apStandard;
    std::vector<MemHandle> ahMedia;
    for (ULONG i = 0; i < 200; ++i) {
        apStandard.push_back(StandardAllocMemory(ulBase + i));
        ahMedia.push_back(QtmlStandardAllocMemory(ulBase + i, 0, 0));
        ASSERT_NE(apStandard.back(), nullptr);
        ASSERT_NE(ahMedia.back(), nullptr);
        qfMemFill(*ahMedia.back(), static_cast<BYTE>(i), ulBase + i);
        EXPECT_GE(StandardGetMemorySize(apStandard[i]), ulBase + i);
        EXPECT_EQ(QtmlStandardGetMemorySize(ahMedia[i]), ulBase + i);
    }
    for (ULONG i = 0; i < 100; ++i) {
        // The first 50 blocks shrink to 617 bytes or more and the next 50 grow to at least 2468.
        // The byte checked below, at offset 616, lies inside even the smallest of them.
        const ULONG ulSize = i < 50 ? ulBase / 2 + i : ulBase * 2 + i;
        // The returned pointer must replace the old one, since the block may have moved; the
        // handle needs no such update.
        apStandard[i] = StandardSetMemorySize(apStandard[i], ulSize);
        ASSERT_NE(apStandard[i], nullptr);
        EXPECT_GE(StandardGetMemorySize(apStandard[i]), ulSize);
        ASSERT_TRUE(QtmlStandardSetMemorySize(ahMedia[i], ulSize));
        EXPECT_EQ(QtmlStandardGetMemorySize(ahMedia[i]), ulSize);
        // The bytes survive a move of the block.
        EXPECT_EQ((*ahMedia[i])[ulBase / 2 - 1], static_cast<BYTE>(i));
    }
    for (ULONG i = 0; i < 200; ++i) {
        StandardFreeMemory(apStandard[i]);
        QtmlStandardFreeMemory(ahMedia[i]);
    }
}

TEST(Memory, StandardBlockEdges)
{
    EXPECT_EQ(StandardGetMemorySize(nullptr), 0u);
    void* p = StandardSetMemorySize(nullptr, 10);  // a null block is allocated
    ASSERT_NE(p, nullptr);
    qfMemFill(p, 0x5A, 10);
    void* pCopy = StandardDuplicateMemory(p);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, p);
    EXPECT_EQ(StandardGetMemorySize(pCopy), 10u);
    EXPECT_EQ(qfMemCompare(p, pCopy, 10), 0);
    // After this call p is gone and must not be freed again; only the copy is left to release.
    EXPECT_EQ(StandardSetMemorySize(p, 0), nullptr);  // frees
    StandardFreeMemory(pCopy);
    StandardFreeMemory(nullptr);
    EXPECT_EQ(StandardDuplicateMemory(nullptr), nullptr);

    void* pBlock = StandardAllocMemory(4);
    {
        // For a standard block the handle and the pointer are the same address. The inner scope
        // ends the lock before the block is freed.
        HandleLockCLASS lock(pBlock, HandleLockCLASS::Global);
        EXPECT_EQ(lock.GetPtr(), pBlock);
        EXPECT_EQ(lock.GetHandle(), pBlock);
    }
    StandardFreeMemory(pBlock);
}

TEST(Memory, HandlesBehaveLikeRelocatableBlocks)
{
    // Kinds 0 to 4 are accepted; the neighbours on both sides, 5 and -1, yield null.
    EXPECT_EQ(QtmlStandardAllocMemory(8, 5), nullptr);
    EXPECT_EQ(QtmlStandardAllocMemory(8, -1), nullptr);
    for (LONG lKind = 0; lKind <= 4; ++lKind) {
        MemHandle h = QtmlStandardAllocMemory(8, lKind, 3);
        ASSERT_NE(h, nullptr);
        QtmlStandardFreeMemory(h);
    }
    EXPECT_EQ(QtmlStandardGetMemorySize(nullptr), 0u);
    EXPECT_EQ(QtmlStandardDuplicateMemory(nullptr), nullptr);
    // Unlike StandardSetMemorySize, which allocates for a null block, this call refuses a null
    // handle.
    EXPECT_FALSE(QtmlStandardSetMemorySize(nullptr, 4));

    MemHandle h = QtmlStandardAllocMemory(16);
    ASSERT_NE(h, nullptr);
    qfMemFill(*h, 0x11, 16);
    {
        HandleLockCLASS lock(h, FALSE);
        EXPECT_NE(qfHandleState(h) & byHANDLE_LOCKED, 0);
        EXPECT_EQ(lock.GetPtr(), *h);
        // A pinned block shrinks and regrows in place but does not move to grow.
        EXPECT_TRUE(QtmlStandardSetMemorySize(h, 8));
        EXPECT_TRUE(QtmlStandardSetMemorySize(h, 16));
        // The failed request leaves the size at 16 and the bytes where they were, so pointers
        // taken under the lock stay valid.
        EXPECT_FALSE(QtmlStandardSetMemorySize(h, 4096));
        EXPECT_EQ(QtmlStandardGetMemorySize(h), 16u);
        EXPECT_EQ(lock.GetPtr(), *h);
    }
    EXPECT_EQ(qfHandleState(h) & byHANDLE_LOCKED, 0);
    ASSERT_TRUE(QtmlStandardSetMemorySize(h, 4096));  // unlocked: may move
    EXPECT_EQ(QtmlStandardGetMemorySize(h), 4096u);
    // Byte 15 has come through the shrink to 8, the regrowth and the possible move.
    EXPECT_EQ((*h)[15], 0x11);

    MemHandle hCopy = QtmlStandardDuplicateMemory(h);
    ASSERT_NE(hCopy, nullptr);
    EXPECT_EQ(QtmlStandardGetMemorySize(hCopy), 4096u);
    EXPECT_EQ(qfMemCompare(*h, *hCopy, 4096), 0);
    EXPECT_EQ(qfHandleState(h), 0);
    EXPECT_EQ(qfHandleState(hCopy), 0);
    QtmlStandardFreeMemory(hCopy);
    QtmlStandardFreeMemory(h);
}

// The scoped lock restores the state it found instead of simply unlocking. Otherwise an inner lock
// would release a pin that outer code still relies on.
TEST(Memory, LockOnAnAlreadyLockedHandleLeavesItLocked)
{
    MemHandle h = QtmlStandardAllocMemory(32);
    ASSERT_NE(h, nullptr);
    qfHandleLock(h);
    {
        HandleLockCLASS lock(h, TRUE);
        EXPECT_EQ(lock.GetPtr(), *h);
    }
    EXPECT_NE(qfHandleState(h) & byHANDLE_LOCKED, 0);
    // The explicit unlock comes first so that the next lock starts from an unpinned handle and has
    // to clear its own pin.
    qfHandleUnlock(h);
    {
        HandleLockCLASS lock(h, TRUE);  // the second lock entry pins it too
        EXPECT_NE(qfHandleState(h) & byHANDLE_LOCKED, 0);
    }
    EXPECT_EQ(qfHandleState(h) & byHANDLE_LOCKED, 0);
    QtmlStandardFreeMemory(h);

    HandleLockCLASS lockNull(MemHandle{nullptr}, FALSE);
    EXPECT_EQ(lockNull.GetPtr(), nullptr);
}

}  // namespace
