#include "lib/objectdb/CQuorError.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "host/ByteReader.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "tests/support/DbTestSupport.h"

// The raise functions: the code each raise carries and what it leaves in
// gQuorErrorCode.
namespace {

using dbtest::raisedCode;

TEST(ErrorTest, FailRaisesItsCodeAndNeverPassesAsSuccess)
{
    struct Case {
        SHORT code;
        SHORT raised;
    };
    const Case cases[] = {
        {kQuorErrMemory, kQuorErrMemory},
        {kQuorErrNoDescriptor, kQuorErrNoDescriptor},
        {noErr, -1},  // a raise without a code is still a failure
    };
    for (const Case& c : cases) {
        EXPECT_EQ(raisedCode([&] { QuorFail(c.code); }), c.raised) << c.code;
        EXPECT_EQ(gQuorErrorCode, c.raised) << c.code;
    }
}

// A corrupt file is reported in the one wording that every reader of
// outside data uses, with a negative value shown as read.
TEST(ErrorTest, CorruptionIsWordedLikeEveryOtherReader)
{
    std::string text;
    EXPECT_EQ(raisedCode([] { QuorCorrupt("header class count", 12, -1, "not negative"); }, &text),
              kQuorErrNotDatabase);
    EXPECT_EQ(text, "database: header class count -1 at offset 0xC: not negative");
    EXPECT_EQ(text, host::FormatError("database", "header class count", 12, -1, "not negative"));
    EXPECT_EQ(gQuorErrorCode, kQuorErrNotDatabase);
    EXPECT_EQ(gQuorErrorInfo, nullptr);
}

// A raise carries the file of the database in use, so that whoever catches
// it can name the file; with none in use, no file.
TEST(ErrorTest, ARaiseCarriesTheFileOfTheDatabaseInUse)
{
    dbtest::DbEnv env;
    auto          db = env.create("game.hdb");
    auto          fileOf = [](const std::function<void()>& raise) {
        try {
            raise();
        } catch (const CQuorError& error) {
            return error.file();
        }
        return std::string("nothing raised");
    };
    EXPECT_EQ(fileOf([&] {
                  CQuorCurrentScope current(db.get());
                  QuorCorrupt("record", 0, 0, "damaged");
              }),
              env.path("game.hdb"));
    EXPECT_EQ(fileOf([&] {
                  CQuorCurrentScope current(db.get());
                  QuorReraise(kQuorErrNotDatabase, "Record overruns its block!");
              }),
              env.path("game.hdb"));
    EXPECT_EQ(fileOf([] {
                  CQuorCurrentScope none(nullptr);
                  QuorFail(kQuorErrMemory);
              }),
              "");
    db->close(TRUE);
}

}  // namespace
