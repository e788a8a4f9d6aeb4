#pragma once

#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/tSLListCLASS.h"

// The character views of one view, in order (class 46, static database).
// The view holds the list's id; the list owns neither.
class SLCharViewListCLASS final : public tSLListCLASS<SLCharViewCLASS, kSLCharViewListClass> {
public:
    static SLCharViewListCLASS* Create() { return qfNewGameObject<SLCharViewListCLASS>(); }
};
