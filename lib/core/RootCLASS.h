#pragma once

#include "lib/core/Types.h"

// Root of every library, game-data and engine class. Its one virtual
// operation is the self-test; a class that needs a virtual destructor
// declares it right after Test.
class RootCLASS {
public:
    virtual Boolean Test() = 0;

protected:
    RootCLASS() = default;
    ~RootCLASS() = default;
};
