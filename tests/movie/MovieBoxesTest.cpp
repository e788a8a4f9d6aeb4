/*
 * Builds small movie files in memory, byte by byte, and checks what ReadMovieBoxes makes of them.
 * The helpers nest: each returns a complete box as a byte vector, callers append those to form a
 * parent's body, and Movie puts the result behind a file type box. The tests then compare the
 * filled MovieBoxes with the numbers that went in, or look for a field name in the error text. Two
 * fixture files loaded from disk go through the same Read call, so that real files are checked as
 * well as built ones.
 */
#include "host/movie/MovieBoxes.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/ByteWriter.h"
#include "tests/support/MovieFixtures.h"

namespace {

using host::movie::FourCc;
using host::movie::MovieBoxes;
using Bytes = std::vector<std::byte>;

// The cast keeps the low 8 bits of v, so a caller passes one byte's worth.
void Put8(Bytes& b, std::uint32_t v) { b.push_back(static_cast<std::byte>(v)); }
void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// A box: 32-bit size, type, body.
Bytes MakeBox(const char (&type)[5], const Bytes& body)
{
    // The size counts its own 8 header bytes as well as the body, so an empty body gives a size of
    // 8. The array reference of 5 takes a four-letter literal plus its terminator; a literal of
    // another length does not compile.
    Bytes box;
    host::AppendBE<std::uint32_t>(box, static_cast<std::uint32_t>(body.size() + 8));
    host::AppendBE<std::uint32_t>(box, FourCc(type));
    Append(box, body);
    return box;
}

// Version 1 widens the two dates and the duration to 64 bits but leaves the time scale at 32, so
// each later field moves by 12 bytes. In version 0 the duration is cut to its low 32 bits.
Bytes Mvhd(std::uint8_t version, std::uint32_t scale, std::uint64_t duration)
{
    Bytes b;
    host::AppendBE<std::uint32_t>(b, static_cast<std::uint32_t>(version) << 24);  // version, flags
    if (version == 1) {
        host::AppendBE<std::uint64_t>(b, 0);  // created
        host::AppendBE<std::uint64_t>(b, 0);  // modified
        host::AppendBE<std::uint32_t>(b, scale);
        host::AppendBE<std::uint64_t>(b, duration);
    } else {
        host::AppendBE<std::uint32_t>(b, 0);  // created
        host::AppendBE<std::uint32_t>(b, 0);  // modified
        host::AppendBE<std::uint32_t>(b, scale);
        host::AppendBE<std::uint32_t>(b, static_cast<std::uint32_t>(duration));
    }
    host::AppendBE<std::uint32_t>(b, 0x18000);  // rate 1.5
    host::AppendBE<std::uint16_t>(b, 0x80);     // volume 0.5
    // resize fills with zero bytes. With these 74 the version 0 body is 100 bytes and the whole
    // box 108, the numbers behind the size edits in the damaged-file test.
    b.resize(b.size() + 10 + 36 + 28);          // reserved, matrix, times, next track id
    return MakeBox("mvhd", b);
}

// A track header of 84 body bytes. The low bit of flags marks the track as enabled. A negative
// layer is stored as two's complement, so -2 is written as 0xFFFE and the reader has to
// sign-extend it.
Bytes Tkhd(std::uint32_t flags, std::uint32_t id, std::int16_t layer)
{
    Bytes b;
    host::AppendBE<std::uint32_t>(b, flags);  // version 0, flags
    host::AppendBE<std::uint32_t>(b, 0);      // created
    host::AppendBE<std::uint32_t>(b, 0);      // modified
    host::AppendBE<std::uint32_t>(b, id);     // track id
    host::AppendBE<std::uint32_t>(b, 0);      // reserved
    host::AppendBE<std::uint32_t>(b, 1200);   // duration
    host::AppendBE<std::uint64_t>(b, 0);      // reserved
    host::AppendBE<std::uint16_t>(b, static_cast<std::uint16_t>(layer));
    host::AppendBE<std::uint16_t>(b, 0);           // alternate group
    host::AppendBE<std::uint16_t>(b, 0x100);       // volume 1.0
    host::AppendBE<std::uint16_t>(b, 0);           // reserved
    b.resize(b.size() + 36);                       // matrix
    // Width and height are 16.16 fixed point, so 320 is stored as 0x01400000.
    host::AppendBE<std::uint32_t>(b, 320u << 16);  // width
    host::AppendBE<std::uint32_t>(b, 240u << 16);  // height
    return MakeBox("tkhd", b);
}

// One 12-byte entry is written whatever count says, so a test can claim more entries than the box
// holds.
Bytes Elst(std::uint32_t count, std::uint32_t segment, std::uint32_t mediaTime)
{
    Bytes b;
    host::AppendBE<std::uint32_t>(b, 0);  // version, flags
    host::AppendBE<std::uint32_t>(b, count);
    host::AppendBE<std::uint32_t>(b, segment);
    host::AppendBE<std::uint32_t>(b, mediaTime);
    host::AppendBE<std::uint32_t>(b, 0x10000);  // rate
    return MakeBox("edts", MakeBox("elst", b));
}

// The media runs at its own time scale: 44100 units at 22050 per second is 2 seconds. Both numbers
// differ from those of the movie header, so a reader that mixed up the two would be caught.
Bytes Mdia(const char (&handler)[5])
{
    Bytes mdhd;
    host::AppendBE<std::uint32_t>(mdhd, 0);      // version, flags
    host::AppendBE<std::uint32_t>(mdhd, 0);      // created
    host::AppendBE<std::uint32_t>(mdhd, 0);      // modified
    host::AppendBE<std::uint32_t>(mdhd, 22050);  // media time scale
    host::AppendBE<std::uint32_t>(mdhd, 44100);  // media duration
    host::AppendBE<std::uint32_t>(mdhd, 0);      // language, quality
    Bytes hdlr;
    host::AppendBE<std::uint32_t>(hdlr, 0);  // version, flags
    host::AppendBE<std::uint32_t>(hdlr, FourCc("mhlr"));
    host::AppendBE<std::uint32_t>(hdlr, FourCc(handler));
    hdlr.resize(hdlr.size() + 12);  // manufacturer, flags, mask
    Bytes body = MakeBox("mdhd", mdhd);
    Append(body, MakeBox("hdlr", hdlr));
    return MakeBox("mdia", body);
}

// A media box whose sample table holds one description of format with the
// given bytes after the entry's 16-byte header.
Bytes MdiaWithDescription(const char (&handler)[5], const char (&format)[5], const Bytes& description)
{
    Bytes entry;
    // The entry's size includes its 16-byte header: 4 for the size, 4 for the format, 6 reserved
    // and 2 for the data reference.
    host::AppendBE<std::uint32_t>(entry, static_cast<std::uint32_t>(16 + description.size()));
    host::AppendBE<std::uint32_t>(entry, FourCc(format));
    entry.resize(entry.size() + 6);           // reserved
    host::AppendBE<std::uint16_t>(entry, 1);  // data reference
    Append(entry, description);
    Bytes stsd;
    host::AppendBE<std::uint32_t>(stsd, 0);  // version, flags
    host::AppendBE<std::uint32_t>(stsd, 1);  // count
    Append(stsd, entry);
    Bytes body = Mdia(handler);
    // Mdia returns a finished box whose size is already fixed. Dropping its 8 header bytes leaves
    // the bare body, so that minf can be added and MakeBox can compute a new size covering all of
    // it.
    body.erase(body.begin(), body.begin() + 8);  // the mdia header
    Append(body, MakeBox("minf", MakeBox("stbl", MakeBox("stsd", stsd))));
    return MakeBox("mdia", body);
}

// The file type box is 8 header bytes plus 8 of body, so moov always starts at offset 16, with its
// size in bytes 16 to 19. The damaged-file test patches those bytes directly.
Bytes Movie(const Bytes& moovBody)
{
    Bytes file = MakeBox("ftyp", Bytes(8));
    Append(file, MakeBox("moov", moovBody));
    return file;
}

bool Read(const Bytes& file, MovieBoxes& boxes, std::string& error) { return host::movie::ReadMovieBoxes(file, boxes, error); }

TEST(MovieBoxesTest, ReadsHeaderTrackEditMediaAndHandlerValues)
{
    Bytes moov = Mvhd(0, 600, 1800);
    Bytes trak = Tkhd(0, 7, -2);
    // A media time of 0xFFFFFFFF is -1, which marks an empty edit: nothing plays for the 300 units
    // of its segment. At 600 units a second the track starts half a second late, hence the offset
    // of 300 below.
    Append(trak, Elst(1, 300, 0xFFFFFFFFu));
    Append(trak, Mdia("soun"));
    Append(moov, MakeBox("trak", trak));
    MovieBoxes  boxes;
    std::string error;
    ASSERT_TRUE(Read(Movie(moov), boxes, error)) << error;
    EXPECT_EQ(boxes.timeScale, 600u);
    EXPECT_EQ(boxes.duration, 1800u);
    EXPECT_EQ(boxes.preferredRate, 0x18000);
    EXPECT_EQ(boxes.preferredVolume, 0x80);
    // An ASSERT rather than an EXPECT, because indexing tracks[0] below is undefined if the list
    // is empty.
    ASSERT_EQ(boxes.tracks.size(), 1u);
    const auto& t = boxes.tracks[0];
    EXPECT_EQ(t.trackId, 7u);
    EXPECT_FALSE(t.enabled);
    EXPECT_EQ(t.layer, -2);
    EXPECT_EQ(t.volume, 0x100);
    EXPECT_EQ(t.width, 320 << 16);
    EXPECT_EQ(t.height, 240 << 16);
    EXPECT_EQ(t.duration, 1200u);
    EXPECT_EQ(t.offset, 300);
    EXPECT_EQ(t.mediaTimeScale, 22050u);
    EXPECT_EQ(t.mediaDuration, 44100u);
    EXPECT_EQ(t.handlerSubtype, FourCc("soun"));
}

// The duration is 2 to the power 32, the smallest value that does not fit in 32 bits; a reader
// that narrowed it would report 0.
TEST(MovieBoxesTest, VersionOneHeaderHasWideFields)
{
    MovieBoxes  boxes;
    std::string error;
    ASSERT_TRUE(Read(Movie(Mvhd(1, 1000, 0x100000000ull)), boxes, error)) << error;
    EXPECT_EQ(boxes.timeScale, 1000u);
    EXPECT_EQ(boxes.duration, 0x100000000ull);
}

TEST(MovieBoxesTest, DamagedFilesGiveErrorsNamingTheField)
{
    const Bytes good = Movie(Mvhd(0, 600, 1800));
    struct Case {
        const char* name;
        Bytes       file;
        const char* field;
    };
    Bytes tooLong = good;
    // Changes the low byte of the size from 0x74 (116) to 0xFF (255), while just 116 bytes remain
    // from offset 16 to the end.
    tooLong[16 + 3] = std::byte{0xFF};  // moov size past the end
    Bytes       zeroScale = Movie(Mvhd(0, 0, 1800));
    const Bytes header = Mvhd(0, 600, 1800);
    // The 20 bytes kept still begin with the mvhd size of 108, while the moov box around them is
    // correctly sized at 28. So the child box runs past its parent, and the error is about the box
    // size.
    Bytes       cut = Movie(Bytes(header.begin(), header.begin() + 20));
    Bytes       trackless = Mvhd(0, 600, 1800);
    Append(trackless, MakeBox("trak", Mdia("vide")));
    Bytes badEdit = Mvhd(0, 600, 1800);
    Bytes trak = Tkhd(1, 1, 0);
    // The count is chosen for its product: 0x40000000 entries of 12 bytes is 3 times 2 to the
    // power 32, which wraps to 0 in 32-bit arithmetic. A bounds check done in that width would let
    // it through.
    Append(trak, Elst(0x40000000u, 0, 0));
    Append(badEdit, MakeBox("trak", trak));
    Bytes tiny = Movie(Mvhd(0, 600, 1800));
    // A size of 4 cannot cover the 8-byte header, and a reader that stepped forward by it would
    // land inside the same box.
    tiny[19] = std::byte{4};  // moov size below its own header
    const Case cases[] = {
        {"moov past the end", tooLong, "box size"},
        {"zero time scale", zeroScale, "mvhd time scale"},
        {"header cut short", cut, "box size"},
        {"track without header", Movie(trackless), "trak"},
        {"edit count too large", Movie(badEdit), "elst count"},
        {"compressed header", Movie(MakeBox("cmov", Bytes(8))), "cmov"},
        {"no movie box", MakeBox("ftyp", Bytes(8)), "moov"},
        {"movie without header", Movie(Bytes()), "mvhd"},
        {"box below its header", tiny, "box size"},
        {"empty file", Bytes(), "moov"},
    };
    for (const Case& c : cases) {
        MovieBoxes  boxes;
        std::string error;
        EXPECT_FALSE(Read(c.file, boxes, error)) << c.name;
        // The match is on the prefix plus the start of the field name, so the reader may add
        // detail after it without breaking the test.
        EXPECT_NE(error.find(std::string("movie: ") + c.field), std::string::npos) << c.name << ": " << error;
    }
}

// A file that cannot be opened gives an empty vector, not an error here. Read then fails on it, as
// the "empty file" case shows, and the caller's ASSERT_TRUE reports it. The stream buffer iterator
// copies raw bytes and, unlike formatted input, does not skip whitespace.
Bytes Load(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    Bytes         bytes;
    for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>(); ++it) {
        bytes.push_back(static_cast<std::byte>(*it));
    }
    return bytes;
}

