// A text image redrawn each iteration: a 200-character paragraph wrapped
// at 300 pixels, drawn transparent with a shadow into a 32-bit world, with
// the glyphs already cached by a first draw.
#include <benchmark/benchmark.h>

#include "host/raster/Gdi.h"
#include "lib/core/StrCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/imaging/FontCLASS.h"

namespace {

void TextImageRedraw(benchmark::State& state)
{
    host::raster::ResetGdi();
    FontCLASS fnt;
    if (!fnt.Load(FontCLASS::Font_Helvetica, 16, FALSE, FALSE, FontCLASS::FontCharSet_ASCII)) {
        state.SkipWithError("no font");
        return;
    }
    // 200 characters of running text.
    const StrCLASS scParagraph("The lamp by the window had been moved since the morning; its shade now faced the "
                               "desk, and the drawer below it stood open by a finger's width. Nothing else in "
                               "the room looked out of place. Yet it was.");
    TextImageCLASS tim;
    (void)tim.Load(scParagraph, 300, fnt);
    tim.SetShadow(TRUE);
    BitSurfaceCLASS bsrf;
    if (!bsrf.Create(RectCLASS(0, 0, 320, 240), PixBuf_GWorld, BppCLASS(32),
                     PixelFormatCLASS(PixelFormatCLASS::BGRA_32))) {
        state.SkipWithError("no surface");
        return;
    }
    const RectCLASS rc = tim.GetRect();
    (void)tim.Draw(bsrf, rc, rc, ClipCLASS());  // warms the glyph cache
    for (auto _ : state) {
        benchmark::DoNotOptimize(tim.Draw(bsrf, rc, rc, ClipCLASS()));
    }
    state.counters["chars"] = static_cast<double>(scParagraph.GetLength());
}

}  // namespace

BENCHMARK(TextImageRedraw);
