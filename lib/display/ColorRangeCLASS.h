#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

// Two colours, the first and the second (low and high), as a transparency
// keeps them. Equality compares red, green and blue of both and ignores the
// fourth byte.
class ColorRangeCLASS : public RootCLASS {
public:
    ColorRangeCLASS() = default;
    explicit ColorRangeCLASS(const RgbColorCLASS& rgb) : m_rgbFirst(rgb), m_rgbSecond(rgb) {}
    ColorRangeCLASS(const RgbColorCLASS& rgbFirst, const RgbColorCLASS& rgbSecond)
        : m_rgbFirst(rgbFirst), m_rgbSecond(rgbSecond)
    {
    }
    ColorRangeCLASS(const ColorRangeCLASS& range) : RootCLASS(), m_rgbFirst(range.m_rgbFirst), m_rgbSecond(range.m_rgbSecond)
    {
    }
    ColorRangeCLASS& operator=(const ColorRangeCLASS& range) = default;
    ~ColorRangeCLASS() = default;

    Boolean Test() override { return TRUE; }

    Boolean operator==(const ColorRangeCLASS& range) const
    {
        return m_rgbFirst == range.m_rgbFirst && m_rgbSecond == range.m_rgbSecond;
    }
    Boolean operator!=(const ColorRangeCLASS& range) const { return !(*this == range); }

    const RgbColorCLASS& GetFirst() const { return m_rgbFirst; }
    const RgbColorCLASS& GetSecond() const { return m_rgbSecond; }
    void                 SetFirst(const RgbColorCLASS& rgb) { m_rgbFirst = rgb; }
    void                 SetSecond(const RgbColorCLASS& rgb) { m_rgbSecond = rgb; }

private:
    RgbColorCLASS m_rgbFirst;
    RgbColorCLASS m_rgbSecond;
};
