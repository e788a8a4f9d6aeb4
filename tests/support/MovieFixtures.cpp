/*
 * Joins a fixture's name to the SKYLOOM_MOVIE_FIXTURES folder, without checking that the file
 * exists.
 */
#include "tests/support/MovieFixtures.h"

#include <string>

namespace testsupport {

std::filesystem::path MovieFixture(std::string_view name)
{
    return std::filesystem::path(SKYLOOM_MOVIE_FIXTURES) / std::string(name);
}

}  // namespace testsupport
