/*
 * Checks a 64-bit microsecond count against the 32-bit millisecond class, its readings in larger
 * units, and its arithmetic. Widening loses nothing, while narrowing drops the part below a
 * millisecond and then the high bits. Unlike a saturating type, the count wraps in both
 * directions.
 */
#include <gtest/gtest.h>

#include "lib/core/MicroSecCLASS.h"
#include "lib/core/MilliSecCLASS.h"

namespace {

ULLONG Raw(const MicroSecCLASS& us)
{
    return us.GetMicroSecs().GetUInt64();
}

TEST(MicroSec, FromMillisecondsWithoutA32BitWrap)
{
    EXPECT_EQ(Raw(MicroSecCLASS(MilliSecCLASS(1))), 1000u);
    // The product needs more than 32 bits, so widening must come before the multiplication.
    EXPECT_EQ(Raw(MicroSecCLASS(MilliSecCLASS(MAX_ULONG))), ULLONG{4294967295} * 1000);
    MicroSecCLASS us;
    us = MilliSecCLASS(7);
    EXPECT_EQ(Raw(us), 7000u);
}

TEST(MicroSec, ToMillisecondsKeepsTheLow32Bits)
{
    EXPECT_EQ(MilliSecCLASS(MicroSecCLASS(1999u)).Get(), 1u);
    // This is 2 to the 32nd milliseconds, whose low 32 bits are all zero; the result is 0, not the
    // maximum.
    MicroSecCLASS usHuge(ULongLongCLASS(ULLONG{1} << 32) * ullUSEC_PER_MSEC);
    EXPECT_EQ(MilliSecCLASS(usHuge).Get(), 0u);
    MilliSecCLASS ms;
    ms = MicroSecCLASS(5000u);
    EXPECT_EQ(ms.Get(), 5u);
}

TEST(MicroSec, WholeAndFractionalReadings)
{
    MicroSecCLASS us(1999u);
    EXPECT_EQ(us.GetMilliSecs().GetUInt64(), 1u);
    EXPECT_DOUBLE_EQ(us.GetMilliSecsDouble(), 1.999);

    MicroSecCLASS usHalfDay(ullUSEC_PER_DAY / ULongLongCLASS(2u));
    EXPECT_EQ(usHalfDay.GetDays().GetUInt64(), 0u);
    EXPECT_EQ(usHalfDay.GetDaysDouble(), 0.5);
    EXPECT_EQ(MicroSecCLASS(ullUSEC_PER_DAY).GetDays().GetUInt64(), 1u);

    MicroSecCLASS usNinety(90000000u);
    EXPECT_EQ(usNinety.GetMinutes().GetUInt64(), 1u);
    // The readings are totals, not clock fields: 90 seconds, not 30. GetTime is what splits them
    // into 0:01:30.
    EXPECT_EQ(usNinety.GetSeconds().GetUInt64(), 90u);
    EXPECT_EQ(usNinety.GetMinutesDouble(), 1.5);
    EXPECT_EQ(usNinety.GetSecondsDouble(), 90.0);
    EXPECT_EQ(usNinety.GetTime(), TimeCLASS(0, 1, 30));
    EXPECT_EQ(usNinety.GetTime().HHMMSSStr(), "0:01:30");
}

TEST(MicroSec, ArithmeticWrapsModulo2To64)
{
    // 5 - 10 is 2 to the 64th minus 5, and adding 10 again restores 5.
    EXPECT_EQ(Raw(MicroSecCLASS(5u) - MicroSecCLASS(10u)), ~ULLONG{0} - 4);
    MicroSecCLASS us(5u);
    us -= MicroSecCLASS(10u);
    us += MicroSecCLASS(10u);
    EXPECT_EQ(Raw(us), 5u);

    EXPECT_EQ(Raw(us++), 5u);
    EXPECT_EQ(Raw(us), 6u);
    EXPECT_EQ(Raw(++us), 7u);
    EXPECT_EQ(Raw(us--), 7u);
    EXPECT_EQ(Raw(--us), 5u);

    MicroSecCLASS usZero;
    --usZero;
    EXPECT_EQ(usZero, MicroSecCLASS(MAX_ULLONG));

    MicroSecCLASS& usSame = us;
    us = usSame;
    EXPECT_EQ(Raw(us), 5u);
    EXPECT_TRUE(MicroSecCLASS(1u) < MicroSecCLASS(MAX_ULLONG));
}

}  // namespace
