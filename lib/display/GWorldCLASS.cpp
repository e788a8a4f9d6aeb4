/*
 * Creates, fills, converts and copies off-screen pixel worlds, with key colours, masks and alpha
 * among the copy modes. The object holds one world in m_gw; Create, Destroy and Update replace it
 * and bring m_lockPixels along. A copy enters through BlastTo, which tries the short path of
 * BlastStraight first, and otherwise makes the destination the current port, locks both pixel maps
 * and lets CopyPixMap choose the routine for the mode. m_bLoaded records that the world has been
 * given pixels, and m_bAlpha that its alpha bytes may be used, which the alpha methods test before
 * they touch them.
 */
#include "lib/display/GWorldCLASS.h"

#include <algorithm>
#include <optional>

#include "lib/core/AssertFailed.h"
#include "lib/core/HandleLockCLASS.h"
#include "host/quickdraw/PictureRecorder.h"
#include "lib/display/BlendKernels.h"
#include "lib/display/BufferBlast.h"
#include "lib/display/PortSaverCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "host/raster/Gdi.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/PictCLASS.h"

using host::RECT;

namespace {

constexpr host::RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

// Fixed part of a world's memory besides its pixels and pixel-map block.
constexpr ULONG kWorldOverheadBytes = 108;

host::Rect Qd(const RectCLASS& rc)
{
    // QuickDraw rectangles have 16-bit edges, so larger coordinates do not survive this
    // conversion; BlastStraight checks for them with its fits test.
    return host::QdRectOf(RECT{rc.Left(), rc.Top(), rc.Right(), rc.Bottom()});
}

// A rectangle in pixel coordinates of a pixel map (its bounds' top-left at
// the origin).
RECT Local(const RectCLASS& rc, const host::PixMap& pm)
{
    return RECT{rc.Left() - pm.bounds.left, rc.Top() - pm.bounds.top, rc.Right() - pm.bounds.left,
                rc.Bottom() - pm.bounds.top};
}

RectCLASS Rect(const RECT& rc)
{
    return RectCLASS(rc.left, rc.top, rc.right, rc.bottom);
}

LONG WidthOf(const host::PixMap& pm)
{
    return pm.bounds.right - pm.bounds.left;
}

LONG HeightOf(const host::PixMap& pm)
{
    return pm.bounds.bottom - pm.bounds.top;
}

PixelFormatCLASS::Format FormatOf(const host::PixMap& pm)
{
    return PixelFormatCLASS(pm.pixelFormat, static_cast<USHORT>(pm.pixelSize)).GetFormat();
}

BlendMapCLASS MapOf(const host::PixMap& pm)
{
    BlendMapCLASS map;
    map.pbyBase = pm.baseAddr;
    // In QuickDraw the top bits of rowBytes are flags, not length, so they are masked off before
    // the value serves as the distance between rows. The resulting map borrows the pixels and
    // holds no lock of its own.
    map.ulRowBytes = pm.rowBytes & host::kRowBytesMask;
    map.lWidth = WidthOf(pm);
    map.lHeight = HeightOf(pm);
    map.eFormat = FormatOf(pm);
    return map;
}

host::RGBColor Widened(const RgbColorCLASS& rgb)
{
    // The 8-bit channel becomes the high byte of the 16-bit one: 0x80 turns into 0x8000, and 255
    // into 0xFF00, slightly below the 0xFFFF of kWhite.
    return host::RGBColor{static_cast<USHORT>(rgb.GetRed() << 8), static_cast<USHORT>(rgb.GetGreen() << 8),
                          static_cast<USHORT>(rgb.GetBlue() << 8)};
}

host::RgnHandle HandleOf(const ClipCLASS& clip)
{
    return clip.IsNull() ? host::RgnHandle::None : clip.GetRegion().GetQtmlRgn();
}

// The pixel rectangle of a rectangle given in the world's coordinates, or
// none when it does not lie inside the pixel map's bounds. Edges may
// coincide, so an empty rectangle on or inside the bounds is inside.
std::optional<RECT> PixelsOf(const RectCLASS& rc, const host::PixMap& pm)
{
    // With bounds of (10,10)-(50,50), the rectangle (20,20)-(30,30) gives pixels (10,10)-(20,20),
    // while a right edge of 51 gives none. Nothing is cut to fit, so callers can index the pixels
    // of an accepted rectangle without further range checks.
    const host::Rect& b = pm.bounds;
    if (rc.Left() > rc.Right() || rc.Top() > rc.Bottom() || rc.Left() < b.left || rc.Top() < b.top ||
        rc.Right() > b.right || rc.Bottom() > b.bottom)
        return std::nullopt;
    return Local(rc, pm);
}

bool IsEmpty(const RECT& rc)
{
    // Comparing for equality is enough because PixelsOf has already turned away rectangles with
    // crossed edges.
    return rc.left == rc.right || rc.top == rc.bottom;
}

bool SameSize(const RectCLASS& a, const RectCLASS& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

BYTE* PixelAt(const host::PixMap& pm, LONG x, LONG y, ULONG ulBytes)
{
    // Here x and y count from the top-left of the pixel map, as PixelsOf returns them, and nothing
    // is range-checked. ulBytes must be the size of a whole pixel, so depths below 8 bits cannot
    // be addressed this way.
    return pm.baseAddr + static_cast<std::size_t>(y) * (pm.rowBytes & host::kRowBytesMask) +
           static_cast<std::size_t>(x) * ulBytes;
}

// The alpha copy: the rectangle pair is cut to the destination (the
// source following in proportion), then blended at equal sizes; scaled
// copies are scaled into a temporary world first. A pair the engine has no
// kernel for is copied opaquely, as the platform's straight-alpha mode does.
Boolean AlphaCopy(host::PixMap& pmSource, host::PixMap& pmDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                  const ClipCLASS& clip, BYTE byLevel)
{
    RECT       s = RECT{rcSource.Left(), rcSource.Top(), rcSource.Right(), rcSource.Bottom()};
    RECT       d = RECT{rcDest.Left(), rcDest.Top(), rcDest.Right(), rcDest.Bottom()};
    const LONG lDw = d.right - d.left;
    const LONG lDh = d.bottom - d.top;
    const LONG lSw = s.right - s.left;
    const LONG lSh = s.bottom - s.top;
    if (lDw <= 0 || lDh <= 0 || lSw <= 0 || lSh <= 0)
        return FALSE;
    const host::Rect& b = pmDest.bounds;
    // Turns a cut in destination pixels into source pixels. A source 100 wide drawn 200 wide that
    // loses 50 columns at the left gives up 50 * 100 / 200 = 25 source columns. The sizes were
    // taken before the cuts, so a cut on one side does not alter the ratio for the other, and the
    // product is formed in 64 bits to keep it from overflowing.
    const auto        scaled = [](LONG lCut, LONG lFrom, LONG lTo) {
        return static_cast<LONG>(static_cast<long long>(lCut) * lTo / lFrom);
    };
    if (d.left < b.left) {
        s.left += scaled(b.left - d.left, lDw, lSw);
        d.left = b.left;
    }
    if (d.top < b.top) {
        s.top += scaled(b.top - d.top, lDh, lSh);
        d.top = b.top;
    }
    if (d.right > b.right) {
        s.right -= scaled(d.right - b.right, lDw, lSw);
        d.right = b.right;
    }
    if (d.bottom > b.bottom) {
        s.bottom -= scaled(d.bottom - b.bottom, lDh, lSh);
        d.bottom = b.bottom;
    }
    // The cuts may leave nothing, either because the destination lies outside the map or because
    // the matching piece of the source has shrunk away.
    if (d.right <= d.left || d.bottom <= d.top || s.right <= s.left || s.bottom <= s.top)
        return FALSE;
    const RegionCLASS* pClip = clip.IsNull() ? nullptr : &clip.GetRegion();
    const RectCLASS    rcS = Rect(s);
    const RectCLASS    rcD = Rect(d);
    if (SameSize(rcS, rcD)) {
        if (GWorldCLASS::AlphaBlend(pmSource, pmDest, rcS, rcD, nullptr, nullptr, pClip, byLevel))
            return TRUE;
    } else {
        host::GWorldPtr  pTemp = nullptr;
        // QuickDraw orders a rectangle as top, left, bottom, right, so the height comes before the
        // width. The temporary world has the size of the cut destination, which lets the blend
        // that follows run at equal sizes.
        const host::Rect rcTemp{0, 0, static_cast<SHORT>(d.bottom - d.top), static_cast<SHORT>(d.right - d.left)};
        if (host::QTNewGWorld(&pTemp, pmSource.pixelFormat != 0 ? pmSource.pixelFormat : 32, rcTemp, pmSource.pmTable,
                              nullptr, host::noNewDevice) == host::noErr) {
            host::PixMap* pmTemp = *host::GetGWorldPixMap(pTemp);
            Boolean       bDone = FALSE;
            if (host::CopyBits(&pmSource, pmTemp, Qd(rcS), rcTemp, host::srcCopy, host::RgnHandle::None)) {
                bDone = GWorldCLASS::AlphaBlend(*pmTemp, pmDest, RectCLASS(0, 0, rcD.GetSize().Width(), rcD.GetSize().Height()),
                                                rcD, nullptr, nullptr, pClip, byLevel);
            }
            // Disposed of before the result is looked at, so success and failure both release the
            // temporary world.
            host::DisposeGWorld(pTemp);
            if (bDone)
                return TRUE;
        }
    }
    (void)host::CopyBits(&pmSource, &pmDest, Qd(rcS), Qd(rcD), host::srcCopy, HandleOf(clip));
    // TRUE says that the two rectangles left something to copy; the result of CopyBits plays no
    // part in it.
    return TRUE;
}

// The masked copy: equal sizes with an 8-bit mask go through the blend
// engine, the rest through the platform's masked copy.
Boolean MaskedCopy(host::PixMap& pmSource, host::PixMap& pmDest, host::PixMap& pmMask, const RectCLASS& rcSource,
                   const RectCLASS& rcDest, const RectCLASS& rcMask, const ClipCLASS& clip)
{
    if (rcSource.IsEmpty() || rcDest.IsEmpty() || rcMask.IsEmpty())
        return FALSE;
    // An AlphaBlend that answers FALSE does not end the copy: control falls through to
    // CopyDeepMask, as it does for a scaled copy or a mask of another depth.
    if (SameSize(rcSource, rcDest) && pmMask.pixelSize == 8 &&
        GWorldCLASS::AlphaBlend(pmSource, pmDest, rcSource, rcDest, &pmMask, &rcMask,
                                clip.IsNull() ? nullptr : &clip.GetRegion(), 0))
        return TRUE;
    return host::CopyDeepMask(&pmSource, &pmMask, &pmDest, Qd(rcSource), Qd(rcMask), Qd(rcDest), host::srcCopy,
                              HandleOf(clip))
               ? TRUE
               : FALSE;
}

// The short path of a copy between two worlds: rectangles of one size,
// one direct format, drawn plainly, around a key colour or at a constant
// weight, with no port state in the way. The clip's rectangles are cut
// with rectangle arithmetic only, and a clip of one rectangle makes no
// region at all. The pixels are those the general path draws; FALSE, with
// nothing drawn, for every other copy.
Boolean BlastStraight(host::GWorldPtr pSource, host::GWorldPtr pDest, const RectCLASS& rcSource,
                      const RectCLASS& rcDest, const ClipCLASS& clip, ULONG eTrans, const RgbColorCLASS& rgbFirst)
{
    const bool bKeyed = eTrans == TransparencyCLASS::Trans_ColorKey;
    const BYTE byLevel = eTrans == TransparencyCLASS::Trans_Level ? rgbFirst.GetReserved() : BYTE{0};
    // Three kinds of copy go on from here: plain, colour key, and a constant level other than 0.
    // Below this point byLevel alone tells a blend from a copy, so a level of 0 has to leave here
    // together with the remaining modes.
    if ((eTrans != TransparencyCLASS::Trans_None && !bKeyed && byLevel == 0) || !SameSize(rcSource, rcDest) ||
        rcDest.Left() >= rcDest.Right() || rcDest.Top() >= rcDest.Bottom())
        return FALSE;
    // Coordinates the general path would cut to 16 bits are left to it.
    const auto fits = [](const RectCLASS& rc) {
        return rc.Left() >= -32768 && rc.Top() >= -32768 && rc.Right() <= 32767 && rc.Bottom() <= 32767;
    };
    if (!fits(rcSource) || !fits(rcDest))
        return FALSE;
    const host::DirectCopy copy = host::DirectCopyBetween(pSource, pDest, Qd(rcDest));
    if (copy.dst == nullptr)
        return FALSE;
    const host::PixMap* pmSource = *host::GetGWorldPixMap(pSource);
    const host::PixMap* pmDest = *host::GetGWorldPixMap(pDest);
    // This has to be settled before drawing starts: draw ignores the result of qfAlphaBlend, and
    // FALSE promises the caller that no pixel has been touched.
    if (byLevel != 0 && qfGetBlendKernel(FormatOf(*pmSource), FormatOf(*pmDest)) == nullptr)
        return FALSE;
    // The destination in its map's pixels, cut to the map and to where the
    // source's map reaches; (lDx, lDy) leads from it to the source's pixels.
    const LONG lDx = (rcSource.Left() - copy.srcOrigin.x) - (rcDest.Left() - copy.dstOrigin.x);
    const LONG lDy = (rcSource.Top() - copy.srcOrigin.y) - (rcDest.Top() - copy.dstOrigin.y);
    RECT       rcTo{std::max<LONG>(rcDest.Left() - copy.dstOrigin.x, 0), std::max<LONG>(rcDest.Top() - copy.dstOrigin.y, 0),
              std::min<LONG>(rcDest.Right() - copy.dstOrigin.x, copy.dst->Width()),
              std::min<LONG>(rcDest.Bottom() - copy.dstOrigin.y, copy.dst->Height())};
    // Keeps the source side in range too. With lDx = -20 and a source map 100 wide, destination
    // columns before 20 or from 120 on would read outside the source, so rcTo is held to 20
    // through 120.
    rcTo = RECT{std::max(rcTo.left, -lDx), std::max(rcTo.top, -lDy), std::min(rcTo.right, copy.src->Width() - lDx),
                std::min(rcTo.bottom, copy.src->Height() - lDy)};
    const host::RGBColor rgbKey = Widened(rgbFirst);
    const BlendMapCLASS  mapSource = byLevel != 0 ? MapOf(*pmSource) : BlendMapCLASS();
    BlendMapCLASS        mapDest = byLevel != 0 ? MapOf(*pmDest) : BlendMapCLASS();
    // Takes a clip rectangle in the destination world's coordinates, moves it into map pixels and
    // cuts it to rcTo. A rectangle that misses rcTo draws nothing, so callers may pass clip
    // rectangles uncut.
    const auto           draw = [&](const RECT& rcClip) {
        const RECT r{std::max(rcTo.left, rcClip.left - copy.dstOrigin.x), std::max(rcTo.top, rcClip.top - copy.dstOrigin.y),
                     std::min(rcTo.right, rcClip.right - copy.dstOrigin.x),
                     std::min(rcTo.bottom, rcClip.bottom - copy.dstOrigin.y)};
        if (r.left >= r.right || r.top >= r.bottom)
            return;
        if (byLevel != 0) {
            const RECT rcFrom{r.left + lDx, r.top + lDy, r.right + lDx, r.bottom + lDy};
            (void)qfAlphaBlend(mapSource, mapDest, rcFrom, r, nullptr, nullptr, nullptr, byLevel);
        } else {
            host::CopySameFormat(*copy.src, *copy.dst, r, r.left + lDx, r.top + lDy, bKeyed ? &rgbKey : nullptr);
        }
    };
    // TRUE means that the copy has been dealt with, even if no pixel changed; FALSE would send
    // BlastTo through the general path for nothing.
    if (rcTo.left >= rcTo.right || rcTo.top >= rcTo.bottom)
        return TRUE;
    if (clip.IsNull()) {
        draw(RECT{copy.dstOrigin.x, copy.dstOrigin.y, copy.dstOrigin.x + copy.dst->Width(),
                  copy.dstOrigin.y + copy.dst->Height()});
        return TRUE;
    }
    const host::Region* pRegion = host::QdRegion(clip.GetRegion().GetQtmlRgn());
    if (pRegion == nullptr)
        return FALSE;
    // A region of one rectangle is its own extents, so the list of rectangles need not be fetched.
    // An empty region draws nothing and still counts as handled.
    if (pRegion->RectCount() <= 1) {
        if (!pRegion->IsEmpty())
            draw(pRegion->Extents());
        return TRUE;
    }
    // Comparing the bounds first spares the walk through the rectangles when the clip lies wholly
    // beside the copy.
    const RECT rcBounds = pRegion->Extents();
    if (rcBounds.right - copy.dstOrigin.x <= rcTo.left || rcBounds.left - copy.dstOrigin.x >= rcTo.right ||
        rcBounds.bottom - copy.dstOrigin.y <= rcTo.top || rcBounds.top - copy.dstOrigin.y >= rcTo.bottom)
        return TRUE;
    // At a constant level a pixel covered by two rectangles would be blended twice, so this
    // depends on the region's rectangles not overlapping.
    for (const RECT& rc : pRegion->Rects())
        draw(rc);
    return TRUE;
}

}  // namespace

// Wraps a world that already exists and counts it as loaded. With bOwnsWorld FALSE, Destroy lets
// go of the world without disposing of it, which is how BlastTo borrows a window's port.
GWorldCLASS::GWorldCLASS(host::GWorldPtr pGWorld, Boolean bOwnsWorld) : m_gw(pGWorld), m_bOwnsWorld(bOwnsWorld)
{
    if (m_gw != nullptr) {
        m_bLoaded = TRUE;
        m_lockPixels.m_SetPixMap(host::GetGWorldPixMap(m_gw));
    }
}

// A constructor cannot return Copy's result. If the new world cannot be made, m_gw is left null,
// and that is how a caller can tell.
GWorldCLASS::GWorldCLASS(const GWorldCLASS& gw) : PixelBufferCLASS(gw)
{
    (void)Copy(gw);
}

GWorldCLASS& GWorldCLASS::operator=(const GWorldCLASS& gw)
{
    if (this != &gw)
        (void)Copy(gw);
    return *this;
}

GWorldCLASS::~GWorldCLASS()
{
    Destroy();
}

Boolean GWorldCLASS::Create(const RectCLASS& rc, const BppCLASS& bpp, const PixelFormatCLASS& pf, ULONG ulExtra)
{
    return Create(rc, bpp, pf, ulExtra != 0 ? TRUE : FALSE, FALSE);
}

Boolean GWorldCLASS::Create(const RectCLASS& rc, const BppCLASS& bpp, const PixelFormatCLASS& pf,
                            Boolean bTryDirectDraw, Boolean bNoNewDevice, const host::ColorTable* pTable)
{
    const host::Rect rcQd = Qd(rc);
    ULONG            ulFlags = bNoNewDevice ? host::noNewDevice : 0;
    const ULONG      ulScreenBits = BppCLASS::GetScreenDepth();
    ULONG            ulBits = bpp.GetBits();
    // The special depths become real ones before anything is compared or freed.
    // Bits_UseCurrentDepth needs the depth of the world still held, so this has to come before
    // Destroy.
    if (ulBits == BppCLASS::Bits_UseScreenDepth || ulBits == 0)
        ulBits = ulScreenBits;
    else if (ulBits == BppCLASS::Bits_UseCurrentDepth)
        ulBits = m_gw != nullptr ? GetBpp().GetBits() : ulScreenBits;

    const host::PixMap* pmHeld = GetPixMap();
    // Tables are compared by their entries, not by address. A request without a table accepts
    // whatever table the held world has.
    const bool          bSameTable = pTable == nullptr || pmHeld == nullptr || pmHeld->pmTable == nullptr ||
                            pmHeld->pmTable->entries == pTable->entries;
    // A world that already matches is kept with its pixels and flags, so Create does not promise
    // blank pixels; a caller that needs a known background has to fill it.
    if (m_gw != nullptr && GetRect() == rc && GetBpp().GetBits() == ulBits &&
        (pf.GetFormat() == PixelFormatCLASS::Undefined || pf == GetPixelFormat()) && bSameTable)
        return TRUE;
    // The old world goes before the new one is made, so a failure further down leaves the object
    // without a world. Destroy also sets m_bOwnsWorld back to TRUE, which makes the new world one
    // to dispose of later.
    Destroy();

    PixelFormatCLASS pfUse = pf;
    if (pfUse.GetFormat() == PixelFormatCLASS::Undefined) {
        pfUse = PixelFormatCLASS::FromRaster(host::DefaultFormatForDepth(ulBits));
        // At the screen's own depth the screen's pixel format replaces the default for that depth,
        // provided it is known.
        if (ulBits == ulScreenBits) {
            const PixelFormatCLASS pfScreen = PixelFormatCLASS::GetScreenFormat();
            if (pfScreen.GetFormat() != PixelFormatCLASS::Undefined)
                pfUse = pfScreen;
        }
    }
    const ULONG ulCode = pfUse.GetQtPixelFormat();
    if (bTryDirectDraw)
        ulFlags |= host::useDirectSurface;
    host::GWorldPtr pMade = nullptr;
    host::OSErr     err = ulCode != 0 ? host::QTNewGWorld(&pMade, ulCode, rcQd, pTable, nullptr, ulFlags) : host::paramErr;
    // A direct surface is a wish, not a condition: if the world cannot be made with that flag, the
    // same request is repeated without it.
    if (err != host::noErr && (ulFlags & host::useDirectSurface) != 0)
        err = host::QTNewGWorld(&pMade, ulCode, rcQd, pTable, nullptr, ulFlags & ~host::useDirectSurface);
    m_gw = err == host::noErr ? pMade : nullptr;
    // Judged by what the caller asked for, not by the depth worked out above. Bits_UseScreenDepth
    // on a 32-bit screen gives 32-bit pixels without the alpha flag, unless pf itself is a 32-bit
    // format.
    m_bAlpha = bpp.GetBits() == BppCLASS::Bits_32 || pf.GetBpp().GetBits() == BppCLASS::Bits_32;
    if (m_gw != nullptr)
        m_lockPixels.m_SetPixMap(host::GetGWorldPixMap(m_gw));
    host::ForeColor(33);
    host::BackColor(30);
    if (m_gw == nullptr)
        m_bAlpha = FALSE;
    return m_gw != nullptr;
}

void GWorldCLASS::Destroy()
{
    if (m_gw != nullptr) {
        // The lock refers to the world's pixel map, so it is released while that map still exists.
        m_lockPixels.Release();
        if (m_bOwnsWorld)
            host::DisposeGWorld(m_gw);
    }
    m_gw = nullptr;
    m_bLoaded = FALSE;
    // Ownership returns to TRUE even after a borrowed world, because the next world this object
    // holds will come from Create.
    m_bOwnsWorld = TRUE;
    m_bAlpha = FALSE;
    m_lockPixels.Clear();
}

Boolean GWorldCLASS::Copy(const GWorldCLASS& gwSource)
{
    // Copying from an object without a world is a success that leaves this object without one too.
    if (gwSource.m_gw == nullptr) {
        Destroy();
        return TRUE;
    }
    auto&           src = const_cast<GWorldCLASS&>(gwSource);  // NOLINT(cppcoreguidelines-pro-type-const-cast): queries only
    const RectCLASS rc = src.GetRect();
    ULONG           ulBits = src.GetBpp().GetBits();
    // A request for 32 bits would make Create set m_bAlpha on the copy. Asking for 24 keeps a
    // source without alpha from gaining a flag it never had.
    if (ulBits == 32 && !src.m_bAlpha)
        ulBits = 24;
    const host::PixMap* pmSource = src.GetPixMap();
    // The source's colour table goes along, so an indexed copy shows the same colours instead of
    // those of a default table.
    if (!Create(rc, BppCLASS(ulBits), PixelFormatCLASS(), FALSE, FALSE, pmSource->pmTable))
        return FALSE;
    // A source that was created but not yet drawn passes on its shape and depth alone; no pixels
    // are copied.
    if (src.m_bLoaded) {
        m_bLoaded = TRUE;
        const RectCLASS rcCopy = rc;
        const Boolean   bCopied =
            src.BlastTo(*this, rcCopy, rcCopy, ClipCLASS(), TransparencyCLASS::Trans_None, RgbColorCLASS(), nullptr);
        Check(bCopied != FALSE, "gwCopy.BlastTo(*this,rcCopy,rcCopy,ClipCLASS(), TransparencyCLASS())");
        return bCopied;
    }
    return TRUE;
}

BitCLASS<32> GWorldCLASS::Update(const BppCLASS& bpp, const RectCLASS& rc, const host::ColorTable* pTable,
                                 host::GDHandle hDevice, ULONG ulFlags)
{
    if (m_gw == nullptr || rc.IsEmpty())
        return BitCLASS<32>();
    // The depth is read before the update because the alpha flag below depends on whether it
    // changed.
    const ULONG     ulOldBits = GetBpp().GetBits();
    host::GWorldPtr pWorld = m_gw;
    // UpdateGWorld may hand back a different world through pWorld. That is why m_gw is stored
    // again afterwards and m_lockPixels is given the pixel map of the world now held.
    const ULONG     ulResult = host::UpdateGWorld(&pWorld, static_cast<std::int16_t>(bpp.GetBits()), Qd(rc), pTable,
                                                  hDevice, ulFlags);
    m_gw = pWorld;
    const ULONG ulNewBits = GetBpp().GetBits();
    // A world whose depth stays keeps its alpha flag; a new depth of 32
    // bits was asked for and has one.
    if (ulNewBits != ulOldBits)
        m_bAlpha = ulNewBits == 32;
    if (m_gw != nullptr)
        m_lockPixels.m_SetPixMap(host::GetGWorldPixMap(m_gw));
    return BitCLASS<32>(static_cast<DWORD>(ulResult));
}

Boolean GWorldCLASS::Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType)
{
    PictCLASS pict;
    return pict.Load(ulResourceId, rtType) ? Load(pict) : FALSE;
}

