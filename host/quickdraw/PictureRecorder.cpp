/*
 * Writes a version 2 picture as one growing big-endian byte buffer. The constructor lays down the
 * header and a first clip; after that each drawing method starts with Op, which keeps opcodes on
 * even offsets, and appends its operands through U16, U32, Rect and Bytes. m_clip shadows the clip
 * record written last, so that DrawPicture can put it back after splicing in foreign opcodes.
 * Close writes the end opcode, fills in the size word left at offset 0 and moves the buffer out,
 * so it has to be the last call.
 */
#include "host/quickdraw/PictureRecorder.h"

#include "host/ByteWriter.h"
#include "host/quickdraw/PictureDraw.h"

namespace host {
namespace {

constexpr std::uint32_t kDpi72 = 0x00480000u;  // 72.0 in 16.16

}  // namespace

PictureRecorder::PictureRecorder(const RECT& frame)
{
    U16(0);  // size, set on closing
    Rect(frame);
    Op(0x0011);
    U16(0x02FF);
    Op(0x0C00);  // extended header: version -2, resolution, source rectangle
    U16(0xFFFE);
    U16(0);
    U32(kDpi72);
    U32(kDpi72);
    Rect(frame);
    U32(0);
    Op(0x001E);  // default highlight
    Op(0x0001);  // clip to the frame
    // The clip record is a size word of 10 and the 8-byte rectangle; the 10 bytes just written are
    // copied, so that m_clip holds a valid record from the start.
    const std::size_t clipAt = m_bytes.size();
    U16(10);
    Rect(frame);
    m_clip.assign(m_bytes.begin() + static_cast<std::ptrdiff_t>(clipAt), m_bytes.end());
}

void PictureRecorder::ForeColor(std::uint32_t standardColour)
{
    Op(0x000E);
    U32(standardColour);
}

void PictureRecorder::RgbForeColor(raster::Argb colour)
{
    Op(0x001A);
    U16(raster::RedOf(colour) << 8);
    U16(raster::GreenOf(colour) << 8);
    U16(raster::BlueOf(colour) << 8);
}

void PictureRecorder::RgbBackColor(raster::Argb colour)
{
    Op(0x001B);
    U16(raster::RedOf(colour) << 8);
    U16(raster::GreenOf(colour) << 8);
    U16(raster::BlueOf(colour) << 8);
}

void PictureRecorder::PenMode(std::uint16_t mode)
{
    Op(0x0008);
    U16(mode);
}

void PictureRecorder::PenPat(const std::array<std::uint8_t, 8>& pattern)
{
    Op(0x0009);
    for (std::uint8_t b : pattern)
        m_bytes.push_back(static_cast<std::byte>(b));
}

bool PictureRecorder::ClipRegion(const Region& clip)
{
    // Encoded into a local first: a region that does not fit leaves both the stream and m_clip as
    // they were.
    std::vector<std::byte> record;
    if (!EncodeQdRegion(clip, record))
        return false;
    Op(0x0001);
    Bytes(record);
    m_clip = std::move(record);
    return true;
}

void PictureRecorder::PaintRect(const RECT& rect)
{
    Op(0x0031);
    Rect(rect);
}

void PictureRecorder::EraseRect(const RECT& rect)
{
    Op(0x0032);
    Rect(rect);
}

// Direct pixels: 32 bits in 3 components, each row packed per component
// (red, green, blue planes) unless rows are shorter than 8 bytes.
bool PictureRecorder::DirectBits(const raster::PixelMap& map, const RECT& area, const RECT& dst)
{
    const std::int32_t width = area.right - area.left;
    const std::int32_t height = area.bottom - area.top;
    // All checks stand before the first Op, so a refusal leaves no half-written opcode. Width 4095
    // gives 16380 row bytes and passes; 4096 gives 16384, more than the 14-bit field holds. The
    // cast is reached only with a positive width.
    if (map.IsEmpty() || width < 1 || height < 1 || area.left < 0 || area.top < 0 || area.right > map.Width() ||
        area.bottom > map.Height() || static_cast<std::uint32_t>(width) * 4 > kMaxPictureRowBytes)
        return false;
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(width) * 4;
    Op(0x009A);
    U32(0x000000FF);  // base address
    // The top bit marks a pixel map rather than a bitmap; the check above keeps rowBytes clear of
    // it.
    U16(0x8000u | rowBytes);
    Rect(RECT{0, 0, width, height});
    U16(0);  // version
    U16(4);  // pack type: PackBits per component
    U32(0);  // pack size
    U32(kDpi72);
    U32(kDpi72);
    U16(16);  // direct pixels
    U16(32);
    U16(3);
    U16(8);
    U32(0);  // plane bytes
    U32(0);  // table
    U32(0);  // reserved
    Rect(RECT{0, 0, width, height});
    Rect(dst);
    U16(0);  // copy
    // Sized for four bytes a pixel, but a packed row uses only the first three planes. With width
    // 3 the reds are at 0 to 2, the greens at 3 to 5 and the blues at 6 to 8.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const raster::Argb c = map.Decode(map.RawAt(area.left + x, area.top + y));
            // True only for width 1, whose 4-byte row is stored unpacked as a zero byte, red,
            // green, blue, with no length before it.
            if (rowBytes < 8) {
                row[x * 4] = 0;
                row[x * 4 + 1] = static_cast<std::uint8_t>(raster::RedOf(c));
                row[x * 4 + 2] = static_cast<std::uint8_t>(raster::GreenOf(c));
                row[x * 4 + 3] = static_cast<std::uint8_t>(raster::BlueOf(c));
            } else {
                row[x] = static_cast<std::uint8_t>(raster::RedOf(c));
                row[width + x] = static_cast<std::uint8_t>(raster::GreenOf(c));
                row[2 * width + x] = static_cast<std::uint8_t>(raster::BlueOf(c));
            }
        }
        if (rowBytes < 8) {
            for (std::uint8_t b : row)
                m_bytes.push_back(static_cast<std::byte>(b));
            continue;
        }
        std::vector<std::byte> packed;
        PackBits(std::span<const std::uint8_t>(row.data(), static_cast<std::size_t>(width) * 3), packed);
        // The reader derives the size of this length field from the row bytes alone, so the limit
        // must stay 250: width 62 (248) takes one byte, width 63 (252) takes two.
        if (rowBytes > 250)
            U16(static_cast<std::uint32_t>(packed.size()));
        else
            m_bytes.push_back(static_cast<std::byte>(packed.size()));
        Bytes(packed);
    }
    return true;
}