// Tracks are compared by index, so their order in the list is part of what is checked. At scale
// 600 the durations are 10 and 5 seconds.
TEST(MovieBoxesTest, FixturesHaveScale600TheirDurationsLayersAndHandlers)
{
    struct TrackCase {
        std::uint32_t handler;
        std::int16_t  layer;
        std::int32_t  width;
    };
    struct Case {
        const char*            file;
        std::uint64_t          duration;
        std::vector<TrackCase> tracks;
    };
    const Case cases[] = {
        {"frames10.mov", 6000, {{FourCc("vide"), 0, 64}, {FourCc("soun"), 0, 0}}},
        {"multitrack.mov",
         3000,
         {{FourCc("vide"), 0, 64}, {FourCc("vide"), -1, 32}, {FourCc("soun"), 0, 0}, {FourCc("text"), 0, 0}, {FourCc("text"), 0, 0}}},
    };
    for (const Case& c : cases) {
        MovieBoxes  boxes;
        std::string error;
        ASSERT_TRUE(Read(Load(testsupport::MovieFixture(c.file)), boxes, error)) << c.file << ": " << error;
        EXPECT_EQ(boxes.timeScale, 600u) << c.file;
        EXPECT_EQ(boxes.duration, c.duration) << c.file;
        EXPECT_EQ(boxes.preferredRate, 0x10000) << c.file;
        ASSERT_EQ(boxes.tracks.size(), c.tracks.size()) << c.file;
        for (std::size_t i = 0; i < c.tracks.size(); ++i) {
            EXPECT_EQ(boxes.tracks[i].handlerSubtype, c.tracks[i].handler) << c.file << " track " << i;
            EXPECT_EQ(boxes.tracks[i].layer, c.tracks[i].layer) << c.file << " track " << i;
            // The shift drops the 16 fraction bits, so the table can hold whole pixels.
            EXPECT_EQ(boxes.tracks[i].width >> 16, c.tracks[i].width) << c.file << " track " << i;
        }
    }
}

