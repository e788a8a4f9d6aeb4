/*
 * Walks the list of a part by setting the part's global tree context around each base iterator
 * operation, so that nodes are loaded and compared as that part needs. Changes to the list go
 * through the part itself, which keeps the entry count and the root. A reset chooses between a
 * scan and a keyed walk and starts again from the part's present root. When a tree operation
 * replaces the root, rootReplaced passes the new one to the part.
 */
#include "lib/objectdb/CQuorPartIterator.h"

#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorPartRef.h"
#include "lib/objectdb/CQuorValue.h"

// The part's tree context for the length of one operation.
#define QUOR_PART_CONTEXT() \
    CQuorTreeContext partContext(m_pPart->getIndexedClass(), m_pPart->getTargetClass(), m_pPart->getKeyTag())

CQuorPartIterator::CQuorPartIterator(CQuorDatabase* database, CQuorPartRef& part, CQuorSelect* select,
                                     Boolean forward, Boolean doReset, Boolean holdsOwner)
    : CQuorIterator(database, part.getTarget(FALSE), select, forward, FALSE), m_pPart(&part)
{
    setSourceDatabase(part.getSourceDatabase());
    if (holdsOwner && part.getOwner()) {
        m_pHeldOwner = part.getOwner();
        m_pHeldOwner->addRef();
    }
    if (doReset)
        reset();
}

CQuorPartIterator::~CQuorPartIterator()
{
    // The node goes first: releasing the owner may delete the part's tree.
    detach();
    setSourceDatabase(nullptr);
    if (CQuorPersist* owner = m_pHeldOwner) {
        m_pHeldOwner = nullptr;
        owner->release();
    }
}

LONG CQuorPartIterator::getIndexedClass() const
{
    return m_pPart->getIndexedClass();
}

LONG CQuorPartIterator::getLeafClass() const
{
    return m_pPart->getTargetClass();
}

CQuorNode* CQuorPartIterator::insert(CQuorPersist* object)
{
    if (node()) {
        m_pPart->addObject(object);
    } else if (m_pPart->getCachedTarget() == nullptr && m_pPart->getTargetPosition() == 0) {
        // Only a part with neither a cached nor a stored target takes the object here. The reset
        // then puts the iterator on the new tree.
        m_pPart->addObject(object);
        reset();
    }
    return nullptr;
}

CQuorPersist* CQuorPartIterator::currentObject()
{
    QUOR_PART_CONTEXT();
    return CQuorIterator::currentObject();
}

LONG CQuorPartIterator::forEach(QuorIterateFn function, void* argument)
{
    QUOR_PART_CONTEXT();
    return CQuorIterator::forEach(function, argument);
}

Boolean CQuorPartIterator::leap(LONG n)
{
    // A leap of 0 succeeds even without a current entry.
    if (n == 0)
        return TRUE;
    QUOR_PART_CONTEXT();
    return CQuorIterator::leap(n);
}

CQuorPersist* CQuorPartIterator::nextObject()
{
    QUOR_PART_CONTEXT();
    return CQuorIterator::nextObject();
}

CQuorPersist* CQuorPartIterator::previousObject()
{
    QUOR_PART_CONTEXT();
    return CQuorIterator::previousObject();
}

CQuorNode* CQuorPartIterator::removeCurrent()
{
    CQuorNode* leaf = node();
    if (leaf == nullptr || !matched() || index() < 0 || index() >= leaf->getCount())
        return nullptr;
    CQuorDatabaseContext context(database(), sourceDatabase());
    QUOR_PART_CONTEXT();
    // The object stays referenced until its entry is gone.
    CQuorPtr object(leaf->getObject(index()));
    m_pPart->removeEntry(leaf, index(), static_cast<CQuorPersist*>(object.get()));
    return nullptr;
}

void CQuorPartIterator::reset()
{
    CQuorDatabaseContext    context(database(), sourceDatabase());
    CQuorGlobalScope<LONG>  indexed(gQuorIndexedClass, m_pPart->getIndexedClass());
    CQuorGlobalScope<ULONG> key(gQuorKeyTag, m_pPart->getKeyTag());
    // Keyed only when the part is sorted and its index serves the select.
    Boolean scan = TRUE;
    if (getSelect() != nullptr && !m_pPart->isUnsorted()) {
        const CQuorClassInfo*  info = CQuorClassInfo::getClassInfo(m_pPart->getTargetClass());
        // The leaf class is set for the key function alone and restored before the base reset
        // runs.
        CQuorGlobalScope<LONG> leaf(gQuorLeafClass, m_pPart->getTargetClass());
        scan = info == nullptr || info->fKeyFunction == nullptr ||
               info->fKeyFunction(QuorCode("ncsp"), getSelect(), nullptr) == nullptr;
    }
    setScan(scan);
    setNode(m_pPart->getTarget(FALSE), 0);
    CQuorIterator::reset();
}

void CQuorPartIterator::rootReplaced(CQuorNode* oldRoot, CQuorNode* newRoot)
{
    CQuorPersist* owner = m_pPart->getOwner();
    // The record has to come before replaceTarget, which copies the new root's mark into the
    // position that the owner's record stores.
    if (owner && owner->hasRecord() && newRoot && !newRoot->hasRecord())
        newRoot->allocateFileSpace();
    m_pPart->replaceTarget(oldRoot, newRoot);
}

Boolean CQuorPartIterator::moveOffEntry()
{
    CQuorDatabaseContext context(database(), sourceDatabase());
    QUOR_PART_CONTEXT();
    return CQuorIterator::moveOffEntry();
}

Boolean CQuorPartIterator::step(LONG n)
{
    QUOR_PART_CONTEXT();
    return CQuorIterator::step(n);
}

void CQuorPartIterator::insertAt(CQuorPersist* object, Boolean before)
{
    if (object == nullptr)
        return;
    CQuorDatabaseContext context(database(), sourceDatabase());
    QUOR_PART_CONTEXT();
    if (CQuorNode* leaf = node()) {
        // With the current entry at index 3, before inserts at 3 and pushes it to 4, while after
        // inserts at 4.
        m_pPart->insertObject(object, leaf, before ? index() : index() + 1);
        return;
    }
    m_pPart->insertObject(object, nullptr, 0);
    reset();
}

LONG CQuorPartIterator::currentIndex()
{
    if (!hasCurrent())
        return -1;
    QUOR_PART_CONTEXT();
    // The index in the leaf plus the entries of every subtree before it.
    LONG position = index();
    // Climbs from the leaf to the root. For index 4 in a root's third child, whose earlier
    // siblings hold 10 and 12 entries, the answer is 4 + 10 + 12 = 26.
    for (CQuorNode* child = node(); CQuorNode* parent = child->parentNode(); child = parent)
        for (LONG k = 0; k < child->indexInParent(); ++k)
            if (auto* sibling = static_cast<CQuorNode*>(parent->getObject(k)))
                position += sibling->getEntryCount();
    return position;
}

QuorID CQuorPartIterator::currentID()
{
    if (!hasCurrent())
        return 0;
    CQuorValue value;
    // An answer of 0 stands both for no current entry and for an entry that yields no ID.
    if (!node()->getEntryValue(index(), QuorCode("ID  "), QuorCode("ul~g"), value))
        return 0;
    return QuorID(value.integer);
}
