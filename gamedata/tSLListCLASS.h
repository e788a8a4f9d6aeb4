#pragma once

#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/persist/tStashList.h"

// A game-data list class: a stored object whose only field is an ordered
// list of other stored objects of class T, held by ID and never owned
// (the trigger, nav, explorable, character-view, conversation, idea-map,
// hot-spot, asset-reference, action and standard-action lists). The list
// lives in the database of its own class; elements compare by object ID
// and have no order. Made by the list class's Create or by the registry
// when read; counted. Single-threaded.
//
// Record after the base part:
//   101 the list's part reference (ID list, class 11)
template <class T, LONG kClassID>
class tSLListCLASS : public CQuorPersist {
public:
    static constexpr ULONG kListTag = 101;

    tSLListCLASS() : m_list(this, TRUE) {}

    Boolean Test() override { return m_list.Test(); }
    LONG    getClassID() const override { return kClassID; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override
    {
        return CQuorPersist::getFileLength(format) + m_list.GetPartRef().getFileLength(format);
    }
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override
    {
        const Boolean part = m_list.GetPartRef().commitTarget(stream, force, relocate, deep);
        return CQuorPersist::commit(stream, force, relocate, deep) || part;
    }
    void readObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::readObject(stream, tag);
        m_list.DeleteIterator();
        m_list.GetPartRef().readObject(stream, kListTag);
    }
    void writeObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::writeObject(stream, tag);
        m_list.GetPartRef().writeObject(stream, kListTag);
    }
    Boolean replaceChild(CQuorPersist* oldChild, CQuorPersist* newChild) override
    {
        return m_list.GetPartRef().replaceTarget(oldChild, newChild);
    }
    void allocateFileSpace() override
    {
        CQuorPersist::allocateFileSpace();
        m_list.GetPartRef().allocateTarget();
    }
    void freeFileSpace() override
    {
        CQuorPersist::freeFileSpace();
        m_list.GetPartRef().freeTarget();
    }
    Boolean canPurge() const override
    {
        const CQuorNode* target = m_list.GetPartRef().getCachedTarget();
        return (target == nullptr || target->canPurge()) && CQuorPersist::canPurge();
    }
    Boolean purgeObject(LLONG& request) override
    {
        if (!m_list.GetPartRef().purge(request))
            return FALSE;
        return CQuorPersist::purgeObject(request);
    }

    tStashList<T>&       GetStashList() { return m_list; }
    const tStashList<T>& GetStashList() const { return m_list; }

protected:
    tStashList<T> m_list;
};
