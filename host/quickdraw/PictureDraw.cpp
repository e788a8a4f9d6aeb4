/*
 * Plays a QuickDraw picture onto a pixel map, or reads it through without drawing when there is no
 * target, reporting depth, colour table, end offset and the first error. DrawPicture starts a
 * player that reads the frame and version, then takes opcodes one by one until the end opcode.
 * State opcodes change the pen, colours and clip that later drawing opcodes use; rectangles are
 * painted with patterns, and images are decoded row by row into a row drawer. An opcode must
 * consume precisely its own data, drawn or not, because the next opcode is found by position
 * alone.
 */
#include "host/quickdraw/PictureDraw.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "host/ByteReader.h"
#include "host/ByteWriter.h"
#include "host/IntMath.h"
#include "host/quickdraw/ImageCompression.h"
#include "host/quickdraw/ImageRows.h"
#include "host/raster/Blit.h"

namespace host {
namespace {

using raster::Argb;

// Alpha bits that are set on a colour before it is encoded or stored, so a colour that carries no
// alpha of its own still counts as fully opaque.
constexpr Argb          kOpaque = 0xFF000000u;
constexpr Argb          kBlack = kOpaque;
constexpr Argb          kWhite = 0xFFFFFFFFu;
// The one value serves both versions: version 1 reads the byte FF and version 2 the word 00FF, and
// both compare equal to it.
constexpr std::uint16_t kOpEnd = 0x00FF;
constexpr std::uint32_t kModeTransparent = 36;
constexpr std::uint32_t kModeSrcOr = 1;
// Pixels one picture may decode and draw in all: many times a full screen,
// so that a small crafted picture of repeated full-size operations ends.
constexpr std::uint64_t kWorkBudget = 1ull << 27;

using Pattern = std::array<std::uint8_t, 8>;
// Each bit is 1, so in copy mode the whole area takes the foreground colour, and in xor mode each
// pixel of it is inverted.
constexpr Pattern kSolid{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The colour of a standard colour number (black, white, red, green, blue,
// cyan, magenta, yellow); others keep the colour as it was.
bool StandardColour(std::uint32_t code, Argb& colour)
{
    switch (code) {
    case 33: colour = kBlack; return true;
    case 30: colour = kWhite; return true;
    case 205: colour = 0xFFFF0000u; return true;
    case 341: colour = 0xFF00FF00u; return true;
    case 409: colour = 0xFF0000FFu; return true;
    case 273: colour = 0xFF00FFFFu; return true;
    case 137: colour = 0xFFFF00FFu; return true;
    case 69: colour = 0xFFFFFF00u; return true;
    default: return false;
    }
}

// Whether PackBits runs of unitBytes-byte units unpack to exactly length
// bytes: the test of UnpackBits, without writing anything.
bool RunsFill(std::span<const std::byte> packed, std::size_t length, std::uint32_t unitBytes)
{
    // Neither position passes its limit, so the remainders below, packed.size() - in and length -
    // at, cannot wrap. With 1-byte units the bytes 02 A B C FE D give 3 literal bytes and then D
    // three times, so they fit a length of 6.
    std::size_t in = 0, at = 0;
    while (in < packed.size()) {
        // Read as signed: 0 to 127 announces flag + 1 literal units, and -1 to -127 announces one
        // unit repeated 1 - flag times. FE is -2, thus 3 repeats.
        const auto flag = static_cast<std::int8_t>(std::to_integer<std::uint8_t>(packed[in++]));
        // This flag stands alone: it has no data after it and yields no output.
        if (flag == -128)
            continue;
        if (flag >= 0) {
            const std::size_t n = (static_cast<std::size_t>(flag) + 1) * unitBytes;
            // Compared with what is left on each side rather than by adding to the positions, so
            // no sum can overflow.
            if (n > packed.size() - in || n > length - at)
                return false;
            in += n;
            at += n;
        } else {
            const std::size_t n = static_cast<std::size_t>(1 - flag) * unitBytes;
            // A repeat reads one unit however many it yields, so the input is tested against
            // unitBytes and the output against n.
            if (unitBytes > packed.size() - in || n > length - at)
                return false;
            in += unitBytes;
            at += n;
        }
    }
    // Runs that end early are refused as well as runs that go too far; empty input fits only a
    // length of 0.
    return at == length;
}

// Why a row of pixel data could not be read.
struct RowFault {
    // Holds string literals, so plain pointers are enough. The fault is kept apart from the result
    // because a first reading of the rows may fail and a second one succeed, and then no error
    // must remain.
    const char*  field = "";
    std::int64_t value = 0;
    const char*  rule = "";
};

// The area an image may draw into and its mapping: srcRect of the image (its
// own coordinates) onto dstRect of the target.
struct ImagePlacement {
    RECT          srcRect{};
    RECT          dstRect{};
    // Borrowed, in target coordinates; null means that only the clip and the destination limit the
    // image.
    const Region* mask = nullptr;
};

// One play of one picture. It borrows the picture bytes, the target and the result, so these must
// outlive it, and it is meant for a single call of Play, since the reader, pen, clip and work
// count are not set back afterwards.
class Player {
public:
    Player(std::span<const std::byte> picture, raster::PixelMap* target, const RECT& dstRect, const Region* trim,
           PictureResult& result)
        : m_picture(picture), m_reader(picture), m_target(target), m_dst(dstRect), m_result(result)
    {
        // Without a usable target the base stays empty, which makes CanDraw false; the opcodes are
        // then read but nothing is painted.
        if (m_target != nullptr && !m_target->IsEmpty()) {
            m_base = Region(dstRect);
            m_base.Intersect(Region(m_target->Bounds()));
            if (trim != nullptr)
                m_base.Intersect(*trim);
        }
        // A picture may draw before it sets a clip, so the clip starts as the whole drawable area.
        m_clip = m_base;
    }

    bool Play();

private:
    // Returns false in every case, so that a caller can record the error and leave in one
    // statement.
    bool Fail(const char* field, std::int64_t value, const char* rule)
    {
        // The first error wins: callers higher up may fail again with a less exact message, and
        // that must not replace the one closest to the cause.
        if (m_result.error.empty())
            m_result.error = FormatError("PICT", field, m_opOffset, value, rule);
        return false;
    }
    // Counts pixels of work; FALSE once the picture has used its budget.
    bool Spend(std::uint64_t pixels)
    {
        // Called before the work is done. Decoding and drawing are charged separately: a 2048 ×
        // 2048 image drawn at its own size and unclipped costs 2 × 4,194,304 pixels, so 16 of them
        // reach the budget exactly and a 17th fails.
        m_work += pixels;
        return m_work <= kWorkBudget ||
               Fail("picture work", static_cast<std::int64_t>(m_work), "at most 2^27 pixels decoded and drawn");
    }
    // Adds up the same rectangle list that Paint walks, in 64 bits, so the charge follows the
    // pixels visited and not the bounding box.
    static std::uint64_t AreaOf(const Region& area)
    {
        std::uint64_t total = 0;
        for (const RECT& r : area.Rects())
            total += static_cast<std::uint64_t>(r.right - r.left) * static_cast<std::uint64_t>(r.bottom - r.top);
        return total;
    }
    bool Short(const char* field) { return Fail(field, static_cast<std::int64_t>(m_reader.Remaining()), "runs past the end of the picture"); }

    // The readers from here on record the error themselves; a caller that gets false has nothing
    // to add and just passes it on.
    bool ReadU16(std::uint16_t& v, const char* field) { return m_reader.U16BE(v) || Short(field); }
    bool ReadS16(std::int32_t& v, const char* field)
    {
        std::uint16_t u = 0;
        if (!ReadU16(u, field))
            return false;
        // The cast through 16 signed bits extends the sign: FFFE becomes -2 and not 65534.
        v = static_cast<std::int16_t>(u);
        return true;
    }
    bool ReadU32(std::uint32_t& v, const char* field)
    {
        std::uint16_t hi = 0, lo = 0;
        if (!ReadU16(hi, field) || !ReadU16(lo, field))
            return false;
        v = (static_cast<std::uint32_t>(hi) << 16) | lo;
        return true;
    }
    // The picture stores top, left, bottom, right, while RECT takes left, top, right, bottom; the
    // reordering happens here. On failure r keeps its old value.
    bool ReadRect(RECT& r, const char* field)
    {
        std::int32_t t = 0, l = 0, b = 0, ri = 0;
        if (!ReadS16(t, field) || !ReadS16(l, field) || !ReadS16(b, field) || !ReadS16(ri, field))
            return false;
        r = RECT{l, t, ri, b};
        return true;
    }
    bool Skip(std::uint64_t count, const char* field) { return m_reader.Skip(count) || Short(field); }
    bool ReadColour(Argb& colour, const char* field)
    {
        std::uint16_t r = 0, g = 0, b = 0;
        if (!ReadU16(r, field) || !ReadU16(g, field) || !ReadU16(b, field))
            return false;
        // Components have 16 bits in the picture and only their high byte is kept: 80FF becomes
        // 80.
        colour = raster::MakeArgb(0xFF, r >> 8, g >> 8, b >> 8);
        return true;
    }
    // One byte for each pattern row, top row first; Paint takes the highest bit of a byte as the
    // leftmost pixel.
    bool ReadPattern(Pattern& pattern)
    {
        std::span<const std::byte> bytes;
        if (!m_reader.Bytes(8, bytes))
            return Short("pattern");
        for (std::size_t i = 0; i < 8; ++i)
            pattern[i] = std::to_integer<std::uint8_t>(bytes[i]);
        return true;
    }
    // A region record (its size word first), mapped onto the target.
    bool ReadRegion(Region& region, const char* field);

    bool Opcode(std::uint32_t op);
    bool SkipByRule(std::uint32_t op);
    bool SkipText(std::uint32_t op);
    bool RectOp(std::uint32_t verb, const RECT& rect);
    bool BitsOp(std::uint32_t op);
    bool WalkRows(std::uint64_t countSize, std::uint32_t height, std::uint64_t rowLength, std::uint32_t unit,
                  RowFault& fault);
    bool CompressedOp();

    // Maps a picture coordinate linearly from the frame to the destination. With a frame from 0 to
    // 100 and a destination from 10 to 210, x = 25 gives 10 + 25 × 200 / 100 = 60. The 64-bit
    // argument keeps the product from overflowing.
    std::int32_t MapX(std::int64_t x) const
    {
        const std::int64_t fw = m_frame.right - m_frame.left;
        // A frame without width would divide by zero, so everything lands on the left edge
        // instead.
        if (fw <= 0)
            return m_dst.left;
        return static_cast<std::int32_t>(m_dst.left + FloorDiv((x - m_frame.left) * (m_dst.right - m_dst.left), fw));
    }
    std::int32_t MapY(std::int64_t y) const
    {
        const std::int64_t fh = m_frame.bottom - m_frame.top;
        if (fh <= 0)
            return m_dst.top;
        return static_cast<std::int32_t>(m_dst.top + FloorDiv((y - m_frame.top) * (m_dst.bottom - m_dst.top), fh));
    }
    // Maps the edges and not the size, so two rectangles that share an edge in the picture still
    // share it on the target, without gap or overlap, at any scale.
    RECT MapRect(const RECT& r) const { return RECT{MapX(r.left), MapY(r.top), MapX(r.right), MapY(r.bottom)}; }
    // Drawing opcodes ask this after their data has been read, so skipping the drawing does not
    // disturb the reader.
    bool CanDraw() const { return m_target != nullptr && !m_base.IsEmpty(); }

    void Paint(const Region& area, const Pattern& pattern, std::uint32_t mode);
    // The target area of an image placed so, after spending its pixels;
    // FALSE when the budget is spent. An empty area draws nothing.
    bool ImageArea(const ImagePlacement& placement, Region& area);

    std::span<const std::byte> m_picture;
    ByteReader                 m_reader;
    raster::PixelMap*          m_target;
    RECT                       m_dst;
    PictureResult&             m_result;
    // In picture coordinates. Play fills it before the first opcode, and the mapping functions
    // depend on it.
    RECT                       m_frame{};
    bool                       m_v2 = false;
    // Where the current opcode starts, counted from the start of the picture; errors quote it, and
    // for the end opcode it becomes the result's end offset.
    std::uint64_t              m_opOffset = 0;
    Region                     m_base;  // target ∩ destination ∩ trim
    Region                     m_clip;  // m_base ∩ the picture's clip
    // These two colours serve patterns, but also the 1 and 0 bits of plain bitmaps and the key
    // colour of transparent images, so an image depends on the colour opcodes before it.
    Argb                       m_fore = kBlack;
    Argb                       m_back = kWhite;
    // Mode 8 is plain copy in Paint: its low two bits are 0 and it does not invert the pattern.
    std::uint32_t              m_penMode = 8;
    Pattern                    m_penPat = kSolid;
    Pattern                    m_fillPat = kSolid;
    // The pen size is in picture units and is scaled only when a frame is drawn.
    std::int32_t               m_penWidth = 1;
    std::int32_t               m_penHeight = 1;
    // Set by opcodes 30 to 34 and used again by 38 to 3C, which carry no rectangle; empty until
    // the first one arrives.
    RECT                       m_lastRect{};
    std::uint64_t              m_work = 0;
};

// Returns true when the end opcode is reached, or nothing follows the header, with no error
// recorded. On false, part of the picture may already be on the target.
bool Player::Play()
{
    if (!ReadPictureFrame(m_picture, m_frame) || !m_reader.Seek(kPictureHeaderBytes))
        return Fail("picture size", static_cast<std::int64_t>(m_picture.size()), "at least 10 bytes");
    if (m_frame.right <= m_frame.left || m_frame.bottom <= m_frame.top)
        m_base.Clear();  // an empty frame maps nowhere; the opcodes are still read
    // Derived again, since the base may just have been cleared and the constructor's copy would
    // still allow drawing.
    m_clip = m_base;
    if (m_reader.Remaining() == 0)
        return true;  // an empty picture
    std::uint8_t first = 0, second = 0;
    if (!m_reader.U8(first) || !m_reader.U8(second))
        return Short("version");
    // Version 1 has one-byte opcodes: 11 is the version opcode and 01 its data. In version 2 the
    // same opcode is the word 0011, so its first byte is 0.
    if (first == 0x11 && second == 0x01) {
        m_v2 = false;
    } else if (first == 0x00 && second == 0x11) {
        std::uint16_t version = 0;
        if (!ReadU16(version, "version"))
            return false;
        if (version != 0x02FF)
            return Fail("version", version, "02FF after opcode 0011");
        m_v2 = true;
        m_result.version2 = true;
    } else {
        return Fail("version opcode", (first << 8) | second, "1101 or 0011");
    }
    for (;;) {
        // Version 2 opcodes start at even offsets from the start of the picture, so data of odd
        // length is followed by one filler byte. If an opcode's data ends at offset 61, the next
        // opcode is read at 62.
        if (m_v2 && (m_reader.Offset() & 1u) != 0 && !m_reader.Skip(1))
            return Short("opcode");
        // Taken after the filler byte, so that errors point at the opcode itself.
        m_opOffset = m_reader.Offset();
        std::uint32_t op = 0;
        if (m_v2) {
            std::uint16_t word = 0;
            if (!m_reader.U16BE(word))
                return Fail("end opcode", 0, "the picture ends with opcode 00FF");
            op = word;
        } else {
            std::uint8_t byte = 0;
            if (!m_reader.U8(byte))
                return Fail("end opcode", 0, "the picture ends with opcode FF");
            op = byte;
        }
        // An opcode can record an error and still let the play go on, as an undrawable matrix or
        // an unknown codec does. The rest is then drawn and the end offset is set, but the answer
        // is false.
        if (op == kOpEnd) {
            m_result.endOffset = m_opOffset;
            return m_result.error.empty();
        }
        if (!Opcode(op))
            return false;
    }
}

// Reads a region record and leaves it in target coordinates, ready to intersect with the clip. The
// size word counts itself, so the reader goes back to it and takes the record as a whole; a size
// of 10 is the word and 8 more bytes.
bool Player::ReadRegion(Region& region, const char* field)
{
    const std::size_t at = m_reader.Offset();
    std::uint16_t     size = 0;
    if (!ReadU16(size, field) || !m_reader.Seek(at))
        return false;
    std::span<const std::byte> bytes;
    if (size < 10 || !m_reader.Bytes(size, bytes))
        return Fail(field, size, "10 bytes or more, inside the picture");
    Region      raw;
    std::string error;
    if (!DecodeQdRegion(bytes, raw, error)) {
        // The decoder words its own message, so Fail is not used, but the rule that the first
        // error stays is kept here too.
        if (m_result.error.empty())
            m_result.error = "PICT: " + error;
        return false;
    }
    const RECT frameSize{0, 0, m_frame.right - m_frame.left, m_frame.bottom - m_frame.top};
    const RECT dstSize{0, 0, m_dst.right - m_dst.left, m_dst.bottom - m_dst.top};
    // At equal size a shift is enough and no rectangle needs scaling: with the frame's left at 5
    // and the destination's at 20, everything moves by 15.
    if (frameSize.right == dstSize.right && frameSize.bottom == dstSize.bottom) {
        raw.Offset(m_dst.left - m_frame.left, m_dst.top - m_frame.top);
        region = std::move(raw);
        return true;
    }
    // When the sizes differ, each rectangle is mapped by its edges and the region is built anew
    // from the results.
    std::vector<RECT> rects = raw.Rects();
    for (RECT& r : rects)
        r = MapRect(r);
    region = Region::FromRects(rects);
    return true;
}

// Handles the opcodes that change state or draw and hands the others to SkipByRule. On true the
// reader stands just behind the opcode's data, which Play relies on to find the next one.
bool Player::Opcode(std::uint32_t op)
{
    switch (op) {
    case 0x0000: return true;  // no operation
    case 0x0001: {             // clip
        Region clip;
        if (!ReadRegion(clip, "clip region"))
            return false;
        // Starts again from the base: a new clip replaces the old one and may be wider, but it can
        // never reach outside the target, destination and trim.
        m_clip = m_base;
        m_clip.Intersect(clip);
        return true;
    }
    // The height is stored before the width.
    case 0x0007: return ReadS16(m_penHeight, "pen size") && ReadS16(m_penWidth, "pen size");
    case 0x0008: {
        std::uint16_t mode = 0;
        if (!ReadU16(mode, "pen mode"))
            return false;
        m_penMode = mode;
        return true;
    }
    case 0x0009: return ReadPattern(m_penPat);
    case 0x000A: return ReadPattern(m_fillPat);
    case 0x000E:
    case 0x000F: {
        std::uint32_t code = 0;
        if (!ReadU32(code, "standard colour"))
            return false;
        // The answer is not needed: for an unknown number the colour simply stays as it was.
        StandardColour(code, op == 0x000E ? m_fore : m_back);
        return true;
    }
    // The version opcode may turn up again in the stream; its data is one byte in version 1 and a
    // word in version 2.
    case 0x0011: return Skip(m_v2 ? 2 : 1, "version");
    case 0x001A: return ReadColour(m_fore, "foreground colour");
    case 0x001B: return ReadColour(m_back, "background colour");
    case 0x0C00: return Skip(24, "header");
    case 0x0090:
    case 0x0091:
    case 0x0098:
    case 0x0099:
    case 0x009A:
    case 0x009B: return BitsOp(op);
    case 0x8200: return CompressedOp();
    default: break;
    }
    if (op >= 0x0030 && op <= 0x0034) {
        RECT rect{};
        if (!ReadRect(rect, "rectangle"))
            return false;
        // Remembered even when nothing can be drawn, for the opcodes that repeat the last
        // rectangle.
        m_lastRect = rect;
        return RectOp(op - 0x0030, rect);
    }
    if (op >= 0x0038 && op <= 0x003C)
        return RectOp(op - 0x0038, m_lastRect);
    return SkipByRule(op);
}

// Text opcodes: a point or offsets, then a counted string.
bool Player::SkipText(std::uint32_t op)
{
    // 28 has a full point of 4 bytes, 29 and 2A one offset byte, and 2B two offset bytes.
    const std::uint64_t before = op == 0x0028 ? 4 : (op == 0x002B ? 2 : 1);
    std::uint8_t        count = 0;
    if (!Skip(before, "text position") || !m_reader.U8(count))
        return Short("text length");
    return Skip(count, "text");
}

// Opcodes that are read past: each has a fixed length, or a length stored
// in front of its data, by the format's rules for its range.
bool Player::SkipByRule(std::uint32_t op)
{
    // The length word does not count itself, so precisely length bytes follow it; longCounted
    // works likewise with a 32-bit length.
    auto wordCounted = [this](const char* field) {
        std::uint16_t length = 0;
        return ReadU16(length, field) && Skip(length, field);
    };
    auto longCounted = [this](const char* field) {
        std::uint32_t length = 0;
        return ReadU32(length, field) && Skip(length, field);
    };
    auto sizeCounted = [this](const char* field) {  // a size word that counts itself
        const std::size_t at = m_reader.Offset();
        std::uint16_t     size = 0;
        if (!ReadU16(size, field))
            return false;
        // A smaller size could not even cover its own word, and skipping it from at would leave
        // the reader inside that word.
        if (size < 2)
            return Fail(field, size, "counts its own 2 bytes");
        return m_reader.Seek(at) && Skip(size, field);
    };
    static constexpr std::array<std::uint8_t, 0x20> kLow = {
        // 00..1F: fixed lengths; 0xFF marks opcodes handled elsewhere or not read past
        0, 0xFF, 8, 2, 1, 2, 4, 4, 2, 8, 8, 4, 4, 2, 4, 4, 8, 0xFF, 0xFF, 0xFF, 0xFF, 2, 2, 0, 0, 0, 6, 6, 0, 6, 0, 6};
    if (op < 0x20) {
        // Opcode takes 01 and 11 itself, so of the marked entries only 12 to 14 get here. The play
        // has to end, as their length is not known and the next opcode could not be found.
        if (kLow[op] == 0xFF)
            return Fail("opcode", op, "a pattern of pixels is not drawn here");
        return Skip(kLow[op], "opcode data");
    }
    if (op >= 0x0020 && op <= 0x0023) {
        static constexpr std::array<std::uint8_t, 4> kLines = {8, 4, 6, 2};
        return Skip(kLines[op - 0x20], "line");
    }
    if (op >= 0x0024 && op <= 0x0027)
        return wordCounted("reserved opcode");
    if (op >= 0x0028 && op <= 0x002B)
        return SkipText(op);
    if (op >= 0x002C && op <= 0x002F)
        return wordCounted("text opcode");
    // Bit 3 marks the forms that reuse the last shape and carry no data: 50 is followed by 8 bytes
    // and 58 by none. The rectangle opcodes that draw were already taken by Opcode.
    if (op >= 0x0030 && op <= 0x005F)
        return Skip((op & 0x08) != 0 ? 0 : 8, "shape");
    // An arc has its rectangle and two angles, 12 bytes; the forms that reuse the rectangle still
    // bring the 4 bytes of angles.
    if (op >= 0x0060 && op <= 0x006F)
        return Skip((op & 0x08) != 0 ? 4 : 12, "arc");
    if (op >= 0x0070 && op <= 0x008F) {
        if ((op & 0x08) != 0)
            return true;
        return sizeCounted(op < 0x0080 ? "polygon" : "region");
    }
    // The gaps in these ranges are the image opcodes, taken by Opcode, and the two comment opcodes
    // below.
    if ((op >= 0x0092 && op <= 0x0097) || (op >= 0x009C && op <= 0x009F) || (op >= 0x00A2 && op <= 0x00AF))
        return wordCounted("reserved opcode");
    if (op == 0x00A0)
        return Skip(2, "comment");
    // A long comment has a kind word first and then a counted block; both words must be read
    // before the data is skipped.
    if (op == 0x00A1) {
        std::uint16_t kind = 0;
        return ReadU16(kind, "comment") && wordCounted("comment");
    }
    if (op >= 0x00B0 && op <= 0x00CF)
        return true;
    if (op >= 0x00D0 && op <= 0x00FE)
        return longCounted("reserved opcode");
    // The high byte gives the length in words: 0200 is followed by 2 × 2 = 4 bytes. One-byte
    // opcodes of version 1 cannot reach this range.
    if (op >= 0x0100 && op <= 0x7FFF)
        return Skip(static_cast<std::uint64_t>(op >> 8) * 2, "reserved opcode");
    if (op >= 0x8000 && op <= 0x80FF)
        return true;
    return longCounted("reserved opcode");  // 8100..FFFF, with 8201 among them
}

// Draws a rectangle by verb, which is the distance of the opcode from 30 or 38. The rectangle
// comes in picture coordinates; the area is mapped and clipped before its pixels are charged and
// painted.
bool Player::RectOp(std::uint32_t verb, const RECT& rect)
{
    if (!CanDraw())
        return true;
    const RECT mapped = MapRect(rect);
    Region     area(mapped);
    area.Intersect(m_clip);
    if (!Spend(AreaOf(area)))
        return false;
    switch (verb) {
    case 0: {  // frame: the pen's band inside the rectangle
        // The pen's width is the distance between two mapped points, so it scales with the
        // picture: at twice the size, left 10 and pen width 1 give 22 - 20 = 2 pixels.
        const std::int32_t pw = std::max(0, MapX(rect.left + m_penWidth) - mapped.left);
        const std::int32_t ph = std::max(0, MapY(rect.top + m_penHeight) - mapped.top);
        Region             inner(RECT{mapped.left + pw, mapped.top + ph, mapped.right - pw, mapped.bottom - ph});
        // Taking the inner rectangle out of the clipped area leaves the band, and only its visible
        // part.
        area.Subtract(inner);
        Paint(area, m_penPat, m_penMode);
        break;
    }
    case 1: Paint(area, m_penPat, m_penMode); break;
    // In an empty pattern each bit is 0, and copy mode gives the 0 bits the background colour.
    case 2: Paint(area, Pattern{}, 8); break;  // erase: the background colour
    // Mode 10 is xor, and with each bit set it inverts the whole area whatever the pen pattern is.
    case 3: Paint(area, kSolid, 10); break;    // invert
    default: Paint(area, m_fillPat, 8); break;
    }
    return true;
}

// Paints area with a pattern in a pattern mode: the pattern's 1 bits take
// the foreground colour and its 0 bits the background (copy), or only the 1
// bits paint (or), invert (xor) or take the background (bic); modes 12 to 15
// first invert the pattern. The pattern is aligned to the target's origin.
void Player::Paint(const Region& area, const Pattern& pattern, std::uint32_t mode)
{
    // The low two bits choose copy, or, xor or bic, and the inversion is decided apart from them.
    // Mode 13 is thus "or" with an inverted pattern: the foreground colour goes where the pattern
    // has a 0.
    const std::uint32_t verb = mode & 3u;
    const bool          notPat = (mode & 0x0Fu) >= 12 || ((mode & 0x0Fu) >= 4 && (mode & 0x0Fu) < 8);
    // Encoded once for the whole area, since encoding for each pixel would give the same two
    // values.
    const std::uint32_t fore = m_target->Encode(m_fore | kOpaque);
    const std::uint32_t back = m_target->Encode(m_back | kOpaque);
    // The area must lie inside the target; RectOp ensures this by intersecting it with the clip
    // first.
    for (const RECT& r : area.Rects()) {
        for (std::int32_t y = r.top; y < r.bottom; ++y) {
            const std::uint8_t rowBits = pattern[static_cast<std::size_t>(y) & 7u];
            for (std::int32_t x = r.left; x < r.right; ++x) {
                // The highest bit is the leftmost pixel: x = 10 is column 2 and takes the bit at
                // shift 5.
                bool bit = ((rowBits >> (7 - (x & 7))) & 1u) != 0;
                if (notPat)
                    bit = !bit;
                switch (verb) {
                case 0: m_target->SetRawAt(x, y, bit ? fore : back); break;
                case 1:
                    if (bit)
                        m_target->SetRawAt(x, y, fore);
                    break;
                case 2:
                    if (bit) {
                        // The inversion works on the colour and not on the stored value, so it
                        // goes through Decode and Encode. Colour 112233 becomes EEDDCC, and the
                        // alpha stays full.
                        const Argb c = m_target->Decode(m_target->RawAt(x, y));
                        m_target->SetRawAt(x, y, m_target->Encode((c ^ 0x00FFFFFFu) | kOpaque));
                    }
                    break;
                default:
                    if (bit)
                        m_target->SetRawAt(x, y, back);
                    break;
                }
            }
        }
    }
}

bool Player::ImageArea(const ImagePlacement& placement, Region& area)
{
    // Cleared first, so that an early return leaves an empty area and not what the caller had in
    // it.
    area.Clear();
    const RECT& src = placement.srcRect;
    const RECT& dst = placement.dstRect;
    // An empty or reversed rectangle on either side draws nothing and costs nothing; it is not an
    // error.
    if (src.right <= src.left || src.bottom <= src.top || dst.right <= dst.left || dst.bottom <= dst.top)
        return true;
    area = Region(dst);
    area.Intersect(m_clip);
    if (placement.mask != nullptr)
        area.Intersect(*placement.mask);
    // Charged after clipping: an image scaled far beyond the target pays only for the pixels that
    // can be seen.
    return Spend(AreaOf(area));
}

// The pixel-map fields after the row bytes and bounds.
struct PixMapFields {
    std::uint16_t packType = 0;
    // The defaults describe a plain bitmap, which has none of these fields in the picture; BitsOp
    // then works on with 1 bit for each pixel.
    std::uint16_t pixelSize = 1;
    std::uint16_t cmpCount = 1;
};

// Reads an image opcode in the order header, colour table, rectangles, mask and rows. The rows are
// passed over completely before anything is drawn, so each successful return leaves the reader
// behind the image, whether it was drawn wholly, partly or not at all.
bool Player::BitsOp(std::uint32_t op)
{
    // The opcode tells the layout: 90 and 91 are unpacked, 98 and 99 packed, 9A and 9B hold direct
    // colours. The odd one of each pair has a mask region.
    const bool direct = op >= 0x009A;
    const bool packed = op >= 0x0098;
    const bool hasRegion = (op & 1u) != 0;
    if (direct && !Skip(4, "base address"))
        return false;
    std::uint16_t rowBytesField = 0;
    RECT          bounds{};
    if (!ReadU16(rowBytesField, "row bytes") || !ReadRect(bounds, "bounds"))
        return false;
    // The top bit of the row bytes tells a pixel map from a plain bitmap; direct images are pixel
    // maps whatever the bit says.
    const bool          isPixMap = direct || (rowBytesField & 0x8000u) != 0;
    // The constant acts as a bit mask here and strips the flag, so it must remain a run of low 1
    // bits.
    const std::uint32_t rowBytes = rowBytesField & kMaxPictureRowBytes;
    PixMapFields        fields;
    // Has all 256 entries at any depth, so an index that the picture's table leaves out finds
    // black and never runs past the end.
    std::vector<Argb>   table(256, kBlack);
    if (isPixMap) {
        std::uint16_t version = 0, pixelType = 0, cmpSize = 0;
        if (!ReadU16(version, "pixel map") || !ReadU16(fields.packType, "pack type") || !Skip(12, "pixel map") ||
            !ReadU16(pixelType, "pixel type") || !ReadU16(fields.pixelSize, "pixel size") ||
            !ReadU16(fields.cmpCount, "component count") || !ReadU16(cmpSize, "component size") ||
            !Skip(12, "pixel map"))
            return false;
        const std::uint16_t s = fields.pixelSize;
        // Must come before the depth is used: the table size 1 << s and the pixels in a byte, 8 /
        // pixelBits, are worked out from it later.
        if (direct ? (s != 16 && s != 32) : (s != 1 && s != 2 && s != 4 && s != 8))
            return Fail("pixel size", s, direct ? "16 or 32 for direct pixels" : "1, 2, 4 or 8 with a colour table");
        if (direct && fields.cmpCount != 3 && fields.cmpCount != 4)
            return Fail("component count", fields.cmpCount, "3 or 4");
        // Pixels of 32 bits with three components carry no alpha, so their depth is reported as
        // 24.
        m_result.depth = (s == 32 && fields.cmpCount == 3) ? 24 : s;
        m_result.table.clear();
        if (!direct) {
            std::uint16_t flags = 0, top = 0;
            if (!Skip(4, "colour table") || !ReadU16(flags, "colour table") || !ReadU16(top, "colour count"))
                return false;
            // The field is the last index and not the count: 255 means 256 entries and 0 means
            // one.
            if (top > 255)
                return Fail("colour count", top + 1, "at most 256 entries");
            for (std::uint32_t i = 0; i <= top; ++i) {
                std::uint16_t value = 0;
                Argb          colour = 0;
                if (!ReadU16(value, "colour entry") || !ReadColour(colour, "colour entry"))
                    return false;
                // With the flag set the entries stand in index order and their own numbers are
                // ignored; otherwise each entry names its index, and one beyond the table is read
                // but dropped.
                const std::uint32_t index = (flags & 0x8000u) != 0 ? i : value;
                if (index < table.size())
                    table[index] = colour;
            }
            // Reports as many entries as the depth can address, 16 at 4 bits, without the alpha
            // byte.
            for (std::size_t i = 0; i < (std::size_t{1} << s); ++i)
                m_result.table.push_back(table[i] & 0x00FFFFFFu);
        }
    } else {
        m_result.depth = 1;
        m_result.table.clear();
        // A plain bitmap has no colours of its own: its 0 bits take the background and its 1 bits
        // the foreground in force at this opcode.
        table[0] = m_back | kOpaque;
        table[1] = m_fore | kOpaque;
    }
    RECT          srcRect{}, dstRect{};
    std::uint16_t mode = 0;
    if (!ReadRect(srcRect, "source rectangle") || !ReadRect(dstRect, "destination rectangle") ||
        !ReadU16(mode, "transfer mode"))
        return false;
    Region mask;
    if (hasRegion && !ReadRegion(mask, "mask region"))
        return false;

    const std::int64_t width = static_cast<std::int64_t>(bounds.right) - bounds.left;
    const std::int64_t height = static_cast<std::int64_t>(bounds.bottom) - bounds.top;
    if (width < 1 || height < 1 || static_cast<std::uint64_t>(width * height) > kMaxPictureImagePixels)
        return Fail("bounds width", width, "both sides 1 or more, at most 2^24 pixels");
    const std::uint32_t pixelBits = fields.pixelSize;
    // Bits rounded up to whole bytes: 10 pixels at 4 bits need 5 bytes, and at 1 bit they need 2.
    const std::uint64_t pixelBytes = (static_cast<std::uint64_t>(width) * pixelBits + 7) / 8;
    // The pixel loops below index unpacked rows by width, so a shorter row would be read past its
    // end.
    if (rowBytes < pixelBytes)
        return Fail("row bytes", rowBytes, "room for a row of the bounds' width");

    // How each row is stored, and what it unpacks to.
    std::uint32_t packType = direct ? fields.packType : (packed ? 0u : 1u);
    // Pack type 0 means the default for direct pixels: separate component planes at 32 bits, runs
    // of whole pixels at 16.
    if (direct && packType == 0)
        packType = pixelBits == 32 ? 4 : 3;
    // Rows under 8 bytes are stored plainly without counts, whatever the opcode or pack type says,
    // such as the 4-byte rows of a 32-pixel bitmap.
    if (rowBytes < 8)
        packType = 1;
    std::uint64_t rowLength = rowBytes;
    if (packType == 2) {
        if (pixelBits != 32)
            return Fail("pack type", packType, "2 only for 32-bit pixels");
        // Three bytes for each pixel, as the unused fourth is not stored; the row bytes do not
        // give the stored length here.
        rowLength = static_cast<std::uint64_t>(width) * 3;
    } else if (packType == 3) {
        if (pixelBits != 16)
            return Fail("pack type", packType, "3 only for 16-bit pixels");
    } else if (packType == 4) {
        if (pixelBits != 32)
            return Fail("pack type", packType, "4 only for 32-bit pixels");
        // Each component has a plane of one byte for each pixel, so the row length follows the
        // component count.
        rowLength = static_cast<std::uint64_t>(width) * fields.cmpCount;
    } else if (packType > 4) {
        return Fail("pack type", packType, "0 to 4");
    }
    const bool counted = packType == 0 || packType == 3 || packType == 4;
    // Each packed row starts with its byte count: 2 bytes when the row bytes
    // are over 250, else 1. Some writers choose by another measure, so rows
    // that do not fit the expected count size are read again with the other.
    // Bytes that height rows need at the least, checked before anything is
    // allocated: a PackBits run of 2 bytes gives at most 128 units.
    const std::uint64_t countBytes = rowBytes > 250 ? 2 : 1;
    // Runs in 16-bit rows repeat whole pixels of 2 bytes, not single bytes.
    const std::uint64_t unit = packType == 3 ? 2 : 1;
    // For 640 bytes in 1-byte units this is 1 + 2 × 5 = 11 bytes a row. The 1 is the smaller count
    // size, because the rows may turn out to use it even where 2 was expected.
    const std::uint64_t perRow = counted ? 1 + 2 * ((rowLength / unit + 127) / 128) : rowLength;
    if (perRow * static_cast<std::uint64_t>(height) > m_reader.Remaining())
        return Fail("pixel data", static_cast<std::int64_t>(m_reader.Remaining()), "less than the rows need");

    // Charged even if nothing will be drawn, since the rows are walked in any case.
    if (!Spend(static_cast<std::uint64_t>(width * height)))
        return false;
    // The rows are walked first, without unpacking, to learn which count
    // size they fit; only then, and only when something is drawn, are they
    // decoded, once, straight onto the target.
    const ByteReader rowsStart = m_reader;
    std::uint64_t    countSize = countBytes;
    if (counted) {
        RowFault fault;
        if (!WalkRows(countSize, static_cast<std::uint32_t>(height), rowLength, static_cast<std::uint32_t>(unit),
                      fault)) {
            RowFault other;
            m_reader = rowsStart;
            // Turns 1 into 2 and 2 into 1. The reader was set back to the first row above, as the
            // failed walk left it somewhere inside the data.
            countSize = 3 - countBytes;
            if (!WalkRows(countSize, static_cast<std::uint32_t>(height), rowLength, static_cast<std::uint32_t>(unit),
                          other))
                return Fail(fault.field, fault.value, fault.rule);
        }
    } else if (!m_reader.Skip(rowLength * static_cast<std::uint64_t>(height))) {
        return Short("pixel row");  // unreachable: the rows' bytes were checked above
    }
    // The reader is already behind the rows, so the next opcode is found although nothing was
    // decoded.
    if (!CanDraw())
        return true;
    // Kept because the drawing below starts over at the first row and may stop before the last.
    const ByteReader     rowsEnd = m_reader;
    // The source rectangle is shifted so that the bounds' corner becomes 0, 0, the way rows and
    // columns are counted below: with bounds from 100, a source left of 110 becomes 10.
    const ImagePlacement placement{
        RECT{srcRect.left - bounds.left, srcRect.top - bounds.top, srcRect.right - bounds.left,
             srcRect.bottom - bounds.top},
        MapRect(dstRect), hasRegion ? &mask : nullptr};
    Region area;
    if (!ImageArea(placement, area))
        return false;
    ImageRowDrawer drawer(*m_target, area, placement.srcRect, placement.dstRect, static_cast<std::int32_t>(width));
    // Keyed drawing leaves out background pixels. It applies in transparent mode, and for plain
    // bitmaps also in "or" mode, where just the 1 bits paint.
    const bool     keyed = (mode & 0x3Fu) == kModeTransparent || (!isPixMap && (mode & 0x3Fu) == kModeSrcOr);
    if (!direct) {
        std::array<std::uint8_t, 256> skip{};
        // Pixel maps are compared with the background colour by RGB alone, while in a bitmap entry
        // 0 is the background itself.
        for (std::size_t i = 0; i < table.size(); ++i)
            skip[i] = (isPixMap ? raster::SameRgb(table[i], m_back) : table[i] == table[0]) ? 1 : 0;
        drawer.SetTable(table, keyed ? std::span<const std::uint8_t>(skip) : std::span<const std::uint8_t>());
    }
    m_reader = rowsStart;
    // Exactly one unpacked row, since UnpackBits demands that the runs fill its output completely.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowLength));
    // Needed only below 8 bits, where pixels must be spread to a byte each; 8-bit rows are drawn
    // straight from the row.
    std::vector<std::uint8_t> indexes(!direct && pixelBits < 8 ? static_cast<std::size_t>(width) : 0);
    std::vector<Argb>         colours(direct ? static_cast<std::size_t>(width) : 0);
    const auto                n = static_cast<std::size_t>(width);
    for (std::int32_t y = 0; y < height && !drawer.IsDone(); ++y) {
        std::span<const std::byte> bytes;
        std::uint16_t              count = static_cast<std::uint16_t>(rowLength);
        std::uint8_t               small = 0;
        if (counted && (countSize == 2 ? !m_reader.U16BE(count) : !m_reader.U8(small)))
            break;  // unreachable: the walk read these rows
        if (counted && countSize == 1)
            count = small;
        // Taken before asking whether the row is wanted, because the reader has to pass the
        // unwanted rows too.
        if (!m_reader.Bytes(counted ? count : rowLength, bytes))
            break;
        if (!drawer.Wants(y))
            continue;
        const std::uint8_t* pixels = reinterpret_cast<const std::uint8_t*>(bytes.data());
        if (counted) {
            if (!UnpackBits(bytes, row, static_cast<std::uint32_t>(unit)))
                break;
            pixels = row.data();
        }
        CountPictureRowDecoded();
        if (!direct) {
            if (pixelBits == 8) {
                drawer.DrawIndexRow(y, std::span(pixels, n));
                continue;
            }
            // The leftmost pixel sits in the highest bits. At 2 bits a byte holds 4 pixels, so
            // pixel 5 is in byte 1 at shift 8 - 2 × 2 = 4, masked with 3.
            const std::uint32_t perByte = 8 / pixelBits, top = (1u << pixelBits) - 1;
            for (std::size_t x = 0; x < n; ++x) {
                const std::uint32_t shift = 8 - pixelBits * (1 + static_cast<std::uint32_t>(x % perByte));
                indexes[x] = static_cast<std::uint8_t>((pixels[x / perByte] >> shift) & top);
            }
            drawer.DrawIndexRow(y, indexes);
            continue;
        }
        if (pixelBits == 16) {
            for (std::size_t x = 0; x < n; ++x)
                colours[x] = raster::Unpack555((std::uint32_t{pixels[x * 2]} << 8) | pixels[x * 2 + 1]) | kOpaque;
        } else if (packType == 4) {
            const std::uint8_t* alpha = pixels;
            // The planes follow one another, with alpha first if there are four. For 100 pixels
            // red starts at 100, green at 200 and blue at 300; with three components they start at
            // 0, 100 and 200.
            const std::uint8_t* red = pixels + (fields.cmpCount == 4 ? n : 0);
            const std::uint8_t* green = red + n;
            const std::uint8_t* blue = green + n;
            for (std::size_t x = 0; x < n; ++x)
                colours[x] = raster::MakeArgb(fields.cmpCount == 4 ? alpha[x] : 0xFFu, red[x], green[x], blue[x]);
        } else if (packType == 2) {
            for (std::size_t x = 0; x < n; ++x)
                colours[x] = raster::MakeArgb(0xFF, pixels[x * 3], pixels[x * 3 + 1], pixels[x * 3 + 2]);
        } else {
            // Unpacked 32-bit pixels have four bytes each; the first is alpha with four components
            // and is ignored with three.
            for (std::size_t x = 0; x < n; ++x)
                colours[x] = raster::MakeArgb(fields.cmpCount == 4 ? pixels[x * 4] : 0xFFu, pixels[x * 4 + 1],
                                              pixels[x * 4 + 2], pixels[x * 4 + 3]);
        }
        drawer.DrawColourRow(y, colours, keyed, m_back);
    }
    // Goes to the end of all rows, however early the loop stopped; otherwise leftover pixel data
    // would be taken for opcodes.
    m_reader = rowsEnd;
    return true;
}

// Walks height rows of counts of countSize bytes, checking that each row's
// runs fill rowLength bytes; on a row that does not fit, answers the fault
// and leaves the reader where it stopped.
bool Player::WalkRows(std::uint64_t countSize, std::uint32_t height, std::uint64_t rowLength, std::uint32_t unit,
                      RowFault& fault)
{
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint16_t count = 0;
        std::uint8_t  small = 0;
        const bool    read = countSize == 2 ? m_reader.U16BE(count) : m_reader.U8(small);
        if (!read) {
            fault = {"row byte count", static_cast<std::int64_t>(m_reader.Remaining()),
                     "runs past the end of the picture"};
            return false;
        }
        if (countSize == 1)
            count = small;
        std::span<const std::byte> bytes;
        if (!m_reader.Bytes(count, bytes)) {
            fault = {"row byte count", count, "inside the picture"};
            return false;
        }
        // Applies the same test as UnpackBits, so rows that pass here also unpack later. A wrongly
        // guessed count size tends to show here, as runs that do not fill the row.
        if (!RunsFill(bytes, static_cast<std::size_t>(rowLength), unit)) {
            fault = {"packed row", y, "runs unpack to exactly one row"};
            return false;
        }
    }
    return true;
}

// A compressed image:
//
//   offset  size  field
//   0       4     length of what follows
//   4       2     version
//   6       36    matrix: 3 × 3, scale and offset in 16.16 at 0, 16, 24, 28
//   42      4     matte size
//   46      8     matte rectangle
//   54      2     transfer mode
//   56      8     source rectangle
//   64      4     accuracy
//   68      4     mask size
//   72      ...   matte (matte size bytes), mask region (mask size bytes),
//                 image description, compressed data (its data size)
bool Player::CompressedOp()
{
    std::uint32_t length = 0;
    if (!ReadU32(length, "compressed image length"))
        return false;
    std::span<const std::byte> body;
    // The whole block is taken from the picture at once and parsed with a reader of its own, so
    // the main reader stands at the next opcode however the parsing goes on.
    if (!m_reader.Bytes(length, body))
        return Fail("compressed image length", length, "inside the picture");
    ByteReader inner(body);
    // Reads a signed 32-bit value, high word first. Besides the matrix it serves the sizes, which
    // is why these are tested for negative values below.
    auto       fixed = [&inner](std::int32_t& v) {
        std::uint16_t hi = 0, lo = 0;
        if (!inner.U16BE(hi) || !inner.U16BE(lo))
            return false;
        v = static_cast<std::int32_t>((static_cast<std::uint32_t>(hi) << 16) | lo);
        return true;
    };
    std::int32_t  m[9] = {};
    std::int32_t  matteSize = 0, maskSize = 0, accuracy = 0;
    std::uint16_t version = 0, mode = 0;
    RECT          matte{}, src{};
    auto          rect = [&inner](RECT& r) {
        std::uint16_t t = 0, l = 0, b = 0, ri = 0;
        if (!inner.U16BE(t) || !inner.U16BE(l) || !inner.U16BE(b) || !inner.U16BE(ri))
            return false;
        r = RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t), static_cast<std::int16_t>(ri),
                 static_cast<std::int16_t>(b)};
        return true;
    };
    // One flag runs through the header: after the first failed read nothing more is read, and a
    // single error covers all fields.
    bool read = inner.U16BE(version);
    for (std::int32_t& v : m)
        read = read && fixed(v);
    read = read && fixed(matteSize) && rect(matte) && inner.U16BE(mode) && rect(src) && fixed(accuracy) &&
           fixed(maskSize);
    if (!read)
        return Fail("compressed image length", length, "72 bytes of header or more");
    // The sign is tested before the cast, which would turn a negative size into a huge one.
    if (matteSize < 0 || !inner.Skip(static_cast<std::uint32_t>(matteSize)))
        return Fail("matte size", matteSize, "inside the compressed image");
    Region mask;
    bool   hasMask = false;
    if (maskSize < 0 || static_cast<std::uint64_t>(maskSize) > inner.Remaining())
        return Fail("mask size", maskSize, "inside the compressed image");
    // A size of 0 means no mask at all, not an empty mask that would hide the image. The region is
    // in picture coordinates and is mapped rectangle by rectangle.
    if (maskSize > 0) {
        std::span<const std::byte> maskBytes;
        if (!inner.Bytes(static_cast<std::uint32_t>(maskSize), maskBytes))
            return Fail("mask size", maskSize, "inside the compressed image");
        Region      raw;
        std::string error;
        if (!DecodeQdRegion(maskBytes, raw, error))
            return Fail("mask region", maskSize, "a well-formed region");
        std::vector<RECT> rects = raw.Rects();
        for (RECT& r : rects)
            r = MapRect(r);
        mask = Region::FromRects(rects);
        hasMask = true;
    }
    ImageDescription  description;
    std::string       error;
    const std::size_t descAt = inner.Offset();
    if (!ReadImageDescription(body.subspan(descAt), description, error)) {
        if (m_result.error.empty())
            m_result.error = error;
        return false;
    }
    m_result.depth = description.depth;
    m_result.table.clear();
    std::uint32_t descSize = 0;
    {
        // The description was parsed from its own view, so inner has not moved. Its first four
        // bytes give its full size, counted from its start, and that is skipped to reach the image
        // data.
        ByteReader    head(body.subspan(descAt));
        std::uint16_t hi = 0, lo = 0;
        if (!head.U16BE(hi) || !head.U16BE(lo))
            return Short("image description");
        descSize = (static_cast<std::uint32_t>(hi) << 16) | lo;
    }
    std::span<const std::byte> data;
    if (!inner.Skip(descSize) || !inner.Bytes(description.dataSize, data))
        return Fail("image data size", description.dataSize, "inside the compressed image");
    if (!CanDraw())
        return true;
    // Scale and offset only: a rotating or skewing matrix is not drawn.
    if (m[1] != 0 || m[3] != 0 || m[2] != 0 || m[5] != 0 || m[0] <= 0 || m[4] <= 0) {
        // Recorded as an error, yet the play goes on: the block has been read completely, so later
        // opcodes can still be drawn.
        if (m_result.error.empty())
            m_result.error = FormatError("PICT", "matrix", m_opOffset, m[1], "scale and offset only");
        return true;
    }
    if (!Spend(static_cast<std::uint64_t>(description.width) * static_cast<std::uint64_t>(description.height)))
        return false;
    // Applies scale and offset in 16.16 and rounds down. Scale 18000 hex (1.5) and offset 20000
    // hex (2.0) take 10 to 17. The 64-bit v makes the product 64 bits wide.
    auto place = [](std::int64_t v, std::int32_t scale, std::int32_t offset) {
        return (v * scale + offset) >> 16;
    };
    const RECT           placed{static_cast<std::int32_t>(place(src.left, m[0], m[6])),
                      static_cast<std::int32_t>(place(src.top, m[4], m[7])),
                      static_cast<std::int32_t>(place(src.right, m[0], m[6])),
                      static_cast<std::int32_t>(place(src.bottom, m[4], m[7]))};
    // Two steps: the matrix places the source in picture coordinates, and MapRect takes that on to
    // the target.
    const ImagePlacement placement{src, MapRect(placed), hasMask ? &mask : nullptr};
    Region               area;
    const bool           decodable = description.codec == kCodecJpeg || description.codec == kCodecRaw;
    // With a codec that is not decoded here, the area stays empty and no drawing is charged.
    if (decodable && !ImageArea(placement, area))
        return false;
    ImageRowDrawer         drawer(*m_target, area, placement.srcRect, placement.dstRect, description.width);
    // The decoder hands over each row as finished colours, so no table and no key colour is needed
    // and the rows go directly to the drawer.
    const DecompressResult decoded = DecompressImage(
        description, data,
        [&drawer](std::int32_t y, std::span<const std::uint32_t> row) {
            CountPictureRowDecoded();
            drawer.DrawColourRow(y, row, false, 0);
        },
        error);
    if (decoded != DecompressResult::Ok) {
        if (m_result.error.empty())
            m_result.error = error;
        return decoded == DecompressResult::Unsupported;  // an unknown codec leaves its area undrawn
    }
    return true;
}

}  // namespace

