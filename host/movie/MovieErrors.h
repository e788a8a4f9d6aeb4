#pragma once

#include <cstdint>
#include <string>

namespace host::movie {

// Result codes of the movie service, in the numbering the movie wrapper's
// error texts use: 0 is success, HTTP and RTSP statuses are themselves,
// socket failures use the classic socket numbers, the rest are negative.
namespace err {
inline constexpr std::int32_t kNone = 0;
inline constexpr std::int32_t kBadRequest = 400;
inline constexpr std::int32_t kUnauthorized = 401;
inline constexpr std::int32_t kForbidden = 403;
inline constexpr std::int32_t kNotFound = 404;
inline constexpr std::int32_t kServerError = 500;
inline constexpr std::int32_t kTimeout = -5408;
inline constexpr std::int32_t kConnectTimeout = 10060;
inline constexpr std::int32_t kConnectionRefused = 10061;
inline constexpr std::int32_t kNoRoute = 10065;
inline constexpr std::int32_t kHostNotFound = 11001;
inline constexpr std::int32_t kLostConnection = -3285;  // a stream that ends early
inline constexpr std::int32_t kNotEnoughData = -2049;
inline constexpr std::int32_t kNoMovie = -2048;      // anything else, a missing file included
inline constexpr std::int32_t kNoHandler = -2003;    // no decoder for a track
inline constexpr std::int32_t kCorrupt = -2002;      // not a movie, or a damaged one
inline constexpr std::int32_t kUnsupported = -5405;  // a refused scheme or track kind
}  // namespace err

// When a library error happened: a timeout while connecting is reported
// apart from one while reading.
enum class ErrorPhase { Connect,
                        Read };

// Where the movie comes from: a file's failures are its own (a damaged
// movie), an address's may be the network's.
enum class ErrorSource { File,
                         Address };

// Maps a demuxer or decoder error (a negative library code) to a result
// code. For a file every failure but a missing decoder is a corrupted movie;
// the network's codes are an address's only.
std::int32_t MapAvError(int avError, ErrorPhase phase, ErrorSource source);

// Maps a failed name look-up (a getaddrinfo result) to a result code.
std::int32_t MapResolveError(int gaiError);

// The library's own wording of an error, for the streaming error string;
// empty when it has none.
std::string AvErrorText(int avError);

}  // namespace host::movie
