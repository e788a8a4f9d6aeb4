#pragma once

#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"

// A timed hot spot of a movie: the object id of the trigger it belongs to, a
// rectangle kept in 16-bit coordinates and a start and end time in
// milliseconds. A plain value; one thread at a time.
//
// A rectangle given as a RectCLASS keeps the low 16 bits of each coordinate
// and reads back widened without sign: -1 reads back as 65535. The order
// compares the start times, then the end times (unsigned); the id and the
// rectangle take no part in it. Equality needs every field equal.
class RectBlockCLASS final : public RootCLASS {
public:
    RectBlockCLASS() = default;  // the null block: every field 0
    RectBlockCLASS(ULONG nidBlock, const RectCLASS& rc, const MilliSecCLASS& msStart, const MilliSecCLASS& msEnd);
    RectBlockCLASS(const RectBlockCLASS&) = default;
    RectBlockCLASS& operator=(const RectBlockCLASS&) = default;
    ~RectBlockCLASS() = default;

    Boolean Test() override;

    void Set(ULONG nidBlock, const RectCLASS& rc, const MilliSecCLASS& msStart, const MilliSecCLASS& msEnd);

    ULONG GetBlockID() const { return m_nidBlock; }
    void  SetBlockID(ULONG nidBlock) { m_nidBlock = nidBlock; }

    RectCLASS GetRect() const { return {m_wLeft, m_wTop, m_wRight, m_wBottom}; }
    void      SetRect(const RectCLASS& rc);

    MilliSecCLASS GetStartTime() const { return m_ulStart; }
    MilliSecCLASS GetEndTime() const { return m_ulEnd; }
    void          SetStartTime(const MilliSecCLASS& msStart) { m_ulStart = msStart.Get(); }
    void          SetEndTime(const MilliSecCLASS& msEnd) { m_ulEnd = msEnd.Get(); }
    void          SetTimes(const MilliSecCLASS& msStart, const MilliSecCLASS& msEnd);

    // The rectangle's stored 16-bit coordinates, as the hot-spot file holds them.
    WORD GetLeft() const { return m_wLeft; }
    WORD GetTop() const { return m_wTop; }
    WORD GetRight() const { return m_wRight; }
    WORD GetBottom() const { return m_wBottom; }
    void SetCoords(WORD wLeft, WORD wTop, WORD wRight, WORD wBottom);

    void    MakeNull() { *this = RectBlockCLASS(); }
    Boolean IsNull() const { return *this == RectBlockCLASS(); }
    Boolean IsEqual(const RectBlockCLASS& other) const { return *this == other; }

    friend Boolean operator==(const RectBlockCLASS& a, const RectBlockCLASS& b);
    friend Boolean operator!=(const RectBlockCLASS& a, const RectBlockCLASS& b) { return !(a == b); }
    // Later start, or the same start and a later end.
    friend Boolean operator>(const RectBlockCLASS& a, const RectBlockCLASS& b);

private:
    ULONG m_nidBlock = 0;  // object id of the trigger
    WORD  m_wLeft = 0;
    WORD  m_wTop = 0;
    WORD  m_wRight = 0;
    WORD  m_wBottom = 0;
    ULONG m_ulStart = 0;  // milliseconds
    ULONG m_ulEnd = 0;    // milliseconds
};
