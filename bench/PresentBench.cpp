// The engine graphics on a headless 640 x 480 main window that holds the
// whole screen exclusively, as in the program: the frame pass of
// a typical scene (a 600 x 240 letterbox picture that changes every frame,
// six colour-keyed icons, ten interface items of which one is blended, a
// caption), with its median and 95th-percentile frame times; a full redraw
// of eight layers, a new letterbox picture in the typical scene and a 32 x
// 32 picture moving over it, each against pixman composing the same layers
// on the same pictures and area (only the pictures that touch it); the frame pass with its present against
// the pass alone; one step of the letterbox's sideways pan between two
// 600 x 240 pictures; and the program's CPU per frame on the sample tour
// against the pass.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pixman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "apps/skyloom/SkyloomProgram.h"
#include "bench/BenchDisplay.h"
#include "bench/BenchPixels.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/FramePassCount.h"
#include "host/Host.h"
#include "host/quickdraw/QuickDraw.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/PanMotionFxCLASS.h"
#include "lib/display/ScreenCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/imaging/PixelFormatCLASS.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/engine/EngineTestContext.h"

namespace present_bench {

namespace {

using namespace benchpixels;
using Gfx = EngineGraphicsCLASS;

constexpr LONG   kViewWidth = 600;
constexpr LONG   kViewHeight = 240;
const RectCLASS  kRcView(0, 0, kViewWidth, kViewHeight);
const PointCLASS ptCAPTION(20, 334);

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
// size, which holds the whole screen exclusively, as in the program. The
// pictures the layers show are kept here too, and go after the graphics;
// the host is reset when everything is gone.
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
        gfx = std::make_unique<Gfx>(m_context.context);
        WinCreationCLASS creation;
        creation.SetRect(Gfx::rcSCREEN);
        if (!wnd.Create(creation))
            return;
        m_dd = host::raster::DirectDrawCreate();
        m_ok = m_dd != nullptr &&
               m_dd->SetCooperativeLevel(wnd.GetHWND(), host::raster::DDSCL_EXCLUSIVE | host::raster::DDSCL_FULLSCREEN) ==
                   host::raster::DD_OK &&
               m_dd->SetDisplayMode(640, 480, 32) == host::raster::DD_OK;
        // The screen's depth and format are learnt anew, as after the
        // program's mode change.
        ScreenCLASS::ForgetBpp();
        PixelFormatCLASS::ForgetScreenFormat();
        m_ok = m_ok && gfx->Create(&wnd);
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
    HostReset                                 m_reset;
    std::unique_ptr<host::raster::DirectDraw> m_dd;

public:
    std::vector<std::unique_ptr<BitImageCLASS>> pictures;
    std::vector<Placed>                         placed;

private:
    ApplicationCLASS m_app{"Skyloom"};
    // The neutral engine context the graphics is made over.
    EngineTestContext m_context;
    bool              m_ok = false;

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
        TextImageCLASS& timCaption = gfx.GetCaptionTextImage();
        timCaption.SetText(StrCLASS("The caption of what is being said in the movie"));
        gfx.CaptionLayer().Insert(&timCaption, ptCAPTION);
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
        (void)gfx.CaptionLayer().Delete(&gfx.GetCaptionTextImage());
        gfx.InsertLayers();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A movie frame arrives in the letterbox, as a playing movie draws it.
    void ShowMovieFrame(std::size_t n)
    {
        BitImageViewPortCLASS& bvp = stage.gfx->LetterBox().GetBitImageVP();
        (void)movie[n % 2]->Draw(bvp.GetBitSurface(), kRcView, kRcView, ClipCLASS());
        bvp.Invalidate(kRcView);
    }

