#pragma once

#include "lib/core/RootCLASS.h"

// A stereo balance from -100 (full left) to 100 (full right), with the
// conversion to the movie layer's -128..128 balance. Every construction and
// assignment clamps into the range; only ++ and -- step past it (a copy
// clamps again). A plain value.
class BalanceCLASS : public RootCLASS {
public:
    static constexpr LONG  lMIN_BALANCE = -100;
    static constexpr LONG  lMAX_BALANCE = 100;
    static constexpr SHORT nQT_BALANCE_RANGE = 128;

    BalanceCLASS() = default;
    explicit BalanceCLASS(LONG lBalance);
    BalanceCLASS(const BalanceCLASS& bal);
    ~BalanceCLASS() = default;

    Boolean Test() override;

    BalanceCLASS& operator=(const BalanceCLASS& bal);

    LONG Get() const { return m_lBalance; }
    // Clamps, stores and answers the stored balance.
    LONG Set(LONG lBalance);

    static LONG GetMin() { return lMIN_BALANCE; }
    static LONG GetMax() { return lMAX_BALANCE; }

    Boolean operator==(const BalanceCLASS& bal) const { return m_lBalance == bal.m_lBalance; }
    Boolean operator!=(const BalanceCLASS& bal) const { return m_lBalance != bal.m_lBalance; }

    // One step without clamping; the postfix forms answer the value before.
    BalanceCLASS& operator++();
    BalanceCLASS& operator--();
    BalanceCLASS  operator++(int);
    BalanceCLASS  operator--(int);

    // Both truncate toward zero: -100 gives -128, 50 gives 64. QtSet answers
    // the stored balance.
    SHORT QtGet() const;
    LONG  QtSet(SHORT nQtBalance);

private:
    LONG m_lBalance = 0;
};
