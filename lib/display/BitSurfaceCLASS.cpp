/*
 * Offers one interface over several kinds of pixel buffer and lets surfaces share a buffer until
 * one of them writes. Create and Load get their buffer from m_Obtain, while calls that alter
 * existing pixels first pass m_CopyOnWrite, which detaches this surface from the other holders.
 * What a buffer cannot change in place goes through m_Recreate, which builds a second buffer,
 * copies the pixels and swaps it in. The buffer's reference count and shared-write flag together
 * decide whether to detach. A surface without a buffer answers with defaults or FALSE.
 */
#include "lib/display/BitSurfaceCLASS.h"

#include <memory>

#include "lib/core/AssertFailed.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/display/BitSurfaceLockCLASS.h"
#include "lib/display/BufferBlast.h"
#include "lib/display/DDrawCLASS.h"
#include "lib/display/DDrawSurfaceCLASS.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/DdbCLASS.h"
#include "lib/imaging/DibCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/RegionCLASS.h"
#include "lib/platform/ResourceTypeCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace {

// A new, empty buffer of the kind; null for a kind this build cannot make.
std::unique_ptr<PixelBufferCLASS> NewBuffer(PixBufType eKind)
{
    switch (eKind) {
    case PixBuf_Pict:
        return std::make_unique<PictCLASS>();
    case PixBuf_GWorld:
        return std::make_unique<GWorldCLASS>();
    case PixBuf_Dc:
        return std::make_unique<DcCLASS>();
    case PixBuf_Dib:
        return std::make_unique<DibCLASS>();
    case PixBuf_Ddb:
        return std::make_unique<DdbCLASS>();
    case PixBuf_DDrawSurface:
        return std::make_unique<DDrawSurfaceCLASS>();
    default:
        return nullptr;
    }
}

}  // namespace

// Shares the buffer and copies no pixels. The extra holder raises the reference count that
// m_CopyOnWrite looks at before a write.
BitSurfaceCLASS::BitSurfaceCLASS(const BitSurfaceCLASS& bsrf) : RootCLASS(), m_spBuffer(bsrf.m_spBuffer) {}

BitSurfaceCLASS& BitSurfaceCLASS::operator=(const BitSurfaceCLASS& bsrf)
{
    m_spBuffer = bsrf.m_spBuffer;
    return *this;
}

BitSurfaceCLASS::BitSurfaceCLASS(PixelBufferCLASS* pBuffer) : m_spBuffer(pBuffer) {}

// Takes over a newly made buffer for the constructors that wrap an existing handle. The flag is
// set while the unique pointer still owns the buffer; release then passes ownership to m_spBuffer.
void BitSurfaceCLASS::m_Hold(std::unique_ptr<PixelBufferCLASS> upBuffer, Boolean bSharedWrite)
{
    upBuffer->SetSharedWrite(bSharedWrite);
    m_spBuffer = upBuffer.release();
}

BitSurfaceCLASS::BitSurfaceCLASS(HDC hDC, Boolean bDelete, Boolean bSharedWrite)
{
    m_Hold(std::make_unique<DcCLASS>(hDC, bDelete), bSharedWrite);
}

BitSurfaceCLASS::BitSurfaceCLASS(PicHandle hPict, Boolean bDelete, Boolean bSharedWrite)
{
    m_Hold(std::make_unique<PictCLASS>(hPict, FALSE, bDelete), bSharedWrite);
}

BitSurfaceCLASS::BitSurfaceCLASS(host::GWorldPtr pGWorld, Boolean bDelete, Boolean bSharedWrite)
{
    m_Hold(std::make_unique<GWorldCLASS>(pGWorld, bDelete), bSharedWrite);
}

BitSurfaceCLASS::BitSurfaceCLASS(const DibHeaderCLASS& dhdr, HBITMAP hDib, BYTE* pBits, Boolean bDelete,
                                 Boolean bSharedWrite)
{
    m_Hold(std::make_unique<DibCLASS>(dhdr, hDib, pBits, bDelete), bSharedWrite);
}

// The tag sets this overload apart from the device-context one, which also takes a handle and the
// same two flags.
BitSurfaceCLASS::BitSurfaceCLASS(DdbTag, HBITMAP hBitmap, Boolean bDelete, Boolean bSharedWrite)
{
    m_Hold(std::make_unique<DdbCLASS>(hBitmap, bDelete), bSharedWrite);
}

