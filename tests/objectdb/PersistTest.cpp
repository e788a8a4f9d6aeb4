/*
 * Follows persistent objects through their life: made without a record, given file space, changed,
 * committed, read back after a reopen, purged and released. Most tests share a fixture that
 * creates a database and makes it the current one through gQuorDatabase, which has to be set again
 * whenever the database is replaced. An object gets its block with allocateFileSpace before commit
 * writes it, and its mark is what finds the record again. The last tests cover a writer that
 * overruns its block and blob holders used through the core interface.
 */
#include <cstring>

#include "lib/objectdb/CQuorBlob.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/core/BlobDataLinkCLASS.h"
#include "lib/objectdb/CQuorFreeList.h"
#include "lib/objectdb/CQuorStream.h"
#include "tests/support/DbTestSupport.h"

// The persistent base: dirty states, records, reference counts, reflective
// fields, and blobs that keep or move their block.
namespace {

using dbtest::DbEnv;
using dbtest::TestRecord;

class Probe final : public CQuorPersist {
public:
    // Puts the object straight into a state without going through setDirty, so a test can start
    // from any cell. A mark other than 0 makes it count as having a record.
    void force(SHORT state, ULONG mark)
    {
        setDirtyState(state);
        fMark = mark;
    }
};

// One transition: an object with or without a record, in the given state, receives setDirty(mode).
// delta is the change in the database's dirty count and after is the resulting state.
struct DirtyCell {
    Boolean record;
    SHORT   state;
    SHORT   mode;
    LONG    delta;
    SHORT   after;
};

TEST(DirtyState, EveryCellOfTheTable)
{
    DbEnv             env;
    CQuorDatabase     db;
    CQuorCurrentScope current(&db);
    // Rows read left to right. {TRUE, 2, 0, -1, 0} says that an object with a record in state 2,
    // given mode 0, leaves the dirty count and ends in state 0. Without a record, mode 1 leads to
    // state 1, except from state 3, which goes to 2.
    const DirtyCell   cells[] = {
          {TRUE, 0, 0, 0, 0},
          {TRUE, 0, 1, 0, 0},
          {TRUE, 0, 2, 1, 2},
          {TRUE, 0, 3, 0, 3},
          {TRUE, 1, 0, -1, 0},
          {TRUE, 1, 1, 0, 1},
          {TRUE, 1, 2, 0, 1},
          {TRUE, 1, 3, -1, 3},
          {TRUE, 2, 0, -1, 0},
          {TRUE, 2, 1, 0, 2},
          {TRUE, 2, 2, 0, 2},
          {TRUE, 2, 3, -1, 3},
          {TRUE, 3, 0, 0, 3},
          {TRUE, 3, 1, 0, 3},
          {TRUE, 3, 2, 0, 3},
          {TRUE, 3, 3, 0, 3},
          {FALSE, 0, 1, 1, 1},
          {FALSE, 0, 3, 0, 0},
          {FALSE, 1, 1, 0, 1},
          {FALSE, 1, 3, 0, 1},
          {FALSE, 2, 1, 1, 1},
          {FALSE, 2, 3, 0, 2},
          {FALSE, 3, 1, 1, 2},
          {FALSE, 3, 3, 0, 3},
    };
    for (const DirtyCell& c : cells) {
        Probe p;
        p.force(c.state, c.record ? 512 : 0);
        // Taken after force and anew for each row, so only the setDirty call is measured.
        const LONG before = db.getDirtyCount();
        p.setDirty(c.mode);
        EXPECT_EQ(db.getDirtyCount() - before, c.delta) << c.record << " " << c.state << " " << c.mode;
        EXPECT_EQ(p.getDirtyState(), c.after) << c.record << " " << c.state << " " << c.mode;
    }
    // The eight cells missing from the table: without a record, modes 0 and 2 leave every state as
    // it was. With these, all 32 combinations are covered.
    for (SHORT state = 0; state < 4; ++state)
        for (SHORT mode : {0, 2}) {
            Probe p;
            p.force(state, 0);
            p.setDirty(mode);
            EXPECT_EQ(p.getDirtyState(), state);
        }
}

class PersistTest : public ::testing::Test {
protected:
    // env is declared before db, so it exists when the database is created and outlives it at the
    // end.
    PersistTest() : db(env.create("p.hdb")) { gQuorDatabase = db.get(); }

    CQuorBufferStream& stream() { return *db->getStream(); }

