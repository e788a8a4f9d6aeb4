#pragma once

#include "lib/objectdb/QuorTypes.h"

class CQuorFileFormat;
class CQuorNode;
class CQuorStream;

// Drives a search or an iteration over a tree by judging one entry at a
// time. Comparison codes: 1 wanted entries lie after the judged one, 4 before
// it, 2 it is wanted, 0 not wanted and no direction. Mask bits: 1 below the
// key, 2 equal, 4 above. Owned by whoever made it.
class CQuorSelect {
public:
    CQuorSelect() = default;
    virtual ~CQuorSelect() = default;

    virtual ULONG       getStoredSize(const CQuorFileFormat& format) const;      // 9
    virtual void        read(CQuorStream& stream, ULONG tag, ULONG mask);        // tag and mask only
    virtual void        write(CQuorStream& stream) const;                       // nothing
    virtual SHORT       compare(CQuorNode* node, LONG index, SHORT& code) = 0;
    virtual CQuorSelect* getPrimary() { return this; }
    virtual ULONG       getTag() const { return fTag; }
    virtual Boolean     reserved7() const { return FALSE; }
    virtual void        reserved8() {}

    Boolean matchesAll() const { return (fFlags & 1) != 0 || fMask == 7; }

    ULONG fTag   = kQuorNullTag;
    ULONG fMask  = 2;
    ULONG fFlags = 2;
};