// Reads the frame from the first 10 bytes: a size word, which is read past and not used, and then
// top, left, bottom and right as signed words. On a shorter picture it returns false and leaves
// frame as it was.
bool ReadPictureFrame(std::span<const std::byte> picture, RECT& frame)
{
    ByteReader    reader(picture);
    std::uint16_t size = 0, t = 0, l = 0, b = 0, r = 0;
    if (!reader.U16BE(size) || !reader.U16BE(t) || !reader.U16BE(l) || !reader.U16BE(b) || !reader.U16BE(r))
        return false;
    frame = RECT{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t), static_cast<std::int16_t>(r),
                 static_cast<std::int16_t>(b)};
    return true;
}

// Overwrites the frame in place at bytes 2 to 9, in the order ReadPictureFrame expects, and leaves
// the size word alone. A buffer shorter than the header is not touched.
void WritePictureFrame(std::span<std::byte> picture, const RECT& frame)
{
    if (picture.size() < kPictureHeaderBytes)
        return;
    const std::int32_t values[4] = {frame.top, frame.left, frame.bottom, frame.right};
    // Keeps the low 16 bits: -2 is stored as FFFE and read back as -2, but a coordinate outside
    // the signed 16-bit range does not survive.
    for (std::size_t i = 0; i < 4; ++i)
        PutBE(picture, 2 + i * 2, static_cast<std::uint16_t>(values[i]));
}

