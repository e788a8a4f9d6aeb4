/*
 * Selects, measures and draws fonts and text on device contexts, one byte per character. Each call
 * resolves its context through the shared Gdi, and SelectedFont finds the font, registering the
 * stock fonts first if need be. Measuring needs nothing more; drawing goes on through OpenTarget,
 * which gathers map, clip and colours into a TextTarget. TextOut and DrawText work out positions,
 * shift them to device coordinates and hand single lines to DrawLine, which fills the cell and
 * passes glyphs to InkGlyph for the clip rectangles they may touch.
 */
#include "host/raster/GdiText.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "host/raster/Region.h"

namespace host::raster {

namespace {

// Carries over height, weight, italic, character set and face name; the other LOGFONT fields have
// no effect on the font created.
text::LogFont ToTextFont(const LOGFONT& logFont)
{
    text::LogFont request;
    request.height = logFont.lfHeight;
    request.weight = logFont.lfWeight;
    request.italic = logFont.lfItalic != 0;
    request.charSet = logFont.lfCharSet;
    // The length is bounded at 31, so a name that fills the array without a terminator is still
    // read within it.
    request.faceName.assign(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE - 1));
    return request;
}

// The font selected into a context; the system font when none is.
text::Font* SelectedFont(Gdi& gdi, const DcState& dc)
{
    // Must precede the lookups, since the fallback below needs the system font to be registered
    // already.
    EnsureStockFonts(gdi);
    auto* object = gdi.Find<FontObject>(dc.font);
    if (object == nullptr)
        object = gdi.Find<FontObject>(gdi.GetStockObject(SYSTEM_FONT));
    return object ? object->Realise() : nullptr;
}

// Where text of one context lands: its pixels, its clip (device
// coordinates) and its colours.
struct TextTarget {
    DcState*              dc = nullptr;
    PixelMap*             map = nullptr;
    text::Font*           font = nullptr;
    // No value means unclipped, whereas a region without rectangles lets no ink through. Restrict
    // narrows this working clip for a single call.
    std::optional<Region> clip;
    Argb                  textColour = 0;
    Argb                  bkColour = 0;

