/*
 * Pins down how typed values are stored. The first part writes through a file stream, compares the
 * raw file with expected bytes and reads the values back through a second stream. The last part
 * uses a small in-memory stream that supplies only byte transfers, which shows what the base
 * stream does by itself. The two differ on purpose: the file has a fixed big-endian layout with
 * substituted flag bytes, while the base stream uses the machine's own order.
 */
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "lib/objectdb/CQuorFileStream.h"
#include "lib/objectdb/CQuorSelect.h"
#include "tests/support/DbTestSupport.h"

// Every typed operation against its stored bytes, through a file stream.
namespace {

using dbtest::DbEnv;

// One value to write and the exact bytes the file must then hold, with nothing before or after
// them.
struct Encoding {
    const char*                             name;
    std::function<void(CQuorBufferStream&)> write;
    std::vector<BYTE>                       bytes;
};

class TypedStreamTest : public ::testing::Test {
protected:
    // Writes through a fresh stream and answers the file's bytes.
    std::vector<BYTE> written(const std::function<void(CQuorBufferStream&)>& write, CQuorFileFormat* format = nullptr)
    {
        const std::string file = env.path("stream.bin");
        // Removes the file of an earlier call, so no old bytes can remain behind a shorter write.
        host::GetFileSystem().Remove(file);
        CQuorFileStream s(0);
        s.setFilePath(file);
        s.create();
        s.open(kQuorAccessBoth);
        s.setWriteFormat(format);
        write(s);
        // The stream has to be flushed and closed before the file is read from outside it.
        s.flush(TRUE);
        s.close();
        return dbtest::toBytes(env.bytes("stream.bin"));
    }
    // Opens the file written last for reading.
    std::unique_ptr<CQuorFileStream> reader(CQuorFileFormat* format = nullptr)
    {
        auto s = std::make_unique<CQuorFileStream>(0);
        s->setFilePath(env.path("stream.bin"));
        s->open(kQuorAccessRead);
        s->setReadFormat(format);
        return s;
    }

