/*
 * Drives the global memory total and budget by hand and watches how often databases are asked to
 * purge, then runs the application's tasks and the class registry. The memory tests set
 * gQuorMemTotal just below a threshold, allocate a 12000-byte object and read the outcome from a
 * spy database. Because the total and the budget are globals, each must be put back: the fixture
 * restores the total, while tests that change the budget reset it themselves. The remaining tests
 * register classes under fixed ids and look them up again.
 */
#include "lib/objectdb/CQuorKeyType.h"
#include "lib/objectdb/CQuorTask.h"
#include "lib/objectdb/QuorAppCLASS.h"
#include "tests/support/DbTestSupport.h"

// The memory budget with its purge, the application's task list and the
// class registry.
namespace {

using dbtest::DbEnv;
using dbtest::raisedCode;

class Big final : public CQuorPersist {
public:
    // Pads the object to exactly 12000 bytes, so the sums in the tests below can be done by hand.
    BYTE payload[12000 - sizeof(CQuorPersist)] = {};
};
static_assert(sizeof(Big) == 12000);

// A database whose purge only counts and frees what the test says.
class PurgeSpy final : public CQuorDatabase {
public:
    // Answers TRUE only when the fixed amount in frees covers the request. With frees left at 0,
    // any positive request counts as a futile purge.
    Boolean purge(LLONG& bytes) override
    {
        ++calls;
        lastAsked = bytes;
        gQuorMemTotal -= frees;
        return frees >= bytes;
    }
    int   calls = 0;
    LLONG lastAsked = 0;
    LLONG frees = 0;
};

class MemoryTest : public ::testing::Test {
protected:
    // env is declared before saved and so is built first: the saved total already includes
    // whatever env allocated.
    MemoryTest() : saved(gQuorMemTotal) {}
    ~MemoryTest() override { gQuorMemTotal = saved; }