bool DrawPicture(std::span<const std::byte> picture, raster::PixelMap* target, const RECT& dstRect,
                 const Region* trim, PictureResult& result)
{
    // Cleared first, because an error left from an earlier call would count as the first one and
    // make this play fail.
    result = PictureResult{};
    Player player(picture, target, dstRect, trim, result);
    return player.Play();
}

// Unpacks one row, and out must have its exact unpacked size. On false, out may hold a part of the
// row. It has to accept the same input as RunsFill, since BitsOp picks the count size with one and
// decodes with the other.
bool UnpackBits(std::span<const std::byte> packed, std::span<std::uint8_t> out, std::uint32_t unitBytes)
{
    const auto*       in = reinterpret_cast<const std::uint8_t*>(packed.data());
    const std::size_t size = packed.size();
    std::size_t       at = 0, i = 0;
    while (i < size) {
        const auto flag = static_cast<std::int8_t>(in[i++]);
        if (flag == -128)
            continue;
        if (flag >= 0) {
            const std::size_t n = (static_cast<std::size_t>(flag) + 1) * unitBytes;
            if (n > size - i || n > out.size() - at)
                return false;
            std::memcpy(out.data() + at, in + i, n);
            i += n;
            at += n;
        } else {
            const std::size_t times = static_cast<std::size_t>(1 - flag);
            if (unitBytes > size - i || times * unitBytes > out.size() - at)
                return false;
            if (unitBytes == 1) {
                std::memset(out.data() + at, in[i], times);
                at += times;
            } else {
                // A longer unit is repeated as a whole: A B three times gives A B A B A B, which
                // memset cannot write.
                for (std::size_t t = 0; t < times; ++t)
                    for (std::size_t k = 0; k < unitBytes; ++k)
                        out[at++] = in[i + k];
            }
            i += unitBytes;
        }
    }
    return at == out.size();
}

