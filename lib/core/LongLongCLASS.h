/*
 * Wraps one signed 64-bit integer so that overflow, oversized shifts and out-of-range doubles have
 * defined results. Sums, differences, products, negation and left shifts go through the unsigned
 * bits and back, because signed overflow is undefined in C++. The binary arithmetic and shift
 * operators copy the left operand and apply the compound form, which therefore holds the rule; for
 * the bitwise operators it is the compound form that calls the binary one. Int64Words carries the
 * value in and out as two halves.
 */
#pragma once

#include <concepts>
#include <limits>

#include "lib/core/RootCLASS.h"

// A 64-bit integer kept in memory as two 32-bit words, low word first: the
// form in which the clock reports its high-resolution counter.
struct Int64Words {
    ULONG ulLowPart;
    LONG  lHighPart;
};

// A double truncated toward zero to a signed 64-bit integer; a value beyond
// the 64-bit range saturates at the bound of its sign and a NaN gives 0.
constexpr LLONG qfTruncToLLong(DOUBLE d)
{
    // Only a NaN differs from itself. It must leave first, since both range tests below are false
    // for it and the cast would be undefined.
    if (!(d == d))
        return 0;
    // The bound is 2^63, which a double holds exactly, while 2^63 - 1 has no double form; hence >=
    // and not >.
    if (d >= 9223372036854775808.0)
        return std::numeric_limits<LLONG>::max();
    // -2^63 itself is in range and exact, so the strict comparison lets it reach the cast.
    if (d < -9223372036854775808.0)
        return std::numeric_limits<LLONG>::min();
    return static_cast<LLONG>(d);
}

// A signed 64-bit integer value. Arithmetic wraps modulo 2^64; division and
// remainder by 0 leave the dividend; shifts by 64 or more give 0 (or -1 for
// the right shift of a negative value). A plain value, no sharing.
class LongLongCLASS : public RootCLASS {
public:
    constexpr LongLongCLASS() = default;
    constexpr LongLongCLASS(const LongLongCLASS&) = default;
    // An unsigned word is widened with zeros, so 0xFFFFFFFF becomes 4294967295, whereas the LONG
    // -1 below stays -1.
    constexpr LongLongCLASS(ULONG ul) : m_llValue(ul) {}
    constexpr LongLongCLASS(LONG l) : m_llValue(l) {}
    // Any raw 64-bit integer: the same 64 bits.
    template <std::integral T>
    requires(sizeof(T) == 8) constexpr LongLongCLASS(T raw) : m_llValue(static_cast<LLONG>(raw))
    {
    }
    // The low word is unsigned, so its top bit does not spread into the high half: high 0x12345678
    // and low 0x87654321 give 0x1234567887654321.
    constexpr LongLongCLASS(const Int64Words& words)
        : m_llValue(static_cast<LLONG>((static_cast<ULLONG>(static_cast<ULONG>(words.lHighPart)) << 32) |
                                       words.ulLowPart))
    {
    }
    // Truncated toward zero (qfTruncToLLong).
    constexpr LongLongCLASS(DOUBLE d) : m_llValue(qfTruncToLLong(d)) {}

    Boolean Test() override;

    LongLongCLASS& operator=(const LongLongCLASS& other)
    {
        m_llValue = other.m_llValue;
        return *this;
    }

    static constexpr ULONG         SizeOf() { return 8; }
    static constexpr LongLongCLASS GetMaxValue() { return LongLongCLASS(std::numeric_limits<LLONG>::max()); }
    // The negated maximum, which keeps the range symmetric; the value -2^63 can still occur and
    // compares below it.
    static constexpr LongLongCLASS GetMinValue() { return LongLongCLASS(-std::numeric_limits<LLONG>::max()); }
    static constexpr LongLongCLASS GetMaxExactDouble() { return LongLongCLASS(LLONG{1} << 53); }
    static constexpr LongLongCLASS GetMinExactDouble() { return LongLongCLASS(-(LLONG{1} << 53)); }

    Boolean operator==(const LongLongCLASS& o) const { return m_llValue == o.m_llValue; }
    Boolean operator!=(const LongLongCLASS& o) const { return m_llValue != o.m_llValue; }
    Boolean operator<(const LongLongCLASS& o) const { return m_llValue < o.m_llValue; }
    Boolean operator<=(const LongLongCLASS& o) const { return m_llValue <= o.m_llValue; }
    Boolean operator>(const LongLongCLASS& o) const { return m_llValue > o.m_llValue; }
    Boolean operator>=(const LongLongCLASS& o) const { return m_llValue >= o.m_llValue; }

