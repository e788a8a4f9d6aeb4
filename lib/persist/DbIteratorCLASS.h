#pragma once

#include <utility>
#include <vector>

#include "lib/core/RootCLASS.h"
#include "objectdb/CQuorDatabase.h"

class CQuorPersist;

// Walks every stored object of one class (optionally with its subclasses) in
// one database, class by class in ID order, and hands each one out with one
// reference for the caller. The order is taken when the walk starts (Init,
// GetFirst). Owned by its creator; borrows the database. Single-threaded.
class DbIteratorCLASS : public RootCLASS {
public:
    DbIteratorCLASS() = default;
    DbIteratorCLASS(LONG classID, CQuorDatabase* database, Boolean includeSubclasses);
    virtual ~DbIteratorCLASS() = default;
    DbIteratorCLASS(const DbIteratorCLASS&) = delete;
    DbIteratorCLASS& operator=(const DbIteratorCLASS&) = delete;

    Boolean Test() override { return TRUE; }

    void          Init(LONG classID, CQuorDatabase* database, Boolean includeSubclasses);
    ULONG         GetCount();
    CQuorPersist* GetFirst();
    CQuorPersist* GetNext();
    CQuorPersist* GetPrev();
    CQuorPersist* GetCurr();
    Boolean       HaveCurr();
    void          GoFirst();
    void          GoNext();
    void          GoPrev();
    void          Leap(ULONG ulIndex);
    CQuorPersist* GetAt(ULONG ulIndex);

private:
    void reset();

    Boolean                              m_bInit = FALSE;
    LONG                                 m_classID = 0;
    Boolean                              m_bSubclasses = FALSE;
    std::vector<std::pair<LONG, QuorID>> m_entries;
    LONG                                 m_index = -1;
    CQuorDatabase*                       m_pdb = nullptr;
};
