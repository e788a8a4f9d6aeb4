#pragma once

#include "lib/objectdb/QuorTypes.h"

// Object ids of this title that the tools name: the places where a gun
// shot has a reaction movie, and the movies.
namespace toolids {

// The place whose shot plays its own reaction.
inline constexpr QuorID idGUN_PLACE_ALARM = 3825;
inline constexpr QuorID idGUN_MOVIE_ALARM = 19656;
// The places whose shot plays the common reaction.
inline constexpr QuorID arGUN_PLACES_COMMON[] = {303, 4535, 6523, 10611, 10785, 23807};
inline constexpr QuorID idGUN_MOVIE_COMMON = 19654;
// The places whose shot has a reaction only late in the story.
inline constexpr QuorID arGUN_PLACES_LATE[] = {1713, 2572, 2735, 3059};
inline constexpr QuorID idGUN_MOVIE_LATE = 43070;
// The story's progress values and view state at which the late reaction
// plays.
inline constexpr LONG lGUN_LATE_NODE = 12;
inline constexpr LONG lGUN_LATE_NODE_WITH_STATE = 11;
inline constexpr CHAR chGUN_LATE_VIEW_STATE = 'd';

}  // namespace toolids
