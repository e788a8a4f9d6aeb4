/*
 * Splits each operation on a blob object between the base class, which handles the object's own
 * record, and the embedded blob, which handles the bytes in a separate block. The record stores
 * the block's position and size after the base fields, so reading, writing and length must agree
 * on that layout. Changes to file space, identity and memory follow an order that keeps the bytes
 * reachable. The end of the code registers the database's built-in classes, with functions that
 * make blobs and inodes.
 */
#include "lib/objectdb/CQuorKeyType.h"
#include "lib/objectdb/CQuorBlob.h"

#include "lib/objectdb/CQuorBlobLink.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorInode.h"

ULONG CQuorBlob::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + CQuorBlobData::storedLength(format.fIDSize);
}

// Both commits run before the results are joined, so a moved blob cannot short-circuit the base's
// part. The blob goes first because a move changes the position that writeObject puts in the
// record.
Boolean CQuorBlob::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    const Boolean blob = m_blob.commit(stream, force, relocate);
    const Boolean base = CQuorPersist::commit(stream, force, relocate, deep);
    return blob || base;
}

void CQuorBlob::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    m_blob.readObject(stream, QuorCode("blob"));
}

void CQuorBlob::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    m_blob.writeObject(stream, QuorCode("blob"));
}

void CQuorBlob::allocateFileSpace()
{
    CQuorPersist::allocateFileSpace();
    m_blob.allocate();
}

void CQuorBlob::freeFileSpace()
{
    // Loads the bytes while their position is still known; freeSpace sets it to 0, after which
    // getData could no longer read them.
    m_blob.getData();
    m_blob.freeSpace();
    CQuorPersist::freeFileSpace();
}

Boolean CQuorBlob::revert()
{
    m_blob.revert();
    return CQuorPersist::revert();
}

void CQuorBlob::setID(QuorID id)
{
    if (!hasRecord()) {
        CQuorPersist::setID(id);
        return;
    }
    // While held, the blob ignores allocate and freeSpace, so a change of ID leaves its block
    // where it is. The earlier held state comes back on both the normal and the throwing path.
    const Boolean wasHeld = m_blob.isHeld();
    m_blob.setHeld(TRUE);
    try {
        CQuorPersist::setID(id);
    } catch (...) {
        m_blob.setHeld(wasHeld);
        throw;
    }
    m_blob.setHeld(wasHeld);
}

void CQuorBlob::copyFrom(const CQuorPersist& other)
{
    CQuorPersist::copyFrom(other);
    // The const is cast away because reading the source's bytes may load them. A source of another
    // class passes on its base part only.
    if (auto* blob = dynamic_cast<CQuorBlob*>(const_cast<CQuorPersist*>(&other)))
        m_blob.copyFrom(blob->m_blob);
}

Boolean CQuorBlob::canPurge() const
{
    return !m_blob.isDirty() && !m_blob.isHeld() && CQuorPersist::canPurge();
}

Boolean CQuorBlob::purgeObject(LLONG& request)
{
    // The base is asked before the blob purges, so that an object that must stay does not lose its
    // bytes first.
    if (!CQuorPersist::canPurge() || !m_blob.purge(request))
        return FALSE;
    return CQuorPersist::purgeObject(request);
}

namespace {
CQuorPersist* makeBlob()
{
    return new CQuorBlob();
}
CQuorPersist* makeInode()
{
    return new CQuorInode();
}
}  // namespace

void QuorRegisterFreeList();
void QuorRegisterLocations();
void QuorRegisterCompoundSelects();
void QuorRegisterKeySelects();

void QuorRegisterBaseClasses()
{
    new CQuorClassInfo(kQuorClassPersist, 0, "CQuorPersist", nullptr, nullptr, kQuorNullTag);
    new CQuorClassInfo(kQuorClassBlob, 1, "CQuorBlob", makeBlob, nullptr, kQuorNullTag);
    new CQuorClassInfo(kQuorClassInode, 0, "CQuorInode", makeInode, nullptr, kQuorNullTag);
    QuorRegisterFreeList();
    QuorRegisterLocations();
    QuorRegisterBlobLink();
    QuorRegisterCompoundSelects();
    QuorRegisterKeySelects();
}
