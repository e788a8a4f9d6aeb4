#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace titlewriter {

// Writes the sample title, installed, into the folder (made when missing)
// from the assets in the asset folder (tools/titlewriter/title-movies.sh
// makes them): two nodes, six views with their movies, links, triggers
// and actions of the standard kinds, variables and an interface layout.
// Its objects carry the ids of SampleTitleIds.h. Answers false with every
// fault in the failures.
[[nodiscard]] bool WriteSampleTitle(const std::filesystem::path& folder, const std::filesystem::path& assetFolder,
                                    std::vector<std::string>& failures);

}  // namespace titlewriter
