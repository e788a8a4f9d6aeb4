#include <vector>

#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorIDIndex.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/QuorSearchContext.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace purge_test {

namespace {

using namespace ptest;

constexpr LONG kCountedClass = 67;  // parent 1

// An item that counts the instances alive, so that a test sees how many
// objects a purge left in memory.
class Counted final : public Item {
public:
    Counted() : Item(kCountedClass) { ++live; }
    ~Counted() override { --live; }
    static inline int live = 0;
};

class PurgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        new CQuorClassInfo(
            kCountedClass, kQuorClassPersist, "Counted", []() -> CQuorPersist* { return new Counted; }, nullptr,
            kQuorNullTag);
        Counted::live = 0;
    }

    // Adds count clean objects, held by the database's cache only.
    void addCommitted(int count)
    {
        for (int i = 0; i < count; ++i) {
            tPersistentRef<Counted> item(new Counted);
            db->addObject(item.m_pObject);
        }
        ASSERT_TRUE(db->commit());
    }

    // The root of the class's ID index, held by the caller.
    CQuorPtr idRoot()
    {
        CQuorCurrentScope      current(db.get());
        LONG                   e = 0;
        CQuorPtr               node = QuorFindClassEntry(kCountedClass, e, FALSE);
        CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassIDIndex);
        CQuorGlobalScope<LONG> indexed(gQuorIndexedClass, kCountedClass);
        return CQuorPtr(static_cast<CQuorClass*>(node.get())->getIndexRoot(e, 0, FALSE));
    }

    PersistEnv                     env;
    std::unique_ptr<DatabaseCLASS> db = env.create("purge.db");
};

// Which entries of a leaf hold their object.
std::vector<bool> loaded(const CQuorIDIndex& leaf)
{
    std::vector<bool> answer;
    for (LONG i = 0; i < leaf.getCount(); ++i)
        answer.push_back(leaf.entry(i).object != nullptr);
    return answer;
}

TEST_F(PurgeTest, APurgeOfEverythingAsksEveryChildOfAnInnerNode)
{
    for (int children : {2, 3, 4, 5, 6, 32}) {
        SCOPED_TRACE(children);
        db = env.create("purge" + std::to_string(children) + ".db");
        addCommitted(32 * children);  // full leaves, one beside the other
        ASSERT_EQ(Counted::live, 32 * children);
        LLONG request = LLONG(1) << 40;
        db->purge(request);
        EXPECT_EQ(Counted::live, 0);
    }
}

// Under a budget with room for a few objects, every object of the third
// child of the root can be loaded in turn: purges reach it and make room.
TEST_F(PurgeTest, ASmallBudgetLetsEveryObjectBeLoadedInTurn)
{
    addCommitted(3000);  // the root's children hold 1,024, 1,024 and 952
    PersistEnv::reopen(*db);
    for (QuorID id : {1u, 1500u, 2100u})  // the nodes on the way in memory
        tPersistentRef<CQuorPersist> found(QuorFindObject(kCountedClass, id, db.get()));
    const LLONG             room = gQuorMemTotal + gQuorMemReserve + 16 * LLONG(sizeof(Counted));
    CQuorGlobalScope<LLONG> budget(gQuorMemBudget, room);
    for (QuorID id = 2049; id <= 3000; ++id) {
        tPersistentRef<CQuorPersist> found;
        ASSERT_NO_THROW(found.m_pObject = QuorFindObject(kCountedClass, id, db.get())) << id;
        ASSERT_NE(found.m_pObject, nullptr) << id;
    }
    EXPECT_LE(gQuorMemTotal, gQuorMemBudget);
}

TEST_F(PurgeTest, ALeafResumesItsRoundRobinWhereThePassStopped)
{
    addCommitted(5);
    CQuorPtr root = idRoot();
    auto*    leaf = dynamic_cast<CQuorIDIndex*>(root.get());
    ASSERT_NE(leaf, nullptr);
    const auto purgeALittle = [&] {
        CQuorGlobalScope<LLONG> start(gQuorPurgeStartTotal, gQuorMemTotal);
        LLONG                   request = 2 * LLONG(sizeof(Counted)) - 1;  // met by the second object dropped
        EXPECT_FALSE(leaf->purgeObject(request));
    };
    purgeALittle();
    EXPECT_EQ(loaded(*leaf), (std::vector<bool>{false, false, true, true, true}));
    for (LONG i = 0; i < 2; ++i)
        tPersistentRef<CQuorPersist> again(QuorFindObject(kCountedClass, leaf->entry(i).id, db.get()));
    EXPECT_EQ(loaded(*leaf), (std::vector<bool>{true, true, true, true, true}));
    purgeALittle();  // starts on the entry where the first pass stopped
    EXPECT_EQ(loaded(*leaf), (std::vector<bool>{true, false, false, true, true}));
}

}  // namespace

}  // namespace purge_test
