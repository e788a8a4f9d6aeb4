/*
 * Plays the same random adds and erases on the table and on a std::map, and stops at the first
 * step where the two disagree. A key is a database address paired with an id, and the value is a
 * count. The test parameter seeds the generator, so a failing run can be repeated exactly.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

#include "lib/objectdb/CQuorLoadedTable.h"

namespace {

// The result serves only as half of a key and must not be dereferenced, since no CQuorDatabase
// lives behind it. n must be 0 to 2.
const CQuorDatabase* fakeDatabase(int n)
{
    static char databases[3];
    return reinterpret_cast<const CQuorDatabase*>(&databases[n]);
}

// Random adds and erases over few keys in a table that starts tiny: runs
// wrap around its end, grow, and shift back on erase; every key answers what
// a plain map holds after every step.
class LoadedTableTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(LoadedTableTest, AnswersWhatAMapHoldsThroughAddsErasesAndGrowth)
{
    std::mt19937                                            rng(GetParam());
    CQuorLoadedTable                                        table(2);
    std::map<std::pair<const CQuorDatabase*, QuorID>, LONG> reference;
    for (int step = 0; step < 20000; ++step) {
        const CQuorDatabase* db = fakeDatabase(int(rng() % 3));
        // Ids run from 256 to 279, so three databases give at most 72 live keys, far above the
        // starting size of 2.
        const auto           id = QuorID(256 + rng() % 24);
        if (rng() % 3 != 0) {
            CQuorLoaded& slot = table.findOrAdd(db, id);
            // The count is new at every step and never 0, so a slot that kept an old value shows
            // up.
            slot.count = LONG(step + 1);
            reference[{db, id}] = LONG(step + 1);
        } else if (CQuorLoaded* slot = table.find(db, id); slot != nullptr) {
            table.erase(*slot);
            reference.erase({db, id});
        }
        ASSERT_EQ(table.size(), reference.size());
        for (int d = 0; d < 3; ++d)
            for (QuorID k = 256; k < 280; ++k) {
                const auto         it = reference.find({fakeDatabase(d), k});
                const CQuorLoaded* slot = table.find(fakeDatabase(d), k);
                ASSERT_EQ(slot != nullptr, it != reference.end()) << "step " << step << " id " << k;
                if (slot != nullptr) {
                    ASSERT_EQ(slot->count, it->second);
                }
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LoadedTableTest, ::testing::Values(1U, 2U, 3U),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
