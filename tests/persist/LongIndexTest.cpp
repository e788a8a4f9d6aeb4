#include <cstdint>
#include <vector>

#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorClassDirectory.h"
#include "lib/objectdb/CQuorCompoundSelect.h"
#include "lib/objectdb/CQuorLongIndex.h"
#include "lib/objectdb/QuorSearchContext.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace long_index_test {

namespace {

using namespace ptest;

constexpr LONG kLongKeyed = 64;   // long index on 'lval'
constexpr LONG kULongKeyed = 65;  // unsigned-long index on 'lval'
constexpr LONG kKeyedChild = 66;  // inherits the long index of 64
constexpr LONG kBareChild = 68;   // inherits it, but has no 'lval'

// An object of a class under the indexed one that does not have the
// indexed field.
class Bare final : public Item {
public:
    Bare() : Item(kBareChild) {}
    Boolean getValue(ULONG tag, ULONG type, CQuorValue& out) const override
    {
        return tag == kValueTag ? FALSE : Item::getValue(tag, type, out);
    }
};

class LongIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* a = new CQuorClassInfo(
            kLongKeyed, kQuorClassPersist, "LongKeyed",
            []() -> CQuorPersist* { return new Item(kLongKeyed); }, nullptr, kQuorNullTag);
        new CQuorClassInfo(
            kKeyedChild, kLongKeyed, "KeyedChild",
            []() -> CQuorPersist* { return new Item(kKeyedChild); }, nullptr, kQuorNullTag);
        new CQuorClassInfo(
            kBareChild, kLongKeyed, "BareChild", []() -> CQuorPersist* { return new Bare; }, nullptr,
            kQuorNullTag);
        a->addIndex(kQuorClassLongIndex, kValueTag, kLongKeyed, TRUE);
        auto* u = new CQuorClassInfo(
            kULongKeyed, kQuorClassPersist, "ULongKeyed",
            []() -> CQuorPersist* { return new Item(kULongKeyed); }, nullptr, kQuorNullTag);
        u->addIndex(kQuorClassULongIndex, kValueTag, kULongKeyed, FALSE);
    }

    void add(LONG classID, LONG value)
    {
        tPersistentRef<Item> item(new Item(classID, value));
        db->addObject(item.m_pObject);
    }
    // The values of the objects a select finds, in the order the find answers
    // them: backwards from the entry the search lands on, then forwards.
    std::vector<LONG> query(LONG classID, CQuorSelect& select, ULONG mask, Boolean withSubclasses = FALSE)
    {
        select.fMask = mask;
        CQuorCurrentScope current(db.get());
        std::vector<LONG> values;
        for (CQuorPersist* object : QuorSelectObjects(classID, &select, withSubclasses)) {
            values.push_back(static_cast<Item*>(object)->m_value);
            object->release();
        }
        return values;
    }

    PersistEnv                     env;
    std::unique_ptr<DatabaseCLASS> db = env.create("keys.db");
};

struct MaskCase {
    ULONG             mask;
    std::vector<LONG> expected;
};

TEST_F(LongIndexTest, SignedKeysAndMasks)
{
    for (LONG v : {7, -5, 0})
        add(kLongKeyed, v);
    PersistEnv::reopen(*db);
    CQuorLongSelect key(kValueTag, 0);
    const MaskCase  cases[] = {{1, {-5}}, {2, {0}}, {4, {7}}, {6, {7, 0}}, {3, {-5, 0}}, {7, {-5, 0, 7}}};
    for (const MaskCase& c : cases)
        EXPECT_EQ(query(kLongKeyed, key, c.mask), c.expected) << "mask " << c.mask;
}

TEST_F(LongIndexTest, UnsignedKeysOrderAllOnesLast)
{
    for (LONG v : {-1, 1, 0})
        add(kULongKeyed, v);
    for (LONG v : {-1, 1, 0})
        add(kLongKeyed, v);
    PersistEnv::reopen(*db);
    CQuorULongSelect above(kValueTag, 1);
    EXPECT_EQ(query(kULongKeyed, above, 4), std::vector<LONG>{-1});
    CQuorULongSelect all(kValueTag, 0);
    EXPECT_EQ(query(kULongKeyed, all, 7), (std::vector<LONG>{0, 1, -1}));
    CQuorLongSelect signedAll(kValueTag, 0);
    EXPECT_EQ(query(kLongKeyed, signedAll, 7), (std::vector<LONG>{-1, 0, 1}));
}

