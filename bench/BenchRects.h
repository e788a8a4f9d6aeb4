#pragma once

// The rectangles that the region and rectangle-list benchmarks share, so
// that their cases compare work on the same input.
#include <cstdint>
#include <random>
#include <vector>

#include "lib/core/RectCLASS.h"

namespace benchrects {

constexpr int kRects = 100;

// Rectangles scattered over a 640 x 480 screen, the same in every run.
inline std::vector<RectCLASS> Scatter(std::uint32_t seed)
{
    std::mt19937           random(seed);
    std::vector<RectCLASS> rects;
    for (int i = 0; i < kRects; ++i) {
        const auto left = static_cast<LONG>(random() % 600);
        const auto top = static_cast<LONG>(random() % 440);
        rects.emplace_back(left, top, left + 8 + static_cast<LONG>(random() % 32),
                           top + 8 + static_cast<LONG>(random() % 32));
    }
    return rects;
}

}  // namespace benchrects
