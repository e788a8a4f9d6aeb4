#pragma once

#include "gamedata/SLScriptVarArgs.h"
#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;

// The engine's script bodies behind the game data's variable wrappers: each
// forwards to the body of its script function with the engine context, the
// message list and the action of the call it is made for. Lives for one
// call; borrows all three. Main thread only.
class EngineScriptBodiesCLASS final : public SLScriptBodiesCLASS {
public:
    EngineScriptBodiesCLASS(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action)
        : m_context(context), m_list(list), m_action(action)
    {
    }

    void InitEmailRead(ULONG ulRow, LONG* plValue, ULONG ulArg3) override;
    void EmailDelete(LONG* plValue, ULONG ulArg2) override;
    void DisplayInBox(LONG* plValue, ULONG ulArg2) override;
    void FadeBack(ULONG ulFlag, ULONG ulArg2) override;
    void GetCurrEmail(ULONG ulRow, LONG* plValue, ULONG ulArg3) override;
    void StartVideoText(ULONG ulAsset, LONG* plValue1, LONG* plValue2, ULONG ulFlag, ULONG ulArg5) override;
    void INGSearch(CHAR* pchValue1, CHAR* pchValue2, ULONG ulArg3) override;
    // The path of the asset's first existing file along all of its searches;
    // its bare file name when none exists.
    StrNullCLASS GetAssetPath(SLAssetRefCLASS& asset) override;

private:
    EngineContextCLASS& m_context;
    MessageListCLASS&   m_list;
    SLActionCLASS&      m_action;
};

// The bodies of the handlers of the script functions whose variables go
// through the game data's wrappers: each hands its arguments to its wrapper
// with the engine's bodies.
void qfUdfInitEmailRead(ULONG ulRow, SLVariableCLASS* pValue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void qfUdfEmailDelete(SLVariableCLASS* pValue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void qfUdfDisplayInBox(SLVariableCLASS* pValue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void qfUdfFadeBack(SLVariableCLASS* pFlag, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void qfUdfGetCurrEmail(ULONG ulRow, SLVariableCLASS* pValue, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void qfUdfStartVideoText(ULONG ulAsset, SLVariableCLASS* pValue1, SLVariableCLASS* pValue2, SLVariableCLASS* pFlag,
                         EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void qfUdfFixJumpCut(SLVariableCLASS* pValue1, SLVariableCLASS* pValue2, MessageListCLASS& list,
                     SLActionCLASS& action);
void qfUdfSetLanguage(ULONG ulAsset, SLVariableCLASS* pText, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void qfUdfINGSearch(SLVariableCLASS* pValue1, SLVariableCLASS* pValue2, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
