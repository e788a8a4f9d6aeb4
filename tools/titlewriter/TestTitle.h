#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace titlewriter {

// Writes the test title, installed, into the folder (made when missing):
// its two databases, texts, fonts, install marker and the movies copied
// from the movie folder (tools/titlewriter/title-movies.sh makes them). Its
// objects carry the ids of TestTitleIds.h. Answers false with every fault
// in the failures.
[[nodiscard]] bool WriteTestTitle(const std::filesystem::path& folder, const std::filesystem::path& movieFolder,
                                  std::vector<std::string>& failures);

}  // namespace titlewriter
