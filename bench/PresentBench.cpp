// The engine graphics on a headless 640 x 480 main window: the frame pass of
// a typical scene (a 600 x 240 letterbox picture that changes every frame,
// six colour-keyed icons, ten interface items of which one is blended, a
// caption), with its median and 95th-percentile frame times; a full redraw
// of eight layers, against pixman compositing the same layers; the frame
// pass with its present against the pass alone; and one step of the
// letterbox's sideways pan between two 600 x 240 pictures.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BenchDisplay.h"
#include "bench/BenchPixels.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "host/Host.h"
#include "host/quickdraw/QuickDraw.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/PanMotionFxCLASS.h"
#include "lib/display/ScreenCLASS.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace {

using namespace benchpixels;
using Gfx = EngineGraphicsCLASS;

constexpr LONG  kViewWidth = 600;
constexpr LONG  kViewHeight = 240;
const RectCLASS kRcView(0, 0, kViewWidth, kViewHeight);

PixelMap& PixelsOf(const BitSurfaceCLASS& bsrf)
{
    return *host::GWorldPixels(bsrf.GetGWorld()->GetGWorldPtr());
}

// A 32-bit image of the noise screen, from the point (lLeft, lTop) on, so
// that images made from different points differ; about a quarter of its
// pixels are the key colour.
void LoadNoise(BitImageCLASS& bimg, LONG lWidth, LONG lHeight, LONG lLeft = 0, LONG lTop = 0)
{
    (void)bimg.LoadColor(RgbColorCLASS(), RectCLASS(0, 0, lWidth, lHeight), BppCLASS(BppCLASS::Bits_32));
    PixelMap&       map = PixelsOf(bimg.GetBitSurface());
    const PixelMap& noise = Noise(PixelFormat::BGRA_32);
    for (LONG y = 0; y < lHeight; ++y)
        for (LONG x = 0; x < lWidth; ++x)
            map.SetRawAt(x, y, noise.RawAt((x + lLeft) % kWidth, (y + lTop) % kHeight));
}

// The headless display at 640 x 480 x 32, the application with its main
// window, and the engine graphics created on a game window of the screen's
// size. The pictures the layers show are kept here too, and go after the
// graphics; the host is reset when everything is gone.
class GraphicsStage {
public:
    GraphicsStage()
    {
        bench::UseFreshDisplay();
        StartInfoCLASS info;
        info.m_hInstance = 1;
        if (!m_app.Startup(info) || !m_app.InitInstance() || !wnd.Register(StrCLASS("Game")))
            return;
        // The graphics loads its cursors from the running application.
        gfx = std::make_unique<Gfx>();
        WinCreationCLASS creation;
        creation.SetRect(Gfx::rcSCREEN);
        m_ok = wnd.Create(creation) && gfx->Create(&wnd);
    }
    ~GraphicsStage() = default;
    GraphicsStage(const GraphicsStage&) = delete;
    GraphicsStage& operator=(const GraphicsStage&) = delete;

    bool Ok() const { return m_ok; }

    // A picture of noise; keyed on magenta, or blended at half weight.
    enum class Look { Opaque,
                      Keyed,
                      Blended };
    BitImageCLASS& Picture(LONG lWidth, LONG lHeight, Look eLook)
    {
        pictures.push_back(std::make_unique<BitImageCLASS>());
        BitImageCLASS& bimg = *pictures.back();
        const auto     lSeed = static_cast<LONG>(pictures.size());
        LoadNoise(bimg, lWidth, lHeight, lSeed * 37, lSeed * 23);
        if (eLook == Look::Keyed) {
            (void)bimg.SetTransparency(TransparencyCLASS(RgbColorCLASS(255, 0, 255)));
        } else if (eLook == Look::Blended) {
            TransparencyCLASS tpHalf;
            tpHalf.LoadLevel(128);
            (void)bimg.SetTransparency(tpHalf);
        }
        return bimg;
    }
    // Puts a new picture into one of the graphics' layers and the layer on
    // the surface at its z order.
    void Place(ImageLayerCLASS& layer, ULONG ulZ, LONG lWidth, LONG lHeight, Look eLook, const PointCLASS& pt)
    {
        BitImageCLASS& bimg = Picture(lWidth, lHeight, eLook);
        layer.Insert(&bimg, pt);
        gfx->SyncLayer(&layer, ulZ);
        placed.push_back({&layer, ulZ, &bimg, eLook, pt});
    }

