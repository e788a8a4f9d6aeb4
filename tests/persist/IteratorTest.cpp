/*
 * Drives CQuorIterator over trees built in memory, and CQuorPartIterator over the part of an owner
 * object. IDTree and LongTree append entries with known IDs and keys, so each position can be
 * computed and compared with where the iterator stands. The tests cover leaps and single steps,
 * the states at both ends, entries inserted and removed under standing iterators, and keyed
 * searches that must stop at the end of their range. Changing a tree may give it a new root, which
 * has to be adopted before the tree is used again. Tests that need real objects add a database to
 * the fixture.
 */
#include <gtest/gtest.h>

#include "lib/objectdb/CQuorIDList.h"
#include "lib/objectdb/CQuorInode.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorIterator.h"
#include "lib/objectdb/CQuorLongIndex.h"
#include "lib/objectdb/CQuorPartRef.h"
#include "lib/objectdb/CQuorPartIterator.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace iterator_test {

namespace {

using namespace ptest;

// An ID list tree in memory holding the IDs 1..count in order; appending
// fills every leaf, so 1100 IDs make a tree of three levels.
class IDTree {
public:
    // The first node is leaf and root at once, and its flags are set by hand. The last leaf is
    // looked up for every entry, because a split may have put a new leaf at the end. A count of 0
    // leaves an empty root.
    explicit IDTree(LONG count)
    {
        m_root = new CQuorIDList();
        m_root->setFlag(CQuorPersist::fLeafBit, TRUE);
        m_root->setFlag(CQuorPersist::fRootBit, TRUE);
        for (LONG id = 1; id <= count; ++id) {
            CQuorNode* leaf = m_root->lastLeaf();
            QuorID     value = QuorID(id);
            adopt(leaf->insertEntry(leaf->getCount(), &value, FALSE));
        }
    }
    ~IDTree() { m_root->release(); }

    // Takes the answer of insertEntry or removeEntry, which is null while the root stays the same.
    // An ignored new root would leave m_root on a node that no longer spans the tree.
    void adopt(CQuorNode* newRoot)
    {
        if (newRoot)
            m_root = newRoot;
    }
    CQuorNode* root() const { return m_root; }
    // Follows the first child down to a leaf; a lone leaf has depth 1.
    int        depth() const
    {
        int d = 1;
        for (CQuorNode* n = m_root; !n->isLeaf(); n = static_cast<CQuorNode*>(n->getObject(0)))
            ++d;
        return d;
    }

private:
    CQuorNode* m_root;
};

// Answers 0 without a current entry; the IDs in these trees start at 1, so 0 is not a real one.
QuorID currentID(CQuorIterator& it)
{
    return it.hasCurrent() ? *static_cast<QuorID*>(it.node()->getEntry(it.index())) : 0;
}

class IteratorTest : public ::testing::Test {
protected:
    PersistEnv env;
};

// Two iterators begin at the same place: one leaps n places, the other takes n single steps. A
// negative n goes back in the iterator's own sense, which for a backward one means towards higher
// IDs.
TEST_F(IteratorTest, LeapEqualsSingleStepsOnThreeLevels)
{
    IDTree tree(1100);
    ASSERT_EQ(tree.depth(), 3);
    struct Case {
        LONG    start;
        LONG    n;
        Boolean forward;
    } cases[] = {{0, 1, TRUE}, {0, 31, TRUE}, {0, 32, TRUE}, {5, 700, TRUE}, {0, 1099, TRUE}, {1099, -1099, TRUE}, {600, -33, TRUE}, {40, -40, TRUE}, {0, 1099, FALSE}, {3, 900, FALSE}, {900, -500, FALSE}, {31, 1, TRUE}, {32, -1, TRUE}};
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
        // Forward from 5 by 700 gives ID 706. Backward from 900 by -500 gives 1100 - 900 + 500 =
        // 700.
        const QuorID expected = c.forward ? QuorID(c.start + c.n + 1) : QuorID(1100 - c.start - c.n);
        EXPECT_EQ(currentID(leaping), expected);
    }
}

