#pragma once

#include <memory>

#include "host/quickdraw/QuickDraw.h"
#include "host/raster/GdiDefs.h"
#include "lib/containers/tSmartPtr.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/imaging/BppCLASS.h"
#include "lib/imaging/PixelBufferCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/imaging/PixelFormatCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

class ClipCLASS;
class DcCLASS;
class DibHeaderCLASS;
class DDrawSurfaceCLASS;
class DdbCLASS;
class DibCLASS;
class FileCLASS;
class FileSpecCLASS;
class GWorldCLASS;
class PictCLASS;
class ResourceTypeCLASS;
class TransparencyCLASS;
class WindowCLASS;
namespace host::raster {
class DirectDrawSurface;
}

// The handle through which the compositor holds pixels: one reference to a
// shared pixel buffer of any kind, or none. Copies share the buffer; a
// write through one handle first gives it a private copy while others
// still hold the buffer (copy on write), unless the buffer is marked for
// shared writing. Main thread only.
class BitSurfaceCLASS : public RootCLASS {
public:
    BitSurfaceCLASS() = default;
    BitSurfaceCLASS(const BitSurfaceCLASS& bsrf);
    BitSurfaceCLASS& operator=(const BitSurfaceCLASS& bsrf);
    // Holds the buffer (adding a reference); null makes an empty surface.
    explicit BitSurfaceCLASS(PixelBufferCLASS* pBuffer);
    // Each of the following wraps a platform object in a new buffer of the
    // matching kind, which disposes of the object at its end when bDelete,
    // and gives the buffer the shared-write flag.
    BitSurfaceCLASS(HDC hDC, Boolean bDelete, Boolean bSharedWrite);
    // A picture handle, taken as not coming from a resource.
    BitSurfaceCLASS(PicHandle hPict, Boolean bDelete, Boolean bSharedWrite);
    BitSurfaceCLASS(host::GWorldPtr pGWorld, Boolean bDelete, Boolean bSharedWrite);
    // A section: its header, its handle and the address of its pixels.
    BitSurfaceCLASS(const DibHeaderCLASS& dhdr, HBITMAP hDib, BYTE* pBits, Boolean bDelete, Boolean bSharedWrite);
    // A device bitmap; the tag tells the handle from a context's.
    struct DdbTag {};
    BitSurfaceCLASS(DdbTag, HBITMAP hBitmap, Boolean bDelete, Boolean bSharedWrite);
    BitSurfaceCLASS(host::raster::DirectDrawSurface* pSurface, Boolean bDelete, Boolean bSharedWrite);
    ~BitSurfaceCLASS();

    // Creates the surface at screen depth, colours, shares and resizes it.
    Boolean Test() override;

    // The kind a requested kind stands for: values above 5 (the default
    // kind among them) make a graphics world.
    static PixBufType NormaliseKind(ULONG ulKind);

