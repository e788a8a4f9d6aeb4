/*
 * Exercises how file space is handed out and given back, by calling the allocation functions and
 * comparing the resulting free-list tree with expected blocks. Those functions take no database
 * argument, so gQuorDatabase has to point at the open one before they are called, and again after
 * a reopen. A tree walk flattens the list into plain position and length pairs. The small tests
 * compare these pairs directly, while the long random test keeps its own map of used blocks and
 * has both checked together against the file length.
 */
#include <algorithm>
#include <map>
#include <random>

#include "lib/objectdb/CQuorFreeList.h"
#include "lib/objectdb/CQuorInode.h"
#include "tests/support/DbTestSupport.h"

// File-space allocation and the free list, with an invariant checker that
// accounts for every byte of the file after each step.
namespace {

using Block = std::pair<ULONG, ULONG>;  // position, length
using dbtest::DbEnv;
using dbtest::raisedCode;

struct FreeListView {
    std::vector<Block> entries;
    std::vector<Block> nodes;
    int                depth = 0;
};

// Visits the tree depth first and children in index order, so the entries come out in the order
// the tree holds them; they are not sorted here, which lets the checker test that order. An empty
// list has a null root and leaves depth 0 and no nodes.
void walk(CQuorNode* node, FreeListView& view, CQuorDatabase& db, int depth)
{
    if (node == nullptr)
        return;
    view.depth = std::max(view.depth, depth);
    // Nodes live in the same file as the blocks they describe, so their rounded size must be
    // counted too, or the byte accounting would show gaps.
    view.nodes.push_back({node->getMark(), QuorRoundLength(node->getFileLength(db.getWriteFormat()))});
    if (node->isLeaf()) {
        auto* leaf = static_cast<CQuorFreeList*>(node);
        for (LONG i = 0; i < leaf->getCount(); ++i)
            view.entries.push_back({leaf->entry(i).position, leaf->entry(i).length});
        return;
    }
    for (LONG i = 0; i < node->getCount(); ++i)
        walk(static_cast<CQuorNode*>(node->getObject(i)), view, db, depth + 1);
}

FreeListView view(CQuorDatabase& db)
{
    CQuorCurrentScope current(&db);
    const LONG        saved = gQuorLeafClass;
    // The leaf class is a global, so it is set for the walk and then put back for whatever uses it
    // next.
    gQuorLeafClass = kQuorClassFreeList;
    FreeListView v;
    walk(db.getFreeList(), v, db, 1);
    gQuorLeafClass = saved;
    return v;
}

// Free entries are ascending, apart, inside the file and multiples of 8; the
// used blocks, the free blocks and the free list's own nodes cover the file
// after the header exactly once.
void checkInvariants(CQuorDatabase& db, const std::map<ULONG, ULONG>& used, const char* step)
{
    QuorGetApp()->runTasks(-5);
    const FreeListView v = view(db);
    const ULONG        fileLength = db.getLength();
    for (size_t i = 0; i < v.entries.size(); ++i) {
        const Block& e = v.entries[i];
        ASSERT_GE(e.first, kQuorHeaderSize) << step;
        ASSERT_EQ(e.first % 8, 0u) << step;
        ASSERT_GT(e.second, 0u) << step;
        ASSERT_EQ(e.second % 8, 0u) << step;
        // The sum is widened before adding so that it cannot wrap; the + 1 lets a block end
        // exactly at the file length.
        ASSERT_LT(ULLONG(e.first) + e.second, ULLONG(fileLength) + 1) << step;
        if (i > 0) {
            // Strictly less: two entries that merely touch also fail, because they should have
            // been merged into one.
            ASSERT_LT(ULLONG(v.entries[i - 1].first) + v.entries[i - 1].second, e.first) << step << " entry " << i;
        }
    }
    std::vector<Block> all(used.begin(), used.end());
    all.insert(all.end(), v.entries.begin(), v.entries.end());
    all.insert(all.end(), v.nodes.begin(), v.nodes.end());
    std::sort(all.begin(), all.end());
    // Sweeps the sorted blocks with the next expected position: a block starting later means a
    // gap, one starting earlier an overlap.
    ULONG at = kQuorHeaderSize;
    for (const Block& b : all) {
        ASSERT_EQ(b.first, at) << step << ": gap or overlap at " << at;
        at = b.first + b.second;
    }
    ASSERT_EQ(at, fileLength) << step;
}

class FreeListTest : public ::testing::Test {
protected:
    FreeListTest() : db(env.create("free.hdb")) { gQuorDatabase = db.get(); }

    std::vector<Block> entries() { return view(*db).entries; }

