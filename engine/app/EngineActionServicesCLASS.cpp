#include "engine/app/EngineActionServicesCLASS.h"

#include "engine/app/SLEngineAppCLASS.h"

namespace {

EngineActionServicesCLASS  g_neutralServices;
EngineActionServicesCLASS* g_pServices = nullptr;

}  // namespace

EngineActionServicesCLASS& EngineActionServicesCLASS::Get()
{
    return g_pServices != nullptr ? *g_pServices : g_neutralServices;
}

EngineActionServicesCLASS* EngineActionServicesCLASS::Install(EngineActionServicesCLASS* pServices)
{
    EngineActionServicesCLASS* pPrevious = g_pServices;
    g_pServices = pServices;
    return pPrevious;
}

VarEnAssocCLASS* EngineActionServicesCLASS::GetEnableState()
{
    SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
    return pApp != nullptr ? pApp->VarEnAssoc() : nullptr;
}
