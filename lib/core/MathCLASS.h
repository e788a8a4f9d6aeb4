#pragma once

#include "lib/core/PointCLASS.h"
#include "lib/core/RootCLASS.h"

// The library's numeric operations, all static and pure: tolerance
// comparison, trigonometry (radians), logarithms and powers, rounding, the
// integer remainder, GCD and LCM, distances between points and the named
// constants. Nobody creates an object; the class holds the self-test.
class MathCLASS : public RootCLASS {
public:
    static constexpr DOUBLE dPI = 3.141592653589793;
    static constexpr DOUBLE dPIOVER2 = 1.5707963267948966;
    static constexpr DOUBLE dPIOVER4 = 0.7853981633974483;
    static constexpr DOUBLE dTWOPI = 6.283185307179586;
    static constexpr DOUBLE dE = 2.718281828459045;
    static constexpr DOUBLE dSQRT2 = 1.4142135623730951;
    static constexpr DOUBLE dSQRT3 = 1.7320508075688772;
    static constexpr DOUBLE dGOLDEN = 1.618033988749895;
    static constexpr DOUBLE dTOLERANCE = 1e-15;  // default of Compare
    static constexpr DOUBLE dROUNDING = 0.5;     // offset used by Round

    Boolean Test() override;

    // TRUE when |a - b| is strictly below the tolerance.
    static Boolean Compare(DOUBLE a, DOUBLE b, DOUBLE dTolerance = dTOLERANCE);

    static DOUBLE Sine(DOUBLE dAngle);
    static DOUBLE Cosine(DOUBLE dAngle);
    static DOUBLE Tangent(DOUBLE dAngle);
    static DOUBLE ArcSine(DOUBLE v);
    static DOUBLE ArcCosine(DOUBLE v);
    static DOUBLE ArcTangent(DOUBLE v);
    // The angle of the vector (dx, dy) in [-pi, pi]; the vertical part comes first.
    static DOUBLE ArcTangent(DOUBLE dy, DOUBLE dx);
    static DOUBLE HyperSine(DOUBLE v);
    static DOUBLE HyperCosine(DOUBLE v);
    static DOUBLE HyperTangent(DOUBLE v);
    static DOUBLE Ceiling(DOUBLE v);
    static DOUBLE Floor(DOUBLE v);

    // a - b * trunc(a / b), with the sign of a. A divisor of 0 answers a.
    static LONG   Remainder(LONG a, LONG b);
    static DOUBLE Remainder(DOUBLE a, DOUBLE b);

    // Euclid's method; the signed form keeps the sign the steps give
    // (GCD(-4, -6) is -2). Both 0 answers 0.
    static ULONG GCD(ULONG a, ULONG b);
    static LONG  GCD(LONG a, LONG b);
    // (a / GCD) * b, wrapping in 32 bits; 0 when the GCD is 0.
    static ULONG LCM(ULONG a, ULONG b);
    static LONG  LCM(LONG a, LONG b);

    static DOUBLE Logarithm(DOUBLE v);
    static DOUBLE Logarithm10(DOUBLE v);
    static DOUBLE Exponential(DOUBLE v);
    static DOUBLE Power(DOUBLE dBase, DOUBLE dExponent);
    static DOUBLE Square(DOUBLE v);
    static DOUBLE Cube(DOUBLE v);
    static DOUBLE SquareRoot(DOUBLE v);
    // v truncated toward zero, and what is left, both with the sign of v.
    static DOUBLE IntegerPart(DOUBLE v);
    static DOUBLE FractionalPart(DOUBLE v);
    // Nearest whole number, halves away from zero. Values beyond the LONG
    // range answer the bound of their sign; a NaN answers 0.
    static LONG Round(DOUBLE v);

    static DOUBLE Hypotenuse(DOUBLE a, DOUBLE b);
    static DOUBLE Hypotenuse(const PointCLASS& p, const PointCLASS& q);
    // dx + dy - min(dx, dy) / 2: exact on the axes, never below the distance.
    static LONG FastHypotenuse(const PointCLASS& p, const PointCLASS& q);
    static LONG FastHypotenuse(ULONG dx, ULONG dy);

    static constexpr DOUBLE GetPi() { return dPI; }
    static constexpr DOUBLE GetHalfPi() { return dPIOVER2; }
    static constexpr DOUBLE GetQuarterPi() { return dPIOVER4; }
    static constexpr DOUBLE GetTwoPi() { return dTWOPI; }
    static constexpr DOUBLE GetE() { return dE; }
    static constexpr DOUBLE GetSqrt2() { return dSQRT2; }
    static constexpr DOUBLE GetSqrt3() { return dSQRT3; }
    static constexpr DOUBLE GetGoldenRatio() { return dGOLDEN; }
};
