#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "host/Host.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"
#include "tests/support/RecordingFileSystem.h"

// A commit cut short after any of its file operations, with the operation
// after the cut whole, half written or written up to any page, leaves files
// that open as exactly the database before the commit or exactly the one
// after it, and that keep the next object added under an ID of its own.
namespace {

using namespace ptest;
using testsupport::FileImages;
using testsupport::FileOp;

constexpr LONG kNewcomerValue = 4242;
constexpr LONG kBaseCount = 200;  // objects of each class before the commits

// What the test looks at in a database: the class and value of each known ID
// (missing IDs are absent), the count of each class and the next ID.
struct DbState {
    std::map<QuorID, std::pair<LONG, LONG>> objects;
    LONG                                    items = 0;
    LONG                                    others = 0;
    QuorID                                  nextID = 0;

    bool operator==(const DbState&) const = default;
};

DbState readState(CQuorDatabase& db, QuorID lastID)
{
    DbState state;
    for (QuorID id = 1; id <= lastID; ++id)
        for (LONG classID : {kItemClass, kOtherClass}) {
            tPersistentRef<Item> found(static_cast<Item*>(QuorFindObject(classID, id, &db)));
            if (found.m_pObject)
                state.objects[id] = {classID, found->m_value};
        }
    state.items = db.countObjects(kItemClass, FALSE);
    state.others = db.countObjects(kOtherClass, FALSE);
    state.nextID = db.peekNextID();
    return state;
}

// How the cuts of one commit came out.
struct Figures {
    int operations = 0;  // recorded, syncs included
    int writes = 0;
    int images = 0;  // files rebuilt and opened
    int asOld = 0;
    int asNew = 0;
    int refused = 0;  // did not open
    int neither = 0;  // opened as a mix of both, or raised an error
    int lost = 0;     // the object added next was not found after a reopen
};

class CommitCutTest : public ::testing::Test {
protected:
    CommitCutTest()
    {
        RegisterItemClasses();
        auto files = std::make_unique<testsupport::RecordingFileSystem>();
        m_files = files.get();
        host::InstallFileSystem(std::move(files));
    }

    std::string dbPath() const { return env.path("cut.db"); }

    std::unique_ptr<CQuorDatabase> openDb(SHORT* result = nullptr)
    {
        auto db = std::make_unique<CQuorDatabase>();
        db->setFilePath(dbPath());
        const SHORT err = db->open(kQuorAccessBoth, FALSE);
        if (result)
            *result = err;
        else
            EXPECT_EQ(err, noErr);
        return db;
    }

    QuorID addItem(CQuorDatabase& db, LONG classID, LONG value)
    {
        tPersistentRef<Item> item(new Item(classID, value));
        db.addObject(item.m_pObject);
        return item->getID();
    }

    void setValue(CQuorDatabase& db, LONG classID, QuorID id, LONG value)
    {
        tPersistentRef<Item> found(static_cast<Item*>(QuorFindObject(classID, id, &db)));
        ASSERT_NE(found.m_pObject, nullptr) << id;
        found->set(value);
    }

    void removeItem(CQuorDatabase& db, LONG classID, QuorID id)
    {
        tPersistentRef<CQuorPersist> found(QuorFindObject(classID, id, &db));
        ASSERT_NE(found.m_pObject, nullptr) << id;
        db.removeObject(found.m_pObject);
    }

    // The files after a base of kBaseCount objects of each of two classes.
    void makeBase()
    {
        auto db = env.create("cut.db");
        for (LONG i = 1; i <= kBaseCount; ++i) {
            addItem(*db, kItemClass, i * 10);
            addItem(*db, kOtherClass, -i);
        }
        ASSERT_TRUE(db->commit());
        ASSERT_EQ(db->close(FALSE), noErr);
    }

    // Makes the change and the commit on the folder's files, and cuts the
    // recorded operations after each one.
    Figures cutEverywhere(const std::function<void(CQuorDatabase&)>& change, Boolean compact)
    {
        const FileImages  before = testsupport::ReadFolder(env.dir.Path());
        const std::size_t first = m_files->Ops().size();
        {
            auto db = openDb();
            m_files->Record(true);
            change(*db);
            EXPECT_TRUE(db->commit(compact));
            m_files->Record(false);
            EXPECT_EQ(db->close(FALSE), noErr);
        }
        const std::vector<FileOp> ops(m_files->Ops().begin() + std::ptrdiff_t(first), m_files->Ops().end());
        const FileImages          after = testsupport::ReadFolder(env.dir.Path());

        const DbState oldState = stateOf(before);
        const DbState newState = stateOf(after);
        EXPECT_NE(oldState, newState);
        const QuorID lastID = std::max(oldState.nextID, newState.nextID);

        Figures figures;
        figures.operations = int(ops.size());
        FileImages images = before;
        for (std::size_t k = 0; k <= ops.size(); ++k) {
            // Cut after k operations: then the next one not at all, or written
            // in part (one byte, half, or up to each sector of a long write).
            std::set<std::size_t> keeps = {0};
            if (k < ops.size() && ops[k].kind == FileOp::Kind::Write) {
                ++figures.writes;
                const std::size_t n = ops[k].bytes.size();
                keeps.insert({1, n / 2});
                for (std::size_t sector = 512; sector < n; sector += 512)
                    keeps.insert(sector);
                keeps.erase(n);
            }
            const bool sameAsBefore = k > 0 && ops[k - 1].kind == FileOp::Kind::Sync;
            for (std::size_t keep : keeps) {
                if (keep == 0 && sameAsBefore)
                    continue;
                FileImages cut = images;
                if (keep > 0)
                    testsupport::ApplyFileOp(cut, ops[k], keep);
                checkImage(cut, lastID, oldState, newState, figures);
            }
            if (k < ops.size())
                testsupport::ApplyFileOp(images, ops[k]);
        }
        EXPECT_EQ(images, after);
        testsupport::WriteFolder(env.dir.Path(), after);
        return figures;
    }

