#pragma once

#include "lib/core/Types.h"

// A horizontal interval [left, right] that rectangles cover, with the y at
// which it began. Bands are equal when left and right are (the top takes no
// part) and ordered by left alone, signed.
class RectBandCLASS {
public:
    RectBandCLASS() = default;
    RectBandCLASS(LONG lLeft, LONG lRight, LONG lTop) : m_lLeft(lLeft), m_lRight(lRight), m_lTop(lTop) {}
    RectBandCLASS(const RectBandCLASS&) = default;
    RectBandCLASS& operator=(const RectBandCLASS&) = default;
    virtual ~RectBandCLASS() = default;

    bool operator==(const RectBandCLASS& other) const { return m_lLeft == other.m_lLeft && m_lRight == other.m_lRight; }
    bool operator<(const RectBandCLASS& other) const { return m_lLeft < other.m_lLeft; }
    bool operator<=(const RectBandCLASS& other) const { return m_lLeft <= other.m_lLeft; }
    bool operator>(const RectBandCLASS& other) const { return m_lLeft > other.m_lLeft; }
    bool operator>=(const RectBandCLASS& other) const { return m_lLeft >= other.m_lLeft; }

    LONG m_lLeft = 0;
    LONG m_lRight = 0;
    LONG m_lTop = 0;
};
