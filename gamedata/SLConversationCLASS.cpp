/*
 * Stores a conversation's name, triggers, four asset lists and history flag, with a record that
 * grew over several formats. WalkFields decides by format number which fields exist, and the
 * length, read and write methods all follow it. Objects from formats without the history flag get
 * their value in reformat. The asset lists are reached by tag, which ListIndex turns into an array
 * position, and the owning character view is held in memory only.
 */
#include "gamedata/SLConversationCLASS.h"

#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLGameFormat.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kConversationTagName = 101;
constexpr ULONG kConversationTagTriggers = 106;
constexpr ULONG kConversationTagHistory = 107;
// The formats that added lists 2 and 4, and the history flag.
constexpr ULONG kMoreListsFormat = 3;
constexpr ULONG kHistoryFormat = 4;

// Index of a list tag (102-105) into the list ids, or -1.
int ListIndex(ULONG ulTag)
{
    // Tag 102 gives 0 and 105 gives 3, while 106, the trigger tag, lies outside the range and
    // gives -1.
    return ulTag >= SLConversationCLASS::Tag_AssetRefList1 && ulTag <= SLConversationCLASS::Tag_AssetRefList4
               ? int(ulTag - SLConversationCLASS::Tag_AssetRefList1)
               : -1;
}
}  // namespace

SLConversationCLASS::SLConversationCLASS(const StrCLASS& strName, const StrCLASS& strDescription, SLGameDataCLASS* pgd)
{
    SetName(strName, pgd);
    SetDescription(strDescription, pgd);
}

SLConversationCLASS::~SLConversationCLASS()
{
    // Setting null gives back the reference held on the owning view, if there is one.
    SetOwnerCharView(nullptr);
}

SLConversationCLASS* SLConversationCLASS::Create()
{
    return SLNewObject<SLConversationCLASS>();
}

SLConversationListCLASS* SLConversationListCLASS::Create()
{
    return SLNewObject<SLConversationListCLASS>();
}

template <class V, class Self>
void SLConversationCLASS::WalkFields(V& v, Self& self)
{
    v.ULong(self.m_idName, kConversationTagName);
    // Lists 1 and 3 come first and lists 2 and 4 follow the triggers, because the later pair is
    // present only from format 3 on. The order is that of the stored record, so sorting these
    // lines by tag would change the layout.
    v.ULong(self.m_aidAssets[0], Tag_AssetRefList1);
    v.ULong(self.m_aidAssets[2], Tag_AssetRefList3);
    v.ULong(self.m_idTriggers, kConversationTagTriggers);
    if (v.Format() >= kMoreListsFormat) {
        v.ULong(self.m_aidAssets[1], Tag_AssetRefList2);
        v.ULong(self.m_aidAssets[3], Tag_AssetRefList4);
    }
    // Held as 1 so that IsKeptInHistory agrees.
    if (v.Format() >= kHistoryFormat)
        v.Flag(self.m_byKeptInHistory, kConversationTagHistory);
}

ULONG SLConversationCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLConversationCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLConversationCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

ULONG SLConversationCLASS::reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat)
{
    const ULONG ulResult = tSLTriggerOwnerCLASS::reformat(oldFormat, newFormat);
    // Records older than format 4 carry no history flag, so such a conversation is set to be kept.
    // Marking it changed lets the new value be written. From format 4 on the stored flag is left
    // alone.
    if (SLFormatNumber(&oldFormat) < kHistoryFormat) {
        m_byKeptInHistory = 1;
        setDirty(kChanged);
    }
    return ulResult;
}

QuorID SLConversationCLASS::GetAssetRefListDbId(ULONG ulTag) const
{
    const int i = ListIndex(ulTag);
    // An unknown tag gives 0, the same answer as a list that was never set.
    return i < 0 ? 0 : m_aidAssets[i];
}

void SLConversationCLASS::SetAssetRefListDbId(QuorID idList, ULONG ulTag)
{
    const int i = ListIndex(ulTag);
    // An unknown tag changes nothing and does not mark the conversation changed.
    if (i < 0)
        return;
    m_aidAssets[i] = idList;
    setDirty(kChanged);
}

SLAssetRefListCLASS* SLConversationCLASS::GetAssetRefList(ULONG ulTag, SLGameDataCLASS* pgd) const
{
    return qfFindAssetRefList(GetAssetRefListDbId(ulTag), pgd, "conversation asset-list id");
}

SLAssetRefCLASS* SLConversationCLASS::GetFirstAssetRef(ULONG ulTag, SLGameDataCLASS* pgd) const
{
    return qfFirstAssetRef(GetAssetRefListDbId(ulTag), pgd, "conversation asset-list id");
}

void SLConversationCLASS::SetKeptInHistory(Boolean bKept)
{
    // The byte is brought to exactly 0 or 1, since IsKeptInHistory does not accept other non-zero
    // values such as 0xFF.
    m_byKeptInHistory = bKept ? 1 : 0;
    setDirty(kChanged);
}

void SLConversationCLASS::SetOwnerCharView(SLCharViewCLASS* pCharView)
{
    // The conversation keeps a counted reference to the view. The owner is not part of the stored
    // record, so it is not marked changed here.
    qfHoldRef(m_pOwnerCharView, pCharView);
}

Boolean SLConversationCLASS::operator==(const SLConversationCLASS& other) const
{
    for (int i = 0; i < 4; ++i)
        if (m_aidAssets[i] != other.m_aidAssets[i])
            return FALSE;
    // Names are compared through GetName and not by id, so separate name objects do not by
    // themselves make two conversations unequal. The owning view is left out.
    return m_idTriggers == other.m_idTriggers && m_byKeptInHistory == other.m_byKeptInHistory &&
           GetName() == other.GetName();
}

Boolean SLConversationCLASS::Test()
{
    SLConversationCLASS* pConversation = Create();
    if (pConversation == nullptr)
        return FALSE;
    SL_ASSERT(pConversation->IsKeptInHistory() && pConversation->GetAssetRefListDbId(Tag_AssetRefList4) == 0);
    pConversation->SetAssetRefList4DbId(300);
    SL_ASSERT(pConversation->GetAssetRefList4DbId() == 300 && pConversation->GetAssetRefListDbId(106) == 0);
    // This sets the raw byte, past the 0-or-1 rule of SetKeptInHistory, and shows that 0xFF does
    // not count as kept.
    pConversation->SetHistoryFlagByte(0xFF);
    SL_ASSERT(!pConversation->IsKeptInHistory());
    const CQuorFileFormat format2(2, 0x501);
    const CQuorFileFormat format4(4, 0x501);
    // Format 2 has the name, lists 1 and 3 and the triggers, 4 fields of 4 bytes. Format 4 adds
    // lists 2 and 4 with 8 bytes and the flag with 1, which makes 25.
    SL_ASSERT(pConversation->getFileLength(format2) == CQuorPersist::getFileLength(format2) + 16);
    SL_ASSERT(pConversation->getFileLength(format4) == CQuorPersist::getFileLength(format4) + 25);
    pConversation->release();
    return TRUE;
}
