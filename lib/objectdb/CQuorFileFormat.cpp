/*
 * Supplies the layout parameters of a file version from a fixed table and moves them to and from
 * the header. read and write must keep the same fields, widths and order, since the stored form
 * has no names to match them by. Kind and version are not part of that form.
 */
#include "lib/objectdb/CQuorFileFormat.h"

#include "lib/objectdb/CQuorStream.h"

namespace {

struct VersionRow {
    ULONG  version;
    BYTE   classID, keyType, third, hasVersions;
    USHORT entriesPerNode, descriptorsPerEntry;
};

// Part references gain the third field at 0x301, and the key type at 0x400, where the descriptors
// also go from 4 to 6.
constexpr VersionRow kRows[] = {
    {0x200, 1, 0, 0, 1, 16, 4},
    {0x300, 1, 0, 0, 1, 16, 4},
    {0x301, 1, 0, 1, 1, 16, 4},
    {0x400, 1, 1, 1, 1, 16, 6},
    {0x500, 1, 1, 1, 1, 16, 6},
    {0x501, 1, 1, 1, 1, 16, 6},
};

}  // namespace

CQuorFileFormat::CQuorFileFormat(ULONG kind, ULONG version) : fKind(kind), fVersion(version)
{
    // An unknown version matches no row and leaves these fields at 0; isKnownVersion searches the
    // same table.
    for (const VersionRow& row : kRows) {
        if (row.version != version)
            continue;
        fPartClassID = row.classID;
        fPartKeyType = row.keyType;
        fPartThird = row.third;
        fHasVersions = row.hasVersions;
        fEntriesPerNode = row.entriesPerNode;
        fDescriptorsPerEntry = row.descriptorsPerEntry;
    }
}

Boolean CQuorFileFormat::isKnownVersion(ULONG version)
{
    for (const VersionRow& row : kRows)
        if (row.version == version)
            return TRUE;
    return FALSE;
}

void CQuorFileFormat::read(CQuorStream& s)
{
    fHeaderSize = s.readUShort(kQuorNullTag);
    fHasVersions = s.readBoolean(kQuorNullTag) ? 1 : 0;
    fDescriptorsPerEntry = s.readUShort(kQuorNullTag);
    fClassIDWidth = s.readUShort(kQuorNullTag);
    fKeyTypeWidth = s.readUShort(kQuorNullTag);
    fEntriesPerNode = s.readUShort(kQuorNullTag);
    fPartClassID = BYTE(s.readULong(kQuorNullTag));
    fPartKeyType = s.readBoolean(kQuorNullTag) ? 1 : 0;
    fPartThird = BYTE(s.readULong(kQuorNullTag));
}

void CQuorFileFormat::write(CQuorStream& s) const
{
    s.writeUShort(USHORT(fHeaderSize), kQuorNullTag);
    s.writeBoolean(fHasVersions != 0, kQuorNullTag);
    s.writeUShort(fDescriptorsPerEntry, kQuorNullTag);
    s.writeUShort(USHORT(fClassIDWidth), kQuorNullTag);
    s.writeUShort(USHORT(fKeyTypeWidth), kQuorNullTag);
    s.writeUShort(fEntriesPerNode, kQuorNullTag);
    s.writeULong(fPartClassID, kQuorNullTag);
    s.writeBoolean(fPartKeyType != 0, kQuorNullTag);
    s.writeULong(fPartThird, kQuorNullTag);
}

SHORT CQuorFileFormat::compare(const CQuorFileFormat& other) const
{
    // A higher version or a higher kind is enough for 6. With equal kinds, 0x501 against 0x400
    // gives 6, and 0x400 against 0x501 gives 1.
    if (fVersion > other.fVersion || fKind > other.fKind)
        return 6;
    if (fVersion == other.fVersion && fKind == other.fKind)
        return 2;
    return 1;
}

SHORT CQuorFileFormat::compareIndexes(const CQuorFileFormat&) const
{
    return 2;
}
