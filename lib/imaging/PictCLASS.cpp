/*
 * Holds a picture as a stream of recorded drawing operations in one memory handle, and replaces
 * the handle as a whole when the picture changes. Creating, colouring and drawing into another
 * picture run a recorder, replay an older picture into it where that must stay underneath, and
 * give the closed stream to m_Adopt. Compressing draws the picture into a temporary 32-bit world
 * and records the compressed pixels as a single image. The cached frame has to follow the handle,
 * which RefreshFrame sees to. Recording from a port works without an object: OpenPicture and
 * ClosePicture meet in a static map from port to handle.
 */
#include "lib/imaging/PictCLASS.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <vector>

#include "host/ByteReader.h"
#include "host/quickdraw/ImageCompression.h"
#include "host/quickdraw/PictureDraw.h"
#include "host/quickdraw/PictureRecorder.h"
#include "host/raster/RegionHandles.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/HandleLockCLASS.h"
#include "lib/imaging/PictFileCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/RegionCLASS.h"

namespace {

constexpr std::uint16_t               wPAT_COPY = 8;
constexpr std::array<std::uint8_t, 8> abySOLID{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr std::uint32_t               ulBLACK = 33;  // the standard colour number of black

host::RECT ToRect(const RectCLASS& rc) { return host::RECT{rc.Left(), rc.Top(), rc.Right(), rc.Bottom()}; }

// The bytes of a handle for as long as the lock lives.
std::span<const std::byte> BytesOf(const HandleLockCLASS& lock, MemHandle hData)
{
    return {static_cast<const std::byte*>(lock.GetPtr()), QtmlStandardGetMemorySize(hData)};
}

// What drawing the picture nowhere finds: its last image's depth and colour
// table.
host::PictureResult Examine(PicHandle hPict)
{
    host::PictureResult result;
    if (hPict == nullptr)
        return result;
    HandleLockCLASS lock(hPict, FALSE);
    // No target is given, so the call serves only to fill result. Its return value is dropped: a
    // picture that fails midway still answers with what result holds by then.
    static_cast<void>(host::DrawPicture(BytesOf(lock, hPict), nullptr, host::RECT{0, 0, 1, 1}, nullptr, result));
    return result;
}

// A new handle holding the bytes; null when empty or out of memory.
MemHandle NewHandle(const std::vector<std::byte>& bytes)
{
    if (bytes.empty())
        return nullptr;
    MemHandle hData = QtmlStandardAllocMemory(static_cast<ULONG>(bytes.size()));
    if (hData == nullptr)
        return nullptr;
    // The pointer to copy to comes from the lock, which ends before the caller uses the handle.
    HandleLockCLASS lock(hData, FALSE);
    qfMemCopy(lock.GetPtr(), bytes.data(), static_cast<ULONG>(bytes.size()));
    return hData;
}

// The handle each recording port's picture goes to when it closes.
std::map<host::CGrafPtr, PicHandle>& OpenPictures()
{
    // Created on first use. OpenPicture adds an entry and ClosePicture removes it; nothing here
    // guards the map against a second thread.
    static std::map<host::CGrafPtr, PicHandle> mapOpen;
    return mapOpen;
}

// The clip's region, or null for a null clip (no clipping).
const host::Region* RegionOf(const ClipCLASS& clip)
{
    if (clip.IsNull())
        return nullptr;
    // The region is borrowed from the clip and must not outlive it. Null can also come from
    // QdRegion, so a caller that must tell the two cases apart tests IsNull itself, as Color does.
    return host::QdRegion(clip.GetRegion().GetQtmlRgn());
}

// Locks a world's pixels for the scope, unlocking only what it locked.
class PixelsLock {
public:
    explicit PixelsLock(host::PixMapHandle hPixMap)
        : m_hPixMap(hPixMap), m_bWasLocked(host::GetPixelsState(hPixMap) != 0), m_bLocked(host::LockPixels(hPixMap))
    {
    }
    ~PixelsLock()
    {
        // When the pixels were locked before this object came, they stay locked for whoever did
        // it.
        if (m_bLocked && !m_bWasLocked)
            host::UnlockPixels(m_hPixMap);
    }
    PixelsLock(const PixelsLock&) = delete;
    PixelsLock& operator=(const PixelsLock&) = delete;
    bool        IsLocked() const { return m_bLocked; }

private:
    host::PixMapHandle m_hPixMap;
    // Has to be declared before m_bLocked: members are initialised in this order, and a state read
    // after LockPixels would show this object's own lock.
    bool               m_bWasLocked;
    bool               m_bLocked;
};

}  // namespace

// Load refuses nothing but a null handle, so that is the one case reported here.
PictCLASS::PictCLASS(PicHandle hPict, Boolean bIsResource, Boolean bDestroy)
{
    if (!Load(hPict, bIsResource, bDestroy))
        AssertFailed("Load(hPict,bIsResource,bDestroy)", __FILE__, __LINE__);
}

// m_Copy releases first, which is harmless here because the member defaults have already set a
// null handle. When the duplicate cannot be made, the new object is empty and nothing is reported.
PictCLASS::PictCLASS(const PictCLASS& pict) : PixelBufferCLASS(pict)
{
    m_Copy(pict);
}

PictCLASS& PictCLASS::operator=(const PictCLASS& pict)
{
    // m_Copy releases the held handle before it duplicates the source, so assigning a picture to
    // itself would lose it without this test.
    if (this != &pict)
        m_Copy(pict);
    return *this;
}

PictCLASS::~PictCLASS()
{
    m_Release();
}

// Uses a picture of one black 8 x 4 rectangle. It draws no image, so its depth is 0, and its size
// reads as 1 KB, the answer for 1 to 2047 bytes. The pixel at (7, 3) is the last one of the world;
// the mask ignores its top byte.
Boolean PictCLASS::Test()
{
    PictCLASS pict;
    Boolean   bOk = TRUE;
    if (!pict.Create(RectCLASS(0, 0, 8, 4), BppCLASS(BppCLASS::Bits_1)) || pict.GetRect() != RectCLASS(0, 0, 8, 4)) {
        AssertFailed("pict.Create(RectCLASS(0,0,8,4),BppCLASS::Bits_1)", __FILE__, __LINE__);
        bOk = FALSE;
    }
    if (pict.GetBpp() != BppCLASS() || pict.GetKBytes() != 1) {
        AssertFailed("pict.GetBpp()==0 && pict.GetKBytes()==1", __FILE__, __LINE__);
        bOk = FALSE;
    }
    host::raster::PixelMap world;
    if (!world.Create(8, 4, host::raster::PixelFormat::BGRA_32) || !pict.BlastTo(world, pict.GetRect(), pict.GetRect(), ClipCLASS()) ||
        (world.RawAt(7, 3) & 0x00FFFFFFu) != 0) {
        AssertFailed("pict.BlastTo(gw,rc,rc,clip)", __FILE__, __LINE__);
        bOk = FALSE;
    }
    return bOk;
}

// Frees only a handle that is owned and not a resource's, but clears the members in either case.
// Afterwards the flags say owned, which m_Copy and m_Adopt rely on.
void PictCLASS::m_Release()
{
    if (m_hPict != nullptr && m_bDestroy && !m_bIsResource)
        QtmlStandardFreeMemory(m_hPict);
    m_Reset();
}

// The handle is not freed, so someone else must have it by now; CompressCopy takes its result out
// of a local object this way.
void PictCLASS::m_Reset()
{
    m_hPict = nullptr;
    m_bIsResource = FALSE;
    m_bDestroy = TRUE;
    m_rcFrame = RectCLASS();
}

// Moves the frame to the origin: (10, 20, 110, 70) in the data becomes (0, 0, 100, 50). Data whose
// frame cannot be read leaves the default rectangle. Code that alters the bytes behind the handle
// has to call this again.
void PictCLASS::RefreshFrame()
{
    m_rcFrame = RectCLASS();
    if (m_hPict == nullptr)
        return;
    HandleLockCLASS lock(m_hPict, FALSE);
    host::RECT      rc{};
    if (host::ReadPictureFrame(BytesOf(lock, m_hPict), rc))
        m_rcFrame = RectCLASS(0, 0, rc.right - rc.left, rc.bottom - rc.top);
}

// The copy owns its duplicate even when the source was borrowed or a resource's, since the release
// has reset the flags. On failure the object stays empty; the former picture is already gone.
Boolean PictCLASS::m_Copy(const PictCLASS& pict)
{
    m_Release();
    if (pict.m_hPict == nullptr)
        return TRUE;
    m_hPict = QtmlStandardDuplicateMemory(pict.m_hPict);
    if (m_hPict == nullptr)
        return FALSE;
    m_rcFrame = pict.m_rcFrame;
    return TRUE;
}

// Null is refused before the release, so callers can pass the result of NewHandle or CompressCopy
// straight in and keep the old picture when that failed. The handle must not be the one already
// held, because an owned one is freed first.
Boolean PictCLASS::m_Adopt(PicHandle hPict)
{
    if (hPict == nullptr)
        return FALSE;
    m_Release();
    m_hPict = hPict;
    RefreshFrame();
    return TRUE;
}

// Compares the handles, not the data behind them: a copy of a loaded picture has its own handle
// and is therefore unequal to its source.
Boolean PictCLASS::operator==(const PictCLASS& pict) const
{
    return m_hPict == pict.m_hPict && m_bIsResource == pict.m_bIsResource && m_bDestroy == pict.m_bDestroy &&
           m_rcFrame == pict.m_rcFrame;
}

// As in m_Adopt, the new handle must differ from an owned one already held, which is freed before
// the new one is stored.
Boolean PictCLASS::Load(PicHandle hPict, Boolean bIsResource, Boolean bDestroy)
{
    if (hPict == nullptr)
        return FALSE;
    m_Release();
    m_hPict = hPict;
    m_bIsResource = bIsResource;
    m_bDestroy = bDestroy;
    RefreshFrame();
    return TRUE;
}

Boolean PictCLASS::Load(ULONG, const ResourceTypeCLASS&)
{
    m_Release();
    return FALSE;
}

// Unlike the resource form above, this leaves the held picture in place.
Boolean PictCLASS::Load(FileCLASS&, ULONG)
{
    return FALSE;
}

Boolean PictCLASS::Load(const FileSpecCLASS& fs)
{
    // Released before the file is opened, so a file that fails leaves the object empty.
    m_Release();
    PictFileCLASS file;
    if (!file.Open(fs, FileCLASS::Mode_Read))
        return FALSE;
    MemHandle hPict = file.ReadPicture();
    if (hPict == nullptr)
        return FALSE;
    m_Adopt(hPict);
    return TRUE;
}

Boolean PictCLASS::Load(const host::raster::PixelMap& world, const RectCLASS& rcSrc, ULONG ulCodecType,
                        ULONG ulQuality)
{
    const RectCLASS        rcArea = rcSrc.IsEmpty() ? RectCLASS(0, 0, world.Width(), world.Height()) : rcSrc;
    // The frame has the size of the area but starts at the origin: an area (10, 10, 74, 42) is
    // recorded as (0, 0, 64, 32).
    const RectCLASS        rcFrame(0, 0, rcArea.Right() - rcArea.Left(), rcArea.Bottom() - rcArea.Top());
    std::vector<std::byte> description, data;
    if (!host::CompressImage(world, ToRect(rcArea), ulCodecType, ulQuality, description, data))
        return FALSE;
    host::PictureRecorder recorder(ToRect(rcFrame));
    recorder.CompressedImage(description, data, ToRect(rcFrame));
    const std::vector<std::byte> picture = recorder.Close();
    // The picture must draw its image back, or it is not kept.
    host::raster::PixelMap check;
    host::PictureResult    result;
    // One pixel is enough for a target, as only the success of the drawing counts. The held
    // picture is untouched until m_Adopt.
    if (!check.Create(1, 1, host::raster::PixelFormat::BGRA_32) ||
        !host::DrawPicture(picture, &check, host::RECT{0, 0, 1, 1}, nullptr, result))
        return FALSE;
    return m_Adopt(NewHandle(picture));
}

Boolean PictCLASS::Load(host::GWorldPtr gw, const RectCLASS& rcSrc, ULONG ulCodecType, ULONG ulQuality)
{
    const host::raster::PixelMap* pPixels = host::GWorldPixels(gw);
    if (pPixels == nullptr)
        return FALSE;
    const host::RECT rcBounds = host::RectOf((*host::GetGWorldPixMap(gw))->bounds);
    RectCLASS        rcArea = rcSrc;
    // An empty rectangle is not shifted, since it stands for the whole world. Others go from
    // bounds to pixel coordinates: with bounds starting at 100, a left edge of 110 becomes 10.
    if (!rcArea.IsEmpty())
        rcArea.Offset(PointCLASS(-rcBounds.left, -rcBounds.top));
    PixelsLock lock(host::GetGWorldPixMap(gw));
    // The lock is tested first and lives until the pixels have been compressed.
    return lock.IsLocked() && Load(*pPixels, rcArea, ulCodecType, ulQuality);
}

Boolean PictCLASS::Create(const RectCLASS& rc, const BppCLASS& bpp, const PixelFormatCLASS&, ULONG)
{
    return Create(rc, bpp);
}

Boolean PictCLASS::Create(const RectCLASS& rc, const BppCLASS& bpp)
{
    const BppCLASS bppResolved = bpp.Resolve(BppCLASS());
    // With the same frame and depth the present picture stays as it is and is not painted black.
    // The depth matters only here: the recording below draws no image, so its depth reads 0
    // whatever was asked for.
    if (rc == GetRect() && bppResolved == GetBpp())
        return TRUE;
    host::PictureRecorder recorder(ToRect(rc));
    recorder.ForeColor(ulBLACK);
    // PaintRect paints with the pen, so copy mode and a solid pattern are set first to make the
    // whole rectangle plain black.
    recorder.PenMode(wPAT_COPY);
    recorder.PenPat(abySOLID);
    recorder.PaintRect(ToRect(rc));
    return m_Adopt(NewHandle(recorder.Close()));
}

Boolean PictCLASS::Color(const RgbColorCLASS& rgb, const RectCLASS& rc, const ClipCLASS& clip)
{
    const RectCLASS       rcFrame = GetRect();
    host::PictureRecorder recorder(ToRect(rcFrame));
    // With rc equal to the frame the old picture is left out of the new recording. Otherwise it is
    // replayed first and the fill comes on top. The lock ends with this block, before m_Adopt
    // frees the handle.
    if (rc != rcFrame && m_hPict != nullptr) {
        HandleLockCLASS lock(m_hPict, FALSE);
        if (!recorder.DrawPicture(BytesOf(lock, m_hPict), ToRect(rcFrame)))
            return FALSE;
    }
    recorder.RgbForeColor(host::raster::MakeArgb(0, rgb.GetRed(), rgb.GetGreen(), rgb.GetBlue()));
    recorder.PenMode(wPAT_COPY);
    recorder.PenPat(abySOLID);
    // Set after the old picture was replayed, so that it limits the new fill alone. A clip that
    // yields no region is refused, because going on would paint unclipped.
    if (!clip.IsNull()) {
        const host::Region* pRegion = RegionOf(clip);
        if (pRegion == nullptr || !recorder.ClipRegion(*pRegion))
            return FALSE;
    }
    recorder.PaintRect(ToRect(rc));
    return m_Adopt(NewHandle(recorder.Close()));
}

// Nothing is cached: each call goes through the picture again.
BppCLASS PictCLASS::GetBpp()
{
    return BppCLASS(Examine(m_hPict).depth);
}

BppCLASS PictCLASS::GetBppAndTable(std::vector<host::raster::Argb>& table)
{
    // One reading serves both answers, so the depth and the table belong to the same image.
    host::PictureResult result = Examine(m_hPict);
    table = std::move(result.table);
    return BppCLASS(result.depth);
}

Boolean PictCLASS::FitsWorld(std::string& error) const
{
    // Widened to 64 bits before subtracting, so extreme edges cannot overflow, and an inverted
    // frame counts as 0. 4096 x 4096 = 16777216 pixels still pass; 4097 x 4096 = 16781312 do not.
    const LLONG  llWidth = std::max<LLONG>(0, LLONG{m_rcFrame.Right()} - m_rcFrame.Left());
    const LLONG  llHeight = std::max<LLONG>(0, LLONG{m_rcFrame.Bottom()} - m_rcFrame.Top());
    const ULLONG ullPixels = static_cast<ULLONG>(llWidth) * static_cast<ULLONG>(llHeight);
    if (ullPixels <= ullMAX_WORLD_PIXELS)
        return TRUE;
    error = host::FormatError("PICT", "frame", 2, static_cast<LLONG>(ullPixels),
                              "a world of at most 4096 x 4096 pixels");
    return FALSE;
}

ULONG PictCLASS::GetKBytes()
{
    const ULONG ulBytes = GetPictureBytes();
    if (ulBytes == 0)
        return 0;
    // Rounds down, except that a picture under 1024 bytes counts as 1: 500 gives 1, 2047 gives 1
    // and 2048 gives 2.
    return ulBytes < 1024 ? 1 : ulBytes / 1024;
}

PicHandle PictCLASS::CompressCopy(ULONG ulCodecType, ULONG ulQuality)
{
    std::string error;
    // The size is checked before the world is created, because the frame comes from the picture's
    // data and decides how much memory is asked for.
    if (m_hPict == nullptr || m_rcFrame.IsEmpty() || !FitsWorld(error))
        return nullptr;
    host::raster::PixelMap world;
    if (!world.Create(static_cast<std::int32_t>(m_rcFrame.GetWidth()), static_cast<std::int32_t>(m_rcFrame.GetHeight()),
                      host::raster::PixelFormat::BGRA_32))
        return nullptr;
    // White shows wherever the picture draws nothing; without this those pixels would go into the
    // image as the new world happened to hold them.
    for (std::int32_t y = 0; y < world.Height(); ++y)
        for (std::int32_t x = 0; x < world.Width(); ++x)
            world.SetRawAt(x, y, 0xFFFFFFFFu);
    if (!BlastTo(world, m_rcFrame, m_rcFrame, ClipCLASS()))
        return nullptr;
    PictCLASS compressed;
    if (!compressed.Load(world, m_rcFrame, ulCodecType, ulQuality))
        return nullptr;
    PicHandle hPict = compressed.m_hPict;
    // Detaches the handle, which the destructor of compressed would otherwise free before the
    // caller gets it.
    compressed.m_Reset();
    return hPict;
}

// A failed copy is null, which m_Adopt refuses, so the old picture stays. On success the recorded
// operations are gone and only their pixels at frame size remain.
Boolean PictCLASS::Compress(ULONG ulCodecType, ULONG ulQuality)
{
    return m_Adopt(CompressCopy(ulCodecType, ulQuality));
}

Boolean PictCLASS::Decompress()
{
    return Compress(host::kCodecRaw, host::kQualityLossless);
}

PicHandle PictCLASS::DecompressCopy()
{
    return CompressCopy(host::kCodecRaw, host::kQualityLossless);
}

Boolean PictCLASS::BlastTo(host::raster::PixelMap& world, const RectCLASS& rcSrc, const RectCLASS& rcDst,
                           const ClipCLASS& clip)
{
    if (m_hPict == nullptr || world.IsEmpty())
        return FALSE;
    const LONG lSrcWidth = rcSrc.Right() - rcSrc.Left(), lSrcHeight = rcSrc.Bottom() - rcSrc.Top();
    // Also keeps the divisions in place from dividing by zero.
    if (lSrcWidth <= 0 || lSrcHeight <= 0)
        return FALSE;
    // The frame is placed so that rcSrc lands on rcDst, scaled alike; the
    // drawing is trimmed to rcDst and the clip.
    const std::int64_t llDstWidth = rcDst.Right() - rcDst.Left(), llDstHeight = rcDst.Bottom() - rcDst.Top();
    const auto         place = [](std::int64_t llEdge, std::int64_t llScale, std::int64_t llUnit, std::int64_t llOrigin) {
        // Multiplies in 64 bits before dividing, which keeps the precision. For a frame 0 to 100
        // with rcSrc 20 to 60 and rcDst 0 to 80, the left edge is (0 - 20) * 80 / 40 = -40 and the
        // right (100 - 20) * 80 / 40 = 160; so 20 to 60 lands on 0 to 80.
        return static_cast<LONG>(llOrigin + llEdge * llScale / llUnit);
    };
    const host::RECT rcDraw{
        place(m_rcFrame.Left() - rcSrc.Left(), llDstWidth, lSrcWidth, rcDst.Left()),
        place(m_rcFrame.Top() - rcSrc.Top(), llDstHeight, lSrcHeight, rcDst.Top()),
        place(m_rcFrame.Right() - rcSrc.Left(), llDstWidth, lSrcWidth, rcDst.Left()),
        place(m_rcFrame.Bottom() - rcSrc.Top(), llDstHeight, lSrcHeight, rcDst.Top())};
    // rcDraw can reach beyond rcDst, as in a draw of part of the frame, so this region is what
    // keeps the rest of the picture out of the world.
    host::Region trim(ToRect(rcDst));
    if (const host::Region* pClip = RegionOf(clip))
        trim.Intersect(*pClip);
    HandleLockCLASS     lock(m_hPict, FALSE);
    host::PictureResult result;
    return host::DrawPicture(BytesOf(lock, m_hPict), &world, rcDraw, &trim, result);
}

Boolean PictCLASS::BlastTo(host::GWorldPtr gwDest, const RectCLASS& rcSrc, const RectCLASS& rcDst,
                           const ClipCLASS& clip)
{
    host::raster::PixelMap* pPixels = host::GWorldPixels(gwDest);
    if (m_hPict == nullptr || pPixels == nullptr)
        return FALSE;
    // The world's pixel (0, 0) is its bounds' top-left.
    const host::RECT rcBounds = host::RectOf((*host::GetGWorldPixMap(gwDest))->bounds);
    const PointCLASS ptShift(-rcBounds.left, -rcBounds.top);
    // The target and the clip move together into pixel coordinates; rcSrc stays, being in the
    // picture's own frame. Both are copies, so the caller's objects keep their values.
    RectCLASS        rcTarget = rcDst;
    rcTarget.Offset(ptShift);
    ClipCLASS clipTarget(clip);
    if (!clipTarget.IsNull())
        clipTarget.Offset(ptShift);
    PixelsLock lock(host::GetGWorldPixMap(gwDest));
    return lock.IsLocked() && BlastTo(*pPixels, rcSrc, rcTarget, clipTarget);
}

Boolean PictCLASS::BlastTo(PictCLASS& pictDest, const RectCLASS&, const RectCLASS& rcDst, const ClipCLASS&)
{
    if (m_hPict == nullptr)
        return FALSE;
    // An empty destination takes rcDst as its frame, which m_Adopt then caches moved to the
    // origin. A destination with a picture keeps its frame, and its picture is replayed first
    // unless rcDst covers exactly that frame.
    const RectCLASS       rcFrame = pictDest.m_hPict != nullptr ? pictDest.GetRect() : rcDst;
    host::PictureRecorder recorder(ToRect(rcFrame));
    if (rcDst != rcFrame && pictDest.m_hPict != nullptr) {
        HandleLockCLASS lock(pictDest.m_hPict, FALSE);
        if (!recorder.DrawPicture(BytesOf(lock, pictDest.m_hPict), ToRect(rcFrame)))
            return FALSE;
    }
    {
        // The block ends the lock before m_Adopt, which matters when a picture is drawn onto
        // itself and its handle is freed there.
        HandleLockCLASS lock(m_hPict, FALSE);
        if (!recorder.DrawPicture(BytesOf(lock, m_hPict), ToRect(rcDst)))
            return FALSE;
    }
    return pictDest.m_Adopt(NewHandle(recorder.Close()));
}

PicHandle PictCLASS::OpenPicture(const RectCLASS& rc)
{
    host::CGrafPtr port = nullptr;
    host::GetGWorld(&port, nullptr);
    // Converted once, so that the placeholder and the recording get the same frame.
    const host::Rect frame = host::QdRectOf(ToRect(rc));
    // Until it closes the handle holds a picture of the frame alone.
    std::vector<std::byte> empty(host::kPictureHeaderBytes);
    // The size field is big-endian, so the low byte is the second one; the first stays 0, which
    // holds for a header under 256 bytes.
    empty[1] = static_cast<std::byte>(host::kPictureHeaderBytes);
    host::WritePictureFrame(empty, host::RectOf(frame));
    PicHandle hPict = NewHandle(empty);
    if (hPict == nullptr)
        return nullptr;
    if (!host::OpenCPicture(frame)) {
        QtmlStandardFreeMemory(hPict);
        return nullptr;
    }
    // Entered only once recording has started. The map keeps the bare handle, so the caller must
    // not free it before ClosePicture.
    OpenPictures()[port] = hPict;
    return hPict;
}

Boolean PictCLASS::ClosePicture()
{
    host::CGrafPtr port = nullptr;
    host::GetGWorld(&port, nullptr);
    auto&      mapOpen = OpenPictures();
    const auto it = mapOpen.find(port);
    if (it == mapOpen.end())
        return FALSE;  // a recording opened elsewhere is not ended here
    const PicHandle              hPict = it->second;
    const std::vector<std::byte> bytes = host::ClosePicture();
    // Removed before the result is checked: even after a failure the port has no entry left, and a
    // second call answers FALSE.
    mapOpen.erase(it);
    // The handle is resized rather than replaced, because the caller already holds it. The pointer
    // is fetched only after that, as resizing may move the memory.
    if (bytes.empty() || !QtmlStandardSetMemorySize(hPict, static_cast<ULONG>(bytes.size())))
        return FALSE;
    HandleLockCLASS lock(hPict, FALSE);
    qfMemCopy(lock.GetPtr(), bytes.data(), static_cast<ULONG>(bytes.size()));
    return TRUE;
}

Boolean PictCLASS::GetFileHeader(BYTE* pbyFileHeader) const
{
    if (pbyFileHeader == nullptr || m_hPict == nullptr)
        return FALSE;
    // The header is all zeros; the buffer must have room for ulFILEHEADER_BYTES, as no length is
    // passed.
    qfMemFill(pbyFileHeader, 0, ulFILEHEADER_BYTES);
    return TRUE;
}

ULONG PictCLASS::GetPictureBytes() const
{
    return m_hPict != nullptr ? QtmlStandardGetMemorySize(m_hPict) : 0;
}

Boolean PictCLASS::CopyTo(void* pPicture) const
{
    if (pPicture == nullptr || m_hPict == nullptr)
        return FALSE;
    HandleLockCLASS lock(m_hPict, FALSE);
    // Copies the whole picture, so the caller must provide at least GetPictureBytes() bytes.
    qfMemCopy(pPicture, lock.GetPtr(), GetPictureBytes());
    return TRUE;
}

Boolean PictCLASS::Write(FileCLASS& file, const BYTE* pbyFileHeader) const
{
    // Neither the handle nor the header pointer is checked here; both go on as they are, null
    // included.
    return PictFileCLASS::Write(file, m_hPict, pbyFileHeader);
}

Boolean PictCLASS::WritePicture(FileCLASS& file) const
{
    return PictFileCLASS::WritePicture(file, m_hPict);
}
