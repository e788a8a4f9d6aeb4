#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/CQuorInode.h"
#include "lib/objectdb/CQuorFileLocation.h"
#include "lib/objectdb/CQuorFileStream.h"
#include "lib/objectdb/CQuorFreeList.h"
#include "tests/support/DbTestSupport.h"

#include <fstream>

// The header and format descriptor of every version, and the lifecycle of a
// database around them.
namespace {

using dbtest::DbEnv;

class DatabaseHeaderTest : public ::testing::Test {
protected:
    void writeFile(const std::string& name, const std::vector<BYTE>& bytes)
    {
        std::ofstream out(env.path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A header of an older version: 24 bytes, padded to 256 with zeros.
    std::vector<BYTE> oldHeader(ULONG version, ULONG kind = 8, ULONG nextID = 0x100)
    {
        std::vector<BYTE> h(256, 0);
        auto              put = [&](size_t at, ULONG v) {
            for (int i = 0; i < 4; ++i)
                h[at + i] = BYTE(v >> (24 - 8 * i));
        };
        put(0, kind);
        put(16, nextID);
        put(20, version);
        return h;
    }

    DbEnv env;
};

TEST_F(DatabaseHeaderTest, NewDatabaseHasTheGoldenHeader)
{
    auto db = env.create("new.hdb");
    EXPECT_TRUE(db->commit());
    EXPECT_EQ(db->close(FALSE), noErr);
    const std::vector<BYTE> golden = {
        0x00, 0x00, 0x00, 0x08,  // file kind 8
        0x00, 0x00, 0x00, 0x00,  // no free list
        0x00, 0x00, 0x00, 0x00,  // no class directory
        0x00, 0x00, 0x00, 0x00,  // no classes
        0x00, 0x00, 0x00, 0x01,  // next ID 1
        0x00, 0x00, 0x05, 0x01,  // version 0x501
        0x00, 0x04,              // ID size 4
        0x5F, 0x5E, 0x10, 0x00,  // creation time
        0x01, 0x00,              // header size 256
        0xFF,                    // records carry versions
        0x00, 0x06,              // six index descriptors per class entry
        0x00, 0x04,              // class-ID width
        0x00, 0x04,              // key-type width
        0x00, 0x10,              // 16 class entries per node
        0x00, 0x00, 0x00, 0x01,  // part references carry the target class
        0xFF,                    // and the key type
        0x00, 0x00, 0x00, 0x01,  // and the third field
    };
    const auto bytes = dbtest::toBytes(env.bytes("new.hdb"));
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 50), golden);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 50, bytes.end()), std::vector<BYTE>(206, 0));
}

TEST_F(DatabaseHeaderTest, ReopenReadsTheHeaderBack)
{
    {
        auto db = env.create("a.hdb");
        db->setNextID(256);
        EXPECT_EQ(db->getNextID(1), 256u);
        db->commit();
        db->close(FALSE);
    }
    auto db = env.reopen("a.hdb");
    EXPECT_TRUE(db->isOpen());
    EXPECT_EQ(db->getVersion(), 0x501u);
    EXPECT_EQ(db->getFileKind(), 8u);
    EXPECT_EQ(db->getCreationTime(), 0x5F5E1000u);
    EXPECT_FALSE(db->isDirty());
    EXPECT_EQ(db->getNextID(0), 257u);
}

TEST_F(DatabaseHeaderTest, OlderVersionsReadWithTheirOwnLayout)
{
    struct Case {
        ULONG stored;
        ULONG version;
    };
    const Case cases[] = {{0x200, 0x200}, {0x300, 0x300}, {0x301, 0x301}, {0x03010005, 0x301}, {0x400, 0x400}};
    for (const Case& c : cases) {
        std::vector<BYTE> h = oldHeader(c.stored);
        for (size_t i = 24; i < 256; ++i)
            h[i] = 0xEE;  // ignored before 0x500
        writeFile("old.hdb", h);
        auto db = env.reopen("old.hdb");
        EXPECT_EQ(db->getVersion(), c.version) << std::hex << c.stored;
        EXPECT_EQ(db->getNextID(0), 0x100u);
        ASSERT_NE(db->getStream()->getReadFormat(), nullptr);
        EXPECT_EQ(db->getStream()->getReadFormat()->fVersion, c.version);
        EXPECT_EQ(db->getWriteFormat().fVersion, c.version);
        db->close(FALSE);
    }
}

TEST_F(DatabaseHeaderTest, EachFileKeepsItsOwnVersionWithinOneRun)
{
    writeFile("v400.hdb", oldHeader(0x400));
    auto older = env.reopen("v400.hdb");
    auto newer = env.create("v501.hdb");
    EXPECT_EQ(older->getWriteFormat().fVersion, 0x400u);
    EXPECT_EQ(newer->getWriteFormat().fVersion, 0x501u);
    EXPECT_EQ(older->getStream()->getReadFormat()->fDescriptorsPerEntry, 6);
}

