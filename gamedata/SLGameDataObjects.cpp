// The reference upkeep every deletion runs: the enable records that target
// an object and the variables it owns (each with the object its value owns
// and the actions naming it) go with it.

#include "gamedata/SLBlobCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLGameDataWalk.h"
#include "gamedata/SLStringCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/persist/PersistentListCLASS.h"

namespace {

// The classes that variables and enable records can hang on.
constexpr LONG kReferenceOwnerClasses[] = {
    kSLTitleClass,
    kSLNodeClass,
    kSLLocationClass,
    kSLViewPointClass,
    kSLViewClass,
    kSLCharacterClass,
    kSLCharViewClass,
    kSLConversationClass,
    kSLNavClass,
    kSLAssetRefClass,
    kSLExplorableClass,
    kSLCursorClass,
    kSLActionIconClass,
    kSLEmotionIconClass,
    kSLEvidenceIconClass,
    kSLIdeaIconClass,
    kSLInventoryClass,
    kSLIFaceLayoutClass,
    kSLInterfaceItemClass,
};

// Strings, blobs and lists all store the id of their object in the same value, so GetStringId
// serves for the three of them. A string variable holding id 57 loses string object 57 and ends as
// a Boolean with value 0, so no id of a deleted object is left behind.
template <class T>
void DeleteValue(SLGameDataCLASS& gameData, SLVariableCLASS& variable, LONG classID)
{
    tPersistentRef<T> value(FindSLObject<T>(classID, variable.GetStringId(), &gameData));
    if (value.m_pObject != nullptr)
        gameData.DeleteSLObject(value.m_pObject, &variable);
    variable.SetVariableType(SLVariableCLASS::VType_Boolean);
    variable.SetValueId(0);
}

void DeleteVariable(SLGameDataCLASS& gameData, SLVariableCLASS& variable)
{
    switch (variable.GetVariableType()) {
    case SLVariableCLASS::VType_String:
        DeleteValue<SLStringCLASS>(gameData, variable, kSLStringClass);
        break;
    case SLVariableCLASS::VType_Blob:
        DeleteValue<SLBlobCLASS>(gameData, variable, kSLBlobClass);
        break;
    case SLVariableCLASS::VType_PersistentList:
        DeleteValue<PersistentListCLASS>(gameData, variable, kPersistentListClass);
        break;
    default:
        break;
    }
    // DeleteActionsReferencing is handed the variable itself, so it runs before the variable
    // leaves the database.
    gameData.DeleteActionsReferencing(&variable);
    gameData.RemoveFromDatabase(&variable);
}

}  // namespace

Boolean SLGameDataCLASS::IsReferenceOwnerClass(LONG classID)
{
    for (const LONG owner : kReferenceOwnerClasses)
        if (owner == classID)
            return TRUE;
    return FALSE;
}

// Called on an object about to be removed, since its class and id are what records and variables
// are matched by; a class outside the owner list returns at once without a scan.
void SLGameDataCLASS::m_DeleteReferences(const CQuorPersist* pObject)
{
    if (pObject == nullptr || !IsReferenceOwnerClass(pObject->getClassID()))
        return;
    DeleteSLObject(static_cast<SLEnabledCLASS*>(nullptr), pObject);
    DeleteVariables(nullptr, pObject);
}

// Works in two modes: a given variable is deleted alone and pOwner is ignored, while a null
// variable means everything pOwner owns.
void SLGameDataCLASS::DeleteVariables(SLVariableCLASS* pVariable, const CQuorPersist* pOwner)
{
    if (pVariable != nullptr) {
        DeleteVariable(*this, *pVariable);
        return;
    }
    if (pOwner == nullptr || !IsReferenceOwnerClass(pOwner->getClassID()))
        return;
    qfForEachObject<SLVariableCLASS>(this, kSLVariableClass, [&](SLVariableCLASS& variable) {
        // An id identifies an object only together with its class, so variables of node 12 stay
        // when view 12 is deleted.
        if (variable.GetOwnerClassId() == pOwner->getClassID() && variable.GetOwnerId() == pOwner->getID())
            DeleteVariable(*this, variable);
    });
}