// Packs bytes in 1-byte units and appends them to out without clearing it or writing a count in
// front. A A A B C becomes FE A 01 B C; empty input adds nothing.
void PackBits(std::span<const std::uint8_t> bytes, std::vector<std::byte>& out)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t run = 1;
        while (i + run < bytes.size() && run < 128 && bytes[i + run] == bytes[i])
            ++run;
        if (run >= 2) {
            // 257 - run is 1 - run as a signed byte: 2 gives FF and the limit of 128 gives 81.
            // Flag 80, which unpacks to nothing, is never written.
            out.push_back(static_cast<std::byte>(static_cast<std::uint8_t>(257 - run)));
            out.push_back(static_cast<std::byte>(bytes[i]));
            i += run;
            continue;
        }
        // A literal stretch up to the next run of 3 or the 128-byte limit.
        std::size_t n = 0;
        while (i + n < bytes.size() && n < 128) {
            // A pair inside a literal stretch does not end it, since splitting there would save
            // nothing. The first byte always gets past this test, because a repeat at i was taken
            // as a run above, so n is at least 1.
            if (i + n + 2 < bytes.size() && bytes[i + n] == bytes[i + n + 1] && bytes[i + n] == bytes[i + n + 2])
                break;
            ++n;
        }
        // n is 1 to 128, so the flag is 0 to 127 and reads back as a literal stretch.
        out.push_back(static_cast<std::byte>(n - 1));
        for (std::size_t k = 0; k < n; ++k)
            out.push_back(static_cast<std::byte>(bytes[i + k]));
        i += n;
    }
}

}  // namespace host
