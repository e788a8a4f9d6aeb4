#pragma once

#include "lib/core/RootCLASS.h"

// What the string, rectangle, point and date self-tests need of the
// persistence layer: whether a database is current, and a stored round trip
// of a value through a test record of it (store, save, reopen, read back; store a
// changed value, save, reopen, read back; remove and check it is gone). The
// persistence layer registers both; without them the check is skipped.
class StashRoundTripCLASS {
public:
    using HaveDatabaseFn = Boolean (*)();
    using RoundTripFn = Boolean (*)(const RootCLASS& first, const RootCLASS& second,
                                    RootCLASS& firstBack, RootCLASS& secondBack, Boolean& fGone);

    static void    Register(HaveDatabaseFn pfnHave, RoundTripFn pfnRoundTrip);
    static Boolean HaveDatabase();
    // FALSE when the test record could not be made or stored.
    static Boolean Run(const RootCLASS& first, const RootCLASS& second, RootCLASS& firstBack,
                       RootCLASS& secondBack, Boolean& fGone);
};
