#pragma once

#include "engine/kernel/EngineContextPart.h"
#include "engine/kernel/EngineStateOwnerCLASS.h"
#include "lib/core/Types.h"

class AssetVolumeCLASS;
class EngineActionServicesCLASS;
class EngineControllerCLASS;
class EngineGameStateCLASS;
class EngineGraphicsCLASS;
class EngineInteractionStateCLASS;
class EngineKernelHostCLASS;
class EnginePrefCLASS;
class EngineScriptStateCLASS;
class SLEngineAppCLASS;
class TextResourceCLASS;

// The state the context owns for the layers above it (see Parts).
class EngineNavBeepCLASS;
class EngineScrollTextStateCLASS;
class EngineTimedTextLinksCLASS;
class EngineVideoTextCLASS;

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

    // What the script functions keep over a run; null when none was put in.
    EngineScriptStateCLASS*      ScriptState() const { return m_pScriptState; }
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

    [[nodiscard]] tContextUse<EngineScriptStateCLASS> Use(EngineScriptStateCLASS* pScriptState);

    // The state the context owns for the layers above the kernel, each made
    // at its first use and gone with the context; one line each.
    struct Parts {
        tContextPart<EngineVideoTextCLASS>       videoText;       // the typed video text and its timers
        tContextPart<EngineTimedTextLinksCLASS>  timedTextLinks;  // the timed texts' links and story variables
        tContextPart<EngineNavBeepCLASS>         navBeep;         // the keyboard navigation's beep
        tContextPart<EngineScrollTextStateCLASS> scrollText;      // the shared scroll-text list and reply taker
    };
    Parts& OwnedParts() { return m_Parts; }
    // Lets every part go now, as the context's destruction would: at the
    // end of the owner's run, before the platform services the parts were
    // made with.
    void ReleaseParts() { m_Parts = Parts(); }
    // The engine state that lives as long as the context (screens' state).
    EngineStateOwnerCLASS&                                 States() { return m_States; }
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

    EngineScriptStateCLASS*      m_pScriptState = nullptr;  // borrowed
    Parts                        m_Parts;                   // last: goes first, while what it uses lives
    EngineStateOwnerCLASS        m_States;                  // released with the context
    EngineInteractionStateCLASS* m_pInteraction = nullptr;  // the interaction services'
};