TEST_F(DatabaseHeaderTest, DescriptorRowsPerVersion)
{
    struct Row {
        ULONG  version;
        BYTE   classID, keyType, third;
        USHORT descriptors;
    };
    const Row rows[] = {{0x200, 1, 0, 0, 4}, {0x300, 1, 0, 0, 4}, {0x301, 1, 0, 1, 4}, {0x400, 1, 1, 1, 6}, {0x500, 1, 1, 1, 6}, {0x501, 1, 1, 1, 6}};
    for (const Row& r : rows) {
        const CQuorFileFormat* f = QuorGetApp()->makeFileFormat(nullptr, TRUE, r.version, 8);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->fPartClassID, r.classID);
        EXPECT_EQ(f->fPartKeyType, r.keyType);
        EXPECT_EQ(f->fPartThird, r.third);
        EXPECT_EQ(f->fDescriptorsPerEntry, r.descriptors);
        EXPECT_EQ(f->fHasVersions, 1);
        EXPECT_EQ(f->fEntriesPerNode, 16);
        EXPECT_EQ(f->fKind, 8u);
    }
    EXPECT_EQ(QuorGetApp()->makeFileFormat(nullptr, TRUE, 0x600, 8), nullptr);
}

TEST_F(DatabaseHeaderTest, CompareOrdersVersionAndKind)
{
    const CQuorFileFormat a(8, 0x501), b(8, 0x501), older(8, 0x500), otherKind(9, 0x501);
    EXPECT_EQ(a.compare(b), 2);
    EXPECT_EQ(older.compare(a), 1);
    EXPECT_EQ(a.compare(older), 6);
    EXPECT_EQ(otherKind.compare(a), 6);
    EXPECT_EQ(a.compareIndexes(older), 2);
}

TEST_F(DatabaseHeaderTest, IsValidFileChecksTheVersion)
{
    writeFile("v400.hdb", oldHeader(0x400));
    writeFile("v600.hdb", oldHeader(0x600));
    CQuorDatabase a;
    a.setFilePath(env.path("v400.hdb"));
    EXPECT_TRUE(a.isValidFile(0));
    EXPECT_TRUE(a.isValidFile(0x400));
    EXPECT_FALSE(a.isValidFile(0x501));
    EXPECT_FALSE(a.isOpen());
    CQuorDatabase b;
    b.setFilePath(env.path("v600.hdb"));
    EXPECT_FALSE(b.isValidFile(0));
}

TEST_F(DatabaseHeaderTest, NextIDAndDirtyHeader)
{
    auto db = env.create("ids.hdb");
    db->commit();
    EXPECT_FALSE(db->isDirty());
    EXPECT_EQ(db->getNextID(1), 1u);
    EXPECT_TRUE(db->isDirty());
    EXPECT_EQ(db->getNextID(5), 2u);
    EXPECT_EQ(db->getNextID(0), 7u);
}

TEST_F(DatabaseHeaderTest, ClosingWritesNothing)
{
    {
        auto db = env.create("c.hdb");
        db->commit();
        db->getNextID(10);
        EXPECT_EQ(db->close(FALSE), noErr);
    }
    auto db = env.reopen("c.hdb");
    EXPECT_EQ(db->getNextID(0), 1u);
}

TEST_F(DatabaseHeaderTest, ReadOnlyDatabaseIsNeverCommitted)
{
    {
        auto db = env.create("ro.hdb");
        db->commit();
    }
    CQuorDatabase db;
    db.setFilePath(env.path("ro.hdb"));
    ASSERT_EQ(db.open(kQuorAccessRead, FALSE), noErr);
    db.getNextID(3);
    EXPECT_FALSE(db.commit());
    EXPECT_TRUE(db.isDirty());
}

TEST_F(DatabaseHeaderTest, RingOfDatabases)
{
    EXPECT_EQ(CQuorDatabase::ringHead(), nullptr);
    auto first = std::make_unique<CQuorDatabase>();
    auto second = std::make_unique<CQuorDatabase>();
    EXPECT_EQ(CQuorDatabase::ringHead(), second.get());
    EXPECT_EQ(second->ringNext(), first.get());
    second.reset();
    EXPECT_EQ(CQuorDatabase::ringHead(), first.get());
    first.reset();
    EXPECT_EQ(CQuorDatabase::ringHead(), nullptr);
}

}  // namespace

