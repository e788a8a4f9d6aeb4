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
        code = p < m_position ? 1 : p > m_position ? 4 : 2;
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
    SHORT code = 0;
    SHORT code2 = 0;
    CQuorNode* leaf = root->search(&select, index, code, code2);
    if (leaf == nullptr || code != 2)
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
    LONG index = 0;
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
    const Boolean wide = format && format->fIDSize > 4;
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
    const Boolean wide = format && format->fIDSize > 4;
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

// The leaf search with merging: answers this leaf with status 2 when the
// block was merged, inserted, cut off or deferred; 4 when it lies before the
// first entry; 1 when after the last.
CQuorNode* CQuorFreeList::search(CQuorSelect* select, LONG& index, SHORT& code, SHORT& code2)
{
    CQuorFreeKey* key = dynamic_cast<CQuorFreeKey*>(select);
    if (key == nullptr)
        return CQuorNode::search(select, index, code, code2);
    CQuorDatabase* db = gQuorDatabase;
    CQuorPtr self(this);
    const ULONG P = key->m_position;
    const ULONG L = key->m_length;
    const ULLONG E = ULLONG(P) + L;
    code = code2 = 1;
    index = 0;
    if (m_count == 0)
        return this;
    if (E < m_entries[0].position) {
        code = code2 = 4;
        return this;
    }
    const Entry& lastEntry = m_entries[m_count - 1];
    if (ULLONG(lastEntry.position) + lastEntry.length < P) {
        index = m_count;
        return this;
    }
    code = code2 = 2;
    LONG lo = 0;
    LONG hi = m_count - 1;
    LONG mid = 0;
    Boolean down = FALSE;
    Boolean up = FALSE;
    while (lo <= hi) {
        mid = lo + (hi - lo + 1) / 2;
        const Entry& m = m_entries[mid];
        const ULLONG mEnd = ULLONG(m.position) + m.length;
        if (E == m.position) {
            down = TRUE;
            break;
        }
        if (P == mEnd) {
            up = TRUE;
            break;
        }
        if (P < mEnd && m.position < E)
            failOverlap(P, L);
        if (m.position < P)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    if (!down && !up) {
        const LONG at = m_entries[mid].position < P ? mid + 1 : mid;
        if (at > 0 && ULLONG(m_entries[at - 1].position) + m_entries[at - 1].length > P)
            failOverlap(P, L);
        if (at < m_count && m_entries[at].position < E)
            failOverlap(P, L);
        index = at;
        if (E >= db->getLength()) {
            db->setLength(P);
        } else if (isBusy()) {
            QuorDeferFreeSpace(db, P, LONG(L));
        } else {
            const Entry e{P, L};
            if (CQuorNode* grown = insertEntry(at, &e, TRUE))
                db->setFreeList(grown);
        }
        return this;
    }
    const Entry m = m_entries[mid];
    if (down) {
        // Predecessor: in this leaf, or the last entry of the previous leaf.
        CQuorFreeList* predLeaf = this;
        LONG predIndex = mid - 1;
        if (mid == 0) {
            predLeaf = static_cast<CQuorFreeList*>(previousLeaf());
            predIndex = predLeaf ? predLeaf->m_count - 1 : -1;
        }
        if (isBusy() || (predLeaf && predLeaf->isBusy())) {
            QuorDeferFreeSpace(db, P, LONG(L));
            return this;
        }
        Entry merged{P, m.length + L};
        if (predLeaf && predIndex >= 0) {
            const Entry pred = predLeaf->m_entries[predIndex];
            if (ULLONG(pred.position) + pred.length > P)
                failOverlap(P, L);
            if (ULLONG(pred.position) + pred.length == P) {
                merged = Entry{pred.position, pred.length + L + m.length};
                removeEntryAt(pred.position);
                LONG at = 0;
                if (CQuorFreeList* leaf = leafWithEntry(m.position, at)) {
                    leaf->m_entries[at] = merged;
                    leaf->setDirty(kChanged);
                }
                cutAtEnd(merged.position);
                return this;
            }
        }
        m_entries[mid] = merged;
        setDirty(kChanged);
        cutAtEnd(merged.position);
        return this;
    }
    // Successor: in this leaf, or the first entry of the next leaf.
    CQuorFreeList* succLeaf = this;
    LONG succIndex = mid + 1;
    if (mid == m_count - 1) {
        succLeaf = static_cast<CQuorFreeList*>(nextLeaf());
        succIndex = 0;
        if (succLeaf && succLeaf->m_count == 0)
            succLeaf = nullptr;
    }
    if (isBusy() || (succLeaf && succLeaf->isBusy())) {
        QuorDeferFreeSpace(db, P, LONG(L));
        return this;
    }
    if (succLeaf) {
        const Entry succ = succLeaf->m_entries[succIndex];
        if (succ.position < E)
            failOverlap(P, L);
        if (succ.position == E) {
            removeEntryAt(succ.position);
            LONG at = 0;
            if (CQuorFreeList* leaf = leafWithEntry(m.position, at)) {
                leaf->m_entries[at].length = m.length + L + succ.length;
                leaf->setDirty(kChanged);
            }
            cutAtEnd(m.position);
            return this;
        }
    }
    m_entries[mid].length = m.length + L;
    setDirty(kChanged);
    cutAtEnd(m.position);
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
    CQuorNode* root = db->getFreeList();
    if (root == nullptr)
        return 0;
    const ULONG L = QuorRoundLength(length);
    CQuorPtr rootHold(root);
    CQuorPtr leafHold(root->firstLeaf());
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
        leafHold = leaf->nextLeaf();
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
    const ULONG L = QuorRoundLength(length);
    const ULLONG E = ULLONG(P) + L;
    if (P < kQuorHeaderSize || P % 8 != 0)
        failOverlap(P, L);
    CQuorNode* newRoot = nullptr;
    {
        FreeListScope scope;
        CQuorNode* root = db->getFreeList();
        if (root) {
            CQuorPtr rootHold(root);
            CQuorFreeKey key(P, L);
            LONG  index = 0;
            SHORT code = 1;
            SHORT code2 = 1;
            CQuorNode* found = root->search(&key, index, code, code2);
            if (code != 2 && found) {
                CQuorPtr leafHold(found);
                auto* leaf = static_cast<CQuorFreeList*>(found);
                Boolean done = FALSE;
                // Code 0 from an inner node: index 0 is before the leaf's
                // first entry, else after its last.
                if (code == 4 || (code == 0 && index == 0)) {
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
    ULONG position = 0;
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
    Boolean moved = FALSE;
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
