#include "lib/objectdb/CQuorFreeList.h"
#include "lib/objectdb/CQuorPtr.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorDeferredFree.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorInode.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/objectdb/QuorAppBaseCLASS.h"
#include "lib/objectdb/QuorMemory.h"
#include "lib/objectdb/QuorSearchContext.h"

Boolean gQuorFreeListBusy = FALSE;

namespace {

// Sets the free-list context for a scope and restores it on every way out.
struct FreeListScope {
    CQuorGlobalScope<Boolean> busy{gQuorFreeListBusy, TRUE};
    CQuorGlobalScope<LONG>    leaf{gQuorLeafClass, kQuorClassFreeList};
};

// Finds the entry that starts at a position.
class PositionSelect final : public CQuorSelect {
public:
    explicit PositionSelect(ULONG position) : m_position(position) {}
    SHORT compare(CQuorNode* node, LONG index, SHORT& code) override
    {
        const ULONG p = static_cast<CQuorFreeList*>(node)->entry(index).position;
        code = p < m_position ? kQuorSelectAfter : p > m_position ? kQuorSelectBefore
                                                                  : kQuorSelectMatch;
        return code;
    }

private:
    ULONG m_position;
};

[[noreturn]] void failOverlap(ULONG position, ULONG length)
{
    QuorCorrupt("freed block", position, LLONG(length), "a freed block overlaps no free block and lies after the header");
}

CQuorFreeList* leafWithEntry(ULONG position, LONG& index)
{
    CQuorNode* root = gQuorDatabase->getFreeList();
    if (root == nullptr)
        return nullptr;
    PositionSelect select(position);
    SHORT          code = kQuorSelectNone;
    SHORT          code2 = kQuorSelectNone;
    CQuorNode*     leaf = root->search(&select, index, code, code2);
    if (leaf == nullptr || code != kQuorSelectMatch)
        return nullptr;
    return static_cast<CQuorFreeList*>(leaf);
}

void removeEntryAt(ULONG position)
{
    LONG index = 0;
    if (CQuorFreeList* leaf = leafWithEntry(position, index)) {
        CQuorPtr hold(leaf);
        leaf->removeEntry(index);
    }
}

// The end-of-file test on the merged entry: a free block that reaches the
// end shortens the file instead.
void cutAtEnd(ULONG position)
{
    CQuorDatabase* db = gQuorDatabase;
    LONG           index = 0;
    CQuorFreeList* leaf = leafWithEntry(position, index);
    if (leaf == nullptr)
        return;
    const CQuorFreeList::Entry e = leaf->entry(index);
    if (ULLONG(e.position) + e.length >= db->getLength()) {
        CQuorPtr hold(leaf);
        db->setLength(e.position);
        leaf->removeEntry(index);
    }
}

}  // namespace

CQuorFreeList::CQuorFreeList()
{
    setFlag(fLeafBit, TRUE);
    fID = kQuorClassFreeList;
}

void CQuorFreeList::setEntry(LONG index, const void* source, Boolean)
{
    m_entries[index] = *static_cast<const Entry*>(source);
}

void CQuorFreeList::readEntry(LONG index, CQuorStream& stream)
{
    const CQuorFileFormat* format = stream.getReadFormat();
    const Boolean          wide = format && format->fIDSize > 4;
    m_entries[index].position = stream.readULong(QuorCode("QNet"));
    if (wide)
        (void)stream.readULong(QuorCode("QNet"));
    m_entries[index].length = stream.readULong(QuorCode("QNet"));
    if (wide)
        (void)stream.readULong(QuorCode("QNet"));
}

void CQuorFreeList::writeEntry(LONG index, CQuorStream& stream)
{
    const CQuorFileFormat* format = stream.getWriteFormat();
    const Boolean          wide = format && format->fIDSize > 4;
    stream.writeULong(m_entries[index].position, QuorCode("QNet"));
    if (wide)
        stream.writeULong(0, QuorCode("QNet"));
    stream.writeULong(m_entries[index].length, QuorCode("QNet"));
    if (wide)
        stream.writeULong(0, QuorCode("QNet"));
}

