/*
 * Registers and removes indexes on class infos, runs checkIndexes on a database, and compares what
 * is left in the class entries, the index trees and the results of selects. Some helpers read the
 * stored descriptors and trees through the class directory, while others ask the database to
 * choose an index or select objects, so both the stored state and its effect are seen. Order
 * matters throughout: whether objects are added before or after an index is registered decides
 * whether the check has a tree to build, and reopening in between makes it work from the file.
 */
#include <fstream>
#include <vector>

#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorClassDirectory.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFreeList.h"
#include "lib/objectdb/CQuorLongIndex.h"
#include "lib/objectdb/QuorAppCLASS.h"
#include "lib/objectdb/QuorSearchContext.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace index_check_test {

namespace {

using namespace ptest;

constexpr LONG kTop = 74;     // parent 1
constexpr LONG kMiddle = 75;  // parent 74
constexpr LONG kBottom = 76;  // parent 75
constexpr LONG kFaulty = 77;  // parent 1; reading the key of value 666 fails
constexpr LONG kBadKey = 666;

// The value can be set and stored like any other. The failure comes when the key is asked for, so
// an index build meets it in the middle of its run.
class FaultyItem final : public Item {
public:
    FaultyItem() : Item(kFaulty) {}
    Boolean getValue(ULONG tag, ULONG type, CQuorValue& out) const override
    {
        if (tag == kValueTag && m_value == kBadKey)
            QuorFail(kQuorErrBadType);
        return Item::getValue(tag, type, out);
    }
};

// Three of the classes form a chain, 74 above 75 above 76, to show inheritance of an index. The
// faulty class stands beside the chain, so its failures leave the other classes alone.
class IndexCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        new CQuorClassInfo(
            kTop, kQuorClassPersist, "CheckTop", []() -> CQuorPersist* { return new Item(kTop); },
            nullptr, kQuorNullTag);
        new CQuorClassInfo(
            kMiddle, kTop, "CheckMiddle", []() -> CQuorPersist* { return new Item(kMiddle); },
            nullptr, kQuorNullTag);
        new CQuorClassInfo(
            kBottom, kMiddle, "CheckBottom", []() -> CQuorPersist* { return new Item(kBottom); },
            nullptr, kQuorNullTag);
        // The factory makes a FaultyItem, so an object recreated from the file still fails on its
        // key. A plain Item here would let 666 into the index.
        new CQuorClassInfo(
            kFaulty, kQuorClassPersist, "CheckFaulty",
            []() -> CQuorPersist* { return new FaultyItem(); }, nullptr, kQuorNullTag);
    }

    static CQuorClassInfo& info(LONG classID) { return *CQuorClassInfo::getClassInfo(classID); }

    void add(LONG classID, LONG value)
    {
        tPersistentRef<Item> item(classID == kFaulty ? new FaultyItem() : new Item(classID, value));
        // FaultyItem's constructor takes no value, so it is assigned here. It has to be in place
        // before addObject, because an index that is already registered takes its key at that
        // point.
        item.m_pObject->m_value = value;
        db->addObject(item.m_pObject);
    }
    // The values tell the classes apart: a select on the top class gives 1 and 2 without
    // subclasses, and 1, 2, 10 and 20 with them.
    void addFamily()
    {
        add(kTop, 1);
        add(kTop, 2);
        add(kMiddle, 10);
        add(kBottom, 20);
    }

    // The class's descriptor for the long index on 'lval'.
    const CQuorClass::IndexDesc* desc(LONG classID)
    {
        // QuorFindClassEntry is given no database, so the one to search is made current first.
        CQuorCurrentScope current(db.get());
        LONG              e = 0;
        CQuorPtr          node = QuorFindClassEntry(classID, e, FALSE);
        if (node.isNull())
            return nullptr;
        auto*      cls = static_cast<CQuorClass*>(node.get());
        const LONG d = cls->findDesc(e, kQuorClassLongIndex, kValueTag);
        return d < 0 ? nullptr : &cls->entry(e).desc[d];
    }
    // Gives -1 for a class without a directory entry. A count of 1 is what the tests expect of an
    // entry that has no long index.
    LONG descCount(LONG classID)
    {
        CQuorCurrentScope current(db.get());
        LONG              e = 0;
        CQuorPtr          node = QuorFindClassEntry(classID, e, FALSE);
        return node.isNull() ? -1 : static_cast<CQuorClass*>(node.get())->entry(e).descCount;
    }
    // The keys held by the tree of a class's own long index, in order.
    std::vector<LONG> treeKeys(LONG classID)
    {
        CQuorCurrentScope current(db.get());
        std::vector<LONG> keys;
        LONG              e = 0;
        CQuorPtr          node = QuorFindClassEntry(classID, e, FALSE);
        auto*             cls = static_cast<CQuorClass*>(node.get());
        const LONG        d = cls ? cls->findDesc(e, kQuorClassLongIndex, kValueTag) : -1;
        if (d < 0)
            return keys;
        // The leaf class and key tag are set before the root is fetched and stay set while the
        // leaves are read.
        CQuorGlobalScope<LONG>  leaf(gQuorLeafClass, kQuorClassLongIndex);
        CQuorGlobalScope<ULONG> key(gQuorKeyTag, kValueTag);
        CQuorPtr                root(cls->getIndexRoot(e, d, FALSE));
        if (root.isNull())
            return keys;
        // Goes down to the first leaf and follows the chain of leaves. The keys are not sorted
        // here, so a tree in the wrong order fails the comparison.
        for (CQuorNode* n = static_cast<CQuorNode*>(root.get())->firstLeaf(); n; n = n->nextLeaf())
            for (LONG i = 0; i < n->getCount(); ++i)
                keys.push_back(static_cast<CQuorLongIndex*>(n)->entry(i).key);
        return keys;
    }
    // The values of the objects of a class found by a select on 'lval'.
    std::vector<LONG> find(LONG classID, Boolean withSubclasses)
    {
        CQuorLongSelect all(kValueTag, 0);
        all.fMask = 7;
        CQuorCurrentScope current(db.get());
        std::vector<LONG> values;
        for (CQuorPersist* object : QuorSelectObjects(classID, &all, withSubclasses)) {
            // The value is read before the release, which may give up the last reference to the
            // object.
            values.push_back(static_cast<Item*>(object)->m_value);
            object->release();
        }
        return values;
    }
    // Returns the class whose index the database would use for a select on 'lval'. For the bottom
    // class that can be an ancestor, such as 74 or 75.
    LONG declaringChosen(LONG classID)
    {
        CQuorLongSelect all(kValueTag, 0);
        LONG            d = 0;
        LONG            indexClass = 0;
        ULONG           keyTag = 0;
        return db->chooseIndex(classID, &all, d, indexClass, keyTag);
    }

    // Declared before the database, which is created from it, and so destroyed after it.
    PersistEnv                     env;
    std::unique_ptr<DatabaseCLASS> db = env.create("check.db");
};

