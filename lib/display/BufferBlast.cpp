#include "lib/display/BufferBlast.h"

#include <optional>
#include <typeinfo>
#include <vector>

#include "host/quickdraw/QuickDraw.h"
#include "host/raster/Blit.h"
#include "host/raster/Gdi.h"
#include "host/raster/RegionHandles.h"

#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/DDrawDcCLASS.h"
#include "lib/display/DDrawSurfaceCLASS.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/DdbCLASS.h"
#include "lib/imaging/DibCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/platform/RegionCLASS.h"

namespace {

// The world a buffer is, if any. Nearly every buffer drawn is a plain
// world, which its exact type tells more cheaply than the cast.
GWorldCLASS* WorldOf(PixelBufferCLASS& pb)
{
    if (typeid(pb) == typeid(GWorldCLASS))
        return static_cast<GWorldCLASS*>(&pb);
    return dynamic_cast<GWorldCLASS*>(&pb);
}

// A device context over a buffer of the drawing-interface kinds, for as
// long as a blit needs it: the context itself, a memory context with the
// bitmap (or the bitmap's section) selected, or the context a DirectDraw
// surface lends. Null for the other kinds.
class LentDc {
public:
    explicit LentDc(PixelBufferCLASS& pb)
    {
        switch (pb.GetSurfaceType()) {
        case PixBuf_Dc:
            m_pDc = dynamic_cast<DcCLASS*>(&pb);
            break;
        case PixBuf_Dib:
            if (auto* pDib = dynamic_cast<DibCLASS*>(&pb))
                m_Select(pDib->GetDdb().GetHBITMAP());
            break;
        case PixBuf_Ddb:
            if (auto* pDdb = dynamic_cast<DdbCLASS*>(&pb))
                m_Select(pDdb->GetHBITMAP());
            break;
        case PixBuf_DDrawSurface:
            if (auto* pDds = dynamic_cast<DDrawSurfaceCLASS*>(&pb)) {
                m_ddrawDc.emplace(*pDds);
                m_pDc = &*m_ddrawDc;
            }
            break;
        default:
            break;
        }
    }
    ~LentDc()
    {
        if (m_hPrevious != 0)
            (void)m_screenDc->SelectObject(m_hPrevious);
    }
    LentDc(const LentDc&) = delete;
    LentDc& operator=(const LentDc&) = delete;

    DcCLASS* Get() const { return m_pDc != nullptr && m_pDc->IsLoaded() ? m_pDc : nullptr; }

private:
    void m_Select(HBITMAP hBitmap)
    {
        if (hBitmap == 0)
            return;
        m_screenDc.emplace();
        m_hPrevious = m_screenDc->SelectObject(hBitmap);
        if (m_hPrevious != 0)
            m_pDc = &*m_screenDc;
    }