    LongLongCLASS& operator+=(const LongLongCLASS& o)
    {
        // Added as unsigned, so the largest value plus 1 wraps to -2^63.
        m_llValue = m_Wrap(m_Bits() + o.m_Bits());
        return *this;
    }
    LongLongCLASS& operator-=(const LongLongCLASS& o)
    {
        m_llValue = m_Wrap(m_Bits() - o.m_Bits());
        return *this;
    }
    LongLongCLASS& operator*=(const LongLongCLASS& o)
    {
        // The low 64 bits of a product are the same for signed and unsigned factors, so negative
        // operands come out right.
        m_llValue = m_Wrap(m_Bits() * o.m_Bits());
        return *this;
    }
    LongLongCLASS& operator/=(const LongLongCLASS& o);
    LongLongCLASS& operator%=(const LongLongCLASS& o);

    LongLongCLASS operator+(const LongLongCLASS& o) const { return LongLongCLASS(*this) += o; }
    LongLongCLASS operator-(const LongLongCLASS& o) const { return LongLongCLASS(*this) -= o; }
    LongLongCLASS operator*(const LongLongCLASS& o) const { return LongLongCLASS(*this) *= o; }
    LongLongCLASS operator/(const LongLongCLASS& o) const { return LongLongCLASS(*this) /= o; }
    LongLongCLASS operator%(const LongLongCLASS& o) const { return LongLongCLASS(*this) %= o; }

    LongLongCLASS& operator++() { return *this += 1; }
    LongLongCLASS& operator--() { return *this -= 1; }
    LongLongCLASS  operator++(int)
    {
        LongLongCLASS llBefore(*this);
        ++*this;
        return llBefore;
    }
    LongLongCLASS operator--(int)
    {
        LongLongCLASS llBefore(*this);
        --*this;
        return llBefore;
    }
    // Negating -2^63 gives -2^63 again.
    LongLongCLASS operator-() const { return LongLongCLASS(m_Wrap(0 - m_Bits())); }

    LongLongCLASS  operator>>(ULONG ulCount) const { return LongLongCLASS(*this) >>= ulCount; }
    LongLongCLASS  operator<<(ULONG ulCount) const { return LongLongCLASS(*this) <<= ulCount; }
    LongLongCLASS& operator>>=(ULONG ulCount)
    {
        // A built-in shift by 64 or more is undefined, so the sign fill is given directly. Smaller
        // counts round down, unlike division: -7 >> 1 is -4, but -7 / 2 is -3.
        m_llValue = ulCount >= 64 ? (m_llValue < 0 ? -1 : 0) : m_llValue >> ulCount;
        return *this;
    }
    LongLongCLASS& operator<<=(ULONG ulCount)
    {
        // Bits pushed past the top are dropped, and the sign may change with them.
        m_llValue = ulCount >= 64 ? 0 : m_Wrap(m_Bits() << ulCount);
        return *this;
    }

    LongLongCLASS  operator&(const LongLongCLASS& o) const { return LongLongCLASS(m_llValue & o.m_llValue); }
    LongLongCLASS  operator|(const LongLongCLASS& o) const { return LongLongCLASS(m_llValue | o.m_llValue); }
    LongLongCLASS  operator^(const LongLongCLASS& o) const { return LongLongCLASS(m_llValue ^ o.m_llValue); }
    LongLongCLASS& operator&=(const LongLongCLASS& o) { return *this = *this & o; }
    LongLongCLASS& operator|=(const LongLongCLASS& o) { return *this = *this | o; }
    LongLongCLASS& operator^=(const LongLongCLASS& o) { return *this = *this ^ o; }
    // Complements in place (unlike unary minus) and answers the object.
    LongLongCLASS& Complement()
    {
        // The object itself changes: 5 becomes -6.
        m_llValue = ~m_llValue;
        return *this;
    }

    LLONG  GetInt64() const { return m_llValue; }
    // Beyond 2^53 in magnitude the result may be rounded to a neighbouring value.
    DOUBLE GetDouble() const { return static_cast<DOUBLE>(m_llValue); }
    ULONG  GetULong() const { return GetLow(); }
    // Keeps the low 32 bits and reads their top bit as the sign: 0x80000000 gives -2147483648.
    LONG   GetLong() const { return static_cast<LONG>(GetLow()); }
    ULONG  GetLow() const { return static_cast<ULONG>(m_Bits()); }
    // The high word carries the sign, so -1 splits into high -1 and low 0xFFFFFFFF.
    LONG   GetHigh() const { return static_cast<LONG>(static_cast<ULONG>(m_Bits() >> 32)); }
    // Writes the value low word first, high word second.
    void CopyTo(Int64Words& words) const { words = {GetLow(), GetHigh()}; }

private:
    static constexpr LLONG m_Wrap(ULLONG ull) { return static_cast<LLONG>(ull); }
    constexpr ULLONG       m_Bits() const { return static_cast<ULLONG>(m_llValue); }

    LLONG m_llValue = 0;
};

inline const LongLongCLASS MAX_LLONG = LongLongCLASS::GetMaxValue();  //  9223372036854775807
inline const LongLongCLASS MIN_LLONG = LongLongCLASS::GetMinValue();  // -9223372036854775807