bool PictureRecorder::DrawPicture(std::span<const std::byte> picture, const RECT& dst)
{
    PictureResult check;
    RECT          frame{};
    // A dry run without a target checks the whole picture before anything is recorded, and
    // supplies the version and the end offset used below.
    if (!host::DrawPicture(picture, nullptr, dst, nullptr, check) || !ReadPictureFrame(picture, frame))
        return false;
    if (check.version2 && frame.left == dst.left && frame.top == dst.top && frame.right == dst.right &&
        frame.bottom == dst.bottom) {
        // Same place and size: the opcodes between its header and its end
        // draw the same here. Both start at even offsets, so alignment holds.
        std::size_t begin = kPictureHeaderBytes + 4;  // after the version opcode
        // The extended header is the 2-byte opcode and 24 bytes of data. It is skipped because the
        // constructor has already written one for this picture.
        if (begin + 2 <= check.endOffset && picture[begin] == std::byte{0x0C} && picture[begin + 1] == std::byte{0})
            begin += 26;  // the extended header
        if ((m_bytes.size() & 1u) != 0)
            m_bytes.push_back(std::byte{0});
        // The copy stops before the other picture's end opcode, which would end this one too.
        if (begin < check.endOffset)
            Bytes(picture.subspan(begin, check.endOffset - begin));
        // The spliced opcodes may have set a clip of their own, so the last one recorded here is
        // written again.
        Op(0x0001);
        const std::vector<std::byte> clip = m_clip;
        Bytes(clip);
        return true;
    }
    // Another size or version 1: the picture is rendered at the size of dst over white, and the
    // result is recorded as pixels.
    raster::PixelMap map;
    if (!map.Create(dst.right - dst.left, dst.bottom - dst.top, raster::PixelFormat::BGRA_32))
        return false;
    for (std::int32_t y = 0; y < map.Height(); ++y)
        for (std::int32_t x = 0; x < map.Width(); ++x)
            map.SetRawAt(x, y, 0xFFFFFFFFu);
    PictureResult result;
    if (!host::DrawPicture(picture, &map, map.Bounds(), nullptr, result))
        return false;
    return DirectBits(map, map.Bounds(), dst);
}

