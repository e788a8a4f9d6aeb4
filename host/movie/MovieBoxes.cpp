#include "host/movie/MovieBoxes.h"

namespace host::movie {

bool ReadMovieBoxes(const BoxReadAt& /*readAt*/, std::uint64_t /*fileSize*/, MovieBoxes& /*boxes*/, std::string& error)
{
    error = "movie boxes: not read yet";
    return false;
}

bool ReadMovieBoxes(std::span<const std::byte> /*file*/, MovieBoxes& /*boxes*/, std::string& error)
{
    error = "movie boxes: not read yet";
    return false;
}

}  // namespace host::movie