    DbEnv env;
};

TEST_F(TypedStreamTest, EncodingsMatchTheirBytes)
{
    const DOUBLE   one = 1.0;
    const float    half = 0.5f;
    // Numbers are stored high byte first: -2 as a long gives FF FF FF FE. A string's capacity
    // includes its length byte, so "abcdef" with capacity 4 keeps three letters. In the ten-byte
    // form, 1.0 has the exponent 3FFF and an explicit leading mantissa bit, hence the 80. Flag
    // bytes 03 and 01 are stored as C0 and 80.
    const Encoding table[] = {
        {"long -2", [](auto& s) { s.writeLong(-2, 0); }, {0xFF, 0xFF, 0xFF, 0xFE}},
        {"type null", [](auto& s) { s.writeType(kQuorNullTag, 0); }, {0x6E, 0x75, 0x6C, 0x6C}},
        {"short -2", [](auto& s) { s.writeShort(-2, 0); }, {0xFF, 0xFE}},
        {"ushort", [](auto& s) { s.writeUShort(0x1234, 0); }, {0x12, 0x34}},
        {"ulong", [](auto& s) { s.writeULong(0x01020304, 0); }, {1, 2, 3, 4}},
        {"id value", [](auto& s) { s.writeIDValue(0x12345678, 0); }, {0x12, 0x34, 0x56, 0x78}},
        {"boolean true", [](auto& s) { s.writeBoolean(TRUE, 0); }, {0xFF}},
        {"boolean false", [](auto& s) { s.writeBoolean(FALSE, 0); }, {0x00}},
        {"char low byte", [](auto& s) { s.writeChar(0x1FF, 0); }, {0xFF}},
        {"pstring capped", [](auto& s) { s.writePString("abcdef", 4, 0); }, {0x03, 'a', 'b', 'c'}},
        {"pstring short", [](auto& s) { s.writePString("ab", 10, 0); }, {0x02, 'a', 'b'}},
        {"extended 1.0", [&](auto& s) { s.writeExtended(&one, 0); }, {0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}},
        {"double 1.0", [&](auto& s) { s.writeDouble(&one, 0); }, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
        {"float 0.5", [&](auto& s) { s.writeFloat(&half, 0); }, {0x3F, 0x00, 0, 0}},
        {"chars substituted", [](auto& s) { const BYTE f[2] = {0x03, 0x01}; s.writeChars(f, 2, 0); }, {0xC0, 0x80}},
        {"raw short as is", [](auto& s) { const BYTE r[2] = {0x34, 0x12}; s.writeRawShort(r, 0); }, {0x34, 0x12}},
        {"empty list", [](auto& s) { s.writeLong(0, 0); s.beginList(0); s.endList(); }, {0, 0, 0, 0, 0, 0}},
        {"select group", [](auto& s) { s.writeSelectGroup(QuorCode("OR  ")); }, {'O', 'R', ' ', ' ', 0, 0, 0, 2, 'O', 'R', ' ', ' '}},
    };
    for (const Encoding& e : table)
        EXPECT_EQ(written(e.write), e.bytes) << e.name;
}

TEST_F(TypedStreamTest, ListCountIsPatchedWithNestedLists)
{
    // The outer count is known only after the three inner lists are written, so it has to be
    // filled in afterwards at offset 4. Inner lists count as items of the outer one, and each adds
    // its own two-byte count: 4 + 2 + 6 = 12 bytes.
    const auto bytes = written([](CQuorBufferStream& s) {
        s.writeLong(7, 0);
        s.beginList(0);
        for (int i = 0; i < 3; ++i) {
            s.beginList(0);
            s.endList();
        }
        s.endList();
    });
    ASSERT_EQ(bytes.size(), 4u + 2 + 3 * 2);
    EXPECT_EQ(bytes[4], 0);
    EXPECT_EQ(bytes[5], 3);
    auto r = reader();
    EXPECT_EQ(r->readLong(0), 7);
    r->beginList(0);
    EXPECT_EQ(r->getListCount(), 3);
    EXPECT_TRUE(r->hasListItems());
}

TEST_F(TypedStreamTest, IDWidthFollowsTheFormat)
{
    CQuorFileFormat wide(8, 0x501);
    wide.fIDSize = 8;
    // The wide form is the usual four bytes followed by four zeros. It is not a 64-bit big-endian
    // number, which would have the zeros in front.
    EXPECT_EQ(written([](CQuorBufferStream& s) { s.writeID(0x12345678, 0); }, &wide),
              (std::vector<BYTE>{0x12, 0x34, 0x56, 0x78, 0, 0, 0, 0}));
    auto   r = reader(&wide);
    QuorID id = 0;
    r->readID(&id, 0);
    EXPECT_EQ(id, 0x12345678u);
    // Reading must step over the padding too, or the next value would start four bytes early.
    EXPECT_EQ(r->getMark(), 8u);

    // Built like the wide format but with fIDSize untouched, which gives four bytes.
    CQuorFileFormat narrow(8, 0x501);
    EXPECT_EQ(written([](CQuorBufferStream& s) { s.writeID(0x12345678, 0); }, &narrow).size(), 4u);
}

TEST_F(TypedStreamTest, SpecialDoublesRoundTripBitExactly)
{
    // Includes both zeros, both infinities, a quiet and a signalling NaN, and the smallest
    // subnormal number, the values a conversion to the ten-byte form could easily change.
    const DOUBLE values[] = {0.0, -0.0, 1.0, -2.5, std::numeric_limits<DOUBLE>::infinity(),
                             -std::numeric_limits<DOUBLE>::infinity(), std::numeric_limits<DOUBLE>::quiet_NaN(),
                             std::bit_cast<DOUBLE>(0x7FF0000000000001ull), std::numeric_limits<DOUBLE>::denorm_min(),
                             std::numeric_limits<DOUBLE>::max(), std::numeric_limits<DOUBLE>::min()};
    written([&](CQuorBufferStream& s) {
        for (DOUBLE v : values) {
            s.writeExtended(&v, 0);
            s.writeDouble(&v, 0);
        }
    });
    auto r = reader();
    for (DOUBLE v : values) {
        // Bits are compared instead of values, since a NaN never equals itself and 0.0 equals
        // -0.0. The reads must alternate in the same order as the writes.
        EXPECT_EQ(std::bit_cast<ULLONG>(r->readExtended(0)), std::bit_cast<ULLONG>(v));
        EXPECT_EQ(std::bit_cast<ULLONG>(r->readDouble(0)), std::bit_cast<ULLONG>(v));
    }
}

TEST_F(TypedStreamTest, ReadsBackWhatWasWritten)
{
    written([](CQuorBufferStream& s) {
        s.writePString("abcdef", 4, 0);
        s.writeBoolean(TRUE, 0);
        s.writeChar(0x42, 0);
        const BYTE flags[2] = {0x05, 0x77};
        s.writeChars(flags, 2, 0);
    });
    auto r = reader();
    CHAR text[8] = {};
    r->readPString(text, 4, 0);
    // The three kept letters come back with a closing zero, which fills the capacity of 4.
    EXPECT_STREQ(text, "abc");
    EXPECT_TRUE(r->readBoolean(0));
    EXPECT_EQ(r->readChar(0), 0x42);
    BYTE flags[2] = {};
    r->readChars(flags, 2, 0);
    // The flags come back as they were given, so reading undoes the substitution made on writing.
    EXPECT_EQ(flags[0], 0x05);
    EXPECT_EQ(flags[1], 0x77);
}

TEST(SubstitutionTable, IsSelfInverseAndMovesTheLeafBitToBit7)
{
    // The counter is an int because a BYTE would wrap at 255 and the loop would never end. One
    // table can serve both reading and writing only if applying it twice gives the byte back.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(QuorSubstitute(QuorSubstitute(BYTE(b))), b);
    EXPECT_EQ(QuorSubstitute(0x01), 0x80);
    // Bits 0 and 1 move to bits 7 and 6: 03 becomes 80 + 40 = C0.
    EXPECT_EQ(QuorSubstitute(0x03), 0xC0);
    EXPECT_EQ(QuorSubstitute(0x02), 0x40);
}

TEST_F(TypedStreamTest, ReadBlockAtPositionZeroAnswersNothing)
{
    written([](CQuorBufferStream& s) { s.writeLong(1, 0); });
    auto  r = reader();
    ULONG length = 10;
    // The file does hold four bytes at position 0, yet the call gives no block and sets length to
    // 0, so position 0 stands for no block.
    EXPECT_EQ(r->readBlock(0, length, 0), nullptr);
    EXPECT_EQ(length, 0u);
}

TEST_F(TypedStreamTest, ListsNestAtMostNineDeep)
{
    written([](CQuorBufferStream& s) {
        s.writeLong(0, 0);
        for (int i = 0; i < 9; ++i)
            s.beginList(0);
        // Nine open lists are accepted, and the tenth raises an error.
        EXPECT_EQ(dbtest::raisedCode([&] { s.beginList(0); }), kQuorErrNotDatabase);
    });
}

}  // namespace

namespace {

// A stream that gives only its kind and the two byte transfers, over memory:
// every typed operation is the base stream's own.
class BytesOnlyStream final : public CQuorStream {
public:
    ULONG getKind() override { return QuorCode("mem "); }
    // Copies from the mark onwards and advances it. The sum is widened before adding, so it cannot
    // wrap round and slip past the check.
    void  readBytes(void* buffer, ULONG length, ULONG) override
    {
        if (ULLONG(m_mark) + length > m_bytes.size())
            QuorCorrupt("test bytes", m_mark, LLONG(length), "a read ends inside the stream");
        std::memcpy(buffer, m_bytes.data() + m_mark, length);
        m_mark += length;
    }
    // Grows the buffer only when the write passes its end, and overwrites in place otherwise. A
    // write beyond the end leaves zeros in the gap.
    void writeBytes(const void* buffer, ULONG length, ULONG) override
    {
        if (ULLONG(m_mark) + length > m_bytes.size())
            m_bytes.resize(size_t(m_mark) + length);
        std::memcpy(m_bytes.data() + m_mark, buffer, length);
        m_mark += length;
        m_length = ULONG(m_bytes.size());
    }

