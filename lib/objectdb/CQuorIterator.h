#pragma once

#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/QuorSearchContext.h"
#include "lib/objectdb/QuorTypes.h"

class CQuorDatabase;
class CQuorNode;
class CQuorPersist;
class CQuorSelect;

// Called by forEach for each wanted entry with (leaf, index, 0, argument);
// a nonzero answer ends the walk.
using QuorIterateFn = LONG (*)(CQuorNode* leaf, LONG index, LONG zero, void* argument);

// The iterator's database made current and its source database set for the
// length of one operation; both restored on every way out. A null database
// leaves the current one in place.
class CQuorDatabaseContext {
public:
    CQuorDatabaseContext(CQuorDatabase* database, CQuorDatabase* source);
    CQuorDatabaseContext(const CQuorDatabaseContext&) = delete;
    CQuorDatabaseContext& operator=(const CQuorDatabaseContext&) = delete;

private:
    CQuorGlobalScope<CQuorDatabase*> m_database;
    CQuorGlobalScope<CQuorDatabase*> m_source;
};

// The tree context of one operation: indexed class, tree kind, key tag.
class CQuorTreeContext {
public:
    CQuorTreeContext(LONG indexedClass, LONG leafClass, ULONG keyTag);
    CQuorTreeContext(const CQuorTreeContext&) = delete;
    CQuorTreeContext& operator=(const CQuorTreeContext&) = delete;

private:
    CQuorGlobalScope<LONG>  m_indexed;
    CQuorGlobalScope<LONG>  m_leaf;
    CQuorGlobalScope<ULONG> m_key;
};

// A cursor over the leaf entries of one tree of index nodes, in tree order
// (forward) or its reverse, optionally filtered by a select. In scan mode it
// visits every entry and skips rejected ones; in keyed mode it finds its
// first entry by a tree search and stops at the first entry outside the
// select's range. It holds one reference on its current leaf and stands in
// that leaf's list of iterators, so that entry moves and removals carry it
// along. Unfiltered leaps use the inner nodes' whole-subtree entry counts.
// Owned by its maker; borrows the select and the database. Single-threaded.
class CQuorIterator {
public:
    enum State : USHORT { kOnEntry = 0,
                          kPastEnd = 1,
                          kBeforeStart = 2,
                          kNoNode = 3 };

    CQuorIterator(CQuorDatabase* database, CQuorNode* node, CQuorSelect* select, Boolean forward, Boolean doReset);
    virtual ~CQuorIterator();
    CQuorIterator(const CQuorIterator&) = delete;
    CQuorIterator& operator=(const CQuorIterator&) = delete;

    virtual ULONG        getType() const { return QuorCode("iter"); }
    virtual CQuorSelect* getSelect() { return m_select; }
    virtual LONG         getIndexedClass() const { return 0; }
    virtual LONG         getLeafClass() const { return 0; }
    virtual void         setSelect(CQuorSelect* select) { m_select = select; }
    // Inserts the object after the current entry; answers a new root of the
    // tree when the insertion grew one, else null.
    virtual CQuorNode* insert(CQuorPersist* object);
    // Moves to the next tree of a walk over several; FALSE here.
    virtual Boolean nextIndex(Boolean forward);
    // The object of the current entry, borrowed; null unless on a wanted entry.
    virtual CQuorPersist* currentObject();
    // Calls function for each wanted entry from here on; answers the first
    // nonzero answer, or 0 when the walk ran out.
    virtual LONG forEach(QuorIterateFn function, void* argument);
    // Moves n wanted entries in iteration order; TRUE when all were made.
    virtual Boolean       leap(LONG n);
    virtual Boolean       hasCurrent();
    virtual CQuorPersist* nextObject();
    virtual CQuorPersist* previousObject();
    // Removes the current wanted entry; answers a new root of the tree when
    // the removal made one, else null.
    virtual CQuorNode* removeCurrent();
    // Moves to the first wanted entry in iteration order.
    virtual void reset();
    virtual void rootReplaced(CQuorNode* oldRoot, CQuorNode* newRoot);
    // One filtered move toward higher (n > 0) or lower indexes.
    virtual Boolean step(LONG n);
    // Counted move by n entries in tree order; answers the moves not made.
    virtual LONG jump(LONG n);

