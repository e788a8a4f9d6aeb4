#include <fstream>
#include <string>
#include <vector>

#include "fuzz/ClassDirectoryWalk.h"
#include "lib/persist/StashTestCLASS.h"
#include "lib/objectdb/CQuorInode.h"
#include "tests/support/DbTestSupport.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace stored_links_test {

// Files whose stored links name the wrong class of node, or lead back to a
// node or class already met: each is a corrupt file to every walk.
namespace {

using namespace ptest;

constexpr LONG kIndexedClass = 70;  // an Item with a long index on 'lval'
constexpr int  kObjects = 40;       // more than a leaf holds: the ID index gets an inner root

class StoredLinksTest : public ::testing::Test {
public:
    void SetUp() override
    {
        RegisterItemClasses();
        auto* info = new CQuorClassInfo(
            kIndexedClass, kQuorClassPersist, "Indexed",
            []() -> CQuorPersist* { return new Item(kIndexedClass); }, nullptr,
            kQuorNullTag);
        info->addIndex(kQuorClassLongIndex, kValueTag, kIndexedClass, FALSE);
        for (int i = 0; i < kObjects; ++i) {
            for (LONG classID : {kItemClass, kSubItemClass, kOtherClass, kIndexedClass}) {
                tPersistentRef<Item> item(new Item(classID, i));
                db->addObject(item.m_pObject);
            }
        }
        tPersistentRef<PersistentListCLASS> list(PersistentListCLASS::Create());
        db->addObject(list.m_pObject);
        tPersistentRef<Item> element(new Item(kItemClass, 99));
        db->addObject(element.m_pObject);
        list->GetStashList().Add(element.m_pObject);
        ASSERT_TRUE(db->commit());
    }

    // The class node and position of a class's entry.
    static CQuorClass* entryOf(LONG classID, LONG& e, CQuorPtr& hold)
    {
        hold = QuorFindClassEntry(classID, e, FALSE);
        return static_cast<CQuorClass*>(hold.get());
    }

    // Commits what the test changed, closes the file and runs the fuzz
    // harness's walk on it.
    SHORT commitAndWalk()
    {
        EXPECT_TRUE(db->commit());
        EXPECT_EQ(db->close(FALSE), noErr);
        return classdirwalk::walkFile(file);
    }

    PersistEnv                     env;
    std::string                    file = env.path("links.hdb");
    std::unique_ptr<DatabaseCLASS> db = env.create("links.hdb");
};

// An untouched file walks cleanly: the cases below fail for their one change.
TEST_F(StoredLinksTest, TheUntouchedFileWalksCleanly)
{
    EXPECT_EQ(commitAndWalk(), noErr);
}

// A tree's leaf class named by the file must be an index node class.
struct ClassCase {
    const char* name;
    LONG        descriptor;  // the descriptor of kIndexedClass changed
    LONG        indexClass;
};

void PrintTo(const ClassCase& c, std::ostream* os)
{
    *os << c.name;
}

const ClassCase kClassCases[] = {
    {"RecordClassAsIndex", 1, kStashTestClass},
    {"QueryClassAsIndex", 1, -9},
    {"DirectoryNodeAsIndex", 1, kQuorClassDirectory},
    {"FreeListNodeAsIndex", 1, kQuorClassFreeList},
    {"InnerNodeAsIndex", 1, kQuorClassInode},
    {"UnknownClassAsIndex", 1, 99},
    {"LongIndexAsIDIndex", 0, kQuorClassLongIndex},
};

class NodeClassTest : public StoredLinksTest, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(NodeClassTest, WrongIndexClassIsCorrupt)
{
    {
        CQuorCurrentScope current(db.get());
        LONG              e = 0;
        CQuorPtr          hold;
        CQuorClass*       node = entryOf(kIndexedClass, e, hold);
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->entry(e).descCount, 2);
        node->entry(e).desc[GetParam().descriptor].indexClass = GetParam().indexClass;
        node->setDirty(CQuorPersist::kChanged);
    }
    EXPECT_EQ(commitAndWalk(), kQuorErrNotDatabase);
}

