#pragma once

#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RootCLASS.h"

// The abstract effect: something that advances once per composition and
// says when it has finished. Holds no data; main thread only.
class FxBaseCLASS : public RootCLASS {
public:
    Boolean Test() override { return TRUE; }
    virtual ~FxBaseCLASS() = 0;
    virtual Boolean IsDone() { return FALSE; }
    virtual void    Step(const MilliSecCLASS& msNow) { (void)msNow; }
};

inline FxBaseCLASS::~FxBaseCLASS() = default;
