// The container's name operations: named objects keep the ID of a name
// object in the static database, made on the first name or description.

#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLNameCLASS.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/persist/tPersistentRef.h"

// Texts for game objects are kept apart from them, in name objects that the owner refers to by id,
// with 0 for none. Both setters go through m_SetNameObject, giving one text and null for the
// other, then store the returned id in the owner's field. The getters look that id up again, and
// DeleteObjectName removes the object and zeroes the field, so a later set starts a fresh name
// object.
StrNullCLASS SLGameDataCLASS::GetName(QuorID idName)
{
    tPersistentRef<SLNameCLASS> name(FindSLObject<SLNameCLASS>(kSLNameClass, idName, this));
    return name.m_pObject ? name->GetName() : StrNullCLASS();
}

StrNullCLASS SLGameDataCLASS::GetDescription(QuorID idName)
{
    tPersistentRef<SLNameCLASS> name(FindSLObject<SLNameCLASS>(kSLNameClass, idName, this));
    return name.m_pObject ? name->GetDescription() : StrNullCLASS();
}

void SLGameDataCLASS::SetObjectName(const StrCLASS& scName, CQuorPersist* pOwner, QuorID* pidName)
{
    if (pOwner == nullptr || pidName == nullptr)
        return;
    *pidName = m_SetNameObject(&scName, nullptr, *pidName);
    // The id was written through a bare pointer, so the owner has to be told here that it changed.
    pOwner->setDirty(CQuorPersist::kChanged);
}

void SLGameDataCLASS::SetObjectDescription(const StrCLASS& scDescription, CQuorPersist* pOwner, QuorID* pidName)
{
    if (pOwner == nullptr || pidName == nullptr)
        return;
    *pidName = m_SetNameObject(nullptr, &scDescription, *pidName);
    pOwner->setDirty(CQuorPersist::kChanged);
}

QuorID SLGameDataCLASS::m_SetNameObject(const StrCLASS* pscName, const StrCLASS* pscDescription, QuorID idName)
{
    tPersistentRef<SLNameCLASS> name;
    if (idName != 0)
        name = FindSLObject<SLNameCLASS>(kSLNameClass, idName, this);
    // An id that names no name object gets a new one, so the text is kept.
    if (name.m_pObject == nullptr) {
        name = SLNameCLASS::Create();
        if (name.m_pObject == nullptr || !AddSLObject(name.m_pObject))
            return 0;
    }
    // Name and description share one object, so a null text means leave that part alone: setting a
    // description on id 57 keeps 57 and its name.
    if (pscName)
        name->SetName(*pscName);
    if (pscDescription)
        name->SetDescription(*pscDescription);
    return name->getID();
}

void SLGameDataCLASS::DeleteObjectName(QuorID* pidName)
{
    if (pidName == nullptr || *pidName == 0)
        return;
    tPersistentRef<SLNameCLASS> name(FindSLObject<SLNameCLASS>(kSLNameClass, *pidName, this));
    DeleteSLObject(name.m_pObject);
    *pidName = 0;
}

Boolean SLGameDataCLASS::AddSLObject(SLNameCLASS* pName)
{
    return AddToDatabase(pName);
}

void SLGameDataCLASS::DeleteSLObject(SLNameCLASS* pName)
{
    RemoveFromDatabase(pName);
}
