#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "host/Host.h"
#include "lib/objectdb/CQuorJournal.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"
#include "tests/support/RecordingFileSystem.h"

namespace commit_cut_test {

// A commit cut short after any of its file operations, with the operation
// after the cut whole, half written or written up to any page, and with the
// names made or removed since the folder was last synced kept or lost, leaves
// files that open as exactly the database before the commit or exactly the
// one after it, and that keep the next object added under an ID of its own.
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

// How the cuts of the commits came out.
struct Figures {
    int operations = 0;  // recorded, syncs included
    int writes = 0;
    int images = 0;  // files rebuilt and opened
    int asOld = 0;
    int asNew = 0;
    int damaged = 0;  // did not open, or raised an error while read
    int wrong = 0;    // opened and read without an error as neither
    int lost = 0;     // the object added next was not found after a reopen
};

// One change and the commit after it.
struct Step {
    std::function<void(CQuorDatabase&)> change;
    Boolean                             compact = FALSE;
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

    // Sets the value of every 29th object.
    std::function<void(CQuorDatabase&)> changeSome(LONG factor)
    {
        return [this, factor](CQuorDatabase& db) {
            for (QuorID id = 1; id <= 2 * kBaseCount; id += 29)
                setValue(db, id % 2 ? kItemClass : kOtherClass, id, LONG(id) * factor);
        };
    }

    // Adds 60 objects of both classes.
    std::function<void(CQuorDatabase&)> addSome(LONG firstValue)
    {
        return [this, firstValue](CQuorDatabase& db) {
            for (LONG i = 0; i < 60; ++i)
                addItem(db, i % 3 ? kItemClass : kOtherClass, firstValue + i);
        };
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

    // Makes the changes and their commits on the folder's files, and cuts
    // the recorded operations after each one. A cut inside a commit must
    // leave the database as before or as after that commit. With
    // loseFirstRemoval, the first removal of the journal never reaches the
    // disk.
    Figures cutEverywhere(const std::vector<Step>& steps, bool loseFirstRemoval = false)
    {
        std::vector<FileImages>  images = {testsupport::ReadFolder(env.dir.Path())};
        std::vector<std::size_t> ends;  // the operations of step i end before ends[i]
        const std::size_t        first = m_files->Ops().size();
        {
            auto db = openDb();
            m_files->Record(true);
            for (const Step& step : steps) {
                step.change(*db);
                EXPECT_TRUE(db->commit(step.compact));
                ends.push_back(m_files->Ops().size() - first);
                images.push_back(testsupport::ReadFolder(env.dir.Path()));
            }
            m_files->Record(false);
            EXPECT_EQ(db->close(FALSE), noErr);
        }
        const std::vector<FileOp> ops(m_files->Ops().begin() + std::ptrdiff_t(first), m_files->Ops().end());
        const FileImages          after = testsupport::ReadFolder(env.dir.Path());
        EXPECT_EQ(images.back(), after);

        std::vector<DbState> states;
        QuorID               lastID = 0;
        for (const FileImages& files : images) {
            states.push_back(stateOf(files));
            lastID = std::max(lastID, states.back().nextID);
            if (states.size() > 1) {
                EXPECT_NE(states[states.size() - 2], states.back());
            }
        }

        Figures figures;
        figures.operations = int(ops.size());
        figures.writes = int(std::count_if(ops.begin(), ops.end(),
                                           [](const FileOp& op) { return op.kind == FileOp::Kind::Write; }));
        testsupport::PowerCutModel model(images.front());
        if (loseFirstRemoval)
            model.LoseNextRemoval(CQuorJournal::pathFor("cut.db").string());
        const FileImages seen =
            testsupport::ForEachCut(model, ops, [&](const testsupport::Cut& cut, const FileImages& files) {
                // The step the cut falls in; a cut at the end of a step falls in the next.
                const std::size_t step =
                    std::min<std::size_t>(std::upper_bound(ends.begin(), ends.end(), cut.done) - ends.begin(),
                                          steps.size() - 1);
                checkImage(files, lastID, states[step], states[step + 1], figures);
            });
        EXPECT_EQ(seen, after);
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
                ++figures.damaged;
                return;
            }
            // Reads report an error here, not by raising it.
            gQuorErrorCode = 0;
            seen = readState(*db, lastID);
            const bool isOld = seen == oldState;
            const bool isNew = seen == newState;
            if (gQuorErrorCode != 0 || (!isOld && !isNew)) {
                ++(gQuorErrorCode != 0 ? figures.damaged : figures.wrong);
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
            ++figures.damaged;
        }
    }

    PersistEnv                        env;
    testsupport::RecordingFileSystem* m_files = nullptr;
};

// Prints the figures, and expects every image as before or after its commit
// (some of each) and the next object kept.
void expectAllOrNothing(const char* name, const Figures& f)
{
    std::printf("%s: %d operations (%d writes), %d images: %d read as before, %d as after, %d damaged "
                "(detected), %d wrong (undetected), %d lost the next object\n",
                name, f.operations, f.writes, f.images, f.asOld, f.asNew, f.damaged, f.wrong, f.lost);
    EXPECT_EQ(f.damaged, 0);
    EXPECT_EQ(f.wrong, 0);
    EXPECT_EQ(f.lost, 0);
    EXPECT_EQ(f.asOld + f.asNew, f.images);
    EXPECT_GT(f.asOld, 0);
    EXPECT_GT(f.asNew, 0);
}

TEST_F(CommitCutTest, AChangeOnlyCommitIsAllOrNothing)
{
    makeBase();
    expectAllOrNothing("change only", cutEverywhere({{changeSome(1000), FALSE}}));
}

TEST_F(CommitCutTest, ACommitThatAddsObjectsIsAllOrNothing)
{
    makeBase();
    expectAllOrNothing("adding", cutEverywhere({{addSome(7000), FALSE}}));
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
    expectAllOrNothing("compacting",
                       cutEverywhere({{[&](CQuorDatabase& db) { setValue(db, kItemClass, 1, 99); }, TRUE}}));
}

// The first commit's journal comes back after a cut, its removal lost: it
// must not be played back over the first commit or over the second one.
TEST_F(CommitCutTest, AJournalWhoseRemovalIsLostIsNeverPlayedBackLater)
{
    makeBase();
    expectAllOrNothing("two commits, the first journal kept",
                       cutEverywhere({{changeSome(1000), FALSE}, {addSome(7000), FALSE}}, true));
}

}  // namespace

}  // namespace commit_cut_test
