/*
 * Builds a small resource library with windres, then loads bitmaps from it as a DIB and as a
 * device bitmap. The fixture writes whole and damaged pictures to the test's drive, links them
 * under fixed numbers and opens the result as a module. A test then registers a LibraryApp, which
 * makes that module the application's own, before it calls Load with a number and a type. One test
 * compares the loaded pixels, the other expects each bad request to be refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ByteWriter.h"
#include "host/Host.h"
#include "host/ResourceLibrary.h"
#include "host/raster/Gdi.h"
#include "lib/core/AppLinkCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/DdbCLASS.h"
#include "lib/imaging/DibCLASS.h"
#include "lib/imaging/PaletteCLASS.h"
#include "lib/platform/ResourceTypeCLASS.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/Windres.h"

namespace {

using imagingtest::GdiScope;
using imgtest::Bmp;
using imgtest::MakeBmp;

// The application stand-in whose module is a resource library.
class LibraryApp final : public AppLinkCLASS {
public:
    // The previous application is read in the initialiser list, before the body registers this one
    // over it, so the destructor can put it back. Nested objects therefore have to end in reverse
    // order, as locals do.
    explicit LibraryApp(HandleValue hModule) : m_hModule(hModule), m_pOld(AppLinkCLASS::Get())
    {
        AppLinkCLASS::Register(this);
    }
    ~LibraryApp() override { AppLinkCLASS::Register(m_pOld); }
    // A copy would register the old application a second time when it ends, perhaps while the
    // first object is still in use.
    LibraryApp(const LibraryApp&) = delete;
    LibraryApp& operator=(const LibraryApp&) = delete;

    const CHAR* GetAppNameText() const override { return "Skyloom"; }
    HandleValue GetInstanceHandle() const override { return m_hModule; }
    HandleValue GetMainWindowHandle() const override { return 0; }
    ULONG       GetStartTimeMs() const override { return 0; }

private:
    HandleValue   m_hModule;
    AppLinkCLASS* m_pOld;
};

// The number Windows gives the RCDATA type, so it finds what the script stores under that keyword.
constexpr ULONG kRcData = 10;

// A 2 x 2 picture, bottom-up rows: blue, white below red, green.
const std::string kPixels24 = std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8) +  // bottom row
                              std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);   // top row

// The packed bitmap of a BMP file: what follows its 14-byte file header.
std::string Packed(const std::string& bmp)
{
    return bmp.substr(14);
}

class BitmapResourceTest : public ::testing::Test {
protected:
    BitmapResourceTest()
    {
        // A row is 2 pixels of 3 bytes, padded from 6 to 8, so the picture has 16 pixel bytes
        // after its 40-byte header.
        const std::string good = MakeBmp(Bmp().Width(2).Height(2).Bits(24).Pixels(kPixels24));
        const std::string indexed =
            MakeBmp(Bmp().Width(2).Height(1).Bits(8).Used(2).Colors({{0, 0, 255}, {255, 255, 0}}).Pixels(std::string("\x01\x00\x00\x00", 4)));
        // Byte 14 of the info header is the low byte of the bit count; changing 24 to 8 there
        // leaves the rest of the header as it was.
        std::string claimsTable = Packed(good);  // 8 bits with 256 colours, none there
        claimsTable[14] = 8;
        // Keeps the header and 12 of the 16 pixel bytes, so the second row stored is cut in half.
        const std::string shortPixels = Packed(good).substr(0, 40 + 12);
        const std::string shortHeader = Packed(good).substr(0, 20);
        std::string       tooHigh = Packed(good);  // 2 x 40000
        // Offset 8 of the info header is the height.
        host::PutLE<std::uint32_t>(tooHigh, 8, 40000);
        const auto folder = host.C("Game");
        std::filesystem::create_directories(folder);
        const std::pair<std::string, std::string> kFiles[] = {
            {"good.bmp", good},
            {"indexed.bmp", indexed},
            {"table.bin", claimsTable},
            {"short.bin", shortPixels},
            {"header.bin", shortHeader},
            {"high.bin", tooHigh},
            {"empty.bin", ""},
        };
        for (const auto& [name, bytes] : kFiles)
            host.WriteC("Game/" + name, bytes);
        const auto  at = [&](const char* name) { return "\"" + (folder / name).string() + "\""; };
        // The resource compiler drops the file header of a BITMAP, while RCDATA is stored as it
        // stands. Number 20 is therefore given the already packed bytes, to match number 1.
        std::string script = "1 BITMAP " + at("good.bmp") + "\n2 BITMAP " + at("indexed.bmp") + "\n";
        script += "20 RCDATA " + at("good.bin") + "\n";
        host.WriteC("Game/good.bin", Packed(good));
        // The damaged files get 21 to 25 in the order of this list, and kCases relies on those
        // numbers; a name inserted in the middle shifts the ones after it.
        int id = 21;
        for (const char* name : {"table.bin", "short.bin", "header.bin", "high.bin", "empty.bin"})
            script += std::to_string(id++) + " RCDATA " + at(name) + "\n";
        std::filesystem::path library;
        // A constructor cannot use the ASSERT macros, so the outcome is kept here and the tests
        // assert it first.
        built = petest::BuildWithWindres(folder, "pics", script, library);
        std::string error;
        if (built)
            hModule = host::GetResourceLibraries().Open(library, error);
    }
    ~BitmapResourceTest() override
    {
        if (hModule != 0)
            host::GetResourceLibraries().Close(hModule);
    }

    // Declared first, so it is ready before the constructor body writes files and is destroyed
    // after the other members.
    platformtest::PlatformHost host;
    GdiScope                   gdi;
    bool                       built = false;
    std::uintptr_t             hModule = 0;
};

const ResourceTypeCLASS kBitmap(ResourceTypeCLASS::RType_Bitmap);

TEST_F(BitmapResourceTest, BitmapsLoadFromTheApplicationsModule)
{
    ASSERT_TRUE(built) << "x86_64-w64-mingw32-windres and -ld are needed (scripts/install-deps.sh)";
    ASSERT_NE(hModule, 0u);
    LibraryApp          app(hModule);
    // Indexed by y, then x, with the top row first; the stored pixels start with the bottom row
    // and hold blue before red.
    const RgbColorCLASS kPicture[2][2] = {{RgbColorCLASS(255, 0, 0), RgbColorCLASS(0, 255, 0)},
                                          {RgbColorCLASS(0, 0, 255), RgbColorCLASS(255, 255, 255)}};
    // The bitmap type and a raw type read the same packed bitmap.
    for (const auto& [ulId, type] : {std::pair{ULONG{1}, kBitmap}, std::pair{ULONG{20}, ResourceTypeCLASS(kRcData)}}) {
        SCOPED_TRACE(ulId);
        DibCLASS dib;
        ASSERT_TRUE(dib.Load(ulId, type)) << dib.GetError();
        EXPECT_TRUE(dib.IsLoaded());
        EXPECT_EQ(dib.GetRect(), RectCLASS(0, 0, 2, 2));
        EXPECT_EQ(dib.GetBpp(), BppCLASS(24));
        DdbCLASS ddb;
        ASSERT_TRUE(ddb.Load(ulId, type));
        EXPECT_EQ(ddb.GetRect(), RectCLASS(0, 0, 2, 2));
        for (PixelBufferCLASS* pBuffer : {static_cast<PixelBufferCLASS*>(&dib), static_cast<PixelBufferCLASS*>(&ddb)}) {
            DcCLASS dc;
            ASSERT_TRUE(dc.CreateScreenDC());
            // The DIB is drawn through the device bitmap it hands out, so both kinds are compared
            // by the same pixel loop.
            const HGDIOBJ hPrevious =
                dc.SelectObject(pBuffer == &dib ? dib.GetDdb().GetHBITMAP() : ddb.GetHBITMAP());
            ASSERT_NE(hPrevious, HGDIOBJ{0});
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    EXPECT_EQ(dc.GetPixel(PointCLASS(x, y)), kPicture[y][x]) << x << "," << y;
            // GDI will not select a bitmap into two DCs at once, nor delete one that is still
            // selected, so the old object goes back first.
            dc.SelectObject(hPrevious);
        }
    }
    // An indexed bitmap keeps its colours.
    DibCLASS dib;
    ASSERT_TRUE(dib.Load(2, kBitmap)) << dib.GetError();
    EXPECT_EQ(dib.GetBpp(), BppCLASS(8));
    DdbCLASS ddb;
    ASSERT_TRUE(ddb.Load(2, kBitmap));
    DcCLASS dc;
    ASSERT_TRUE(dc.CreateScreenDC());
    const HGDIOBJ hPrevious = dc.SelectObject(ddb.GetHBITMAP());
    // The pixel row holds the indices 1 and 0, so the second table colour comes first; a table
    // read in the wrong order would swap the two.
    EXPECT_EQ(dc.GetPixel(PointCLASS(0, 0)), RgbColorCLASS(255, 255, 0));
    EXPECT_EQ(dc.GetPixel(PointCLASS(1, 0)), RgbColorCLASS(0, 0, 255));
    dc.SelectObject(hPrevious);
}

// A missing or damaged resource answers FALSE; a device bitmap is empty
// afterwards, a DIB not loaded.
TEST_F(BitmapResourceTest, MissingOrDamagedResourcesAnswerFalse)
{
    ASSERT_TRUE(built) << "x86_64-w64-mingw32-windres and -ld are needed (scripts/install-deps.sh)";
    // Number 1 exists only as a bitmap, so asking for it as raw data shows that type and number
    // must both match.
    const struct {
        const char* name;
        ULONG       ulId;
        ULONG       ulType;
    } kCases[] = {
        {"no such number", 9, 2},
        {"number out of range", 65535, 2},
        {"a bitmap asked as raw data", 1, kRcData},
        {"colour table missing", 21, kRcData},
        {"pixels short", 22, kRcData},
        {"header short", 23, kRcData},
        {"height out of range", 24, kRcData},
        {"empty", 25, kRcData},
    };
    LibraryApp app(hModule);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        DibCLASS dib;
        EXPECT_FALSE(dib.Load(c.ulId, ResourceTypeCLASS(c.ulType)));
        EXPECT_FALSE(dib.IsLoaded());
        EXPECT_FALSE(dib.GetError().empty());
        DdbCLASS ddb;
        // Loaded with a good picture first; otherwise the check that the failed load left it empty
        // would prove nothing.
        ASSERT_TRUE(ddb.Load(1, kBitmap));
        EXPECT_FALSE(ddb.Load(c.ulId, ResourceTypeCLASS(c.ulType)));
        EXPECT_FALSE(ddb.IsLoaded());
    }
    // Without the module nothing is found.
    LibraryApp none(0);
    DibCLASS   dib;
    // Number 1 loaded above while app was registered, so only the module handle of 0 makes the
    // difference here.
    EXPECT_FALSE(dib.Load(1, kBitmap));
    DdbCLASS ddb;
    EXPECT_FALSE(ddb.Load(1, kBitmap));
}

}  // namespace
