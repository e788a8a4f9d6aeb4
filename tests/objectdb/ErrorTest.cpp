#include "lib/objectdb/CQuorError.h"

#include <gtest/gtest.h>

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

}  // namespace
