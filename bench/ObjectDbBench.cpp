// The database file layer: creating and committing many records, reopening,
// and fetching records by file position from a cold and a warm file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lib/objectdb/CQuorBufferStream.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/objectdb/CQuorStream.h"
#include "bench/BenchRecord.h"

namespace {

// Times three uses of one database file in the temp directory: filling it, opening it again, and
// reading its records back by position. createDatabase registers the record class, writes the
// records and answers each one's mark; the fetch benchmarks pass those marks to fetchAll, which
// reads through the stream of an open database. The marks belong to the file just written, so each
// fetch benchmark creates its file before it opens it.
constexpr LONG kBenchClass = 61;
constexpr int  kObjects = 10000;

CQuorPersist* makeBenchRecord()
{
    return new BenchRecord(kBenchClass);
}

std::string benchPath()
{
    return (std::filesystem::temp_directory_path() / "skyloom-bench.hdb").string();
}

// Creates the database with kObjects records; answers their positions.
std::vector<ULONG> createDatabase()
{
    // Registration runs on the first call only, while the rest of the function runs again for each
    // timed iteration of BM_CreateAndCommit.
    static bool registered = [] {
        QuorRegisterBaseClasses();
        new CQuorClassInfo(kBenchClass, 1, "BenchRecord", makeBenchRecord, nullptr, kQuorNullTag);
        return true;
    }();
    (void)registered;
    // Starts from no file at all; remove answers false, without an error, when there is none.
    std::filesystem::remove(benchPath());
    std::vector<ULONG> marks;
    CQuorDatabase      db;
    db.setFilePath(benchPath());
    db.create();
    db.open(kQuorAccessBoth, TRUE);
    for (int i = 0; i < kObjects; ++i) {
        auto* r = new BenchRecord(kBenchClass);
        r->a = i;
        r->allocateFileSpace();
        r->commit(*db.getStream(), FALSE, FALSE, TRUE);
        // The mark is read before release, after which r may no longer be used.
        marks.push_back(r->getMark());
        r->release();
    }
    db.commit();
    db.close(FALSE);
    return marks;
}

void BM_CreateAndCommit(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(createDatabase());
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_CreateAndCommit)->Unit(benchmark::kMillisecond);

void BM_Reopen(benchmark::State& state)
{
    createDatabase();
    for (auto _ : state) {
        CQuorDatabase db;
        db.setFilePath(benchPath());
        benchmark::DoNotOptimize(db.open(kQuorAccessBoth, FALSE));
        db.close(TRUE);
    }
}
BENCHMARK(BM_Reopen);

// Sets each mark on an empty record and reads the record into it, then clears the mark before
// letting go.
void fetchAll(const std::vector<ULONG>& marks, CQuorDatabase& db)
{
    for (ULONG mark : marks) {
        auto* r = new BenchRecord(kBenchClass);
        r->setMark(mark);
        r->readObject(*db.getStream(), QuorCode("obj "));
        benchmark::DoNotOptimize(r->a);
        r->setMark(0);
        r->release();
    }
}

void BM_FetchByPositionCold(benchmark::State& state)
{
    const std::vector<ULONG> marks = createDatabase();
    for (auto _ : state) {
        CQuorDatabase db;
        db.setFilePath(benchPath());
        db.open(kQuorAccessRead, FALSE);
        gQuorDatabase = &db;
        // Resets the stream pool after each opening, so buffers filled by the previous iteration
        // do not serve this one.
        CQuorBufferStream::resetPool();
        fetchAll(marks, db);
        db.close(TRUE);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FetchByPositionCold)->Unit(benchmark::kMillisecond);

void BM_FetchByPositionWarm(benchmark::State& state)
{
    const std::vector<ULONG> marks = createDatabase();
    CQuorDatabase            db;
    db.setFilePath(benchPath());
    db.open(kQuorAccessRead, FALSE);
    gQuorDatabase = &db;
    // An untimed pass first, so the timed passes repeat reads already done on this open database.
    fetchAll(marks, db);
    for (auto _ : state)
        fetchAll(marks, db);
    state.SetItemsProcessed(state.iterations() * kObjects);
    db.close(TRUE);
}
BENCHMARK(BM_FetchByPositionWarm)->Unit(benchmark::kMillisecond);

}  // namespace