    // A pure translation, so widths and heights measured in logical units hold unchanged in device
    // pixels. With windowOrg.x 10 and viewportOrg.x 50, x 15 becomes 55.
    POINT Device(std::int32_t x, std::int32_t y) const
    {
        return {x - dc->windowOrg.x + dc->viewportOrg.x, y - dc->windowOrg.y + dc->viewportOrg.y};
    }
};

std::optional<TextTarget> OpenTarget(HDC hdc)
{
    Gdi&       gdi = GetGdi();
    TextTarget target;
    target.dc = gdi.Dc(hdc);
    target.map = gdi.Target(hdc);
    // Together with the font check below, this lets callers use dc, map and font without testing
    // them again.
    if (target.dc == nullptr || target.map == nullptr || target.map->IsEmpty())
        return std::nullopt;
    target.font = SelectedFont(gdi, *target.dc);
    if (target.font == nullptr)
        return std::nullopt;
    if (target.dc->clip)
        target.clip = *target.dc->clip;
    target.textColour = gdi.ResolveColour(hdc, target.dc->textColor);
    target.bkColour = gdi.ResolveColour(hdc, target.dc->bkColor);
    return target;
}

// Without a clip the whole map was open, so the rectangle itself becomes the clip; otherwise the
// two are intersected.
void Restrict(TextTarget& target, const RECT& deviceRect)
{
    if (target.clip)
        target.clip->Intersect(Region(deviceRect));
    else
        target.clip = Region(deviceRect);
}

// The rectangles ink may land in: the clip's, banded top to bottom, cut to
// the map; the map itself when there is no clip.
ClipRects InkRects(const TextTarget& target)
{
    const RECT bounds = target.map->Bounds();
    if (!target.clip)
        return {bounds};
    ClipRects rects;
    for (const RECT& r : target.clip->Rects()) {
        // Cutting every rectangle to the same bounds keeps their tops in order, which the early
        // exit in DrawLine depends on.
        const RECT cut{std::max(r.left, bounds.left), std::max(r.top, bounds.top), std::min(r.right, bounds.right),
                       std::min(r.bottom, bounds.bottom)};
        // Rectangles wholly outside the map drop out here: on a map 100 wide, one from 120 to 150
        // is cut to left 120 and right 100.
        if (cut.left < cut.right && cut.top < cut.bottom)
            rects.push_back(cut);
    }
    return rects;
}

// Ink on the covered pixels of one glyph row of count pixels from column x,
// pixels of Bytes little-endian bytes.
template <std::size_t Bytes>
void InkRow(std::uint8_t* row, std::int64_t x, std::int64_t count, const std::uint8_t* cover, std::uint32_t ink)
{
    // The pixel is laid out once, lowest byte first as in WriteRaw: ink 0x123456 in three bytes
    // becomes 56 34 12.
    std::array<std::uint8_t, Bytes> bytes{};
    for (std::size_t i = 0; i < Bytes; ++i)
        bytes[i] = static_cast<std::uint8_t>(ink >> (8 * i));
    std::uint8_t* p = row + static_cast<std::size_t>(x) * Bytes;
    for (std::int64_t i = 0; i < count; ++i, p += Bytes)
        if (cover[i] != 0)
            std::memcpy(p, bytes.data(), Bytes);
}

// Ink on the covered pixels of a glyph whose top-left pixel is at (left,
// top), only those inside area (a rectangle inside the map): the glyph's
// box is cut to the area once, then whole rows are written.
void InkGlyph(PixelMap& map, const text::Glyph& glyph, std::int64_t left, std::int64_t top, const RECT& area,
              std::uint32_t ink)
{
    // A glyph 8 wide at left -3, with area.left 0 and room to the right, gives x0 0 and x1 5: five
    // pixels, read from the glyph's column 3. The sums are 64-bit, so a glyph far off the map
    // cannot wrap back onto it.
    const std::int64_t x0 = std::max<std::int64_t>(area.left, left);
    const std::int64_t x1 = std::min<std::int64_t>(area.right, left + glyph.width);
    const std::int64_t y0 = std::max<std::int64_t>(area.top, top);
    const std::int64_t y1 = std::min<std::int64_t>(area.bottom, top + glyph.height);
    if (x0 >= x1 || y0 >= y1)
        return;
    const std::uint32_t bits = map.Bits();
    const std::int64_t  count = x1 - x0;
    for (std::int64_t y = y0; y < y1; ++y) {
        std::uint8_t*       row = map.Row(static_cast<std::int32_t>(y));
        // Coverage is one byte per pixel in rows of glyph.width, so the offset skips the rows and
        // columns that were cut off.
        const std::uint8_t* cover = glyph.bits.data() + static_cast<std::size_t>((y - top) * glyph.width + (x0 - left));
        switch (bits) {
        case 8: InkRow<1>(row, x0, count, cover, ink); break;
        case 16: InkRow<2>(row, x0, count, cover, ink); break;
        case 24: InkRow<3>(row, x0, count, cover, ink); break;
        case 32: InkRow<4>(row, x0, count, cover, ink); break;
        // Depths below 8 bits share a byte between pixels, so each pixel goes through WriteRaw,
        // which preserves its neighbours.
        default:
            for (std::int64_t i = 0; i < count; ++i)
                if (cover[i] != 0)
                    WriteRaw(row, static_cast<std::int32_t>(x0 + i), bits, ink);
            break;
        }
    }
}

// Draws one line with its cell's top-left corner at a device point.
void DrawLine(TextTarget& target, std::int32_t x, std::int32_t top, std::string_view line, std::int32_t width)
{
    const text::TextMetrics& metrics = target.font->Metrics();
    const ClipRects          rects = InkRects(target);
    // The background goes down before the ink, which it would otherwise cover. The cell spans the
    // advance width and the font's full height, whatever the glyphs' own boxes are.
    if (target.dc->bkMode == OPAQUE && width > 0) {
        const RECT      cell{x, top, x + width, top + metrics.height};
        const Pattern   fill{Pattern::Kind::Solid, target.bkColour, nullptr};
        const ClipRects clip = target.clip ? target.clip->Rects() : ClipRects{};
        Blit(*target.map, cell, nullptr, RECT{}, kRopPatCopy, fill, BlitColours{}, target.clip ? &clip : nullptr);
    }
    if (rects.empty())
        return;
    // Encoding once per line spares a palette search for every pixel on indexed maps.
    const std::uint32_t ink = target.map->Encode(target.textColour);
    const std::int64_t  baseline = std::int64_t{top} + metrics.ascent;
    std::int64_t        penX = x;
    for (const char c : line) {
        // The cast keeps bytes from 0x80 up from turning negative where char is signed.
        const text::Glyph& glyph = target.font->GlyphOf(static_cast<std::uint8_t>(c));
        const std::int64_t left = penX + glyph.left;
        // glyph.top counts upward from the baseline: with top 100, ascent 12 and glyph.top 9, the
        // baseline is 112 and the glyph starts at row 103.
        const std::int64_t glyphTop = baseline - glyph.top;
        // The pen moves before the skip below, so a glyph without pixels, such as a space, still
        // takes up its width.
        penX += glyph.advance;
        // The size test also guarantees InkGlyph a coverage byte for every pixel of the box.
        if (glyph.width <= 0 || glyph.height <= 0 ||
            glyph.bits.size() < static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height))
            continue;
        // The rectangles are banded top to bottom: those above the glyph are
        // passed over, and the walk ends at the first below it.
        for (const RECT& area : rects) {
            if (area.top >= glyphTop + glyph.height)
                break;
            if (area.bottom > glyphTop)
                InkGlyph(*target.map, glyph, left, glyphTop, area, ink);
        }
    }
}

}  // namespace

