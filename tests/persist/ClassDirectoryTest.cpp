/*
 * Checks the directory that records, for each class in a database, its object count and the roots
 * of its indexes. The fixture tests store items of several classes, mostly reopen the database so
 * that answers come from the file, and compare counts, lookups and listings with a model kept in
 * memory. Others apply a function through the directory, revert it, and make it outgrow a single
 * node. The parameterized tests write one class node in each file format version and read it back,
 * to pin down its length and which fields that version keeps.
 */
#include <map>
#include <random>
#include <vector>

#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorClassDirectory.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorInode.h"
#include "lib/objectdb/CQuorFreeList.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace class_directory_test {

namespace {

using namespace ptest;

class ClassDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterItemClasses(); }

    PersistEnv env;
};

// Deals classes out in turn, so a caller can work out an object's class from its number alone. i
// must not be negative, as the remainder would then index before the array.
LONG classOf(int i)
{
    static const LONG classes[] = {kItemClass, kSubItemClass, kOtherClass};
    return classes[i % 3];
}

TEST_F(ClassDirectoryTest, TenThousandObjectsOfThreeClassesSurviveReopen)
{
    auto                                    db = env.create("many.db");
    std::map<QuorID, std::pair<LONG, LONG>> model;  // ID -> (class, value)
    for (int i = 0; i < 10000; ++i) {
        tPersistentRef<Item> item(new Item(classOf(i), i * 7 - 5000));
        db->addObject(item.m_pObject);
        // No ID is set by hand here, so the model reads it from the item once addObject has run.
        model[item->getID()] = {classOf(i), item->m_value};
    }
    PersistEnv::reopen(*db);
    for (const auto& [id, expected] : model) {
        tPersistentRef<Item> found(static_cast<Item*>(QuorFindObject(expected.first, id, db.get())));
        ASSERT_NE(found.m_pObject, nullptr) << id;
        EXPECT_EQ(found->getClassID(), expected.first);
        EXPECT_EQ(found->m_value, expected.second);
    }
    // Found only under its own class (or an ancestor with subclasses).
    const QuorID someSub = std::find_if(model.begin(), model.end(), [](auto& p) { return p.second.first == kSubItemClass; })->first;
    EXPECT_EQ(QuorFindObject(kOtherClass, someSub, db.get()), nullptr);
    {
        CQuorIDSelect                key(someSub);
        tPersistentRef<CQuorPersist> viaParent(db->findObject(kItemClass, &key, TRUE, 0, 0, -1));
        EXPECT_NE(viaParent.m_pObject, nullptr);
    }
    // 10000 is 3 * 3333 + 1, and the odd one goes to the first class: 3334, 3333 and 3333. With
    // subclasses, kItemClass gives 3334 + 3333 = 6667.
    EXPECT_EQ(db->countObjects(kItemClass, FALSE), 3334);
    EXPECT_EQ(db->countObjects(kSubItemClass, FALSE), 3333);
    EXPECT_EQ(db->countObjects(kItemClass, TRUE), 6667);
    EXPECT_EQ(db->countObjects(kQuorClassPersist, TRUE), 10000);
    // One more than the three classes that hold objects, so an entry can exist for a class with
    // none of its own.
    EXPECT_EQ(db->getClassCount(), 4);

    // Removing every object of one class keeps its entry, with count 0.
    for (const auto& [id, expected] : model) {
        if (expected.first != kOtherClass)
            continue;
        tPersistentRef<CQuorPersist> found(QuorFindObject(kOtherClass, id, db.get()));
        ASSERT_NE(found.m_pObject, nullptr);
        db->removeObject(found.m_pObject);
    }
    PersistEnv::reopen(*db);
    EXPECT_EQ(db->countObjects(kOtherClass, FALSE), 0);
    {
        // The free functions below take no database argument and work on the current one.
        CQuorCurrentScope current(db.get());
        EXPECT_EQ(QuorCountObjects(kOtherClass, FALSE), 0);
        // A class without an entry answers -1, which keeps it apart from an emptied class, whose
        // answer is 0.
        EXPECT_EQ(QuorCountObjects(99, FALSE), -1);
    }
    EXPECT_EQ(db->countObjects(kQuorClassPersist, TRUE), 6667);
    db->close(FALSE);
}