    // Declared before db because the constructor creates db from it; it is also destroyed after
    // db.
    DbEnv                          env;
    std::unique_ptr<CQuorDatabase> db;
};

TEST_F(FreeListTest, LengthsRoundToEightBytes)
{
    const ULONG start = db->getLength();
    // Sizes 1, 8 and 9 take 8, 8 and 16 bytes, 32 in all, each placed at the end of the file.
    EXPECT_EQ(QuorAllocateSpace(1), start);
    EXPECT_EQ(QuorAllocateSpace(8), start + 8);
    EXPECT_EQ(QuorAllocateSpace(9), start + 16);
    EXPECT_EQ(db->getLength(), start + 32);
    EXPECT_EQ(QuorAllocateSpace(0), 0u);
    EXPECT_EQ(QuorAllocateSpace(-5), 0u);
}

TEST_F(FreeListTest, ExactFitWinsOverAnEarlierLargerBlock)
{
    db->setLength(4096);
    QuorFreeSpace(1000, 64);
    QuorFreeSpace(2000, 32);
    EXPECT_EQ(entries(), (std::vector<Block>{{1000, 64}, {2000, 32}}));
    EXPECT_EQ(QuorAllocateSpace(32), 2000u);
    // No exact fit is left, so 40 bytes come off the front of the 64 at 1000, leaving 24 at 1040.
    EXPECT_EQ(QuorAllocateSpace(40), 1000u);
    EXPECT_EQ(entries(), (std::vector<Block>{{1040, 24}}));
}

TEST_F(FreeListTest, FreedBlocksMergeOnBothSides)
{
    db->setLength(4096);
    QuorFreeSpace(1000, 64);
    QuorFreeSpace(1080, 40);
    // Fills the hole exactly: 1000 + 64 = 1064 and 1064 + 16 = 1080, so three blocks become one of
    // 64 + 16 + 40 = 120.
    QuorFreeSpace(1064, 16);
    EXPECT_EQ(entries(), (std::vector<Block>{{1000, 120}}));
}

TEST_F(FreeListTest, BlocksAtTheEndShortenTheFile)
{
    db->setLength(4096);
    QuorFreeSpace(4000, 96);
    EXPECT_EQ(db->getLength(), 4000u);
    EXPECT_TRUE(entries().empty());
    QuorFreeSpace(1000, 8);
    const ULONG end = db->getLength();  // the free list's first node sits at the end now
    // Ends at 4000, where the file ended before the node was added, so it stays an entry and
    // nothing is cut.
    QuorFreeSpace(3000, 1000);
    EXPECT_EQ(entries(), (std::vector<Block>{{1000, 8}, {3000, 1000}}));
    EXPECT_EQ(db->getLength(), end);
}

TEST_F(FreeListTest, WhileTasksRunAllocationExtendsTheFile)
{
    db->setLength(4096);
    QuorFreeSpace(1000, 64);
    const ULONG end = db->getLength();
    db->beginTasks(TRUE);
    // The exact fit at 1000 is passed over while tasks run, and is still there for the next call.
    EXPECT_EQ(QuorAllocateSpace(64), end);
    db->beginTasks(FALSE);
    EXPECT_EQ(QuorAllocateSpace(64), 1000u);
}

TEST_F(FreeListTest, LimitKeepsBlocksAboveIt)
{
    db->setLength(4096);
    QuorFreeSpace(2000, 64);
    // The limit applies to the block's position and is inclusive: 2000 is beyond 1500 but allowed
    // by 2000.
    EXPECT_EQ(QuorFindFreeBlock(64, 1500, FALSE), 0u);
    EXPECT_EQ(QuorFindFreeBlock(64, 2000, FALSE), 2000u);
}

TEST_F(FreeListTest, FreesDuringAFreeListOperationAreDeferredUntilCommit)
{
    db->setLength(4096);
    // Raising the flag by hand imitates a free made from inside a free-list operation; it becomes
    // a pending task, which the commit carries out.
    gQuorFreeListBusy = TRUE;
    QuorFreeSpace(1000, 64);
    gQuorFreeListBusy = FALSE;
    EXPECT_EQ(db->getPendingTasks(), 1);
    EXPECT_TRUE(entries().empty());
    db->commit();
    EXPECT_EQ(db->getPendingTasks(), 0);
    EXPECT_EQ(entries(), (std::vector<Block>{{1000, 64}}));
}

TEST_F(FreeListTest, TakingTheOnlyBlockEmptiesTheTree)
{
    db->setLength(4096);
    QuorFreeSpace(1000, 64);
    ASSERT_NE(db->getFreeListPosition(), 0u);
    EXPECT_EQ(QuorAllocateSpace(64), 1000u);
    EXPECT_EQ(db->getFreeListPosition(), 0u);
    EXPECT_EQ(db->getPendingTasks(), 1);  // the node's own block
    db->commit();
    EXPECT_EQ(db->getPendingTasks(), 0);
    EXPECT_EQ(db->getLength(), 4096u);  // the node sat at the end: the file is cut
}

TEST_F(FreeListTest, OverlappingFreeIsRejected)
{
    db->setLength(4096);
    QuorFreeSpace(1000, 64);
    QuorFreeSpace(2000, 64);
    // 1032 lies inside the block 1000 to 1064, and 1990 + 16 = 2006 runs into the one at 2000.
    EXPECT_EQ(raisedCode([] { QuorFreeSpace(1032, 16); }), kQuorErrNotDatabase);
    EXPECT_EQ(raisedCode([] { QuorFreeSpace(1990, 16); }), kQuorErrNotDatabase);
    EXPECT_EQ(raisedCode([] { QuorFreeSpace(128, 16); }), kQuorErrNotDatabase);
    EXPECT_EQ(entries(), (std::vector<Block>{{1000, 64}, {2000, 64}}));
    // A flag left up after the error would turn later frees into deferred tasks.
    EXPECT_FALSE(gQuorFreeListBusy);
}

TEST_F(FreeListTest, LongRandomSequenceKeepsEveryByteAccounted)
{
    // A fixed seed repeats the same sequence on each run, so a failing step can be reproduced.
    std::mt19937           random(20261214);
    std::map<ULONG, ULONG> used;
    auto                   allocate = [&](LONG size) {
        const ULONG p = QuorAllocateSpace(size);
        // Records the rounded size, since that is what the block occupies in the file and what
        // must be freed later.
        used[p] = QuorRoundLength(size);
    };
    for (int i = 0; i < 800; ++i)
        allocate(LONG(8 + random() % 120));
    checkInvariants(*db, used, "allocated");
    // Every other block: scattered frees that cannot merge grow a tall tree.
    std::vector<ULONG> positions;
    // Positions are copied first because the loop below erases from the map; map order makes
    // neighbouring indexes neighbouring blocks.
    for (auto& [p, n] : used)
        positions.push_back(p);
    for (size_t i = 0; i < 600; i += 2) {
        QuorFreeSpace(positions[i], LONG(used[positions[i]]));
        used.erase(positions[i]);
        checkInvariants(*db, used, "scattered free");
        // A failed ASSERT in the checker only leaves the checker, so the caller has to stop by
        // itself.
        if (HasFatalFailure())
            return;
    }
    EXPECT_GE(view(*db).depth, 2);
    auto randomStep = [&](const char* phase) {
        if (!used.empty() && random() % 2) {
            auto it = used.begin();
            std::advance(it, random() % used.size());
            // Copied before the erase, which invalidates the iterator.
            const Block b = *it;
            used.erase(it);
            QuorFreeSpace(b.first, LONG(b.second));
        } else {
            allocate(LONG(1 + random() % 200));
        }
        checkInvariants(*db, used, phase);
    };
    for (int step = 0; step < 400 && !HasFatalFailure(); ++step)
        randomStep("mixed");
    db->commit();
    const std::vector<Block> before = entries();
    db->close(FALSE);
    db = env.reopen("free.hdb");
    // The assignment above destroyed the old database object, so the global must be moved to the
    // new one.
    gQuorDatabase = db.get();
    EXPECT_EQ(entries(), before);
    checkInvariants(*db, used, "reopened");
    for (int step = 0; step < 400 && !HasFatalFailure(); ++step)
        randomStep("after reopen");
    while (!used.empty() && !HasFatalFailure()) {
        const Block b = *used.begin();
        used.erase(used.begin());
        QuorFreeSpace(b.first, LONG(b.second));
        checkInvariants(*db, used, "emptying");
    }
    db->commit();
    // Everything merged into one block before the free list's own node.
    const FreeListView last = view(*db);
    ASSERT_EQ(last.entries.size(), 1u);
    EXPECT_EQ(last.entries[0].first, kQuorHeaderSize);
    EXPECT_EQ(last.nodes.size(), 1u);
}

}  // namespace

namespace {

TEST(FreeListPurge, ACleanRootLeavesMemoryAndComesBack)
{
    DbEnv env;
    auto  db = env.create("purge.hdb");
    gQuorDatabase = db.get();
    db->setLength(4096);
    QuorFreeSpace(1000, 64);
    LLONG request = 1;
    // This passes if either half is false; the next line is what proves that the root stayed.
    EXPECT_FALSE(db->purge(request) && db->getFreeList() == nullptr);  // dirty: stays
    ASSERT_NE(db->getFreeList(), nullptr);
    db->commit();
    const LLONG before = gQuorMemTotal;
    request = 1;
    db->purge(request);  // answers whether 64 KB came free
    // The drop in memory shows that the root went, as the return value does not tell.
    EXPECT_LT(gQuorMemTotal, before);
    // Viewing the list loads the root again, with its entry intact.
    EXPECT_EQ(view(*db).entries, (std::vector<Block>{{1000, 64}}));
}

}  // namespace