Boolean GWorldCLASS::Load(FileCLASS& /*file*/, ULONG /*ulExtra*/)
{
    return FALSE;  // pictures are not read from an open file
}

Boolean GWorldCLASS::Load(const FileSpecCLASS& fsFile)
{
    PictCLASS pict;
    return pict.Load(fsFile) ? Load(pict) : FALSE;
}

Boolean GWorldCLASS::Load(PictCLASS& pict)
{
    if (!pict.IsLoaded())
        return FALSE;
    m_error.clear();
    // The size test comes before Create, so a picture that does not fit leaves the present world
    // and its pixels as they were.
    if (!pict.FitsWorld(m_error))
        return FALSE;
    const RectCLASS rc = pict.GetRect();
    // An indexed world shows the picture's own colours, not the nearest of
    // a standard table.
    host::ColorTable table;
    const BppCLASS   bpp = pict.GetBppAndTable(table.entries);
    if (!Create(rc, bpp, PixelFormatCLASS(), FALSE, FALSE, table.entries.empty() ? nullptr : &table))
        return FALSE;
    m_bLoaded = TRUE;
    return pict.BlastTo(m_gw, rc, rc, ClipCLASS());
}

Boolean GWorldCLASS::SetLoaded()
{
    if (m_gw != nullptr)
        m_bLoaded = TRUE;
    return m_bLoaded;
}

