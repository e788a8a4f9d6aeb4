/*
 * Checks how a single numeric key selects one of a trigger's local variables, and how values
 * change on their way in and out of it. The first test needs no trigger, since kind, index and
 * name all come from the key. The others write through a reference, run a statement or comparison
 * on it, and read back a 32-bit value that has been narrowed to the local's kind. A null trigger
 * and a kind number outside the known ones are accepted input and count as zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/SLLocalVarRefCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "gamedata/SLTriggerCLASS.h"

namespace {

using Ref = SLLocalVarRefCLASS;

TEST(LocalVarRefTest, KeysDecodeByTheThreeRangesInOrder)
{
    struct Row {
        ULONG       ulKey;
        ULONG       ulKind;
        ULONG       ulIndex;
        const char* pszName;
    };
    // The rows probe the edges of each range: integers are keys 0 to 7, booleans 10000 to 10011,
    // characters 20000 to 20003. A key one past an end falls back to integer 0, not into the next
    // range, so 10012 reads as IntegerA.
    const std::vector<Row> rows = {
        {0, Ref::Kind_Integer, 0, "IntegerA"},
        {7, Ref::Kind_Integer, 7, "IntegerH"},
        {8, Ref::Kind_Integer, 0, "IntegerA"},
        {9999, Ref::Kind_Integer, 0, "IntegerA"},
        {10000, Ref::Kind_Boolean, 0, "BooleanA"},
        {10003, Ref::Kind_Boolean, 3, "BooleanD"},
        {10005, Ref::Kind_Boolean, 5, "BooleanF"},
        {10011, Ref::Kind_Boolean, 11, "BooleanL"},
        {10012, Ref::Kind_Integer, 0, "IntegerA"},
        {20000, Ref::Kind_Character, 0, "CharacterA"},
        {20003, Ref::Kind_Character, 3, "CharacterD"},
        {20004, Ref::Kind_Integer, 0, "IntegerA"},
        {0xFFFFFFFFu, Ref::Kind_Integer, 0, "IntegerA"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ulKey);
        const Ref ref(row.ulKey);
        EXPECT_EQ(ref.GetKind(), row.ulKind);
        EXPECT_EQ(ref.GetIndex(), row.ulIndex);
        EXPECT_STREQ(ref.GetName(), row.pszName);
    }
    // The way back adds the index to the start of the kind's range: boolean 5 gives 10000 + 5 =
    // 10005. Kind 3 does not exist, so its key is 0 and the index 2 is dropped.
    EXPECT_EQ(Ref(5, Ref::Kind_Boolean).GetKey(), 10005u);
    EXPECT_EQ(Ref(3, Ref::Kind_Character).GetKey(), 20003u);
    EXPECT_EQ(Ref(2, 3).GetKey(), 0u);
    EXPECT_STREQ(Ref::GetKindName(0), "Integer");
    EXPECT_STREQ(Ref::GetKindName(1), "Boolean");
    EXPECT_STREQ(Ref::GetKindName(2), "Character");
    EXPECT_STREQ(Ref::GetKindName(3), "");
    EXPECT_EQ(Ref::GetIntegerCount(), 8u);
    EXPECT_EQ(Ref::GetBooleanCount(), 12u);
    EXPECT_EQ(Ref::GetCharacterCount(), 4u);
    // Equality needs kind and index to match; index 5 alone is not enough.
    EXPECT_TRUE(Ref(10005) == Ref(5, Ref::Kind_Boolean));
    EXPECT_FALSE(Ref(10005) == Ref(5, Ref::Kind_Integer));
}

// One statement on a local: its kind, start value, operation, operand and
// the value it reads back.
struct StatementRow {
    const char* pszWhat;
    ULONG       ulKind;
    LONG        lStart;
    ULONG       ulOperator;
    ULONG       ulOperand;
    LONG        lExpected;
};

TEST(LocalVarRefTest, StatementsWrapAndConvertByKind)
{
    // Division and modulo treat the bits as unsigned: -10 is 4294967286, so / 2 gives 2147483643
    // and % 3 gives 0. A zero divisor leaves the local as it was. Multiplication keeps the low
    // half: 0x10000 * 0x10001 is 0x100010000, which reads back as 0x10000.
    const std::vector<StatementRow> rows = {
        {"boolean 1 ++ stays 1", Ref::Kind_Boolean, 1, SLOperandCLASS::Assign_Increment, 0, 1},
        {"boolean 1 -- is 0", Ref::Kind_Boolean, 1, SLOperandCLASS::Assign_Decrement, 0, 0},
        {"boolean = 7 is 1", Ref::Kind_Boolean, 0, SLOperandCLASS::Assign_Set, 7, 1},
        {"character 127 ++ wraps", Ref::Kind_Character, 127, SLOperandCLASS::Assign_Increment, 0, -128},
        {"character = 0xFF reads -1", Ref::Kind_Character, 0, SLOperandCLASS::Assign_Set, 0xFF, -1},
        {"integer / 0 unchanged", Ref::Kind_Integer, -10, SLOperandCLASS::Assign_Divide, 0, -10},
        {"integer % 0 unchanged", Ref::Kind_Integer, -10, SLOperandCLASS::Assign_Modulo, 0, -10},
        {"integer / 2 unsigned", Ref::Kind_Integer, -10, SLOperandCLASS::Assign_Divide, 2, 2147483643},
        {"integer % 3 unsigned", Ref::Kind_Integer, -10, SLOperandCLASS::Assign_Modulo, 3, 0},
        {"integer += wraps", Ref::Kind_Integer, MAX_LONG, SLOperandCLASS::Assign_Add, 1, -MAX_LONG - 1},
        {"integer -= ", Ref::Kind_Integer, 5, SLOperandCLASS::Assign_Subtract, 7, -2},
        {"integer *= low 32 bits", Ref::Kind_Integer, 0x10000, SLOperandCLASS::Assign_Multiply, 0x10001, 0x10000},
        {"integer -- ", Ref::Kind_Integer, 0, SLOperandCLASS::Assign_Decrement, 0, -1},
    };
    for (const StatementRow& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        SLTriggerCLASS trigger;
        trigger.ClearLocals();
        // Index 2 exists in all three kinds, so one index serves every row.
        const Ref ref(2, row.ulKind);
        ref.SetValue(static_cast<ULONG>(row.lStart), &trigger);
        SLOperandCLASS::Execute(row.ulOperator, SLOperandCLASS(ref.GetKey(), SLOperandCLASS::Kind_Local),
                                SLOperandCLASS(row.ulOperand, SLOperandCLASS::Kind_Number), &trigger);
        EXPECT_EQ(static_cast<LONG>(ref.GetValue(&trigger)), row.lExpected);
    }
}

TEST(LocalVarRefTest, WithoutATriggerReadsZeroDropsWritesAndComparesAsZero)
{
    const Ref            ref(1, Ref::Kind_Integer);
    const SLOperandCLASS five(5, SLOperandCLASS::Kind_Number);
    EXPECT_EQ(ref.GetValue(nullptr), 0u);
    // There is no storage to inspect after these three writes; the test is that they return and
    // that the local still compares as zero.
    ref.SetValue(5, nullptr);
    ref.Assign(five, nullptr);
    ref.Increment(nullptr);
    EXPECT_TRUE(ref.IsEqual(0, nullptr));
    EXPECT_FALSE(ref.IsEqual(5, nullptr));
    EXPECT_FALSE(ref.IsGreater(0, nullptr));
    EXPECT_TRUE(Ref(0, 7).IsEqual(0, nullptr));
    SLTriggerCLASS trigger;
    EXPECT_TRUE(Ref(0, 7).IsEqual(0, &trigger));
    EXPECT_FALSE(Ref(0, 7).IsGreater(0, &trigger));
    EXPECT_EQ(Ref(0, 7).GetValue(&trigger), 0u);
}

// Storing 0xFF in a character local keeps -1, which widens to 0xFFFFFFFF. The comparison is
// unsigned, so it beats 0xFFFFFFFE and also 1, which a signed comparison would deny. A character
// operand of 0xFF widens the same way and is therefore equal.
TEST(LocalVarRefTest, ASignExtendedCharacterComparesUnsigned)
{
    SLTriggerCLASS trigger;
    trigger.ClearLocals();
    const Ref character(0, Ref::Kind_Character);
    character.SetValue(0xFF, &trigger);
    EXPECT_TRUE(character.IsGreater(0xFFFFFFFEu, &trigger));
    EXPECT_FALSE(character.IsGreater(0xFFFFFFFFu, &trigger));
    EXPECT_TRUE(character.IsEqual(0xFFFFFFFFu, &trigger));
    EXPECT_TRUE(character.IsGreater(SLOperandCLASS(1, SLOperandCLASS::Kind_Number), &trigger));
    EXPECT_TRUE(character.IsEqual(SLOperandCLASS(0xFF, SLOperandCLASS::Kind_Character), &trigger));
}

}  // namespace
