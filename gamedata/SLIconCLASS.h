#pragma once

#include "gamedata/tSLNamedCLASS.h"

class SLAssetRefCLASS;
class SLAssetRefListCLASS;
class SLCursorCLASS;

// What the five icon kinds share (static database): a name object, three
// asset lists of their own, the cursor shown over the icon, the cursor of
// the icon as the selected tool, and a trigger list, all by id. Abstract;
// reference-counted; single-threaded.
//
// Record after the base part, 4 bytes each, big-endian, in this order:
//   tag field
//   101 name id
//   102 asset-reference list 1 id (class 54)
//   103 asset-reference list 2 id
//   104 icon rollover cursor id (class 61)
//   105 asset-reference list 3 id
//   106 trigger-list id (class 82)
//   107 rollover cursor id (class 61), only from game-data format 4 on
class SLIconCLASS : public tSLTriggerOwnerCLASS<tSLNamedCLASS<CQuorPersist>> {
public:
    static constexpr ULONG Tag_IconRolloverCursorId = 104;
    static constexpr ULONG Tag_RolloverCursorId = 107;

    using tSLTriggerOwnerCLASS::tSLTriggerOwnerCLASS;

    Boolean Test() override { return TRUE; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    QuorID GetAssetRefList1DbId() const { return m_idAssets1; }
    QuorID GetAssetRefList2DbId() const { return m_idAssets2; }
    QuorID GetAssetRefList3DbId() const { return m_idAssets3; }
    void   SetAssetRefList1DbId(QuorID idList);
    void   SetAssetRefList2DbId(QuorID idList);
    void   SetAssetRefList3DbId(QuorID idList);
    // Each list (class 54) with one reference, or null.
    SLAssetRefListCLASS* GetAssetRefList1(SLGameDataCLASS* pgd = nullptr) const;
    SLAssetRefListCLASS* GetAssetRefList2(SLGameDataCLASS* pgd = nullptr) const;
    SLAssetRefListCLASS* GetAssetRefList3(SLGameDataCLASS* pgd = nullptr) const;
    // The first asset of each list with one reference, or null.
    SLAssetRefCLASS* GetFirstAssetRef1(SLGameDataCLASS* pgd = nullptr) const;
    SLAssetRefCLASS* GetFirstAssetRef2(SLGameDataCLASS* pgd = nullptr) const;
    SLAssetRefCLASS* GetFirstAssetRef3(SLGameDataCLASS* pgd = nullptr) const;

    QuorID GetIconRolloverCursorDbId() const { return m_idIconRollover; }
    void   SetIconRolloverCursorDbId(QuorID idCursor);
    // The cursor under tag 104 with one reference, or null.
    SLCursorCLASS* GetIconRolloverCursor(SLGameDataCLASS* pgd = nullptr) const;
    QuorID         GetRolloverCursorDbId() const { return m_idRollover; }
    void           SetRolloverCursorDbId(QuorID idCursor);
    // The cursor under tag 107 with one reference, or null.
    SLCursorCLASS* GetRolloverCursor(SLGameDataCLASS* pgd = nullptr) const;

protected:
    // The checks every kind's self-test runs.
    static Boolean TestIcon(SLIconCLASS& icon);

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    QuorID m_idAssets1 = 0;
    QuorID m_idAssets2 = 0;
    QuorID m_idIconRollover = 0;
    QuorID m_idRollover = 0;
    QuorID m_idAssets3 = 0;
};

// One icon kind: the icon under its own class id. The kinds differ in
// nothing else.
template <LONG kClassId>
class tSLIconKindCLASS final : public SLIconCLASS {
public:
    tSLIconKindCLASS() = default;
    // The name object is made in the current container.
    tSLIconKindCLASS(const StrCLASS& strName, const StrCLASS& strDescription)
        : SLIconCLASS(strName, strDescription, nullptr)
    {
    }

    static tSLIconKindCLASS* Create() { return SLNewObject<tSLIconKindCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kClassId; }
};

using SLActionIconCLASS = tSLIconKindCLASS<kSLActionIconClass>;
using SLEmotionIconCLASS = tSLIconKindCLASS<kSLEmotionIconClass>;
using SLEvidenceIconCLASS = tSLIconKindCLASS<kSLEvidenceIconClass>;
using SLIdeaIconCLASS = tSLIconKindCLASS<kSLIdeaIconClass>;
using SLInventoryCLASS = tSLIconKindCLASS<kSLInventoryClass>;

extern template class tSLIconKindCLASS<kSLActionIconClass>;
extern template class tSLIconKindCLASS<kSLEmotionIconClass>;
extern template class tSLIconKindCLASS<kSLEvidenceIconClass>;
extern template class tSLIconKindCLASS<kSLIdeaIconClass>;
extern template class tSLIconKindCLASS<kSLInventoryClass>;
