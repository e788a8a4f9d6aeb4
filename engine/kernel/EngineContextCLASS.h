#pragma once

#include <type_traits>

#include "engine/kernel/EngineStateOwnerCLASS.h"
#include "engine/kernel/tContextUse.h"
#include "lib/core/Types.h"

class AssetVolumeCLASS;
class EngineActionServicesCLASS;
class EngineControllerCLASS;
class EngineElementCLASS;
class EngineGameStateCLASS;
class EngineGraphicsCLASS;
class EngineInteractionStateCLASS;
class EngineKernelHostCLASS;
class EnginePrefCLASS;
class EngineScriptStateCLASS;
class SLEngineAppCLASS;
class TextResourceCLASS;

// What the engine's objects use, made by the program (the application owns
// it) and handed to the factories and through them to every element: the
// kernel host (and through it the table of live elements), the action
// services, the application's modules while they exist, and the
// application itself for the few places that reach through it. Elements
// keep a reference and ask it at each use, so a module made later or a
// stand-in a test puts in is seen at once. It answers from the table of the
// elements made and not yet deleted, by serial: one table for every context
// of the process, as serials are unique in it and an element made with one
// context may be delivered through another's kernel (tests and stand-ins do
// that). The kernel knows the types above it only by name. Main thread only;
// outlives every element it is handed to.
class EngineContextCLASS {
public:
    EngineContextCLASS(EngineKernelHostCLASS& host, EngineActionServicesCLASS& services);
    EngineContextCLASS(const EngineContextCLASS&) = delete;
    EngineContextCLASS& operator=(const EngineContextCLASS&) = delete;

    EngineKernelHostCLASS&     KernelHost() const { return *m_pKernelHost; }
    EngineActionServicesCLASS& ActionServices() const { return *m_pActionServices; }
    // The table of live elements; null before the application made it.
    EngineControllerCLASS* Controller() const;

    // Whether the element that had the serial is still alive: decided from
    // the table alone, so a kept reference is checked without reading the
    // element it names. FALSE for serial 0.
    Boolean IsLive(ULLONG ullSerial) const;
    // The live element that has the serial; null when it was deleted.
    EngineElementCLASS* FindLive(ULLONG ullSerial) const;

    // The application's modules; null while they do not exist.
    EngineGraphicsCLASS*  Graphics() const { return m_pGraphics; }
    AssetVolumeCLASS*     AssetVolume() const { return m_pAssetVolume; }
    EnginePrefCLASS*      Preferences() const { return m_pPreferences; }
    TextResourceCLASS*    GameText() const { return m_pGameText; }
    EngineGameStateCLASS* GameState() const { return m_pGameState; }
    // The running application, for what reaches through it; null in tests
    // that run without one.
    SLEngineAppCLASS* App() const { return m_pApp; }

    // What the script functions and the interaction keep over a run: the
    // context's own (made at the first ask) or a stand-in a test put in.
    // Templates only so that the kinds are complete where they are asked
    // for, not in the kernel; never null.
    template <class T = EngineScriptStateCLASS>
    T* ScriptState() const
    {
        static_assert(std::is_same_v<T, EngineScriptStateCLASS>);
        return &m_States.Get<T>();
    }
    template <class T = EngineInteractionStateCLASS>
    T* Interaction() const
    {
        static_assert(std::is_same_v<T, EngineInteractionStateCLASS>);
        return &m_States.Get<T>();
    }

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

    // A stand-in for the script functions' or the interaction's state until
    // the token goes.
    template <class T = EngineScriptStateCLASS>
    [[nodiscard]] tContextUse<T> Use(EngineScriptStateCLASS* pScriptState)
    {
        return m_States.Use<T>(pScriptState);
    }
    template <class T = EngineInteractionStateCLASS>
    [[nodiscard]] tContextUse<T> Use(EngineInteractionStateCLASS* pInteraction)
    {
        return m_States.Use<T>(pInteraction);
    }

    // The engine state the layers above the kernel keep for the run (the
    // two above, the screens', the typed and timed texts'), made at the
    // first ask and released with the context, or before at Release: at
    // the end of the owner's run, before the platform services the states
    // were made with.
    EngineStateOwnerCLASS& States() const { return m_States; }

private:
    friend class EngineElementCLASS;  // enters and leaves the live table
    static void m_EnterLive(ULLONG ullSerial, EngineElementCLASS* pElement);
    static void m_LeaveLive(ULLONG ullSerial);

    EngineKernelHostCLASS*     m_pKernelHost;      // borrowed
    EngineActionServicesCLASS* m_pActionServices;  // borrowed
    EngineGraphicsCLASS*       m_pGraphics = nullptr;
    AssetVolumeCLASS*          m_pAssetVolume = nullptr;
    EnginePrefCLASS*           m_pPreferences = nullptr;
    TextResourceCLASS*         m_pGameText = nullptr;
    EngineGameStateCLASS*      m_pGameState = nullptr;
    SLEngineAppCLASS*          m_pApp = nullptr;

    // Last: goes first, while what its states use lives. Mutable: made at
    // the first ask, also through a const context.
    mutable EngineStateOwnerCLASS m_States{*this};
};
