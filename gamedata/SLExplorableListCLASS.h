#pragma once

#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/tSLListCLASS.h"

// The explorables of one view, in order (class 56, static database). The
// view holds the list's id; the list owns neither.
class SLExplorableListCLASS final : public tSLListCLASS<SLExplorableCLASS, kSLExplorableListClass> {
public:
    static SLExplorableListCLASS* Create() { return qfNewGameObject<SLExplorableListCLASS>(); }
};
