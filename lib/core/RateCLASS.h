#pragma once

#include "lib/core/FixedPointCLASS.h"
#include "lib/core/tRangeValue.h"

// The direction a time-based media plays in.
enum DirectionType : ULONG {
    Dir_Forward = 0,
    Dir_Reverse = 1,
    Dir_None = 2,
};

// A play rate in per cent of normal speed, -1000 to 1000: negative plays
// backwards, 0 stands still. Converts to the movie layer's 16.16 rate and to
// the per-mille speed and direction of the media-control devices. Clamped as
// every range value is, by the conversions too. A plain value.
class RateCLASS : public tRangeValue<RateCLASS, -1000, 1000, true> {
public:
    static constexpr ULONG ulMAX_AVI_SPEED = 10000;

    RateCLASS() = default;
    explicit RateCLASS(LONG lRate) : tRangeValue(lRate) {}
    RateCLASS(const RateCLASS&) = default;
    RateCLASS& operator=(const RateCLASS&) = default;
    ~RateCLASS() = default;

    Boolean Test() override;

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

    Boolean IsReverse() const { return Get() < 0; }
    Boolean IsStopped() const { return Get() == 0; }
};
