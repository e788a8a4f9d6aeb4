/*
 * Holds the assignments and in-place steps of the 64-bit microsecond count, all delegated to
 * ULongLongCLASS. Milliseconds are widened to 64 bits before they are multiplied by 1000, so the
 * largest 32-bit count, 4,294,967,295 ms, becomes 4,294,967,295,000 without overflow.
 */
#include "lib/core/MicroSecCLASS.h"

MicroSecCLASS::MicroSecCLASS(const MilliSecCLASS& msDuration)
    : m_ullMicroSecs(ULongLongCLASS(msDuration.Get()) * ullUSEC_PER_MSEC)
{
}

MicroSecCLASS& MicroSecCLASS::operator=(const MilliSecCLASS& msDuration)
{
    m_ullMicroSecs = ULongLongCLASS(msDuration.Get()) * ullUSEC_PER_MSEC;
    return *this;
}

MicroSecCLASS& MicroSecCLASS::operator=(ULONG ulMicroSecs)
{
    m_ullMicroSecs = ULongLongCLASS(ulMicroSecs);
    return *this;
}

MicroSecCLASS& MicroSecCLASS::operator=(ULongLongCLASS ullMicroSecs)
{
    m_ullMicroSecs = ullMicroSecs;
    return *this;
}

MicroSecCLASS& MicroSecCLASS::operator+=(const MicroSecCLASS& us)
{
    m_ullMicroSecs += us.m_ullMicroSecs;
    return *this;
}

MicroSecCLASS& MicroSecCLASS::operator-=(const MicroSecCLASS& us)
{
    m_ullMicroSecs -= us.m_ullMicroSecs;
    return *this;
}

MicroSecCLASS& MicroSecCLASS::operator++()
{
    ++m_ullMicroSecs;
    return *this;
}

// The copy made before the step is the answer, so the prefix form saves a copy where the old value
// is not needed.
MicroSecCLASS MicroSecCLASS::operator++(int)
{
    MicroSecCLASS usOld(*this);
    ++m_ullMicroSecs;
    return usOld;
}

MicroSecCLASS& MicroSecCLASS::operator--()
{
    --m_ullMicroSecs;
    return *this;
}

MicroSecCLASS MicroSecCLASS::operator--(int)
{
    MicroSecCLASS usOld(*this);
    --m_ullMicroSecs;
    return usOld;
}
