#pragma once

#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/tSLListCLASS.h"

// The general list of hot spots (class 58, static database). A hot spot may
// stand in several lists; the list owns none of them.
class SLHotSpotListCLASS : public tSLListCLASS<SLHotSpotCLASS, kSLHotSpotListClass> {
public:
    static SLHotSpotListCLASS* Create() { return qfNewGameObject<SLHotSpotListCLASS>(); }
};

// The standard hot-spot list (class 59): the same list; membership in it is
// what makes a hot spot shared by several links.
class SLStdHotSpotListCLASS final : public SLHotSpotListCLASS {
public:
    static SLStdHotSpotListCLASS* Create() { return qfNewGameObject<SLStdHotSpotListCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLStdHotSpotListClass; }
};
