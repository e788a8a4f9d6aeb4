#pragma once

#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLGameFormat.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/persist/tStashList.h"

// A stored object whose first field is an ordered list of other stored
// objects of class T, held by ID and never owned: the list's part reference
// (ID list, class 11) is stored under tag 101 right after the base part,
// and the object's record operations carry it along. Owners that add fields
// of their own (title, node, location, view point) read and write them after
// this class's record operations. Elements compare by object ID and have no
// order. Counted. Single-threaded.
template <class T>
class tSLListOwnerCLASS : public CQuorPersist {
public:
    static constexpr ULONG kListTag = 101;

    tSLListOwnerCLASS() : m_list(this, TRUE) {}

    ULONG getFileLength(const CQuorFileFormat& format) const override
    {
        return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
    }
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override
    {
        return SLFieldWalk::Commit(*this, stream, force, relocate, deep,
                                   [&] { return CQuorPersist::commit(stream, force, relocate, deep); });
    }
    void readObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::readObject(stream, tag);
        SLFieldWalk::Read(*this, stream);
    }
    void writeObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::writeObject(stream, tag);
        SLFieldWalk::Write(*this, stream);
    }
    Boolean replaceChild(CQuorPersist* oldChild, CQuorPersist* newChild) override
    {
        return m_list.GetPartRef().replaceTarget(oldChild, newChild);
    }
    void allocateFileSpace() override
    {
        CQuorPersist::allocateFileSpace();
        SLFieldWalk::Allocate(*this);
    }
    void freeFileSpace() override
    {
        CQuorPersist::freeFileSpace();
        SLFieldWalk::Free(*this);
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
    // TRUE when both lists hold the same ids in the same order. Reading an id
    // may load the list's index, which changes nothing a caller sees.
    Boolean ListEquals(const tSLListOwnerCLASS& other) const
    {
        auto&      mine = const_cast<CQuorPartRef&>(m_list.GetPartRef());
        auto&      theirs = const_cast<CQuorPartRef&>(other.m_list.GetPartRef());
        const LONG count = mine.getListCount();
        if (count != theirs.getListCount())
            return FALSE;
        for (LONG i = 0; i < count; ++i)
            if (mine.getIDAt(i) != theirs.getIDAt(i))
                return FALSE;
        return TRUE;
    }
    // Whether a record of the game-data format holds the list (every format
    // but the title's first).
    virtual Boolean HasList(ULONG /*ulFormat*/) const { return TRUE; }

    tStashList<T> m_list;

private:
    friend class SLFieldWalk;

    template <class V, class Self>
    static void WalkFields(V& v, Self& self)
    {
        if (self.HasList(v.Format()))
            v.Part(self.m_list, kListTag);
    }
};

// A game-data list class: a stored object whose only field is the list (the
// trigger, nav, explorable, character-view, conversation, idea-map,
// hot-spot, asset-reference, action and standard-action lists). The list
// lives in the database of its own class. Made by the list class's Create
// or by the registry when read.
//
// Record after the base part:
//   101 the list's part reference (ID list, class 11)
template <class T, LONG kClassID>
class tSLListCLASS : public tSLListOwnerCLASS<T> {
public:
    Boolean Test() override { return this->m_list.Test(); }
    LONG    getClassID() const override { return kClassID; }
};