TEST_F(IteratorTest, EndsOfTheTree)
{
    IDTree        tree(1100);
    CQuorIterator it(nullptr, tree.root(), nullptr, TRUE, TRUE);
    EXPECT_EQ(currentID(it), 1u);
    EXPECT_TRUE(it.leap(0));
    EXPECT_EQ(currentID(it), 1u);
    // One place beyond the last entry counts as reached, but stays put.
    EXPECT_TRUE(it.leap(1100));
    EXPECT_EQ(it.state(), CQuorIterator::kPastEnd);
    EXPECT_EQ(it.index(), 0);
    // Two places beyond the last entry is refused. The reset that follows brings the iterator back
    // from the end state for the next leap.
    EXPECT_FALSE(it.leap(1101));
    it.reset();
    EXPECT_TRUE(it.leap(1099));
    EXPECT_EQ(currentID(it), 1100u);
    EXPECT_EQ(it.next(), nullptr);
    EXPECT_EQ(it.state(), CQuorIterator::kPastEnd);
    // The failed step left the iterator on the last entry, so the first step back answers that
    // entry again and not 1099.
    ASSERT_NE(it.previous(), nullptr);
    EXPECT_EQ(currentID(it), 1100u);

    CQuorIterator back(nullptr, tree.root(), nullptr, FALSE, TRUE);
    EXPECT_EQ(currentID(back), 1100u);
    back.next();
    EXPECT_EQ(currentID(back), 1099u);
    ASSERT_NE(back.previous(), nullptr);
    EXPECT_EQ(currentID(back), 1100u);
    // Start and end follow the direction: a backward iterator on the highest ID has nothing before
    // it, and the state is kBeforeStart.
    EXPECT_EQ(back.previous(), nullptr);
    EXPECT_EQ(back.state(), CQuorIterator::kBeforeStart);
}

TEST_F(IteratorTest, StaysOnItsEntryThroughSplitsAndMerges)
{
    IDTree        tree(1100);
    CQuorIterator it(nullptr, tree.root(), nullptr, TRUE, TRUE);
    ASSERT_TRUE(it.leap(500));
    const QuorID     held = currentID(it);
    CQuorNode* const before = it.node();
    // Inserting in front of it in its own leaf splits the leaf.
    for (LONG k = 0; k < 40; ++k) {
        // An ID list inserts by position, so these values need not fit the order of the tree;
        // being unique, they cannot be mistaken for the held ID.
        QuorID value = 5000 + k;
        tree.adopt(it.node()->insertEntry(0, &value, FALSE));
        ASSERT_EQ(currentID(it), held);
    }
    EXPECT_NE(it.node(), before);
    // Removing its neighbours merges leaves under it.
    CQuorIterator other(nullptr, tree.root(), nullptr, TRUE, TRUE);
    for (LONG k = 0; k < 200; ++k) {
        CQuorNode* leaf = it.node();
        // Takes the left neighbour, or the right one when the iterator is first in its leaf. The
        // leaf is asked for anew on each pass, since a merge may move the iterator to another
        // node.
        const LONG victim = it.index() > 0 ? it.index() - 1 : it.index() + 1;
        if (victim >= leaf->getCount())
            break;
        tree.adopt(leaf->removeEntry(victim));
        ASSERT_EQ(currentID(it), held);
    }
    // An iterator far from the changes must not be disturbed by them.
    EXPECT_EQ(currentID(other), 1u);
}

TEST_F(IteratorTest, RemovalMovesItOffTheEntry)
{
    IDTree        tree(100);
    CQuorIterator it(nullptr, tree.root(), nullptr, TRUE, TRUE);
    // Ten places on from ID 1 is ID 11, and after its removal the iterator stands on 12.
    ASSERT_TRUE(it.leap(10));
    tree.adopt(it.node()->removeEntry(it.index()));
    EXPECT_EQ(currentID(it), 12u);

    CQuorIterator last(nullptr, tree.root(), nullptr, FALSE, TRUE);
    ASSERT_EQ(currentID(last), 100u);
    // A backward iterator goes on to the lower entry.
    tree.adopt(last.node()->removeEntry(last.index()));
    EXPECT_EQ(currentID(last), 99u);

    CQuorIterator end(nullptr, tree.root(), nullptr, TRUE, TRUE);
    // IDs 11 and 100 are gone, so 98 entries remain and place 97 is the last, ID 99.
    ASSERT_TRUE(end.leap(97));
    ASSERT_EQ(currentID(end), 99u);
    // With no following entry it goes to the preceding one.
    tree.adopt(end.node()->removeEntry(end.index()));
    EXPECT_EQ(currentID(end), 98u);
}

