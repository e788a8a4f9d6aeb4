#include <gtest/gtest.h>

#include <string>

#include "host/Host.h"
#include "lib/media/QtCLASS.h"
#include "tests/support/TestSupport.h"

namespace {

struct ErrorRow {
    LONG        lCode;
    const char* pszText;
};

// Every row of the table, as the player reads it.
const ErrorRow aRows[] = {
    {-5421, "QTS Error: Address busy"},
    {-5420, "QTS Error: Connection to server failed"},
    {-5408, "QTS Error: Timeout"},
    {-5407, "QTS Error: Unknown value"},
    {-5406, "QTS Error: Too much data"},
    {-5405, "QTS Error: Unsupported feature"},
    {-5404, "QTS Error: Unsupported rate"},
    {-5403, "QTS Error: Unsupported data"},
    {-5402, "QTS Error: Bad data"},
    {-5401, "QTS Error: Bad state"},
    {-5400, "QTS Error: Bad sector"},
    {-3285, "QTS Error: Lost connection"},
    {-2049, "QTS Error: Not enough data"},
    {-2048, "QTS Error: No movie found - check modem connection and/or server path"},
    {-2004, "QTS Error: cannot open a handler"},
    {-2003, "QTS Error: cannot locate a handler"},
    {-2002, "QTS Error: movie file corrupted"},
    {-2001, "QTS Error: problem with an image description"},
    {23, "QTS Error: Empty start time"},
    {400, "QTS Error: Bad request"},
    {401, "QTS Error: Unauthorized"},
    {402, "QTS Error: payment required"},
    {403, "QTS Error: Forbidden"},
    {404, "QTS Error: Specified movie not found on the server"},
    {405, "QTS Error: Method not allowed"},
    {406, "QTS Error: Not acceptible"},
    {407, "QTS Error: Proxy authentication required"},
    {408, "QTS Error: Request time-out"},
    {409, "QTS Error: Conflict"},
    {410, "QTS Error: Gone"},
    {411, "QTS Error: Length Required"},
    {412, "QTS Error: Precondition failed"},
    {413, "QTS Error: Request entity too large"},
    {414, "QTS Error: Request URL too large"},
    {415, "QTS Error: Unsupported Media Type"},
    {451, "QTS Error: Parameter not understood"},
    {452, "QTS Error: Converence not found"},
    {453, "QTS Error: Not enough bandwidth"},
    {454, "QTS Error: session not found"},
    {455, "QTS Error: Method not valid in this state"},
    {456, "QTS Error: Header field not valid for resource"},
    {457, "QTS Error: Invalid range"},
    {458, "QTS Error: Parameter is read only"},
    {459, "QTS Error: Aggregate operation not allowed"},
    {460, "QTS Error: Only aggregate operation allowed"},
    {461, "QTS Error: Unsupported transport"},
    {462, "QTS Error: Destination unreachable"},
    {500, "QTS Error: Internal server error"},
    {501, "QTS Error: not implemented"},
    {502, "QTS Error: Bad gateway"},
    {503, "QTS Error: Service unavailable"},
    {504, "QTS Error: Gateway timeout"},
    {505, "QTS Error: Version not supported"},
    {551, "QTS Error: Option not supported"},
    {10060, "QTS Error: Unable to Connect to ISP"},
    {10061, "QTS Error: Unable to Connect to Server"},
    {10065, "QTS Error: No route to host - check modem connection"},
    {11001, "QTS Error: Server Not Found"},
};

TEST(QtErrorText, EveryCodeShowsItsTextInOneBoxAndAnswersFalse)
{
    ASSERT_EQ(std::size(aRows), 58u);
    for (const ErrorRow& row : aRows) {
        testsupport::ScopedHost host;
        EXPECT_FALSE(QtCLASS::ShowError(row.lCode)) << row.lCode;
        ASSERT_EQ(host.Dialogs().Requests().size(), 1u) << row.lCode;
        EXPECT_EQ(host.Dialogs().Requests()[0].text, row.pszText) << row.lCode;
    }
}

TEST(QtErrorText, UnknownCodesShowTheirNumberAndZeroShowsNothing)
{
    const struct {
        LONG        lCode;
        const char* pszText;
    } aCases[] = {
        {-9999, "QTS Error: -9999"},
        {1, "QTS Error: 1"},
        {-2000, "QTS Error: -2000"},
    };
    for (const auto& c : aCases) {
        testsupport::ScopedHost host;
        EXPECT_FALSE(QtCLASS::ShowError(c.lCode));
        ASSERT_EQ(host.Dialogs().Requests().size(), 1u);
        EXPECT_EQ(host.Dialogs().Requests()[0].text, c.pszText);
    }
    testsupport::ScopedHost host;
    EXPECT_TRUE(QtCLASS::ShowError(0));
    EXPECT_TRUE(host.Dialogs().Requests().empty());
}

}  // namespace