// Text descriptions give the box, colours, justification and font, in the
// timed-text form (as the fixture has it) or the older form; a description
// too short for its form leaves the defaults.
TEST(MovieBoxesTest, TextStylesGiveBoxColoursJustificationAndFont)
{
    MovieBoxes  fixture;
    std::string error;
    ASSERT_TRUE(Read(Load(testsupport::MovieFixture("multitrack.mov")), fixture, error)) << error;
    ASSERT_EQ(fixture.tracks.size(), 5u);
    const host::movie::TextStyle& timed = fixture.tracks[3].text;
    EXPECT_TRUE(timed.present);
    EXPECT_EQ(timed.horizontal, 1);
    EXPECT_EQ(timed.vertical, -1);
    EXPECT_EQ(timed.background, 0xFF000000u);
    EXPECT_EQ(timed.foreground, 0xFFFFFFFFu);
    EXPECT_EQ(timed.size, 16);
    EXPECT_FALSE(timed.fillBox);
    EXPECT_EQ(timed.fontName, "Arial");
    EXPECT_FALSE(fixture.tracks[0].text.present);  // video

    Bytes older;
    // The no-background flag wins over the colour written below: the expected background is 0,
    // although 0x1111, 0x2222 and 0x3333 are stored.
    host::AppendBE<std::uint32_t>(older, 0x4000 | 0x2000);  // display flags: no background, smooth
    host::AppendBE<std::uint32_t>(older, 0xFFFFFFFFu);      // justification: right
    host::AppendBE<std::uint16_t>(older, 0x1111);           // background
    host::AppendBE<std::uint16_t>(older, 0x2222);
    host::AppendBE<std::uint16_t>(older, 0x3333);
    // Four different values, so that two sides read in the wrong order would show up.
    host::AppendBE<std::uint16_t>(older, 10);  // box top, left, bottom, right
    host::AppendBE<std::uint16_t>(older, 20);
    host::AppendBE<std::uint16_t>(older, 30);
    host::AppendBE<std::uint16_t>(older, 40);
    older.resize(older.size() + 8);                // reserved
    host::AppendBE<std::uint16_t>(older, 3);       // font number
    host::AppendBE<std::uint16_t>(older, 2);       // face: italic
    older.resize(older.size() + 3);                // reserved
    // Each 16-bit channel is reduced to its high byte and full alpha is put in front: 0xFF00,
    // 0x8000 and 0x00FF become 0xFFFF8000. The blue value would show a reader that took the low
    // byte instead.
    host::AppendBE<std::uint16_t>(older, 0xFF00);  // colour
    host::AppendBE<std::uint16_t>(older, 0x8000);
    host::AppendBE<std::uint16_t>(older, 0x00FF);
    // The name is stored with its length first, so 5 must match the letters of "Times" that
    // follow.
    Put8(older, 5);  // name
    for (const char c : std::string("Times"))
        Put8(older, static_cast<unsigned char>(c));
    Bytes truncated = older;
    // Twenty bytes end just after the box's bottom edge, before its right edge, the font and the
    // colour.
    truncated.resize(20);

    const struct {
        const char* name;
        const char* format;
        Bytes       description;
        bool        present;
    } cases[] = {
        {"older", "text", older, true},
        {"short", "text", truncated, false},
        {"short timed", "tx3g", truncated, false},
    };
    for (const auto& c : cases) {
        Bytes trak = Tkhd(1, 1, 0);
        // The format is a plain pointer in the table and cannot bind to the array references the
        // helper takes, so the literals are picked here. The handler changes with it: "sbtl" for
        // the timed form, "text" for the older one.
        Append(trak, std::string(c.format) == "tx3g" ? MdiaWithDescription("sbtl", "tx3g", c.description)
                                                     : MdiaWithDescription("text", "text", c.description));
        Bytes moov = Mvhd(0, 600, 1200);
        Append(moov, MakeBox("trak", trak));
        MovieBoxes boxes;
        // Applies to the short descriptions too: they must not fail the whole read, just leave
        // present false and the default style in place.
        ASSERT_TRUE(Read(Movie(moov), boxes, error)) << c.name << ": " << error;
        ASSERT_EQ(boxes.tracks.size(), 1u) << c.name;
        const host::movie::TextStyle& d = boxes.tracks[0].text;
        EXPECT_EQ(d.present, c.present) << c.name;
        if (!c.present) {
            EXPECT_EQ(d.horizontal, 1) << c.name;
            EXPECT_EQ(d.foreground, 0xFFFFFFFFu) << c.name;
            continue;
        }
        EXPECT_EQ(d.horizontal, -1);
        EXPECT_EQ(d.vertical, 0);
        EXPECT_EQ(d.background, 0u);
        EXPECT_EQ(d.foreground, 0xFFFF8000u);
        EXPECT_TRUE(d.antiAlias);
        EXPECT_TRUE(d.fillBox);
        EXPECT_TRUE(d.italic);
        EXPECT_FALSE(d.bold);
        EXPECT_EQ(d.boxTop, 10);
        EXPECT_EQ(d.boxLeft, 20);
        EXPECT_EQ(d.boxBottom, 30);
        EXPECT_EQ(d.boxRight, 40);
        EXPECT_EQ(d.fontName, "Times");
    }
}

}  // namespace