    struct Placed {
        ImageLayerCLASS* pLayer;
        ULONG            ulZ;
        BitImageCLASS*   pbimg;
        Look             eLook;
        PointCLASS       pt;
    };

private:
    // Resets the host once everything below is gone.
    struct HostReset {
        HostReset() = default;
        ~HostReset() { bench::ResetHost(); }
        HostReset(const HostReset&) = delete;
        HostReset& operator=(const HostReset&) = delete;
    };
    HostReset m_reset;

public:
    std::vector<std::unique_ptr<BitImageCLASS>> pictures;
    std::vector<Placed>                         placed;

private:
    ApplicationCLASS m_app{"Skyloom"};
    bool             m_ok = false;

public:
    WindowCLASS          wnd;
    std::unique_ptr<Gfx> gfx;
};

// The typical scene: the letterbox with a movie-sized picture, three idea
// icons down its left edge and three action icons under it, ten interface
// buttons along the top and the bottom of the screen with one blended panel
// over the picture, and a caption under the picture. With bFull, the scene
// of the full redraw: two emotion icons, three inventory items and the
// camera's picture besides, eight layers in all.
struct Scene {
    explicit Scene(bool bFull)
    {
        if (!stage.Ok())
            return;
        using Look = GraphicsStage::Look;
        movie[0] = &stage.Picture(kViewWidth, kViewHeight, Look::Opaque);
        movie[1] = &stage.Picture(kViewWidth, kViewHeight, Look::Opaque);
        ShowMovieFrame(0);
        Gfx& gfx = *stage.gfx;
        for (LONG i = 0; i < 3; ++i) {
            stage.Place(gfx.IdeaIconsLayer(), Gfx::ulIDEAICONS_Z, 48, 48, Look::Keyed,
                        PointCLASS(24, 100 + (60 * i)));
            stage.Place(gfx.ActionIconsLayer(), Gfx::ulACTIONICONS_Z, 48, 48, Look::Keyed,
                        PointCLASS(470 + (50 * i), 340));
        }
        for (LONG i = 0; i < 9; ++i) {
            const PointCLASS pt = i < 5 ? PointCLASS(20 + (120 * i), 20) : PointCLASS(20 + (120 * (i - 5)), 440);
            stage.Place(gfx.InterfaceLayer(), Gfx::ulINTERFACE_Z, 100, 28, Look::Opaque, pt);
        }
        stage.Place(gfx.InterfaceLayer(), Gfx::ulINTERFACE_Z, 200, 60, Look::Blended,
                    PointCLASS(400, 250));
        TextImageCLASS& timCaption = Gfx::GetCaptionTextImage();
        timCaption.SetText(StrCLASS("The caption of what is being said in the movie"));
        gfx.CaptionLayer().Insert(&timCaption, PointCLASS(20, 334));
        gfx.SyncLayer(&gfx.CaptionLayer(), Gfx::ulCAPTION_Z);
        if (bFull) {
            for (LONG i = 0; i < 2; ++i)
                stage.Place(gfx.EmotionIconsLayer(), Gfx::ulEMOTIONICONS_Z, 48, 48, Look::Keyed,
                            PointCLASS(180 + (50 * i), 340));
            for (LONG i = 0; i < 3; ++i)
                stage.Place(gfx.InventoryLayer(), Gfx::ulINVENTORY_Z, 56, 40, Look::Keyed,
                            PointCLASS(10 + (60 * i), 390));
            stage.Place(gfx.ToolViewLayer(), Gfx::ulTOOLVIEW_Z, 160, 120, Look::Opaque,
                        PointCLASS(240, 150));
        }
        // The first frame puts everything on screen.
        gfx.DoFrame();
        ok = true;
    }
    ~Scene()
    {
        if (!ok)
            return;
        Gfx& gfx = *stage.gfx;
        for (const GraphicsStage::Placed& placed : stage.placed)
            (void)placed.pLayer->Delete(placed.pbimg);
        (void)gfx.CaptionLayer().Delete(&Gfx::GetCaptionTextImage());
        gfx.InsertLayers();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A movie frame arrives in the letterbox, as a playing movie draws it.
    void ShowMovieFrame(std::size_t n)
    {
        BitImageViewPortCLASS& bvp = Gfx::GetLetterBoxBitImageVP();
        (void)movie[n % 2]->Draw(bvp.GetBitSurface(), kRcView, kRcView, ClipCLASS());
        bvp.Invalidate(kRcView);
    }

    GraphicsStage                 stage;
    std::array<BitImageCLASS*, 2> movie{};
    bool                          ok = false;
};

// Sets the median and the 95th percentile of the frame times as counters,
// in microseconds.
void ReportPercentiles(benchmark::State& state, std::vector<double>& seconds)
{
    if (seconds.empty())
        return;
    std::sort(seconds.begin(), seconds.end());
    auto at = [&](double fraction) {
        const auto index = static_cast<std::size_t>(fraction * static_cast<double>(seconds.size() - 1));
        return seconds[index] * 1e6;
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p95_us"] = at(0.95);
}

// The frame pass of the typical scene, each frame with a new picture in the
// letterbox; the time is the pass alone, the picture's arrival is left out
// (the movie benchmarks measure decoding and drawing).
void BM_EngineGraphicsDoFrameTypicalScene(benchmark::State& state)
{
    Scene scene(false);
    if (!scene.ok) {
        state.SkipWithError("the graphics could not be set up");
        return;
    }
    std::vector<double> seconds;
    std::size_t         n = 0;
    for (auto _ : state) {
        scene.ShowMovieFrame(++n);
        const auto start = std::chrono::steady_clock::now();
        scene.stage.gfx->DoFrame();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        seconds.push_back(elapsed.count());
    }
    ReportPercentiles(state, seconds);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineGraphicsDoFrameTypicalScene)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The frame pass of the typical scene with and without showing its result:
// each frame a new picture arrives in the letterbox (untimed), the pass runs
// (timed as the pass alone) and the window's changes are then presented to
// the headless display (timed as the present). With argument 0 the display
// keeps nothing, as the program's headless display; with 1 it takes the
// changed pixels into a picture of its own, as a screen's texture would.
// The ratio is the pass and the present over the pass alone. Checked once:
// the rectangles handed are the letterbox's, the only part that changed,
// and a kept picture is the window's pixels.
void BM_EngineGraphicsDoFrameAndPresent(benchmark::State& state)
{
    Scene scene(false);
    if (!scene.ok) {
        state.SkipWithError("the graphics could not be set up");
        return;
    }
    host::Windowing& windowing = host::GetWindowing();
    auto*            display = dynamic_cast<host::HeadlessDisplay*>(&windowing.GetDisplay());
    if (display == nullptr) {
        state.SkipWithError("no headless display");
        return;
    }
    const bool keep = state.range(0) != 0;
    display->KeepFrames(keep);
    windowing.PresentChanged();
    double      passSeconds = 0;
    double      presentSeconds = 0;
    std::size_t n = 0;
    for (auto _ : state) {
        scene.ShowMovieFrame(++n);
        const auto start = std::chrono::steady_clock::now();
        scene.stage.gfx->DoFrame();
        const auto passed = std::chrono::steady_clock::now();
        windowing.PresentChanged();
        const auto                          presented = std::chrono::steady_clock::now();
        const std::chrono::duration<double> pass = passed - start;
        const std::chrono::duration<double> present = presented - passed;
        passSeconds += pass.count();
        presentSeconds += present.count();
        state.SetIterationTime(pass.count() + present.count());
    }
    const auto                     hwnd = static_cast<host::HWND>(scene.stage.wnd.GetHWND());
    const std::vector<host::RECT>& handed = display->LastChanges(hwnd);
    const RectCLASS                rcLetterBox = Gfx::rcLETTERBOX;
    const bool                     letterBoxOnly = handed.size() == 1 && handed[0].left == rcLetterBox.Left() &&
                               handed[0].top == rcLetterBox.Top() && handed[0].right == rcLetterBox.Right() &&
                               handed[0].bottom == rcLetterBox.Bottom();
    host::Frame taken;
    const bool  keptRight = !keep || (display->LastFrame(hwnd) != nullptr && host::raster::GetGdi().ShownFrame(hwnd, taken) &&
                                     taken.pixels == display->LastFrame(hwnd)->pixels);
    display->KeepFrames(true);
    if (!letterBoxOnly || !keptRight) {
        state.SkipWithError("the present is not what the pass drew");
        return;
    }
    if (passSeconds > 0) {
        const auto frames = static_cast<double>(state.iterations());
        state.counters["pass_us"] = passSeconds * 1e6 / frames;
        state.counters["present_us"] = presentSeconds * 1e6 / frames;
        state.counters["ratio"] = (passSeconds + presentSeconds) / passSeconds;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineGraphicsDoFrameAndPresent)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole screen of eight layers composed again and put into the window.
void BM_EngineGraphicsFullRedrawEightLayers(benchmark::State& state)
{
    Scene scene(true);
    if (!scene.ok) {
        state.SkipWithError("the graphics could not be set up");
        return;
    }
    for (auto _ : state) {
        scene.stage.gfx->GetDrawSurface().Invalidate();
        scene.stage.gfx->DoFrame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineGraphicsFullRedrawEightLayers)->Unit(benchmark::kMicrosecond);

// pixman's image of a picture: keyed pictures carry alpha 0 on the key
// colour and full alpha elsewhere.
struct PixmanPicture {
    PixmanPicture(const PixelMap& map, bool bKeyed) : pixels(map.Clone())
    {
        if (bKeyed) {
            for (std::int32_t y = 0; y < pixels.Height(); ++y)
                for (std::int32_t x = 0; x < pixels.Width(); ++x)
                    pixels.SetRawAt(x, y,
                                    pixels.RawAt(x, y) == 0x00FF00FFu ? 0u : (pixels.RawAt(x, y) | 0xFF000000u));
        }
        image = pixman_image_create_bits(bKeyed ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, pixels.Width(), pixels.Height(),
                                         reinterpret_cast<std::uint32_t*>(pixels.Data()),
                                         static_cast<int>(pixels.RowBytes()));
    }
    ~PixmanPicture() { pixman_image_unref(image); }
    PixmanPicture(const PixmanPicture&) = delete;
    PixmanPicture& operator=(const PixmanPicture&) = delete;

    PixelMap        pixels;
    pixman_image_t* image;
};

// The same eight layers with pixman, doing the work the compositor does:
// the screen filled black, then back to front the letterbox picture, the
// camera's picture, the keyed icons and items over it, the interface
// buttons, the blended panel at half weight, and the caption, whose glyphs
// pixman cannot draw, as a keyed picture of its size; then the frame copied
// to a window-sized image.
void BM_PixmanFullRedrawEightLayers(benchmark::State& state)
{
    Scene scene(true);
    if (!scene.ok) {
        state.SkipWithError("the graphics could not be set up");
        return;
    }
    using Look = GraphicsStage::Look;
    struct Op {
        ULONG                          ulZ;
        std::unique_ptr<PixmanPicture> picture;
        RectCLASS                      rc;  // where it goes on the screen
        Look                           eLook;
    };
    std::vector<Op> ops;
    ops.push_back({Gfx::ulVIEW_Z,
                   std::make_unique<PixmanPicture>(PixelsOf(Gfx::GetLetterBoxBitImageVP().GetBitSurface()), false),
                   Gfx::rcLETTERBOX, Look::Opaque});
    for (const GraphicsStage::Placed& placed : scene.stage.placed) {
        RectCLASS rc = placed.pbimg->GetRect();
        rc.Offset(placed.pt);
        ops.push_back({placed.ulZ,
                       std::make_unique<PixmanPicture>(PixelsOf(placed.pbimg->GetBitSurface()),
                                                       placed.eLook == Look::Keyed),
                       rc, placed.eLook});
    }
    RectCLASS rcCaption = Gfx::GetCaptionTextImage().GetRect();
    rcCaption.Offset(PointCLASS(20, 334));
    PixelMap caption;
    if (rcCaption.IsEmpty() || !caption.Create(static_cast<std::int32_t>(rcCaption.GetWidth()),
                                               static_cast<std::int32_t>(rcCaption.GetHeight()), PixelFormat::BGRA_32)) {
        state.SkipWithError("the caption has no picture");
        return;
    }
    const PixelMap& noise = Noise(PixelFormat::BGRA_32);
    for (std::int32_t y = 0; y < caption.Height(); ++y)
        for (std::int32_t x = 0; x < caption.Width(); ++x)
            caption.SetRawAt(x, y, noise.RawAt(x % kWidth, y % kHeight));
    ops.push_back({Gfx::ulCAPTION_Z, std::make_unique<PixmanPicture>(caption, true), rcCaption, Look::Keyed});
    // Back to front: larger z orders first.
    std::stable_sort(ops.begin(), ops.end(), [](const Op& a, const Op& b) { return a.ulZ > b.ulZ; });

    PixelMap        frame = Blank(PixelFormat::BGRA_32);
    PixelMap        window = Blank(PixelFormat::BGRA_32);
    PixmanImage     pmFrame(frame);
    PixmanImage     pmWindow(window);
    PixmanSolids    solids;
    pixman_image_t* pmHalf = solids.half;
    pixman_image_t* pmBlack = solids.black;
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, pmBlack, nullptr, pmFrame.image, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        for (const Op& op : ops) {
            pixman_image_composite32(op.eLook == Look::Opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, op.picture->image,
                                     op.eLook == Look::Blended ? pmHalf : nullptr, pmFrame.image, 0, 0, 0, 0, op.rc.Left(),
                                     op.rc.Top(), static_cast<int>(op.rc.GetWidth()), static_cast<int>(op.rc.GetHeight()));
        }
        pixman_image_composite32(PIXMAN_OP_SRC, pmFrame.image, nullptr, pmWindow.image, 0, 0, 0, 0, 0, 0, kWidth,
                                 kHeight);
        benchmark::DoNotOptimize(window.Data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PixmanFullRedrawEightLayers)->Unit(benchmark::kMicrosecond);

// One frame of the letterbox's sideways pan from one 600 x 240 picture to
// the next over the typical scene, as the pan's loop draws it: the whole
// screen composed and put into the window, the interface off the surface.
// A finished pan starts again (untimed).
void BM_EngineGraphicsPanStep(benchmark::State& state)
{
    Scene scene(false);
    if (!scene.ok) {
        state.SkipWithError("the graphics could not be set up");
        return;
    }
    Gfx&                   gfx = *scene.stage.gfx;
    BitImageViewPortCLASS& bvp = Gfx::GetLetterBoxBitImageVP();
    (void)gfx.GetDrawSurface().DeleteLayer(&gfx.InterfaceLayer());
    auto newPan = [&] {
        auto pFx = std::make_unique<PanMotionFxCLASS>(kRcView, *scene.movie[0], *scene.movie[1], FALSE,
                                                      MilliSecCLASS(500), MilliSecCLASS(1000), TransparencyCLASS());
        (void)gfx.LetterBoxLayer().AddFx(&bvp, pFx.get());
        return pFx;
    };
    std::unique_ptr<PanMotionFxCLASS> pFx = newPan();
    std::int64_t                      pans = 1;
    for (auto _ : state) {
        if (pFx->IsDone()) {
            state.PauseTiming();
            (void)gfx.LetterBoxLayer().AddFx(&bvp, nullptr);
            pFx = newPan();
            ++pans;
            state.ResumeTiming();
        }
        gfx.GetDrawSurface().Invalidate();
        benchmark::DoNotOptimize(gfx.GetDrawSurface().RenderAndDraw(scene.stage.wnd, Gfx::rcSCREEN, Gfx::rcSCREEN));
    }
    (void)gfx.LetterBoxLayer().AddFx(&bvp, nullptr);
    gfx.SyncLayer(&gfx.InterfaceLayer(), Gfx::ulINTERFACE_Z);
    state.counters["steps_per_pan"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / static_cast<double>(pans));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineGraphicsPanStep)->Unit(benchmark::kMicrosecond);

}  // namespace
