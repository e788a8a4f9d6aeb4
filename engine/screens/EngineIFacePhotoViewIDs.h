#pragma once

#include "lib/objectdb/QuorTypes.h"

// Object ids of this title's game data that the photo viewer names.
namespace EngineIFacePhotoViewIDs {

// The interface items that place the thumbnails, in place order: 4 rows of
// 5, places 0 to 4 the first row.
inline constexpr QuorID kTHUMBNAIL_PLACES[20] = {51376, 51378, 51379, 51377, 51380, 51381, 51384,
                                                 51385, 51386, 51387, 51382, 51388, 51389, 51390,
                                                 51391, 51383, 51392, 51393, 51394, 51395};
// The enlarged photo's place.
inline constexpr QuorID idENLARGED_PLACE = 51396;
// The item of the layout shown when the storage is full.
inline constexpr QuorID idSTORAGE_FULL = 67505;
// Shown while no photo waits in the camera / while some do.
inline constexpr QuorID idCAMERA_EMPTY = 70853;
inline constexpr QuorID idCAMERA_WAITING = 51397;
// Shown while no photo is enlarged / while one is.
inline constexpr QuorID idNOT_ENLARGED = 70855;
inline constexpr QuorID idENLARGED = 51398;

}  // namespace EngineIFacePhotoViewIDs