BitSurfaceCLASS::BitSurfaceCLASS(host::raster::DirectDrawSurface* pSurface, Boolean bDelete, Boolean bSharedWrite)
{
    m_Hold(std::make_unique<DDrawSurfaceCLASS>(pSurface, bDelete), bSharedWrite);
}

BitSurfaceCLASS::~BitSurfaceCLASS() = default;

PixBufType BitSurfaceCLASS::NormaliseKind(ULONG ulKind)
{
    // Numbers past the last kind fall back to a graphics world. As the parameter is unsigned, a
    // negative number converted to it is also large and ends there.
    return ulKind > PixBuf_DDrawSurface ? PixBuf_GWorld : static_cast<PixBufType>(ulKind);
}

// Swaps in an empty buffer of the same kind, leaving the old one to its other holders. m_spBuffer
// must not be null. If no buffer can be made, the surface keeps the one it has.
Boolean BitSurfaceCLASS::m_TakeFresh()
{
    std::unique_ptr<PixelBufferCLASS> upFresh = NewBuffer(m_spBuffer->GetSurfaceType());
    if (!upFresh)
        return FALSE;
    m_spBuffer = upFresh.release();
    return TRUE;
}

// Makes sure there is a buffer that Create or Load may overwrite. ulKind counts only when the
// surface has none: an existing buffer passes its kind on, so a caller that wants another kind
// must unload or convert first.
Boolean BitSurfaceCLASS::m_Obtain(ULONG ulKind, Boolean bSharedWrite)
{
    if (!m_spBuffer.GetPtr()) {
        std::unique_ptr<PixelBufferCLASS> upBuffer = NewBuffer(NormaliseKind(ulKind));
        if (!upBuffer)
            return FALSE;
        m_spBuffer = upBuffer.release();
    } else if (!m_spBuffer->IsSharedWrite() && m_spBuffer->GetRefCount() > 1) {
        // Creating or loading rewrites the buffer: other holders keep theirs
        // and this surface goes on with a fresh one of the same kind.
        if (!m_TakeFresh())
            return FALSE;
    }
    // Set after the choice above, which has to go by the flag the buffer had until now. A buffer
    // already marked for shared writing is kept, so its other holders see the new content.
    m_spBuffer->SetSharedWrite(bSharedWrite);
    return TRUE;
}

Boolean BitSurfaceCLASS::Create(const RectCLASS& rc, ULONG ulKind, const BppCLASS& bpp, const PixelFormatCLASS& pf,
                                ULONG ulExtra, Boolean bSharedWrite)
{
    if (!m_Obtain(ulKind, bSharedWrite))
        return FALSE;
    return m_spBuffer->Create(rc, bpp, pf, ulExtra);
}

Boolean BitSurfaceCLASS::Load(const FileSpecCLASS& fs, ULONG ulLoadMode, Boolean bSharedWrite)
{
    // The load mode and the file give a format, and the format gives the buffer kind to use if the
    // surface is still empty.
    const ULONG ulFormat = PixelBufferCLASS::GetLoadFormat(fs, ulLoadMode);
    if (!m_Obtain(PixelBufferCLASS::GetSurfaceTypeFor(AssetFormatCLASS(ulFormat)), bSharedWrite))
        return FALSE;
    return m_spBuffer->Load(fs);
}

Boolean BitSurfaceCLASS::Load(FileCLASS& file, ULONG ulOffset, ULONG ulLoadMode, Boolean bSharedWrite)
{
    if (!m_Obtain(PixelBufferCLASS::GetSurfaceTypeFor(file, ulLoadMode), bSharedWrite))
        return FALSE;
    return m_spBuffer->Load(file, ulOffset);
}

Boolean BitSurfaceCLASS::Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType, Boolean bSharedWrite)
{
    if (!m_Obtain(PixelBufferCLASS::GetSurfaceTypeFor(rtType), bSharedWrite))
        return FALSE;
    return m_spBuffer->Load(ulResourceId, rtType);
}

void BitSurfaceCLASS::Unload()
{
    // Gives up this surface's hold only; sharers keep the buffer and its pixels.
    m_spBuffer.Release();
}

Boolean BitSurfaceCLASS::IsCreated() const
{
    // The pointer is tested first because a new or unloaded surface has no buffer. The queries
    // below follow the same pattern.
    return m_spBuffer.GetPtr() && m_spBuffer->IsCreated();
}

