/*
 * Checks text measuring and drawing through a device context, with a fixed-pitch font so that
 * expected sizes can be written as character counts. The fixture prepares the context, bitmap and
 * font and measures the width of one character; the tests multiply it to get widths and take
 * heights from the font's metrics. A parameterised suite runs one wrapping call over a table of
 * widths and texts. The GDI state is shared between tests, hence the reset at both ends of each.
 */
#include <string>

#include <gtest/gtest.h>

#include "host/raster/Gdi.h"
#include "host/raster/GdiText.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/FontCLASS.h"

namespace {

using host::raster::DT_CALCRECT;
using host::raster::DT_CENTER;
using host::raster::DT_NOPREFIX;
using host::raster::DT_WORDBREAK;

// A screen-compatible memory context over a 200 x 100 bitmap, with a
// fixed-pitch 16-pixel font selected.
class DcText : public ::testing::Test {
protected:
    DcText()
    {
        host::raster::ResetGdi();
        EXPECT_TRUE(dc.CreateScreenDC());
        m_hBitmap = dc.CreateCompatibleBitmap(SizeCLASS(200, 100));
        m_hOldBitmap = dc.SelectObject(m_hBitmap);
        EXPECT_TRUE(font.Load(FontCLASS::Font_Courier, 16, FALSE, FALSE, FontCLASS::FontCharSet_ASCII));
        m_hOldFont = dc.SelectObject(font);
        advance = static_cast<LONG>(dc.GetTextWidth(StrCLASS("x")));
    }
    ~DcText() override
    {
        // The old objects go back first, because GDI does not delete a bitmap that is still
        // selected into a context. Destroy and Unload are called by hand since the members' own
        // destructors run after this body, when the GDI has already been reset.
        dc.SelectObject(m_hOldFont);
        dc.SelectObject(m_hOldBitmap);
        DcCLASS::DeleteObject(m_hBitmap);
        dc.Destroy();
        font.Unload();
        host::raster::ResetGdi();
    }

    static BitCLASS<32> Format(DWORD dwFlags) { return BitCLASS<32>(dwFlags); }

    DcCLASS   dc;
    FontCLASS font;
    LONG      advance = 0;

private:
    HBITMAP m_hBitmap = 0;
    HGDIOBJ m_hOldBitmap = 0;
    HGDIOBJ m_hOldFont = 0;
};

TEST_F(DcText, MetricsExtentsAndFace)
{
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(tm));
    EXPECT_EQ(static_cast<ULONG>(tm.tmHeight), font.GetTextHeight());
    EXPECT_EQ(dc.GetTextFace(), StrCLASS("Courier New"));
    EXPECT_EQ(dc.GetTextExtent(StrCLASS("abcd")), SizeCLASS(4 * advance, tm.tmHeight));
    EXPECT_EQ(dc.GetTextWidth(StrCLASS("")), 0u);
    // The call returns the alignment it replaces; 0 is GDI's default of left and top.
    const BitCLASS<32> bitOld = dc.SetTextAlign(BitCLASS<32>(DWORD{host::raster::TA_BASELINE}));
    EXPECT_EQ(bitOld.GetDWORD(), 0u);
    EXPECT_EQ(dc.GetTextAlign().GetDWORD(), host::raster::TA_BASELINE);
    EXPECT_TRUE(dc.TextOut(PointCLASS(10, 50), StrCLASS("Hi")));
    DcCLASS empty;
    EXPECT_FALSE(empty.TextOut(PointCLASS(0, 0), StrCLASS("x")));
    EXPECT_EQ(empty.GetTextExtent(StrCLASS("x")), SizeCLASS(0, 0));
    EXPECT_EQ(empty.MeasureText(100, StrCLASS("x"), Format(0)), SizeCLASS(0, 0));
}

struct MeasureCase {
    const char* name;
    ULONG       ulWidth;  // in characters, or as given when above 1000
    const char* text;
    LONG        columns;  // expected width in characters; below 0, in pixels
    LONG        lines;
};

class MeasureText : public DcText, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(MeasureText, WrapsAndCuts)
{
    const MeasureCase& c = GetParam();
    const ULONG        ulWidth = c.ulWidth > 1000 ? c.ulWidth : c.ulWidth * static_cast<ULONG>(advance);
    TEXTMETRIC         tm;
    ASSERT_TRUE(dc.GetTextMetrics(tm));
    const SizeCLASS siz = dc.MeasureText(ulWidth, StrCLASS(c.text), Format(DT_WORDBREAK | DT_NOPREFIX));
    EXPECT_EQ(siz.Width(), c.columns < 0 ? -c.columns : c.columns * advance);
    EXPECT_EQ(siz.Height(), c.lines * tm.tmHeight);
}

// In Wraps, 8 columns hold "one two" (7) but not "three", so the widest line is 7. A word longer
// than the width is not split: it stays on one line and its measured width is cut to the limit.
// Width 0 acts as one pixel, and 0xFFFFFFFF, passed unscaled, leaves room for all 13 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasureText,
    ::testing::Values(MeasureCase{"Fits", 20, "one two", 7, 1}, MeasureCase{"Wraps", 8, "one two three", 7, 2},
                      MeasureCase{"LongWordCutBack", 4, "abcdefgh", 4, 1},
                      MeasureCase{"ZeroWidthIsOne", 0, "ab cd", -1, 2},
                      MeasureCase{"NegativeWidthIsTheMost", 0xFFFFFFFFu, "one two three", 13, 1},
                      MeasureCase{"Lines", 20, "a\nbb\nccc", 3, 3}, MeasureCase{"Empty", 20, "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DcText, DrawTextAnswersTheHeightAndKeepsTheRectangle)
{
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(tm));
    // Six columns hold "aa bb" (5) but not "aa bb cc" (8), hence two lines.
    const RectCLASS rc(0, 0, 6 * advance, 100);
    EXPECT_EQ(dc.DrawText(rc, StrCLASS("aa bb cc"), Format(DT_WORDBREAK | DT_CENTER)), 2 * tm.tmHeight);
    EXPECT_EQ(rc, RectCLASS(0, 0, 6 * advance, 100));
    EXPECT_EQ(dc.DrawText(rc, StrCLASS("aa bb cc"), Format(DT_WORDBREAK | DT_CALCRECT)), 2 * tm.tmHeight);
}

}  // namespace
