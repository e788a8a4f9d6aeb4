#pragma once

#include <cmath>

#include "lib/core/MathCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/Wrap32.h"

// Runs the one fixed-point self-test, over the instances for 23, 16 and 6
// fraction bits; every instance's Test answers it.
Boolean qfFixedPointTest();

// A signed fixed-point number with N fraction bits held in one 32-bit raw
// value (the number is raw / 2^N). Arithmetic uses 32-bit integers only and
// wraps; only the conversion from a double saturates. Division and remainder
// by 0 leave the dividend. A plain value, no sharing.
template <int N>
class FixedPointCLASS : public RootCLASS {
    static_assert(N > 0 && N < 31);

public:
    static constexpr LONG  lONE = LONG{1} << N;                       // one whole unit, raw
    static constexpr LONG  lMASK = lONE - 1;                          // the fraction bits
    static constexpr LONG  lWHOLE_BOUND = (LONG{1} << (31 - N)) - 1;  // of the double conversion
    static constexpr ULONG ulHALF = ULONG{1} << (N - 1);

    constexpr FixedPointCLASS() = default;
    constexpr FixedPointCLASS(const FixedPointCLASS&) = default;
    // A whole number: raw = n * 2^N, keeping the low 32 bits.
    constexpr FixedPointCLASS(LONG n) : m_lValue(static_cast<LONG>(static_cast<ULONG>(n) << N)) {}
    constexpr FixedPointCLASS(ULONG n) : m_lValue(static_cast<LONG>(n << N)) {}
    // The nearest multiple of 2^-N, ties away from zero, with the whole part
    // held within +-lWHOLE_BOUND; a fraction that rounds up past the largest
    // number saturates at the largest (or smallest) raw value.
    FixedPointCLASS(DOUBLE d) : m_lValue(m_FromDouble(d)) {}

    Boolean Test() override { return qfFixedPointTest(); }

    FixedPointCLASS& operator=(const FixedPointCLASS& other)
    {
        m_lValue = other.m_lValue;
        return *this;
    }

    // The raw 32-bit value, as the media layer exchanges it.
    LONG GetRaw() const { return m_lValue; }
    void SetRaw(LONG lRaw) { m_lValue = lRaw; }

    // Whole part truncated toward zero; narrower types keep the low bits.
    LONG   GetTruncLong() const { return m_Signed(m_Magnitude() >> N); }
    ULONG  GetTruncULong() const { return static_cast<ULONG>(GetTruncLong()); }
    SHORT  GetTruncShort() const { return static_cast<SHORT>(GetTruncLong()); }
    USHORT GetTruncUShort() const { return static_cast<USHORT>(GetTruncLong()); }
    // Nearest whole number, halves away from zero.
    LONG GetRoundLong() const
    {
        ULONG ulWhole = m_Magnitude() >> N;
        if ((m_Magnitude() & static_cast<ULONG>(lMASK)) >= ulHALF)
            ++ulWhole;
        return m_Signed(ulWhole);
    }
    ULONG  GetRoundULong() const { return static_cast<ULONG>(GetRoundLong()); }
    SHORT  GetRoundShort() const { return static_cast<SHORT>(GetRoundLong()); }
    USHORT GetRoundUShort() const { return static_cast<USHORT>(GetRoundLong()); }
    // The fraction with the number's sign: -1.25 gives -0.25.
    DOUBLE GetFraction() const
    {
        const DOUBLE d = static_cast<DOUBLE>(m_Magnitude() & static_cast<ULONG>(lMASK)) / lONE;
        return m_lValue < 0 ? -d : d;
    }
    DOUBLE GetDouble() const { return GetTruncLong() + GetFraction(); }

    Boolean operator==(const FixedPointCLASS& o) const { return m_lValue == o.m_lValue; }
    Boolean operator!=(const FixedPointCLASS& o) const { return m_lValue != o.m_lValue; }
    Boolean operator<(const FixedPointCLASS& o) const { return m_lValue < o.m_lValue; }
    Boolean operator>(const FixedPointCLASS& o) const { return m_lValue > o.m_lValue; }
    Boolean operator<=(const FixedPointCLASS& o) const { return m_lValue <= o.m_lValue; }
    Boolean operator>=(const FixedPointCLASS& o) const { return m_lValue >= o.m_lValue; }

    FixedPointCLASS& operator+=(const FixedPointCLASS& o)
    {
        m_lValue = qfWrapAdd(m_lValue, o.m_lValue);
        return *this;
    }
    FixedPointCLASS& operator-=(const FixedPointCLASS& o)
    {
        m_lValue = qfWrapSub(m_lValue, o.m_lValue);
        return *this;
    }
    FixedPointCLASS& operator*=(const FixedPointCLASS& o)
    {
        m_lValue = m_Multiply(m_lValue, o.m_lValue);
        return *this;
    }
    FixedPointCLASS& operator/=(const FixedPointCLASS& o)
    {
        m_lValue = m_Divide(m_lValue, o.m_lValue);
        return *this;
    }
    FixedPointCLASS& operator%=(const FixedPointCLASS& o)
    {
        m_lValue = m_Remainder(m_lValue, o.m_lValue);
        return *this;
    }

