#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "host/WinDefs.h"
#include "host/raster/PixelMap.h"

// Still-image compression of pixel-map areas and the 86-byte image
// description that travels with each compressed image inside a picture.
// Codecs: 'jpeg' (through libjpeg) and 'raw ' (32-bit pixels as stored,
// A R G B per pixel, rows without padding). Any thread, no shared state.

namespace host {

constexpr std::uint32_t FourCc(char a, char b, char c, char d)
{
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(a)) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d));
}
inline constexpr std::uint32_t kCodecJpeg = FourCc('j', 'p', 'e', 'g');
inline constexpr std::uint32_t kCodecRaw = FourCc('r', 'a', 'w', ' ');

// Codec qualities, 0 to 0x3FF.
inline constexpr std::uint32_t kQualityNormal = 0x200;
inline constexpr std::uint32_t kQualityHigh = 0x300;
inline constexpr std::uint32_t kQualityLossless = 0x3FF;

// The image description, big-endian:
//
//   offset  size  field        rule
//   0       4     size         86 or more; the bytes of the description
//   4       4     codec type   'jpeg' or 'raw ' are decoded here
//   8       8     reserved     zero
//   16      2     version
//   18      2     revision
//   20      4     vendor
//   24      4     temporal quality
//   28      4     spatial quality
//   32      2     width        1 or more
//   34      2     height       1 or more
//   36      4     h resolution 16.16 dots per inch
//   40      4     v resolution
//   44      4     data size    bytes of the compressed image
//   48      2     frame count  1
//   50      32    name         Pascal string
//   82      2     depth        bits per pixel of the image
//   84      2     colour table -1: none
inline constexpr std::size_t kImageDescriptionBytes = 86;
inline constexpr std::size_t kImageDescriptionDepthOffset = 82;

struct ImageDescription {
    std::uint32_t codec = 0;
    std::uint32_t quality = 0;
    std::int32_t  width = 0;
    std::int32_t  height = 0;
    std::uint32_t dataSize = 0;
    std::uint32_t depth = 0;
};

std::vector<std::byte> WriteImageDescription(const ImageDescription& description);
// FALSE with a message naming the field when the bytes are not a
// description of a drawable size.
[[nodiscard]] bool ReadImageDescription(std::span<const std::byte> bytes, ImageDescription& description,
                                        std::string& error);

// The largest compressed size of an area of width by height pixels; FALSE
// for an unknown codec or an empty or oversized area.
[[nodiscard]] bool GetMaxCompressionSize(std::int32_t width, std::int32_t height, std::uint32_t codec,
                                         std::uint32_t quality, std::uint64_t& size);

// Compresses the area of source (inside its bounds) into a description and
// data. FALSE for an unknown codec, an area outside the map or a codec fault.
[[nodiscard]] bool CompressImage(const raster::PixelMap& source, const RECT& area, std::uint32_t codec,
                                 std::uint32_t quality, std::vector<std::byte>& description,
                                 std::vector<std::byte>& data);

enum class DecompressResult {
    Ok,
    Unsupported,  // a codec not decoded here
    Malformed,    // the data does not match the description
};
// Receives the rows of a decoded image, top to bottom: the row number and
// width colours (0xAARRGGBB).
using ImageRowSink = std::function<void(std::int32_t y, std::span<const std::uint32_t> row)>;
// Decodes a compressed image row by row into sink. Malformed when the data
// does not match the description before any row is given; a fault found
// later stops the rows there. Never reads past data.
DecompressResult DecompressImage(const ImageDescription& description, std::span<const std::byte> data,
                                 const ImageRowSink& sink, std::string& error);

}  // namespace host