    DbEnv                          env;
    std::unique_ptr<CQuorDatabase> db;
};

TEST_F(PersistTest, NewObjectFacts)
{
    TestRecord r;
    // The qualified call asks for the base part alone, without what TestRecord adds.
    EXPECT_EQ(r.CQuorPersist::getFileLength(db->getWriteFormat()), 6u);
    EXPECT_FALSE(r.hasRecord());
    EXPECT_TRUE(r.isLeaf());
    EXPECT_TRUE(r.isRoot());
    EXPECT_EQ(r.getVersion(), 1u);
    EXPECT_EQ(r.getRefCount(), 1);
    r.setDirty(CQuorPersist::kChanged);
    r.setDirty(CQuorPersist::kClean);
    // The object has no record yet, so neither call may leave it counted as dirty.
    EXPECT_EQ(db->getDirtyCount(), 0);
    EXPECT_EQ(r.getDirtyState(), 0);
}

TEST_F(PersistTest, RecordAndBlobSurviveCommitAndReopen)
{
    ULONG mark = 0;
    {
        CQuorPtr hold;
        auto*    r = static_cast<TestRecord*>(CQuorPersist::createObject(dbtest::kTestRecordClass));
        hold = r;
        // createObject hands over one reference and hold has added its own. Dropping the first
        // leaves hold as the only owner.
        r->release();
        r->allocateFileSpace();
        mark = r->getMark();
        EXPECT_EQ(r->getID(), 1u);
        EXPECT_EQ(r->getDirtyState(), CQuorPersist::kNew);
        EXPECT_EQ(db->getDirtyCount(), 1);
        r->m_value = -2;
        r->m_blob.setDataCopy("0123456789", 10);
        EXPECT_EQ(r->m_blob.getSize(), 10u);
        const ULONG blobAt = r->m_blob.getPosition();
        EXPECT_NE(blobAt, 0u);
        // Ten bytes are rounded up to 16, so the next allocation starts 16 bytes after the blob.
        EXPECT_EQ(QuorAllocateSpace(8), blobAt + 16);  // the blob took a 16-byte block
        r->commit(stream(), FALSE, FALSE, TRUE);
        EXPECT_EQ(db->getDirtyCount(), 0);
        EXPECT_TRUE(db->commit());
        db->close(FALSE);
    }
    db = env.reopen("p.hdb");
    // The assignment above deleted the old database, so the global must be pointed at the new one
    // before any object is made.
    gQuorDatabase = db.get();
    CQuorPtr hold;
    auto*    r = static_cast<TestRecord*>(CQuorPersist::createObject(dbtest::kTestRecordClass));
    hold = r;
    r->release();
    // A fresh object knows nothing of its record. The mark saved before the close is what leads
    // readObject to it.
    r->setMark(mark);
    r->readObject(stream(), QuorCode("obj "));
    EXPECT_EQ(r->m_value, -2);
    // Reading the record brings in only the blob's position and size. The ten bytes are fetched
    // when getData first asks for them.
    EXPECT_FALSE(r->m_blob.isLoaded());
    ASSERT_EQ(r->m_blob.getSize(), 10u);
    EXPECT_EQ(std::memcmp(r->m_blob.getData(), "0123456789", 10), 0);
    EXPECT_EQ(r->getRefCount(), 1);  // reading leaves one reference: the holder's
}

TEST_F(PersistTest, BlobKeepsItsBlockForTheSameSizeAndMovesOtherwise)
{
    // Reserved ahead of everything else, so that freeing it later offers a gap of known place and
    // size.
    const ULONG spare = QuorAllocateSpace(16);
    TestRecord  r;
    r.allocateFileSpace();
    r.m_blob.setDataCopy("abcdefghij", 10);
    const ULONG first = r.m_blob.getPosition();
    QuorAllocateSpace(8);  // keeps the blob off the end of the file
    const ULONG length = db->getLength();
    // Same length, new content: the blob overwrites its block in place, and the file does not
    // grow.
    r.m_blob.setDataCopy("ABCDEFGHIJ", 10);
    EXPECT_EQ(r.m_blob.getPosition(), first);
    EXPECT_EQ(db->getLength(), length);
    // A new size gives the block back and takes one at once: here the
    // earlier 16-byte block, an exact fit before it.
    QuorFreeSpace(spare, 16);
    // Twelve bytes also need a 16-byte block, yet the blob moves. The change of size decides, not
    // whether the old block would still do.
    r.m_blob.setDataCopy("abcdefghijkl", 12);
    EXPECT_EQ(r.m_blob.getPosition(), spare);
    EXPECT_TRUE(r.m_blob.isDirty());
    // An empty blob holds no block, so its position falls back to 0.
    r.m_blob.setData(nullptr, 0);
    EXPECT_EQ(r.m_blob.getPosition(), 0u);
    EXPECT_EQ(r.m_blob.getSize(), 0u);
    // Freeing is called here on a blob that already gave up its block, as well as on the record
    // itself.
    r.m_blob.freeSpace();
    r.freeFileSpace();
    // Runs the waiting tasks of kind -5 while the database they may concern is still open.
    QuorGetApp()->runTasks(-5);
}

TEST_F(PersistTest, BlobPurgeFreesCleanBytesOnly)
{
    TestRecord r;
    r.allocateFileSpace();
    r.m_blob.setDataCopy("0123456789", 10);
    LLONG request = 1;
    EXPECT_FALSE(r.m_blob.purge(request));  // dirty
    r.commit(stream(), FALSE, FALSE, TRUE);
    stream().flush(FALSE);
    const LLONG total = gQuorMemTotal;
    // The blob is now clean, so its ten bytes can go, and the memory total drops by exactly that
    // amount.
    EXPECT_TRUE(r.m_blob.purge(request));
    EXPECT_EQ(gQuorMemTotal, total - 10);
    EXPECT_FALSE(r.m_blob.isLoaded());
    // getData loads the bytes again from the file and charges them to the total once more.
    EXPECT_EQ(std::memcmp(r.m_blob.getData(), "0123456789", 10), 0);
    EXPECT_EQ(gQuorMemTotal, total);
}

TEST_F(PersistTest, DirtyCountAndCommit)
{
    TestRecord r;
    r.allocateFileSpace();
    r.commit(stream(), FALSE, FALSE, TRUE);
    EXPECT_EQ(db->getDirtyCount(), 0);
    r.setValue(5);
    r.setValue(6);
    // The second change finds the object already dirty, so it is counted once.
    EXPECT_EQ(db->getDirtyCount(), 1);
    EXPECT_TRUE(db->isDirty());
    r.commit(stream(), FALSE, FALSE, TRUE);
    EXPECT_EQ(db->getDirtyCount(), 0);
    // Forced commit of a clean object writes it and keeps the count.
    stream().flush(FALSE);
    r.commit(stream(), TRUE, FALSE, TRUE);
    EXPECT_TRUE(stream().holdsWriteBuffer());
    EXPECT_EQ(db->getDirtyCount(), 0);
    // A busy object is left alone.
    r.setValue(7);
    r.setBusy(TRUE);
    // The refusal must also keep the changed state, or the new value would never be written. The
    // commit after setBusy(FALSE) picks it up.
    EXPECT_FALSE(r.commit(stream(), FALSE, FALSE, TRUE));
    EXPECT_EQ(r.getDirtyState(), CQuorPersist::kChanged);
    r.setBusy(FALSE);
    r.commit(stream(), FALSE, FALSE, TRUE);
}

TEST_F(PersistTest, StampingModes)
{
    TestRecord r;
    r.allocateFileSpace();
    // Mode -1 adds one to the version at each commit: 1 becomes 2, then 3.
    db->setStampingMode(-1);
    r.commit(stream(), FALSE, FALSE, TRUE);
    EXPECT_EQ(r.getVersion(), 2u);
    r.setValue(1);
    r.commit(stream(), FALSE, FALSE, TRUE);
    EXPECT_EQ(r.getVersion(), 3u);
    // Mode 0 writes the object and leaves its version at 3.
    db->setStampingMode(0);
    r.setValue(2);
    r.commit(stream(), FALSE, FALSE, TRUE);
    EXPECT_EQ(r.getVersion(), 3u);
    // Mode -2 first jumps to 0x5F5E1000. A commit that finds the version there already adds one,
    // so two commits never share a stamp.
    db->setStampingMode(-2);
    r.setValue(3);
    r.commit(stream(), FALSE, FALSE, TRUE);
    EXPECT_EQ(r.getVersion(), 0x5F5E1000u);
    r.setValue(4);
    r.commit(stream(), FALSE, FALSE, TRUE);
    EXPECT_EQ(r.getVersion(), 0x5F5E1001u);
}

TEST_F(PersistTest, ReflectiveFields)
{
    TestRecord r;
    // getTag takes the index by reference. Past the last tag it answers kQuorNullTag and sets the
    // index back to 0, which ends a walk over the tags.
    LONG       index = 14;
    EXPECT_EQ(r.getTag(index), kQuorNullTag);
    EXPECT_EQ(index, 0);
    index = 9;
    EXPECT_EQ(r.getTag(index), QuorCode("QPdy"));
    r.allocateFileSpace();
    r.commit(stream(), FALSE, FALSE, TRUE);
    // Changed after a commit, so the object has a record and is dirty: the state reads "2" as
    // text.
    r.setValue(1);
    CQuorValue v;
    ASSERT_TRUE(r.getValue(QuorCode("QPdy"), QuorCode("text"), v));
    EXPECT_EQ(v.text, "2");
    ASSERT_TRUE(r.getValue(QuorCode("QPlf"), QuorCode("text"), v));
    EXPECT_EQ(v.text, "TRUE");
    ASSERT_TRUE(r.getValue(QuorCode("QPtm"), QuorCode("text"), v));
    EXPECT_EQ(v.text, "FALSE");
    EXPECT_FALSE(r.getValue(QuorCode("zzzz"), QuorCode("long"), v));
    // The qualified call goes to the base class, which refuses to set this field and answers
    // FALSE.
    EXPECT_FALSE(r.CQuorPersist::setValue(QuorCode("QPvr"), QuorCode("long"), CQuorValue::ofInteger(QuorCode("long"), 9)));
    std::string name;
    EXPECT_TRUE(r.getTagName(QuorCode("mard"), name));
    EXPECT_EQ(name, "fMark");
    EXPECT_EQ(r.getTagType(QuorCode("QPpr")), QuorCode("ptr "));
    // Only some words count as true: "t" gives 1, while "yes" gives 0 and raises nothing.
    EXPECT_EQ(QuorConvertValue(CQuorValue::ofText("t"), QuorCode("bool")).integer, 1);
    EXPECT_EQ(QuorConvertValue(CQuorValue::ofText("yes"), QuorCode("bool")).integer, 0);
    EXPECT_EQ(QuorConvertValue(CQuorValue::ofInteger(QuorCode("long"), -5), QuorCode("text")).text, "-5");
    // Two codes are told apart: an unknown target type raises kQuorErrBadType, while known types
    // with no conversion between them raise kQuorErrNotDatabase.
    EXPECT_EQ(dbtest::raisedCode([] { QuorConvertValue(CQuorValue::ofInteger(QuorCode("long"), 1), QuorCode("abcd")); }),
              kQuorErrBadType);
    EXPECT_EQ(dbtest::raisedCode([] { QuorConvertValue(CQuorValue::ofInteger(QuorCode("long"), 1), QuorCode("ptr ")); }),
              kQuorErrNotDatabase);
    EXPECT_EQ(dbtest::raisedCode([] { QuorConvertValue(CQuorValue::ofText("x"), QuorCode("long")); }),
              kQuorErrNotDatabase);
}

TEST_F(PersistTest, CopyFromTakesFlagsAndIDOnly)
{
    TestRecord a;
    TestRecord b;
    a.setIDField(42);
    a.setFlag(CQuorPersist::fTemporaryBit, TRUE);
    a.setBool(CQuorPersist::fBool2Bit, TRUE);
    a.setMark(1024);
    b.copyFrom(a);
    EXPECT_EQ(b.getID(), 42u);
    EXPECT_TRUE(b.isTemporary());
    EXPECT_TRUE(b.getBool(CQuorPersist::fBool2Bit));
    // The mark stays behind, because two objects with one mark would claim the same record.
    EXPECT_EQ(b.getMark(), 0u);
    // No block was ever allocated at 1024, so the mark is cleared before the object is destroyed.
    a.setMark(0);
}

TEST_F(PersistTest, ReleaseTellsTheOwner)
{
    struct Owner final : CQuorPersist {
        // Counts the call and passes it on to the base class, so the normal handling still takes
        // place.
        void childReleased(CQuorPersist* child) override
        {
            ++told;
            CQuorPersist::childReleased(child);
        }
        int told = 0;
    } owner;
    auto* child = new TestRecord();
    child->setParent(&owner);
    child->addRef();
    // The count goes from 2 to 1 and the owner hears nothing. Only the release that reaches 0
    // tells it.
    child->release();
    EXPECT_EQ(owner.told, 0);
    child->release();
    EXPECT_EQ(owner.told, 1);
}

TEST_F(PersistTest, PurgeDropsOnlyCleanSingleHolders)
{
    auto* r = new TestRecord();
    r->allocateFileSpace();
    LLONG request = 1;
    EXPECT_FALSE(r->canPurge());
    EXPECT_FALSE(r->purgeObject(request));  // dirty
    r->commit(stream(), FALSE, FALSE, TRUE);
    r->addRef();
    EXPECT_FALSE(r->purgeObject(request));  // shared
    r->release();
    EXPECT_TRUE(r->canPurge());
    // No release follows, because the purge has deleted the object and r must not be used again.
    EXPECT_TRUE(r->purgeObject(request));  // deleted
}

TEST_F(PersistTest, CQuorPtrCountsReferences)
{
    auto* a = new TestRecord();
    auto* b = new TestRecord();
    {
        CQuorPtr p(a);
        EXPECT_EQ(a->getRefCount(), 2);
        CQuorPtr q(p);
        EXPECT_EQ(a->getRefCount(), 3);
        // Assigning drops the reference to a before the block ends and takes one on b, so each
        // object is left with its creator's reference plus one pointer.
        q = b;
        EXPECT_EQ(a->getRefCount(), 2);
        EXPECT_EQ(b->getRefCount(), 2);
        EXPECT_TRUE(q == b);
        EXPECT_FALSE(q.isNull());
    }
    EXPECT_EQ(a->getRefCount(), 1);
    a->release();
    b->release();
}

TEST_F(PersistTest, PlainBlobObjectRoundTrip)
{
    CQuorBlob blob;
    blob.allocateFileSpace();
    blob.blob().setDataCopy("xyz", 3);
    // The base part takes 6 bytes and the blob's entry 8. The three data bytes are not included,
    // since they lie in a block of their own.
    EXPECT_EQ(blob.getFileLength(db->getWriteFormat()), 14u);
    blob.commit(stream(), FALSE, FALSE, TRUE);
    EXPECT_FALSE(blob.blob().isDirty());
    EXPECT_EQ(blob.getClassName(), "CQuorBlob");
}

}  // namespace

