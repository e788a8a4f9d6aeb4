#pragma once

#include "lib/core/StashableCLASS.h"

// What the rectangle, point and date self-tests need of the persistence
// layer: whether a database is current, and a stored round trip of a value
// through a test record of it (store, save, reopen, read back; store a
// changed value, save, reopen, read back; remove and check it is gone). The
// persistence layer registers both; without them the check is skipped.
class StashRoundTripCLASS {
public:
    using HaveDatabaseFn = Boolean (*)();
    using RoundTripFn    = Boolean (*)(const StashableCLASS& first, const StashableCLASS& second,
                                    StashableCLASS& firstBack, StashableCLASS& secondBack, Boolean& fGone);

    static void    Register(HaveDatabaseFn pfnHave, RoundTripFn pfnRoundTrip);
    static Boolean HaveDatabase();
    // FALSE when the test record could not be made or stored.
    static Boolean Run(const StashableCLASS& first, const StashableCLASS& second, StashableCLASS& firstBack,
                       StashableCLASS& secondBack, Boolean& fGone);
};
