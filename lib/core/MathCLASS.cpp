/*
 * Supplies the floating-point functions, mostly by forwarding to the standard library, and the
 * integer and point routines built beside them. The integer routines use the wrapping 32-bit
 * helpers where signed arithmetic could overflow. Both point distances start from the same axis
 * differences; one then takes the exact root and the other an integer estimate. The self-test
 * compares results with known values through Compare.
 */
#include "lib/core/MathCLASS.h"

#include <algorithm>
#include <cmath>

#include "lib/core/AssertFailed.h"
#include "lib/core/Wrap32.h"

namespace {

// The absolute coordinate differences of two points, as LONG values.
void AxisDistances(const PointCLASS& p, const PointCLASS& q, LONG& dx, LONG& dy)
{
    // The subtraction wraps in 32 bits, so the distance is true only for coordinates less than
    // 2^31 apart.
    dx = static_cast<LONG>(qfMagnitude(qfWrapSub(p.X(), q.X())));
    dy = static_cast<LONG>(qfMagnitude(qfWrapSub(p.Y(), q.Y())));
}

}  // namespace

Boolean MathCLASS::Compare(DOUBLE a, DOUBLE b, DOUBLE dTolerance)
{
    // The comparison is strict, so a tolerance of 0 rejects even equal values, and a NaN operand
    // gives FALSE.
    return std::fabs(a - b) < dTolerance;
}

DOUBLE MathCLASS::Sine(DOUBLE dAngle) { return std::sin(dAngle); }
DOUBLE MathCLASS::Cosine(DOUBLE dAngle) { return std::cos(dAngle); }
DOUBLE MathCLASS::Tangent(DOUBLE dAngle) { return std::tan(dAngle); }
DOUBLE MathCLASS::ArcSine(DOUBLE v) { return std::asin(v); }
DOUBLE MathCLASS::ArcCosine(DOUBLE v) { return std::acos(v); }
DOUBLE MathCLASS::ArcTangent(DOUBLE v) { return std::atan(v); }
// The ordinate comes first. The signs of both arguments choose the quadrant, so (1, -1) gives
// three quarters of pi, where the one-argument form could only see the ratio -1.
DOUBLE MathCLASS::ArcTangent(DOUBLE dy, DOUBLE dx) { return std::atan2(dy, dx); }
DOUBLE MathCLASS::HyperSine(DOUBLE v) { return std::sinh(v); }
DOUBLE MathCLASS::HyperCosine(DOUBLE v) { return std::cosh(v); }
DOUBLE MathCLASS::HyperTangent(DOUBLE v) { return std::tanh(v); }
DOUBLE MathCLASS::Ceiling(DOUBLE v) { return std::ceil(v); }
DOUBLE MathCLASS::Floor(DOUBLE v) { return std::floor(v); }

LONG MathCLASS::Remainder(LONG a, LONG b)
{
    return b == 0 ? a : qfWrapRem(a, b);
}

DOUBLE MathCLASS::Remainder(DOUBLE a, DOUBLE b)
{
    // Truncating the quotient gives the result the sign of the dividend: -7 and 3 give -7 - 3 * -2
    // = -1. A divisor of 0 gives a NaN.
    return a - b * std::trunc(a / b);
}

ULONG MathCLASS::GCD(ULONG a, ULONG b)
{
    if (a < b)
        std::swap(a, b);
    // Euclid's method: 12 and 18 are swapped to 18, 12, then become 12, 6 and 6, 0, which gives 6.
    // If one operand is 0 the other is returned, and two zeros give 0.
    while (b != 0) {
        const ULONG r = a % b;
        a = b;
        b = r;
    }
    return a;
}

LONG MathCLASS::GCD(LONG a, LONG b)
{
    if (a < b)
        std::swap(a, b);
    // Remainders keep the sign of the dividend, so the result can be negative: -4, -6 goes to -6,
    // -4, then -4, -2, then -2, 0, and gives -2.
    while (b != 0) {
        const LONG r = qfWrapRem(a, b);
        a = b;
        b = r;
    }
    return a;
}

ULONG MathCLASS::LCM(ULONG a, ULONG b)
{
    const ULONG g = GCD(a, b);
    // The divisor is 0 only when both operands are. Dividing before multiplying keeps the
    // intermediate small, though a multiple too large for 32 bits still wraps.
    return g == 0 ? 0 : (a / g) * b;
}

LONG MathCLASS::LCM(LONG a, LONG b)
{
    const LONG g = GCD(a, b);
    // The sign follows from the signed divisor: for -12 and -18 it is -6, so the result is 2 * -18
    // = -36.
    return g == 0 ? 0 : qfWrapMul(qfWrapDiv(a, g), b);
}