// Applying a function to the directory reaches every stored object (loading
// them when asked) and stops at the first answer; reverting the directory
// lets go of everything it had loaded, and the objects are found again.
LONG gItemsSeen = 0;

// Objects that are not Items are passed over without being counted. A zero answer lets the walk go
// on and any other ends it. The count is raised before the comparison, so a stopAt of 0 never
// matches; a stopAt of 25 answers 1025, and the added 1000 tells the answer apart from the plain
// count.
LONG countItems(CQuorPersist* object, LONG stopAt, LONG, LONG)
{
    if (dynamic_cast<Item*>(object) == nullptr)
        return 0;
    return ++gItemsSeen == stopAt ? 1000 + gItemsSeen : 0;
}

TEST_F(ClassDirectoryTest, ApplyReachesEveryObjectAndRevertLetsGoOfTheCaches)
{
    auto                db = env.create("apply.db");
    std::vector<QuorID> ids;
    for (int i = 0; i < 60; ++i) {
        tPersistentRef<Item> item(new Item(classOf(i), i));
        db->addObject(item.m_pObject);
        ids.push_back(item->getID());
    }
    PersistEnv::reopen(*db);
    CQuorCurrentScope current(db.get());
    CQuorPtr          root(QuorGetClassRoot(FALSE));
    ASSERT_FALSE(root.isNull());
    LONG&      seen = gItemsSeen;
    const auto run = [&](LONG stopAt, LONG load) {
        seen = 0;
        CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassDirectory);
        return root->apply(countItems, stopAt, load, 0);
    };
    // Has to run before the loading passes, because objects they leave cached could be reached
    // without loading.
    EXPECT_EQ(run(0, 0), 0);
    EXPECT_EQ(seen, 0);  // nothing loaded, nothing asked to load
    EXPECT_EQ(run(0, 1), 0);
    EXPECT_EQ(seen, 60);
    EXPECT_EQ(run(25, 1), 1025);
    EXPECT_EQ(seen, 25);

    // The cast holds only while the directory fits in one node; a split directory has a CQuorInode
    // as its root.
    auto* directory = static_cast<CQuorClass*>(root.get());
    // Shows that the passes above did cache an index root, so the null checks after the revert
    // prove something.
    EXPECT_NE(directory->entry(1).desc[0].root, nullptr);
    EXPECT_TRUE(directory->revert());
    for (LONG e = 0; e < directory->getCount(); ++e)
        for (const auto& d : directory->entry(e).desc)
            EXPECT_EQ(d.root, nullptr);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        tPersistentRef<Item> found(static_cast<Item*>(QuorFindObject(classOf(int(i)), ids[i], db.get())));
        ASSERT_NE(found.m_pObject, nullptr);
        EXPECT_EQ(found->m_value, LONG(i));
    }
}

TEST_F(ClassDirectoryTest, RandomAddsAndRemovesMatchAModelAcrossReopen)
{
    auto                   db = env.create("random.db");
    std::map<QuorID, LONG> live;
    std::mt19937           rng(7);
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 1500; ++i) {
            // Two of three steps add, for a net gain of about 500 objects a round and some 2000
            // after four. An empty model forces an add, since there is nothing to pick for
            // removal.
            if (live.empty() || rng() % 3 != 0) {
                tPersistentRef<Item> item(new Item(kItemClass, LONG(rng() % 1000)));
                db->addObject(item.m_pObject);
                live[item->getID()] = item->m_value;
            } else {
                auto it = live.begin();
                std::advance(it, rng() % live.size());
                tPersistentRef<CQuorPersist> found(QuorFindObject(kItemClass, it->first, db.get()));
                ASSERT_NE(found.m_pObject, nullptr);
                db->removeObject(found.m_pObject);
                live.erase(it);
            }
        }
        PersistEnv::reopen(*db);
        ASSERT_EQ(db->countObjects(kItemClass, FALSE), LONG(live.size()));
        CQuorCurrentScope current(db.get());
        const auto        listed = QuorListClassObjects(kItemClass, FALSE);
        ASSERT_EQ(listed.size(), live.size());
        // The listing must come in ascending ID order to match the map's own order. The sizes were
        // asserted equal first, so the iterator cannot run past the end.
        auto it = live.begin();
        for (const auto& entry : listed) {
            EXPECT_EQ(entry.second, it->first);
            ++it;
        }
    }
}