TEST_F(IndexCheckTest, BuildsANewIndexAndFreesAnUnregisteredOne)
{
    // The objects are stored before the index is registered, so the check has to build the tree
    // from what is in the file.
    addFamily();
    PersistEnv::reopen(*db);
    info(kTop).addIndex(kQuorClassLongIndex, kValueTag, kTop, TRUE);
    db->checkIndexes();
    EXPECT_TRUE(db->isDirty());
    EXPECT_EQ(treeKeys(kTop), (std::vector<LONG>{1, 2, 10, 20}));
    ASSERT_NE(desc(kBottom), nullptr);
    EXPECT_EQ(desc(kBottom)->declaringClass, kTop);
    EXPECT_EQ(desc(kBottom)->rootPosition, 0u);  // a marker: the tree is the top class's
    PersistEnv::reopen(*db);
    EXPECT_EQ(declaringChosen(kBottom), kTop);
    // The tree used here also holds 1, 2 and 10, so the select must still sort out entries by
    // class.
    EXPECT_EQ(find(kBottom, FALSE), std::vector<LONG>{20});
    EXPECT_EQ(find(kMiddle, TRUE), (std::vector<LONG>{10, 20}));
    EXPECT_EQ(find(kTop, FALSE), (std::vector<LONG>{1, 2}));

    // Registered again unchanged: nothing to do.
    db->commit();
    db->checkIndexes();
    EXPECT_FALSE(db->isDirty());

    // The subclasses took the index over from the top class, so it is removed from each class
    // info. Index 0 remains, hence the count of 1 below.
    info(kBottom).removeIndex(1);
    info(kMiddle).removeIndex(1);
    info(kTop).removeIndex(1);
    ASSERT_EQ(info(kTop).fIndexCount, 1);
    // Read before the check, which takes the descriptor away and with it the position.
    const ULONG oldRoot = desc(kTop)->rootPosition;
    ASSERT_NE(oldRoot, 0u);
    db->checkIndexes();
    for (LONG classID : {kTop, kMiddle, kBottom})
        EXPECT_EQ(descCount(classID), 1) << classID;
    EXPECT_EQ(declaringChosen(kTop), kTop);
    EXPECT_EQ(find(kTop, TRUE), (std::vector<LONG>{1, 2, 10, 20}));
    // The freed root's block is the first one handed out again.
    CQuorCurrentScope current(db.get());
    EXPECT_EQ(QuorAllocateSpace(264), oldRoot);
    PersistEnv::reopen(*db);
    EXPECT_EQ(find(kTop, TRUE), (std::vector<LONG>{1, 2, 10, 20}));
}

