/*
 * Does the arithmetic of movie times kept as a unit count and a scale. Conversions run in double
 * precision and end in one helper that rounds and clamps to the ULONG range, while equal scales,
 * or a scale of 1000 against milliseconds, take an exact integer path. Assignment converts into
 * the target's scale, but copy construction takes over both value and scale, and the operators
 * that build a new time rely on that. Scales are checked before they are stored, so the divisions
 * here never meet 0.
 */
#include "lib/core/MediaTimeCLASS.h"

#include <cmath>

#include "lib/core/MathCLASS.h"

namespace {

ULONG ValidScale(ULONG ulScale)
{
    return ulScale == 0 ? 1 : ulScale;
}

// Nearest whole unit, halves away from zero; at or past the ULONG range the
// largest ULONG, since the products of two 32-bit values can exceed it.
ULONG RoundToULong(DOUBLE d)
{
    const DOUBLE dRounded = std::round(d);
    // The negated test also catches a NaN, which gives 0.
    if (!(dRounded > 0.0))
        return 0;
    // Has to precede the cast: converting a double outside the ULONG range is undefined behaviour.
    if (dRounded >= static_cast<DOUBLE>(MAX_ULONG))
        return MAX_ULONG;
    return static_cast<ULONG>(dRounded);
}

// 40 ms at scale 90000 give 90000 * 40 * 0.001 = 3600 units.
ULONG FromMilliSecs(ULONG ulMilliSecs, ULONG ulScale)
{
    if (ulScale == 1000)
        return ulMilliSecs;
    return RoundToULong(static_cast<DOUBLE>(ulScale) * static_cast<DOUBLE>(ulMilliSecs) * 0.001);
}

ULONG ToScale(ULONG ulValue, ULONG ulFromScale, ULONG ulToScale)
{
    if (ulFromScale == ulToScale)
        return ulValue;
    // Multiplying first leaves a single rounding at the end: 100 units at scale 600 become 100 *
    // 1000 / 600 = 166.67, so 167 at scale 1000.
    return RoundToULong(static_cast<DOUBLE>(ulValue) * static_cast<DOUBLE>(ulToScale) /
                        static_cast<DOUBLE>(ulFromScale));
}

}  // namespace

MediaTimeCLASS::MediaTimeCLASS(ULONG ulScale, ULONG ulValue) : m_ulValue(ulValue), m_ulScale(ValidScale(ulScale)) {}

MediaTimeCLASS::MediaTimeCLASS(const MilliSecCLASS& ms, ULONG ulScale) : m_ulScale(ValidScale(ulScale))
{
    // Set in the body because m_ulValue is declared before m_ulScale; in the initializer list it
    // would be computed from a scale not yet set.
    m_ulValue = FromMilliSecs(ms.Get(), m_ulScale);
}

Boolean MediaTimeCLASS::Test()
{
    return TRUE;
}

void MediaTimeCLASS::Set(ULONG ulScale, ULONG ulValue)
{
    m_ulScale = ValidScale(ulScale);
    m_ulValue = ulValue;
}

void MediaTimeCLASS::Set(ULONG ulScale, const MilliSecCLASS& ms)
{
    m_ulScale = ValidScale(ulScale);
    // Reads the scale stored just above, so the two lines cannot be swapped.
    m_ulValue = FromMilliSecs(ms.Get(), m_ulScale);
}

void MediaTimeCLASS::SetScale(ULONG ulScale)
{
    m_ulScale = ValidScale(ulScale);
}

// A target at scale 600 assigned 1000 units at scale 1000 ends with 600 units, still at 600.
MediaTimeCLASS& MediaTimeCLASS::operator=(const MediaTimeCLASS& mtOther)
{
    if (this != &mtOther)
        ConvertFrom(mtOther);
    return *this;
}

MediaTimeCLASS& MediaTimeCLASS::operator=(const MilliSecCLASS& ms)
{
    m_ulValue = FromMilliSecs(ms.Get(), m_ulScale);
    return *this;
}

void MediaTimeCLASS::ConvertFrom(const MediaTimeCLASS& mtOther)
{
    m_ulValue = ToScale(mtOther.m_ulValue, mtOther.m_ulScale, m_ulScale);
}

MilliSecCLASS MediaTimeCLASS::GetMilliSeconds() const
{
    if (m_ulScale == 1000)
        return MilliSecCLASS(m_ulValue);
    return MilliSecCLASS(RoundToULong(static_cast<DOUBLE>(m_ulValue) * 1000.0 / static_cast<DOUBLE>(m_ulScale)));
}

