#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace host::movie {

class MovieEdit;

namespace err {
inline constexpr std::int32_t kWriteFailed = -2015;  // the movie file could not be written
}  // namespace err

// The codec a video track is written with when its cuts do not fall on
// key frames: motion JPEG, every frame a key frame, so that the file it
// makes can be cut anywhere and copied again.
inline constexpr const char* kReencodeCodec = "mjpeg";

// Writes what an edit plays, its playable video and sound tracks, as a
// self-contained movie file (the movie container, the edit's time scale)
// at a host path. A video track whose segments all start on a key frame of
// sources alike in codec and size is copied sample for sample; any other
// is decoded and encoded again with kReencodeCodec. Sound is written as
// 16-bit PCM at its first source's rate and channels. The file is written
// under a temporary name beside the target and renamed over it only once
// whole, so a failure leaves the target as it was. Answers 0, or an error
// code with text naming what failed.
[[nodiscard]] std::int32_t WriteMovieFile(MovieEdit& edit, const std::filesystem::path& path, std::string& text);

}  // namespace host::movie