    DbEnv env;
    LLONG saved;
};

TEST_F(MemoryTest, CreateAndDeleteLeavesTheTotal)
{
    const LLONG before = gQuorMemTotal;
    for (int i = 0; i < 10000; ++i) {
        auto* r = new dbtest::TestRecord();
        // Compared in every round, so a release that failed to give back its bytes shows in the
        // next one.
        EXPECT_EQ(gQuorMemTotal, before + LLONG(sizeof(dbtest::TestRecord)));
        r->release();
    }
    EXPECT_EQ(gQuorMemTotal, before);
}

TEST_F(MemoryTest, AllocationAboveTheLimitPurgesFirst)
{
    PurgeSpy spy;
    gQuorMemTotal = 4160000;
    spy.frees = 70000;
    auto* big = new Big();
    EXPECT_EQ(spy.calls, 1);
    // The request is only the excess over the limit: 4172000 - 4168704 = 3296 bytes. The spy frees
    // 70000, so one call is enough.
    EXPECT_EQ(spy.lastAsked, 4160000 + 12000 - 4168704);
    delete big;
}

TEST_F(MemoryTest, FiveFutilePurgesOpenTheReserve)
{
    PurgeSpy spy;
    gQuorMemTotal = 4160000;
    auto* big = new Big();
    // The spy frees nothing, so the allocation asks five times and then succeeds anyway, because
    // 4172000 is still within the full budget.
    EXPECT_EQ(spy.calls, 5);
    delete big;
}

TEST_F(MemoryTest, SixFutilePurgesRaiseTwelve)
{
    PurgeSpy spy;
    gQuorMemTotal = kQuorDefaultBudget - 1000;
    // Here the object would pass the full budget itself by 11000 bytes, so a sixth purge is tried
    // and then the error is raised.
    EXPECT_EQ(raisedCode([] { delete new Big(); }), kQuorErrMemory);
    EXPECT_EQ(spy.calls, 6);
}

TEST_F(MemoryTest, ReservingBlobBytesPurgesAndRaises)
{
    PurgeSpy spy;
    gQuorMemTotal = kQuorDefaultBudget - 10;
    EXPECT_EQ(raisedCode([] { QuorReserveMemory(100); }), kQuorErrMemory);
    // Reserving raw bytes stops after five futile purges, one fewer than the object allocation
    // above.
    EXPECT_EQ(spy.calls, 5);
    spy.frees = 200000;
    gQuorMemTotal = kQuorDefaultBudget - 10;
    QuorReserveMemory(100);
    // The 200000 freed bytes come off the total before the 100 reserved ones are added.
    EXPECT_EQ(gQuorMemTotal, kQuorDefaultBudget - 10 - 200000 + 100);
}

TEST_F(MemoryTest, PurgeWithoutDatabasesAnswersFalse)
{
    EXPECT_FALSE(QuorPurgeMemory(100));
}

// A database whose commit is interrupted once by a purge of its own, as an
// allocation during the commit would cause.
class NestedPurge final : public CQuorDatabase {
public:
    // Runs a second purge on the same database while the first is still committing. The nested
    // flag ends the recursion, because the inner purge may come back here.
    Boolean commit(Boolean, Boolean, Boolean) override
    {
        if (nested)
            return FALSE;
        nested = TRUE;
        LLONG bytes = 0;
        (void)purge(bytes);
        // Read after the inner purge has returned. It must still be TRUE, since the outer purge is
        // not finished.
        purgingAfterInner = gQuorPurging;
        return FALSE;
    }
    Boolean nested = FALSE;
    Boolean purgingAfterInner = FALSE;
};

TEST_F(MemoryTest, APurgeInsideAPurgeCommitLeavesTheOuterOnePurging)
{
    NestedPurge db;
    db.setPurgeMode(kQuorPurgeCommit);
    LLONG bytes = 0;
    (void)db.purge(bytes);
    EXPECT_TRUE(db.nested);
    EXPECT_TRUE(db.purgingAfterInner);
    EXPECT_FALSE(gQuorPurging);
}

TEST_F(MemoryTest, BudgetIsASetting)
{
    PurgeSpy spy;
    gQuorMemBudget = 100000;
    // 90000 + 12000 passes the lowered budget of 100000, so one purge is needed where the default
    // budget would ask for none.
    gQuorMemTotal = 90000;
    spy.frees = 70000;
    delete new Big();
    EXPECT_EQ(spy.calls, 1);
    // The fixture restores only the total, so the budget has to be reset here or later tests would
    // run with 100000.
    gQuorMemBudget = kQuorDefaultBudget;
}

// A program that registers no application sets its budget before its first
// database (the benchmarks do): the layer that stands in for the
// application is made when the program starts, as an application is, so
// the first database made keeps the budget as set.
TEST(MemoryBudget, ABudgetSetBeforeTheFirstDatabaseStays)
{
    constexpr LLONG kBudget = 64LL << 20;
    gQuorMemBudget = kBudget;
    {
        CQuorDatabase db;
        EXPECT_EQ(gQuorMemBudget, kBudget);
        EXPECT_NE(QuorGetApp(), nullptr);
    }
    EXPECT_EQ(gQuorMemBudget, kBudget);
    gQuorMemBudget = kQuorDefaultBudget;
}

// Counts its runs in a variable of the caller, so the count can still be read once the application
// has dropped the task. The answer of run tells the application whether the task is finished.
class CountingTask final : public CQuorTask {
public:
    CountingTask(LONG kind, Boolean finish, int& runs) : m_kind(kind), m_finish(finish), m_runs(runs) {}
    LONG    getKind() override { return m_kind; }
    Boolean run(LONG message) override
    {
        EXPECT_EQ(message, 10);
        ++m_runs;
        return m_finish;
    }

private:
    LONG    m_kind;
    Boolean m_finish;
    int&    m_runs;
};

TEST(Tasks, RunTasksOfAKindAndRemoveFinishedOnes)
{
    QuorAppCLASS app;
    int          a = 0, b = 0, c = 0;
    app.addTask(new CountingTask(-5, TRUE, a));
    app.addTask(new CountingTask(0, TRUE, b));
    app.addTask(new CountingTask(-5, FALSE, c));
    // Runs the first and third task and skips the one of kind 0. Only the first answers TRUE, so
    // two remain.
    app.runTasks(-5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(app.getTaskCount(), 2);
    // Kind 0 runs every task left, not just those of kind 0: c goes to 2 although its own kind is
    // -5.
    app.runTasks(0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(app.getTaskCount(), 1);
    EXPECT_EQ(app.getFileKind(nullptr), 8u);
}

TEST(Registry, RegistrationsAndLookups)
{
    DbEnv env;
    new CQuorClassInfo(50, 1, "First", nullptr, nullptr, kQuorNullTag);
    // Registering id 50 again replaces the earlier entry, so the lookup below finds "Second".
    new CQuorClassInfo(50, 1, "Second", dbtest::makeTestRecord, nullptr, kQuorNullTag);
    CQuorClassInfo* info = CQuorClassInfo::getClassInfo(50);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fName, "Second");
    EXPECT_EQ(info->fIndexCount, 1);
    EXPECT_EQ(info->fIndexes[0].indexClassID, kQuorClassIDIndex);
    EXPECT_EQ(info->fIndexes[0].declaringClassID, 50);
    EXPECT_EQ(info->fIndexes[0].keyTag, QuorCode("ID  "));
    EXPECT_EQ(info->fIndexes[0].shareCount, 1);
    EXPECT_TRUE(info->isKindOf(1));
    EXPECT_EQ(CQuorClassInfo::getClassInfo(0), nullptr);
    EXPECT_EQ(CQuorClassInfo::getClassInfo(101), nullptr);
    EXPECT_EQ(CQuorClassInfo::findClassByName("CQuorPersist"), CQuorClassInfo::getClassInfo(1));
    EXPECT_EQ(CQuorClassInfo::findClassByName("cquorpersist"), nullptr);
    auto*           orphan = new CQuorClassInfo(51, 77, "Orphan", nullptr, nullptr, kQuorNullTag);
    // Parent 77 was never registered. Asking for it creates an entry named "Unknown" and registers
    // it under 77, so later lookups get that same object.
    CQuorClassInfo* unknown = orphan->getParent(0);
    EXPECT_EQ(unknown->fName, "Unknown");
    EXPECT_EQ(unknown->fClassID, 77);
    EXPECT_EQ(CQuorClassInfo::getClassInfo(77), unknown);
    EXPECT_EQ(CQuorKeyType::findKeyType(QuorCode("ul~g"))->fValue, -8);
    // Class 51 was registered without a maker function, so no object can be created; class 50 has
    // one.
    EXPECT_EQ(CQuorPersist::createObject(51), nullptr);
    CQuorPersist* made = CQuorPersist::createObject(50);
    ASSERT_NE(made, nullptr);
    made->release();
}

TEST(Registry, InheritedIndexesShareTheirDeclaringEntry)
{
    DbEnv env;
    auto* base = new CQuorClassInfo(52, 1, "Base", nullptr, nullptr, kQuorNullTag);
    auto* derived = new CQuorClassInfo(53, 52, "Derived", nullptr, nullptr, kQuorNullTag);
    // The derived class is registered before this call, so adding an index to the base must also
    // reach subclasses that already exist.
    base->addIndex(-7, QuorCode("long"), 52, TRUE);
    const int at = derived->findIndex(-7, QuorCode("long"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(derived->fIndexes[at].declaringClassID, 52);
    // Two classes now use the entry: the base that declares it and the derived one. Removing it
    // from the derived class takes the count back to 1 and leaves the base's index in place.
    EXPECT_EQ(base->fIndexes[base->findIndex(-7, QuorCode("long"))].shareCount, 2);
    derived->removeIndex(at);
    EXPECT_EQ(derived->findIndex(-7, QuorCode("long")), -1);
    EXPECT_EQ(base->fIndexes[base->findIndex(-7, QuorCode("long"))].shareCount, 1);
}

}  // namespace
