#include "engine/kernel/EngineKernelHostCLASS.h"

#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "lib/persist/tDbListIterator.h"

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

SLAssetRefCLASS* EngineKernelHostCLASS::FirstEnabledAssetRef(SLAssetRefListCLASS& list)
{
    tDbListIterator<SLAssetRefCLASS> it(&list.GetStashList());
    return it.First();
}