Boolean BitSurfaceCLASS::IsLoaded() const
{
    return m_spBuffer.GetPtr() && m_spBuffer->IsLoaded();
}

RectCLASS BitSurfaceCLASS::GetRect() const
{
    return m_spBuffer.GetPtr() ? m_spBuffer->GetRect() : RectCLASS();
}

BppCLASS BitSurfaceCLASS::GetBpp() const
{
    return m_spBuffer.GetPtr() ? m_spBuffer->GetBpp() : BppCLASS();
}

PixBufType BitSurfaceCLASS::GetSurfaceType() const
{
    return m_spBuffer.GetPtr() ? m_spBuffer->GetSurfaceType() : PixBuf_None;
}

Boolean BitSurfaceCLASS::HasAlphaChannel() const
{
    return m_spBuffer.GetPtr() && m_spBuffer->HasAlphaChannel();
}

ULONG BitSurfaceCLASS::GetKBytes() const
{
    return m_spBuffer.GetPtr() ? m_spBuffer->GetKBytes() : 0;
}

Boolean BitSurfaceCLASS::SetLoaded()
{
    return m_spBuffer.GetPtr() && m_spBuffer->SetLoaded();
}

// Makes the buffer private before a write and answers FALSE if that fails, in which case the
// caller must not write. With bCopy FALSE the new buffer has the same shape but not the pixels,
// which suits callers that overwrite all of them. If A and B share a buffer, its count is 2: a
// write to A gives A a new one, and B is left as sole holder of the old.
Boolean BitSurfaceCLASS::m_CopyOnWrite(Boolean bCopy)
{
    PixelBufferCLASS* pBuffer = m_spBuffer.GetPtr();
    // No copy is needed without a buffer, with one meant for shared writing, or with a single
    // holder.
    if (pBuffer == nullptr || pBuffer->IsSharedWrite() || pBuffer->GetRefCount() <= 1)
        return TRUE;
    if (pBuffer->IsCreated())
        return m_Recreate(pBuffer->GetRect(), pBuffer->GetRect(), pBuffer->GetSurfaceType(), pBuffer->GetBpp(), bCopy);
    // The shared buffer was never created, so there are no pixels or rectangle to carry over.
    return m_TakeFresh();
}

// Builds the replacement completely before the swap at the end, so a failure on the way leaves
// this surface with its old buffer. rcNew is the new buffer's rectangle, rcCopy the area whose
// pixels should survive.
Boolean BitSurfaceCLASS::m_Recreate(const RectCLASS& rcNew, const RectCLASS& rcCopy, PixBufType eKind,
                                    const BppCLASS& bpp, Boolean bCopy)
{
    std::unique_ptr<PixelBufferCLASS> upNew = NewBuffer(eKind);
    if (!upNew)
        return FALSE;
    // Holding the new buffer in a local surface frees it on each early return.
    BitSurfaceCLASS bsrfNew(upNew.release());
    // A world re-made at its own depth keeps its pixel layout (a 5-6-5
    // world stays 5-6-5); every other re-create lets the kind choose.
    PixelFormatCLASS pf = PixelFormatCLASS::Undefined;
    if (const GWorldCLASS* pgwOld = m_Readable<GWorldCLASS>(PixBuf_GWorld); pgwOld != nullptr && eKind == PixBuf_GWorld && bpp == GetBpp())
        pf = pgwOld->GetPixelFormat();
    if (!bsrfNew.m_spBuffer->Create(rcNew, bpp, pf, 0))
        return FALSE;
    if (bCopy) {
        PixelBufferCLASS* pOld = m_spBuffer.GetPtr();
        // A copy was asked for but there is nothing to copy from, which counts as a failure.
        if (pOld == nullptr || !pOld->IsCreated())
            return FALSE;
        // The copy keeps the pixels' coordinates and never reaches outside
        // either buffer.
        RectCLASS rcBlast = rcCopy;
        rcBlast &= pOld->GetRect();
        rcBlast &= bsrfNew.m_spBuffer->GetRect();
        // Rectangles that do not meet are no error: the new buffer is simply left without copied
        // pixels.
        if (!rcBlast.IsEmpty() && !qfBlastBuffer(*pOld, *bsrfNew.m_spBuffer, rcBlast, rcBlast, ClipCLASS()))
            return FALSE;
    }
    // Both surfaces hold the new buffer for a moment; when bsrfNew goes out of scope this one is
    // the sole holder. The old buffer lives on if others share it.
    m_spBuffer = bsrfNew.m_spBuffer;
    return TRUE;
}

