#include <filesystem>
#include <set>
#include <string>

#include "fuzz/ClassDirectoryWalk.h"
#include "lib/objectdb/QuorMemory.h"
#include "tests/persist/PersistTestSupport.h"

namespace fuzz_finds_test {

// The class-directory fuzz walk on each file it, or a crafted file of its
// kind, once crashed, hung or leaked on: every one ends in the corrupt-file
// error and leaves nothing in memory.
namespace {

using namespace ptest;

struct FuzzFind {
    const char* file;
    const char* what;
};

void PrintTo(const FuzzFind& f, std::ostream* os)
{
    *os << f.file;
}

const FuzzFind kFinds[] = {
    {"classdir-wrong-node-class.hdb", "descriptor 0 of a class entry names a record class (37) as its index node class"},
    {"classdir-subclass-zero.hdb", "a subclass list names class 0, which would walk the whole directory again"},
    {"classdir-subclass-repeats.hdb", "30 classes, each listed twice under the one before: 2^30 visits"},
    {"classdir-shared-nodes.hdb", "an ID index of 14 inner levels, each naming the next 32 times: 32^14 leaves"},
    {"classdir-index-class-zero.hdb", "descriptor 0 names class 0: the class iterator never ended"},
    {"classdir-close-keeps-roots.hdb", "a close that fails kept the free-list root it had cached"},
    {"part-count-beyond-tree.hdb", "a list whose stored count exceeds the entries of its tree"},
    {"list-root-without-root-flag.hdb", "a list's root node stored without its root flag"},
};

std::filesystem::path findsFolder()
{
    return std::filesystem::path(SKYLOOM_SOURCE_DIR) / "tests/persist/fixtures";
}

class ClassDirectoryFindTest : public ::testing::TestWithParam<FuzzFind> {};

TEST_P(ClassDirectoryFindTest, EndsInTheCorruptFileError)
{
    PersistEnv        env;
    const std::string copy = env.path("find.hdb");
    std::filesystem::copy_file(findsFolder() / GetParam().file, copy);
    const LLONG before = gQuorMemTotal;
    EXPECT_EQ(classdirwalk::walkFile(copy), kQuorErrNotDatabase) << GetParam().what;
    // Nothing read from the file stays in memory.
    EXPECT_EQ(gQuorMemTotal, before) << GetParam().what;
}

// A kept find without a row would never be replayed.
TEST(ClassDirectoryFinds, EveryKeptFileHasARow)
{
    std::set<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(findsFolder()))
        kept.insert(entry.path().filename().string());
    std::set<std::string> rows;
    for (const FuzzFind& f : kFinds)
        EXPECT_TRUE(rows.insert(f.file).second) << f.file << ": two rows";
    EXPECT_EQ(kept, rows);
}

INSTANTIATE_TEST_SUITE_P(Finds, ClassDirectoryFindTest, ::testing::ValuesIn(kFinds), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.file; *c != '.'; ++c)
        if (*c != '-')
            name += *c;
    return name;
});

}  // namespace

}  // namespace fuzz_finds_test
