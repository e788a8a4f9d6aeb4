#pragma once

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the journal screen names: the
// left and right page, and the item whose enabled text assets are the
// entries.
inline constexpr QuorID nidJOURNAL_LEFT_PAGE = 46370;
inline constexpr QuorID nidJOURNAL_RIGHT_PAGE = 46371;
inline constexpr QuorID ulJournalAssetList = 49422;
