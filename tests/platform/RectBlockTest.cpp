/*
 * Checks the rectangle blocks of a hot-spot file: the value type and its ordering, the list that
 * keeps blocks sorted by start and then end time, and the class that reads and writes the file.
 * The list tests make blocks with Block and compare whole sequences through Blocks. The file tests
 * run on a fixture whose host holds the files of drive C; they place bytes there or let the class
 * write them. kThreeBlocks is the byte form of the list that ThreeBlocks builds, so the two must
 * change together. The load test counts comparisons and swaps instead of time, so its result does
 * not hang on the machine's speed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lib/platform/FileCLASS.h"
#include "lib/platform/RectBlockCLASS.h"
#include "lib/platform/RectBlockFileCLASS.h"
#include "lib/platform/RectBlockListCLASS.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/TestSupport.h"

namespace {

// The rectangle is 10 by 10 and only moves with left: a left of 1 gives 1, 0, 11, 10. Blocks can
// thus differ in place while their times agree.
RectBlockCLASS Block(ULONG id, ULONG start, ULONG end, LONG left = 0)
{
    return {id, RectCLASS(left, 0, left + 10, 10), start, end};
}

// Copies the blocks out in list order, so one comparison covers both contents and order. The walk
// ends at NullPos, so an empty list gives an empty vector.
std::vector<RectBlockCLASS> Blocks(RectBlockListCLASS& list)
{
    std::vector<RectBlockCLASS> out;
    for (SeqPos pos = list.GetFirstPos(); pos != list.NullPos(); pos = list.GetNextPos(pos))
        out.push_back(list.GetAtPos(pos));
    return out;
}

TEST(RectBlock, OrderComparesStartThenEndUnsigned)
{
    struct Case {
        RectBlockCLASS a, b;
        bool           aGreater, bGreater, equal;
    };
    // The end time counts only when the starts tie: 100 to 0 is greater than 50 to 900. The third
    // row needs an unsigned comparison, as 4294967000 taken as a signed 32-bit number is -296 and
    // would come before 5. In the last two rows neither block is greater, yet they are not equal:
    // ordering ignores id and rectangle, equality does not.
    const Case cases[] = {
        {Block(1, 100, 0), Block(1, 50, 900), true, false, false},
        {Block(1, 100, 400), Block(1, 100, 300), true, false, false},
        {Block(1, 4294967000u, 0), Block(1, 5, 0), true, false, false},
        {Block(1, 100, 300), Block(1, 100, 300), false, false, true},
        {Block(1, 100, 300), Block(2, 100, 300), false, false, false},     // id only
        {Block(1, 100, 300), Block(1, 100, 300, 1), false, false, false},  // one coordinate only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.GetStartTime().Get());
        EXPECT_EQ(c.a > c.b, c.aGreater);
        EXPECT_EQ(c.b > c.a, c.bGreater);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        EXPECT_EQ(c.a.IsEqual(c.b), c.equal);
    }
}

TEST(RectBlock, KeepsTheLow16BitsOfEachCoordinate)
{
    struct Case {
        LONG given;
        LONG read;
    };
    // Reading back gives the low 16 bits as an unsigned number: -1 becomes 65535, 65536 becomes 0,
    // and 70000 becomes 70000 - 65536 = 4464.
    const Case cases[] = {{0, 0}, {-1, 65535}, {-32768, 32768}, {65535, 65535}, {65536, 0}, {70000, 4464}};
    for (const Case& c : cases) {
        RectBlockCLASS blk(1, RectCLASS(c.given, c.given, c.given, c.given), 1, 2);
        EXPECT_EQ(blk.GetRect(), RectCLASS(c.read, c.read, c.read, c.read)) << c.given;
    }
    RectBlockCLASS blk;
    EXPECT_TRUE(blk.IsNull());
    // One field that is set is enough to make a block non-null, here the end time with the rest
    // left at its default.
    blk.SetEndTime(1);
    EXPECT_FALSE(blk.IsNull());
    blk.MakeNull();
    EXPECT_TRUE(blk.IsNull());
}

TEST(RectBlockList, AddKeepsStartThenEndOrderAndRefusesTheNullBlock)
{
    // The order of adding makes blocks land in different places: b goes before a, c at the end,
    // and d between b and a, because its start ties with a and its end of 250 is below 300.
    const RectBlockCLASS a = Block(1, 200, 300), b = Block(2, 100, 150), c = Block(3, 500, 600),
                         d = Block(4, 200, 250);
    RectBlockListCLASS list;
    EXPECT_FALSE(list.Add(RectBlockCLASS()));
    EXPECT_TRUE(list.IsEmpty());
    for (const RectBlockCLASS& blk : {a, b, c, d}) {
        ASSERT_TRUE(list.Add(blk));
        EXPECT_EQ(list.GetCurr(), blk) << "the added block is current";
    }
    RectBlockCLASS a2 = a;
    a2.SetBlockID(9);  // equal in order to a, not equal: goes right after a
    ASSERT_TRUE(list.Add(a2));
    // The index counts from zero: b, d and a stand before a2.
    EXPECT_EQ(list.GetCurrIndex(), 3u);
    EXPECT_EQ(Blocks(list), (std::vector<RectBlockCLASS>{b, d, a, a2, c}));

    // This block was never added, so deleting it answers false. Below, a and a2 tie in order and
    // differ only in id, yet each deletion must succeed.
    EXPECT_FALSE(list.Delete(Block(7, 1, 2)));
    for (const RectBlockCLASS& blk : {a, b, c, d, a2})
        EXPECT_TRUE(list.Delete(blk));
    EXPECT_TRUE(list.IsEmpty());
    // With nothing left to remove, DeleteAll answers false.
    EXPECT_FALSE(list.DeleteAll());
}

TEST(RectBlockList, AddSortsAnUnsortedListFirst)
{
    RectBlockListCLASS list;
    // InsertLast appends without looking at the order, which is how the list gets to 300, 100,
    // 200.
    for (ULONG start : {300u, 100u, 200u})
        ASSERT_TRUE(list.InsertLast(Block(start, start, start)));
    EXPECT_FALSE(list.IsSorted(Sort_OrderAscending));
    list.Sort(Sort_OrderAscending);
    EXPECT_TRUE(list.IsSorted(Sort_OrderAscending));
    EXPECT_FALSE(list.IsSorted(Sort_OrderDescending));
    list.DeleteAll();
    // The same unsorted list again, but with no call to Sort: Add has to put the blocks in order
    // itself before 150 has a definite place between 100 and 200.
    for (ULONG start : {300u, 100u, 200u})
        ASSERT_TRUE(list.InsertLast(Block(start, start, start)));
    ASSERT_TRUE(list.Add(Block(5, 150, 150)));
    EXPECT_EQ(Blocks(list), (std::vector<RectBlockCLASS>{Block(100, 100, 100), Block(5, 150, 150),
                                                         Block(200, 200, 200), Block(300, 300, 300)}));
}

TEST(RectBlockList, AppendingAndTakingSortTheWholeList)
{
    RectBlockListCLASS mine(Block(1, 300, 300)), other, taken;
    ASSERT_TRUE(other.InsertLast(Block(2, 200, 200)));
    ASSERT_TRUE(other.InsertLast(Block(3, 100, 100)));
    // Appending copies the blocks and then sorts the whole list, so 300 followed by 200 and 100
    // comes out as 100, 200, 300.
    mine += other;
    EXPECT_EQ(Blocks(mine), (std::vector<RectBlockCLASS>{Block(3, 100, 100), Block(2, 200, 200), Block(1, 300, 300)}));
    EXPECT_EQ(other.GetCount(), 2u) << "the other list keeps its blocks";
    EXPECT_TRUE(mine > other);
    EXPECT_FALSE(other > mine);

    taken = Block(4, 250, 250);
    // Unlike +=, TakeAll empties its source. The result is sorted as well: 250 followed by 200 and
    // 100 becomes 100, 200, 250.
    taken.TakeAll(other);
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_EQ(Blocks(taken), (std::vector<RectBlockCLASS>{Block(3, 100, 100), Block(2, 200, 200), Block(4, 250, 250)}));

    RectBlockListCLASS copy(taken);
    EXPECT_TRUE(copy == taken);
    copy = mine;
    EXPECT_TRUE(copy == mine);
    // Assigns the list to itself through a const reference. An assignment that cleared its target
    // before copying would lose the three blocks.
    copy = std::as_const(copy);
    EXPECT_EQ(copy.GetCount(), 3u);
}

// Three blocks as the file holds them: 8 + 3 x 20 = 68 bytes.
const unsigned char kThreeBlocks[] = {
    'H', 'S', 'P', 'T',      // signature
    0x03, 0x00, 0x00, 0x00,  // count 3
    // block 0
    0x01, 0x00, 0x00, 0x00,  // id 1
    0x0A, 0x00,              // left 10
    0x14, 0x00,              // top 20
    0x1E, 0x00,              // right 30
    0x28, 0x00,              // bottom 40
    0x64, 0x00, 0x00, 0x00,  // start 100 ms
    0x96, 0x00, 0x00, 0x00,  // end 150 ms
    // block 1
    0x02, 0x01, 0x00, 0x00,  // id 258
    0xFF, 0xFF,              // left -1, kept as 65535
    0x00, 0x00,              // top 0
    0x80, 0x02,              // right 640
    0xE0, 0x01,              // bottom 480
    0xC8, 0x00, 0x00, 0x00,  // start 200 ms
    0x2C, 0x01, 0x00, 0x00,  // end 300 ms
    // block 2
    0x78, 0x56, 0x34, 0x12,  // id 0x12345678
    0x05, 0x00,              // left 5
    0x06, 0x00,              // top 6
    0x07, 0x00,              // right 7
    0x08, 0x00,              // bottom 8
    0x20, 0xA1, 0x07, 0x00,  // start 500000 ms
    0xFF, 0xFF, 0xFF, 0xFF,  // end 4294967295 ms
};
// Stops the build when a byte is added to the table or dropped from it; the tests below cut it at
// fixed offsets and expect 68 bytes.
static_assert(sizeof(kThreeBlocks) == 68);

// Holds the blocks of kThreeBlocks, added latest first. Add sorts them by start time, so the list
// runs 100, 200, 500000 like the table.
RectBlockListCLASS ThreeBlocks()
{
    RectBlockListCLASS list;
    list.Add(RectBlockCLASS(0x12345678, RectCLASS(5, 6, 7, 8), 500000, 0xFFFFFFFF));
    list.Add(RectBlockCLASS(258, RectCLASS(-1, 0, 640, 480), 200, 300));
    list.Add(RectBlockCLASS(1, RectCLASS(10, 20, 30, 40), 100, 150));
    return list;
}

// The classes under test are given full paths such as C:\three.hot, while Bytes and the host's
// WriteC name the same file relative to drive C.
class RectBlockFileTest : public ::testing::Test {
protected:
    std::string Bytes(const char* name) const { return testsupport::ReadFileBytes(host.C(name)); }

    platformtest::PlatformHost host;
};

TEST_F(RectBlockFileTest, WritesThreeBlocksAsTheFixtureAndReadsThemBack)
{
    RectBlockListCLASS list = ThreeBlocks();
    {
        // The inner scope destroys the file object before the bytes are checked and the file is
        // opened again.
        RectBlockFileCLASS file;
        ASSERT_TRUE(file.Open(FileSpecCLASS("C:\\three.hot"), FileCLASS::Mode_Create));
        ASSERT_TRUE(file.Write(list));
        EXPECT_FALSE(list.HaveCurr()) << "the walk leaves no current block";
    }
    // The length is passed because the table holds zero bytes, and a string built from the pointer
    // alone would end at the first of them.
    EXPECT_EQ(Bytes("three.hot"), std::string(reinterpret_cast<const char*>(kThreeBlocks), sizeof(kThreeBlocks)));

    RectBlockFileCLASS file;
    ASSERT_TRUE(file.Open(FileSpecCLASS("C:\\three.hot")));
    RectBlockListCLASS back;
    ASSERT_TRUE(file.Read(back));
    // Equality holds for the left of -1 too, since a block in memory already reads it as 65535,
    // the value of the file bytes FF FF.
    EXPECT_TRUE(back == list);
    EXPECT_EQ(back.PeekAt(1).GetRect(), RectCLASS(65535, 0, 640, 480)) << "-1 reads back + 65536";
    EXPECT_TRUE(file.GetError().empty());
}

TEST_F(RectBlockFileTest, ReadAppendsUnsortedAfterTheBlocksHeld)
{
    host.WriteC("three.hot", std::string(reinterpret_cast<const char*>(kThreeBlocks), sizeof(kThreeBlocks)));
    RectBlockFileCLASS file;
    ASSERT_TRUE(file.Open(FileSpecCLASS("C:\\three.hot")));
    // Without an argument, Read fills the list that belongs to the file object.
    ASSERT_TRUE(file.Read());
    RectBlockListCLASS* pOwn = file.GetRectBlockList();
    ASSERT_NE(pOwn, nullptr);
    RectBlockListCLASS                    list(Block(9, 1000, 2000));
    RectBlockListCLASS                    expected = list;
    // The base class operator is named outright because the one of RectBlockListCLASS sorts after
    // appending. This one leaves the starts at 1000, 100, 200, 500000, the order Read(list) has to
    // produce.
    expected.tLinkedList<RectBlockCLASS>::operator+=(*pOwn);
    // After Close the file object has no list of its own, so expected must be filled from pOwn
    // before this point.
    EXPECT_TRUE(file.Close()) << "the own list held blocks";
    EXPECT_EQ(file.GetRectBlockList(), nullptr);
    ASSERT_TRUE(file.Open(FileSpecCLASS("C:\\three.hot")));
    ASSERT_TRUE(file.Read(list));
    EXPECT_TRUE(list == expected);
    EXPECT_FALSE(list.IsSorted());
    // The second Read went into the caller's list, so this Close answers false where the first
    // answered true.
    EXPECT_FALSE(file.Close()) << "the own list is empty";
}

TEST_F(RectBlockFileTest, RefusesShortWrongAndOvercountedFilesLeavingTheListAlone)
{
    const std::string three(reinterpret_cast<const char*>(kThreeBlocks), sizeof(kThreeBlocks));
    struct Case {
        const char* what;
        std::string bytes;
        // Text that must occur somewhere in the error message.
        const char* field;
    };
    // The header takes 8 bytes, so shorter files fail on their length. The count must fit the
    // bytes after it: (68 - 8) / 20 = 3, so a count of 4 fails, as does 3 in a file of 67 bytes.
    // 0x0CCCCCCD is 214748365, and 20 times that is 4294967300, which is 4 in 32 bits. The last
    // row's bytes 01 00 04 00 give 262145; that file is also too short for its count, yet the
    // limit is the error to report.
    const Case cases[] = {
        {"empty", "", "file length"},
        {"three bytes", "HSP", "file length"},
        {"signature only", "HSPT", "file length"},
        {"seven bytes", std::string("HSPT\0\0\0", 7), "file length"},
        {"lower-case signature", "hspt" + three.substr(4), "signature"},
        {"count 4, three records", "HSPT" + std::string("\4\0\0\0", 4) + three.substr(8), "block count"},
        {"count 3, a byte short", three.substr(0, 67), "block count"},
        {"count 0xFFFFFFFF", "HSPT" + std::string("\xFF\xFF\xFF\xFF", 4) + three.substr(8), "block count"},
        {"count 0x0CCCCCCD wraps 32-bit 20n", "HSPT" + std::string("\xCD\xCC\xCC\x0C", 4), "block count"},
        {"count one over the limit", "HSPT" + std::string("\x01\x00\x04\x00", 4) + three.substr(8),
         "block count 262145 at offset 0x4: more than the limit of 262144 blocks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.WriteC("bad.hot", c.bytes);
        RectBlockFileCLASS file;
        // Opening succeeds even for an empty file; the contents are judged by Read.
        ASSERT_TRUE(file.Open(FileSpecCLASS("C:\\bad.hot")));
        RectBlockListCLASS list(Block(1, 10, 20));
        EXPECT_FALSE(file.Read(list));
        // The one block held beforehand shows that a refused Read neither adds nor removes
        // anything.
        EXPECT_EQ(Blocks(list), std::vector<RectBlockCLASS>{Block(1, 10, 20)});
        EXPECT_NE(file.GetError().find(c.field), std::string::npos) << file.GetError();
    }
}

// A block list that counts the comparisons its sort asks for.
class CountingBlockList final : public RectBlockListCLASS {
public:
    // Counting works because the sort reaches its comparisons and swaps through virtual functions.
    // Both overrides pass the call on to the base class, so the resulting order is unchanged.
    Boolean IsGreaterItem(const RectBlockCLASS& a, const RectBlockCLASS& b) const override
    {
        ++m_ullCompares;
        return RectBlockListCLASS::IsGreaterItem(a, b);
    }
    void SwapAtPos(SeqPos pos1, SeqPos pos2) override
    {
        ++m_ullSwaps;
        RectBlockListCLASS::SwapAtPos(pos1, pos2);
    }
    // Mutable because IsGreaterItem is const and still has to count.
    mutable ULLONG m_ullCompares = 0;
    ULLONG         m_ullSwaps = 0;
};

// A hot-spot file of n blocks whose start times come from the function.
template <typename StartOf>
std::string HotFile(ULONG n, StartOf startOf)
{
    std::string bytes = "HSPT";
    // Appends the lowest bytes of value, least significant first: put(300, 4) gives 2C 01 00 00.
    const auto  put = [&bytes](ULONG value, int width) {
        for (int k = 0; k < width; ++k)
            bytes += static_cast<char>((value >> (8 * k)) & 0xFF);
    };
    put(n, 4);
    for (ULONG i = 0; i < n; ++i) {
        const ULONG start = startOf(i);
        put(i + 1, 4);        // id
        put(0, 2);            // left
        put(0, 2);            // top
        put(10, 2);           // right
        put(10, 2);           // bottom
        put(start, 4);        // start
        put(start + 500, 4);  // end
    }
    return bytes;
}

TEST_F(RectBlockFileTest, AHundredThousandBlocksLoadInLogLinearWork)
{
    constexpr ULONG kBlocks = 100000;
    struct Case {
        const char*                 what;
        std::function<ULONG(ULONG)> startOf;
    };
    // Sorted, equal and reversed keys are the inputs on which a simple quicksort can turn
    // quadratic. The largest start is 100000 * 40 = 4000000, so nothing overflows 32 bits.
    const Case cases[] = {
        {"in order", [](ULONG i) { return i * 40; }},
        {"all at one time", [](ULONG) { return 1000u; }},
        {"in reverse", [](ULONG i) { return (kBlocks - i) * 40; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.WriteC("many.hot", HotFile(kBlocks, c.startOf));
        RectBlockFileCLASS file;
        ASSERT_TRUE(file.Open(FileSpecCLASS("C:\\many.hot")));
        RectBlockListCLASS read;
        ASSERT_TRUE(file.Read(read)) << file.GetError();
        CountingBlockList list;
        // Read keeps the file's order, so the sorting happens here, inside the counting list.
        list.TakeAll(read);
        EXPECT_EQ(list.GetCount(), kBlocks);
        EXPECT_TRUE(list.IsSorted());
        // n log2 n is 1.7 million here; the quadratic sort took 5 billion.
        EXPECT_LT(list.m_ullCompares, 4'000'000u);
        EXPECT_LT(list.m_ullSwaps, 2'000'000u);
    }
}

TEST_F(RectBlockFileTest, OpenHotFileTakesTheMoviesNameWithHot)
{
    // The name on disk ends in capitals, so the movie's name with its extension replaced must be
    // matched without regard to case.
    host.WriteC("movies/intro.HOT", std::string(reinterpret_cast<const char*>(kThreeBlocks), sizeof(kThreeBlocks)));
    RectBlockFileCLASS file;
    ASSERT_TRUE(file.OpenHotFile(FileSpecCLASS("C:\\movies\\intro.mov")));
    RectBlockListCLASS list;
    ASSERT_TRUE(file.Read(list));
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_FALSE(file.OpenHotFile(FileSpecCLASS("C:\\movies\\other.mov")));
    // The failed attempt also leaves the object closed, though intro was open before it.
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(RectBlockFileTest, WriteNeitherShortensNorWritesAReadOnlyFile)
{
    host.WriteC("three.hot", std::string(reinterpret_cast<const char*>(kThreeBlocks), sizeof(kThreeBlocks)));
    RectBlockListCLASS one(Block(7, 1, 2));
    {
        RectBlockFileCLASS file;
        ASSERT_TRUE(file.Open(FileSpecCLASS("C:\\three.hot")));
        EXPECT_FALSE(file.Write(one)) << "opened for reading";
        // Mode_Write keeps the old contents. Writing one block covers 8 + 20 = 28 bytes, and the
        // other 40 stay, which gives the 68 bytes checked below.
        ASSERT_TRUE(file.Open(FileSpecCLASS("C:\\three.hot"), FileCLASS::Mode_Write));
        ASSERT_TRUE(file.Write(one));
    }
    EXPECT_EQ(Bytes("three.hot").size(), 68u);
    RectBlockFileCLASS file;
    ASSERT_TRUE(file.Open(FileSpecCLASS("C:\\three.hot")));
    RectBlockListCLASS back;
    // Read goes by the count of 1 and accepts the 40 bytes left over behind the block.
    ASSERT_TRUE(file.Read(back));
    EXPECT_TRUE(back == one);
}

}  // namespace
