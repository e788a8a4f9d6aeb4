#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/tSLNamedCLASS.h"

class SLAssetRefCLASS;
class SLAssetRefListCLASS;
class SLCharViewCLASS;

// One exchange the player can hold with a character (class 49, static
// database): its name object, four asset-reference lists (tags 102-105:
// played on start, first in every hearing, after it on a first hearing,
// repeated hearings and stock replies), a trigger list and whether hearing
// it is recorded in the history. The lists belong to the conversation
// alone. Single-threaded.
//
// Record after the base part, big-endian:
//   101 4 name id   102 4 list 1   104 4 list 3   106 4 trigger list
//   from format 3: 103 4 list 2, 105 4 list 4
//   from format 4: 107 1 history flag (0x00 / 0xFF; any non-zero reads TRUE)
class SLConversationCLASS final : public tSLTriggerOwnerCLASS<tSLNamedCLASS<CQuorPersist>> {
public:
    static constexpr ULONG Tag_AssetRefList1 = 102;
    static constexpr ULONG Tag_AssetRefList2 = 103;
    static constexpr ULONG Tag_AssetRefList3 = 104;
    static constexpr ULONG Tag_AssetRefList4 = 105;

    SLConversationCLASS() = default;
    // Named through a name object of the container (the current one when
    // null); none is made without a container.
    SLConversationCLASS(const StrCLASS& strName, const StrCLASS& strDescription, SLGameDataCLASS* pgd = nullptr);
    ~SLConversationCLASS() override;

    // Null when no memory can be had within the budget.
    static SLConversationCLASS* Create();

    Boolean Test() override;
    LONG    getClassID() const override { return kSLConversationClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    // A record of a format before 4 had no flag: it reads as kept.
    ULONG reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat) override;

    // The list ids by tag (102-105); 0 for any other tag.
    QuorID GetAssetRefListDbId(ULONG ulTag) const;
    // Stores the id under the tag (102-105; any other tag changes nothing).
    void   SetAssetRefListDbId(QuorID idList, ULONG ulTag);
    QuorID GetAssetRefList1DbId() const { return m_aidAssets[0]; }
    QuorID GetAssetRefList2DbId() const { return m_aidAssets[1]; }
    QuorID GetAssetRefList3DbId() const { return m_aidAssets[2]; }
    QuorID GetAssetRefList4DbId() const { return m_aidAssets[3]; }
    void   SetAssetRefList1DbId(QuorID idList) { SetAssetRefListDbId(idList, Tag_AssetRefList1); }
    void   SetAssetRefList2DbId(QuorID idList) { SetAssetRefListDbId(idList, Tag_AssetRefList2); }
    void   SetAssetRefList3DbId(QuorID idList) { SetAssetRefListDbId(idList, Tag_AssetRefList3); }
    void   SetAssetRefList4DbId(QuorID idList) { SetAssetRefListDbId(idList, Tag_AssetRefList4); }
    // The list under the tag with one reference, or null.
    SLAssetRefListCLASS* GetAssetRefList(ULONG ulTag, SLGameDataCLASS* pgd = nullptr) const;
    // The first asset of the list under the tag with one reference; null
    // when the list is missing or empty.
    SLAssetRefCLASS* GetFirstAssetRef(ULONG ulTag, SLGameDataCLASS* pgd = nullptr) const;

    // TRUE only for the flag byte 1.
    Boolean IsKeptInHistory() const { return m_byKeptInHistory == 1; }
    // Stores the flag and marks the conversation changed, so the change
    // reaches the file at the next commit.
    void SetKeptInHistory(Boolean bKept);
    // The flag byte as held (1 for TRUE after reading or setting).
    BYTE GetHistoryFlagByte() const { return m_byKeptInHistory; }
    void SetHistoryFlagByte(BYTE byFlag) { m_byKeptInHistory = byFlag; }

    // The character view that offers the conversation, held while the
    // engine runs it; null when unknown.
    SLCharViewCLASS* GetOwnerCharView() const { return m_pOwnerCharView; }
    void             SetOwnerCharView(SLCharViewCLASS* pCharView);

    // Names, list ids, trigger lists and flags; conversations have no order.
    Boolean operator==(const SLConversationCLASS& other) const;
    Boolean operator>(const SLConversationCLASS&) const { return FALSE; }

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    QuorID           m_aidAssets[4] = {0, 0, 0, 0};
    BYTE             m_byKeptInHistory = 1;
    SLCharViewCLASS* m_pOwnerCharView = nullptr;
};
