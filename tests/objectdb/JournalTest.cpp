#include <cstring>
#include <functional>

#include "lib/objectdb/CQuorFileStream.h"
#include "lib/objectdb/CQuorJournal.h"
#include "tests/support/DbTestSupport.h"
#include "tests/support/RecordingFileSystem.h"

// The journaled file stream: writes held until flush(TRUE), put in place all
// together through a rollback journal, and a journal left by a cut commit
// played back or refused at the next open. Also the failed close.
namespace {

using dbtest::DbEnv;
using dbtest::raisedCode;
using testsupport::FileImages;
using testsupport::FileOp;

constexpr ULONG kOldSize = 8192;

std::string oldBytes()
{
    std::string bytes(kOldSize, '\0');
    for (ULONG i = 0; i < kOldSize; ++i)
        bytes[i] = char(i * 7);
    return bytes;
}

// The files as a power cut just before the journal goes leaves them: every
// change up to the emptying (or removal) of the journal made.
FileImages untilTheJournalGoes(FileImages images, const std::vector<FileOp>& ops)
{
    for (const FileOp& op : ops) {
        const bool onJournal = op.path.filename().string().ends_with("-journal");
        if (onJournal && (op.kind == FileOp::Kind::Truncate || op.kind == FileOp::Kind::Remove))
            return images;
        testsupport::ApplyFileOp(images, op);
    }
    ADD_FAILURE() << "the journal never went";
    return images;
}

class JournalTest : public ::testing::Test {
protected:
    std::unique_ptr<CQuorFileStream> openStream(ULONG access = kQuorAccessBoth)
    {
        auto s = std::make_unique<CQuorFileStream>(0, CQuorFileStream::Writes::Journaled);
        s->setFilePath(env.path("j.bin"));
        s->open(access);
        return s;
    }
    std::string journal() const { return env.bytes("j.bin-journal"); }
    bool        hasJournal() const { return std::filesystem::exists(env.dir.Path() / "j.bin-journal"); }

    // The files as a crash just before the journal went leaves them:
    // everything written in place, the journal complete. The stream wrote
    // "NEW!" at 5000 and cut the file to 6000.
    void leaveUnfinishedCommit()
    {
        auto                              files = std::make_unique<testsupport::RecordingFileSystem>();
        testsupport::RecordingFileSystem* recorder = files.get();
        host::InstallFileSystem(std::move(files));
        env.dir.Write("j.bin", oldBytes());
        const FileImages before = testsupport::ReadFolder(env.dir.Path());
        auto             s = openStream();
        recorder->Record(true);
        s->setMark(5000);
        s->writeBytes("NEW!", 4, 0);
        s->setLength(6000, TRUE);
        s->flush(TRUE);
        recorder->Record(false);
        s->close();
        testsupport::WriteFolder(env.dir.Path(), untilTheJournalGoes(before, recorder->Ops()));
        ASSERT_EQ(env.bytes("j.bin").size(), 6000u);
        ASSERT_TRUE(hasJournal());
    }

