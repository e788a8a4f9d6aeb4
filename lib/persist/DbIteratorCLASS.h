#pragma once

#include <memory>

#include "lib/core/RootCLASS.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorIndexIterator.h"

class CQuorPersist;

// Walks every stored object of one class (optionally with its subclasses) in
// one database through the class's index iterator, class by class in index
// order, and hands each one out with one reference for the caller. Objects
// added or removed during the walk are seen or passed over as the index
// iterator meets them. Owned by its creator; borrows the database.
// Single-threaded.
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
    std::unique_ptr<CQuorIndexIterator> m_pdbIterator;
    CQuorDatabase*                      m_pdb = nullptr;
};
