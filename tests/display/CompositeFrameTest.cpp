/*
 * Builds one layered frame in a draw surface, renders it, and compares the result pixel by pixel
 * with a frame computed by simple loops over the same pattern functions. The fixture sets the
 * screen depth first, then creates the surface, paints the images and inserts the layers, because
 * the surface takes its format from the screen. Expected replays the layers from back to front in
 * the reference, and ExpectFrame checks the offscreen pixels against it and the window against the
 * offscreen pixels. The tests cover a full frame, the frame the host reports as shown, and a
 * partial redraw after one image moves, each at 16 and 32 bits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/quickdraw/QuickDraw.h"
#include "host/raster/Gdi.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/platform/WinCreationCLASS.h"
#include "tests/display/DisplayHost.h"

// The main road of a frame: an opaque picture, a colour-keyed image, a
// blended image and a text image in image layers of a 640 x 480 draw surface, put into the
// headless window, against a plain per-pixel compositor written here.
namespace {

using host::raster::PixelFormat;
using host::raster::PixelMap;

constexpr LONG          kWidth = 640;
constexpr LONG          kHeight = 480;
const RectCLASS         kScreen(0, 0, kWidth, kHeight);
// Right() and Bottom() of these rectangles serve as width and height below, which holds only while
// they start at 0,0.
const RectCLASS         kKeyedSize(0, 0, 64, 48);
const RectCLASS         kBlendSize(0, 0, 100, 80);
// Used both for the image's transparency level and as the source weight in the reference blend, so
// the two sides stay in step.
constexpr BYTE          kLevel = 128;
// These three colours are repeated as RgbColorCLASS triples in SetUp; a change here must be made
// there too.
constexpr std::uint32_t kKey = 0x0000FF;    // pure blue
constexpr std::uint32_t kInk = 0xFFFF00;    // the text colour
constexpr std::uint32_t kPaper = 0x010203;  // never drawn by the text
const PointCLASS        kTextAt(180, 170);  // partly under the blended image

// Each channel wraps at 256 and depends on both coordinates, so a shifted or misplaced copy shows
// up as a mismatch. At (100,100) red is 1000 & 255 = 232, green 700 & 255 = 188 and blue 0, giving
// 0xE8BC00.
std::uint32_t Picture(LONG x, LONG y)
{
    return static_cast<std::uint32_t>(((x * 7 + y * 3) & 255) << 16 | ((x * 2 + y * 5) & 255) << 8 | ((x ^ y) & 255));
}

// Checkers of the key colour and a gradient that never equals it.
std::uint32_t Keyed(LONG x, LONG y)
{
    if ((x / 8 + y / 8) % 2 == 0)
        return kKey;
    // Red is fixed at 200 while the key has red 0, so a gradient pixel cannot be taken for a
    // transparent one. Pixel (8,0) gives 0xC82000.
    return static_cast<std::uint32_t>(200 << 16 | ((x * 4) & 255) << 8 | ((y * 5) & 255));
}

std::uint32_t Blended(LONG x, LONG y)
{
    return static_cast<std::uint32_t>(((x * 3) & 255) << 16 | (255 - ((y * 3) & 255)) << 8 | 90);
}

// Gives writable access to the pixels behind a surface, even a const one. It throws instead of
// returning a null pointer, since callers use the reference at once.
PixelMap& PixelsOf(const BitSurfaceCLASS& bsrf)
{
    const GWorldCLASS* pWorld = bsrf.GetGWorld();
    PixelMap*          pMap = pWorld ? host::GWorldPixels(pWorld->GetGWorldPtr()) : nullptr;
    if (!pMap)
        throw std::runtime_error("surface without a world");
    return *pMap;
}

// A 32-bit image whose every pixel comes from the pattern.
void Paint(BitImageCLASS& bimg, const RectCLASS& rc, std::uint32_t (*pattern)(LONG, LONG))
{
    // The ASSERT macros return from this function only. The caller goes on, but a fatal failure
    // recorded during SetUp keeps the test body from running.
    ASSERT_TRUE(bimg.LoadColor(RgbColorCLASS(), rc, BppCLASS(BppCLASS::Bits_32)));
    PixelMap& map = PixelsOf(bimg.GetBitSurface());
    for (LONG y = 0; y < rc.Bottom(); ++y)
        for (LONG x = 0; x < rc.Right(); ++x)
            ASSERT_TRUE(map.SetPixel(x, y, 0xFF000000u | pattern(x, y)));
    bimg.Validate();
}

// The reference compositor: 0xRRGGBB per pixel as the destination format
// holds it (16-bit channels widened by shifts, as the blend reads them).
class Reference {
public:
    explicit Reference(bool b565) : m_b565(b565), m_pixels(static_cast<std::size_t>(kWidth * kHeight)) {}

    // The mask keeps the top 5, 6 and 5 bits of red, green and blue, the precision of a 565 pixel.
    // Pure blue 0x0000FF becomes 0x0000F8.
    std::uint32_t Store(std::uint32_t rgb) const
    {
        return m_b565 ? (rgb & 0xF8FCF8u) : rgb;
    }
    // The rectangle is not clipped, so it must lie wholly inside the frame.
    void Copy(LONG left, LONG top, LONG w, LONG h, std::uint32_t (*pattern)(LONG, LONG), bool keyed)
    {
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x) {
                const std::uint32_t s = pattern(x, y);
                // The key is compared before Store cuts the colour; at 16 bits the stored key
                // would be 0x0000F8 and would no longer match.
                if (!keyed || s != kKey)
                    At(left + x, top + y) = Store(s);
            }
    }
    void Blend(LONG left, LONG top, LONG w, LONG h, std::uint32_t (*pattern)(LONG, LONG), std::uint32_t weight)
    {
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x) {
                const std::uint32_t s = pattern(x, y);
                // The destination is read back as stored, so at 16 bits the blend starts from
                // already shortened channels, as it would from a real 565 surface.
                std::uint32_t&      d = At(left + x, top + y);
                std::uint32_t       out = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const std::uint32_t cs = (s >> shift) & 255;
                    const std::uint32_t cd = (d >> shift) & 255;
                    // The weights add up to 255 but the sum is divided by 256, so white over white
                    // gives 255 * 255 >> 8 = 254, not 255. The result never exceeds 254 and cannot
                    // spill into the next channel. With weight 128, blue 90 over 0 gives 11520 >>
                    // 8 = 45, which Store cuts to 40 at 16 bits.
                    out |= ((cs * weight + cd * (255 - weight)) >> 8) << shift;
                }
                d = Store(out);
            }
    }
    // The text's own pixels: those its image draws over a blank of kPaper.
    void Text(const PointCLASS& pt, const PixelMap& glyphs)
    {
        for (LONG y = 0; y < glyphs.Height(); ++y)
            for (LONG x = 0; x < glyphs.Width(); ++x)
                if ((glyphs.RawAt(x, y) & 0xFFFFFFu) != kPaper)
                    At(pt.X() + x, pt.Y() + y) = Store(kInk);
    }
    // Rows are stored one after another without a bounds check; callers keep x below kWidth and y
    // below kHeight.
    std::uint32_t& At(LONG x, LONG y) { return m_pixels[static_cast<std::size_t>(y * kWidth + x)]; }

private:
    bool                       m_b565;
    std::vector<std::uint32_t> m_pixels;
};

// 0xRRGGBB of a raw pixel of the offscreen formats (channels widened by shifts).
std::uint32_t Rgb(const PixelMap& map, LONG x, LONG y)
{
    const std::uint32_t raw = map.RawAt(x, y);
    // The shifts put each channel in the high bits of its byte and leave the low bits zero, which
    // is the form Store produces. A raw 0xFFFF gives 0xF8FCF8, so both sides compare exactly.
    if (map.Format() == PixelFormat::RGB_565_LE)
        return (raw >> 11 & 31) << 19 | (raw >> 5 & 63) << 10 | (raw & 31) << 3;
    return raw & 0xFFFFFFu;
}

// Copies the raw values, because the map itself changes with the next draw. The order is row by
// row, so pixel (x, y) is at y * kWidth + x.
std::vector<std::uint32_t> Snapshot(const PixelMap& map)
{
    std::vector<std::uint32_t> pixels;
    for (LONG y = 0; y < kHeight; ++y)
        for (LONG x = 0; x < kWidth; ++x)
            pixels.push_back(map.RawAt(x, y));
    return pixels;
}

// Counts the draws of a layer hidden behind the opaque picture.
class HiddenLayer final : public LayerCLASS {
public:
    void    AddDirty(const RectCLASS& /*rc*/) override {}
    void    Validate() override {}
    // Reports the same 8 x 8 corner as dirty on every call, since Validate clears nothing. The
    // layer therefore always asks to be drawn, and a count of zero means the surface left it out.
    Boolean GetDirtyClip(ClipCLASS& clip) override
    {
        clip.Add(RectCLASS(0, 0, 8, 8));
        return TRUE;
    }
    Boolean GetArea(ClipCLASS& clip) override
    {
        clip.Add(kScreen);
        return TRUE;
    }
    void Update(const MilliSecCLASS& /*msNow*/) override {}
    void Draw(DrawSurfaceCLASS* /*pSurface*/, const ClipCLASS& /*clip*/) override { ++draws; }

    int draws = 0;
};

