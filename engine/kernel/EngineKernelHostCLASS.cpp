#include "engine/kernel/EngineKernelHostCLASS.h"

namespace {

EngineKernelHostCLASS  g_neutralHost;
EngineKernelHostCLASS* g_pHost = nullptr;

}  // namespace

EngineKernelHostCLASS& EngineKernelHostCLASS::Get()
{
    return g_pHost != nullptr ? *g_pHost : g_neutralHost;
}

EngineKernelHostCLASS* EngineKernelHostCLASS::Install(EngineKernelHostCLASS* pHost)
{
    EngineKernelHostCLASS* pPrevious = g_pHost;
    g_pHost = pHost;
    return pPrevious;
}