void CQuorFreeList::checkEntries(CQuorStream& stream)
{
    const ULLONG fileLength = stream.getLength();
    for (LONG i = 0; i < m_count; ++i) {
        const Entry& e = m_entries[i];
        const ULLONG at = ULLONG(fMark) + 8 + 8 * ULLONG(i);
        if (e.position < kQuorHeaderSize || e.position % 8 != 0)
            QuorCorrupt("free block position", at, e.position, "a multiple of 8 after the header");
        if (e.length == 0 || e.length % 8 != 0 || ULLONG(e.position) + e.length > fileLength)
            QuorCorrupt("free block length", at + 4, e.length, "a nonzero multiple of 8 inside the file");
        if (i > 0 && ULLONG(m_entries[i - 1].position) + m_entries[i - 1].length >= e.position)
            QuorCorrupt("free block position", at, e.position, "ascending, neither overlapping nor touching");
    }
}

namespace {

using Entry = CQuorFreeList::Entry;

ULLONG endOf(const Entry& e)
{
    return ULLONG(e.position) + e.length;
}

// How a freed block meets the entries of a leaf: it ends where entry `mid`
// starts (Before), starts where it ends (After), or touches none (None, and
// `mid` is where the binary search stopped).
enum class Touch { None,
                   Before,
                   After };
struct Place {
    LONG  mid;
    Touch touch;
};

// A neighbouring entry: in the same leaf or the next one over; no leaf, or an
// index of -1, when there is none.
struct Neighbour {
    CQuorFreeList* leaf;
    LONG           index;
};

Place locateBlock(const CQuorFreeList& leaf, const Entry& block)
{
    const ULLONG E = endOf(block);
    LONG         lo = 0;
    LONG         hi = leaf.getCount() - 1;
    LONG         mid = 0;
    while (lo <= hi) {
        mid = lo + (hi - lo + 1) / 2;
        const Entry& m = leaf.entry(mid);
        if (E == m.position)
            return {mid, Touch::Before};
        if (block.position == endOf(m))
            return {mid, Touch::After};
        if (block.position < endOf(m) && m.position < E)
            failOverlap(block.position, block.length);
        if (m.position < block.position)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return {mid, Touch::None};
}

// A block that touches no entry: it shortens the file when it reaches the
// end, else becomes an entry of its own (deferred while the leaf is busy).
void insertBlock(CQuorFreeList& leaf, LONG mid, const Entry& block, LONG& index)
{
    CQuorDatabase* db = gQuorDatabase;
    const LONG     at = leaf.entry(mid).position < block.position ? mid + 1 : mid;
    if (at > 0 && endOf(leaf.entry(at - 1)) > block.position)
        failOverlap(block.position, block.length);
    if (at < leaf.getCount() && leaf.entry(at).position < endOf(block))
        failOverlap(block.position, block.length);
    index = at;
    if (endOf(block) >= db->getLength()) {
        db->setLength(block.position);
    } else if (leaf.isBusy()) {
        QuorDeferFreeSpace(db, block.position, LONG(block.length));
    } else if (CQuorNode* grown = leaf.insertEntry(at, &block, TRUE)) {
        db->setFreeList(grown);
    }
}

Neighbour predecessorOf(CQuorFreeList& leaf, LONG mid)
{
    if (mid > 0)
        return {&leaf, mid - 1};
    auto* previous = static_cast<CQuorFreeList*>(leaf.previousLeaf());
    return {previous, previous ? previous->getCount() - 1 : -1};
}

Neighbour successorOf(CQuorFreeList& leaf, LONG mid)
{
    if (mid < leaf.getCount() - 1)
        return {&leaf, mid + 1};
    auto* next = static_cast<CQuorFreeList*>(leaf.nextLeaf());
    if (next && next->getCount() == 0)
        next = nullptr;
    return {next, 0};
}

// A block that touches entry `mid` joins it; when it also touches the entry
// on its other side, the three become one. The result is cut off when it
// reaches the end of the file. Deferred while either leaf is busy.
void mergeBlock(CQuorFreeList& leaf, LONG mid, Touch touch, const Entry& block)
{
    CQuorDatabase*  db = gQuorDatabase;
    const Boolean   before = touch == Touch::Before;
    const Entry     m = leaf.entry(mid);
    const Neighbour other = before ? predecessorOf(leaf, mid) : successorOf(leaf, mid);
    if (leaf.isBusy() || (other.leaf && other.leaf->isBusy())) {
        QuorDeferFreeSpace(db, block.position, LONG(block.length));
        return;
    }
    const Entry merged{before ? block.position : m.position, m.length + block.length};
    if (other.leaf && other.index >= 0) {
        const Entry  o = other.leaf->entry(other.index);
        const Entry& low = before ? o : merged;
        const Entry& high = before ? merged : o;
        if (endOf(low) > high.position)
            failOverlap(block.position, block.length);
        if (endOf(low) == high.position) {
            // Taking the neighbour out may move entry `mid`: it is found again.
            const Entry joined{low.position, low.length + high.length};
            removeEntryAt(o.position);
            LONG at = 0;
            if (CQuorFreeList* holder = leafWithEntry(m.position, at)) {
                holder->entry(at) = joined;
                holder->setDirty(CQuorPersist::kChanged);
            }
            cutAtEnd(joined.position);
            return;
        }
    }
    leaf.entry(mid) = merged;
    leaf.setDirty(CQuorPersist::kChanged);
    cutAtEnd(merged.position);
}

}  // namespace

// The leaf search with merging: answers this leaf with kQuorSelectMatch when
// the block was merged, inserted, cut off or deferred; kQuorSelectBefore when
// it lies before the first entry; kQuorSelectAfter when after the last.
CQuorNode* CQuorFreeList::search(CQuorSelect* select, LONG& index, SHORT& code, SHORT& code2)
{
    CQuorFreeKey* key = dynamic_cast<CQuorFreeKey*>(select);
    if (key == nullptr)
        return CQuorNode::search(select, index, code, code2);
    CQuorPtr    self(this);
    const Entry block{key->m_position, key->m_length};
    code = code2 = kQuorSelectAfter;
    index = 0;
    if (m_count == 0)
        return this;
    if (endOf(block) < m_entries[0].position) {
        code = code2 = kQuorSelectBefore;
        return this;
    }
    if (endOf(m_entries[m_count - 1]) < block.position) {
        index = m_count;
        return this;
    }
    code = code2 = kQuorSelectMatch;
    const Place place = locateBlock(*this, block);
    if (place.touch == Touch::None)
        insertBlock(*this, place.mid, block, index);
    else
        mergeBlock(*this, place.mid, place.touch, block);
    return this;
}

void QuorDeferFreeSpace(CQuorDatabase* database, ULONG position, LONG length)
{
    QuorGetApp()->addTask(new CQuorDeferredFree(database, position, length));
}

ULONG QuorFindFreeBlock(LONG length, ULONG limit, Boolean exact)
{
    CQuorDatabase* db = gQuorDatabase;
    if (length <= 0 || gQuorFreeListBusy || db == nullptr)
        return 0;
    FreeListScope scope;
    CQuorNode*    root = db->getFreeList();
    if (root == nullptr)
        return 0;
    const ULONG   L = QuorRoundLength(length);
    CQuorPtr      rootHold(root);
    CQuorPtr      leafHold(root->firstLeaf());
    CQuorLeafWalk leaves;
    while (leafHold.get()) {
        auto* leaf = static_cast<CQuorFreeList*>(leafHold.get());
        if (!leaf->isBusy()) {
            for (LONG i = 0; i < leaf->getCount(); ++i) {
                CQuorFreeList::Entry& e = leaf->entry(i);
                if (limit != 0 && e.position > limit)
                    return 0;
                if (e.length < L || (exact && e.length != L))
                    continue;
                const ULONG position = e.position;
                if (e.length == L) {
                    if (CQuorNode* newRoot = leaf->removeEntry(i))
                        db->setFreeList(newRoot);
                } else {
                    e.position += L;
                    e.length -= L;
                    leaf->setDirty(CQuorPersist::kChanged);
                }
                return position;
            }
        }
        leafHold = leaves.next(leaf);
    }
    return 0;
}

ULONG QuorAllocateSpace(LONG length)
{
    CQuorDatabase* db = gQuorDatabase;
    if (length <= 0 || db == nullptr)
        return 0;
    if (db->getTaskNesting() <= 0) {
        if (ULONG p = QuorFindFreeBlock(length, 0, TRUE))
            return p;
        if (ULONG p = QuorFindFreeBlock(length, 0, FALSE))
            return p;
    }
    const ULONG position = db->getLength();
    db->setLength(position + QuorRoundLength(length));
    return position;
}

void QuorFreeSpace(ULONG P, LONG length)
{
    CQuorDatabase* db = gQuorDatabase;
    if (length <= 0 || P == 0 || db == nullptr)
        return;
    if (gQuorFreeListBusy) {
        QuorDeferFreeSpace(db, P, length);
        return;
    }
    const ULONG  L = QuorRoundLength(length);
    const ULLONG E = ULLONG(P) + L;
    if (P < kQuorHeaderSize || P % 8 != 0)
        failOverlap(P, L);
    CQuorNode* newRoot = nullptr;
    {
        FreeListScope scope;
        CQuorNode*    root = db->getFreeList();
        if (root) {
            CQuorPtr     rootHold(root);
            CQuorFreeKey key(P, L);
            LONG         index = 0;
            SHORT        code = kQuorSelectAfter;
            SHORT        code2 = kQuorSelectAfter;
            CQuorNode*   found = root->search(&key, index, code, code2);
            if (code != kQuorSelectMatch && found) {
                CQuorPtr leafHold(found);
                auto*    leaf = static_cast<CQuorFreeList*>(found);
                Boolean  done = FALSE;
                // Code 0 from an inner node: index 0 is before the leaf's
                // first entry, else after its last.
                if (code == kQuorSelectBefore || (code == kQuorSelectNone && index == 0)) {
                    index = 0;
                    if (auto* prev = static_cast<CQuorFreeList*>(leaf->previousLeaf()); prev && prev->getCount() > 0) {
                        const CQuorFreeList::Entry& p = prev->entry(prev->getCount() - 1);
                        if (ULLONG(p.position) + p.length > P)
                            failOverlap(P, L);
                    }
                } else {
                    if (E >= db->getLength()) {
                        db->setLength(P);
                        done = TRUE;
                    }
                    index = leaf->getCount();
                    if (auto* next = static_cast<CQuorFreeList*>(leaf->nextLeaf()); next && next->getCount() > 0)
                        if (next->entry(0).position < E)
                            failOverlap(P, L);
                }
                if (!done) {
                    if (leaf->isBusy()) {
                        QuorDeferFreeSpace(db, P, LONG(L));
                    } else {
                        const CQuorFreeList::Entry e{P, L};
                        newRoot = leaf->insertEntry(index, &e, TRUE);
                    }
                }
            }
        } else if (E >= db->getLength()) {
            db->setLength(P);
        } else {
            scope.busy.restore();
            auto* node = new CQuorFreeList();
            node->setFlag(CQuorPersist::fRootBit, TRUE);
            node->setIDField(kQuorClassFreeList);
            node->setDirty(CQuorPersist::kNew);
            node->setMark(QuorAllocateSpace(LONG(node->getFileLength(db->getWriteFormat()))));
            const CQuorFreeList::Entry e{P, L};
            node->insertEntry(0, &e, TRUE);
            newRoot = node;
        }
    }
    if (newRoot)
        db->setFreeList(newRoot);
}

namespace {

// Relocation passes of one commit. Each pass moves nodes only downwards, so a
// few settle the list; stopping after the last pass leaves a sound list that
// is merely less compact.
constexpr int kQuorFreeListSettlePasses = 8;

void collectNodes(CQuorNode* node, std::vector<CQuorPtr>& nodes)
{
    if (node == nullptr)
        return;
    nodes.emplace_back(node);
    if (node->isLeaf())
        return;
    for (LONG i = 0; i < node->getCount(); ++i)
        collectNodes(static_cast<CQuorNode*>(node->getObject(i)), nodes);
}

// Whether node is still linked into the database's free list: a node that was
// emptied, merged away or collapsed during a pass no longer is.
Boolean inFreeList(CQuorDatabase& db, CQuorNode* node)
{
    for (int level = 0; node != nullptr && node->hasRecord() && level <= kQuorMaxTreeDepth; ++level) {
        if (node->isRoot())
            return node == db.getFreeList();
        CQuorNode* parent = node->parentNode();
        const LONG index = node->indexInParent();
        if (parent == nullptr || parent->isLeaf() || index < 0 || index >= parent->getCount() ||
            static_cast<CQuorInode*>(parent)->childAt(index) != node)
            return FALSE;
        node = parent;
    }
    return FALSE;
}

// Moves one node into a lower free block; answers whether the list changed.
Boolean relocateNode(CQuorDatabase& db, CQuorNode* node)
{
    if (!inFreeList(db, node))
        return FALSE;
    const LONG length = LONG(node->getFileLength(db.getWriteFormat()));
    ULONG      position = 0;
    {
        // A leaf with one entry is made busy, which keeps the search off its
        // entries: taking its last entry for itself would empty it.
        std::optional<CQuorBusyScope> busy;
        if (node->isLeaf() && node->getCount() <= 1)
            busy.emplace(*node);
        position = QuorFindFreeBlock(length, node->getMark(), FALSE);
    }
    if (position == 0)
        return FALSE;
    if (!inFreeList(db, node)) {
        QuorFreeSpace(position, length);
        return TRUE;
    }
    node->moveTo(position);
    if (inFreeList(db, node) && !node->isRoot())
        static_cast<CQuorInode*>(node->parentNode())->noteChildPosition(node->indexInParent());
    return TRUE;
}

// Moves the free list's nodes down, the highest first, pass after pass until
// none moves, and settles the frees that the moves deferred.
Boolean settleFreeList(CQuorDatabase& db)
{
    Boolean moved = FALSE;
    for (int pass = 0; pass < kQuorFreeListSettlePasses; ++pass) {
        db.runPendingTasks();
        std::vector<CQuorPtr> nodes;
        collectNodes(db.getFreeList(), nodes);
        std::sort(nodes.begin(), nodes.end(),
                  [](const CQuorPtr& a, const CQuorPtr& b) { return a->getMark() > b->getMark(); });
        Boolean changed = FALSE;
        for (const CQuorPtr& node : nodes)
            changed = relocateNode(db, static_cast<CQuorNode*>(node.get())) || changed;
        moved = moved || changed;
        if (!changed)
            break;
    }
    db.runPendingTasks();
    return moved;
}

}  // namespace

Boolean QuorCommitFreeList(CQuorStream& stream, Boolean force, Boolean relocate)
{
    CQuorDatabase* db = gQuorDatabase;
    if (db == nullptr)
        return FALSE;
    // Inner nodes load their children as free-list leaves.
    CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassFreeList);
    Boolean                moved = FALSE;
    if (relocate && !gQuorPurging)
        moved = settleFreeList(*db);
    CQuorNode* root = db->getFreeList();
    if (root == nullptr)
        return moved;
    CQuorPtr hold(root);
    return root->commit(stream, force, FALSE, TRUE) || moved;
}

namespace {
CQuorPersist* makeFreeList()
{
    return new CQuorFreeList();
}
}  // namespace

void QuorRegisterFreeList()
{
    new CQuorClassInfo(kQuorClassFreeList, 0, "CQuorFreeList", makeFreeList, nullptr, kQuorNullTag);
}
