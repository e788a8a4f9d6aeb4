#pragma once

#include "engine/kernel/EngineObjectCLASS.h"

class EngineElementCLASS;
class SLViewPointCLASS;

// The live view point the player stands at (kind 3): a plain wrapper that
// fires the view point's triggers. Ownership as for every element. Main
// thread only.
class EngineViewPointCLASS final : public EngineObjectCLASS {
public:
    explicit EngineViewPointCLASS(EngineContextCLASS& context) : EngineObjectCLASS(context) {}
    // Wraps the view point (none for null) with its triggers.
    EngineViewPointCLASS(EngineContextCLASS& context, SLViewPointCLASS* pViewPoint);

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_ViewPoint; }
};

// The directions of the neighbouring-view lookup.
enum : LONG { NavDir_Left = 1,
              NavDir_Right = 2,
              NavDir_Forward = 3 };

// The view point reached from the engine view's view by turning left (1),
// turning right (2) or stepping forward (3): the first enabled link whose
// hot spot shows that direction's cursor leads there (for a turn, through
// the turned view's own forward link; the host tells which links are
// enabled). The answer carries one reference; null when no link leads
// anywhere, or for another direction.
SLViewPointCLASS* qfFindNeighbourViewPoint(EngineKernelHostCLASS& host, const EngineElementCLASS* pEngineView,
                                           LONG lDirection);