    DbState stateOf(const FileImages& files)
    {
        testsupport::WriteFolder(env.dir.Path(), files);
        auto    db = openDb();
        DbState state = readState(*db, 2 * kBaseCount + 100);
        db->close(TRUE);
        return state;
    }

    // Opens the cut files (playing back a journal) and compares them with the
    // old and the new state; then adds an object, commits and looks for it
    // after a reopen.
    void checkImage(const FileImages& files, QuorID lastID, const DbState& oldState, const DbState& newState,
                    Figures& figures)
    {
        ++figures.images;
        testsupport::WriteFolder(env.dir.Path(), files);
        DbState seen;
        QuorID  id = 0;
        try {
            SHORT err = noErr;
            auto  db = openDb(&err);
            if (err != noErr) {
                ++figures.refused;
                return;
            }
            seen = readState(*db, lastID);
            const bool isOld = seen == oldState;
            const bool isNew = seen == newState;
            if (!isOld && !isNew) {
                ++figures.neither;
                db->close(TRUE);
                return;
            }
            ++(isOld ? figures.asOld : figures.asNew);
            id = addItem(*db, kOtherClass, kNewcomerValue);
            db->commit();
            db->close(FALSE);
            db = openDb(&err);
            seen.objects[id] = {kOtherClass, kNewcomerValue};
            ++seen.others;
            seen.nextID = id + 1;
            if (err != noErr || readState(*db, std::max(lastID, id)) != seen)
                ++figures.lost;
            db->close(TRUE);
        } catch (const CQuorError&) {
            ++figures.neither;
        }
    }

    PersistEnv                        env;
    testsupport::RecordingFileSystem* m_files = nullptr;
};

// Prints the figures, and expects every image as before or after the commit
// (some of each) and the next object kept.
void expectAllOrNothing(const char* name, const Figures& f)
{
    std::printf("%s: %d operations (%d writes), %d images: %d read as before, %d as after, %d refused, "
                "%d neither, %d lost the next object\n",
                name, f.operations, f.writes, f.images, f.asOld, f.asNew, f.refused, f.neither, f.lost);
    EXPECT_EQ(f.refused, 0);
    EXPECT_EQ(f.neither, 0);
    EXPECT_EQ(f.lost, 0);
    EXPECT_EQ(f.asOld + f.asNew, f.images);
    EXPECT_GT(f.asOld, 0);
    EXPECT_GT(f.asNew, 0);
}

TEST_F(CommitCutTest, AChangeOnlyCommitIsAllOrNothing)
{
    makeBase();
    const Figures f = cutEverywhere(
        [&](CQuorDatabase& db) {
            for (QuorID id = 1; id <= 2 * kBaseCount; id += 29)
                setValue(db, id % 2 ? kItemClass : kOtherClass, id, LONG(id) * 1000);
        },
        FALSE);
    expectAllOrNothing("change only", f);
}

TEST_F(CommitCutTest, ACommitThatAddsObjectsIsAllOrNothing)
{
    makeBase();
    const Figures f = cutEverywhere(
        [&](CQuorDatabase& db) {
            for (LONG i = 0; i < 60; ++i)
                addItem(db, i % 3 ? kItemClass : kOtherClass, 7000 + i);
        },
        FALSE);
    expectAllOrNothing("adding", f);
}

TEST_F(CommitCutTest, ACompactingCommitIsAllOrNothing)
{
    makeBase();
    {
        auto db = openDb();
        for (QuorID id = 3; id <= 2 * kBaseCount; id += 9)
            removeItem(*db, id % 2 ? kItemClass : kOtherClass, id);
        ASSERT_TRUE(db->commit());
        ASSERT_EQ(db->close(FALSE), noErr);
    }
    const Figures f = cutEverywhere([&](CQuorDatabase& db) { setValue(db, kItemClass, 1, 99); }, TRUE);
    expectAllOrNothing("compacting", f);
}

}  // namespace
