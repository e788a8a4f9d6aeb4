/*
 * Tests database files from the outside: opening, saving in place or under another name, failing
 * saves, and what objects look like after a reopen. Open does double duty, since on an open
 * database it saves, in place for its own path and as a new file for another. Most tests store
 * objects, drop their references, reopen the file and fetch the objects again by class and ID, so
 * that the values checked have been through the file. Fetched objects arrive with a reference that
 * a tPersistentRef takes over, and the counting rule behind that has its own test.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "host/FileSystem.h"
#include "host/Host.h"
#include "lib/persist/DbIteratorCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/persist/PersistTestSupport.h"

namespace database_test {

namespace {

using namespace ptest;
using LongValue = tPersistentFundamental<LONG>;

TEST(DbScope, NestsAndAcceptsNull)
{
    PersistEnv    env;
    CQuorDatabase a, b, c;
    // A value other than null beneath the scopes, so that restoring the former database can be
    // told apart from simply clearing the pointer.
    gQuorDatabase = &c;
    {
        DbScopeCLASS outer(&a);
        EXPECT_EQ(gQuorDatabase, &a);
        {
            DbScopeCLASS inner(&b);
            EXPECT_EQ(gQuorDatabase, &b);
            // A null scope sets the pointer to null and does not leave the outer database in
            // force. At the closing brace the scopes unwind in reverse, so both have to restore
            // properly to get back to a.
            DbScopeCLASS none(nullptr);
            EXPECT_EQ(gQuorDatabase, nullptr);
        }
        EXPECT_EQ(gQuorDatabase, &a);
    }
    EXPECT_EQ(gQuorDatabase, &c);
    // The databases are locals of this test, so the global must not keep pointing at one of them.
    gQuorDatabase = nullptr;
}

TEST(DatabaseFile, OpenCreatesSavesInPlaceAndSavesUnderAnotherName)
{
    PersistEnv env;
    // Finding in no database, and below with class 0 or ID 0, answers null and raises no error.
    // The 35 used throughout is the class ID under which LongValue objects are found.
    EXPECT_EQ(QuorFindObject(35, 1, nullptr), nullptr);
    DatabaseCLASS db(env.path("game.db"));
    ASSERT_TRUE(db.Open(env.path("game.db")));
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(QuorFindObject(0, 1, &db), nullptr);
    EXPECT_EQ(QuorFindObject(35, 0, &db), nullptr);

    QuorID id = 0;
    {
        tPersistentRef<LongValue> value(new LongValue(50));
        db.addObject(value.m_pObject);
        id = value->getID();
    }
    ASSERT_TRUE(db.Open(env.path("game.db")));  // in place
    EXPECT_EQ(db.copyFilePath(), env.path("game.db"));
    // Without the reopen, the find below could be answered from memory and would prove nothing
    // about the file.
    PersistEnv::reopen(db);
    {
        tPersistentRef<LongValue> found(static_cast<LongValue*>(QuorFindObject(35, id, &db)));
        ASSERT_NE(found.m_pObject, nullptr);
        EXPECT_EQ(found->Get(), 50);
        // Set is all it takes for the change to be saved; unlike the record with plain fields
        // further down, this object needs no setDirty call from the test.
        found->Set(100);
    }
    ASSERT_TRUE(db.Open(env.path("game.db")));
    // Taken once the value 100 is on disk. The 200 set next must reach saved.db only.
    const std::string before = env.bytes("game.db");

    // Save under another name: the old file stays byte for byte.
    {
        tPersistentRef<LongValue> found(static_cast<LongValue*>(QuorFindObject(35, id, &db)));
        found->Set(200);
    }
    ASSERT_TRUE(db.Open(env.path("saved.db")));
    EXPECT_EQ(env.bytes("game.db"), before);
    EXPECT_EQ(db.copyFilePath(), env.path("saved.db"));
    PersistEnv::reopen(db);
    {
        tPersistentRef<LongValue> found(static_cast<LongValue*>(QuorFindObject(35, id, &db)));
        ASSERT_NE(found.m_pObject, nullptr);
        EXPECT_EQ(found->Get(), 200);
        // The database now stands on saved.db, so the removal happens there and the object in
        // game.db stays.
        db.removeObject(found.m_pObject);
    }
    PersistEnv::reopen(db);
    EXPECT_EQ(QuorFindObject(35, id, &db), nullptr);
    db.close(FALSE);

    DatabaseCLASS old(env.path("game.db"));
    ASSERT_EQ(old.open(kQuorAccessBoth, FALSE), noErr);
    // The same ID still leads to the object in the first file, with the value 100 from its last
    // save: neither the 200 nor the removal has leaked back.
    tPersistentRef<LongValue> kept(static_cast<LongValue*>(QuorFindObject(35, id, &old)));
    ASSERT_NE(kept.m_pObject, nullptr);
    EXPECT_EQ(kept->Get(), 100);
    // Dropped by hand, because the holder would otherwise outlive the close and release its object
    // only at the end of the test.
    kept.Release();
    old.close(FALSE);
}

TEST(DatabaseFile, OpenRefusesAnOverlongPath)
{
    PersistEnv    env;
    DatabaseCLASS db;
    EXPECT_FALSE(db.Open(std::string(300, 'a')));
    EXPECT_FALSE(db.isOpen());
}

TEST(DatabaseFile, ASaveWhoseWriteFailsAnswersFalse)
{
    PersistEnv              env;
    auto                    faulty = std::make_unique<host::FaultyFileSystem>(std::make_unique<host::PosixFileSystem>());
    // The raw pointer is taken before ownership moves to the host; it is how the test changes the
    // fault plan afterwards.
    host::FaultyFileSystem* faults = faulty.get();
    host::InstallFileSystem(std::move(faulty));
    DatabaseCLASS db(env.path("f.db"));
    ASSERT_TRUE(db.Open(env.path("f.db")));
    {
        tPersistentRef<LongValue> value(new LongValue(7));
        db.addObject(value.m_pObject);
    }
    // Set only after the file exists and holds an unsaved object, so the setup succeeds and the
    // two saves have something to write. Both forms, in place and under another name, must report
    // the failure.
    faults->Plan().failWrites = true;
    EXPECT_FALSE(db.Open(env.path("f.db")));
    EXPECT_FALSE(db.Open(env.path("other.db")));
    faults->Plan().failWrites = false;
    db.close(TRUE);
}

// A save under another name that fails (a full disk, a failed sync or
// rename) leaves the database on its own file with its changes, cuts neither
// file, and leaves nothing beside them; the next saves, in place and under
// the other name, then keep the changes.
TEST(DatabaseFile, AFailedSaveUnderAnotherNameLeavesTheDatabaseOnItsFile)
{
    // Each case switches on one fault, so a save is stopped at a different stage: while writing,
    // at the sync or at the rename.
    const struct {
        const char* what;
        void (*fault)(host::FaultPlan&);
    } cases[] = {
        {"writes fail", [](host::FaultPlan& plan) { plan.failWrites = true; }},
        {"the disk is full", [](host::FaultPlan& plan) { plan.writeBudget = 0; }},
        {"a sync fails", [](host::FaultPlan& plan) { plan.failSync = true; }},
        {"the rename fails", [](host::FaultPlan& plan) { plan.failRename = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PersistEnv              env;
        auto                    faulty = std::make_unique<host::FaultyFileSystem>(std::make_unique<host::PosixFileSystem>());
        host::FaultyFileSystem* faults = faulty.get();
        host::InstallFileSystem(std::move(faulty));
        auto   db = env.create("game.db");
        QuorID id = 0;
        {
            tPersistentRef<LongValue> value(new LongValue(7));
            db->addObject(value.m_pObject);
            id = value->getID();
        }
        ASSERT_TRUE(db->Open(env.path("game.db")));
        const std::string saved = env.bytes("game.db");
        // The target already exists and is not a database. A failed save must leave this text
        // alone, which shows that the target is not overwritten before the new contents are
        // complete.
        env.dir.Write("other.db", "an earlier save");
        {
            tPersistentRef<LongValue> found(static_cast<LongValue*>(QuorFindObject(35, id, db.get())));
            ASSERT_NE(found.m_pObject, nullptr);
            // This change exists only in memory when the fault strikes. The value 8 is then looked
            // for after the failure, after a save in place and after a save under the other name.
            found->Set(8);
        }

        c.fault(faults->Plan());
        EXPECT_FALSE(db->Open(env.path("other.db")));
        EXPECT_EQ(db->copyFilePath(), env.path("game.db"));
        EXPECT_EQ(env.bytes("other.db"), "an earlier save");
        // Compared inside EXPECT_TRUE, so a failure does not print two binary files.
        EXPECT_TRUE(env.bytes("game.db") == saved);
        // Saved again in place, the fault still there: all or nothing.
        if (!db->Open(env.path("game.db"))) {
            // Whether this save succeeds depends on the fault, so the result is not asserted. If
            // it fails, the file must still equal the last good save; a partly written one would
            // differ.
            EXPECT_TRUE(env.bytes("game.db") == saved);
        }
        // Assigning a fresh plan clears whichever fault the case had set.
        faults->Plan() = host::FaultPlan{};
        {
            tPersistentRef<LongValue> found(static_cast<LongValue*>(QuorFindObject(35, id, db.get())));
            ASSERT_NE(found.m_pObject, nullptr);
            EXPECT_EQ(found->Get(), 8);
        }

        ASSERT_TRUE(db->Open(env.path("game.db")));
        PersistEnv::reopen(*db);
        {
            tPersistentRef<LongValue> found(static_cast<LongValue*>(QuorFindObject(35, id, db.get())));
            ASSERT_NE(found.m_pObject, nullptr);
            EXPECT_EQ(found->Get(), 8);
        }
        ASSERT_TRUE(db->Open(env.path("other.db")));
        EXPECT_EQ(db->copyFilePath(), env.path("other.db"));
        PersistEnv::reopen(*db);
        {
            tPersistentRef<LongValue> found(static_cast<LongValue*>(QuorFindObject(35, id, db.get())));
            ASSERT_NE(found.m_pObject, nullptr);
            EXPECT_EQ(found->Get(), 8);
        }
        EXPECT_EQ(db->close(FALSE), noErr);
        // Listed after the close, so a temporary file left over by the failed saves would show up
        // as an extra name.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(env.dir.Path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives its entries in no particular order, so they are sorted before
        // the comparison.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"game.db", "other.db"}));
    }
}

// A holder built from or assigned a raw pointer takes over a reference that already exists, while
// copying a holder adds one. Traced through: the object starts at 1, addRef makes 2, holder adopts
// without counting, copy makes 3 and assigned makes 4. Leaving the inner block brings it back to
// 2.
TEST(PersistentRef, CountsAsTheHolderRuleSays)
{
    PersistEnv env;
    auto*      object = new LongValue(1);
    object->addRef();  // 2
    {
        tPersistentRef<LongValue> holder(object);
        {
            tPersistentRef<LongValue> copy(holder);
            EXPECT_EQ(object->getRefCount(), 3);
            tPersistentRef<LongValue> assigned;
            assigned = copy;
            EXPECT_EQ(object->getRefCount(), 4);
        }
        EXPECT_EQ(object->getRefCount(), 2);
        object->addRef();  // a fetch that hands out the held object again
        // The count is 3 at this point. The holder takes over the new reference and gives up its
        // old one to the same object, which leaves 2. Without that, each repeated fetch would leak
        // a reference.
        holder = object;
        EXPECT_EQ(object->getRefCount(), 2);
        holder.Release();
        // The first Release empties the holder, so the second has nothing to give up and the count
        // stays at 1.
        holder.Release();
        EXPECT_EQ(object->getRefCount(), 1);
    }
    // Adopts the one reference left and gives it up when the test ends.
    tPersistentRef<LongValue> last(object);
    tPersistentRef<LongValue> none(nullptr);
    none.Release();
}

TEST(StashTestRecord, EveryFieldSurvivesCommitCloseAndReopen)
{
    PersistEnv   env;
    auto         db = env.create("stash.db");
    DbScopeCLASS scope(db.get());
    QuorID       id = 0;
    {
        tPersistentRef<StashTestCLASS> record(new StashTestCLASS());
        db->addObject(record.m_pObject);
        id = record->getID();
        StashTestCLASS& r = *record.m_pObject;
        r.m_date = DateCLASS(1994, 12, 16);
        r.m_point = PointCLASS(-3, 4);
        r.m_rect = RectCLASS(1, -2, 300, 400);
        r.m_str = "a string kept in a blob";
        // The buffer comes from the blob class's own allocator and is handed to SetBlobData; the
        // test does not free it.
        void* bytes = BlobCLASS::AllocBuffer(4);
        std::memcpy(bytes, "\x01\x02\x03\x04", 4);
        r.blobTest.SetBlobData(bytes, 4);
        // The values are picked to expose a wrong width or sign: 0xFE and 200 do not fit a signed
        // byte, 65000 does not fit a signed 16-bit number, and the negative ones would change if
        // read as unsigned. The double -1.25 is exact in binary, so plain equality works.
        r.byValue = 0xFE;
        r.cValue = -3;
        r.ucValue = 200;
        r.xbValue = 1;
        r.nValue = -2;
        r.unValue = 65000;
        r.wValue = 0x1234;
        r.lValue = -100000;
        r.ulValue = 0xFFFFFFF0u;
        r.dwValue = 0x01020304u;
        r.dValue = -1.25;
        for (LONG v : {5, 6, 7}) {
            tPersistentRef<LongValue> value(new LongValue(v));
            // Each value is put in the database before the list takes it, so it already has its ID
            // when it becomes a member.
            db->addObject(value.m_pObject);
            r.plsTest.Add(value.m_pObject);
        }
        // The fields were assigned directly, after addObject, and a plain assignment marks
        // nothing. The record has to be flagged as changed by hand so that the commit writes it.
        r.setDirty(CQuorPersist::kChanged);
    }
    PersistEnv::reopen(*db);
    {
        tPersistentRef<StashTestCLASS> record(static_cast<StashTestCLASS*>(QuorFindObject(kStashTestClass, id, db.get())));
        ASSERT_NE(record.m_pObject, nullptr);
        StashTestCLASS& r = *record.m_pObject;
        EXPECT_TRUE(r.m_date == DateCLASS(1994, 12, 16));
        EXPECT_TRUE(r.m_point == PointCLASS(-3, 4));
        EXPECT_TRUE(r.m_rect == RectCLASS(1, -2, 300, 400));
        EXPECT_TRUE(r.m_str == "a string kept in a blob");
        ASSERT_EQ(r.blobTest.GetBlobSize(), 4);
        EXPECT_EQ(std::memcmp(r.blobTest.GetBlobData(), "\x01\x02\x03\x04", 4), 0);
        EXPECT_EQ(r.byValue, 0xFE);
        EXPECT_EQ(r.cValue, -3);
        EXPECT_EQ(r.ucValue, 200);
        EXPECT_EQ(r.xbValue, 1);
        EXPECT_EQ(r.nValue, -2);
        EXPECT_EQ(r.unValue, 65000);
        EXPECT_EQ(r.wValue, 0x1234);
        EXPECT_EQ(r.lValue, -100000);
        EXPECT_EQ(r.ulValue, 0xFFFFFFF0u);
        EXPECT_EQ(r.dwValue, 0x01020304u);
        EXPECT_EQ(r.dValue, -1.25);
        ASSERT_EQ(r.plsTest.GetCount(), 3u);
        ASSERT_TRUE(r.plsTest.CreateIterator());
        // Indexes start at 0, so index 2 is the third value added, 7.
        EXPECT_EQ(r.plsTest.GetAtIndex(2)->Get(), 7);
        // Change the string (longer) and the blob (shorter), and save again.
        r.m_str = "a longer string than before, stored again";
        // The string grows from 23 to 41 characters while the blob shrinks from 4 bytes to 2, so
        // the second save covers stored data changing size in both directions.
        void* two = BlobCLASS::AllocBuffer(2);
        std::memcpy(two, "\x09\x08", 2);
        r.blobTest.SetBlobData(two, 2);
        r.m_rect = RectCLASS(0, 0, 1, 1);
        r.setDirty(CQuorPersist::kChanged);
    }
    PersistEnv::reopen(*db);
    {
        tPersistentRef<StashTestCLASS> record(static_cast<StashTestCLASS*>(QuorFindObject(kStashTestClass, id, db.get())));
        ASSERT_NE(record.m_pObject, nullptr);
        EXPECT_TRUE(record->m_str == "a longer string than before, stored again");
        ASSERT_EQ(record->blobTest.GetBlobSize(), 2);
        EXPECT_EQ(std::memcmp(record->blobTest.GetBlobData(), "\x09\x08", 2), 0);
        EXPECT_TRUE(record->m_rect == RectCLASS(0, 0, 1, 1));
        db->removeObject(record.m_pObject);
    }
    PersistEnv::reopen(*db);
    EXPECT_EQ(QuorFindObject(kStashTestClass, id, db.get()), nullptr);
}

TEST(DbIterator, WalksAClassInIndexOrder)
{
    PersistEnv      env;
    auto            db = env.create("iter.db");
    // An iterator without a class, and below one over a class that has no objects yet, must behave
    // as empty: a count of 0 and a null first object.
    DbIteratorCLASS none;
    EXPECT_EQ(none.GetCount(), 0u);
    EXPECT_EQ(none.GetFirst(), nullptr);
    {
        DbIteratorCLASS missing(35, db.get(), FALSE);
        EXPECT_EQ(missing.GetCount(), 0u);
        EXPECT_EQ(missing.GetFirst(), nullptr);
    }
    for (LONG v = 1; v <= 5; ++v) {
        tPersistentRef<LongValue> value(new LongValue(v * 10));
        db->addObject(value.m_pObject);
    }
    PersistEnv::reopen(*db);
    DbIteratorCLASS it(35, db.get(), FALSE);
    EXPECT_EQ(it.GetCount(), 5u);
    {
        tPersistentRef<LongValue> fifth(static_cast<LongValue*>(it.GetAt(4)));
        ASSERT_NE(fifth.m_pObject, nullptr);
        EXPECT_EQ(fifth->Get(), 50);
        // One reference belongs to the holder here; the other shows that the object is still held
        // elsewhere, so releasing the fetched one does not end its life.
        EXPECT_EQ(fifth->getRefCount(), 2);
    }
    // Lands on the third object, value 30, although GetAt(4) was called before: that fetch does
    // not shift where Leap ends up.
    it.Leap(2);
    tPersistentRef<LongValue> third(static_cast<LongValue*>(it.GetCurr()));
    EXPECT_EQ(third->Get(), 30);
    // With five objects, index 4 is the last; one past it gives null.
    EXPECT_EQ(it.GetAt(5), nullptr);
}

}  // namespace

namespace {

TEST(CoreRoundTrip, RectangleSelfTestStoresItsRecordInTheCurrentDatabase)
{
    ptest::PersistEnv env;
    auto              db = env.create("core.db");
    // The self-test gets no database argument and uses the current one, so the scope has to be in
    // place before Test runs.
    DbScopeCLASS      scope(db.get());
    RectCLASS         rc;
    EXPECT_TRUE(rc.Test());
    CQuorCurrentScope current(db.get());
    // No object of the record's class remains after the self-test, yet the class directory is not
    // empty.
    EXPECT_EQ(db->countObjects(kStashTestClass, FALSE), 0);
    EXPECT_NE(db->getClassCount(), 0);
}

}  // namespace

}  // namespace database_test
