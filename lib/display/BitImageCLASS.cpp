/*
 * Keeps a still image as a surface plus a transparency and draws the one through the other.
 * Operations that replace or reshape the surface invalidate the image before the change, and often
 * again after it, because the rectangle may differ on either side. Copying, assigning and GetImage
 * share the surface's buffer, and the surface detaches itself when one sharer writes. The
 * automatic transparency is worked out from the pixels, so it has to be set after they are in
 * place.
 */
#include "lib/display/BitImageCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/core/MediaTimeCLASS.h"
#include "lib/display/BitSurfaceLockCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/RegionCLASS.h"

BitImageCLASS::BitImageCLASS(const BitImageCLASS& bimg) : ImageCLASS(bimg), m_bsrf(bimg.m_bsrf), m_tp(bimg.m_tp)
{
    Invalidate();
}

BitImageCLASS::BitImageCLASS(const BitSurfaceCLASS& bsrf) : m_bsrf(bsrf)
{
    Invalidate();
}

BitImageCLASS::BitImageCLASS(const BitSurfaceCLASS& bsrf, const TransparencyCLASS& tpDraw) : m_bsrf(bsrf)
{
    Invalidate();
    if (!SetTransparency(tpDraw))
        AssertFailed("BitImageCLASS::SetTransparency(tpDraw)", __FILE__, __LINE__);
}

BitImageCLASS& BitImageCLASS::operator=(const BitImageCLASS& bimg)
{
    if (this == &bimg)
        return *this;
    // Invalidated on both sides of the swap, since the old and the new surface can have different
    // rectangles. The base class part is not assigned.
    Invalidate();
    m_bsrf = bimg.m_bsrf;
    m_tp = bimg.m_tp;
    Invalidate();
    return *this;
}

BitImageCLASS::~BitImageCLASS()
{
    if (m_bsrf.IsCreated()) {
        m_bsrf.Unload();
        m_tp.Unload();
    }
}

Boolean BitImageCLASS::LoadResource(ULONG ulResourceId, const ResourceTypeCLASS& rtType)
{
    Invalidate();
    // The FALSE asks for a buffer without shared writing, so later changes to this image do not
    // show in its sharers. m_tp is not touched by a load: a caller that wants it to fit the new
    // pixels sets it again.
    if (!m_bsrf.Load(ulResourceId, rtType, FALSE))
        return FALSE;
    Invalidate();
    return TRUE;
}

Boolean BitImageCLASS::Load(const FileSpecCLASS& fsFile)
{
    return Load(fsFile, static_cast<PixBufType>(0));
}

Boolean BitImageCLASS::Load(const FileSpecCLASS& fsFile, PixBufType eLoadMode)
{
    Invalidate();
    if (!m_bsrf.Load(fsFile, eLoadMode, FALSE))
        return FALSE;
    Invalidate();
    return TRUE;
}

Boolean BitImageCLASS::Load(FileCLASS& file, ULONG ulOffset, PixBufType eLoadMode)
{
    Invalidate();
    (void)m_bsrf.Load(file, ulOffset, eLoadMode, FALSE);
    return FALSE;
}

Boolean BitImageCLASS::Load(const BitSurfaceCLASS& bsrf)
{
    Invalidate();
    m_bsrf = bsrf;
    Invalidate();
    return TRUE;
}

void BitImageCLASS::Unload()
{
    // Without a created surface nothing is reset, so a transparency set beforehand stays.
    if (!m_bsrf.IsCreated())
        return;
    Invalidate();
    m_bsrf.Unload();
    m_tp.Unload();
}

Boolean BitImageCLASS::SetRect(const RectCLASS& rc)
{
    Invalidate();
    const Boolean bDone = m_bsrf.SetRect(rc);
    Invalidate();
    return bDone;
}

Boolean BitImageCLASS::SetBpp(const BppCLASS& bpp)
{
    Invalidate();
    const Boolean bDone = m_bsrf.SetBpp(bpp);
    Invalidate();
    return bDone;
}

