#include "gamedata/SLWorldSupport.h"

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
