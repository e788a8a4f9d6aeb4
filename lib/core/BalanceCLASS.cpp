#include "lib/core/BalanceCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/core/Wrap32.h"
#include "lib/core/qfClamp.h"

namespace {

constexpr LONG lPER_CENT = 100;

}  // namespace

BalanceCLASS::BalanceCLASS(LONG lBalance) : m_lBalance(qfClamp(lBalance, lMIN_BALANCE, lMAX_BALANCE)) {}

BalanceCLASS::BalanceCLASS(const BalanceCLASS& bal)
    : RootCLASS(), m_lBalance(qfClamp(bal.m_lBalance, lMIN_BALANCE, lMAX_BALANCE))
{
}

BalanceCLASS& BalanceCLASS::operator=(const BalanceCLASS& bal)
{
    if (this != &bal)
        m_lBalance = qfClamp(bal.m_lBalance, lMIN_BALANCE, lMAX_BALANCE);
    return *this;
}

LONG BalanceCLASS::Set(LONG lBalance)
{
    m_lBalance = qfClamp(lBalance, lMIN_BALANCE, lMAX_BALANCE);
    return m_lBalance;
}

BalanceCLASS& BalanceCLASS::operator++()
{
    m_lBalance = qfWrapAdd(m_lBalance, 1);
    return *this;
}

BalanceCLASS& BalanceCLASS::operator--()
{
    m_lBalance = qfWrapSub(m_lBalance, 1);
    return *this;
}

BalanceCLASS BalanceCLASS::operator++(int)
{
    BalanceCLASS balBefore(*this);
    ++*this;
    return balBefore;
}

BalanceCLASS BalanceCLASS::operator--(int)
{
    BalanceCLASS balBefore(*this);
    --*this;
    return balBefore;
}

// In 64 bits, so that a balance stepped far out of range cannot overflow.
SHORT BalanceCLASS::QtGet() const
{
    return static_cast<SHORT>(LLONG{m_lBalance} * nQT_BALANCE_RANGE / lPER_CENT);
}

LONG BalanceCLASS::QtSet(SHORT nQtBalance)
{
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
