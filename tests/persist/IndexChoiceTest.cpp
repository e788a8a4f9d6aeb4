/*
 * Checks which index a search through the object database uses, and how finds behave when a class
 * and its subclasses keep their entries in one shared long index. The fixture registers four
 * classes whose root declares that index, and its tests add items first, because a class has an
 * entry in the database once an object of it is stored. Some tests then reopen the database and
 * expect the same answers. Calls that take no database, such as QuorRunFind, run under a
 * CQuorCurrentScope. Two tests stand apart from the fixture and cover the use counts per class and
 * a list that overflows.
 */
#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorClassDirectory.h"
#include "lib/objectdb/CQuorClassTable.h"
#include "lib/objectdb/CQuorCompoundSelect.h"
#include "lib/objectdb/CQuorFindRequest.h"
#include "lib/objectdb/CQuorLongIndex.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace index_choice_test {

namespace {

using namespace ptest;

constexpr LONG  kRoot = 70;   // declares a long index on 'lval' for its subclasses
constexpr LONG  kChild = 71;  // parent 70, inherits the index
constexpr LONG  kLeafA = 72;  // parent 71, inherits it
constexpr LONG  kLeafB = 73;  // parent 71, inherits it
constexpr ULONG kIDTag = QuorCode("ID  ");

// addClass raises the count of a listed class and answers FALSE; for an unlisted one it answers
// TRUE and leaves the listing to append. removeClass answers TRUE when the class is off the list
// afterwards. For class 5, append makes one use and addClass a second, so the first removal leaves
// it listed and the second takes it out.
TEST(ClassTableTest, UsesRiseAndFallPerClass)
{
    CQuorClassTable table;
    EXPECT_TRUE(table.addClass(5));  // not listed: unchanged
    EXPECT_EQ(table.count(), 0);
    ASSERT_TRUE(table.append(5));
    ASSERT_TRUE(table.append(6));
    EXPECT_FALSE(table.addClass(5));
    EXPECT_EQ(table.useCount(5), 2);
    EXPECT_FALSE(table.removeClass(5));
    // The pair that runs out goes, not whichever pair is last.
    EXPECT_TRUE(table.removeClass(5));
    EXPECT_EQ(table.count(), 1);
    EXPECT_FALSE(table.contains(5));
    EXPECT_TRUE(table.contains(6));
    // Class 9 was never listed: TRUE means that no use is left, not that a pair was taken out.
    EXPECT_TRUE(table.removeClass(9));
    // The IDs start at 10 to keep clear of 6, which is still listed. They also have to stop short
    // of 99, or the contains check after the refused append would fail.
    for (LONG id = 10; table.count() < CQuorClassTable::kCapacity; ++id)
        ASSERT_TRUE(table.append(id));
    EXPECT_FALSE(table.append(99));
    EXPECT_FALSE(table.contains(99));
    table.clear();
    EXPECT_EQ(table.count(), 0);
}

class IndexChoiceTest : public ::testing::Test {
protected:
    // The members are initialized before SetUp runs, so the database already exists when the
    // classes are registered.
    void SetUp() override
    {
        auto* root = new CQuorClassInfo(
            kRoot, kQuorClassPersist, "ChoiceRoot",
            []() -> CQuorPersist* { return new Item(kRoot); }, nullptr, kQuorNullTag);
        new CQuorClassInfo(
            kChild, kRoot, "ChoiceChild", []() -> CQuorPersist* { return new Item(kChild); }, nullptr,
            kQuorNullTag);
        new CQuorClassInfo(
            kLeafA, kChild, "ChoiceLeafA", []() -> CQuorPersist* { return new Item(kLeafA); },
            nullptr, kQuorNullTag);
        new CQuorClassInfo(
            kLeafB, kChild, "ChoiceLeafB", []() -> CQuorPersist* { return new Item(kLeafB); },
            nullptr, kQuorNullTag);
        // The subclasses exist by now and inherit the index all the same; searches on them name
        // kRoot as the declaring class.
        root->addIndex(kQuorClassLongIndex, kValueTag, kRoot, TRUE);
    }

