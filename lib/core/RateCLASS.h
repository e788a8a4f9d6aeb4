#pragma once

#include "lib/core/FixedPointCLASS.h"
#include "lib/core/RootCLASS.h"

// The direction a time-based media plays in.
enum DirectionType : ULONG {
    Dir_Forward = 0,
    Dir_Reverse = 1,
    Dir_None = 2,
};

// A play rate in per cent of normal speed, -1000 to 1000: negative plays
// backwards, 0 stands still. Converts to the movie layer's 16.16 rate and to
// the per-mille speed and direction of the media-control devices. Every
// construction, assignment and conversion clamps into the range; only ++ and
// -- step past it (a copy clamps again). A plain value.
class RateCLASS : public RootCLASS {
public:
    static constexpr LONG  lMIN_RATE = -1000;
    static constexpr LONG  lMAX_RATE = 1000;
    static constexpr ULONG ulMAX_AVI_SPEED = 10000;

    RateCLASS() = default;
    explicit RateCLASS(LONG lRate);
    RateCLASS(const RateCLASS& rate);
    ~RateCLASS() = default;

    Boolean Test() override;

    RateCLASS& operator=(const RateCLASS& rate);

    LONG Get() const { return m_lRate; }

    Boolean operator==(const RateCLASS& rate) const { return m_lRate == rate.m_lRate; }
    Boolean operator!=(const RateCLASS& rate) const { return m_lRate != rate.m_lRate; }
    Boolean operator<(const RateCLASS& rate) const { return m_lRate < rate.m_lRate; }
    Boolean operator<=(const RateCLASS& rate) const { return m_lRate <= rate.m_lRate; }
    Boolean operator>(const RateCLASS& rate) const { return m_lRate > rate.m_lRate; }
    Boolean operator>=(const RateCLASS& rate) const { return m_lRate >= rate.m_lRate; }

    // One step without clamping; the postfix forms answer the value before.
    RateCLASS& operator++();
    RateCLASS& operator--();
    RateCLASS  operator++(int);
    RateCLASS  operator--(int);
    // The negated rate, clamped.
    RateCLASS operator-() const;

    // 16.16 fixed point: 100 gives 1.0 (raw 0x10000), -200 gives -2.0.
    Fixed16CLASS QtGet() const;
    LONG         QtGetRaw() const;
    // Rounds to the nearest per cent and clamps; answers the stored rate.
    LONG QtSet(const Fixed16CLASS& fxRate);
    LONG QtSet(LONG lRawRate);

    // Per-mille speed |rate| x 10; pDirection, when given, receives forward
    // for a positive rate, none for 0 and reverse for a negative one.
    ULONG AviGet(DirectionType* pDirection = nullptr) const;
    // Speed capped at 10000 per mille, negated for reverse; answers the
    // stored rate.
    LONG AviSet(ULONG ulSpeed, DirectionType eDirection);

    Boolean IsReverse() const { return m_lRate < 0; }
    Boolean IsStopped() const { return m_lRate == 0; }

private:
    LONG m_lRate = 0;  // per cent
};