void PictureRecorder::CompressedImage(std::span<const std::byte> description, std::span<const std::byte> data,
                                      const RECT& dst)
{
    // The description's width and height give the source rectangle.
    const auto         at = [&description](std::size_t i) { return std::to_integer<std::uint32_t>(description[i]); };
    // Width and height are big-endian words at offsets 32 and 34, so 36 bytes are needed; a
    // shorter description gives 0, and the scale below then stays 1.0.
    const std::int32_t width = description.size() >= 36 ? static_cast<std::int32_t>((at(32) << 8) | at(33)) : 0;
    const std::int32_t height = description.size() >= 36 ? static_cast<std::int32_t>((at(34) << 8) | at(35)) : 0;
    Op(0x8200);
    // 68 counts the fixed fields after this length: version 2, matrix 36, matte size 4, matte
    // rectangle 8, mode 2, source rectangle 8, accuracy 4, mask size 4. It must change with them.
    U32(static_cast<std::uint32_t>(68 + description.size() + data.size()));
    U16(0);  // version
    // Scale factors are 16.16, with the product taken in 64 bits: 160 pixels drawn 320 wide give
    // 0x20000, which is 2.0.
    const std::int64_t  sx = width > 0 ? (static_cast<std::int64_t>(dst.right - dst.left) << 16) / width : 0x10000;
    const std::int64_t  sy = height > 0 ? (static_cast<std::int64_t>(dst.bottom - dst.top) << 16) / height : 0x10000;
    // The last column of the matrix is 2.30 fixed point, so 0x40000000 is 1.0, while the offsets
    // are 16.16 like the scales.
    const std::uint32_t matrix[9] = {static_cast<std::uint32_t>(sx), 0, 0, 0, static_cast<std::uint32_t>(sy), 0,
                                     static_cast<std::uint32_t>(dst.left) << 16,
                                     static_cast<std::uint32_t>(dst.top) << 16, 0x40000000u};
    for (std::uint32_t v : matrix)
        U32(v);
    U32(0);  // matte size
    Rect(RECT{0, 0, 0, 0});
    U16(0x40);  // dithered copy
    Rect(RECT{0, 0, width, height});
    U32(0);  // accuracy
    U32(0);  // mask size
    Bytes(description);
    Bytes(data);
}

std::vector<std::byte> PictureRecorder::Close()
{
    Op(0x00FF);
    const std::size_t size = m_bytes.size();
    // Only the low 16 bits fit: a picture of 70000 bytes stores 4464.
    PutBE(m_bytes, 0, static_cast<std::uint16_t>(size));
    return std::move(m_bytes);
}

// The padding is done here, before an opcode, so methods that append an odd number of bytes, such
// as packed rows, need not align anything themselves.
void PictureRecorder::Op(std::uint16_t op)
{
    if ((m_bytes.size() & 1u) != 0)
        m_bytes.push_back(std::byte{0});  // opcodes start at even offsets
    U16(op);
}

// Takes 32 bits so that callers can pass unsigned expressions; the low 16 bits are kept.
void PictureRecorder::U16(std::uint32_t v)
{
    AppendBE(m_bytes, static_cast<std::uint16_t>(v));
}

void PictureRecorder::U32(std::uint32_t v)
{
    AppendBE(m_bytes, v);
}

// The stored order is top, left, bottom, right, unlike RECT. Each coordinate keeps its low 16
// bits, so -1 is stored as FFFF.
void PictureRecorder::Rect(const RECT& r)
{
    U16(static_cast<std::uint16_t>(r.top));
    U16(static_cast<std::uint16_t>(r.left));
    U16(static_cast<std::uint16_t>(r.bottom));
    U16(static_cast<std::uint16_t>(r.right));
}

void PictureRecorder::Bytes(std::span<const std::byte> bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

}  // namespace host