// The logical form filled in here is what GetObject reports; Realise creates the font from m_stock
// and ignores these fields.
FontObject::FontObject(text::StockFont stock) : m_stock(stock)
{
    const char* face = stock == text::StockFont::System ? "System" : "System Fixed";
    std::strncpy(m_logFont.lfFaceName, face, LF_FACESIZE - 1);
    m_logFont.lfHeight = 16;
    m_logFont.lfWeight = stock == text::StockFont::System ? 700 : 400;
}

text::Font* FontObject::Realise()
{
    if (!m_tried) {
        // Set before the attempt, so a failure is remembered as well: later calls return null
        // without trying again. The returned pointer belongs to this object.
        m_tried = true;
        m_font = m_stock ? text::Font::CreateStock(*m_stock) : text::Font::Create(ToTextFont(m_logFont));
    }
    return m_font.get();
}

std::shared_ptr<GdiObject> MakeStockFont(int index)
{
    if (index == SYSTEM_FONT)
        return std::make_shared<FontObject>(text::StockFont::System);
    if (index == SYSTEM_FIXED_FONT)
        return std::make_shared<FontObject>(text::StockFont::SystemFixed);
    return nullptr;
}

void EnsureStockFonts(Gdi& gdi)
{
    // Safe to repeat, because an index that already resolves to a FontObject is left alone.
    for (const int index : {SYSTEM_FONT, SYSTEM_FIXED_FONT})
        if (gdi.Find<FontObject>(gdi.GetStockObject(index)) == nullptr)
            gdi.SetStockObject(index, gdi.Add(MakeStockFont(index)));
}

HFONT CreateFontIndirect(const LOGFONT& logFont)
{
    EnsureStockFonts(GetGdi());
    auto object = std::make_shared<FontObject>(logFont);
    // Realised before it is registered, so a font without a face yields 0 and leaves no handle
    // behind.
    if (object->Realise() == nullptr)
        return 0;
    return GetGdi().Add(std::move(object));
}

bool GetObject(HFONT font, LOGFONT& logFont)
{
    const auto* object = GetGdi().Find<FontObject>(font);
    if (object == nullptr)
        return false;
    // This is the logical font as requested, not the measurements of the realised face.
    logFont = object->GetLogFont();
    return true;
}

bool GetTextMetrics(HDC hdc, TEXTMETRIC& metrics)
{
    Gdi&           gdi = GetGdi();
    const DcState* dc = gdi.Dc(hdc);
    text::Font*    font = dc ? SelectedFont(gdi, *dc) : nullptr;
    if (font == nullptr)
        return false;
    const text::TextMetrics& m = font->Metrics();
    // Starts from the defaults, so fields not assigned below keep theirs, such as 96 for both
    // aspects. On failure the caller's structure is untouched.
    metrics = TEXTMETRIC{};
    metrics.tmHeight = m.height;
    metrics.tmAscent = m.ascent;
    metrics.tmDescent = m.descent;
    metrics.tmInternalLeading = m.internalLeading;
    metrics.tmExternalLeading = m.externalLeading;
    metrics.tmAveCharWidth = m.aveCharWidth;
    metrics.tmMaxCharWidth = m.maxCharWidth;
    metrics.tmWeight = m.weight;
    metrics.tmDefaultChar = m.defaultChar;
    metrics.tmBreakChar = m.breakChar;
    metrics.tmItalic = m.italic ? 1 : 0;
    metrics.tmPitchAndFamily = m.fixedPitch ? 0 : 1;
    metrics.tmCharSet = m.charSet;
    return true;
}