class CompositeFrame : public ::testing::TestWithParam<ULONG> {
protected:
    // The order matters: window, screen mode, format query, draw surface, images, then layers.
    void SetUp() override
    {
        ASSERT_TRUE(host.Ok());
        // A window whose client area holds the whole frame.
        ASSERT_TRUE(wnd.Register(StrCLASS("Frame")));
        WinCreationCLASS creation;
        creation.SetRect(kScreen);
        ASSERT_TRUE(wnd.Create(creation));
        pWnd = &wnd;
        // The screen at the test's depth, so that the surface takes its format.
        ASSERT_TRUE(host.Display().SetMode({kWidth, kHeight, static_cast<std::uint32_t>(GetParam())}));
        // Must follow SetMode and precede dsrf.Create, so that the depth and format are asked for
        // again under the new mode.
        ScreenCLASS::ForgetBpp();
        PixelFormatCLASS::SetScreenFormatQuery([] {
            return PixelFormatCLASS(BppCLASS::GetScreenDepth() == 16 ? PixelFormatCLASS::RGB_565_LE
                                                                     : PixelFormatCLASS::BGRA_32);
        });
        PixelFormatCLASS::ForgetScreenFormat();
        ASSERT_TRUE(dsrf.Create(kScreen, BppCLASS(GetParam())));
        Paint(bimgPicture, kScreen, Picture);
        Paint(bimgKeyed, kKeyedSize, Keyed);
        ASSERT_TRUE(bimgKeyed.SetTransparency(TransparencyCLASS(RgbColorCLASS(0, 0, 255))));
        Paint(bimgBlended, kBlendSize, Blended);
        TransparencyCLASS tpLevel;
        tpLevel.LoadLevel(kLevel);
        ASSERT_TRUE(bimgBlended.SetTransparency(tpLevel));
        ilPicture.Insert(&bimgPicture, PointCLASS());
        ilKeyed.Insert(&bimgKeyed, PointCLASS(100, 100));
        ilFront.Insert(&bimgBlended, PointCLASS(120, 110));
        tim.SetTextColor(RgbColorCLASS(255, 255, 0));
        tim.SetBkMode(TextImageCLASS::BkMode_Transparent);
        tim.SetText(StrCLASS("Frame 42: the text layer"));
        ASSERT_FALSE(tim.GetRect().IsEmpty());
        // Kept at 32 bits whatever the test's depth, because at 565 precision the paper colour
        // 0x010203 would be cut to 0 and could not be told from black.
        ASSERT_TRUE(glyphs.Create(tim.GetRect(), PixBuf_GWorld, BppCLASS(BppCLASS::Bits_32)));
        ASSERT_TRUE(glyphs.Color(RgbColorCLASS(1, 2, 3)));
        ASSERT_TRUE(tim.Draw(glyphs, tim.GetRect(), tim.GetRect(), ClipCLASS()));
        // Guards the reference itself: if the text drew nothing, Reference::Text would add nothing
        // and the comparison would prove nothing about text.
        int inked = 0;
        for (LONG y = 0; y < PixelsOf(glyphs).Height(); ++y)
            for (LONG x = 0; x < PixelsOf(glyphs).Width(); ++x)
                inked += (PixelsOf(glyphs).RawAt(x, y) & 0xFFFFFFu) == kInk ? 1 : 0;
        ASSERT_GT(inked, 50) << "the text draws";
        // Inserted last, so drawn first: beneath the blended image.
        ilFront.Insert(&tim, kTextAt);
        // A higher ZOrderCLASS value lies further back: hidden at 20 is behind the picture at 10,
        // and the front layer at 1 is on top.
        ASSERT_TRUE(dsrf.InsertLayer(&hidden, ZOrderCLASS(20)));
        ASSERT_TRUE(dsrf.InsertLayer(&ilPicture, ZOrderCLASS(10)));
        ASSERT_TRUE(dsrf.InsertLayer(&ilKeyed, ZOrderCLASS(5)));
        ASSERT_TRUE(dsrf.InsertLayer(&ilFront, ZOrderCLASS(1)));
    }

