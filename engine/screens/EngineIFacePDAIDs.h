#pragma once

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the PDA names.

// The item whose asset list holds the address cards, and the item that
// shows the current card.
inline constexpr QuorID idPDA_ADDRESS_LIST = 45307;
inline constexpr QuorID idPDA_CARD = 35320;
// The two cards the game data enables and disables.
inline constexpr QuorID idPDA_CARD_EXTRA_1 = 42906;
inline constexpr QuorID idPDA_CARD_EXTRA_2 = 42908;
// The story variable node 3's rule also reads.
inline constexpr QuorID idPDA_VAR_NODE3_GATE = 5122;
