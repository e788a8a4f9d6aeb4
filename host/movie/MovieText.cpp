/*
 * Draws a movie's text samples into a pixel map and turns UTF-8 samples into the one-byte text
 * that the drawing takes. A draw narrows the box to the visible area, chooses a font size, lays
 * the lines out in a plane up to four times larger, counts the inked cells falling on each
 * destination pixel, and then blends the text colour once per pixel by that count. Backgrounds go
 * down while the lines are walked and ink only afterwards, so no line's background can cover
 * another line's glyphs. The painter's one font is the only thing kept between draws.
 */
#include "host/movie/MovieText.h"

#include <algorithm>
#include <vector>

#include "host/text/TextLayout.h"

namespace host::movie {
namespace {

// Smooth text is rendered this many times larger each way and averaged.
constexpr std::int32_t kSmoothFactor = 4;
// The largest em height asked of the font layer (it cuts larger ones).
constexpr std::int32_t kMaxFontPixels = 512;
constexpr const char*  kDefaultFace = "Arial";
constexpr std::int32_t kMaxBoxSide = 1 << 24;

// Rounds towards minus infinity, for b > 0, where plain division rounds towards zero. FloorDiv(-1,
// 4) is -1; a result of 0 would pull ink just left of the box into its first column.
std::int32_t FloorDiv(std::int32_t a, std::int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
std::int32_t CeilDiv(std::int32_t a, std::int32_t b) { return -FloorDiv(-a, b); }

// Mixes colour over the pixel by weight (0..255); the pixel keeps its alpha.
void Blend(raster::PixelMap& dst, std::int32_t x, std::int32_t y, raster::Argb colour, std::uint32_t weight)
{
    raster::Argb under = 0;
    if (weight == 0 || !dst.GetPixel(x, y, under))
        return;
    // Adding 127 rounds to the nearest value. Weight 255 gives exactly the new colour; weight 128
    // of 200 over 100 gives 38427 / 255 = 150.
    const auto mix = [weight](std::uint32_t over, std::uint32_t base) {
        return (over * weight + base * (255 - weight) + 127) / 255;
    };
    (void)dst.SetPixel(x, y,
                       raster::MakeArgb(raster::AlphaOf(under), mix(raster::RedOf(colour), raster::RedOf(under)),
                                        mix(raster::GreenOf(colour), raster::GreenOf(under)),
                                        mix(raster::BlueOf(colour), raster::BlueOf(under))));
}

// Fills a rectangle inside the area with a colour, by its alpha.
void Fill(raster::PixelMap& dst, const RECT& rect, raster::Argb colour, const Region& area)
{
    Region part(rect);
    part.Intersect(area);
    for (const RECT& r : part.Rects())
        for (std::int32_t y = r.top; y < r.bottom; ++y)
            for (std::int32_t x = r.left; x < r.right; ++x)
                Blend(dst, x, y, colour, raster::AlphaOf(colour));
}

// Where a span of length sits in room by justification (0 start, 1
// centre, -1 end).
std::int32_t Justify(std::int8_t justification, std::int32_t room, std::int32_t length)
{
    if (justification == 1)
        return (room - length) / 2;
    // A span longer than its room gets a negative offset here and when centred: 140 in 100 starts
    // at -40 or -20. Callers rely on the clip area to cut what sticks out.
    if (justification == -1)
        return room - length;
    return 0;
}

// The Western code page's byte of a character: Latin-1 below 0x100, a few
// punctuation marks above, '?' for the rest.
std::uint8_t WesternByte(std::uint32_t code)
{
    struct Mapping {
        std::uint32_t code;
        std::uint8_t  byte;
    };
    static constexpr Mapping kAbove[] = {
        {0x20AC, 0x80},
        {0x2026, 0x85},
        {0x2018, 0x91},
        {0x2019, 0x92},
        {0x201C, 0x93},
        {0x201D, 0x94},
        {0x2013, 0x96},
        {0x2014, 0x97},
    };
    if (code <= 0xFF)
        return static_cast<std::uint8_t>(code);
    // Only codes above 0xFF get this far; 0x2014, for example, becomes byte 0x97.
    for (const Mapping& m : kAbove)
        if (m.code == code)
            return m.byte;
    return '?';
}

}  // namespace

// Returns the kept font when height, weight, italic and face all match, else replaces it. The
// painter owns the result, which stays valid only until a differing request. A failed creation
// leaves no font, so the next call tries again. Any further field that Draw starts to set must be
// compared here too.
text::Font* TextPainter::FontFor(const text::LogFont& request)
{
    const bool same = m_font != nullptr && m_font->Request().height == request.height &&
                      m_font->Request().weight == request.weight && m_font->Request().italic == request.italic &&
                      m_font->Request().faceName == request.faceName;
    if (!same)
        m_font = text::Font::Create(request);
    return m_font.get();
}

bool TextPainter::Draw(raster::PixelMap& dst, std::string_view text, const TextStyle& style,
                       const TextPlacement& at, const std::optional<Region>& clip)
{
    // Far beyond any destination, so that supersampled sizes stay in range.
    const auto         limit = [](std::int32_t v) { return std::clamp(v, -kMaxBoxSide, kMaxBoxSide); };
    // With sides held to 2^24 either way, a width is at most 2^25, and four times that still fits
    // 32 bits.
    const RECT         box{limit(at.box.left), limit(at.box.top), limit(at.box.right), limit(at.box.bottom)};
    const std::int32_t boxW = box.right - box.left;
    const std::int32_t boxH = box.bottom - box.top;
    // These tests also guard the arithmetic below, which divides by scaleDen and needs a box of
    // positive size.
    if (text.empty() || style.hidden || boxW <= 0 || boxH <= 0 || at.scaleNum <= 0 || at.scaleDen <= 0 ||
        dst.IsEmpty())
        return false;
    Region area(box);
    area.Intersect(Region(dst.Bounds()));
    if (clip)
        area.Intersect(*clip);
    if (area.IsEmpty())
        return false;

    // The em height in the destination, then the supersampling factor the
    // font layer's largest size leaves room for.
    const std::int64_t em64 = std::int64_t{style.size} * at.scaleNum / at.scaleDen;
    const std::int32_t em = static_cast<std::int32_t>(std::clamp<std::int64_t>(em64, 1, kMaxFontPixels));
    // Size 12 at scale 3/2 gives em 18 and the full factor 4, so a 72-pixel font. Em 200 leaves
    // room for only 512 / 200 = 2, and above 256 the factor is 1, so large text has no blended
    // edges.
    const std::int32_t k = at.smooth ? std::clamp(kMaxFontPixels / em, 1, kSmoothFactor) : 1;
    text::LogFont      request;
    // Negative, in the manner of LOGFONT, to ask for an em height rather than a cell height.
    request.height = -em * k;
    request.weight = style.bold ? 700 : 400;
    request.italic = style.italic;
    request.faceName = style.fontName.empty() ? kDefaultFace : style.fontName;
    text::Font* font = FontFor(request);
    if (font == nullptr)
        return false;

    // Lay out in the supersampled plane, whose origin is the box's corner.
    const std::vector<text::TextLine> lines =
        text::LayOutText(text, text::DT_WORDBREAK | text::DT_NOPREFIX, boxW * k, *font);
    const text::TextMetrics& metrics = font->Metrics();
    // At least 1, so that each line moves down even if the font reports no height.
    const std::int32_t       lineH = std::max(metrics.height, 1);
    const std::int64_t       total = static_cast<std::int64_t>(lines.size()) * lineH;
    // The cap on the total keeps the subtraction in Justify within 32 bits however many lines
    // there are.
    const std::int32_t       top = Justify(style.vertical, boxH * k,
                                           static_cast<std::int32_t>(std::min<std::int64_t>(total, 0x7FFFFFFF / 2)));

    const raster::Argb background = style.background;
    if (raster::AlphaOf(background) != 0 && style.fillBox)
        Fill(dst, box, background, area);

    // Ink is counted per destination pixel over the drawn area's extent.
    const RECT                 extent = area.Extents();
    // The counts cover the area's bounding rectangle, which may include pixels outside a clip of
    // irregular shape; the last loop tests for those.
    const std::int32_t         extentW = extent.right - extent.left;
    std::vector<std::uint16_t> coverage(static_cast<std::size_t>(extentW) * (extent.bottom - extent.top), 0);
    std::int32_t               y = top;
    for (const text::TextLine& line : lines) {
        const std::int32_t x = Justify(style.horizontal, boxW * k, line.width);
        // Without fillBox only the band behind each line is coloured. The start rounds down and
        // the end up to cover partly touched pixels: at k = 4, x = 6 and width 9 give columns 1 up
        // to, but not including, 4.
        if (raster::AlphaOf(background) != 0 && !style.fillBox && line.width > 0)
            Fill(dst,
                 RECT{box.left + FloorDiv(x, k), box.top + FloorDiv(y, k), box.left + CeilDiv(x + line.width, k),
                      box.top + CeilDiv(y + lineH, k)},
                 background, area);
        const std::int32_t baseline = y + metrics.ascent;
        std::int32_t       penX = x;
        for (const char c : line.text) {
            // The cast keeps bytes above 0x7F from becoming negative glyph numbers.
            const text::Glyph& glyph = font->GlyphOf(static_cast<std::uint8_t>(c));
            for (std::int32_t gy = 0; gy < glyph.height; ++gy) {
                // Each k rows of the large plane fall on one destination row: at k = 4, rows 8 to
                // 11 all land on row 2.
                const std::int32_t py = box.top + FloorDiv(baseline - glyph.top + gy, k);
                if (py < extent.top || py >= extent.bottom)
                    continue;
                for (std::int32_t gx = 0; gx < glyph.width; ++gx) {
                    // A glyph may reach left of the pen or the box, so this sum can be negative
                    // and needs the floor.
                    const std::int32_t px = box.left + FloorDiv(penX + glyph.left + gx, k);
                    if (px < extent.left || px >= extent.right ||
                        glyph.bits[static_cast<std::size_t>(gy) * glyph.width + gx] == 0)
                        continue;
                    std::uint16_t& cell = coverage[static_cast<std::size_t>(py - extent.top) * extentW + (px - extent.left)];
                    cell = static_cast<std::uint16_t>(std::min(cell + 1, 0xFFFF));  // glyphs may overlap
                }
            }
            // The pen moves in large-plane units, so glyph positions keep fractions of a
            // destination pixel.
            penX += glyph.advance;
        }
        y += lineH;
    }

    const std::uint32_t samples = static_cast<std::uint32_t>(k * k);
    const std::uint32_t inkAlpha = raster::AlphaOf(style.foreground);
    bool                drew = false;
    for (std::int32_t py = extent.top; py < extent.bottom; ++py) {
        for (std::int32_t px = extent.left; px < extent.right; ++px) {
            const std::uint32_t count = coverage[static_cast<std::size_t>(py - extent.top) * extentW + (px - extent.left)];
            // The counts ignore holes in the area, so the clip is applied here, pixel by pixel.
            if (count == 0 || !area.Contains(px, py))
                continue;
            // The share of inked cells scales the colour's alpha: at k = 4, 8 of 16 cells with
            // alpha 255 give weight 127. The cap stops overlapping glyphs from passing full alpha.
            // At k = 1 one inked cell gives the whole alpha.
            Blend(dst, px, py, style.foreground, std::min(count, samples) * inkAlpha / samples);
            drew = true;
        }
    }
    // Tells of ink only: a background drawn without any glyph in the area still returns false.
    return drew;
}

// Works all or nothing: the first malformed sequence discards what was converted so far and
// returns the input unchanged.
std::string ToWesternText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // 0x80 to 0xBF can only continue a sequence, and 0xC0 and 0xC1 could only start overlong
        // ones, so none of them is accepted as a lead.
        const std::size_t length = lead >= 0xF0 && lead < 0xF8   ? 4
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                                                 : 0;
        // Testing the length first keeps the loop below from reading past the end of a cut-off
        // sequence.
        if (length == 0 || i + length > utf8.size())
            return std::string(utf8);
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For
        // E2 80 94 the code grows from 0x2 to 0x80 to 0x2014.
        std::uint32_t code = lead & (0x7Fu >> length);
        for (std::size_t j = 1; j < length; ++j) {
            const auto next = static_cast<std::uint8_t>(utf8[i + j]);
            if ((next & 0xC0) != 0x80)
                return std::string(utf8);
            code = (code << 6) | (next & 0x3Fu);
        }
        out.push_back(static_cast<char>(WesternByte(code)));
        i += length;
    }
    return out;
}

}  // namespace host::movie
