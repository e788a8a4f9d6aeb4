/*
 * Walks the objects of a class and its subclasses with CQuorIndexIterator and with DbIteratorCLASS
 * on top of the same database. Without a select the walk goes class by class, parents before
 * subclasses, in ID order within each class; with a select on the shared key it passes through the
 * one common tree in key order. The fixture stores seven objects whose two orders differ, so the
 * expected lists tell which way was taken. Further tests leap, remove and add while an iterator
 * stands in the middle of its walk.
 */
#include <algorithm>
#include <vector>

#include "lib/persist/DbIteratorCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorIndexIterator.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace index_iterator_test {

namespace {

using namespace ptest;

// A (80) with the subclasses B (81) and C (82); D (83) below B, E (84)
// below C without objects. A declares a long index on 'lval' that every
// subclass inherits: one tree holds the objects of all of them.
constexpr LONG kA = 80;
constexpr LONG kB = 81;
constexpr LONG kC = 82;
constexpr LONG kD = 83;
constexpr LONG kE = 84;

// Gives each class a plain function of its own to create its objects, with the class ID fixed at
// compile time.
template <LONG id>
CQuorPersist* makeItem()
{
    return new Item(id);
}

class IndexIteratorTest : public ::testing::Test {
protected:
    // The objects get the IDs 1 to 7 in the order listed. Class C receives 21 before 20, so a walk
    // by ID yields 21, 20 and a walk by key 20, 21. E stays empty to put a class without objects
    // into the walks.
    void SetUp() override
    {
        auto* a = new CQuorClassInfo(kA, kQuorClassPersist, "A", makeItem<kA>, nullptr, kQuorNullTag);
        new CQuorClassInfo(kB, kA, "B", makeItem<kB>, nullptr, kQuorNullTag);
        new CQuorClassInfo(kC, kA, "C", makeItem<kC>, nullptr, kQuorNullTag);
        new CQuorClassInfo(kD, kB, "D", makeItem<kD>, nullptr, kQuorNullTag);
        new CQuorClassInfo(kE, kC, "E", makeItem<kE>, nullptr, kQuorNullTag);
        a->addIndex(kQuorClassLongIndex, kValueTag, kA, TRUE);
        for (const auto& [cls, value] : std::vector<std::pair<LONG, LONG>>{
                 {kA, 1}, {kB, 10}, {kD, 30}, {kC, 21}, {kA, 2}, {kB, 11}, {kC, 20}})
            add(cls, value);
        PersistEnv::reopen(*db);
    }

    QuorID add(LONG classID, LONG value)
    {
        tPersistentRef<Item> item(new Item(classID, value));
        db->addObject(item.m_pObject);
        return item->getID();
    }
    // No item here has the value -1000, so a missing object cannot be taken for a real one.
    static LONG valueOf(CQuorPersist* object) { return object ? static_cast<Item*>(object)->m_value : -1000; }

    // The values of every object the iterator passes from its reset on.
    static std::vector<LONG> walk(CQuorIndexIterator& it)
    {
        std::vector<LONG> values;
        // Starts over, so walk also works on an iterator that has been moved or has removed
        // objects.
        it.reset();
        for (CQuorPersist* object = it.currentObject(); object; object = it.nextObject())
            values.push_back(valueOf(object));
        return values;
    }