Boolean GWorldCLASS::Color(const RgbColorCLASS& rgb, const RectCLASS& rc, const ClipCLASS& clip)
{
    if (m_gw == nullptr)
        return FALSE;
    // A clipped fill of direct pixels goes straight to them, without the
    // port's state and its copies of the region.
    if (!clip.IsNull() && host::FillStraight(m_gw, Qd(rc), clip.GetRegion().GetQtmlRgn(), Widened(rgb))) {
        m_bLoaded = TRUE;
        return TRUE;
    }
    PortSaverCLASS saver;
    // RGBBackColor, SetClip and EraseRect all work on the current port, so this world has to be
    // made current before them and after the saver exists.
    MakeCurrent();
    host::RGBBackColor(Widened(rgb));
    if (clip.IsNull()) {
        host::EraseRect(Qd(rc));
    } else {
        // Intersect changes the region it is called on, so it works on a copy and the caller's
        // clip stays whole.
        RegionCLASS rgn(clip.GetRegion());
        rgn.Intersect(rc);
        // Nothing of the rectangle inside the clip is nothing to erase: an
        // empty region need not reach the port as one, and the port's own
        // clip would then let the whole rectangle through.
        if (!rgn.IsEmpty()) {
            // The clip belongs to the port and outlasts this call. Without putting the old one
            // back, later drawing in this world would still be cut to rgn.
            const host::RgnHandle hSaved = host::NewQdRegion();
            host::GetClip(hSaved);
            host::SetClip(rgn.GetQtmlRgn());
            host::EraseRect(Qd(rc));
            host::SetClip(hSaved);
            host::DisposeQdRegion(hSaved);
        }
    }
    // The background colour also stays with the port, and QuickDraw's CopyBits tints copies with
    // it, so it goes back to white before the next copy can pick it up.
    host::RGBBackColor(kWhite);
    m_bLoaded = TRUE;
    return TRUE;
}

