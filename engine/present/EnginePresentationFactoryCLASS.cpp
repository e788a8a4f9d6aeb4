/*
 * Builds the presentation's elements and services around one borrowed context. MakeEngineGraphics
 * and MakeActionServices store it through UseContext, and until it is stored CreateAssetRef and
 * GetKeyNavigation answer null and PurgeCaches does nothing. The system box host and the system
 * keys are built on the engine graphics, so any other frame pass gets null from their makers.
 */
#include "engine/present/EnginePresentationFactoryCLASS.h"

#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceEnable.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EnginePresentationServicesCLASS.h"
#include "engine/present/EngineScrollTextCLASS.h"
#include "engine/present/EngineSystemBoxHostCLASS.h"
#include "engine/present/EngineSystemKeysCLASS.h"
#include "engine/present/EngineTimedTextLinksCLASS.h"

std::unique_ptr<FramePassCLASS> EnginePresentationFactoryCLASS::MakeEngineGraphics(EngineContextCLASS& context)
{
    // A later call with another context replaces the stored one for elements made from then on; a
    // key navigation that already exists stays with the context it was made over.
    UseContext(context);
    return std::make_unique<EngineGraphicsCLASS>(context);
}

std::unique_ptr<TimedTextSourceCLASS> EnginePresentationFactoryCLASS::MakeHeadCreditsController(
    EngineContextCLASS& context)
{
    return qfMakeHeadCreditsController(context);
}

std::unique_ptr<TimedTextSourceCLASS> EnginePresentationFactoryCLASS::MakeSubliminalController(
    EngineContextCLASS& context)
{
    return qfMakeSubliminalController(context);
}

std::unique_ptr<EngineActionServicesCLASS> EnginePresentationFactoryCLASS::MakeActionServices(EngineContextCLASS& context)
{
    UseContext(context);
    return std::make_unique<EnginePresentationServicesCLASS>(context, &EngineInterfaceItemCLASS::GetMaker(),
                                                             m_pLayoutMaker);
}

EngineGraphicsCLASS* EnginePresentationFactoryCLASS::GraphicsOf(FramePassCLASS& graphics)
{
    return dynamic_cast<EngineGraphicsCLASS*>(&graphics);
}

std::unique_ptr<SystemBoxHostCLASS> EnginePresentationFactoryCLASS::MakeSystemBoxHost(FramePassCLASS& graphics)
{
    auto* pGraphics = dynamic_cast<EngineGraphicsCLASS*>(&graphics);
    if (pGraphics == nullptr)
        return nullptr;
    return std::make_unique<EngineSystemBoxHostCLASS>(*pGraphics);
}

std::unique_ptr<SystemKeysCLASS> EnginePresentationFactoryCLASS::MakeSystemKeys(FramePassCLASS& graphics)
{
    auto* pGraphics = dynamic_cast<EngineGraphicsCLASS*>(&graphics);
    if (pGraphics == nullptr)
        return nullptr;
    return std::make_unique<EngineSystemKeysCLASS>(pGraphics->Context(), *pGraphics);
}

EngineElementCLASS* EnginePresentationFactoryCLASS::CreateAssetRef(SLAssetRefCLASS* pRef, Boolean bFlag)
{
    if (pRef == nullptr || m_pContext == nullptr)
        return nullptr;
    // Only a set bFlag looks up the context's letter box; otherwise the reference is made with
    // null in its place.
    return new EngineAssetRefCLASS(*m_pContext, pRef, bFlag ? EngineLetterBoxCLASS::LetterBoxOf(*m_pContext) : nullptr);
}

KeyNavigationCLASS* EnginePresentationFactoryCLASS::GetKeyNavigation()
{
    // An ask that comes before any context leaves the member null, so a later ask can still make
    // the navigation. Once made it is returned again, and the caller must not delete it.
    if (m_pKeyNavigation == nullptr && m_pContext != nullptr)
        m_pKeyNavigation = std::make_unique<EngineKeyNavigationCLASS>(*m_pContext);
    return m_pKeyNavigation.get();
}

void EnginePresentationFactoryCLASS::PurgeCaches(Boolean bAll)
{
    if (m_pContext == nullptr)
        return;
    // The movie cache is cleared on every call; bAll only decides whether the PicFlic cache goes
    // too.
    EngineAssetRefCLASS::ClearMovieCache(*m_pContext);
    if (bAll)
        EngineAssetRefCLASS::ClearPicFlicCache(*m_pContext);
}
