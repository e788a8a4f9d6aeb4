/*
 * Wraps an unsigned 64-bit integer in a class whose operators are defined where the built-in ones
 * are not, such as division by 0 and shifts past the width. The constructors are implicit, so a
 * plain number can stand on the right of an operator and is first turned into an object by the
 * rule for its type. The binary arithmetic and shift operators copy the object and run the
 * compound form on the copy, so each special case is written once.
 */
#pragma once

#include <concepts>
#include <limits>

#include "lib/core/LongLongCLASS.h"
#include "lib/core/RootCLASS.h"

// An unsigned 64-bit integer value. Arithmetic wraps modulo 2^64; division
// and remainder by 0 leave the dividend; shifts by 64 or more give 0.
// A plain value, no sharing.
class ULongLongCLASS : public RootCLASS {
public:
    constexpr ULongLongCLASS() = default;
    constexpr ULongLongCLASS(const ULongLongCLASS&) = default;
    constexpr ULongLongCLASS(ULONG ul) : m_ullValue(ul) {}
    // Sign-extended: the LONG -1 gives all 64 bits set.
    constexpr ULongLongCLASS(LONG l) : m_ullValue(static_cast<ULLONG>(static_cast<LLONG>(l))) {}
    // Any raw 64-bit integer: the same 64 bits.
    template <std::integral T>
    requires(sizeof(T) == 8) constexpr ULongLongCLASS(T raw) : m_ullValue(static_cast<ULLONG>(raw))
    {
    }
    // The high word gives its bits, not its sign: a high part of -1 with a low part of 0 gives
    // 0xFFFFFFFF00000000.
    constexpr ULongLongCLASS(const Int64Words& words)
        : m_ullValue((static_cast<ULLONG>(static_cast<ULONG>(words.lHighPart)) << 32) | words.ulLowPart)
    {
    }
    // Truncated toward zero as a signed number and taken as unsigned bits, so
    // -1.0 gives all bits set; values from 2^63 up convert as unsigned.
    constexpr ULongLongCLASS(DOUBLE d) : m_ullValue(m_FromDouble(d)) {}

    Boolean Test() override;

    // Copies the value alone and leaves the RootCLASS part untouched.
    ULongLongCLASS& operator=(const ULongLongCLASS& other)
    {
        m_ullValue = other.m_ullValue;
        return *this;
    }

    // The size of the value, not of the object, which is larger because the class has virtual
    // methods.
    static constexpr ULONG          SizeOf() { return 8; }
    static constexpr ULongLongCLASS GetMaxValue() { return ULongLongCLASS(std::numeric_limits<ULLONG>::max()); }
    static constexpr ULongLongCLASS GetMinValue() { return ULongLongCLASS(ULLONG{0}); }

    Boolean operator==(const ULongLongCLASS& o) const { return m_ullValue == o.m_ullValue; }
    Boolean operator!=(const ULongLongCLASS& o) const { return m_ullValue != o.m_ullValue; }
    // The order is unsigned even for a negative operand: compared with the LONG -1, a value of 5
    // is the smaller, as -1 has become 2^64 - 1.
    Boolean operator<(const ULongLongCLASS& o) const { return m_ullValue < o.m_ullValue; }
    Boolean operator<=(const ULongLongCLASS& o) const { return m_ullValue <= o.m_ullValue; }
    Boolean operator>(const ULongLongCLASS& o) const { return m_ullValue > o.m_ullValue; }
    Boolean operator>=(const ULongLongCLASS& o) const { return m_ullValue >= o.m_ullValue; }

    ULongLongCLASS& operator+=(const ULongLongCLASS& o)
    {
        m_ullValue += o.m_ullValue;
        return *this;
    }
    ULongLongCLASS& operator-=(const ULongLongCLASS& o)
    {
        m_ullValue -= o.m_ullValue;
        return *this;
    }
    ULongLongCLASS& operator*=(const ULongLongCLASS& o)
    {
        m_ullValue *= o.m_ullValue;
        return *this;
    }
    ULongLongCLASS& operator/=(const ULongLongCLASS& o)
    {
        // Dividing an integer by 0 is undefined in C++, so a zero divisor skips the step: 7 / 0
        // stays 7.
        if (o.m_ullValue != 0)
            m_ullValue /= o.m_ullValue;
        return *this;
    }
    ULongLongCLASS& operator%=(const ULongLongCLASS& o)
    {
        // The same guard as in division, so 7 % 0 also stays 7.
        if (o.m_ullValue != 0)
            m_ullValue %= o.m_ullValue;
        return *this;
    }

