/*
 * Puts one class's ID index through random inserts and deletes, and walks the tree after each
 * batch to see that it is still well formed. checkIDIndex reaches the root through the class's
 * directory entry, and checkNode recurses from there, passing the leaf depth and the last ID by
 * reference so that they span the whole walk. A std::set of live IDs is the model for the entry
 * count and, after a reopen, for lookups by ID.
 */
#include <map>
#include <random>
#include <set>

#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorIDIndex.h"
#include "lib/objectdb/CQuorInode.h"
#include "lib/objectdb/QuorSearchContext.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace b_tree_invariant_test {

namespace {

using namespace ptest;

// Walks an ID-index tree and checks what must hold after every operation:
// counts within capacity, no empty node below the root, every leaf at one
// depth, children that know their parent and place, IDs ascending across the
// leaves, cached objects owned by their leaf. Answers the entries and depth.
struct TreeShape {
    LONG entries = 0;
    int  depth = 0;
};

// Returns void because gtest's ASSERT macros need it, so results leave through the references. The
// first leaf reached sets leafDepth, which must therefore come in negative. lastID has to carry
// over from leaf to leaf, or a wrong order between neighbouring leaves would pass.
void checkNode(CQuorNode* node, int depth, TreeShape& shape, int& leafDepth, QuorID& lastID)
{
    ASSERT_LE(ULONG(node->getCount()), node->getCapacity());
    if (!node->isRoot()) {
        ASSERT_GT(node->getCount(), 0);
    }
    if (node->isLeaf()) {
        if (leafDepth < 0)
            leafDepth = depth;
        ASSERT_EQ(depth, leafDepth) << "leaves at different depths";
        ASSERT_EQ(node->getClassID(), kQuorClassIDIndex);
        auto* leaf = static_cast<CQuorIDIndex*>(node);
        for (LONG i = 0; i < leaf->getCount(); ++i) {
            // Strictly greater, so a duplicate ID fails as well.
            ASSERT_GT(leaf->entry(i).id, lastID) << "IDs out of order";
            lastID = leaf->entry(i).id;
            if (leaf->entry(i).object) {
                ASSERT_EQ(leaf->entry(i).object->getParent(), leaf);
            }
        }
        shape.entries += leaf->getCount();
        // Depth counts from 0 at the root, so a root that is itself a leaf reports 1.
        shape.depth = depth + 1;
        return;
    }
    auto* inner = static_cast<CQuorInode*>(node);
    for (LONG i = 0; i < inner->getCount(); ++i) {
        auto* child = static_cast<CQuorNode*>(inner->getObject(i));
        ASSERT_NE(child, nullptr);
        ASSERT_EQ(child->getParent(), inner);
        ASSERT_EQ(child->indexInParent(), i);
        checkNode(child, depth + 1, shape, leafDepth, lastID);
    }
}

TreeShape checkIDIndex(CQuorDatabase& db, LONG classID)
{
    CQuorCurrentScope current(&db);
    TreeShape         shape;
    LONG              e = 0;
    CQuorPtr          node = QuorFindClassEntry(classID, e, FALSE);
    if (node.isNull())
        return shape;
    auto*                  cls = static_cast<CQuorClass*>(node.get());
    CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassIDIndex);
    CQuorGlobalScope<LONG> indexed(gQuorIndexedClass, classID);
    CQuorNode*             root = cls->getIndexRoot(e, 0, FALSE);
    if (root == nullptr)
        return shape;
    CQuorPtr hold(root);
    int      leafDepth = -1;
    QuorID   lastID = 0;
    checkNode(root, 0, shape, leafDepth, lastID);
    // EXPECT, because ASSERT does not compile in a function that returns a value.
    EXPECT_EQ(shape.entries, cls->entry(e).objectCount);
    return shape;
}

class BTreeInvariantTest : public ::testing::TestWithParam<int> {
protected:
    void       SetUp() override { RegisterItemClasses(); }
    PersistEnv env;
};

// Objects with random IDs, so that inserts land anywhere in the tree.
TEST_P(BTreeInvariantTest, RandomInsertsAndDeletesKeepTheTreeValid)
{
    const int        size = GetParam();
    auto             db = env.create("tree.db");
    std::mt19937     rng(size);
    std::set<QuorID> live;
    int              maxDepth = 0;
    for (int batch = 0; batch < 6; ++batch) {
        for (int i = 0; i < size; ++i) {
            // About three of four steps insert in batches 0 to 2, and one of four in batches 3 to
            // 5. At size 400 that adds some 200 entries a batch up to a peak near 600, then takes
            // them away again.
            const bool grow = batch < 3 ? rng() % 4 != 0 : rng() % 4 == 0;
            if (grow || live.empty()) {
                QuorID id = 0;
                do
                    id = 1000 + rng() % 1000000;
                while (live.count(id));
                // The value repeats the ID, so the lookup after a reopen can tell a wrong object
                // from the right one.
                tPersistentRef<Item> item(new Item(kItemClass, LONG(id)));
                item->setIDField(id);
                db->addObject(item.m_pObject);
                live.insert(id);
            } else {
                auto it = live.begin();
                std::advance(it, rng() % live.size());
                tPersistentRef<CQuorPersist> found(QuorFindObject(kItemClass, *it, db.get()));
                ASSERT_NE(found.m_pObject, nullptr);
                db->removeObject(found.m_pObject);
                live.erase(it);
            }
        }
        const TreeShape shape = checkIDIndex(*db, kItemClass);
        ASSERT_EQ(shape.entries, LONG(live.size()));
        // Keeps the peak, since the later batches shrink the tree.
        maxDepth = std::max(maxDepth, shape.depth);
        if (batch % 2 == 1) {
            PersistEnv::reopen(*db);
            ASSERT_EQ(checkIDIndex(*db, kItemClass).entries, LONG(live.size()));
            for (QuorID id : live) {
                tPersistentRef<Item> found(static_cast<Item*>(QuorFindObject(kItemClass, id, db.get())));
                ASSERT_NE(found.m_pObject, nullptr);
                ASSERT_EQ(found->m_value, LONG(id));
            }
        }
    }
    // Sizes 8, 400 and 3000 peak near 12, 600 and 4500 entries, for depths 1, 2 and 3. The depths
    // follow from the node capacities, so changing a capacity can move them.
    EXPECT_EQ(maxDepth, size < 10 ? 1 : size < 700 ? 2
                                                   : 3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BTreeInvariantTest, ::testing::Values(8, 400, 3000),
                         [](const auto& info) { return "Keys" + std::to_string(info.param); });

}  // namespace

}  // namespace b_tree_invariant_test
