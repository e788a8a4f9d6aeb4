/*
 * Compresses a rectangle of a pixel map to JPEG or raw 32-bit data with a big-endian image
 * description, and turns such data back into rows of colours. CompressImage takes the codec's size
 * limit from GetMaxCompressionSize, encodes, and writes the description last because it holds the
 * finished data's size. For reading, ReadImageDescription supplies the description by which
 * DecompressImage picks a decoder, and rows go to the caller's sink one at a time. JPEG faults
 * leave libjpeg by a long jump, so the buffers belong to the callers of the two codec functions.
 */
#include "host/quickdraw/ImageCompression.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "host/ByteReader.h"
#include "host/ByteWriter.h"

namespace host {
namespace {

// Each side of a compressed image fits the description's 16-bit fields; the
// total is capped so that a description cannot ask for absurd memory.
constexpr std::int32_t  kMaxImageSide = 32767;
// 4096 x 4096 is exactly the limit and passes; 32767 x 512 passes too, while 32767 x 513 does not.
// At this limit the largest size GetMaxCompressionSize answers is about 100 million bytes, which
// fits the description's 32-bit data size.
constexpr std::uint64_t kMaxImagePixels = 1ull << 24;

bool SizeIsDrawable(std::int64_t width, std::int64_t height)
{
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           static_cast<std::uint64_t>(width * height) <= kMaxImagePixels;
}

// The JPEG quality of a codec quality: 0 → 10, 0x100 → 50, 0x200 → 75,
// 0x300 → 90, 0x3FF → 100, straight lines between.
int JpegQuality(std::uint32_t quality)
{
    constexpr int       kPoints[] = {10, 50, 75, 90, 100};
    const std::uint32_t q = quality > kQualityLossless ? kQualityLossless : quality;
    // The high bits choose the segment and the low eight the place in it. Quality 0x180 gives step
    // 1 and frac 128, so 50 + 25 * 128 / 256 = 62.
    const std::uint32_t step = q >> 8;
    const std::uint32_t frac = q & 0xFFu;
    // The last segment ends at 0x3FF, not 0x400, so it is divided by 255: frac 255 then reaches
    // 100 exactly.
    const int           span = step == 3 ? 0xFF : 0x100;
    return kPoints[step] + (kPoints[step + 1] - kPoints[step]) * static_cast<int>(frac) / span;
}

// libjpeg reports faults through its error manager; the handler jumps back
// to the call that set the buffer, which then destroys the codec. Messages
// are dropped: the caller reports the fault.
struct JpegContext {
    // Must stay the first member: OnJpegError gets only a pointer to this manager and casts it to
    // the whole context.
    jpeg_error_mgr errors{};
    std::jmp_buf   jump{};
    unsigned char* buffer = nullptr;  // compressed output, owned by libjpeg's allocator
    unsigned long  size = 0;
};

// libjpeg requires that error_exit does not return. The jump makes the setjmp in CompressJpeg or
// DecompressJpeg answer 1, which leads to its clean-up branch.
[[noreturn]] void OnJpegError(j_common_ptr info)
{
    auto* context = reinterpret_cast<JpegContext*>(info->err);
    std::longjmp(context->jump, 1);
}
void OnJpegMessage(j_common_ptr) {}

void InstallErrors(JpegContext& context)
{
    // Fills in the whole manager, so the two handlers below have to be set after it.
    jpeg_std_error(&context.errors);
    context.errors.error_exit = OnJpegError;
    context.errors.output_message = OnJpegMessage;
}

// Compresses rgb (width × height × 3 bytes, rows top down); FALSE on a codec
// fault. No object with a destructor lives between setjmp and longjmp.
bool CompressJpeg(const std::uint8_t* rgb, std::int32_t width, std::int32_t height, int quality, JpegContext& context)
{
    jpeg_compress_struct info{};
    info.err = &context.errors;
    // Set before the codec is created, since creation itself can fail. The zeroed info lets the
    // destroy call cope with a codec that was never set up.
    if (setjmp(context.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // With a null buffer and size 0 the library allocates the output itself and enlarges it as
    // needed. The pointer lives in the caller's context, so it outlasts this function and
    // CompressImage can free it.
    jpeg_mem_dest(&info, &context.buffer, &context.size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; they also set a
    // quality, so ours follows.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes rows as non-const but only reads them here. Row 2 of an image 10 pixels
        // wide starts at byte 60. Writing a row advances next_scanline, which ends the loop.
        JSAMPROW row = const_cast<std::uint8_t*>(rgb) + static_cast<std::size_t>(info.next_scanline) * width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// Decodes row by row into sink; FALSE on a codec fault or when the
// stream's size differs from the description's. Rows come as colours: the
// library writes each pixel's bytes in the order that makes one native
// 0xAARRGGBB word. No object with a destructor lives between setjmp and
// longjmp.
bool DecompressJpeg(std::span<const std::byte> data, std::int32_t width, std::int32_t height,
                    const ImageRowSink& sink, std::uint32_t* line, JpegContext& context)
{
    jpeg_decompress_struct info{};
    info.err = &context.errors;
    if (setjmp(context.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()));
    // Checked before decoding starts, because line holds exactly width pixels and a wider stream
    // would write past it.
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width != static_cast<JDIMENSION>(width) ||
        info.image_height != static_cast<JDIMENSION>(height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&info);
    const std::span<const std::uint32_t> row(line, static_cast<std::size_t>(width));
    while (info.output_scanline < info.output_height) {
        const auto y = static_cast<std::int32_t>(info.output_scanline);
        JSAMPROW   out = reinterpret_cast<JSAMPROW>(line);
        // Stopping early does not count as success: jpeg_finish_decompress raises an error when
        // rows are still owed, and that jumps back to the failure branch.
        if (jpeg_read_scanlines(&info, &out, 1) != 1)
            break;
        // Rows are handed on as they are decoded, so the sink may have received some before a
        // later fault makes the result false.
        sink(y, row);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::vector<std::byte> WriteImageDescription(const ImageDescription& d)
{
    // Starts zeroed, so a field not written below reads as 0.
    std::vector<std::byte> out(kImageDescriptionBytes, std::byte{0});
    PutBE<std::uint32_t>(out, 0, kImageDescriptionBytes);
    PutBE<std::uint32_t>(out, 4, d.codec);
    PutBE<std::uint32_t>(out, 24, d.quality);  // temporal quality
    PutBE<std::uint32_t>(out, 28, d.quality);  // spatial quality
    PutBE(out, 32, static_cast<std::uint16_t>(d.width));
    PutBE(out, 34, static_cast<std::uint16_t>(d.height));
    PutBE<std::uint32_t>(out, 36, 0x00480000u);  // 72 dpi
    PutBE<std::uint32_t>(out, 40, 0x00480000u);
    PutBE<std::uint32_t>(out, 44, d.dataSize);
    PutBE<std::uint16_t>(out, 48, 1);
    PutBE(out, kImageDescriptionDepthOffset, static_cast<std::uint16_t>(d.depth));
    PutBE<std::uint16_t>(out, 84, 0xFFFFu);
    return out;
}

// Takes the description at the start of bytes, which may be followed by more data. The quality
// fields are not read, so d.quality keeps its earlier value. d is filled before the size check, so
// after a false result it may already hold the rejected values.
bool ReadImageDescription(std::span<const std::byte> bytes, ImageDescription& d, std::string& error)
{
    ByteReader    reader(bytes);
    std::uint16_t hi = 0, lo = 0, width = 0, height = 0, depth = 0;
    if (!reader.U16BE(hi) || !reader.U16BE(lo)) {
        error = FormatError("PICT", "image description", 0, static_cast<std::int64_t>(bytes.size()),
                            "needs 86 bytes");
        return false;
    }
    // The 32-bit fields are put together from two big-endian halves: 0x0000 and 0x0056 make 86.
    const std::uint32_t size = (static_cast<std::uint32_t>(hi) << 16) | lo;
    if (size < kImageDescriptionBytes || size > bytes.size()) {
        error = FormatError("PICT", "image description size", 0, size, "86 to the bytes that remain");
        return false;
    }
    std::uint16_t a = 0, b = 0, c = 0, e = 0;
    // The reads run in field order, with a seek over each stretch that is not needed: codec at 4,
    // width and height at 32, data size at 44, then depth.
    const bool    read = reader.U16BE(a) && reader.U16BE(b) && reader.Seek(32) && reader.U16BE(width) &&
                      reader.U16BE(height) && reader.Seek(44) && reader.U16BE(c) && reader.U16BE(e) &&
                      reader.Seek(kImageDescriptionDepthOffset) && reader.U16BE(depth);
    if (!read)
        return false;  // unreachable: size ≥ 86 was checked
    d.codec = (static_cast<std::uint32_t>(a) << 16) | b;
    d.width = width;
    d.height = height;
    d.dataSize = (static_cast<std::uint32_t>(c) << 16) | e;
    d.depth = depth;
    if (!SizeIsDrawable(width, height)) {
        error = FormatError("PICT", "image width", 32, width, "both sides 1 to 32767, at most 2^24 pixels");
        return false;
    }
    return true;
}

bool GetMaxCompressionSize(std::int32_t width, std::int32_t height, std::uint32_t codec, std::uint32_t,
                           std::uint64_t& size)
{
    // Zeroed first, so a refused size or codec leaves 0 rather than an old value.
    size = 0;
    if (!SizeIsDrawable(width, height))
        return false;
    const auto pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (codec == kCodecRaw)
        size = pixels * 4;
    else if (codec == kCodecJpeg)
        size = pixels * 6 + 4096;  // worst case of baseline coding, with the headers
    else
        return false;
    return true;
}

bool CompressImage(const raster::PixelMap& source, const RECT& area, std::uint32_t codec, std::uint32_t quality,
                   std::vector<std::byte>& description, std::vector<std::byte>& data)
{
    // Cleared before the checks, so a false result leaves both outputs empty.
    description.clear();
    data.clear();
    const std::int32_t width = area.right - area.left;
    const std::int32_t height = area.bottom - area.top;
    std::uint64_t      maxSize = 0;
    // The size call also refuses unknown codecs, which is why the branch after raw can assume
    // JPEG. The area has to lie wholly inside the source; it is not clipped.
    if (source.IsEmpty() || !GetMaxCompressionSize(width, height, codec, quality, maxSize) || area.left < 0 ||
        area.top < 0 || area.right > source.Width() || area.bottom > source.Height())
        return false;
    ImageDescription d;
    d.codec = codec;
    d.quality = quality;
    d.width = width;
    d.height = height;
    if (codec == kCodecRaw) {
        d.depth = 32;
        // For raw data the limit is the exact size, so the loop fills every byte.
        data.resize(static_cast<std::size_t>(maxSize));
        std::size_t at = 0;
        for (std::int32_t y = area.top; y < area.bottom; ++y)
            for (std::int32_t x = area.left; x < area.right; ++x) {
                const raster::Argb c = source.Decode(source.RawAt(x, y));
                // Alpha is written as opaque whatever the source pixel holds; red, green and blue
                // follow.
                data[at++] = std::byte{0xFF};
                data[at++] = static_cast<std::byte>(raster::RedOf(c));
                data[at++] = static_cast<std::byte>(raster::GreenOf(c));
                data[at++] = static_cast<std::byte>(raster::BlueOf(c));
            }
    } else {
        d.depth = 24;
        // Allocated here rather than in CompressJpeg, so that a long jump does not skip its
        // destructor.
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
        std::size_t               at = 0;
        for (std::int32_t y = area.top; y < area.bottom; ++y)
            for (std::int32_t x = area.left; x < area.right; ++x) {
                const raster::Argb c = source.Decode(source.RawAt(x, y));
                rgb[at++] = static_cast<std::uint8_t>(raster::RedOf(c));
                rgb[at++] = static_cast<std::uint8_t>(raster::GreenOf(c));
                rgb[at++] = static_cast<std::uint8_t>(raster::BlueOf(c));
            }
        JpegContext context;
        InstallErrors(context);
        const bool done = CompressJpeg(rgb.data(), width, height, JpegQuality(quality), context);
        // A codec fault, a missing buffer and a result over the limit all leave data empty, and
        // the test after the free turns that into false.
        if (done && context.buffer != nullptr && context.size <= maxSize) {
            const auto* bytes = reinterpret_cast<const std::byte*>(context.buffer);
            data.assign(bytes, bytes + context.size);
        }
        std::free(context.buffer);  // NOLINT(cppcoreguidelines-no-malloc): libjpeg allocated it with malloc
        if (data.empty())
            return false;
    }
    d.dataSize = static_cast<std::uint32_t>(data.size());
    description = WriteImageDescription(d);
    return true;
}

DecompressResult DecompressImage(const ImageDescription& d, std::span<const std::byte> data, const ImageRowSink& sink,
                                 std::string& error)
{
    if (!SizeIsDrawable(d.width, d.height)) {
        error = FormatError("PICT", "image width", 32, d.width, "both sides 1 to 32767, at most 2^24 pixels");
        return DecompressResult::Malformed;
    }
    const auto                 width = static_cast<std::size_t>(d.width);
    // One row buffer serves the whole image and is overwritten for each row, so a sink must copy
    // whatever it wants to keep.
    std::vector<std::uint32_t> line(width);
    if (d.codec == kCodecRaw) {
        // Counts whole rows by division. At 3 x 2 pixels, 24 bytes give 24 / 4 / 3 = 2 rows and
        // pass, while 23 give 1 and fail. The size check above rules out a zero width. Bytes
        // beyond the last row are ignored, and d.dataSize is not consulted.
        if (d.depth != 32 || data.size() / 4 / width < static_cast<std::size_t>(d.height)) {
            error = FormatError("PICT", "raw image bytes", 44, static_cast<std::int64_t>(data.size()),
                                "32-bit pixels, 4 bytes each");
            return DecompressResult::Malformed;
        }
        for (std::int32_t y = 0; y < d.height; ++y) {
            const std::span<const std::byte> bytes = data.subspan(static_cast<std::size_t>(y) * width * 4, width * 4);
            for (std::size_t x = 0; x < width; ++x)
                line[x] = raster::MakeArgb(std::to_integer<std::uint32_t>(bytes[x * 4]),
                                           std::to_integer<std::uint32_t>(bytes[x * 4 + 1]),
                                           std::to_integer<std::uint32_t>(bytes[x * 4 + 2]),
                                           std::to_integer<std::uint32_t>(bytes[x * 4 + 3]));
            sink(y, line);
        }
        return DecompressResult::Ok;
    }
    if (d.codec != kCodecJpeg) {
        error = FormatError("PICT", "codec", 4, d.codec, "only 'jpeg' and 'raw ' images are drawn");
        return DecompressResult::Unsupported;
    }
    JpegContext context;
    InstallErrors(context);
    // Malformed can follow after rows have already reached the sink, so the caller must not take
    // their arrival as success.
    if (!DecompressJpeg(data, d.width, d.height, sink, line.data(), context)) {
        error = FormatError("PICT", "JPEG data size", 44, static_cast<std::int64_t>(data.size()),
                            "a JPEG stream of the described size");
        return DecompressResult::Malformed;
    }
    return DecompressResult::Ok;
}

}  // namespace host
