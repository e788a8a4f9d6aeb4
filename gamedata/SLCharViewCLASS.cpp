/*
 * Ties a character to its place in a view by holding ids, not pointers, for the character and for
 * the lists that go with it. WalkFields fixes the stored record, and the length, read and write
 * methods all run it after the base part. The setters store a value and mark the object changed,
 * while the getters that return objects look the id up in a container at each call, so nothing
 * found is cached here.
 */
#include "gamedata/SLCharViewCLASS.h"

#include "gamedata/SLCharacterCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/persist/tPersistentRef.h"

namespace {
constexpr ULONG kCharViewTagCharacter = 101;
constexpr ULONG kCharViewTagStash = 102;
constexpr ULONG kCharViewTagConversations = 103;
constexpr ULONG kCharViewTagIdeaMaps = 104;
constexpr ULONG kCharViewTagAssets = 105;
constexpr ULONG kCharViewTagTriggers = 106;
}  // namespace

template <class V, class Self>
void SLCharViewCLASS::WalkFields(V& v, Self& self)
{
    v.ULong(self.m_idCharacter, kCharViewTagCharacter);
    v.Stash(self.m_stash, kCharViewTagStash);
    v.ULong(self.m_idConversations, kCharViewTagConversations);
    v.ULong(self.m_idIdeaMaps, kCharViewTagIdeaMaps);
    v.ULong(self.m_idAssets, kCharViewTagAssets);
    // The trigger-list id is a member of the base template, but it is stored by this walk, as the
    // last field of the record.
    v.ULong(self.m_idTriggers, kCharViewTagTriggers);
}

ULONG SLCharViewCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLCharViewCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLCharViewCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

void SLCharViewCLASS::SetCharacterDbId(QuorID idCharacter)
{
    m_idCharacter = idCharacter;
    setDirty(kChanged);
}

SLCharacterCLASS* SLCharViewCLASS::GetCharacter(SLGameDataCLASS* pgd) const
{
    // The id is resolved at each call, and the text names the field for the lookup. A found
    // character comes with a reference that the caller must release.
    return qfFindWorldObject<SLCharacterCLASS>(kSLCharacterClass, m_idCharacter, pgd, "character-view character id");
}

void SLCharViewCLASS::SetHotSpotStash(const SLHotSpotStashCLASS& stash)
{
    m_stash = stash;
    setDirty(kChanged);
}

void SLCharViewCLASS::SetConversationListDbId(QuorID idList)
{
    m_idConversations = idList;
    setDirty(kChanged);
}

void SLCharViewCLASS::SetIdeaMapListDbId(QuorID idList)
{
    m_idIdeaMaps = idList;
    setDirty(kChanged);
}

void SLCharViewCLASS::SetAssetRefListDbId(QuorID idList)
{
    m_idAssets = idList;
    setDirty(kChanged);
}

StrNullCLASS SLCharViewCLASS::GetName() const
{
    // No container is passed, so the lookup uses the default. The holder releases the character on
    // both ways out.
    const tPersistentRef<SLCharacterCLASS> character(GetCharacter());
    if (character.m_pObject != nullptr)
        return character->GetName();
    // This text also appears when an id is set but no character is found for it, so it does not
    // prove that the id is 0.
    StrNullCLASS strText("No char specified (Rect ");
    strText += qfRectText(m_stash.GetRect());
    strText += ")";
    return strText;
}

Boolean SLCharViewCLASS::operator==(const SLCharViewCLASS& other) const
{
    // Lists are compared by id and not by content, so two views whose separate lists hold the same
    // entries are still unequal.
    return m_idCharacter == other.m_idCharacter && m_stash == other.m_stash &&
           m_idConversations == other.m_idConversations && m_idIdeaMaps == other.m_idIdeaMaps &&
           m_idAssets == other.m_idAssets && m_idTriggers == other.m_idTriggers;
}

SLAssetRefCLASS* SLCharViewCLASS::GetFirstAssetRef(SLGameDataCLASS* pgd) const
{
    return qfFirstAssetRef(m_idAssets, pgd, "character-view asset-list id");
}

Boolean SLCharViewCLASS::Test()
{
    SLCharViewCLASS* pCharView = new SLCharViewCLASS();
    SL_ASSERT(pCharView->GetCharacterDbId() == 0 && pCharView->GetTriggerListDbId() == 0);
    SLHotSpotStashCLASS stash;
    stash.SetRect(RectCLASS(-10, 20, 110, 220));
    pCharView->SetHotSpotStash(stash);
    // The character id is still 0 here, so the name falls back to the text with the rectangle,
    // including its negative left edge.
    SL_ASSERT(pCharView->GetName() == StrNullCLASS("No char specified (Rect L: -10 T: 20 R: 110 B: 220)"));
    const CQuorFileFormat format(8, 0x501);
    // The 32 bytes are the character id with 4, the stash with 12 and four list ids with 4 each. A
    // new field in WalkFields changes this sum.
    SL_ASSERT(pCharView->getFileLength(format) == CQuorPersist::getFileLength(format) + 32);
    pCharView->release();
    return TRUE;
}

SLConversationListCLASS* SLCharViewCLASS::GetConversationList(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLConversationListCLASS>(kSLConversationListClass, m_idConversations, pgd,
                                                      "character-view conversation-list id");
}

SLIdeaMapListCLASS* SLCharViewCLASS::GetIdeaMapList(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLIdeaMapListCLASS>(kSLIdeaMapListClass, m_idIdeaMaps, pgd,
                                                 "character-view idea-map-list id");
}
