/*
 * Keeps one photo as a database record and decides whether it is drawn from its asset file or from
 * a small compressed copy held in a blob. Length, commit, read, write and space handling combine
 * the base class's part with a single field walk, so the record's layout is set in one place.
 * Drawing and compressing go to the pictures interface passed in by the caller. The choice of
 * source rests on comparing the area in the stored picture's header with the photo rectangle, then
 * on the disc number.
 */
#include "gamedata/SLPhotoCLASS.h"

#include <cstring>

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLGameDataReport.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {

constexpr ULONG kPhotoTagPicture = 101;
constexpr ULONG kPhotoTagAsset = 102;
constexpr ULONG kPhotoTagFramePos = 103;
constexpr ULONG kPhotoTagRect = 104;
constexpr ULONG kPhotoTagDisc = 105;
constexpr ULONG kPhotoTagDownloaded = 106;
// A stored picture starts with its 2-byte size and its frame rectangle.
constexpr std::size_t kPictureHeaderSize = 10;

// The cast through SHORT keeps the sign, so the bytes FF F6 give -10 and not 65526.
LONG BigEndianShort(const BYTE* p)
{
    return LONG(SHORT(USHORT((p[0] << 8) | p[1])));
}

// Widens to 64 bits before subtracting and multiplying, so large coordinates can't overflow. A
// rectangle inverted in one direction gives a negative area.
LLONG Area(const RectCLASS& rc)
{
    return LLONG(rc.Right() - LLONG(rc.Left())) * LLONG(rc.Bottom() - LLONG(rc.Top()));
}

}  // namespace

SLPhotoCLASS::SLPhotoCLASS() : m_picture(this) {}

SLPhotoCLASS::SLPhotoCLASS(const SLAssetRefCLASS& assetRef, const FileSpecCLASS& fsAsset, const RectCLASS& rcPhoto,
                           ULONG ulMediaTime, BYTE byDisc)
    : m_picture(this), m_idAssetRef(assetRef.getID()), m_ulFramePos(ulMediaTime), m_rcPhoto(rcPhoto),
      m_fsAsset(fsAsset), m_byDisc(byDisc)
{
    setDirty(kChanged);
}

SLPhotoCLASS* SLPhotoCLASS::Create()
{
    return SLNewObject<SLPhotoCLASS>();
}

// Every record operation runs this list with its own visitor, so the order here is the stored
// order and a change affects reading and writing alike. m_fsAsset is not in the list: a photo read
// from the database has an empty file spec.
template <class V, class Self>
void SLPhotoCLASS::WalkFields(V& v, Self& self)
{
    v.Blob(self.m_picture, kPhotoTagPicture);
    v.ULong(self.m_idAssetRef, kPhotoTagAsset);
    v.ULong(self.m_ulFramePos, kPhotoTagFramePos);
    v.Stash(self.m_rcPhoto, kPhotoTagRect);
    v.Char(self.m_byDisc, kPhotoTagDisc);
    v.Char(self.m_byDownloaded, kPhotoTagDownloaded);
}

ULONG SLPhotoCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

// The base commit is passed as a callable, which leaves the field walk to place it among its own
// steps.
Boolean SLPhotoCLASS::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    return SLFieldWalk::Commit(*this, stream, force, relocate, deep,
                               [&] { return CQuorPersist::commit(stream, force, relocate, deep); });
}

// The base part comes first, in the same order as writeObject; the two must stay in step.
void SLPhotoCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLPhotoCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

// The picture's space comes before the record's, which fixes where a new
// photo's bytes lie in the file.
void SLPhotoCLASS::allocateFileSpace()
{
    SLFieldWalk::Allocate(*this);
    CQuorPersist::allocateFileSpace();
}

void SLPhotoCLASS::freeFileSpace()
{
    SLFieldWalk::Free(*this);
    CQuorPersist::freeFileSpace();
}

SLAssetRefCLASS* SLPhotoCLASS::GetAssetRef(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLAssetRefCLASS>(kSLAssetRefClass, m_idAssetRef, pgd, "photo asset id", getClassID());
}

Boolean SLPhotoCLASS::SetDownloaded(Boolean bDownloaded)
{
    if (!HasStoredPicture())
        return FALSE;
    m_byDownloaded = bDownloaded ? 1 : 0;
    setDirty(kChanged);
    return TRUE;
}

// The copy is made before the blob is touched, so a failed allocation leaves the old picture in
// place. An empty span stores null with length 0, after which HasStoredPicture is FALSE.
Boolean SLPhotoCLASS::SetStoredPicture(std::span<const BYTE> picture)
{
    void* pCopy = nullptr;
    if (!picture.empty()) {
        pCopy = BlobCLASS::AllocBuffer(LONG(picture.size()));
        if (pCopy == nullptr)
            return FALSE;
        std::memcpy(pCopy, picture.data(), picture.size());
    }
    m_picture.SetBlobData(pCopy, LONG(picture.size()));
    return TRUE;
}

