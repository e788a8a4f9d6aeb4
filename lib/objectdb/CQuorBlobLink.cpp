/*
 * Adapts the blob's storage to the holder interface of the core classes, which pass streams as
 * pointers that may be null. Once registered, makeLink supplies the holders and idSize the width
 * of a stored ID. With no owner object to arrange file space, writeObject sees to the block
 * itself.
 */
#include "lib/objectdb/CQuorBlobLink.h"

#include "lib/objectdb/CQuorBufferStream.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {

std::unique_ptr<BlobDataLinkCLASS> makeLink(CQuorDatabase* database)
{
    return std::make_unique<CQuorBlobLink>(database);
}

// The write format wins when a stream has both, and 4 bytes serve when there is no stream or
// format.
ULONG idSize(CQuorStream* stream)
{
    if (stream && stream->getWriteFormat())
        return stream->getWriteFormat()->fIDSize;
    if (stream && stream->getReadFormat())
        return stream->getReadFormat()->fIDSize;
    return 4;
}

}  // namespace

void CQuorBlobLink::setDataCopy(const BYTE* bytes, ULONG size)
{
    // Null or zero-length input empties the blob, so the copy below never reads from a null
    // pointer.
    if (bytes == nullptr || size == 0)
        m_blob.setData(nullptr, 0);
    else
        m_blob.setDataCopy(bytes, size);
}

void CQuorBlobLink::readObject(CQuorStream* stream, ULONG tag)
{
    if (stream)
        m_blob.readObject(*stream, tag);
}

void CQuorBlobLink::writeObject(CQuorStream* stream, ULONG tag)
{
    if (stream == nullptr)
        return;
    // Bytes that changed size gave their block back; they take a new one
    // before the position is written, never land at position 0.
    if (m_blob.getSize() != 0 && m_blob.getPosition() == 0 && stream->isBuffered()) {
        CQuorCurrentScope current(m_pDatabase ? m_pDatabase : gQuorDatabase);
        m_blob.allocate();
    }
    m_blob.writeObject(*stream, tag);
}

// TRUE only when the block moved; the holder's position must then be written again. Without an
// open stream nothing is tried. Passing load brings the bytes into memory first and marks them for
// writing.
Boolean CQuorBlobLink::relocate(Boolean load, Boolean move)
{
    CQuorDatabase* db = m_pDatabase ? m_pDatabase : gQuorDatabase;
    if (db == nullptr || db->getStream() == nullptr)
        return FALSE;
    return m_blob.commit(*db->getStream(), load, move);
}

void QuorRegisterBlobLink()
{
    BlobDataLinkCLASS::Register(makeLink, idSize);
}
