/*
 * Checks a trigger's default state and its three arrays of locals: 8 integers, 12 booleans and 4
 * characters. Each test builds its triggers on the stack, drives them through the setters and
 * reads them back through the getters, so no world or database is involved. ExpectLocalsZero
 * serves both the new and the cleared state. Out-of-range access is observed through the texts
 * that BadDataRecorder collects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/SLTriggerCLASS.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "tests/gamedata/BadDataRecorder.h"

namespace {

// Every local of each kind reads 0.
void ExpectLocalsZero(const SLTriggerCLASS& trigger)
{
    for (ULONG i = 0; i < 8; ++i)
        EXPECT_EQ(trigger.GetLocalInteger(i), 0) << i;
    for (ULONG i = 0; i < 12; ++i)
        EXPECT_EQ(trigger.GetLocalBoolean(i), 0) << i;
    for (ULONG i = 0; i < 4; ++i)
        EXPECT_EQ(trigger.GetLocalCharacter(i), 0) << i;
}

TEST(TriggerTest, ANewTriggerIsAMouseClickWithoutActionsAndZeroedLocals)
{
    SLTriggerCLASS trigger;
    EXPECT_EQ(trigger.GetEventType(), 0);
    EXPECT_STREQ(trigger.GetEventTypeName(), "Mouse Click");
    EXPECT_EQ(trigger.GetActionListId(), 0u);
    EXPECT_EQ(trigger.GetActionList(nullptr), nullptr);
    EXPECT_EQ(trigger.GetFirstAction(nullptr), nullptr);
    // The expected length is written as the base part plus 5 bytes, so the check covers what the
    // trigger itself adds and holds whatever the base part takes.
    EXPECT_EQ(trigger.getFileLength(CQuorFileFormat(8, 0x501)), trigger.CQuorPersist::getFileLength(CQuorFileFormat(8, 0x501)) + 5);
    ExpectLocalsZero(trigger);
    EXPECT_EQ(trigger.GetEventParams().GetCount(), 0u);
}

TEST(TriggerTest, LocalsConvertByKindAndClearToZeroKeepingTheirCounts)
{
    SLTriggerCLASS trigger;
    // A non-zero boolean is stored as 1, negative or not. A character keeps its byte as a signed
    // value: 200 reads back as 200 - 256 = -56, and 0xFF as -1.
    trigger.SetLocalBoolean(5, 7);
    trigger.SetLocalBoolean(6, -1);
    trigger.SetLocalCharacter(0, 0xFF);
    trigger.SetLocalCharacter(3, 200);
    trigger.SetLocalInteger(7, MIN_LONG);
    EXPECT_EQ(trigger.GetLocalBoolean(5), 1);
    EXPECT_EQ(trigger.GetLocalBoolean(6), 1);
    EXPECT_EQ(trigger.GetLocalCharacter(0), -1);
    EXPECT_EQ(trigger.GetLocalCharacter(3), -56);
    EXPECT_EQ(trigger.GetLocalInteger(7), MIN_LONG);

    trigger.ClearLocals();
    ExpectLocalsZero(trigger);
    // Clearing sets the elements to zero without emptying the arrays, so every index stays
    // readable afterwards.
    EXPECT_EQ(trigger.GetLocalIntegers().GetCount(), 8u);
    EXPECT_EQ(trigger.GetLocalBooleans().GetCount(), 12u);
    EXPECT_EQ(trigger.GetLocalCharacters().GetCount(), 4u);
    EXPECT_TRUE(trigger.GetLocalIntegers().IsFull());
}

TEST(TriggerTest, ReadingKeepsTheCurrentIndexAndWritingMovesIt)
{
    SLTriggerCLASS trigger;
    trigger.SetLocalInteger(3, 1);
    EXPECT_EQ(trigger.GetLocalIntegers().GetCurrIndex(), 3u);
    EXPECT_EQ(trigger.GetLocalInteger(6), 0);
    EXPECT_EQ(trigger.GetLocalIntegers().GetCurrIndex(), 3u);
    trigger.SetLocalCharacter(2, 1);
    EXPECT_EQ(trigger.GetLocalCharacters().GetCurrIndex(), 2u);
    trigger.ClearLocals();
    EXPECT_EQ(trigger.GetLocalIntegers().GetCurrIndex(), 3u);
}

TEST(TriggerTest, AnIndexPastItsKindReadsZeroWritesNothingAndIsReported)
{
    gdtest::BadDataRecorder recorder;
    SLTriggerCLASS          trigger;
    trigger.ClearLocals();
    trigger.SetLocalInteger(8, 5);
    trigger.SetLocalBoolean(12, 1);
    trigger.SetLocalCharacter(4, 1);
    EXPECT_EQ(trigger.GetLocalInteger(0xFFFFFFFFu), 0);
    EXPECT_EQ(trigger.GetLocalBoolean(12), 0);
    EXPECT_EQ(trigger.GetLocalCharacter(4), 0);
    EXPECT_EQ(trigger.GetLocalIntegers().GetCount(), 8u);
    EXPECT_EQ(trigger.GetLocalBooleans().GetCount(), 12u);
    EXPECT_EQ(trigger.GetLocalCharacters().GetCount(), 4u);
    // The texts come in call order, writes before reads, and repeats are kept. The index is
    // printed unsigned, so 0xFFFFFFFF shows as 4294967295 and not as -1.
    EXPECT_EQ(gdtest::BadDataRecorder::Reports(),
              (std::vector<std::string>{"local integer index 8", "local boolean index 12", "local character index 4",
                                        "local integer index 4294967295", "local boolean index 12",
                                        "local character index 4"}));
}

TEST(TriggerTest, EqualityIsTheActionListAndTheKindOnly)
{
    SLTriggerCLASS a;
    SLTriggerCLASS b;
    a.SetActionListId(300);
    b.SetActionListId(300);
    b.SetLocalInteger(0, 9);
    EXPECT_TRUE(a == b);
    b.SetEventType(7);
    EXPECT_FALSE(a == b);
    // Triggers that differ in kind are unequal, yet neither is greater than the other, so
    // IsGreaterThan can't be used to tell them apart.
    EXPECT_FALSE(a.IsGreaterThan(b));
    EXPECT_FALSE(b.IsGreaterThan(a));
}

}  // namespace
