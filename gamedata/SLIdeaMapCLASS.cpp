/*
 * Pairs an idea icon with a conversation by storing their two ids. The ids pass through one field
 * walk for length, reading and writing, and are turned into objects when a getter is called.
 * Setters mark the map changed but do not check that the id exists.
 */
#include "gamedata/SLIdeaMapCLASS.h"

#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kIdeaMapTagIdeaIcon = 101;
constexpr ULONG kIdeaMapTagConversation = 102;
}  // namespace

template <class V, class Self>
void SLIdeaMapCLASS::WalkFields(V& v, Self& self)
{
    // Both fields are present in every format, so the part after the base is 8 bytes long.
    // Changing this order changes the stored record.
    v.ULong(self.m_idIdeaIcon, kIdeaMapTagIdeaIcon);
    v.ULong(self.m_idConversation, kIdeaMapTagConversation);
}

ULONG SLIdeaMapCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLIdeaMapCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLIdeaMapCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

void SLIdeaMapCLASS::SetIdeaIconDbId(QuorID id)
{
    m_idIdeaIcon = id;
    setDirty(kChanged);
}

void SLIdeaMapCLASS::SetConversationDbId(QuorID id)
{
    m_idConversation = id;
    setDirty(kChanged);
}

SLIdeaIconCLASS* SLIdeaMapCLASS::GetIdeaIcon(SLGameDataCLASS* pgd) const
{
    // A map keeps no pointer to the icon, so each call is a new lookup whose reference the caller
    // must release.
    return qfFindWorldObject<SLIdeaIconCLASS>(kSLIdeaIconClass, m_idIdeaIcon, pgd, "idea-map idea-icon id");
}

SLConversationCLASS* SLIdeaMapCLASS::GetConversation(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLConversationCLASS>(kSLConversationClass, m_idConversation, pgd,
                                                  "idea-map conversation id");
}

Boolean SLIdeaMapCLASS::Test()
{
    SLIdeaMapCLASS* pMap = Create();
    if (pMap == nullptr)
        return FALSE;
    SLIdeaMapCLASS* pOther = Create();
    if (pOther == nullptr) {
        // The first map already exists when the second cannot be made, so it is released before
        // leaving.
        pMap->release();
        return FALSE;
    }
    SL_ASSERT(pMap->GetIdeaIconDbId() == 0 && pMap->GetConversationDbId() == 0 && *pMap == *pOther);
    // The numbers are arbitrary: the test compares ids and never looks them up.
    pMap->SetIdeaIconDbId(300);
    pMap->SetConversationDbId(301);
    // With 300 and 301 against 0 and 0 the maps are unequal, yet neither is greater, because maps
    // have no order.
    SL_ASSERT(!(*pMap == *pOther) && !(*pMap > *pOther));
    const CQuorFileFormat format(8, 0x501);
    SL_ASSERT(pMap->getFileLength(format) == CQuorPersist::getFileLength(format) + 8);
    pOther->release();
    pMap->release();
    return TRUE;
}
