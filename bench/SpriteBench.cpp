// One sprite frame step on a 640 x 480 draw surface: the layers get their
// time (the sprite passes to its next 64 x 64 colour-keyed frame) and the
// surface redraws the dirty area the step left.
#include <benchmark/benchmark.h>

#include <array>

#include "lib/display/BitImageCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/display/SpriteCLASS.h"

namespace {

void SpriteFrameStep(benchmark::State& state)
{
    DrawSurfaceCLASS dsrf;
    BitImageCLASS    bimgBack;
    if (!dsrf.Create(RectCLASS(0, 0, 640, 480)) ||
        !bimgBack.LoadColor(RgbColorCLASS(40, 80, 120), RectCLASS(0, 0, 640, 480))) {
        state.SkipWithError("no surface");
        return;
    }
    const TransparencyCLASS      tpKey(RgbColorCLASS(255, 0, 255));
    std::array<BitImageCLASS, 4> frames;
    SpriteCLASS                  sprite(1000);
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto byShade = static_cast<BYTE>(60 * i);
        (void)frames[i].LoadColor(RgbColorCLASS(byShade, 255, byShade), RectCLASS(0, 0, 64, 64));
        (void)frames[i].Color(RgbColorCLASS(255, 0, 255), RectCLASS(0, 0, 16, 16));
        (void)frames[i].SetTransparency(tpKey);
        sprite.AddFrame(&frames[i], 100, PointCLASS());
    }
    sprite.SetLoopForever();
    sprite.Rewind();
    sprite.Start(TRUE);
    ImageLayerCLASS ilBack;
    ImageLayerCLASS ilSprite;
    ilBack.Insert(&bimgBack, PointCLASS());
    ilSprite.Insert(&sprite, PointCLASS(288, 208));
    (void)dsrf.InsertLayer(&ilBack, ZOrderCLASS(10));
    (void)dsrf.InsertLayer(&ilSprite, ZOrderCLASS(5));
    (void)dsrf.Render();
    dsrf.Validate();
    ULONG ulNow = 0;
    for (auto _ : state) {
        ulNow += 100;
        dsrf.UpdateLayers(MilliSecCLASS(ulNow));
        benchmark::DoNotOptimize(dsrf.Render());
        dsrf.Validate();
    }
    // Looping forever over four frames, one step per iteration.
    if (sprite.GetCurrFrameIndex() != state.iterations() % frames.size())
        state.SkipWithError("the sprite did not step once per iteration");
}

}  // namespace

BENCHMARK(SpriteFrameStep);
