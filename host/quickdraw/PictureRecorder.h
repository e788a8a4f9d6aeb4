#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "host/WinDefs.h"
#include "host/raster/PixelMap.h"
#include "host/raster/Region.h"

// Records drawing into a picture (version 2, extended header at 72 dpi),
// opcode by opcode; Close ends it and hands the bytes over. Pixels are
// stored as 32-bit direct pixels packed per component, so that every reader
// of the format draws them exactly. Owned by the caller that records; any
// thread, no shared state.

namespace host {

class PictureRecorder {
public:
    // Starts a picture with the frame and clips it to the frame.
    explicit PictureRecorder(const RECT& frame);

    void ForeColor(std::uint32_t standardColour);  // 33 black, 30 white
    void RgbForeColor(raster::Argb colour);        // 8-bit channels widened << 8
    void RgbBackColor(raster::Argb colour);
    void PenMode(std::uint16_t mode);  // 8: pattern copy
    void PenPat(const std::array<std::uint8_t, 8>& pattern);
    // FALSE, recording nothing, when the region does not fit a record.
    [[nodiscard]] bool ClipRegion(const Region& clip);
    void               PaintRect(const RECT& rect);
    void               EraseRect(const RECT& rect);  // with the background colour

    // The pixels of area of the map, drawn onto dst. FALSE, recording
    // nothing, for an area outside the map or wider than 4095 pixels.
    [[nodiscard]] bool DirectBits(const raster::PixelMap& map, const RECT& area, const RECT& dst);
    // Another picture drawn onto dst: its opcodes when dst is its own frame
    // (version 2), otherwise its pixels over white. The clip is then set
    // back. FALSE, recording nothing, when it does not draw cleanly.
    [[nodiscard]] bool DrawPicture(std::span<const std::byte> picture, const RECT& dst);
    // A compressed image (description and data) drawn onto dst.
    void CompressedImage(std::span<const std::byte> description, std::span<const std::byte> data, const RECT& dst);

    // Ends the picture and answers its bytes; the recorder is then empty.
    std::vector<std::byte> Close();

private:
    void Op(std::uint16_t op);
    void U16(std::uint32_t v);
    void U32(std::uint32_t v);
    void Rect(const RECT& r);
    void Bytes(std::span<const std::byte> bytes);

    std::vector<std::byte> m_bytes;
    std::vector<std::byte> m_clip;  // the clip record last set
};

}  // namespace host
