#pragma once

#include "gamedata/SLHotSpotStashCLASS.h"
#include "gamedata/tSLNamedCLASS.h"

class SLAssetRefCLASS;
class SLAssetRefListCLASS;
class SLCharacterCLASS;
class SLConversationListCLASS;
class SLIdeaMapListCLASS;

// A character placed in one view (class 45, static database): the character,
// the clickable rectangle with its cursor, and the ids of its conversation,
// idea-map, asset and trigger lists, which belong to it alone.
// Reference-counted; single-threaded.
//
// Record after the base part, big-endian:
//   tag size field
//   101  4   character id (class 44)
//   102  12  hot-spot stash
//   103  4   conversation list id (class 50)
//   104  4   idea-map list id (class 77)
//   105  4   asset-reference list id (class 54)
//   106  4   trigger-list id (class 82)
class SLCharViewCLASS final : public tSLTriggerOwnerCLASS<CQuorPersist> {
public:
    static SLCharViewCLASS* Create() { return SLNewObject<SLCharViewCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLCharViewClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    QuorID GetCharacterDbId() const { return m_idCharacter; }
    void   SetCharacterDbId(QuorID idCharacter);
    // The character (class 44) with one reference, or null.
    SLCharacterCLASS*    GetCharacter(SLGameDataCLASS* pgd = nullptr) const;
    SLHotSpotStashCLASS& GetHotSpotStash() { return m_stash; }
    // Copies the rectangle and cursor id and marks the view changed.
    void SetHotSpotStash(const SLHotSpotStashCLASS& stash);

    QuorID GetConversationListDbId() const { return m_idConversations; }
    void   SetConversationListDbId(QuorID idList);
    // The conversation list (class 50) with one reference, or null.
    SLConversationListCLASS* GetConversationList(SLGameDataCLASS* pgd = nullptr) const;
    QuorID                   GetIdeaMapListDbId() const { return m_idIdeaMaps; }
    void                     SetIdeaMapListDbId(QuorID idList);
    // The idea-map list (class 77) with one reference, or null.
    SLIdeaMapListCLASS* GetIdeaMapList(SLGameDataCLASS* pgd = nullptr) const;
    QuorID              GetAssetRefListDbId() const { return m_idAssets; }
    void                SetAssetRefListDbId(QuorID idList);
    // The first asset of the asset list with one reference, or null.
    SLAssetRefCLASS* GetFirstAssetRef(SLGameDataCLASS* pgd = nullptr) const;

    // The character's name, or "No char specified (Rect L: .. T: .. R: ..
    // B: ..)" without a character, through the current container.
    StrNullCLASS GetName() const;

    // Characters, stashes and the four list ids; character views have no
    // order.
    Boolean operator==(const SLCharViewCLASS& other) const;
    Boolean operator>(const SLCharViewCLASS&) const { return FALSE; }

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    QuorID              m_idCharacter = 0;
    SLHotSpotStashCLASS m_stash;
    QuorID              m_idConversations = 0;
    QuorID              m_idIdeaMaps = 0;
    QuorID              m_idAssets = 0;
};