BppCLASS GWorldCLASS::GetBpp()
{
    const host::PixMap* pm = GetPixMap();
    return pm != nullptr ? BppCLASS(static_cast<ULONG>(pm->pixelSize)) : BppCLASS();
}

PixelFormatCLASS GWorldCLASS::GetPixelFormat() const
{
    const host::PixMap* pm = GetPixMap();
    return pm != nullptr ? PixelFormatCLASS(FormatOf(*pm)) : PixelFormatCLASS();
}

Boolean GWorldCLASS::SetBpp(const BppCLASS& bpp)
{
    if (m_gw == nullptr)
        return FALSE;
    const BppCLASS bppCurrent = GetBpp();
    // Resolve settles a relative depth against the current one, so a request that comes to the
    // same depth ends at the next test without touching the world.
    const BppCLASS bppNew = bpp.Resolve(bppCurrent);
    if (bppNew == bppCurrent)
        return TRUE;
    (void)Update(bppNew, GetRect(), nullptr, nullptr, host::clipPix);
    return TRUE;
}

RectCLASS GWorldCLASS::GetRect()
{
    const host::PixMap* pm = GetPixMap();
    if (pm == nullptr)
        return RectCLASS(0, 0, 0, 0);
    return RectCLASS(pm->bounds.left, pm->bounds.top, pm->bounds.right, pm->bounds.bottom);
}

