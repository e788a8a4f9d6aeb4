// A large picture loaded as a world loads it: its depth asked, then drawn
// whole into a 32-bit map of its size. Items are pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/PictureBench.h"
#include "host/raster/PixelMap.h"
#include "lib/core/HandleLockCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/platform/RegionCLASS.h"

namespace {

void BM_PictLoadLarge(benchmark::State& state)
{
    constexpr std::uint32_t             kSide = 4096, kWide = 4095;
    static const std::vector<std::byte> picture = PackedPicture(kWide, kSide);
    MemHandle                           hPict = QtmlStandardAllocMemory(static_cast<ULONG>(picture.size()));
    {
        HandleLockCLASS lock(hPict, FALSE);
        std::memcpy(lock.GetPtr(), picture.data(), picture.size());
    }
    PictCLASS pict;
    (void)pict.Load(hPict, FALSE, TRUE);
    host::raster::PixelMap world;
    (void)world.Create(kWide, kSide, host::raster::PixelFormat::BGRA_32);
    const RectCLASS rc = pict.GetRect();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pict.GetBpp());
        if (!pict.BlastTo(world, rc, rc, ClipCLASS()))
            state.SkipWithError("the picture did not draw");
        benchmark::DoNotOptimize(world.Data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kWide * kSide);
}

}  // namespace

BENCHMARK(BM_PictLoadLarge)->Unit(benchmark::kMillisecond);