// The span points into the blob's own buffer and is not a copy, so don't hold it across a
// SetStoredPicture. A database error while fetching the bytes is reported and becomes an empty
// span.
std::span<const BYTE> SLPhotoCLASS::GetStoredPicture()
{
    try {
        const BYTE* pBytes = static_cast<const BYTE*>(m_picture.GetBlobData());
        if (pBytes == nullptr)
            return {};
        return {pBytes, std::size_t(m_picture.GetBlobSize())};
    } catch (const CQuorError&) {
        qfReportBadGameData(getClassID(), "photo picture", m_picture.GetBlobSize(), "a stored picture lies inside its file");
        return {};
    }
}

Boolean SLPhotoCLASS::StorePhoto(const SizeCLASS& size, SLPhotoPicturesINTF& pictures)
{
    if (m_fsAsset.IsEmpty())
        return FALSE;
    // Compressing into a local buffer keeps the present picture until the new one is complete.
    std::vector<BYTE> picture;
    if (!pictures.CompressFrame(m_fsAsset, m_ulFramePos, m_rcPhoto, size, picture) || picture.empty())
        return FALSE;
    return SetStoredPicture(picture);
}

SLRectCLASS SLPhotoCLASS::GetStoredPictureRect()
{
    const std::span<const BYTE> picture = GetStoredPicture();
    if (picture.size() < kPictureHeaderSize)
        return SLRectCLASS();
    // Top, left, bottom, right after the size.
    const LONG lTop = BigEndianShort(&picture[2]);
    const LONG lLeft = BigEndianShort(&picture[4]);
    const LONG lBottom = BigEndianShort(&picture[6]);
    const LONG lRight = BigEndianShort(&picture[8]);
    // Only inverted edges are refused; a rectangle of zero width or height passes. The 2-byte size
    // in front is not checked.
    if (lRight < lLeft || lBottom < lTop)
        return SLRectCLASS();
    return SLRectCLASS(lLeft, lTop, lRight, lBottom);
}

// Compares areas, not shapes. A stored 80 by 60 picture (4800) is not full for a 320 by 240 photo
// (76800), but is for one of 60 by 80. With an empty photo rectangle the answer is TRUE even
// without a stored picture, as 0 >= 0.
Boolean SLPhotoCLASS::IsStoredPictureFull()
{
    return Area(GetStoredPictureRect()) >= Area(m_rcPhoto);
}

Boolean SLPhotoCLASS::m_UsesAsset(BYTE byDisc)
{
    // Disc 0 matches a photo from any disc.
    return !IsStoredPictureFull() && (byDisc == 0 || byDisc == m_byDisc);
}

SLRectCLASS SLPhotoCLASS::GetPictureRect(BYTE byDisc)
{
    // The photo rectangle is moved to the origin: left 10, top 20, right 170, bottom 140 becomes
    // (0, 0, 160, 120).
    if (m_UsesAsset(byDisc))
        return SLRectCLASS(0, 0, m_rcPhoto.Right() - m_rcPhoto.Left(), m_rcPhoto.Bottom() - m_rcPhoto.Top());
    return GetStoredPictureRect();
}

void SLPhotoCLASS::GetPicture(const SizeCLASS& size, const FileSpecCLASS& fsAsset, BYTE byDisc,
                              SLPhotoPicturesINTF& pictures)
{
    // The file drawn from is the caller's fsAsset, not m_fsAsset. A non-zero disc must match and
    // come with a file; otherwise the stored picture is used, even if it is smaller than the
    // photo.
    if (!IsStoredPictureFull() && (byDisc == 0 || (byDisc == m_byDisc && !fsAsset.IsEmpty()))) {
        pictures.DrawFrame(fsAsset, m_ulFramePos, m_rcPhoto, size);
        return;
    }
    const std::span<const BYTE> picture = GetStoredPicture();
    if (!picture.empty())
        pictures.DrawStoredPicture(picture, size);
}

Boolean SLPhotoCLASS::Test()
{
    SLPhotoCLASS* pPhoto = Create();
    if (pPhoto == nullptr)
        return FALSE;
    SL_ASSERT(!pPhoto->HasStoredPicture() && !pPhoto->SetDownloaded(TRUE) && !pPhoto->IsDownloaded());
    // Size, then top 0, left 0, bottom 60, right 80.
    const BYTE header[] = {0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3C, 0x00, 0x50};
    SL_ASSERT(pPhoto->SetStoredPicture(header));
    SL_ASSERT(pPhoto->GetStoredPictureRect() == RectCLASS(0, 0, 80, 60));
    SL_ASSERT(pPhoto->SetDownloaded(TRUE) && pPhoto->IsDownloaded());
    // Nine bytes are one short of the header, so the rectangle falls back to zeros.
    SL_ASSERT(pPhoto->SetStoredPicture(std::span<const BYTE>(header, 9)));
    SL_ASSERT(pPhoto->GetStoredPictureRect() == RectCLASS(0, 0, 0, 0));
    pPhoto->release();
    return TRUE;
}
