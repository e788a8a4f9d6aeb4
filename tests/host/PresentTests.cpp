/*
 * Checks when and how pixels drawn in a window or on the DirectDraw screen reach the display. The
 * tests draw through GDI contexts, surface blits, locks or raw pixels, then run one turn of the
 * message loop, which is where presenting happens. They then compare the present count, the frame
 * the headless display keeps and the list of changed rectangles. GDI, windowing and the display
 * device are global state shared by every test, so the fixture resets GDI and the device around
 * each one. Counts are compared with a baseline taken after a settling turn, because setup causes
 * presents of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/Host.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestSupport.h"

namespace present_tests {

namespace {

using namespace host;
using namespace host::raster;

// DirectDraw accepts exclusive mode only together with full screen, so the two flags travel as one
// value.
constexpr std::uint32_t kWholeScreen = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN;

// Gives each test a fresh 200 x 100 window at the origin, with helpers to draw, turn the loop and
// read back what was shown. Expected frame sizes and whole-window rectangles such as {0, 0, 200,
// 100} depend on that size.
class Presenting : public ::testing::Test {
protected:
    Presenting()
    {
        ResetGdi();
        ResetDisplayDevice();
        // The class must be registered before the window is created, and both calls must use the
        // same class name, because creation looks the class up by it.
        WindowClassRecord record;
        record.lpfnWndProc = &Windowing::DefWindowProc;
        record.lpszClassName = "Shown";
        GetWindowing().RegisterClass(record);
        m_hwnd = GetWindowing().CreateWindowEx(0, "Shown", "w", 0, 0, 0, 200, 100, 0, 0, 0, nullptr);
    }
    ~Presenting() override
    {
        // The destructor body runs before members are destroyed, so both resets still happen while
        // m_host exists.
        ResetDisplayDevice();
        ResetGdi();
    }
    Presenting(const Presenting&) = delete;
    Presenting& operator=(const Presenting&) = delete;

    // One turn of the message loop.
    static void Turn()
    {
        // The message itself is not used. The peek is made for the presenting that happens during
        // it, and PM_NOREMOVE leaves queued messages where they are.
        MSG msg;
        (void)GetWindowing().PeekMessage(msg, 0, 0, 0, PM_NOREMOVE);
    }
    // Gives the window the whole screen at 640 x 480 x 32 and makes the
    // screen's surface.
    static void TakeWholeScreen(HWND hwnd, std::unique_ptr<DirectDraw>& dd, std::unique_ptr<DirectDrawSurface>& primary)
    {
        dd = DirectDrawCreate();
        // A failed ASSERT returns from this helper only, not from the test. Callers therefore wrap
        // the call in ASSERT_NO_FATAL_FAILURE, or they would go on with a null surface.
        ASSERT_NE(dd, nullptr);
        ASSERT_EQ(dd->SetCooperativeLevel(hwnd, kWholeScreen), DD_OK);
        ASSERT_EQ(dd->SetDisplayMode(640, 480, 32), DD_OK);
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS;
        desc.dwCaps = DDSCAPS_PRIMARYSURFACE;
        ASSERT_EQ(dd->CreateSurface(desc, primary), DD_OK);
    }
    // Gives null both when the display is not the headless one and when it has no frame for the
    // window, so callers check it before reading pixels.
    static const Frame* Shown(HWND hwnd)
    {
        const auto* display = dynamic_cast<const HeadlessDisplay*>(&GetWindowing().GetDisplay());
        return display == nullptr ? nullptr : display->LastFrame(hwnd);
    }
    // Unlike the pointer cast in Shown, a cast to a reference throws std::bad_cast when the
    // display is of another type, which fails the test.
    static HeadlessDisplay& Headless() { return dynamic_cast<HeadlessDisplay&>(GetWindowing().GetDisplay()); }
    // Writes one 0xAARRGGBB value into every pixel of a 32-bit surface.
    static void Paint(PixelMap& surface, std::uint32_t value)
    {
        // Asks for the address of each row instead of running on from the last one, so nothing
        // here depends on how rows are spaced in memory.
        for (std::int32_t y = 0; y < surface.Height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(surface.Row(y));
            std::fill(row, row + surface.Width(), value);
        }
    }
    static std::uint32_t At(const Frame& frame, int x, int y)
    {
        // Pixels are stored row after row: in a frame 200 wide, (15, 15) is element 15 * 200 + 15
        // = 3015. The point must lie inside the frame, as the index is not checked.
        return frame.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
                            static_cast<std::size_t>(x)];
    }
    // Rectangles as comparable values, ordered.
    static std::vector<std::array<std::int32_t, 4>> Boxes(const std::vector<RECT>& rects)
    {
        std::vector<std::array<std::int32_t, 4>> boxes;
        for (const RECT& rect : rects)
            boxes.push_back({rect.left, rect.top, rect.right, rect.bottom});
        // Sorting makes the comparison independent of the order in which rectangles are handed
        // over. Left is compared first, so {0, 0, 8, 8} comes before {150, 60, 190, 90}.
        std::sort(boxes.begin(), boxes.end());
        return boxes;
    }
    static void Fill(HDC hdc, const RECT& rect, COLORREF colour)
    {
        Gdi&         gdi = GetGdi();
        const HBRUSH brush = gdi.CreateSolidBrush(colour);
        // EXPECT lets the function carry on after a failed fill, so the brush is still deleted.
        EXPECT_TRUE(gdi.FillRect(hdc, rect, brush));
        gdi.DeleteObject(brush);
    }

    // Members are built before the constructor body runs, so the host is in place when the window
    // class is registered.
    testsupport::ScopedHost m_host;
    HWND                    m_hwnd = 0;
};

TEST_F(Presenting, DrawingInAWindowIsShownThereOnceAtTheNextTurn)
{
    Gdi&      gdi = GetGdi();
    const HDC hdc = gdi.GetDC(m_hwnd);
    Fill(hdc, RECT{10, 10, 20, 20}, RGB(255, 0, 0));
    gdi.ReleaseDC(m_hwnd, hdc);
    EXPECT_EQ(Shown(m_hwnd), nullptr) << "nothing is shown between turns";

    Turn();
    const Frame* frame = Shown(m_hwnd);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->width, 200);
    ASSERT_EQ(frame->height, 100);
    EXPECT_EQ(At(*frame, 15, 15), 0xFFFF0000u);
    // A pixel nobody drew comes out as opaque black, not as zero.
    EXPECT_EQ(At(*frame, 5, 5), 0xFF000000u);

    // A turn with nothing drawn shows nothing again.
    const int presents = gdi.PresentCount();
    Turn();
    EXPECT_EQ(gdi.PresentCount(), presents);
}

TEST_F(Presenting, ScreenContextsAndThePrimarySurfaceShareOnePixelStore)
{
    // The 16-bit mode matters for the raw fill value used further down, which is laid out as 5
    // red, 6 green and 5 blue bits.
    ASSERT_TRUE(GetDisplayDevice().SetMode(DisplayMode{640, 480, 16}));
    Gdi&      gdi = GetGdi();
    const HDC display = gdi.CreateDC("DISPLAY");
    const HDC screen = gdi.GetDC(0);
    ASSERT_NE(display, 0u);
    ASSERT_NE(screen, 0u);
    Fill(display, RECT{10, 10, 20, 20}, RGB(255, 0, 0));
    Argb colour = 0;
    ASSERT_TRUE(GetDisplayDevice().Screen().GetPixel(15, 15, colour));
    // The mask drops the top byte, so only red, green and blue are compared.
    EXPECT_EQ(colour & 0xFFFFFFu, 0xFF0000u);

    auto dd = DirectDrawCreate();
    ASSERT_NE(dd, nullptr);
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS;
    desc.dwCaps = DDSCAPS_PRIMARYSURFACE;
    std::unique_ptr<DirectDrawSurface> primary;
    ASSERT_EQ(dd->CreateSurface(desc, primary), DD_OK);
    // Right and bottom are exclusive, so this covers the single pixel (30, 30).
    const RECT green{30, 30, 31, 31};
    // 0x07E0 sets all six green bits and nothing else. Full green reads back as 255 through both
    // contexts, which shows the blit landed in the pixels they read.
    ASSERT_EQ(primary->Blt(&green, nullptr, nullptr, DDBLT_COLORFILL, 0x07E0), DD_OK);
    EXPECT_EQ(gdi.GetPixel(display, 30, 30), RGB(0, 255, 0));
    EXPECT_EQ(gdi.GetPixel(screen, 30, 30), RGB(0, 255, 0));
    EXPECT_EQ(gdi.GetPixel(screen, 15, 15), RGB(255, 0, 0));
    gdi.ReleaseDC(0, screen);
    gdi.DeleteDC(display);
}

TEST_F(Presenting, TheScreenIsShownAtTheNextTurnInTheWindowThatTookIt)
{
    std::unique_ptr<DirectDraw>        dd;
    std::unique_ptr<DirectDrawSurface> primary;
    ASSERT_NO_FATAL_FAILURE(TakeWholeScreen(m_hwnd, dd, primary));
    // Lets the presents caused by taking the screen happen first, so the baseline below counts
    // only what follows.
    Turn();
    const int presents = GetGdi().PresentCount();

    // Fills, flips and a lock show nothing by themselves.
    const RECT area{0, 0, 320, 240};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(primary->Blt(&area, nullptr, nullptr, DDBLT_COLORFILL, 0x0000FF), DD_OK);
    ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);
    DDSURFACEDESC locked;
    ASSERT_EQ(primary->Lock(nullptr, locked, 0), DD_OK);
    // The whole surface is locked, so element 1 is the second pixel of the top row. The value has
    // a zero top byte, yet the shown pixel is opaque: 0xFF00FF00.
    static_cast<std::uint32_t*>(locked.lpSurface)[1] = 0x00FF00;  // (1, 0)
    ASSERT_EQ(primary->Unlock(), DD_OK);
    EXPECT_EQ(GetGdi().PresentCount(), presents);

    Turn();
    // Three fills, a flip and a lock add up to one present, as they all fall between the same two
    // turns.
    EXPECT_EQ(GetGdi().PresentCount(), presents + 1);
    const Frame* frame = Shown(m_hwnd);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->width, 640);
    ASSERT_EQ(frame->height, 480);
    EXPECT_EQ(At(*frame, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(At(*frame, 1, 0), 0xFF00FF00u);
    EXPECT_EQ(At(*frame, 400, 300), 0xFF000000u);
}

// A window that holds the whole screen exclusively draws on the screen:
// what is drawn in it through its context is shown, with what the display
// drew.
TEST_F(Presenting, DrawingInTheWindowThatHoldsTheScreenIsShown)
{
    // At its first size of 200 x 100 the window would not contain the fill at y 100 to 120.
    // Covering the screen from the origin also makes window and screen coordinates the same.
    ASSERT_TRUE(GetWindowing().MoveWindow(m_hwnd, 0, 0, 640, 480, false));
    std::unique_ptr<DirectDraw>        dd;
    std::unique_ptr<DirectDrawSurface> primary;
    ASSERT_NO_FATAL_FAILURE(TakeWholeScreen(m_hwnd, dd, primary));
    const RECT corner{0, 0, 10, 10};
    ASSERT_EQ(primary->Blt(&corner, nullptr, nullptr, DDBLT_COLORFILL, 0x0000FF), DD_OK);
    const HDC hdc = GetGdi().GetDC(m_hwnd);
    Fill(hdc, RECT{100, 100, 120, 120}, RGB(255, 0, 0));
    GetGdi().ReleaseDC(m_hwnd, hdc);

    Turn();
    const Frame* frame = Shown(m_hwnd);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->width, 640);
    EXPECT_EQ(At(*frame, 5, 5), 0xFF0000FFu);
    EXPECT_EQ(At(*frame, 110, 110), 0xFFFF0000u);
    EXPECT_EQ(At(*frame, 300, 300), 0xFF000000u);
}

// Once a window or the screen has been shown, showing it again allocates
// nothing frame-sized: the frames handed to the display are kept and reused.
TEST_F(Presenting, ShowingAgainAllocatesNoFrames)
{
    for (const int depth : {0, 16, 32}) {  // 0: a window's own surface
        std::unique_ptr<DirectDraw>        dd;
        std::unique_ptr<DirectDrawSurface> primary;
        if (depth != 0) {
            dd = DirectDrawCreate();
            ASSERT_NE(dd, nullptr);
            ASSERT_EQ(dd->SetCooperativeLevel(m_hwnd, kWholeScreen), DD_OK);
            ASSERT_EQ(dd->SetDisplayMode(640, 480, depth), DD_OK);
            DDSURFACEDESC desc;
            desc.dwFlags = DDSD_CAPS;
            desc.dwCaps = DDSCAPS_PRIMARYSURFACE;
            ASSERT_EQ(dd->CreateSurface(desc, primary), DD_OK);
        }
        const auto draw = [&](int i) {
            // The square moves one pixel with each i, so successive draws cover slightly different
            // areas.
            const RECT area{i, i, i + 20, i + 20};
            if (primary) {
                ASSERT_EQ(primary->Blt(&area, nullptr, nullptr, DDBLT_COLORFILL, 1 + i % 3), DD_OK);
                return;
            }
            const HDC hdc = GetGdi().GetDC(m_hwnd);
            Fill(hdc, area, RGB(255, i * 10, 0));
            GetGdi().ReleaseDC(m_hwnd, hdc);
        };
        // Two warm-up rounds let the frames be made before counting starts.
        for (int i = 0; i < 2; ++i) {
            draw(i);
            Turn();
        }
        const int                     presents = GetGdi().PresentCount();
        // Even the smaller frame, 200 x 100 at four bytes a pixel, takes 80,000 bytes, far above
        // the 4096 given here.
        testsupport::CountAllocations count(4096);
        for (int i = 2; i < 8; ++i) {
            draw(i);
            Turn();
        }
        // The loop runs i from 2 to 7, so six presents are expected. Without this check, a run
        // that showed nothing would pass the allocation test.
        EXPECT_EQ(GetGdi().PresentCount(), presents + 6) << depth;
        EXPECT_EQ(count.Count(), 0U) << depth << ", largest " << count.Largest();
    }
}

// A present after a small change hands the display only the rectangles
// drawn in since the last one, merged where they touch, with the surface's
// pixels read in place; what the display keeps is what was drawn, and what
// is taken afterwards from the surface is the same picture.
TEST_F(Presenting, ASmallChangeHandsTheDisplayOnlyItsRectangles)
{
    struct Case {
        const char*       name;
        std::vector<RECT> drawn;
        std::vector<RECT> handed;
    };
    // Touching means sharing an edge: with exclusive right sides, x 10 to 20 and x 20 to 30 join
    // into 10 to 30. The last case reaches past the window and is cut at its right and bottom
    // edges, 200 and 100.
    const Case cases[] = {
        {"one fill", {{10, 10, 20, 20}}, {{10, 10, 20, 20}}},
        {"two apart", {{0, 0, 8, 8}, {150, 60, 190, 90}}, {{0, 0, 8, 8}, {150, 60, 190, 90}}},
        {"two touching", {{10, 10, 20, 20}, {20, 10, 30, 20}}, {{10, 10, 30, 20}}},
        {"one inside another", {{10, 10, 60, 60}, {20, 20, 30, 30}}, {{10, 10, 60, 60}}},
        {"cut to the window", {{190, 90, 260, 160}}, {{190, 90, 200, 100}}},
    };
    Gdi& gdi = GetGdi();
    Turn();
    // Fetching the surface without naming changes counts all of it as changed, which is why paint
    // written straight to the pixels is presented by the next turn.
    PixelMap* surface = gdi.WindowSurface(m_hwnd);
    ASSERT_NE(surface, nullptr);
    Paint(*surface, 0xFF102030u);
    Turn();
    ASSERT_EQ(Boxes(Headless().LastChanges(m_hwnd)), Boxes({{0, 0, 200, 100}})) << "the first is whole";
    // Runs on across the cases, so no two fills share a colour and a stale rectangle would show.
    // Eight fills take green from 20 to 160, within a byte.
    int colour = 0;
    for (const Case& c : cases) {
        const HDC hdc = gdi.GetDC(m_hwnd);
        for (const RECT& rect : c.drawn)
            Fill(hdc, rect, RGB(255, ++colour * 20, 0));
        gdi.ReleaseDC(m_hwnd, hdc);
        Turn();
        EXPECT_EQ(Boxes(Headless().LastChanges(m_hwnd)), Boxes(c.handed)) << c.name;

        const Frame* shown = Shown(m_hwnd);
        ASSERT_NE(shown, nullptr) << c.name;
        Frame taken;
        ASSERT_TRUE(gdi.ShownFrame(m_hwnd, taken)) << c.name;
        EXPECT_EQ(taken.pixels, shown->pixels) << c.name;
        // No case draws at (199, 0), so the background there must survive every partial update.
        EXPECT_EQ(At(*shown, 199, 0), 0xFF102030u) << c.name;
    }
}

// On the screen that a window holds exclusively, what is drawn through the
// display hands the window only its rectangles: a fill, drawing through
// the surface's context, a lock of a rectangle, and drawing through the
// window's own context. Fetching the surface's pixels, a context or a lock
// drawn nothing in, or a flip, hands nothing.
TEST_F(Presenting, DrawingOnTheHeldScreenHandsOnlyItsRectangles)
{
    ASSERT_TRUE(GetWindowing().MoveWindow(m_hwnd, 0, 0, 640, 480, false));
    std::unique_ptr<DirectDraw>        dd;
    std::unique_ptr<DirectDrawSurface> primary;
    ASSERT_NO_FATAL_FAILURE(TakeWholeScreen(m_hwnd, dd, primary));
    // Uses up the present left by taking the screen, so the first case sees only its own
    // rectangle.
    Turn();
    struct Case {
        const char*                     name;
        // The lambdas capture the test's locals by reference. A failed ASSERT inside one ends that
        // lambda only, and the loop goes on to the checks.
        std::function<void()>           draw;
        std::vector<std::array<int, 4>> handed;  // none: no present
    };
    const RECT area{10, 20, 30, 40};
    const Case cases[] = {
        {"a fill", [&] { ASSERT_EQ(primary->Blt(&area, nullptr, nullptr, DDBLT_COLORFILL, 0x0000FF), DD_OK); }, {{10, 20, 30, 40}}},
        {"the surface's context",
         [&] {
             HDC hdc = 0;
             ASSERT_EQ(primary->GetDC(hdc), DD_OK);
             Fill(hdc, RECT{100, 100, 110, 120}, RGB(255, 0, 0));
             ASSERT_EQ(primary->ReleaseDC(hdc), DD_OK);
         },
         {{100, 100, 110, 120}}},
        {"a lock of a rectangle",
         [&] {
             DDSURFACEDESC locked;
             // The locked pointer starts at the rectangle's own corner, so element 0 is screen
             // pixel (200, 200). Only one pixel is written, but the whole 4 x 2 rectangle is
             // expected, since the lock names an area and not the pixels touched.
             const RECT    part{200, 200, 204, 202};
             ASSERT_EQ(primary->Lock(&part, locked, 0), DD_OK);
             static_cast<std::uint32_t*>(locked.lpSurface)[0] = 0x00FF00;
             ASSERT_EQ(primary->Unlock(), DD_OK);
         },
         {{200, 200, 204, 202}}},
        {"the window's context",
         [&] {
             const HDC hdc = GetGdi().GetDC(m_hwnd);
             Fill(hdc, RECT{300, 10, 310, 20}, RGB(0, 0, 255));
             GetGdi().ReleaseDC(m_hwnd, hdc);
         },
         {{300, 10, 310, 20}}},
        {"fetching and flipping",
         [&] {
             (void)GetDisplayDevice().Screen();
             ASSERT_NE(GetGdi().WindowSurfaceToRedraw(m_hwnd), nullptr);
             HDC hdc = 0;
             ASSERT_EQ(primary->GetDC(hdc), DD_OK);
             ASSERT_EQ(primary->ReleaseDC(hdc), DD_OK);
             ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);
         },
         {}},
    };
    for (const Case& c : cases) {
        const int presents = GetGdi().PresentCount();
        c.draw();
        Turn();
        // With no present there is no new list of changes to read, so the count alone decides.
        if (c.handed.empty()) {
            EXPECT_EQ(GetGdi().PresentCount(), presents) << c.name;
            continue;
        }
        EXPECT_EQ(GetGdi().PresentCount(), presents + 1) << c.name;
        EXPECT_EQ(Boxes(Headless().LastChanges(m_hwnd)), c.handed) << c.name;
    }
    // The frame was built up from separate partial presents, so finding the colours of all four
    // drawing cases shows that later ones kept the earlier pixels.
    const Frame* frame = Shown(m_hwnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(At(*frame, 15, 25), 0xFF0000FFu);
    EXPECT_EQ(At(*frame, 105, 105), 0xFFFF0000u);
    EXPECT_EQ(At(*frame, 200, 200), 0xFF00FF00u);
    EXPECT_EQ(At(*frame, 305, 15), 0xFF0000FFu);
}

// Changes named by their drawer stand for every use of the surface while
// it draws; without a name the whole surface counts.
TEST_F(Presenting, NamedChangesStandForTheUsesOfTheSurface)
{
    Gdi& gdi = GetGdi();
    // This unnamed fetch and the turn after it get the whole-window present out of the way before
    // changes are named.
    ASSERT_NE(gdi.WindowSurface(m_hwnd), nullptr);
    Turn();
    {
        // Naming lasts for the life of this object, so the fetch inside the block does not count
        // the whole window. The block ends before the turn that presents.
        const Gdi::NamedChanges named(gdi, m_hwnd);
        PixelMap*               surface = gdi.WindowSurface(m_hwnd);
        ASSERT_NE(surface, nullptr);
        surface->SetRawAt(50, 40, 0x00FF0000u);
        // The rectangle must cover what was written, here one pixel, because it is all that is
        // handed to the display.
        gdi.MarkChanged(m_hwnd, RECT{50, 40, 51, 41});
    }
    Turn();
    EXPECT_EQ(Boxes(Headless().LastChanges(m_hwnd)), Boxes({{50, 40, 51, 41}}));
    const Frame* shown = Shown(m_hwnd);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(At(*shown, 50, 40), 0xFFFF0000u);

    // Nothing is written this time. The fetch alone, now outside the naming block, brings the
    // whole window back.
    ASSERT_NE(gdi.WindowSurface(m_hwnd), nullptr);
    Turn();
    EXPECT_EQ(Boxes(Headless().LastChanges(m_hwnd)), Boxes({{0, 0, 200, 100}}));
}

// A surface asked for a whole redraw shows nothing new until it tells it
// was redrawn, or is asked for as usual; then it is shown whole.
TEST_F(Presenting, ASurfaceToRedrawShowsNothingUntilRedrawn)
{
    Gdi&      gdi = GetGdi();
    PixelMap* surface = gdi.WindowSurfaceToRedraw(m_hwnd);
    ASSERT_NE(surface, nullptr);
    Paint(*surface, 0xFF405060u);
    // Reports the redraw as done, so the paint can be shown by the turn below, before the baseline
    // is taken.
    gdi.RedrewWhole(m_hwnd, true);
    Turn();
    const int presents = gdi.PresentCount();
    Turn();
    ASSERT_NE(gdi.WindowSurfaceToRedraw(m_hwnd), nullptr);  // then nothing written
    Turn();
    EXPECT_EQ(gdi.PresentCount(), presents);

    // The ordinary fetch ends the wait for a redraw. The earlier paint must still be in the
    // surface, as the next turn shows it whole without anything being drawn again.
    surface = gdi.WindowSurface(m_hwnd);
    ASSERT_NE(surface, nullptr);
    Argb colour = 0;
    ASSERT_TRUE(surface->GetPixel(100, 50, colour));
    EXPECT_EQ(colour, 0xFF405060u);
    Turn();
    EXPECT_EQ(gdi.PresentCount(), presents + 1);
    EXPECT_EQ(Boxes(Headless().LastChanges(m_hwnd)), Boxes({{0, 0, 200, 100}}));
    const Frame* frame = Shown(m_hwnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(At(*frame, 100, 50), 0xFF405060u);
}

}  // namespace

}  // namespace present_tests
