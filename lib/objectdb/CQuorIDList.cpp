/*
 * Implements leaves that store bare IDs, plus helpers for walking and freeing node trees. A
 * CQuorIDList entry holds no object and no reference; getObject looks the ID up in a database each
 * time. CQuorSubclass stores class IDs the same way but never resolves them to objects.
 * QuorLocatePosition and QuorPositionOf convert between a position counted over a whole tree and a
 * leaf with an index, using the entry counts of the subtrees.
 */
#include "lib/objectdb/CQuorIDList.h"

#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorInode.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/QuorSearchContext.h"

namespace {
// FALSE means the tag is not the ID, and a list then asks the object instead. For "long" the
// integer is set again from the ID's bits, so 0xFFFFFFFF becomes -1.
Boolean idValue(QuorID id, ULONG tag, ULONG type, CQuorValue& out)
{
    if (tag != QuorCode("ID  "))
        return FALSE;
    out = QuorConvertValue(CQuorValue::ofInteger(QuorCode("ul~g"), id), type);
    if (type == QuorCode("long"))
        out.integer = LONG(id);
    return TRUE;
}
}  // namespace

// The stream carries only the ID, not the object, and the mode is ignored.
LONG CQuorIDList::importEntry(LONG index, CQuorStream& stream, LONG)
{
    QuorID id = stream.readIDValue(kQuorNullTag);
    insertEntry(index, &id, FALSE);
    return index;
}

void CQuorIDList::exportEntry(LONG index, CQuorStream& stream)
{
    stream.writeIDValue(m_ids[index], kQuorNullTag);
}

Boolean CQuorIDList::getEntryValue(LONG index, ULONG tag, ULONG type, CQuorValue& out)
{
    if (idValue(m_ids[index], tag, type, out))
        return TRUE;
    CQuorPersist* object = getObject(index);
    return object ? object->getValue(tag, type, out) : FALSE;
}

// The source database is searched if one is set, otherwise the current one. A missing object gives
// null here, whereas an ID index leaf raises an error.
CQuorPersist* CQuorIDList::getObject(LONG index)
{
    if (index < 0 || index >= m_count)
        return nullptr;
    CQuorDatabase* db = gQuorSourceDatabase ? gQuorSourceDatabase : gQuorDatabase;
    if (db == nullptr)
        return nullptr;
    CQuorIDSelect key(m_ids[index]);
    CQuorPersist* found = db->findObject(gQuorIndexedClass, &key, TRUE, nullptr, nullptr, -1);
    if (found == nullptr)
        return nullptr;
    // Still alive after this: its ID-index entry holds a reference.
    found->release();
    return found;
}

// Only the ID is kept. No reference is taken, so the list does not keep the object alive.
CQuorNode* CQuorIDList::insertObject(LONG index, CQuorPersist* object)
{
    CQuorGlobalScope<LONG> leaf(gQuorLeafClass, kQuorClassIDList);
    QuorID                 id = object->getID();
    return insertEntry(index, &id, FALSE);
}

void CQuorIDList::setEntry(LONG index, const void* source, Boolean)
{
    m_ids[index] = *static_cast<const QuorID*>(source);
}

void CQuorIDList::readEntry(LONG index, CQuorStream& stream)
{
    m_ids[index] = stream.readIDValue(kQuorNullTag);
}

void CQuorIDList::writeEntry(LONG index, CQuorStream& stream)
{
    stream.writeIDValue(m_ids[index], kQuorNullTag);
}

// Only the ID can be asked for; other tags answer FALSE without any object being loaded.
Boolean CQuorSubclass::getEntryValue(LONG index, ULONG tag, ULONG type, CQuorValue& out)
{
    return idValue(m_ids[index], tag, type, out);
}

void CQuorSubclass::setEntry(LONG index, const void* source, Boolean)
{
    m_ids[index] = *static_cast<const QuorID*>(source);
}

void CQuorSubclass::readEntry(LONG index, CQuorStream& stream)
{
    m_ids[index] = stream.readIDValue(kQuorNullTag);
}

void CQuorSubclass::writeEntry(LONG index, CQuorStream& stream)
{
    stream.writeIDValue(m_ids[index], kQuorNullTag);
}

// Must run right after the entries are read, while the stream stands just behind them. With 8
// entries and the mark at 1056, the first entry began at 1024, so a zero in entry 2 is reported at
// 1032.
void CQuorSubclass::checkEntries(CQuorStream& stream)
{
    // Class 0 is no class: a walk handed it would visit the whole directory.
    const ULONG first = stream.getMark() - ULONG(m_count) * 4;
    for (LONG i = 0; i < m_count; ++i)
        if (m_ids[i] == 0)
            QuorCorrupt("subclass list class", first + 4 * ULONG(i), 0, "a class ID, never 0");
}

// Each child passed over takes its entry count off n. With children of 10, 20 and 5 entries,
// position 25 skips the first and becomes index 15 in the second. A position outside the tree
// gives null and leaves index unset.
CQuorNode* QuorLocatePosition(CQuorNode* root, LONG n, LONG& index)
{
    if (root == nullptr || n < 0)
        return nullptr;
    CQuorNode* node = root;
    while (!node->isLeaf()) {
        auto*      inner = static_cast<CQuorInode*>(node);
        CQuorNode* next = nullptr;
        for (LONG i = 0; i < inner->getCount(); ++i) {
            auto* child = static_cast<CQuorNode*>(inner->getObject(i));
            if (child == nullptr)
                return nullptr;
            const LONG count = child->getEntryCount();
            if (n < count) {
                next = child;
                break;
            }
            n -= count;
        }
        if (next == nullptr)
            return nullptr;
        node = next;
    }
    if (n >= node->getCount())
        return nullptr;
    index = n;
    return node;
}

// The reverse of QuorLocatePosition: on each level up, the entries of the siblings to the left are
// added. Index 15 in the second child, after a first child of 10, gives 25.
LONG QuorPositionOf(CQuorNode* leaf, LONG index)
{
    LONG       position = index;
    CQuorNode* node = leaf;
    while (CQuorNode* parent = node->parentNode()) {
        const LONG at = node->indexInParent();
        for (LONG i = 0; i < at; ++i)
            if (auto* sibling = static_cast<CQuorNode*>(parent->getObject(i)))
                position += sibling->getEntryCount();
        node = parent;
    }
    return position;
}

// The record is freed first, while the node still exists. The reference is given up even if
// freeing fails, and the error then goes on to the caller.
void QuorFreeAndRelease(CQuorNode* node)
{
    if (node == nullptr)
        return;
    try {
        if (node->hasRecord())
            node->freeFileSpace();
    } catch (...) {
        node->release();
        throw;
    }
    node->release();
}
