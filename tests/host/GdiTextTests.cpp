/*
 * Tests text drawing and measuring on memory contexts by looking at the pixels that change. TextDc
 * sets up a white bitmap, a font, red text and a blue background, all held by the one shared Gdi,
 * which it resets when it is made and when it goes. A test draws into it and then checks the box
 * of touched pixels, the number of pixels of a colour, or a copy of the whole map. The metrics and
 * extents supply the expected positions, so no glyph size is written into the tests, and the
 * clipping tests compare a clipped drawing with an unclipped one.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "host/raster/Gdi.h"
#include "host/raster/GdiText.h"
#include "host/raster/Region.h"
#include "host/raster/RegionHandles.h"

namespace gdi_text_tests {

namespace {

using namespace host::raster;
using host::HDC;
using host::RECT;
using host::Region;

// The alpha is 0 in these colours because At clears the top byte of what it reads; with any other
// alpha the comparisons would not match.
constexpr Argb kPaper = MakeArgb(0, 255, 255, 255);
constexpr Argb kInk = MakeArgb(0, 255, 0, 0);
constexpr Argb kCell = MakeArgb(0, 0, 0, 255);

// A memory context over a white bitmap of one format, red text on blue.
class TextDc {
public:
    // The reset here and the one in the destructor act on the Gdi that all contexts share, so two
    // TextDc objects must not be alive at the same time.
    TextDc(PixelFormat format, std::int32_t width, std::int32_t height, const char* face, std::int32_t em)
    {
        ResetGdi();
        Gdi&     gdi = GetGdi();
        PixelMap map;
        EXPECT_TRUE(map.Create(width, height, format));
        // The indexed formats need a palette that holds all three test colours. A one-bit map has
        // room for just two, so it keeps the palette it was created with.
        if (IsIndexed(format) && format != PixelFormat::Indexed_1)
            map.SetPalette({kPaper, kInk, kCell, MakeArgb(0, 0, 0, 0)});
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x)
                map.SetPixel(x, y, kPaper);
        hdc = gdi.CreateCompatibleDC(0);
        // The bitmap now belongs to the Gdi and the local map has been moved from, which is why
        // Pixels goes through the handle.
        bitmap = gdi.AddBitmap(std::move(map), false);
        gdi.SelectObject(hdc, bitmap);
        LOGFONT logFont;
        // Negative, so that em is the character size without the internal leading.
        logFont.lfHeight = -em;
        std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
        font = CreateFontIndirect(logFont);
        gdi.SelectObject(hdc, font);
        // The same red and blue as kInk and kCell, so that Count can tell glyphs from their
        // background.
        gdi.SetTextColor(hdc, RGB(255, 0, 0));
        gdi.SetBkColor(hdc, RGB(0, 0, 255));
    }
    ~TextDc() { ResetGdi(); }
    TextDc(const TextDc&) = delete;
    TextDc& operator=(const TextDc&) = delete;

    PixelMap& Pixels() { return *GetGdi().BitmapPixels(bitmap); }
    Argb      At(std::int32_t x, std::int32_t y)
    {
        Argb colour = 0;
        Pixels().GetPixel(x, y, colour);
        return colour & 0x00FFFFFFu;
    }
    // The box of every pixel that is not paper; empty when none.
    RECT Touched()
    {
        // The box starts inside out, so the first touched pixel sets all four edges. Right and
        // bottom lie one past the last pixel: a single pixel at 3,5 gives the box 3,5,4,6.
        RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (std::int32_t y = 0; y < Pixels().Height(); ++y)
            for (std::int32_t x = 0; x < Pixels().Width(); ++x)
                if (At(x, y) != kPaper) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box.left == INT32_MAX ? RECT{} : box;
    }
    // Compares through At, so the colour passed in must have an alpha of 0.
    int Count(Argb colour)
    {
        int n = 0;
        for (std::int32_t y = 0; y < Pixels().Height(); ++y)
            for (std::int32_t x = 0; x < Pixels().Width(); ++x)
                n += At(x, y) == colour ? 1 : 0;
        return n;
    }

    HDC     hdc = 0;
    HBITMAP bitmap = 0;
    HFONT   font = 0;
};

// Shared edges count as inside, since right and bottom are exclusive in both rectangles.
bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(GdiText, MetricsOfTheSelectedFont)
{
    TextDc     dc(PixelFormat::BGRA_32, 8, 8, "Arial", 52);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc.hdc, tm));
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 52);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    std::string face;
    // The result is the number of characters in the name, without a terminator.
    EXPECT_EQ(GetTextFace(dc.hdc, face), 5);
    EXPECT_EQ(face, "Arial");
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32(dc.hdc, "Hello", size));
    EXPECT_GT(size.cx, 0);
    // The height of an extent is that of the font's cell, whichever letters the text has.
    EXPECT_EQ(size.cy, tm.tmHeight);
    // A handle that belongs to no context makes the calls fail.
    EXPECT_FALSE(GetTextMetrics(0x1234, tm));
    EXPECT_FALSE(TextOut(0x1234, 0, 0, "x"));
}

TEST(GdiText, ContextsStartWithTheSystemFont)
{
    ResetGdi();
    // The stock fonts have to exist before the context is made, because it starts with one of them
    // selected.
    EnsureStockFonts(GetGdi());
    const HDC  hdc = GetGdi().CreateCompatibleDC(0);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(hdc, tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmWeight, 700);
    std::string face;
    GetTextFace(hdc, face);
    EXPECT_EQ(face, "System");
    // The context holds the stock object itself, not another font with the same look.
    EXPECT_EQ(GetGdi().GetCurrentObject(hdc, OBJ_FONT), GetGdi().GetStockObject(SYSTEM_FONT));
    ResetGdi();
}

struct BackgroundCase {
    const char*   name;
    PixelFormat   format;
    int           bkMode;
    std::uint32_t align;
};

// Measures a text first and then draws it into the measured box, in several pixel formats,
// alignments and background modes.
class DrawTextInk : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(DrawTextInk, StaysInsideTheMeasuredRectangle)
{
    const BackgroundCase& c = GetParam();
    TextDc                dc(c.format, 200, 120, "Arial", 14);
    GetGdi().SetBkMode(dc.hdc, c.bkMode);
    const std::string text = "The quick brown fox jumps over the lazy dog";
    // The box is 100 wide but just 1 high. Measuring keeps to the width by breaking lines and
    // moves the bottom down to fit them, so the height must come from the text and not from the
    // box.
    RECT              measured{10, 10, 110, 11};
    const int         height = DrawText(dc.hdc, text, measured, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT | c.align);
    ASSERT_GT(height, 0);
    EXPECT_EQ(measured.bottom - measured.top, height);
    EXPECT_LE(measured.right, 110);
    EXPECT_EQ(dc.Count(kPaper), 200 * 120) << "measuring draws nothing";
    // This box has exactly the measured size. The second call returning the same height shows that
    // the lines break at the same places when they are drawn.
    RECT box{10, 10, measured.right, 10 + height};
    EXPECT_EQ(DrawText(dc.hdc, text, box, DT_WORDBREAK | DT_NOPREFIX | c.align), height);
    const RECT touched = dc.Touched();
    EXPECT_TRUE(Inside(touched, measured)) << touched.left << "," << touched.top << "," << touched.right << ","
                                           << touched.bottom;
    EXPECT_GT(dc.Count(kInk), 0);
    // An opaque background fills the cells with blue around the letters, while a transparent one
    // must leave no blue pixel at all.
    if (c.bkMode == OPAQUE)
        EXPECT_GT(dc.Count(kCell), 0);
    else
        EXPECT_EQ(dc.Count(kCell), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawTextInk,
    ::testing::Values(BackgroundCase{"Transparent32", PixelFormat::BGRA_32, TRANSPARENT, DT_LEFT},
                      BackgroundCase{"Opaque32", PixelFormat::BGRA_32, OPAQUE, DT_LEFT},
                      BackgroundCase{"Transparent565", PixelFormat::RGB_565_LE, TRANSPARENT, DT_CENTER},
                      BackgroundCase{"Opaque565", PixelFormat::RGB_565_LE, OPAQUE, DT_CENTER},
                      BackgroundCase{"Opaque555Right", PixelFormat::RGB_555_LE, OPAQUE, DT_RIGHT},
                      BackgroundCase{"Transparent24Right", PixelFormat::BGR_24, TRANSPARENT, DT_RIGHT}),
    [](const auto& info) { return std::string(info.param.name); });

// The sign of expectLeft picks the formula for the expected left edge.
struct AlignCase {
    const char*   name;
    std::uint32_t format;
    int           expectLeft;  // -1 near the left edge, 1 near the right, 0 centred
};

class DrawTextAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(DrawTextAlign, PlacesTheLine)
{
    TextDc dc(PixelFormat::BGRA_32, 300, 40, "Courier New", 16);
    // With an opaque background the touched box is the full text cell. In transparent mode it
    // would shrink to the ink of the letters and no longer equal the measured width.
    GetGdi().SetBkMode(dc.hdc, OPAQUE);
    RECT rect{0, 0, 300, 40};
    DrawText(dc.hdc, "abc", rect, GetParam().format);
    SIZE size;
    GetTextExtentPoint32(dc.hdc, "abc", size);
    const RECT touched = dc.Touched();
    EXPECT_EQ(touched.right - touched.left, size.cx);
    // For a text 30 wide in the 300 of the rectangle this gives 0 on the left, 270 on the right
    // and 135 in the centre.
    const std::int32_t expected = GetParam().expectLeft < 0 ? 0 : GetParam().expectLeft > 0 ? 300 - size.cx
                                                                                            : (300 - size.cx) / 2;
    EXPECT_EQ(touched.left, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawTextAlign,
                         ::testing::Values(AlignCase{"Left", DT_LEFT, -1}, AlignCase{"Centre", DT_CENTER, 0},
                                           AlignCase{"Right", DT_RIGHT, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GdiText, DrawTextClipsToItsRectangleUnlessTold)
{
    TextDc dc(PixelFormat::BGRA_32, 300, 40, "Arial", 16);
    GetGdi().SetBkMode(dc.hdc, TRANSPARENT);
    RECT rect{0, 0, 30, 40};
    DrawText(dc.hdc, "a long line of text", rect, DT_SINGLELINE);
    EXPECT_LE(dc.Touched().right, 30);
    RECT again{0, 0, 30, 40};
    // Drawn over the first text in the same context. Nothing lay beyond 30 until now, so any pixel
    // found there comes from this call.
    DrawText(dc.hdc, "a long line of text", again, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(dc.Touched().right, 30);
}

TEST(GdiText, TextOutFollowsTheAlignment)
{
    TextDc dc(PixelFormat::BGRA_32, 200, 60, "Arial", 20);
    // Makes the whole cell visible, so the edges can be compared with the metrics and not just
    // with the ink.
    GetGdi().SetBkMode(dc.hdc, OPAQUE);
    TEXTMETRIC tm;
    GetTextMetrics(dc.hdc, tm);
    SIZE size;
    GetTextExtentPoint32(dc.hdc, "Mm", size);
    // The point 150,40 is now the right end of the text on its baseline, not the top left corner.
    // With an ascent of 18 and a height of 23, the cell would run from 22 down to 45.
    GetGdi().SetTextAlign(dc.hdc, TA_RIGHT | TA_BASELINE);
    ASSERT_TRUE(TextOut(dc.hdc, 150, 40, "Mm"));
    const RECT touched = dc.Touched();
    EXPECT_EQ(touched.right, 150);
    EXPECT_EQ(touched.left, 150 - size.cx);
    EXPECT_EQ(touched.top, 40 - tm.tmAscent);
    EXPECT_EQ(touched.bottom, 40 - tm.tmAscent + tm.tmHeight);
}

struct ClipCase {
    const char* name;
    PixelFormat format;
    int         bkMode;
    bool        twoRects;  // a region of two rectangles, else one rectangle
    bool        drawText;  // DrawText in a box that clips too, else TextOut
};

// The text of a case drawn into a fresh context, clipped to a region or not.
PixelMap DrawClipped(const ClipCase& c, const Region* clip)
{
    // A context for this call alone, so the two drawings that are compared start from the same
    // blank map.
    TextDc dc(c.format, 120, 56, "Arial", 20);
    GetGdi().SetBkMode(dc.hdc, c.bkMode);
    if (clip != nullptr) {
        const host::HRGN region = host::CreateGdiRegion(*clip);
        GetGdi().SelectClipRgn(dc.hdc, region);
        // The handle is deleted before anything is drawn, so the context has to clip with its own
        // copy of the region.
        host::DeleteGdiRegion(region);
    }
    if (c.drawText) {
        // Starting at -6 pushes the first letter over the left edge of the map, so it is cut there
        // as well as by the clip. The right edge at 70 adds the box's own clipping.
        RECT box{-6, 4, 70, 56};
        DrawText(dc.hdc, "Wjgy Qp hold", box, DT_WORDBREAK | DT_NOPREFIX);
    } else {
        TextOut(dc.hdc, -6, 4, "Wjgy Qp");
    }
    // The bitmap goes away with the context, so the caller gets a copy of the pixels.
    return dc.Pixels().Clone();
}

class DrawTextClip : public ::testing::TestWithParam<ClipCase> {};

// Clipped text is the unclipped text inside the clip and paper outside it,
// pixel for pixel, for glyphs cut by every edge of the clip and the map.
TEST_P(DrawTextClip, KeepsExactlyTheUnclippedPixelsInsideTheClip)
{
    const ClipCase& c = GetParam();
    const RECT      rects[] = {{10, 12, 32, 22}, {0, 0, 30, 14}, {20, 14, 110, 30}};
    // The region case takes the last two rectangles. They meet along y = 14 without overlapping,
    // so they form a step, and the count below confirms that they stay two.
    const Region    clip = c.twoRects ? Region::FromRects(std::span(rects).subspan(1)) : Region(rects[0]);
    ASSERT_EQ(clip.RectCount(), c.twoRects ? 2u : 1u);
    const PixelMap      whole = DrawClipped(c, nullptr);
    const PixelMap      clipped = DrawClipped(c, &clip);
    // The comparison uses raw values in the format of the map, so paper has to be encoded the same
    // way, and no conversion back to a colour can hide a difference.
    const std::uint32_t paper = whole.Encode(kPaper);
    int                 kept = 0;
    int                 cut[4] = {};  // ink cut away just left of, above, right of and below the clip
    for (std::int32_t y = 0; y < whole.Height(); ++y) {
        for (std::int32_t x = 0; x < whole.Width(); ++x) {
            const bool          inside = clip.Contains(x, y);
            const std::uint32_t raw = whole.RawAt(x, y);
            ASSERT_EQ(clipped.RawAt(x, y), inside ? raw : paper) << "at " << x << "," << y;
            if (raw == paper)
                continue;
            kept += inside ? 1 : 0;
            // A marked pixel outside the clip whose right neighbour is inside was cut by a left
            // edge. With the single rectangle, 9,15 counts here because 10,15 is inside, and 32,15
            // counts for the right edge because 31,15 is inside.
            cut[0] += !inside && clip.Contains(x + 1, y) ? 1 : 0;
            cut[1] += !inside && clip.Contains(x, y + 1) ? 1 : 0;
            cut[2] += !inside && clip.Contains(x - 1, y) ? 1 : 0;
            cut[3] += !inside && clip.Contains(x, y - 1) ? 1 : 0;
        }
    }
    // Without these counts the test would also pass if no text reached the clip or its edges. They
    // prove that something was kept and that each side really cut through a glyph or its cell.
    EXPECT_GT(kept, 0);
    for (std::size_t side = 0; side < 4; ++side)
        EXPECT_GT(cut[side], 0) << "no glyph crosses the clip's edge on side " << side;
}

// The formats run from one bit to 32 bits per pixel, because glyph rows cut in the middle are
// stored differently when several pixels share a byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawTextClip,
    ::testing::Values(ClipCase{"Rect32", PixelFormat::BGRA_32, TRANSPARENT, false, false},
                      ClipCase{"Region32", PixelFormat::BGRA_32, TRANSPARENT, true, false},
                      ClipCase{"RegionOpaque32Box", PixelFormat::BGRA_32, OPAQUE, true, true},
                      ClipCase{"Rect565Box", PixelFormat::RGB_565_LE, TRANSPARENT, false, true},
                      ClipCase{"RegionOpaque24", PixelFormat::BGR_24, OPAQUE, true, false},
                      ClipCase{"Region8Box", PixelFormat::Indexed_8, TRANSPARENT, true, true},
                      ClipCase{"RectOpaque4", PixelFormat::Indexed_4, OPAQUE, false, false},
                      ClipCase{"Rect1", PixelFormat::Indexed_1, TRANSPARENT, false, false},
                      ClipCase{"Region1Box", PixelFormat::Indexed_1, TRANSPARENT, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace gdi_text_tests
