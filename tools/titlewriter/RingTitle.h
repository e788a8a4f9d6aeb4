#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

namespace titlewriter {

// A title of many views in a ring, larger than the object memory when the
// ring is long: one node with one location (links reach only the views of
// the live location), whose views stand in view points of the size given.
// View i plays the movie i modulo their count of the view movies, and the
// right edge of its letterbox leads to the next view (the last view's to
// the first). Play starts at the first view. The movies are copied from
// the asset folder.
struct RingPlan {
    LONG                     lViews = 0;
    LONG                     lViewsPerPoint = 1;
    std::vector<std::string> viewMovies;
    std::string              startMovie;
};

// The object id of the ring's title.
inline constexpr QuorID kRingTitle = 1000;

// Writes the ring, installed, into the folder (made when missing). Answers
// false with every fault in the failures.
[[nodiscard]] bool WriteRingTitle(const std::filesystem::path& folder, const std::filesystem::path& assetFolder,
                                  const RingPlan& plan, std::vector<std::string>& failures);

}  // namespace titlewriter