    DbEnv env;
};

TEST_F(JournalTest, WritesReachTheFileAllTogetherAtFlushToDisk)
{
    env.dir.Write("j.bin", oldBytes());
    auto s = openStream();
    s->setMark(5000);
    s->writeBytes("NEW!", 4, 0);
    s->flush(FALSE);
    s->setLength(100, TRUE);  // cut, then grown: the bytes between read as zeros
    s->setLength(9000, TRUE);
    s->setMark(8996);
    s->writeBytes("END.", 4, 0);
    s->flush(FALSE);
    EXPECT_EQ(env.bytes("j.bin"), oldBytes());
    EXPECT_EQ(s->getFileSize(), 9000u);
    char seen[4] = {};
    s->setMark(5000);
    s->readBytes(seen, 4, 0);
    EXPECT_EQ(std::string(seen, 4), std::string(4, '\0'));
    s->setMark(96);
    s->readBytes(seen, 4, 0);
    EXPECT_EQ(std::string(seen, 4), oldBytes().substr(96, 4));

    s->flush(TRUE);
    std::string expected = oldBytes().substr(0, 100);
    expected.resize(8996, '\0');
    expected += "END.";
    EXPECT_EQ(env.bytes("j.bin"), expected);
    EXPECT_FALSE(hasJournal());
    s->close();
}

// A stream of a scratch file commits the same way but syncs nothing: no
// file, no folder; a durable one syncs the journal, its folder, the file,
// the emptied journal and the folder again.
TEST_F(JournalTest, AnUnsyncedStreamCommitsWholeWithoutSyncing)
{
    struct Case {
        Boolean synced;
        int     fileSyncs, folderSyncs;
    };
    for (const Case& k : {Case{TRUE, 3, 2}, Case{FALSE, 0, 0}}) {
        SCOPED_TRACE(k.synced);
        auto                              files = std::make_unique<testsupport::RecordingFileSystem>();
        testsupport::RecordingFileSystem* recorder = files.get();
        host::InstallFileSystem(std::move(files));
        env.dir.Write("j.bin", oldBytes());
        auto s = openStream();
        s->setSynced(k.synced);
        recorder->Record(true);
        s->setMark(5000);
        s->writeBytes("NEW!", 4, 0);
        s->flush(TRUE);
        s->flush(TRUE);  // nothing open: only the file's sync
        recorder->Record(false);
        s->close();
        int fileSyncs = 0, folderSyncs = 0;
        for (const FileOp& op : recorder->Ops()) {
            fileSyncs += op.kind == FileOp::Kind::Sync ? 1 : 0;
            folderSyncs += op.kind == FileOp::Kind::SyncFolder ? 1 : 0;
        }
        EXPECT_EQ(fileSyncs, k.fileSyncs + (k.synced ? 1 : 0));
        EXPECT_EQ(folderSyncs, k.folderSyncs);
        std::string expected = oldBytes();
        expected.replace(5000, 4, "NEW!");
        EXPECT_EQ(env.bytes("j.bin"), expected);
        EXPECT_FALSE(hasJournal());
    }
}

TEST_F(JournalTest, CloseAndDiscardDropWhatWasNotFlushedToDisk)
{
    env.dir.Write("j.bin", oldBytes());
    auto s = openStream();
    s->setMark(10);
    s->writeBytes("lost", 4, 0);
    s->discardBuffers();
    EXPECT_EQ(s->getFileSize(), kOldSize);
    s->setMark(20);
    s->writeBytes("lost", 4, 0);
    s->setLength(kOldSize * 2, TRUE);
    s->close();
    EXPECT_EQ(env.bytes("j.bin"), oldBytes());
    EXPECT_FALSE(hasJournal());
}

TEST_F(JournalTest, AnUnfinishedCommitIsRefusedReadOnlyAndPlayedBackForWriting)
{
    leaveUnfinishedCommit();
    CQuorFileStream reader(0, CQuorFileStream::Writes::Journaled);
    reader.setFilePath(env.path("j.bin"));
    std::string text;
    EXPECT_EQ(raisedCode([&] { reader.open(kQuorAccessRead); }, &text), kQuorErrUnfinishedCommit);
    EXPECT_NE(text.find("Database has an unfinished commit!"), std::string::npos);
    EXPECT_FALSE(reader.isOpen());
    EXPECT_TRUE(hasJournal());

    auto s = openStream();
    EXPECT_EQ(s->getLength(), kOldSize);
    EXPECT_EQ(env.bytes("j.bin"), oldBytes());
    EXPECT_FALSE(hasJournal());
    s->close();
    EXPECT_EQ(raisedCode([&] { reader.open(kQuorAccessRead); }), 0);
}

TEST_F(JournalTest, AFileMadeAnewLosesTheJournalOfTheOldOne)
{
    leaveUnfinishedCommit();
    CQuorFileStream s(0, CQuorFileStream::Writes::Journaled);
    s.setFilePath(env.path("j.bin"));
    s.create();
    EXPECT_FALSE(hasJournal());
    s.open(kQuorAccessBoth);
    EXPECT_EQ(s.getLength(), 0u);
}

// A journal that is not whole was cut before anything was written in place:
// it is ignored (and removed by an open for writing).
TEST_F(JournalTest, AJournalThatIsNotWholeIsIgnored)
{
    const struct {
        const char*                       name;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"cut in half", [](std::string& j) { j.resize(j.size() / 2); }},
        {"cut before the checksum", [](std::string& j) { j.resize(j.size() - 4); }},
        {"an old byte changed", [](std::string& j) { j[100] = char(j[100] ^ 1); }},
        {"empty", [](std::string& j) { j.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        leaveUnfinishedCommit();
        std::string j = journal();
        c.damage(j);
        env.dir.Write("j.bin-journal", j);
        auto reader = openStream(kQuorAccessRead);
        EXPECT_EQ(reader->getLength(), 6000u);
        reader->close();
        auto s = openStream();
        EXPECT_EQ(s->getLength(), 6000u);
        EXPECT_FALSE(hasJournal());
        s->close();
    }
}

TEST_F(JournalTest, AFailureInPlaceIsUndoneAtOnce)
{
    auto                    faulty = std::make_unique<host::FaultyFileSystem>(std::make_unique<host::PosixFileSystem>());
    host::FaultyFileSystem* faults = faulty.get();
    host::InstallFileSystem(std::move(faulty));
    env.dir.Write("j.bin", oldBytes());
    auto s = openStream();
    s->setMark(100);
    s->writeBytes("ONE!", 4, 0);
    s->flush(FALSE);
    s->setMark(9000);  // pages 0 and 2: two writes in place
    s->writeBytes("TWO!", 4, 0);
    faults->Plan().writesSeen = 0;
    faults->Plan().failWriteAt = 2;  // after the journal and page 0
    std::string text;
    EXPECT_NE(raisedCode([&] { s->flush(TRUE); }, &text), 0);
    EXPECT_NE(text.find("File write failed!"), std::string::npos);
    EXPECT_EQ(env.bytes("j.bin"), oldBytes());
    EXPECT_FALSE(hasJournal());

    s->flush(TRUE);
    std::string expected = oldBytes();
    expected.replace(100, 4, "ONE!");
    expected.resize(9000, '\0');
    expected += "TWO!";
    EXPECT_EQ(env.bytes("j.bin"), expected);
}

// A write in place that fails, with an undo that fails too, leaves the
// journal: the retry, the discarding of the writes or the next open plays it
// back first.
TEST_F(JournalTest, AFailureInPlaceLeavesTheJournalForTheRetryOrTheNextOpen)
{
    auto                    faulty = std::make_unique<host::FaultyFileSystem>(std::make_unique<host::PosixFileSystem>());
    host::FaultyFileSystem* faults = faulty.get();
    host::InstallFileSystem(std::move(faulty));
    enum class Then { Retry,
                      Discard,
                      Reopen };
    for (const Then then : {Then::Retry, Then::Discard, Then::Reopen}) {
        SCOPED_TRACE(int(then));
        env.dir.Write("j.bin", oldBytes());
        auto s = openStream();
        s->setMark(5000);
        s->writeBytes("NEW!", 4, 0);
        // The journal (header 16, one page entry 8 + 4096, checksum 4) and
        // 1000 bytes of the page, "NEW!" with them; the undo then finds the
        // disk full too.
        faults->Plan().writeBudget = 16 + 8 + 4096 + 4 + 1000;
        std::string text;
        EXPECT_NE(raisedCode([&] { s->flush(TRUE); }, &text), 0);
        EXPECT_NE(text.find("File write failed!"), std::string::npos);
        EXPECT_TRUE(hasJournal());
        EXPECT_NE(env.bytes("j.bin"), oldBytes());
        faults->Plan().writeBudget = -1;
        std::string expected = oldBytes();
        if (then == Then::Retry) {
            s->flush(TRUE);
            expected.replace(5000, 4, "NEW!");
        } else if (then == Then::Discard) {
            s->discardBuffers();
        } else {
            s->close();
            s = openStream();
        }
        EXPECT_EQ(env.bytes("j.bin"), expected);
        EXPECT_FALSE(hasJournal());
    }
}

// A folder that cannot be synced fails the commit before anything is
// written in place; a journal that cannot be removed once the file is synced
// leaves the commit in place, and the journal empty, so never played back.
TEST_F(JournalTest, FailuresAroundTheJournalsNameLeaveOneWholeCommit)
{
    auto                    faulty = std::make_unique<host::FaultyFileSystem>(std::make_unique<host::PosixFileSystem>());
    host::FaultyFileSystem* faults = faulty.get();
    host::InstallFileSystem(std::move(faulty));
    std::string changed = oldBytes();
    changed.replace(5000, 4, "NEW!");
    const struct {
        bool host::FaultPlan::*fault;
        const char*            message;
        std::string            after;
        bool                   journalLeft;
    } cases[] = {
        {&host::FaultPlan::failFolderSync, "File flush failed!", oldBytes(), false},
        {&host::FaultPlan::failRemove, "File delete failed!", changed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        env.dir.Write("j.bin", oldBytes());
        auto s = openStream();
        s->setMark(5000);
        s->writeBytes("NEW!", 4, 0);
        faults->Plan().*c.fault = true;
        std::string text;
        EXPECT_NE(raisedCode([&] { s->flush(TRUE); }, &text), 0);
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        faults->Plan() = host::FaultPlan{};
        EXPECT_EQ(env.bytes("j.bin"), c.after);
        EXPECT_EQ(hasJournal(), c.journalLeft);
        s->close();
        auto reader = openStream(kQuorAccessRead);
        EXPECT_EQ(env.bytes("j.bin"), c.after);
        reader->close();
        s = openStream();
        EXPECT_EQ(env.bytes("j.bin"), c.after);
        EXPECT_FALSE(hasJournal());
        s->close();
    }
}

TEST_F(JournalTest, ADatabaseWithAnUnfinishedCommitOpensOnlyForWriting)
{
    auto                              files = std::make_unique<testsupport::RecordingFileSystem>();
    testsupport::RecordingFileSystem* recorder = files.get();
    host::InstallFileSystem(std::move(files));
    {
        auto db = env.create("d.hdb");
        ASSERT_TRUE(db->commit());
    }
    const FileImages before = testsupport::ReadFolder(env.dir.Path());
    {
        auto db = env.reopen("d.hdb");
        recorder->Record(true);
        db->getNextID(5);
        ASSERT_TRUE(db->commit());
        recorder->Record(false);
    }
    testsupport::WriteFolder(env.dir.Path(), untilTheJournalGoes(before, recorder->Ops()));

    CQuorDatabase reader;
    reader.setFilePath(env.path("d.hdb"));
    EXPECT_EQ(reader.open(kQuorAccessRead, FALSE), kQuorErrUnfinishedCommit);
    EXPECT_EQ(gQuorErrorInfo, std::string("Database has an unfinished commit!"));
    EXPECT_FALSE(reader.isOpen());
    auto db = env.reopen("d.hdb");
    EXPECT_EQ(db->peekNextID(), 1u);
    EXPECT_EQ(reader.open(kQuorAccessRead, FALSE), noErr);
}

TEST_F(JournalTest, AFailedCloseIsRaisedAndKeepsTheFile)
{
    auto                    faulty = std::make_unique<host::FaultyFileSystem>(std::make_unique<host::PosixFileSystem>());
    host::FaultyFileSystem* faults = faulty.get();
    host::InstallFileSystem(std::move(faulty));
    CQuorFileStream s(0);
    s.setFilePath(env.path("c.bin"));
    faults->Plan().failClose = true;
    std::string text;
    EXPECT_NE(raisedCode([&] { s.create(); }, &text), 0);
    EXPECT_NE(text.find("File close failed!"), std::string::npos);

    faults->Plan().failClose = false;
    s.open(kQuorAccessBoth);
    faults->Plan().failClose = true;
    EXPECT_NE(raisedCode([&] { s.close(); }, &text), 0);
    EXPECT_NE(text.find("File close failed!"), std::string::npos);
    EXPECT_TRUE(s.isOpen());
    faults->Plan().failClose = false;
    s.close();
    EXPECT_FALSE(s.isOpen());
}

}  // namespace
