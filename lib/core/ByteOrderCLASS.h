#pragma once

#include <array>

#include "lib/core/PlatformGeometry.h"
#include "lib/core/RootCLASS.h"

// Conversions between the host's byte order (least significant first) and
// big-endian order. Every swap is its own inverse, so one operation serves
// both directions. Static and pure; an object carries no data.
class ByteOrderCLASS : public RootCLASS {
public:
    Boolean Test() override { return TRUE; }

    // Data already in the host's order: answered unchanged.
    static constexpr WORD  Native16(WORD w) { return w; }
    static constexpr DWORD Native32(DWORD dw) { return dw; }

    static constexpr WORD  Swap16(WORD w) { return static_cast<WORD>(((w & 0xFFu) << 8) | (w >> 8)); }
    static constexpr DWORD Swap32(DWORD dw)
    {
        return ((dw & 0xFFu) << 24) | ((dw & 0xFF00u) << 8) | ((dw >> 8) & 0xFF00u) | (dw >> 24);
    }

    // Each 16-bit field is swapped on its own; the order of the fields stays.
    static constexpr MediaPoint16 SwapPoint(MediaPoint16 pt)
    {
        return {m_SwapShort(pt.v), m_SwapShort(pt.h)};
    }
    static constexpr std::array<WORD, 3> SwapShorts3(const std::array<WORD, 3>& aw)
    {
        return {Swap16(aw[0]), Swap16(aw[1]), Swap16(aw[2])};
    }

private:
    static constexpr SHORT m_SwapShort(SHORT n) { return static_cast<SHORT>(Swap16(static_cast<WORD>(n))); }
};