int GetTextFace(HDC hdc, std::string& face)
{
    Gdi&           gdi = GetGdi();
    const DcState* dc = gdi.Dc(hdc);
    text::Font*    font = dc ? SelectedFont(gdi, *dc) : nullptr;
    // Cleared before the font test, so a failed call leaves an empty name rather than a stale one.
    face.clear();
    if (font == nullptr)
        return 0;
    face = font->FaceName().substr(0, LF_FACESIZE - 1);
    return static_cast<int>(face.size());
}

bool GetTextExtentPoint32(HDC hdc, std::string_view text, SIZE& size)
{
    Gdi&           gdi = GetGdi();
    const DcState* dc = gdi.Dc(hdc);
    text::Font*    font = dc ? SelectedFont(gdi, *dc) : nullptr;
    if (font == nullptr)
        return false;
    size = {font->TextWidth(text), font->Metrics().height};
    return true;
}

bool TextOut(HDC hdc, std::int32_t x, std::int32_t y, std::string_view text)
{
    auto target = OpenTarget(hdc);
    if (!target)
        return false;
    DcState&            dc = *target->dc;
    const std::uint32_t align = dc.textAlign;
    // With TA_UPDATECP the arguments x and y are ignored and the context's current position is
    // used.
    if (align & TA_UPDATECP) {
        x = dc.position.x;
        y = dc.position.y;
    }
    const std::int32_t width = target->font->TextWidth(text);
    const auto&        metrics = target->font->Metrics();
    std::int32_t       left = x;
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so it is compared as a whole and tested first.
    // Width 7 centred on x 20 starts at 17. TA_BASELINE (24) contains TA_BOTTOM (8) and is handled
    // likewise below.
    if ((align & TA_CENTER) == TA_CENTER)
        left = x - width / 2;
    else if (align & TA_RIGHT)
        left = x - width;
    std::int32_t top = y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = y - metrics.ascent;
    else if (align & TA_BOTTOM)
        top = y - metrics.height;
    const POINT at = target->Device(left, top);
    DrawLine(*target, at.x, at.y, text, width);
    // The position moves to the far end of the text: x 20 and width 7 give 27, or 13 when
    // right-aligned. Centred text leaves it where it was.
    if ((align & TA_UPDATECP) && (align & TA_CENTER) != TA_CENTER)
        dc.position.x = (align & TA_RIGHT) ? x - width : x + width;
    return true;
}

int DrawText(HDC hdc, std::string_view text, RECT& rect, std::uint32_t format)
{
    Gdi&           gdi = GetGdi();
    const DcState* dc = gdi.Dc(hdc);
    text::Font*    font = dc ? SelectedFont(gdi, *dc) : nullptr;
    if (font == nullptr)
        return 0;
    const std::int64_t wide = std::int64_t{rect.right} - rect.left;
    // An inverted rectangle counts as width 0.
    const auto         boxWidth = static_cast<std::int32_t>(std::clamp<std::int64_t>(wide, 0, INT32_MAX));
    const auto         lines = text::LayOutText(text, format, boxWidth, *font);
    const std::int32_t lineHeight = font->Metrics().height;
    const auto         total = static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(lines.size()) * lineHeight, INT32_MAX));
    // Measuring returns before OpenTarget, so it needs a font but no pixels to draw on. Left and
    // top stay as given.
    if (format & DT_CALCRECT) {
        std::int32_t widest = 0;
        for (const text::TextLine& line : lines)
            widest = std::max(widest, line.width);
        rect.right = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{rect.left} + widest, INT32_MAX));
        rect.bottom = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{rect.top} + total, INT32_MAX));
        return total;
    }
    auto target = OpenTarget(hdc);
    if (!target)
        return 0;
    const POINT topLeft = target->Device(rect.left, rect.top);
    const POINT bottomRight = target->Device(rect.right, rect.bottom);
    if (!(format & DT_NOCLIP))
        Restrict(*target, RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
    std::int32_t y = topLeft.y;
    if (format & DT_SINGLELINE) {
        // A 16-high line in a 40-high box starts 12 below the top. In a box shorter than the line
        // the offset is negative, and the line sticks out at both ends.
        if (format & DT_VCENTER)
            y = topLeft.y + (bottomRight.y - topLeft.y - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = bottomRight.y - lineHeight;
    }
    for (const text::TextLine& line : lines) {
        std::int32_t x = topLeft.x;
        if (format & DT_CENTER)
            x = topLeft.x + (boxWidth - line.width) / 2;
        else if (format & DT_RIGHT)
            x = bottomRight.x - line.width;
        DrawLine(*target, x, y, line.text, line.width);
        y += lineHeight;
    }
    // The full laid-out height, even where clipping hid part of it.
    return total;
}

}  // namespace host::raster
