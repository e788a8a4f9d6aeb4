/*
 * Holds the services that engine elements work with and finds live elements by serial. The host
 * and the action services are given at construction, so they are there from the start; the other
 * services are pointers set through Use and may be null. The table of live elements belongs to the
 * program, not to one context, so contexts share it.
 */
#include "engine/kernel/EngineContextCLASS.h"

#include <unordered_map>

#include "engine/kernel/EngineKernelHostCLASS.h"

EngineContextCLASS::EngineContextCLASS(EngineKernelHostCLASS& host, EngineActionServicesCLASS& services)
    : m_pKernelHost(&host), m_pActionServices(&services)
{
}

EngineControllerCLASS* EngineContextCLASS::Controller() const
{
    // Asked of the host at each call, so after a change of host the next call gets the new one's
    // controller.
    return m_pKernelHost->GetEngineController();
}

namespace {

// The elements made and not yet deleted, by serial; main thread only, like
// the elements.
std::unordered_map<ULLONG, EngineElementCLASS*>& qfLiveElements()
{
    // Made at the first call and kept until the program ends.
    static std::unordered_map<ULLONG, EngineElementCLASS*> s_mapLive;
    return s_mapLive;
}

}  // namespace

Boolean EngineContextCLASS::IsLive(ULLONG ullSerial) const
{
    return qfLiveElements().contains(ullSerial);
}

EngineElementCLASS* EngineContextCLASS::FindLive(ULLONG ullSerial) const
{
    // A serial that was never entered or has been removed gives null and adds nothing to the
    // table.
    const auto it = qfLiveElements().find(ullSerial);
    return it != qfLiveElements().end() ? it->second : nullptr;
}

void EngineContextCLASS::m_EnterLive(ULLONG ullSerial, EngineElementCLASS* pElement)
{
    // Entering a serial again replaces its element, so serials must be unique across contexts.
    qfLiveElements()[ullSerial] = pElement;
}

void EngineContextCLASS::m_LeaveLive(ULLONG ullSerial)
{
    qfLiveElements().erase(ullSerial);
}

tContextUse<EngineKernelHostCLASS> EngineContextCLASS::Use(EngineKernelHostCLASS& host)
{
    // Hands over the context's own slot with the value meant for it; nothing is assigned in this
    // function itself. The overloads below work the same way.
    return {m_pKernelHost, &host};
}

tContextUse<EngineActionServicesCLASS> EngineContextCLASS::Use(EngineActionServicesCLASS& services)
{
    return {m_pActionServices, &services};
}

tContextUse<EngineGraphicsCLASS> EngineContextCLASS::Use(EngineGraphicsCLASS* pGraphics)
{
    // Null is accepted here, unlike for the host and the action services, which come as
    // references.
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