Boolean GWorldCLASS::SetRect(const RectCLASS& rc)
{
    if (m_gw == nullptr)
        return FALSE;
    // For a new rectangle, Update is called with clipPix, which in QuickDraw keeps the image at
    // its scale and cuts it to the new bounds instead of stretching it.
    if (rc == GetRect())
        return TRUE;
    (void)Update(GetBpp(), rc, nullptr, nullptr, host::clipPix);
    return TRUE;
}

ULONG GWorldCLASS::GetKBytes()
{
    const host::PixMap* pm = GetPixMap();
    if (pm == nullptr)
        return 0;
    // The row length in bytes is used rather than the width, because rows may be padded. The sum
    // is cut to whole kilobytes, so 2047 bytes count as 1.
    const ULONG ulPixels = static_cast<ULONG>(HeightOf(*pm)) * (pm->rowBytes & host::kRowBytesMask);
    return (ulPixels + kWorldOverheadBytes + host::kPixMapHandleBytes) / 1024;
}

Boolean GWorldCLASS::ConvertToMono(const RgbColorCLASS* pRgb)
{
    if (m_gw == nullptr)
        return FALSE;
    const RectCLASS rc = GetRect();
    // The one-bit picture is built in a separate world, and this one is replaced by Copy at the
    // very end, so a failure before that leaves its pixels unchanged. With pRgb given, pixels of
    // that colour are left out of the copy.
    GWorldCLASS     gwMono;
    if (!gwMono.Create(rc, BppCLASS(BppCLASS::Bits_1), PixelFormatCLASS(), FALSE, FALSE))
        return FALSE;
    const ULONG eTrans = pRgb != nullptr ? TransparencyCLASS::Trans_ColorKey : TransparencyCLASS::Trans_None;
    if (!BlastTo(gwMono, rc, rc, ClipCLASS(), eTrans, pRgb != nullptr ? *pRgb : RgbColorCLASS(), nullptr))
        return FALSE;
    return Copy(gwMono);
}

Boolean GWorldCLASS::m_RecreateFor(GWorldCLASS& gwDest, const RectCLASS& rcDest, ULONG ulBits) const
{
    const host::PixMap* pm = gwDest.GetPixMap();
    // A destination of the right depth that already holds the rectangle is kept, pixels and all.
    // Otherwise it is made anew from the origin: (10,10)-(50,40) gives a world 50 wide and 40
    // high, which is why a negative left or top cannot be served.
    if (pm != nullptr && static_cast<ULONG>(pm->pixelSize) == ulBits && PixelsOf(rcDest, *pm))
        return TRUE;
    if (rcDest.Left() < 0 || rcDest.Top() < 0)
        return FALSE;
    // Made large enough to hold the rectangle where it lies.
    return gwDest.Create(RectCLASS(0, 0, rcDest.Right(), rcDest.Bottom()), BppCLASS(ulBits), PixelFormatCLASS(), FALSE,
                         FALSE);
}

Boolean GWorldCLASS::CopyAlphaTo(GWorldCLASS& gwDest, const BppCLASS& bpp)
{
    const RectCLASS rc = GetRect();
    return CopyAlphaTo(gwDest, rc, rc, bpp);
}

Boolean GWorldCLASS::CopyAlphaTo(GWorldCLASS& gwDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                                 const BppCLASS& bpp)
{
    const ULONG         ulBits = bpp.GetBits();
    const host::PixMap* pmSrc = GetPixMap();
    // A depth of 8 asks for a mask of one byte per pixel, and 32 for the alpha byte of a colour
    // world. The world cannot be its own target, since m_RecreateFor might replace the pixels that
    // are still to be read.
    if ((ulBits != 8 && ulBits != 32) || !SameSize(rcSource, rcDest) || pmSrc == nullptr || !m_bAlpha ||
        pmSrc->pixelSize != 32 || &gwDest == this)
        return FALSE;
    const std::optional<RECT> rcFrom = PixelsOf(rcSource, *pmSrc);
    if (!rcFrom)
        return FALSE;
    // An empty rectangle succeeds before the destination is looked at, so gwDest is neither
    // recreated nor marked as loaded.
    if (IsEmpty(*rcFrom))
        return TRUE;
    if (!m_RecreateFor(gwDest, rcDest, ulBits))
        return FALSE;
    GWorldLockCLASS lockSrc(*this);
    GWorldLockCLASS lockDst(gwDest);
    host::PixMap*   pmDst = lockDst.GetPixMap();
    if (lockSrc.GetPixelBase() == nullptr || pmDst == nullptr || pmDst->baseAddr == nullptr)
        return FALSE;
    // Worked out after m_RecreateFor, because the destination may have new bounds by now.
    const std::optional<RECT> rcTo = PixelsOf(rcDest, *pmDst);
    if (!rcTo)
        return FALSE;
    // These are the positions of the alpha byte within a pixel, negative when the format has none.
    // In an 8-bit destination the whole pixel is the value, hence position 0.
    const LONG  lFrom = qfAlphaByteOffset(FormatOf(*pmSrc));
    const auto  eDst = FormatOf(*pmDst);
    const LONG  lTo = eDst == PixelFormatCLASS::Indexed_8 || eDst == PixelFormatCLASS::Gray_8 ? 0 : qfAlphaByteOffset(eDst);
    const ULONG ulDstBytes = pmDst->pixelSize == 8 ? 1 : 4;
    if (lFrom >= 0 && lTo >= 0) {
        for (LONG y = 0; y < rcFrom->bottom - rcFrom->top; ++y) {
            for (LONG x = 0; x < rcFrom->right - rcFrom->left; ++x) {
                const BYTE* pbySrc = PixelAt(*pmSrc, rcFrom->left + x, rcFrom->top + y, 4);
                BYTE*       pbyDst = PixelAt(*pmDst, rcTo->left + x, rcTo->top + y, ulDstBytes);
                // One byte per pixel is written, so the colours of a 32-bit destination stay as
                // they are.
                pbyDst[lTo] = pbySrc[lFrom];
            }
        }
    }
    gwDest.m_bLoaded = TRUE;
    return TRUE;
}

Boolean GWorldCLASS::CopyIntensityTo(GWorldCLASS& gwDest)
{
    const RectCLASS rc = GetRect();
    return CopyIntensityTo(gwDest, rc, rc);
}

Boolean GWorldCLASS::CopyIntensityTo(GWorldCLASS& gwDest, const RectCLASS& rcSource, const RectCLASS& rcDest)
{
    const host::PixMap* pmSrc = GetPixMap();
    if (!SameSize(rcSource, rcDest) || pmSrc == nullptr || &gwDest == this)
        return FALSE;
    const std::optional<RECT> rcFrom = PixelsOf(rcSource, *pmSrc);
    if (!rcFrom)
        return FALSE;
    if (IsEmpty(*rcFrom))
        return TRUE;
    if (!m_RecreateFor(gwDest, rcDest, 8))
        return FALSE;
    host::PixMap* pmDst = gwDest.GetPixMap();
    if (pmDst == nullptr || pmDst->baseAddr == nullptr || pmSrc->baseAddr == nullptr)
        return FALSE;
    const std::optional<RECT> rcTo = PixelsOf(rcDest, *pmDst);
    if (!rcTo)
        return FALSE;
    const auto  eSrc = FormatOf(*pmSrc);
    const ULONG ulSrcBytes = static_cast<ULONG>(pmSrc->pixelSize) / 8;
    // The intensity is the plain mean of the three channels, without weights: 30, 60 and 90 give
    // 60. Where qfDecodeBlendPixel answers FALSE, the destination byte keeps its old value.
    for (LONG y = 0; y < rcFrom->bottom - rcFrom->top; ++y) {
        for (LONG x = 0; x < rcFrom->right - rcFrom->left; ++x) {
            ULONG ulR = 0;
            ULONG ulG = 0;
            ULONG ulB = 0;
            if (qfDecodeBlendPixel(eSrc, PixelAt(*pmSrc, rcFrom->left + x, rcFrom->top + y, ulSrcBytes), ulR, ulG,
                                   ulB))
                *PixelAt(*pmDst, rcTo->left + x, rcTo->top + y, 1) = static_cast<BYTE>((ulR + ulG + ulB) / 3);
        }
    }
    gwDest.m_bLoaded = TRUE;
    return TRUE;
}

