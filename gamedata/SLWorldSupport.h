#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLGameDataCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/objectdb/CQuorPersist.h"

class RectCLASS;
class SLAssetRefCLASS;
class SLAssetRefListCLASS;

// Shared steps of the world classes (places, links, hot spots, cursors,
// characters, explorables, icons): the container an operation uses, the
// name-object texts, and the pieces of their display texts.

// The container given, or the current one; null when there is neither.
inline SLGameDataCLASS* qfGameDataOr(SLGameDataCLASS* pgd)
{
    return pgd != nullptr ? pgd : SLGameDataCLASS::GetCurrent();
}

// The name or description held by the name object; empty without a
// container or a name object.
StrNullCLASS qfGetObjectName(QuorID idName, SLGameDataCLASS* pgd);
StrNullCLASS qfGetObjectDescription(QuorID idName, SLGameDataCLASS* pgd);
// Stores the text in the owner's name object, made when the id is 0;
// nothing without a container.
void qfSetObjectName(const StrCLASS& strText, CQuorPersist& owner, QuorID& idName, SLGameDataCLASS* pgd);
void qfSetObjectDescription(const StrCLASS& strText, CQuorPersist& owner, QuorID& idName, SLGameDataCLASS* pgd);

// Reports an id of a field that names no object of its class, when the
// container (given or current) is there to look in; the field is one of an
// object of the holder's class (0: of the title's world).
void qfReportDanglingId(LONG lClassId, QuorID id, SLGameDataCLASS* pgd, const CHAR* pszField, LONG lHolderClass = 0);

// "L: 1 T: 2 R: 3 B: 4": a rectangle in the display texts of links,
// explorables and character views, coordinates in signed decimal.
StrNullCLASS qfRectText(const RectCLASS& rc);

// A new stored object of class T in its default state; null when memory
// runs out (the registry's factories).
template <class T>
T* qfNewGameObject()
{
    try {
        return new T();
    } catch (...) {
        return nullptr;
    }
}

// Makes pHeld hold pNext with one counted reference in place of the object
// it held (given back); nothing when they are the same.
template <class T>
void qfHoldRef(T*& pHeld, T* pNext)
{
    if (pHeld == pNext)
        return;
    if (pNext != nullptr)
        pNext->addRef();
    T* pOld = pHeld;
    pHeld = pNext;
    if (pOld != nullptr)
        pOld->release();
}

// Links a place to its run-time parent (none for null): the place holds the
// parent (one counted reference, in place of the one it held) while it is
// loaded, and a stored place is linked by id in the current container too.
template <class T>
void qfSetPlaceParent(const CQuorPersist& place, T*& pHeld, T* pParent)
{
    qfHoldRef(pHeld, pParent);
    SLGameDataCLASS* pgd = SLGameDataCLASS::GetCurrent();
    if (pgd != nullptr && place.getID() != 0)
        pgd->PlaceLinks().Set(place.getID(), pParent != nullptr ? pParent->getID() : 0);
}

// A place's run-time parent: the one the current container links it to by
// id, loaded again (and held) when the place holds another or none, as after
// the place was purged from memory and read anew; else the one it holds.
// Null when it has none.
template <class T>
T* qfGetPlaceParent(const CQuorPersist& place, T*& pHeld, LONG lParentClassId)
{
    SLGameDataCLASS* pgd = SLGameDataCLASS::GetCurrent();
    const QuorID     idParent = pgd != nullptr && place.getID() != 0 ? pgd->PlaceLinks().Get(place.getID()) : 0;
    if (idParent == 0 || (pHeld != nullptr && pHeld->getID() == idParent))
        return pHeld;
    T* pParent = FindSLObject<T>(lParentClassId, idParent, pgd);
    qfHoldRef(pHeld, pParent);
    if (pParent != nullptr)
        pParent->release();  // the place's own reference stays
    return pHeld;
}

// The object of the class and id, when it is a T, with one reference; null
// for id 0. An id that names nothing of that class while the container is
// open is reported as bad game data (naming the field of an object of the
// holder's class, 0: of the title's world) and answers null.
template <class T>
T* qfFindWorldObject(LONG lClassId, QuorID id, SLGameDataCLASS* pgd, const CHAR* pszField, LONG lHolderClass = 0)
{
    if (id == 0)
        return nullptr;
    T* pObject = FindSLObject<T>(lClassId, id, pgd);
    if (pObject == nullptr)
        qfReportDanglingId(lClassId, id, pgd, pszField, lHolderClass);
    return pObject;
}

// The asset-reference list (class 54) of the id with one reference, or
// null; reported as above.
SLAssetRefListCLASS* qfFindAssetRefList(QuorID idList, SLGameDataCLASS* pgd, const CHAR* pszField);
// The first asset reference of that list with one reference; null without a
// list or when it is empty.
SLAssetRefCLASS* qfFirstAssetRef(QuorID idList, SLGameDataCLASS* pgd, const CHAR* pszField);
