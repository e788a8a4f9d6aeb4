#pragma once

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the Bible screen names: the
// left and right page, the back and forward arrow, and the item whose
// enabled text assets are the pages.
inline constexpr QuorID nidBIBLE_LEFT_PAGE = 80868;
inline constexpr QuorID nidBIBLE_RIGHT_PAGE = 80869;
inline constexpr QuorID nidBIBLE_BACK_ARROW = 80870;
inline constexpr QuorID nidBIBLE_FORWARD_ARROW = 80871;
inline constexpr QuorID nidBibleAssetList = 80907;
