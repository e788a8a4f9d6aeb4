#include "host/movie/MovieBoxes.h"

#include <algorithm>
#include <array>
#include <limits>

#include "host/ByteReader.h"

// The boxes read, all big-endian. Every box starts with a header:
//   offset size field
//   0      4    size (whole box; 1 = a 64-bit size follows the type, 0 = to the end of the file)
//   4      4    type
//   8      8    64-bit size (only when size is 1)
// Full boxes then hold version (1) and flags (3). Fields used (v0 / v1 sizes):
//   mvhd  created 4/8, modified 4/8, time scale 4, duration 4/8, rate 16.16 (4), volume 8.8 (2)
//   tkhd  flags bit 0 = enabled; created 4/8, modified 4/8, track id 4, reserved 4,
//         duration 4/8, reserved 8, layer 2 (signed), group 2, volume 8.8 (2), reserved 2,
//         matrix 36, width 16.16 (4), height 16.16 (4)
//   elst  count 4; entries of segment duration 4/8 and media time 4/8 (signed; -1 = empty), rate 4
//   mdhd  created 4/8, modified 4/8, time scale 4, duration 4/8
//   hdlr  component type 4, subtype 4
//   stsd  count 4; first entry: size 4, format 4, reserved 6, data reference 2, and for video:
//         version 2, revision 2, vendor 4, temporal 4, spatial 4, width 2, height 2,
//         resolutions 8, data size 4, frame count 2, compressor name 32, depth 2
//         and for text (after the 16 bytes of the entry's header), the timed-text form:
//           display flags 4, horizontal justification 1 (signed), vertical 1 (signed),
//           background RGBA 4, box top, left, bottom, right 2 each (signed),
//           style: first char 2, last char 2, font id 2, face 1 (bit 0 bold, bit 1 italic),
//           size 1, colour RGBA 4; then a 'ftab' box: count 2, entries of id 2, name length 1, name
//         or the older form (no 'ftab' 34 bytes in):
//           display flags 4 (bit 0 hidden, 0x2000 smooth, 0x4000 no background),
//           justification 4 (signed: 0 and -2 left, 1 centre, -1 right), background RGB 2 each,
//           box top, left, bottom, right 2 each, reserved 8, font number 2, face 2,
//           reserved 3, colour RGB 2 each, font name (length 1, then the name)
//   stsz  sample size 4 (0 = a table of sizes follows), sample count 4

