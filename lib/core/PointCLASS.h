#pragma once

#include "lib/core/PlatformGeometry.h"
#include "lib/core/SizeCLASS.h"
#include "lib/core/StashableCLASS.h"
#include "lib/core/Wrap32.h"

// A position (x, y), laid out as the window manager's point, convertible to
// and from the media layer's 16-bit point. A plain value owned by whoever
// holds it; arithmetic wraps in 32 bits and division by 0 changes nothing.
// Stored in a record as 8 bytes: x then y, big-endian.
class PointCLASS : public StashableCLASS {
public:
    constexpr PointCLASS() = default;
    constexpr PointCLASS(LONG x, LONG y) : m_pt{x, y} {}
    constexpr PointCLASS(const PointCLASS&) = default;
    PointCLASS(const SizeCLASS& s) : m_pt{s.Width(), s.Height()} {}  // a size converts to a point
    explicit constexpr PointCLASS(const WmPoint& pt) : m_pt(pt) {}
    // Sign-extends h into x and v into y.
    explicit constexpr PointCLASS(const MediaPoint16& pt) : m_pt{pt.h, pt.v} {}

    Boolean Test() override;
    ~PointCLASS() override;
    void  StashWrite(StashStreamCLASS* pStream, ULONG ulTag) const override;
    void  StashRead(StashStreamCLASS* pStream, ULONG ulTag, ULONG ulReserved = 0) override;
    ULONG GetStashSize(ULONG ulReserved = 0) const override;

    LONG  X() const { return m_pt.x; }
    LONG  Y() const { return m_pt.y; }
    LONG& X() { return m_pt.x; }
    LONG& Y() { return m_pt.y; }

    void Set(LONG x, LONG y) { m_pt = {x, y}; }
    void Set(const PointCLASS& other) { m_pt = other.m_pt; }
    void Set(const SizeCLASS& s) { m_pt = {s.Width(), s.Height()}; }
    void Set(const WmPoint& pt) { m_pt = pt; }
    void Set(const MediaPoint16& pt) { m_pt = {pt.h, pt.v}; }

    PointCLASS& operator=(const PointCLASS& other)
    {
        if (this != &other)
            m_pt = other.m_pt;
        return *this;
    }
    PointCLASS& operator=(const SizeCLASS& s)
    {
        Set(s);
        return *this;
    }
    PointCLASS& operator=(const WmPoint& pt)
    {
        Set(pt);
        return *this;
    }
    PointCLASS& operator=(const MediaPoint16& pt)
    {
        Set(pt);
        return *this;
    }

    WmPoint*       GetPOINTPtr() { return &m_pt; }
    const WmPoint* GetPOINTPtr() const { return &m_pt; }
    WmPoint        GetPOINT() const { return m_pt; }
    // The low 16 bits of y and x; values outside the 16-bit range wrap.
    MediaPoint16 GetQdPoint() const { return {static_cast<SHORT>(m_pt.y), static_cast<SHORT>(m_pt.x)}; }

    void Offset(LONG dx, LONG dy) { m_pt = {qfWrapAdd(m_pt.x, dx), qfWrapAdd(m_pt.y, dy)}; }
    void Offset(const PointCLASS& d) { Offset(d.m_pt.x, d.m_pt.y); }
    void Offset(const SizeCLASS& d) { Offset(d.Width(), d.Height()); }

    PointCLASS& operator+=(LONG n)
    {
        Offset(n, n);
        return *this;
    }
    PointCLASS& operator-=(const PointCLASS& d)
    {
        m_pt = {qfWrapSub(m_pt.x, d.m_pt.x), qfWrapSub(m_pt.y, d.m_pt.y)};
        return *this;
    }
    PointCLASS& operator*=(LONG n)
    {
        m_pt = {qfWrapMul(m_pt.x, n), qfWrapMul(m_pt.y, n)};
        return *this;
    }
    PointCLASS& operator/=(LONG n)
    {
        if (n != 0)
            m_pt = {qfWrapDiv(m_pt.x, n), qfWrapDiv(m_pt.y, n)};
        return *this;
    }

    PointCLASS operator+(const PointCLASS& o) const { return {qfWrapAdd(m_pt.x, o.m_pt.x), qfWrapAdd(m_pt.y, o.m_pt.y)}; }
    PointCLASS operator-(const PointCLASS& o) const { return {qfWrapSub(m_pt.x, o.m_pt.x), qfWrapSub(m_pt.y, o.m_pt.y)}; }
    PointCLASS operator-() const { return {qfWrapNeg(m_pt.x), qfWrapNeg(m_pt.y)}; }

    Boolean operator==(const PointCLASS& o) const { return m_pt.x == o.m_pt.x && m_pt.y == o.m_pt.y; }
    Boolean operator!=(const PointCLASS& o) const { return !(*this == o); }
    // Points are not ordered: both answer FALSE for any pair.
    Boolean operator>(const PointCLASS&) const { return FALSE; }
    Boolean operator<(const PointCLASS&) const { return FALSE; }

private:
    WmPoint m_pt{0, 0};
};

// A point and a size of the same components compare equal (in either order).
inline Boolean operator==(const PointCLASS& pt, const SizeCLASS& s)
{
    return pt.X() == s.Width() && pt.Y() == s.Height();
}
