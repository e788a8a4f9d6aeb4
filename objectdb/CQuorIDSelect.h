#pragma once

#include "objectdb/CQuorSelect.h"

class CQuorPersist;

// A select on a 32-bit key: judges an entry by its value under the select's
// tag (the node's getEntryValue) or, for a negative index, a single object
// passed in place of the node (its getValue). Relations: 2 equal, 1 the value
// is below the key, 4 above; signed or unsigned comparison.
class CQuorLongSelect : public CQuorSelect {
public:
    CQuorLongSelect(ULONG tag, LONG key, Boolean isUnsigned = FALSE);

    ULONG getStoredSize(const CQuorFileFormat& format) const override { (void)format; return 16; }
    SHORT compare(CQuorNode* node, LONG index, SHORT& code) override;

    LONG    fKey;
    Boolean fUnsigned;
};

// The key of the ID index and of the class directory: tag "ID  ". An ID of 0
// matches every entry.
class CQuorIDSelect final : public CQuorLongSelect {
public:
    explicit CQuorIDSelect(QuorID id);
};

// The key function shared by the ID index and the ID list: "ngky" makes an ID
// select on the object's ID; "ncsp" scores 1 for a null select or one on the
// index's key tag, else 0.
void* QuorIDIndexKey(ULONG request, void* a, void* b);
