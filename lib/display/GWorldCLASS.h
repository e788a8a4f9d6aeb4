#pragma once

#include <string>

#include "host/quickdraw/QuickDraw.h"
#include "lib/containers/BitCLASS.h"
#include "lib/display/GWorldLockCLASS.h"
#include "lib/imaging/PixelBufferCLASS.h"
#include "lib/platform/RegionCLASS.h"

class DcCLASS;
class PictCLASS;
class TransparencyCLASS;

// An off-screen graphics world of the picture interface as a pixel buffer:
// pictures, movie frames, effect masks and the compositor's frame live in
// one. It fills, copies (with every transparency form, through the blend
// kernels where pixels are mixed), changes depth and size in place, and
// moves alpha and intensity between worlds. It owns its world unless it was
// made around a borrowed one; the pixels stay locked while the world
// exists. Shared by bit surfaces through the reference count. Main thread
// only.
class GWorldCLASS : public PixelBufferCLASS {
public:
    GWorldCLASS() = default;
    // Takes a world: loaded and locked when there is one; bOwnsWorld says
    // whether releasing this object disposes of it.
    GWorldCLASS(host::GWorldPtr pGWorld, Boolean bOwnsWorld);
    GWorldCLASS(const GWorldCLASS& gw);
    GWorldCLASS& operator=(const GWorldCLASS& gw);
    ~GWorldCLASS() override;