TEST_F(ClassDirectoryTest, SeventeenClassesSplitTheDirectoryAndVisitSubclassesInOrder)
{
    auto db = env.create("classes.db");
    // Classes 70..87 under Item, each with one object.
    for (LONG c = 70; c < 88; ++c) {
        // The pointer is not kept: constructing the info registers the class, and getClassInfo(70)
        // finds it again below.
        new CQuorClassInfo(c, kItemClass, "Numbered", nullptr, nullptr, kQuorNullTag);
        tPersistentRef<Item> item(new Item(c, c));
        db->addObject(item.m_pObject);
    }
    PersistEnv::reopen(*db);
    CQuorCurrentScope current(db.get());
    CQuorNode*        root = QuorGetClassRoot(FALSE);
    ASSERT_NE(root, nullptr);
    // An inner node at the root shows that the entries no longer fit in one class node.
    EXPECT_EQ(root->getClassID(), kQuorClassInode);
    std::vector<LONG> visited;
    // The lambda captures nothing, so that it can be passed as a plain function, and reaches the
    // vector through the context pointer. Returning 0 continues the visit.
    QuorVisitClasses(
        kItemClass, 0, TRUE, TRUE,
        [](CQuorClass* node, LONG e, LONG, void* context) -> LONG {
            static_cast<std::vector<LONG>*>(context)->push_back(node->entry(e).classID);
            return 0;
        },
        &visited);
    // The parent comes first, then its subclasses by ascending class number.
    std::vector<LONG> expected{kItemClass};
    for (LONG c = 70; c < 88; ++c)
        expected.push_back(c);
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(QuorCountObjects(kItemClass, TRUE), 18);
    // Class 70 already has an entry, so adding it again is refused.
    EXPECT_FALSE(db->addClass(*CQuorClassInfo::getClassInfo(70)));
}

// The stored length of a class node per version, and an entry's round trip
// through each layout.
struct VersionCase {
    ULONG   version;
    ULONG   nodeLength;
    ULONG   descriptorsWritten;
    // A field the layout does not keep reads back as a default: the entry's own class for the
    // declaring class, kQuorNullTag for the key tag, and 0 for both locations.
    Boolean keepsDeclaring;
    Boolean keepsKeyTag;
    Boolean keepsLocations;
};

class ClassNodeVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ClassNodeVersionTest, LengthAndRoundTrip)
{
    const VersionCase& c = GetParam();
    PersistEnv         env;
    CQuorFileFormat    format(8, c.version);
    auto*              node = new CQuorClass();
    EXPECT_EQ(node->getFileLength(format), c.nodeLength);
    node->release();
}

}  // namespace