    // The query is set through a static call and would outlast this fixture, so it is removed and
    // the format forgotten before another test runs.
    void TearDown() override
    {
        PixelFormatCLASS::SetScreenFormatQuery(nullptr);
        PixelFormatCLASS::ForgetScreenFormat();
    }

    // Only the keyed image moves between frames, so only its position is a parameter. The calls
    // run from back to front, with the text before the blend, because the blend reads what lies
    // beneath it.
    Reference Expected(const PointCLASS& ptKeyed) const
    {
        Reference ref(GetParam() == 16);
        ref.Copy(0, 0, kWidth, kHeight, Picture, false);
        ref.Copy(ptKeyed.X(), ptKeyed.Y(), kKeyedSize.Right(), kKeyedSize.Bottom(), Keyed, true);
        ref.Text(kTextAt, PixelsOf(glyphs));
        ref.Blend(120, 110, kBlendSize.Right(), kBlendSize.Bottom(), Blended, kLevel);
        return ref;
    }

    // Every offscreen pixel equals the reference, and the window shows the
    // offscreen picture.
    void ExpectFrame(Reference& ref)
    {
        const PixelMap& off = PixelsOf(dsrf.GetBitSurface());
        ASSERT_EQ(off.Format(), GetParam() == 16 ? PixelFormat::RGB_565_LE : PixelFormat::BGRA_32);
        PixelMap* pWindow = host::raster::GetGdi().WindowSurface(pWnd->GetHWND());
        ASSERT_NE(pWindow, nullptr);
        ASSERT_GE(pWindow->Width(), kWidth);
        ASSERT_GE(pWindow->Height(), kHeight);
        int offscreenMismatches = 0;
        int windowMismatches = 0;
        for (LONG y = 0; y < kHeight; ++y)
            for (LONG x = 0; x < kWidth; ++x) {
                // The counter rises only on a mismatch, because && stops early otherwise. All
                // mismatches are counted but only the first five are printed.
                if (Rgb(off, x, y) != ref.At(x, y) && offscreenMismatches++ < 5)
                    ADD_FAILURE() << "offscreen at " << x << "," << y << ": " << std::hex << Rgb(off, x, y)
                                  << " expected " << ref.At(x, y);
                // The offscreen pixel is converted to the window's own format before comparing, so
                // the two formats may differ. The window is checked against the offscreen pixels,
                // not the reference, which separates a bad transfer from a bad render.
                if ((pWindow->Encode(off.Decode(off.RawAt(x, y))) & 0xFFFFFFu) != (pWindow->RawAt(x, y) & 0xFFFFFFu))
                    ++windowMismatches;
            }
        EXPECT_EQ(offscreenMismatches, 0);
        EXPECT_EQ(windowMismatches, 0);
    }

