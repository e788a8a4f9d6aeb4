#pragma once

#include "gamedata/SLHotSpotStashCLASS.h"
#include "gamedata/tSLNamedCLASS.h"

// A region of a view that the player can examine (class 55, static
// database): the rectangle with its cursor and the trigger list.
// Reference-counted; single-threaded.
//
// Record after the base part, big-endian:
//   tag size field
//   101  12  hot-spot stash
//   102  4   trigger-list id (class 82)
class SLExplorableCLASS final : public tSLTriggerOwnerCLASS<CQuorPersist> {
public:
    static SLExplorableCLASS* Create() { return SLNewObject<SLExplorableCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLExplorableClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    SLHotSpotStashCLASS& GetHotSpotStash() { return m_stash; }
    // Copies the rectangle and cursor id and marks the explorable changed.
    void SetHotSpotStash(const SLHotSpotStashCLASS& stash);

    // The cursor's name (when there is one) and " (Rect: L: .. T: .. R: ..
    // B: ..)", through the current container.
    StrNullCLASS GetName() const;

    // Stashes and trigger lists; explorables have no order.
    Boolean operator==(const SLExplorableCLASS& other) const;
    Boolean operator>(const SLExplorableCLASS&) const { return FALSE; }

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    SLHotSpotStashCLASS m_stash;
};
