/*
 * Checks the bisection with small arrays whose expected indexes are written out, then the answers
 * of a state that was only constructed. A lookup passes a whole record as its probe, but only the
 * key in it decides the match.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/EnableRecordCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"

// The enable state's bisection over a sorted array of records, as the
// screens' lookups use it.
namespace {

// Keys must be given in ascending order, since they are appended as they come and bisection relies
// on the order. The first id is kept apart from the key (key 10 gets 1010), so matching on the
// wrong field would fail.
VarEnAssocCLASS::RecordArray Records(const std::vector<LONG>& keys)
{
    VarEnAssocCLASS::RecordArray records(1, 0, ulDEFAULT_GROW);
    for (const LONG lKey : keys)
        EXPECT_TRUE(records.InsertLast(EnableRecordCLASS(QuorID(1000 + lKey), QuorID(lKey), TRUE)));
    return records;
}

TEST(EnableStateFindIndex, FindsAKeyByBisectionAndRejectsKeysOutsideTheArrayFirst)
{
    struct Case {
        const char*       name;
        std::vector<LONG> keys;
        LONG              lKey;
        LONG              lIndex;
    };
    const Case cases[] = {
        {"an empty array", {}, 5, -1},
        {"below the smallest", {10, 20, 30}, 9, -1},
        {"above the largest", {10, 20, 30}, 31, -1},
        {"the first", {10, 20, 30}, 10, 0},
        {"the middle", {10, 20, 30}, 20, 1},
        {"the last", {10, 20, 30}, 30, 2},
        {"a gap", {10, 20, 30, 40}, 25, -1},
        {"one record", {7}, 7, 0},
        {"negative keys order as signed numbers", {-50, -5, 3}, -5, 1},
        {"the last of an even count", {1, 2, 3, 4}, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VarEnAssocCLASS::RecordArray records = Records(c.keys);
        // The probe's 0 and FALSE differ from every stored record, which shows that they take no
        // part in the comparison.
        EXPECT_EQ(VarEnAssocCLASS::FindIndex(records, EnableRecordCLASS(0, QuorID(c.lKey), FALSE)), c.lIndex);
    }
}

TEST(EnableStateFindIndex, AClosedStateAnswersEnabledAndFindsNoRecord)
{
    // Nothing is opened or loaded here, so each query below has to fall back on its default.
    VarEnAssocCLASS state;
    EXPECT_EQ(state.LookupByClass(79, 42), nullptr);
    EXPECT_TRUE(state.IsEnabledByClass(79, 42)) << "no record: enabled";
    EXPECT_TRUE(state.IsEnabled(VarEnAssocCLASS::Index_Count, 42)) << "an index past the arrays";
    EXPECT_EQ(state.Lookup(VarEnAssocCLASS::Index_Count, 42), nullptr);
    EXPECT_EQ(state.GetFirstEnabledAssetRef(nullptr), nullptr);
    EXPECT_EQ(state.GetEnabledLocations().GetCount(), 0u) << "nothing adds enabled locations";
}

}  // namespace
