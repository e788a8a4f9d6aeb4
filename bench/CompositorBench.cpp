// The compositor over a 640 x 480 frame: a fully dirty frame (an opaque
// picture under a keyed sprite, a blended image, a text image and an image
// drawn through a blend effect) composed and put into a window, at 32 and at 16 bits; a
// 32 x 32 image moving over eight layers. The comparisons with pixman doing
// the same work are in PresentBench.cpp.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BenchPixels.h"
#include "host/quickdraw/QuickDraw.h"
#include "host/raster/DirectDraw.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"
#include "lib/display/BlendFxCLASS.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/display/ScreenCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace compositor_bench {

namespace {

using namespace benchpixels;

const RectCLASS kFrame(0, 0, kWidth, kHeight);

// The screen at a depth, so that the draw surface takes the screen's format.
void UseScreenDepth(std::uint32_t bits)
{
    (void)host::raster::GetDisplayDevice().SetMode({kWidth, kHeight, bits});
    ScreenCLASS::ForgetBpp();
    PixelFormatCLASS::SetScreenFormatQuery([] {
        return PixelFormatCLASS(BppCLASS::GetScreenDepth() == 16 ? PixelFormatCLASS::RGB_565_LE
                                                                 : PixelFormatCLASS::BGRA_32);
    });
    PixelFormatCLASS::ForgetScreenFormat();
}

PixelMap& PixelsOf(const BitSurfaceCLASS& bsrf)
{
    return *host::GWorldPixels(bsrf.GetGWorld()->GetGWorldPtr());
}

// A 32-bit image of the noise screen's top-left part.
void LoadNoise(BitImageCLASS& bimg, LONG lWidth, LONG lHeight)
{
    (void)bimg.LoadColor(RgbColorCLASS(), RectCLASS(0, 0, lWidth, lHeight), BppCLASS(BppCLASS::Bits_32));
    PixelMap&       map = PixelsOf(bimg.GetBitSurface());
    const PixelMap& noise = Noise(PixelFormat::BGRA_32);
    for (LONG y = 0; y < lHeight; ++y)
        for (LONG x = 0; x < lWidth; ++x)
            map.SetRawAt(x, y, noise.RawAt(x, y));
}

// A window whose client area holds the frame.
struct FrameWindow {
    FrameWindow()
    {
        (void)wnd.Register(StrCLASS("Bench"));
        WinCreationCLASS creation;
        creation.SetRect(kFrame);
        (void)wnd.Create(creation);
    }
    WindowCLASS wnd;
};

// The full frame: picture, keyed sprite, blended image, text and an effect.
struct FullFrame {
    explicit FullFrame(std::uint32_t bits)
    {
        UseScreenDepth(bits);
        (void)dsrf.Create(kFrame);
        LoadNoise(bimgPicture, kWidth, kHeight);
        LoadNoise(bimgSprite, 64, 64);
        (void)bimgSprite.SetTransparency(TransparencyCLASS(RgbColorCLASS(255, 0, 255)));
        LoadNoise(bimgBlended, 200, 150);
        TransparencyCLASS tpLevel;
        tpLevel.LoadLevel(128);
        (void)bimgBlended.SetTransparency(tpLevel);
        LoadNoise(bimgFx, 160, 120);
        ilPicture.Insert(&bimgPicture, PointCLASS());
        ilSprite.Insert(&bimgSprite, PointCLASS(300, 200));
        ilBlended.Insert(&bimgBlended, PointCLASS(100, 100));
        ilFx.Insert(&bimgFx, PointCLASS(400, 300), &fx);
        tim.SetTextColor(RgbColorCLASS(255, 255, 0));
        tim.SetText(StrCLASS("A label over the picture, wrapped as it needs"));
        ilText.Insert(&tim, PointCLASS(20, 420));
        (void)dsrf.InsertLayer(&ilPicture, ZOrderCLASS(10));
        (void)dsrf.InsertLayer(&ilSprite, ZOrderCLASS(5));
        (void)dsrf.InsertLayer(&ilBlended, ZOrderCLASS(3));
        (void)dsrf.InsertLayer(&ilFx, ZOrderCLASS(1));
        (void)dsrf.InsertLayer(&ilText, ZOrderCLASS(2));
    }
    // The benchmarks after this one find the screen's own depth again.
    ~FullFrame()
    {
        PixelFormatCLASS::SetScreenFormatQuery(nullptr);
        PixelFormatCLASS::ForgetScreenFormat();
        ScreenCLASS::ForgetBpp();
    }
    FullFrame(const FullFrame&) = delete;
    FullFrame& operator=(const FullFrame&) = delete;

