#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/movie/MovieBoxes.h"
#include "host/raster/PixelMap.h"
#include "host/raster/Region.h"
#include "host/text/Fonts.h"

namespace host::movie {

// Where one text sample is drawn: the text box in the destination's
// coordinates, the scale from the track's coordinates to the destination
// (num / den, which sizes the font), and the quality.
struct TextPlacement {
    RECT         box{};
    std::int32_t scaleNum = 1;
    std::int32_t scaleDen = 1;
    bool         smooth = false;  // glyph edges blended (high quality) rather than one-bit
};

// Draws the samples of one text track over the picture with the fonts of
// the text layer, keeping the last font it realised. Main thread only.
class TextPainter {
public:
    // Draws text (one byte per character, the Western code page) in the
    // style's font and colours, broken into lines at line breaks and
    // between words to fit the box, justified in the box; only inside the
    // box, the clip (none: everywhere) and dst. FALSE when nothing could be
    // drawn: no text, a hidden track, an empty box or no font.
    bool Draw(raster::PixelMap& dst, std::string_view text, const TextStyle& style,
              const TextPlacement& at, const std::optional<Region>& clip);

private:
    text::Font* FontFor(const text::LogFont& request);

    std::unique_ptr<text::Font> m_font;
};

// A sample's text as one byte per character: UTF-8 is decoded, and
// characters past 0xFF read as '?'; text that is not UTF-8 is kept as it is.
std::string ToWesternText(std::string_view utf8);

}  // namespace host::movie
