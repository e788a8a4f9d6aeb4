#pragma once

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the interaction's code names.

// Moving hot spots.
//
// The cursor shown over blocks 441, 451 and 463, whatever is in hand.
inline constexpr QuorID idHOTSPOT_FIXED_CURSOR = 17492;
// The view a reaction that switched off every movie of the view goes to.
inline constexpr QuorID idHOTSPOT_SWITCH_VIEW = 8138;
// The clip that follows reactions 4 and 5 when they switched off every
// movie of the view.
inline constexpr QuorID idHOTSPOT_SWITCH_CLIP = 38448;
// The interface layouts reaction 3 and reaction 27 pick one of.
inline constexpr QuorID aidHOTSPOT_LAYOUTS_3[] = {84686, 84695, 84704, 84713, 84722};
inline constexpr QuorID aidHOTSPOT_LAYOUTS_27[] = {62847, 62849};