    std::optional<ScreenDcCLASS> m_screenDc;
    std::optional<DDrawDcCLASS>  m_ddrawDc;
    HGDIOBJ                      m_hPrevious = 0;
    DcCLASS*                     m_pDc = nullptr;
};

// The one-bit bitmap of a mask surface, for the masked blit of the
// drawing-interface kinds; 0 for masks of other kinds.
HBITMAP MaskBitmap(const TransparencyCLASS& trans)
{
    const BitSurfaceCLASS* pbsrfMask = trans.GetMask();
    if (pbsrfMask == nullptr)
        return 0;
    if (auto* pDdb = dynamic_cast<DdbCLASS*>(pbsrfMask->GetBuffer()))
        return pDdb->GetHBITMAP();
    if (auto* pDib = dynamic_cast<DibCLASS*>(pbsrfMask->GetBuffer()))
        return pDib->GetDdb().GetHBITMAP();
    return 0;
}

// The opaque copy between two buffers of the drawing-interface kinds.
Boolean BlastDcOpaque(PixelBufferCLASS& pbSource, PixelBufferCLASS& pbDest, const RectCLASS& rcSource,
                      const RectCLASS& rcDest, const ClipCLASS& clip)
{
    auto* pDibSource = dynamic_cast<DibCLASS*>(&pbSource);
    if (pDibSource != nullptr) {
        // The bitmap's own blits realise its palette; into a bitmap they
        // also mark the destination as holding a picture.
        if (auto* pDibDest = dynamic_cast<DibCLASS*>(&pbDest))
            return pDibSource->BlastTo(*pDibDest, rcSource, rcDest, clip);
    }
    const LentDc dcDest(pbDest);
    if (dcDest.Get() == nullptr)
        return FALSE;
    if (pDibSource != nullptr)
        return pDibSource->BlastTo(*dcDest.Get(), rcSource, rcDest, clip);
    const LentDc dcSource(pbSource);
    if (dcSource.Get() == nullptr)
        return FALSE;
    return dcSource.Get()->BlastTo(*dcDest.Get(), rcSource, rcDest, clip, DcCLASS::dwSRCCOPY);
}

// The pixels of a world or of a buffer lent as a device context, with the
// offset from the buffer's coordinates to the map's.
struct MapView {
    host::raster::PixelMap* pMap = nullptr;
    LONG                    lLeft = 0;
    LONG                    lTop = 0;
};

MapView WorldMap(GWorldCLASS& gw)
{
    const RectCLASS rc = gw.GetRect();
    return {host::GWorldPixels(gw.GetGWorldPtr()), rc.Left(), rc.Top()};
}

host::RECT MapRect(const RectCLASS& rc, const MapView& view)
{
    return {rc.Left() - view.lLeft, rc.Top() - view.lTop, rc.Right() - view.lLeft, rc.Bottom() - view.lTop};
}

// The opaque copy between a world and a buffer of the drawing-interface
// kinds, by their pixel maps, inside the clip (in destination coordinates).
Boolean BlastMaps(const MapView& source, const MapView& dest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                  const ClipCLASS& clip)
{
    if (source.pMap == nullptr || dest.pMap == nullptr)
        return FALSE;
    std::vector<host::RECT> clipRects;
    if (!clip.IsNull()) {
        const host::Region* pRegion = host::GdiRegion(clip.GetRegion().GetHRGN());
        if (pRegion == nullptr)
            return FALSE;
        for (const host::RECT& rc : pRegion->Rects())
            clipRects.push_back({rc.left - dest.lLeft, rc.top - dest.lTop, rc.right - dest.lLeft, rc.bottom - dest.lTop});
    }
    return host::raster::Blit(*dest.pMap, MapRect(rcDest, dest), source.pMap, MapRect(rcSource, source), 0xCC,
                              host::raster::Pattern{}, host::raster::BlitColours{},
                              clip.IsNull() ? nullptr : &clipRects);
}

// A world and a bitmap-like buffer copy opaquely both ways; they draw no
// transparency form.
Boolean BlastWorldAndDc(PixelBufferCLASS& pbSource, PixelBufferCLASS& pbDest, const RectCLASS& rcSource,
                        const RectCLASS& rcDest, const ClipCLASS& clip, const TransparencyCLASS& trans)
{
    if (trans.IsSet() && trans.GetMode() != TransparencyCLASS::Trans_Auto)
        return FALSE;
    auto* pgwSource = dynamic_cast<GWorldCLASS*>(&pbSource);
    auto* pgwDest = dynamic_cast<GWorldCLASS*>(&pbDest);
    if (pgwSource != nullptr) {
        const LentDc dcDest(pbDest);
        if (dcDest.Get() == nullptr)
            return FALSE;
        // Only the rectangle drawn, inside the clip, counts as changed.
        RectCLASS rcDrawn(rcDest);
        if (!clip.IsNull())
            (void)rcDrawn.Intersect(clip.GetRegion().GetBoundRect());
        const host::RECT rcArea{rcDrawn.Left(), rcDrawn.Top(), rcDrawn.Right(), rcDrawn.Bottom()};
        return BlastMaps(WorldMap(*pgwSource), {host::raster::GetGdi().Target(dcDest.Get()->GetHDC(), rcArea)},
                         rcSource, rcDest, clip);
    }
    const LentDc dcSource(pbSource);
    if (pgwDest == nullptr || dcSource.Get() == nullptr)
        return FALSE;
    const Boolean bDone = BlastMaps({host::raster::GetGdi().Target(dcSource.Get()->GetHDC())}, WorldMap(*pgwDest),
                                    rcSource, rcDest, clip);
    if (bDone)
        (void)pgwDest->SetLoaded();
    return bDone;
}

// A source of the drawing-interface kinds draws opaquely, around a key
// colour or through a one-bit mask; it draws no other form.
Boolean BlastDcKinds(PixelBufferCLASS& pbSource, PixelBufferCLASS& pbDest, const RectCLASS& rcSource,
                     const RectCLASS& rcDest, const ClipCLASS& clip, const TransparencyCLASS& trans)
{
    const ULONG eTrans = trans.GetMode();
    if (eTrans == TransparencyCLASS::Trans_None || eTrans == TransparencyCLASS::Trans_Auto)
        return BlastDcOpaque(pbSource, pbDest, rcSource, rcDest, clip);
    if (eTrans != TransparencyCLASS::Trans_ColorKey && eTrans != TransparencyCLASS::Trans_ColorRange &&
        eTrans != TransparencyCLASS::Trans_MonoMask)
        return FALSE;
    const LentDc dcSource(pbSource);
    const LentDc dcDest(pbDest);
    if (dcSource.Get() == nullptr || dcDest.Get() == nullptr)
        return FALSE;
    if (eTrans == TransparencyCLASS::Trans_MonoMask) {
        const HBITMAP hMask = MaskBitmap(trans);
        return hMask != 0 && dcSource.Get()->MaskBlastTo(*dcDest.Get(), hMask, rcSource, rcDest, clip);
    }
    return dcSource.Get()->ColorKeyBlastTo(*dcDest.Get(), trans.GetKeyColor(), rcSource, rcDest, clip);
}

}  // namespace

