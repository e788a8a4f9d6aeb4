/*
 * Checks how palettes are read from RIFF and BMP files, and how RIFF files are walked and written
 * chunk by chunk. The cases build their bytes in memory with the shared makers, put them on the
 * host's C: drive and hand the Windows path to the code under test. Reading goes through one
 * fixture helper, so a case states just its bytes and the entries or error text it expects.
 * Writing runs the other way: chunks are created, a record is pushed through the I/O buffer, and
 * the file on disk is compared with what the maker gives for the same entries. The last test works
 * on palette records alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "host/ByteWriter.h"
#include "lib/imaging/LogPaletteCLASS.h"
#include "lib/imaging/PaletteFile.h"
#include "lib/imaging/RiffFileCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/platform/PlatformHost.h"

namespace {

using namespace std::string_literals;
using imgtest::Bmp;
using imgtest::MakeBmp;
using imgtest::MakeRiffPalette;
using imgtest::RiffChunk;
using Entry = std::array<BYTE, 4>;

// Gives entry i the colour (i, 255 - i, i / 2), so that a shifted index or swapped channels show
// up: entry 200 is (200, 55, 100). Keep n at 256 or less, because the first two channels repeat
// after that.
std::vector<std::array<BYTE, 3>> Ramp(std::size_t n)
{
    std::vector<std::array<BYTE, 3>> colors;
    for (std::size_t i = 0; i < n; ++i)
        colors.push_back({static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2)});
    return colors;
}

// Writes the bytes through the I/O buffer, advancing it whenever it is full.
bool WriteThroughBuffer(RiffFileCLASS& riff, std::span<const BYTE> bytes)
{
    // The loop moves the pointers in this local structure; the reader learns of the new position
    // through Advance or SetInfo.
    MMIOINFO info;
    if (!riff.GetInfo(info))
        return false;
    for (const BYTE b : bytes) {
        if (info.pchNext == info.pchEndWrite) {
            // Without the dirty mark the buffer does not count as changed, so it has to be set
            // before Advance moves on to the next stretch of the file.
            info.dwFlags |= MMIO_DIRTY;
            if (!riff.Advance(info, MMIO_WRITE))
                return false;
        }
        *info.pchNext++ = b;
    }
    // The last bytes usually fill just part of the buffer. They are marked here and handed back
    // with SetInfo, and the caller's Flush then puts them into the file.
    info.dwFlags |= MMIO_DIRTY;
    return riff.SetInfo(info) != FALSE;
}

// Reads the rest of the file through the I/O buffer.
std::string ReadThroughBuffer(RiffFileCLASS& riff)
{
    std::string bytes;
    MMIOINFO    info;
    if (!riff.GetInfo(info))
        return bytes;
    for (;;) {
        if (info.pchNext == info.pchEndRead) {
            // The end of the file is not a failure of Advance: it succeeds but brings no new
            // bytes, which leaves pchNext at pchEndRead. Without the second test the loop would
            // read past the end.
            if (!riff.Advance(info, MMIO_READ) || info.pchNext == info.pchEndRead)
                break;
        }
        bytes.push_back(static_cast<char>(*info.pchNext++));
    }
    (void)riff.SetInfo(info);
    // A failed Advance also ends up here with the bytes read so far, so a read error shows as a
    // string that is too short.
    return bytes;
}

// Gives each test its own host with a C: drive, and one way to run bytes through the palette
// reader.
class PaletteFileTest : public ::testing::Test {
protected:
    // Reads the bytes as C:\pal.dat into lpal.
    Boolean Read(const std::string& bytes, LogPaletteCLASS& lpal, std::string& error)
    {
        // The same name is written again for each case, so a loop over cases reads just its latest
        // bytes.
        host.WriteC("pal.dat", bytes);
        return qfReadPaletteFile(FileSpecCLASS("C:\\pal.dat"), lpal, error);
    }

    platformtest::PlatformHost host;
};

// The reader has to find the data chunk wherever it stands in the form, and take the number of
// entries from the record rather than from the chunk's size.
TEST_F(PaletteFileTest, ReadsTheDataChunkOfARiffForm)
{
    // The third and fourth bytes differ between entries, and the flags 4 and 9 show that the
    // fourth byte is kept as stored.
    const std::vector<Entry> entries = {{255, 0, 0, 0}, {0, 255, 0, 4}, {1, 2, 3, 9}};
    struct Case {
        const char* name;
        std::string file;
    };
    // The odd chunk holds 3 bytes and one byte of padding; a reader that skipped 3 would look for
    // the next header one byte early. The list has to be passed over as a whole by its size.
    const Case cases[] = {
        {"data first", MakeRiffPalette(entries)},
        {"after an odd chunk", MakeRiffPalette(entries, std::nullopt, RiffChunk("JUNK", "abc"))},
        {"after a list", MakeRiffPalette(entries, std::nullopt, RiffChunk("LIST", "INFOxx"))},
        {"more bytes than entries", [&] {
             // Three entries are stored but the count says 2, so the last 4 bytes of the chunk are
             // left unread.
             std::string file = MakeRiffPalette(entries, 2);
             return file;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogPaletteCLASS lpal;
        std::string     error;
        ASSERT_TRUE(Read(c.file, lpal, error)) << error;
        const ULONG count = std::string(c.name) == "more bytes than entries" ? 2 : 3;
        ASSERT_EQ(lpal.GetCount(), count);
        EXPECT_EQ(lpal.GetVersion(), 0x300);
        for (ULONG i = 0; i < count; ++i) {
            const PALETTEENTRY e = lpal.GetEntry(i);
            EXPECT_EQ((Entry{e.peRed, e.peGreen, e.peBlue, e.peFlags}), entries[i]);
        }
    }
}

// A BMP stores its colours as blue, green, red, so this also proves that the channels are turned
// round on the way into the palette, with flags of 0.
TEST_F(PaletteFileTest, ReadsTheColourTableOfABmp)
{
    struct Case {
        const char* name;
        std::string file;
        ULONG       count;
    };
    // Used 12 shortens the 4-bit table from 16 entries to 12. The 12-byte header goes with colours
    // of 3 bytes each instead of 4, so a wrong step would shift every entry after the first. The 8
    // pixel bytes are two rows of 4.
    const Case cases[] = {
        {"8 bits", MakeBmp(Bmp().Bits(8).Colors(Ramp(256)).Pixels(8)), 256},
        {"4 bits, used 12", MakeBmp(Bmp().Bits(4).Used(12).Colors(Ramp(12)).Pixels(8)), 12},
        {"OS/2 8 bits", MakeBmp(Bmp().Header(12).Bits(8).Colors(Ramp(256)).Pixels(8)), 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogPaletteCLASS lpal;
        std::string     error;
        ASSERT_TRUE(Read(c.file, lpal, error)) << error;
        ASSERT_EQ(lpal.GetCount(), c.count);
        for (ULONG i = 0; i < c.count; ++i) {
            const PALETTEENTRY e = lpal.GetEntry(i);
            ASSERT_EQ((Entry{e.peRed, e.peGreen, e.peBlue, e.peFlags}),
                      (Entry{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0}));
        }
    }
}

// A refused file must leave two traces: an error text naming what was wrong, and a palette that is
// exactly as it was before the call.
TEST_F(PaletteFileTest, RefusesABrokenFileNamingTheFieldAndKeepsThePalette)
{
    const std::vector<Entry> two = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    std::string              oversize = MakeRiffPalette(two);
    host::PutLE<std::uint32_t>(oversize, 4, 0x7FFFFFF0);  // RIFF size past the file
    // Built by hand because the count field has 16 bits and cannot state 65536 entries. The chunk
    // has 4 + 4 * 65536 = 262148 bytes, all present, so its size is the reason for the refusal and
    // not a file cut short.
    std::string hugeData = "PAL " + std::string("data");
    host::AppendLE<std::uint32_t>(hugeData, 4 + 4 * 65536);  // one entry more than a record can hold
    hugeData += std::string(4 + 4 * 65536, '\0');
    hugeData = "RIFF" + [&] {
        std::string size;
        host::AppendLE<std::uint32_t>(size, static_cast<std::uint32_t>(hugeData.size()));
        return size;
    }() + hugeData;
    struct Case {
        const char* name;
        std::string file;
        const char* field;
    };
    // The strings with embedded zero bytes carry the s suffix, since a plain literal would end at
    // the first zero. The sizes in them fit their bytes: 0x0E is 14, made of the form type (4),
    // the data header (8) and 2 bytes of record, which hold a version but no count.
    const Case cases[] = {
        {"neither form", "hello, world", "chunk"},
        {"one byte", "R", "shorter than 2 bytes"},
        {"wrong form type", "RIFF\x08\0\0\0WAVEdata"s, "chunk"},
        {"no data chunk", "RIFF\x10\0\0\0PAL JUNK\x04\0\0\0abcd"s, "chunk"},
        {"count 0", MakeRiffPalette({}, 0), "entry count"},
        {"more entries than held", MakeRiffPalette(two, 3), "entry count"},
        {"riff size past the file", oversize, "chunk size"},
        {"data chunk too large", hugeData, "data size"},
        {"data chunk shorter than its head", "RIFF\x0E\0\0\0PAL data\x02\0\0\0\0\x03"s, "data size"},
        {"24-bit bmp", MakeBmp(Bmp().Bits(24).Pixels(16)), "no colour table"},
        {"16-bit bmp with masks", MakeBmp(Bmp().Bits(16).Compression(3).Masks({0x7C00, 0x3E0, 0x1F}).Pixels(8)),
         "masks"},
        {"broken bmp", MakeBmp(Bmp().Bits(8).Used(300).Pixels(8)), "used colour count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A one-entry palette is held beforehand, so a reader that cleared or partly filled it
        // before refusing would be noticed.
        LogPaletteCLASS lpal(std::span<const BYTE>(std::array<BYTE, 4>{9, 8, 7, 0}), 1);
        const auto      before = lpal;
        std::string     error;
        EXPECT_FALSE(Read(c.file, lpal, error));
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_TRUE(lpal == before);
    }
}

// Walks a file of 28 bytes: 8 for the RIFF header, 4 for the form type, 8 for the data header and
// 8 for a record with one entry.
TEST_F(PaletteFileTest, RiffSeekAndDescendStayInsideTheFile)
{
    host.WriteC("p.pal", MakeRiffPalette({{1, 2, 3, 0}}));
    RiffFileCLASS riff(FileSpecCLASS("C:\\p.pal"));
    ASSERT_TRUE(riff.IsOpen());
    EXPECT_EQ(riff.Seek(0, FileCLASS::Pos_End), 28);
    // A seek to before the start answers -1.
    EXPECT_EQ(riff.Seek(-1, FileCLASS::Pos_Begin), -1);
    EXPECT_EQ(riff.Seek(0, FileCLASS::Pos_Begin), 0);
    MMCKINFO form;
    form.fccType = RiffFileCLASS::StringToFourCC("PAL");
    ASSERT_TRUE(riff.Descend(form, nullptr, MMIO_FINDRIFF));
    // The form's size leaves out its own 8-byte header, so it is 28 - 8 = 20, and its data starts
    // at offset 8 with the form type.
    EXPECT_EQ(form.cksize, 20u);
    EXPECT_EQ(form.dwDataOffset, 8u);
    MMCKINFO data;
    data.ckid = RiffFileCLASS::StringToFourCC("data");
    // Passing the form as parent keeps the search within its 20 bytes.
    ASSERT_TRUE(riff.Descend(data, &form, MMIO_FINDCHUNK));
    EXPECT_EQ(data.cksize, 8u);
    std::array<BYTE, 16> bytes{};
    // The buffer has room for 16 bytes but just 8 are left in the file; the next read then answers
    // 0 for the end.
    EXPECT_EQ(riff.Read(bytes), 8);
    EXPECT_EQ(riff.Read(bytes), 0);
    MMCKINFO missing;
    missing.ckid = RiffFileCLASS::StringToFourCC("none");
    EXPECT_FALSE(riff.Descend(missing, &form, MMIO_FINDCHUNK));
    riff.Close();
    EXPECT_FALSE(riff.IsOpen());
}

// Shrinking the file after it was opened makes the header read itself come up short, a case that a
// check of the size at opening could not catch.
TEST_F(PaletteFileTest, AChunkHeaderCutShortByTheFileIsAnError)
{
    host.WriteC("p.pal", MakeRiffPalette({{1, 2, 3, 0}}));
    RiffFileCLASS riff(FileSpecCLASS("C:\\p.pal"));
    ASSERT_TRUE(riff.IsOpen());
    // The file shrinks under the open reader: 6 of the header's 8 bytes stay.
    std::filesystem::resize_file(host.C("p.pal"), 6);
    MMCKINFO chunk;
    EXPECT_FALSE(riff.Descend(chunk, nullptr, 0));
    EXPECT_NE(riff.GetError().find("chunk header"), std::string::npos) << riff.GetError();
}

// Writes one record through buffers of different sizes, then checks it three ways: the raw bytes
// on disk, the palette reader, and a read through a small buffer.
TEST_F(PaletteFileTest, WritesARiffPaletteThatReadsBackExactly)
{
    std::vector<Entry> entries;
    for (int i = 0; i < 256; ++i)
        entries.push_back({static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), static_cast<BYTE>(i % 5)});
    // The numbers are little-endian: 00 03 is 0x300 and 00 01 is 256. With 256 entries of 4 bytes
    // the record has 1028 bytes, so buffers of 16 and 10 bytes must be advanced many times.
    std::vector<BYTE> record = {0x00, 0x03, 0x00, 0x01};  // version 0x300, 256 entries
    for (const Entry& e : entries)
        record.insert(record.end(), e.begin(), e.end());
    std::array<BYTE, 10> callerBuffer{};
    struct Case {
        const char* name;
        ULONG       openFlags;
        BYTE*       buffer;
        LONG        bytes;  // -1: as opened
    };
    const Case cases[] = {
        {"default buffer", MMIO_CREATE | MMIO_ALLOCBUF, nullptr, -1},
        {"16 bytes made here", MMIO_CREATE, nullptr, 16},
        {"the caller's 10 bytes", MMIO_CREATE, callerBuffer.data(), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileSpecCLASS fs("C:\\out.pal");
        {
            // The writer lives in its own scope so that it is gone before the file is opened again
            // below.
            RiffFileCLASS riff;
            ASSERT_TRUE(riff.Open(fs, c.openFlags));
            if (c.bytes >= 0) {
                ASSERT_TRUE(riff.SetBuffer(c.buffer, c.bytes));
            }
            MMCKINFO form;
            form.fccType = RiffFileCLASS::StringToFourCC("PAL");
            // Both sizes are set before the chunks are created and not touched again, so they must
            // be exact: 4 for the form type, 8 for the data header and 1028 for the record make
            // 1040.
            form.cksize = static_cast<DWORD>(4 + 8 + record.size());
            ASSERT_TRUE(riff.CreateChunk(form, MMIO_CREATERIFF)) << riff.GetError();
            EXPECT_EQ(form.dwDataOffset, 8u);
            MMCKINFO data;
            data.ckid = RiffFileCLASS::StringToFourCC("data");
            data.cksize = static_cast<DWORD>(record.size());
            ASSERT_TRUE(riff.CreateChunk(data, 0)) << riff.GetError();
            // The data starts after the RIFF header (8), the form type (4) and the data header
            // (8).
            EXPECT_EQ(data.dwDataOffset, 20u);
            ASSERT_TRUE(WriteThroughBuffer(riff, record)) << riff.GetError();
            ASSERT_TRUE(riff.Flush(0)) << riff.GetError();
        }
        std::ifstream     in(host.C("out.pal"), std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(written, MakeRiffPalette(entries));

        LogPaletteCLASS lpal;
        std::string     error;
        ASSERT_TRUE(qfReadPaletteFile(fs, lpal, error)) << error;
        LogPaletteCLASS expected;
        ASSERT_TRUE(expected.LoadRecord(record));
        EXPECT_TRUE(lpal == expected);

        RiffFileCLASS riff(fs);
        // 7 does not divide the file's 1048 bytes, so the last stretch is shorter than the buffer:
        // 149 full ones and 5 bytes.
        ASSERT_TRUE(riff.SetBuffer(nullptr, 7));
        EXPECT_EQ(ReadThroughBuffer(riff), written);
    }
}

// Tries wrong calls on a file that exists already, then checks that its bytes are the same as
// before.
TEST_F(PaletteFileTest, RiffWritingRefusesWhatItCannotDoAndLosesNothing)
{
    const std::string original = MakeRiffPalette({{1, 2, 3, 0}});
    host.WriteC("p.pal", original);
    const FileSpecCLASS fs("C:\\p.pal");
    {
        RiffFileCLASS riff(fs);  // read only
        MMCKINFO      chunk;
        chunk.ckid = RiffFileCLASS::StringToFourCC("JUNK");
        EXPECT_FALSE(riff.CreateChunk(chunk, 0));
        EXPECT_NE(riff.GetError().find("cannot be written"), std::string::npos) << riff.GetError();
        MMIOINFO info;
        ASSERT_TRUE(riff.GetInfo(info));
        EXPECT_EQ(info.pchBuffer, nullptr);
        EXPECT_FALSE(riff.Advance(info, MMIO_WRITE));  // no buffer
        EXPECT_FALSE(riff.SetBuffer(nullptr, -1));
        EXPECT_FALSE(riff.SetBuffer(nullptr, RiffFileCLASS::kMaxBufferBytes + 1));
    }
    {
        RiffFileCLASS riff;
        // Opened without MMIO_CREATE, so the bytes in the file stay and any stray write would show
        // at the end.
        ASSERT_TRUE(riff.Open(fs, MMIO_READWRITE | MMIO_ALLOCBUF));
        MMCKINFO form;
        // A form's size counts the 4 bytes of its type, so 2 is too small, and no type is set
        // either.
        form.cksize = 2;
        EXPECT_FALSE(riff.CreateChunk(form, MMIO_CREATERIFF));
        EXPECT_NE(riff.GetError().find("form type"), std::string::npos) << riff.GetError();
        MMIOINFO info;
        ASSERT_TRUE(riff.GetInfo(info));
        std::array<BYTE, 4> elsewhere{};
        // Each of the next three changes a copy of the same good structure in one respect, so that
        // the refusal can be traced to that change.
        MMIOINFO            outside = info;
        outside.pchNext = elsewhere.data();
        outside.dwFlags |= MMIO_DIRTY;
        EXPECT_FALSE(riff.SetInfo(outside));
        EXPECT_NE(riff.GetError().find("outside the buffer"), std::string::npos) << riff.GetError();
        MMIOINFO unwritten = info;
        unwritten.pchNext = info.pchNext + 4;  // past the bytes read, not marked written
        EXPECT_FALSE(riff.SetInfo(unwritten));
        MMIOINFO other = info;
        other.pchBuffer = nullptr;
        EXPECT_FALSE(riff.Advance(other, MMIO_WRITE));
        // The refused structures left nothing behind, so the flush succeeds and the file keeps its
        // length.
        EXPECT_TRUE(riff.Flush(0));
        EXPECT_EQ(riff.Seek(0, FileCLASS::Pos_End), static_cast<LONG>(original.size()));
    }
    std::ifstream     in(host.C("p.pal"), std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, original);
}

// Covers the record on its own: bounds, copying, comparison and the turn from a colour table into
// entries.
TEST(LogPalette, HoldsCopiesAndComparesRecords)
{
    LogPaletteCLASS empty, two(2);
    EXPECT_FALSE(empty.IsLoaded());
    EXPECT_EQ(empty.GetCount(), 0u);
    EXPECT_EQ(two.GetCount(), 2u);
    EXPECT_EQ(two.GetVersion(), 0x300);
    // Index 2 is one past the end and gives a null pointer, while GetEntry answers an all-zero
    // entry for a bad index.
    EXPECT_EQ(two.GetEntryPtr(2), nullptr);
    ASSERT_NE(two.GetEntryPtr(1), nullptr);
    two.GetEntryPtr(1)->peGreen = 7;
    EXPECT_EQ(two.GetEntry(1).peGreen, 7);
    EXPECT_EQ(two.GetEntry(5), PALETTEENTRY{});
    LogPaletteCLASS copy(two);
    EXPECT_TRUE(copy == two);
    copy = two;
    EXPECT_TRUE(copy == two);
    // A change in the copy, even of a flag alone, makes the two unequal, so copies share no
    // storage.
    copy.GetEntryPtr(0)->peFlags = 1;
    EXPECT_TRUE(copy != two);
    // The count is a 16-bit field, and 0x10000 is the first value that does not fit.
    EXPECT_FALSE(two.SetCount(0x10000));
    EXPECT_FALSE(empty.Load(std::span<const BYTE>(), 3));
    // The entries take 256 * 4 = 1024 bytes; the other 8 are the size of a Windows LOGPALETTE,
    // which already includes one entry.
    EXPECT_EQ(LogPaletteCLASS::GetBytesFor(256), 1032u);
    const std::array<BYTE, 8> table = {10, 20, 30, 40, 50, 60, 70, 80};
    LogPaletteCLASS           fromTable(table, 2);
    // The table is in blue, green, red order, so 50, 60, 70 becomes red 70, green 60, blue 50. The
    // fourth byte, 80, is dropped and the flags are 0.
    EXPECT_EQ(fromTable.GetEntry(1), (PALETTEENTRY{70, 60, 50, 0}));
}

}  // namespace
