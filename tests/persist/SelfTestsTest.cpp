/*
 * Drives the Test() member of a range of core and persist classes through one parameterised
 * googletest body. A table row pairs a name with a function that builds its object, or hands the
 * type to RunStoredSelfTest, and returns the answer. The body first creates a database and opens a
 * scope on it, then calls the row's function, so the object under test is built with that scope in
 * place.
 */
#include "lib/core/DateCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/persist/DbIteratorCLASS.h"
#include "lib/persist/tDbListIterator.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/support/SelfTestTable.h"

namespace self_tests_test {

// Every class's own self-test, run with the recording assertion handler and
// a current database: a self-test passes when it answers TRUE and reports
// nothing. The rectangle, point and date tests run their stored round trip.
namespace {

using namespace ptest;

// Objects are built inside the functions, not in the table, because the table is initialised
// before a test has created a database. For the same reason the DbScopeCLASS row reads
// gQuorDatabase only when it is called.
const SelfTest kSelfTests[] = {
    {"DatabaseCLASS", [] { DatabaseCLASS db; return db.Test(); }},
    {"DbScopeCLASS", [] { DbScopeCLASS scope(gQuorDatabase); return scope.Test(); }},
    {"StashTestCLASS", [] { return RunStoredSelfTest<StashTestCLASS>(); }},
    {"BlobCLASS", [] { BlobCLASS blob; return blob.Test(); }},
    {"PersistentListCLASS", [] { return RunStoredSelfTest<PersistentListCLASS>(); }},
    {"PersistentLong", [] { return RunStoredSelfTest<tPersistentFundamental<LONG>>(); }},
    {"PersistentDouble", [] { return RunStoredSelfTest<tPersistentFundamental<DOUBLE>>(); }},
    {"PersistentChar", [] { return RunStoredSelfTest<tPersistentFundamental<CHAR>>(); }},
    {"PersistentShort", [] { return RunStoredSelfTest<tPersistentFundamental<SHORT>>(); }},
    {"tPersistentRef", [] { tPersistentRef<CQuorPersist> ref(nullptr); return ref.Test(); }},
    {"tStashList", [] { tStashList<CQuorPersist> list(nullptr, TRUE); return list.Test(); }},
    {"tDbListIterator", [] { tDbListIterator<CQuorPersist> it(nullptr); return it.Test(); }},
    {"DbIteratorCLASS", [] { DbIteratorCLASS it; return it.Test(); }},
    {"RectCLASS", [] { RectCLASS rc; return rc.Test(); }},
    {"PointCLASS", [] { PointCLASS pt; return pt.Test(); }},
    {"DateCLASS", [] { DateCLASS dt; return dt.Test(); }},
    {"StrCLASS", [] { StrCLASS str; return str.Test(); }},
    {"StrNullCLASS", [] { StrNullCLASS str; return str.Test(); }},
};

class PersistSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(PersistSelfTest, PassesWithoutReportsWithACurrentDatabase)
{
    // Declaration order matters: the scope is destroyed before the database it points to, and the
    // database before its environment.
    PersistEnv   env;
    auto         db = env.create("self.db");
    DbScopeCLASS scope(db.get());
    EXPECT_TRUE(GetParam().run());
    // Reached after a failed self-test too, because EXPECT_TRUE does not leave the body.
    db->close(FALSE);
}

INSTANTIATE_TEST_SUITE_P(Persist, PersistSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace

}  // namespace self_tests_test
