/*
 * Stores and loads the standard action record, and tests both the record and the list of such
 * actions. A single field walk defines the record: length, reading and writing each add it to the
 * base part, so a new field belongs in the walk. The setters mark the object changed after they
 * change a field. The list's test works on the current container and commits it at the end.
 */
#include "gamedata/SLStdActionCLASS.h"

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLGameDataCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/persist/tPersistentRef.h"

namespace {
// Three fields of 4 bytes, 12 in all. The test compares this with the length the walk gives, so a
// new field needs a change here too.
constexpr ULONG kStoredFields = 3 * 4;
}  // namespace

SLStdActionCLASS* SLStdActionCLASS::Create()
{
    return SLNewObject<SLStdActionCLASS>();
}

SLStdActionListCLASS* SLStdActionListCLASS::Create()
{
    return SLNewObject<SLStdActionListCLASS>();
}

// Two standard actions of the same name added through the current container:
// the first makes the standard action list when the database has none, both
// stand in it, and deleting both leaves the list in place. A list the test
// made is deleted again.
Boolean SLStdActionListCLASS::Test()
{
    SLGameDataCLASS* pgd = SLGameDataCLASS::GetCurrent();
    if (pgd == nullptr || !pgd->IsOpen())
        return FALSE;
    tPersistentRef<SLStdActionListCLASS> before(pgd->GetStdActionList(FALSE));
    // Remembered because it decides two later steps: whether the count of 1 can be required, and
    // whether the list is deleted at the end.
    const Boolean                        bHadList = before.m_pObject != nullptr;
    before.Release();
    tPersistentRef<SLStdActionCLASS> first(new SLStdActionCLASS("StdAction1", "first", pgd));
    tPersistentRef<SLStdActionCLASS> second(new SLStdActionCLASS("StdAction1", "same name", pgd));
    SL_ASSERT(pgd->AddSLObject(first.m_pObject));
    tPersistentRef<SLStdActionListCLASS> list(pgd->GetStdActionList(FALSE));
    SL_ASSERT(list.m_pObject != nullptr);
    if (list.m_pObject == nullptr)
        return FALSE;
    CQuorPartRef& ids = list->GetStashList().GetPartRef();
    // A list that was there before may hold other actions, so its count is not checked.
    SL_ASSERT(bHadList || ids.getListCount() == 1);
    SL_ASSERT(pgd->AddSLObject(second.m_pObject));
    // The ids are taken while both objects are still stored, since the checks after the deletion
    // need them.
    const QuorID idFirst = first->getID();
    const QuorID idSecond = second->getID();
    // findID gives a position, so 0 is a hit and only a negative result means absent.
    SL_ASSERT(ids.findID(idFirst) >= 0 && ids.findID(idSecond) >= 0);
    pgd->DeleteSLObject(first.m_pObject);
    pgd->DeleteSLObject(second.m_pObject);
    tPersistentRef<SLStdActionListCLASS> kept(pgd->GetStdActionList(FALSE));
    // The same id shows that the list survived and was not replaced by a new one.
    SL_ASSERT(kept.m_pObject != nullptr && kept->getID() == list->getID());
    SL_ASSERT(ids.findID(idFirst) < 0 && ids.findID(idSecond) < 0);
    if (!bHadList)
        pgd->DeleteSLObject(list.m_pObject);
    SL_ASSERT(pgd->Commit(FALSE));
    return TRUE;
}

template <class V, class Self>
void SLStdActionCLASS::WalkFields(V& v, Self& self)
{
    // The calls stand in stored order, and order and tags are both part of the format of data
    // already stored. The name id is a member of the base class but is stored here with the
    // others.
    v.Long(self.m_idName, Tag_NameId);
    v.Long(self.m_ulValue, Tag_Value);
    v.Long(self.m_idAction, Tag_ActionId);
}

ULONG SLStdActionCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLStdActionCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    // The base part comes first in the stream, so this call must stay ahead of the walk, as in
    // writeObject.
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLStdActionCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

bool SLStdActionCLASS::operator==(const SLStdActionCLASS& other) const
{
    // Names are compared by the id of the name object, so two actions with the same text in
    // separate name objects are not equal.
    return m_idName == other.m_idName && m_ulValue == other.m_ulValue && m_idAction == other.m_idAction;
}

void SLStdActionCLASS::SetValue(ULONG ulValue)
{
    m_ulValue = ulValue;
    // This runs even when the new value equals the old one, so every call marks the object
    // changed.
    setDirty(kChanged);
}

void SLStdActionCLASS::SetActionId(QuorID idAction)
{
    m_idAction = idAction;
    setDirty(kChanged);
}

SLActionCLASS* SLStdActionCLASS::GetAction(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLActionCLASS>(kSLActionClass, m_idAction, pgd, "standard action's action id");
}

Boolean SLStdActionCLASS::Test()
{
    SLStdActionCLASS stdAction;
    SL_ASSERT(stdAction.GetNameDbId() == 0 && stdAction.GetValue() == 0 && stdAction.GetActionId() == 0);
    const CQuorFileFormat format(8, 0x501);
    SL_ASSERT(stdAction.getFileLength(format) == CQuorPersist::getFileLength(format) + kStoredFields);
    SLStdActionCLASS other;
    // Two new objects are equal because their fields start at 0; an object's own id takes no part.
    SL_ASSERT(stdAction == other);
    other.SetValue(7);
    other.SetActionId(9);
    SL_ASSERT(!(stdAction == other) && other.GetValue() == 7 && other.GetActionId() == 9);
    return TRUE;
}
