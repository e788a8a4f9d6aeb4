#pragma once

#include <vector>

#include "lib/objectdb/QuorTypes.h"
#include "tools/titlewriter/GameWorldWriter.h"

namespace titlewriter {

// The preferences screen of a title: a layout of a panel and the volume
// sliders' items, one row of positions per slider at the ids given (each
// row left to right, all ids ascending and above every id handed out so
// far), each a small coloured bar at its place and disabled until the
// screen shows it. Answers the layout's id.
QuorID AddPreferenceScreen(GameWorldWriter& world, const std::vector<std::vector<QuorID>>& sliderRows);

}  // namespace titlewriter
