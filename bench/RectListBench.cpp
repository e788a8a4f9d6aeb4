// The rectangle lists' band sweep over 100 rectangles, and the union and
// intersection of two lists of 100 brought to bands. The rectangles are
// those of the region cases (BM_PixmanUnion100, BM_PixmanIntersect100 in
// RegionBench.cpp), which give pixman's cost for the same areas.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/BenchRects.h"
#include "lib/imaging/RectListCLASS.h"

namespace {

RectListCLASS ListOf(std::uint32_t seed)
{
    RectListCLASS list;
    for (const RectCLASS& rc : benchrects::Scatter(seed))
        list.Insert(rc);
    return list;
}

void BM_RectListMakeIdeal100(benchmark::State& state)
{
    const RectListCLASS rects = ListOf(1);
    for (auto _ : state) {
        RectListCLASS list(rects);
        list.MakeIdeal();
        benchmark::DoNotOptimize(list.GetCount());
    }
}
BENCHMARK(BM_RectListMakeIdeal100);

// Two lists of 100 combined by op, then brought to bands.
template <typename Op>
void TwoListsToBands(benchmark::State& state, Op op)
{
    const RectListCLASS rectsA = ListOf(1);
    const RectListCLASS rectsB = ListOf(2);
    for (auto _ : state) {
        RectListCLASS list = op(rectsA, rectsB);
        list.MakeIdeal();
        benchmark::DoNotOptimize(list.GetCount());
    }
}

void BM_RectListUnion100(benchmark::State& state)
{
    TwoListsToBands(state, [](const RectListCLASS& a, const RectListCLASS& b) { return a | b; });
}
BENCHMARK(BM_RectListUnion100);

void BM_RectListIntersect100(benchmark::State& state)
{
    TwoListsToBands(state, [](const RectListCLASS& a, const RectListCLASS& b) { return a & b; });
}
BENCHMARK(BM_RectListIntersect100);

}  // namespace
