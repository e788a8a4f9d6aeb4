/*
 * Keeps the parameter values of one event in a fixed array, where the index of an SLEventKindCLASS
 * selector picks the slot. Set and Get test that index first, so index 4 is the last one used and
 * index 5 is reported without touching the array.
 */
#include "gamedata/SLEventParamsCLASS.h"

#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLGameDataReport.h"

SLEventParamsCLASS& SLEventParamsCLASS::operator=(const SLEventParamsCLASS& other)
{
    m_values = other.m_values;
    return *this;
}

void SLEventParamsCLASS::Set(const SLEventKindCLASS& kind, ULONG ulValue)
{
    const ULONG ulIndex = kind.GetIndex();
    if (ulIndex >= ulCAPACITY) {
        qfReportBadGameData("event parameter index", ulIndex, "below 5");
        return;
    }
    m_values.PeekAtRef(ulIndex) = ulValue;
}

ULONG SLEventParamsCLASS::Get(const SLEventKindCLASS& kind) const
{
    const ULONG ulIndex = kind.GetIndex();
    if (ulIndex >= ulCAPACITY) {
        qfReportBadGameData("event parameter index", ulIndex, "below 5");
        return 0;
    }
    return m_values.PeekAt(ulIndex);
}
