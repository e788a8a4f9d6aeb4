#pragma once

#include "gamedata/SLNavCLASS.h"
#include "gamedata/tSLListCLASS.h"

// The navigation links of one view, in order (class 52, static database).
// The view holds the list's id; the list owns neither.
class SLNav_ListCLASS final : public tSLListCLASS<SLNavCLASS, kSLNavListClass> {
public:
    static SLNav_ListCLASS* Create() { return qfNewGameObject<SLNav_ListCLASS>(); }
};