Boolean BitSurfaceCLASS::Color(const RgbColorCLASS& rgb, const RectCLASS& rc, const ClipCLASS& clip)
{
    // The pixels outside the rectangle or the clip must survive, so the private copy carries them
    // along.
    if (!m_spBuffer.GetPtr() || !m_CopyOnWrite(TRUE))
        return FALSE;
    return m_spBuffer->Color(rgb, rc, clip);
}

Boolean BitSurfaceCLASS::Color(const RgbColorCLASS& rgb)
{
    // Every pixel is overwritten: a private copy need not carry them.
    if (!m_spBuffer.GetPtr() || !m_CopyOnWrite(FALSE))
        return FALSE;
    return m_spBuffer->Color(rgb);
}

Boolean BitSurfaceCLASS::SetSurfaceType(ULONG ulKind)
{
    if (!m_spBuffer.GetPtr())
        return FALSE;
    const PixBufType eKind = NormaliseKind(ulKind);
    if (m_spBuffer->GetSurfaceType() == eKind)
        return TRUE;
    // Read before the buffer can be swapped, so that the conversion uses the original rectangle
    // and depth.
    const RectCLASS rc = m_spBuffer->GetRect();
    const BppCLASS  bpp = m_spBuffer->GetBpp();
    if (!m_CopyOnWrite(TRUE))
        return FALSE;
    // There are no pixels to convert. Dropping the buffer frees the next Create or Load to choose
    // a kind, as m_Obtain would otherwise stay with the existing one.
    if (!m_spBuffer->IsCreated()) {
        Unload();
        return TRUE;
    }
    return m_Recreate(rc, rc, eKind, bpp, TRUE);
}

Boolean BitSurfaceCLASS::SetRect(const RectCLASS& rc)
{
    if (!m_spBuffer.GetPtr())
        return FALSE;
    const RectCLASS rcOld = m_spBuffer->GetRect();
    if (rc == rcOld)
        return TRUE;
    if (!m_CopyOnWrite(TRUE))
        return FALSE;
    // Kinds that can change their rectangle do so in place; the step above has already made the
    // buffer private, so sharers keep their size.
    if (m_spBuffer->CanSetRect())
        return m_spBuffer->SetRect(rc);
    // The union of the two rectangles (the other when one is empty); the
    // re-create cuts it to both buffers, so only shared pixels move.
    RectCLASS rcCopy = rc;
    // Going from 64 x 48 to 32 x 24 at the same origin, the union is 64 x 48 and the cut to the
    // new buffer leaves 32 x 24 to copy. When growing back, the cut to the old buffer limits the
    // copy in the same way.
    rcCopy |= rcOld;
    return m_Recreate(rc, rcCopy, m_spBuffer->GetSurfaceType(), m_spBuffer->GetBpp(), TRUE);
}

Boolean BitSurfaceCLASS::SetBpp(const BppCLASS& bpp)
{
    if (!m_spBuffer.GetPtr())
        return FALSE;
    const BppCLASS bppOld = m_spBuffer->GetBpp();
    // Resolved against the present depth first, so a symbolic depth that amounts to the same one
    // costs no copy.
    const BppCLASS bppNew = bpp.Resolve(bppOld);
    if (bppNew == bppOld)
        return TRUE;
    if (!m_CopyOnWrite(TRUE))
        return FALSE;
    if (m_spBuffer->CanSetBpp())
        return m_spBuffer->SetBpp(bpp);
    const RectCLASS rc = m_spBuffer->GetRect();
    return m_Recreate(rc, rc, m_spBuffer->GetSurfaceType(), bppNew, TRUE);
}

Boolean BitSurfaceCLASS::ConvertToMono()
{
    // The conversion rewrites the buffer itself, so sharers must be detached with their pixels
    // intact.
    if (!m_spBuffer.GetPtr() || !m_CopyOnWrite(TRUE))
        return FALSE;
    return m_spBuffer->ConvertToMono();
}

