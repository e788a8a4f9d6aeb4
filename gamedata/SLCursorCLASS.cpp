/*
 * Stores a cursor's attachment point, name id and image-list id, and looks the image list up by
 * its id on request. Length, reading and writing all run through the single field walk, so a field
 * moved or added there changes all three together.
 */
#include "gamedata/SLCursorCLASS.h"

#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
constexpr ULONG kCursorTagAttach = 101;
constexpr ULONG kCursorTagName = 102;
constexpr ULONG kCursorTagImages = 103;
}  // namespace

template <class V, class Self>
void SLCursorCLASS::WalkFields(V& v, Self& self)
{
    v.Stash(self.m_ptAttach, kCursorTagAttach);
    v.ULong(self.m_idName, kCursorTagName);
    v.ULong(self.m_idImages, kCursorTagImages);
}

ULONG SLCursorCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLCursorCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    // The base part stands first in the record, so it has to be read before the walk takes this
    // class's fields.
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLCursorCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

void SLCursorCLASS::SetAttachPoint(const PointCLASS& pt)
{
    m_ptAttach = SLPointCLASS(pt);
    // The mark is what tells the database that the record differs from its stored form.
    setDirty(kChanged);
}

void SLCursorCLASS::SetAssetRefListId(QuorID idList)
{
    m_idImages = idList;
    setDirty(kChanged);
}

SLAssetRefListCLASS* SLCursorCLASS::GetAssetRefList(SLGameDataCLASS* pgd) const
{
    return qfFindAssetRefList(m_idImages, pgd, "cursor image-list id");
}

Boolean SLCursorCLASS::Test()
{
    SLCursorCLASS* pCursor = new SLCursorCLASS();
    SL_ASSERT(pCursor->GetMouseAttachmentPoint() == PointCLASS(0, 0));
    SL_ASSERT(pCursor->GetNameId() == 0 && pCursor->GetAssetRefListId() == 0);
    const CQuorFileFormat format(8, 0x501);
    // The attachment point packs two 16-bit halves into 4 bytes and each id takes 4, which gives
    // the 12 bytes after the base part.
    SL_ASSERT(pCursor->getFileLength(format) == CQuorPersist::getFileLength(format) + 12);
    pCursor->release();
    return TRUE;
}