    // One move in, or against, iteration order; the new current entry or null.
    void* next();
    void* previous();

    USHORT     state() const { return m_state; }
    LONG       index() const { return m_index; }
    CQuorNode* node() const;
    Boolean    matched() const { return m_matched; }
    Boolean    isForward() const { return m_forward; }
    Boolean    isScanning() const { return m_scan; }
    // Scan mode (TRUE) or keyed mode (FALSE), taken by the next reset.
    void           setScan(Boolean scan) { m_scan = scan; }
    ULONG          serial() const { return m_serial; }
    CQuorDatabase* database() const { return m_database; }
    CQuorDatabase* sourceDatabase() const { return m_sourceDatabase; }

    // Called by nodes: n entries moved from (from, i...) to (to, j...).
    static void entriesMoved(CQuorNode& from, LONG i, CQuorNode& to, LONG j, LONG n);
    // Called by a leaf before the entry at index is deleted: its iterators
    // leave the entry; when one cannot, every iterator of the leaf detaches.
    static void entryLeaving(CQuorNode& leaf, LONG index);
    // Called before a whole tree is freed: every iterator standing on one of
    // its loaded leaves detaches.
    static void treeGoing(CQuorNode& root);

protected:
    // Moves to a node (an inner node: to its first or last leaf).
    void setNode(CQuorNode* target, LONG index);
    // The select's filtered move within this tree.
    Boolean filteredStep(LONG n);
    // Makes the current entry, or the first wanted one next to it toward
    // higher (TRUE) or lower indexes, the position; keyed mode walks back to
    // the first of a run of wanted entries.
    void settle(Boolean towardHigher);
    // The first wanted entry of this tree in iteration order (by a search in
    // keyed mode); FALSE without a node.
    Boolean    positionFirst();
    CQuorNode* treeRoot() const;
    void       detach() { setNode(nullptr, 0); }
    void       setState(USHORT state) { m_state = state; }
    void       setMatched(Boolean matched) { m_matched = matched; }
    void       setSourceDatabase(CQuorDatabase* source) { m_sourceDatabase = source; }
    // The select in use (for the index iterator, the class filter).
    CQuorSelect*& currentSelect() { return m_select; }
    // The base operations, without setting the database context.
    void* moveNext();
    void* movePrevious();
    // Leaves the entry that is about to be removed: to the following wanted
    // entry, else the preceding one. TRUE when it cannot leave it (the only
    // entry of the tree). Overrides set their own context around it.
    virtual Boolean moveOffEntry();
    // Ends the walk after a move met a damaged file: detached, on no entry,
    // so that a caller that catches the error and moves on finds the end
    // instead of the same failing move again. Only a reset starts it again.
    virtual void abandon();
    // Runs a move; a database error on the way abandons the walk and goes on
    // to the caller.
    template <class Move>
    auto guarded(Move move) -> decltype(move())
    {
        try {
            return move();
        } catch (const CQuorError&) {
            abandon();
            throw;
        }
    }

private:
    void    rawStep(LONG n);
    LONG    jumpInTree(LONG n);
    Boolean leapInOrder(LONG n);
    // Counts a move onto another leaf: one way through a tree meets each of
    // its leaves once, so the count starts again when the way turns.
    void       countLeafStep(CQuorNode& leaf, LONG n);
    CQuorNode* search(CQuorNode* root, LONG& index, SHORT& code);
    Boolean    judge(SHORT& where);
    // One step in scan mode, the mode restored afterwards; within: in this
    // tree only.
    void  scanStep(LONG n, Boolean within);
    void* move(Boolean inOrder, Boolean within);

    Boolean        m_forward;
    Boolean        m_scan = TRUE;
    Boolean        m_matched = FALSE;
    USHORT         m_state = kOnEntry;
    LONG           m_index = 0;
    ULONG          m_serial;
    CQuorSelect*   m_select;
    CQuorDatabase* m_database;
    CQuorDatabase* m_sourceDatabase = nullptr;
    CQuorPtr       m_node;
    CQuorIterator* m_nextOnNode = nullptr;
    CQuorIterator* m_prevOnNode = nullptr;
    CQuorLeafWalk  m_leafWalk;     // the leaves entered since the last detach or turn
    LONG           m_leafWay = 0;  // the direction of those steps
};