Boolean BitSurfaceCLASS::ConvertToMono(const RgbColorCLASS& rgbTransparent)
{
    if (!m_spBuffer.GetPtr() || !m_CopyOnWrite(TRUE))
        return FALSE;
    return m_spBuffer->ConvertToMono(rgbTransparent);
}

Boolean BitSurfaceCLASS::BlastTo(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                                 const ClipCLASS& clip, const TransparencyCLASS& trans)
{
    // Only the destination is made private, as the source is just read. If both surfaces shared
    // one buffer, they have separate ones from here on, which is why the buffers are dereferenced
    // after this test.
    if (!IsCreated() || !bsrfDest.IsCreated() || !bsrfDest.m_CopyOnWrite(TRUE))
        return FALSE;
    return qfBlastBuffer(*m_spBuffer, *bsrfDest.m_spBuffer, rcSource, rcDest, clip, trans);
}

Boolean BitSurfaceCLASS::BlastTo(WindowCLASS& wnd, const RectCLASS& rcSource, const RectCLASS& rcDest,
                                 const ClipCLASS& clip, const TransparencyCLASS& trans)
{
    if (!IsCreated() || wnd.GetHWND() == 0)
        return FALSE;
    // The window's device context is a local object and so lasts until the drawing below is done.
    // No copy on write is needed, since the target is not a surface.
    WinDcCLASS dcWindow(wnd, TRUE);
    return qfBlastBuffer(*m_spBuffer, dcWindow, rcSource, rcDest, clip, trans);
}

Boolean BitSurfaceCLASS::m_PrepareTransferTo(BitSurfaceCLASS& bsrfDest)
{
    // Only a created graphics world gives its alpha or intensity; a refused
    // transfer leaves the destination as it was.
    if (!IsCreated() || GetSurfaceType() != PixBuf_GWorld)
        return FALSE;
    // A created destination of another kind is dropped, because copy on write would keep that kind
    // and the transfer needs a graphics world on both sides.
    if (bsrfDest.IsCreated() && bsrfDest.GetSurfaceType() != PixBuf_GWorld)
        bsrfDest.Unload();
    if (!bsrfDest.m_spBuffer.GetPtr())
        return bsrfDest.m_Obtain(PixBuf_GWorld, FALSE);
    return bsrfDest.m_CopyOnWrite(TRUE);
}

Boolean BitSurfaceCLASS::CopyAlphaTo(BitSurfaceCLASS& bsrfDest, const BppCLASS& bpp)
{
    if (!m_PrepareTransferTo(bsrfDest))
        return FALSE;
    // Fetched after the preparation, which may have replaced the destination's buffer. The casts
    // also catch a destination whose buffer is of another kind but not created: it was not dropped
    // above, and the answer is FALSE.
    auto* pgwDest = dynamic_cast<GWorldCLASS*>(bsrfDest.m_spBuffer.GetPtr());
    auto* pgwSource = dynamic_cast<GWorldCLASS*>(m_spBuffer.GetPtr());
    return pgwDest != nullptr && pgwSource != nullptr && pgwSource->CopyAlphaTo(*pgwDest, bpp);
}

Boolean BitSurfaceCLASS::CopyIntensityTo(BitSurfaceCLASS& bsrfDest)
{
    if (!m_PrepareTransferTo(bsrfDest))
        return FALSE;
    auto* pgwDest = dynamic_cast<GWorldCLASS*>(bsrfDest.m_spBuffer.GetPtr());
    auto* pgwSource = dynamic_cast<GWorldCLASS*>(m_spBuffer.GetPtr());
    return pgwDest != nullptr && pgwSource != nullptr && pgwSource->CopyIntensityTo(*pgwDest);
}

// Gives write access to the concrete buffer, detaching sharers first. The pointer should not be
// kept across a copy of the surface: writing through it later would bypass m_CopyOnWrite and
// change the sharer's pixels as well.
template <typename T>
T* BitSurfaceCLASS::m_Writable(PixBufType eKind)
{
    if (!m_spBuffer.GetPtr() || m_spBuffer->GetSurfaceType() != eKind) {
        AssertFailed("GetSurfaceType() matches the accessor", __FILE__, __LINE__);
        return nullptr;
    }
    if (!m_CopyOnWrite(TRUE)) {
        AssertFailed("m_CopyOnWrite()", __FILE__, __LINE__);
        return nullptr;
    }
    return dynamic_cast<T*>(m_spBuffer.GetPtr());
}