Boolean GWorldCLASS::SetAlphaFrom(const GWorldCLASS& gwSource, const RectCLASS& rcSource, const RectCLASS& rcDest)
{
    const host::PixMap* pmSrc = gwSource.GetPixMap();
    const host::PixMap* pmDst = GetPixMap();
    // Unlike the copies out of this world, this one does not recreate its target: the world must
    // already have 32-bit pixels with alpha and must hold rcDest, or the call fails.
    if (pmSrc == nullptr || pmDst == nullptr || !m_bAlpha || pmDst->pixelSize != 32 || pmSrc->pixelSize < 8 ||
        !SameSize(rcSource, rcDest))
        return FALSE;
    const std::optional<RECT> rcFrom = PixelsOf(rcSource, *pmSrc);
    const std::optional<RECT> rcTo = PixelsOf(rcDest, *pmDst);
    if (!rcFrom || !rcTo)
        return FALSE;
    const auto eSrc = FormatOf(*pmSrc);
    const LONG lTo = qfAlphaByteOffset(FormatOf(*pmDst));
    // The source's format decides where the alpha comes from. A one-byte pixel is the alpha
    // itself, a 24-bit pixel gives the mean of its three bytes, so 10, 20 and 33 make 21, and
    // other formats must have an alpha byte of their own or are turned away before the first
    // write.
    const bool bByte = eSrc == PixelFormatCLASS::Indexed_8 || eSrc == PixelFormatCLASS::Gray_8;
    const bool bMean = eSrc == PixelFormatCLASS::RGB_24 || eSrc == PixelFormatCLASS::BGR_24;
    const LONG lFrom = qfAlphaByteOffset(eSrc);
    if (lTo < 0 || (!bByte && !bMean && lFrom < 0))
        return FALSE;
    const ULONG ulSrcBytes = static_cast<ULONG>(pmSrc->pixelSize) / 8;
    for (LONG y = 0; y < rcFrom->bottom - rcFrom->top; ++y) {
        for (LONG x = 0; x < rcFrom->right - rcFrom->left; ++x) {
            const BYTE* p = PixelAt(*pmSrc, rcFrom->left + x, rcFrom->top + y, ulSrcBytes);
            const BYTE  byAlpha = bByte ? p[0] : (bMean ? static_cast<BYTE>((p[0] + p[1] + p[2]) / 3) : p[lFrom]);
            PixelAt(*pmDst, rcTo->left + x, rcTo->top + y, 4)[lTo] = byAlpha;
        }
    }
    return TRUE;
}

Boolean GWorldCLASS::SetAlpha(BYTE byValue, const RectCLASS& rc)
{
    const host::PixMap* pm = GetPixMap();
    if (pm == nullptr || !m_bAlpha || pm->pixelSize != 32)
        return FALSE;
    const std::optional<RECT> rcPixels = PixelsOf(rc, *pm);
    const LONG                lTo = qfAlphaByteOffset(FormatOf(*pm));
    // A rectangle that reaches outside the world is refused whole, not cut to the part inside.
    if (!rcPixels || lTo < 0)
        return FALSE;
    if (IsEmpty(*rcPixels))
        return TRUE;
    for (LONG y = rcPixels->top; y < rcPixels->bottom; ++y)
        for (LONG x = rcPixels->left; x < rcPixels->right; ++x)
            PixelAt(*pm, x, y, 4)[lTo] = byValue;
    m_bLoaded = TRUE;
    return TRUE;
}

Boolean GWorldCLASS::AddAlphaRamp(BYTE byStart, BYTE byEnd, const RectCLASS& rc, Boolean bVertical)
{
    const host::PixMap* pmWorld = GetPixMap();
    if (pmWorld == nullptr || (pmWorld->pixelSize != 32 && pmWorld->pixelSize != 8))
        return FALSE;
    const std::optional<RECT> rcPixels = PixelsOf(rc, *pmWorld);
    if (!rcPixels)
        return FALSE;
    if (IsEmpty(*rcPixels))
        return TRUE;
    // QuickDraw wants pixels locked while their address is in use, so the pixel map is fetched
    // again through the lock before its base address is read.
    GWorldLockCLASS     lock(*this);
    const host::PixMap* pm = lock.GetPixMap();
    if (pm == nullptr || pm->baseAddr == nullptr)
        return FALSE;
    const auto eFormat = FormatOf(*pm);
    LONG       lOffset = qfAlphaByteOffset(eFormat);
    if (eFormat == PixelFormatCLASS::Indexed_8 || eFormat == PixelFormatCLASS::Gray_8)
        lOffset = 0;
    const ULONG ulBytes = static_cast<ULONG>(pm->pixelSize) / 8;
    const RECT& r = *rcPixels;
    // One less than the number of columns or rows, so that the last one gets the end of the ramp:
    // over 100 columns lSteps is 99 and lStep runs from 0 to 99.
    const LONG  lSteps = (bVertical ? r.bottom - r.top : r.right - r.left) - 1;
    if (lOffset >= 0) {
        for (LONG y = r.top; y < r.bottom; ++y) {
            for (LONG x = r.left; x < r.right; ++x) {
                const LONG lStep = bVertical ? y - r.top : x - r.left;
                PixelAt(*pm, x, y, ulBytes)[lOffset] = qfAlphaRampValue(lStep, lSteps, byStart, byEnd);
            }
        }
    }
    m_bLoaded = TRUE;
    return TRUE;
}

Boolean GWorldCLASS::BlastTo(GWorldCLASS& gwDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                             const ClipCLASS& clip, const TransparencyCLASS& trans)
{
    return qfBlastBuffer(*this, gwDest, rcSource, rcDest, clip, trans);
}