namespace host::movie {
namespace {

constexpr const char*   kFormat = "movie";
constexpr std::uint64_t kMaxTopLevelBoxes = 4096;  // boxes walked before the movie box
constexpr std::uint32_t kMaxChildBoxes = 65536;    // boxes inside one parent

// One box inside a parent's bytes: its type and its body (after the header).
struct Box {
    std::uint32_t              type = 0;
    std::uint64_t              offset = 0;  // of the header, in the file
    std::span<const std::byte> body;
};

// Splits a parent's body into its child boxes, calling visit for each until
// it answers FALSE. FALSE with error for an impossible box size.
template <typename Visit>
bool ForEachChild(std::span<const std::byte> bytes, std::uint64_t base, std::string& error, Visit visit)
{
    ByteReader    reader(bytes);
    std::uint32_t count = 0;
    while (reader.Remaining() >= 8) {
        if (++count > kMaxChildBoxes) {
            error = FormatError(kFormat, "box count", base + reader.Offset(), count, "too many boxes in one parent");
            return false;
        }
        const std::size_t start = reader.Offset();
        std::uint32_t     size32 = 0;
        Box               box;
        box.offset = base + start;
        if (!reader.U32BE(size32) || !reader.U32BE(box.type)) {
            break;
        }
        std::uint64_t size = size32;
        if (size32 == 1) {
            if (!reader.U64BE(size)) {
                error = FormatError(kFormat, "box size", box.offset, 1, "64-bit size cut short");
                return false;
            }
        } else if (size32 == 0) {
            size = bytes.size() - start;
        }
        const std::uint64_t header = reader.Offset() - start;
        if (size < header || size > bytes.size() - start) {
            error = FormatError(kFormat, "box size", box.offset, static_cast<std::int64_t>(size), "outside its parent");
            return false;
        }
        box.body = bytes.subspan(reader.Offset(), static_cast<std::size_t>(size - header));
        if (!reader.Skip(size - header)) {
            return false;
        }
        if (!visit(box)) {
            return false;
        }
    }
    return true;
}

// Reads a full box's version and flags.
bool ReadVersion(ByteReader& reader, std::uint8_t& version, std::uint32_t& flags)
{
    std::uint32_t word = 0;
    if (!reader.U32BE(word)) {
        return false;
    }
    version = static_cast<std::uint8_t>(word >> 24);
    flags = word & 0xFFFFFFu;
    return true;
}

// A field of 4 bytes in version 0 and 8 in version 1.
bool ReadVarWord(ByteReader& reader, std::uint8_t version, std::uint64_t& value)
{
    if (version == 1) {
        return reader.U64BE(value);
    }
    std::uint32_t word = 0;
    if (!reader.U32BE(word)) {
        return false;
    }
    value = word;
    return true;
}

std::string Short(const Box& box, const char* field)
{
    return FormatError(kFormat, field, box.offset, static_cast<std::int64_t>(box.body.size()), "box cut short");
}

bool ReadMvhd(const Box& box, MovieBoxes& boxes, std::string& error)
{
    ByteReader    reader(box.body);
    std::uint8_t  version = 0;
    std::uint32_t flags = 0;
    std::uint64_t created = 0;
    std::uint64_t modified = 0;
    std::uint32_t scale = 0;
    std::uint32_t rate = 0;
    std::uint16_t volume = 0;
    if (!ReadVersion(reader, version, flags) || !ReadVarWord(reader, version, created) || !ReadVarWord(reader, version, modified) ||
        !reader.U32BE(scale) || !ReadVarWord(reader, version, boxes.duration) || !reader.U32BE(rate) || !reader.U16BE(volume)) {
        error = Short(box, "mvhd");
        return false;
    }
    if (scale == 0) {
        error = FormatError(kFormat, "mvhd time scale", box.offset, 0, "must not be 0");
        return false;
    }
    boxes.timeScale = scale;
    boxes.preferredRate = static_cast<std::int32_t>(rate);
    boxes.preferredVolume = static_cast<std::int16_t>(volume);
    return true;
}

bool ReadTkhd(const Box& box, TrackBoxes& track, std::string& error)
{
    ByteReader    reader(box.body);
    std::uint8_t  version = 0;
    std::uint32_t flags = 0;
    std::uint64_t created = 0;
    std::uint64_t modified = 0;
    std::uint32_t reserved = 0;
    std::uint16_t layer = 0;
    std::uint16_t group = 0;
    std::uint16_t volume = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!ReadVersion(reader, version, flags) || !ReadVarWord(reader, version, created) || !ReadVarWord(reader, version, modified) ||
        !reader.U32BE(track.trackId) || !reader.U32BE(reserved) || !ReadVarWord(reader, version, track.duration) || !reader.Skip(8) ||
        !reader.U16BE(layer) || !reader.U16BE(group) || !reader.U16BE(volume) || !reader.Skip(2 + 36) || !reader.U32BE(width) ||
        !reader.U32BE(height)) {
        error = Short(box, "tkhd");
        return false;
    }
    track.enabled = (flags & 1u) != 0;
    track.layer = static_cast<std::int16_t>(layer);
    track.volume = static_cast<std::int16_t>(volume);
    track.width = static_cast<std::int32_t>(width);
    track.height = static_cast<std::int32_t>(height);
    return true;
}

// The leading empty edit, if any, is the track's offset into the movie.
bool ReadElst(const Box& box, TrackBoxes& track, std::string& error)
{
    ByteReader    reader(box.body);
    std::uint8_t  version = 0;
    std::uint32_t flags = 0;
    std::uint32_t count = 0;
    if (!ReadVersion(reader, version, flags) || !reader.U32BE(count)) {
        error = Short(box, "elst");
        return false;
    }
    const std::uint64_t entrySize = version == 1 ? 20 : 12;
    if (count > reader.Remaining() / entrySize) {
        error = FormatError(kFormat, "elst count", box.offset, count, "more entries than the box holds");
        return false;
    }
    if (count == 0) {
        return true;
    }
    std::uint64_t segment = 0;
    std::uint64_t mediaTime = 0;
    if (!ReadVarWord(reader, version, segment) || !ReadVarWord(reader, version, mediaTime)) {
        error = Short(box, "elst");
        return false;
    }
    const bool empty = version == 1 ? mediaTime == ~0ull : mediaTime == 0xFFFFFFFFull;
    if (empty && segment <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        track.offset = static_cast<std::int64_t>(segment);
    }
    return true;
}

bool ReadMdhd(const Box& box, TrackBoxes& track, std::string& error)
{
    ByteReader    reader(box.body);
    std::uint8_t  version = 0;
    std::uint32_t flags = 0;
    std::uint64_t created = 0;
    std::uint64_t modified = 0;
    if (!ReadVersion(reader, version, flags) || !ReadVarWord(reader, version, created) || !ReadVarWord(reader, version, modified) ||
        !reader.U32BE(track.mediaTimeScale) || !ReadVarWord(reader, version, track.mediaDuration)) {
        error = Short(box, "mdhd");
        return false;
    }
    return true;
}

bool ReadHdlr(const Box& box, TrackBoxes& track, std::string& error)
{
    ByteReader    reader(box.body);
    std::uint8_t  version = 0;
    std::uint32_t flags = 0;
    std::uint32_t component = 0;
    if (!ReadVersion(reader, version, flags) || !reader.U32BE(component) || !reader.U32BE(track.handlerSubtype)) {
        error = Short(box, "hdlr");
        return false;
    }
    return true;
}

// The longest font name kept; fonts are asked for by at most this much.
constexpr std::size_t kMaxFontName = 31;

bool IsTextHandler(std::uint32_t handler)
{
    return handler == FourCc("text") || handler == FourCc("sbtl") || handler == FourCc("subt");
}

std::uint32_t ArgbOfRgba(std::uint32_t rgba) { return (rgba << 24) | (rgba >> 8); }

// A 16-bit-per-channel colour, opaque, keeping each channel's high byte.
std::uint32_t ArgbOfRgb48(std::uint16_t r, std::uint16_t g, std::uint16_t b)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(r >> 8) << 16) | (static_cast<std::uint32_t>(g >> 8) << 8) |
           static_cast<std::uint32_t>(b >> 8);
}