namespace {

// A record whose writer writes more than its stored length says.
class Overrunning final : public CQuorPersist {
public:
    // Writes 12 bytes after the base part without raising getFileLength, so the space reserved for
    // the record is too small. The first long already ends at byte 10 of an 8-byte block.
    void writeObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::writeObject(stream, tag);
        stream.writeLong(1, 0);
        stream.writeLong(2, 0);
        stream.writeLong(3, 0);
    }
};

TEST(RecordGuard, AWriteBeyondTheBlockIsRefused)
{
    dbtest::DbEnv env;
    auto          db = env.create("g.hdb");
    gQuorDatabase = db.get();
    Overrunning r;
    r.allocateFileSpace();  // 6 bytes: an 8-byte block
    // Allocated straight after the record, so an overrun would land in these bytes. They must
    // still be zero at the end.
    const ULONG next = QuorAllocateSpace(8);
    std::string text;
    EXPECT_EQ(dbtest::raisedCode([&] { r.commit(*db->getStream(), FALSE, FALSE, TRUE); }, &text), kQuorErrNotDatabase);
    EXPECT_NE(text.find("Record overruns its block!"), std::string::npos);
    // The error must not leave the write limit set or the object busy, or later writes and commits
    // would be refused as well.
    EXPECT_EQ(db->getStream()->getWriteLimit(), 0u);
    EXPECT_FALSE(r.isBusy());
    db->commit();
    const std::string bytes = env.bytes("g.hdb");
    // Makes sure the file reaches past the neighbouring block before its bytes are compared.
    ASSERT_GE(bytes.size(), next + 8);
    EXPECT_EQ(bytes.substr(next, 8), std::string(8, '\0'));
}

}  // namespace

