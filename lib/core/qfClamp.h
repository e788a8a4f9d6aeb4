#pragma once

#include "lib/core/MediaTimeCLASS.h"
#include "lib/core/Types.h"

// Holds a value inside [low, high]: low when the value is below low,
// otherwise the smaller of the value and high (so a range whose high is below
// its low answers high for values at or above low).
constexpr LONG qfClamp(LONG v, LONG lLow, LONG lHigh)
{
    return v < lLow ? lLow : (v < lHigh ? v : lHigh);
}

constexpr ULONG qfClamp(ULONG v, ULONG ulLow, ULONG ulHigh)
{
    return v < ulLow ? ulLow : (v < ulHigh ? v : ulHigh);
}

// The media-time form keeps sought times inside a selection; the comparisons
// are those of MediaTimeCLASS, across time scales. The answer is one of the
// three arguments, in its own time scale.
MediaTimeCLASS qfClamp(MediaTimeCLASS mtValue, MediaTimeCLASS mtLow, MediaTimeCLASS mtHigh);