// Read access copies nothing. A missing buffer or another kind is an ordinary null without an
// assertion, which m_Recreate relies on when it asks whether the old buffer is a graphics world.
template <typename T>
const T* BitSurfaceCLASS::m_Readable(PixBufType eKind) const
{
    if (!m_spBuffer.GetPtr() || m_spBuffer->GetSurfaceType() != eKind)
        return nullptr;
    return dynamic_cast<const T*>(m_spBuffer.GetPtr());
}

PictCLASS* BitSurfaceCLASS::GetPict()
{
    return m_Writable<PictCLASS>(PixBuf_Pict);
}

// On a non-const surface this overload is chosen even for reading, and it copies the pixels if
// they are shared. Code that only reads should go through a const reference.
GWorldCLASS* BitSurfaceCLASS::GetGWorld()
{
    return m_Writable<GWorldCLASS>(PixBuf_GWorld);
}

const GWorldCLASS* BitSurfaceCLASS::GetGWorld() const
{
    return m_Readable<GWorldCLASS>(PixBuf_GWorld);
}

DcCLASS* BitSurfaceCLASS::GetDc()
{
    return m_Writable<DcCLASS>(PixBuf_Dc);
}

DibCLASS* BitSurfaceCLASS::GetDib()
{
    return m_Writable<DibCLASS>(PixBuf_Dib);
}

DdbCLASS* BitSurfaceCLASS::GetDdb()
{
    return m_Writable<DdbCLASS>(PixBuf_Ddb);
}

DDrawSurfaceCLASS* BitSurfaceCLASS::GetDDrawSurface()
{
    return m_Writable<DDrawSurfaceCLASS>(PixBuf_DDrawSurface);
}

const DcCLASS* BitSurfaceCLASS::GetDc() const
{
    return m_Readable<DcCLASS>(PixBuf_Dc);
}

const DibCLASS* BitSurfaceCLASS::GetDib() const
{
    return m_Readable<DibCLASS>(PixBuf_Dib);
}

const DdbCLASS* BitSurfaceCLASS::GetDdb() const
{
    return m_Readable<DdbCLASS>(PixBuf_Ddb);
}

const DDrawSurfaceCLASS* BitSurfaceCLASS::GetDDrawSurface() const
{
    return m_Readable<DDrawSurfaceCLASS>(PixBuf_DDrawSurface);
}

Boolean BitSurfaceCLASS::Test()
{
    SelfCheckCLASS      check;
    const RectCLASS     rcTest(0, 0, 64, 48);
    const RgbColorCLASS rgbBlue(RgbColorCLASS::Rgb_Blue);
    BitSurfaceCLASS     bsrfA;
    check(bsrfA.Create(rcTest, PixBuf_Default, BppCLASS::Bits_UseScreenDepth),
          "bsrfA.Create(rcTest,PixBuf_Default,BppCLASS::Bits_UseScreenDepth)");
    check(bsrfA.IsCreated() && !bsrfA.IsLoaded(), "a new surface is created and not loaded");
    check(bsrfA.Color(rgbBlue), "bsrfA.Color(RgbColorCLASS::Rgb_Blue)");
    check(bsrfA.IsLoaded() && bsrfA.GetRect() == rcTest, "a coloured surface is loaded at its rectangle");
    // From here both surfaces hold one buffer, so the next fill has to detach bsrfA.
    BitSurfaceCLASS bsrfB(bsrfA);
    check(bsrfA.Color(RgbColorCLASS::Rgb_Red), "bsrfA.Color(RgbColorCLASS::Rgb_Red)");
    check(BitSurfaceLockCLASS(bsrfB).GetPixel(PointCLASS(1, 1)) == rgbBlue, "the sharer stays blue");
    check(bsrfA.SetRect(RectCLASS(0, 0, 32, 24)), "bsrfA.SetRect(RectCLASS(0,0,32,24))");
    check(bsrfA.SetBpp(BppCLASS::Bits_24), "bsrfA.SetBpp(BppCLASS::Bits_24)");
    check(bsrfA.ConvertToMono(), "bsrfA.ConvertToMono()");
    // Resizing, changing depth and converting bsrfA must all have left the buffer of bsrfB alone.
    check(bsrfB.GetRect() == rcTest, "the sharer keeps its rectangle");
    return check.Ok();
}
