#pragma once

#include "objectdb/CQuorPtr.h"
#include "objectdb/QuorTypes.h"

class CQuorNode;
class CQuorPersist;
class CQuorSelect;

// A cursor over the leaf entries of one tree of index nodes, in tree order
// (forward) or its reverse, optionally filtered by a select. It holds one
// reference on its current leaf and stands in that leaf's list of iterators,
// so that entry moves and removals carry it along. Unfiltered leaps use the
// inner nodes' whole-subtree entry counts. Single-threaded.
class CQuorIterator {
public:
    enum State : USHORT { kOnEntry = 0, kPastEnd = 1, kBeforeStart = 2, kNoNode = 3 };

    CQuorIterator(CQuorNode* node, CQuorSelect* select, Boolean forward, Boolean doReset);
    virtual ~CQuorIterator();
    CQuorIterator(const CQuorIterator&) = delete;
    CQuorIterator& operator=(const CQuorIterator&) = delete;

    CQuorSelect*  getSelect() const { return m_select; }
    void          setSelect(CQuorSelect* select) { m_select = select; }
    // The object of the current entry, borrowed; null unless on a matched entry.
    CQuorPersist* currentObject();
    Boolean       hasCurrent();
    // Moves n wanted entries in iteration order; TRUE when all were made.
    Boolean       leap(LONG n);
    void*         next();
    void*         previous();
    void          reset();
    // One filtered move toward higher (n > 0) or lower indexes.
    Boolean       step(LONG n);
    // Counted move by n entries in tree order; answers the moves not made.
    LONG          jump(LONG n);

    USHORT     state() const { return m_state; }
    LONG       index() const { return m_index; }
    CQuorNode* node() const;
    Boolean    matched() const { return m_matched; }
    ULONG      serial() const { return m_serial; }

    // Called by nodes: n entries moved from (from, i...) to (to, j...).
    static void entriesMoved(CQuorNode& from, LONG i, CQuorNode& to, LONG j, LONG n);
    // Called by a leaf before the entry at index is deleted: its iterators
    // leave the entry; when one cannot, every iterator of the leaf detaches.
    static void entryLeaving(CQuorNode& leaf, LONG index);

private:
    void    setNode(CQuorNode* node, LONG index);
    void    rawStep(LONG n);
    void    settle();
    Boolean moveOffEntry();

    Boolean        m_forward;
    Boolean        m_scan    = TRUE;
    Boolean        m_matched = FALSE;
    USHORT         m_state   = kOnEntry;
    LONG           m_index   = 0;
    ULONG          m_serial;
    CQuorSelect*   m_select;
    CQuorPtr       m_node;
    CQuorIterator* m_nextOnNode = nullptr;
    CQuorIterator* m_prevOnNode = nullptr;
};
