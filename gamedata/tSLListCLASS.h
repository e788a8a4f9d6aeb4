#pragma once

#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/persist/tStashList.h"

// A stored object whose first member is an ordered list of other stored
// objects of type T (the title's nodes, a node's locations, a view's links):
// the list's part reference is stored under tag 101 right after the base
// part, and the object's record operations carry it along. The list holds
// ids in order and owns neither its elements nor its owner.
// Reference-counted; single-threaded.
template <class T>
class tSLListOwnerCLASS : public CQuorPersist {
public:
    static constexpr ULONG ulTAG_LIST = 101;

    tSLListOwnerCLASS() : m_list(this, TRUE) {}

    ULONG getFileLength(const CQuorFileFormat& format) const override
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
        ReadList(stream);
    }
    void writeObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::writeObject(stream, tag);
        WriteList(stream);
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
    void ReadList(CQuorStream& stream)
    {
        m_list.DeleteIterator();
        m_list.GetPartRef().readObject(stream, ulTAG_LIST);
    }
    void WriteList(CQuorStream& stream) { m_list.GetPartRef().writeObject(stream, ulTAG_LIST); }
    // The list's stored length in a format (0 where the record has none).
    ULONG ListLength(const CQuorFileFormat& format) const { return m_list.GetPartRef().getFileLength(format); }

    tStashList<T> m_list;
};

// A game-data list class: nothing but the list, under its own class id.
template <class T, LONG kClassId>
class tSLListCLASS : public tSLListOwnerCLASS<T> {
public:
    Boolean Test() override { return TRUE; }
    LONG    getClassID() const override { return kClassId; }
};
