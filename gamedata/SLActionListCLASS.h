#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/tSLListCLASS.h"

// The actions that one trigger runs, in running order (class 66, static
// database). An action may stand in several lists. Reference-counted while
// loaded; single-threaded.
class SLActionListCLASS final : public tSLListCLASS<SLActionCLASS, kSLActionListClass> {
public:
    // Null when no memory can be had within the budget.
    static SLActionListCLASS* Create();

    // Needs an open current container; FALSE without one.
    Boolean Test() override;
};
