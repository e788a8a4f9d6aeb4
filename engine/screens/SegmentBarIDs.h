#pragma once

#include <array>

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the segment bar names.
namespace SegmentBar {

// The segments in bar order.
inline constexpr std::array<QuorID, 31> aidSEGMENTS = {55838, 55840, 55842, 55844, 55846, 55848, 55850, 55852,
                                                       55854, 55856, 55858, 55860, 55862, 55864, 55866, 55868,
                                                       55870, 55874, 55876, 55878, 55880, 55882, 55884, 55886,
                                                       55888, 55890, 55892, 55894, 55896, 55898, 55900};

inline constexpr QuorID idENTRY = 55825;  // takes the keys
inline constexpr QuorID idCARET = 64444;

}  // namespace SegmentBar
