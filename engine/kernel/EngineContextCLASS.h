#pragma once

#include "lib/core/Types.h"

class AssetVolumeCLASS;
class EngineActionServicesCLASS;
class EngineControllerCLASS;
class EngineGameStateCLASS;
class EngineGraphicsCLASS;
class EngineInteractionStateCLASS;
class EngineKernelHostCLASS;
class EnginePrefCLASS;
class SLEngineAppCLASS;
class TextResourceCLASS;

// Puts a value into a slot of the engine context for a while; the token's
// destruction puts back what was there. Move-only; a moved-from token
// restores nothing.
template <class T>
class tContextUse {
public:
    tContextUse(T*& slot, T* pValue) : m_pSlot(&slot), m_pPrevious(slot) { slot = pValue; }
    tContextUse(tContextUse&& other) noexcept : m_pSlot(other.m_pSlot), m_pPrevious(other.m_pPrevious)
    {
        other.m_pSlot = nullptr;
    }
    tContextUse(const tContextUse&) = delete;
    tContextUse& operator=(const tContextUse&) = delete;
    tContextUse& operator=(tContextUse&&) = delete;
    ~tContextUse()
    {
        if (m_pSlot != nullptr)
            *m_pSlot = m_pPrevious;
    }

private:
    T** m_pSlot;
    T*  m_pPrevious;
};

// What the engine's objects use, made by the program (the application owns
// it) and handed to the factories and through them to every element: the
// kernel host (and through it the table of live elements), the action
// services, the application's modules while they exist, and the
// application itself for the few places that reach through it. Elements
// keep a reference and ask it at each use, so a module made later or a
// stand-in a test puts in is seen at once. The kernel knows the types above
// it only by name. Main thread only; outlives every element it is handed to.
class EngineContextCLASS {
public:
    EngineContextCLASS(EngineKernelHostCLASS& host, EngineActionServicesCLASS& services);
    EngineContextCLASS(const EngineContextCLASS&) = delete;
    EngineContextCLASS& operator=(const EngineContextCLASS&) = delete;

    EngineKernelHostCLASS&     KernelHost() const { return *m_pKernelHost; }
    EngineActionServicesCLASS& ActionServices() const { return *m_pActionServices; }
    // The table of live elements; null before the application made it.
    EngineControllerCLASS* Controller() const;

    // The application's modules; null while they do not exist.
    EngineGraphicsCLASS*  Graphics() const { return m_pGraphics; }
    AssetVolumeCLASS*     AssetVolume() const { return m_pAssetVolume; }
    EnginePrefCLASS*      Preferences() const { return m_pPreferences; }
    TextResourceCLASS*    GameText() const { return m_pGameText; }
    EngineGameStateCLASS* GameState() const { return m_pGameState; }
    // The running application, for what reaches through it; null in tests
    // that run without one.
    SLEngineAppCLASS* App() const { return m_pApp; }

    EngineInteractionStateCLASS* Interaction() const { return m_pInteraction; }  // the interaction's run state; null: none

    // Each puts its argument in (null: none, for the modules) until the
    // token goes.
    [[nodiscard]] tContextUse<EngineKernelHostCLASS>     Use(EngineKernelHostCLASS& host);
    [[nodiscard]] tContextUse<EngineActionServicesCLASS> Use(EngineActionServicesCLASS& services);
    [[nodiscard]] tContextUse<EngineGraphicsCLASS>       Use(EngineGraphicsCLASS* pGraphics);
    [[nodiscard]] tContextUse<AssetVolumeCLASS>          Use(AssetVolumeCLASS* pVolume);
    [[nodiscard]] tContextUse<EnginePrefCLASS>           Use(EnginePrefCLASS* pPreferences);
    [[nodiscard]] tContextUse<TextResourceCLASS>         Use(TextResourceCLASS* pGameText);
    [[nodiscard]] tContextUse<EngineGameStateCLASS>      Use(EngineGameStateCLASS* pGameState);
    [[nodiscard]] tContextUse<SLEngineAppCLASS>          Use(SLEngineAppCLASS* pApp);

    [[nodiscard]] tContextUse<EngineInteractionStateCLASS> Use(EngineInteractionStateCLASS* pInteraction);

private:
    EngineKernelHostCLASS*     m_pKernelHost;      // borrowed
    EngineActionServicesCLASS* m_pActionServices;  // borrowed
    EngineGraphicsCLASS*       m_pGraphics = nullptr;
    AssetVolumeCLASS*          m_pAssetVolume = nullptr;
    EnginePrefCLASS*           m_pPreferences = nullptr;
    TextResourceCLASS*         m_pGameText = nullptr;
    EngineGameStateCLASS*      m_pGameState = nullptr;
    SLEngineAppCLASS*          m_pApp = nullptr;

    EngineInteractionStateCLASS* m_pInteraction = nullptr;  // the interaction services'
};