TEST_F(IteratorTest, RemovingTheOnlyEntryDetachesEveryIterator)
{
    IDTree tree(1);
    // With this reference the root outlives a release made while its last entry goes. The
    // destructor of the tree still uses it afterwards.
    tree.root()->addRef();
    CQuorNode*    root = tree.root();
    CQuorIterator a(nullptr, root, nullptr, TRUE, TRUE);
    CQuorIterator b(nullptr, root, nullptr, FALSE, TRUE);
    ASSERT_EQ(currentID(a), 1u);
    root->removeEntry(0);
    // Emptying the tree takes the node away from both iterators, whatever their direction, and
    // later calls answer null.
    EXPECT_EQ(a.state(), CQuorIterator::kNoNode);
    EXPECT_EQ(b.state(), CQuorIterator::kNoNode);
    EXPECT_EQ(a.next(), nullptr);
    EXPECT_EQ(b.currentObject(), nullptr);
}

}  // namespace

namespace {

// In an empty tree a leap of one place fails, although in a filled tree one place beyond the last
// entry counts as reached. Without a node, jump hands back all the steps it was asked for.
TEST_F(IteratorTest, EmptyTreeAndNoNodeAnswerNothing)
{
    IDTree        tree(0);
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

namespace {

constexpr ULONG kKey = QuorCode("lval");

// A long index in memory: entry i (0-based) has the ID i + 1 and the key
// i / 40, so runs of equal keys cross leaf boundaries.
class LongTree {
public:
    // Entries 0 to 39 get key 0, entries 40 to 79 key 1, and so on. The leaf class is set for the
    // time of the insertions; a test that searches the tree sets it again for itself.
    explicit LongTree(LONG count)
    {
        m_root = new CQuorLongIndex(FALSE);
        m_root->setFlag(CQuorPersist::fLeafBit, TRUE);
        m_root->setFlag(CQuorPersist::fRootBit, TRUE);
        CQuorGlobalScope<LONG> kind(gQuorLeafClass, kQuorClassLongIndex);
        for (LONG i = 0; i < count; ++i) {
            CQuorNode*            leaf = m_root->lastLeaf();
            CQuorLongIndex::Entry entry{QuorID(i + 1), i / 40};
            if (CQuorNode* grown = leaf->insertEntry(leaf->getCount(), &entry, FALSE))
                m_root = grown;
        }
    }
    ~LongTree() { m_root->release(); }
    CQuorNode* root() const { return m_root; }

private:
    CQuorNode* m_root;
};

QuorID entryID(CQuorIterator& it)
{
    return it.hasCurrent() ? static_cast<CQuorLongIndex*>(it.node())->entry(it.index()).id : 0;
}

// The 400 entries have the keys 0 to 9, and key k covers the IDs 40k + 1 to 40k + 40. In the mask,
// 1 admits smaller keys, 2 equal and 4 greater ones. Key 7 with mask 6 therefore covers 7, 8 and
// 9: 120 entries from ID 281 to 400, and backward the walk starts at 400.
TEST_F(IteratorTest, KeyedModeFindsTheRangeAndStopsAtItsEnd)
{
    LongTree                tree(400);
    CQuorGlobalScope<ULONG> key(gQuorKeyTag, kKey);
    CQuorGlobalScope<LONG>  kind(gQuorLeafClass, kQuorClassLongIndex);
    struct Case {
        LONG    key;
        ULONG   mask;
        Boolean forward;
        QuorID  first;
        LONG    count;
    } cases[] = {
        {5, 2, TRUE, 201, 40},
        {5, 2, FALSE, 240, 40},
        {7, 6, TRUE, 281, 120},
        {7, 6, FALSE, 400, 120},
        {3, 1, TRUE, 1, 120},
        {3, 1, FALSE, 120, 120},
        {0, 2, TRUE, 1, 40},
        {9, 2, FALSE, 400, 40},
        {20, 2, TRUE, 0, 0},
        {-1, 2, FALSE, 0, 0},
        {4, 4, TRUE, 201, 200},
        {4, 3, FALSE, 200, 200},
        // Strict bounds whose search lands on the key itself, outside the range.
        {4, 4, FALSE, 400, 200},
        {6, 1, TRUE, 1, 240},
    };
    for (const Case& c : cases) {
        CQuorLongSelect select(kKey, c.key);
        select.fMask = c.mask;
        CQuorIterator it(nullptr, tree.root(), &select, c.forward, FALSE);
        // Built without a reset, so that scanning is turned off before the iterator looks for its
        // first entry.
        it.setScan(FALSE);
        it.reset();
        EXPECT_EQ(entryID(it), c.first) << c.key << " " << c.mask << " " << c.forward;
        LONG count = 0;
        // The first entry is read from the node, the others come from next, which answers null
        // once the range is left.
        for (void* entry = it.hasCurrent() ? it.node()->getEntry(it.index()) : nullptr; entry; entry = it.next()) {
            const LONG  k = static_cast<CQuorLongIndex::Entry*>(entry)->key;
            // Works out the relation on its own, with the same bits as the mask, so each entry is
            // checked apart from the select.
            const ULONG relation = k == c.key ? 2 : (k < c.key ? 1 : 4);
            ASSERT_NE(relation & c.mask, 0u) << k;
            ++count;
        }
        EXPECT_EQ(count, c.count) << c.key << " " << c.mask << " " << c.forward;
        EXPECT_FALSE(it.isScanning());
        if (c.count > 0) {
            // It stopped at the first entry outside the range, or at the end.
            EXPECT_EQ(it.state(), CQuorIterator::kPastEnd);
            // The iterator still has the last entry in range to go back to.
            ASSERT_NE(it.previous(), nullptr);
        }
    }
}

// The mask 3 admits IDs up to 5. Forward, the wanted entries are followed by 95 rejected ones, and
// running through them must not carry the iterator away from 5. Backward, the rejected ones come
// first, so the walk starts at 5 and four places on is ID 1.
TEST_F(IteratorTest, RunningOutPastRejectedEntriesStaysOnTheLastWantedOne)
{
    IDTree          tree(100);
    CQuorLongSelect atMostFive(QuorCode("ID  "), 5);
    atMostFive.fMask = 3;
    for (Boolean forward : {TRUE, FALSE}) {
        CQuorIterator it(nullptr, tree.root(), &atMostFive, forward, TRUE);
        const QuorID  last = forward ? 5 : 1;
        ASSERT_TRUE(it.leap(4));
        ASSERT_EQ(currentID(it), last);
        EXPECT_EQ(it.next(), nullptr);
        EXPECT_EQ(it.state(), CQuorIterator::kPastEnd);
        ASSERT_NE(it.previous(), nullptr);
        EXPECT_EQ(currentID(it), last);
    }
}

TEST_F(IteratorTest, KeyedSearchInAShortRunOfEqualKeys)
{
    CQuorLongIndex* leaf = new CQuorLongIndex(FALSE);
    leaf->setFlag(CQuorPersist::fLeafBit, TRUE);
    leaf->setFlag(CQuorPersist::fRootBit, TRUE);
    CQuorPtr hold(leaf);
    // hold has its own reference, so the one from new can go; the leaf then lives as long as hold.
    leaf->release();
    const LONG keys[] = {3, 5, 5, 5, 7};
    // Five entries fit into one leaf, so the leaf remains the root and the answers of insertEntry
    // are not needed.
    for (LONG i = 0; i < 5; ++i) {
        CQuorLongIndex::Entry entry{QuorID(i + 1), keys[i]};
        leaf->insertEntry(i, &entry, FALSE);
    }
    CQuorGlobalScope<ULONG> key(gQuorKeyTag, kKey);
    CQuorLongSelect         five(kKey, 5);
    CQuorIterator           it(nullptr, leaf, &five, TRUE, FALSE);
    it.setScan(FALSE);
    it.reset();
    // The search has to go back to the first of the equal keys, ID 2, even if it meets the run in
    // its middle. The entry with key 7 then ends the walk after ID 4.
    EXPECT_EQ(entryID(it), 2u);
    EXPECT_NE(it.next(), nullptr);
    EXPECT_NE(it.next(), nullptr);
    EXPECT_EQ(entryID(it), 4u);
    EXPECT_EQ(it.next(), nullptr);
    EXPECT_EQ(it.state(), CQuorIterator::kPastEnd);
}

// Objects with IDs in a database, for trees whose entries are their IDs.
class IteratorWithObjectsTest : public IteratorTest {
protected:
    // Creates objects in order up to the one asked for, so the same i gives the same object on
    // every call. The pool holds a reference to each.
    CQuorPersist* object(LONG i)
    {
        while (LONG(m_pool.size()) <= i) {
            m_pool.emplace_back(new tPersistentFundamental<LONG>(LONG(m_pool.size())));
            m_db->addObject(m_pool.back().m_pObject);
        }
        return m_pool[std::size_t(i)].m_pObject;
    }

    // The order of these members matters: the pool goes first and lets go of its objects, then the
    // current scope ends, and the database is destroyed after both.
    std::unique_ptr<DatabaseCLASS>                            m_db = env.create("objects.db");
    CQuorCurrentScope                                         m_current{m_db.get()};
    std::vector<tPersistentRef<tPersistentFundamental<LONG>>> m_pool;
};

// Iterator a starts on ID 31 and b on 32, while c, going backward, is on 100 - 70 = 30. Removing
// 31 through a brings a and b together on 32 and leaves c where it is.
TEST_F(IteratorWithObjectsTest, RemoveCurrentAndInsertKeepNeighboursOnTheirEntries)
{
    IDTree        tree(100);
    CQuorIterator a(m_db.get(), tree.root(), nullptr, TRUE, TRUE);
    CQuorIterator b(m_db.get(), tree.root(), nullptr, TRUE, TRUE);
    CQuorIterator c(m_db.get(), tree.root(), nullptr, FALSE, TRUE);
    ASSERT_TRUE(a.leap(30));
    ASSERT_TRUE(b.leap(31));
    ASSERT_TRUE(c.leap(70));
    ASSERT_EQ(currentID(c), 30u);
    tree.adopt(a.removeCurrent());
    EXPECT_EQ(currentID(a), 32u);
    EXPECT_EQ(currentID(b), 32u);
    EXPECT_EQ(currentID(c), 30u);
    // Inserting after a, also enough to split its leaf, moves nobody.
    std::vector<QuorID> inserted;
    for (LONG k = 0; k < 40; ++k) {
        // Each object goes in directly behind a, in front of the earlier ones, so the inserted run
        // reads newest first and ends before 33.
        tree.adopt(a.insert(object(k)));
        inserted.push_back(object(k)->getID());
        ASSERT_EQ(currentID(a), 32u);
        ASSERT_EQ(currentID(b), 32u);
        ASSERT_EQ(currentID(c), 30u);
    }
    // The newest insertion stands right after a.
    for (auto id = inserted.rbegin(); id != inserted.rend(); ++id) {
        ASSERT_NE(a.next(), nullptr);
        EXPECT_EQ(currentID(a), *id);
    }
    ASSERT_NE(a.next(), nullptr);
    EXPECT_EQ(currentID(a), 33u);
    // Removing under a backward iterator moves it on to the lower entry.
    tree.adopt(b.removeCurrent());
    // Iterator b runs forward, so from 32 it moves to the entry right behind, which is the newest
    // insertion.
    EXPECT_EQ(currentID(b), inserted.back());
    tree.adopt(c.removeCurrent());
    EXPECT_EQ(currentID(c), 29u);
}

// A walk starts at the current entry. From ID 6 to 40 that makes 35 visits, and the answer 40 * 10
// = 400 comes back. The iterator stays on 40, so the second walk visits 40 again and sees 61
// entries up to 100.
TEST_F(IteratorWithObjectsTest, ForEachStopsAtTheFirstNonzeroAnswer)
{
    IDTree tree(100);
    struct Walk {
        LONG stopAt = 0;
        LONG seen = 0;
    };
    auto visit = [](CQuorNode* leaf, LONG index, LONG zero, void* argument) -> LONG {
        auto& walk = *static_cast<Walk*>(argument);
        EXPECT_EQ(zero, 0);
        ++walk.seen;
        const QuorID id = *static_cast<QuorID*>(leaf->getEntry(index));
        return LONG(id) == walk.stopAt ? LONG(id) * 10 : 0;
    };
    CQuorIterator it(m_db.get(), tree.root(), nullptr, TRUE, TRUE);
    ASSERT_TRUE(it.leap(5));
    Walk stop{40, 0};
    EXPECT_EQ(it.forEach(visit, &stop), 400);
    EXPECT_EQ(stop.seen, 35);
    EXPECT_EQ(currentID(it), 40u);
    // A stopAt of 0 matches no ID, so this walk runs to the end and answers 0.
    Walk all{0, 0};
    EXPECT_EQ(it.forEach(visit, &all), 0);
    EXPECT_EQ(all.seen, 61);
    EXPECT_EQ(it.state(), CQuorIterator::kPastEnd);
}

TEST_F(IteratorWithObjectsTest, PartIteratorsHoldTheOwnerUnlessTheyAreItsOwn)
{
    tPersistentRef<CQuorPartMgr> owner(new CQuorPartMgr());
    m_db->addObject(owner.m_pObject);
    for (LONG i = 0; i < 3; ++i)
        owner->part().addObject(object(i));
    // Read after the objects were added, so that later differences come from iterators alone.
    const USHORT refs = owner->getRefCount();
    {
        auto it = owner->part().createIterator(nullptr, TRUE);
        EXPECT_EQ(owner->getRefCount(), refs + 1);
        EXPECT_EQ(it->currentObject(), object(0));
        EXPECT_EQ(it->getType(), QuorCode("Iprt"));
        // Two steps by a leap, and one beyond the end answers nothing.
        EXPECT_TRUE(it->leap(2));
        EXPECT_EQ(it->currentObject(), object(2));
        EXPECT_EQ(it->next(), nullptr);
        EXPECT_EQ(it->state(), CQuorIterator::kPastEnd);
        EXPECT_NE(it->previous(), nullptr);
        EXPECT_EQ(it->currentObject(), object(2));
    }
    EXPECT_EQ(owner->getRefCount(), refs);
    // The last argument, FALSE, makes the iterator take no reference to the owner. An iterator
    // that the owner itself keeps needs this, or the two would hold each other for good.
    CQuorPartIterator own(m_db.get(), owner->part(), nullptr, TRUE, TRUE, FALSE);
    EXPECT_EQ(owner->getRefCount(), refs);
}

// The part sorts its objects by value, so a select on that key can be searched for instead of
// tested object by object, which isScanning confirms. Of the five values, the three fives are
// found in both directions.
TEST_F(IteratorWithObjectsTest, APartIteratorSearchesASortedPartByItsKey)
{
    RegisterItemClasses();
    tPersistentRef<CQuorPartMgr> owner(new CQuorPartMgr(kQuorClassLongIndex, kValueTag, kItemClass));
    m_db->addObject(owner.m_pObject);
    std::vector<tPersistentRef<Item>> items;
    for (LONG v : {7, 5, 3, 5, 5}) {
        items.emplace_back(new Item(kItemClass, v));
        m_db->addObject(items.back().m_pObject);
        owner->part().addObject(items.back().m_pObject);
    }
    CQuorLongSelect five(kValueTag, 5);
    for (Boolean forward : {TRUE, FALSE}) {
        auto it = owner->part().createIterator(&five, forward);
        EXPECT_FALSE(it->isScanning());
        std::vector<QuorID> ids;
        for (CQuorPersist* object = it->currentObject(); object; object = it->nextObject()) {
            EXPECT_EQ(static_cast<Item*>(object)->m_value, 5);
            ids.push_back(object->getID());
        }
        EXPECT_EQ(ids.size(), 3u) << forward;
        EXPECT_EQ(it->state(), CQuorIterator::kPastEnd);
    }
}

}  // namespace

}  // namespace iterator_test