Boolean BitImageCLASS::m_HasBlueCorner() const
{
    const RectCLASS rc = m_bsrf.GetRect();
    // In an empty rectangle the corners at Right() - 1 and Bottom() - 1 would lie outside the
    // pixels.
    if (rc.IsEmpty())
        return FALSE;
    const BitSurfaceLockCLASS lock(m_bsrf);
    // Top-left, bottom-right, top-right, bottom-left; the fourth byte is
    // not compared.
    const PointCLASS aptCorners[] = {
        PointCLASS(rc.Left(), rc.Top()),
        PointCLASS(rc.Right() - 1, rc.Bottom() - 1),
        PointCLASS(rc.Right() - 1, rc.Top()),
        PointCLASS(rc.Left(), rc.Bottom() - 1),
    };
    const RgbColorCLASS rgbBlue(RgbColorCLASS::Rgb_Blue);
    for (const PointCLASS& pt : aptCorners) {
        if (lock.GetPixel(pt) == rgbBlue)
            return TRUE;
    }
    return FALSE;
}

Boolean BitImageCLASS::SetTransparency(const TransparencyCLASS& trans)
{
    Invalidate();
    // The automatic form is replaced by its result at once and is not remembered, so later pixel
    // changes do not alter the choice. The alpha channel is asked first and wins over a blue
    // corner, which also spares the pixel reads.
    if (trans.GetMode() != TransparencyCLASS::Trans_Auto)
        m_tp = trans;
    else if (m_bsrf.HasAlphaChannel())
        m_tp.LoadAlphaChannel();
    else if (m_HasBlueCorner())
        m_tp.LoadColorKey(RgbColorCLASS::Rgb_Blue);
    else
        m_tp.Unload();
    return TRUE;
}

Boolean BitImageCLASS::GetImage(BitImageCLASS& bimgDest, const MediaTimeCLASS& mtTime)
{
    if (mtTime.GetValue() != 0)
        return FALSE;
    // Already its own copy: a success that does not dirty the image.
    if (&bimgDest == this)
        return TRUE;
    bimgDest.Invalidate();
    bimgDest.m_bsrf = m_bsrf;
    bimgDest.m_tp = m_tp;
    bimgDest.Invalidate();
    return TRUE;
}

Boolean BitImageCLASS::Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                            const ClipCLASS& clip)
{
    const RectCLASS rcZero;
    // GetRect is virtual, so an image that shows just a window of its surface draws that window
    // here, not the whole surface.
    if (rcSource == rcZero && rcDest == rcZero)
        return m_bsrf.BlastTo(bsrfDest, GetRect(), GetDrawRect(), clip, m_tp);
    return m_bsrf.BlastTo(bsrfDest, rcSource, rcDest, clip, m_tp);
}

Boolean BitImageCLASS::CoversDrawRect(const BitSurfaceCLASS& bsrfDest)
{
    // The plain copy between two direct-colour worlds writes every pixel of
    // the destination rectangle that lies inside the source map; an indexed
    // world, a transparency form or another kind may leave pixels alone.
    auto isDirectWorld = [](const BitSurfaceCLASS& bsrf) {
        return bsrf.IsCreated() && bsrf.GetSurfaceType() == PixBuf_GWorld && bsrf.GetBpp().GetBits() >= 16 &&
               bsrf.GetBpp().GetBits() <= 32;
    };
    if (m_tp.GetMode() != TransparencyCLASS::Trans_None || !m_bsrf.IsLoaded() || !isDirectWorld(m_bsrf) ||
        !isDirectWorld(bsrfDest))
        return FALSE;
    // The source may be a window narrower than the surface. An empty one paints nothing, and one
    // reaching outside the map leaves destination pixels unpainted, so both answer FALSE.
    const RectCLASS rcSource = GetRect();
    return rcSource.Left() < rcSource.Right() && rcSource.Top() < rcSource.Bottom() &&
           rcSource.IsInsideOf(m_bsrf.GetRect());
}

Boolean BitImageCLASS::Create(const RectCLASS& rc, const BppCLASS& bpp)
{
    Invalidate();
    // A symbolic depth such as the screen's is turned into a real one first; otherwise the
    // comparison below could not recognise a matching surface.
    const BppCLASS bppNew = bpp.Resolve(m_bsrf.GetBpp());
    // On a match the old pixels stay, so a caller that needs a known content must fill the
    // surface, as LoadColor does.
    if (m_bsrf.GetRect() == rc && m_bsrf.GetBpp() == bppNew && m_bsrf.IsCreated())
        return TRUE;
    return m_bsrf.Create(rc, m_bsrf.GetSurfaceType(), bppNew, PixelFormatCLASS::Undefined, 0, FALSE);
}

