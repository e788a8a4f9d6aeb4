#pragma once

#include <cstdint>

#include "host/Windowing.h"

namespace host {

// The program's own cursor art, drawn here by the project, found by the
// resource numbers the program loads: 129 the crosshair, 132 the gunsight.
// Null for any other number.
const CursorShape* FindCursorArt(std::uint32_t id);

}  // namespace host
