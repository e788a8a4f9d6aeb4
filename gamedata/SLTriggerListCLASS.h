#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/tSLListCLASS.h"

// The triggers of one owner object, in order (class 82, static database).
// The owner keeps the list's ID in a field of its own. Reference-counted
// while loaded; single-threaded.
class SLTriggerListCLASS final : public tSLListCLASS<SLTriggerCLASS, kSLTriggerListClass> {
public:
    // Null when no memory can be had within the budget.
    static SLTriggerListCLASS* Create();
};
