/*
 * Keeps a chain's head, tail, count and current node in step while nodes are linked, removed and
 * spliced. Insertions allocate a node and hand it to LinkBetween, which repairs the neighbours or
 * the list ends. Removals go through DeleteNode, which does the reverse and frees the node. Head
 * and tail are null exactly when the count is 0.
 */
#include "lib/containers/NodeListCLASS.h"

#include <new>

NodeListCLASS::~NodeListCLASS()
{
    DeleteAllNodes();
}

LinkCLASS* NodeListCLASS::GetNodeAt(ULONG ulIndex) const
{
    if (ulIndex >= m_ulCount)
        return nullptr;
    if (ulIndex == 0)
        return m_pHead;
    if (ulIndex == m_ulCount - 1)
        return m_pTail;
    // With 10 nodes, index 5 takes five steps from the head, while index 6 takes three back from
    // the tail.
    if (ulIndex <= m_ulCount / 2) {
        LinkCLASS* pNode = m_pHead;
        for (ULONG i = 0; pNode && i < ulIndex; ++i)
            pNode = pNode->Next();
        return pNode;
    }
    LinkCLASS* pNode = m_pTail;
    for (ULONG i = m_ulCount - 1; pNode && i > ulIndex; --i)
        pNode = pNode->Prev();
    return pNode;
}

Boolean NodeListCLASS::Owns(const LinkCLASS* pNode) const
{
    if (!pNode)
        return FALSE;
    // Only a chain's head has no predecessor, so the node reached identifies the list. The node
    // passed in must still exist.
    while (pNode->Prev())
        pNode = pNode->Prev();
    return pNode == m_pHead;
}

ULONG NodeListCLASS::GetCurrIndex() const
{
    if (!m_pCurr)
        return ulITEM_NOT_FOUND;
    ULONG ulIndex = 0;
    for (LinkCLASS* pNode = m_pCurr->Prev(); pNode; pNode = pNode->Prev())
        ++ulIndex;
    return ulIndex;
}

LinkCLASS* NodeListCLASS::NewNode(SeqWord word)
{
    return new (std::nothrow) LinkCLASS(word);
}

// pPrev and pNext must be neighbours in this list, which is not checked. A null pPrev makes the
// node the head and a null pNext the tail; with both null it is the only node.
Boolean NodeListCLASS::LinkBetween(LinkCLASS* pNode, LinkCLASS* pPrev, LinkCLASS* pNext)
{
    // A failed allocation arrives here as null and leaves before anything changes.
    if (!pNode)
        return FALSE;
    pNode->Next() = pNext;
    pNode->Prev() = pPrev;
    if (pPrev)
        pPrev->Next() = pNode;
    else
        m_pHead = pNode;
    if (pNext)
        pNext->Prev() = pNode;
    else
        m_pTail = pNode;
    ++m_ulCount;
    m_pCurr = pNode;
    return TRUE;
}

Boolean NodeListCLASS::Prepend(SeqWord word)
{
    return LinkBetween(NewNode(word), nullptr, m_pHead);
}

Boolean NodeListCLASS::Append(SeqWord word)
{
    return LinkBetween(NewNode(word), m_pTail, nullptr);
}

Boolean NodeListCLASS::InsertAfterCurr(SeqWord word)
{
    if (!m_pCurr)
        return FALSE;
    return LinkBetween(NewNode(word), m_pCurr, m_pCurr->Next());
}

Boolean NodeListCLASS::InsertBeforeCurr(SeqWord word)
{
    if (!m_pCurr)
        return FALSE;
    return LinkBetween(NewNode(word), m_pCurr->Prev(), m_pCurr);
}

Boolean NodeListCLASS::InsertAt(ULONG ulIndex, SeqWord word)
{
    LinkCLASS* pNode = NewNode(word);
    if (!pNode)
        return FALSE;
    LinkCLASS* pAt = GetNodeAt(ulIndex);
    if (pAt)
        return LinkBetween(pNode, pAt->Prev(), pAt);
    return LinkBetween(pNode, m_pTail, nullptr);
}

LinkCLASS* NodeListCLASS::DeleteNode(LinkCLASS* pNode)
{
    if (!pNode)
        return nullptr;
    // Both links are read first because the node is gone after the delete, and the following node
    // is still needed as the answer.
    LinkCLASS* pPrev = pNode->Prev();
    LinkCLASS* pNext = pNode->Next();
    if (pPrev)
        pPrev->Next() = pNext;
    else
        m_pHead = pNext;
    if (pNext)
        pNext->Prev() = pPrev;
    else
        m_pTail = pPrev;
    if (m_pCurr == pNode)
        m_pCurr = nullptr;
    delete pNode;
    --m_ulCount;
    return pNext;
}

Boolean NodeListCLASS::m_Delete(LinkCLASS* pNode)
{
    if (!pNode)
        return FALSE;
    DeleteNode(pNode);
    return TRUE;
}

Boolean NodeListCLASS::DeleteAllNodes()
{
    if (m_ulCount == 0)
        return FALSE;
    // DeleteNode moves the tail back and lowers the count, so the loop ends.
    while (m_ulCount > 0)
        DeleteNode(m_pTail);
    return TRUE;
}

void NodeListCLASS::SwapData(LinkCLASS* pA, LinkCLASS* pB)
{
    if (!pA || !pB || pA == pB || pA->Data() == pB->Data())
        return;
    SeqWord word = pA->Data();
    pA->Data() = pB->Data();
    pB->Data() = word;
}

void NodeListCLASS::MoveAllFrom(NodeListCLASS& other)
{
    if (&other == this || other.m_ulCount == 0)
        return;
    // This link needs the old tail, so it must be set before the tail is replaced.
    other.m_pHead->Prev() = m_pTail;
    if (m_pTail)
        m_pTail->Next() = other.m_pHead;
    else
        m_pHead = other.m_pHead;
    m_pTail = other.m_pTail;
    m_ulCount += other.m_ulCount;
    other.m_ulCount = 0;
    // The nodes now belong to this list; clearing the other one keeps its destructor from freeing
    // them again.
    other.m_pHead = other.m_pTail = other.m_pCurr = nullptr;
}
