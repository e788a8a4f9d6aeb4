#pragma once

#include "lib/objectdb/QuorTypes.h"

class CQuorFileFormat;
class CQuorNode;
class CQuorStream;

// What compare answers of the judged entry, and what a search reports of the
// entry it stops at.
constexpr SHORT kQuorSelectNone = 0;    // not wanted, and no direction
constexpr SHORT kQuorSelectAfter = 1;   // wanted entries lie after it
constexpr SHORT kQuorSelectMatch = 2;   // wanted
constexpr SHORT kQuorSelectBefore = 4;  // wanted entries lie before it

// Mask bits: the keys a select wants, against its own.
constexpr ULONG kQuorMaskBelow = 1;
constexpr ULONG kQuorMaskEqual = 2;
constexpr ULONG kQuorMaskAbove = 4;
constexpr ULONG kQuorMaskAll = kQuorMaskBelow | kQuorMaskEqual | kQuorMaskAbove;

// Drives a search or an iteration over a tree by judging one entry at a
// time (the answers above). Owned by whoever made it.
class CQuorSelect {
public:
    CQuorSelect() = default;
    virtual ~CQuorSelect() = default;

    virtual ULONG        getStoredSize(const CQuorFileFormat& format) const;  // 9
    virtual void         read(CQuorStream& stream, ULONG tag, ULONG mask);    // tag and mask only
    virtual void         write(CQuorStream& stream) const;                    // nothing
    virtual SHORT        compare(CQuorNode* node, LONG index, SHORT& code) = 0;
    virtual CQuorSelect* getPrimary() { return this; }
    virtual ULONG        getTag() const { return fTag; }
    virtual Boolean      reserved7() const { return FALSE; }
    virtual void         reserved8() {}

    Boolean matchesAll() const { return (fFlags & 1) != 0 || fMask == kQuorMaskAll; }

    ULONG fTag = kQuorNullTag;
    ULONG fMask = kQuorMaskEqual;
    ULONG fFlags = 2;
};
