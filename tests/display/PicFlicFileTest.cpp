/*
 * Tests the PFF picture file and the in-memory frame table it fills, down to the exact bytes on
 * disk. Helpers turn a byte string into a picture surface and back, so a test can write through
 * PicFlicFileCLASS, compare the file with a string built by hand, then reopen it and read pictures
 * or a whole PicFlicCLASS. The file tests share a fixture that owns the host behind drive C, while
 * the last two work on the table and its list alone. A created file takes its header before its
 * pictures, and is closed before its bytes are compared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lib/core/HandleLockCLASS.h"
#include "lib/display/PicFlicCLASS.h"
#include "lib/display/PicFlicFileCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/TestSupport.h"

namespace {

// A picture holding exactly the given bytes (the file keeps a picture's
// handle bytes as they are, so any bytes round-trip).
BitSurfaceCLASS Picture(const std::string& bytes)
{
    MemHandle hPict = QtmlStandardAllocMemory(static_cast<ULONG>(bytes.size()));
    {
        HandleLockCLASS lock(hPict, FALSE);
        std::memcpy(lock.GetPtr(), bytes.data(), bytes.size());
    }
    return BitSurfaceCLASS(hPict, TRUE, FALSE);
}

// The surface must hold a PictCLASS, since the result of the cast is dereferenced unchecked. The
// reference points into the surface's buffer, so in Pict(Picture(bytes)) it lasts until the end of
// the full expression, which covers the call it is passed to.
const PictCLASS& Pict(const BitSurfaceCLASS& bsrf)
{
    return *dynamic_cast<const PictCLASS*>(bsrf.GetBuffer());
}

// The bytes of a frame's picture; empty for an empty surface.
std::string BytesOf(const BitSurfaceCLASS& bsrf)
{
    // The cast gives null for a surface without a buffer and also for a buffer of another kind, so
    // both read as an empty string.
    const auto* pPict = dynamic_cast<const PictCLASS*>(bsrf.GetBuffer());
    if (pPict == nullptr)
        return {};
    std::string bytes(pPict->GetPictureBytes(), '\0');
    pPict->CopyTo(bytes.data());
    return bytes;
}

// Gives the value as four bytes, lowest first, whatever the byte order of the machine. Each cast
// keeps the low eight bits: 300 is 0x12C and becomes 2C 01 00 00.
std::string U32(ULONG ulValue)
{
    return {static_cast<char>(ulValue), static_cast<char>(ulValue >> 8), static_cast<char>(ulValue >> 16),
            static_cast<char>(ulValue >> 24)};
}

const std::string kA(10, 'a'), kB(25, 'b'), kC(7, 'c');

// WriteHeader(3) and pictures a, b, c of 100, 200 and 300 ms.
const std::string kThreePictures = "PFF " + U32(3)                          // signature, count
                                   + U32(36) + U32(46) + U32(71) + U32(78)  // offsets: 36 + a + b + c at the end
                                   + U32(100) + U32(200) + U32(300)         // durations
                                   + kA + kB + kC;

class PicFlicFileTest : public ::testing::Test {
protected:
    static FileSpecCLASS OnDriveC(const char* name) { return FileSpecCLASS((std::string("C:\\") + name).c_str()); }
    std::string          Bytes(const char* name) const { return testsupport::ReadFileBytes(host.C(name)); }

    // Writes the header for n pictures and adds the given ones with 100,
    // 200, ... ms.
    void WriteFlic(const char* name, ULONG ulNumPicts, const std::vector<std::string>& pictures)
    {
        // The file object lives only inside this helper, so it is gone when the caller reads or
        // reopens the file. A failed ASSERT returns from the helper alone; the calling test runs
        // on.
        PicFlicFileCLASS pff;
        ASSERT_TRUE(pff.Open(OnDriveC(name), FileCLASS::Mode_Create));
        EXPECT_EQ(pff.GetCount(), 0u) << "nothing is counted before the header";
        ASSERT_TRUE(pff.WriteHeader(ulNumPicts));
        ULONG ulDuration = 100;
        for (const std::string& bytes : pictures) {
            ASSERT_TRUE(pff.AddPicture(Pict(Picture(bytes)), ulDuration));
            ulDuration += 100;
        }
    }

    platformtest::PlatformHost host;
};

TEST_F(PicFlicFileTest, WritesTheIndexAndPicturesAtTheirOffsetsAndReadsThemBack)
{
    WriteFlic("three.pff", 3, {kA, kB, kC});
    EXPECT_EQ(Bytes("three.pff"), kThreePictures);

    PicFlicFileCLASS pff;
    ASSERT_TRUE(pff.Open(OnDriveC("three.pff"), FileCLASS::Mode_Read));
    EXPECT_EQ(pff.GetCount(), 3u);
    EXPECT_EQ(pff.GetPictureBytes(), 42u);
    const std::string expected[] = {kA, kB, kC};
    for (ULONG i = 0; i < 3; ++i) {
        EXPECT_EQ(BytesOf(pff.ReadPicture(i)), expected[i]);
        EXPECT_EQ(pff.GetDuration(i).Get(), 100 * (i + 1));
    }
    EXPECT_EQ(pff.GetDuration(3).Get(), 0u);
    EXPECT_FALSE(pff.ReadPicture(3).IsCreated());
    EXPECT_TRUE(pff.GetError().empty());
}

TEST_F(PicFlicFileTest, AnEmptyHeaderIsTwelveBytesAndTakesNoPicture)
{
    PicFlicFileCLASS pff;
    ASSERT_TRUE(pff.Open(OnDriveC("none.pff"), FileCLASS::Mode_Create));
    ASSERT_TRUE(pff.WriteHeader(0));
    // A count of 0 leaves no slot to fill, so the picture is refused and the file keeps just the
    // signature, the count and the one end offset, 12.
    EXPECT_FALSE(pff.AddPicture(Pict(Picture(kA)), 5));
    pff.Close();
    EXPECT_EQ(Bytes("none.pff"), "PFF " + U32(0) + U32(12));
}

TEST_F(PicFlicFileTest, EmptySlotsReadAsEmptySurfaces)
{
    WriteFlic("one.pff", 3, {kA});
    PicFlicFileCLASS pff;
    ASSERT_TRUE(pff.Open(OnDriveC("one.pff"), FileCLASS::Mode_Read));
    EXPECT_EQ(pff.GetCount(), 3u);
    EXPECT_EQ(BytesOf(pff.ReadPicture(0)), kA);
    EXPECT_FALSE(pff.ReadPicture(1).IsCreated());
    EXPECT_FALSE(pff.ReadPicture(2).IsCreated());

    PicFlicCLASS pflic;
    // Reading the whole table keeps an unfilled slot as a frame without a buffer, so a frame's
    // place in the table still matches its index in the file.
    ASSERT_TRUE(pff.Read(pflic));
    ASSERT_EQ(pflic.GetCount(), 3u);
    SeqPos pos = pflic.GetFirstFramePos();
    EXPECT_EQ(BytesOf(pflic.GetFrameAt(pos)), kA);
    pos = pflic.GetNextFramePos(pos);
    EXPECT_EQ(pflic.GetFrameAt(pos).GetBuffer(), nullptr);
}

TEST_F(PicFlicFileTest, ARecordedPictureKeepsItsFrame)
{
    PictCLASS pict;
    ASSERT_TRUE(pict.Create(RectCLASS(0, 0, 32, 24), BppCLASS(BppCLASS::Bits_32)));
    {
        PicFlicFileCLASS pff;
        ASSERT_TRUE(pff.Open(OnDriveC("rect.pff"), FileCLASS::Mode_Create));
        ASSERT_TRUE(pff.WriteHeader(1));
        ASSERT_TRUE(pff.AddPicture(pict, 40));
    }
    PicFlicFileCLASS pff;
    ASSERT_TRUE(pff.Open(OnDriveC("rect.pff"), FileCLASS::Mode_Read));
    const BitSurfaceCLASS bsrf = pff.ReadPicture(0);
    ASSERT_EQ(bsrf.GetSurfaceType(), PixBuf_Pict);
    EXPECT_EQ(bsrf.GetRect(), RectCLASS(0, 0, 32, 24));
    EXPECT_EQ(bsrf.GetBuffer()->GetRefCount(), 1u) << "the surface is the picture's only holder";
}

TEST_F(PicFlicFileTest, AddingWithNoEmptySlotWritesNothing)
{
    WriteFlic("three.pff", 3, {kA, kB, kC});
    PicFlicFileCLASS pff;
    ASSERT_TRUE(pff.Open(OnDriveC("three.pff"), FileCLASS::Mode_Write));
    EXPECT_FALSE(pff.AddPicture(Pict(Picture("dddd")), 400));
    pff.Close();
    EXPECT_EQ(Bytes("three.pff"), kThreePictures);
}

TEST_F(PicFlicFileTest, ReadAppendsTheAskedRange)
{
    WriteFlic("three.pff", 3, {kA, kB, kC});
    struct Case {
        ULONG       first, last;
        bool        ok;
        std::string frames;  // first byte of each frame appended
    };
    // Both ends are inclusive. 0xFFFFFFFF as the last index means up to the end, but other values
    // are not clamped: 0..3 fails on a file of three and appends nothing, not even the frames that
    // exist. The backward range 2..1 succeeds and appends nothing.
    const Case cases[] = {
        {0, 0xFFFFFFFF, true, "abc"},
        {1, 1, true, "b"},
        {1, 2, true, "bc"},
        {2, 1, true, ""},
        {0, 3, false, ""},
        {3, 0xFFFFFFFF, false, ""},
        {3, 3, false, ""},
    };
    PicFlicFileCLASS pff;
    ASSERT_TRUE(pff.Open(OnDriveC("three.pff"), FileCLASS::Mode_Read));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        PicFlicCLASS pflic;
        // This frame must survive each case: Read appends and does not replace, and a failed Read
        // takes nothing away.
        ASSERT_TRUE(pflic.Append(Picture("z"), 1));
        EXPECT_EQ(pff.Read(pflic, c.first, c.last), c.ok);
        std::string frames;
        // Frames and durations have separate positions, so the loop moves both forward once per
        // frame to keep them paired.
        SeqPos      posDuration = pflic.GetFirstDurationPos();
        for (SeqPos pos = pflic.GetFirstFramePos(); pos != PicFlicCLASS::NullPos(); pos = pflic.GetNextFramePos(pos)) {
            const std::string bytes = BytesOf(pflic.GetFrameAt(pos));
            frames += bytes.substr(0, 1);
            // The expected duration follows from the letter: 'b' - 'a' + 1 is 2, so b lasts 200
            // ms. The z frame was given 1 ms and falls outside this rule.
            if (bytes[0] != 'z') {
                EXPECT_EQ(pflic.GetDurationAt(posDuration).Get(), 100u * static_cast<ULONG>(bytes[0] - 'a' + 1));
            }
            posDuration = pflic.GetNextDurationPos(posDuration);
        }
        EXPECT_EQ(frames, "z" + c.frames);
    }
}

TEST_F(PicFlicFileTest, SetDurationIsReadBackWithoutReopening)
{
    WriteFlic("three.pff", 3, {kA, kB, kC});
    {
        PicFlicFileCLASS pff;
        ASSERT_TRUE(pff.Open(OnDriveC("three.pff"), FileCLASS::Mode_Write));
        ASSERT_TRUE(pff.SetDuration(1, 999));
        EXPECT_EQ(pff.GetDuration(1).Get(), 999u);
        EXPECT_FALSE(pff.SetDuration(3, 5));
    }
    PicFlicFileCLASS pff;
    ASSERT_TRUE(pff.Open(OnDriveC("three.pff"), FileCLASS::Mode_Read));
    EXPECT_EQ(pff.GetDuration(1).Get(), 999u);
}

TEST_F(PicFlicFileTest, WritingAReadTableGivesTheSameFile)
{
    WriteFlic("three.pff", 3, {kA, kB, kC});
    PicFlicCLASS pflic;
    {
        PicFlicFileCLASS pff;
        ASSERT_TRUE(pff.Open(OnDriveC("three.pff"), FileCLASS::Mode_Read));
        ASSERT_TRUE(pff.Read(pflic));
    }
    PicFlicFileCLASS pff;
    ASSERT_TRUE(pff.Open(OnDriveC("copy.pff"), FileCLASS::Mode_Create));
    // Write puts down the header itself, so no WriteHeader call comes before it.
    ASSERT_TRUE(pff.Write(pflic));
    pff.Close();
    EXPECT_EQ(Bytes("copy.pff"), kThreePictures);

    ASSERT_TRUE(pflic.Append(BitSurfaceCLASS(), 5));
    ASSERT_TRUE(pff.Open(OnDriveC("copy.pff"), FileCLASS::Mode_Create));
    EXPECT_FALSE(pff.Write(pflic)) << "an empty frame holds no picture";
}

// A file of n one-byte pictures, each with a duration of 1 ms.
std::string ManyPictures(ULONG ulNumPicts)
{
    std::string bytes = "PFF " + U32(ulNumPicts);
    // Runs up to and including ulNumPicts to write the end offset too. For 2 pictures the index is
    // 12 + 8 * 2 = 28 bytes, so the offsets are 28, 29 and 30.
    for (ULONG i = 0; i <= ulNumPicts; ++i)
        bytes += U32(12 + 8 * ulNumPicts + i);
    for (ULONG i = 0; i < ulNumPicts; ++i)
        bytes += U32(1);
    return bytes + std::string(ulNumPicts, 'p');
}

TEST_F(PicFlicFileTest, AFileHoldsAtMostTheNamedNumberOfPictures)
{
    struct Case {
        ULONG ulNumPicts;
        bool  bRead;
    };
    // The two files are built alike and differ only in the count, one at the limit and one just
    // above it. The refused one must look empty: count 0 and no picture.
    for (const Case& c : {Case{PicFlicFileCLASS::ulMAX_PICTURES, true}, Case{PicFlicFileCLASS::ulMAX_PICTURES + 1, false}}) {
        SCOPED_TRACE(c.ulNumPicts);
        host.WriteC("many.pff", ManyPictures(c.ulNumPicts));
        PicFlicFileCLASS pff;
        EXPECT_EQ(pff.Open(OnDriveC("many.pff"), FileCLASS::Mode_Read) != FALSE, c.bRead);
        EXPECT_EQ(pff.GetCount(), c.bRead ? c.ulNumPicts : 0u);
        EXPECT_EQ(pff.GetError().find("picture count") != std::string::npos, !c.bRead) << pff.GetError();
        EXPECT_EQ(BytesOf(pff.ReadPicture(c.ulNumPicts - 1)), c.bRead ? "p" : "");
        pff.Close();
        ASSERT_TRUE(pff.Open(OnDriveC("written.pff"), FileCLASS::Mode_Create));
        EXPECT_EQ(pff.WriteHeader(c.ulNumPicts) != FALSE, c.bRead) << "the writer keeps the same bound";
    }
}

TEST_F(PicFlicFileTest, MalformedFilesAreRefusedAndLeaveTheTableAlone)
{
    // These 36 bytes hold the signature at 0, the count at 4, the four offsets at 8, 12, 16 and
    // 20, and the durations from 24. The cuts at 16, 20 and 24 below replace single offsets.
    const std::string index = kThreePictures.substr(0, 36);
    const std::string pictures = kThreePictures.substr(36);
    struct Case {
        const char* what;
        std::string bytes;
        const char* field;
    };
    // The huge counts would overflow 32-bit sums: 12 + 8 * 0x40000000 wraps to 12 and 12 + 8 *
    // 0xFFFFFFFF wraps to 4, sizes that would seem to fit the file. End offset 79 lies one past
    // the 78-byte file. The decreasing case appends two bytes, so offset 80 is still within the
    // file and only the step down to 71 is wrong.
    const Case cases[] = {
        {"empty", "", "file length"},
        {"eleven bytes", "PFF " + U32(0) + "\x0C\0\0", "file length"},
        {"signature", "PFG " + kThreePictures.substr(4), "signature"},
        {"count 0x40000000 in 100 bytes", "PFF " + U32(0x40000000) + std::string(92, '\0'), "picture count"},
        {"count 0xFFFFFFFF", "PFF " + U32(0xFFFFFFFF) + kThreePictures.substr(8), "picture count"},
        {"count 1 past a 12-byte file", "PFF " + U32(1) + U32(20), "picture count"},
        {"offset 0 not 12 + 8n", "PFF " + U32(3) + U32(40) + kThreePictures.substr(12), "offset 0"},
        {"offset past the end", index.substr(0, 20) + U32(79) + index.substr(24) + pictures, "picture offset"},
        {"decreasing offsets", index.substr(0, 16) + U32(80) + U32(71) + index.substr(24) + pictures + "xx",
         "picture offset"},
        {"filled after empty", index.substr(0, 16) + U32(0) + index.substr(20) + pictures, "picture offset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.WriteC("bad.pff", c.bytes);
        PicFlicFileCLASS pff;
        EXPECT_FALSE(pff.Open(OnDriveC("bad.pff"), FileCLASS::Mode_Read));
        EXPECT_NE(pff.GetError().find(c.field), std::string::npos) << pff.GetError();
        EXPECT_EQ(pff.GetCount(), 0u);
        EXPECT_FALSE(pff.ReadPicture(0).IsCreated());
        PicFlicCLASS pflic;
        ASSERT_TRUE(pflic.Append(Picture("z"), 1));
        EXPECT_FALSE(pff.Read(pflic));
        EXPECT_EQ(pflic.GetCount(), 1u);
        EXPECT_FALSE(pff.AddPicture(Pict(Picture("y")), 1));
        pff.Close();
        EXPECT_EQ(Bytes("bad.pff"), c.bytes) << "nothing was written";
    }
}

TEST_F(PicFlicFileTest, AClosedFileAnswersEmptyAndReportsOnlyDurationCalls)
{
    PicFlicFileCLASS pff;
    PicFlicCLASS     pflic;
    EXPECT_EQ(pff.GetCount(), 0u);
    EXPECT_FALSE(pff.ReadPicture(0).IsCreated());
    EXPECT_FALSE(pff.Read(pflic));
    EXPECT_FALSE(pff.WriteHeader(1));
    EXPECT_FALSE(pff.AddPicture(Pict(Picture("y")), 1));
    EXPECT_FALSE(pff.Write(pflic));
    // The collector starts after the calls above, so it counts the reports of the two duration
    // calls only.
    testsupport::ExpectAsserts reports;
    EXPECT_EQ(pff.GetDuration(0).Get(), 0u);
    EXPECT_FALSE(pff.SetDuration(0, 1));
    ASSERT_EQ(reports.Count(), 2u);
    // The text is the asserted condition as the class spells it, so renaming that method breaks
    // this test.
    EXPECT_EQ(reports.Reports()[0].expression, "m_ReadIndexData()");
    EXPECT_EQ(reports.Reports()[1].expression, "m_ReadIndexData()");
}

TEST(PicFlic, KeepsFramesAndDurationsInStepAndReleasesItsReferences)
{
    const BitSurfaceCLASS a = Picture("a"), b = Picture("b"), c = Picture("c");
    PicFlicCLASS          pflic;
    // The table grows from b to a b, then to a b c, where index 2 equals the count and so lands at
    // the end. Index 7 is past the end, which gives a b c a.
    ASSERT_TRUE(pflic.Append(b, 2));
    ASSERT_TRUE(pflic.InsertFirst(a, 1));
    ASSERT_TRUE(pflic.InsertAt(2, c, 3));
    ASSERT_TRUE(pflic.InsertAt(7, a, 4)) << "past the end appends";
    EXPECT_EQ(a.GetBuffer()->GetRefCount(), 3u) << "a, its first copy and its appended copy";
    std::string frames;
    ULONG       ulSum = 0;
    SeqPos      posDuration = pflic.GetFirstDurationPos();
    for (SeqPos pos = pflic.GetFirstFramePos(); pos != PicFlicCLASS::NullPos(); pos = pflic.GetNextFramePos(pos)) {
        frames += BytesOf(pflic.GetFrameAt(pos));
        // Collects the durations as decimal digits, 1, 12, 123, 1234, so one number checks their
        // values and their order.
        ulSum = ulSum * 10 + pflic.GetDurationAt(posDuration).Get();
        posDuration = pflic.GetNextDurationPos(posDuration);
    }
    EXPECT_EQ(frames, "abca");
    EXPECT_EQ(ulSum, 1234u);
    EXPECT_TRUE(pflic.GetFrameAt(pflic.GetFirstFramePos()) == a) << "a copy shares the buffer";
    EXPECT_EQ(pflic.GetDurationAt(pflic.GetLastDurationPos()).Get(), 4u);
    pflic.DeleteAll();
    EXPECT_EQ(pflic.GetCount(), 0u);
    EXPECT_EQ(a.GetBuffer()->GetRefCount(), 1u);
}

TEST(PicFlic, FramesCompareByBufferAndDurationsByValue)
{
    const BitSurfaceCLASS        a = Picture("a"), aCopy = a, b = Picture("a");
    tLinkedList<BitSurfaceCLASS> frames;
    struct Case {
        BitSurfaceCLASS x, y;
        bool            equal;
    };
    const Case cases[] = {
        {a, aCopy, true},                              // the same buffer
        {a, b, false},                                 // the same pixels, another buffer
        {BitSurfaceCLASS(), BitSurfaceCLASS(), true},  // neither has a buffer
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frames.IsEqualItem(c.x, c.y), c.equal);
        EXPECT_FALSE(frames.IsGreaterItem(c.x, c.y));
    }
    // IsGreaterItem is false for frames whether or not they share a buffer, so b, a, b already
    // counts as sorted and Sort leaves a in the middle.
    for (const BitSurfaceCLASS& bsrf : {b, a, b})
        ASSERT_TRUE(frames.InsertLast(bsrf));
    EXPECT_TRUE(frames.IsSorted(Sort_OrderAscending));
    frames.Sort(Sort_OrderAscending);
    EXPECT_TRUE(frames.PeekAt(1) == a) << "sorting moves no frame";
    // The largest 32-bit value is greater than 0 only in an unsigned comparison; read as signed it
    // would be -1.
    EXPECT_TRUE(tLinkedList<MilliSecCLASS>().IsGreaterItem(4294967295u, 0u));
}

}  // namespace
