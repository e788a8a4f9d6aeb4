#pragma once

#include <string>
#include <vector>

#include "host/quickdraw/QuickDraw.h"
#include "host/raster/PixelMap.h"
#include "lib/core/Memory.h"
#include "lib/core/RectCLASS.h"
#include "lib/imaging/PixelBufferCLASS.h"

class ClipCLASS;
class FileCLASS;
class FileSpecCLASS;

using PicHandle = MemHandle;

// A picture: recorded drawing operations in a memory handle (big-endian
// picture data, its frame moved to the origin), loaded from a picture file
// or adopted, drawn into graphics worlds and other pictures, re-recorded
// when coloured or created, and made from compressed areas of a world. Owns
// its handle unless adopted without ownership or as a resource's. Shared
// through the reference count; main thread only.
class PictCLASS : public PixelBufferCLASS {
public:
    static constexpr ULONG ulFILEHEADER_BYTES = 512;
    // Pixels of a world made at a picture's frame: 4096 × 4096, far above
    // any screen a title draws, so that a small file cannot ask for a huge
    // world.
    static constexpr ULLONG ullMAX_WORLD_PIXELS = 4096ull * 4096ull;

    PictCLASS() = default;
    // As Load with the three arguments; a null handle is reported and leaves
    // the object empty.
    PictCLASS(PicHandle hPict, Boolean bIsResource, Boolean bDestroy);
    PictCLASS(const PictCLASS& pict);
    PictCLASS& operator=(const PictCLASS& pict);
    ~PictCLASS() override;

    Boolean Test() override;
    Boolean IsCreated() override { return m_hPict != nullptr; }
    Boolean CanCreate() override { return TRUE; }
    Boolean Create(const RectCLASS& rc, const BppCLASS& bpp, const PixelFormatCLASS& pf, ULONG ulExtra) override;
    void    Unload() override { m_Release(); }
    Boolean IsLoaded() override { return m_hPict != nullptr; }
    // Pictures do not load from resources: the held one is released.
    Boolean Load(ULONG ulResourceId, const ResourceTypeCLASS& rtType) override;
    Boolean Load(FileCLASS& file, ULONG ulExtra) override;
    Boolean Load(const FileSpecCLASS& fs) override;
    Boolean Color(const RgbColorCLASS& rgb, const RectCLASS& rc, const ClipCLASS& clip) override;
    // The depth of the last image the picture draws (24 for 32-bit pixels
    // in three components); 0 when empty or without images.
    BppCLASS   GetBpp() override;
    Boolean    CanSetBpp() override { return FALSE; }
    RectCLASS  GetRect() override { return m_rcFrame; }
    Boolean    CanSetRect() override { return FALSE; }
    ULONG      GetKBytes() override;
    PixBufType GetSurfaceType() override { return PixBuf_Pict; }
    Boolean    ConvertToMono(const RgbColorCLASS*) override { return FALSE; }
    using PixelBufferCLASS::Color;
    using PixelBufferCLASS::ConvertToMono;

    Boolean operator==(const PictCLASS& pict) const;

    // GetBpp, and from the same reading the colour table of the last image
    // the picture draws when that image is an indexed pixel map (2 to the
    // power of its depth entries; empty otherwise).
    BppCLASS GetBppAndTable(std::vector<host::raster::Argb>& table);

    // Whether a world at the frame stays within ullMAX_WORLD_PIXELS; FALSE
    // with the reason in error when not.
    [[nodiscard]] Boolean FitsWorld(std::string& error) const;

    // FALSE for a null handle (the held picture stays); otherwise adopts it.
    Boolean Load(PicHandle hPict, Boolean bIsResource, Boolean bDestroy);
    // Compresses an area of a world's pixels (the whole world when rcSrc is
    // empty) with the codec ('jpeg', 'raw ') and quality into a picture of
    // one compressed image.
    Boolean Load(const host::raster::PixelMap& world, const RectCLASS& rcSrc, ULONG ulCodecType, ULONG ulQuality);
    // The same from a graphics world, with rcSrc in the world's bounds.
    Boolean Load(host::GWorldPtr gw, const RectCLASS& rcSrc, ULONG ulCodecType, ULONG ulQuality);
    Boolean Create(const RectCLASS& rc, const BppCLASS& bpp);
    // Starts recording the current port's drawing into a new picture with
    // the frame rc, clipping the port to rc: until ClosePicture the port's
    // fills and bit copies are recorded instead of drawn. The handle is the
    // caller's; it holds an empty picture of the frame until ClosePicture.
    // Null when there is no current port or it records already.
    static PicHandle OpenPicture(const RectCLASS& rc);
    // Ends the current port's recording and puts the picture into the
    // handle OpenPicture answered. FALSE, that handle left as it was, when
    // the port records nothing or a drawing could not be recorded.
    [[nodiscard]] static Boolean ClosePicture();
    // Forgets the handle without releasing it.
    void      m_Reset();
    void      RefreshFrame();
    PicHandle GetPicHandle() const { return m_hPict; }

    // Replaces the picture by its pixels compressed with the codec; FALSE
    // and unchanged when that fails. The Copy forms answer a new handle (null
    // on failure) and leave the object unchanged.
    Boolean   Compress(ULONG ulCodecType, ULONG ulQuality);
    PicHandle CompressCopy(ULONG ulCodecType, ULONG ulQuality);
    Boolean   Decompress();
    PicHandle DecompressCopy();

    // Draws the picture into a world: rcSrc (the frame, or a part of it)
    // scaled onto rcDst, inside the clip (null: unclipped). FALSE when empty
    // or the picture is malformed (what was valid is drawn).
    Boolean BlastTo(host::raster::PixelMap& world, const RectCLASS& rcSrc, const RectCLASS& rcDst,
                    const ClipCLASS& clip);
    // The same into a graphics world (rectangles in its bounds), with its
    // pixels locked while drawing.
    Boolean BlastTo(host::GWorldPtr gwDest, const RectCLASS& rcSrc, const RectCLASS& rcDst, const ClipCLASS& clip);
    // Draws the whole picture onto rcDst of another picture by re-recording
    // it; the other's present picture stays under it.
    Boolean BlastTo(PictCLASS& pictDest, const RectCLASS& rcSrc, const RectCLASS& rcDst, const ClipCLASS& clip);

    ULONG   GetFileHeaderBytes() const { return m_hPict != nullptr ? ulFILEHEADER_BYTES : 0; }
    Boolean GetFileHeader(BYTE* pbyFileHeader) const;
    ULONG   GetPictureBytes() const;
    Boolean CopyTo(void* pPicture) const;
    Boolean Write(FileCLASS& file, const BYTE* pbyFileHeader) const;
    Boolean WritePicture(FileCLASS& file) const;

private:
    void m_Release();
    // Releases and adopts a recorded picture as owned.
    Boolean m_Adopt(PicHandle hPict);
    Boolean m_Copy(const PictCLASS& pict);

    PicHandle m_hPict = nullptr;
    Boolean   m_bIsResource = FALSE;
    Boolean   m_bDestroy = TRUE;
    RectCLASS m_rcFrame;
};