// A find walks backwards from the entry the search lands on, then forwards
// from the one after it, crossing leaves both ways; a single-result find
// answers the entry the search lands on.
TEST_F(LongIndexTest, AFindWalksBackFromWhereTheSearchLandsThenForward)
{
    for (LONG v = 10; v <= 50; v += 10)
        add(kLongKeyed, v);
    PersistEnv::reopen(*db);
    CQuorLongSelect atLeast20(kValueTag, 20);
    EXPECT_EQ(query(kLongKeyed, atLeast20, 6), (std::vector<LONG>{50, 40, 30, 20}));
    tPersistentRef<Item> first(static_cast<Item*>(db->findObject(kLongKeyed, &atLeast20, FALSE, 0, 0, -1)));
    ASSERT_NE(first.m_pObject, nullptr);
    EXPECT_EQ(first->m_value, 50);

    // Four leaves: 1-32, 33-64, 65-96, 97-100. The search for "at least 20"
    // lands on 32, the last entry of the first leaf; the one for "at least
    // 40" on 97, the first of the last leaf. The run goes back from there,
    // across leaves, then forwards.
    db = env.create("leaves.db");
    for (LONG v = 1; v <= 100; ++v)
        add(kLongKeyed, v);
    PersistEnv::reopen(*db);
    const auto run = [](LONG from, LONG down, LONG up) {
        std::vector<LONG> values;
        for (LONG v = from; v >= down; --v)
            values.push_back(v);
        for (LONG v = from + 1; v <= up; ++v)
            values.push_back(v);
        return values;
    };
    EXPECT_EQ(query(kLongKeyed, atLeast20, 6), run(32, 20, 100));
    CQuorLongSelect atLeast40(kValueTag, 40);
    EXPECT_EQ(query(kLongKeyed, atLeast40, 6), run(97, 40, 100));
}

// A run walked under a small budget: the objects loaded on the way back
// make purges, which must leave the leaf the walk forwards starts from.
TEST_F(LongIndexTest, AFindUnderASmallBudgetWalksTheWholeRun)
{
    for (LONG v = 1; v <= 100; ++v)
        add(kLongKeyed, v);
    PersistEnv::reopen(*db);
    CQuorLongSelect atLeast40(kValueTag, 40);
    atLeast40.fMask = 6;
    static std::vector<LONG> seen;
    seen.clear();
    const QuorFindCallback visit = [](CQuorNode* node, LONG i, SHORT, QuorObjectList*) -> LONG {
        seen.push_back(static_cast<Item*>(node->getObject(i))->m_value);
        return 0;
    };
    {
        const LLONG             room = gQuorMemTotal + gQuorMemReserve + 8 * LLONG(sizeof(Item));
        CQuorGlobalScope<LLONG> budget(gQuorMemBudget, room);
        EXPECT_EQ(db->findObject(kLongKeyed, &atLeast40, FALSE, visit, nullptr, 0), nullptr);
    }
    std::vector<LONG> expected;
    for (LONG v = 97; v >= 40; --v)
        expected.push_back(v);
    expected.insert(expected.end(), {98, 99, 100});
    EXPECT_EQ(seen, expected);
}

// An object without the indexed field is left out of that index, not
// filed under key 0; its class's ID index still holds it.
TEST_F(LongIndexTest, AnObjectWithoutTheFieldIsLeftOutOfTheIndex)
{
    add(kLongKeyed, 0);
    QuorID bareID = 0;
    {
        tPersistentRef<Bare> bare(new Bare);
        db->addObject(bare.m_pObject);
        bareID = bare->getID();
    }
    add(kLongKeyed, 3);
    PersistEnv::reopen(*db);
    CQuorLongSelect key(kValueTag, 0);
    EXPECT_EQ(query(kLongKeyed, key, 2, TRUE), std::vector<LONG>{0});
    EXPECT_EQ(query(kLongKeyed, key, 7, TRUE), (std::vector<LONG>{0, 3}));
    EXPECT_EQ(db->countObjects(kBareChild, FALSE), 1);
    {
        tPersistentRef<CQuorPersist> found(QuorFindObject(kBareChild, bareID, db.get()));
        ASSERT_NE(found.m_pObject, nullptr);
        db->removeObject(found.m_pObject);
    }
    PersistEnv::reopen(*db);
    EXPECT_EQ(db->countObjects(kBareChild, FALSE), 0);
    EXPECT_EQ(query(kLongKeyed, key, 7, TRUE), (std::vector<LONG>{0, 3}));
}