    DrawSurfaceCLASS dsrf;
    BitImageCLASS    bimgPicture;
    BitImageCLASS    bimgSprite;
    BitImageCLASS    bimgBlended;
    BitImageCLASS    bimgFx;
    TextImageCLASS   tim;
    BlendFxCLASS     fx{RectCLASS(0, 0, 160, 120), RgbColorCLASS(128, 128, 128)};
    ImageLayerCLASS  ilPicture;
    ImageLayerCLASS  ilSprite;
    ImageLayerCLASS  ilBlended;
    ImageLayerCLASS  ilFx;
    ImageLayerCLASS  ilText;
};

void ComposeFullFrame(benchmark::State& state, std::uint32_t bits, bool toWindow)
{
    FullFrame   frame(bits);
    FrameWindow window;
    if (!frame.dsrf.IsLoaded() || !window.wnd.GetHWND()) {
        state.SkipWithError("no surface or window");
        return;
    }
    for (auto _ : state) {
        frame.dsrf.Invalidate();
        if (toWindow) {
            benchmark::DoNotOptimize(frame.dsrf.RenderAndDraw(window.wnd));
        } else {
            benchmark::DoNotOptimize(frame.dsrf.Render());
            frame.dsrf.Validate();
        }
    }
}

// A 32 x 32 image moving over eight layers of 100 x 100 images.
void MoveSmallImage(benchmark::State& state, std::uint32_t bits)
{
    FullFrame                                     frame(bits);
    FrameWindow                                   window;
    std::vector<std::unique_ptr<BitImageCLASS>>   images;
    std::vector<std::unique_ptr<ImageLayerCLASS>> layers;
    for (ULONG i = 0; i < 8; ++i) {
        images.push_back(std::make_unique<BitImageCLASS>());
        LoadNoise(*images.back(), 100, 100);
        layers.push_back(std::make_unique<ImageLayerCLASS>());
        layers.back()->Insert(images.back().get(), PointCLASS(static_cast<LONG>(150 + 20 * i), 150));
        (void)frame.dsrf.InsertLayer(layers.back().get(), ZOrderCLASS(100 + i));
    }
    BitImageCLASS bimgMover;
    LoadNoise(bimgMover, 32, 32);
    ImageLayerCLASS ilMover;
    ilMover.Insert(&bimgMover, PointCLASS(160, 160));
    (void)frame.dsrf.InsertLayer(&ilMover, ZOrderCLASS(0));
    if (!frame.dsrf.RenderAndDraw(window.wnd)) {
        state.SkipWithError("no first frame");
        return;
    }
    LONG lStep = 0;
    for (auto _ : state) {
        lStep = (lStep + 1) % 64;
        (void)ilMover.SetPos(&bimgMover, PointCLASS(160 + lStep, 160 + lStep / 2));
        benchmark::DoNotOptimize(frame.dsrf.RenderAndDraw(window.wnd));
    }
}

}  // namespace

BENCHMARK_CAPTURE(ComposeFullFrame, Render32, 32, false);
BENCHMARK_CAPTURE(ComposeFullFrame, RenderAndDraw32, 32, true);
BENCHMARK_CAPTURE(ComposeFullFrame, Render16, 16, false);
BENCHMARK_CAPTURE(ComposeFullFrame, RenderAndDraw16, 16, true);
BENCHMARK_CAPTURE(MoveSmallImage, OverEightLayers32, 32);
BENCHMARK_CAPTURE(MoveSmallImage, OverEightLayers16, 16);

}  // namespace compositor_bench