    std::vector<BYTE> m_bytes;
};

// Gives a value's bytes in the order the running machine keeps them, so the expectations hold on
// either byte order.
template <typename T>
std::vector<BYTE> machineBytes(T value)
{
    const auto bytes = std::bit_cast<std::array<BYTE, sizeof(T)>>(value);
    return {bytes.begin(), bytes.end()};
}

TEST(StreamDefaults, TypedValuesMoveInMachineOrderAndReadBack)
{
    const DOUBLE twoAndHalf = -2.5;
    const float  half = 0.5f;
    struct Case {
        const char*                                             name;
        std::function<void(CQuorStream&)>                       write;
        std::vector<BYTE>                                       bytes;
        // Reads the value from the start of the stream and compares it inside the function,
        // because the type differs from case to case.
        std::function<::testing::AssertionResult(CQuorStream&)> readsBack;
    };
    auto same = [](auto expected, auto actual) {
        return expected == actual ? ::testing::AssertionSuccess()
                                  : ::testing::AssertionFailure() << "read back another value";
    };
    const BYTE flags[2] = {0x03, 0x01};
    // Unlike the file stream, the base stream stores TRUE as 01, leaves flag bytes unsubstituted
    // and writes an extended as a plain double. A string always fills its whole capacity: "ab" in
    // 5 bytes is 02, the two letters and two zeros.
    const Case cases[] = {
        {"long", [](auto& s) { s.writeLong(-2, 0); }, machineBytes<LONG>(-2),
         [&](auto& s) { return same(LONG(-2), s.readLong(0)); }},
        {"ulong", [](auto& s) { s.writeULong(0x01020304, 0); }, machineBytes<ULONG>(0x01020304),
         [&](auto& s) { return same(ULONG(0x01020304), s.readULong(0)); }},
        {"type", [](auto& s) { s.writeType(kQuorNullTag, 0); }, machineBytes<ULONG>(kQuorNullTag),
         [&](auto& s) { return same(kQuorNullTag, s.readType(0)); }},
        {"id value", [](auto& s) { s.writeIDValue(0x12345678, 0); }, machineBytes<QuorID>(0x12345678),
         [&](auto& s) { return same(QuorID(0x12345678), s.readIDValue(0)); }},
        {"short", [](auto& s) { s.writeShort(-2, 0); }, machineBytes<SHORT>(-2),
         [&](auto& s) { return same(SHORT(-2), s.readShort(0)); }},
        {"ushort", [](auto& s) { s.writeUShort(0x1234, 0); }, machineBytes<USHORT>(0x1234),
         [&](auto& s) { return same(USHORT(0x1234), s.readUShort(0)); }},
        {"double", [&](auto& s) { s.writeDouble(&twoAndHalf, 0); }, machineBytes(twoAndHalf),
         [&](auto& s) { return same(twoAndHalf, s.readDouble(0)); }},
        {"extended as a double", [&](auto& s) { s.writeExtended(&twoAndHalf, 0); }, machineBytes(twoAndHalf),
         [&](auto& s) { return same(twoAndHalf, s.readExtended(0)); }},
        {"float", [&](auto& s) { s.writeFloat(&half, 0); }, machineBytes(half),
         [&](auto& s) { return same(half, s.readFloat(0)); }},
        {"boolean", [](auto& s) { s.writeBoolean(TRUE, 0); }, {0x01}, [&](auto& s) { return same(TRUE, s.readBoolean(0)); }},
        {"char low byte", [](auto& s) { s.writeChar(0x1FF, 0); }, {0xFF}, [&](auto& s) { return same(BYTE(0xFF), s.readChar(0)); }},
        {"chars not substituted", [&](auto& s) { s.writeChars(flags, 2, 0); }, {0x03, 0x01}, [&](auto& s) {
             BYTE back[2] = {};
             s.readChars(back, 2, 0);
             return same(std::vector<BYTE>{0x03, 0x01}, std::vector<BYTE>(back, back + 2)); }},
        {"pstring field of the capacity", [](auto& s) { s.writePString("abcdef", 5, 0); }, {0x04, 'a', 'b', 'c', 'd'}, [&](auto& s) {
             // Filled with x beforehand, so a missing closing zero would spoil the comparison.
             CHAR back[5] = {'x', 'x', 'x', 'x', 'x'};
             s.readPString(back, 5, 0);
             return same(std::string("abcd"), std::string(back)); }},
        {"short pstring padded", [](auto& s) { s.writePString("ab", 5, 0); }, {0x02, 'a', 'b', 0, 0}, [&](auto& s) {
             CHAR back[5] = {'x', 'x', 'x', 'x', 'x'};
             s.readPString(back, 5, 0);
             return same(std::string("ab"), std::string(back)); }},
    };
    for (const Case& c : cases) {
        BytesOnlyStream stream;
        c.write(stream);
        EXPECT_EQ(stream.m_bytes, c.bytes) << c.name;
        stream.setMark(0);
        EXPECT_TRUE(c.readsBack(stream)) << c.name;
        // A read must consume as much as was written, padding included: the "ab" string moves the
        // mark by 5.
        EXPECT_EQ(stream.getMark(), c.bytes.size()) << c.name;
    }
}

TEST(StreamDefaults, BlocksMoveAtTheirPositionAndKeepTheMark)
{
    dbtest::DbEnv   env;
    BytesOnlyStream stream;
    stream.writeLong(0, 0);
    const BYTE data[3] = {7, 8, 9};
    // Position 8 lies four bytes past the end, so zeros fill the gap and the data follows. The
    // mark stays at 4, where the long ended.
    stream.writeBlock(data, 8, 3, 0);
    EXPECT_EQ(stream.getMark(), 4u);
    EXPECT_EQ(stream.m_bytes, (std::vector<BYTE>{0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 9}));

    ULONG length = 3;
    BYTE* block = stream.readBlock(8, length, 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::vector<BYTE>(block, block + 3), (std::vector<BYTE>{7, 8, 9}));
    EXPECT_EQ(stream.getMark(), 4u);
    // readBlock gave the block to the caller and charged its length to the total, so both have to
    // be returned here.
    gQuorMemTotal -= LLONG(length);
    QuorFreeBytes(block);

    length = 3;
    EXPECT_EQ(stream.readBlock(0, length, 0), nullptr);
    EXPECT_EQ(length, 0u);
    // A block past the stream's end is refused, and nothing is left reserved.
    const LLONG total = gQuorMemTotal;
    length = 4;
    // 8 + 4 passes the 11 stored bytes, so the read raises. Whatever was reserved for the block
    // must have been given back by then.
    EXPECT_NE(dbtest::raisedCode([&] { (void)stream.readBlock(8, length, 0); }), 0);
    EXPECT_EQ(gQuorMemTotal, total);
}

}  // namespace