// A name of length bytes as text, cut to the kept length.
bool ReadName(ByteReader& reader, std::size_t length, std::string& name)
{
    std::span<const std::byte> bytes;
    if (!reader.Bytes(length, bytes))
        return false;
    name.clear();
    for (std::size_t i = 0; i < bytes.size() && i < kMaxFontName; ++i)
        name.push_back(static_cast<char>(bytes[i]));
    return true;
}

bool U16Signed(ByteReader& reader, std::int16_t& value)
{
    std::uint16_t raw = 0;
    if (!reader.U16BE(raw))
        return false;
    value = static_cast<std::int16_t>(raw);
    return true;
}

bool ReadBox(ByteReader& reader, TextStyle& text)
{
    return U16Signed(reader, text.boxTop) && U16Signed(reader, text.boxLeft) && U16Signed(reader, text.boxBottom) &&
           U16Signed(reader, text.boxRight);
}

// The timed-text form. A short description leaves the defaults.
void ReadTimedText(std::span<const std::byte> body, TextStyle& text)
{
    ByteReader    reader(body);
    TextStyle     d;
    std::uint32_t flags = 0;
    std::uint8_t  horizontal = 0;
    std::uint8_t  vertical = 0;
    std::uint32_t background = 0;
    std::uint32_t chars = 0;
    std::uint16_t fontId = 0;
    std::uint8_t  face = 0;
    std::uint32_t colour = 0;
    if (!reader.U32BE(flags) || !reader.U8(horizontal) || !reader.U8(vertical) || !reader.U32BE(background) ||
        !ReadBox(reader, d) || !reader.U32BE(chars) || !reader.U16BE(fontId) || !reader.U8(face) ||
        !reader.U8(d.size) || !reader.U32BE(colour))
        return;
    d.present = true;
    d.horizontal = static_cast<std::int8_t>(horizontal);
    d.vertical = static_cast<std::int8_t>(vertical);
    d.background = ArgbOfRgba(background);
    d.foreground = ArgbOfRgba(colour);
    d.bold = (face & 1) != 0;
    d.italic = (face & 2) != 0;
    // The font table: the entry of the style's font, else the first.
    std::uint32_t tableSize = 0;
    std::uint32_t tableType = 0;
    std::uint16_t count = 0;
    if (reader.U32BE(tableSize) && reader.U32BE(tableType) && tableType == FourCc("ftab") && reader.U16BE(count)) {
        for (std::uint16_t i = 0; i < count; ++i) {
            std::uint16_t id = 0;
            std::uint8_t  length = 0;
            std::string   name;
            if (!reader.U16BE(id) || !reader.U8(length) || !ReadName(reader, length, name))
                break;
            if (i == 0 || id == fontId)
                d.fontName = name;
            if (id == fontId)
                break;
        }
    }
    text = d;
}

