#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/core/Wrap32.h"
#include "lib/core/qfClamp.h"

// The shape the media range values share (volume, balance, rate): one signed
// LONG held inside [lLow, lHigh] by every construction, copy and assignment.
// Only ++ and -- step past the range, without clamping and wrapping at the
// ends of the LONG range; the next copy clamps again. The ordering operators
// exist only where bOrdered is set. Derived is the value class itself.
template <class Derived, LONG lLow, LONG lHigh, bool bOrdered>
class tRangeValue : public RootCLASS {
    static_assert(lLow <= lHigh);

public:
    static constexpr LONG lMIN = lLow;
    static constexpr LONG lMAX = lHigh;

    LONG        Get() const { return m_lValue; }
    static LONG GetMin() { return lLow; }
    static LONG GetMax() { return lHigh; }

    Boolean operator==(const tRangeValue& other) const { return m_lValue == other.m_lValue; }
    Boolean operator!=(const tRangeValue& other) const { return m_lValue != other.m_lValue; }
    Boolean operator<(const tRangeValue& other) const
        requires bOrdered
    {
        return m_lValue < other.m_lValue;
    }
    Boolean operator<=(const tRangeValue& other) const
        requires bOrdered
    {
        return m_lValue <= other.m_lValue;
    }
    Boolean operator>(const tRangeValue& other) const
        requires bOrdered
    {
        return m_lValue > other.m_lValue;
    }
    Boolean operator>=(const tRangeValue& other) const
        requires bOrdered
    {
        return m_lValue >= other.m_lValue;
    }

    Derived& operator++()
    {
        m_lValue = qfWrapAdd(m_lValue, 1);
        return static_cast<Derived&>(*this);
    }
    Derived& operator--()
    {
        m_lValue = qfWrapSub(m_lValue, 1);
        return static_cast<Derived&>(*this);
    }
    // The value before the step, as a (clamped) copy.
    Derived operator++(int)
    {
        Derived before(static_cast<const Derived&>(*this));
        ++*this;
        return before;
    }
    Derived operator--(int)
    {
        Derived before(static_cast<const Derived&>(*this));
        --*this;
        return before;
    }

protected:
    tRangeValue() = default;
    explicit tRangeValue(LONG lValue) : m_lValue(qfClamp(lValue, lLow, lHigh)) {}
    tRangeValue(const tRangeValue& other) : RootCLASS(), m_lValue(qfClamp(other.m_lValue, lLow, lHigh)) {}
    tRangeValue& operator=(const tRangeValue& other)
    {
        if (this != &other)
            m_lValue = qfClamp(other.m_lValue, lLow, lHigh);
        return *this;
    }
    ~tRangeValue() = default;

    // Clamps, stores and answers the stored value.
    LONG m_Store(LONG lValue)
    {
        m_lValue = qfClamp(lValue, lLow, lHigh);
        return m_lValue;
    }

private:
    LONG m_lValue = 0;
};
