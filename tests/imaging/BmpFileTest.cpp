/*
 * Checks how a BMP file is opened, measured, read into memory and refused. Layouts are turned into
 * file bytes by MakeBmp, written to the test's C: drive and opened by the name Dos returns. After
 * a successful Open the tests compare the reported sizes and read the parts into buffers, which
 * must have the size the object reports. Whatever header the file has, the result is a 40-byte
 * info header, four-byte table entries and then the pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/ByteWriter.h"
#include "lib/imaging/BmpFileCLASS.h"
#include "lib/imaging/DibHeaderCLASS.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/platform/PlatformHost.h"

namespace {

// The C: name of a file written below the test's drive.
const char* Dos(const std::filesystem::path& path)
{
    // Static, so the returned pointer stays good until the next call overwrites it. Only the file
    // name is kept, so the file has to lie directly in the root of the drive.
    static std::string name;
    name = "C:\\" + path.filename().string();
    return name.c_str();
}

using imgtest::Bmp;
using imgtest::BmpLayout;
using imgtest::MakeBmp;

// Entry i is i, i+1, i+2, wrapping at 256, so swapped channels show up in a comparison, which
// equal ones would hide.
std::vector<std::array<BYTE, 3>> Gray(std::size_t n)
{
    std::vector<std::array<BYTE, 3>> colors;
    for (std::size_t i = 0; i < n; ++i)
        colors.push_back({static_cast<BYTE>(i), static_cast<BYTE>(i + 1), static_cast<BYTE>(i + 2)});
    return colors;
}

struct OpenCase {
    const char* name;
    BmpLayout   layout;
    ULONG       kind;
    // Bit-field masks count as three entries. A used count of 0 means the full table at 8 bits or
    // fewer, and no table at 24.
    ULONG       colors;
    // Always 40 + 4 x colors in these cases, whatever the header in the file: 256 colours give
    // 1064, three masks give 52.
    ULONG       infoBytes;
};

TEST(BmpFile, OpensEachHeaderKindAndCountsItsColours)
{
    const OpenCase cases[] = {
        {"8-bit, used 0", Bmp().Bits(8).Colors(Gray(256)).Pixels(8), 0, 256, 1064},
        {"8-bit, used 16", Bmp().Bits(8).Used(16).Colors(Gray(16)).Pixels(8), 0, 16, 104},
        {"4-bit", Bmp().Bits(4).Colors(Gray(16)).Pixels(8), 0, 16, 104},
        {"1-bit", Bmp().Bits(1).Colors(Gray(2)).Pixels(8), 0, 2, 48},
        {"24-bit", Bmp().Bits(24).Pixels(16), 0, 0, 40},
        {"24-bit, used 2", Bmp().Bits(24).Used(2).Colors(Gray(2)).Pixels(16), 0, 2, 48},
        {"16-bit masks",
         Bmp().Bits(16).Compression(3).Masks({0xF800, 0x7E0, 0x1F}).Pixels(8),
         0,
         3,
         52},
        {"32-bit, 124-byte header",
         Bmp().Header(124).Bits(32).Compression(3).Masks({0xFF0000, 0xFF00, 0xFF}).Pixels(16),
         0,
         3,
         52},
        {"8-bit, 108-byte header", Bmp().Header(108).Bits(8).Colors(Gray(256)).Pixels(8),
         0,
         256,
         1064},
        {"OS/2 8-bit", Bmp().Header(12).Bits(8).Colors(Gray(256)).Pixels(8), 1, 256, 1064},
        {"OS/2 24-bit", Bmp().Header(12).Bits(24).Pixels(48), 1, 0, 40},
    };
    platformtest::PlatformHost host;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto   path = host.WriteC("a.bmp", MakeBmp(c.layout));
        BmpFileCLASS bmp;
        ASSERT_TRUE(bmp.Open(FileSpecCLASS(Dos(path)), FileCLASS::Mode_Read)) << bmp.GetError();
        EXPECT_EQ(bmp.GetHeaderKind(), c.kind);
        EXPECT_EQ(bmp.GetColorCount(), c.colors);
        EXPECT_EQ(bmp.GetInfoBytes(), c.infoBytes);
        EXPECT_EQ(bmp.GetPixelBytes(), c.layout.pixels.size());
        EXPECT_EQ(bmp.GetBitmapBytes(), c.infoBytes + c.layout.pixels.size());
    }
}

TEST(BmpFile, WidensAnOs2HeaderAndItsColourTable)
{
    platformtest::PlatformHost host;
    // A row of 3 one-byte pixels is padded to 4, so two rows take 8 bytes.
    const BmpLayout            layout = Bmp().Header(12).Width(3).Height(2).Bits(8).Colors(Gray(256)).Pixels(std::string(8, '\x07'));
    const auto                 path = host.WriteC("os2.bmp", MakeBmp(layout));
    BmpFileCLASS               bmp;
    ASSERT_TRUE(bmp.Open(FileSpecCLASS(Dos(path)), FileCLASS::Mode_Read)) << bmp.GetError();
    std::vector<BYTE> packed(bmp.GetBitmapBytes());
    ASSERT_TRUE(bmp.ReadBitmap(packed));
    // Fields not set below must come back as zero, the compression and the used count among them.
    std::vector<BYTE> expected(40, 0);
    host::PutLE<DWORD>(expected, 0, 40);
    host::PutLE<DWORD>(expected, 4, 3);
    host::PutLE<DWORD>(expected, 8, 2);
    host::PutLE<WORD>(expected, 12, 1);
    host::PutLE<WORD>(expected, 14, 8);
    EXPECT_EQ(std::vector<BYTE>(packed.begin(), packed.begin() + 40), expected);
    for (ULONG i = 0; i < 256; ++i) {
        // The file holds three bytes per colour here; the table handed out has four, in the order
        // blue, green, red, zero. Entry 0 is thus 2, 1, 0, 0.
        const std::array<BYTE, 4> entry = {packed[40 + 4 * i], packed[41 + 4 * i], packed[42 + 4 * i],
                                           packed[43 + 4 * i]};
        ASSERT_EQ(entry, (std::array<BYTE, 4>{static_cast<BYTE>(i + 2), static_cast<BYTE>(i + 1),
                                              static_cast<BYTE>(i), 0}));
    }
    // The pixels start right after the widened table, at 40 + 256 x 4 = 1064.
    EXPECT_EQ(packed[1064], 7);
    std::string error;
    EXPECT_TRUE(DibHeaderCLASS::CheckPacked(packed, error)) << error;
}

TEST(BmpFile, HandsOutTheMasksAsTheFirstEntriesOfEitherHeader)
{
    platformtest::PlatformHost host;
    for (ULONG size : {40u, 108u}) {
        SCOPED_TRACE(size);
        // With 40 bytes the masks follow the header, with 108 they lie inside it. Either way the
        // table must hold three masks and one colour, 16 bytes in all.
        const BmpLayout layout =
            Bmp().Header(size).Bits(16).Compression(3).Used(1).Masks({0x7C00, 0x3E0, 0x1F}).Colors(Gray(1)).Pixels(8);
        const auto   path = host.WriteC("m.bmp", MakeBmp(layout));
        BmpFileCLASS bmp;
        ASSERT_TRUE(bmp.Open(FileSpecCLASS(Dos(path)), FileCLASS::Mode_Read)) << bmp.GetError();
        ASSERT_EQ(bmp.GetColorCount(), 4u);
        std::vector<BYTE> table(bmp.GetColorTableBytes());
        ASSERT_TRUE(bmp.ReadColorTable(table));
        EXPECT_EQ(imgtest::LE32(table, 0), 0x7C00u);
        EXPECT_EQ(imgtest::LE32(table, 8), 0x1Fu);
        // The colour 0, 1, 2 is stored as the bytes 02 01 00 00, which read as a little-endian
        // number give this value.
        EXPECT_EQ(imgtest::LE32(table, 12), 0x00000102u);
        std::array<BYTE, 40> info{};
        ASSERT_TRUE(bmp.ReadInfoHeader(info));
        // The longer header is shortened too: its size field must say 40, not 108.
        EXPECT_EQ(imgtest::LE32(info, 0), 40u);
    }
}

TEST(BmpFile, ReadsNothingOutsideTheFileAndRefusesSmallBuffers)
{
    platformtest::PlatformHost host;
    const auto                 path = host.WriteC("a.bmp", MakeBmp(Bmp().Bits(24).Pixels(16)));
    BmpFileCLASS               bmp;
    std::array<BYTE, 40>       small{};
    // The buffer has the right size for an info header, so only the missing file can cause the
    // refusal.
    EXPECT_FALSE(bmp.ReadInfoHeader(small));  // nothing open
    ASSERT_TRUE(bmp.Open(FileSpecCLASS(Dos(path)), FileCLASS::Mode_Read));
    // A file header takes 14 bytes, one more than offered.
    EXPECT_FALSE(bmp.ReadFileHeader(std::span<BYTE>(small).first(13)));
    EXPECT_TRUE(bmp.ReadColorTable({}));  // 24 bits: nothing to read
    std::vector<BYTE> pixels(17);
    // The size must match exactly: 17 bytes are refused for 16 bytes of pixels, just as too few
    // would be.
    EXPECT_FALSE(bmp.ReadPixels(pixels));
    EXPECT_TRUE(bmp.ReadPixels(std::span<BYTE>(pixels).first(16)));
    // The whole bitmap needs 40 + 16 = 56 bytes.
    EXPECT_FALSE(bmp.ReadBitmap(std::span<BYTE>(pixels).first(16)));
}

struct RefusalCase {
    const char* name;
    std::string file;
    const char* field;  // named in the error
};

// Takes the file by value, as WithLong does, so the shared good file stays intact for the other
// cases.
std::string WithByte(std::string file, std::size_t at, char value)
{
    file[at] = value;
    return file;
}

std::string WithLong(std::string file, std::size_t at, std::uint32_t value)
{
    host::PutLE<std::uint32_t>(file, at, value);
    return file;
}

TEST(BmpFile, RefusesABrokenFileNamingTheField)
{
    // 14 + 40 + 16 = 70 bytes, which is why sizes of 69 and 71 and an offset of 71 are refused
    // below.
    const std::string good = MakeBmp(Bmp().Bits(24).Pixels(16));
    // Each case should break one rule only. The file cut to 53 bytes has its size field set to 53
    // too, so that the header is blamed and not the size. With 200 colours claimed and 2 present,
    // the table would end at 14 + 40 + 800 = 854 while the pixels start at 62, so the offset is
    // named; the 1200 pixel bytes keep the file long enough. The smallest int is tried as a height
    // because it has no positive counterpart.
    const RefusalCase cases[] = {
        {"shorter than any header", good.substr(0, 25), "file length"},
        {"shorter than its header", WithLong(good.substr(0, 53), 2, 53), "header size"},
        {"signature", WithByte(good, 1, 'X'), "bfType"},
        {"size one more", MakeBmp(Bmp().Pixels(16).Size(71)), "bfSize"},
        {"size one less", MakeBmp(Bmp().Pixels(16).Size(69)), "bfSize"},
        {"header size 64", MakeBmp(Bmp().Header(64).Pixels(16)), "header size"},
        {"width 0", MakeBmp(Bmp().Width(0).Pixels(16)), "width"},
        {"negative width", MakeBmp(Bmp().Width(-2).Pixels(16)), "width"},
        {"height 0", MakeBmp(Bmp().Height(0).Pixels(16)), "height"},
        {"height of min int", MakeBmp(Bmp().Height(INT32_MIN).Pixels(16)), "height"},
        {"huge", MakeBmp(Bmp().Width(32767).Height(32767).Bits(32).Pixels(16)),
         "width x height"},
        {"bit count 3", MakeBmp(Bmp().Bits(3).Pixels(16)), "bit count"},
        {"bit count 0", MakeBmp(Bmp().Bits(0).Pixels(16)), "bit count"},
        {"RLE8", MakeBmp(Bmp().Bits(8).Compression(1).Colors(Gray(256)).Pixels(16)),
         "compression"},
        {"bit fields at 24", MakeBmp(Bmp().Bits(24).Compression(3).Masks({0xFF0000, 0xFF00, 0xFF}).Pixels(16)),
         "compression"},
        {"JPEG", MakeBmp(Bmp().Bits(24).Compression(4).Pixels(16)), "compression"},
        {"odd masks", MakeBmp(Bmp().Bits(16).Compression(3).Masks({0xF00, 0xF0, 0xF}).Pixels(16)),
         "red mask"},
        {"used 17 at 4 bits", MakeBmp(Bmp().Bits(4).Used(17).Colors(Gray(17)).Pixels(8)),
         "used colour count"},
        {"used 257 at 24 bits", MakeBmp(Bmp().Bits(24).Used(257).Colors(Gray(257)).Pixels(16)),
         "used colour count"},
        {"used count past the pixels", MakeBmp(Bmp().Bits(8).Used(200).Colors(Gray(2)).Pixels(1200)),
         "bfOffBits"},
        {"offset into the table", MakeBmp(Bmp().Bits(8).Colors(Gray(256)).Pixels(16).OffBits(100)),
         "bfOffBits"},
        {"offset past the end", WithLong(good, 10, 71), "bfOffBits"},
        {"pixels two rows short", MakeBmp(Bmp().Bits(24).Height(4).Pixels(16)), "pixel bytes"},
        {"OS/2 16 bits", MakeBmp(Bmp().Header(12).Bits(16).Pixels(48)), "bit count"},
        {"OS/2 width 0", MakeBmp(Bmp().Header(12).Width(0).Pixels(48)), "width"},
    };
    platformtest::PlatformHost host;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto   path = host.WriteC("bad.bmp", c.file);
        BmpFileCLASS bmp;
        EXPECT_FALSE(bmp.Open(FileSpecCLASS(Dos(path)), FileCLASS::Mode_Read));
        // Looking for the field name shows that the file was refused for the intended reason and
        // not for some other defect.
        EXPECT_NE(bmp.GetError().find(c.field), std::string::npos) << bmp.GetError();
        // A refused file must leave nothing behind: no header kind and no pixel size that a caller
        // could go on to use.
        EXPECT_EQ(bmp.GetHeaderKind(), ULONG{BmpFileCLASS::Header_None});
        EXPECT_EQ(bmp.GetPixelBytes(), 0u);
    }
}

}  // namespace
