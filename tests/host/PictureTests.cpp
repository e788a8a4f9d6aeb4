/*
 * Tests the playing and recording of QuickDraw pictures and the image compression used inside
 * them. Pictures come from outside tools, from byte lists built here or from PictureRecorder, and
 * go through DrawPicture into a pixel map that is compared pixel by pixel. DrawPicture also
 * reports a depth and, on failure, an error text, and it can run without a target to parse alone.
 * Damaged and oversized pictures check that playback stops with an answer of false while keeping
 * what was already drawn.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/ByteWriter.h"
#include "host/quickdraw/ImageCompression.h"
#include "host/quickdraw/PictureDraw.h"
#include "host/quickdraw/PictureRecorder.h"
#include "tests/support/ToolPictures.h"

namespace {

using host::RECT;
using host::raster::PixelFormat;
using host::raster::PixelMap;

// Many tests run once for each of these, so that both the 32-bit and the 16-bit pixel writers are
// covered.
constexpr PixelFormat kWorlds[] = {PixelFormat::BGRA_32, PixelFormat::RGB_565_LE};
// A picture file opens with this many bytes ahead of the picture itself. They are cut off before
// playing a file and put in front again when a recorded picture goes to another reader.
constexpr std::size_t kFileHeader = 512;

// The result is a view into the string, which must outlive it and stay unchanged.
std::span<const std::byte> AsBytes(const std::string& s)
{
    return {reinterpret_cast<const std::byte*>(s.data()), s.size()};
}

// Takes ints so that the tables can list values such as 0xFF without a cast. Only the low eight
// bits of each value are kept.
std::vector<std::byte> Bytes(std::initializer_list<int> values)
{
    std::vector<std::byte> out;
    for (int v : values)
        out.push_back(static_cast<std::byte>(v));
    return out;
}

PixelMap World(PixelFormat format, std::int32_t width, std::int32_t height)
{
    PixelMap map;
    // EXPECT is used because ASSERT returns without a value and so does not compile in a function
    // that returns one.
    EXPECT_TRUE(map.Create(width, height, format));
    return map;
}

// Every pixel of the map equals the image's colour as the map stores it.
void ExpectPixels(const PixelMap& map, const testsupport::RgbImage& image)
{
    // A size mismatch ends the comparison here, before the loops could index outside the map.
    ASSERT_EQ(map.Width(), image.width);
    ASSERT_EQ(map.Height(), image.height);
    int wrong = 0;
    for (std::int32_t y = 0; y < image.height; ++y)
        for (std::int32_t x = 0; x < image.width; ++x) {
            // The wanted colour is encoded in the map's own format first, so a 16-bit map is
            // compared with the nearest value it can store and not with the full 24-bit colour.
            const std::uint32_t want = map.Encode(image.rgb[static_cast<std::size_t>(y * image.width + x)]);
            const std::uint32_t got = map.RawAt(x, y);
            const std::uint32_t mask = map.Bits() == 32 ? 0x00FFFFFFu : 0xFFFFFFFFu;  // alpha aside
            // Only the first three wrong pixels are reported, which keeps a wholly wrong picture
            // from flooding the log.
            if ((want & mask) != (got & mask) && ++wrong <= 3)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << std::hex << got << " want " << want;
        }
}

TEST(PictureToolTest, ToolWrittenPicturesDrawTheirExactPixels)
{
    struct Case {
        const char*              tool;
        std::uint32_t            depth;
        std::vector<const char*> sizes;
    };
    const Case cases[] = {
        {"ppmtopict", 8, {"37x11", "300x3", "8x2"}},  // 8-bit PackBits rows
        {"colors64", 8, {"37x11", "300x3", "8x2"}},   // 8-bit PackBits rows
        // 32-bit direct, per-component PackBits; rows of 256 bytes whose
        // counts are 1 byte each at 64 pixels
        {"truecolor", 24, {"37x11", "300x3", "8x2", "64x3"}},
        {"colors2", 8, {"37x11", "300x3", "8x2"}},  // two colours
    };
    for (const Case& c : cases) {
        for (const char* size : c.sizes) {
            const std::string name = std::string(c.tool) + "-" + size + ".pct";
            SCOPED_TRACE(name);
            const testsupport::RgbImage image = testsupport::ToolPictureImage(name);
            const std::int32_t          width = image.width, height = image.height;
            const std::string           file = testsupport::ToolPictureBytes(name);
            // The helper's bytes must reach past the file header before subspan may cut it off. A
            // missing tool shows up here as a file that is too short.
            ASSERT_GT(file.size(), kFileHeader) << "netpbm and ImageMagick are needed: scripts/install-deps.sh";
            // This view points into file, so file has to stay alive through the loop below.
            const auto picture = AsBytes(file).subspan(kFileHeader);
            for (PixelFormat format : kWorlds) {
                PixelMap            map = World(format, width, height);
                host::PictureResult result;
                EXPECT_TRUE(host::DrawPicture(picture, &map, map.Bounds(), nullptr, result)) << result.error;
                EXPECT_EQ(result.depth, c.depth);
                ExpectPixels(map, image);
            }
        }
    }
}

// A version 2 picture of one 8 × 2 bitmap drawn in black and white.
std::vector<std::byte> BitmapPicture(int op)
{
    // The size and the frame take the first 10 bytes, so the version starts at offset 10 and the
    // bits opcode at 14. BitmapPictureV1 cuts by these offsets and must change with this layout.
    // Each row holds 8 pixels in its first byte, and the second byte only fills the row to an even
    // length.
    std::vector<std::byte> p = Bytes({
        0x00, 0x00,                                      // size (not used)
        0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x08,  // frame 0, 0, 2, 8
        0x00, 0x11, 0x02, 0xFF,                          // version 2
        0x00, op,                                        // bits opcode
        0x00, 0x02,                                      // row bytes 2, a bitmap
        0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x08,  // bounds
        0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x08,  // source rectangle
        0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x08,  // destination rectangle
        0x00, 0x00,                                      // copy
        0xA5, 0x00,                                      // row 0: 1010 0101
        0x0F, 0x00,                                      // row 1: 0000 1111
        0x00, 0xFF,                                      // end
    });
    return p;
}

// The same bitmap in a version 1 picture: one-byte opcodes, no alignment.
std::vector<std::byte> BitmapPictureV1()
{
    std::vector<std::byte> p = BitmapPicture(0x90);
    // Removes six bytes, the four of the version and the two of the opcode, and puts three in
    // their place: version opcode, version number and the one-byte bits opcode.
    p.erase(p.begin() + 10, p.begin() + 16);  // version 2 opening and opcode
    const std::vector<std::byte> opening = Bytes({0x11, 0x01, 0x90});
    p.insert(p.begin() + 10, opening.begin(), opening.end());
    // The two-byte end 00 FF loses its last byte, and the 00 that is left then becomes the
    // one-byte end FF.
    p.pop_back();
    p.back() = std::byte{0xFF};  // one-byte end
    return p;
}

TEST(PictureDrawTest, BitmapsDrawOnesInTheForegroundAndZerosInTheBackground)
{
    const std::uint8_t rows[2] = {0xA5, 0x0F};
    // Rows shorter than 8 bytes are never packed.
    for (const std::vector<std::byte>& picture : {BitmapPicture(0x90), BitmapPicture(0x98), BitmapPictureV1()}) {
        for (PixelFormat format : kWorlds) {
            PixelMap            map = World(format, 8, 2);
            host::PictureResult result;
            ASSERT_TRUE(host::DrawPicture(picture, &map, map.Bounds(), nullptr, result)) << result.error;
            EXPECT_EQ(result.depth, 1u);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 8; ++x) {
                    // The highest bit is the leftmost pixel. In row 0, 0xA5, x = 0 tests bit 7,
                    // which is 1 and so black, and x = 1 tests bit 6, which is 0 and so white.
                    const bool one = ((rows[y] >> (7 - x)) & 1) != 0;
                    EXPECT_EQ(map.RawAt(x, y) & 0xFFFFFFu, map.Encode(one ? 0 : 0xFFFFFF) & 0xFFFFFFu);
                }
        }
    }
}

TEST(PictureDrawTest, ScalesTrimsAndClips)
{
    // The 8 × 2 bitmap drawn into 16 × 4 doubles each pixel; a trim keeps
    // the left half only.
    const auto picture = BitmapPicture(0x90);
    PixelMap   map = World(PixelFormat::BGRA_32, 16, 4);
    // The fill is a colour that the picture never draws, so a pixel still holding it was not
    // touched.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            map.SetRawAt(x, y, 0xFF123456u);
    // The trim is given in the target's coordinates, not the picture's: 8 of the 16 target columns
    // are the first 4 columns of the bitmap.
    const host::Region  trim(RECT{0, 0, 8, 4});
    host::PictureResult result;
    ASSERT_TRUE(host::DrawPicture(picture, &map, RECT{0, 0, 16, 4}, &trim, result));
    EXPECT_EQ(map.RawAt(0, 0) & 0xFFFFFFu, 0u);         // bit 7 of row 0 is 1: black
    EXPECT_EQ(map.RawAt(1, 1) & 0xFFFFFFu, 0u);         // the same pixel, doubled
    EXPECT_EQ(map.RawAt(2, 0) & 0xFFFFFFu, 0xFFFFFFu);  // bit 6 is 0: white
    // Halving (7, 3) gives source pixel (3, 1), which is bit 4 of 0x0F.
    EXPECT_EQ(map.RawAt(7, 3) & 0xFFFFFFu, 0xFFFFFFu);  // row 1, bit 4 is 0
    EXPECT_EQ(map.RawAt(8, 0), 0xFF123456u);            // outside the trim
}

// Recorded pictures read back by ImageMagick with the pixels our player draws.
TEST(PictureRecorderTest, RecordedPicturesDecodeIdenticallyInAnotherReader)
{
    testsupport::TempDir dir;
    // A coloured rectangle over part of a white frame, and a tool picture drawn in.
    const testsupport::RgbImage photo = testsupport::ToolPictureImage("truecolor-20x10.pct");
    const std::string           tool = testsupport::ToolPictureBytes("truecolor-20x10.pct");
    ASSERT_GT(tool.size(), kFileHeader);
    host::PictureRecorder recorder(RECT{0, 0, 40, 30});
    recorder.RgbForeColor(0x00FFFFFFu);
    recorder.PenMode(8);
    recorder.PenPat({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    recorder.PaintRect(RECT{0, 0, 40, 30});
    recorder.RgbForeColor(0x00C83214u);
    recorder.PaintRect(RECT{5, 4, 25, 20});
    // The target rectangle is 20 by 10, the picture's own size, so nothing is scaled and the
    // pixels can be compared exactly. It overlaps the coloured rectangle and is recorded after it,
    // so it has to end up on top.
    ASSERT_TRUE(recorder.DrawPicture(AsBytes(tool).subspan(kFileHeader), RECT{15, 15, 35, 25}));
    const std::vector<std::byte> picture = recorder.Close();

    PixelMap            ours = World(PixelFormat::BGRA_32, 40, 30);
    host::PictureResult result;
    ASSERT_TRUE(host::DrawPicture(picture, &ours, ours.Bounds(), nullptr, result)) << result.error;
    // This point lies in the coloured rectangle but outside the drawn-in picture. The next check
    // takes the drawn-in picture's first pixel.
    EXPECT_EQ(ours.RawAt(6, 5) & 0xFFFFFFu, 0xC83214u);
    EXPECT_EQ(ours.RawAt(15, 15) & 0xFFFFFFu, photo.rgb[0]);

    // The other reader expects a whole file, so the header is put back as zero bytes.
    std::string file(kFileHeader, '\0');
    file.append(reinterpret_cast<const char*>(picture.data()), picture.size());
    testsupport::RgbImage theirs;
    ASSERT_TRUE(testsupport::ToolDecode(dir, file, theirs)) << "ImageMagick is needed: scripts/install-deps.sh";
    // That reader draws only the pixel images of a picture, not its painted
    // rectangles: compare the drawn-in picture's area.
    ASSERT_EQ(theirs.width, 40);
    ASSERT_EQ(theirs.height, 30);
    for (std::int32_t y = 15; y < 25; ++y)
        for (std::int32_t x = 15; x < 35; ++x)
            EXPECT_EQ(ours.RawAt(x, y) & 0xFFFFFFu, theirs.rgb[static_cast<std::size_t>(y * 40 + x)]) << x << "," << y;
}

// Peak signal-to-noise ratio in decibels over red, green and blue, with alpha left out. The size
// is taken from the first map, so the second must be at least as large. The limit of 35 used below
// allows a mean squared error of about 20.6, an error of roughly 4.5 levels in 255.
double Psnr(const PixelMap& a, const PixelMap& b)
{
    double error = 0;
    for (std::int32_t y = 0; y < a.Height(); ++y)
        for (std::int32_t x = 0; x < a.Width(); ++x) {
            const std::uint32_t p = a.Decode(a.RawAt(x, y)), q = b.Decode(b.RawAt(x, y));
            for (int shift : {0, 8, 16}) {
                const double d = static_cast<double>((p >> shift) & 0xFFu) - static_cast<double>((q >> shift) & 0xFFu);
                error += d * d;
            }
        }
    const double mse = error / (3.0 * a.Width() * a.Height());
    // Equal maps have no error and would divide by zero, so a fixed high value stands for a
    // perfect match.
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// The photo is compressed, recorded into a picture and played back, which covers the encoder, the
// recorder's compressed-image opcode and the decoder in one pass.
TEST(ImageCompressionTest, AJpegPhotoRoundTripsAbove35Decibels)
{
    const testsupport::RgbImage photo = testsupport::MakeToolImage(testsupport::ToolImage::Gradients, 64, 48);
    PixelMap                    source = World(PixelFormat::BGRA_32, 64, 48);
    for (std::int32_t y = 0; y < 48; ++y)
        for (std::int32_t x = 0; x < 64; ++x)
            source.SetRawAt(x, y, 0xFF000000u | photo.rgb[static_cast<std::size_t>(y * 64 + x)]);
    std::vector<std::byte> description, data;
    ASSERT_TRUE(host::CompressImage(source, source.Bounds(), host::kCodecJpeg, host::kQualityHigh, description, data));
    ASSERT_EQ(description.size(), host::kImageDescriptionBytes);
    host::PictureRecorder recorder(RECT{0, 0, 64, 48});
    recorder.CompressedImage(description, data, RECT{0, 0, 64, 48});
    const std::vector<std::byte> picture = recorder.Close();
    for (PixelFormat format : kWorlds) {
        PixelMap            back = World(format, 64, 48);
        host::PictureResult result;
        ASSERT_TRUE(host::DrawPicture(picture, &back, back.Bounds(), nullptr, result)) << result.error;
        EXPECT_EQ(result.depth, 24u);
        // The source is converted to the same format as the result, so that the rounding of a
        // 16-bit map is not counted as loss from the compression.
        PixelMap reference = World(format, 64, 48);
        for (std::int32_t y = 0; y < 48; ++y)
            for (std::int32_t x = 0; x < 64; ++x)
                reference.SetRawAt(x, y, reference.Encode(source.RawAt(x, y)));
        EXPECT_GT(Psnr(back, reference), 35.0);
    }
    // The depth query alone: no target.
    host::PictureResult result;
    // Parsing without a target still reports the depth, so a caller can learn it before making a
    // map.
    EXPECT_TRUE(host::DrawPicture(picture, nullptr, RECT{0, 0, 64, 48}, nullptr, result));
    EXPECT_EQ(result.depth, 24u);
}

TEST(ImageCompressionTest, AnUnknownCodecLeavesItsAreaUndrawnAndAnswersFalse)
{
    // The description is well formed and its data size matches the three bytes given, which leaves
    // the codec as the only thing to fail on.
    host::ImageDescription d;
    d.codec = host::FourCc('r', 'p', 'z', 'a');
    d.width = 4;
    d.height = 4;
    d.dataSize = 3;
    d.depth = 16;
    const std::vector<std::byte> description = host::WriteImageDescription(d);
    const std::vector<std::byte> data = Bytes({1, 2, 3});
    host::PictureRecorder        recorder(RECT{0, 0, 4, 4});
    recorder.CompressedImage(description, data, RECT{0, 0, 4, 4});
    recorder.PaintRect(RECT{0, 0, 1, 1});  // drawn after the undrawn image
    PixelMap            map = World(PixelFormat::BGRA_32, 4, 4);
    host::PictureResult result;
    // The answer is false even though playback went on: the later rectangle is painted, and the
    // depth still comes from the image that could not be decoded.
    EXPECT_FALSE(host::DrawPicture(recorder.Close(), &map, map.Bounds(), nullptr, result));
    EXPECT_NE(result.error.find("codec"), std::string::npos) << result.error;
    EXPECT_EQ(result.depth, 16u);
    EXPECT_EQ(map.RawAt(0, 0), 0xFF000000u);  // painted black
    EXPECT_EQ(map.RawAt(2, 2), 0u);           // untouched
}

TEST(PictureDrawTest, UnpackBitsChecksEveryRun)
{
    struct Case {
        std::vector<std::byte>    packed;
        std::size_t               outBytes;
        std::uint32_t             unit;
        bool                      ok;
        std::vector<std::uint8_t> want;
    };
    // A control byte n below 128 copies the next n + 1 units, and one above 128 repeats the next
    // unit 257 - n times. So 0xFE gives 3 copies, and 0xFF with a unit of 2 gives the pair 1, 2
    // twice. 0xFD would give 4 bytes for a row of 3, which is an error and is not cut short.
    const Case cases[] = {
        {Bytes({0x02, 1, 2, 3}), 3, 1, true, {1, 2, 3}},  // literal of 3
        {Bytes({0xFE, 7}), 3, 1, true, {7, 7, 7}},        // repeat 3
        {Bytes({0x80, 0x00, 9}), 1, 1, true, {9}},        // -128 is skipped
        {Bytes({0xFF, 1, 2}), 4, 2, true, {1, 2, 1, 2}},  // word repeat
        {Bytes({0x03, 1, 2, 3}), 4, 1, false, {}},        // literal past the data
        {Bytes({0xFD, 7}), 3, 1, false, {}},              // repeat past the row
        {Bytes({0xFE}), 3, 1, false, {}},                 // repeat without its byte
        {Bytes({0x00, 1}), 2, 1, false, {}},              // row left short
    };
    for (const Case& c : cases) {
        // The output has the exact size of the row, and success means that it was filled
        // completely. After a failure its contents are not checked.
        std::vector<std::uint8_t> out(c.outBytes);
        EXPECT_EQ(host::UnpackBits(c.packed, out, c.unit), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, c.want);
        }
    }
    // Packing round-trips.
    std::vector<std::uint8_t> row;
    // The first 300 bytes are equal, and the rest change at every step, since neighbours differ by
    // 7 modulo 256. Both stretches are longer than the 128 units one control byte can cover, so
    // the packer has to split a run as well as a literal.
    for (int i = 0; i < 700; ++i)
        row.push_back(static_cast<std::uint8_t>(i < 300 ? 5 : i * 7));
    std::vector<std::byte> packed;
    host::PackBits(row, packed);
    std::vector<std::uint8_t> back(row.size());
    ASSERT_TRUE(host::UnpackBits(packed, back, 1));
    EXPECT_EQ(back, row);
}

TEST(PictureDrawTest, MalformedPicturesDrawWhatWasValidAndAnswerFalse)
{
    // A valid picture: a red rectangle, then an 8-bit pixel map.
    const std::string file = testsupport::ToolPictureBytes("palette-40x6.pct");
    ASSERT_GT(file.size(), kFileHeader);
    const auto            tool = AsBytes(file).subspan(kFileHeader);
    host::PictureRecorder recorder(RECT{0, 0, 40, 12});
    recorder.RgbForeColor(0xFF0000);
    // Rows 10 and 11 lie below both copies of the tool picture, so pixel (0, 10) can only be
    // coloured by this rectangle.
    recorder.PaintRect(RECT{0, 10, 2, 12});
    ASSERT_TRUE(recorder.DrawPicture(tool, RECT{0, 0, 40, 6}));   // its opcodes
    ASSERT_TRUE(recorder.DrawPicture(tool, RECT{0, 6, 40, 10}));  // its pixels, scaled
    const std::vector<std::byte> good = recorder.Close();

    ASSERT_GT(good.size(), 400u);
    // Every truncation answers FALSE without reading past the end (the
    // sanitizer build checks the reads); one that keeps the rectangle drew it.
    for (std::size_t length = 0; length < good.size(); ++length) {
        std::vector<std::byte> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        // A buffer without spare capacity lets the sanitizer catch a read just past the cut.
        cut.shrink_to_fit();
        PixelMap            map = World(PixelFormat::BGRA_32, 40, 12);
        host::PictureResult result;
        const bool          drawn = host::DrawPicture(cut, &map, map.Bounds(), nullptr, result);
        // Ten bytes are the size and the frame with no opcodes after them. Every other cut has to
        // fail, even one that loses only part of the end opcode.
        EXPECT_EQ(drawn, length == 10) << length;  // 10 bytes: an empty picture
        if (!drawn) {
            EXPECT_FALSE(result.error.empty());
        }
        // By 80 bytes the colour and the rectangle have been read in full, so any later failure
        // must leave them drawn.
        if (length > 80 && length < good.size() - 2) {
            EXPECT_EQ(map.RawAt(0, 10), 0xFFFF0000u) << length;
        }
    }
    // Fields of the tool's pixel map with values the format cannot hold.
    std::size_t op = 10;
    // Looks for the opcode 0x0098 from offset 10, just after the frame. Version 2 opcodes start on
    // even offsets, hence the step of two.
    while (op + 3 < tool.size() && !(tool[op] == std::byte{0} && tool[op + 1] == std::byte{0x98}))
        op += 2;
    ASSERT_LT(op + 3, tool.size());
    // The first row's byte count follows the colour entries (8 bytes each),
    // the two rectangles and the mode.
    const std::size_t entries = std::to_integer<std::size_t>(tool[op + 55]) + 1;
    // The opcode, the pixel map fields and the colour table's header take 56 bytes, and the two
    // rectangles and the mode take 18. A table of 256 colours would put the first row count at 56
    // + 2048 + 18 = 2122.
    const std::size_t firstRow = 56 + entries * 8 + 18;
    struct Field {
        const char*            name;
        std::size_t            offset;  // from the opcode
        std::vector<std::byte> value;
        const char*            error;
    };
    // The value at offset 6 covers the left and bottom edges, so left becomes 32767 and lies
    // beyond right, which gives the bounds a negative width. The colour count is stored less one,
    // so 0x0100 would mean 257 colours.
    const Field fields[] = {
        {"row bytes", 2, Bytes({0x80, 0x01}), "row bytes"},
        {"bounds", 6, Bytes({0x7F, 0xFF, 0x7F, 0xFF}), "bounds width"},
        {"pixel size", 30, Bytes({0x00, 0x03}), "pixel size"},
        {"colour count", 54, Bytes({0x01, 0x00}), "colour count"},
        {"first row count", firstRow, Bytes({0xFF}), "row byte count"},
    };
    for (const Field& f : fields) {
        // Each field is damaged in a fresh copy, so one case cannot cause the error expected of
        // another.
        std::vector<std::byte> bad(tool.begin(), tool.end());
        std::copy(f.value.begin(), f.value.end(), bad.begin() + static_cast<std::ptrdiff_t>(op + f.offset));
        host::PictureResult result;
        // No target is given, so the fields have to be checked while parsing and not only when
        // pixels are drawn.
        EXPECT_FALSE(host::DrawPicture(bad, nullptr, RECT{0, 0, 40, 6}, nullptr, result)) << f.name;
        EXPECT_NE(result.error.find(f.error), std::string::npos) << f.name << ": " << result.error;
    }
    std::vector<std::byte> version(tool.begin(), tool.end());
    // Offset 10 is the first byte after the frame, where the version opcode begins.
    version[10] = std::byte{0x12};
    host::PictureResult result;
    EXPECT_FALSE(host::DrawPicture(version, nullptr, RECT{0, 0, 40, 6}, nullptr, result));
    EXPECT_NE(result.error.find("version opcode"), std::string::npos) << result.error;
}

TEST(PictureDrawTest, FramesReadAndWriteBigEndian)
{
    // After the unused size, the frame is stored as top, left, bottom, right in signed 16-bit
    // words, while RECT lists left first. FF F6 is therefore a left edge of -10.
    std::vector<std::byte> p = Bytes({0, 0, 0x00, 0xFF, 0xFF, 0xF6, 0x01, 0x00, 0x00, 0x14});
    RECT                   frame{};
    ASSERT_TRUE(host::ReadPictureFrame(p, frame));
    EXPECT_EQ(frame.top, 255);
    EXPECT_EQ(frame.left, -10);
    EXPECT_EQ(frame.bottom, 256);
    EXPECT_EQ(frame.right, 20);
    // The right edge of 30 goes to the last word and the bottom of 1 to the word before it.
    host::WritePictureFrame(p, RECT{0, 0, 30, 1});
    EXPECT_EQ(p, Bytes({0, 0, 0, 0, 0, 0, 0, 1, 0, 30}));
    // The size and the frame need 10 bytes, so 9 must be refused.
    EXPECT_FALSE(host::ReadPictureFrame(std::span(p).first(9), frame));
}

}  // namespace

// Each repaint costs only two bytes of picture but 307,200 pixels of work, about 138 million for
// the 450. A limit on the picture's length would not stop that, so the player has to count the
// work itself.
TEST(PictureDrawTest, RepeatedFullSizeDrawingStopsAtTheWorkBudget)
{
    // 450 repaints of a 640 × 480 frame: more than a picture needs.
    host::PictureRecorder recorder(RECT{0, 0, 640, 480});
    recorder.PaintRect(RECT{0, 0, 640, 480});
    std::vector<std::byte> picture = recorder.Close();
    // The two bytes of the end opcode go, so that more opcodes can follow, and a new end is added
    // after the loop.
    picture.resize(picture.size() - 2);  // drop the end
    for (int i = 0; i < 450; ++i) {
        const std::vector<std::byte> sameRect = Bytes({0x00, 0x39});  // paint the same rectangle
        picture.insert(picture.end(), sameRect.begin(), sameRect.end());
    }
    const std::vector<std::byte> end = Bytes({0x00, 0xFF});
    picture.insert(picture.end(), end.begin(), end.end());
    PixelMap map = World(PixelFormat::RGB_565_LE, 640, 480);
    // The last pixel starts white, so finding it black shows that at least one full repaint was
    // done before the budget ran out.
    map.SetRawAt(639, 479, 0xFFFF);
    host::PictureResult result;
    EXPECT_FALSE(host::DrawPicture(picture, &map, map.Bounds(), nullptr, result));
    EXPECT_NE(result.error.find("picture work"), std::string::npos) << result.error;
    EXPECT_EQ(map.RawAt(639, 479), 0u);  // what was drawn stays: black
    // Without a target nothing is drawn and nothing is spent.
    EXPECT_TRUE(host::DrawPicture(picture, nullptr, map.Bounds(), nullptr, result));
}

namespace {

// A version 2 picture of a 4 × 1 direct-pixel map (opcode 9A, or 9B with a
// rectangular mask region), the given row bytes, drawn in the mode.
std::vector<std::byte> DirectPicture(std::uint32_t pixelSize, std::uint32_t cmpCount, std::uint32_t packType,
                                     std::uint32_t rowBytes, const std::vector<std::byte>& rows,
                                     std::uint32_t mode = 0, const RECT* mask = nullptr)
{
    std::vector<std::byte> p;
    // Every field goes in as big-endian 16-bit words. Longer fields, such as the base address or a
    // resolution, therefore appear as two entries in the lists here.
    for (std::uint32_t v : {0u, 0u, 0u, 1u, 4u, 0x0011u, 0x02FFu})  // size, frame 0,0,1,4, version 2
        host::AppendBE<std::uint16_t>(p, v);
    host::AppendBE<std::uint16_t>(p, mask != nullptr ? 0x009B : 0x009A);
    // The high bit of the row bytes marks a pixel map and not a plain bitmap. The component size
    // stays 8 for the 16-bit pictures too, and the player is expected to draw them all the same.
    for (std::uint32_t v : {0u, 0xFFu, 0x8000u | rowBytes, 0u, 0u, 1u, 4u, 0u, packType, 0u, 0u, 0x48u, 0u, 0x48u, 0u,
                            16u, pixelSize, cmpCount, 8u, 0u, 0u, 0u, 0u, 0u, 0u})
        host::AppendBE<std::uint16_t>(p, v);  // base address, row bytes, bounds, version, pack type, sizes, resolutions, pixel fields
    // The source and destination rectangles are the same, so no case here scales.
    for (int r = 0; r < 2; ++r)
        for (std::uint32_t v : {0u, 0u, 1u, 4u})  // source and destination rectangles
            host::AppendBE<std::uint16_t>(p, v);
    host::AppendBE<std::uint16_t>(p, mode);
    // The region's size of 10 bytes counts its own word and the four edges, which is all a
    // rectangular region holds.
    if (mask != nullptr)
        for (std::uint32_t v : {10u, static_cast<std::uint32_t>(mask->top), static_cast<std::uint32_t>(mask->left),
                                static_cast<std::uint32_t>(mask->bottom), static_cast<std::uint32_t>(mask->right)})
            host::AppendBE<std::uint16_t>(p, v);
    p.insert(p.end(), rows.begin(), rows.end());
    // Version 2 opcodes start on even offsets, so row data of odd length needs a filler byte
    // before the end opcode.
    if ((p.size() & 1u) != 0)
        p.push_back(std::byte{0});
    host::AppendBE<std::uint16_t>(p, 0x00FF);
    return p;
}

TEST(PictureDrawTest, DirectPixelsInEveryPackType)
{
    // Red, green, blue, white; masked or keyed pixels stay grey (0x808080).
    constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kGrey = 0x808080;
    const RECT              firstTwo{0, 0, 2, 1};
    struct Case {
        const char*                  name;
        std::vector<std::byte>       picture;
        std::array<std::uint32_t, 4> want;
    };
    // The 16-bit pixels hold five bits each of red, green and blue below an unused top bit, so 7C
    // 00 is full red and 7F FF is white. In the default packed case the control byte 7 copies 8
    // bytes, the red and green planes, and the two runs add the 4 bytes of blue. The count of 13
    // covers the 9 literal bytes and the 4 bytes of the runs.
    const Case cases[] = {
        {"32-bit unpacked", DirectPicture(32, 3, 1, 16, Bytes({0, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF})), {kRed, kGreen, kBlue, kWhite}},
        {"32-bit without pad bytes", DirectPicture(32, 3, 2, 16, Bytes({0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})), {kRed, kGreen, kBlue, kWhite}},
        {"32-bit packed planes",  // count 13, a literal of 12: red, green and blue planes
         DirectPicture(32, 3, 4, 16, Bytes({13, 11, 0xFF, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0xFF, 0xFF})),
         {kRed, kGreen, kBlue, kWhite}},
        {"32-bit packed planes, default type",  // blue plane as two runs: 2 × 0, 2 × 0xFF
         DirectPicture(32, 3, 0, 16, Bytes({13, 7, 0xFF, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0xFF, 0, 0xFF, 0xFF})),
         {kRed, kGreen, kBlue, kWhite}},
        {"16-bit packed words",  // count 9, a literal of 4 words
         DirectPicture(16, 3, 3, 8, Bytes({9, 3, 0x7C, 0x00, 0x03, 0xE0, 0x00, 0x1F, 0x7F, 0xFF})),
         {kRed, kGreen, kBlue, kWhite}},
        {"16-bit unpacked", DirectPicture(16, 3, 1, 8, Bytes({0x7C, 0x00, 0x03, 0xE0, 0x00, 0x1F, 0x7F, 0xFF})), {kRed, kGreen, kBlue, kWhite}},
        {"transparent mode skips the background colour",
         DirectPicture(16, 3, 1, 8, Bytes({0x7C, 0x00, 0x03, 0xE0, 0x00, 0x1F, 0x7F, 0xFF}), 36),
         {kRed, kGreen, kBlue, kGrey}},
        {"a mask region",
         DirectPicture(16, 3, 1, 8, Bytes({0x7C, 0x00, 0x03, 0xE0, 0x00, 0x1F, 0x7F, 0xFF}), 0, &firstTwo),
         {kRed, kGreen, kGrey, kGrey}},
    };
    for (const Case& c : cases) {
        PixelMap map = World(PixelFormat::BGRA_32, 4, 1);
        // The grey fill occurs in no picture, so a pixel that the mode or the mask should skip
        // shows whether it was written.
        for (std::int32_t x = 0; x < 4; ++x)
            map.SetRawAt(x, 0, 0xFF000000u | kGrey);
        host::PictureResult result;
        EXPECT_TRUE(host::DrawPicture(c.picture, &map, map.Bounds(), nullptr, result)) << c.name << ": " << result.error;
        for (std::int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(map.RawAt(x, 0) & 0xFFFFFFu, c.want[static_cast<std::size_t>(x)]) << c.name << " at " << x;
    }
}

}  // namespace
