#pragma once

#include "lib/objectdb/QuorTypes.h"

// Object ids of this title's game data that the viewing tools name.
namespace EngineSelViewIDs {

// How putting the binoculars away restores the view's movie, by the value
// of the special-view variable: the view's movie is swapped to the asset,
// or (bPlayAsset) the play asset of idOld is swapped for the asset.
struct SpecialViewSwap {
    LONG    lValue;
    Boolean bPlayAsset;
    QuorID  idOld;
    QuorID  idNew;
};

inline constexpr SpecialViewSwap kSPECIAL_VIEW_SWAPS[] = {
    {19684, FALSE, 0, 19684},
    {70712, FALSE, 0, 19684},
    {19688, FALSE, 0, 19688},
    {70710, FALSE, 0, 19688},
    {19692, FALSE, 0, 19692},
    {71914, FALSE, 0, 19692},
    {7878, FALSE, 0, 7879},
    {7879, FALSE, 0, 7879},
    {23486, TRUE, 70706, 23486},
    {70706, TRUE, 70706, 23486},
};

// The special-view value at which the binoculars work on no rectangle.
inline constexpr LONG lSPECIAL_VIEW_NO_RECT = 7878;

}  // namespace EngineSelViewIDs
