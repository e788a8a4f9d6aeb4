/*
 * Runs script-function bodies on copies of game variables instead of on the variables themselves.
 * The wrappers with one integer share a helper; those with more variables spell out the same
 * steps: check, copy, call, write back. Truth values are passed by value, so a body cannot change
 * them through its argument.
 */
#include "gamedata/SLScriptVarArgs.h"

#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLScriptVarCopy.h"
#include "gamedata/SLVariableCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// Runs the body with a copy of the integer variable's value and stores the
// value back afterwards; nothing for a missing variable.
template <class F>
void WithIntegerCopy(SLVariableCLASS* pInteger, SLGameDataCLASS* pgd, F fBody)
{
    if (pInteger == nullptr)
        return;
    SLIntegerCopy copy(*pInteger);
    fBody(&copy.value);
    // The write-back compares with the variable as it is now, not as it was when copied. If the
    // body itself sets the variable from 5 to 6 and leaves the copy at 5, the 5 is stored again.
    copy.WriteBack(pgd);
}

}  // namespace

void qfScriptInitEmailRead(SLScriptBodiesCLASS& bodies, ULONG ulArg1, SLVariableCLASS* pInteger, ULONG ulArg3,
                           SLGameDataCLASS* pgd)
{
    WithIntegerCopy(pInteger, pgd, [&](LONG* plValue) { bodies.InitEmailRead(ulArg1, plValue, ulArg3); });
}

void qfScriptEmailDelete(SLScriptBodiesCLASS& bodies, SLVariableCLASS* pInteger, ULONG ulArg2, SLGameDataCLASS* pgd)
{
    WithIntegerCopy(pInteger, pgd, [&](LONG* plValue) { bodies.EmailDelete(plValue, ulArg2); });
}

void qfScriptDisplayInBox(SLScriptBodiesCLASS& bodies, SLVariableCLASS* pInteger, ULONG ulArg2, SLGameDataCLASS* pgd)
{
    WithIntegerCopy(pInteger, pgd, [&](LONG* plValue) { bodies.DisplayInBox(plValue, ulArg2); });
}

void qfScriptFadeBack(SLScriptBodiesCLASS& bodies, SLVariableCLASS* pBoolean, ULONG ulArg2)
{
    if (pBoolean == nullptr)
        return;
    // The flag is the variable's whole value, so a 2 arrives as 2. Nothing is written back, so no
    // container is needed.
    bodies.FadeBack(pBoolean->GetBool(), ulArg2);
}

void qfScriptGetCurrEmail(SLScriptBodiesCLASS& bodies, ULONG ulArg1, SLVariableCLASS* pInteger, ULONG ulArg3,
                          SLGameDataCLASS* pgd)
{
    WithIntegerCopy(pInteger, pgd, [&](LONG* plValue) { bodies.GetCurrEmail(ulArg1, plValue, ulArg3); });
}

void qfScriptStartVideoText(SLScriptBodiesCLASS& bodies, ULONG ulArg1, SLVariableCLASS* pInteger1,
                            SLVariableCLASS* pInteger2, SLVariableCLASS* pBoolean, ULONG ulArg5, SLGameDataCLASS* pgd)
{
    // All three are checked before the first copy is made, so one missing variable means no call
    // and no partial write.
    if (pInteger1 == nullptr || pInteger2 == nullptr || pBoolean == nullptr)
        return;
    SLIntegerCopy copy1(*pInteger1);
    SLIntegerCopy copy2(*pInteger2);
    bodies.StartVideoText(ulArg1, &copy1.value, &copy2.value, pBoolean->GetBool(), ulArg5);
    // The order matters when both arguments are the same variable: from 5, with copies of 6 and 5,
    // the first store gives 6 and the second puts 5 back.
    copy1.WriteBack(pgd);
    copy2.WriteBack(pgd);
}

void qfScriptFixJumpCut(SLVariableCLASS* pBoolean1, SLVariableCLASS* pBoolean2, ULONG /*ulArg3*/)
{
    if (pBoolean1 == nullptr || pBoolean2 == nullptr)
        return;
    (void)pBoolean1->GetBool();
    (void)pBoolean2->GetBool();
}

void qfScriptSetLanguage(SLScriptBodiesCLASS& bodies, QuorID idAsset, SLVariableCLASS* pString, ULONG /*ulArg3*/,
                         SLGameDataCLASS* pgd)
{
    if (pString == nullptr)
        return;
    SLStringCopy                    copy(*pString, pgd);
    // An id of 0 skips the look-up. The holder keeps the found asset referenced while its path is
    // built.
    tPersistentRef<SLAssetRefCLASS> asset(
        idAsset != 0 ? FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idAsset, qfGameDataOr(pgd)) : nullptr);
    // Without an asset the copy still equals the variable, so the write-back below stores nothing.
    if (asset.m_pObject != nullptr)
        copy.value = bodies.GetAssetPath(*asset.m_pObject);
    copy.WriteBack(pgd);
}

void qfScriptINGSearch(SLScriptBodiesCLASS& bodies, SLVariableCLASS* pChar1, SLVariableCLASS* pChar2, ULONG ulArg3,
                       SLGameDataCLASS* pgd)
{
    if (pChar1 == nullptr || pChar2 == nullptr)
        return;
    SLCharCopy copy1(*pChar1);
    SLCharCopy copy2(*pChar2);
    // Each pointer leads to a single CHAR with no terminator after it, so the body must not treat
    // it as a text.
    bodies.INGSearch(&copy1.value, &copy2.value, ulArg3);
    copy1.WriteBack(pgd);
    copy2.WriteBack(pgd);
}