TEST_F(IndexCheckTest, InheritedIndexMovesToAnotherAncestor)
{
    // Registered before the objects are added this time, so the tree fills as they arrive and
    // needs no check.
    info(kTop).addIndex(kQuorClassLongIndex, kValueTag, kTop, TRUE);
    addFamily();
    EXPECT_EQ(treeKeys(kTop), (std::vector<LONG>{1, 2, 10, 20}));
    // The middle class now declares the index for itself and below.
    info(kMiddle).addIndex(kQuorClassLongIndex, kValueTag, kMiddle, TRUE);
    PersistEnv::reopen(*db);
    db->checkIndexes();
    EXPECT_EQ(treeKeys(kTop), (std::vector<LONG>{1, 2}));
    EXPECT_EQ(treeKeys(kMiddle), (std::vector<LONG>{10, 20}));
    for (LONG classID : {kTop, kMiddle, kBottom}) {
        ASSERT_NE(desc(classID), nullptr) << classID;
        EXPECT_EQ(desc(classID)->disabled, 0) << classID;
    }
    EXPECT_EQ(desc(kBottom)->declaringClass, kMiddle);
    PersistEnv::reopen(*db);
    EXPECT_EQ(declaringChosen(kBottom), kMiddle);
    EXPECT_EQ(find(kBottom, FALSE), std::vector<LONG>{20});
    EXPECT_EQ(find(kTop, FALSE), (std::vector<LONG>{1, 2}));
    // The result now comes from two trees: 1 and 2 from the top class's, 10 and 20 from the middle
    // class's.
    EXPECT_EQ(find(kTop, TRUE), (std::vector<LONG>{1, 2, 10, 20}));
}

TEST_F(IndexCheckTest, InheritedIndexIsRefusedInALayoutWithoutDeclaringClasses)
{
    std::vector<char> header(256, 0);
    header[3] = 8;   // file kind
    header[19] = 1;  // next ID
    // The high byte comes first: 3 here and 0 in the next byte make 0x300.
    header[22] = 3;  // version 0x300
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is opened.
    std::ofstream(env.path("old.db"), std::ios::binary).write(header.data(), std::streamsize(header.size()));
    CQuorDatabase old;
    old.setFilePath(env.path("old.db"));
    ASSERT_EQ(old.open(kQuorAccessBoth, FALSE), noErr);
    ASSERT_EQ(old.getWriteFormat().fVersion, 0x300u);
    auto addTo = [&old](LONG classID) {
        tPersistentRef<Item> item(new Item(classID, 1));
        old.addObject(item.m_pObject);
    };
    info(kTop).addIndex(kQuorClassLongIndex, kValueTag, kTop, TRUE);
    addTo(kTop);
    old.checkIndexes();  // an index of the class's own is kept
    // An object of a subclass brings in a class entry whose index is declared by another class,
    // which this layout cannot record.
    addTo(kMiddle);
    try {
        old.checkIndexes();
        ADD_FAILURE() << "an inherited index was accepted";
    } catch (const CQuorError& error) {
        EXPECT_EQ(error.code(), kQuorErrNoDescriptor);
    }
    old.close(FALSE);
}

