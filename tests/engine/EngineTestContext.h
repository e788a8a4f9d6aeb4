#pragma once

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"

// An engine context for a test that runs without an application: the
// neutral kernel host and action services, and no modules. A test puts its
// stand-ins in through the context's Use, for as long as the token lives.
// The services borrow the context, as the application's do.
struct EngineTestContext {
    EngineKernelHostCLASS     host;
    EngineActionServicesCLASS services{context};
    EngineContextCLASS        context{host, services};

    operator EngineContextCLASS&() { return context; }
};
