#pragma once

#include "lib/core/PlatformGeometry.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/Wrap32.h"

class PointCLASS;

// A width and a height (cx, cy), laid out as the window manager's extent.
// A plain value owned by whoever holds it; arithmetic wraps in 32 bits and
// division by 0 changes nothing. Sizes are ordered by their area.
class SizeCLASS : public RootCLASS {
public:
    constexpr SizeCLASS() = default;
    constexpr SizeCLASS(LONG cx, LONG cy) : m_sz{cx, cy} {}
    constexpr SizeCLASS(const SizeCLASS&) = default;
    SizeCLASS(const PointCLASS& pt);  // (x, y); a point converts to a size
    explicit constexpr SizeCLASS(const WmSize& sz) : m_sz(sz) {}

    Boolean Test() override;

    LONG Width() const { return m_sz.cx; }
    LONG Height() const { return m_sz.cy; }

    void Set(LONG cx, LONG cy) { m_sz = {cx, cy}; }
    void Set(const SizeCLASS& other) { m_sz = other.m_sz; }

    SizeCLASS& operator=(const SizeCLASS& other)
    {
        if (this != &other)
            m_sz = other.m_sz;
        return *this;
    }
    SizeCLASS& operator=(const PointCLASS& pt);
    SizeCLASS& operator=(const WmSize& sz)
    {
        m_sz = sz;
        return *this;
    }

    WmSize*       GetSIZEPtr() { return &m_sz; }
    const WmSize* GetSIZEPtr() const { return &m_sz; }
    WmSize        GetSIZE() const { return m_sz; }

    // |cx| * |cy|, the low 32 bits of the product.
    ULONG Area() const { return qfMagnitude(m_sz.cx) * qfMagnitude(m_sz.cy); }

    SizeCLASS& operator+=(const SizeCLASS& s)
    {
        m_sz = {qfWrapAdd(m_sz.cx, s.m_sz.cx), qfWrapAdd(m_sz.cy, s.m_sz.cy)};
        return *this;
    }
    SizeCLASS& operator-=(const SizeCLASS& s)
    {
        m_sz = {qfWrapSub(m_sz.cx, s.m_sz.cx), qfWrapSub(m_sz.cy, s.m_sz.cy)};
        return *this;
    }
    SizeCLASS& operator+=(LONG n)
    {
        m_sz = {qfWrapAdd(m_sz.cx, n), qfWrapAdd(m_sz.cy, n)};
        return *this;
    }
    SizeCLASS& operator-=(LONG n)
    {
        m_sz = {qfWrapSub(m_sz.cx, n), qfWrapSub(m_sz.cy, n)};
        return *this;
    }
    SizeCLASS& operator*=(LONG n)
    {
        m_sz = {qfWrapMul(m_sz.cx, n), qfWrapMul(m_sz.cy, n)};
        return *this;
    }
    SizeCLASS& operator/=(LONG n)
    {
        if (n != 0)
            m_sz = {qfWrapDiv(m_sz.cx, n), qfWrapDiv(m_sz.cy, n)};
        return *this;
    }

    SizeCLASS operator+(const SizeCLASS& s) const { return SizeCLASS(*this) += s; }
    SizeCLASS operator-(const SizeCLASS& s) const { return SizeCLASS(*this) -= s; }
    SizeCLASS operator-() const { return SizeCLASS(qfWrapNeg(m_sz.cx), qfWrapNeg(m_sz.cy)); }

    Boolean operator==(const SizeCLASS& s) const { return m_sz.cx == s.m_sz.cx && m_sz.cy == s.m_sz.cy; }
    Boolean operator!=(const SizeCLASS& s) const { return !(*this == s); }

    // Ordered by area; two sizes of equal area but different shape are
    // neither equal nor smaller, yet <= and >= each other.
    Boolean operator<(const SizeCLASS& s) const { return Area() < s.Area(); }
    Boolean operator<=(const SizeCLASS& s) const { return Area() <= s.Area(); }
    Boolean operator>(const SizeCLASS& s) const { return Area() > s.Area(); }
    Boolean operator>=(const SizeCLASS& s) const { return Area() >= s.Area(); }

private:
    WmSize m_sz{0, 0};
};
