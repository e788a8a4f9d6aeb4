/*
 * Draws two cursors into 32 by 32 pixel images by code. Both makers start from Blank, a fully
 * transparent image with its hot spot at 16,16, and lay white strokes through OutlinedPlot, which
 * adds the black edge. FindCursorArt builds both on its first call and hands out pointers to the
 * same static shapes from then on, so callers must not free them.
 */
#include "host/CursorArt.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

constexpr int           kSide = 32;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;

void Plot(CursorShape& shape, int x, int y, std::uint32_t colour)
{
    // Points off the image are dropped, so strokes near the border need no checks of their own.
    if (x >= 0 && y >= 0 && x < shape.width && y < shape.height)
        shape.argb[static_cast<std::size_t>(y * shape.width + x)] = colour;
}

// A white line one pixel wide with a black edge on both sides.
void OutlinedPlot(CursorShape& shape, int x, int y)
{
    // Blackens the 3 by 3 block around the point but spares white pixels, otherwise each new point
    // would cover the one drawn before it. The clamps keep the lookup inside the array, which is
    // indexed by kSide and so needs a shape made by Blank.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (shape.argb[static_cast<std::size_t>(std::clamp(y + dy, 0, kSide - 1) * kSide +
                                                    std::clamp(x + dx, 0, kSide - 1))] != kWhite)
                Plot(shape, x + dx, y + dy, kBlack);
    Plot(shape, x, y, kWhite);
}

CursorShape Blank()
{
    CursorShape shape;
    shape.kind = CursorShape::Kind::Image;
    shape.width = kSide;
    shape.height = kSide;
    shape.hotX = kSide / 2;
    shape.hotY = kSide / 2;
    shape.argb.assign(kSide * kSide, 0);
    return shape;
}

CursorShape MakeCrosshair()
{
    CursorShape shape = Blank();
    for (int i = 4; i < kSide - 4; ++i) {
        // The strokes stop at 13 and resume at 19; their edges fill 14 and 18, which leaves 15 to
        // 17 clear around the hot spot.
        if (i >= 14 && i <= 18)
            continue;  // open centre
        OutlinedPlot(shape, i, kSide / 2);
        OutlinedPlot(shape, kSide / 2, i);
    }
    return shape;
}

CursorShape MakeGunsight()
{
    CursorShape  shape = Blank();
    const double r = 11.0;
    // Two degrees at radius 11 is about 0.38 pixel, so neighbouring points touch and the ring has
    // no gaps.
    for (int a = 0; a < 360; a += 2) {
        double rad = a * 3.14159265358979 / 180.0;
        OutlinedPlot(shape, kSide / 2 + static_cast<int>(std::lround(r * std::cos(rad))),
                     kSide / 2 + static_cast<int>(std::lround(r * std::sin(rad))));
    }
    // These arms start at 2 and end at 29, so they cross the ring, which meets the axes at 5 and
    // 27.
    for (int i = 2; i < kSide - 2; ++i) {
        if (i >= 12 && i <= 20)
            continue;
        OutlinedPlot(shape, i, kSide / 2);
        OutlinedPlot(shape, kSide / 2, i);
    }
    OutlinedPlot(shape, kSide / 2, kSide / 2);
    return shape;
}

}  // namespace

const CursorShape* FindCursorArt(std::uint32_t id)
{
    static const CursorShape crosshair = MakeCrosshair();
    static const CursorShape gunsight = MakeGunsight();
    switch (id) {
    case 129: return &crosshair;
    case 132: return &gunsight;
    default: return nullptr;
    }
}

}  // namespace host
