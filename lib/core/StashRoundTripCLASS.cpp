/*
 * Passes the self-tests' database checks on to two registered functions; until Register has
 * supplied both, HaveDatabase answers FALSE.
 */
#include "lib/core/StashRoundTripCLASS.h"

namespace {
StashRoundTripCLASS::HaveDatabaseFn gpfnHave = nullptr;
StashRoundTripCLASS::RoundTripFn    gpfnRoundTrip = nullptr;
}  // namespace

void StashRoundTripCLASS::Register(HaveDatabaseFn pfnHave, RoundTripFn pfnRoundTrip)
{
    gpfnHave = pfnHave;
    gpfnRoundTrip = pfnRoundTrip;
}

Boolean StashRoundTripCLASS::HaveDatabase()
{
    return gpfnHave != nullptr && gpfnRoundTrip != nullptr && gpfnHave();
}

Boolean StashRoundTripCLASS::Run(const RootCLASS& first, const RootCLASS& second, RootCLASS& firstBack,
                                 RootCLASS& secondBack, Boolean& fGone)
{
    // Cleared first so that the caller gets a definite value even when no function is registered.
    fGone = FALSE;
    return gpfnRoundTrip != nullptr && gpfnRoundTrip(first, second, firstBack, secondBack, fGone);
}