    // IDs are handed out from 1 in the order of these calls. Tests below rely on it when they
    // expect, say, the second to fourth item under the IDs 2, 3 and 4.
    void add(LONG classID, LONG value)
    {
        tPersistentRef<Item> item(new Item(classID, value));
        db->addObject(item.m_pObject);
    }

    // Declared before db, so that it is destroyed after the database it created.
    PersistEnv                     env;
    std::unique_ptr<DatabaseCLASS> db = env.create("choice.db");
};

TEST_F(IndexChoiceTest, ChoosesTheIndexThatServesTheSelect)
{
    add(kChild, 4);
    struct Case {
        const char*  name;
        CQuorSelect* select;
        // Place among the indexes of the class: 0 is the ID index, 1 the inherited long index.
        LONG         descriptor;
        LONG         indexClass;
        ULONG        keyTag;
    };
    CQuorLongSelect onValue(kValueTag, 4);
    CQuorIDSelect   onID(1);
    // A conjunction of a key and an ID is served wholly by the long index.
    CQuorAndSelect both(new CQuorLongSelect(kValueTag, 4));
    both.insertSelect(new CQuorIDSelect(1), CQuorCompoundSelect::kAppend);
    const Case cases[] = {
        {"no select", nullptr, 0, kQuorClassIDIndex, kIDTag},
        {"ID select", &onID, 0, kQuorClassIDIndex, kIDTag},
        {"long select", &onValue, 1, kQuorClassLongIndex, kValueTag},
        {"key and ID", &both, 1, kQuorClassLongIndex, kValueTag},
    };
    for (const Case& c : cases) {
        // Starts at -1, so that a descriptor that was not written cannot pass for the ID index,
        // which is 0.
        LONG       d = -1;
        LONG       indexClass = 0;
        ULONG      keyTag = 0;
        const LONG declaring = db->chooseIndex(kChild, c.select, d, indexClass, keyTag);
        EXPECT_EQ(d, c.descriptor) << c.name;
        EXPECT_EQ(indexClass, c.indexClass) << c.name;
        EXPECT_EQ(keyTag, c.keyTag) << c.name;
        // The ID index belongs to kChild itself, while the long index is answered with kRoot, the
        // class that declares it.
        EXPECT_EQ(declaring, c.descriptor == 0 ? kChild : kRoot) << c.name;
    }
    LONG  d = -1;
    LONG  indexClass = 0;
    ULONG keyTag = 0;
    // No object of kOtherClass was added, so there is no class to choose an index for and the
    // answer is 0.
    EXPECT_EQ(db->chooseIndex(kOtherClass, &onValue, d, indexClass, keyTag), 0);
}

// The class select in front yields no index by itself; the ID select behind it does. Bit 8 of
// fFlags allows the ID select to move to the front: with it chooseIndex succeeds, without it the
// order stays as built and chooseIndex answers FALSE.
TEST_F(IndexChoiceTest, ConjunctionIsReorderedOnlyWhenAllowed)
{
    // Gives kRoot its class entry; without one the lookup below would come back null.
    add(kRoot, 1);
    for (Boolean reorder : {TRUE, FALSE}) {
        CQuorAndSelect select(new CQuorClassSelect(kRoot, FALSE));
        select.insertSelect(new CQuorIDSelect(1), CQuorCompoundSelect::kAppend);
        // A new CQuorAndSelect has the bit set, which is why the TRUE pass leaves the flags alone.
        if (!reorder)
            select.fFlags &= ~ULONG(8);
        CQuorCurrentScope current(db.get());
        LONG              e = 0;
        // The node alone is not enough: e says which entry of it belongs to kRoot, and chooseIndex
        // takes both.
        CQuorPtr          node = QuorFindClassEntry(kRoot, e, FALSE);
        ASSERT_FALSE(node.isNull());
        LONG          d = -1;
        LONG          declaring = -1;
        const Boolean made = static_cast<CQuorClass*>(node.get())->chooseIndex(e, nullptr, &select, d, declaring);
        EXPECT_EQ(made, reorder);
        EXPECT_EQ(select.getSelect(0)->getTag(), reorder ? kIDTag : QuorCode("slcs"));
        EXPECT_EQ(select.fFlags & 8, reorder ? 8u : 0u);  // put back as it was
        EXPECT_EQ(select.getCount(), 2);                  // no condition is dropped
    }
}

// The share count is kept for the declaring class and counts the classes with entries in its tree:
// kRoot and kChild make 2, and kLeafA later makes 3. The ID index is not shared, so it counts 1.
TEST_F(IndexChoiceTest, ShareCountsFollowTheClassesAndSurviveReopening)
{
    add(kRoot, 1);
    add(kChild, 2);
    CQuorCurrentScope current(db.get());
    EXPECT_EQ(QuorGetShareCount(kRoot, kQuorClassLongIndex, kValueTag), 2);
    EXPECT_EQ(QuorGetShareCount(kChild, kQuorClassLongIndex, kValueTag), 0);  // only a marker
    EXPECT_EQ(QuorGetShareCount(kRoot, kQuorClassIDIndex, kIDTag), 1);
    // The same key under another index class is a different index, and kRoot has none of that
    // kind.
    EXPECT_EQ(QuorGetShareCount(kRoot, kQuorClassULongIndex, kValueTag), 0);
    EXPECT_EQ(QuorGetShareCount(kOtherClass, kQuorClassLongIndex, kValueTag), 0);
    add(kLeafA, 3);  // a new class counts in while the count is known
    EXPECT_EQ(QuorGetShareCount(kRoot, kQuorClassLongIndex, kValueTag), 3);
    PersistEnv::reopen(*db);
    EXPECT_EQ(QuorGetShareCount(kRoot, kQuorClassLongIndex, kValueTag), 3);
    // A class below kRoot is found at any depth: kLeafA lies two levels down and is answered as
    // itself. kOtherClass does not descend from kRoot and gives 0.
    EXPECT_EQ(QuorFindPathClass(kChild, kRoot, kQuorClassLongIndex, kValueTag, 3), kChild);
    EXPECT_EQ(QuorFindPathClass(kLeafA, kRoot, kQuorClassLongIndex, kValueTag, 3), kLeafA);
    EXPECT_EQ(QuorFindPathClass(kOtherClass, kRoot, kQuorClassLongIndex, kValueTag, 3), 0);
}

struct FindCase {
    LONG              classID;
    Boolean           withSubclasses;
    std::vector<LONG> classes;      // classes of the objects found, in index order
    LONG              filterClass;  // class of the restriction, 0 for none
    Boolean           filterSubclasses;
    SHORT             rootUses;  // uses of the declaring class in the searched list
};

// The searched list counts one use of kRoot for each class that leads to its tree: kChild with its
// two leaves makes 3, kRoot with all below it 4, and a find without subclasses none. A class
// restriction joins the select unless the find covers the whole tree, as it does from kRoot with
// subclasses.
TEST_F(IndexChoiceTest, FindOverASharedTreeKeepsToTheClassesAskedFor)
{
    // All five share the key 5 and come out in the order added. kChild stands at both ends of its
    // subtree's run, so a result grouped by class would fail.
    for (LONG classID : {kRoot, kChild, kLeafA, kLeafB, kChild})
        add(classID, 5);
    // Same tree but another key; it must not turn up in a result.
    add(kLeafA, 9);
    PersistEnv::reopen(*db);
    const FindCase cases[] = {
        {kChild, TRUE, {kChild, kLeafA, kLeafB, kChild}, kChild, TRUE, 3},
        {kRoot, TRUE, {kRoot, kChild, kLeafA, kLeafB, kChild}, 0, FALSE, 4},
        {kRoot, FALSE, {kRoot}, kRoot, FALSE, 0},
        {kChild, FALSE, {kChild, kChild}, kChild, FALSE, 0},
        {kLeafA, TRUE, {kLeafA}, kLeafA, TRUE, 1},
    };
    CQuorCurrentScope current(db.get());
    for (const FindCase& c : cases) {
        CQuorLongSelect            five(kValueTag, 5);
        std::vector<CQuorPersist*> found;
        {
            // The inner block destroys the request, and its filter with it, before the select of
            // the caller is checked again.
            CQuorFindRequest request(c.classID, &five, c.withSubclasses);
            request.list = &found;
            QuorRunFind(request);
            EXPECT_EQ(request.searched.useCount(kRoot), c.rootUses) << c.classID;
            CQuorClassSelect* restriction =
                request.filter ? dynamic_cast<CQuorClassSelect*>(request.filter->getSelect(1)) : nullptr;
            EXPECT_EQ(restriction ? restriction->fClassID : 0, c.filterClass) << c.classID;
            if (restriction) {
                EXPECT_EQ(restriction->fSubclasses, c.filterSubclasses) << c.classID;
            }
        }
        EXPECT_EQ(five.fTag, kValueTag);  // the caller's select outlives the filter
        std::vector<LONG> classes;
        for (CQuorPersist* object : found) {
            classes.push_back(object->getClassID());
            EXPECT_EQ(static_cast<Item*>(object)->m_value, 5);
            // Objects in the list come with a reference that the receiver has to give back.
            object->release();
        }
        EXPECT_EQ(classes, c.classes) << c.classID << (c.withSubclasses ? " with subclasses" : "");
    }
}

TEST_F(IndexChoiceTest, FindAnswersTheFirstMatchOrWhatEndsTheCallback)
{
    for (LONG value : {3, 5, 5, 5})
        add(kLeafB, value);
    CQuorLongSelect      five(kValueTag, 5);
    // With neither callback nor list the match itself is returned; with either one the result is
    // null, as the calls further down show.
    tPersistentRef<Item> first(static_cast<Item*>(db->findObject(kRoot, &five, TRUE, 0, 0, -1)));
    ASSERT_NE(first.m_pObject, nullptr);
    // The entry the search lands on answers first: the walk goes backwards
    // from it before it goes forwards.
    EXPECT_EQ(first.m_pObject->getID(), 4u);
    CQuorCurrentScope current(db.get());
    CQuorFindRequest  request(kRoot, &five, TRUE);
    // Static, so that the lambda can reach it without a capture. It keeps its value between runs
    // of the test, hence the reset.
    static LONG       calls = 0;
    calls = 0;
    request.callback = [](CQuorNode*, LONG, SHORT argument, QuorObjectList*) -> LONG {
        // Answering 0 lets the find go on. The second match answers the argument, which ends the
        // find, so the third match is not visited.
        return ++calls == 2 ? argument : 0;
    };
    request.argument = 42;
    EXPECT_EQ(QuorRunFind(request), 42);
    EXPECT_EQ(calls, 2);

    // The database's find hands the callback and the list on.
    calls = 0;
    // The callback stops the walk at the second match here too, but the 7 it answers does not show
    // in the result, which is an object pointer.
    EXPECT_EQ(db->findObject(kRoot, &five, TRUE, request.callback, nullptr, 7), nullptr);
    EXPECT_EQ(calls, 2);
    QuorObjectList all;
    EXPECT_EQ(db->findObject(kRoot, &five, TRUE, nullptr, &all, -1), nullptr);
    EXPECT_EQ(all.size(), 3u);
    for (CQuorPersist* object : all)
        object->release();
}

TEST_F(IndexChoiceTest, IndexPositionsOfAnObjectsClass)
{
    add(kChild, 4);
    // Neither item is added to the database; the lookup goes by the class of the object, and
    // kChild is known through the item added above.
    const Item child(kChild);
    const Item other(kOtherClass);
    struct Case {
        const char* name;
        const Item* object;
        ULONG       tag;
        LONG        position;
    };
    const Case cases[] = {
        {"ID index", &child, kIDTag, 0},
        {"inherited long index", &child, kValueTag, 1},
        {"no such index", &child, QuorCode("none"), -1},
        {"null tag", &child, kQuorNullTag, -1},
        {"class not stored here", &other, kIDTag, -1},
        {"no object", nullptr, kIDTag, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db->findIndexPosition(c.object, c.tag), c.position) << c.name;
}

TEST_F(IndexChoiceTest, FindObjectsSearchesTheIndexesLikeFindObject)
{
    for (LONG value : {3, 5, 5})
        add(kLeafB, value);
    add(kLeafA, 5);
    CQuorLongSelect five(kValueTag, 5);
    QuorObjectList  all;
    EXPECT_EQ(db->findObjects(kRoot, &five, TRUE, nullptr, &all, -1), nullptr);
    std::vector<QuorID> ids;
    for (CQuorPersist* object : all) {
        ids.push_back(object->getID());
        object->release();
    }
    // Sorted because the order of the matches is not what is tested: the item with the value 3
    // took ID 1, the fives took 2 to 4.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<QuorID>{2, 3, 4}));

    CQuorIDSelect        idThree(3);
    tPersistentRef<Item> three(static_cast<Item*>(db->findObjects(kLeafB, &idThree, FALSE, nullptr, nullptr, -1)));
    ASSERT_NE(three.m_pObject, nullptr);
    EXPECT_EQ(three.m_pObject->m_value, 5);
    // Four objects exist, so the ID 9 matches nothing.
    CQuorIDSelect idNine(9);
    EXPECT_EQ(db->findObjects(kLeafB, &idNine, FALSE, nullptr, nullptr, -1), nullptr);
}

TEST(SearchedListTest, AFindMeetingMoreSharedTreesThanItCanListFindsEachObjectOnce)
{
    PersistEnv env;
    // Nine classes under one root each declare an index on 'lval' shared
    // with one subclass: one more shared tree than the searched list holds.
    constexpr LONG kBase = 80;
    constexpr int  kPairs = 9;
    new CQuorClassInfo(kBase, kQuorClassPersist, "ListRoot", nullptr, nullptr, kQuorNullTag);
    for (int k = 0; k < kPairs; ++k) {
        // The pairs are 81 and 82, 83 and 84, up to 97 and 98; the odd class declares the index
        // and the even one shares its tree.
        const LONG declaring = kBase + 1 + 2 * k;
        auto*      info = new CQuorClassInfo(declaring, kBase, "ListDeclaring", nullptr, nullptr, kQuorNullTag);
        new CQuorClassInfo(declaring + 1, declaring, "ListSharing", nullptr, nullptr, kQuorNullTag);
        info->addIndex(kQuorClassLongIndex, kValueTag, declaring, TRUE);
    }
    auto              db = env.create("list.db");
    std::vector<LONG> expected;
    // One object for each of the 18 classes, all with the same key. A tree walked again for its
    // sharing class would repeat IDs in the result, and a tree left out would lack them.
    for (LONG classID = kBase + 1; classID <= kBase + 2 * kPairs; ++classID) {
        tPersistentRef<Item> item(new Item(classID, 7));
        db->addObject(item.m_pObject);
        expected.push_back(classID);
    }
    CQuorLongSelect   seven(kValueTag, 7);
    CQuorCurrentScope current(db.get());
    std::vector<LONG> found;
    for (CQuorPersist* object : QuorSelectObjects(kBase, &seven, TRUE)) {
        found.push_back(object->getClassID());
        object->release();
    }
    EXPECT_EQ(found, expected);
}

}  // namespace

}  // namespace index_choice_test
