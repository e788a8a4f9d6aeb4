#pragma once

#include <memory>

#include "objectdb/CQuorPartRef.h"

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
class CQuorQuery final : public CQuorPersist {
public:
    static constexpr USHORT kMaxParts = 4;

    CQuorQuery(LONG searchedClass, Boolean deep, CQuorSelect* select, Boolean ownsSelect);
    ~CQuorQuery() override;
    CQuorQuery(const CQuorQuery&) = delete;
    CQuorQuery& operator=(const CQuorQuery&) = delete;

    LONG    getClassID() const override { return kQuorClassQuery; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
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

    void    setSelect(CQuorSelect* select, Boolean owns);
    // Refuses (FALSE) a fifth part.
    Boolean addPart(LONG targetClass, ULONG keyTag);
    LONG    findPart(LONG targetClass, ULONG keyTag) const;
    // The part's forEach for the part with that target class and key tag;
    // 0 when there is none.
    LONG    forEachInPart(LONG targetClass, ULONG keyTag, QuorIterateFn function, void* argument);
    // A part iterator over the first part whose index serves the select
    // (part 0 when none does or there is no select); the caller deletes it.
    std::unique_ptr<CQuorPartIterator> createIterator(CQuorSelect* select);
    std::unique_ptr<CQuorPartIterator> createIterator(LONG partIndex);
    CQuorDatabase* getResultsDatabase() const;
    void    setIndexedClass(LONG classID);
    void    clear();
    void    run();
    Boolean setRefiling(Boolean flag);

    USHORT        getPartCount() const { return m_partCount; }
    CQuorPartRef& part(LONG i) { return *m_parts[i]; }
    CQuorSelect*  getSelect() const { return m_pSelect; }
    Boolean       isDeep() const { return m_deep; }
    QuorID        getLocationID() const { return m_locationID; }

private:
    // Lets the cached results location go (its ID kept) when memory is
    // still wanted after more than four purge rounds without progress.
    void releaseStuckLocation(const LLONG& request);

    Boolean      m_refiling   = FALSE;
    Boolean      m_deep;
    Boolean      m_ownsSelect = FALSE;
    USHORT       m_partCount  = 0;
    CQuorSelect* m_pSelect    = nullptr;
    QuorID       m_locationID = 0;
    std::unique_ptr<CQuorPartRef> m_parts[kMaxParts];
};

void QuorRegisterQuery();
