/*
 * Keeps a hot spot's record, copying and comparison in step with the stash it embeds. One field
 * walk, stash first and name id second, yields the length, the reading and the writing, so the
 * three cannot disagree on order. The stash does not report its own changes, so the methods here
 * that alter it mark the hot spot changed.
 */
#include "gamedata/SLHotSpotCLASS.h"

#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kHotSpotTagStash = 101;
constexpr ULONG kHotSpotTagName = 102;
}  // namespace

SLHotSpotCLASS::SLHotSpotCLASS(const SLHotSpotStashCLASS& stash) : m_stash(stash) {}

template <class V, class Self>
void SLHotSpotCLASS::WalkFields(V& v, Self& self)
{
    v.Stash(self.m_stash, kHotSpotTagStash);
    v.ULong(self.m_idName, kHotSpotTagName);
}

ULONG SLHotSpotCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLHotSpotCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLHotSpotCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

SLHotSpotCLASS& SLHotSpotCLASS::operator=(const SLHotSpotCLASS& other)
{
    if (this == &other)
        return *this;
    // Taken as text, not as an id, so the two hot spots do not end up sharing one name object.
    const StrNullCLASS strName = other.GetName();
    // Without a current container the name step is skipped: this hot spot keeps its old name but
    // still takes the stash.
    if (SLGameDataCLASS::GetCurrent() != nullptr)
        SetName(strName);
    m_stash = other.m_stash;
    setDirty(kChanged);
    return *this;
}

Boolean SLHotSpotCLASS::operator==(const SLHotSpotCLASS& other) const
{
    return GetName() == other.GetName() && m_stash == other.m_stash;
}

void SLHotSpotCLASS::SetRect(const RectCLASS& rc)
{
    m_stash.SetRect(rc);
    setDirty(kChanged);
}

Boolean SLHotSpotCLASS::Test()
{
    SLHotSpotCLASS* pHotSpot = new SLHotSpotCLASS();
    SL_ASSERT(pHotSpot->GetNameDbId() == 0 && pHotSpot->GetCursorDbId() == 0);
    SL_ASSERT(pHotSpot->GetRect() == RectCLASS(0, 0, 0, 0));
    const CQuorFileFormat format(8, 0x501);
    // 16 is the 12-byte stash plus the 4-byte name id.
    SL_ASSERT(pHotSpot->getFileLength(format) == CQuorPersist::getFileLength(format) + 16);
    pHotSpot->SetRect(RectCLASS(10, 20, 200, 300));
    SL_ASSERT(pHotSpot->GetRect() == RectCLASS(10, 20, 200, 300));
    pHotSpot->release();
    return TRUE;
}
