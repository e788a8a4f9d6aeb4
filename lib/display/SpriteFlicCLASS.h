#pragma once

#include <memory>
#include <vector>

#include "lib/display/BitImageCLASS.h"
#include "lib/display/PlacedSpriteCLASS.h"
#include "lib/display/TransparencyCLASS.h"

class PicFlicFileCLASS;

// A placed sprite whose frames are the pictures of a picture-flic file,
// each shown for the duration the file gives it. It owns the frame images
// it makes (each over a graphics world holding its decoded picture) until
// Unload or its end. Main thread only.
class SpriteFlicCLASS final : public PlacedSpriteCLASS {
public:
    // The transparency every frame image gets.
    explicit SpriteFlicCLASS(const TransparencyCLASS& tpFrames);
    SpriteFlicCLASS(const SpriteFlicCLASS&) = delete;
    SpriteFlicCLASS& operator=(const SpriteFlicCLASS&) = delete;
    ~SpriteFlicCLASS() override;

    Boolean Test() override { return TRUE; }
    // Appends pictures first..last (0xFFFFFFFF: to the last) of the file;
    // FALSE when it does not open as a picture-flic file or its pictures
    // cannot be read. Frames already loaded stay.
    Boolean Load(const FileSpecCLASS& fsFile, ULONG ulFirst, ULONG ulLast) override;
    Boolean Load(const FileSpecCLASS& fsFile) override;
    // Drops the frames and deletes their images; the hot spot and the
    // follow flag stay.
    void Unload() override;

    // The same from a file the caller opened; FALSE when it is not open or
    // its pictures cannot be read (nothing is added then).
    Boolean LoadFrames(PicFlicFileCLASS& file, ULONG ulFirst, ULONG ulLast);
    Boolean LoadFrames(PicFlicFileCLASS& file);

    const TransparencyCLASS& GetFrameTransparency() const { return m_tpFrames; }

private:
    TransparencyCLASS                           m_tpFrames;  // given to each frame image
    std::vector<std::unique_ptr<BitImageCLASS>> m_vFrames;   // the images the frames show
};
