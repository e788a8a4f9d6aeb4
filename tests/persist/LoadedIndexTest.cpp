/*
 * Drives one database through 400 random operations per seed and checks the index of loaded
 * objects against two references. The first is a set of tuples gathered by walking the in-memory
 * nodes of each class's ID index tree; the second is a pair of plain sets, live and committed,
 * that the test updates alongside the database. Both sides of the tree comparison become ordered
 * sets, so listing order does not matter. The comparison follows each operation directly, before
 * the finds for deleted keys.
 */
#include <algorithm>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorIDIndex.h"
#include "lib/objectdb/CQuorInode.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/QuorSearchContext.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace loaded_index_test {

// The index of loaded objects against the ID index trees it mirrors.
namespace {

using namespace ptest;

using Loaded = std::tuple<LONG, QuorID, CQuorPersist*>;

// The random adds index this list with rng() % 2 and loadedInTrees walks it, so a change in its
// length must also reach that modulus.
constexpr LONG kClasses[] = {kItemClass, kOtherClass};

// The objects the loaded leaves of a node's subtree hold (nodes that are not
// loaded hold none).
void collect(CQuorNode* node, LONG classID, std::set<Loaded>& out)
{
    if (node->isLeaf()) {
        auto* leaf = static_cast<CQuorIDIndex*>(node);
        for (LONG i = 0; i < leaf->getCount(); ++i)
            if (CQuorPersist* object = leaf->entry(i).object)
                out.emplace(classID, leaf->entry(i).id, object);
        return;
    }
    auto* inner = static_cast<CQuorInode*>(node);
    // The walk follows child pointers already in memory and calls no find, so checking does not
    // itself load the objects being counted.
    for (LONG i = 0; i < inner->getCount(); ++i)
        if (auto* child = static_cast<CQuorInode::Entry*>(inner->getEntry(i))->child)
            collect(child, classID, out);
}

std::set<Loaded> loadedInTrees(CQuorDatabase& db)
{
    CQuorCurrentScope current(&db);
    std::set<Loaded>  out;
    for (const LONG classID : kClasses) {
        LONG     e = 0;
        CQuorPtr node = QuorFindClassEntry(classID, e, FALSE);
        // A class without an entry adds nothing to the set.
        if (node.isNull())
            continue;
        // Both globals are in place before the root is fetched and stay so through the walk; the
        // indexed class changes with each turn of the loop.
        CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassIDIndex);
        CQuorGlobalScope<LONG> indexed(gQuorIndexedClass, classID);
        if (CQuorNode* root = static_cast<CQuorClass*>(node.get())->getIndexRoot(e, 0, FALSE)) {
            CQuorPtr hold(root);
            collect(root, classID, out);
        }
    }
    return out;
}

std::set<Loaded> loadedInIndex(const CQuorDatabase& db)
{
    const auto list = QuorListLoaded(&db);
    return {list.begin(), list.end()};
}

class LoadedIndexTest : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override { RegisterItemClasses(); }
    // The budget is global, so it is put back here too, in case an exception leaves the purge step
    // early.
    void TearDown() override { gQuorMemBudget = kQuorDefaultBudget; }

    PersistEnv env;
};

// Random loads, adds, purges under a small budget, deletes, reverts, commits
// and reopenings; after each, the index holds exactly what the trees' leaves
// hold, and a find agrees with the set of live objects.
TEST_P(LoadedIndexTest, StaysInStepWithTheTrees)
{
    auto                                 db = env.create("loaded.db");
    std::mt19937                         rng(GetParam());
    // Keys pair class and ID. A key stays in gone even when a revert brings its object back.
    std::set<std::pair<LONG, QuorID>>    live;
    std::set<std::pair<LONG, QuorID>>    committed;
    std::vector<std::pair<LONG, QuorID>> gone;
    const auto                           pick = [&](const std::set<std::pair<LONG, QuorID>>& from) {
        auto it = from.begin();
        std::advance(it, rng() % from.size());
        return *it;
    };
    for (int step = 0; step < 400; ++step) {
        const unsigned op = rng() % 16;
        // With nothing live every operation becomes an add, which keeps pick from taking a
        // remainder by zero.
        if (op < 6 || live.empty()) {
            tPersistentRef<Item> item(new Item(kClasses[rng() % 2], step));
            db->addObject(item.m_pObject);
            live.emplace(item->getClassID(), item->getID());
        } else if (op < 10) {
            const auto [cls, id] = pick(live);
            tPersistentRef<CQuorPersist> found(QuorFindObject(cls, id, db.get()));
            ASSERT_NE(found.m_pObject, nullptr);
        } else if (op < 12) {
            // A purge under a small budget, with one object held through it.
            const auto [cls, id] = pick(live);
            tPersistentRef<CQuorPersist> held(QuorFindObject(cls, id, db.get()));
            gQuorMemBudget = 4096;
            LLONG bytes = 1 << 20;
            (void)db->purge(bytes);
            gQuorMemBudget = kQuorDefaultBudget;
            tPersistentRef<CQuorPersist> again(QuorFindObject(cls, id, db.get()));
            // Equal pointers show that the held instance survived the purge and that no second
            // copy was loaded.
            ASSERT_EQ(again.m_pObject, held.m_pObject);
        } else if (op == 12) {
            const auto                   key = pick(live);
            tPersistentRef<CQuorPersist> found(QuorFindObject(key.first, key.second, db.get()));
            ASSERT_NE(found.m_pObject, nullptr);
            db->removeObject(found.m_pObject);
            live.erase(key);
            gone.push_back(key);
        } else if (op == 13) {
            db->revertAll();
            // If A is committed, then A is deleted and B added, a revert leaves live as {A}; A is
            // still in gone, and the live check below skips it.
            live = committed;
        } else if (op == 14) {
            ASSERT_TRUE(db->commit());
            committed = live;
        } else {
            ASSERT_TRUE(db->commit());
            committed = live;
            ASSERT_EQ(db->close(FALSE), noErr);
            ASSERT_TRUE(loadedInIndex(*db).empty()) << "step " << step;
            ASSERT_EQ(db->open(kQuorAccessBoth, FALSE), noErr);
        }
        ASSERT_EQ(loadedInIndex(*db), loadedInTrees(*db)) << "step " << step << " op " << op;
        for (const auto& [cls, id, object] : loadedInIndex(*db)) {
            // This lookup takes no class, so an ID must be unique across both classes.
            ASSERT_EQ(QuorFindLoadedByID(db.get(), id), object) << "step " << step;
        }
        for (const auto& [cls, id] : gone)
            if (!live.count({cls, id})) {
                tPersistentRef<CQuorPersist> found(QuorFindObject(cls, id, db.get()));
                ASSERT_EQ(found.m_pObject, nullptr) << "step " << step;
                // A revert gives out its IDs again, perhaps to another class.
                const QuorID reused = id;
                // If ID 9 went from one class to the other, the find by class and ID must still
                // fail, but the lookup by ID alone may rightly answer the new object. The copy is
                // there because lambdas cannot capture structured bindings before C++20.
                if (std::none_of(live.begin(), live.end(), [&](const auto& k) { return k.second == reused; })) {
                    ASSERT_EQ(QuorFindLoadedByID(db.get(), id), nullptr) << "step " << step;
                }
            }
    }
}

// The parameter is the generator's seed, so a failing step can be replayed by running the same
// seed.
INSTANTIATE_TEST_SUITE_P(Seeds, LoadedIndexTest, ::testing::Values(1U, 7U, 42U, 2026U),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace

}  // namespace loaded_index_test
