/*
 * Scales a stereo balance between per cent and the movie layer's 128-step range, and self-tests
 * the copying, comparing and stepping of the value.
 */
#include "lib/core/BalanceCLASS.h"

#include "lib/core/AssertFailed.h"

namespace {

constexpr LONG lPER_CENT = 100;

}  // namespace

// In 64 bits, so that a balance stepped far out of range cannot overflow.
SHORT BalanceCLASS::QtGet() const
{
    return static_cast<SHORT>(LLONG{Get()} * nQT_BALANCE_RANGE / lPER_CENT);
}

LONG BalanceCLASS::QtSet(SHORT nQtBalance)
{
    // Truncation can cost a step on a round trip: 127 is stored as 12700 / 128 = 99, and QtGet
    // then answers 126.
    return Set(nQtBalance * lPER_CENT / nQT_BALANCE_RANGE);
}

Boolean BalanceCLASS::Test()
{
    BalanceCLASS balDefault;
    SL_ASSERT(balDefault.Get() == 0);
    BalanceCLASS bal(72);
    SL_ASSERT(bal.Get() == 72);
    BalanceCLASS balCopy(bal);
    SL_ASSERT(balCopy == bal);
    balCopy = balDefault;
    SL_ASSERT(balCopy != bal);

    BalanceCLASS balStep(50);
    ++balStep;
    SL_ASSERT(balStep.Get() == 51);
    SL_ASSERT((balStep++).Get() == 51 && balStep.Get() == 52);
    --balStep;
    SL_ASSERT((balStep--).Get() == 51 && balStep.Get() == 50);
    return TRUE;
}
