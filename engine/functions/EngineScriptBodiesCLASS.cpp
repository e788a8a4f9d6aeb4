/*
 * Connects script function handlers to the engine's bodies in two steps. A qfUdf function makes a
 * short-lived bodies object from the context, list and action, and passes it with the script
 * variables to the matching qfScript wrapper. The wrapper works with the variables, while the
 * overrides here take plain values and pointers and add the three borrowed references before
 * calling the real body.
 */
#include "engine/functions/EngineScriptBodiesCLASS.h"

#include "engine/functions/AssetFunctions.h"
#include "engine/functions/DeviceFunctions.h"
#include "engine/functions/GameFlowFunctions.h"
#include "engine/functions/PresentationFunctions.h"
#include "engine/screens/LayoutFunctions.h"
#include "engine/functions/TerminalFunctions.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"

void EngineScriptBodiesCLASS::InitEmailRead(ULONG ulRow, LONG* plValue, ULONG /*ulArg3*/)
{
    // The body takes the value itself, not a pointer, so plValue must not be null. The same holds
    // for the other overrides that take pointers.
    InitEmailReadImpl(ulRow, *plValue, m_context, m_list, m_action);
}

void EngineScriptBodiesCLASS::EmailDelete(LONG* plValue, ULONG /*ulArg2*/)
{
    EmailDeleteImpl(*plValue, m_context, m_list, m_action);
}

void EngineScriptBodiesCLASS::DisplayInBox(LONG* plValue, ULONG /*ulArg2*/)
{
    DisplayInBoxImpl(*plValue, m_context, m_list, m_action);
}

void EngineScriptBodiesCLASS::FadeBack(ULONG ulFlag, ULONG /*ulArg2*/)
{
    // The flag comes by value, so the body cannot hand a result back through it.
    FadeBackImpl(static_cast<LONG>(ulFlag), m_context, m_list, m_action);
}

void EngineScriptBodiesCLASS::GetCurrEmail(ULONG ulRow, LONG* plValue, ULONG /*ulArg3*/)
{
    GetCurrEmailImpl(ulRow, *plValue, m_context, m_list, m_action);
}

void EngineScriptBodiesCLASS::StartVideoText(ULONG ulAsset, LONG* plValue1, LONG* plValue2, ULONG ulFlag,
                                             ULONG /*ulArg5*/)
{
    // The two values are the story segment and the time of day; the flag shows the time only when
    // it is 1.
    StartVideoTextImpl(ulAsset, *plValue1, *plValue2, static_cast<LONG>(ulFlag), m_context, m_list, m_action);
}

void EngineScriptBodiesCLASS::INGSearch(CHAR* pchValue1, CHAR* pchValue2, ULONG /*ulArg3*/)
{
    // Passes on the CHAR each pointer leads to, not the pointer.
    INGSearchImpl(*pchValue1, *pchValue2, m_context, m_list, m_action);
}

StrNullCLASS EngineScriptBodiesCLASS::GetAssetPath(SLAssetRefCLASS& asset)
{
    // An empty path is the sign that no file was found, and the bare file name is returned
    // instead.
    const StrCLASS scPath = EngineAssetRefCLASS::FindAssetFile(m_context, &asset, nullptr, nullptr).GetFullPath();
    if (!scPath.IsEmpty())
        return StrNullCLASS(scPath);
    // No file of it exists anywhere: its own file name.
    StrCLASS scFile;
    asset.GetFileName(scFile);
    return StrNullCLASS(scFile);
}

void qfUdfInitEmailRead(ULONG ulRow, SLVariableCLASS* pValue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action)
{
    // A local object is enough because it is used only during the wrapper call.
    EngineScriptBodiesCLASS bodies(context, list, action);
    // The closing 0 fills the wrapper's last parameter; the overrides here ignore their own last
    // argument.
    qfScriptInitEmailRead(bodies, ulRow, pValue, 0);
}

void qfUdfEmailDelete(SLVariableCLASS* pValue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action)
{
    EngineScriptBodiesCLASS bodies(context, list, action);
    qfScriptEmailDelete(bodies, pValue, 0);
}

void qfUdfDisplayInBox(SLVariableCLASS* pValue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action)
{
    EngineScriptBodiesCLASS bodies(context, list, action);
    qfScriptDisplayInBox(bodies, pValue, 0);
}

void qfUdfFadeBack(SLVariableCLASS* pFlag, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action)
{
    EngineScriptBodiesCLASS bodies(context, list, action);
    qfScriptFadeBack(bodies, pFlag, 0);
}

void qfUdfGetCurrEmail(ULONG ulRow, SLVariableCLASS* pValue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action)
{
    EngineScriptBodiesCLASS bodies(context, list, action);
    qfScriptGetCurrEmail(bodies, ulRow, pValue, 0);
}

void qfUdfStartVideoText(ULONG ulAsset, SLVariableCLASS* pValue1, SLVariableCLASS* pValue2, SLVariableCLASS* pFlag,
                         EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action)
{
    EngineScriptBodiesCLASS bodies(context, list, action);
    // The order matters: segment, time, then the show flag.
    qfScriptStartVideoText(bodies, ulAsset, pValue1, pValue2, pFlag, 0);
}

void qfUdfFixJumpCut(SLVariableCLASS* pValue1, SLVariableCLASS* pValue2, MessageListCLASS& /*list*/,
                     SLActionCLASS& /*action*/)
{
    // Needs no bodies object: the wrapper gets only the two variables, so neither the list nor the
    // action plays a part.
    qfScriptFixJumpCut(pValue1, pValue2, 0);
}

void qfUdfSetLanguage(ULONG ulAsset, SLVariableCLASS* pText, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action)
{
    EngineScriptBodiesCLASS bodies(context, list, action);
    // The bodies class has no SetLanguage override; the wrapper can reach the engine through the
    // others, such as GetAssetPath.
    qfScriptSetLanguage(bodies, ulAsset, pText, 0);
}

void qfUdfINGSearch(SLVariableCLASS* pValue1, SLVariableCLASS* pValue2, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action)
{
    EngineScriptBodiesCLASS bodies(context, list, action);
    qfScriptINGSearch(bodies, pValue1, pValue2, 0);
}