    // Members are destroyed in reverse order, so the host outlives the window, surfaces and
    // images, and the image layers go before the images they point to.
    displaytest::DisplayHost host;
    WindowCLASS              wnd;
    WindowCLASS*             pWnd = nullptr;
    DrawSurfaceCLASS         dsrf;
    BitImageCLASS            bimgPicture;
    BitImageCLASS            bimgKeyed;
    BitImageCLASS            bimgBlended;
    TextImageCLASS           tim;
    BitSurfaceCLASS          glyphs;
    ImageLayerCLASS          ilPicture;
    ImageLayerCLASS          ilKeyed;
    ImageLayerCLASS          ilFront;
    HiddenLayer              hidden;
};

TEST_P(CompositeFrame, EqualsThePerPixelReference)
{
    // The hidden layer may be skipped only if the picture covers it completely, so this is checked
    // before its draw count means anything.
    ASSERT_TRUE(ilPicture.IsOpaque());
    ASSERT_TRUE(dsrf.RenderAndDraw(*pWnd));
    Reference ref = Expected(PointCLASS(100, 100));
    ExpectFrame(ref);
    EXPECT_EQ(hidden.draws, 0) << "behind the opaque picture";
}

TEST_P(CompositeFrame, TheWindowShowsTheFrameAfterATurnOfTheMessageLoop)
{
    ASSERT_TRUE(dsrf.RenderAndDraw(*pWnd));
    const host::Frame* pShown = host.LastFrame(pWnd->GetHWND());
    ASSERT_NE(pShown, nullptr);
    ASSERT_GE(pShown->width, kWidth);
    ASSERT_GE(pShown->height, kHeight);
    const PixelMap& off = PixelsOf(dsrf.GetBitSurface());
    int             mismatches = 0;
    for (LONG y = 0; y < kHeight; ++y)
        for (LONG x = 0; x < kWidth; ++x) {
            // The shown frame may be wider than 640, so its own width is the row stride.
            const std::uint32_t shown = pShown->pixels[static_cast<std::size_t>(y * pShown->width + x)];
            if (shown != (off.Decode(off.RawAt(x, y)) | 0xFF000000u) && mismatches++ < 5)
                ADD_FAILURE() << "shown at " << x << "," << y << ": " << std::hex << shown;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST_P(CompositeFrame, MovingTheKeyedImageRedrawsOnlyItsTwoRectangles)
{
    ASSERT_TRUE(dsrf.RenderAndDraw(*pWnd));
    PixelMap*                        pWindow = host::raster::GetGdi().WindowSurface(pWnd->GetHWND());
    const std::vector<std::uint32_t> before = Snapshot(*pWindow);

    ASSERT_TRUE(ilKeyed.SetPos(&bimgKeyed, PointCLASS(140, 130)));
    // Render and Draw are called separately here so that the dirty region can be read between
    // them.
    ASSERT_TRUE(dsrf.Render());
    // The old and new places of the 64 x 48 image: 100 + 64 = 164 and 100 + 48 = 148, then 140 +
    // 64 = 204 and 130 + 48 = 178. They overlap, so the comparison is made on the combined region.
    ClipCLASS clipExpected(RectCLASS(100, 100, 164, 148));
    clipExpected.Add(RectCLASS(140, 130, 204, 178));
    clipExpected.Add(RectCLASS(0, 0, 8, 8));  // the hidden layer's own dirt
    EXPECT_TRUE(dsrf.GetDirtyRegion() == clipExpected.GetRegion());
    ASSERT_TRUE(dsrf.Draw(*pWnd, TRUE));

    Reference ref = Expected(PointCLASS(140, 130));
    ExpectFrame(ref);
    const std::vector<std::uint32_t> after = Snapshot(*pWindow);
    int                              changedOutside = 0;
    for (LONG y = 0; y < kHeight; ++y)
        for (LONG x = 0; x < kWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * kWidth + x);
            // Redrawing an unchanged area with the same colours would go unnoticed here; the
            // region comparison above is what catches too large a redraw.
            if (before[i] != after[i] && !clipExpected.GetRegion().IsPtInRgn(PointCLASS(x, y)))
                ++changedOutside;
        }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_EQ(hidden.draws, 0);
}

// Runs each test at both depths. The name function yields Bpp16 and Bpp32, since test names must
// be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Depths, CompositeFrame, ::testing::Values(16UL, 32UL),
                         [](const auto& info) { return "Bpp" + std::to_string(info.param); });

}  // namespace
