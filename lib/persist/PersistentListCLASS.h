#pragma once

#include "lib/persist/tStashList.h"
#include "lib/objectdb/CQuorPersist.h"

constexpr LONG kPersistentListClass = 30;

// A stored object whose whole content is an ordered list of other stored
// objects of any class (class 30). Record: base part, then the list's part
// reference (tag 101). Made by Create or by the registry when read.
class PersistentListCLASS final : public CQuorPersist {
public:
    explicit PersistentListCLASS(Boolean unsorted = TRUE);

    Boolean Test() override;
    LONG    getClassID() const override { return kPersistentListClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    Boolean replaceChild(CQuorPersist* oldChild, CQuorPersist* newChild) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;
    Boolean canPurge() const override;
    Boolean purgeObject(LLONG& request) override;

    // Null when no memory can be had within the budget.
    static PersistentListCLASS* Create();
    static void                 Register();
    tStashList<CQuorPersist>&   GetStashList() { return m_list; }

private:
    tStashList<CQuorPersist> m_list;
};
