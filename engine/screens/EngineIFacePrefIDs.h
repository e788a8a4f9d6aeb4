#pragma once

#include <array>

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the preferences screen names.

// The beep played whenever an option changes.
inline constexpr QuorID idPREF_BEEP_ASSET = 67518;

// The items of the four volume sliders, one row per slider (dialog, music,
// effect, game), positions 0 to 9 from left to right.
inline constexpr std::array<std::array<QuorID, 10>, 4> aidPREF_SLIDER_ITEMS = {{
    {60190, 60192, 60196, 60198, 60200, 60202, 60204, 60206, 60208, 60210},
    {60212, 60214, 60216, 60218, 60220, 60222, 60224, 60226, 60228, 60230},
    {60232, 60234, 60236, 60238, 60240, 60242, 60244, 60246, 60248, 60250},
    {60252, 60254, 60256, 60258, 60260, 60262, 60264, 60266, 60268, 60270},
}};
