#pragma once

#include "gamedata/SLIdeaMapCLASS.h"

// The idea maps of one character view, in the order added (class 77, static
// database). Reference-counted; single-threaded.
class SLIdeaMapListCLASS final : public tSLListCLASS<SLIdeaMapCLASS, kSLIdeaMapListClass> {
public:
    // Null when no memory can be had within the budget.
    static SLIdeaMapListCLASS* Create() { return SLNewObject<SLIdeaMapListCLASS>(); }
};
