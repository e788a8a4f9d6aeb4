#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace host::movie {

// Four-character codes as big-endian words: 'vide' is 0x76696465.
constexpr std::uint32_t FourCc(const char (&code)[5])
{
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

// Limits on what the reader accepts from a file. A title's movies have a
// handful of tracks, and each track played opens the file again.
inline constexpr std::uint64_t kMaxMovieBoxBytes = 64ull * 1024 * 1024;  // the whole 'moov' box
inline constexpr std::size_t   kMaxTracks = 64;
inline constexpr std::uint32_t kDefaultTimeScale = 600;   // containers without a movie header
inline constexpr std::uint64_t kUnknownFileSize = ~0ull;  // a stream whose length is not known

// How a text track's samples show, from its first sample description (the
// timed-text form, or the older text form). Colours are 0xAARRGGBB; an
// alpha of 0 draws nothing. The box is in the track's coordinates; all zero
// means the whole track. The defaults stand where a file has no description.
struct TextStyle {
    bool          present = false;          // read from the file
    bool          hidden = false;           // the samples are not shown
    bool          antiAlias = false;        // smooth glyph edges asked for
    bool          fillBox = false;          // the background fills the box, not only the lines
    std::int8_t   horizontal = 1;           // 0 left, 1 centre, -1 right
    std::int8_t   vertical = -1;            // 0 top, 1 centre, -1 bottom
    std::uint32_t background = 0;           // behind the text
    std::uint32_t foreground = 0xFFFFFFFF;  // the text
    std::int16_t  boxTop = 0;
    std::int16_t  boxLeft = 0;
    std::int16_t  boxBottom = 0;
    std::int16_t  boxRight = 0;
    bool          bold = false;
    bool          italic = false;
    std::uint8_t  size = 12;  // em height in pixels, in the track's coordinates
    std::string   fontName;   // empty: the default face
};

// One track's header values, as the file stores them.
struct TrackBoxes {
    std::uint32_t trackId = 0;
    bool          enabled = true;
    std::int16_t  layer = 0;           // smaller is in front
    std::int16_t  volume = 0;          // 8.8 fixed, 0x100 = full
    std::int32_t  width = 0;           // 16.16 fixed
    std::int32_t  height = 0;          // 16.16 fixed
    std::uint64_t duration = 0;        // in the movie's time scale
    std::int64_t  offset = 0;          // leading empty edit, in the movie's time scale
    std::uint32_t mediaTimeScale = 0;  // from the media header
    std::uint64_t mediaDuration = 0;   // in the media time scale
    std::uint32_t handlerSubtype = 0;  // 'vide', 'soun', 'text', 'sbtl', 'tmcd', ...
    std::uint32_t sampleFormat = 0;    // first sample description's format code
    std::uint16_t sampleDepth = 0;     // a video sample description's depth, else 0
    TextStyle     text;                // a text track's display settings
    std::uint32_t sampleSize = 0;      // bytes of every sample, or 0 when each has its own
    std::uint32_t sampleCount = 0;     // samples in the track's media
};

// The movie header and its tracks in file order.
struct MovieBoxes {
    std::uint32_t           timeScale = kDefaultTimeScale;
    std::uint64_t           duration = 0;             // in timeScale
    std::int32_t            preferredRate = 0x10000;  // 16.16 fixed
    std::int16_t            preferredVolume = 0x100;  // 8.8 fixed
    std::vector<TrackBoxes> tracks;
};

// Reads count bytes at pos into buffer; got is how many arrived (fewer at the
// end). FALSE on a read error.
using BoxReadAt = std::function<bool(std::uint64_t pos, void* buffer, std::size_t count, std::size_t& got)>;

// Walks the top-level boxes of a file of fileSize bytes (or kUnknownFileSize), loads the 'moov'
// box and reads it. FALSE with error set (format, field, offset, rule) when
// there is no movie box, a box length is impossible, or a header is short.
// Unknown boxes are skipped by their length.
[[nodiscard]] bool ReadMovieBoxes(const BoxReadAt& readAt, std::uint64_t fileSize, MovieBoxes& boxes,
                                  std::string& error);
// The same over bytes in memory (a whole file).
[[nodiscard]] bool ReadMovieBoxes(std::span<const std::byte> file, MovieBoxes& boxes, std::string& error);

}  // namespace host::movie