Boolean GWorldCLASS::BlastTo(GWorldCLASS& gwDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                             const ClipCLASS& clip, ULONG eTrans, const RgbColorCLASS& rgbFirst, GWorldCLASS* pgwMask)
{
    if (m_gw == nullptr || gwDest.m_gw == nullptr)
        return FALSE;
    // The short path has no place for a mask, so a copy with one skips it. A FALSE from it has
    // drawn nothing, and the general path below starts from untouched pixels.
    if (pgwMask == nullptr && BlastStraight(m_gw, gwDest.m_gw, rcSource, rcDest, clip, eTrans, rgbFirst)) {
        gwDest.m_bLoaded = TRUE;
        return TRUE;
    }
    PortSaverCLASS saver;
    // CopyPixMap sets the background and blend colours on the current port, and AlphaBlend honours
    // that port's clip when the port draws into the destination, so gwDest has to be current by
    // then.
    gwDest.MakeCurrent();
    GWorldLockCLASS lockSrc(host::GetGWorldPixMap(m_gw));
    GWorldLockCLASS lockDst(host::GetGWorldPixMap(gwDest.m_gw));
    host::PixMap*   pmSrc = lockSrc.GetPixMap();
    host::PixMap*   pmDst = lockDst.GetPixMap();
    // Colours of an indexed source are copied as indices, not remapped.
    if (GetDeviceType() == host::clutType && pmSrc->pmTable != nullptr && pmDst->pmTable != nullptr)
        pmDst->pmTable->ctSeed = pmSrc->pmTable->ctSeed;

    host::PixMap* pmMask = nullptr;
    RectCLASS     rcMask;
    if (eTrans == TransparencyCLASS::Trans_MonoMask || eTrans == TransparencyCLASS::Trans_Mask) {
        pmMask = pgwMask != nullptr ? pgwMask->GetPixMap() : nullptr;
        if (pmMask == nullptr)
            return FALSE;
        // The mask is brought to the source rectangle's size: the excess is
        // taken off the right (bottom) when the source does not start at
        // the left (top) edge, else off the left (top). A mask smaller than
        // the source cannot cover it.
        rcMask = pgwMask->GetRect();
        const LONG lDw = static_cast<LONG>(rcMask.GetWidth()) - static_cast<LONG>(rcSource.GetWidth());
        const LONG lDh = static_cast<LONG>(rcMask.GetHeight()) - static_cast<LONG>(rcSource.GetHeight());
        if (lDw < 0 || lDh < 0)
            return FALSE;
        // With a mask covering columns 0 to 100 and a source 60 wide, lDw is 40: a source that
        // starts at column 20 uses mask columns 0 to 60, one that starts at column 0 uses 40 to
        // 100.
        if (rcSource.Left() != 0)
            rcMask.Right() -= lDw;
        else
            rcMask.Left() += lDw;
        if (rcSource.Top() != 0)
            rcMask.Bottom() -= lDh;
        else
            rcMask.Top() += lDh;
    }
    const Boolean bCopied = CopyPixMap(*pmSrc, *pmDst, rcSource, rcDest, clip, eTrans, rgbFirst, pmMask, rcMask);
    if (bCopied)
        gwDest.m_bLoaded = TRUE;
    return bCopied;
}

Boolean GWorldCLASS::BlastTo(DcCLASS& dcDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                             const ClipCLASS& clip, const TransparencyCLASS& trans)
{
    if (m_gw == nullptr)
        return FALSE;
    // The copy goes to the port of the window behind the device context, so a context that belongs
    // to no window cannot be served.
    const HWND hWnd = host::raster::GetGdi().WindowFromDC(dcDest.GetHDC());
    if (hWnd == 0)
        return FALSE;
    const host::GWorldPtr pPort = host::GetWindowPort(hWnd);
    if (pPort == nullptr)
        return FALSE;
    // Wrapped as not owned, so that the end of gwPort does not dispose of the window's port.
    GWorldCLASS gwPort(pPort, FALSE);
    return BlastTo(gwPort, rcSource, rcDest, clip, trans);
}

Boolean GWorldCLASS::BlastTo(DcCLASS& dcDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                             const ClipCLASS& clip)
{
    return BlastTo(dcDest, rcSource, rcDest, clip, TransparencyCLASS());
}

Boolean GWorldCLASS::BlastToPicture(PictCLASS& pictDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                                    const ClipCLASS& clip, const TransparencyCLASS& trans)
{
    if (m_gw == nullptr)
        return FALSE;
    PortSaverCLASS                saver;
    GWorldLockCLASS               lock(*this);
    const host::raster::PixelMap* pPixels = host::GWorldPixels(m_gw);
    const host::PixMap*           pm = lock.GetPixMap();
    if (pPixels == nullptr || pm == nullptr)
        return FALSE;
    // A picture that already exists keeps its frame; a new one takes the destination rectangle as
    // its frame.
    const RectCLASS       rcFrame = pictDest.IsCreated() ? pictDest.GetRect() : rcDest;
    const RECT            rcTarget{rcDest.Left(), rcDest.Top(), rcDest.Right(), rcDest.Bottom()};
    host::PictureRecorder recorder(RECT{rcFrame.Left(), rcFrame.Top(), rcFrame.Right(), rcFrame.Bottom()});
    if (!clip.IsNull() && !recorder.ClipRegion(*host::QdRegion(clip.GetRegion().GetQtmlRgn())))
        return FALSE;
    Boolean bRecorded = FALSE;
    if (!trans.IsSet() || trans.GetMode() == TransparencyCLASS::Trans_Auto) {
        bRecorded = recorder.DirectBits(*pPixels, Local(rcSource, *pm), rcTarget);
    } else {
        // A picture holds no transparency: the copy is made over white in a
        // 32-bit world of the destination's size and those pixels recorded.
        const RectCLASS rcMixed(0, 0, rcDest.Right() - rcDest.Left(), rcDest.Bottom() - rcDest.Top());
        GWorldCLASS     gwMixed;
        // The white fill has to come before the copy, since the transparent parts show what lies
        // beneath. BlastTo does the scaling here, so the mixed pixels are recorded at their own
        // size. The caller's clip is not applied at this stage because the recorder already has
        // it.
        if (rcMixed.Right() <= 0 || rcMixed.Bottom() <= 0 || !gwMixed.Create(rcMixed, BppCLASS(32), PixelFormatCLASS(), FALSE, FALSE) ||
            !gwMixed.Color(RgbColorCLASS(255, 255, 255), rcMixed, ClipCLASS()) ||
            !BlastTo(gwMixed, rcSource, rcMixed, ClipCLASS(), trans))
            return FALSE;
        const host::raster::PixelMap* pMixed = host::GWorldPixels(gwMixed.m_gw);
        bRecorded = pMixed != nullptr && recorder.DirectBits(*pMixed, Local(rcMixed, *gwMixed.GetPixMap()), rcTarget);
    }
    if (!bRecorded)
        return FALSE;
    const std::vector<std::byte> bytes = recorder.Close();
    MemHandle                    hPict = QtmlStandardAllocMemory(static_cast<ULONG>(bytes.size()));
    if (hPict == nullptr)
        return FALSE;
    {
        // The inner block ends the lock before the handle is passed to pictDest.
        HandleLockCLASS lockPict(hPict, FALSE);
        qfMemCopy(lockPict.GetPtr(), bytes.data(), static_cast<ULONG>(bytes.size()));
    }
    return pictDest.Load(hPict, FALSE, TRUE);
}

Boolean GWorldCLASS::BlastToPicture(PictCLASS& pictDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                                    const ClipCLASS& clip)
{
    return BlastToPicture(pictDest, rcSource, rcDest, clip, TransparencyCLASS());
}

Boolean GWorldCLASS::CopyPixMap(host::PixMap& pmSource, host::PixMap& pmDest, const RectCLASS& rcSource,
                                const RectCLASS& rcDest, const ClipCLASS& clip, ULONG eTrans,
                                const RgbColorCLASS& rgbFirst, host::PixMap* pmMask, const RectCLASS& rcMask)
{
    const host::Rect      rcS = Qd(rcSource);
    const host::Rect      rcD = Qd(rcDest);
    const host::RgnHandle hClip = HandleOf(clip);
    switch (eTrans) {
    case TransparencyCLASS::Trans_ColorKey:
    case TransparencyCLASS::Trans_ColorRange:
        // The transparent mode leaves out pixels that have the background colour, so the key is
        // set as that colour for the copy and white is put back after it. For a colour range, the
        // first colour alone is used.
        host::RGBBackColor(Widened(rgbFirst));
        (void)host::CopyBits(&pmSource, &pmDest, rcS, rcD, host::transparent, hClip);
        host::RGBBackColor(kWhite);
        return TRUE;
    case TransparencyCLASS::Trans_BlendColor:
        // In QuickDraw the blend mode takes its weights from the port's OpColor, channel by
        // channel, so it must be set before the copy.
        host::OpColor(Widened(rgbFirst));
        (void)host::CopyBits(&pmSource, &pmDest, rcS, rcD, host::blend, hClip);
        return TRUE;
    // Level 0 stands for no constant weight. A Trans_Level whose reserved byte is 0 therefore ends
    // in the same call as Trans_AlphaChannel.
    case TransparencyCLASS::Trans_AlphaChannel: return AlphaCopy(pmSource, pmDest, rcSource, rcDest, clip, 0);
    case TransparencyCLASS::Trans_Level:
        return AlphaCopy(pmSource, pmDest, rcSource, rcDest, clip, rgbFirst.GetReserved());
    case TransparencyCLASS::Trans_MonoMask:
    case TransparencyCLASS::Trans_Mask:
        if (pmMask == nullptr)
            return FALSE;
        return MaskedCopy(pmSource, pmDest, *pmMask, rcSource, rcDest, rcMask, clip);
    // Trans_None arrives here, and so does a mode without a case above; both are copied opaquely.
    default: (void)host::CopyBits(&pmSource, &pmDest, rcS, rcD, host::srcCopy, hClip); return TRUE;
    }
}

