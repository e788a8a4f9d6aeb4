#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/objectdb/QuorTypes.h"

class SLAssetRefCLASS;
class SLGameDataCLASS;
class SLVariableCLASS;

// The script-function bodies whose arguments name game variables. The
// engine supplies them; the wrappers below hand each body plain copies of
// the variables' values and write a changed copy back.
class SLScriptBodiesCLASS {
public:
    SLScriptBodiesCLASS() = default;
    SLScriptBodiesCLASS(const SLScriptBodiesCLASS&) = delete;
    SLScriptBodiesCLASS& operator=(const SLScriptBodiesCLASS&) = delete;
    virtual ~SLScriptBodiesCLASS() = default;

    virtual void InitEmailRead(ULONG ulArg1, LONG* plValue, ULONG ulArg3) = 0;
    virtual void EmailDelete(LONG* plValue, ULONG ulArg2) = 0;
    virtual void DisplayInBox(LONG* plValue, ULONG ulArg2) = 0;
    virtual void FadeBack(ULONG ulFlag, ULONG ulArg2) = 0;
    virtual void GetCurrEmail(ULONG ulArg1, LONG* plValue, ULONG ulArg3) = 0;
    virtual void StartVideoText(ULONG ulArg1, LONG* plValue1, LONG* plValue2, ULONG ulFlag, ULONG ulArg5) = 0;
    // The search terminal's look-up.
    virtual void INGSearch(CHAR* pchValue1, CHAR* pchValue2, ULONG ulArg3) = 0;
    // The file path of the asset as the engine's asset reference builds it
    // (with both of its flags set).
    virtual StrNullCLASS GetAssetPath(SLAssetRefCLASS& asset) = 0;
};

// The wrappers: each returns at once, calling nothing, when a variable
// argument is null; otherwise it reads each variable into a copy, calls the
// body, and stores each by-reference copy that the body changed with the
// matching setter (which also gives the variable that type). A copy left
// unchanged leaves its variable untouched. The container is the given one
// or the current one.
void qfScriptInitEmailRead(SLScriptBodiesCLASS& bodies, ULONG ulArg1, SLVariableCLASS* pInteger, ULONG ulArg3,
                           SLGameDataCLASS* pgd = nullptr);
void qfScriptEmailDelete(SLScriptBodiesCLASS& bodies, SLVariableCLASS* pInteger, ULONG ulArg2, SLGameDataCLASS* pgd = nullptr);
void qfScriptDisplayInBox(SLScriptBodiesCLASS& bodies, SLVariableCLASS* pInteger, ULONG ulArg2, SLGameDataCLASS* pgd = nullptr);
void qfScriptFadeBack(SLScriptBodiesCLASS& bodies, SLVariableCLASS* pBoolean, ULONG ulArg2);
void qfScriptGetCurrEmail(SLScriptBodiesCLASS& bodies, ULONG ulArg1, SLVariableCLASS* pInteger, ULONG ulArg3,
                          SLGameDataCLASS* pgd = nullptr);
void qfScriptStartVideoText(SLScriptBodiesCLASS& bodies, ULONG ulArg1, SLVariableCLASS* pInteger1,
                            SLVariableCLASS* pInteger2, SLVariableCLASS* pBoolean, ULONG ulArg5,
                            SLGameDataCLASS* pgd = nullptr);
// Its body does nothing: the engine only looks for calls of it.
void qfScriptFixJumpCut(SLVariableCLASS* pBoolean1, SLVariableCLASS* pBoolean2, ULONG ulArg3);
// Its body: the path of the asset reference of the id, when there is one.
void qfScriptSetLanguage(SLScriptBodiesCLASS& bodies, QuorID idAsset, SLVariableCLASS* pString, ULONG ulArg3,
                         SLGameDataCLASS* pgd = nullptr);
void qfScriptINGSearch(SLScriptBodiesCLASS& bodies, SLVariableCLASS* pChar1, SLVariableCLASS* pChar2, ULONG ulArg3,
                       SLGameDataCLASS* pgd = nullptr);