// The older text form. A short description leaves the defaults.
void ReadOlderText(std::span<const std::byte> body, TextStyle& text)
{
    ByteReader                   reader(body);
    TextStyle                    d;
    std::uint32_t                flags = 0;
    std::uint32_t                justification = 0;
    std::array<std::uint16_t, 3> bg{};
    std::uint16_t                fontNumber = 0;
    std::uint16_t                face = 0;
    std::array<std::uint16_t, 3> fg{};
    if (!reader.U32BE(flags) || !reader.U32BE(justification) || !reader.U16BE(bg[0]) || !reader.U16BE(bg[1]) ||
        !reader.U16BE(bg[2]) || !ReadBox(reader, d) || !reader.Skip(8) || !reader.U16BE(fontNumber) ||
        !reader.U16BE(face) || !reader.Skip(3) || !reader.U16BE(fg[0]) || !reader.U16BE(fg[1]) ||
        !reader.U16BE(fg[2]))
        return;
    d.present = true;
    d.hidden = (flags & 0x1) != 0;
    d.antiAlias = (flags & 0x2000) != 0;
    d.fillBox = true;
    const auto justify = static_cast<std::int32_t>(justification);
    d.horizontal = justify == 1 ? 1 : justify == -1 ? -1
                                                    : 0;
    d.vertical = 0;
    d.background = (flags & 0x4000) != 0 ? 0 : ArgbOfRgb48(bg[0], bg[1], bg[2]);
    d.foreground = ArgbOfRgb48(fg[0], fg[1], fg[2]);
    d.bold = (face & 1) != 0;
    d.italic = (face & 2) != 0;
    std::uint8_t length = 0;
    if (reader.U8(length))
        (void)ReadName(reader, std::min<std::size_t>(length, reader.Remaining()), d.fontName);
    text = d;
}

// A text sample description's body (after the entry's 16-byte header).
void ReadTextStyle(std::uint32_t format, std::span<const std::byte> body, TextStyle& text)
{
    constexpr std::size_t kTableAt = 34;  // where the timed-text form's font table starts
    std::uint32_t         tableType = 0;
    ByteReader            probe(body);
    const bool            hasTable = probe.Skip(kTableAt) && probe.U32BE(tableType) && tableType == FourCc("ftab");
    if (format == FourCc("tx3g") || (format == FourCc("text") && hasTable))
        ReadTimedText(body, text);
    else if (format == FourCc("text"))
        ReadOlderText(body, text);
}