    // The compound form answers a reference to the temporary copy; returning by value copies the
    // result out before that temporary ends.
    ULongLongCLASS operator+(const ULongLongCLASS& o) const { return ULongLongCLASS(*this) += o; }
    ULongLongCLASS operator-(const ULongLongCLASS& o) const { return ULongLongCLASS(*this) -= o; }
    ULongLongCLASS operator*(const ULongLongCLASS& o) const { return ULongLongCLASS(*this) *= o; }
    ULongLongCLASS operator/(const ULongLongCLASS& o) const { return ULongLongCLASS(*this) /= o; }
    ULongLongCLASS operator%(const ULongLongCLASS& o) const { return ULongLongCLASS(*this) %= o; }

    // The literal 1 enters through the LONG constructor. Stepping up from the greatest value gives
    // 0, and stepping down from 0 gives the greatest value.
    ULongLongCLASS& operator++() { return *this += 1; }
    ULongLongCLASS& operator--() { return *this -= 1; }
    ULongLongCLASS  operator++(int)
    {
        ULongLongCLASS ullBefore(*this);
        ++*this;
        return ullBefore;
    }
    ULongLongCLASS operator--(int)
    {
        ULongLongCLASS ullBefore(*this);
        --*this;
        return ullBefore;
    }
    // 2^64 minus the value; 0 for 0.
    ULongLongCLASS operator-() const { return ULongLongCLASS(ULLONG{0} - m_ullValue); }

    ULongLongCLASS  operator>>(ULONG ulCount) const { return ULongLongCLASS(*this) >>= ulCount; }
    ULongLongCLASS  operator<<(ULONG ulCount) const { return ULongLongCLASS(*this) <<= ulCount; }
    ULongLongCLASS& operator>>=(ULONG ulCount)
    {
        // Shifting a 64-bit operand by 64 or more is undefined in C++, so those counts are
        // answered with 0 before the shift is tried.
        m_ullValue = ulCount >= 64 ? 0 : m_ullValue >> ulCount;
        return *this;
    }
    ULongLongCLASS& operator<<=(ULONG ulCount)
    {
        m_ullValue = ulCount >= 64 ? 0 : m_ullValue << ulCount;
        return *this;
    }

    ULongLongCLASS  operator&(const ULongLongCLASS& o) const { return ULongLongCLASS(m_ullValue & o.m_ullValue); }
    ULongLongCLASS  operator|(const ULongLongCLASS& o) const { return ULongLongCLASS(m_ullValue | o.m_ullValue); }
    ULongLongCLASS  operator^(const ULongLongCLASS& o) const { return ULongLongCLASS(m_ullValue ^ o.m_ullValue); }
    ULongLongCLASS& operator&=(const ULongLongCLASS& o) { return *this = *this & o; }
    ULongLongCLASS& operator|=(const ULongLongCLASS& o) { return *this = *this | o; }
    ULongLongCLASS& operator^=(const ULongLongCLASS& o) { return *this = *this ^ o; }
    // Complements in place (unlike unary minus) and answers the object.
    ULongLongCLASS& Complement()
    {
        m_ullValue = ~m_ullValue;
        return *this;
    }

    ULLONG GetUInt64() const { return m_ullValue; }
    // A double holds 53 significant bits, so larger values may be rounded: the greatest value
    // becomes 2^64, which the DOUBLE constructor turns back into the greatest value.
    DOUBLE GetDouble() const { return static_cast<DOUBLE>(m_ullValue); }
    ULONG  GetULong() const { return GetLow(); }
    // Keeps the low 32 bits and reads them as signed, so a LONG of -1 comes back as -1 although it
    // was stored with all 64 bits set.
    LONG   GetLong() const { return static_cast<LONG>(GetLow()); }
    ULONG  GetLow() const { return static_cast<ULONG>(m_ullValue); }
    ULONG  GetHigh() const { return static_cast<ULONG>(m_ullValue >> 32); }

private:
    // Splits the doubles into three ranges, because a direct cast to unsigned is defined only when
    // the truncated number fits. The order matters: the second test relies on the first having
    // taken everything from 2^64 up.
    static constexpr ULLONG m_FromDouble(DOUBLE d)
    {
        // The limit is 2^64, one more than the greatest value, because a double cannot hold 2^64 -
        // 1 exactly.
        if (d >= 18446744073709551616.0)
            return std::numeric_limits<ULLONG>::max();
        // From 2^63 up the number no longer fits a signed 64-bit integer but does fit an unsigned
        // one.
        if (d >= 9223372036854775808.0)
            return static_cast<ULLONG>(d);
        // Negative numbers go through the signed type to keep their bit pattern: -2.5 becomes -2,
        // then 2^64 - 2. A NaN fails both tests above and also ends up here.
        return static_cast<ULLONG>(qfTruncToLLong(d));
    }

    ULLONG m_ullValue = 0;
};

inline const ULongLongCLASS MAX_ULLONG = ULongLongCLASS::GetMaxValue();  // all 64 bits set
inline const ULongLongCLASS MIN_ULLONG = ULongLongCLASS::GetMinValue();  // 0
