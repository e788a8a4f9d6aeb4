#pragma once

#include "lib/objectdb/CQuorSelect.h"

// A select made of sub-selects that it owns and deletes with itself. Flag
// bit 3 allows its sub-selects to be reordered so that an index can serve
// them. Stored as a list of select records followed by the Boolean "opti".
class CQuorCompoundSelect : public CQuorSelect {
public:
    static constexpr USHORT kAppend = 0xFFFF;

    CQuorCompoundSelect(ULONG tag, SHORT room, CQuorSelect* first);
    ~CQuorCompoundSelect() override;
    CQuorCompoundSelect(const CQuorCompoundSelect&) = delete;
    CQuorCompoundSelect& operator=(const CQuorCompoundSelect&) = delete;

    ULONG        getStoredSize(const CQuorFileFormat& format) const override;
    void         read(CQuorStream& stream, ULONG tag, ULONG mask) override;
    void         write(CQuorStream& stream) const override;
    CQuorSelect* getPrimary() override;

    // Appends at kAppend or at a position at or beyond the count; otherwise
    // the sub-selects from position onwards move up. Refused (FALSE) when
    // the select has no room left.
    Boolean insertSelect(CQuorSelect* select, USHORT position);
    // Takes out the sub-select at position (-1: the last) without deleting
    // it; null when there is none there.
    CQuorSelect* removeSelect(SHORT position);
    void         swapSelects(SHORT i, SHORT j);

    SHORT        getCount() const { return fCount; }
    SHORT        getRoom() const { return m_room; }
    CQuorSelect* getSelect(SHORT i) const { return i >= 0 && i < fCount ? fSelects[i] : nullptr; }

    static constexpr SHORT kMaxRoom = 4;

    SHORT        fCount = 0;
    CQuorSelect* fSelects[kMaxRoom] = {};

private:
    SHORT m_room;
};

// The conjunction "AND ": room for four sub-selects; fUsable counts the
// leading ones that the index being searched orders by (0: not decided).
class CQuorAndSelect final : public CQuorCompoundSelect {
public:
    static constexpr SHORT kRoom = 4;

    explicit CQuorAndSelect(CQuorSelect* first = nullptr);

    SHORT compare(CQuorNode* node, LONG index, SHORT& code) override;

    SHORT fUsable = 0;
};

// Filters by the class of an entry's object, "slcs": never steers a search.
class CQuorClassSelect final : public CQuorSelect {
public:
    CQuorClassSelect(LONG classID, Boolean withSubclasses);

    SHORT compare(CQuorNode* node, LONG index, SHORT& code) override;

    LONG    fClassID;
    Boolean fSubclasses;
};

// How many leading sub-selects of an "AND " select an index ordered by the
// tags (ended by "null") can serve; reorders the sub-selects when allowed and
// records the answer in the select's fUsable. 0 for any other select.
SHORT QuorServeAndSelect(CQuorSelect* select, const ULONG* tags);

// The key-type code under which a select is stored.
ULONG QuorSelectKeyType(const CQuorSelect& select);

// Restricts an iterator's select to one class (0 removes the restriction).
// current is the iterator's select, filter the "AND " select this operation
// made for the iterator (kept for reuse, owned by the iterator).
void QuorSetClassFilter(CQuorSelect*& current, CQuorAndSelect*& filter, Boolean withSubclasses, LONG classID);

// Registers the key types "AND " and "slcs" with their factories.
void QuorRegisterCompoundSelects();
