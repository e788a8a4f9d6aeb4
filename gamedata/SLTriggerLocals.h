#pragma once

#include <cstdint>

#include "lib/containers/tStaticArray.h"

// The fixed arrays of the game data. A trigger's run-time locals (never
// stored, zeroed before every run of its actions): 8 integers, 12 booleans
// held as 32-bit 0 or 1, 4 signed characters (read back sign-extended). The
// default cursors and default hot spots keep their three object IDs in an
// array of three.
constexpr ULONG ulLOCAL_INTEGERS = 8;
constexpr ULONG ulLOCAL_BOOLEANS = 12;
constexpr ULONG ulLOCAL_CHARACTERS = 4;
constexpr ULONG ulOBJECT_ID_SLOTS = 3;

using SLLocalIntegersCLASS = tStaticArray<LONG, ulLOCAL_INTEGERS>;
using SLLocalBooleansCLASS = tStaticArray<LONG, ulLOCAL_BOOLEANS>;
using SLLocalCharactersCLASS = tStaticArray<std::int8_t, ulLOCAL_CHARACTERS>;
using SLObjectIdTripleCLASS = tStaticArray<LONG, ulOBJECT_ID_SLOTS>;

extern template class tStaticArray<LONG, 8>;
extern template class tStaticArray<LONG, 12>;
extern template class tStaticArray<std::int8_t, 4>;
extern template class tStaticArray<LONG, 3>;