    PersistEnv                     env;
    std::unique_ptr<DatabaseCLASS> db = env.create("classes.db");
};

// Takes its argument by value and turns the copy round; the caller's list keeps its order.
std::vector<LONG> reversed(std::vector<LONG> values)
{
    std::reverse(values.begin(), values.end());
    return values;
}

struct WalkCase {
    LONG              classID;
    Boolean           subclasses;
    std::vector<LONG> forward;  // backward: the reverse
};

void expectWalks(CQuorDatabase* db, const std::vector<WalkCase>& cases, CQuorSelect* select)
{
    for (const WalkCase& c : cases) {
        for (Boolean forward : {TRUE, FALSE}) {
            // The last argument makes the iterator position itself at once, so the loop can begin
            // with currentObject and needs no reset.
            CQuorIndexIterator it(db, c.classID, c.subclasses, select, forward, TRUE);
            std::vector<LONG>  values;
            for (CQuorPersist* object = it.currentObject(); object; object = it.nextObject())
                values.push_back(static_cast<Item*>(object)->m_value);
            EXPECT_EQ(values, forward ? c.forward : reversed(c.forward)) << c.classID << " " << forward;
            // The caller's select, never the class filter around it.
            EXPECT_EQ(it.getSelect(), select);
        }
    }
}

// From A the order of classes is A, B, D, C, E. Class 99 is not registered and gives an empty
// walk, as does E, which has no objects.
TEST_F(IndexIteratorTest, VisitsEveryClassOnceInPreOrderAndItsReverse)
{
    expectWalks(db.get(),
                {{kA, TRUE, {1, 2, 10, 11, 30, 21, 20}},
                 {kA, FALSE, {1, 2}},
                 {kB, TRUE, {10, 11, 30}},
                 {kC, TRUE, {21, 20}},
                 {kE, TRUE, {}},
                 {99, TRUE, {}}},
                nullptr);
}

TEST_F(IndexIteratorTest, TreesOfSeveralLevelsAreWalkedWhole)
{
    // Adds 1100 objects to the seven of the fixture, in turn to C and D, so the entries of both
    // classes alternate in the shared key tree.
    for (LONG v = 100; v < 1200; ++v)
        add(v % 2 ? kD : kC, v);
    PersistEnv::reopen(*db);
    CQuorLongSelect atLeastZero(kValueTag, 0);
    // Bit 2 admits equal keys and bit 4 greater ones. No key is below 0, so the select rejects
    // nothing and merely sends the walk through the long index.
    atLeastZero.fMask = 6;
    for (CQuorSelect* select : {static_cast<CQuorSelect*>(nullptr), static_cast<CQuorSelect*>(&atLeastZero)}) {
        for (Boolean forward : {TRUE, FALSE}) {
            CQuorIndexIterator it(db.get(), kA, TRUE, select, forward, TRUE);
            std::vector<LONG>  values = walk(it);
            EXPECT_EQ(values.size(), 1107u);
            std::sort(values.begin(), values.end());
            // With 1107 values and no two alike, each object was visited exactly once.
            EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end());
            it.reset();
            // Leaps count from 0, so 1106 lands on the last object.
            ASSERT_TRUE(it.leap(1106));
            EXPECT_NE(it.currentObject(), nullptr);
        }
    }
}

TEST_F(IndexIteratorTest, LeapsAcrossClassesLikeSingleSteps)
{
    const std::vector<LONG> order = {1, 2, 10, 11, 30, 21, 20};
    for (Boolean forward : {TRUE, FALSE}) {
        const std::vector<LONG> expected = forward ? order : reversed(order);
        CQuorIndexIterator      it(db.get(), kA, TRUE, nullptr, forward, TRUE);
        for (LONG k = 0; k < LONG(expected.size()); ++k) {
            it.reset();
            ASSERT_TRUE(it.leap(k)) << k;
            EXPECT_EQ(valueOf(it.currentObject()), expected[std::size_t(k)]) << k << " " << forward;
        }
        // Back across a class boundary, and beyond the first object.
        it.reset();
        // Forward, this goes from 1 to 30 and back to 2; backward, from 20 to 10 and back to 21.
        // Each leap passes over the border between classes.
        ASSERT_TRUE(it.leap(4));
        ASSERT_TRUE(it.leap(-3));
        EXPECT_EQ(valueOf(it.currentObject()), expected[1]);
        EXPECT_EQ(valueOf(it.previousObject()), expected[0]);
        it.reset();
        // There are seven objects, so nine places on is well past the end.
        EXPECT_FALSE(it.leap(9));
    }
    // Made without a reset, a leap starts the walk at the first object.
    CQuorIndexIterator unreset(db.get(), kA, TRUE, nullptr, TRUE, FALSE);
    ASSERT_TRUE(unreset.leap(2));
    EXPECT_EQ(valueOf(unreset.currentObject()), order[2]);
    CQuorIndexIterator alone(db.get(), kA, FALSE, nullptr, TRUE, TRUE);
    EXPECT_TRUE(alone.leap(1));
    alone.reset();
    // Without subclasses the walk has just 1 and 2, so it does not run on into B.
    EXPECT_FALSE(alone.leap(3));
}

