#pragma once

#include <cstddef>

#include "lib/objectdb/CQuorSelect.h"

class CQuorPersist;

// A select on a 32-bit key: judges an entry by its value under the select's
// tag (the node's getEntryValue) or, for a negative index, a single object
// passed in place of the node (its getValue). Relations: 2 equal, 1 the value
// is below the key, 4 above; signed or unsigned comparison.
//
// Stored content (inside its select record): the key, 4 bytes 'obj2', only
// when the record's match-everything Boolean is FALSE.
class CQuorLongSelect : public CQuorSelect {
public:
    CQuorLongSelect(ULONG tag, LONG key, Boolean isUnsigned = FALSE);

    ULONG getStoredSize(const CQuorFileFormat& format) const override
    {
        (void)format;
        return 16;
    }
    void  read(CQuorStream& stream, ULONG tag, ULONG mask) override;
    void  write(CQuorStream& stream) const override;
    SHORT compare(CQuorNode* node, LONG index, SHORT& code) override;

    LONG    fKey;
    Boolean fUnsigned;
};

// The key of the ID index and of the class directory: tag "ID  ". An ID of 0
// matches every entry. One instance in static storage serves the ID index's
// "ngky" keys while it is free; deleting it frees it for the next key.
class CQuorIDSelect final : public CQuorLongSelect {
public:
    explicit CQuorIDSelect(QuorID id);

    void write(CQuorStream& stream) const override;

    // An ID select on id: the static instance when it is free, else a new
    // one. The caller deletes it either way.
    static CQuorIDSelect* make(QuorID id);
    static Boolean        staticInUse();

    static void* operator new(std::size_t size);
    static void  operator delete(void* pointer, std::size_t size);
};

// The key function shared by the ID index and the ID list: "ngky" makes an ID
// select on the object's ID; "ncsp" scores 1 for a null select or one on the
// index's key tag, else how many leading sub-selects of an "AND " select the
// index serves.
void* QuorIDIndexKey(ULONG request, void* a, void* b);

// How well an index ordered by keyTag, then by ID, serves a select: 1 for a
// null select or one on keyTag, else the leading sub-selects of an "AND "
// select it serves (0 for any other select).
SHORT QuorServeKeySelect(CQuorSelect* select, ULONG keyTag);

// Factories of the key types "long" (also used for "ID  ") and "ul~g": a
// select on the tag "null" with key 0.
CQuorSelect* QuorMakeLongSelect();
CQuorSelect* QuorMakeULongSelect();

// Registers the key types "long", "ID  " and "ul~g" with their factories.
void QuorRegisterKeySelects();
