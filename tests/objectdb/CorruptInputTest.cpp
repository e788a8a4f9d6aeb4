#include <fstream>
#include <set>
#include <span>
#include <string>

#include "fuzz/OpenDatabaseWalk.h"
#include "host/ByteWriter.h"
#include "lib/objectdb/CQuorFreeList.h"
#include "tests/support/DbTestSupport.h"

// Damaged and hostile files: each gives a clear error, leaves the database
// closed and reads nothing out of bounds.
namespace {

using dbtest::DbEnv;
using dbtest::raisedCode;
using Bytes = std::vector<BYTE>;

// Big-endian fields at an offset; the file grows to hold them.
void put32(Bytes& b, size_t at, ULONG v)
{
    if (b.size() < at + 4)
        b.resize(at + 4, 0);
    host::PutBE(b, at, v);
}

void put16(Bytes& b, size_t at, USHORT v)
{
    if (b.size() < at + 2)
        b.resize(at + 2, 0);
    host::PutBE(b, at, v);
}

// A well-formed 0x501 header padded to 256 bytes.
Bytes header501(ULONG freeRoot = 0, ULONG classRoot = 0)
{
    Bytes b(256, 0);
    put32(b, 0, 8);
    put32(b, 4, freeRoot);
    put32(b, 8, classRoot);
    put32(b, 16, 1);
    put32(b, 20, 0x501);
    put16(b, 24, 4);
    put32(b, 26, 0x5F5E1000);
    const BYTE descriptor[20] = {0x01, 0x00, 0xFF, 0x00, 0x06, 0x00, 0x04, 0x00, 0x04, 0x00,
                                 0x10, 0x00, 0x00, 0x00, 0x01, 0xFF, 0x00, 0x00, 0x00, 0x01};
    std::copy(descriptor, descriptor + 20, b.begin() + 30);
    return b;
}

// A free-list leaf record at 256: root leaf flags, version 1, count, entries.
Bytes withFreeLeaf(USHORT count, const std::vector<std::pair<ULONG, ULONG>>& entries, ULONG fileLength = 4096)
{
    Bytes b = header501(256);
    b.resize(fileLength, 0);
    b[256] = 0xC0;  // fLeaf and fRoot through the substitution
    b[257] = 0x00;
    put32(b, 258, 1);
    put16(b, 262, count);
    size_t at = 264;
    for (auto [p, n] : entries) {
        put32(b, at, p);
        put32(b, at + 4, n);
        at += 8;
    }
    return b;
}

struct Case {
    const char* name;
    Bytes       bytes;
    Boolean     allowCreate;
    SHORT       expected;  // 0: any nonzero code
};

class CorruptInputTest : public ::testing::Test {
protected:
    SHORT openFile(const Bytes& bytes, Boolean allowCreate, CQuorDatabase& db, ULONG access = kQuorAccessBoth)
    {
        {
            std::ofstream out(env.path("bad.hdb"), std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        db.setFilePath(env.path("bad.hdb"));
        return db.open(access, allowCreate);
    }

    DbEnv env;
};

TEST_F(CorruptInputTest, FilesThatAreNotDatabasesFailToOpen)
{
    Bytes badVersion = header501();
    put32(badVersion, 20, 0x600);
    Bytes rootPastEnd = header501(0, 0x10000);
    Bytes freeRootPastEnd = header501(4096);
    Bytes rootInHeader = header501(0, 128);
    Bytes rootUnaligned = header501(0, 260);
    rootUnaligned.resize(1024, 0);
    Bytes negativeClasses = header501();
    put32(negativeClasses, 12, 0xFFFFFFFF);
    Bytes idSize2 = header501();
    put16(idSize2, 24, 2);
    Bytes descriptorHeader = header501();
    put16(descriptorHeader, 30, 512);
    Bytes descriptorEntries = header501();
    put16(descriptorEntries, 33, 9);
    Bytes descriptorNode = header501();
    put16(descriptorNode, 39, 40);
    Bytes inodeSelf = header501(256);
    inodeSelf.resize(1024, 0);
    inodeSelf[256] = 0x40;  // inner root
    put32(inodeSelf, 258, 1);
    put16(inodeSelf, 262, 1);
    put32(inodeSelf, 264, 256);
    const Case cases[] = {
        {"100 bytes", Bytes(100, 0), TRUE, kQuorErrNotDatabase},
        {"255 bytes", Bytes(255, 0x41), TRUE, kQuorErrNotDatabase},
        {"empty without create", Bytes(), FALSE, kQuorErrNotDatabase},
        {"bad version", badVersion, FALSE, kQuorErrNotDatabase},
        {"class root past the end", rootPastEnd, FALSE, kQuorErrNotDatabase},
        {"free root past the end", freeRootPastEnd, FALSE, kQuorErrNotDatabase},
        {"root inside the header", rootInHeader, FALSE, kQuorErrNotDatabase},
        {"root not on 8 bytes", rootUnaligned, FALSE, kQuorErrNotDatabase},
        {"negative class count", negativeClasses, FALSE, kQuorErrNotDatabase},
        {"ID size 2", idSize2, FALSE, kQuorErrNotDatabase},
        {"descriptor header size", descriptorHeader, FALSE, kQuorErrNotDatabase},
        {"descriptor entries", descriptorEntries, FALSE, kQuorErrNotDatabase},
        {"descriptor node entries", descriptorNode, FALSE, kQuorErrNotDatabase},
        {"node count 200", withFreeLeaf(200, {}), FALSE, kQuorErrNotDatabase},
        {"node count 33", withFreeLeaf(33, {}), FALSE, kQuorErrNotDatabase},
        {"overlapping free blocks", withFreeLeaf(2, {{1024, 64}, {1056, 64}}), FALSE, kQuorErrNotDatabase},
        {"touching free blocks", withFreeLeaf(2, {{1024, 64}, {1088, 64}}), FALSE, kQuorErrNotDatabase},
        {"free block past the end", withFreeLeaf(1, {{4000, 800}}), FALSE, kQuorErrNotDatabase},
        {"free block inside the header", withFreeLeaf(1, {{0, 64}}), FALSE, kQuorErrNotDatabase},
        {"free block of odd length", withFreeLeaf(1, {{1024, 12}}), FALSE, kQuorErrNotDatabase},
        {"free leaf cut short", withFreeLeaf(32, {}, 300), FALSE, 0},
        {"inner node naming itself", inodeSelf, FALSE, kQuorErrNotDatabase},
    };
    for (const Case& c : cases) {
        CQuorDatabase db;
        const SHORT   err = openFile(c.bytes, c.allowCreate, db);
        if (c.expected)
            EXPECT_EQ(err, c.expected) << c.name;
        else
            EXPECT_NE(err, noErr) << c.name;
        EXPECT_FALSE(db.isOpen()) << c.name;
        EXPECT_FALSE(db.commit()) << c.name;
        // The file is left as it was.
        EXPECT_EQ(dbtest::toBytes(env.bytes("bad.hdb")), c.bytes) << c.name;
    }
}

TEST_F(CorruptInputTest, OnlyAnEmptyFileIsANewDatabase)
{
    CQuorDatabase db;
    EXPECT_EQ(openFile(Bytes(), TRUE, db), noErr);
    EXPECT_TRUE(db.isOpen());
    EXPECT_TRUE(db.commit());
    db.close(FALSE);
    EXPECT_EQ(env.bytes("bad.hdb").size(), 256u);
}

// A file opened only for reading is never made a new database: an empty
// one is no database, whether or not the caller allows creating.
TEST_F(CorruptInputTest, AnEmptyFileOpenedForReadingIsNoDatabase)
{
    for (const Boolean allowCreate : {TRUE, FALSE}) {
        CQuorDatabase db;
        EXPECT_EQ(openFile(Bytes(), allowCreate, db, kQuorAccessRead), kQuorErrNotDatabase) << int(allowCreate);
        EXPECT_FALSE(db.isOpen());
        EXPECT_EQ(env.bytes("bad.hdb").size(), 0u);
    }
}

TEST_F(CorruptInputTest, BadBlobFieldsRaiseBeforeAnythingIsRead)
{
    struct BlobCase {
        const char* name;
        ULONG       position;
        ULONG       size;
    };
    const BlobCase cases[] = {
        {"size -1", 512, 0xFFFFFFFF},
        {"size beyond the file", 512, 0x7FFFFFF0},
        {"position beyond the file", 0x100000, 16},
        {"position inside the header", 8, 16},
        {"empty blob with a block", 512, 0},
    };
    for (const BlobCase& c : cases) {
        Bytes b = header501();
        b.resize(1024, 0);
        b[256] = 0xC0;
        put32(b, 258, 1);
        put32(b, 262, 7);           // the record's value
        put32(b, 266, c.position);  // blob position
        put32(b, 270, c.size);      // blob size
        CQuorDatabase db;
        ASSERT_EQ(openFile(b, FALSE, db), noErr) << c.name;
        gQuorDatabase = &db;
        const LLONG        total = gQuorMemTotal;
        dbtest::TestRecord r;
        r.setMark(256);
        EXPECT_EQ(raisedCode([&] { r.readObject(*db.getStream(), 0); }), kQuorErrNotDatabase) << c.name;
        EXPECT_FALSE(r.m_blob.isLoaded());
        EXPECT_EQ(gQuorMemTotal, total) << c.name;
        r.setMark(0);
        db.close(TRUE);
    }
}

// Every file in the fixtures folder, with the result of working through it
// as the opener's fuzz harness does: the open's error, else the code of the
// clean error the walk raises, else noErr for a sound file. Each find of the
// harness joins the folder with its row.
struct Fixture {
    const char* file;
    SHORT       expected;
};

const Fixture kFixtures[] = {
    {"blob-record.hdb", noErr},
    {"free-list-one-leaf.hdb", kQuorErrNotDatabase},    // its free-list root read as a blob names no block in the file
    {"free-list-two-levels.hdb", kQuorErrNotDatabase},  // its second leaf holds a block at 2100, not on 8 bytes
    {"header-0x400.hdb", noErr},
    {"header-0x501.hdb", noErr},
    {"zeros-300.hdb", kQuorErrNotDatabase},  // no version
};

TEST_F(CorruptInputTest, NamedFuzzFindsFailCleanly)
{
    const auto            folder = std::filesystem::path(SKYLOOM_SOURCE_DIR) / "tests/objectdb/fixtures";
    std::set<std::string> unlisted;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        unlisted.insert(entry.path().filename().string());
    for (const Fixture& f : kFixtures) {
        if (unlisted.erase(f.file) == 0) {
            ADD_FAILURE() << f.file << ": no such fixture, or a second row for it";
            continue;
        }
        const std::string bytes = testsupport::ReadFileBytes(folder / f.file);
        const std::span   data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(fuzz::OpenAndWalk(env.path("fixture.hdb"), data), f.expected) << f.file;
    }
    for (const std::string& file : unlisted)
        ADD_FAILURE() << file << ": a fixture without a row";
}

}  // namespace
