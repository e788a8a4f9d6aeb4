#pragma once

#include "lib/core/RootCLASS.h"

// The depth of a layer or track: one unsigned value, smaller in front (0 is
// the front-most depth, 0xFFFFFFFF the back-most). Adding and incrementing
// wrap modulo 2^32; subtracting, decrementing and the placement helpers stop
// at the ends instead.
class ZOrderCLASS : public RootCLASS {
public:
    ZOrderCLASS() = default;
    explicit ZOrderCLASS(ULONG ulZOrder) : m_ulZOrder(ulZOrder) {}
    ZOrderCLASS(const ZOrderCLASS& z) : RootCLASS(), m_ulZOrder(z.m_ulZOrder) {}
    ZOrderCLASS& operator=(const ZOrderCLASS& z)
    {
        m_ulZOrder = z.m_ulZOrder;
        return *this;
    }
    ~ZOrderCLASS() = default;

    Boolean Test() override;

    ULONG GetValue() const { return m_ulZOrder; }

    Boolean operator==(const ZOrderCLASS& z) const { return m_ulZOrder == z.m_ulZOrder; }
    Boolean operator!=(const ZOrderCLASS& z) const { return m_ulZOrder != z.m_ulZOrder; }
    Boolean operator<=(const ZOrderCLASS& z) const { return m_ulZOrder <= z.m_ulZOrder; }
    Boolean operator>=(const ZOrderCLASS& z) const { return m_ulZOrder >= z.m_ulZOrder; }
    Boolean operator>(const ZOrderCLASS& z) const { return m_ulZOrder > z.m_ulZOrder; }
    Boolean IsInFrontOf(const ZOrderCLASS& z) const { return m_ulZOrder < z.m_ulZOrder; }
    Boolean IsBehind(const ZOrderCLASS& z) const { return m_ulZOrder > z.m_ulZOrder; }
    // Between the two bounds, both included; the bounds in either order.
    Boolean IsInRange(const ZOrderCLASS& a, const ZOrderCLASS& b) const;

    // The sum wraps; the difference is the distance between the two values.
    ZOrderCLASS  operator+(const ZOrderCLASS& z) const { return ZOrderCLASS(m_ulZOrder + z.m_ulZOrder); }
    ZOrderCLASS  operator-(const ZOrderCLASS& z) const;
    ZOrderCLASS& operator+=(const ZOrderCLASS& z);
    ZOrderCLASS& operator-=(const ZOrderCLASS& z);  // stops at 0
    ZOrderCLASS& operator++();
    ZOrderCLASS  operator++(int);
    ZOrderCLASS& operator--();  // stays at 0
    ZOrderCLASS  operator--(int);

    void SetInFrontOf(const ZOrderCLASS& z);  // one less, at least 0
    void SetBehind(const ZOrderCLASS& z);     // one more, at most 0xFFFFFFFF
    void SetFrontMost() { m_ulZOrder = 0; }
    void SetBackMost() { m_ulZOrder = 0xFFFFFFFFUL; }

private:
    ULONG m_ulZOrder = 0;
};
