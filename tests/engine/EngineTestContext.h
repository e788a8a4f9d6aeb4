#pragma once

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"

// An engine context for a test that runs without an application: the
// neutral kernel host and action services, and no modules. A test puts its
// stand-ins in through the context's Use, for as long as the token lives.
struct EngineTestContext {
    EngineKernelHostCLASS     host;
    EngineActionServicesCLASS services;
    EngineContextCLASS        context{host, services};

    operator EngineContextCLASS&() { return context; }
};
