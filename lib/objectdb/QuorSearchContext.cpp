/*
 * Defines the globals that describe the tree in use, and reads and writes file positions at the
 * width the stream's format sets, or as one word without a format.
 */
#include "lib/objectdb/QuorSearchContext.h"

#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

LONG           gQuorIndexedClass = 0;
ULONG          gQuorKeyTag = kQuorNullTag;
CQuorDatabase* gQuorSourceDatabase = nullptr;

ULONG QuorReadID(CQuorStream& stream, ULONG tag)
{
    const CQuorFileFormat* format = stream.getReadFormat();
    const ULONG            value = stream.readULong(tag);
    // The second word is dropped but must be read, or the next field would start four bytes early.
    if (format && format->fIDSize > 4)
        (void)stream.readULong(tag);
    return value;
}

void QuorWriteID(CQuorStream& stream, ULONG value, ULONG tag)
{
    const CQuorFileFormat* format = stream.getWriteFormat();
    stream.writeULong(value, tag);
    if (format && format->fIDSize > 4)
        stream.writeULong(0, tag);
}
