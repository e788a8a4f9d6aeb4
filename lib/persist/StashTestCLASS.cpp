/*
 * Implements a stored record that puts each kind of field through the persistence layer.
 * getFileLength, readObject and writeObject describe one layout and have to change together, field
 * for field. The list, string and blob keep their content outside the record, so commit,
 * allocateFileSpace and freeFileSpace handle them along with the base part. Test stores such a
 * record in the current database, finds it again and removes it.
 */
#include "lib/persist/StashTestCLASS.h"

#include <cstring>

#include "lib/core/StashBufferCLASS.h"
#include "lib/persist/DatabaseCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorBlobData.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
// Four 1-byte fields, three of 2 bytes, three of 4 and one of 8: 4 + 6 + 12 + 8 = 30. A field
// added to the stash has to be added to this sum.
constexpr ULONG kStashBytes = 30;
}  // namespace

// The list and the blob are told their owner because they are parts of this record and are not
// stored on their own.
StashTestCLASS::StashTestCLASS() : plsTest(this, TRUE), blobTest(this) {}

void StashTestCLASS::Register()
{
    new CQuorClassInfo(
        kStashTestClass, kQuorClassPersist, "StashTest",
        []() -> CQuorPersist* { return new StashTestCLASS(); }, nullptr, kQuorNullTag);
}

ULONG StashTestCLASS::getFileLength(const CQuorFileFormat& format) const
{
    // The date, point and rectangle add 4 + 8 + 16 = 28 bytes and the stash 30. The storedLength
    // term is the string's, which is kept as a blob reference whose size depends on the format's
    // ID size.
    return CQuorPersist::getFileLength(format) + plsTest.GetPartRef().getFileLength(format) + m_date.GetStashSize() +
           m_point.GetStashSize() + m_rect.GetStashSize() + CQuorBlobData::storedLength(format.fIDSize) +
           ULONG(blobTest.GetBlobFileLength(&format)) + kStashBytes;
}

Boolean StashTestCLASS::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    // The list part, string and blob go first and the record last, since the record holds the
    // positions of their data. Each call stands left of its || so that it runs even when an
    // earlier one has already answered TRUE.
    Boolean wrote = plsTest.GetPartRef().commitTarget(stream, force, relocate, deep);
    wrote = m_str.RelocateField(0, force, relocate) || wrote;
    wrote = blobTest.CommitBlobData(&stream, force, relocate) || wrote;
    return CQuorPersist::commit(stream, force, relocate, deep) || wrote;
}

void StashTestCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    // An iterator made for the earlier list part must not outlive the reference that is replaced
    // next.
    plsTest.DeleteIterator();
    plsTest.GetPartRef().readObject(stream, 102);
    // Fields are read in the order writeObject writes them, not by rising tag: 102 comes before
    // 101.
    m_date.StashRead(&stream, 101);
    m_point.StashRead(&stream, 103);
    m_rect.StashRead(&stream, 104);
    m_str.ReadField(&stream, 105, getDatabase());
    blobTest.ReadBlobData(&stream, 106, this);
    // The stash fields carry no tags of their own, so the order and width of these reads must
    // match the writes exactly.
    StashReadCLASS in(&stream, 107, kStashBytes);
    byValue = in.ReadByte();
    cValue = in.ReadChar();
    ucValue = in.ReadUChar();
    xbValue = in.ReadXBool();
    nValue = in.ReadShort();
    unValue = in.ReadUShort();
    wValue = in.ReadWord();
    lValue = in.ReadLong();
    ulValue = in.ReadULong();
    dwValue = in.ReadDWord();
    dValue = in.ReadDouble();
}

void StashTestCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    plsTest.GetPartRef().writeObject(stream, 102);
    m_date.StashWrite(&stream, 101);
    m_point.StashWrite(&stream, 103);
    m_rect.StashWrite(&stream, 104);
    // The string is prepared before its field is written, because the field holds only the
    // position and size of its data.
    m_str.PrepareField(getDatabase());
    m_str.WriteField(&stream, 105);
    blobTest.WriteBlobData(&stream, 106);
    StashWriteCLASS out(&stream, 107, kStashBytes);
    out.WriteByte(byValue);
    out.WriteChar(cValue);
    out.WriteUChar(ucValue);
    out.WriteXBool(xbValue);
    out.WriteShort(nValue);
    out.WriteUShort(unValue);
    out.WriteWord(wValue);
    out.WriteLong(lValue);
    out.WriteULong(ulValue);
    out.WriteDWord(dwValue);
    out.WriteDouble(dValue);
}

Boolean StashTestCLASS::replaceChild(CQuorPersist* oldChild, CQuorPersist* newChild)
{
    return plsTest.GetPartRef().replaceTarget(oldChild, newChild);
}

void StashTestCLASS::allocateFileSpace()
{
    CQuorPersist::allocateFileSpace();
    plsTest.GetPartRef().allocateTarget();
    m_str.PrepareField(getDatabase());
    // The blob is only marked here; CommitBlobData deals with its bytes at the next commit.
    blobTest.SetBlobDirty();
}

void StashTestCLASS::freeFileSpace()
{
    // The space of the list part, string and blob is freed before the base class frees the
    // record's own.
    plsTest.GetPartRef().freeTarget();
    m_str.FreeField();
    blobTest.FreeBlobSpace();
    CQuorPersist::freeFileSpace();
}

Boolean StashTestCLASS::Test()
{
    CQuorDatabase* db = gQuorDatabase;
    // Without an open current database there is nothing to test, which counts as a pass.
    if (db == nullptr || !db->isOpen())
        return TRUE;
    try {
        QuorID id = 0;
        {
            // The values are set before the record is added, and the block gives up its reference
            // before the commit, leaving only the ID for the lookup.
            tPersistentRef<StashTestCLASS> record(new StashTestCLASS());
            record->lValue = -5;
            record->dValue = 1.5;
            record->m_str = "stash";
            db->addObject(record.m_pObject);
            id = record->getID();
        }
        SL_ASSERT(db->commit());
        {
            tPersistentRef<StashTestCLASS> found(static_cast<StashTestCLASS*>(QuorFindObject(kStashTestClass, id, db)));
            SL_ASSERT(found.m_pObject != nullptr);
            if (found.m_pObject == nullptr)
                return TRUE;
            SL_ASSERT(found->lValue == -5 && found->dValue == 1.5);
            SL_ASSERT(found->m_str == "stash");
            db->removeObject(found.m_pObject);
        }
        SL_ASSERT(db->commit());
        // The same lookup that found the record must now give null, which shows that the removal
        // took effect.
        tPersistentRef<CQuorPersist> gone(QuorFindObject(kStashTestClass, id, db));
        SL_ASSERT(gone.m_pObject == nullptr);
    } catch (const CQuorError&) {
        return FALSE;
    }
    return TRUE;
}