namespace {

TEST(SaveAs, CommitWritesTheDatabaseIntoTheNewFileAndMovesToIt)
{
    dbtest::DbEnv env;
    auto          db = env.create("a.hdb");
    gQuorDatabase = db.get();
    db->setLength(4096);
    QuorFreeSpace(1000, 64);
    ASSERT_TRUE(db->commit());
    const std::string before = env.bytes("a.hdb");
    db->setFilePath(env.path("b.hdb"));
    ASSERT_EQ(db->create(), noErr);
    ASSERT_EQ(db->open(kQuorAccessBoth, TRUE), noErr);
    ASSERT_TRUE(db->commit());
    EXPECT_EQ(db->copyFilePath(), env.path("b.hdb"));
    EXPECT_EQ(env.bytes("a.hdb"), before);
    db->close(FALSE);
    auto copy = env.reopen("b.hdb");
    gQuorDatabase = copy.get();
    EXPECT_EQ(QuorAllocateSpace(64), 1000u);
}

TEST(SetStream, AClosedDatabaseTakesTheStreamAndAnOpenOneRefuses)
{
    dbtest::DbEnv env;
    for (const char* name : {"a.hdb", "b.hdb"}) {
        auto db = env.create(name);
        db->setNextID(name[0] == 'a' ? 40 : 70);
        ASSERT_TRUE(db->commit());
    }
    auto                               db = env.reopen("a.hdb");
    std::unique_ptr<CQuorBufferStream> stream = std::make_unique<CQuorFileStream>(0);
    stream->setFilePath(env.path("b.hdb"));
    EXPECT_FALSE(db->setStream(stream));
    ASSERT_NE(stream, nullptr);  // still the caller's
    EXPECT_EQ(db->copyFilePath(), env.path("a.hdb"));
    EXPECT_EQ(db->getNextID(0), 40u);

    ASSERT_EQ(db->close(FALSE), noErr);
    CQuorBufferStream* taken = stream.get();
    EXPECT_TRUE(db->setStream(stream));
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(db->getStream(), taken);
    EXPECT_EQ(db->getLength(), 0u);
    ASSERT_EQ(db->open(kQuorAccessBoth, FALSE), noErr);
    EXPECT_EQ(db->copyFilePath(), env.path("b.hdb"));
    EXPECT_EQ(db->getNextID(0), 70u);
}

TEST(RevertAll, DropsUnwrittenChanges)
{
    dbtest::DbEnv env;
    auto          db = env.create("r.hdb");
    db->setNextID(300);
    db->commit();
    db->getNextID(50);
    db->revertAll();
    EXPECT_FALSE(db->isDirty());
    EXPECT_EQ(db->getNextID(0), 300u);
}

}  // namespace

namespace {

TEST(RecordLengths, NodeRecordsPerVersion)
{
    dbtest::DbEnv env;
    struct Row {
        ULONG version;
        ULONG inode;
        ULONG freeList;
    };
    const Row rows[] = {{0x200, 264, 264}, {0x300, 136, 264}, {0x301, 136, 264}, {0x400, 136, 264}, {0x500, 136, 264}, {0x501, 136, 264}};
    for (const Row& r : rows) {
        const CQuorFileFormat format(8, r.version);
        CQuorPtr              inode;
        inode = new CQuorInode();
        inode->release();
        CQuorPtr leaf;
        leaf = new CQuorFreeList();
        leaf->release();
        EXPECT_EQ(inode->getFileLength(format), r.inode) << std::hex << r.version;
        EXPECT_EQ(leaf->getFileLength(format), r.freeList) << std::hex << r.version;
    }
    CQuorFileLocation     location;
    const CQuorFileFormat current(8, 0x501);
    EXPECT_EQ(location.getFileLength(current), 27u);
}

}  // namespace

TEST(DrivePaths, DatabasesNamedByDriveLetterLiveOnTheVirtualDrives)
{
    DbEnv env;
    std::filesystem::create_directories(env.dir.Path() / "game");
    auto drives = std::make_unique<host::Drives>();
    drives->MapDrive('C', env.dir.Path());
    host::InstallDrives(std::move(drives));

    EXPECT_EQ(QuorMapPath("C:\\GAME\\Test.gam"), env.dir.Path() / "game" / "Test.gam");
    EXPECT_EQ(QuorMapPath("relative/host.hdb"), std::filesystem::path("relative/host.hdb"));
    {
        auto db = std::make_unique<CQuorDatabase>();
        db->setFilePath("C:\\GAME\\Test.gam");
        ASSERT_EQ(db->create(), noErr);
        ASSERT_EQ(db->open(kQuorAccessBoth, TRUE), noErr);
        EXPECT_EQ(db->close(FALSE), noErr);
    }
    EXPECT_TRUE(std::filesystem::exists(env.dir.Path() / "game" / "Test.gam"));

    auto missing = std::make_unique<CQuorDatabase>();
    missing->setFilePath("Q:\\NOWHERE\\SL.hdb");
    EXPECT_NE(missing->open(kQuorAccessBoth, FALSE), noErr);
}
