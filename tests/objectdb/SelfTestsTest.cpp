#include <functional>

#include "objectdb/CQuorDeferredFree.h"
#include "objectdb/CQuorBlob.h"
#include "objectdb/CQuorClass.h"
#include "objectdb/CQuorIDIndex.h"
#include "objectdb/CQuorIDList.h"
#include "objectdb/CQuorLongIndex.h"
#include "objectdb/CQuorPartRef.h"
#include "objectdb/CQuorFileLocation.h"
#include "objectdb/CQuorFreeList.h"
#include "objectdb/CQuorInode.h"
#include "objectdb/QuorAppCLASS.h"
#include "tests/objectdb/DbTestSupport.h"

// Every class's own self-test, run with the recording assertion handler:
// a self-test passes when it answers TRUE and reports nothing.
namespace {

struct SelfTest {
    const char*           name;
    std::function<bool()> run;
};

template <class T>
bool runPersistent()
{
    T* object = new T();
    const bool ok = object->Test();
    object->release();
    return ok;
}

const SelfTest kSelfTests[] = {
    {"CQuorPersist", [] { return runPersistent<dbtest::TestRecord>(); }},
    {"CQuorBlob", [] { return runPersistent<CQuorBlob>(); }},
    {"CQuorFreeList", [] { return runPersistent<CQuorFreeList>(); }},
    {"CQuorInode", [] { return runPersistent<CQuorInode>(); }},
    {"CQuorFileLocation", [] { return runPersistent<CQuorFileLocation>(); }},
    {"CQuorDatabase", [] { CQuorDatabase db; return db.Test(); }},
    {"CQuorClass", [] { return runPersistent<CQuorClass>(); }},
    {"CQuorSubclass", [] { return runPersistent<CQuorSubclass>(); }},
    {"CQuorIDIndex", [] { return runPersistent<CQuorIDIndex>(); }},
    {"CQuorIDList", [] { return runPersistent<CQuorIDList>(); }},
    {"CQuorLongIndex", [] { return runPersistent<CQuorLongIndex>(); }},
    {"CQuorPartMgr", [] { return runPersistent<CQuorPartMgr>(); }},
    {"QuorAppCLASS", [] { QuorAppCLASS app; return app.Test(); }},
    {"CQuorDeferredFree", [] { CQuorDeferredFree task(nullptr, 0, 0); return task.Test(); }},
};

class ObjectDbSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(ObjectDbSelfTest, PassesWithoutReports)
{
    dbtest::DbEnv env;
    EXPECT_TRUE(GetParam().run());
}

INSTANTIATE_TEST_SUITE_P(ObjectDb, ObjectDbSelfTest, ::testing::ValuesIn(kSelfTests),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
