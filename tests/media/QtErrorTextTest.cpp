/*
 * Checks the texts QtCLASS gives for error codes, both as returned by GetErrorText and as shown by
 * ShowError. The first test sweeps a range and counts codes whose text differs from the plain
 * numbered one; the others read the box that a simulated host recorded. ShowError answers FALSE
 * for an error and TRUE for code 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/Host.h"
#include "lib/media/QtCLASS.h"
#include "tests/support/TestSupport.h"

namespace {

// Codes outside this range have no text of their own.
constexpr LONG kLowestCode = -6000;
constexpr LONG kHighestCode = 12000;

TEST(QtErrorText, FiftyEightCodesHaveTextsOfTheirOwn)
{
    std::size_t named = 0;
    for (LONG lCode = kLowestCode; lCode <= kHighestCode; ++lCode) {
        // The numbered fallback is rebuilt for each code, so a code counts as named only when its
        // text differs from it. Code 0 is left out because it stands for no error.
        StrCLASS scFallback;
        scFallback.Format("QTS Error: %ld", lCode);
        if (lCode != 0 && QtCLASS::GetErrorText(lCode) != scFallback)
            ++named;
    }
    EXPECT_EQ(named, 58u);
}

TEST(QtErrorText, TextsShowInOneBoxWithTheirSpellingKept)
{
    const struct {
        LONG        lCode;
        const char* pszText;
    } aRows[] = {
        {-2048, "QTS Error: No movie found - check modem connection and/or server path"},
        {-2004, "QTS Error: cannot open a handler"},
        {402, "QTS Error: payment required"},
        {406, "QTS Error: Not acceptible"},
        {411, "QTS Error: Length Required"},
        {452, "QTS Error: Converence not found"},
        {454, "QTS Error: session not found"},
        {501, "QTS Error: not implemented"},
        {10060, "QTS Error: Unable to Connect to ISP"},
        {11001, "QTS Error: Server Not Found"},
    };
    for (const auto& row : aRows) {
        // A new host for each row starts with no requests, so Requests()[0] is the box of this
        // row.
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
    // Zero needs a host of its own, as the empty list proves that no box was asked for.
    testsupport::ScopedHost host;
    EXPECT_TRUE(QtCLASS::ShowError(0));
    EXPECT_TRUE(host.Dialogs().Requests().empty());
}

}  // namespace
