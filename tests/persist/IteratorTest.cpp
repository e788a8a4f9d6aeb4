#include <gtest/gtest.h>

#include "objectdb/CQuorIDList.h"
#include "objectdb/CQuorInode.h"
#include "objectdb/CQuorIterator.h"
#include "tests/persist/PersistTestSupport.h"

namespace {

using namespace ptest;

// An ID list tree in memory holding the IDs 1..count in order; appending
// fills every leaf, so 1100 IDs make a tree of three levels.
class IDTree {
public:
    explicit IDTree(LONG count)
    {
        m_root = new CQuorIDList();
        m_root->setFlag(CQuorPersist::fLeafBit, TRUE);
        m_root->setFlag(CQuorPersist::fRootBit, TRUE);
        for (LONG id = 1; id <= count; ++id) {
            CQuorNode* leaf = m_root->lastLeaf();
            QuorID value = QuorID(id);
            adopt(leaf->insertEntry(leaf->getCount(), &value, FALSE));
        }
    }
    ~IDTree() { m_root->release(); }

    void adopt(CQuorNode* newRoot)
    {
        if (newRoot)
            m_root = newRoot;
    }
    CQuorNode* root() const { return m_root; }
    int depth() const
    {
        int d = 1;
        for (CQuorNode* n = m_root; !n->isLeaf(); n = static_cast<CQuorNode*>(n->getObject(0)))
            ++d;
        return d;
    }

private:
    CQuorNode* m_root;
};

QuorID currentID(CQuorIterator& it)
{
    return it.hasCurrent() ? *static_cast<QuorID*>(it.node()->getEntry(it.index())) : 0;
}

class IteratorTest : public ::testing::Test {
protected:
    PersistEnv env;
};

TEST_F(IteratorTest, LeapEqualsSingleStepsOnThreeLevels)
{
    IDTree tree(1100);
    ASSERT_EQ(tree.depth(), 3);
    struct Case {
        LONG    start;
        LONG    n;
        Boolean forward;
    } cases[] = {{0, 1, TRUE},     {0, 31, TRUE},   {0, 32, TRUE},   {5, 700, TRUE},  {0, 1099, TRUE},
                 {1099, -1099, TRUE}, {600, -33, TRUE}, {40, -40, TRUE}, {0, 1099, FALSE}, {3, 900, FALSE},
                 {900, -500, FALSE}, {31, 1, TRUE}, {32, -1, TRUE}};
    for (const Case& c : cases) {
        CQuorIterator leaping(nullptr, tree.root(), nullptr, c.forward, TRUE);
        CQuorIterator stepping(nullptr, tree.root(), nullptr, c.forward, TRUE);
        for (LONG k = 0; k < c.start; ++k)
            ASSERT_NE(stepping.next(), nullptr);
        ASSERT_TRUE(leaping.leap(c.start));
        ASSERT_EQ(currentID(leaping), currentID(stepping));
        for (LONG k = 0; k < (c.n > 0 ? c.n : -c.n); ++k)
            ASSERT_NE(c.n > 0 ? stepping.next() : stepping.previous(), nullptr) << c.start << " " << c.n;
        EXPECT_TRUE(leaping.leap(c.n)) << c.start << " " << c.n;
        EXPECT_EQ(currentID(leaping), currentID(stepping)) << c.start << " " << c.n;
        const QuorID expected = c.forward ? QuorID(c.start + c.n + 1) : QuorID(1100 - c.start - c.n);
        EXPECT_EQ(currentID(leaping), expected);
    }
}

TEST_F(IteratorTest, EndsOfTheTree)
{
    IDTree tree(1100);
    CQuorIterator it(nullptr, tree.root(), nullptr, TRUE, TRUE);
    EXPECT_EQ(currentID(it), 1u);
    EXPECT_TRUE(it.leap(0));
    EXPECT_EQ(currentID(it), 1u);
    // One place beyond the last entry counts as reached, but stays put.
    EXPECT_TRUE(it.leap(1100));
    EXPECT_EQ(it.state(), CQuorIterator::kPastEnd);
    EXPECT_EQ(it.index(), 0);
    EXPECT_FALSE(it.leap(1101));
    it.reset();
    EXPECT_TRUE(it.leap(1099));
    EXPECT_EQ(currentID(it), 1100u);
    EXPECT_EQ(it.next(), nullptr);
    EXPECT_EQ(it.state(), CQuorIterator::kPastEnd);
    ASSERT_NE(it.previous(), nullptr);
    EXPECT_EQ(currentID(it), 1100u);

    CQuorIterator back(nullptr, tree.root(), nullptr, FALSE, TRUE);
    EXPECT_EQ(currentID(back), 1100u);
    back.next();
    EXPECT_EQ(currentID(back), 1099u);
    ASSERT_NE(back.previous(), nullptr);
    EXPECT_EQ(currentID(back), 1100u);
    EXPECT_EQ(back.previous(), nullptr);
    EXPECT_EQ(back.state(), CQuorIterator::kBeforeStart);
}

TEST_F(IteratorTest, StaysOnItsEntryThroughSplitsAndMerges)
{
    IDTree tree(1100);
    CQuorIterator it(nullptr, tree.root(), nullptr, TRUE, TRUE);
    ASSERT_TRUE(it.leap(500));
    const QuorID held = currentID(it);
    CQuorNode* const before = it.node();
    // Inserting in front of it in its own leaf splits the leaf.
    for (LONG k = 0; k < 40; ++k) {
        QuorID value = 5000 + k;
        tree.adopt(it.node()->insertEntry(0, &value, FALSE));
        ASSERT_EQ(currentID(it), held);
    }
    EXPECT_NE(it.node(), before);
    // Removing its neighbours merges leaves under it.
    CQuorIterator other(nullptr, tree.root(), nullptr, TRUE, TRUE);
    for (LONG k = 0; k < 200; ++k) {
        CQuorNode* leaf = it.node();
        const LONG victim = it.index() > 0 ? it.index() - 1 : it.index() + 1;
        if (victim >= leaf->getCount())
            break;
        tree.adopt(leaf->removeEntry(victim));
        ASSERT_EQ(currentID(it), held);
    }
    EXPECT_EQ(currentID(other), 1u);
}

TEST_F(IteratorTest, RemovalMovesItOffTheEntry)
{
    IDTree tree(100);
    CQuorIterator it(nullptr, tree.root(), nullptr, TRUE, TRUE);
    ASSERT_TRUE(it.leap(10));
    tree.adopt(it.node()->removeEntry(it.index()));
    EXPECT_EQ(currentID(it), 12u);

    CQuorIterator last(nullptr, tree.root(), nullptr, FALSE, TRUE);
    ASSERT_EQ(currentID(last), 100u);
    // A backward iterator goes on to the lower entry.
    tree.adopt(last.node()->removeEntry(last.index()));
    EXPECT_EQ(currentID(last), 99u);

    CQuorIterator end(nullptr, tree.root(), nullptr, TRUE, TRUE);
    ASSERT_TRUE(end.leap(97));
    ASSERT_EQ(currentID(end), 99u);
    // With no following entry it goes to the preceding one.
    tree.adopt(end.node()->removeEntry(end.index()));
    EXPECT_EQ(currentID(end), 98u);
}

TEST_F(IteratorTest, RemovingTheOnlyEntryDetachesEveryIterator)
{
    IDTree tree(1);
    tree.root()->addRef();
    CQuorNode* root = tree.root();
    CQuorIterator a(nullptr, root, nullptr, TRUE, TRUE);
    CQuorIterator b(nullptr, root, nullptr, FALSE, TRUE);
    ASSERT_EQ(currentID(a), 1u);
    root->removeEntry(0);
    EXPECT_EQ(a.state(), CQuorIterator::kNoNode);
    EXPECT_EQ(b.state(), CQuorIterator::kNoNode);
    EXPECT_EQ(a.next(), nullptr);
    EXPECT_EQ(b.currentObject(), nullptr);
}

}  // namespace

namespace {

TEST_F(IteratorTest, EmptyTreeAndNoNodeAnswerNothing)
{
    IDTree tree(0);
    CQuorIterator it(nullptr, tree.root(), nullptr, TRUE, TRUE);
    EXPECT_FALSE(it.hasCurrent());
    EXPECT_EQ(it.next(), nullptr);
    EXPECT_FALSE(it.leap(1));
    EXPECT_EQ(it.currentObject(), nullptr);

    CQuorIterator none(nullptr, nullptr, nullptr, TRUE, TRUE);
    EXPECT_EQ(none.state(), CQuorIterator::kNoNode);
    EXPECT_FALSE(none.step(1));
    EXPECT_EQ(none.jump(3), 3);
    EXPECT_EQ(none.previous(), nullptr);
}

}  // namespace
