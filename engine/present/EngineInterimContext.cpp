/*
 * Hands out the context for code that was made without one. The application's own context serves
 * when it sits on the installed kernel host and action services; otherwise an Interim cached for
 * that pair does. An Interim borrows the application's modules through tokens, which each call
 * made while an application runs renews before returning.
 */
#include "engine/present/EngineInterimContext.h"

#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"

namespace {

// A context over a kernel host and action services other than the running
// application's, with the application's modules while it runs.
struct Interim {
    Interim(EngineKernelHostCLASS& host, EngineActionServicesCLASS& services) : context(host, services) {}

    // Puts the application's modules in afresh: they may have been made or
    // let go since the last call.
    void Follow(SLEngineAppCLASS* pApp)
    {
        const EngineContextCLASS* pFrom = pApp != nullptr ? &pApp->Context() : nullptr;
        // All old tokens go before the first new one is made. A token puts back what it replaced,
        // so emplacing over a live one would install the new module and then undo it.
        app.reset();
        gameState.reset();
        gameText.reset();
        preferences.reset();
        assetVolume.reset();
        graphics.reset();
        if (pFrom == nullptr)
            return;
        graphics.emplace(context.Use(pFrom->Graphics()));
        assetVolume.emplace(context.Use(pFrom->AssetVolume()));
        preferences.emplace(context.Use(pFrom->Preferences()));
        gameText.emplace(context.Use(pFrom->GameText()));
        gameState.emplace(context.Use(pFrom->GameState()));
        app.emplace(context.Use(pApp));
    }

    // Declared first so that it is destroyed last: the tokens below reach into it when they go.
    EngineContextCLASS                               context;
    std::optional<tContextUse<EngineGraphicsCLASS>>  graphics;
    std::optional<tContextUse<AssetVolumeCLASS>>     assetVolume;
    std::optional<tContextUse<EnginePrefCLASS>>      preferences;
    std::optional<tContextUse<TextResourceCLASS>>    gameText;
    std::optional<tContextUse<EngineGameStateCLASS>> gameState;
    std::optional<tContextUse<SLEngineAppCLASS>>     app;
};

}  // namespace

EngineContextCLASS& EngineInterimContext()
{
    EngineKernelHostCLASS&     host = EngineKernelHostCLASS::Get();
    EngineActionServicesCLASS& services = EngineActionServicesCLASS::Get();
    SLEngineAppCLASS*          pApp = SLEngineAppCLASS::GetEngineApp();
    if (pApp != nullptr && &pApp->Context().KernelHost() == &host && &pApp->Context().ActionServices() == &services)
        return pApp->Context();
    using Key = std::tuple<EngineKernelHostCLASS*, EngineActionServicesCLASS*, bool>;
    static std::map<Key, std::unique_ptr<Interim>> s_contexts;
    // A missing key inserts a null pointer, filled just below. The flag keeps a context without an
    // application apart, so modules from an earlier application never show in it.
    std::unique_ptr<Interim>&                      pInterim = s_contexts[Key(&host, &services, pApp != nullptr)];
    if (pInterim == nullptr)
        pInterim = std::make_unique<Interim>(host, services);
    if (pApp != nullptr)
        pInterim->Follow(pApp);
    return pInterim->context;
}