DOUBLE MediaTimeCLASS::GetSeconds() const
{
    return static_cast<DOUBLE>(m_ulValue) / static_cast<DOUBLE>(m_ulScale);
}

namespace {

// The two cross products, this value times the other scale first.
struct CrossProducts {
    DOUBLE p;
    DOUBLE q;
};

// With both scales positive, va / sa < vb / sb exactly when va * sb < vb * sa, which avoids a
// division: 1 at scale 2 against 2 at scale 3 compares 3 with 4.
CrossProducts Cross(ULONG va, ULONG sa, ULONG vb, ULONG sb)
{
    return {static_cast<DOUBLE>(va) * static_cast<DOUBLE>(sb), static_cast<DOUBLE>(vb) * static_cast<DOUBLE>(sa)};
}

}  // namespace

Boolean MediaTimeCLASS::operator==(const MediaTimeCLASS& mt) const
{
    if (m_ulScale == mt.m_ulScale)
        return m_ulValue == mt.m_ulValue;
    const auto c = Cross(m_ulValue, m_ulScale, mt.m_ulValue, mt.m_ulScale);
    // Both products are whole numbers, so the tiny default tolerance accepts only equal doubles;
    // products above 2^53 may already have been rounded to the same double.
    return MathCLASS::Compare(c.p, c.q);
}

Boolean MediaTimeCLASS::operator!=(const MediaTimeCLASS& mt) const
{
    return !(*this == mt);
}

Boolean MediaTimeCLASS::operator<(const MediaTimeCLASS& mt) const
{
    if (m_ulScale == mt.m_ulScale)
        return m_ulValue < mt.m_ulValue;
    const auto c = Cross(m_ulValue, m_ulScale, mt.m_ulValue, mt.m_ulScale);
    return c.p < c.q;
}

Boolean MediaTimeCLASS::operator<=(const MediaTimeCLASS& mt) const
{
    if (m_ulScale == mt.m_ulScale)
        return m_ulValue <= mt.m_ulValue;
    const auto c = Cross(m_ulValue, m_ulScale, mt.m_ulValue, mt.m_ulScale);
    return c.p < c.q || MathCLASS::Compare(c.p, c.q);
}

Boolean MediaTimeCLASS::operator>(const MediaTimeCLASS& mt) const
{
    if (m_ulScale == mt.m_ulScale)
        return m_ulValue > mt.m_ulValue;
    const auto c = Cross(m_ulValue, m_ulScale, mt.m_ulValue, mt.m_ulScale);
    return c.p > c.q;
}

Boolean MediaTimeCLASS::operator>=(const MediaTimeCLASS& mt) const
{
    if (m_ulScale == mt.m_ulScale)
        return m_ulValue >= mt.m_ulValue;
    const auto c = Cross(m_ulValue, m_ulScale, mt.m_ulValue, mt.m_ulScale);
    return c.p > c.q || MathCLASS::Compare(c.p, c.q);
}

MediaTimeCLASS MediaTimeCLASS::operator+(const MediaTimeCLASS& mt) const
{
    MediaTimeCLASS mtSum(*this);
    mtSum += mt;
    return mtSum;
}

MediaTimeCLASS MediaTimeCLASS::operator-(const MediaTimeCLASS& mt) const
{
    // The subtraction is refused rather than clamped: 5 - 7 at one scale answers 5, not 0.
    if (m_ulScale != mt.m_ulScale || mt.m_ulValue > m_ulValue)
        return *this;
    return MediaTimeCLASS(m_ulScale, m_ulValue - mt.m_ulValue);
}

MediaTimeCLASS& MediaTimeCLASS::operator+=(const MediaTimeCLASS& mt)
{
    // The sum is not clamped as the conversions are; it wraps in ULONG arithmetic.
    if (m_ulScale == mt.m_ulScale)
        m_ulValue += mt.m_ulValue;
    return *this;
}

MediaTimeCLASS& MediaTimeCLASS::operator++()
{
    ++m_ulValue;
    return *this;
}

MediaTimeCLASS MediaTimeCLASS::operator++(int)
{
    MediaTimeCLASS mtOld(*this);
    ++m_ulValue;
    return mtOld;
}

MediaTimeCLASS& MediaTimeCLASS::operator--()
{
    --m_ulValue;
    return *this;
}

MediaTimeCLASS MediaTimeCLASS::operator--(int)
{
    MediaTimeCLASS mtOld(*this);
    --m_ulValue;
    return mtOld;
}
