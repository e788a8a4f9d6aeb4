#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLHotSpotStashCLASS.h"
#include "gamedata/tSLNamedCLASS.h"

class SLAssetRefCLASS;
class SLAssetRefListCLASS;

// One element of an interface screen (class 79, static database): its
// rectangle and cursor, the asset list that gives its picture or text, a
// trigger list, its depth in the screen (0 in front .. 255) and whether it
// is transparent, and a value the title may use. Single-threaded.
//
// Record after the base part, big-endian:
//   101 12 hot-spot stash   102 4 asset-reference list id
//   103 4 trigger-list id   104 2 flags: bits 0-7 z order, bit 15 transparent
//   from format 5: 105 2 user value (signed)
class SLInterfaceItemCLASS final : public tSLTriggerOwnerCLASS<CQuorPersist> {
public:
    static constexpr USHORT usZORDER_MASK = 0x00FF;
    static constexpr USHORT usTRANSPARENT = 0x8000;

    // Null when no memory can be had within the budget.
    static SLInterfaceItemCLASS* Create() { return SLNewObject<SLInterfaceItemCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLInterfaceItemClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    SLHotSpotStashCLASS&       GetHotSpotStash() { return m_stash; }
    const SLHotSpotStashCLASS& GetHotSpotStash() const { return m_stash; }
    void                       SetHotSpotStash(const SLHotSpotStashCLASS& stash);
    QuorID                     GetAssetRefListDbId() const { return m_idAssets; }
    void                       SetAssetRefListDbId(QuorID idList);
    // The asset list with one reference, or null.
    SLAssetRefListCLASS* GetAssetRefList(SLGameDataCLASS* pgd = nullptr) const;
    // Its first asset with one reference, or null.
    SLAssetRefCLASS* GetFirstAssetRef(SLGameDataCLASS* pgd = nullptr) const;

    // The depth: the low byte of the flag word.
    ULONG GetZOrder() const { return m_usFlags & usZORDER_MASK; }
    // Keeps the low 8 bits of the depth; the transparency stays.
    void         SetZOrder(ULONG ulZOrder);
    static ULONG GetLastZOrder();
    Boolean      IsTransparent() const { return (m_usFlags & usTRANSPARENT) != 0; }
    void         SetTransparent(Boolean bTransparent);
    USHORT       GetFlagWord() const { return m_usFlags; }
    LONG         GetUserValue() const { return m_lUserValue; }
    // Marks the item changed, so the value reaches the file at the next
    // commit.
    void SetUserValue(LONG lValue);

    // "[asset name ]DB ID: <id>L: <l> T: <t> R: <r> B: <b>", through the
    // container given or the current one.
    StrNullCLASS GetDescription(SLGameDataCLASS* pgd = nullptr) const;

    // Stashes, list ids and flag words (not the user value); items have no
    // order.
    Boolean operator==(const SLInterfaceItemCLASS& other) const;
    Boolean operator>(const SLInterfaceItemCLASS&) const { return FALSE; }

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    SLHotSpotStashCLASS m_stash;
    QuorID              m_idAssets = 0;
    USHORT              m_usFlags = 0;
    LONG                m_lUserValue = 0;
};