Boolean GWorldCLASS::AlphaBlend(const host::PixMap& pmSource, host::PixMap& pmDest, const RectCLASS& rcSource,
                                const RectCLASS& rcDest, const host::PixMap* pmMask, const RectCLASS* prcMask,
                                const RegionCLASS* pClip, BYTE byLevel)
{
    const BlendMapCLASS src = MapOf(pmSource);
    BlendMapCLASS       dst = MapOf(pmDest);
    BlendMapCLASS       mask;
    RECT                rcMask{};
    // A mask counts only together with its rectangle; with one of the two missing, the blend runs
    // without a mask.
    if (pmMask != nullptr && prcMask != nullptr) {
        mask = MapOf(*pmMask);
        rcMask = Local(*prcMask, *pmMask);
    }
    // The area: the clip and, when the current port draws into this map,
    // the port's clip; in the map's pixel coordinates.
    host::Region area(RECT{0, 0, dst.lWidth, dst.lHeight});
    bool         bLimited = false;
    if (pClip != nullptr && !pClip->IsNull()) {
        if (const host::Region* pRgn = host::QdRegion(pClip->GetQtmlRgn())) {
            // The region is copied because Offset changes it. With the map's left bound at 10, a
            // clip edge at column 30 becomes pixel column 20.
            host::Region local(*pRgn);
            local.Offset(-pmDest.bounds.left, -pmDest.bounds.top);
            area.Intersect(local);
            bLimited = true;
        }
    }
    host::CGrafPtr port = nullptr;
    host::GetGWorld(&port, nullptr);
    // The current port's clip matters only if that port draws into this very pixel map, hence the
    // comparison of addresses. The blend writes pixels directly, so the clip has to be brought in
    // here by hand.
    if (port != nullptr && *host::GetGWorldPixMap(port) == &pmDest) {
        const host::RgnHandle hPortClip = host::NewQdRegion();
        host::GetClip(hPortClip);
        host::Region local(*host::QdRegion(hPortClip));
        host::DisposeQdRegion(hPortClip);
        local.Offset(-pmDest.bounds.left, -pmDest.bounds.top);
        area.Intersect(local);
        bLimited = true;
    }
    // When neither clip applied, a null area is passed rather than one that covers the whole map.
    return qfAlphaBlend(src, dst, Local(rcSource, pmSource), Local(rcDest, pmDest),
                        pmMask != nullptr && prcMask != nullptr ? &mask : nullptr,
                        pmMask != nullptr && prcMask != nullptr ? &rcMask : nullptr, bLimited ? &area : nullptr,
                        byLevel);
}

void GWorldCLASS::MakeCurrentPort(host::GWorldPtr pGWorld)
{
    if (pGWorld != nullptr)
        host::SetGWorld(pGWorld, nullptr);
}

void GWorldCLASS::MakeCurrent()
{
    if (IsCreated())
        MakeCurrentPort(m_gw);
}

host::GDHandle GWorldCLASS::GetDevice() const
{
    return m_gw != nullptr ? host::GetGWorldDevice(m_gw) : nullptr;
}

ULONG GWorldCLASS::GetDeviceType(host::GDHandle hDevice)
{
    // A null device gives 0, so a world without a device does not pass for an indexed one in
    // BlastTo.
    return hDevice != nullptr ? static_cast<ULONG>(hDevice->gdType) : 0;
}

ULONG GWorldCLASS::GetCTabSeed() const
{
    const host::PixMap* pm = GetPixMap();
    // QuickDraw takes two colour tables with equal seeds as having the same colours and then
    // copies indices without matching them. 0 is the answer when there is no table.
    return pm != nullptr && pm->pmTable != nullptr ? pm->pmTable->ctSeed : 0;
}

void GWorldCLASS::SetCTabSeed(ULONG ulSeed)
{
    host::PixMap* pm = GetPixMap();
    if (pm != nullptr && pm->pmTable != nullptr)
        pm->pmTable->ctSeed = ulSeed;
}

ULONG GWorldCLASS::GetRowBytes(host::PixMapHandle hPixMap)
{
    // A pixel-map handle is a pointer to a pointer, so both levels are tested; the flag bits are
    // masked off as in MapOf.
    return hPixMap != nullptr && *hPixMap != nullptr ? ((*hPixMap)->rowBytes & host::kRowBytesMask) : 0;
}

Boolean GWorldCLASS::CopyBits(const host::PixMap* pmSource, host::PixMap* pmDest, const RectCLASS& rcSource,
                              const RectCLASS& rcDest, SHORT sMode, host::RgnHandle hMaskRgn)
{
    (void)host::CopyBits(pmSource, pmDest, Qd(rcSource), Qd(rcDest), sMode, hMaskRgn);
    return TRUE;
}

Boolean GWorldCLASS::Test()
{
    // Worlds at several rectangles and depths, coloured, copied onto one
    // another and converted through every depth.
    const RectCLASS rcA(0, 0, 64, 48);
    const RectCLASS rcB(0, 0, 32, 24);
    GWorldCLASS     gwA;
    GWorldCLASS     gwB;
    SL_ASSERT(gwA.Create(rcA, BppCLASS(BppCLASS::Bits_32), PixelFormatCLASS(), 0));
    // Creating a world does not load it; the Color call in the loop below is what first sets that
    // flag.
    SL_ASSERT(gwA.IsCreated() && !gwA.IsLoaded());
    SL_ASSERT(gwB.Create(rcB, BppCLASS(BppCLASS::Bits_16), PixelFormatCLASS(), 0));
    const RgbColorCLASS::Standard aeColours[] = {RgbColorCLASS::Rgb_Black, RgbColorCLASS::Rgb_Blue,
                                                 RgbColorCLASS::Rgb_Green, RgbColorCLASS::Rgb_White};
    for (const RgbColorCLASS::Standard eColour : aeColours) {
        SL_ASSERT(gwA.Color(RgbColorCLASS(eColour)));
        SL_ASSERT(gwA.IsLoaded());
        // The source is 32 by 24 and the target 16 by 12, so the sizes differ, BlastStraight
        // declines, and the general path with its scaling is what gets exercised.
        SL_ASSERT(gwA.BlastTo(gwB, rcB, RectCLASS(8, 8, 24, 20), ClipCLASS(), TransparencyCLASS::Trans_None,
                              RgbColorCLASS(), nullptr));
        SL_ASSERT(gwB.IsLoaded());
    }
    const ULONG aulDepths[] = {32, 16, 8, 4, 2, 1};
    for (const ULONG ulBits : aulDepths) {
        // The depths are set one after another on the same world, so the later conversions start
        // from pixels that have already been reduced, and the loaded flag has to survive all of
        // them.
        SL_ASSERT(gwA.SetBpp(BppCLASS(ulBits)));
        SL_ASSERT(gwA.GetBpp() == BppCLASS(ulBits) && gwA.IsCreated() && gwA.IsLoaded());
    }
    return TRUE;
}
