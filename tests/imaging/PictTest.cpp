/*
 * Checks pictures in the PICT format from file to pixels: loading, writing, ownership, drawing,
 * compression and recording. Short pictures are built byte by byte, while larger ones come from
 * image tools or are recorded from drawing calls. A picture is mostly judged by drawing it into a
 * pixel world and comparing colours, in a 32-bit and a 16-bit format, with expected colours put
 * through the same format first. Recording depends on the current port, which is global, so the
 * tests that record set a world of their own as current and put the old one back afterwards.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <utility>

#include "host/quickdraw/ImageCompression.h"
#include "host/quickdraw/PictureDraw.h"
#include "host/quickdraw/QuickDraw.h"
#include "lib/containers/tSmartPtr.h"
#include "lib/core/HandleLockCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/imaging/PictFileCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/RegionCLASS.h"
#include "lib/platform/ResourceTypeCLASS.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/ToolPictures.h"
#include "tests/support/TestSupport.h"

namespace {

using host::raster::PixelFormat;
using host::raster::PixelMap;

// One format keeps all 8 bits of each channel and the other just 5 or 6, which shows mistakes in
// converting colours as well as in placing them.
constexpr PixelFormat kWorlds[] = {PixelFormat::BGRA_32, PixelFormat::RGB_565_LE};

// The bytes of a handle.
std::string HandleBytes(MemHandle hData)
{
    // The string is copied while the lock is still held; the lock goes when the function returns.
    HandleLockCLASS lock(hData, FALSE);
    return {static_cast<const char*>(lock.GetPtr()), QtmlStandardGetMemorySize(hData)};
}

// The caller owns the new handle and has to free it or give it to a picture that takes ownership.
MemHandle NewHandle(const std::string& bytes)
{
    MemHandle       hData = QtmlStandardAllocMemory(static_cast<ULONG>(bytes.size()));
    HandleLockCLASS lock(hData, FALSE);
    qfMemCopy(lock.GetPtr(), bytes.data(), static_cast<ULONG>(bytes.size()));
    return hData;
}

// A version 2 picture with the frame (top, left, bottom, right) and an
// empty body: the version, then the end; padded to size bytes with NOPs.
std::string FramedPicture(int top, int left, int bottom, int right, std::size_t size = 14)
{
    // The first two bytes are the picture's size field, left at 0 here; the frame follows as
    // big-endian 16-bit numbers. Negative ones work too: -5 is stored as FF FB.
    std::string p = {0, 0};
    for (int v : {top, left, bottom, right}) {
        p.push_back(static_cast<char>((v >> 8) & 0xFF));
        p.push_back(static_cast<char>(v & 0xFF));
    }
    p += std::string("\x00\x11\x02\xFF", 4);
    // The size is a lower limit. Size field, frame, version and end already take 2 + 8 + 4 + 2 =
    // 16 bytes, so the default adds no NOPs, while 30 adds seven.
    while (p.size() + 2 < size)
        p += std::string("\x00\x00", 2);
    p += std::string("\x00\xFF", 2);
    return p;
}

PixelMap World(PixelFormat format, std::int32_t width, std::int32_t height)
{
    // Uses EXPECT because a GoogleTest ASSERT can only stand in a function that returns void.
    PixelMap map;
    EXPECT_TRUE(map.Create(width, height, format));
    return map;
}

// The zeros stand for the 512-byte header that comes before the picture in a file.
class PictTest : public ::testing::Test {
protected:
    platformtest::PlatformHost host;
    const std::string          zeros = std::string(PictFileCLASS::ulFILEHEADER_BYTES, '\0');
};

// Loading rewrites the frame inside the picture's bytes, not just the rectangle that is reported.
TEST_F(PictTest, LoadingMovesTheStoredFrameToTheOrigin)
{
    struct Case {
        int         top, left, bottom, right;
        RectCLASS   rect;
        const char* stored;  // the frame's 8 bytes after loading
    };
    // The frame is stored as top, left, bottom, right, but RectCLASS takes left, top, right,
    // bottom. In the first case 220 - 20 gives a width of 200 (00 C8) and 110 - 10 a height of 100
    // (00 64). The second crosses a byte border, 0x0100 - 0x00FF = 1, and the third starts at
    // negative coordinates.
    const Case cases[] = {
        {10, 20, 110, 220, RectCLASS(0, 0, 200, 100), "\x00\x00\x00\x00\x00\x64\x00\xC8"},
        {255, 0, 256, 1, RectCLASS(0, 0, 1, 1), "\x00\x00\x00\x00\x00\x01\x00\x01"},
        {-5, -7, 5, 7, RectCLASS(0, 0, 14, 10), "\x00\x00\x00\x00\x00\x0A\x00\x0E"},
    };
    for (const Case& c : cases) {
        host.WriteC("p.pct", zeros + FramedPicture(c.top, c.left, c.bottom, c.right));
        PictCLASS pict;
        ASSERT_TRUE(pict.Load(FileSpecCLASS("C:\\p.pct")));
        EXPECT_EQ(pict.GetRect(), c.rect);
        // Skips the 2-byte size field and compares the 8 bytes of the frame.
        EXPECT_EQ(HandleBytes(pict.GetPicHandle()).substr(2, 8), std::string(c.stored, 8));
    }
}

TEST_F(PictTest, ShortOrMissingFilesGiveNoPicture)
{
    PictFileCLASS closed;
    EXPECT_EQ(closed.ReadPicture(), nullptr);
    EXPECT_EQ(closed.GetPictureBytes(), 0u);
    EXPECT_EQ(closed.GetFileHeaderBytes(), 512u);
    // Nothing at all, a header with no picture, and 9 bytes of picture, one fewer than the size
    // field and frame need.
    for (const std::string& file : {std::string(), zeros, zeros + std::string(9, '\0')}) {
        host.WriteC("short.pct", file);
        PictCLASS pict(NewHandle(FramedPicture(0, 0, 2, 2)), FALSE, TRUE);
        EXPECT_FALSE(pict.Load(FileSpecCLASS("C:\\short.pct"))) << file.size();
        EXPECT_FALSE(pict.IsLoaded());  // the held picture was released first
    }
    PictCLASS pict;
    EXPECT_FALSE(pict.Load(FileSpecCLASS("C:\\missing.pct")));
}

// The picture's frame starts at (4, 3), so that the two ways of reading can be told apart: into a
// caller's buffer it comes as stored, as a handle it comes moved to the origin.
TEST_F(PictTest, WritingPutsZerosThenTheBytesAndReadsBack)
{
    const std::string picture = FramedPicture(3, 4, 13, 24, 30);
    PictCLASS         pict(NewHandle(picture), FALSE, TRUE);
    {
        // The scope closes the file before it is read back.
        FileCLASS file(FileSpecCLASS("C:\\w.pct"), FileCLASS::Mode_Create);
        ASSERT_TRUE(pict.Write(file, nullptr));
    }
    EXPECT_EQ(testsupport::ReadFileBytes(host.C("w.pct")), zeros + picture);
    PictFileCLASS file;
    ASSERT_TRUE(file.Open(FileSpecCLASS("C:\\w.pct"), FileCLASS::Mode_Read));
    EXPECT_EQ(file.GetPictureBytes(), picture.size());
    std::string stored(picture.size(), '\0');
    ASSERT_TRUE(file.ReadPicture(stored.data()));
    EXPECT_EQ(stored, picture);  // as stored, frame unmoved
    // The handle form also delivers the whole picture after the read above, and the caller has to
    // free it.
    MemHandle hRead = file.ReadPicture();
    ASSERT_NE(hRead, nullptr);
    // Just the frame differs: bottom 13 - 3 = 10 (0A) and right 24 - 4 = 20 (14).
    EXPECT_EQ(HandleBytes(hRead), picture.substr(0, 2) + std::string("\0\0\0\0\0\x0A\0\x14", 8) + picture.substr(10));
    QtmlStandardFreeMemory(hRead);
}

TEST_F(PictTest, SizesInKilobytes)
{
    // Whole kilobytes are counted, rounded down but at least 1 for a loaded picture: 2047 gives 1,
    // 2048 gives 2 and 5000, which is 4.88, gives 4. With no picture the answer is 0.
    const std::pair<std::size_t, ULONG> cases[] = {{10, 1}, {2047, 1}, {2048, 2}, {5000, 4}};
    for (const auto& [bytes, kilobytes] : cases) {
        std::string picture = FramedPicture(0, 0, 1, 1);
        picture.resize(bytes, '\0');
        PictCLASS pict(NewHandle(picture), FALSE, TRUE);
        EXPECT_EQ(pict.GetKBytes(), kilobytes) << bytes;
    }
    EXPECT_EQ(PictCLASS().GetKBytes(), 0u);
}

TEST_F(PictTest, OwnershipOfHandles)
{
    // One handle goes through several holders, so each step has to leave it alive until the holder
    // that owns it takes over further down.
    MemHandle hKept = NewHandle(FramedPicture(0, 0, 4, 4));
    {
        PictCLASS pict;
        EXPECT_FALSE(pict.Load(nullptr, FALSE, TRUE));
        ASSERT_TRUE(pict.Load(hKept, TRUE, TRUE));  // a resource's: never released here
        EXPECT_FALSE(pict.Load(nullptr, FALSE, TRUE));
        EXPECT_EQ(pict.GetPicHandle(), hKept);  // a null handle keeps the held one
        pict.Unload();
        EXPECT_FALSE(pict.IsLoaded());
        ASSERT_TRUE(pict.Load(hKept, FALSE, FALSE));  // adopted without ownership
    }
    EXPECT_EQ(QtmlStandardGetMemorySize(hKept), 16u);  // still valid
    {
        // A null handle given to the constructor reports one assertion and leaves the object
        // empty; given to Load it is simply refused, as above.
        testsupport::ExpectAsserts reports;
        PictCLASS                  pict(nullptr, FALSE, TRUE);
        EXPECT_EQ(reports.Count(), 1u);
        EXPECT_FALSE(pict.IsLoaded());
    }
    // From here the handle belongs to this object, so the test does not free it itself.
    PictCLASS original(hKept, FALSE, TRUE);
    PictCLASS copy(original);
    EXPECT_NE(copy.GetPicHandle(), original.GetPicHandle());
    EXPECT_EQ(HandleBytes(copy.GetPicHandle()), HandleBytes(original.GetPicHandle()));
    // The two hold equal bytes in different handles and still compare unequal, so equality is not
    // about the contents.
    EXPECT_FALSE(copy == original);
    EXPECT_TRUE(original == original);
    // Assigning a picture to itself must not release the handle before it is copied.
    copy = std::as_const(copy);
    EXPECT_TRUE(copy.IsLoaded());
    EXPECT_FALSE(original.ConvertToMono());
    EXPECT_FALSE(original.Load(1, ResourceTypeCLASS(ULONG{1})));
    EXPECT_FALSE(original.IsLoaded());  // resource loads release first
}

// Draws the picture into a world of the format and answers the pixel colours.
std::vector<std::uint32_t> Drawn(PictCLASS& pict, PixelFormat format)
{
    // The world has the size of the picture's frame, so nothing is scaled and pixel (x, y) ends up
    // at index y * width + x. The alpha byte is masked off, since just the colour is compared.
    const RectCLASS rc = pict.GetRect();
    PixelMap        world = World(format, static_cast<std::int32_t>(rc.GetWidth()), static_cast<std::int32_t>(rc.GetHeight()));
    EXPECT_TRUE(pict.BlastTo(world, rc, rc, ClipCLASS()));
    std::vector<std::uint32_t> colours;
    for (std::int32_t y = 0; y < world.Height(); ++y)
        for (std::int32_t x = 0; x < world.Width(); ++x)
            colours.push_back(world.Decode(world.RawAt(x, y)) & 0xFFFFFFu);
    return colours;
}

// Shows when filling a picture keeps the earlier drawing and when it replaces it.
TEST_F(PictTest, CreateAndColourReRecord)
{
    PictCLASS pict;
    ASSERT_TRUE(pict.Create(RectCLASS(0, 0, 4, 2), BppCLASS(16)));
    EXPECT_EQ(pict.GetRect(), RectCLASS(0, 0, 4, 2));
    EXPECT_EQ(pict.GetBpp(), BppCLASS());  // a recorded picture has no images
    // A new picture draws nothing, so all 4 * 2 pixels keep the world's 0.
    EXPECT_EQ(Drawn(pict, PixelFormat::BGRA_32), std::vector<std::uint32_t>(8, 0));
    const MemHandle hBefore = pict.GetPicHandle();
    EXPECT_TRUE(pict.Create(RectCLASS(0, 0, 4, 2), BppCLASS()));
    EXPECT_EQ(pict.GetPicHandle(), hBefore);  // same rectangle and depth: unchanged

    // Over a part: the old picture stays under the new rectangle; a clip
    // keeps the fill inside it.
    ASSERT_TRUE(pict.Color(RgbColorCLASS(255, 0, 0), RectCLASS(1, 0, 3, 2), ClipCLASS(RectCLASS(0, 1, 4, 2))));
    EXPECT_EQ(pict.GetBpp(), BppCLASS());  // drawn in by its opcodes, still without images
    // The rectangle covers columns 1 and 2 of both rows and the clip allows row 1 alone, so just
    // the pixels at index 5 and 6 turn red.
    for (PixelFormat format : kWorlds)
        EXPECT_EQ(Drawn(pict, format), (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 0xFF0000, 0xFF0000, 0}));
    // Over the whole frame: one painted rectangle, the old picture gone.
    ASSERT_TRUE(pict.Color(RgbColorCLASS(0, 0, 255)));
    EXPECT_EQ(Drawn(pict, PixelFormat::BGRA_32), std::vector<std::uint32_t>(8, 0x0000FF));
    // After the 54 bytes come 8 for the colour, 4 for the mode, 10 for the pattern, 10 for the
    // rectangle and 2 for the end, each with its 2-byte opcode: 54 + 34 = 88. Any leftover of the
    // old picture would make it longer.
    EXPECT_EQ(pict.GetPictureBytes(), 88u);  // header 54, colour, mode, pattern, rectangle, end
}

// Reads files made by other programs, so the reader is not just tested against bytes built here.
TEST_F(PictTest, ToolWrittenFilesLoadAndDrawTheirExactPixels)
{
    struct Case {
        const char* name;
        ULONG       depth;
    };
    const Case cases[] = {
        {"ppmtopict-33x9.pct", 8},
        {"palette-33x9.pct", 8},
        {"truecolor-33x9.pct", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::RgbImage image = testsupport::ToolPictureImage(c.name);
        const std::string           file = testsupport::ToolPictureBytes(c.name);
        // A picture needs more than the 512-byte file header, so a shorter result is reported at
        // once with the names of the tools.
        ASSERT_GT(file.size(), 512u) << "netpbm and ImageMagick are needed: scripts/install-deps.sh";
        host.WriteC("tool.pct", file);
        PictCLASS pict;
        ASSERT_TRUE(pict.Load(FileSpecCLASS("C:\\tool.pct")));
        EXPECT_EQ(pict.GetRect(), RectCLASS(0, 0, 33, 9));
        EXPECT_EQ(pict.GetBpp(), BppCLASS(c.depth));
        for (PixelFormat format : kWorlds) {
            // This one-pixel world is not drawn into; it lends its format. Encoding and decoding
            // each source colour gives the value that is left after the loss in 16 bits, so the
            // comparison can be exact.
            PixelMap                   world = World(format, 1, 1);
            std::vector<std::uint32_t> want;
            for (std::uint32_t rgb : image.rgb)
                want.push_back(world.Decode(world.Encode(rgb)) & 0xFFFFFFu);
            EXPECT_EQ(Drawn(pict, format), want);
        }
    }
}

TEST_F(PictTest, DrawsIntoGraphicsWorldsWithTheirBounds)
{
    // Drawing into a world takes coordinates in the world's own system, which need not start at 0.
    const testsupport::RgbImage image = testsupport::ToolPictureImage("palette-16x8.pct");
    const std::string           file = testsupport::ToolPictureBytes("palette-16x8.pct");
    ASSERT_GT(file.size(), 512u) << "ImageMagick is needed: scripts/install-deps.sh";
    host.WriteC("tool.pct", file);
    PictCLASS pict;
    ASSERT_TRUE(pict.Load(FileSpecCLASS("C:\\tool.pct")));
    for (PixelFormat format : kWorlds) {
        // A world whose bounds start at (100, 50): its pixel (0, 0).
        host::GWorldPtr gw = nullptr;
        // The bounds give a world of 20 x 10 pixels; a result of 0 means it was made.
        ASSERT_EQ(host::QTNewGWorld(&gw, host::QtPixelFormatCode(format), host::QdRectOf(host::RECT{100, 50, 120, 60}), nullptr,
                                    nullptr, 0),
                  0);
        // The target is 16 x 8, the size of the picture. Its corner (102, 51) lies 2 to the right
        // of and 1 below the corner of the bounds, hence x + 2 and y + 1 in the comparison.
        ASSERT_TRUE(pict.BlastTo(gw, pict.GetRect(), RectCLASS(102, 51, 118, 59), ClipCLASS()));
        EXPECT_EQ(host::GetPixelsState(host::GetGWorldPixMap(gw)), 0u);  // unlocked again
        const PixelMap& pixels = *host::GWorldPixels(gw);
        for (std::int32_t y = 0; y < 8; ++y)
            for (std::int32_t x = 0; x < 16; ++x)
                EXPECT_EQ(pixels.Decode(pixels.RawAt(x + 2, y + 1)) & 0xFFFFFFu,
                          pixels.Decode(pixels.Encode(image.rgb[static_cast<std::size_t>(y * 16 + x)])) & 0xFFFFFFu);
        // The corner lies outside the target and must not be touched.
        EXPECT_EQ(pixels.RawAt(0, 0), 0u);
        // And back: a JPEG picture of a part of the world.
        PictCLASS photo;
        // The part is given in the world's coordinates too, and the new picture's frame is moved
        // to the origin: 110 - 102 = 8 wide and 55 - 51 = 4 high.
        ASSERT_TRUE(photo.Load(gw, RectCLASS(102, 51, 110, 55), host::kCodecJpeg, host::kQualityHigh));
        EXPECT_EQ(photo.GetRect(), RectCLASS(0, 0, 8, 4));
        host::DisposeGWorld(gw);
    }
}

TEST_F(PictTest, PartsOfAPictureAndPicturesInPictures)
{
    // A 4 × 2 picture: left half red, right half blue.
    PictCLASS pict;
    ASSERT_TRUE(pict.Create(RectCLASS(0, 0, 4, 2), BppCLASS()));
    ASSERT_TRUE(pict.Color(RgbColorCLASS(255, 0, 0), RectCLASS(0, 0, 2, 2), ClipCLASS()));
    ASSERT_TRUE(pict.Color(RgbColorCLASS(0, 0, 255), RectCLASS(2, 0, 4, 2), ClipCLASS()));
    // Its right half drawn onto a 4 × 4 area shows blue only, scaled up.
    PixelMap world = World(PixelFormat::BGRA_32, 6, 4);
    // Both directions are doubled, so the 2 x 2 half fills columns 1 to 4 and all four rows.
    ASSERT_TRUE(pict.BlastTo(world, RectCLASS(2, 0, 4, 2), RectCLASS(1, 0, 5, 4), ClipCLASS()));
    // The last row is checked because the source has just two, so it is blue only if the height
    // was scaled as well. Columns 0 and 5 lie outside the target.
    for (std::int32_t x = 0; x < 6; ++x)
        EXPECT_EQ(world.RawAt(x, 3) & 0xFFFFFFu, (x >= 1 && x < 5) ? 0x0000FFu : 0u) << x;
    // The picture drawn into the left half of a green one.
    PictCLASS dest;
    ASSERT_TRUE(dest.Create(RectCLASS(0, 0, 8, 2), BppCLASS()));
    ASSERT_TRUE(dest.Color(RgbColorCLASS(0, 255, 0)));
    // Here the target is another picture: the drawing is added to it, and the green on the right
    // has to survive.
    ASSERT_TRUE(pict.BlastTo(dest, pict.GetRect(), RectCLASS(0, 0, 4, 2), ClipCLASS()));
    EXPECT_EQ(Drawn(dest, PixelFormat::BGRA_32),
              (std::vector<std::uint32_t>{0xFF0000, 0xFF0000, 0xFF, 0xFF, 0xFF00, 0xFF00, 0xFF00, 0xFF00, 0xFF0000,
                                          0xFF0000, 0xFF, 0xFF, 0xFF00, 0xFF00, 0xFF00, 0xFF00}));
    PixelMap dc = World(PixelFormat::BGRA_32, 1, 1);
    EXPECT_FALSE(PictCLASS().BlastTo(dc, RectCLASS(0, 0, 1, 1), RectCLASS(0, 0, 1, 1), ClipCLASS()));
}

// JPEG loses detail, so the first comparison allows a margin, while the later one against raw
// storage must be exact.
TEST_F(PictTest, APhotoCompressedAsJpegKeepsItsDepthAndPixels)
{
    const testsupport::RgbImage photo = testsupport::MakeToolImage(testsupport::ToolImage::Gradients, 48, 32);
    PixelMap                    world = World(PixelFormat::BGRA_32, 48, 32);
    for (std::int32_t y = 0; y < 32; ++y)
        for (std::int32_t x = 0; x < 48; ++x)
            world.SetRawAt(x, y, 0xFF000000u | photo.rgb[static_cast<std::size_t>(y * 48 + x)]);
    PictCLASS pict;
    // Leaves out the first 8 columns, so the picture is 40 wide and its pixel x belongs to column
    // x + 8 of the photo.
    ASSERT_TRUE(pict.Load(world, RectCLASS(8, 0, 48, 32), host::kCodecJpeg, host::kQualityHigh));
    EXPECT_EQ(pict.GetRect(), RectCLASS(0, 0, 40, 32));
    EXPECT_EQ(pict.GetBpp(), BppCLASS(24));
    const std::vector<std::uint32_t> drawn = Drawn(pict, PixelFormat::BGRA_32);
    // Counts the channels that are more than 12 of 255 steps away from the photo; a single one
    // fails the test.
    int                              far = 0;
    for (std::int32_t y = 0; y < 32; ++y)
        for (std::int32_t x = 0; x < 40; ++x) {
            const std::uint32_t a = drawn[static_cast<std::size_t>(y * 40 + x)];
            const std::uint32_t b = photo.rgb[static_cast<std::size_t>(y * 48 + x + 8)];
            for (int shift : {0, 8, 16})
                far += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 12;
        }
    EXPECT_EQ(far, 0);
    // Raw storage is lossless; a compressed copy leaves the picture as it was.
    const MemHandle hBefore = pict.GetPicHandle();
    // The copy is a handle of its own that the caller frees.
    MemHandle       hCopy = pict.CompressCopy(host::kCodecJpeg, host::kQualityNormal);
    ASSERT_NE(hCopy, nullptr);
    EXPECT_EQ(pict.GetPicHandle(), hBefore);
    QtmlStandardFreeMemory(hCopy);
    // Decoded pixels are stored at 32 bits, so the depth changes from 24, but drawing must give
    // the same values as decoding the JPEG did.
    ASSERT_TRUE(pict.Decompress());
    EXPECT_EQ(pict.GetBpp(), BppCLASS(32));
    EXPECT_EQ(Drawn(pict, PixelFormat::BGRA_32), drawn);
}

// A world of the format and size, current while the object lives.
class CurrentWorld {
public:
    CurrentWorld(PixelFormat format, std::int32_t width, std::int32_t height)
    {
        // The old port has to be saved before the new world is set, because the destructor puts it
        // back.
        host::GetGWorld(&m_oldPort, &m_oldDevice);
        EXPECT_EQ(host::QTNewGWorld(&m_gw, host::QtPixelFormatCode(format), host::QdRectOf(host::RECT{0, 0, width, height}),
                                    nullptr, nullptr, 0),
                  0);
        host::SetGWorld(m_gw, nullptr);
    }
    ~CurrentWorld()
    {
        // The old port comes back first, so that the current port is at no time a world already
        // disposed of. Objects that nest have to end in reverse order, as local variables do.
        host::SetGWorld(m_oldPort, m_oldDevice);
        host::DisposeGWorld(m_gw);
    }
    // A copy would dispose of the same world a second time.
    CurrentWorld(const CurrentWorld&) = delete;
    CurrentWorld& operator=(const CurrentWorld&) = delete;

    host::GWorldPtr Get() const { return m_gw; }
    // The reference is good only while this object lives.
    const PixelMap& Pixels() const { return *host::GWorldPixels(m_gw); }

private:
    host::GWorldPtr m_gw = nullptr;
    host::CGrafPtr  m_oldPort = nullptr;
    host::GDHandle  m_oldDevice = nullptr;
};

// Runs the same drawing twice, once straight into a world and once into a recording that is then
// played, and wants the raw pixels to be equal.
TEST_F(PictTest, RecordsTheCurrentPortsDrawingAndPlaysItBack)
{
    constexpr std::int32_t kWidth = 40, kHeight = 30;
    const host::Rect       frame = host::QdRectOf(host::RECT{0, 0, kWidth, kHeight});
    const auto             qd = [](std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        return host::QdRectOf(host::RECT{l, t, r, b});
    };
    for (PixelFormat format : kWorlds) {
        SCOPED_TRACE(static_cast<int>(format));
        host::GWorldPtr source = nullptr;
        ASSERT_EQ(host::QTNewGWorld(&source, host::QtPixelFormatCode(PixelFormat::BGRA_32), qd(0, 0, 8, 8), nullptr,
                                    nullptr, 0),
                  0);
        PixelMap& sourcePixels = *host::GWorldPixels(source);
        for (std::int32_t y = 0; y < 8; ++y)
            for (std::int32_t x = 0; x < 8; ++x)
                sourcePixels.SetRawAt(x, y, sourcePixels.Encode(host::raster::MakeArgb(0xFF, x * 32, y * 32, 200)));
        // The colour is set before the recording starts, so the picture has to take it from the
        // port's state; otherwise the first rectangle would not be red when played.
        const auto before = [] { host::RGBForeColor({0xFFFF, 0, 0}); };  // red, set before the recording
        const auto drawing = [&](host::GWorldPtr port) {
            host::PaintRect(qd(2, 2, 20, 12));
            host::RGBBackColor({0, 0x8000, 0});
            host::EraseRect(qd(10, 8, 30, 20));
            // Cuts the patterned rectangle below from (24, 4, 40, 30) to (24, 4, 36, 16).
            host::ClipRect(qd(0, 0, 36, 16));
            host::ForeColor(409);  // blue
            host::PenPat({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55});
            host::PaintRect(qd(24, 4, 40, 30));
            // The copy goes to rows 18 to 25, which the earlier clip, ending at row 16, would
            // hide.
            host::ClipRect(frame);
            // The 8 x 8 source is stretched to 16 x 8, so each of its columns covers two.
            EXPECT_TRUE(host::CopyBits(*host::GetGWorldPixMap(source), *host::GetGWorldPixMap(port), qd(0, 0, 8, 8),
                                       qd(4, 18, 20, 26), host::srcCopy, host::RgnHandle::None));
        };

        CurrentWorld drawn(format, kWidth, kHeight);
        before();
        drawing(drawn.Get());

        PicHandle hPict = nullptr;
        {
            // The inner scope disposes of this world and makes the earlier one current again
            // before the picture is played.
            CurrentWorld recording(format, kWidth, kHeight);
            before();
            hPict = PictCLASS::OpenPicture(RectCLASS(0, 0, kWidth, kHeight));
            ASSERT_NE(hPict, nullptr);
            drawing(recording.Get());
            ASSERT_TRUE(PictCLASS::ClosePicture());
            for (std::int32_t y = 0; y < kHeight; ++y)  // recorded, not drawn
                for (std::int32_t x = 0; x < kWidth; ++x)
                    ASSERT_EQ(recording.Pixels().RawAt(x, y), 0u);
        }
        // The source is gone before playback, so the picture must carry its own copy of the
        // pixels.
        host::DisposeGWorld(source);

        // The picture object takes over the recorded handle and releases it.
        PictCLASS pict(hPict, FALSE, TRUE);
        EXPECT_EQ(pict.GetRect(), RectCLASS(0, 0, kWidth, kHeight));
        CurrentWorld played(format, kWidth, kHeight);
        ASSERT_TRUE(pict.BlastTo(played.Get(), pict.GetRect(), pict.GetRect(), ClipCLASS()));
        int differ = 0;
        for (std::int32_t y = 0; y < kHeight; ++y)
            for (std::int32_t x = 0; x < kWidth; ++x)
                differ += drawn.Pixels().RawAt(x, y) != played.Pixels().RawAt(x, y);
        EXPECT_EQ(differ, 0);
        EXPECT_NE(drawn.Pixels().RawAt(5, 20), 0u);  // the copy drew
    }
}

// Recording needs a current port and allows one open picture at a time; a refused call must not
// end the recording that is under way.
TEST_F(PictTest, PictureRecordingRefusesWhatItCannotRecord)
{
    host::CGrafPtr oldPort = nullptr;
    host::GDHandle oldDevice = nullptr;
    // The port is taken away on purpose and put back before the next step, since the world below
    // saves whatever is current.
    host::GetGWorld(&oldPort, &oldDevice);
    host::SetGWorld(nullptr, nullptr);
    EXPECT_EQ(PictCLASS::OpenPicture(RectCLASS(0, 0, 4, 4)), nullptr);  // no current port
    host::SetGWorld(oldPort, oldDevice);

    CurrentWorld    port(PixelFormat::BGRA_32, 4, 4);
    const PicHandle hPict = PictCLASS::OpenPicture(RectCLASS(0, 0, 4, 4));
    ASSERT_NE(hPict, nullptr);
    EXPECT_EQ(HandleBytes(hPict), std::string("\x00\x0A\x00\x00\x00\x00\x00\x04\x00\x04", 10));  // size 10, frame
    EXPECT_EQ(PictCLASS::OpenPicture(RectCLASS(0, 0, 4, 4)), nullptr);                           // it records already
    host::PixMap* pm = *host::GetGWorldPixMap(port.Get());
    const auto    all = host::QdRectOf(host::RECT{0, 0, 4, 4});
    // Neither the transparent mode nor a deep mask can be recorded, so both copies answer false,
    // yet closing still succeeds.
    EXPECT_FALSE(host::CopyBits(pm, pm, all, all, host::transparent, host::RgnHandle::None));
    EXPECT_FALSE(host::CopyDeepMask(pm, pm, pm, all, all, all, host::srcCopy, host::RgnHandle::None));
    EXPECT_TRUE(PictCLASS::ClosePicture());
    EXPECT_FALSE(PictCLASS::ClosePicture());  // nothing open any more
    // No picture object took this handle, so the test frees it.
    QtmlStandardFreeMemory(hPict);
}

// The count follows the number of smart pointers: 1, then 2 while the second one lives, then 1
// again when its scope ends.
TEST_F(PictTest, SharedPicturesAreCountedAndDeletedByTheLastHolder)
{
    tSmartPtr<PictCLASS> first(new PictCLASS);
    ASSERT_TRUE(first->Create(RectCLASS(0, 0, 2, 2), BppCLASS()));
    {
        tSmartPtr<PictCLASS> second(first);
        EXPECT_EQ(first->GetRefCount(), 2u);
        EXPECT_EQ(second.GetPtr(), first.GetPtr());
    }
    EXPECT_EQ(first->GetRefCount(), 1u);
    first.Release();  // deletes the picture and its handle (the leak checker watches)
    EXPECT_EQ(first.GetPtr(), nullptr);
}

}  // namespace