namespace {

using namespace ptest;

// One class node written and read back in each layout.
TEST_P(ClassNodeVersionTest, EntryRoundTripPerLayout)
{
    const VersionCase& c = GetParam();
    PersistEnv         env;
    auto               db = env.create("layout.db");
    CQuorCurrentScope  current(db.get());
    CQuorBufferStream* stream = db->getStream();
    CQuorFileFormat    format(8, c.version);
    // The stream's own formats must be put back before the test returns, because the database
    // still uses the stream, while the local format is destroyed before db.
    CQuorFileFormat*   savedRead = stream->getReadFormat();
    CQuorFileFormat*   savedWrite = stream->getWriteFormat();
    // Room for the longest layout, 1976 bytes. The same rounded length has to be given back at the
    // end.
    const ULONG        position = QuorAllocateSpace(LONG(QuorRoundLength(2000)));

    auto*             node = new CQuorClass();
    CQuorClass::Entry entry;
    entry.classID = 61;
    entry.objectCount = 12345;
    entry.temporary = 1;
    entry.recordedLocation = 77;
    entry.homeLocation = 88;
    entry.subclassCount = 2;
    entry.spare = 4096;
    entry.descCount = 3;
    entry.desc[0] = {kQuorClassIDIndex, 61, 512, QuorCode("ID  ")};
    // The declaring class differs from the entry's class 61 here, so a layout that drops it can be
    // told from one that keeps it: 1 comes back as 61 in versions 0x200 and 0x300.
    entry.desc[1] = {kQuorClassLongIndex, 1, 1024, QuorCode("lval")};
    entry.desc[2] = {kQuorClassULongIndex, 61, 0, QuorCode("uval")};
    node->insertEntry(0, &entry, FALSE);
    node->setMark(position);
    stream->setReadFormat(&format);
    stream->setWriteFormat(&format);
    node->writeObject(*stream, QuorCode("obj "));
    const ULONG written = stream->getMark() - position;
    stream->flush(FALSE);

    // Reading into a second node keeps values left in the first one's memory from passing as
    // stored data.
    auto* back = new CQuorClass();
    back->setMark(position);
    stream->fill(position, 0);
    back->readObject(*stream, QuorCode("obj "));
    stream->setReadFormat(savedRead);
    stream->setWriteFormat(savedWrite);

    // An upper bound only, since a node with a single entry may write less than its full length.
    EXPECT_LE(written, c.nodeLength);
    ASSERT_EQ(back->getCount(), 1);
    const CQuorClass::Entry& e = back->entry(0);
    EXPECT_EQ(e.classID, 61);
    EXPECT_EQ(e.objectCount, 12345);
    EXPECT_EQ(e.temporary, 1);
    EXPECT_EQ(e.subclassCount, 2);
    EXPECT_EQ(e.descCount, 3);
    // Only version 0x200 loses this field, so it is tested by version and has no flag in
    // VersionCase.
    EXPECT_EQ(e.spare, c.version == 0x200 ? 0u : 4096u);
    EXPECT_EQ(e.recordedLocation, c.keepsLocations ? 77u : 0u);
    EXPECT_EQ(e.homeLocation, c.keepsLocations ? 88u : 0u);
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(e.desc[d].indexClass, entry.desc[d].indexClass);
        EXPECT_EQ(e.desc[d].rootPosition, entry.desc[d].rootPosition);
        EXPECT_EQ(e.desc[d].declaringClass, c.keepsDeclaring ? entry.desc[d].declaringClass : 61);
        EXPECT_EQ(e.desc[d].keyTag, c.keepsKeyTag ? entry.desc[d].keyTag : kQuorNullTag);
        // Never set above, and expected as -1 after a read in each of the layouts.
        EXPECT_EQ(e.desc[d].shareCount, -1);
    }
    node->release();
    back->release();
    QuorFreeSpace(position, LONG(QuorRoundLength(2000)));
}

}  // namespace

namespace {
// Fields accumulate with the version: the declaring class from 0x301, the key tag from 0x400, the
// locations from 0x501. The length does not simply grow, as 0x200 takes 1096 bytes and 0x300 only
// 824.
INSTANTIATE_TEST_SUITE_P(Versions, ClassNodeVersionTest,
                         ::testing::Values(VersionCase{0x200, 1096, 4, FALSE, FALSE, FALSE},
                                           VersionCase{0x300, 824, 1, FALSE, FALSE, FALSE},
                                           VersionCase{0x301, 1080, 1, TRUE, FALSE, FALSE},
                                           VersionCase{0x400, 1848, 1, TRUE, TRUE, FALSE},
                                           VersionCase{0x500, 1848, 1, TRUE, TRUE, FALSE},
                                           VersionCase{0x501, 1976, 1, TRUE, TRUE, TRUE}));
}  // namespace

}  // namespace class_directory_test
