#pragma once

#include "lib/containers/LinkCLASS.h"

// The untyped doubly linked chain under every linked and sorted list: a count,
// head, tail and current node. It owns its nodes and never looks inside a
// data word. Every insertion makes the new node current; a deletion clears
// the current node only when it deleted it. Inserting beside the current node
// without one, or when no node can be allocated, answers FALSE and changes
// nothing. One thread at a time.
class NodeListCLASS final : public RootCLASS {
public:
    NodeListCLASS() = default;
    ~NodeListCLASS();
    NodeListCLASS(const NodeListCLASS&) = delete;
    NodeListCLASS& operator=(const NodeListCLASS&) = delete;

    Boolean Test() override { return TRUE; }

    Boolean IsEmpty() const { return m_ulCount == 0; }
    ULONG   GetCount() const { return m_ulCount; }
    Boolean HaveCurr() const { return m_pCurr != nullptr; }

    LinkCLASS*        GetHead() const { return m_pHead; }
    LinkCLASS*        GetTail() const { return m_pTail; }
    LinkCLASS*        GetCurrNode() const { return m_pCurr; }
    LinkCLASS*        GetNullPos() const { return nullptr; }
    LinkCLASS*        GetNextOfCurr() const { return m_pCurr ? m_pCurr->Next() : nullptr; }
    LinkCLASS*        GetPrevOfCurr() const { return m_pCurr ? m_pCurr->Prev() : nullptr; }
    static LinkCLASS* GetNextNode(LinkCLASS* pNode) { return pNode ? pNode->Next() : nullptr; }
    static LinkCLASS* GetPrevNode(LinkCLASS* pNode) { return pNode ? pNode->Prev() : nullptr; }

    // The node at an index, walked from the nearer end; null at or past the count.
    LinkCLASS* GetNodeAt(ULONG ulIndex) const;
    // Whether a node is one of this list's (walking back to the head, so the
    // cost grows with the node's index).
    Boolean Owns(const LinkCLASS* pNode) const;
    // The index of the current node; ulITEM_NOT_FOUND without one.
    ULONG GetCurrIndex() const;

    // Data-word addresses; null when the node does not exist.
    SeqWord*        GetCurrData() const { return m_pCurr ? &m_pCurr->Data() : nullptr; }
    static SeqWord* GetNodeData(LinkCLASS* pNode) { return pNode ? &pNode->Data() : nullptr; }
    SeqWord*        GetDataAt(ULONG ulIndex) const { return GetNodeData(GetNodeAt(ulIndex)); }

    // Cursor moves; each answers the data-word address of the node current
    // afterwards, null when none is.
    SeqWord* GoFirst()
    {
        m_pCurr = m_pHead;
        return GetCurrData();
    }
    SeqWord* GoLast()
    {
        m_pCurr = m_pTail;
        return GetCurrData();
    }
    SeqWord* GoNext()
    {
        m_pCurr = GetNextOfCurr();
        return GetCurrData();
    }
    SeqWord* GoPrev()
    {
        m_pCurr = GetPrevOfCurr();
        return GetCurrData();
    }
    SeqWord* GoTo(ULONG ulIndex)
    {
        m_pCurr = GetNodeAt(ulIndex);
        return GetCurrData();
    }
    void SeekTo(ULONG ulIndex) { m_pCurr = GetNodeAt(ulIndex); }
    void SetCurrNode(LinkCLASS* pNode) { m_pCurr = pNode; }

    // A new unlinked node, or null when none can be allocated.
    static LinkCLASS* NewNode(SeqWord word);

    Boolean Prepend(SeqWord word);
    Boolean Append(SeqWord word);
    Boolean InsertAfterCurr(SeqWord word);
    Boolean InsertBeforeCurr(SeqWord word);
    Boolean InsertAt(ULONG ulIndex, SeqWord word);  // at or past the count: appends
    Boolean LinkBetween(LinkCLASS* pNode, LinkCLASS* pPrev, LinkCLASS* pNext);

    Boolean    DeleteFirst() { return m_Delete(m_pHead); }
    Boolean    DeleteLast() { return m_Delete(m_pTail); }
    Boolean    DeleteCurr() { return m_Delete(m_pCurr); }
    Boolean    DeleteAt(ULONG ulIndex) { return m_Delete(GetNodeAt(ulIndex)); }
    LinkCLASS* DeleteNode(LinkCLASS* pNode);  // answers the following node
    Boolean    DeleteAllNodes();

    // Exchanges two nodes' data words; nothing for the same node, equal words
    // or a null node.
    static void SwapData(LinkCLASS* pA, LinkCLASS* pB);

    // Splices every node of the other list after this tail in constant time;
    // this current node stays, the other list ends empty.
    void MoveAllFrom(NodeListCLASS& other);

private:
    Boolean m_Delete(LinkCLASS* pNode);

    ULONG      m_ulCount = 0;
    LinkCLASS* m_pHead = nullptr;
    LinkCLASS* m_pTail = nullptr;
    LinkCLASS* m_pCurr = nullptr;
};
