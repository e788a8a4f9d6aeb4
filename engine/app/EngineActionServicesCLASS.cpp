/*
 * Supplies the default behaviour of the action services, which overrides can replace. The script
 * calls look up a function table lent to a context and do nothing when none is found. The four
 * game actions and the enable state go through the services' own context to its application, and
 * again do nothing or answer null when a link in that chain is absent.
 */
#include "engine/app/EngineActionServicesCLASS.h"

#include "engine/app/EngineGameCLASS.h"
#include "engine/app/GameTimerListCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "lib/containers/PlayAssetRecord.h"

namespace {

// The application's game object, or null.
EngineGameCLASS* AppGame(SLEngineAppCLASS* pApp)
{
    // A null result from Game() or a game object of another class also ends as null here.
    return pApp != nullptr ? dynamic_cast<EngineGameCLASS*>(pApp->Game()) : nullptr;
}

}  // namespace

EngineActionServicesCLASS::EngineActionServicesCLASS(EngineContextCLASS& context)
    : m_Context(context),
      m_pGameTimers(std::make_unique<GameTimerListCLASS>())
{
}

// Defined here because the header only forward-declares GameTimerListCLASS, and unique_ptr needs
// the full type to delete it.
EngineActionServicesCLASS::~EngineActionServicesCLASS() = default;

tContextUse<const EngineActionServicesCLASS::ScriptFunctions> EngineActionServicesCLASS::UseScriptFunctions(
    EngineContextCLASS& context, const ScriptFunctions* pFunctions)
{
    return context.States().Use<const ScriptFunctions>(pFunctions);
}

void EngineActionServicesCLASS::ResetScriptState()
{
    if (const ScriptFunctions* pFunctions = m_Context.States().Find<const ScriptFunctions>())
        pFunctions->pfnResetState(m_Context);
}

void EngineActionServicesCLASS::ReleaseScriptState()
{
    if (const ScriptFunctions* pFunctions = m_Context.States().Find<const ScriptFunctions>())
        pFunctions->pfnReleaseState(m_Context);
}

void EngineActionServicesCLASS::ExecuteUdf(EngineContextCLASS& context, SLActionCLASS& action, MessageListCLASS& list)
{
    // Looks in the context passed in, not in m_Context, so the action runs with the table lent to
    // its caller's context.
    if (const ScriptFunctions* pFunctions = context.States().Find<const ScriptFunctions>())
        pFunctions->pfnExecute(context, &action, &list);
}

SLEngineAppCLASS* EngineActionServicesCLASS::m_App() const
{
    return m_Context.App();
}

VarEnAssocCLASS* EngineActionServicesCLASS::GetEnableState()
{
    SLEngineAppCLASS* pApp = m_App();
    return pApp != nullptr ? pApp->VarEnAssoc() : nullptr;
}

EngineElementCLASS* EngineActionServicesCLASS::CreateSavedPlayAsset(SLAssetRefCLASS& ref, const PlayAssetRecord& record)
{
    // Only a flag of exactly 1 loops; 0 and 2 both give FALSE. The record's time is not used by
    // this default.
    return CreatePlayAsset(ref, record.byFlag == 1 ? TRUE : FALSE, nullptr);
}

void EngineActionServicesCLASS::NewGame(MessageListCLASS& list)
{
    if (EngineGameCLASS* pGame = AppGame(m_App()))
        (void)pGame->NewGame(list);
}

void EngineActionServicesCLASS::LoadGameDialog(MessageListCLASS& list)
{
    if (EngineGameCLASS* pGame = AppGame(m_App()))
        (void)pGame->LoadGameDialog(list);
}

void EngineActionServicesCLASS::SaveGameDialog(MessageListCLASS& list)
{
    if (EngineGameCLASS* pGame = AppGame(m_App()))
        (void)pGame->SaveGameDialog(list);
}

void EngineActionServicesCLASS::QuitGame(MessageListCLASS& list)
{
    if (EngineGameCLASS* pGame = AppGame(m_App()))
        (void)pGame->QuitGame(list);
}
