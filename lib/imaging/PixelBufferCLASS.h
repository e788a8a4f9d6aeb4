#pragma once

#include "lib/core/RectCLASS.h"
#include "lib/core/RefCountCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/imaging/BppCLASS.h"
#include "lib/imaging/PixelFormatCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

class AssetFormatCLASS;
class ClipCLASS;
class FileCLASS;
class FileSpecCLASS;
class ResourceTypeCLASS;

// The kind of a pixel buffer.
enum PixBufType : ULONG {
    PixBuf_Pict = 0,
    PixBuf_GWorld = 1,
    PixBuf_Dc = 2,
    PixBuf_Dib = 3,
    PixBuf_Ddb = 4,
    PixBuf_DDrawSurface = 5,
    PixBuf_None = 6,  // a holder without a buffer; a new buffer of it is a graphics world
    PixBuf_Default = PixBuf_None,
};

// Every store of pixels (device contexts, DIBs, device bitmaps, pictures,
// graphics worlds, DirectDraw surfaces) behind one interface, so that the
// holders of pixels create, load, fill and convert them without knowing the
// kind. Shared through the reference count and deleted by the last holder.
// Main thread only. The copies between kinds (BlastTo) join the interface
// with the transparency class that they take.
class PixelBufferCLASS : public RootCLASS, public RefCountCLASS {
public:
    Boolean Test() override { return TRUE; }

    virtual Boolean IsCreated() = 0;
    virtual Boolean CanCreate() = 0;
    // A rectangle, a depth, a layout (Undefined lets the kind choose) and a
    // value the kind interprets; FALSE when the kind cannot create.
    virtual Boolean Create(const RectCLASS& rc, const BppCLASS& bpp, const PixelFormatCLASS& pf, ULONG ulExtra);
    virtual void    Unload() = 0;
    virtual Boolean IsLoaded() = 0;
    virtual Boolean Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType) = 0;
    virtual Boolean Load(FileCLASS& file, ULONG ulExtra) = 0;
    virtual Boolean Load(const FileSpecCLASS& fsFile) = 0;
    virtual Boolean SetLoaded() { return FALSE; }
    // Fills the rectangle inside the clip (a null clip clips nothing).
    virtual Boolean    Color(const RgbColorCLASS& rgb, const RectCLASS& rc, const ClipCLASS& clip) = 0;
    virtual Boolean    Color(const RgbColorCLASS& rgb);  // the whole buffer, unclipped
    virtual BppCLASS   GetBpp() = 0;
    virtual Boolean    CanSetBpp() = 0;
    virtual Boolean    SetBpp(const BppCLASS&) { return FALSE; }
    virtual RectCLASS  GetRect() = 0;
    virtual Boolean    CanSetRect() = 0;
    virtual Boolean    SetRect(const RectCLASS&) { return FALSE; }
    virtual ULONG      GetKBytes() = 0;
    virtual Boolean    HasAlphaChannel() { return GetBpp() == BppCLASS(BppCLASS::Bits_32); }
    virtual PixBufType GetSurfaceType() = 0;
    // Turns the buffer into a one-bit mask of the colour (null: the kind's
    // default).
    virtual Boolean ConvertToMono(const RgbColorCLASS* pRgb) = 0;

    Boolean ConvertToMono() { return ConvertToMono(nullptr); }
    Boolean ConvertToMono(const RgbColorCLASS& rgb) { return ConvertToMono(&rgb); }

    // The kind of buffer that holds a picture: BMP and image resources go
    // into a DIB, every other format into a graphics world. An open file's
    // format comes from its name (load mode 0) or its name and then its
    // first bytes (1); load mode 3 means BMP, 2 and above 3 PICT.
    static PixBufType GetSurfaceTypeFor(const FileCLASS& file, ULONG ulLoadMode);
    // The asset format a load mode gives a file (an open one, or one named).
    static ULONG      GetLoadFormat(const FileCLASS& file, ULONG ulLoadMode);
    static ULONG      GetLoadFormat(const FileSpecCLASS& fs, ULONG ulLoadMode);
    static PixBufType GetSurfaceTypeFor(const ResourceTypeCLASS& rtType);
    static PixBufType GetSurfaceTypeFor(const AssetFormatCLASS& afFormat);

    // A buffer marked for shared writing is written in place by every
    // holder; copy on write never copies it. FALSE after construction, and
    // not copied with the buffer.
    Boolean IsSharedWrite() const { return m_bSharedWrite; }
    void    SetSharedWrite(Boolean bSharedWrite) { m_bSharedWrite = bSharedWrite; }

protected:
    PixelBufferCLASS() = default;
    PixelBufferCLASS(const PixelBufferCLASS& pb) : RootCLASS(pb), RefCountCLASS(pb) {}
    PixelBufferCLASS& operator=(const PixelBufferCLASS&) { return *this; }

private:
    Boolean m_bSharedWrite = FALSE;
};
