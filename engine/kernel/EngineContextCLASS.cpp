#include "engine/kernel/EngineContextCLASS.h"

#include "engine/kernel/EngineKernelHostCLASS.h"

EngineContextCLASS::EngineContextCLASS(EngineKernelHostCLASS& host, EngineActionServicesCLASS& services)
    : m_pKernelHost(&host), m_pActionServices(&services)
{
}

EngineControllerCLASS* EngineContextCLASS::Controller() const
{
    return m_pKernelHost->GetEngineController();
}

EngineElementCLASS* EngineContextCLASS::FindLive(ULLONG ullSerial) const
{
    const auto it = m_mapLive.find(ullSerial);
    return it != m_mapLive.end() ? it->second : nullptr;
}

tContextUse<EngineKernelHostCLASS> EngineContextCLASS::Use(EngineKernelHostCLASS& host)
{
    return {m_pKernelHost, &host};
}

tContextUse<EngineActionServicesCLASS> EngineContextCLASS::Use(EngineActionServicesCLASS& services)
{
    return {m_pActionServices, &services};
}

tContextUse<EngineGraphicsCLASS> EngineContextCLASS::Use(EngineGraphicsCLASS* pGraphics)
{
    return {m_pGraphics, pGraphics};
}

tContextUse<AssetVolumeCLASS> EngineContextCLASS::Use(AssetVolumeCLASS* pVolume)
{
    return {m_pAssetVolume, pVolume};
}

tContextUse<EnginePrefCLASS> EngineContextCLASS::Use(EnginePrefCLASS* pPreferences)
{
    return {m_pPreferences, pPreferences};
}

tContextUse<TextResourceCLASS> EngineContextCLASS::Use(TextResourceCLASS* pGameText)
{
    return {m_pGameText, pGameText};
}

tContextUse<EngineGameStateCLASS> EngineContextCLASS::Use(EngineGameStateCLASS* pGameState)
{
    return {m_pGameState, pGameState};
}

tContextUse<SLEngineAppCLASS> EngineContextCLASS::Use(SLEngineAppCLASS* pApp)
{
    return {m_pApp, pApp};
}