    // Creation and loading. A surface that holds a buffer keeps its kind,
    // whatever kind is asked, and sets only its shared-write flag (a buffer
    // others share is first swapped for a fresh one of that kind); an empty
    // one gets a new buffer of the kind.
    Boolean Create(const RectCLASS& rc, ULONG ulKind, const BppCLASS& bpp,
                   const PixelFormatCLASS& pf = PixelFormatCLASS::Undefined, ULONG ulExtra = 0,
                   Boolean bSharedWrite = FALSE);
    // Load modes: 0 the file name's extension, 1 the file's first bytes,
    // 3 BMP, 2 and every other value PICT.
    Boolean Load(const FileSpecCLASS& fs, ULONG ulLoadMode = 0, Boolean bSharedWrite = FALSE);
    // No kind reads from an open file: always FALSE, leaving an uncreated
    // buffer of the chosen kind.
    Boolean Load(FileCLASS& file, ULONG ulOffset, ULONG ulLoadMode, Boolean bSharedWrite);
    Boolean Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType, Boolean bSharedWrite);
    void    Unload();

    Boolean    IsCreated() const;
    Boolean    IsLoaded() const;
    RectCLASS  GetRect() const;
    BppCLASS   GetBpp() const;
    PixBufType GetSurfaceType() const;
    Boolean    HasAlphaChannel() const;
    ULONG      GetKBytes() const;
    Boolean    SetLoaded();

    // Writers; each makes the buffer private first.
    Boolean Color(const RgbColorCLASS& rgb, const RectCLASS& rc, const ClipCLASS& clip);
    Boolean Color(const RgbColorCLASS& rgb);
    Boolean SetSurfaceType(ULONG ulKind);
    Boolean SetRect(const RectCLASS& rc);
    Boolean SetBpp(const BppCLASS& bpp);
    Boolean ConvertToMono();
    Boolean ConvertToMono(const RgbColorCLASS& rgbTransparent);

    // The alpha bytes (into an 8- or 32-bit world) or the intensity (into
    // an 8-bit world) of this surface's graphics world, over the whole
    // rectangle. A destination of another kind drops its buffer and gets a
    // world. FALSE, with the destination untouched, unless this surface is
    // a created graphics world.
    Boolean CopyAlphaTo(BitSurfaceCLASS& bsrfDest, const BppCLASS& bpp);
    Boolean CopyIntensityTo(BitSurfaceCLASS& bsrfDest);

    // Copies into the destination surface through the clip and the
    // transparency. FALSE when either side holds no created buffer, when
    // the destination cannot be made private, or when the blit between the
    // two kinds fails or is not drawn.
    Boolean BlastTo(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                    const ClipCLASS& clip, const TransparencyCLASS& trans);

    // Copies into the window's client area the same way; FALSE without a
    // created buffer or when the window has none.
    Boolean BlastTo(WindowCLASS& wnd, const RectCLASS& rcSource, const RectCLASS& rcDest, const ClipCLASS& clip,
                    const TransparencyCLASS& trans);

    // The buffer as its class, for code that draws with the class's own
    // calls. The writable forms make the buffer private first. Null when
    // the buffer is of another kind, when there is none, or (reported) when
    // it cannot be made private: a shared buffer is never handed out for
    // writing.
    PictCLASS*               GetPict();
    GWorldCLASS*             GetGWorld();
    DcCLASS*                 GetDc();
    DibCLASS*                GetDib();
    DdbCLASS*                GetDdb();
    DDrawSurfaceCLASS*       GetDDrawSurface();
    const GWorldCLASS*       GetGWorld() const;
    const DcCLASS*           GetDc() const;
    const DibCLASS*          GetDib() const;
    const DdbCLASS*          GetDdb() const;
    const DDrawSurfaceCLASS* GetDDrawSurface() const;
    // The held buffer itself, shared, for reading.
    PixelBufferCLASS* GetBuffer() const { return m_spBuffer.GetPtr(); }

    // Same buffer (both empty counts as equal); pixels are not compared.
    Boolean operator==(const BitSurfaceCLASS& bsrf) const { return m_spBuffer == bsrf.m_spBuffer; }
    Boolean operator!=(const BitSurfaceCLASS& bsrf) const { return !(*this == bsrf); }

    // Makes the surface writable: TRUE when it holds no buffer, a buffer
    // marked for shared writing or one it alone holds; otherwise it takes
    // a private copy (of the pixels when bCopy). FALSE, holding the shared
    // buffer still, when the copy cannot be made.
    Boolean m_CopyOnWrite(Boolean bCopy);

private:
    // Replaces the buffer with a new one of the kind, created at the new
    // rectangle and depth, and (when bCopy) the copy rectangle blitted over
    // from the old. Unchanged on failure.
    Boolean m_Recreate(const RectCLASS& rcNew, const RectCLASS& rcCopy, PixBufType eKind, const BppCLASS& bpp,
                       Boolean bCopy);
    Boolean m_PrepareTransferTo(BitSurfaceCLASS& bsrfDest);
    // Drops the held buffer for a new, uncreated one of the same kind.
    Boolean m_TakeFresh();
    // Gives an empty surface a new buffer of the kind with the flag.
    Boolean m_Obtain(ULONG ulKind, Boolean bSharedWrite);
    // Holds a new buffer marked with the shared-write flag.
    void m_Hold(std::unique_ptr<PixelBufferCLASS> upBuffer, Boolean bSharedWrite);
    template <typename T>
    T* m_Writable(PixBufType eKind);
    template <typename T>
    const T* m_Readable(PixBufType eKind) const;

    tSmartPtr<PixelBufferCLASS> m_spBuffer;
};
