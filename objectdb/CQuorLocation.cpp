/*
 * Adds a single four-byte type code to the base record, so the length, read and write routines
 * must agree on that field and its order.
 */
#include "objectdb/CQuorLocation.h"

#include "objectdb/CQuorStream.h"

ULONG CQuorLocation::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + 4;
}

void CQuorLocation::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    fType = stream.readULong(QuorCode("typn"));
}

void CQuorLocation::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    stream.writeULong(fType, QuorCode("typn"));
}

void CQuorLocation::copyFrom(const CQuorPersist& other)
{
    // A source that is not a location leaves fType unchanged.
    if (const auto* location = dynamic_cast<const CQuorLocation*>(&other))
        fType = location->fType;
}
