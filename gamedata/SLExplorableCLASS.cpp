/*
 * Stores and describes a region made of a hot-spot stash and a trigger-list id. One field list,
 * WalkFields, serves measuring, reading and writing through SLFieldWalk, so the three cannot
 * disagree about order or size. Each of these operations handles the base part first and then the
 * walked fields.
 */
#include "gamedata/SLExplorableCLASS.h"

#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLFieldWalk.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/persist/tPersistentRef.h"

namespace {
constexpr ULONG kExplorableTagStash = 101;
constexpr ULONG kExplorableTagTriggers = 102;
}  // namespace

// The order of the calls is the stored order; swapping, adding or dropping one changes the record
// layout for reading and writing alike.
template <class V, class Self>
void SLExplorableCLASS::WalkFields(V& v, Self& self)
{
    v.Stash(self.m_stash, kExplorableTagStash);
    v.ULong(self.m_idTriggers, kExplorableTagTriggers);
}

ULONG SLExplorableCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLExplorableCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLExplorableCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

void SLExplorableCLASS::SetHotSpotStash(const SLHotSpotStashCLASS& stash)
{
    m_stash = stash;
    // Needed because the assignment to the member does not itself mark the record as changed.
    setDirty(kChanged);
}

StrNullCLASS SLExplorableCLASS::GetName() const
{
    StrNullCLASS                        strText;
    const tPersistentRef<SLCursorCLASS> cursor(m_stash.GetCursor());
    // Without a cursor the name part stays empty, so the result begins with the space before the
    // bracket.
    if (cursor.m_pObject != nullptr)
        strText = cursor->GetName();
    strText += " (Rect: ";
    strText += qfRectText(m_stash.GetRect());
    strText += ")";
    return strText;
}

Boolean SLExplorableCLASS::operator==(const SLExplorableCLASS& other) const
{
    return m_stash == other.m_stash && m_idTriggers == other.m_idTriggers;
}

Boolean SLExplorableCLASS::Test()
{
    SLExplorableCLASS* pExplorable = new SLExplorableCLASS();
    SL_ASSERT(pExplorable->GetTriggerListDbId() == 0);
    SLHotSpotStashCLASS stash;
    stash.SetRect(RectCLASS(300, 310, 400, 410));
    pExplorable->SetHotSpotStash(stash);
    SL_ASSERT(pExplorable->GetName() == StrNullCLASS(" (Rect: L: 300 T: 310 R: 400 B: 410)"));
    const CQuorFileFormat format(8, 0x501);
    // The 16 bytes are the 12 of the stash plus the 4 of the trigger-list id.
    SL_ASSERT(pExplorable->getFileLength(format) == CQuorPersist::getFileLength(format) + 16);
    pExplorable->release();
    return TRUE;
}
