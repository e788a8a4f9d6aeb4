#pragma once

#include "gamedata/SLHotSpotStashCLASS.h"
#include "gamedata/tSLNamedCLASS.h"

class SLCursorCLASS;
class SLGameDataCLASS;

// A clickable rectangle with its cursor and a name (class 57, static
// database): what a navigation link is clicked through, and what the
// standard lists and the default hot spots hold. Reference-counted;
// single-threaded.
//
// Record after the base part:
//   tag size field
//   101  12  hot-spot stash (cursor id, then the 16-bit rectangle)
//   102  4   name id, big-endian
class SLHotSpotCLASS final : public tSLNamedCLASS<CQuorPersist> {
public:
    using tSLNamedCLASS::tSLNamedCLASS;
    SLHotSpotCLASS() = default;
    explicit SLHotSpotCLASS(const SLHotSpotStashCLASS& stash);

    static SLHotSpotCLASS* Create() { return SLNewObject<SLHotSpotCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLHotSpotClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    // Copies the source's name text into a name object of this hot spot's own
    // (through the current container) and its stash; the description stays.
    SLHotSpotCLASS& operator=(const SLHotSpotCLASS& other);
    // Names as text and stashes; descriptions and ids are not compared.
    Boolean operator==(const SLHotSpotCLASS& other) const;
    Boolean operator!=(const SLHotSpotCLASS& other) const { return !(*this == other); }
    Boolean operator>(const SLHotSpotCLASS&) const { return FALSE; }

    SLHotSpotStashCLASS& GetHotSpotStash() { return m_stash; }
    const SLRectCLASS&   GetRect() const { return m_stash.GetRect(); }
    void                 SetRect(const RectCLASS& rc);
    QuorID               GetCursorDbId() const { return m_stash.GetCursorDbId(); }
    SLCursorCLASS*       GetCursor(SLGameDataCLASS* pgd = nullptr) const { return m_stash.GetCursor(pgd); }

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    SLHotSpotStashCLASS m_stash;
};
