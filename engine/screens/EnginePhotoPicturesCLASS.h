#pragma once

#include "gamedata/SLPhotoCLASS.h"
#include "lib/display/BitImageCLASS.h"

// The photos' picture work over the imaging and movie classes: the frame of
// an asset file at a position (a movie's frame at that media time in its
// own time scale, a picture of a picture-flic file by index, a picture
// file), part of it scaled into a graphics world of the asked size, that
// world compressed into a JPEG picture, and stored pictures drawn back.
// Each draw replaces the image it holds. Main thread only.
class EnginePhotoPicturesCLASS final : public SLPhotoPicturesINTF {
public:
    // The stored picture's codec and quality.
    static constexpr ULONG ulCODEC_JPEG = 0x6A706567;  // 'jpeg'
    static constexpr ULONG ulQUALITY_NORMAL = 0x300;

    Boolean CompressFrame(const FileSpecCLASS& fsAsset, ULONG ulFramePos, const RectCLASS& rcPhoto,
                          const SizeCLASS& size, std::vector<BYTE>& picture) override;
    void    DrawFrame(const FileSpecCLASS& fsAsset, ULONG ulFramePos, const RectCLASS& rcPhoto,
                      const SizeCLASS& size) override;
    void    DrawStoredPicture(std::span<const BYTE> picture, const SizeCLASS& size) override;

    // The frame of the file at the position; FALSE (the image emptied) for
    // an unknown format or a failed load.
    static Boolean LoadFrame(const FileSpecCLASS& fsAsset, ULONG ulFramePos, BitImageCLASS& bimFrame);

    // The last picture drawn; empty when the last draw had nothing.
    BitImageCLASS& GetImage() { return m_bimImage; }

private:
    // The photo rectangle of the frame scaled into a new world of the size.
    static Boolean ScaleFrame(const FileSpecCLASS& fsAsset, ULONG ulFramePos, const RectCLASS& rcPhoto,
                              const SizeCLASS& size, BitImageCLASS& bimSized);

    BitImageCLASS m_bimImage;
};
