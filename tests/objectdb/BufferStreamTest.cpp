/*
 * Runs the database's file stream, and then the database itself, over replacement host file
 * systems, so that tests can judge the transfers made as well as the bytes stored. One fixture
 * logs the offset and size of each read and write before passing it to the real file. The other
 * injects faults, which most of its tests switch on only after a database exists, so that setup
 * succeeds and the step under test fails.
 */
#include <cstring>

#include "lib/objectdb/CQuorFileStream.h"
#include "tests/support/DbTestSupport.h"

// The buffered stream's two shared buffers against a file service that
// counts every read and write, and the file errors under injected faults.
namespace {

using dbtest::DbEnv;
using dbtest::raisedCode;

struct Transfer {
    std::int64_t pos;
    // The size asked for, not the size moved.
    std::size_t  n;
};

struct Counts {
    std::vector<Transfer> reads;
    std::vector<Transfer> writes;
};

class CountingFile final : public host::OpenFile {
public:
    CountingFile(std::unique_ptr<host::OpenFile> inner, Counts& counts) : m_inner(std::move(inner)), m_counts(counts) {}
    bool ReadAt(std::int64_t pos, void* b, std::size_t n, std::size_t& got) override
    {
        // Logged before the call, so a transfer that fails or falls short is counted as well.
        m_counts.reads.push_back({pos, n});
        return m_inner->ReadAt(pos, b, n, got);
    }
    bool WriteAt(std::int64_t pos, const void* b, std::size_t n, std::size_t& put) override
    {
        m_counts.writes.push_back({pos, n});
        return m_inner->WriteAt(pos, b, n, put);
    }
    bool Size(std::int64_t& size) override { return m_inner->Size(size); }
    bool Truncate(std::int64_t size) override { return m_inner->Truncate(size); }
    bool Sync() override { return m_inner->Sync(); }
    bool Close() override { return m_inner->Close(); }
    int  LastError() const override { return m_inner->LastError(); }

private:
    std::unique_ptr<host::OpenFile> m_inner;
    // Refers to the fixture's log, so all files opened in one test add to the same lists, and the
    // log must outlive their transfers.
    Counts&                         m_counts;
};

class CountingFileSystem final : public host::FileSystem {
public:
    explicit CountingFileSystem(Counts& counts) : m_counts(counts) {}
    std::unique_ptr<host::OpenFile> Open(const std::filesystem::path& p, host::OpenMode mode, int& error) override
    {
        auto inner = m_posix.Open(p, mode, error);
        // A failed open stays null, with the error code set by the real file system, so callers
        // see the same failure as without counting.
        return inner ? std::make_unique<CountingFile>(std::move(inner), m_counts) : nullptr;
    }
    bool Rename(const std::filesystem::path& a, const std::filesystem::path& b) override { return m_posix.Rename(a, b); }
    bool Remove(const std::filesystem::path& p) override { return m_posix.Remove(p); }
    bool SyncFolder(const std::filesystem::path& p) override { return m_posix.SyncFolder(p); }

private:
    host::PosixFileSystem m_posix;
    Counts&               m_counts;
};

class BufferStreamTest : public ::testing::Test {
protected:
    BufferStreamTest() { host::InstallFileSystem(std::make_unique<CountingFileSystem>(counts)); }

    // Gives an open stream over a new, empty file, or over a prepared one when a size is given.
    std::unique_ptr<CQuorFileStream> openStream(const std::string& name, ULONG size = 0)
    {
        if (size) {
            std::string bytes(size, '\0');
            for (ULONG i = 0; i < size; ++i)
                bytes[i] = char(i * 7);
            env.dir.Write(name, bytes);
        }
        auto s = std::make_unique<CQuorFileStream>(0);
        s->setFilePath(env.path(name));
        if (!size)
            s->create();
        s->open(kQuorAccessBoth);
        // Drops the transfers made by creating and opening. The log is shared, so opening a second
        // stream also clears what the first one logged.
        counts = Counts{};
        return s;
    }

