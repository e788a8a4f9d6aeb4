#pragma once

#include "lib/core/PointCLASS.h"

// A point kept inside a game-data record in 4 bytes: horizontal, then
// vertical, each a signed 16-bit big-endian value. Writing keeps the low 16
// bits of each coordinate; reading sign-extends them. A plain value held by
// its owner.
class SLPointCLASS final : public PointCLASS {
public:
    static constexpr ULONG kStashSize = 4;

    SLPointCLASS() = default;
    SLPointCLASS(const SLPointCLASS&) = default;
    SLPointCLASS(const PointCLASS& pt) : PointCLASS(pt) {}
    SLPointCLASS(LONG h, LONG v) : PointCLASS(h, v) {}
    explicit SLPointCLASS(const WmPoint& pt) : PointCLASS(pt) {}
    // Horizontal h, vertical v.
    explicit SLPointCLASS(const MediaPoint16& pt) : PointCLASS(pt) {}

    Boolean Test() override { return TRUE; }
    void    StashWrite(StashStreamCLASS* pStream, ULONG ulTag) const override;
    void    StashRead(StashStreamCLASS* pStream, ULONG ulTag, ULONG ulReserved = 0) override;
    ULONG   GetStashSize(ULONG ulReserved = 0) const override;

    SLPointCLASS& operator=(const SLPointCLASS&) = default;
    SLPointCLASS& operator=(const PointCLASS& pt)
    {
        PointCLASS::operator=(pt);
        return *this;
    }
    SLPointCLASS& operator=(const SizeCLASS& siz)
    {
        Set(siz);
        return *this;
    }
    SLPointCLASS& operator=(const WmPoint& pt)
    {
        Set(pt);
        return *this;
    }
    SLPointCLASS& operator=(const MediaPoint16& pt)
    {
        Set(pt);
        return *this;
    }
};
