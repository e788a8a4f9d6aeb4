#pragma once

#include "objectdb/CQuorPtr.h"
#include "objectdb/QuorTypes.h"

class CQuorNode;
class CQuorPartRef;
class CQuorPersist;

// A cursor over the entries of a part, by list position: it stands on one
// entry or on none. Positions are counted across the leaves of the part's
// tree, so moves and leaps land on the same entry whatever the tree's shape.
// Owned by whoever made it; it borrows the part. Single-threaded.
class CQuorPartIterator {
public:
    explicit CQuorPartIterator(CQuorPartRef& part);
    ~CQuorPartIterator();
    CQuorPartIterator(const CQuorPartIterator&) = delete;
    CQuorPartIterator& operator=(const CQuorPartIterator&) = delete;

    // Stands on the first entry (none when the part is empty).
    void    reset();
    Boolean next();
    Boolean previous();
    // Moves count entries forward (backward when negative); answers FALSE,
    // standing on no entry, when that leaves the part.
    Boolean leap(LONG count);
    Boolean hasCurrent() const;
    LONG    currentIndex() const { return hasCurrent() ? m_index : -1; }
    // The object of the current entry, borrowed; null without one.
    CQuorPersist* currentObject();
    QuorID        currentID();
    // Inserts before (after = FALSE) or after the current entry; on no entry,
    // at the end. The iterator keeps its entry.
    Boolean insertAt(CQuorPersist* object, Boolean after);
    // Removes the current entry; the iterator then stands on no entry.
    Boolean removeCurrent();
    void    setIndex(LONG index) { m_index = index; }
    CQuorPartRef& part() { return *m_pPart; }

    // Told by the part: an entry went in at, or came out of, list position n.
    void entryInserted(LONG n);
    void entryRemoved(LONG n);
    void partGone();

private:
    // The leaf and index of the entry at list position m_leafPosition, kept
    // while the part's generation and target stay those it was found under,
    // so that single steps cost no walk from the root.
    Boolean    cacheHolds() const;
    CQuorNode* cachedLeaf();

    CQuorPartRef* m_pPart;
    LONG          m_index        = -1;
    CQuorPtr      m_leaf;
    LONG          m_leafIndex    = 0;
    LONG          m_leafPosition = -1;
    ULONG         m_generation   = 0;
    const void*   m_target       = nullptr;
};