Boolean qfBlastBuffer(PixelBufferCLASS& pbSource, PixelBufferCLASS& pbDest, const RectCLASS& rcSource,
                      const RectCLASS& rcDest, const ClipCLASS& clip, const TransparencyCLASS& trans)
{
    if (!pbSource.IsCreated() || !pbDest.IsCreated())
        return FALSE;
    const PixBufType eSource = pbSource.GetSurfaceType();
    const PixBufType eDest = pbDest.GetSurfaceType();
    auto*            pgwDest = WorldOf(pbDest);
    if (eSource == PixBuf_GWorld) {
        auto* pgwSource = WorldOf(pbSource);
        if (pgwSource == nullptr)
            return FALSE;
        // A world is never a picture.
        auto* pPictDest = pgwDest == nullptr ? dynamic_cast<PictCLASS*>(&pbDest) : nullptr;
        if (pPictDest != nullptr)
            return pgwSource->BlastToPicture(*pPictDest, rcSource, rcDest, clip, trans);
        if (pgwDest == nullptr)
            return eDest == PixBuf_Pict ? FALSE : BlastWorldAndDc(pbSource, pbDest, rcSource, rcDest, clip, trans);
        const ULONG  eTrans = trans.GetMode() == TransparencyCLASS::Trans_Auto ? ULONG(TransparencyCLASS::Trans_None)
                                                                               : trans.GetMode();
        GWorldCLASS* pgwMask = nullptr;
        if (eTrans == TransparencyCLASS::Trans_MonoMask || eTrans == TransparencyCLASS::Trans_Mask) {
            const BitSurfaceCLASS* pbsrfMask = trans.GetMask();
            pgwMask = pbsrfMask != nullptr ? dynamic_cast<GWorldCLASS*>(pbsrfMask->GetBuffer()) : nullptr;
            if (pgwMask == nullptr || !pgwMask->IsCreated())
                return FALSE;
        }
        const RgbColorCLASS rgbFirst = eTrans == TransparencyCLASS::Trans_Level
                                           ? RgbColorCLASS(trans.GetAlphaLevel(), trans.GetAlphaLevel(),
                                                           trans.GetAlphaLevel(), trans.GetAlphaLevel())
                                       : eTrans == TransparencyCLASS::Trans_BlendColor ? trans.GetBlendColor()
                                                                                       : trans.GetKeyColor();
        return pgwSource->BlastTo(*pgwDest, rcSource, rcDest, clip, eTrans, rgbFirst, pgwMask);
    }
    if (eSource == PixBuf_Pict) {
        // A picture is drawn as it was recorded: no transparency form.
        auto* pPict = dynamic_cast<PictCLASS*>(&pbSource);
        if (pPict == nullptr || (trans.IsSet() && trans.GetMode() != TransparencyCLASS::Trans_Auto))
            return FALSE;
        if (pgwDest != nullptr)
            return pPict->BlastTo(pgwDest->GetGWorldPtr(), rcSource, rcDest, clip);
        if (auto* pPictDest = dynamic_cast<PictCLASS*>(&pbDest))
            return pPict->BlastTo(*pPictDest, rcSource, rcDest, clip);
        return FALSE;
    }
    if (eDest == PixBuf_GWorld)
        return BlastWorldAndDc(pbSource, pbDest, rcSource, rcDest, clip, trans);
    if (eDest == PixBuf_Pict)
        return FALSE;
    return BlastDcKinds(pbSource, pbDest, rcSource, rcDest, clip, trans);
}

Boolean qfBlastBuffer(PixelBufferCLASS& pbSource, PixelBufferCLASS& pbDest, const RectCLASS& rcSource,
                      const RectCLASS& rcDest, const ClipCLASS& clip)
{
    return qfBlastBuffer(pbSource, pbDest, rcSource, rcDest, clip, TransparencyCLASS());
}
