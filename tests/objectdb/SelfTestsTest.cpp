/*
 * Runs the self-test of each listed class as a separate test case. A table pairs a name with a
 * function that builds the object and answers whether its test passed. Stored classes go through
 * the RunStoredSelfTest helper, while the database, the application and the deferred free are
 * built in place.
 */
#include "lib/objectdb/CQuorDeferredFree.h"
#include "lib/objectdb/CQuorBlob.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorIDIndex.h"
#include "lib/objectdb/CQuorIDList.h"
#include "lib/objectdb/CQuorLongIndex.h"
#include "lib/objectdb/CQuorPartRef.h"
#include "lib/objectdb/CQuorFileLocation.h"
#include "lib/objectdb/CQuorFreeList.h"
#include "lib/objectdb/CQuorInode.h"
#include "lib/objectdb/QuorAppCLASS.h"
#include "tests/support/DbTestSupport.h"
#include "tests/support/SelfTestTable.h"

// Every class's own self-test, run with the recording assertion handler:
// a self-test passes when it answers TRUE and reports nothing.
namespace {

// CQuorPersist is exercised through TestRecord, a class derived from it. Names become part of the
// test names, so they must be unique and hold only letters, digits and underscores.
const SelfTest kSelfTests[] = {
    {"CQuorPersist", [] { return RunStoredSelfTest<dbtest::TestRecord>(); }},
    {"CQuorBlob", [] { return RunStoredSelfTest<CQuorBlob>(); }},
    {"CQuorFreeList", [] { return RunStoredSelfTest<CQuorFreeList>(); }},
    {"CQuorInode", [] { return RunStoredSelfTest<CQuorInode>(); }},
    {"CQuorFileLocation", [] { return RunStoredSelfTest<CQuorFileLocation>(); }},
    {"CQuorDatabase", [] { CQuorDatabase db; return db.Test(); }},
    {"CQuorClass", [] { return RunStoredSelfTest<CQuorClass>(); }},
    {"CQuorSubclass", [] { return RunStoredSelfTest<CQuorSubclass>(); }},
    {"CQuorIDIndex", [] { return RunStoredSelfTest<CQuorIDIndex>(); }},
    {"CQuorIDList", [] { return RunStoredSelfTest<CQuorIDList>(); }},
    {"CQuorLongIndex", [] { return RunStoredSelfTest<CQuorLongIndex>(); }},
    {"CQuorPartMgr", [] { return RunStoredSelfTest<CQuorPartMgr>(); }},
    {"QuorAppCLASS", [] { QuorAppCLASS app; return app.Test(); }},
    {"CQuorDeferredFree", [] { CQuorDeferredFree task(nullptr, 0, 0); return task.Test(); }},
};

class ObjectDbSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(ObjectDbSelfTest, PassesWithoutReports)
{
    // Must be built before run is called, because the functions create their objects only then,
    // inside this environment.
    dbtest::DbEnv env;
    EXPECT_TRUE(GetParam().run());
}

INSTANTIATE_TEST_SUITE_P(ObjectDb, ObjectDbSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
