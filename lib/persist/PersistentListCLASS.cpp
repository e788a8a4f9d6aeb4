/*
 * Stores a list as an object of its own by passing each record operation on to both the base class
 * and the list's part reference. Length, reading and writing must agree on the same layout, the
 * base part followed by the reference. Committing, allocating, freeing and purging reach through
 * the reference to the list part itself. Register makes the class known, with Create as its
 * factory.
 */
#include "lib/persist/PersistentListCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorNode.h"

namespace {
constexpr ULONG kListTag = 101;
}  // namespace

PersistentListCLASS::PersistentListCLASS(Boolean unsorted) : m_list(this, unsorted) {}

PersistentListCLASS* PersistentListCLASS::Create()
{
    // Any exception, from the allocation or the constructor, becomes null, which the factory in
    // Register passes on as it is.
    try {
        return new PersistentListCLASS(TRUE);
    } catch (...) {
        return nullptr;
    }
}

void PersistentListCLASS::Register()
{
    // Keeps the factory already registered under this class ID, or null when there is none, and
    // supplies QuorIDIndexKey with it.
    new CQuorClassInfo(kQuorClassIDList, 0, "CQuorIDList", CQuorClassInfo::getClassInfo(kQuorClassIDList) ? CQuorClassInfo::getClassInfo(kQuorClassIDList)->fFactory : nullptr,
                       QuorIDIndexKey, kQuorNullTag);
    new CQuorClassInfo(
        kPersistentListClass, kQuorClassPersist, "PersistentList",
        []() -> CQuorPersist* { return PersistentListCLASS::Create(); }, nullptr, kQuorNullTag);
}

ULONG PersistentListCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + m_list.GetPartRef().getFileLength(format);
}

Boolean PersistentListCLASS::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    // The list part is committed before the record that refers to it. The base commit stands left
    // of the || so that it runs even when the part has already answered TRUE.
    const Boolean part = m_list.GetPartRef().commitTarget(stream, force, relocate, deep);
    return CQuorPersist::commit(stream, force, relocate, deep) || part;
}

void PersistentListCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    // A part iterator belongs to the list as it was before, so it goes before the reference is
    // read anew.
    m_list.DeleteIterator();
    m_list.GetPartRef().readObject(stream, kListTag);
}

void PersistentListCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    m_list.GetPartRef().writeObject(stream, kListTag);
}

Boolean PersistentListCLASS::replaceChild(CQuorPersist* oldChild, CQuorPersist* newChild)
{
    return m_list.GetPartRef().replaceTarget(oldChild, newChild);
}

void PersistentListCLASS::allocateFileSpace()
{
    CQuorPersist::allocateFileSpace();
    m_list.GetPartRef().allocateTarget();
}

void PersistentListCLASS::freeFileSpace()
{
    CQuorPersist::freeFileSpace();
    m_list.GetPartRef().freeTarget();
}

Boolean PersistentListCLASS::canPurge() const
{
    // Looks only at a list part already in memory; with none cached, the base class alone decides.
    const CQuorNode* target = m_list.GetPartRef().getCachedTarget();
    return (target == nullptr || target->canPurge()) && CQuorPersist::canPurge();
}

Boolean PersistentListCLASS::purgeObject(LLONG& request)
{
    // The list part is purged first, and if it refuses, this object stays. Both calls work on the
    // same request value.
    if (!m_list.GetPartRef().purge(request))
        return FALSE;
    return CQuorPersist::purgeObject(request);
}

Boolean PersistentListCLASS::Test()
{
    PersistentListCLASS list(TRUE);
    SL_ASSERT(list.GetStashList().GetCount() == 0);
    const CQuorFileFormat format(8, 0x501);
    // The base part takes 6 bytes and the part reference 26 in this format, so the record is 32
    // bytes long.
    SL_ASSERT(list.getFileLength(format) == 6 + 26);
    return TRUE;
}