INSTANTIATE_TEST_SUITE_P(Classes, NodeClassTest, ::testing::ValuesIn(kClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoredLinksTest, PartReferenceToARecordClassIsCorrupt)
{
    PersistEnv::reopen(*db);
    {
        CQuorCurrentScope current(db.get());
        const auto        lists = QuorListClassObjects(kPersistentListClass, FALSE);
        ASSERT_EQ(lists.size(), 1u);
        tPersistentRef<PersistentListCLASS> list(
            static_cast<PersistentListCLASS*>(QuorFindObject(kPersistentListClass, lists[0].second, db.get())));
        ASSERT_NE(list.m_pObject, nullptr);
        list->GetStashList().GetPartRef().setTarget(kStashTestClass, kQuorNullTag);
    }
    EXPECT_EQ(commitAndWalk(), kQuorErrNotDatabase);
}

// A class met twice in one walk: listed under itself, under two parents, or
// twice under one.
struct SubclassCase {
    const char* name;
    LONG        parent;
    LONG        listed;
};

void PrintTo(const SubclassCase& c, std::ostream* os)
{
    *os << c.name;
}

const SubclassCase kSubclassCases[] = {
    {"ListedUnderItself", kItemClass, kItemClass},
    {"ListedUnderItsSubclass", kSubItemClass, kItemClass},
    {"ListedUnderTwoParents", kOtherClass, kSubItemClass},
    {"ListedTwiceUnderOneParent", kItemClass, kSubItemClass},
};

class SubclassLinkTest : public StoredLinksTest, public ::testing::WithParamInterface<SubclassCase> {};

TEST_P(SubclassLinkTest, ClassMetTwiceIsCorrupt)
{
    {
        CQuorCurrentScope current(db.get());
        LONG              e = 0;
        CQuorPtr          hold;
        CQuorClass*       node = entryOf(GetParam().parent, e, hold);
        ASSERT_NE(node, nullptr);
        QuorAddSubclass(*node, e, GetParam().listed);
    }
    EXPECT_EQ(commitAndWalk(), kQuorErrNotDatabase);
}

INSTANTIATE_TEST_SUITE_P(Lists, SubclassLinkTest, ::testing::ValuesIn(kSubclassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the classes a walk visits; stops it after a bound so that a walk
// that would repeat for ever ends.
LONG countVisits(CQuorClass*, LONG, LONG, void* context)
{
    return ++*static_cast<LONG*>(context) >= 100000 ? 1 : 0;
}

// A class listed twice under itself doubles the walk at every level; the
// walk ends at the first repeat instead.
TEST_F(StoredLinksTest, ClassListedTwiceUnderItselfEndsTheWalkAtOnce)
{
    {
        CQuorCurrentScope current(db.get());
        LONG              e = 0;
        CQuorPtr          hold;
        CQuorClass*       node = entryOf(kSubItemClass, e, hold);
        QuorAddSubclass(*node, e, kSubItemClass);
        QuorAddSubclass(*node, e, kSubItemClass);
    }
    PersistEnv::reopen(*db);
    CQuorCurrentScope current(db.get());
    LONG              visits = 0;
    std::string       text;
    EXPECT_EQ(dbtest::raisedCode([&] { QuorVisitClasses(kItemClass, 0, TRUE, TRUE, countVisits, &visits); }, &text),
              kQuorErrNotDatabase);
    EXPECT_LE(visits, 2);
    EXPECT_NE(text.find("subclass list class"), std::string::npos) << text;
}

// Rewrites 4 bytes of the closed file, big-endian.
void patchPosition(const std::string& file, ULONG offset, ULONG value)
{
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(offset);
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    f.write(bytes, 4);
}

// Where the second child entry of the ID index's inner root leads instead
// of its own leaf.
using ChildTarget = ULONG(ULONG root, ULONG firstChild, ULONG directory);

struct ChildCase {
    const char*  name;
    ChildTarget* target;
};

void PrintTo(const ChildCase& c, std::ostream* os)
{
    *os << c.name;
}

const ChildCase kChildCases[] = {
    {"SharedWithTheFirstChild", [](ULONG, ULONG first, ULONG) { return first; }},
    {"TheRootItself", [](ULONG root, ULONG, ULONG) { return root; }},
    {"ANodeOfTheClassDirectory", [](ULONG, ULONG, ULONG directory) { return directory; }},
};

class ChildLinkTest : public StoredLinksTest, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(ChildLinkTest, NodeReachedTwiceIsCorrupt)
{
    ULONG root = 0;
    ULONG first = 0;
    {
        CQuorCurrentScope      current(db.get());
        LONG                   e = 0;
        CQuorPtr               hold;
        CQuorClass*            node = entryOf(kItemClass, e, hold);
        CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassIDIndex);
        CQuorNode*             ids = node->getIndexRoot(e, 0, FALSE);
        ASSERT_NE(ids, nullptr);
        ASSERT_FALSE(ids->isLeaf());
        ASSERT_EQ(ids->getCount(), 2);
        root = ids->getMark();
        first = ids->getObject(0)->getMark();
    }
    const ULONG directory = db->getClassRootPosition();
    ASSERT_EQ(db->close(FALSE), noErr);
    // Inner node record: flags 2, version 4, count 2, then the child positions.
    patchPosition(file, root + 8 + 4, GetParam().target(root, first, directory));
    EXPECT_EQ(classdirwalk::walkFile(file), kQuorErrNotDatabase);
    // The same through the class's object list alone.
    ASSERT_EQ(db->open(kQuorAccessBoth, FALSE), noErr);
    CQuorCurrentScope current(db.get());
    std::string       text;
    EXPECT_EQ(dbtest::raisedCode([&] { (void)QuorListClassObjects(kItemClass, FALSE); }, &text), kQuorErrNotDatabase)
        << text;
}

INSTANTIATE_TEST_SUITE_P(Children, ChildLinkTest, ::testing::ValuesIn(kChildCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace stored_links_test
