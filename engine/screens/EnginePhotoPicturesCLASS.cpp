/*
 * Turns one frame of an asset file into a picture of an asked size, held as the current image or
 * compressed into bytes, and turns stored bytes back into an image. CompressFrame and DrawFrame
 * both rest on ScaleFrame, which gets its frame from LoadFrame; DrawStoredPicture starts from the
 * bytes instead. Both draws empty the held image first, so a failure leaves no earlier photo
 * behind.
 */
#include "engine/screens/EnginePhotoPicturesCLASS.h"

#include <cstring>

#include "lib/core/AssertFailed.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/core/Memory.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/PicFlicFileCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/media/QtCLASS.h"
#include "lib/platform/FileCLASS.h"

namespace {

RectCLASS SizeRect(const SizeCLASS& size)
{
    return {0, 0, size.Width(), size.Height()};
}

// A new graphics world of 32-bit pixels at the rectangle.
Boolean CreateWorld(BitImageCLASS& bimWorld, const RectCLASS& rc)
{
    BitSurfaceCLASS bsrf;
    // An empty rectangle is refused before anything is created, and bimWorld is assigned only once
    // the surface is ready.
    if (rc.IsEmpty() || !bsrf.Create(rc, PixBuf_GWorld, BppCLASS(32)) || !bsrf.SetLoaded())
        return FALSE;
    bimWorld = BitImageCLASS(bsrf, TransparencyCLASS());
    return TRUE;
}

}  // namespace

Boolean EnginePhotoPicturesCLASS::LoadFrame(const FileSpecCLASS& fsAsset, ULONG ulFramePos, BitImageCLASS& bimFrame)
{
    bimFrame.Unload();
    switch (AssetFormatCLASS(fsAsset.GetExtension()).GetFormat()) {
    case AssetFormatCLASS::AForm_QtMovie:
    case AssetFormatCLASS::AForm_QtFlic: {
        QtCLASS qt;
        if (!qt.Load(fsAsset))
            return FALSE;
        // The position counts units of the movie's own time scale: at 600 units a second, 300 is
        // half a second in.
        return qt.GetImage(bimFrame, MediaTimeCLASS(qt.GetTimeScale(), ulFramePos));
    }
    case AssetFormatCLASS::AForm_PicFlic: {
        PicFlicFileCLASS file;
        // Positions start at 0, so a file of 10 pictures takes 0 to 9.
        if (!file.Open(fsAsset, FileCLASS::Mode_Read) || ulFramePos >= file.GetCount())
            return FALSE;
        const BitSurfaceCLASS bsrf = file.ReadPicture(ulFramePos);
        return bsrf.IsCreated() && bimFrame.Load(bsrf) ? TRUE : FALSE;
    }
    case AssetFormatCLASS::AForm_PICT:
        // A picture file holds a single picture, so the position is ignored.
        return bimFrame.Load(fsAsset);
    default:
        return FALSE;
    }
}

Boolean EnginePhotoPicturesCLASS::ScaleFrame(const FileSpecCLASS& fsAsset, ULONG ulFramePos, const RectCLASS& rcPhoto,
                                             const SizeCLASS& size, BitImageCLASS& bimSized)
{
    BitImageCLASS bimFrame;
    if (!LoadFrame(fsAsset, ulFramePos, bimFrame))
        return FALSE;
    // A refusal here goes to the assertion handler and is not reported through the return value.
    Check(bimFrame.GetBitSurface().SetSurfaceType(PixBuf_GWorld), "bimFrame.GetBitSurface().SetSurfaceType(PixBuf_GWorld)");
    if (!CreateWorld(bimSized, SizeRect(size)))
        return FALSE;
    // The frame's own transparency is left out, so that its transparent pixels are drawn too and
    // do not leave holes in the new world.
    const BitImageCLASS bimOpaque(bimFrame.GetBitSurface(), TransparencyCLASS());
    return BitImageCLASS(bimOpaque).Draw(bimSized.GetBitSurface(), rcPhoto, SizeRect(size), ClipCLASS());
}

Boolean EnginePhotoPicturesCLASS::CompressFrame(const FileSpecCLASS& fsAsset, ULONG ulFramePos,
                                                const RectCLASS& rcPhoto, const SizeCLASS& size,
                                                std::vector<BYTE>& picture)
{
    BitImageCLASS bimSized;
    if (!ScaleFrame(fsAsset, ulFramePos, rcPhoto, size, bimSized))
        return FALSE;
    // The world belongs to bimSized, which must stay alive until the picture is made from it.
    GWorldCLASS* pWorld = bimSized.GetBitSurface().GetGWorld();
    PictCLASS    pict;
    if (pWorld == nullptr || !pict.Load(pWorld->GetGWorldPtr(), SizeRect(size), ulCODEC_JPEG, ulQUALITY_NORMAL))
        return FALSE;
    // The size is asked for first because CopyTo writes into a buffer the caller provides. Until
    // it is known to be nonzero, the caller's vector is untouched.
    const ULONG ulBytes = pict.GetPictureBytes();
    if (ulBytes == 0)
        return FALSE;
    picture.assign(ulBytes, 0);
    return pict.CopyTo(picture.data());
}

void EnginePhotoPicturesCLASS::DrawFrame(const FileSpecCLASS& fsAsset, ULONG ulFramePos, const RectCLASS& rcPhoto,
                                         const SizeCLASS& size)
{
    m_bimImage.Unload();
    BitImageCLASS bimSized;
    if (ScaleFrame(fsAsset, ulFramePos, rcPhoto, size, bimSized))
        m_bimImage = bimSized;
}

void EnginePhotoPicturesCLASS::DrawStoredPicture(std::span<const BYTE> picture, const SizeCLASS& size)
{
    m_bimImage.Unload();
    // The limit is the largest signed 32-bit value, 2147483647, and is tested before the size is
    // narrowed to ULONG.
    if (picture.empty() || picture.size() > 0x7FFFFFFF)
        return;
    const auto ulBytes = static_cast<ULONG>(picture.size());
    MemHandle  hPict = QtmlStandardAllocMemory(ulBytes);
    if (hPict == nullptr)
        return;
    std::memcpy(*hPict, picture.data(), ulBytes);
    // The surface owns the handle from here on.
    BitSurfaceCLASS bsrfPict(hPict, TRUE, FALSE);
    const RectCLASS rcFrame = bsrfPict.GetRect();
    BitImageCLASS   bimFrame;
    BitImageCLASS   bimSized;
    if (rcFrame.IsEmpty() || !CreateWorld(bimFrame, rcFrame) || !CreateWorld(bimSized, SizeRect(size)))
        return;
    // The picture is first drawn at its own size and then scaled in a second step. The held image
    // is set only when both succeed.
    if (!bsrfPict.BlastTo(bimFrame.GetBitSurface(), rcFrame, rcFrame, ClipCLASS(), TransparencyCLASS()))
        return;
    if (bimFrame.Draw(bimSized.GetBitSurface(), rcFrame, SizeRect(size), ClipCLASS()))
        m_bimImage = bimSized;
}
