#pragma once

#include <compare>

#include "lib/core/RootCLASS.h"

class RectCLASS;

// One horizontal edge of a rectangle in the rectangle lists' sweep: the
// rectangle (not owned; it belongs to the list being rebuilt), the edge's y
// and whether it is the top edge. Edges compare by y alone, signed.
class RectEdgeCLASS : public RootCLASS {
public:
    static constexpr LONG lNO_EDGE_Y = -2147483647;  // y of a default edge

    RectEdgeCLASS() = default;
    RectEdgeCLASS(RectCLASS* pRect, LONG lY, Boolean bTop) : m_pRect(pRect), m_lY(lY), m_bTop(bTop) {}
    RectEdgeCLASS(const RectEdgeCLASS&) = default;
    RectEdgeCLASS& operator=(const RectEdgeCLASS&) = default;
    virtual ~RectEdgeCLASS() = default;

    Boolean Test() override { return TRUE; }

    // A null rectangle leaves the edge's rectangle as it was.
    void SetRect(RectCLASS* pRect)
    {
        if (pRect)
            m_pRect = pRect;
    }
    RectCLASS* GetRect() const { return m_pRect; }
    LONG       GetY() const { return m_lY; }
    Boolean    IsTop() const { return m_bTop; }

    bool operator==(const RectEdgeCLASS& other) const { return m_lY == other.m_lY; }
    auto operator<=>(const RectEdgeCLASS& other) const { return m_lY <=> other.m_lY; }

private:
    RectCLASS* m_pRect = nullptr;
    LONG       m_lY = lNO_EDGE_Y;
    Boolean    m_bTop = FALSE;
};
