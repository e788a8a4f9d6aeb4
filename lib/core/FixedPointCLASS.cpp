/*
 * Self-tests the fixed-point template with 23, 16 and 6 fraction bits. One check sweeps each
 * instance's range and compares its readings and operators with double arithmetic, within bounds
 * counted in units of the last place; the other pins exact results of the 16.16 form, including
 * clamping, rounding and division by zero.
 */
#include "lib/core/FixedPointCLASS.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "lib/core/AssertFailed.h"

namespace {

// The checks every instance passes, to a precision of one unit in the last
// place (2^-N).
template <int N>
void CheckInstance(DOUBLE dSweepStep)
{
    using FP = FixedPointCLASS<N>;
    const DOUBLE dUlp = 1.0 / FP::lONE;
    const DOUBLE dBound = FP::lWHOLE_BOUND;

    FP fpDefault;
    SL_ASSERT(fpDefault.GetTruncShort() == 0);
    SL_ASSERT(fpDefault.GetRoundULong() == 0);
    const FP fpMinus11(LONG{-11});
    const FP fp14(ULONG{14});
    SL_ASSERT(fpMinus11.GetTruncLong() == -11);
    SL_ASSERT(fp14.GetTruncULong() == 14);
    SL_ASSERT(FP(LONG{-1}).GetRoundLong() == -1);
    SL_ASSERT(FP(ULONG{1}).GetRoundShort() == 1);

    for (DOUBLE d : {17.1234567, -5.8181818}) {
        const FP fp(d);
        SL_ASSERT(std::fabs(fp.GetDouble() - d) <= dUlp);
        const FP fpCopy(fp);
        SL_ASSERT(fpCopy.GetDouble() == fp.GetDouble() && fpCopy == fp);
        // Both operands carry the same conversion error, so the sum may be off by twice as much.
        SL_ASSERT(std::fabs((fp + fp).GetDouble() - 2 * d) <= 2 * dUlp);
        SL_ASSERT(std::fabs((fp - fp).GetDouble()) <= dUlp);
    }
    const FP fpA(17.1234567), fpB(-5.8181818);
    SL_ASSERT(fpMinus11 < fpB && fpB < fpA && fpA > fp14 && fp14 > fpMinus11);
    SL_ASSERT(fpMinus11 <= fpMinus11 && fpA >= fpA && fpA != fpB && !(fpA == fpB));
    SL_ASSERT(fpB <= fpA && fpA >= fpB && !(fpA < fpB) && !(fpB > fpA));

    const DOUBLE dStart = -0.5694400912;
    const FP     fpStart(dStart);
    FP           fp(fpStart);
    SL_ASSERT(fp++ == fpStart);
    // The postfix step above has already added 1, so this prefix step brings the total to 2.
    SL_ASSERT(std::fabs((++fp).GetDouble() - (dStart + 2.0)) <= dUlp);
    const FP fpTop(fp);
    SL_ASSERT(fp-- == fpTop);
    SL_ASSERT(--fp == fpStart);

    const FP fpZero(LONG{0});
    const FP fpOne(1.0);
    const FP fpStep(1.1);
    // The limit lies 0.99 past the bound so that the sweep can also reach fractions above the
    // largest whole part.
    for (DOUBLE d = -dBound; d < dBound + 0.99; d += dSweepStep) {
        const FP   v(d);
        const LONG lTrunc = static_cast<LONG>(MathCLASS::IntegerPart(d));
        // The conversion rounds to the nearest 2^-N and may carry into the
        // whole part; compare the readings where it did not.
        const Boolean bCarried = std::fabs(d - std::round(d)) <= dUlp;
        // Within one unit of a half, the stored value may fall on the other side of it and round
        // to the other neighbour, so the rounding check is skipped there.
        const Boolean bHalfway = std::fabs(std::fabs(MathCLASS::FractionalPart(d)) - 0.5) <= dUlp;
        if (!bCarried) {
            SL_ASSERT(v.GetTruncLong() == lTrunc);
            SL_ASSERT(std::fabs(v.GetFraction() - MathCLASS::FractionalPart(d)) <= dUlp);
            // The 6-bit instance sweeps far beyond 16 bits, so the short readings are compared
            // just where the value fits.
            if (std::fabs(d) < 32767)
                SL_ASSERT(v.GetTruncShort() == static_cast<SHORT>(lTrunc));
            if (d >= 0)
                SL_ASSERT(v.GetTruncULong() == static_cast<ULONG>(lTrunc));
            if (d >= 0 && d < 65535)
                SL_ASSERT(v.GetTruncUShort() == static_cast<USHORT>(lTrunc));
        } else {
            SL_ASSERT(std::abs(v.GetTruncLong() - lTrunc) <= 1);
        }
        if (!bHalfway)
            SL_ASSERT(v.GetRoundLong() == MathCLASS::Round(d));
        SL_ASSERT(std::fabs(v.GetDouble() - d) <= dUlp);
        SL_ASSERT(v + 0 == v && v - 0 == v);
        SL_ASSERT(v * 0 == fpZero);
        SL_ASSERT(fpZero / v == fpZero);
        SL_ASSERT((-v).GetTruncLong() == -v.GetTruncLong());
        if (v > fpZero)
            SL_ASSERT(v > -v);
        // Here the allowed error grows with the value: with 16 fraction bits and d = 100 it is 101
        // / 65536.
        SL_ASSERT(std::fabs((v * fpOne).GetDouble() - d) <= (std::fabs(d) + 1) * dUlp);
        SL_ASSERT(std::fabs((v / fpOne).GetDouble() - d) <= (std::fabs(d) + 1) * dUlp / (1 - dUlp * dUlp));
        // Leaves out values that a step of 1.1 would carry past the bound, where the result could
        // no longer return to d.
        if (d + 1.1 < dBound && d - 1.1 > -dBound) {
            SL_ASSERT(std::fabs((v + fpStep - fpStep).GetDouble() - d) <= dUlp);
            SL_ASSERT(std::fabs((v - fpStep + fpStep).GetDouble() - d) <= dUlp);
        }
    }
}

// The worked results of the 16.16 instance.
void CheckWorkedResults()
{
    using FP = Fixed16CLASS;
    SL_ASSERT(FP(1.5).GetRaw() == 0x18000);
    SL_ASSERT(FP(-1.5).GetRaw() == -0x18000);
    // 0.999999 * 65536 is 65,535.93, which rounds up into the whole part.
    SL_ASSERT(FP(0.999999).GetRaw() == 0x10000);
    // The whole part is clamped to 32,767 while the fraction is kept: 40000.0 ends in zero bits,
    // and -40000.5 becomes -32767.5.
    SL_ASSERT(FP(40000.0).GetRaw() == 0x7FFF0000);
    SL_ASSERT(FP(-40000.5).GetDouble() == -32767.5);
    SL_ASSERT(FP(1.0 / 131072).GetRaw() == 1);
    SL_ASSERT(FP(1e-9).GetRaw() == 0);
    // Rounding up would give 2^31, one more than a LONG holds, so the result stops at MAX_LONG.
    // The negative counterpart, -2^31, fits and reads as -32768.
    SL_ASSERT(FP(32767.999999).GetRaw() == MAX_LONG);
    SL_ASSERT(FP(-32767.999999).GetDouble() == -32768.0);

    SL_ASSERT((FP(1.5) * FP(2.25)).GetDouble() == 3.375);
    SL_ASSERT((FP(-1.5) * FP(-2.5)).GetDouble() == 3.75);
    SL_ASSERT((FP(0.25) * FP(-0.5)).GetDouble() == -0.125);
    SL_ASSERT((FP(2.5) * FP(-0.5)).GetDouble() == -1.25);
    SL_ASSERT((FP(100.5) * FP(200.25)).GetDouble() == 20125.125);

    SL_ASSERT((FP(1.0) / FP(0.5)).GetDouble() == 2.0);
    SL_ASSERT((FP(3.0) / FP(1.5)).GetDouble() == 2.0);
    SL_ASSERT((FP(-3.0) / FP(1.5)).GetDouble() == -2.0);
    // A quotient may carry fewer than 16 fraction bits: this one is 3 + 2730/4096, a little under
    // 3.6667, while 1 / 3 gives 21845/65536. A change to the division must keep these exact
    // values.
    SL_ASSERT((FP(5.5) / FP(1.5)).GetDouble() == 3.66650390625);
    SL_ASSERT((FP(1.0) / FP(3.0)).GetDouble() == 0.3333282470703125);
    SL_ASSERT((FP(7.0) / FP(2.0)).GetDouble() == 3.5);
    // Dividing by zero answers the dividend unchanged, and so does the remainder below.
    SL_ASSERT((FP(7.0) / FP(LONG{0})).GetDouble() == 7.0);

    SL_ASSERT((FP(5.5) % FP(2.0)).GetDouble() == 1.5);
    // The remainder takes the dividend's sign: the quotient truncates to -2, and -5.5 + 4 is -1.5.
    SL_ASSERT((FP(-5.5) % FP(2.0)).GetDouble() == -1.5);
    SL_ASSERT((FP(5.5) % FP(1.5)).GetDouble() == 1.0);
    SL_ASSERT((FP(5.5) % FP(LONG{0})).GetDouble() == 5.5);

    SL_ASSERT(FP(2.5).GetRoundLong() == 3 && FP(-2.5).GetRoundLong() == -3 && FP(2.49).GetRoundLong() == 2);
    SL_ASSERT(FP(-1.5).GetTruncLong() == -1 && FP(1.5).GetTruncLong() == 1);
    SL_ASSERT(FP(-1.25).GetFraction() == -0.25);
}

}  // namespace

Boolean qfFixedPointTest()
{
    // The steps are not whole numbers, so the samples meet many different fractions. For 16 bits a
    // span of 65,534 is crossed in about 5,000 steps.
    CheckInstance<23>(0.051099);
    CheckInstance<16>(65534.0 / 4999.3);
    CheckInstance<6>(67108862.0 / 4999.3);
    CheckWorkedResults();
    return TRUE;
}