TEST_F(LongIndexTest, InheritedIndexIsSharedAndFollowsRemovals)
{
    add(kLongKeyed, 10);
    add(kKeyedChild, 20);
    add(kKeyedChild, 5);
    PersistEnv::reopen(*db);
    CQuorLongSelect key(kValueTag, 0);
    EXPECT_EQ(query(kLongKeyed, key, 7, FALSE), std::vector<LONG>{10});
    EXPECT_EQ(query(kKeyedChild, key, 7, FALSE), (std::vector<LONG>{5, 20}));
    // The shared tree is searched once for the class and its subclasses.
    EXPECT_EQ(query(kLongKeyed, key, 7, TRUE), (std::vector<LONG>{5, 10, 20}));
    {
        CQuorLongSelect              twenty(kValueTag, 20);
        tPersistentRef<CQuorPersist> found(db->findObject(kKeyedChild, &twenty, FALSE, 0, 0, -1));
        ASSERT_NE(found.m_pObject, nullptr);
        db->removeObject(found.m_pObject);
    }
    PersistEnv::reopen(*db);
    EXPECT_EQ(query(kLongKeyed, key, 7, TRUE), (std::vector<LONG>{5, 10}));
}

TEST_F(LongIndexTest, ManyKeysStayOrderedThroughSplits)
{
    std::vector<LONG> expected;
    for (LONG i = 0; i < 3000; ++i) {
        const LONG v = (i * 7919) % 3001 - 1500;
        add(kLongKeyed, v);
        expected.push_back(v);
    }
    std::sort(expected.begin(), expected.end());
    PersistEnv::reopen(*db);
    CQuorLongSelect         key(kValueTag, 0);
    const std::vector<LONG> got = query(kLongKeyed, key, 7);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], expected[i]) << "at " << i << " found at " << (std::find(got.begin(), got.end(), expected[i]) - got.begin()) << " next " << got[i + 1] << " " << got[i + 2];
    const CQuorFileFormat format(8, 0x501);
    CQuorLongIndex        node;
    EXPECT_EQ(node.getFileLength(format), 8u + 32u * 8u);
}

}  // namespace

namespace {

using namespace ptest;

// "ncsp" of a long index keyed 'lval': entries are ordered by the key, then
// by ID, so an "AND " of both is served whole.
TEST(LongIndexKey, ServesTheKeyThenTheID)
{
    PersistEnv              env;
    CQuorGlobalScope<ULONG> key(gQuorKeyTag, kValueTag);
    auto                    serve = [](CQuorSelect* select) {
        return LONG(reinterpret_cast<std::uintptr_t>(QuorLongIndexKey(QuorCode("ncsp"), select, nullptr)));
    };
    CQuorLongSelect onKey(kValueTag, 3);
    CQuorLongSelect elsewhere(QuorCode("othr"), 3);
    CQuorAndSelect  keyThenID(new CQuorLongSelect(kValueTag, 3));
    keyThenID.insertSelect(new CQuorIDSelect(9), CQuorCompoundSelect::kAppend);
    CQuorAndSelect idThenKey(new CQuorIDSelect(9));
    idThenKey.insertSelect(new CQuorLongSelect(kValueTag, 3), CQuorCompoundSelect::kAppend);
    CQuorAndSelect idAlone(new CQuorIDSelect(9));
    EXPECT_EQ(serve(nullptr), 1);
    EXPECT_EQ(serve(&onKey), 1);
    EXPECT_EQ(serve(&elsewhere), 0);
    EXPECT_EQ(serve(&keyThenID), 2);
    EXPECT_EQ(serve(&idThenKey), 2);  // reordered: the key first
    EXPECT_EQ(idThenKey.getSelect(0)->getTag(), kValueTag);
    EXPECT_EQ(serve(&idAlone), 0);
}

}  // namespace

}  // namespace long_index_test
