#pragma once

#include <memory>

#include "lib/objectdb/CQuorPartRef.h"

class CQuorDatabase;
class CQuorPartIterator;
class CQuorSelect;

constexpr LONG kQuorClassQuery = -9;

// A stored search (class -9): a select, the class it searches, whether
// subclasses count, and up to four result lists, each an ID list ordered by
// its own key. run() files every object the select accepts in every list.
//
// Stored form after the base record: part count short 'QNcn', deep Boolean
// 'deep', results location ID 'ID  ' (0x501+), the parts 'QPq0'+i, then the
// select record 'QIky' or the code "null".
//
// The results may live in another database: the query then keeps the stored
// location that leads there (one reference while loaded).
class CQuorQuery final : public CQuorPersist {
public:
    static constexpr USHORT kMaxParts = 4;

    CQuorQuery(LONG searchedClass, Boolean deep, CQuorSelect* select, Boolean ownsSelect);
    ~CQuorQuery() override;
    CQuorQuery(const CQuorQuery&) = delete;
    CQuorQuery& operator=(const CQuorQuery&) = delete;

    LONG getClassID() const override { return kQuorClassQuery; }
    // The block: base + 5 + room for four parts + the select's stored size
    // (4 without one) + the location ID from 0x501.
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    // Raises kQuorErrNotDatabase ("Record overruns its block!") before writing anything
    // when the record would not fit its block (a compound or class select
    // with many parts).
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    LONG    apply(QuorApplyFn function, LONG a, LONG b, LONG c) override;
    Boolean replaceChild(CQuorPersist* oldChild, CQuorPersist* newChild) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;
    Boolean revert() override;
    void    setID(QuorID id) override;
    void    copyFrom(const CQuorPersist& other) override;
    ULONG   reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat) override;
    Boolean canPurge() const override;
    Boolean purgeObject(LLONG& request) override;

    void setSelect(CQuorSelect* select, Boolean owns);
    // Refuses (FALSE) a fifth part.
    Boolean addPart(LONG targetClass, ULONG keyTag);
    LONG    findPart(LONG targetClass, ULONG keyTag) const;
    // The part's forEach for the part with that target class and key tag;
    // 0 when there is none.
    LONG forEachInPart(LONG targetClass, ULONG keyTag, QuorIterateFn function, void* argument);
    // A part iterator over the first part whose index serves the select
    // (part 0 when none does or there is no select); the caller deletes it.
    std::unique_ptr<CQuorPartIterator> createIterator(CQuorSelect* select);
    std::unique_ptr<CQuorPartIterator> createIterator(LONG partIndex);
    // The database the results location leads to (opened when needed), else
    // the query's own (the current one without). Raises kQuorErrNotFound when the
    // location cannot be found or its database cannot be reached.
    CQuorDatabase* getResultsDatabase();
    // Records where the results live: another database than the query's own
    // gets its location stored in the query's database; the query's own (or
    // null) drops the location.
    void setResultsDatabase(CQuorDatabase* database);
    // The same, but a database that the current results location already
    // leads to changes nothing.
    void    setResultsDatabase(CQuorDatabase* database, Boolean againstLocation);
    void    setIndexedClass(LONG classID);
    void    clear();
    void    run();
    Boolean setRefiling(Boolean flag);

    // Bytes of the record as written in that format.
    ULONG         getRecordLength(const CQuorFileFormat& format) const;
    USHORT        getPartCount() const { return m_partCount; }
    CQuorPartRef& part(LONG i) { return *m_parts[i]; }
    CQuorSelect*  getSelect() const { return m_pSelect; }
    Boolean       isDeep() const { return m_deep; }
    QuorID        getLocationID() const { return m_locationID; }

private:
    CQuorLocationRef resultsLocation() const { return {m_pLocation, m_locationID, const_cast<CQuorQuery*>(this)}; }
    // Lets the cached results location go (its ID kept) when memory is
    // still wanted, during a purge, after more than four purge rounds
    // without progress.
    void releaseStuckLocation() const;

    Boolean                         m_refiling = FALSE;
    Boolean                         m_deep;
    Boolean                         m_ownsSelect = FALSE;
    USHORT                          m_partCount = 0;
    CQuorSelect*                    m_pSelect = nullptr;
    mutable QuorID                  m_locationID = 0;
    mutable CQuorContainerLocation* m_pLocation = nullptr;
    std::unique_ptr<CQuorPartRef>   m_parts[kMaxParts];
};

void QuorRegisterQuery();
