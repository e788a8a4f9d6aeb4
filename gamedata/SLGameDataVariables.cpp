// The container's operations on variables: adding a variable to its owner,
// and adding or deleting the object a variable's value owns (a string
// object, a blob, a persistent list). All of them live in the dynamic
// database.

#include "gamedata/SLGameDataCLASS.h"

#include "gamedata/SLBlobCLASS.h"
#include "gamedata/SLStringCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/persist/PersistentListCLASS.h"

namespace {

// Adds the value object to its database and gives the variable its type and
// ID. FALSE for a null value object or a failed add; FALSE as well for a
// null variable, the value object staying added.
Boolean AddValueObject(SLGameDataCLASS& gameData, CQuorPersist* pValue, SLVariableCLASS* pVariable, BYTE byType)
{
    if (pValue == nullptr || !gameData.AddToDatabase(pValue) || pVariable == nullptr)
        return FALSE;
    pVariable->SetVariableType(byType);
    pVariable->SetValueId(pValue->getID());
    return TRUE;
}

// Leaves the variable (when given) a Boolean 0 and removes the value object
// from its database; nothing without a value object.
void DeleteValueObject(SLGameDataCLASS& gameData, CQuorPersist* pValue, SLVariableCLASS* pVariable)
{
    if (pValue == nullptr)
        return;
    if (pVariable != nullptr) {
        pVariable->SetVariableType(SLVariableCLASS::VType_Boolean);
        pVariable->SetValueId(0);
    }
    gameData.RemoveFromDatabase(pValue);
}

}  // namespace

Boolean SLGameDataCLASS::AddSLObject(SLStringCLASS* pString, SLVariableCLASS* pVariable)
{
    return AddValueObject(*this, pString, pVariable, SLVariableCLASS::VType_String);
}

Boolean SLGameDataCLASS::AddSLObject(SLBlobCLASS* pBlob, SLVariableCLASS* pVariable)
{
    return AddValueObject(*this, pBlob, pVariable, SLVariableCLASS::VType_Blob);
}

Boolean SLGameDataCLASS::AddSLObject(PersistentListCLASS* pList, SLVariableCLASS* pVariable)
{
    return AddValueObject(*this, pList, pVariable, SLVariableCLASS::VType_PersistentList);
}

Boolean SLGameDataCLASS::AddSLObject(SLVariableCLASS* pVariable, const CQuorPersist* pOwner)
{
    if (pVariable == nullptr || !AddToDatabase(pVariable) || pOwner == nullptr)
        return FALSE;
    pVariable->SetOwner(pOwner);
    return TRUE;
}

void SLGameDataCLASS::DeleteSLObject(SLStringCLASS* pString, SLVariableCLASS* pVariable)
{
    DeleteValueObject(*this, pString, pVariable);
}

void SLGameDataCLASS::DeleteSLObject(SLBlobCLASS* pBlob, SLVariableCLASS* pVariable)
{
    DeleteValueObject(*this, pBlob, pVariable);
}

void SLGameDataCLASS::DeleteSLObject(PersistentListCLASS* pList, SLVariableCLASS* pVariable)
{
    DeleteValueObject(*this, pList, pVariable);
}
