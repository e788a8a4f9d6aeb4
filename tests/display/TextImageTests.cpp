/*
 * Loads text images, changes them through their setters, and checks the rectangles they report or
 * the pixels they leave on a surface. Expected sizes are multiples of one character's advance and
 * one line's height, which the fixture measures from its own font, so no pixel size of a glyph is
 * written down. The pixel tests fill a surface with a ground colour, draw the text, and count
 * exact colours within chosen rectangles. A drawing leaves its ink behind, so a surface is made or
 * filled anew wherever earlier ink would spoil a count.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/BitSurfaceLockCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "tests/display/DisplayHost.h"

// Text images with a fixed-pitch 16-pixel font: measured sizes, wrapping,
// the image rectangle, and drawing into graphics worlds at 32 and 16 bits
// (background, shadow, clip).
namespace {

using PF = PixelFormatCLASS;

class TextImageTest : public ::testing::Test {
protected:
    TextImageTest()
    {
        // The ASSERT macros of gtest cannot be used in a constructor, so a failed load is recorded
        // here and the test body still runs.
        EXPECT_TRUE(font.Load(FontCLASS::Font_Courier, 16, FALSE, FALSE, FontCLASS::FontCharSet_ASCII));
        // In a fixed-pitch font one letter gives the width of every cell, so a line of n
        // characters is n * advance wide.
        advance = static_cast<LONG>(TextImageCLASS::Measure(StrCLASS("x"), font, 1000).GetWidth());
        line = static_cast<LONG>(TextImageCLASS::Measure(StrCLASS("x"), font, 1000).GetHeight());
    }

    // An ASSERT needs a function that returns void, so a failure to create or fill is only
    // recorded and the surface is returned all the same.
    static BitSurfaceCLASS MakeWorld(ULONG ulBits, PF::Format eFormat, const RgbColorCLASS& rgb)
    {
        BitSurfaceCLASS bsrf;
        EXPECT_TRUE(bsrf.Create(RectCLASS(0, 0, 120, 60), PixBuf_GWorld, BppCLASS(ulBits), PF(eFormat)));
        EXPECT_TRUE(bsrf.Color(rgb));
        return bsrf;
    }
    // Counts the pixels of the colour within the rectangle.
    static int Count(const BitSurfaceCLASS& bsrf, const RectCLASS& rc, const RgbColorCLASS& rgb)
    {
        BitSurfaceLockCLASS lock(bsrf);
        int                 iCount = 0;
        // Right and Bottom are exclusive, so a rectangle of width w and height h tests w * h
        // pixels, and the count can be compared with its area.
        for (LONG y = rc.Top(); y < rc.Bottom(); ++y) {
            for (LONG x = rc.Left(); x < rc.Right(); ++x) {
                iCount += lock.GetPixel(PointCLASS(x, y)) == rgb ? 1 : 0;
            }
        }
        return iCount;
    }

    // Members are built in this order and destroyed in reverse, so the host is there before the
    // font and outlives it.
    displaytest::DisplayHost host;
    FontCLASS                font;
    LONG                     advance = 0;
    LONG                     line = 0;
};

TEST_F(TextImageTest, MeasuresAndWraps)
{
    // With an advance of zero each expected width would be zero, and the width checks could pass
    // on text that was never measured.
    ASSERT_GT(advance, 0);
    struct Case {
        const char* text;
        ULONG       width;  // in characters; 0: no width (one line)
        LONG        columns;
        LONG        lines;
    };
    // In 8 columns "one two" takes 7, and adding " three" would need 13, so the text breaks into
    // lines of 7 and 5: 7 columns, 2 lines. The space at the break does not count. A newline
    // breaks even without a width, and "two three" then sets the width of 9.
    const Case cases[] = {
        {"one two three", 0, 13, 1},
        {"one two three", 8, 7, 2},
        {"one\ntwo three", 0, 9, 2},
        {"", 8, 0, 0},
    };
    for (const Case& c : cases) {
        TextImageCLASS tim;
        // Zero chooses the overload without a width. The other overload takes pixels, hence the
        // multiplication by the advance.
        if (c.width == 0) {
            EXPECT_TRUE(tim.Load(StrCLASS(c.text), font));
        } else {
            EXPECT_TRUE(tim.Load(StrCLASS(c.text), c.width * static_cast<ULONG>(advance), font));
        }
        EXPECT_EQ(tim.GetRect(), RectCLASS(0, 0, c.columns * advance, c.lines * line)) << c.text;
        // Loading an empty text succeeds, yet the image then reports that it is not loaded.
        EXPECT_EQ(tim.IsLoaded(), c.text[0] != '\0');
    }
}

TEST_F(TextImageTest, WidthRectAndTextChanges)
{
    TextImageCLASS tim;
    ASSERT_TRUE(tim.Load(StrCLASS("ab cd ef"), 30 * static_cast<ULONG>(advance), font));
    // The width given to Load is a limit and not a size: 8 characters under a limit of 30 give an
    // image 8 characters wide.
    EXPECT_EQ(tim.GetRect().GetWidth(), static_cast<ULONG>(8 * advance));
    // The new text wraps at the measured width, not at the loaded one.
    tim.SetText(StrCLASS("ab cd ef gh"));
    // The new text has 11 characters, so at a width of 8 the "gh" goes to a second line.
    EXPECT_EQ(tim.GetRect(), RectCLASS(0, 0, 8 * advance, 2 * line));
    tim.SetWidth(0);  // one word per line
    EXPECT_EQ(tim.GetRect().GetHeight(), static_cast<ULONG>(4 * line));
    EXPECT_TRUE(tim.SetRect(RectCLASS(50, 50, 50 + 30 * advance, 55)));
    // The given rectangle leaves room for all 11 characters on one line, so the width shrinks to
    // the text. The bottom is the given edge, 55, and the origin goes back to (0, 0).
    EXPECT_EQ(tim.GetRect(), RectCLASS(0, 0, 11 * advance, 55));
    // The text's own rectangle stays one line high although the image is now taller.
    EXPECT_EQ(tim.GetTextRect(), RectCLASS(0, 0, 11 * advance, line));
    tim.Validate();
    tim.SetTextColor(RgbColorCLASS::Rgb_Red);
    EXPECT_TRUE(tim.IsDirty());
    tim.Unload();
    EXPECT_FALSE(tim.IsLoaded());
}

TEST_F(TextImageTest, StyleResetsToANewImagesWithoutInvalidating)
{
    TextImageCLASS tim;
    ASSERT_TRUE(tim.Load(StrCLASS("HM"), font));
    const RectCLASS rcImage = tim.GetRect();
    tim.SetTextColor(RgbColorCLASS::Rgb_Red);
    tim.SetBackColor(RgbColorCLASS::Rgb_Green);
    tim.SetAlign(TextImageCLASS::Align_Right);
    tim.SetBkMode(TextImageCLASS::BkMode_Opaque);
    tim.SetShadow(TRUE);
    // Comes after the setters, so that any dirt seen below could come only from ResetStyle.
    tim.Validate();
    tim.ResetStyle();
    EXPECT_FALSE(tim.IsDirty());
    // A newly made image supplies the expected values, so the test keeps in step if the defaults
    // change.
    const TextImageCLASS timNew;
    EXPECT_EQ(tim.GetTextColor(), timNew.GetTextColor());
    EXPECT_EQ(tim.GetBackColor(), timNew.GetBackColor());
    EXPECT_EQ(tim.GetAlign(), timNew.GetAlign());
    EXPECT_EQ(tim.GetBkMode(), timNew.GetBkMode());
    EXPECT_EQ(tim.GetShadow(), timNew.GetShadow());
    // If the fixture's font had the default's name, the next check would hold without ResetStyle
    // touching the font.
    ASSERT_FALSE(font.GetName() == timNew.GetFont().GetName());
    EXPECT_TRUE(tim.GetFont().GetName() == timNew.GetFont().GetName());
    EXPECT_EQ(tim.GetFont().GetTextHeight(), timNew.GetFont().GetTextHeight());
    // The text and its layout stay.
    EXPECT_TRUE(tim.GetText() == StrCLASS("HM"));
    // The rectangle must still be the one measured with the old font: a style reset replaces the
    // font but leaves the layout to an explicit change.
    EXPECT_EQ(tim.GetRect(), rcImage);
}

// Drawn into a graphics world, the text is laid out once into a kept picture
// and drawn from it until a change; each drawing matches the one laid out
// directly on a device-independent bitmap.
TEST_F(TextImageTest, KeptPictureIsRedrawnOnlyAfterAChange)
{
    const RgbColorCLASS rgbGround(0, 0, 255);
    TextImageCLASS      tim;
    ASSERT_TRUE(tim.Load(StrCLASS("HM ab"), font));
    FontCLASS fntOther;
    ASSERT_TRUE(fntOther.Load(FontCLASS::Font_Courier, 24, TRUE, FALSE, FontCLASS::FontCharSet_ASCII));
    // Draws the image at its own size, moved by (10, 10), on a new blue surface of the given kind.
    // The surface is returned so that two drawings can be compared.
    auto drawn = [&](ULONG ulKind) {
        BitSurfaceCLASS bsrf;
        EXPECT_TRUE(bsrf.Create(RectCLASS(0, 0, 120, 60), ulKind, BppCLASS(32), PF(PF::BGRA_32)));
        EXPECT_TRUE(bsrf.Color(rgbGround));
        RectCLASS rcPlaced(tim.GetRect());
        rcPlaced.Offset(PointCLASS(10, 10));
        EXPECT_TRUE(tim.Draw(bsrf, tim.GetRect(), rcPlaced, ClipCLASS()));
        return bsrf;
    };
    // Returns the number of pixels that differ, so 0 means equal pictures. Its loops rely on the
    // 120 by 60 size that drawn gives its surfaces.
    auto expectSame = [](const BitSurfaceCLASS& bsrfA, const BitSurfaceCLASS& bsrfB) {
        BitSurfaceLockCLASS lockA(bsrfA);
        BitSurfaceLockCLASS lockB(bsrfB);
        int                 iDiffer = 0;
        for (LONG y = 0; y < 60; ++y) {
            for (LONG x = 0; x < 120; ++x) {
                iDiffer += lockA.GetPixel(PointCLASS(x, y)) == lockB.GetPixel(PointCLASS(x, y)) ? 0 : 1;
            }
        }
        return iDiffer;
    };
    struct Case {
        const char*                          name;
        std::function<void(TextImageCLASS&)> change;
        ULONG                                ulLayouts;  // pictures laid out by the change's first drawing
    };
    // The cases run in order on one image, and each change builds on those before it. "unchanged"
    // needs the drawing made just before it, and the back colour comes after "opaque" so that the
    // cells show it. A copy brings the kept picture along and therefore costs no layout.
    const std::vector<Case> cases = {
        {"first drawing", [](TextImageCLASS&) {}, 1},
        {"unchanged", [](TextImageCLASS&) {}, 0},
        {"copied", [](TextImageCLASS& t) { t = TextImageCLASS(t); }, 0},
        {"text", [](TextImageCLASS& t) { t.SetText(StrCLASS("MH ba")); }, 1},
        {"width", [&](TextImageCLASS& t) { t.SetWidth(static_cast<ULONG>(3 * advance)); }, 1},
        {"text colour", [](TextImageCLASS& t) { t.SetTextColor(RgbColorCLASS(255, 0, 255)); }, 1},
        {"shadow", [](TextImageCLASS& t) { t.SetShadow(TRUE); }, 1},
        {"alignment", [](TextImageCLASS& t) { t.SetAlign(TextImageCLASS::Align_Right); }, 1},
        {"opaque", [](TextImageCLASS& t) { t.SetBkMode(TextImageCLASS::BkMode_Opaque); }, 1},
        {"back colour", [](TextImageCLASS& t) { t.SetBackColor(RgbColorCLASS(0, 255, 0)); }, 1},
        {"text rect", [&](TextImageCLASS& t) { t.SetTextRect(RectCLASS(3, 2, 3 + 4 * advance, 2 + 2 * line)); }, 1},
        {"font", [&](TextImageCLASS& t) { t.Recalc(fntOther); }, 1},
        {"style reset", [](TextImageCLASS& t) { t.ResetStyle(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(tim);
        // Read after the change and before the drawing, so the sum covers only the layouts that
        // Draw itself makes.
        const ULONG           ulDraws = tim.GetPictureDraws() + c.ulLayouts;
        const BitSurfaceCLASS bsrfFirst = drawn(PixBuf_GWorld);
        EXPECT_EQ(tim.GetPictureDraws(), ulDraws);
        // A second drawing without a change in between must leave the count where it was.
        const BitSurfaceCLASS bsrfAgain = drawn(PixBuf_GWorld);
        EXPECT_EQ(tim.GetPictureDraws(), ulDraws);
        // The bitmap is drawn after both count checks, so whatever it does to the counter cannot
        // disturb them. The next round reads the counter afresh.
        EXPECT_EQ(expectSame(bsrfFirst, drawn(PixBuf_Dib)), 0);
        EXPECT_EQ(expectSame(bsrfAgain, bsrfFirst), 0);
    }
}

TEST_F(TextImageTest, TextRectPlacesTheTextInsideTheImage)
{
    const RgbColorCLASS rgbGround(0, 0, 255);
    const RgbColorCLASS rgbWhite(RgbColorCLASS::Rgb_White);
    TextImageCLASS      tim;
    ASSERT_TRUE(tim.Load(StrCLASS("HM"), font));
    const LONG lWidth = 2 * advance;
    // Three lines of height for one line of text leave an empty band above and below the middle
    // one.
    ASSERT_TRUE(tim.SetRect(RectCLASS(0, 0, lWidth, 3 * line)));
    tim.Validate();
    const RectCLASS rcMiddle(0, line, lWidth, 2 * line);
    tim.SetTextRect(rcMiddle);
    // Moving the text does not mark the image dirty, so code that relies on IsDirty will not
    // notice the change.
    EXPECT_FALSE(tim.IsDirty());
    EXPECT_EQ(tim.GetTextRect(), rcMiddle);
    EXPECT_EQ(tim.GetRect(), RectCLASS(0, 0, lWidth, 3 * line));
    BitSurfaceCLASS bsrf = MakeWorld(32, PF::BGRA_32, rgbGround);
    RectCLASS       rcPlaced(tim.GetRect());
    rcPlaced.Offset(PointCLASS(10, 5));
    ASSERT_TRUE(tim.Draw(bsrf, tim.GetRect(), rcPlaced, ClipCLASS()));
    // Ink in the middle band only.
    EXPECT_EQ(Count(bsrf, RectCLASS(10, 5, 10 + lWidth, 5 + line), rgbWhite), 0);
    // The bands are shifted by the placement at (10, 5), so the middle one starts at y = 5 + line.
    EXPECT_GT(Count(bsrf, RectCLASS(10, 5 + line, 10 + lWidth, 5 + 2 * line), rgbWhite), 0);
    EXPECT_EQ(Count(bsrf, RectCLASS(10, 5 + 2 * line, 10 + lWidth, 5 + 3 * line), rgbWhite), 0);
}

struct DrawCase {
    const char* name;
    ULONG       bits;
    PF::Format  format;
};

// Adds a parameter to the fixture, so that one test body runs once per surface format.
class TextImageDraw : public TextImageTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(TextImageDraw, BackgroundShadowAndClip)
{
    const RgbColorCLASS rgbGround(0, 0, 255);
    const RgbColorCLASS rgbWhite(RgbColorCLASS::Rgb_White);
    const RgbColorCLASS rgbBlack(RgbColorCLASS::Rgb_Black);
    const RgbColorCLASS rgbRed(255, 0, 0);
    TextImageCLASS      tim;
    ASSERT_TRUE(tim.Load(StrCLASS("HM"), font));
    const RectCLASS rcText = tim.GetRect();
    RectCLASS       rcPlaced(rcText);
    rcPlaced.Offset(PointCLASS(10, 10));
    RectCLASS rcAround(rcPlaced);
    // One more column and row take in the shadow, which reaches right of and below the letters.
    rcAround.Right() += 1;
    rcAround.Bottom() += 1;

    // Transparent: white letters, the ground between them, no black.
    BitSurfaceCLASS bsrf = MakeWorld(GetParam().bits, GetParam().format, rgbGround);
    ASSERT_TRUE(tim.Draw(bsrf, rcText, rcPlaced, ClipCLASS()));
    const int iInk = Count(bsrf, rcAround, rgbWhite);
    EXPECT_GT(iInk, 0);
    EXPECT_GT(Count(bsrf, rcAround, rgbGround), 0);
    EXPECT_EQ(Count(bsrf, rcAround, rgbBlack), 0);
    // Blue on the whole surface and white around the text must add up to all 7200 pixels. A
    // blended edge pixel, or white outside rcAround, would make the sum fall short.
    EXPECT_EQ(Count(bsrf, RectCLASS(0, 0, 120, 60), rgbGround) + Count(bsrf, rcAround, rgbWhite),
              120 * 60);

    // Shadowed: black appears beside the letters.
    tim.SetShadow(TRUE);
    bsrf = MakeWorld(GetParam().bits, GetParam().format, rgbGround);
    ASSERT_TRUE(tim.Draw(bsrf, rcText, rcPlaced, ClipCLASS()));
    // The same amount of white as without a shadow shows that the shadow lies under the letters
    // and covers none of their pixels.
    EXPECT_EQ(Count(bsrf, rcAround, rgbWhite), iInk);
    EXPECT_GT(Count(bsrf, rcAround, rgbBlack), 0);

    // Opaque: the cells are red, no shadow, nothing of the ground left.
    tim.SetBkMode(TextImageCLASS::BkMode_Opaque);
    tim.SetBackColor(rgbRed);
    bsrf = MakeWorld(GetParam().bits, GetParam().format, rgbGround);
    ASSERT_TRUE(tim.Draw(bsrf, rcText, rcPlaced, ClipCLASS()));
    // The shadow is still switched on from the step above; opaque mode alone keeps it from
    // showing.
    EXPECT_EQ(Count(bsrf, rcPlaced, rgbBlack), 0);
    EXPECT_EQ(Count(bsrf, rcPlaced, rgbGround), 0);
    EXPECT_EQ(Count(bsrf, rcPlaced, rgbWhite) + Count(bsrf, rcPlaced, rgbRed),
              static_cast<int>(rcPlaced.GetArea()));

    // A clip keeps the text inside it; one that misses draws nothing.
    bsrf = MakeWorld(GetParam().bits, GetParam().format, rgbGround);
    RectCLASS rcLeft(rcPlaced);
    // Narrows the clip to the cell of the first letter.
    rcLeft.Right() = rcLeft.Left() + advance;
    ASSERT_TRUE(tim.Draw(bsrf, rcText, rcPlaced, ClipCLASS(rcLeft)));
    // Opaque text fills its cells completely, so the ground loses exactly the area of the clip:
    // 7200 - advance * line.
    EXPECT_EQ(Count(bsrf, RectCLASS(0, 0, 120, 60), rgbGround), 120 * 60 - static_cast<int>(rcLeft.GetArea()));
    bsrf = MakeWorld(GetParam().bits, GetParam().format, rgbGround);
    // This clip ends at y = 5 and the text starts at y = 10, so they cannot meet. Draw still
    // answers TRUE.
    ASSERT_TRUE(tim.Draw(bsrf, rcText, rcPlaced, ClipCLASS(RectCLASS(100, 0, 120, 5))));
    EXPECT_EQ(Count(bsrf, RectCLASS(0, 0, 120, 60), rgbGround), 120 * 60);
}

// The last argument names each run after its case. gtest accepts only letters, digits and
// underscores there, which the case names must keep to.
INSTANTIATE_TEST_SUITE_P(Depths, TextImageDraw,
                         ::testing::Values(DrawCase{"Bgra32", 32, PF::BGRA_32}, DrawCase{"Rgb565", 16, PF::RGB_565_LE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextImageTest, ShorterImageIsClippedOnlyWithAClip)
{
    const RgbColorCLASS rgbGround(0, 0, 255);
    TextImageCLASS      tim;
    ASSERT_TRUE(tim.Load(StrCLASS("HM\nHM"), font));
    // The image is one line high for two lines of text, and wide enough that neither line wraps.
    ASSERT_TRUE(tim.SetRect(RectCLASS(0, 0, 1000, line)));
    const RectCLASS rcSecond(0, line, 2 * advance, 2 * line);
    BitSurfaceCLASS bsrf = MakeWorld(32, PF::BGRA_32, rgbGround);
    ASSERT_TRUE(tim.Draw(bsrf, RectCLASS(0, 0, 2 * advance, line), RectCLASS(0, 0, 2 * advance, line),
                         ClipCLASS(RectCLASS(0, 0, 120, 60))));
    // The clip covers the whole surface, second line included, so it is the one-line destination
    // that cuts the text. Passing a clip makes Draw hold to the destination as well.
    EXPECT_EQ(Count(bsrf, rcSecond, rgbGround), static_cast<int>(rcSecond.GetArea()));
    // Without a clip the second line spills below the destination. The surface can be used again
    // because the band below was just shown to be untouched.
    ASSERT_TRUE(tim.Draw(bsrf, RectCLASS(0, 0, 2 * advance, line), RectCLASS(0, 0, 2 * advance, line), ClipCLASS()));
    EXPECT_LT(Count(bsrf, rcSecond, rgbGround), static_cast<int>(rcSecond.GetArea()));
}

TEST_F(TextImageTest, ClipHoldsTheShadowInAWindow)
{
    WindowCLASS&        wnd = *host.app.MainWindowPtr();
    const RgbColorCLASS rgbGround(0, 0, 255);
    const RectCLASS     rcScan(0, 0, 80, 40);
    TextImageCLASS      tim;
    ASSERT_TRUE(tim.Load(StrCLASS("HM"), font));
    const RectCLASS rcText = tim.GetRect();
    RectCLASS       rcPlaced(rcText);
    rcPlaced.Offset(PointCLASS(10, 10));
    // Returns how many pixels have the colour and the smallest rectangle around them. The first
    // hit starts the rectangle and later ones widen it: hits at (12, 10) and (15, 13) give (12,
    // 10, 16, 14). No hit leaves it empty.
    auto scan = [&](const RgbColorCLASS& rgb) {
        WinDcCLASS dc(wnd, TRUE);
        RectCLASS  rcBounds;
        int        iCount = 0;
        for (LONG y = rcScan.Top(); y < rcScan.Bottom(); ++y) {
            for (LONG x = rcScan.Left(); x < rcScan.Right(); ++x) {
                if (dc.GetPixel(PointCLASS(x, y)) == rgb) {
                    ++iCount;
                    rcBounds = rcBounds.IsEmpty() ? RectCLASS(x, y, x + 1, y + 1)
                                                  : rcBounds | RectCLASS(x, y, x + 1, y + 1);
                }
            }
        }
        return std::make_pair(iCount, rcBounds);
    };
    // A failed ASSERT leaves only this lambda, so the test body goes on after it.
    auto clear = [&] { ASSERT_TRUE(WinDcCLASS(wnd, TRUE).Color(rgbGround, rcScan, ClipCLASS())); };

    clear();
    ASSERT_TRUE(tim.Draw(wnd, rcText, rcPlaced, ClipCLASS()));
    // Measured without a shadow, so these are the bounds of the letters alone and can serve as a
    // tight clip.
    const RectCLASS rcInk = scan(RgbColorCLASS::Rgb_White).second;
    ASSERT_FALSE(rcInk.IsEmpty());

    // Clipped to the letters' own bounds, no shadow lands below or right
    // of them, and the context keeps no clip.
    tim.SetShadow(TRUE);
    clear();
    ASSERT_TRUE(tim.Draw(wnd, rcText, rcPlaced, ClipCLASS(rcInk)));
    const auto [iBlack, rcBlack] = scan(RgbColorCLASS::Rgb_Black);
    // Some black must show inside the letters' bounds. Otherwise the next check would say nothing
    // about where the shadow falls.
    EXPECT_GT(iBlack, 0);
    EXPECT_TRUE(rcBlack.IsInsideOf(rcInk));
    EXPECT_TRUE(WinDcCLASS(wnd, TRUE).GetClipRgn().IsNull());

    // A clip that misses the image draws nothing at all.
    clear();
    ASSERT_TRUE(tim.Draw(wnd, rcText, rcPlaced, ClipCLASS(RectCLASS(70, 0, 80, 5))));
    EXPECT_EQ(scan(RgbColorCLASS::Rgb_White).first, 0);
    EXPECT_EQ(scan(RgbColorCLASS::Rgb_Black).first, 0);
}

}  // namespace