    FixedPointCLASS operator+(const FixedPointCLASS& o) const { return FixedPointCLASS(*this) += o; }
    FixedPointCLASS operator-(const FixedPointCLASS& o) const { return FixedPointCLASS(*this) -= o; }
    FixedPointCLASS operator*(const FixedPointCLASS& o) const { return FixedPointCLASS(*this) *= o; }
    FixedPointCLASS operator/(const FixedPointCLASS& o) const { return FixedPointCLASS(*this) /= o; }
    FixedPointCLASS operator%(const FixedPointCLASS& o) const { return FixedPointCLASS(*this) %= o; }
    FixedPointCLASS operator-() const { return m_FromRaw(qfWrapNeg(m_lValue)); }

    FixedPointCLASS& operator++()
    {
        m_lValue = qfWrapAdd(m_lValue, lONE);
        return *this;
    }
    FixedPointCLASS& operator--()
    {
        m_lValue = qfWrapSub(m_lValue, lONE);
        return *this;
    }
    FixedPointCLASS operator++(int)
    {
        FixedPointCLASS fpBefore(*this);
        ++*this;
        return fpBefore;
    }
    FixedPointCLASS operator--(int)
    {
        FixedPointCLASS fpBefore(*this);
        --*this;
        return fpBefore;
    }

private:
    static FixedPointCLASS m_FromRaw(LONG lRaw)
    {
        FixedPointCLASS fp;
        fp.m_lValue = lRaw;
        return fp;
    }
    ULONG m_Magnitude() const { return qfMagnitude(m_lValue); }
    // The magnitude given the sign of this value.
    LONG m_Signed(ULONG ulMagnitude) const
    {
        return static_cast<LONG>(m_lValue < 0 ? 0u - ulMagnitude : ulMagnitude);
    }

    static LONG m_FromDouble(DOUBLE d);
    static LONG m_Multiply(LONG a, LONG b);
    static LONG m_Divide(LONG a, LONG b);
    static LONG m_Remainder(LONG a, LONG b);

    LONG m_lValue = 0;
};

// The media layer's 16.16 fixed-point number.
using Fixed16CLASS = FixedPointCLASS<16>;

template <int N>
LONG FixedPointCLASS<N>::m_FromDouble(DOUBLE d)
{
    const DOUBLE dWhole = MathCLASS::IntegerPart(d);
    LONG         lWhole = 0;
    if (dWhole >= lWHOLE_BOUND)
        lWhole = lWHOLE_BOUND;
    else if (dWhole <= -lWHOLE_BOUND)
        lWhole = -lWHOLE_BOUND;
    else if (dWhole == dWhole)
        lWhole = static_cast<LONG>(dWhole);

    const Boolean bNegative = d < 0;
    ULONG         ulWhole = qfMagnitude(lWhole);
    const DOUBLE  dFraction = std::fabs(MathCLASS::FractionalPart(d));
    ULONG         ulFraction = dFraction == dFraction ? static_cast<ULONG>(MathCLASS::Round(dFraction * lONE)) : 0;
    if (ulFraction == static_cast<ULONG>(lONE)) {
        ++ulWhole;
        ulFraction = 0;
    }
    if (ulWhole > static_cast<ULONG>(lWHOLE_BOUND))  // the carry passed the largest number
        return bNegative ? -2147483647 - 1 : MAX_LONG;
    const ULONG ulMagnitude = (ulWhole << N) + ulFraction;
    return static_cast<LONG>(bNegative ? 0u - ulMagnitude : ulMagnitude);
}

template <int N>
LONG FixedPointCLASS<N>::m_Multiply(LONG a, LONG b)
{
    if ((b & lMASK) == 0)
        return qfWrapMul(a, b >> N);
    if ((a & lMASK) == 0)
        return qfWrapMul(b, a >> N);

    // Split the operand with the larger whole part into W * 2^N + F and form
    // u * F in 32 bits, giving up low bits of F while that product overflows.
    const Boolean bDonorIsA = (a >> N) > (b >> N);
    const LONG    lDonor = bDonorIsA ? a : b;
    const LONG    u = bDonorIsA ? b : a;
    const LONG    W = lDonor >> N;
    LONG          F = lDonor & lMASK;
    int           s = N;
    LONG          P = qfWrapMul(u, F);
    while ((F != 0 && qfWrapDiv(P, F) != u) || (u != 0 && qfWrapDiv(P, u) != F)) {
        F >>= 1;
        --s;
        P = qfWrapMul(u, F);
    }
    return qfWrapAdd(qfWrapMul(u, W), P >> s);
}

template <int N>
LONG FixedPointCLASS<N>::m_Divide(LONG a, LONG b)
{
    if (b == 0)
        return a;
    if ((b & lMASK) == 0)
        return qfWrapDiv(a, m_FromRaw(b).GetTruncLong());

    // Move the dividend up as far as it stays inside 32 bits, at most N places.
    LONG t = a;
    int  k = 0;
    while (k < N && qfMagnitude(t) < (ULONG{1} << 30)) {
        t = qfWrapMul(t, 2);
        ++k;
    }
    const LONG q = qfWrapDiv(t, b);
    return static_cast<LONG>(static_cast<ULONG>(q) << (N - k));
}

template <int N>
LONG FixedPointCLASS<N>::m_Remainder(LONG a, LONG b)
{
    if (b == 0)
        return a;
    const LONG lWhole = m_FromRaw(m_Divide(a, b)).GetTruncLong();
    return qfWrapSub(a, qfWrapMul(b, lWhole));
}
