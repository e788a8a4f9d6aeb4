#pragma once

#include <cstring>

#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLGameDataReport.h"
#include "lib/containers/SeqTypes.h"
#include "lib/core/Types.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/persist/BlobCLASS.h"

// How an element of an id store maps to the 32-bit id it stores: plain ids
// are themselves; other element types specialise this.
template <class Item>
struct tSLStoredId {
    static LONG Id(const Item& item) { return LONG(item); }
    static Item FromId(LONG id) { return Item(id); }
};

// A stored object of the dynamic database that keeps a run-time list of ids
// (e-mail lists, PDA notes, the conversation history) mirrored in a block of
// its own. The list is filled from the block on first use; every change goes
// through UpdateStore, which rewrites the block. Single-threaded.
//
// Record after the base part:
//   102 the id block (blob: block position, length); 4 bytes per element,
//       least significant first, in list order; an empty list stores an
//       empty block. Trailing bytes of a damaged block are ignored.
template <class Item, class List, LONG kClassID>
class tSLIdStoreCLASS : public CQuorPersist {
public:
    static constexpr ULONG kStoreTag = 102;

    tSLIdStoreCLASS() : m_store(this) {}

    Boolean Test() override { return TRUE; }
    LONG    getClassID() const override { return kClassID; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override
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
        m_ids.DeleteAll();
        m_bLoaded = FALSE;
    }
    void writeObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::writeObject(stream, tag);
        SLFieldWalk::Write(*this, stream);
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

    // The run-time list, read from the block on first use.
    List& GetStashList()
    {
        m_Load();
        return m_ids;
    }
    // Rewrites the block from the list.
    void UpdateStore()
    {
        m_Load();
        const ULONG ulCount = m_ids.GetCount();
        if (ulCount == 0) {
            m_store.SetBlobData(nullptr, 0);
            return;
        }
        BYTE* pBytes = static_cast<BYTE*>(BlobCLASS::AllocBuffer(LONG(ulCount * 4)));
        if (pBytes == nullptr)
            return;
        BYTE* pOut = pBytes;
        for (SeqPos pos = m_ids.GetFirstPos(); pos != m_ids.NullPos(); pos = m_ids.GetNextPos(pos)) {
            const ULONG ulId = ULONG(tSLStoredId<Item>::Id(m_ids.GetAtPos(pos)));
            for (int i = 0; i < 4; ++i)
                *pOut++ = BYTE(ulId >> (8 * i));
        }
        m_store.SetBlobData(pBytes, LONG(ulCount * 4));
    }
    // The bytes of the block as stored (read on first use); null when empty.
    const BYTE* GetStoreBytes() { return static_cast<const BYTE*>(m_Bytes()); }
    LONG        GetStoreSize() const { return m_store.GetBlobSize(); }

    // Same count, equal ids pairwise.
    Boolean operator==(tSLIdStoreCLASS& other)
    {
        List& mine = GetStashList();
        List& theirs = other.GetStashList();
        if (mine.GetCount() != theirs.GetCount())
            return FALSE;
        SeqPos b = theirs.GetFirstPos();
        for (SeqPos a = mine.GetFirstPos(); a != mine.NullPos(); a = mine.GetNextPos(a), b = theirs.GetNextPos(b))
            if (tSLStoredId<Item>::Id(mine.GetAtPos(a)) != tSLStoredId<Item>::Id(theirs.GetAtPos(b)))
                return FALSE;
        return TRUE;
    }
    Boolean operator>(const tSLIdStoreCLASS&) const { return FALSE; }

protected:
    List m_ids;

private:
    friend class SLFieldWalk;

    template <class V, class Self>
    static void WalkFields(V& v, Self& self)
    {
        v.Blob(self.m_store, kStoreTag);
    }

    // The block's bytes; a block the file cannot give is reported and reads
    // as empty.
    const void* m_Bytes()
    {
        try {
            return m_store.GetBlobData();
        } catch (const CQuorError&) {
            qfReportBadGameData(this->getClassID(), "id-list block", m_store.GetBlobSize(), "a stored id list lies inside its file");
            return nullptr;
        }
    }
    void m_Load()
    {
        if (m_bLoaded)
            return;
        m_bLoaded = TRUE;
        const BYTE* pBytes = static_cast<const BYTE*>(m_Bytes());
        if (pBytes == nullptr)
            return;
        const ULONG ulCount = ULONG(m_store.GetBlobSize()) / 4;
        for (ULONG i = 0; i < ulCount; ++i) {
            const BYTE* p = pBytes + i * 4;
            const ULONG ulId = ULONG(p[0]) | (ULONG(p[1]) << 8) | (ULONG(p[2]) << 16) | (ULONG(p[3]) << 24);
            m_ids.Add(tSLStoredId<Item>::FromId(LONG(ulId)));
        }
    }

    BlobCLASS m_store;
    Boolean   m_bLoaded = TRUE;
};
