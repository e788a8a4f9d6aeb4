#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/tSLListCLASS.h"

// The conversations a character view offers, in order (class 50, static
// database). Reference-counted; single-threaded.
class SLConversationListCLASS final : public tSLListCLASS<SLConversationCLASS, kSLConversationListClass> {
public:
    // Null when no memory can be had within the budget.
    static SLConversationListCLASS* Create();
};
