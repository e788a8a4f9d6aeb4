// Objects found by class and ID, list walks and commits through the class
// directory and the persistence layer, and the same workload on SQLite (one
// table keyed by class and ID, the same records) for comparison in one run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "lib/persist/DatabaseCLASS.h"
#include "lib/persist/PersistentListCLASS.h"
#include "lib/persist/tPersistentFundamental.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorBufferStream.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"
#include "bench/BenchRecord.h"
#include "lib/objectdb/QuorMemory.h"

namespace persist_bench {

namespace {

// Runs matching find, reopen, list walk and commit benchmarks on the object database and on
// SQLite. Each side has a fixture function that writes its file on first use and answers the keys
// of its records; later benchmarks open that file again and look objects up by those keys. Both
// sides use the same record count, class rotation, list sizes and random seeds, so their rows can
// be set side by side. The commit benchmarks change only field b, which leaves the keys valid for
// whatever runs after them.
constexpr LONG kClasses[] = {71, 72, 73};
constexpr int  kObjects = 10000;

std::string path(const char* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

// Runs its body once per process through the static initializer. objectFixture calls it before
// touching a database, so the classes are known by the time records are created or found.
void registerOnce()
{
    static bool done = [] {
        QuorRegisterBaseClasses();
        RegisterLibraryPersistentClasses();
        tPersistentFundamental<LONG>::Register("PersistentLong");
        // The number given to the factory's record matches the number registered, here 71; the two
        // must be changed together. The info objects are created for what their constructors do,
        // and their pointers are not kept.
        new CQuorClassInfo(
            71, 1, "R1", []() -> CQuorPersist* { return new BenchRecord(71); }, nullptr, kQuorNullTag);
        new CQuorClassInfo(
            72, 71, "R2", []() -> CQuorPersist* { return new BenchRecord(72); }, nullptr, kQuorNullTag);
        new CQuorClassInfo(
            73, 1, "R3", []() -> CQuorPersist* { return new BenchRecord(73); }, nullptr, kQuorNullTag);
        // 64 shifted left by 20 is 67,108,864; the long long literal keeps the shift in 64 bits.
        gQuorMemBudget = 64LL << 20;
        return true;
    }();
    (void)done;
}

// The object database: kObjects records of three classes and three lists.
struct ObjectFixture {
    // Class and ID of each record in creation order, so entry i is the record whose a is i. List
    // elements are not entered here.
    std::vector<std::pair<LONG, QuorID>> ids;
    // IDs of the lists of 10, 1,000, 10,000 and 100 elements, in that order; listIndex depends on
    // it.
    QuorID                               lists[4] = {};
};

// Builds the file on the first call and answers the same fixture afterwards, so the cost of
// filling it falls outside the timed loops as long as callers ask for it before their loop.
const ObjectFixture& objectFixture()
{
    static ObjectFixture fixture = [] {
        registerOnce();
        ObjectFixture f;
        std::filesystem::remove(path("skyloom-persist-bench.db"));
        DatabaseCLASS db(path("skyloom-persist-bench.db"));
        (void)db.Open(path("skyloom-persist-bench.db"));
        // Declared after db and so destroyed before it, while the database object it points to
        // still exists.
        CQuorCurrentScope current(&db);
        for (int i = 0; i < kObjects; ++i) {
            // Classes rotate with i: record 0 is 71, 1 is 72, 2 is 73, 3 is 71 again. Of 10,000
            // records 3,334 are of class 71 and 3,333 of each other class.
            tPersistentRef<BenchRecord> r(new BenchRecord(kClasses[i % 3]));
            r->a = i;
            db.addObject(r.m_pObject);
            f.ids.emplace_back(r->getClassID(), r->getID());
        }
        const ULONG sizes[] = {10, 1000, 10000, 100};
        for (int l = 0; l < 4; ++l) {
            tPersistentRef<PersistentListCLASS> list(PersistentListCLASS::Create());
            db.addObject(list.m_pObject);
            for (ULONG k = 0; k < sizes[l]; ++k) {
                // Each element holds its own position, 0 to size - 1, which gives the walks a
                // known sum: 45 for the list of 10.
                tPersistentRef<tPersistentFundamental<LONG>> v(new tPersistentFundamental<LONG>(LONG(k)));
                db.addObject(v.m_pObject);
                list->GetStashList().Add(v.m_pObject);
            }
            f.lists[l] = list->getID();
        }
        (void)db.commit();
        db.close(FALSE);
        return f;
    }();
    return fixture;
}

// Opens the file that objectFixture wrote, so that function must have run first. The caller closes
// the database itself, after releasing the references it took from it.
std::unique_ptr<DatabaseCLASS> openFixture()
{
    auto db = std::make_unique<DatabaseCLASS>(path("skyloom-persist-bench.db"));
    db->open(kQuorAccessBoth, FALSE);
    return db;
}

void BM_ObjectDb_FindCold(benchmark::State& state)
{
    const ObjectFixture& f = objectFixture();
    // BM_Sqlite_FindCold uses the same seed over a key list of the same length, so both pick the
    // same sequence of records.
    std::mt19937         rng(1);
    for (auto _ : state) {
        // Opening the database and choosing the key are kept out of the time; the find on the
        // newly opened database is what counts.
        state.PauseTiming();
        auto db = openFixture();
        const auto& [cls, id] = f.ids[rng() % f.ids.size()];
        state.ResumeTiming();
        tPersistentRef<CQuorPersist> found(QuorFindObject(cls, id, db.get()));
        benchmark::DoNotOptimize(found.m_pObject);
        state.PauseTiming();
        // Released by hand because the reference would otherwise live to the end of the loop body,
        // past the close of its database.
        found.Release();
        db->close(FALSE);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ObjectDb_FindCold);

void BM_ObjectDb_FindWarm(benchmark::State& state)
{
    const ObjectFixture& f = objectFixture();
    auto                 db = openFixture();
    // Finds every record once before timing. Each reference is dropped at once, so whatever stays
    // loaded is held by the database and not by this loop.
    for (const auto& [cls, id] : f.ids) {
        tPersistentRef<CQuorPersist> warm(QuorFindObject(cls, id, db.get()));
    }
    std::mt19937 rng(2);
    for (auto _ : state) {
        const auto& [cls, id] = f.ids[rng() % f.ids.size()];
        tPersistentRef<CQuorPersist> found(QuorFindObject(cls, id, db.get()));
        benchmark::DoNotOptimize(found.m_pObject);
    }
    db->close(FALSE);
}
BENCHMARK(BM_ObjectDb_FindWarm);

// The fixture's list of that many elements.
int listIndex(int64_t size)
{
    // Any size other than the first three answers 3, the list of 100, so the benchmark's arguments
    // must stay within the four sizes of the fixture.
    return size == 10 ? 0 : size == 1000 ? 1
                        : size == 10000  ? 2
                                         : 3;
}

// Walks a list of range(0) elements range(1) times per iteration.
void BM_ObjectDb_ListWalk(benchmark::State& state)
{
    const ObjectFixture&                f = objectFixture();
    auto                                db = openFixture();
    // The list is found once, outside the timing; its elements are reached through the stash
    // iterator, which GoFirst puts back to the start for each round.
    tPersistentRef<PersistentListCLASS> list(static_cast<PersistentListCLASS*>(
        QuorFindObject(kPersistentListClass, f.lists[listIndex(state.range(0))], db.get())));
    auto&                               stash = list->GetStashList();
    (void)stash.CreateIterator();
    for (auto _ : state) {
        // The largest sum is that of the 10,000 list, 49,995,000, which fits 32 bits; 1,000 rounds
        // over the list of 100 give 4,950,000.
        LONG sum = 0;
        for (int64_t round = 0; round < state.range(1); ++round)
            for (stash.GoFirst(); stash.HaveCurr(); stash.GoNext())
                sum += static_cast<tPersistentFundamental<LONG>*>(stash.GetCurr())->Get();
        benchmark::DoNotOptimize(sum);
    }
    // Counts elements visited, not iterations: the arguments {100, 1000} make 100,000 items per
    // iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
    list.Release();
    db->close(FALSE);
}
BENCHMARK(BM_ObjectDb_ListWalk)->Args({10, 1})->Args({1000, 1})->Args({10000, 1})->Args({100, 1000});

// Finds of objects not loaded yet: each object once, in random order, on a
// database opened again (untimed) when all were found.
void BM_ObjectDb_FindUnloaded(benchmark::State& state)
{
    const ObjectFixture&     f = objectFixture();
    std::vector<std::size_t> order(f.ids.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::mt19937 rng(3);
    // A shuffled index list visits each record exactly once per pass; drawing at random would
    // repeat some and find them already loaded.
    std::shuffle(order.begin(), order.end(), rng);
    auto        db = openFixture();
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == order.size()) {
            state.PauseTiming();
            // The old database is closed before the file is opened again, since the assignment
            // below would create the new one while the old still existed.
            db->close(FALSE);
            db = openFixture();
            next = 0;
            state.ResumeTiming();
        }
        const auto& [cls, id] = f.ids[order[next++]];
        tPersistentRef<CQuorPersist> found(QuorFindObject(cls, id, db.get()));
        benchmark::DoNotOptimize(found.m_pObject);
    }
    db->close(FALSE);
}
BENCHMARK(BM_ObjectDb_FindUnloaded);

// Opening the database again and closing it, nothing found in between.
void BM_ObjectDb_Reopen(benchmark::State& state)
{
    (void)objectFixture();
    // Opening and closing are both timed here, unlike in BM_ObjectDb_FindCold, which pauses around
    // them.
    for (auto _ : state) {
        auto db = openFixture();
        benchmark::DoNotOptimize(db.get());
        db->close(FALSE);
    }
}
BENCHMARK(BM_ObjectDb_Reopen);

void BM_ObjectDb_Commit(benchmark::State& state)
{
    const ObjectFixture& f = objectFixture();
    auto                 db = openFixture();
    LONG                 round = 0;
    for (auto _ : state) {
        // Finding and changing the records is untimed, which leaves the commit alone in the
        // measurement.
        state.PauseTiming();
        ++round;
        for (LONG i = 0; i < state.range(0); ++i) {
            // The first range(0) records in creation order; 10,000 covers each record once, and a
            // larger argument would wrap around to the first.
            const auto& [cls, id] = f.ids[std::size_t(i) % f.ids.size()];
            tPersistentRef<BenchRecord> r(static_cast<BenchRecord*>(QuorFindObject(cls, id, db.get())));
            // round grows with each iteration, so b gets a value other than the one the previous
            // iteration stored. The cast holds because the fixture's ids name BenchRecord objects
            // only.
            r->b = round;
            r->setDirty(CQuorPersist::kChanged);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(db->commit());
    }
    db->close(FALSE);
}
BENCHMARK(BM_ObjectDb_Commit)->Arg(1)->Arg(100)->Arg(10000);

// SQLite: objects(class, id, a, b) keyed by (class, id); list entries
// (list, pos, class, id) keyed by (list, pos).
struct Sql {
    sqlite3* db = nullptr;
    explicit Sql(const std::string& file) { sqlite3_open(file.c_str(), &db); }
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so users
    // of this struct finalize theirs before it goes out of scope.
    ~Sql() { sqlite3_close(db); }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

// Writes the SQLite counterpart of objectFixture on the first call and answers the keys of its
// 10,000 records; the rows of list elements go into the same table but not into the answer.
const std::vector<std::pair<LONG, QuorID>>& sqlFixture()
{
    static std::vector<std::pair<LONG, QuorID>> ids = [] {
        std::vector<std::pair<LONG, QuorID>> out;
        std::filesystem::remove(path("skyloom-persist-bench.sqlite"));
        Sql s(path("skyloom-persist-bench.sqlite"));
        // Without a rowid the rows are stored in the primary key's own tree, so a find by class
        // and id needs one search and no second lookup.
        s.exec("CREATE TABLE objects(class INTEGER, id INTEGER, a INTEGER, b INTEGER, PRIMARY KEY(class, id)) "
               "WITHOUT ROWID;");
        s.exec("CREATE TABLE entries(list INTEGER, pos INTEGER, class INTEGER, id INTEGER, PRIMARY KEY(list, pos)) "
               "WITHOUT ROWID;");
        // One transaction around all the inserts; without it each insert would be committed by
        // itself.
        s.exec("BEGIN;");
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(s.db, "INSERT INTO objects VALUES(?,?,?,0);", -1, &ins, nullptr);
        // IDs run on across classes and lists: the records take 1 to 10,000, the list of 10 takes
        // 10,001 to 10,010, and the last element of the list of 100 gets 21,110.
        QuorID next = 1;
        for (int i = 0; i < kObjects; ++i) {
            const LONG cls = kClasses[i % 3];
            sqlite3_bind_int(ins, 1, cls);
            sqlite3_bind_int64(ins, 2, next);
            sqlite3_bind_int(ins, 3, i);
            sqlite3_step(ins);
            sqlite3_reset(ins);
            out.emplace_back(cls, next++);
        }
        sqlite3_stmt* entry = nullptr;
        sqlite3_prepare_v2(s.db, "INSERT INTO entries VALUES(?,?,35,?);", -1, &entry, nullptr);
        const int sizes[] = {10, 1000, 10000, 100};
        for (int l = 0; l < 4; ++l)
            for (int k = 0; k < sizes[l]; ++k) {
                // An element is a row of objects under class 35, the same number the entries
                // insert has in its text, so the pair read from entries finds it.
                sqlite3_bind_int(ins, 1, 35);
                sqlite3_bind_int64(ins, 2, next);
                sqlite3_bind_int(ins, 3, k);
                sqlite3_step(ins);
                sqlite3_reset(ins);
                // A list is keyed by its size, which lets the walk bind its range(0) argument
                // directly with no counterpart of listIndex.
                sqlite3_bind_int(entry, 1, sizes[l]);
                sqlite3_bind_int(entry, 2, k);
                // The ID moves on only here, after both rows of the element have been given the
                // same one.
                sqlite3_bind_int64(entry, 3, next++);
                sqlite3_step(entry);
                sqlite3_reset(entry);
            }
        sqlite3_finalize(entry);
        sqlite3_finalize(ins);
        s.exec("COMMIT;");
        return out;
    }();
    return ids;
}

// Runs a prepared SELECT whose first two parameters are class and id, and answers its first
// column, or -1 when no row matches; stored values of a start at 0, so -1 cannot be mistaken for
// one.
LONG sqlFind(sqlite3_stmt* find, LONG cls, QuorID id)
{
    sqlite3_bind_int(find, 1, cls);
    sqlite3_bind_int64(find, 2, id);
    LONG a = -1;
    if (sqlite3_step(find) == SQLITE_ROW)
        a = sqlite3_column_int(find, 0);
    // Only one row is stepped, so the statement is still active here; without the reset the next
    // call could not bind new values.
    sqlite3_reset(find);
    return a;
}

void BM_Sqlite_FindCold(benchmark::State& state)
{
    const auto&  ids = sqlFixture();
    std::mt19937 rng(1);
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Sql>(path("skyloom-persist-bench.sqlite"));
        const auto& [cls, id] = ids[rng() % ids.size()];
        state.ResumeTiming();
        sqlite3_stmt* find = nullptr;
        // Preparing is part of the timed find: sqlite3_open puts off reading the file, so the
        // schema is read here, on first use of the connection.
        sqlite3_prepare_v2(s->db, "SELECT a FROM objects WHERE class=? AND id=?;", -1, &find, nullptr);
        benchmark::DoNotOptimize(sqlFind(find, cls, id));
        // Finalized before the connection is dropped below, as closing requires.
        sqlite3_finalize(find);
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Sqlite_FindCold);

// A new connection made ready to find (its schema read) and closed.
void BM_Sqlite_Reopen(benchmark::State& state)
{
    (void)sqlFixture();
    for (auto _ : state) {
        Sql           s(path("skyloom-persist-bench.sqlite"));
        sqlite3_stmt* find = nullptr;
        // Nothing is stepped; preparing is enough to make the connection read the schema, which
        // opening alone does not do.
        sqlite3_prepare_v2(s.db, "SELECT a FROM objects WHERE class=? AND id=?;", -1, &find, nullptr);
        benchmark::DoNotOptimize(find);
        sqlite3_finalize(find);
    }
}
BENCHMARK(BM_Sqlite_Reopen);

void BM_Sqlite_FindWarm(benchmark::State& state)
{
    const auto&   ids = sqlFixture();
    Sql           s(path("skyloom-persist-bench.sqlite"));
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(s.db, "SELECT a FROM objects WHERE class=? AND id=?;", -1, &find, nullptr);
    // Reads each record once on this connection before timing, as BM_ObjectDb_FindWarm does, with
    // the statement already prepared.
    for (const auto& [cls, id] : ids)
        sqlFind(find, cls, id);
    std::mt19937 rng(2);
    for (auto _ : state) {
        const auto& [cls, id] = ids[rng() % ids.size()];
        benchmark::DoNotOptimize(sqlFind(find, cls, id));
    }
    sqlite3_finalize(find);
}
BENCHMARK(BM_Sqlite_FindWarm);

// The same schedule as BM_ObjectDb_FindUnloaded, on a new connection.
void BM_Sqlite_FindUnloaded(benchmark::State& state)
{
    const auto&              ids = sqlFixture();
    std::vector<std::size_t> order(ids.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::mt19937 rng(3);
    std::shuffle(order.begin(), order.end(), rng);
    const char*   sql = "SELECT a FROM objects WHERE class=? AND id=?;";
    auto          s = std::make_unique<Sql>(path("skyloom-persist-bench.sqlite"));
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(s->db, sql, -1, &find, nullptr);
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == order.size()) {
            state.PauseTiming();
            // The statement belongs to the old connection, so it is finalized before that
            // connection is replaced and prepared anew on the next one.
            sqlite3_finalize(find);
            s = std::make_unique<Sql>(path("skyloom-persist-bench.sqlite"));
            sqlite3_prepare_v2(s->db, sql, -1, &find, nullptr);
            next = 0;
            state.ResumeTiming();
        }
        const auto& [cls, id] = ids[order[next++]];
        benchmark::DoNotOptimize(sqlFind(find, cls, id));
    }
    sqlite3_finalize(find);
}
BENCHMARK(BM_Sqlite_FindUnloaded);

// Walks a list of range(0) entries range(1) times per iteration.
void BM_Sqlite_ListWalk(benchmark::State& state)
{
    sqlFixture();
    Sql           s(path("skyloom-persist-bench.sqlite"));
    sqlite3_stmt* walk = nullptr;
    // The key (list, pos) already holds the entries in walking order, so ORDER BY needs no
    // separate sort.
    sqlite3_prepare_v2(s.db, "SELECT class, id FROM entries WHERE list=? ORDER BY pos;", -1, &walk, nullptr);
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(s.db, "SELECT a FROM objects WHERE class=? AND id=?;", -1, &find, nullptr);
    for (auto _ : state) {
        LONG sum = 0;
        for (int64_t round = 0; round < state.range(1); ++round) {
            sqlite3_bind_int64(walk, 1, state.range(0));
            // Each entry gives a class and id that a second statement looks up, so an element
            // costs one step of the walk and one find. The two statements are separate, and
            // resetting find leaves the walk where it is.
            while (sqlite3_step(walk) == SQLITE_ROW)
                sum += sqlFind(find, sqlite3_column_int(walk, 0), QuorID(sqlite3_column_int64(walk, 1)));
            // Puts the walk back to its start so that the next round can bind and step it again.
            sqlite3_reset(walk);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
    sqlite3_finalize(find);
    sqlite3_finalize(walk);
}
BENCHMARK(BM_Sqlite_ListWalk)->Args({10, 1})->Args({1000, 1})->Args({10000, 1})->Args({100, 1000});

void BM_Sqlite_Commit(benchmark::State& state)
{
    const auto&   ids = sqlFixture();
    Sql           s(path("skyloom-persist-bench.sqlite"));
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(s.db, "UPDATE objects SET b=? WHERE class=? AND id=?;", -1, &update, nullptr);
    LONG round = 0;
    for (auto _ : state) {
        ++round;
        // The updates share one transaction, so an iteration commits once however many rows it
        // changes. Updates and commit are both inside the timing here.
        s.exec("BEGIN;");
        for (LONG i = 0; i < state.range(0); ++i) {
            // Picks the same positions as BM_ObjectDb_Commit, the first range(0) records in
            // creation order.
            const auto& [cls, id] = ids[std::size_t(i) % ids.size()];
            sqlite3_bind_int(update, 1, round);
            sqlite3_bind_int(update, 2, cls);
            sqlite3_bind_int64(update, 3, id);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        s.exec("COMMIT;");
    }
    sqlite3_finalize(update);
}
BENCHMARK(BM_Sqlite_Commit)->Arg(1)->Arg(100)->Arg(10000);

}  // namespace

}  // namespace persist_bench
