/*
 * Checks the table of event kinds and the parameter values that go with an event. One table of
 * expected rows drives the lookups of names and parameters, and a trigger must give the same
 * names. An SLEventKindCLASS object holds a parameter index: it names that parameter for a kind,
 * addresses a value in SLEventParamsCLASS, and reads and compares that value once the parameters
 * have been handed to a trigger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLEventParamsCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "tests/gamedata/BadDataRecorder.h"

namespace {

// One expected kind. The parameter names stand in index order, and their number is the expected
// parameter count.
struct KindRow {
    LONG                     lKind;
    const char*              pszName;
    std::vector<std::string> params;
};

// Kinds run from 0 to 11. The last two rows lie just outside that range and must give an empty
// name and no parameters.
const std::vector<KindRow> kKinds = {
    {0, "Mouse Click", {"XCoord", "YCoord"}},
    {1, "Mouse Double-Click", {"XCoord", "YCoord"}},
    {2, "Mouse Move", {"XCoord", "YCoord", "IsDragging", "DragObjClass", "DragObjID"}},
    {3, "Key Press", {"Key", "IsControlDown", "IsAltDown", "IsOptionDown"}},
    {4, "Roll Into", {"XCoord", "YCoord", "IsDragging", "DragObjClass", "DragObjID"}},
    {5, "Roll Out Of", {"XCoord", "YCoord", "IsDragging", "DragObjClass", "DragObjID"}},
    {6, "Drop", {"XCoord", "YCoord", "DropObjClass", "DropObjID"}},
    {7, "Timer Expiration", {"TimerID"}},
    {8, "Object Activation", {"ObjClass", "ObjID"}},
    {9, "Object Deactivation", {"ObjClass", "ObjID"}},
    {10, "SL Window Activate", {}},
    {11, "SL Window Deactivate", {}},
    {12, "", {}},
    {-1, "", {}},
};

TEST(EventKindTest, NamesCountsAndParameterNamesOfEveryKind)
{
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(row.lKind);
        EXPECT_STREQ(SLEventKindCLASS::GetKindName(row.lKind), row.pszName);
        EXPECT_EQ(SLEventKindCLASS::GetParamCount(row.lKind), row.params.size());
        // Runs past the largest count, 5, so indexes beyond a kind's parameters are covered too.
        // Kind 7 gives "TimerID" at index 0 and an empty string from 1 on.
        for (ULONG ulIndex = 0; ulIndex < 7; ++ulIndex) {
            const std::string expected = ulIndex < row.params.size() ? row.params[ulIndex] : "";
            EXPECT_STREQ(SLEventKindCLASS(ulIndex).GetParamName(row.lKind), expected.c_str()) << ulIndex;
        }
    }
    // Kinds 2, 4 and 5 have the most parameters, five each. A second call must return the same
    // maximum.
    EXPECT_EQ(SLEventKindCLASS::GetMaxParamCount(), 5u);
    EXPECT_EQ(SLEventKindCLASS::GetMaxParamCount(), 5u);
}

TEST(EventKindTest, ATriggerNamesItsKindFromTheSameTable)
{
    SLTriggerCLASS trigger;
    for (const KindRow& row : kKinds) {
        // The trigger takes its kind as a BYTE, in which -1 would turn into 255.
        if (row.lKind < 0)
            continue;
        trigger.SetEventType(static_cast<BYTE>(row.lKind));
        EXPECT_STREQ(trigger.GetEventTypeName(), row.pszName);
    }
}

TEST(EventKindTest, ParamsCountUpToTheHighestIndexSetAndCopyWhole)
{
    SLEventParamsCLASS params;
    EXPECT_EQ(params.GetCount(), 0u);
    // Setting index 1 alone gives a count of 2, and the skipped index 0 reads 0.
    params.Set(SLEventKindCLASS(1), 0x80000000u);
    EXPECT_EQ(params.GetCount(), 2u);
    EXPECT_EQ(params.Get(SLEventKindCLASS(0)), 0u);
    EXPECT_EQ(params.Get(SLEventKindCLASS(1)), 0x80000000u);

    SLEventParamsCLASS copy(params);
    EXPECT_EQ(copy.GetCount(), 2u);
    SLEventParamsCLASS assigned;
    // Gives the target a higher index than the source has, so the assignment must also clear old
    // values: the count drops from 5 to 2 and index 4 reads 0.
    assigned.Set(SLEventKindCLASS(4), 9);
    assigned = params;
    EXPECT_EQ(assigned.GetCount(), 2u);
    EXPECT_EQ(assigned.Get(SLEventKindCLASS(4)), 0u);
    EXPECT_EQ(assigned.Get(SLEventKindCLASS(1)), 0x80000000u);
    // The alias turns the next line into a self-assignment, which must keep the values.
    const SLEventParamsCLASS& same = assigned;
    assigned = same;
    EXPECT_EQ(assigned.GetCount(), 2u);
}

TEST(EventKindTest, AnIndexPastTheCapacityReadsZeroWritesNothingAndIsReported)
{
    gdtest::BadDataRecorder recorder;
    SLEventParamsCLASS      params;
    // Valid indexes are 0 to 4, so 5 is the first one refused.
    params.Set(SLEventKindCLASS(5), 7);
    EXPECT_EQ(params.GetCount(), 0u);
    EXPECT_EQ(params.Get(SLEventKindCLASS(0xFFFFFFFFu)), 0u);
    EXPECT_EQ(gdtest::BadDataRecorder::Reports(),
              (std::vector<std::string>{"event parameter index 5", "event parameter index 4294967295"}));
}

TEST(EventKindTest, SelectorsCompareUnsignedInATrigger)
{
    SLTriggerCLASS     trigger;
    SLEventParamsCLASS params;
    // Read as a signed number this would be -16 and not greater than 1, so the comparisons below
    // hold only if they are unsigned.
    params.Set(SLEventKindCLASS(0), 0xFFFFFFF0u);  // the top bit set
    params.Set(SLEventKindCLASS(1), 3);
    trigger.SetEventParams(params);

    const SLEventKindCLASS x(0);
    const SLEventKindCLASS y(1);
    EXPECT_EQ(x.GetValue(&trigger), 0xFFFFFFF0u);
    EXPECT_TRUE(x.IsGreaterThan(1, &trigger));
    EXPECT_TRUE(y.IsEqualTo(3, &trigger));
    EXPECT_FALSE(y.IsEqualTo(0, &trigger));
    EXPECT_TRUE(y.IsEqualTo(SLOperandCLASS(3, SLOperandCLASS::Kind_Number), &trigger));
    EXPECT_TRUE(x.IsGreaterThan(SLOperandCLASS(3, SLOperandCLASS::Kind_Number), &trigger));
    // The value is exactly 3, so the comparison has to be strict.
    EXPECT_FALSE(y.IsGreaterThan(SLOperandCLASS(3, SLOperandCLASS::Kind_Number), &trigger));

    // Without a trigger a selector reads 0: equal to 0, greater than nothing.
    EXPECT_EQ(x.GetValue(nullptr), 0u);
    EXPECT_TRUE(x.IsEqualTo(0, nullptr));
    EXPECT_FALSE(x.IsEqualTo(1, nullptr));
    EXPECT_FALSE(x.IsGreaterThan(0, nullptr));
    EXPECT_TRUE(SLEventKindCLASS(2) == SLEventKindCLASS(2));
    EXPECT_FALSE(SLEventKindCLASS(2) == SLEventKindCLASS(3));
}

}  // namespace