DOUBLE MathCLASS::Logarithm(DOUBLE v) { return std::log(v); }
DOUBLE MathCLASS::Logarithm10(DOUBLE v) { return std::log10(v); }
DOUBLE MathCLASS::Exponential(DOUBLE v) { return std::exp(v); }
DOUBLE MathCLASS::Power(DOUBLE dBase, DOUBLE dExponent) { return std::pow(dBase, dExponent); }
DOUBLE MathCLASS::Square(DOUBLE v) { return Power(v, 2.0); }
DOUBLE MathCLASS::Cube(DOUBLE v) { return Power(v, 3.0); }
DOUBLE MathCLASS::SquareRoot(DOUBLE v) { return std::sqrt(v); }
DOUBLE MathCLASS::IntegerPart(DOUBLE v) { return std::trunc(v); }
// The fraction keeps the sign of the value: -1.25 gives -0.25.
DOUBLE MathCLASS::FractionalPart(DOUBLE v) { return v - std::trunc(v); }

LONG MathCLASS::Round(DOUBLE v)
{
    // The offset points away from zero before truncation, so a value and its negative round to
    // opposite results. A NaN takes the second branch and stays a NaN.
    const DOUBLE d = std::trunc(v > 0 ? v + dROUNDING : v - dROUNDING);
    // A NaN would pass both range tests below and reach the cast, which is undefined for it.
    if (!(d == d))
        return 0;
    // The range is tested while the value is still a double, because converting one that does not
    // fit a LONG is undefined.
    if (d >= 2147483647.0)
        return MAX_LONG;
    if (d <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<LONG>(d);
}

DOUBLE MathCLASS::Hypotenuse(DOUBLE a, DOUBLE b)
{
    // The library function avoids the overflow that squaring large sides could cause.
    return std::hypot(a, b);
}

DOUBLE MathCLASS::Hypotenuse(const PointCLASS& p, const PointCLASS& q)
{
    LONG dx = 0, dy = 0;
    AxisDistances(p, q, dx, dy);
    // With one difference 0 the other is the exact distance, and no root is needed; equal points
    // give 0 here.
    if (dx == 0)
        return dy;
    if (dy == 0)
        return dx;
    return Hypotenuse(static_cast<DOUBLE>(dx), static_cast<DOUBLE>(dy));
}

LONG MathCLASS::FastHypotenuse(const PointCLASS& p, const PointCLASS& q)
{
    LONG dx = 0, dy = 0;
    AxisDistances(p, q, dx, dy);
    if (dx == 0)
        return dy;
    if (dy == 0)
        return dx;
    // This is the larger difference plus about half the smaller: 3 and 2 give 5 - 1 = 4, against a
    // true length of about 3.6. Unless the sum wraps, the estimate is not below the true length.
    return qfWrapSub(qfWrapAdd(dx, dy), std::min(dx, dy) / 2);
}

LONG MathCLASS::FastHypotenuse(ULONG dx, ULONG dy)
{
    // Lengths above MAX_LONG turn into negative coordinates in the cast.
    return FastHypotenuse(PointCLASS(), PointCLASS(static_cast<LONG>(dx), static_cast<LONG>(dy)));
}

Boolean MathCLASS::Test()
{
    const DOUBLE dPi = GetPi(), dHalf = GetHalfPi(), dQuarter = GetQuarterPi(), dEu = GetE();
    const DOUBLE dSample = 906.323, dSmall = 0.3, dOther = 1.7;

    // The double nearest pi is not pi itself, so its sine is about 1.2e-16 and not 0; the
    // tolerance allows for that.
    SL_ASSERT(Compare(Sine(-dPi), 0.0, 1e-15));
    SL_ASSERT(Compare(Sine(dPi), 0.0, 1e-15));
    SL_ASSERT(Compare(Cosine(-dHalf), 0.0, 1e-15));
    SL_ASSERT(Compare(Cosine(dHalf), 0.0, 1e-15));
    SL_ASSERT(Compare(Tangent(-dPi), 0.0, 1e-15));
    SL_ASSERT(Compare(Tangent(0.0), 0.0));
    SL_ASSERT(Compare(Tangent(dPi), 0.0, 1e-15));
    SL_ASSERT(Compare(Sine(dHalf), 1.0));
    SL_ASSERT(Compare(Sine(-dHalf), -1.0));
    SL_ASSERT(Compare(Cosine(0.0), 1.0));
    SL_ASSERT(Compare(Cosine(dPi), -1.0) && Compare(Cosine(-dPi), -1.0));
    SL_ASSERT(Compare(Tangent(dQuarter), 1.0, 1e-15));
    SL_ASSERT(Compare(Tangent(-dQuarter), -1.0, 1e-15));
    SL_ASSERT(Compare(Tangent(3 * dQuarter), -1.0, 1e-15));
    SL_ASSERT(Compare(Tangent(-3 * dQuarter), 1.0, 1e-15));
    SL_ASSERT(Compare(Sine(dSample), std::sin(dSample)));

    SL_ASSERT(Compare(ArcSine(-1.0), -dHalf));
    SL_ASSERT(Compare(ArcSine(0.0), 0.0));
    SL_ASSERT(Compare(ArcSine(1.0), dHalf));
    SL_ASSERT(Compare(ArcCosine(1.0), 0.0));
    SL_ASSERT(Compare(ArcCosine(0.0), dHalf));
    SL_ASSERT(Compare(ArcCosine(-1.0), dPi));
    SL_ASSERT(Compare(ArcTangent(-1.0), -dQuarter));
    SL_ASSERT(Compare(ArcTangent(0.0), 0.0));
    SL_ASSERT(Compare(ArcTangent(1.0), dQuarter));
    SL_ASSERT(Compare(ArcTangent(-1.0, -1.0), -3 * dQuarter));
    SL_ASSERT(Compare(ArcTangent(-1.0, 0.0), -dHalf));
    SL_ASSERT(Compare(ArcTangent(-1.0, 1.0), -dQuarter));
    SL_ASSERT(Compare(ArcTangent(0.0, 1.0), 0.0));
    SL_ASSERT(Compare(ArcTangent(1.0, 1.0), dQuarter));
    SL_ASSERT(Compare(ArcTangent(1.0, 0.0), dHalf));
    SL_ASSERT(Compare(ArcTangent(1.0, -1.0), 3 * dQuarter));
    SL_ASSERT(Compare(ArcTangent(0.0, -1.0), dPi));

    // The expected values come from the definitions in terms of e, not from the library functions
    // under test.
    SL_ASSERT(Compare(HyperSine(1.0), (dEu - 1 / dEu) / 2));
    SL_ASSERT(Compare(HyperCosine(1.0), (dEu + 1 / dEu) / 2));
    SL_ASSERT(Compare(HyperTangent(1.0), (dEu * dEu - 1) / (dEu * dEu + 1)));
    SL_ASSERT(Compare(Ceiling(dOther), 2.0) && Compare(Floor(dOther), 1.0));

    SL_ASSERT(Remainder(906, 450) == 6);
    // Multiplying the truncated quotient back rounds, so the result may differ from fmod in its
    // last digits.
    SL_ASSERT(Compare(Remainder(dSample, dOther), std::fmod(dSample, dOther), 1e-12));
    SL_ASSERT(GCD(12, 18) == 6 && GCD(-4, -6) == -2 && GCD(ULONG{0}, ULONG{0}) == 0);
    SL_ASSERT(LCM(4, 6) == 12 && LCM(-12, -18) == -36 && LCM(0, 5) == 0);

    SL_ASSERT(Compare(Logarithm10(10.0), 1.0));
    SL_ASSERT(Compare(Logarithm(1.0), 0.0));
    SL_ASSERT(Compare(Logarithm(dEu), 1.0));
    SL_ASSERT(Compare(Exponential(0.0), 1.0));
    SL_ASSERT(Compare(Exponential(1.0), dEu));
    SL_ASSERT(Compare(Power(dSmall, 0.0), 1.0));
    SL_ASSERT(Compare(Power(dSmall, 1.0), dSmall));
    SL_ASSERT(Compare(Power(0.0, dOther), 0.0));
    SL_ASSERT(Compare(Power(1.0, dSample), 1.0));
    SL_ASSERT(Compare(Square(dOther), Power(dOther, 2.0)));
    SL_ASSERT(Compare(Cube(dOther), Power(dOther, 3.0)));
    SL_ASSERT(Compare(SquareRoot(0.0), 0.0));
    SL_ASSERT(Compare(SquareRoot(1.0), 1.0));
    SL_ASSERT(Compare(SquareRoot(2.0), dSQRT2));
    SL_ASSERT(Compare(SquareRoot(3.0), dSQRT3));
    SL_ASSERT(Compare(FractionalPart(dSmall), dSmall));
    SL_ASSERT(Compare(IntegerPart(dSmall), 0.0));
    SL_ASSERT(Round(dSample) == 906);
    SL_ASSERT(Round(-dSample) == -906);

    const PointCLASS a(0, 5), b(0, 3), c(3, 5);
    SL_ASSERT(Compare(Hypotenuse(a, b), 2.0) && FastHypotenuse(a, b) == 2);
    SL_ASSERT(Compare(Hypotenuse(a, c), 3.0) && FastHypotenuse(a, c) == 3);
    SL_ASSERT(Compare(Hypotenuse(b, c), Hypotenuse(3.0, 2.0)));
    SL_ASSERT(FastHypotenuse(b, c) == 4);
    SL_ASSERT(FastHypotenuse(906, 450) == FastHypotenuse(PointCLASS(), PointCLASS(906, 450)));
    // 906 + 450 - 225 = 1131.
    SL_ASSERT(FastHypotenuse(906, 450) == 1131);

    // Holds the default tolerance down: a difference of about 1e-15 must already count as unequal.
    SL_ASSERT(!Compare(1.0, 1.0 + 1e-15));
    SL_ASSERT(Compare(dSample, dSample));
    return TRUE;
}
