#pragma once

#include "lib/objectdb/QuorTypes.h"

class CQuorStream;

// The layout parameters of one file version. Descriptors belong to the
// application layer, which makes them on first request and frees them at its
// end; streams only point at them.
//
// Stored form in the header (20 bytes, big-endian):
//   off size field
//    0   2   header size (256)
//    2   1   records carry a version field (Boolean)
//    3   2   index descriptors per class entry (4 or 6)
//    5   2   class-ID width (4)
//    7   2   key-type width (4)
//    9   2   class entries per class node (16)
//   11   4   part references carry target class (low byte kept)
//   15   1   part references carry key type (Boolean)
//   16   4   part references carry the third field (low byte kept)
class CQuorFileFormat {
public:
    CQuorFileFormat() = default;
    CQuorFileFormat(ULONG kind, ULONG version);  // the row of that version
    virtual ~CQuorFileFormat() = default;

    virtual void  read(CQuorStream& stream);
    virtual void  write(CQuorStream& stream) const;
    virtual SHORT compare(const CQuorFileFormat& other) const;         // 6, 2 or 1
    virtual SHORT compareIndexes(const CQuorFileFormat& other) const;  // always 2

    // TRUE for the six versions this system reads and writes.
    static Boolean isKnownVersion(ULONG version);

    ULONG  fKind = 0;
    ULONG  fVersion = 0;
    BYTE   fPartClassID = 0;
    BYTE   fPartKeyType = 0;
    BYTE   fPartThird = 0;
    BYTE   fHasVersions = 0;
    USHORT fEntriesPerNode = 0;
    USHORT fDescriptorsPerEntry = 0;
    ULONG  fIDSize = 4;
    ULONG  fClassIDWidth = 4;
    ULONG  fKeyTypeWidth = 4;
    ULONG  fNodeCapacity = kQuorNodeCapacity;
    ULONG  fHeaderSize = kQuorHeaderSize;
};
