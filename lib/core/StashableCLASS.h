#pragma once

#include "lib/core/RootCLASS.h"

class StashStreamCLASS;

// A small value stored inline in a database record through a stash block
// (rectangles, points, dates, bit sets). A null stream writes or reads nothing.
class StashableCLASS : public RootCLASS {
public:
    Boolean Test() override = 0;
    virtual ~StashableCLASS() = default;

    virtual void  StashWrite(StashStreamCLASS* pStream, ULONG ulTag) const = 0;
    virtual void  StashRead(StashStreamCLASS* pStream, ULONG ulTag, ULONG ulReserved = 0) = 0;
    virtual ULONG GetStashSize(ULONG ulReserved = 0) const = 0;

protected:
    StashableCLASS() = default;
    StashableCLASS(const StashableCLASS&) = default;
    StashableCLASS& operator=(const StashableCLASS&) = default;
};