bool ReadStsd(const Box& box, TrackBoxes& track, std::string& error)
{
    ByteReader    reader(box.body);
    std::uint8_t  version = 0;
    std::uint32_t flags = 0;
    std::uint32_t count = 0;
    std::uint32_t entrySize = 0;
    if (!ReadVersion(reader, version, flags) || !reader.U32BE(count)) {
        error = Short(box, "stsd");
        return false;
    }
    if (count == 0 || !reader.U32BE(entrySize) || !reader.U32BE(track.sampleFormat)) {
        return true;  // no description: nothing to learn
    }
    if (IsTextHandler(track.handlerSubtype)) {
        std::span<const std::byte> body;
        constexpr std::uint32_t    kEntryHeader = 16;
        if (entrySize > kEntryHeader && reader.Skip(8) &&
            reader.Bytes(std::min<std::uint64_t>(entrySize - kEntryHeader, reader.Remaining()), body))
            ReadTextStyle(track.sampleFormat, body, track.text);
        return true;
    }
    if (track.handlerSubtype != FourCc("vide")) {
        return true;
    }
    // The depth sits 82 bytes into a video description; 8 were read.
    std::uint16_t depth = 0;
    if (entrySize >= 84 && reader.Skip(82 - 8) && reader.U16BE(depth)) {
        track.sampleDepth = depth;
    }
    return true;
}

// A short table leaves the sizes unknown (0), as the demuxer reads it.
void ReadStsz(const Box& box, TrackBoxes& track)
{
    ByteReader    reader(box.body);
    std::uint8_t  version = 0;
    std::uint32_t flags = 0;
    std::uint32_t size = 0;
    std::uint32_t count = 0;
    if (ReadVersion(reader, version, flags) && reader.U32BE(size) && reader.U32BE(count)) {
        track.sampleSize = size;
        track.sampleCount = count;
    }
}

bool ReadMinf(const Box& minf, TrackBoxes& track, std::string& error)
{
    return ForEachChild(minf.body, minf.offset + 8, error, [&](const Box& box) {
        if (box.type != FourCc("stbl")) {
            return true;
        }
        return ForEachChild(box.body, box.offset + 8, error, [&](const Box& table) {
            if (table.type == FourCc("stsz")) {
                ReadStsz(table, track);
                return true;
            }
            return table.type != FourCc("stsd") || ReadStsd(table, track, error);
        });
    });
}

bool ReadMdia(const Box& mdia, TrackBoxes& track, std::string& error)
{
    // The handler decides how the sample description reads, so it goes first.
    const bool read = ForEachChild(mdia.body, mdia.offset + 8, error, [&](const Box& box) {
        if (box.type == FourCc("mdhd")) {
            return ReadMdhd(box, track, error);
        }
        if (box.type == FourCc("hdlr")) {
            return ReadHdlr(box, track, error);
        }
        return true;
    });
    return read && ForEachChild(mdia.body, mdia.offset + 8, error, [&](const Box& box) {
               return box.type != FourCc("minf") || ReadMinf(box, track, error);
           });
}

bool ReadTrak(const Box& trak, TrackBoxes& track, std::string& error)
{
    bool       header = false;
    const bool read = ForEachChild(trak.body, trak.offset + 8, error, [&](const Box& box) {
        if (box.type == FourCc("tkhd")) {
            header = true;
            return ReadTkhd(box, track, error);
        }
        if (box.type == FourCc("edts")) {
            return ForEachChild(box.body, box.offset + 8, error, [&](const Box& edit) {
                return edit.type != FourCc("elst") || ReadElst(edit, track, error);
            });
        }
        if (box.type == FourCc("mdia")) {
            return ReadMdia(box, track, error);
        }
        return true;
    });
    if (read && !header) {
        error = FormatError(kFormat, "trak", trak.offset, 0, "track without a track header");
        return false;
    }
    return read;
}