TEST_F(IndexCheckTest, AFailedBuildFreesThePartialTree)
{
    // These are 39 good values, which makes the bad object the fortieth, with ID 40. It is looked
    // up by that ID below.
    for (LONG v = 1; v < 40; ++v)
        add(kFaulty, v);
    add(kFaulty, kBadKey);  // last in ID order: the tree has split by then
    PersistEnv::reopen(*db);
    info(kFaulty).addIndex(kQuorClassLongIndex, kValueTag, kFaulty, FALSE);
    try {
        db->checkIndexes();
        ADD_FAILURE() << "the failing key was not reported";
    } catch (const CQuorError& error) {
        EXPECT_EQ(error.code(), kQuorErrBadType);
    }
    EXPECT_EQ(descCount(kFaulty), 1);  // no descriptor for the tree that failed
    {
        CQuorIDSelect        id(40);
        tPersistentRef<Item> bad(static_cast<Item*>(db->findObject(kFaulty, &id, FALSE, 0, 0, -1)));
        ASSERT_NE(bad.m_pObject, nullptr);
        // Replaces 666 by 40, which completes the run from 1 to 40.
        bad.m_pObject->set(40);
    }
    db->checkIndexes();
    std::vector<LONG> expected;
    for (LONG v = 1; v <= 40; ++v)
        expected.push_back(v);
    // Each key must appear once. Entries left over from the failed build would show up as
    // duplicates.
    EXPECT_EQ(treeKeys(kFaulty), expected);
    PersistEnv::reopen(*db);
    EXPECT_EQ(find(kFaulty, FALSE), expected);
}

TEST_F(IndexCheckTest, DirectoryConversionMovesNodesAndRefusesInheritedIndexesInOldLayouts)
{
    info(kTop).addIndex(kQuorClassLongIndex, kValueTag, kTop, TRUE);
    addFamily();
    PersistEnv::reopen(*db);
    const ULONG     oldRoot = db->getClassRootPosition();
    CQuorFileFormat current(8, 0x501);
    CQuorFileFormat withoutDeclaring(8, 0x300);
    try {
        // The middle and bottom classes hold descriptors that name the top class as declaring
        // class, and 0x300 has no place for that.
        QuorGetClassDirectoryLink().convertClassRoot(*db, current, withoutDeclaring);
        ADD_FAILURE() << "an inherited index was converted to a layout without declaring classes";
    } catch (const CQuorError& error) {
        EXPECT_EQ(error.code(), kQuorErrNoDescriptor);
    }
    // A class node of 0x400 is shorter: its block is given back and one of
    // the new size taken (first fit: the start of the old one).
    CQuorFileFormat shorter(8, 0x400);
    EXPECT_EQ(QuorGetClassDirectoryLink().convertClassRoot(*db, current, shorter), oldRoot);
    EXPECT_TRUE(db->isDirty());
}

// Records the progress an index check reports.
class ProgressApp final : public QuorAppCLASS {
public:
    // Registers itself for the life of the object. The destructor clears the registration, so no
    // pointer to a destroyed app remains.
    ProgressApp() { QuorSetApp(this); }
    ~ProgressApp() override { QuorSetApp(nullptr); }
    void notifyProgress(LONG step) override { steps.push_back(step); }

    std::vector<LONG> steps;
};

TEST_F(IndexCheckTest, ProgressIsReportedAroundTheCheckAlsoWhenItFails)
{
    add(kFaulty, kBadKey);
    ProgressApp app;
    // No index on 'lval' is registered yet, so the bad key is not read and the check succeeds.
    db->checkIndexes();
    EXPECT_EQ(app.steps, (std::vector<LONG>{kQuorProgressCheckBegin, kQuorProgressCheckEnd}));
    app.steps.clear();
    info(kFaulty).addIndex(kQuorClassLongIndex, kValueTag, kFaulty, FALSE);
    EXPECT_THROW(db->checkIndexes(), CQuorError);
    // The end step must arrive even though an error leaves the check, or a progress display would
    // stay open.
    EXPECT_EQ(app.steps, (std::vector<LONG>{kQuorProgressCheckBegin, kQuorProgressCheckEnd}));
}

}  // namespace

}  // namespace index_check_test