TEST_F(IndexIteratorTest, ASharedIndexTreeIsWalkedOnce)
{
    // Gives D a key that the select has to reject.
    add(kD, -5);
    CQuorLongSelect atLeastZero(kValueTag, 0);
    atLeastZero.fMask = 6;
    // In key order: the whole shared tree once, restricted to the classes asked for.
    expectWalks(db.get(),
                {{kA, TRUE, {1, 2, 10, 11, 20, 21, 30}},
                 {kA, FALSE, {1, 2}},
                 {kB, TRUE, {10, 11, 30}},
                 {kD, TRUE, {30}}},
                &atLeastZero);
}

// After a removal the iterator already stands on the following object, so a caller must not step
// again or it would skip one.
TEST_F(IndexIteratorTest, RemovingTheCurrentObjectMovesOnAcrossClasses)
{
    CQuorIndexIterator it(db.get(), kA, TRUE, nullptr, TRUE, TRUE);
    ASSERT_TRUE(it.leap(2));
    ASSERT_EQ(valueOf(it.currentObject()), 10);
    it.removeCurrent();
    EXPECT_EQ(valueOf(it.currentObject()), 11);
    // The last object of its class: the walk goes on in the next class.
    it.removeCurrent();
    EXPECT_EQ(valueOf(it.currentObject()), 30);
    it.removeCurrent();
    EXPECT_EQ(valueOf(it.currentObject()), 21);
    EXPECT_EQ(walk(it), (std::vector<LONG>{1, 2, 21, 20}));
}

// The changes are made while the iterator stands on 10 in class B. D comes after B, so the new 31
// is still visited; 2 was passed before it went, and 20 is gone before its turn. The count is 7 -
// 2 + 1 = 6.
TEST_F(IndexIteratorTest, DatabaseIteratorSeesChangesMadeDuringTheWalk)
{
    DbIteratorCLASS dbIt(kA, db.get(), TRUE);
    EXPECT_EQ(dbIt.GetCount(), 7u);
    std::vector<LONG>            seen;
    tPersistentRef<CQuorPersist> object(dbIt.GetFirst());
    while (object.m_pObject) {
        seen.push_back(valueOf(object.m_pObject));
        if (seen.back() == 10) {
            // One object before the iterator and one after it go; a new one
            // in a class still ahead comes.
            for (LONG gone : {2, 20}) {
                CQuorLongSelect              key(kValueTag, gone);
                tPersistentRef<CQuorPersist> found(db->findObject(kA, &key, TRUE, 0, 0, -1));
                ASSERT_NE(found.m_pObject, nullptr) << gone;
                db->removeObject(found.m_pObject);
            }
            add(kD, 31);
        }
        // GetNext runs before the assignment, so the previous object is held until the step is
        // done.
        object = tPersistentRef<CQuorPersist>(dbIt.GetNext());
    }
    EXPECT_EQ(seen, (std::vector<LONG>{1, 2, 10, 11, 30, 31, 21}));
    EXPECT_EQ(dbIt.GetCount(), 6u);
    {
        // Places count from 0: the remaining order is 1, 10, 11, 30, 31, 21, which puts 31 at 4.
        tPersistentRef<CQuorPersist> third(dbIt.GetAt(4));
        EXPECT_EQ(valueOf(third.m_pObject), 31);
    }
    // Counts from the first object and not from the place GetAt left, since five places on from 31
    // there would be nothing.
    dbIt.Leap(5);
    tPersistentRef<CQuorPersist> current(dbIt.GetCurr());
    EXPECT_EQ(valueOf(current.m_pObject), 21);
    tPersistentRef<CQuorPersist> back(dbIt.GetPrev());
    EXPECT_EQ(valueOf(back.m_pObject), 31);
    testsupport::ExpectAsserts expect;
    // Eight places do not exist among six objects. The failed leap is reported as an assertion
    // whose text has to match the expression in the iterator, so renaming the member or parameter
    // there breaks this check.
    dbIt.Leap(8);
    ASSERT_EQ(expect.Count(), 1u);
    EXPECT_STREQ(expect.Reports()[0].expression.c_str(), "m_pdbIterator->leap((LONG)ulIndex)");
}

}  // namespace

}  // namespace index_iterator_test
