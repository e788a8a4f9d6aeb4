#pragma once

#include "lib/core/tRangeValue.h"

// A stereo balance from -100 (full left) to 100 (full right), with the
// conversion to the movie layer's -128..128 balance. Clamped as every range
// value is; compared for equality only. A plain value.
class BalanceCLASS : public tRangeValue<BalanceCLASS, -100, 100, false> {
public:
    static constexpr SHORT nQT_BALANCE_RANGE = 128;

    BalanceCLASS() = default;
    explicit BalanceCLASS(LONG lBalance) : tRangeValue(lBalance) {}
    BalanceCLASS(const BalanceCLASS&) = default;
    BalanceCLASS& operator=(const BalanceCLASS&) = default;
    ~BalanceCLASS() = default;

    Boolean Test() override;

    // Clamps, stores and answers the stored balance.
    LONG Set(LONG lBalance) { return m_Store(lBalance); }

    // Both truncate toward zero: -100 gives -128, 50 gives 64. QtSet answers
    // the stored balance.
    SHORT QtGet() const;
    LONG  QtSet(SHORT nQtBalance);
};
