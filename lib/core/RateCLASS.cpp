/*
 * Converts a per cent play rate to and from the movie layer's 16.16 number and the control
 * devices' speed with direction. Both setters end in m_Store and answer its result, so an outside
 * value is held to the same range as one set directly. The getters only compute from the stored
 * rate and change nothing in it.
 */
#include "lib/core/RateCLASS.h"

#include <cstdlib>

#include "lib/core/AssertFailed.h"
#include "lib/core/MathCLASS.h"
#include "lib/core/Wrap32.h"
#include "lib/core/qfClamp.h"

namespace {

constexpr LONG lAVI_PER_RATE = 10;  // per mille of speed per per cent of rate

}  // namespace

RateCLASS RateCLASS::operator-() const
{
    return RateCLASS(qfWrapNeg(Get()));
}

Fixed16CLASS RateCLASS::QtGet() const
{
    Fixed16CLASS fxRate;
    fxRate.SetRaw(QtGetRaw());
    return fxRate;
}

LONG RateCLASS::QtGetRaw() const
{
    // Rounding matters because most rates have no exact 16.16 form: 1 per cent is 655.36, stored
    // as 655, and QtSet turns 655 into 0.9995, which rounds back to 1.
    return MathCLASS::Round(Get() * static_cast<DOUBLE>(Fixed16CLASS::lONE) * 0.01);
}

LONG RateCLASS::QtSet(const Fixed16CLASS& fxRate)
{
    return QtSet(fxRate.GetRaw());
}

// Held in range like every other way of setting a rate.
LONG RateCLASS::QtSet(LONG lRawRate)
{
    // The factor 100.0 makes this a floating-point product, so a large raw rate cannot overflow 32
    // bits before m_Store limits it.
    return m_Store(MathCLASS::Round(lRawRate * 100.0 / Fixed16CLASS::lONE));
}

ULONG RateCLASS::AviGet(DirectionType* pDirection) const
{
    if (pDirection != nullptr)
        *pDirection = Get() > 0 ? Dir_Forward : (Get() == 0 ? Dir_None : Dir_Reverse);
    return static_cast<ULONG>(std::llabs(LLONG{Get()}) * lAVI_PER_RATE);
}

LONG RateCLASS::AviSet(ULONG ulSpeed, DirectionType eDirection)
{
    // The cap comes before the conversion to LONG, so a huge unsigned speed cannot turn negative.
    // Division drops the remainder: 505 per mille becomes 50 per cent.
    const auto lRate = static_cast<LONG>(qfClamp(ulSpeed, 0U, ulMAX_AVI_SPEED) / lAVI_PER_RATE);
    // Only Dir_Reverse negates; Dir_None is stored like forward. AviGet pairs Dir_None with speed
    // 0, so its answers still convert back correctly.
    return m_Store(eDirection == Dir_Reverse ? -lRate : lRate);
}

Boolean RateCLASS::Test()
{
    RateCLASS rateDefault;
    SL_ASSERT(rateDefault.Get() == 0 && rateDefault.IsStopped());
    RateCLASS rate(75);
    SL_ASSERT(rate.Get() == 75 && !rate.IsReverse());
    RateCLASS rateCopy(rate);
    SL_ASSERT(rateCopy == rate);
    rateCopy = RateCLASS(100);
    SL_ASSERT(rateCopy != rate && rate < rateCopy && rate <= rateCopy && rateCopy > rate && rateCopy >= rate);

    RateCLASS rateStep(100);
    ++rateStep;
    SL_ASSERT(rateStep.Get() == 101);
    SL_ASSERT((rateStep++).Get() == 101 && rateStep.Get() == 102);
    --rateStep;
    SL_ASSERT((rateStep--).Get() == 101 && rateStep.Get() == 100);
    SL_ASSERT((-rateStep).Get() == -100 && (-rateStep).IsReverse());

    struct Pair {
        LONG lRate;
        LONG lRaw;
    };
    const Pair pairs[] = {{100, 0x10000}, {-100, -0x10000}, {200, 0x20000}, {-200, -0x20000}, {800, 0x80000}, {-800, -0x80000}, {50, 0x8000}, {-50, -0x8000}, {0, 0}};
    for (const Pair& pair : pairs) {
        SL_ASSERT(RateCLASS(pair.lRate).QtGetRaw() == pair.lRaw);
        SL_ASSERT(RateCLASS(pair.lRate).QtGet().GetRaw() == pair.lRaw);
        RateCLASS rateQt;
        SL_ASSERT(rateQt.QtSet(Fixed16CLASS(DOUBLE(pair.lRaw) / Fixed16CLASS::lONE)) == pair.lRate);
    }

    DirectionType eDir = Dir_None;
    SL_ASSERT(RateCLASS(50).AviGet(&eDir) == 500 && eDir == Dir_Forward);
    SL_ASSERT(RateCLASS(-100).AviGet(&eDir) == 1000 && eDir == Dir_Reverse);
    SL_ASSERT(RateCLASS(0).AviGet(&eDir) == 0 && eDir == Dir_None);
    RateCLASS rateAvi;
    SL_ASSERT(rateAvi.AviSet(500, Dir_Forward) == 50);
    SL_ASSERT(rateAvi.AviSet(1000, Dir_Reverse) == -100);
    return TRUE;
}