    // Pixel buffer.
    Boolean Test() override;
    Boolean IsCreated() override { return m_gw != nullptr; }
    Boolean CanCreate() override { return TRUE; }
    // ulExtra nonzero asks for pixels in a display surface where possible.
    Boolean Create(const RectCLASS& rc, const BppCLASS& bpp, const PixelFormatCLASS& pf, ULONG ulExtra) override;
    void    Unload() override { Destroy(); }
    Boolean IsLoaded() override { return m_bLoaded; }
    Boolean Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType) override;
    Boolean Load(FileCLASS& file, ULONG ulExtra) override;
    Boolean Load(const FileSpecCLASS& fsFile) override;
    Boolean SetLoaded() override;
    // Erases the rectangle (inside the clip) with the colour; FALSE without
    // a world.
    Boolean Color(const RgbColorCLASS& rgb, const RectCLASS& rc, const ClipCLASS& clip) override;
    using PixelBufferCLASS::Color;
    BppCLASS   GetBpp() override;
    Boolean    CanSetBpp() override { return TRUE; }
    Boolean    SetBpp(const BppCLASS& bpp) override;
    RectCLASS  GetRect() override;
    Boolean    CanSetRect() override { return TRUE; }
    Boolean    SetRect(const RectCLASS& rc) override;
    ULONG      GetKBytes() override;
    Boolean    HasAlphaChannel() override { return m_bAlpha; }
    PixBufType GetSurfaceType() override { return PixBuf_GWorld; }
    // Becomes a one-bit world: pixels of the colour (when given) white,
    // the others as the bit copy maps them. FALSE when a step fails.
    Boolean ConvertToMono(const RgbColorCLASS* pRgb) override;
    using PixelBufferCLASS::ConvertToMono;

    // A world at the rectangle, depth and format (Undefined: by the depth,
    // or the screen's format at the screen's depth). An existing world of
    // that rectangle and depth is kept when the format is Undefined or its
    // own. The alpha flag is set only when 32 bits were asked for by depth
    // or format. An indexed world takes the colour table given (its seed
    // 0: a fresh one), or the standard one of its depth; an existing world
    // is kept only when it has the entries given. FALSE when no world could
    // be made.
    Boolean Create(const RectCLASS& rc, const BppCLASS& bpp, const PixelFormatCLASS& pf, Boolean bTryDirectDraw,
                   Boolean bNoNewDevice, const host::ColorTable* pTable = nullptr);
    // A world at the picture's rectangle and depth (0: the screen's) with
    // the picture drawn into it, an indexed world with the colour table of
    // the picture's image; FALSE when the picture is not loaded, its
    // frame is larger than PictCLASS::ullMAX_WORLD_PIXELS (the world stays
    // as it was; GetError says why) or the world or the drawing fails.
    Boolean Load(PictCLASS& pict);
    // Why the last Load of a picture was refused; empty when it was not.
    const std::string& GetError() const { return m_error; }
    // Disposes of an owned world and resets every field.
    void Destroy();
    // A world like the source's (a 32-bit source without alpha flag gives
    // 24 bits; an indexed one takes the source's colour table) holding its
    // image. FALSE when creation or the copy fails.
    Boolean Copy(const GWorldCLASS& gwSource);
    // Depth or size in place; the update flags, none without a world or for
    // an empty rectangle.
    BitCLASS<32> Update(const BppCLASS& bpp, const RectCLASS& rc, const host::ColorTable* pTable,
                        host::GDHandle hDevice, ULONG ulFlags);

    // The alpha bytes of a 32-bit world with alpha into an 8- or 32-bit
    // world, made or re-made large enough when it does not fit. FALSE for
    // other depths, rectangles of different sizes or outside this world.
    Boolean CopyAlphaTo(GWorldCLASS& gwDest, const BppCLASS& bpp);
    Boolean CopyAlphaTo(GWorldCLASS& gwDest, const RectCLASS& rcSource, const RectCLASS& rcDest, const BppCLASS& bpp);
    // (r + g + b) / 3 of each pixel into an 8-bit world, made as above.
    Boolean CopyIntensityTo(GWorldCLASS& gwDest);
    Boolean CopyIntensityTo(GWorldCLASS& gwDest, const RectCLASS& rcSource, const RectCLASS& rcDest);
    // Alpha bytes of this 32-bit world with alpha from another world's
    // pixels, or one value.
    Boolean SetAlphaFrom(const GWorldCLASS& gwSource, const RectCLASS& rcSource, const RectCLASS& rcDest);
    Boolean SetAlpha(BYTE byValue, const RectCLASS& rc);
    // A ramp from byStart to byEnd across the rectangle (down when
    // bVertical) into the alpha bytes of a 32-bit world or the bytes of an
    // 8-bit one. FALSE for other depths or a rectangle outside the world.
    Boolean AddAlphaRamp(BYTE byStart, BYTE byEnd, const RectCLASS& rc, Boolean bVertical);

    // The copy onto another world through the clip and transparency; the
    // destination becomes loaded when it succeeds.
    Boolean BlastTo(GWorldCLASS& gwDest, const RectCLASS& rcSource, const RectCLASS& rcDest, const ClipCLASS& clip,
                    const TransparencyCLASS& trans);
    // The same copy given the form's parts: the form, its first colour and,
    // for the mask forms, the mask world (its whole rectangle is the mask).
    Boolean BlastTo(GWorldCLASS& gwDest, const RectCLASS& rcSource, const RectCLASS& rcDest, const ClipCLASS& clip,
                    ULONG eTrans, const RgbColorCLASS& rgbFirst, GWorldCLASS* pgwMask);
    // The copy onto the port of a device context's window; FALSE for a
    // context without a window (a memory context) or as BlastTo.
    Boolean BlastTo(DcCLASS& dcDest, const RectCLASS& rcSource, const RectCLASS& rcDest, const ClipCLASS& clip,
                    const TransparencyCLASS& trans);
    Boolean BlastTo(DcCLASS& dcDest, const RectCLASS& rcSource, const RectCLASS& rcDest, const ClipCLASS& clip);
    // Records the source rectangle of this world, drawn onto rcDest through
    // the clip and transparency, as a new picture on the destination's frame
    // (rcDest when it holds none); the picture replaces the destination's.
    // Pixels are stored direct, so drawing the picture back gives them
    // exactly; transparent pixels are recorded over white. FALSE without a
    // world, for a source area outside it or wider than 4095 pixels, or a
    // clip too large to record.
    Boolean BlastToPicture(PictCLASS& pictDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                           const ClipCLASS& clip, const TransparencyCLASS& trans);
    Boolean BlastToPicture(PictCLASS& pictDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                           const ClipCLASS& clip);
    // The copy of one pixel map onto another by transparency form, as the
    // world copy makes it. FALSE for a failed alpha or masked copy.
    static Boolean CopyPixMap(host::PixMap& pmSource, host::PixMap& pmDest, const RectCLASS& rcSource,
                              const RectCLASS& rcDest, const ClipCLASS& clip, ULONG eTrans,
                              const RgbColorCLASS& rgbFirst, host::PixMap* pmMask, const RectCLASS& rcMask);
    // The blend engine over two pixel maps (equal rectangle sizes) with a
    // level, or an 8-bit mask, or the source's alpha; inside the clip and
    // the current port's clip when it draws into pmDest. FALSE as
    // qfAlphaBlend.
    static Boolean AlphaBlend(const host::PixMap& pmSource, host::PixMap& pmDest, const RectCLASS& rcSource,
                              const RectCLASS& rcDest, const host::PixMap* pmMask, const RectCLASS* prcMask,
                              const RegionCLASS* pClip, BYTE byLevel);

    // Makes a world the current port (nothing for null), or this one when
    // it is created.
    static void     MakeCurrentPort(host::GWorldPtr pGWorld);
    void            MakeCurrent();
    host::GWorldPtr GetGWorldPtr() const { return m_gw; }
    host::GWorldPtr GetGWorld() const { return m_gw; }

    // Plain queries of a created world; 0 without one.
    host::GDHandle   GetDevice() const;
    ULONG            GetDeviceType() const { return GetDeviceType(GetDevice()); }
    static ULONG     GetDeviceType(host::GDHandle hDevice);
    ULONG            GetCTabSeed() const;
    void             SetCTabSeed(ULONG ulSeed);
    ULONG            GetRowBytes() const { return GetRowBytes(host::GetGWorldPixMap(m_gw)); }
    static ULONG     GetRowBytes(host::PixMapHandle hPixMap);
    host::PixMap*    GetPixMap() const { return m_gw != nullptr ? *host::GetGWorldPixMap(m_gw) : nullptr; }
    PixelFormatCLASS GetPixelFormat() const;
    static Boolean   CopyBits(const host::PixMap* pmSource, host::PixMap* pmDest, const RectCLASS& rcSource,
                              const RectCLASS& rcDest, SHORT sMode, host::RgnHandle hMaskRgn);

private:
    Boolean m_RecreateFor(GWorldCLASS& gwDest, const RectCLASS& rcDest, ULONG ulBits) const;

    host::GWorldPtr m_gw = nullptr;
    Boolean         m_bLoaded = FALSE;
    Boolean         m_bOwnsWorld = TRUE;
    Boolean         m_bAlpha = FALSE;
    GWorldLockCLASS m_lockPixels;
    std::string     m_error;
};