    GraphicsStage                 stage;
    std::array<BitImageCLASS*, 2> movie{};
    bool                          ok = false;
};

// False, with the benchmark skipped, when the scene could not be set up.
bool Ready(benchmark::State& state, const Scene& scene)
{
    if (!scene.ok)
        state.SkipWithError("the graphics could not be set up");
    return scene.ok;
}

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
    if (!Ready(state, scene))
        return;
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

// The thread's CPU time in seconds: the paired benchmarks compare CPU
// times, which other work on the machine disturbs less than wall time.
double CpuSeconds()
{
    timespec ts{};
    (void)clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + (static_cast<double>(ts.tv_nsec) * 1e-9);
}

// What reading the clock itself costs, taken off each timed pass: the
// least of many back-to-back readings.
double ClockCost()
{
    double least = 1;
    for (int i = 0; i < 1000; ++i) {
        const double start = CpuSeconds();
        least = std::min(least, CpuSeconds() - start);
    }
    return least;
}

// Copies the rectangles' pixels, rows rowPixels apart in both, with a plain
// memory copy: the least a display with pixels of its own can do to take
// them.
void CopyRects(const std::uint32_t* from, std::uint32_t* to, std::size_t rowPixels, const std::vector<host::RECT>& rects)
{
    if (from == nullptr)
        return;
    for (const host::RECT& rect : rects) {
        const auto width = static_cast<std::size_t>(rect.right - rect.left);
        for (LONG y = rect.top; y < rect.bottom; ++y) {
            const std::size_t at = (static_cast<std::size_t>(y) * rowPixels) + static_cast<std::size_t>(rect.left);
            std::memcpy(to + at, from + at, width * sizeof(std::uint32_t));
        }
    }
}

// The frame pass of the typical scene with and without showing its result,
// as the program runs it: the window holds the whole screen exclusively,
// and the display takes the changed pixels into a picture of its own, as a
// window's texture does. Each frame a new picture arrives in the letterbox
// (untimed), the pass runs (timed as the pass alone) and the screen's
// changes are then presented (timed as the present). The ratio is the pass
// and the present over the pass alone, in the thread's CPU time. A display
// with pixels of its own cannot take the changes for less than one plain
// copy of them, so that copy is timed too (after the present, from the same
// pixels) and the present is printed against it. Checked first, untimed:
// the rectangles handed are the letterbox's, the only part that changed,
// and the display's picture is the screen's.
void BM_EngineGraphicsDoFrameAndPresent(benchmark::State& state)
{
    Scene scene(false);
    if (!Ready(state, scene))
        return;
    host::Windowing& windowing = host::GetWindowing();
    auto*            display = dynamic_cast<host::HeadlessDisplay*>(&windowing.GetDisplay());
    if (display == nullptr) {
        state.SkipWithError("no headless display");
        return;
    }
    const auto  hwnd = static_cast<host::HWND>(scene.stage.wnd.GetHWND());
    std::size_t n = 0;
    windowing.PresentChanged();
    scene.ShowMovieFrame(++n);
    scene.stage.gfx->DoFrame();
    windowing.PresentChanged();
    const std::vector<host::RECT>& handed = display->LastChanges(hwnd);
    const RectCLASS                rcLetterBox = EngineLetterBoxCLASS::rcLETTERBOX;
    const bool                     letterBoxOnly = handed.size() == 1 && handed[0].left == rcLetterBox.Left() && handed[0].top == rcLetterBox.Top() &&
                               handed[0].right == rcLetterBox.Right() && handed[0].bottom == rcLetterBox.Bottom();
    host::Frame screen;
    const bool  kept = display->LastFrame(hwnd) != nullptr && host::raster::GetGdi().ShownFrame(hwnd, screen) &&
                      screen.width == kWidth && screen.pixels == display->LastFrame(hwnd)->pixels;
    if (!letterBoxOnly || !kept) {
        state.SkipWithError("the present is not what the pass drew");
        return;
    }
    const double               clock = ClockCost();
    const std::size_t          rowPixels = kWidth;
    std::vector<std::uint32_t> copied(rowPixels * kHeight);
    double                     passSeconds = 0;
    double                     presentSeconds = 0;
    double                     copySeconds = 0;
    for (auto _ : state) {
        scene.ShowMovieFrame(++n);
        const double start = CpuSeconds();
        scene.stage.gfx->DoFrame();
        const double passed = CpuSeconds();
        windowing.PresentChanged();
        const double presented = CpuSeconds();
        const double pass = std::max(passed - start - clock, 0.0);
        const double present = std::max(presented - passed - clock, 0.0);
        passSeconds += pass;
        presentSeconds += present;
        state.SetIterationTime(pass + present);
        const double copyStart = CpuSeconds();
        CopyRects(display->LastPixelsRead(hwnd), copied.data(), rowPixels, display->LastChanges(hwnd));
        copySeconds += std::max(CpuSeconds() - copyStart - clock, 0.0);
    }
    if (passSeconds > 0) {
        const auto frames = static_cast<double>(state.iterations());
        state.counters["pass_us"] = passSeconds * 1e6 / frames;
        state.counters["present_us"] = presentSeconds * 1e6 / frames;
        state.counters["ratio"] = (passSeconds + presentSeconds) / passSeconds;
        if (copySeconds > 0) {
            state.counters["copy_us"] = copySeconds * 1e6 / frames;
            state.counters["present_per_copy"] = presentSeconds / copySeconds;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineGraphicsDoFrameAndPresent)->UseManualTime()->Unit(benchmark::kMicrosecond);

// pixman's image of a picture. A keyed picture is a copy with alpha 0 on
// the key colour and full alpha elsewhere; an opaque one is read where it
// lies, so that a picture that changes (the letterbox's) is seen changed.
struct PixmanPicture {
    PixmanPicture(PixelMap& map, bool bKeyed)
    {
        PixelMap* pMap = &map;
        if (bKeyed) {
            pixels = map.Clone();
            for (std::int32_t y = 0; y < pixels.Height(); ++y)
                for (std::int32_t x = 0; x < pixels.Width(); ++x) {
                    const std::uint32_t raw = pixels.RawAt(x, y);
                    pixels.SetRawAt(x, y, (raw & 0x00FFFFFFu) == 0x00FF00FFu ? 0u : (raw | 0xFF000000u));
                }
            pMap = &pixels;
        }
        image = pixman_image_create_bits(bKeyed ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, pMap->Width(), pMap->Height(),
                                         reinterpret_cast<std::uint32_t*>(pMap->Data()),
                                         static_cast<int>(pMap->RowBytes()));
    }
    ~PixmanPicture() { pixman_image_unref(image); }
    PixmanPicture(const PixmanPicture&) = delete;
    PixmanPicture& operator=(const PixmanPicture&) = delete;

    PixelMap        pixels;
    pixman_image_t* image = nullptr;
};

// The scene's layers with pixman, doing the work the compositor does on
// the same pictures: the area to draw (the whole screen, or a region)
// filled black only where no opaque picture covers it, then back to front
// the letterbox picture, the opaque and keyed pictures, the blended panel
// at half weight and the caption, each straight onto the screen and
// clipped to the area. The caption is the picture the engine's text image
// draws, taken once through its key.
class PixmanScene {
public:
    using Look = GraphicsStage::Look;

    explicit PixmanScene(Scene& scene)
    {
        std::vector<std::pair<ULONG, Op>> ops;
        ops.push_back({Gfx::ulVIEW_Z,
                       Op{std::make_unique<PixmanPicture>(PixelsOf(scene.stage.gfx->LetterBox().GetBitImageVP().GetBitSurface()), false),
                          EngineLetterBoxCLASS::rcLETTERBOX, Look::Opaque, nullptr}});
        for (const GraphicsStage::Placed& placed : scene.stage.placed) {
            RectCLASS rc = placed.pbimg->GetRect();
            rc.Offset(placed.pt);
            ops.push_back({placed.ulZ, Op{std::make_unique<PixmanPicture>(PixelsOf(placed.pbimg->GetBitSurface()),
                                                                          placed.eLook == Look::Keyed),
                                          rc, placed.eLook, placed.pbimg}});
        }
        if (!m_TakeCaption(*scene.stage.gfx))
            return;
        ops.push_back({Gfx::ulCAPTION_Z,
                       Op{std::make_unique<PixmanPicture>(m_caption, true), m_rcCaption, Look::Keyed, nullptr}});
        // Back to front: larger z orders first.
        std::stable_sort(ops.begin(), ops.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (auto& op : ops)
            m_ops.push_back(std::move(op.second));
        m_ok = !m_screen.IsEmpty() && m_pmScreen.image != nullptr;
        Compose(nullptr);
    }

    bool            Ok() const { return m_ok; }
    const PixelMap& Screen() const { return m_screen; }

    // The rectangles of the blended pictures.
    std::vector<RectCLASS> Blended() const
    {
        std::vector<RectCLASS> rects;
        for (const Op& op : m_ops)
            if (op.eLook == Look::Blended)
                rects.push_back(op.rc);
        return rects;
    }

    // Moves the picture of an image to a point.
    void Move(const BitImageCLASS* pbimg, const PointCLASS& pt)
    {
        for (Op& op : m_ops)
            if (op.pbimg == pbimg)
                op.rc.MoveTo(pt);
    }

    // Draws the area (the whole screen when null) as the compositor does:
    // only the pictures that touch it are drawn, each straight into the
    // area's rectangles it overlaps, after black where none of those that
    // are opaque covers the area.
    void Compose(const pixman_region32_t* pArea)
    {
        pixman_region32_t fill;
        if (pArea != nullptr) {
            pixman_region32_init(&fill);
            (void)pixman_region32_copy(&fill, pArea);
        } else {
            pixman_region32_init_rect(&fill, 0, 0, kWidth, kHeight);
        }
        int                         nAreaBoxes = 0;
        const pixman_box32_t* const pAreaBoxes = pixman_region32_rectangles(&fill, &nAreaBoxes);
        m_area.assign(pAreaBoxes, pAreaBoxes + nAreaBoxes);
        m_touching.clear();
        m_boxes.clear();
        for (const Op& op : m_ops) {
            const pixman_box32_t box{op.rc.Left(), op.rc.Top(), op.rc.Right(), op.rc.Bottom()};
            if (std::none_of(m_area.begin(), m_area.end(), [&box](const pixman_box32_t& a) { return !IsEmpty(Overlap(a, box)); }))
                continue;
            m_touching.push_back(&op);
            if (op.eLook == Look::Opaque)
                m_boxes.push_back(box);
        }
        if (!m_boxes.empty()) {
            pixman_region32_t cover;
            (void)pixman_region32_init_rects(&cover, m_boxes.data(), static_cast<int>(m_boxes.size()));
            (void)pixman_region32_subtract(&fill, &fill, &cover);
            pixman_region32_fini(&cover);
        }
        int                         nBoxes = 0;
        const pixman_box32_t* const pBoxes = pixman_region32_rectangles(&fill, &nBoxes);
        if (nBoxes > 0)
            (void)pixman_image_fill_boxes(PIXMAN_OP_SRC, m_pmScreen.image, &m_solids.blackColor, nBoxes, pBoxes);
        pixman_region32_fini(&fill);
        for (const Op* op : m_touching) {
            const pixman_box32_t box{op->rc.Left(), op->rc.Top(), op->rc.Right(), op->rc.Bottom()};
            for (const pixman_box32_t& a : m_area) {
                const pixman_box32_t part = Overlap(a, box);
                if (IsEmpty(part))
                    continue;
                pixman_image_composite32(op->eLook == Look::Opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, op->picture->image,
                                         op->eLook == Look::Blended ? m_solids.half : nullptr, m_pmScreen.image,
                                         part.x1 - box.x1, part.y1 - box.y1, 0, 0, part.x1, part.y1, part.x2 - part.x1,
                                         part.y2 - part.y1);
            }
        }
    }

private:
    static pixman_box32_t Overlap(const pixman_box32_t& a, const pixman_box32_t& b)
    {
        return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
    }
    static bool IsEmpty(const pixman_box32_t& box) { return box.x1 >= box.x2 || box.y1 >= box.y2; }

    struct Op {
        std::unique_ptr<PixmanPicture> picture;
        RectCLASS                      rc;  // where it goes on the screen
        Look                           eLook;
        const BitImageCLASS*           pbimg;  // the engine's image, if any
    };

    // The caption as the engine draws it: the text image drawn on a screen
    // of its key colour, cut to the pixels the text drew.
    bool m_TakeCaption(Gfx& gfx)
    {
        TextImageCLASS& tim = gfx.GetCaptionTextImage();
        BitImageCLASS   bimgKeyed;
        RectCLASS       rcPlaced = tim.GetDrawRect();
        rcPlaced.Offset(ptCAPTION);
        if (!bimgKeyed.LoadColor(RgbColorCLASS(255, 0, 255), RectCLASS(0, 0, kWidth, kHeight), BppCLASS(BppCLASS::Bits_32)) ||
            !tim.Draw(bimgKeyed.GetBitSurface(), tim.GetRect(), rcPlaced, ClipCLASS()))
            return false;
        const PixelMap& keyed = PixelsOf(bimgKeyed.GetBitSurface());
        std::int32_t    left = kWidth;
        std::int32_t    top = kHeight;
        std::int32_t    right = 0;
        std::int32_t    bottom = 0;
        for (std::int32_t y = 0; y < kHeight; ++y)
            for (std::int32_t x = 0; x < kWidth; ++x)
                if ((keyed.RawAt(x, y) & 0x00FFFFFFu) != 0x00FF00FFu) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        if (right <= left || !m_caption.Create(right - left, bottom - top, PixelFormat::BGRA_32))
            return false;
        for (std::int32_t y = top; y < bottom; ++y)
            for (std::int32_t x = left; x < right; ++x)
                m_caption.SetRawAt(x - left, y - top, keyed.RawAt(x, y));
        m_rcCaption = RectCLASS(left, top, right, bottom);
        return true;
    }

    std::vector<Op>             m_ops;
    PixelMap                    m_caption;
    RectCLASS                   m_rcCaption;
    PixelMap                    m_screen = Blank(PixelFormat::BGRA_32);
    PixmanImage                 m_pmScreen{m_screen};
    PixmanSolids                m_solids;
    std::vector<pixman_box32_t> m_boxes;
    std::vector<pixman_box32_t> m_area;
    std::vector<const Op*>      m_touching;
    bool                        m_ok = false;
};

// False, with the benchmark skipped, when pixman's scene could not be set
// up.
bool Ready(benchmark::State& state, PixmanScene& pixman)
{
    if (!pixman.Ok())
        state.SkipWithError("pixman's scene could not be set up");
    return pixman.Ok();
}

// Whether the window shows what pixman drew: the same colours everywhere
// but in the blended rectangles, where each channel may differ by 2 (the
// engine's blend divides by 256, pixman's by 255 with rounding).
bool SameScreens(const PixelMap& window, const PixelMap& screen, const std::vector<RectCLASS>& blended)
{
    if (window.Width() != screen.Width() || window.Height() != screen.Height() || window.Format() != screen.Format())
        return false;
    for (std::int32_t y = 0; y < screen.Height(); ++y)
        for (std::int32_t x = 0; x < screen.Width(); ++x) {
            const std::uint32_t a = window.RawAt(x, y);
            const std::uint32_t b = screen.RawAt(x, y);
            if (((a ^ b) & 0x00FFFFFFu) == 0)
                continue;
            const bool bLoose = std::any_of(blended.begin(), blended.end(),
                                            [&](const RectCLASS& rc) { return rc.IsPtInRect(PointCLASS(x, y)) != FALSE; });
            for (int shift = 0; bLoose && shift < 24; shift += 8) {
                const int diff = static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu);
                if (diff > 2 || diff < -2)
                    return false;
            }
            if (!bLoose)
                return false;
        }
    return true;
}

// The engine's pass and pixman's on the same scene, one after the other in
// each iteration after prepare (untimed) has changed both alike; one first
// pair, untimed, is compared screen for screen. The iteration time is the
// engine's CPU time; the counters give both passes' CPU times and their
// ratio.
template <typename Prepare, typename EnginePass, typename PixmanPass>
void RunPair(benchmark::State& state, Scene& scene, PixmanScene& pixman, Prepare prepare, EnginePass enginePass,
             PixmanPass pixmanPass)
{
    std::int64_t n = 0;
    prepare(n);
    enginePass();
    pixmanPass();
    const PixelMap* pWindow = host::GWorldPixels(host::GetWindowPort(scene.stage.wnd.GetHWND()));
    if (pWindow == nullptr || !SameScreens(*pWindow, pixman.Screen(), pixman.Blended())) {
        state.SkipWithError("the engine's screen and pixman's differ");
        return;
    }
    const double clockCost = ClockCost();
    double       engineSeconds = 0;
    double       pixmanSeconds = 0;
    for (auto _ : state) {
        prepare(++n);
        const double start = CpuSeconds();
        enginePass();
        const double middle = CpuSeconds();
        pixmanPass();
        const double end = CpuSeconds();
        const double engine = std::max(0.0, middle - start - clockCost);
        engineSeconds += engine;
        pixmanSeconds += std::max(0.0, end - middle - clockCost);
        state.SetIterationTime(engine);
    }
    if (n > 0 && pixmanSeconds > 0) {
        state.counters["engine_us"] = engineSeconds * 1e6 / static_cast<double>(n);
        state.counters["pixman_us"] = pixmanSeconds * 1e6 / static_cast<double>(n);
        state.counters["vs_pixman"] = engineSeconds / pixmanSeconds;
    }
}

// The engine composes the draw surface's dirty area on the window, as its
// frame pass does.
Boolean EngineRedraw(Scene& scene)
{
    return scene.stage.gfx->GetDrawSurface().RenderAndDraw(scene.stage.wnd, Gfx::rcSCREEN, Gfx::rcSCREEN, TRUE);
}

// The whole screen of eight layers composed again on the window, against
// pixman composing the same layers on its screen.
void BM_FullRedrawEightLayersVsPixman(benchmark::State& state)
{
    Scene scene(true);
    if (!Ready(state, scene))
        return;
    PixmanScene pixman(scene);
    if (!Ready(state, pixman))
        return;
    RunPair(
        state, scene, pixman, [](std::int64_t) {},
        [&] {
            scene.stage.gfx->GetDrawSurface().Invalidate();
            benchmark::DoNotOptimize(EngineRedraw(scene));
        },
        [&] { pixman.Compose(nullptr); });
}
BENCHMARK(BM_FullRedrawEightLayersVsPixman)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The typical scene with a new picture in the letterbox: the letterbox and
// everything over it composed again, against pixman clipped to the
// letterbox.
void BM_PartialRedrawTypicalSceneVsPixman(benchmark::State& state)
{
    Scene scene(false);
    if (!Ready(state, scene))
        return;
    PixmanScene pixman(scene);
    if (!Ready(state, pixman))
        return;
    pixman_region32_t area;
    pixman_region32_init_rect(&area, EngineLetterBoxCLASS::rcLETTERBOX.Left(), EngineLetterBoxCLASS::rcLETTERBOX.Top(),
                              static_cast<unsigned>(EngineLetterBoxCLASS::rcLETTERBOX.GetWidth()),
                              static_cast<unsigned>(EngineLetterBoxCLASS::rcLETTERBOX.GetHeight()));
    RunPair(
        state, scene, pixman, [&](std::int64_t n) { scene.ShowMovieFrame(static_cast<std::size_t>(n)); },
        [&] { benchmark::DoNotOptimize(EngineRedraw(scene)); }, [&] { pixman.Compose(&area); });
    pixman_region32_fini(&area);
}
BENCHMARK(BM_PartialRedrawTypicalSceneVsPixman)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A 32 x 32 picture moving a pixel a step over the typical scene's
// letterbox, blended panel and icons: where it was and where it is
// composed again, against pixman clipped to the same two rectangles.
void BM_MovingPictureVsPixman(benchmark::State& state)
{
    Scene scene(false);
    if (!Ready(state, scene))
        return;
    auto at = [](std::int64_t n) {
        const LONG lStep = static_cast<LONG>(n % 64);
        return PointCLASS(380 + lStep, 230 + (lStep / 2));
    };
    Gfx& gfx = *scene.stage.gfx;
    scene.stage.Place(gfx.InventoryLayer(), Gfx::ulINVENTORY_Z, 32, 32, GraphicsStage::Look::Opaque, at(0));
    BitImageCLASS* pbimgMover = scene.stage.placed.back().pbimg;
    gfx.DoFrame();
    PixmanScene pixman(scene);
    if (!Ready(state, pixman))
        return;
    PointCLASS ptOld = at(0);
    PointCLASS ptNew = at(0);
    RunPair(
        state, scene, pixman,
        [&](std::int64_t n) {
            ptOld = ptNew;
            ptNew = at(n);
            (void)gfx.InventoryLayer().SetPos(pbimgMover, ptNew);
            pixman.Move(pbimgMover, ptNew);
        },
        [&] { benchmark::DoNotOptimize(EngineRedraw(scene)); },
        [&] {
            pixman_region32_t area;
            pixman_region32_t moved;
            pixman_region32_init_rect(&area, ptOld.X(), ptOld.Y(), 32, 32);
            pixman_region32_init_rect(&moved, ptNew.X(), ptNew.Y(), 32, 32);
            (void)pixman_region32_union(&area, &area, &moved);
            pixman.Compose(&area);
            pixman_region32_fini(&moved);
            pixman_region32_fini(&area);
        });
}
BENCHMARK(BM_MovingPictureVsPixman)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One frame of the letterbox's sideways pan from one 600 x 240 picture to
// the next over the typical scene, as the pan's loop draws it: the whole
// screen composed and put into the window, the interface off the surface.
// A finished pan starts again (untimed).
void BM_EngineGraphicsPanStep(benchmark::State& state)
{
    Scene scene(false);
    if (!Ready(state, scene))
        return;
    Gfx&                   gfx = *scene.stage.gfx;
    BitImageViewPortCLASS& bvp = gfx.LetterBox().GetBitImageVP();
    (void)gfx.GetDrawSurface().DeleteLayer(&gfx.InterfaceLayer());
    auto newPan = [&] {
        auto pFx = std::make_unique<PanMotionFxCLASS>(kRcView, *scene.movie[0], *scene.movie[1], FALSE,
                                                      MilliSecCLASS(500), MilliSecCLASS(1000), TransparencyCLASS());
        (void)gfx.LetterBox().Layer().AddFx(&bvp, pFx.get());
        return pFx;
    };
    std::unique_ptr<PanMotionFxCLASS> pFx = newPan();
    std::int64_t                      pans = 1;
    for (auto _ : state) {
        if (pFx->IsDone()) {
            state.PauseTiming();
            (void)gfx.LetterBox().Layer().AddFx(&bvp, nullptr);
            pFx = newPan();
            ++pans;
            state.ResumeTiming();
        }
        gfx.GetDrawSurface().Invalidate();
        benchmark::DoNotOptimize(gfx.GetDrawSurface().RenderAndDraw(scene.stage.wnd, Gfx::rcSCREEN, Gfx::rcSCREEN));
    }
    (void)gfx.LetterBox().Layer().AddFx(&bvp, nullptr);
    gfx.SyncLayer(&gfx.InterfaceLayer(), Gfx::ulINTERFACE_Z);
    state.counters["steps_per_pan"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / static_cast<double>(pans));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineGraphicsPanStep)->Unit(benchmark::kMicrosecond);

// The process's CPU time in seconds: the program's run may use threads.
double ProcessCpuSeconds()
{
    timespec ts{};
    (void)clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + (static_cast<double>(ts.tv_nsec) * 1e-9);
}

// The program run in this process, headless on the virtual clock, with a
// data and a preferences folder of its own and its standard error (the
// start's question) silenced: the CPU time of the run and the frame passes
// it ran. False unless the run ends with 0.
bool RunProgram(const std::filesystem::path& root, const std::string& script, double& cpu, int& frames)
{
    std::ofstream(root / "script.txt") << script;
    const std::string data = (root / "data").string();
    const std::string config = (root / "config").string();
    (void)setenv("XDG_DATA_HOME", data.c_str(), 1);
    (void)setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    host::raster::ResetGdi();
    std::fflush(stderr);
    const int saved = dup(2);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    (void)dup2(null, 2);
    const std::uint64_t passes = qfFramePassCount();
    const double        start = ProcessCpuSeconds();
    const int           code = qfSkyloomMain({"--headless", "--game", SKYLOOM_SAMPLE_TITLE, "--script", (root / "script.txt").string()},
                                             SKYLOOM_PROGRAM);
    cpu = ProcessCpuSeconds() - start;
    (void)dup2(saved, 2);
    (void)close(saved);
    (void)close(null);
    frames = static_cast<int>(qfFramePassCount() - passes);
    bench::ResetHost();
    return code == 0;
}

// The program's CPU per frame on the sample title's tour against the frame
// pass of the typical scene, in one run. The program plays the tour of
// scripts/sample-tour.txt (its frame lines left out: writing pictures is
// no part of a frame), and a run that closes at its first frame; the
// tour's CPU time beyond that start and exit is divided by the frame
// passes (DoFrame) it ran beyond theirs. The pass is the typical scene's, each frame
// with a new letterbox picture (untimed), timed in CPU time.
void BM_SampleTourCpuPerFrameAgainstDoFrame(benchmark::State& state)
{
    std::ifstream file(SKYLOOM_SAMPLE_TOUR);
    std::string   tour;
    for (std::string line; std::getline(file, line);) {
        if (line.find(" frame ") == std::string::npos)
            tour += line + "\n";
    }
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("skyloom-bench-tour-" + std::to_string(getpid()));
    std::error_code             ec;
    std::filesystem::create_directories(root, ec);
    double tourCpu = 0;
    double startCpu = 0;
    int    tourFrames = 0;
    int    startFrames = 0;
    double passCpu = 0;
    int    passes = 0;
    for (auto _ : state) {
        double cpu = 0;
        int    frames = 0;
        if (tour.empty() || !RunProgram(root, tour, cpu, frames)) {
            state.SkipWithError("the program did not play the tour");
            break;
        }
        const double tourRunCpu = cpu;
        tourCpu += cpu;
        tourFrames += frames;
        if (!RunProgram(root, "at 0 quit\n", cpu, frames)) {
            state.SkipWithError("the program did not start and exit");
            break;
        }
        startCpu += cpu;
        startFrames += frames;
        Scene scene(false);
        if (!Ready(state, scene))
            break;
        for (int i = 0; i < 1000; ++i) {
            scene.ShowMovieFrame(static_cast<std::size_t>(i) + 1);
            const double before = ProcessCpuSeconds();
            scene.stage.gfx->DoFrame();
            passCpu += ProcessCpuSeconds() - before;
            ++passes;
        }
        state.SetIterationTime(tourRunCpu);
    }
    std::filesystem::remove_all(root, ec);
    if (tourFrames <= startFrames || passes == 0 || passCpu <= 0)
        return;
    const double perFrame = (tourCpu - startCpu) / static_cast<double>(tourFrames - startFrames);
    const double perPass = passCpu / static_cast<double>(passes);
    state.counters["tour_frames"] = static_cast<double>(tourFrames - startFrames) / static_cast<double>(state.iterations());
    state.counters["tour_cpu_per_frame_us"] = perFrame * 1e6;
    state.counters["doframe_cpu_us"] = perPass * 1e6;
    state.counters["tour_per_doframe"] = perFrame / perPass;
}
BENCHMARK(BM_SampleTourCpuPerFrameAgainstDoFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace present_bench
