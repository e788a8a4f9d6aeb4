/*
 * Resets, reports and releases the shoot-out state, mirroring the shooter states into whichever
 * variables are registered.
 */
#include "engine/functions/EngineScriptStateCLASS.h"

void EngineScriptStateCLASS::ResetShootout()
{
    states.fill(0);
    counts.fill(0);
    // Must follow the clearing of the states, or the variables would receive the old values.
    ReportShooters();
    lCurrent = 0;
}

void EngineScriptStateCLASS::ReleaseShootout()
{
    for (tPersistentRef<SLVariableCLASS>& var : vars)
        var.Release();
}

void EngineScriptStateCLASS::ReportShooters()
{
    for (ULONG i = 0; i < ulSHOOTERS; ++i)
        if (vars[i].m_pObject != nullptr)
            vars[i]->SetBool(states[i] != 0 ? 1 : 0, nullptr);
}

LONG EngineScriptStateCLASS::ShooterAppearances(LONG lShooter) const
{
    // Shooters count from 1, so shooter 3 reads counts[2].
    if (lShooter < 1 || lShooter > static_cast<LONG>(ulSHOOTERS))
        return 0;
    return counts[static_cast<std::size_t>(lShooter - 1)];
}
