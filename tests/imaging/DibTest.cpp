/*
 * Loads bitmaps from files, packed bytes, device bitmaps and contexts, and compares the resulting
 * pixels with known colours, mostly a picture of six. Rows and FileCases turn that picture into
 * the stored bytes of each file layout; the loaded bitmap is read back through ColourAt and
 * checked by ExpectPicture. Other tests cover refused input, the palette device, conversions,
 * copies, ownership of handles, locks and palette drawing. A GdiScope sets the screen format and
 * has to outlive the bitmaps made under it, so it is declared before them or held by the fixture.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "host/ByteWriter.h"
#include "host/raster/Gdi.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/DibCLASS.h"
#include "lib/imaging/DibLockCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/ToolPictures.h"

namespace {

namespace raster = host::raster;
using imagingtest::GdiScope;
using imgtest::Bmp;
using imgtest::BmpLayout;
using imgtest::MakeBmp;
using Rgb = std::array<BYTE, 3>;

// Six colours every 16-bit layout holds exactly, as a 3 x 2 picture (row 0
// on top).
const std::array<Rgb, 6> kPicture = {
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {0, 0, 0}, {128, 64, 32}}};

// Makes a colour table that starts with the six picture colours and is filled up with black. Index
// y * 3 + x thus finds the colour of pixel (x, y), provided size is at least 6, because a smaller
// one would cut the picture's colours off.
std::vector<std::array<BYTE, 3>> PictureColours(std::size_t size)
{
    std::vector<std::array<BYTE, 3>> colours(kPicture.begin(), kPicture.end());
    colours.resize(size, Rgb{});
    return colours;
}

// The stored rows of the picture: indices (1, 2, 4, 8 bits) or colours.
std::string Rows(ULONG bits, bool topDown, const std::string& layout = "")
{
    std::string rows;
    for (int r = 0; r < 2; ++r) {
        // Bottom-up files store the lowest row first, so stored row 0 is then picture row 1.
        const int   y = topDown ? r : 1 - r;
        std::string row;
        if (bits <= 8) {
            row.assign((3 * bits + 7) / 8, '\0');
            for (int x = 0; x < 3; ++x) {
                // One bit can only tell white (1) from the rest (0); deeper rows use the pixel's
                // position as its index.
                const ULONG index = bits == 1 ? (kPicture[y * 3 + x] == Rgb{255, 255, 255} ? 1 : 0) : y * 3 + x;
                // The leftmost pixel takes the highest bits. At 4 bits the shifts are 4, 0 and 4,
                // so picture row 1 with the indices 3, 4, 5 becomes the bytes 0x34 0x50.
                const ULONG shift = 8 - bits - (x * bits) % 8;
                row[x * bits / 8] = static_cast<char>(row[x * bits / 8] | (index << shift));
            }
        } else {
            for (int x = 0; x < 3; ++x) {
                const Rgb& c = kPicture[y * 3 + x];
                if (bits == 16) {
                    // The colour (128, 64, 32) packs to 0x8204 as 5-6-5 and to 0x4104 as 5-5-5.
                    // Its channels are multiples of 8, so the shifts drop no set bit.
                    const ULONG w = layout == "565" ? (c[0] >> 3) << 11 | (c[1] >> 2) << 5 | c[2] >> 3
                                                    : (c[0] >> 3) << 10 | (c[1] >> 3) << 5 | c[2] >> 3;
                    host::AppendLE<std::uint16_t>(row, w);
                } else {
                    row += static_cast<char>(c[2]);
                    row += static_cast<char>(c[1]);
                    row += static_cast<char>(c[0]);
                    if (bits == 32)
                        row += '\0';
                }
            }
        }
        // Rows are padded with zeros to a multiple of 4: the 9 bytes of a 24-bit row become 12.
        row.resize((row.size() + 3) / 4 * 4, '\0');
        rows += row;
    }
    return rows;
}

// One file layout to load. With mono set, ExpectPicture wants black wherever the picture is not
// white, since the 1-bit file holds nothing else.
struct FileCase {
    const char* name;
    BmpLayout   layout;
    bool        mono = false;  // only black and white
};

std::vector<FileCase> FileCases()
{
    // The base layout is const, so each chain starts from the same 3 x 2 picture. Height(-2) goes
    // with top-down Rows, and Compression(3), the bit-field form, goes with Masks; change one of
    // such a pair and the other must follow, or the pixels no longer match the header.
    const BmpLayout base = Bmp().Width(3).Height(2);
    return {
        {"1-bit", base.Bits(1).Colors({{0, 0, 0}, {255, 255, 255}}).Pixels(Rows(1, false)), true},
        {"4-bit", base.Bits(4).Colors(PictureColours(16)).Pixels(Rows(4, false))},
        {"4-bit used 6", base.Bits(4).Used(6).Colors(PictureColours(6)).Pixels(Rows(4, false))},
        {"8-bit", base.Bits(8).Colors(PictureColours(256)).Pixels(Rows(8, false))},
        {"8-bit top-down", base.Height(-2).Bits(8).Colors(PictureColours(256)).Pixels(Rows(8, true))},
        {"24-bit", base.Bits(24).Pixels(Rows(24, false))},
        {"24-bit top-down", base.Height(-2).Bits(24).Pixels(Rows(24, true))},
        {"16-bit 5-5-5", base.Bits(16).Pixels(Rows(16, false))},
        {"16-bit 5-5-5 top-down", base.Height(-2).Bits(16).Pixels(Rows(16, true))},
        {"16-bit 5-6-5 masks",
         base.Bits(16).Compression(3).Masks({0xF800, 0x7E0, 0x1F}).Pixels(Rows(16, false, "565"))},
        {"16-bit 5-6-5, 124-byte header",
         base.Header(124).Height(-2).Bits(16).Compression(3).Masks({0xF800, 0x7E0, 0x1F}).Pixels(Rows(16, true, "565"))},
        {"32-bit", base.Bits(32).Pixels(Rows(32, false))},
        {"32-bit masks, 108-byte header",
         base.Header(108).Bits(32).Compression(3).Masks({0xFF0000, 0xFF00, 0xFF}).Pixels(Rows(32, false))},
        {"OS/2 8-bit", base.Header(12).Bits(8).Colors(PictureColours(256)).Pixels(Rows(8, false))},
        {"OS/2 4-bit", base.Header(12).Bits(4).Colors(PictureColours(16)).Pixels(Rows(4, false))},
        {"OS/2 24-bit", base.Header(12).Bits(24).Pixels(Rows(24, false))},
    };
}

const raster::PixelFormat kScreens[] = {raster::PixelFormat::BGRA_32, raster::PixelFormat::RGB_565_LE,
                                        raster::PixelFormat::RGB_555_LE};

// The colour at (x, y) of a bitmap of the stand-in.
Rgb ColourAt(HBITMAP hBitmap, int x, int y)
{
    // A failed read is reported but still yields black, because the colour starts at 0. The handle
    // must belong to a live bitmap, as the result of the lookup is dereferenced without a check.
    raster::Argb colour = 0;
    EXPECT_TRUE(raster::GetGdi().BitmapPixels(hBitmap)->GetPixel(x, y, colour));
    return {static_cast<BYTE>(raster::RedOf(colour)), static_cast<BYTE>(raster::GreenOf(colour)),
            static_cast<BYTE>(raster::BlueOf(colour))};
}

void ExpectPicture(HBITMAP hBitmap, bool mono)
{
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const Rgb want = mono && kPicture[y * 3 + x] != Rgb{255, 255, 255} ? Rgb{0, 0, 0} : kPicture[y * 3 + x];
            EXPECT_EQ(ColourAt(hBitmap, x, y), want) << "at " << x << "," << y;
        }
}

class DibFileTest : public ::testing::Test {
protected:
    platformtest::PlatformHost host;
};

TEST_F(DibFileTest, EveryKindOfFileLoadsWithExactPixelsAtEachScreenDepth)
{
    for (const raster::PixelFormat screen : kScreens) {
        for (const FileCase& c : FileCases()) {
            SCOPED_TRACE(testing::Message() << c.name << ", screen format " << static_cast<int>(screen));
            // Each pass gets a fresh scope with its own screen format. Being declared first, it is
            // destroyed last, after the two bitmap objects below.
            GdiScope scope(screen);
            host.WriteC("p.bmp", MakeBmp(c.layout));
            DibCLASS dib;
            ASSERT_TRUE(dib.Load(FileSpecCLASS("C:\\p.bmp"))) << dib.GetError();
            EXPECT_TRUE(dib.IsLoaded());
            EXPECT_EQ(dib.GetRect(), RectCLASS(0, 0, 3, 2));
            ExpectPicture(dib.GetDdb().GetHBITMAP(), c.mono);
            // The device bitmap at the screen's depth shows the same colours.
            DdbCLASS ddb;
            ASSERT_TRUE(ddb.Load(dib));
            EXPECT_EQ(ddb.GetBpp().GetBits(), raster::BitsPerPixel(screen));
            ExpectPicture(ddb.GetHBITMAP(), c.mono);
        }
    }
}

TEST_F(DibFileTest, FilesWrittenByAStandardToolLoadWithExactPixels)
{
    // netpbm's ppmtobmp writing the six-colour picture with each option set.
    for (const char* name : {"windows24.bmp", "windows8.bmp", "windows4.bmp", "os2-24.bmp", "os2-8.bmp"}) {
        for (const raster::PixelFormat screen : kScreens) {
            SCOPED_TRACE(testing::Message() << name << ", screen format " << static_cast<int>(screen));
            GdiScope          scope(screen);
            const std::string bytes = testsupport::ToolPictureBytes(name);
            // Without the tool the bytes come back empty, and the test fails rather than being
            // skipped.
            ASSERT_FALSE(bytes.empty()) << "ppmtobmp (netpbm) is needed: scripts/install-deps.sh";
            host.WriteC("tool.bmp", bytes);
            DibCLASS dib;
            ASSERT_TRUE(dib.Load(FileSpecCLASS("C:\\tool.bmp"))) << dib.GetError();
            ExpectPicture(dib.GetDdb().GetHBITMAP(), false);
            DdbCLASS ddb;
            ASSERT_TRUE(ddb.Load(FileSpecCLASS("C:\\tool.bmp")));
            ExpectPicture(ddb.GetHBITMAP(), false);
        }
    }
}

TEST_F(DibFileTest, AShortFileLeavesTheRestBlackAndALargeImageSizeReadsNoMore)
{
    GdiScope  scope;
    // The first 12 stored bytes are kept, which is one padded row of 24-bit pixels. The layout is
    // top-down, so that is the top row and the lower one is missing.
    BmpLayout layout = Bmp().Width(3).Height(-2).Bits(24).Pixels(Rows(24, true).substr(0, 12));
    // The claimed image size is far beyond the file; the loader must work from 2 rows x 12 bytes =
    // 24 instead.
    layout.sizeImage = 0x7FFFFFFF;
    host.WriteC("short.bmp", MakeBmp(layout));
    DibCLASS dib;
    ASSERT_TRUE(dib.Load(FileSpecCLASS("C:\\short.bmp"))) << dib.GetError();
    EXPECT_EQ(dib.GetImageBytes(), 24u);
    EXPECT_EQ(ColourAt(dib.GetDdb().GetHBITMAP(), 2, 0), kPicture[2]);
    // This pixel is white in the picture, so black shows that it was filled in rather than read.
    EXPECT_EQ(ColourAt(dib.GetDdb().GetHBITMAP(), 0, 1), (Rgb{0, 0, 0}));
    EXPECT_EQ(dib.CreatePackedDib().size(), 40u + 24u);
}

TEST_F(DibFileTest, RefusedFilesAndPackedBitmapsNameTheField)
{
    GdiScope scope;
    // Compression 1 is run-length coding for 8-bit pixels, which Load refuses; the failed load
    // leaves no bitmap behind.
    host.WriteC("bad.bmp", MakeBmp(Bmp().Bits(8).Compression(1).Pixels(16)));
    DibCLASS dib;
    EXPECT_FALSE(dib.Load(FileSpecCLASS("C:\\bad.bmp")));
    EXPECT_NE(dib.GetError().find("compression"), std::string::npos) << dib.GetError();
    EXPECT_FALSE(dib.IsCreated());

    DibCLASS source;
    ASSERT_TRUE(source.Create(RectCLASS(0, 0, 3, 2), BppCLASS(8), PixelFormatCLASS(), 0));
    const std::vector<BYTE> packed = source.CreatePackedDib();
    // 40 bytes of header and 256 colours of 4 bytes make 1064; two rows of 3 pixels, padded to 4,
    // add 8.
    ASSERT_EQ(packed.size(), 1064u + 8u);
    struct Case {
        const char*       name;
        std::vector<BYTE> bytes;
        const char*       field;
    };
    // Copies the good bitmap and overwrites one 32-bit header field, so that each such case
    // differs from a loadable bitmap in one place. The offsets used are 0 for the header size, 4
    // width, 8 height, 16 compression and 32 used colours.
    auto with = [&](std::size_t at, DWORD value) {
        std::vector<BYTE> bytes = packed;
        host::PutLE<DWORD>(bytes, at, value);
        return bytes;
    };
    // A height of 40000 would also need 160000 bytes of pixels, yet the error has to mention the
    // height.
    const Case cases[] = {
        {"shorter than its pixels", std::vector<BYTE>(packed.begin(), packed.end() - 1), "length"},
        {"shorter than its header", std::vector<BYTE>(packed.begin(), packed.begin() + 30), "length"},
        {"header size 12", with(0, 12), "header size"},
        {"width 0", with(4, 0), "width"},
        {"used 300", with(32, 300), "used colour count"},
        {"RLE8", with(16, 1), "compression"},
        {"tall", with(8, 40000), "height"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibCLASS target;
        EXPECT_FALSE(target.Load(c.bytes, PaletteCLASS()));
        EXPECT_NE(target.GetError().find(c.field), std::string::npos) << target.GetError();
    }
    DibCLASS copy;
    // The untouched bytes load and come back identical, so the refusals above stem from the
    // changes alone.
    ASSERT_TRUE(copy.Load(packed, PaletteCLASS()));
    EXPECT_EQ(copy.CreatePackedDib(), packed);
}

// On an indexed screen Load replaces the file's colour table and renumbers the pixels to match. An
// index from the file means nothing afterwards, so expected indices are looked up by colour.
TEST_F(DibFileTest, OnThePaletteDeviceAnEightBitFileIsReindexedToTheIdentityPalette)
{
    GdiScope scope(raster::PixelFormat::Indexed_8);
    host.WriteC("p.bmp", MakeBmp(Bmp().Width(3).Height(2).Bits(8).Colors(PictureColours(256)).Pixels(Rows(8, false))));
    DibCLASS dib;
    ASSERT_TRUE(dib.Load(FileSpecCLASS("C:\\p.bmp"))) << dib.GetError();
    const PaletteCLASS pal = dib.GetPalette();
    ASSERT_EQ(pal.GetEntryCount(), 256u);
    std::vector<PALETTEENTRY> entries(256);
    ASSERT_EQ(pal.GetEntries(entries, 0, 0), 256u);
    // The colour table is the palette's; each pixel is its colour's index.
    for (ULONG i = 0; i < 256; ++i) {
        const auto table = dib.GetColorTable();
        ASSERT_EQ((Rgb{table[4 * i + 2], table[4 * i + 1], table[4 * i]}),
                  (Rgb{entries[i].peRed, entries[i].peGreen, entries[i].peBlue}));
    }
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const BYTE index = *dib.GetPixelAddress(PointCLASS(x, y));
            EXPECT_EQ(index, pal.GetNearestIndex(raster::RGB(kPicture[y * 3 + x][0], kPicture[y * 3 + x][1],
                                                             kPicture[y * 3 + x][2])));
            EXPECT_EQ(ColourAt(dib.GetDdb().GetHBITMAP(), x, y), kPicture[y * 3 + x]);
        }
    // The screen reads its indices through the same colours.
    const auto& screen = raster::GetGdi().ScreenPalette();
    ASSERT_EQ(screen.size(), 256u);
    for (ULONG i = 0; i < 256; ++i)
        ASSERT_EQ(screen[i], raster::MakeArgb(0, entries[i].peRed, entries[i].peGreen, entries[i].peBlue));
    // Red, white and black are static colours at their fixed places.
    EXPECT_EQ(*dib.GetPixelAddress(PointCLASS(0, 0)), 249);
    // In the file, red, white and black had the indices 0, 3 and 4.
    EXPECT_EQ(*dib.GetPixelAddress(PointCLASS(0, 1)), 255);
    EXPECT_EQ(*dib.GetPixelAddress(PointCLASS(1, 1)), 0);
}

TEST_F(DibFileTest, OnTrueColourAnEightBitFileKeepsItsIndicesAndNoPalette)
{
    GdiScope scope;
    host.WriteC("p.bmp", MakeBmp(Bmp().Width(3).Height(2).Bits(8).Colors(PictureColours(256)).Pixels(Rows(8, false))));
    DibCLASS dib;
    ASSERT_TRUE(dib.Load(FileSpecCLASS("C:\\p.bmp")));
    EXPECT_FALSE(dib.GetPalette().IsLoaded());
    // Rows stored pixel (2, 1) as index 1 * 3 + 2 = 5.
    EXPECT_EQ(*dib.GetPixelAddress(PointCLASS(2, 1)), 5);
}

// Fixture for tests that need the default screen and no files. The scope is made before the test
// body runs and ends after the body's local bitmaps are gone.
struct DibEdges : public ::testing::Test {
    GdiScope scope;
};

TEST_F(DibEdges, SizesAddressesAndConversions)
{
    DibCLASS dib;
    // An object without a bitmap refuses to be filled and has no pixel addresses, and unloading it
    // is allowed.
    EXPECT_FALSE(dib.Color(RgbColorCLASS(1, 2, 3)));
    EXPECT_EQ(dib.GetPixelAddress(PointCLASS(0, 0)), nullptr);
    dib.Unload();
    EXPECT_FALSE(dib.IsLoaded());

    ASSERT_TRUE(dib.Create(RectCLASS(0, 0, 100, 100), BppCLASS(24), PixelFormatCLASS(), 0));
    // 100 rows of 300 bytes are 30000 bytes, or 29.3 KB, rounded down.
    EXPECT_EQ(dib.GetKBytes(), 29u);
    EXPECT_EQ(dib.GetSurfaceType(), PixBuf_Dib);
    // Rows are stored bottom-up, so y = 0 begins 99 rows into the bits and y = 99 is at their
    // start, where pixel (99, 99) lies 99 x 3 = 297 bytes in. Points outside the picture give
    // null.
    EXPECT_EQ(dib.GetPixelAddress(PointCLASS(0, 0)), dib.GetBits() + 300 * 99);
    EXPECT_EQ(dib.GetPixelAddress(PointCLASS(99, 99)), dib.GetBits() + 297);
    EXPECT_EQ(dib.GetPixelAddress(PointCLASS(100, 0)), nullptr);
    EXPECT_EQ(dib.GetPixelAddress(PointCLASS(0, -1)), nullptr);
    ASSERT_TRUE(dib.Color(RgbColorCLASS(255, 255, 255)));
    EXPECT_TRUE(dib.IsLoaded());
    ASSERT_TRUE(dib.Color(RgbColorCLASS(0, 0, 0), RectCLASS(0, 0, 10, 10), ClipCLASS()));

    BYTE* pBits = dib.GetBits();
    // Asking for the depth the bitmap already has keeps the same bits. The change to 8 bits maps
    // the colours into the default table, so the bytes read below are indices.
    EXPECT_TRUE(dib.SetBpp(BppCLASS(24)));
    EXPECT_EQ(dib.GetBits(), pBits);
    ASSERT_TRUE(dib.SetBpp(BppCLASS(8)));
    EXPECT_EQ(dib.GetBpp(), BppCLASS(8));
    EXPECT_EQ(dib.GetColorCount(), 256u);
    EXPECT_EQ(*dib.GetPixelAddress(PointCLASS(50, 50)), 255);  // white in the default table
    EXPECT_EQ(*dib.GetPixelAddress(PointCLASS(5, 5)), 0);      // black
    ASSERT_TRUE(dib.ConvertToMono());
    EXPECT_EQ(dib.GetBpp(), BppCLASS(1));
    EXPECT_EQ(ColourAt(dib.GetDdb().GetHBITMAP(), 50, 50), (Rgb{255, 255, 255}));
    EXPECT_EQ(ColourAt(dib.GetDdb().GetHBITMAP(), 5, 5), (Rgb{0, 0, 0}));

    DibCLASS copy(dib);
    EXPECT_EQ(copy.CreatePackedDib(), dib.CreatePackedDib());
    // The copy has equal contents but memory of its own.
    EXPECT_NE(copy.GetBits(), dib.GetBits());
}

TEST_F(DibEdges, LoadsFromADeviceBitmapAndAContext)
{
    DdbCLASS      ddb;
    ScreenDcCLASS dc;
    ASSERT_TRUE(ddb.CreateCompatibleBitmap(dc, RectCLASS(0, 0, 4, 3)));
    EXPECT_EQ(ddb.GetRect(), RectCLASS(0, 0, 4, 3));
    ASSERT_TRUE(ddb.CreateBitmapIndirect(SizeCLASS(4, 3), BppCLASS(32)));
    ASSERT_TRUE(ddb.Color(RgbColorCLASS(0, 0, 255)));
    DibCLASS dib;
    ASSERT_TRUE(dib.Load(ddb, PaletteCLASS()));
    EXPECT_EQ(dib.GetRect(), RectCLASS(0, 0, 4, 3));
    EXPECT_EQ(ColourAt(dib.GetDdb().GetHBITMAP(), 3, 2), (Rgb{0, 0, 255}));

    // The context reads from the bitmap selected into it, here the blue one. Load must leave that
    // selection as it found it, which is checked before the previous bitmap is put back.
    const HGDIOBJ hPrevious = dc.SelectObject(ddb.GetHBITMAP());
    DibCLASS      fromDc;
    ASSERT_TRUE(fromDc.Load(dc, RectCLASS(0, 0, 2, 2), PaletteCLASS()));
    EXPECT_EQ(fromDc.GetRect(), RectCLASS(0, 0, 2, 2));
    EXPECT_EQ(ColourAt(fromDc.GetDdb().GetHBITMAP(), 1, 1), (Rgb{0, 0, 255}));
    EXPECT_EQ(dc.GetCurrentObject(raster::OBJ_BITMAP), ddb.GetHBITMAP());
    dc.SelectObject(hPrevious);

    DibCLASS target;
    ASSERT_TRUE(target.Create(RectCLASS(0, 0, 4, 3), BppCLASS(32), PixelFormatCLASS(), 0));
    ASSERT_TRUE(dib.BlastTo(target, RectCLASS(0, 0, 4, 3), RectCLASS(0, 0, 4, 3), ClipCLASS()));
    EXPECT_TRUE(target.IsLoaded());
    EXPECT_EQ(ColourAt(target.GetDdb().GetHBITMAP(), 0, 0), (Rgb{0, 0, 255}));
}

TEST_F(DibEdges, DeviceBitmapsCreateCopyAndMask)
{
    DdbCLASS empty;
    EXPECT_EQ(empty.GetRect(), RectCLASS(0, 0, 0, 0));
    EXPECT_EQ(empty.GetBpp().GetBits(), 0u);
    EXPECT_EQ(empty.GetKBytes(), 0u);
    ScreenDcCLASS dc;
    EXPECT_FALSE(empty.BlastTo(dc, RectCLASS(0, 0, 1, 1), RectCLASS(0, 0, 1, 1), ClipCLASS()));
    DdbCLASS emptyCopy;
    // Copying an empty bitmap succeeds and leaves the target empty, and a null handle loads
    // without an error, while drawing from an empty bitmap fails.
    EXPECT_TRUE(emptyCopy.Copy(empty));
    EXPECT_FALSE(emptyCopy.IsLoaded());
    EXPECT_TRUE(emptyCopy.Load(HBITMAP{0}, FALSE));

    DdbCLASS stock;
    ASSERT_TRUE(stock.CreateStockBitmap());
    EXPECT_EQ(stock.GetRect(), RectCLASS(0, 0, 1, 1));
    EXPECT_EQ(stock.GetBpp(), BppCLASS(1));

    DdbCLASS mono;
    ASSERT_TRUE(mono.CreateBitmapIndirect(SizeCLASS(32, 16), BppCLASS(1)));
    BITMAP bm;
    mono.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 32);
    EXPECT_EQ(bm.bmHeight, 16);
    EXPECT_EQ(bm.bmWidthBytes, 4);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DdbCLASS monoCopy(mono);
    EXPECT_EQ(monoCopy.GetBpp(), BppCLASS(1));
    EXPECT_NE(monoCopy.GetHBITMAP(), mono.GetHBITMAP());

    const HBITMAP hKept = raster::GetGdi().CreateCompatibleBitmap(dc.GetHDC(), 3, 1);
    {
        // FALSE makes the object borrow the handle: its destructor, at the end of this block, must
        // leave the bitmap alive, which the type query afterwards confirms.
        DdbCLASS adopted(hKept, FALSE);
        EXPECT_TRUE(adopted.IsLoaded());
        EXPECT_FALSE(adopted.IsDibSection());
    }
    EXPECT_EQ(raster::GetGdi().GetObjectType(hKept), raster::OBJ_BITMAP);

    DibCLASS dib3x1;
    ASSERT_TRUE(dib3x1.Create(RectCLASS(0, 0, 3, 1), BppCLASS(24), PixelFormatCLASS(), 0));
    DdbCLASS image;
    ASSERT_TRUE(image.CreateCompatibleBitmap(dib3x1));
    ASSERT_TRUE(image.Color(RgbColorCLASS(0, 255, 0)));
    // The right edge is exclusive, so a rectangle from 1 to 2 colours just the middle pixel.
    ASSERT_TRUE(image.Color(RgbColorCLASS(255, 0, 0), RectCLASS(1, 0, 2, 1), ClipCLASS()));
    const RgbColorCLASS red(255, 0, 0);
    // With a key colour given, pixels of that colour turn white and the rest black, whatever their
    // brightness: bright green becomes black here.
    ASSERT_TRUE(image.ConvertToMono(&red));
    EXPECT_EQ(image.GetBpp(), BppCLASS(1));
    EXPECT_EQ(image.GetRect(), RectCLASS(0, 0, 3, 1));
    EXPECT_EQ(ColourAt(image.GetHBITMAP(), 0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(ColourAt(image.GetHBITMAP(), 1, 0), (Rgb{255, 255, 255}));
    EXPECT_EQ(ColourAt(image.GetHBITMAP(), 2, 0), (Rgb{0, 0, 0}));
}

}  // namespace

namespace {

TEST_F(DibEdges, LocksAnswerTheHeadersLayout)
{
    DibCLASS empty;
    {
        // A lock can be made on an object without a bitmap; it then answers null for both bases.
        DibLockCLASS lock(empty);
        EXPECT_EQ(lock.GetPixelBase(), nullptr);
        EXPECT_EQ(lock.GetConstPixelBase(), nullptr);
    }
    DibCLASS mono;
    ASSERT_TRUE(mono.Create(RectCLASS(0, 0, 33, 2), BppCLASS(1), PixelFormatCLASS(), 0));
    DibLockCLASS monoLock(mono);
    // 33 pixels of one bit need 5 bytes, padded to 8. The bytes per pixel are given as 1 although
    // a pixel takes an eighth of that, so the value cannot be used to step along a 1-bit row.
    EXPECT_EQ(monoLock.GetRowBytes(), 8u);
    EXPECT_EQ(monoLock.GetWidth(), 33u);
    EXPECT_EQ(monoLock.GetBytesPerPixel(), 1u);
    EXPECT_EQ(monoLock.GetPixelFormat(), PixelFormatCLASS(PixelFormatCLASS::Indexed_1));

    DibCLASS deep;
    ASSERT_TRUE(deep.Create(RectCLASS(0, 0, 4, 3), BppCLASS(16), PixelFormatCLASS(), 0));
    DibLockCLASS lock(deep);
    EXPECT_EQ(lock.GetPixelBase(), deep.GetBits());
    EXPECT_EQ(lock.GetPixelFormat(), PixelFormatCLASS(PixelFormatCLASS::RGB_555_LE));
    EXPECT_TRUE(lock.IsBottomUp());
    ASSERT_TRUE(lock.SetPixel(PointCLASS(3, 0), RgbColorCLASS(255, 0, 0)));
    // Full red is 31 in the top five colour bits: 31 << 10 = 0x7C00. Reading the stored bytes
    // directly checks that SetPixel and GetPixelAddress agree on where the pixel lies.
    EXPECT_EQ(imgtest::LE16(std::span<const BYTE>(deep.GetPixelAddress(PointCLASS(3, 0)), 2), 0), 0x7C00);
    EXPECT_EQ(lock.GetPixel(PointCLASS(3, 0)), RgbColorCLASS(255, 0, 0));
    EXPECT_EQ(lock.GetPixel(PointCLASS(4, 0)), RgbColorCLASS(0, 0, 0));
}

TEST_F(DibFileTest, AContextLoadsABmpFileByDrawingIt)
{
    GdiScope scope;
    host.WriteC("p.bmp", MakeBmp(Bmp().Width(3).Height(2).Bits(24).Pixels(Rows(24, false))));
    DibCLASS target;
    ASSERT_TRUE(target.Create(RectCLASS(0, 0, 3, 2), BppCLASS(32), PixelFormatCLASS(), 0));
    ScreenDcCLASS dc;
    const HGDIOBJ hPrevious = dc.SelectObject(target.GetDdb().GetHBITMAP());
    EXPECT_TRUE(dc.Load(FileSpecCLASS("C:\\p.bmp")));
    // The picture is compared after this failed load, so a missing file must leave the earlier
    // drawing as it was.
    EXPECT_FALSE(dc.Load(FileSpecCLASS("C:\\missing.bmp")));
    dc.SelectObject(hPrevious);
    ExpectPicture(target.GetDdb().GetHBITMAP(), false);
}

TEST_F(DibEdges, APaletteDrawsItsEntriesAsAGrid)
{
    // Entries are four bytes with red at offset 2, as in a DIB colour table. The reds run from 5
    // to 195 in steps of 10, so no two entries share a colour and none matches the white canvas.
    std::vector<BYTE> table(4 * 20);
    for (BYTE i = 0; i < 20; ++i)
        table[4 * i + 2] = static_cast<BYTE>(10 * i + 5);  // red
    PaletteCLASS pal;
    ASSERT_TRUE(pal.Load(table, 20));
    DibCLASS canvas;
    ASSERT_TRUE(canvas.Create(RectCLASS(0, 0, 160, 160), BppCLASS(32), PixelFormatCLASS(), 0));
    ASSERT_TRUE(canvas.Color(RgbColorCLASS(255, 255, 255)));
    ScreenDcCLASS dc;
    const HGDIOBJ hPrevious = dc.SelectObject(canvas.GetDdb().GetHBITMAP());
    pal.Draw(dc, RectCLASS(0, 0, 160, 160));
    dc.SelectObject(hPrevious);
    // Cell (r, k) spans x from 10k to 10k + 10; its middle shows the fill.
    int filled = 0, hatched = 0;
    for (int r = 0; r < 16; ++r)
        for (int k = 0; k < 16; ++k) {
            // Cells are numbered row by row, 16 to a row. Entry 19, for example, is in row 1,
            // column 3, with its middle at (35, 15) and a red of 195.
            const Rgb centre = ColourAt(canvas.GetDdb().GetHBITMAP(), 10 * k + 5, 10 * r + 5);
            if (16 * r + k < 20) {
                EXPECT_EQ(centre, (Rgb{static_cast<BYTE>(10 * (16 * r + k) + 5), 0, 0}));
                ++filled;
            } else {
                bool grey = false;
                // Cells past the last entry are hatched, and a hatch line need not cross the exact
                // middle. The probe therefore looks for grey at up to nine pixels along the middle
                // row, from 4 to the left to 4 to the right.
                for (int d = -4; d <= 4 && !grey; ++d)
                    grey = ColourAt(canvas.GetDdb().GetHBITMAP(), 10 * k + 5 + d, 10 * r + 5) == Rgb{128, 128, 128};
                hatched += grey ? 1 : 0;
            }
        }
    EXPECT_EQ(filled, 20);
    EXPECT_EQ(hatched, 236);
}

}  // namespace