bool ReadMoov(std::span<const std::byte> body, std::uint64_t base, MovieBoxes& boxes, std::string& error)
{
    bool       header = false;
    const bool read = ForEachChild(body, base, error, [&](const Box& box) {
        if (box.type == FourCc("mvhd")) {
            header = true;
            return ReadMvhd(box, boxes, error);
        }
        if (box.type == FourCc("cmov")) {
            error = FormatError(kFormat, "cmov", box.offset, 0, "compressed movie headers are not read");
            return false;
        }
        if (box.type == FourCc("trak")) {
            if (boxes.tracks.size() >= kMaxTracks) {
                error = FormatError(kFormat, "trak", box.offset, static_cast<std::int64_t>(boxes.tracks.size()), "too many tracks");
                return false;
            }
            TrackBoxes track;
            if (!ReadTrak(box, track, error)) {
                return false;
            }
            boxes.tracks.push_back(track);
        }
        return true;
    });
    if (read && !header) {
        error = FormatError(kFormat, "mvhd", base, 0, "movie without a movie header");
        return false;
    }
    return read;
}

}  // namespace

bool ReadMovieBoxes(const BoxReadAt& readAt, std::uint64_t fileSize, MovieBoxes& boxes, std::string& error)
{
    boxes = MovieBoxes{};
    std::uint64_t pos = 0;
    for (std::uint64_t walked = 0; walked < kMaxTopLevelBoxes; ++walked) {
        if (fileSize != kUnknownFileSize && fileSize - pos < 8) {
            break;
        }
        std::byte   head[16] = {};
        std::size_t got = 0;
        if (!readAt(pos, head, sizeof head, got)) {
            error = FormatError(kFormat, "box", pos, 0, "read failed");
            return false;
        }
        if (got < 8) {
            break;
        }
        ByteReader    reader(std::span<const std::byte>(head, got));
        std::uint32_t size32 = 0;
        std::uint32_t type = 0;
        std::uint64_t size = 0;
        (void)reader.U32BE(size32);
        (void)reader.U32BE(type);
        if (size32 == 1) {
            if (!reader.U64BE(size)) {
                error = FormatError(kFormat, "box size", pos, 1, "64-bit size cut short");
                return false;
            }
        } else if (size32 == 0) {
            if (fileSize == kUnknownFileSize) {
                error = FormatError(kFormat, "box size", pos, 0, "box to the end of a stream of unknown length");
                return false;
            }
            size = fileSize - pos;
        } else {
            size = size32;
        }
        const std::uint64_t header = reader.Offset();
        if (size < header || (fileSize != kUnknownFileSize && size > fileSize - pos)) {
            error = FormatError(kFormat, "box size", pos, static_cast<std::int64_t>(size), "outside the file");
            return false;
        }
        if (type == FourCc("moov")) {
            if (size > kMaxMovieBoxBytes) {
                error = FormatError(kFormat, "moov size", pos, static_cast<std::int64_t>(size), "larger than the limit");
                return false;
            }
            std::vector<std::byte> body(static_cast<std::size_t>(size - header));
            std::size_t            read = 0;
            if (!readAt(pos + header, body.data(), body.size(), read) || read != body.size()) {
                error = FormatError(kFormat, "moov size", pos, static_cast<std::int64_t>(size), "box cut short");
                return false;
            }
            return ReadMoov(body, pos + header, boxes, error);
        }
        if (size > std::numeric_limits<std::uint64_t>::max() - pos) {
            break;
        }
        pos += size;
    }
    error = FormatError(kFormat, "moov", pos, 0, "no movie box found");
    return false;
}

bool ReadMovieBoxes(std::span<const std::byte> file, MovieBoxes& boxes, std::string& error)
{
    const BoxReadAt readAt = [file](std::uint64_t pos, void* buffer, std::size_t count, std::size_t& got) {
        got = 0;
        if (pos < file.size()) {
            got = static_cast<std::size_t>(std::min<std::uint64_t>(count, file.size() - pos));
            std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(pos), got, static_cast<std::byte*>(buffer));
        }
        return true;
    };
    return ReadMovieBoxes(readAt, file.size(), boxes, error);
}

}  // namespace host::movie
