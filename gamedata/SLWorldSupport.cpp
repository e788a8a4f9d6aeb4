/*
 * Implements the helpers that world classes share for name texts, rectangle texts, asset lists and
 * reports of dangling ids. The name helpers and the report first settle on a container, the given
 * one or else the current one, and quietly do nothing or answer empty when there is neither.
 */
#include "gamedata/SLWorldSupport.h"

#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLGameDataReport.h"
#include "lib/core/RectCLASS.h"

StrNullCLASS qfGetObjectName(QuorID idName, SLGameDataCLASS* pgd)
{
    SLGameDataCLASS* pData = qfGameDataOr(pgd);
    return pData != nullptr ? pData->GetName(idName) : StrNullCLASS();
}

StrNullCLASS qfGetObjectDescription(QuorID idName, SLGameDataCLASS* pgd)
{
    SLGameDataCLASS* pData = qfGameDataOr(pgd);
    return pData != nullptr ? pData->GetDescription(idName) : StrNullCLASS();
}

void qfSetObjectName(const StrCLASS& strText, CQuorPersist& owner, QuorID& idName, SLGameDataCLASS* pgd)
{
    // The id goes by address so the container can fill in the owner's field when it makes a name
    // object.
    if (SLGameDataCLASS* pData = qfGameDataOr(pgd))
        pData->SetObjectName(strText, &owner, &idName);
}

void qfSetObjectDescription(const StrCLASS& strText, CQuorPersist& owner, QuorID& idName, SLGameDataCLASS* pgd)
{
    if (SLGameDataCLASS* pData = qfGameDataOr(pgd))
        pData->SetObjectDescription(strText, &owner, &idName);
}

StrNullCLASS qfRectText(const RectCLASS& rc)
{
    StrNullCLASS strText("L: ");
    strText += StrCLASS(INT(rc.Left()));
    strText += " T: ";
    strText += StrCLASS(INT(rc.Top()));
    strText += " R: ";
    strText += StrCLASS(INT(rc.Right()));
    strText += " B: ";
    strText += StrCLASS(INT(rc.Bottom()));
    return strText;
}

void qfReportDanglingId(LONG lClassId, QuorID id, SLGameDataCLASS* pgd, const CHAR* pszField, LONG lHolderClass)
{
    SLGameDataCLASS* pData = qfGameDataOr(pgd);
    // A missing object proves a bad id only if its class's database is open; otherwise the lookup
    // had nowhere to look, so nothing is reported.
    if (pData == nullptr || !pData->GetDatabaseForClass(lClassId)->isOpen())
        return;
    // Kept in a local because the report takes a plain character pointer into this text.
    const StrCLASS strRule = StrCLASS("the id of an object of class ") + StrCLASS(INT(lClassId));
    qfReportBadGameData(lHolderClass, pszField, LLONG(id), static_cast<const CHAR*>(strRule), pData);
}

SLAssetRefListCLASS* qfFindAssetRefList(QuorID idList, SLGameDataCLASS* pgd, const CHAR* pszField)
{
    return qfFindWorldObject<SLAssetRefListCLASS>(kSLAssetRefListClass, idList, pgd, pszField);
}

SLAssetRefCLASS* qfFirstAssetRef(QuorID idList, SLGameDataCLASS* pgd, const CHAR* pszField)
{
    SLAssetRefListCLASS* pList = qfFindAssetRefList(idList, pgd, pszField);
    if (pList == nullptr)
        return nullptr;
    SLAssetRefCLASS* pFirst = pList->GetFirstAssetRef();
    // Gives back the reference from the lookup on every path past the null check; the asset has
    // its own reference, which passes to the caller.
    pList->release();
    return pFirst;
}
