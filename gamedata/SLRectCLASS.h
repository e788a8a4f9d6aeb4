#pragma once

#include "lib/core/RectCLASS.h"

// A rectangle kept inside a game-data record in 8 bytes: left, top, right,
// bottom, each a signed 16-bit big-endian value. Writing keeps the low 16
// bits of each edge; reading sign-extends them. A plain value held by its
// owner.
class SLRectCLASS final : public RectCLASS {
public:
    static constexpr ULONG kStashSize = 8;

    SLRectCLASS() = default;
    SLRectCLASS(const SLRectCLASS&) = default;
    SLRectCLASS(const RectCLASS& rc) : RectCLASS(rc) {}
    SLRectCLASS(LONG left, LONG top, LONG right, LONG bottom) : RectCLASS(left, top, right, bottom) {}
    explicit SLRectCLASS(const SizeCLASS& siz) : RectCLASS(siz) {}
    SLRectCLASS(const PointCLASS& ptTopLeft, const SizeCLASS& siz) : RectCLASS(ptTopLeft, siz) {}
    explicit SLRectCLASS(const WmRect& rc) : RectCLASS(rc) {}
    // From its top, left, bottom and right.
    explicit SLRectCLASS(const MediaRect16& rc) : RectCLASS(rc) {}

    Boolean Test() override;
    void    StashWrite(StashStreamCLASS* pStream, ULONG ulTag) const override;
    void    StashRead(StashStreamCLASS* pStream, ULONG ulTag, ULONG ulReserved = 0) override;
    ULONG   GetStashSize(ULONG ulReserved = 0) const override;

    SLRectCLASS& operator=(const SLRectCLASS&) = default;
    SLRectCLASS& operator=(const RectCLASS& rc)
    {
        RectCLASS::operator=(rc);
        return *this;
    }
    SLRectCLASS& operator=(const SizeCLASS& siz)
    {
        Set(siz);
        return *this;
    }
    SLRectCLASS& operator=(const WmRect& rc)
    {
        Set(rc);
        return *this;
    }
    SLRectCLASS& operator=(const MediaRect16& rc)
    {
        Set(rc);
        return *this;
    }
};
