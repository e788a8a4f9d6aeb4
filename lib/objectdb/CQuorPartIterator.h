#pragma once

#include "lib/objectdb/CQuorIterator.h"

class CQuorPartRef;

// An iterator over the list of a part: the tree behind the part reference,
// walked with the part's context (indexed class, target class, key tag) and
// its source database. Keyed when the part is sorted and its index can serve
// the select. Holds one reference on the part's owner unless it is the
// owner's own (embedded) iterator, which never outlives the part. Owned by
// its maker. Single-threaded.
class CQuorPartIterator : public CQuorIterator {
public:
    CQuorPartIterator(CQuorDatabase* database, CQuorPartRef& part, CQuorSelect* select, Boolean forward,
                      Boolean doReset, Boolean holdsOwner = TRUE);
    ~CQuorPartIterator() override;

    ULONG getType() const override { return QuorCode("Iprt"); }
    LONG  getIndexedClass() const override;
    LONG  getLeafClass() const override;
    // On a node, the part places the object by its order; without one, an
    // empty part takes it and the iterator resets. Answers null.
    CQuorNode*    insert(CQuorPersist* object) override;
    CQuorPersist* currentObject() override;
    LONG          forEach(QuorIterateFn function, void* argument) override;
    Boolean       leap(LONG n) override;
    CQuorPersist* nextObject() override;
    CQuorPersist* previousObject() override;
    // Takes the current wanted entry out of the part; answers null.
    CQuorNode* removeCurrent() override;
    void       reset() override;
    void       rootReplaced(CQuorNode* oldRoot, CQuorNode* newRoot) override;
    Boolean    step(LONG n) override;

    // Inserts before (before TRUE) or after the current entry; without a
    // node, first in the list, and the iterator resets.
    void insertAt(CQuorPersist* object, Boolean before);

    // The list position of the current entry, or -1 without one.
    LONG          currentIndex();
    QuorID        currentID();
    CQuorPartRef& part() { return *m_pPart; }

protected:
    Boolean moveOffEntry() override;

private:
    CQuorPartRef* m_pPart;
    CQuorPersist* m_pHeldOwner = nullptr;
};
