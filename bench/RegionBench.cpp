// Region union and intersection of 100 rectangles through RegionCLASS and
// through pixman's regions directly, on the same rectangles, so that the
// cost of the region class over the engine shows in one run.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <vector>

#include "bench/BenchRects.h"
#include "lib/platform/RegionCLASS.h"

namespace {

using benchrects::Scatter;

// Measures building a region from a list of rectangles and intersecting two such regions, through
// the class and through bare pixman calls. The two UnionOf overloads add rectangles one at a time,
// so both sides do the same sequence of unions. This one initialises the region itself: pass it
// uninitialised storage and call fini afterwards.
void UnionOf(pixman_region32_t* region, const std::vector<RectCLASS>& rects)
{
    pixman_region32_init(region);
    for (const RectCLASS& rc : rects)
        pixman_region32_union_rect(region, region, rc.Left(), rc.Top(), rc.GetWidth(), rc.GetHeight());
}

// Starting from an empty region, an empty list gives an empty result.
RegionCLASS UnionOf(const std::vector<RectCLASS>& rects)
{
    RegionCLASS rgn;
    for (const RectCLASS& rc : rects)
        rgn |= rc;
    return rgn;
}

void BM_RegionClassUnion100(benchmark::State& state)
{
    const auto rects = Scatter(1);
    for (auto _ : state) {
        // The region is built and destroyed within each iteration, so its cleanup is timed, as
        // fini is in the pixman case.
        RegionCLASS rgn = UnionOf(rects);
        benchmark::DoNotOptimize(rgn.GetBoundRect());
    }
}
BENCHMARK(BM_RegionClassUnion100);

void BM_PixmanUnion100(benchmark::State& state)
{
    const auto rects = Scatter(1);
    for (auto _ : state) {
        pixman_region32_t region;
        UnionOf(&region, rects);
        benchmark::DoNotOptimize(pixman_region32_extents(&region));
        // Needed on every pass, since UnionOf initialises the region afresh and would otherwise
        // leak its rectangles.
        pixman_region32_fini(&region);
    }
}
BENCHMARK(BM_PixmanUnion100);

void BM_RegionClassIntersect100(benchmark::State& state)
{
    // Seeds 1 and 2 give the two operands, built once outside the timing; only the intersection is
    // measured.
    const RegionCLASS rgnA = UnionOf(Scatter(1));
    const RegionCLASS rgnB = UnionOf(Scatter(2));
    for (auto _ : state) {
        RegionCLASS rgn = rgnA & rgnB;
        benchmark::DoNotOptimize(rgn.GetBoundRect());
    }
}
BENCHMARK(BM_RegionClassIntersect100);

void BM_PixmanIntersect100(benchmark::State& state)
{
    pixman_region32_t regionA;
    pixman_region32_t regionB;
    UnionOf(&regionA, Scatter(1));
    UnionOf(&regionB, Scatter(2));
    for (auto _ : state) {
        pixman_region32_t region;
        // pixman_region32_intersect writes into an existing region, so the result must be
        // initialised first.
        pixman_region32_init(&region);
        pixman_region32_intersect(&region, &regionA, &regionB);
        benchmark::DoNotOptimize(pixman_region32_extents(&region));
        pixman_region32_fini(&region);
    }
    // The operands serve every iteration and are released once, after the loop.
    pixman_region32_fini(&regionA);
    pixman_region32_fini(&regionB);
}
BENCHMARK(BM_PixmanIntersect100);

}  // namespace
