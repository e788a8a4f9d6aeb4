#include <gtest/gtest.h>

#include <utility>

#include <array>
#include <vector>

#include "host/raster/Gdi.h"
#include "lib/imaging/DibHeaderCLASS.h"
#include "lib/imaging/PaletteCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/platform/PlatformHost.h"

namespace {

namespace raster = host::raster;

// Resets the shared drawing state before and after each test, so that handles and the screen
// format do not carry over.
class PaletteTest : public ::testing::Test {
protected:
    PaletteTest() { raster::ResetGdi(); }
    ~PaletteTest() override { raster::ResetGdi(); }

    // Reads the whole palette: the vector gets one slot for each entry, and the call with two
    // zeros has to fill them all.
    static std::vector<PALETTEENTRY> Entries(const PaletteCLASS& pal)
    {
        std::vector<PALETTEENTRY> entries(pal.GetEntryCount());
        EXPECT_EQ(pal.GetEntries(entries, 0, 0), entries.size());
        return entries;
    }

    platformtest::PlatformHost host;
};

const std::array<BYTE, 12> kTable = {10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0};  // blue, green, red, reserved

TEST_F(PaletteTest, AnEmptyPaletteAnswersNothing)
{
    PaletteCLASS                pal;
    std::array<PALETTEENTRY, 4> out{};
    EXPECT_FALSE(pal.IsLoaded());
    EXPECT_EQ(pal.GetEntryCount(), 0u);
    EXPECT_EQ(pal.GetEntriesBytes(), 0u);
    // The answer 0 looks just like a match on entry 0, so a caller has to ask IsLoaded to tell
    // them apart.
    EXPECT_EQ(pal.GetNearestIndex(0xFFFFFF), 0u);
    EXPECT_EQ(pal.GetEntries(out, 0, 0), 0u);
    EXPECT_EQ(pal.SetEntries(out, 0, 0), 0u);
    EXPECT_FALSE(pal.MapToSystemPalette());
    EXPECT_FALSE(pal.Resize(3));
    EXPECT_TRUE(pal == PaletteCLASS());
}

TEST_F(PaletteTest, LoadsAColourTableAndFindsTheNearestEntry)
{
    PaletteCLASS pal;
    ASSERT_TRUE(pal.Load(kTable, 3));
    EXPECT_EQ(pal.GetEntryCount(), 3u);
    EXPECT_EQ(pal.GetEntriesBytes(), 12u);
    // The second group in the table is 40, 50, 60 as blue, green, red, which gives red 60, green
    // 50, blue 40.
    EXPECT_EQ(Entries(pal)[1], (PALETTEENTRY{60, 50, 40, 0}));
    // Entry 2 is (90, 80, 70), off by just 2, 1 and 1 in its channels.
    EXPECT_EQ(pal.GetNearestIndex(raster::RGB(88, 79, 71)), 2u);
    // The 2 in the top byte must not count in the distance: (31, 19, 9) is still nearest to entry
    // 0, (30, 20, 10).
    EXPECT_EQ(pal.GetNearestIndex(0x02000000u | raster::RGB(31, 19, 9)), 0u);
    // A count of 0 lets the palette go; no table leaves it.
    EXPECT_FALSE(pal.Load(std::span<const BYTE>(), 3));
    EXPECT_TRUE(pal.IsLoaded());
    EXPECT_FALSE(pal.Load(kTable, 0));
    EXPECT_FALSE(pal.IsLoaded());
}

// A copy has a handle of its own, so equality has to look at the entries and not at the handles.
TEST_F(PaletteTest, CopiesOwnTheirPaletteAndCompareByEntries)
{
    PaletteCLASS pal;
    ASSERT_TRUE(pal.Load(kTable, 3));
    PaletteCLASS copy(pal);
    EXPECT_NE(copy.GetHandle(), pal.GetHandle());
    EXPECT_TRUE(copy == pal);
    const PALETTEENTRY changed = {1, 1, 1, 0};
    EXPECT_EQ(copy.SetEntries(std::span<const PALETTEENTRY>(&changed, 1), 1, 2), 1u);
    EXPECT_TRUE(copy != pal);
    // Assigning a palette to itself must not release the handle it is about to copy from.
    copy = std::as_const(copy);
    EXPECT_TRUE(copy.IsLoaded());
    ASSERT_TRUE(copy.Resize(5));
    EXPECT_EQ(copy.GetEntryCount(), 5u);
    LogPaletteCLASS a(pal), b(pal);
    EXPECT_TRUE(a == b);
}

// Follows two handles past the end of their holders; the object type tells whether a handle is
// still alive, and 0 means it was deleted.
TEST_F(PaletteTest, AnAdoptedPaletteOutlivesItsHolderAndAnOwnedOneDoesNot)
{
    const std::array<PALETTEENTRY, 1> one = {{{1, 2, 3, 0}}};
    const HPALETTE                    kept = raster::CreatePalette(one);
    const HPALETTE                    owned = raster::CreatePalette(one);
    {
        // FALSE borrows the handle, while plain assignment of a handle below takes ownership of
        // it.
        PaletteCLASS borrowed(kept, FALSE);
        PaletteCLASS holder;
        holder = owned;
        EXPECT_EQ(holder.GetEntryCount(), 1u);
    }
    EXPECT_EQ(raster::GetGdi().GetObjectType(kept), raster::OBJ_PAL);
    EXPECT_EQ(raster::GetGdi().GetObjectType(owned), 0u);
    PaletteCLASS detached(kept, TRUE);
    // Detach gives up an owned handle without deleting it.
    detached.Detach();
    EXPECT_EQ(raster::GetGdi().GetObjectType(kept), raster::OBJ_PAL);
    PaletteCLASS system;
    ASSERT_TRUE(system.LoadSystem());
    // The system palette here holds just the 20 static colours.
    EXPECT_EQ(system.GetEntryCount(), 20u);
}

TEST_F(PaletteTest, LoadsPaletteFilesAndKeepsThePaletteOnARefusal)
{
    host.WriteC("a.pal", imgtest::MakeRiffPalette({{1, 2, 3, 0}, {4, 5, 6, 0}}));
    host.WriteC("b.bmp", imgtest::MakeBmp(imgtest::Bmp().Bits(24).Pixels(16)));
    PaletteCLASS pal;
    ASSERT_TRUE(pal.Load(FileSpecCLASS("C:\\a.pal"))) << pal.GetError();
    EXPECT_EQ(Entries(pal)[1], (PALETTEENTRY{4, 5, 6, 0}));
    const HPALETTE before = pal.GetHandle();
    EXPECT_FALSE(pal.Load(FileSpecCLASS("C:\\b.bmp")));
    EXPECT_NE(pal.GetError().find("no colour table"), std::string::npos);
    // The same handle, not merely equal entries, shows that the refused load did not rebuild the
    // palette.
    EXPECT_EQ(pal.GetHandle(), before);
    FileCLASS    file(FileSpecCLASS("C:\\a.pal"), FileCLASS::Mode_Read);
    PaletteCLASS fromOpen;
    EXPECT_TRUE(fromOpen.Load(file));
    EXPECT_TRUE(fromOpen == pal);
    // A file that the caller opened stays open after the load and remains the caller's to close.
    EXPECT_TRUE(file.IsOpen());
}

// Mapping puts the static colours at both ends of a 256-entry palette and the palette's own
// colours between them; it is refused, with no change, unless the screen is an indexed one.
TEST_F(PaletteTest, MappingToTheSystemPaletteNeedsThePaletteDevice)
{
    DibHeaderCLASS dhdr(DibHeaderCLASS::NoBlockTag{});
    ASSERT_TRUE(dhdr.Load(RectCLASS(0, 0, 4, 4), 8, {}, 0));
    PaletteCLASS pal;
    ASSERT_TRUE(pal.WinLoad(dhdr));
    const auto before = Entries(pal);
    EXPECT_FALSE(pal.MapToSystemPalette());
    EXPECT_EQ(Entries(pal), before);

    raster::GetGdi().SetScreenFormat(raster::PixelFormat::Indexed_8);
    ASSERT_TRUE(pal.MapToSystemPalette());
    const auto after = Entries(pal);
    ASSERT_EQ(after.size(), 256u);
    const auto statics = raster::StaticColours();
    for (ULONG i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        // The static colours stand at the ends; the middle of the default
        // table keeps every colour where it was.
        const bool         isStatic = i < 10 || i >= 246;
        // The 20 static colours are split in two: 0 to 9 go to the same indexes and 10 to 19 to
        // 246 to 255, hence i - 236.
        const PALETTEENTRY expected = isStatic ? statics[i < 10 ? i : i - 236] : before[i];
        EXPECT_EQ(after[i].peRed, expected.peRed);
        EXPECT_EQ(after[i].peGreen, expected.peGreen);
        EXPECT_EQ(after[i].peBlue, expected.peBlue);
        // The flag on the palette's own colours asks Windows not to merge them with equal system
        // colours.
        EXPECT_EQ(after[i].peFlags, isStatic ? 0 : PC_NOCOLLAPSE);
    }

    // A palette of 3 grows to 256 and its colours move up behind the first ten static ones, so
    // entries 0 and 2 are found at 10 and 12.
    PaletteCLASS small;
    ASSERT_TRUE(small.Load(kTable, 3));
    ASSERT_TRUE(small.MapToSystemPalette());
    const auto mapped = Entries(small);
    ASSERT_EQ(mapped.size(), 256u);
    EXPECT_EQ(mapped[0], (PALETTEENTRY{0, 0, 0, 0}));
    EXPECT_EQ(mapped[10], (PALETTEENTRY{30, 20, 10, PC_NOCOLLAPSE}));
    EXPECT_EQ(mapped[12], (PALETTEENTRY{90, 80, 70, PC_NOCOLLAPSE}));
    EXPECT_EQ(mapped[255], (PALETTEENTRY{255, 255, 255, 0}));
}

}  // namespace