Boolean BitImageCLASS::Color(const RgbColorCLASS& rgb, const RectCLASS& rc)
{
    // Being created is enough here, so this form can give a new surface its first pixels. Filling
    // also detaches the surface from its sharers.
    if (!m_bsrf.IsCreated() || !m_bsrf.Color(rgb, rc, ClipCLASS()))
        return FALSE;
    Invalidate(rc);
    return TRUE;
}

Boolean BitImageCLASS::Color(const RgbColorCLASS& rgb)
{
    // A surface that is created but not yet loaded is refused, unlike in the rectangle form.
    if (!m_bsrf.IsLoaded())
        return FALSE;
    // In a view port this is the visible window, so the pixels outside it keep their colour.
    const RectCLASS rc = GetRect();
    if (m_bsrf.Color(rgb, rc, ClipCLASS()))
        Invalidate(rc);
    return TRUE;
}

Boolean BitImageCLASS::LoadColor(const RgbColorCLASS& rgb, const RectCLASS& rc, const BppCLASS& bpp)
{
    // Create must come first, as the fill needs a created surface; the fill then invalidates the
    // new rectangle.
    return Create(rc, bpp) && Color(rgb, rc);
}

Boolean BitImageCLASS::CopyAlphaTo(BitImageCLASS& bimgDest, const BppCLASS& bpp)
{
    return m_bsrf.CopyAlphaTo(bimgDest.m_bsrf, bpp);
}

ULONG BitImageCLASS::GetLoadFormat(ULONG ulLoadMode, const FileSpecCLASS& fsFile)
{
    return PixelBufferCLASS::GetLoadFormat(fsFile, ulLoadMode);
}

ULONG BitImageCLASS::GetLoadFormat(ULONG ulLoadMode, const FileCLASS& file)
{
    return PixelBufferCLASS::GetLoadFormat(file, ulLoadMode);
}

Boolean BitImageCLASS::SetSurfaceTypeFor(ULONG ulAssetFormat)
{
    // The conversion happens inside the surface, which re-creates its buffer in the other kind and
    // copies the pixels. An image without a buffer answers FALSE.
    if (ulAssetFormat == AssetFormatCLASS::AForm_BMP)
        return m_bsrf.SetSurfaceType(PixBuf_Dib);
    if (ulAssetFormat == AssetFormatCLASS::AForm_PICT)
        return m_bsrf.SetSurfaceType(PixBuf_Pict);
    return FALSE;
}

Boolean BitImageCLASS::Test()
{
    SelfCheckCLASS      check;
    const RgbColorCLASS rgbWhite(RgbColorCLASS::Rgb_White);
    const RectCLASS     rcBim(0, 0, 40, 30);
    const RectCLASS     rcColor(10, 10, 20, 20);
    BitImageCLASS       bimTest;
    check(!bimTest.IsDirty(), "a new image is clean");
    check(bimTest.LoadColor(rgbWhite, rcBim), "bimTest.LoadColor(RgbColorCLASS::Rgb_White,rcBim)");
    check(bimTest.IsDirty(), "LoadColor dirties the image");
    // Validating between the steps makes each dirty check depend on the one call before it.
    bimTest.Validate();
    check(!bimTest.IsDirty(), "Validate cleans the image");
    check(bimTest.Color(rgbWhite, rcColor), "bimTest.Color(RgbColorCLASS::Rgb_White,rcColor)");
    check(bimTest.Color(rgbWhite, rcColor), "bimTest.Color(RgbColorCLASS::Rgb_White,rcColor)");
    check(bimTest.IsDirty(), "Color dirties the image");
    bimTest.Validate();
    check(bimTest.Color(rgbWhite), "bimTest.Color(RgbColorCLASS::Rgb_White)");
    check(bimTest.IsDirty(), "Color of the whole image dirties it");
    bimTest.Validate();
    // The rectangle differs from the 40 x 30 one, so Create cannot keep the surface and has to
    // make a new one.
    check(bimTest.LoadColor(rgbWhite, RectCLASS(0, 0, 20, 20)), "bimTest.LoadColor(RgbColorCLASS::Rgb_White,rcNew)");
    check(bimTest.IsDirty(), "LoadColor at a new rectangle dirties the image");
    bimTest.Unload();
    check(!bimTest.IsLoaded(), "an unloaded image is not loaded");
    return check.Ok();
}