    DbEnv  env;
    Counts counts;
};

// Going back within bytes not yet written changes them in the buffer, without a second transfer.
TEST_F(BufferStreamTest, RewriteInsideTheWriteBufferWritesOnce)
{
    auto s = openStream("a.bin");
    BYTE data[100];
    for (int i = 0; i < 100; ++i)
        data[i] = BYTE(i);
    s->writeBytes(data, 100, 0);
    s->setMark(50);
    const BYTE ten[10] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    s->writeBytes(ten, 10, 0);
    s->flush(FALSE);
    // The second write ended at 60, but the flush leaves the mark at 100, the end of the gathered
    // bytes.
    EXPECT_EQ(s->getMark(), 100u);
    ASSERT_EQ(counts.writes.size(), 1u);
    EXPECT_EQ(counts.writes[0].pos, 0);
    EXPECT_EQ(counts.writes[0].n, 100u);
    s->close();
    const std::string file = env.bytes("a.bin");
    ASSERT_EQ(file.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(BYTE(file[i]), (i >= 50 && i < 60) ? 0xAA : i) << i;
}

// 96 and 4000 make exactly 4096 bytes. The stream doesn't join them: it writes out the 96 and
// keeps the 4000 until the flush, which puts them at offset 96.
TEST_F(BufferStreamTest, ExactFillWritesTheGatheredBytesFirst)
{
    auto              s = openStream("b.bin");
    std::vector<BYTE> data(4096, 1);
    s->writeBytes(data.data(), 96, 0);
    s->writeBytes(data.data(), 4000, 0);
    ASSERT_EQ(counts.writes.size(), 1u);
    EXPECT_EQ(counts.writes[0].n, 96u);
    EXPECT_TRUE(s->holdsWriteBuffer());
    s->flush(FALSE);
    ASSERT_EQ(counts.writes.size(), 2u);
    EXPECT_EQ(counts.writes[1].pos, 96);
    EXPECT_EQ(counts.writes[1].n, 4000u);
}

// A block of 5000 bytes skips the buffer and is written in one transfer at the mark, which then
// moves to 256 + 5000 = 5256.
TEST_F(BufferStreamTest, LargeWriteGoesStraightToTheFile)
{
    auto              s = openStream("c.bin");
    std::vector<BYTE> data(5000, 3);
    s->setMark(256);
    s->writeBytes(data.data(), 5000, 0);
    ASSERT_EQ(counts.writes.size(), 1u);
    EXPECT_EQ(counts.writes[0].pos, 256);
    EXPECT_EQ(counts.writes[0].n, 5000u);
    EXPECT_FALSE(s->holdsWriteBuffer());
    EXPECT_EQ(s->getMark(), 5256u);
}

// The fill reads up to offset 4096, so 4096 - 256 = 3840 bytes. The read of 4000 takes those from
// the buffer and the remaining 160 from the file at 4096, after which the used-up buffer is given
// back.
TEST_F(BufferStreamTest, FillThenReadSplitsBetweenBufferAndFile)
{
    auto s = openStream("d.bin", 8192);
    s->fill(256, 0);
    ASSERT_EQ(counts.reads.size(), 1u);
    EXPECT_EQ(counts.reads[0].pos, 256);
    EXPECT_EQ(counts.reads[0].n, 3840u);
    std::vector<BYTE> out(4000);
    // No mark was set by hand: the fill left it at 256, where this read begins.
    s->readBytes(out.data(), 4000, 0);
    ASSERT_EQ(counts.reads.size(), 2u);
    EXPECT_EQ(counts.reads[1].pos, 4096);
    EXPECT_EQ(counts.reads[1].n, 160u);
    EXPECT_FALSE(s->holdsReadBuffer());
    for (ULONG i = 0; i < 4000; ++i)
        ASSERT_EQ(out[i], BYTE((256 + i) * 7)) << i;
}

// Only 600 - 256 = 344 bytes remain, so no more than that is asked for. Fills at or past the end
// touch the file not at all.
TEST_F(BufferStreamTest, FillStopsAtThePhysicalEnd)
{
    auto s = openStream("e.bin", 600);
    s->fill(256, 0);
    ASSERT_EQ(counts.reads.size(), 1u);
    EXPECT_EQ(counts.reads[0].n, 344u);
    s->fill(600, 0);  // at the end: nothing to read, no overrun
    s->fill(5000, 0);
    EXPECT_EQ(counts.reads.size(), 1u);
}

TEST_F(BufferStreamTest, ReadWithoutFillGoesToTheFile)
{
    auto s = openStream("f.bin", 1024);
    s->setMark(8);
    // Numbers are stored with the highest byte first: bytes 8 to 11 hold 56, 63, 70 and 77, which
    // read as 0x383F464D.
    EXPECT_EQ(s->readULong(0), (ULONG(BYTE(8 * 7)) << 24) | (ULONG(BYTE(9 * 7)) << 16) | (ULONG(BYTE(10 * 7)) << 8) | BYTE(11 * 7));
    EXPECT_EQ(counts.reads.size(), 1u);
}

// All streams share two read buffers. The third fill takes the one held by the stream that filled
// first, and that stream carries on from the file.
TEST_F(BufferStreamTest, AThirdStreamTakesOverAReadBuffer)
{
    auto a = openStream("g1.bin", 2048);
    auto b = openStream("g2.bin", 2048);
    auto c = openStream("g3.bin", 2048);
    a->fill(256, 0);
    b->fill(256, 0);
    EXPECT_TRUE(a->holdsReadBuffer());
    EXPECT_TRUE(b->holdsReadBuffer());
    c->fill(256, 0);
    EXPECT_FALSE(a->holdsReadBuffer());
    EXPECT_TRUE(b->holdsReadBuffer());
    EXPECT_TRUE(c->holdsReadBuffer());
    // Clears the three fills from the log, so that the read below is counted alone.
    counts = Counts{};
    // Losing the buffer didn't move the mark: the next byte still comes from offset 256, now by a
    // transfer of its own.
    EXPECT_EQ(a->readChar(0), BYTE(256 * 7));
    EXPECT_EQ(counts.reads.size(), 1u);
}

// A buffer with unwritten bytes can still be taken, but its contents go to the file first. Only
// the first stream's four bytes are written at that point; the others reach the file by the time
// they are closed.
TEST_F(BufferStreamTest, AThirdWriterNeverWaits)
{
    auto       a = openStream("w1.bin");
    auto       b = openStream("w2.bin");
    auto       c = openStream("w3.bin");
    const BYTE x[4] = {1, 2, 3, 4};
    a->writeBytes(x, 4, 0);
    b->writeBytes(x, 4, 0);
    c->writeBytes(x, 4, 0);  // both buffers were write buffers: a's is written out
    EXPECT_FALSE(a->holdsWriteBuffer());
    EXPECT_EQ(counts.writes.size(), 1u);
    a->close();
    b->close();
    c->close();
    EXPECT_EQ(env.bytes("w1.bin").size(), 4u);
    EXPECT_EQ(env.bytes("w3.bin").size(), 4u);
}

TEST_F(BufferStreamTest, ClosedStreamFacts)
{
    CQuorFileStream s(0);
    // With no file open the size reads 256, while the four-byte file below reports its real
    // length.
    EXPECT_EQ(s.getFileSize(), 256u);
    s.setFilePath(env.path("missing.bin"));
    std::string text;
    // A failed open raises an error that carries the message, and the stream stays closed.
    EXPECT_NE(raisedCode([&] { s.open(kQuorAccessBoth); }, &text), 0);
    EXPECT_NE(text.find("File open failed!"), std::string::npos);
    EXPECT_FALSE(s.isOpen());
    env.dir.Write("present.bin", "abcd");
    CQuorFileStream r(0);
    r.setFilePath(env.path("present.bin"));
    r.open(kQuorAccessRead);
    EXPECT_TRUE(r.isReadOnly());
    EXPECT_EQ(r.getLength(), 4u);
}

// Injected faults: each raises its message, and the database's callers see
// a failure.
class FaultTest : public ::testing::Test {
protected:
    FaultTest()
    {
        auto faulty = std::make_unique<host::FaultyFileSystem>(std::make_unique<host::PosixFileSystem>());
        // The pointer is taken before ownership moves to the host, so tests can still change the
        // plan of the installed file system.
        faults = faulty.get();
        host::InstallFileSystem(std::move(faulty));
    }
    DbEnv                   env;
    host::FaultyFileSystem* faults = nullptr;
};

TEST_F(FaultTest, FailedWriteFailsTheCommit)
{
    auto db = env.create("w.hdb");
    db->getNextID(1);
    // Set only now, because creating the database has to write too.
    faults->Plan().failWrites = true;
    std::string text;
    EXPECT_NE(raisedCode([&] { db->commit(); }, &text), 0);
    EXPECT_NE(text.find("File write failed!"), std::string::npos);
    EXPECT_EQ(gQuorErrorInfo, std::string("File write failed!"));
    // The failure must also end the committing state, or the database would seem to be in the
    // middle of a commit.
    EXPECT_FALSE(db->isCommitting());
}

// Running out of the write budget gives the same message as an outright write failure, so callers
// can't tell the two apart by the text.
TEST_F(FaultTest, DiskFullFailsTheCommit)
{
    auto db = env.create("full.hdb");
    faults->Plan().writeBudget = 10;
    std::string text;
    EXPECT_NE(raisedCode([&] { db->commit(); }, &text), 0);
    EXPECT_NE(text.find("File write failed!"), std::string::npos);
}

// The writes themselves go through here; a commit still fails if the file can't be synced, since
// its bytes might not have reached the disk.
TEST_F(FaultTest, FailedFlushFailsTheCommit)
{
    auto db = env.create("s.hdb");
    faults->Plan().failSync = true;
    std::string text;
    EXPECT_NE(raisedCode([&] { db->commit(); }, &text), 0);
    EXPECT_NE(text.find("File flush failed!"), std::string::npos);
}

TEST_F(FaultTest, ShortReadFailsTheOpenAndLeavesItClosed)
{
    {
        auto db = env.create("r.hdb");
        db->commit();
    }
    faults->Plan().readBudget = 10;
    CQuorDatabase db;
    db.setFilePath(env.path("r.hdb"));
    // Unlike the commits above, which raise, opening hands back an error code and leaves the
    // message in the global text.
    EXPECT_NE(db.open(kQuorAccessBoth, FALSE), noErr);
    EXPECT_EQ(gQuorErrorInfo, std::string("File read failed!"));
    EXPECT_FALSE(db.isOpen());
    // Committing a closed database answers false and raises nothing.
    EXPECT_FALSE(db.commit());
}

TEST_F(FaultTest, FailedOpenIsReported)
{
    // Armed before the database object exists, since the first open is the step meant to fail.
    faults->Plan().failOpen = true;
    CQuorDatabase db;
    db.setFilePath(env.path("x.hdb"));
    EXPECT_NE(db.open(kQuorAccessBoth, TRUE), noErr);
    EXPECT_FALSE(db.isOpen());
}

}  // namespace