namespace {

TEST(BlobLink, CoreHoldersKeepTheirBytesInTheDatabase)
{
    dbtest::DbEnv env;
    auto          db = env.create("s.hdb");
    gQuorDatabase = db.get();
    const ULONG record = QuorAllocateSpace(8);
    auto        holder = BlobDataLinkCLASS::Make(db.get());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(BlobDataLinkCLASS::GetIDSize(db->getStream()), 4u);
    // Length 5 includes the closing zero, which the string comparison at the end relies on.
    holder->setDataCopy(reinterpret_cast<const BYTE*>("text"), 5);
    // The data needs its place in the file before writeObject stores the link to it in the record
    // block.
    holder->allocate();
    db->getStream()->setMark(record);
    holder->writeObject(db->getStream(), 105);
    db->commit();
    db->close(FALSE);
    // The holder was made from the old database, so it goes before that database is replaced.
    holder.reset();

    db = env.reopen("s.hdb");
    gQuorDatabase = db.get();
    auto again = BlobDataLinkCLASS::Make(db.get());
    // The stream stands wherever the reopen left it. Reading the link needs the same position and
    // the same tag as the write.
    db->getStream()->setMark(record);
    again->readObject(db->getStream(), 105);
    ASSERT_EQ(again->getSize(), 5u);
    EXPECT_STREQ(reinterpret_cast<const char*>(again->getData()), "text");
}

}  // namespace
