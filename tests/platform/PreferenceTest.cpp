/*
 * Writes typed preference values through PreferenceCLASS and checks both what it reads back and
 * what bytes it leaves in the registry. Values lie below Software in levels for company,
 * application and section. The parameterised tests run once for each root on a registry in memory,
 * which they also fill directly with data the class would not write itself. The last two tests
 * install a registry kept in files, to see values survive a restart and to see what happens when
 * nothing can be saved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "host/Registry.h"
#include "lib/containers/tLinkedList.h"
#include "lib/core/MathCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/PlatformText.h"
#include "lib/platform/PreferenceCLASS.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/TestSupport.h"

namespace {

const StrCLASS kSection("Preferences");
// This path must agree with kSection and with the default company and application names of
// PreferenceCLASS, because pref finds the key by those names while the raw checks use this text.
const char*    kKey = "Software\\Quillfeather Studios\\Skyloom\\Preferences";

// Returns the raw bytes, including a stored terminator. A missing entry is reported by its name
// and the test goes on.
std::string Stored(host::Registry& registry, host::Hive hive, const char* entry)
{
    host::RegValue value;
    EXPECT_TRUE(registry.QueryValue(hive, kKey, entry, value)) << entry;
    return value.data;
}

class PreferenceTest : public ::testing::TestWithParam<ULONG> {
protected:
    // Turns the root under test into the registry's own hive type, so a raw check looks in the
    // same place the class wrote to.
    host::Hive Hive() const
    {
        return GetParam() == PreferenceCLASS::Root_LocalMachine ? host::Hive::LocalMachine : host::Hive::CurrentUser;
    }
    // Members are built in the order of declaration and destroyed in reverse, so the host is in
    // place for as long as pref exists.
    platformtest::PlatformHost host;
    PreferenceCLASS            pref;
};

TEST_P(PreferenceTest, EveryTypedValueRoundTrips)
{
    const ULONG root = GetParam();
    // The loops overwrite one entry again and again, so a read that returned an earlier value
    // would be noticed. The values cover both ends of the range as well as zero and small numbers
    // of either sign.
    for (SHORT v : {SHORT{32767}, SHORT{-32767}, SHORT{0}, SHORT{10}, SHORT{-10}}) {
        pref.WriteShort(kSection, StrCLASS("Short"), v, root);
        EXPECT_EQ(pref.ReadShort(kSection, StrCLASS("Short"), root), v);
    }
    for (USHORT v : {USHORT{0}, USHORT{65535}, USHORT{10}}) {
        pref.WriteUShort(kSection, StrCLASS("UShort"), v, root);
        EXPECT_EQ(pref.ReadUShort(kSection, StrCLASS("UShort"), root), v);
    }
    for (LONG v : {LONG{2147483647}, LONG{-2147483647}, LONG{0}, LONG{10}, LONG{-10}}) {
        pref.WriteLong(kSection, StrCLASS("Long"), v, root);
        EXPECT_EQ(pref.ReadLong(kSection, StrCLASS("Long"), root), v);
    }
    for (ULONG v : {ULONG{0}, ULONG{4294967295u}, ULONG{10}}) {
        pref.WriteULong(kSection, StrCLASS("ULong"), v, root);
        EXPECT_EQ(pref.ReadULong(kSection, StrCLASS("ULong"), root), v);
    }
    pref.WriteString(kSection, StrCLASS("String"), StrCLASS("a string"), root);
    EXPECT_EQ(qfToStd(pref.ReadString(kSection, StrCLASS("String"), root)), "a string");
    pref.WriteRect(kSection, StrCLASS("Rect"), RectCLASS(10, 20, 50, 100), root);
    EXPECT_TRUE(pref.ReadRect(kSection, StrCLASS("Rect"), root) == RectCLASS(10, 20, 50, 100));
    // Doubles are stored as text with six decimals, so the comparison allows a tolerance and does
    // not ask for equal bits.
    for (DOUBLE d : {-93457.3456, 2349857.92347, 0.0}) {
        pref.WriteDouble(kSection, StrCLASS("Double"), d, root);
        EXPECT_TRUE(MathCLASS::Compare(pref.ReadDouble(kSection, StrCLASS("Double"), root), d, 1e-6)) << d;
    }
    tLinkedList<StrCLASS> list, back;
    list.InsertLast(StrCLASS("Text entry 1"));
    list.InsertLast(StrCLASS("Text entry 2"));
    pref.WriteStrList(kSection, StrCLASS("List"), list, root);
    pref.ReadStrList(kSection, StrCLASS("List"), back, root);
    ASSERT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(qfToStd(back.GetAt(1)), "Text entry 2");

    // The block starts with a zero and ends in high bytes, so code that treated it as text would
    // lose or change data.
    const BYTE block[12] = {0, 1, 2, 3, 4, 5, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};
    pref.WriteBinary(kSection, StrCLASS("Binary"), block, 12, root);
    EXPECT_EQ(pref.GetBinaryBytes(kSection, StrCLASS("Binary"), root), 12u);
    BYTE read[12] = {};
    EXPECT_TRUE(pref.ReadBinary(kSection, StrCLASS("Binary"), read, 12, root));
    // Both strings are built with an explicit length of 12; otherwise the leading zero would end
    // them and nothing would be compared.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read), 12), std::string(reinterpret_cast<const char*>(block), 12));
}

TEST_P(PreferenceTest, StoresTheExactEncodings)
{
    const ULONG root = GetParam();
    auto&       reg = host.Registry();
    pref.WriteShort(kSection, StrCLASS("Short"), -2, root);
    // A SHORT is widened with its sign to four bytes, lowest byte first, so -2 fills the upper
    // half with 0xFF. The USHORT below fills it with zeros.
    EXPECT_EQ(Stored(reg, Hive(), "Short"), std::string("\xFE\xFF\xFF\xFF", 4));
    pref.WriteUShort(kSection, StrCLASS("UShort"), 65534, root);
    EXPECT_EQ(Stored(reg, Hive(), "UShort"), std::string("\xFE\xFF\0\0", 4));
    pref.WriteDouble(kSection, StrCLASS("D1"), -93457.3456, root);
    // The text has 13 characters, and the terminator is stored with it, which makes 14 bytes.
    EXPECT_EQ(Stored(reg, Hive(), "D1"), std::string("-93457.345600\0", 14));
    pref.WriteDouble(kSection, StrCLASS("D2"), 2349857.92347, root);
    EXPECT_EQ(Stored(reg, Hive(), "D2"), std::string("2349857.923470\0", 15));
    pref.WriteDouble(kSection, StrCLASS("D3"), 0.001234, root);
    EXPECT_EQ(Stored(reg, Hive(), "D3"), std::string("0.001234\0", 9));
    pref.WriteRect(kSection, StrCLASS("Rect"), RectCLASS(10, 20, 50, 100), root);
    EXPECT_EQ(Stored(reg, Hive(), "Rect"), std::string("10 20 50 100\0", 13));
    pref.WriteRect(kSection, StrCLASS("Neg"), RectCLASS(-1, 0, -2147483647, 7), root);
    EXPECT_EQ(Stored(reg, Hive(), "Neg"), std::string("-1 0 -2147483647 7\0", 19));

    // Items are joined by the byte 0x7F with none at the end: six items need five separators, and
    // with two letters and the terminator that makes 8 bytes. The expected literal is split
    // because a and b would be read as part of the hex escape.
    tLinkedList<StrCLASS> list, back;
    for (const char* item : {"", "", "a", "", "b", ""})
        list.InsertLast(StrCLASS(item));
    pref.WriteStrList(kSection, StrCLASS("List"), list, root);
    EXPECT_EQ(Stored(reg, Hive(), "List"), std::string("\x7F\x7F"
                                                       "a\x7F\x7F"
                                                       "b\x7F\0",
                                                       8));
    pref.ReadStrList(kSection, StrCLASS("List"), back, root);
    ASSERT_EQ(back.GetCount(), 6u) << "leading empty items are kept";
    EXPECT_EQ(qfToStd(back.GetAt(2)), "a");
    EXPECT_EQ(qfToStd(back.GetAt(4)), "b");
    EXPECT_TRUE(back.GetAt(5).IsEmpty());
}

TEST_P(PreferenceTest, ReadsOddStoredDataSafely)
{
    const ULONG root = GetParam();
    auto&       reg = host.Registry();
    pref.WriteString(kSection, StrCLASS("Rect"), StrCLASS("1 2"), root);
    // Numbers missing at the end repeat the last one read, so "1 2" becomes 1, 2, 2, 2. A word
    // that is no number counts as 0, so "x 5" becomes 0, 5, 5, 5.
    EXPECT_TRUE(pref.ReadRect(kSection, StrCLASS("Rect"), root) == RectCLASS(1, 2, 2, 2));
    pref.WriteString(kSection, StrCLASS("Rect"), StrCLASS("x 5"), root);
    EXPECT_TRUE(pref.ReadRect(kSection, StrCLASS("Rect"), root) == RectCLASS(0, 5, 5, 5));
    pref.WriteString(kSection, StrCLASS("Double"), StrCLASS("not a number"), root);
    EXPECT_EQ(pref.ReadDouble(kSection, StrCLASS("Double"), root), 0.0);

    // Text stored without its terminator reads whole and terminated.
    ASSERT_TRUE(reg.SetValue(Hive(), kKey, "Raw", {host::kRegString, "no end"}));
    EXPECT_EQ(qfToStd(pref.ReadString(kSection, StrCLASS("Raw"), root)), "no end");
    // Longer than four bytes: the number reads as 0; shorter: its bytes.
    ASSERT_TRUE(reg.SetValue(Hive(), kKey, "Wide", {host::kRegBinary, "12345"}));
    EXPECT_EQ(pref.ReadLong(kSection, StrCLASS("Wide"), root), 0);
    ASSERT_TRUE(reg.SetValue(Hive(), kKey, "Narrow", {host::kRegBinary, std::string("\x34\x12", 2)}));
    // The bytes 0x34 0x12 fill the low end and the missing upper bytes count as zero, which gives
    // 0x1234.
    EXPECT_EQ(pref.ReadULong(kSection, StrCLASS("Narrow"), root), 0x1234u);

    BYTE buf[4] = {9, 9, 9, 9};
    EXPECT_FALSE(pref.ReadBinary(kSection, StrCLASS("Wide"), buf, 4, root)) << "larger than the buffer";
    // The five stored bytes do not fit into four, so nothing is copied and the buffer is cleared.
    EXPECT_EQ(buf[0], 0);
    // The buffer is filled with 9 again so that the next check can tell copied bytes from
    // untouched ones.
    buf[0] = buf[1] = buf[2] = buf[3] = 9;
    EXPECT_FALSE(pref.ReadBinary(kSection, StrCLASS("Narrow"), buf, 4, root)) << "shorter: copied, but FALSE";
    EXPECT_EQ(buf[0], 0x34);
    // Only the two stored bytes were copied and the rest of the buffer keeps its old content. TRUE
    // therefore needs a stored size equal to the requested one.
    EXPECT_EQ(buf[2], 9);
    EXPECT_FALSE(pref.ReadBinary(kSection, StrCLASS(""), buf, 4, root));
    EXPECT_FALSE(pref.ReadBinary(kSection, StrCLASS("Narrow"), nullptr, 4, root));
}

TEST_P(PreferenceTest, ReadsCreateNothingAndDeletesRemoveTheLevels)
{
    const ULONG root = GetParam();
    auto&       reg = host.Registry();
    // Nothing has been written yet, so the reads answer with zero and an empty string. The key
    // check below shows that asking did not create even the company level.
    EXPECT_EQ(pref.ReadLong(kSection, StrCLASS("x"), root), 0);
    EXPECT_EQ(qfToStd(pref.ReadString(kSection, StrCLASS("x"), root)), "");
    EXPECT_FALSE(pref.DoesEntryExist(kSection, StrCLASS("x"), root));
    EXPECT_FALSE(pref.Win32DoesCompanyExist(root));
    EXPECT_FALSE(reg.KeyExists(Hive(), "Software\\Quillfeather Studios"));
    EXPECT_FALSE(pref.DeleteEntry(kSection, StrCLASS("x"), root));
    EXPECT_FALSE(pref.DeleteSection(kSection, root));
    {
        // Deleting a missing company or preference file is run under ExpectAsserts, while a
        // missing entry or section above simply gives FALSE.
        testsupport::ExpectAsserts asserts;
        EXPECT_FALSE(pref.Win32DeleteCompany(root));
        EXPECT_FALSE(pref.DeletePrefFile(root));
    }

    pref.WriteLong(kSection, StrCLASS("x"), 5, root);
    // Zero bytes store no entry, but the section key is created on the way.
    pref.WriteBinary(StrCLASS("Other"), StrCLASS("b"), nullptr, 0, root);
    EXPECT_TRUE(pref.Win32DoesSectionExist(StrCLASS("Other"), root)) << "an empty write still makes the levels";
    EXPECT_FALSE(pref.DoesEntryExist(StrCLASS("Other"), StrCLASS("b"), root));
    EXPECT_TRUE(pref.DoesEntryExist(kSection, StrCLASS("x"), root));
    EXPECT_TRUE(pref.DeleteEntry(kSection, StrCLASS("x"), root));
    EXPECT_FALSE(pref.DoesEntryExist(kSection, StrCLASS("x"), root));
    EXPECT_TRUE(pref.DeleteSection(kSection, root));
    EXPECT_FALSE(pref.Win32DoesSectionExist(kSection, root));

    pref.WriteLong(StrCLASS("A"), StrCLASS("x"), 1, root);
    pref.WriteLong(StrCLASS("Longer name"), StrCLASS("x"), 1, root);
    // The extra keys lie two levels below section A. They make DeleteSection refuse, while
    // DeletePrefFile has to remove the whole tree, including the second section.
    ASSERT_TRUE(reg.CreateKey(Hive(), "Software\\Quillfeather Studios\\Skyloom\\A\\Deeper\\Deepest"));
    EXPECT_FALSE(pref.DeleteSection(StrCLASS("A"), root)) << "a section with sub-keys stays";
    EXPECT_TRUE(pref.DeletePrefFile(root));
    EXPECT_FALSE(pref.DoesPrefFileExist(root));
    // Removing the application level leaves the company level, which needs its own call.
    EXPECT_TRUE(pref.Win32DoesCompanyExist(root));
    EXPECT_TRUE(pref.Win32DeleteCompany(root));
    EXPECT_FALSE(pref.Win32DoesCompanyExist(root));

    BYTE buf[3] = {1, 1, 1};
    // A read of a missing entry clears the buffer, so a caller that ignores FALSE sees zeros and
    // not its old bytes.
    EXPECT_FALSE(pref.ReadBinary(StrCLASS("A"), StrCLASS("x"), buf, 3, root));
    EXPECT_EQ(buf[0] + buf[1] + buf[2], 0);
    EXPECT_EQ(pref.GetBinaryBytes(StrCLASS("A"), StrCLASS("x"), root), 0u);
    EXPECT_TRUE(pref.ReadRect(StrCLASS("A"), StrCLASS("x"), root) == RectCLASS(0, 0, 0, 0));
    tLinkedList<StrCLASS> list;
    // The old item shows that ReadStrList empties the list even when there is nothing to read.
    list.InsertLast(StrCLASS("stale"));
    pref.ReadStrList(StrCLASS("A"), StrCLASS("x"), list, root);
    EXPECT_EQ(list.GetCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothRoots, PreferenceTest,
                         ::testing::Values(ULONG{PreferenceCLASS::Root_CurrUser},
                                           ULONG{PreferenceCLASS::Root_LocalMachine}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ from each other.
                             return info.param == PreferenceCLASS::Root_CurrUser ? "CurrentUser" : "LocalMachine";
                         });

TEST(Preference, NamesDefaultCopyAndCompare)
{
    platformtest::PlatformHost host;
    PreferenceCLASS            pref;
    EXPECT_EQ(qfToStd(pref.GetCompanyName()), "Quillfeather Studios");
    EXPECT_EQ(qfToStd(pref.GetAppName()), "Skyloom");
    PreferenceCLASS copy(pref);
    EXPECT_TRUE(copy == pref);
    // Changing the copy must leave pref as it was, and a difference in either name alone makes the
    // two unequal.
    copy.SetAppName(StrCLASS("Other"));
    EXPECT_TRUE(copy != pref);
    copy = pref;
    copy.SetCompanyName(StrCLASS("Other"));
    EXPECT_TRUE(copy != pref);
    // Only the application name goes back to its default; the company name set before stays.
    copy.SetDefaultAppName();
    EXPECT_EQ(qfToStd(copy.GetAppName()), "Skyloom");
    // Any root but the local machine is the current user.
    pref.WriteLong(kSection, StrCLASS("x"), 3, 77);
    EXPECT_EQ(pref.ReadLong(kSection, StrCLASS("x"), PreferenceCLASS::Root_CurrUser), 3);
}

TEST(Preference, KeepsValuesInHiveFilesAcrossARestart)
{
    platformtest::PlatformHost host;
    testsupport::TempDir       store;
    // This replaces the registry in memory, so from here on host.Registry() is no longer the one
    // in use and the checks go through pref.
    host::InstallRegistry(std::make_unique<host::FileRegistry>(store.Path()));
    PreferenceCLASS pref(StrCLASS("Skyloom"));
    // The bytes 0xE9, 0x7F and 0x01 must come through the file format unchanged. No root is
    // passed, so the write and the later read rely on the same default.
    pref.WriteString(kSection, StrCLASS("Name"), StrCLASS("caf\xE9 \x7F\x01"));
    pref.WriteDouble(kSection, StrCLASS("Volume"), -93457.3456);
    // Nothing in this test stored the program folder, so the new registry has to bring that value
    // itself.
    EXPECT_EQ(qfToStd(FileSpecCLASS::GetProgramFilesSubDir(StrCLASS("Skyloom")).GetFullPath()),
              "C:\\Program Files\\SL\\Skyloom\\");

    // The second registry shares only the folder with the first, so the values read next must come
    // from its files, as after a restart.
    host::InstallRegistry(std::make_unique<host::FileRegistry>(store.Path()));
    EXPECT_EQ(qfToStd(pref.ReadString(kSection, StrCLASS("Name"))), "caf\xE9 \x7F\x01");
    // Reading the number as a string shows the stored text itself, with its six decimals.
    EXPECT_EQ(qfToStd(pref.ReadString(kSection, StrCLASS("Volume"))), "-93457.345600");
}

// A registry that cannot save is a fault of the machine, not of the
// program: the writes report no assertion (the registry tells the problem
// once), and every read answers as for a value never written.
TEST(Preference, WritesARegistryCannotSaveAreNoAssertions)
{
    platformtest::PlatformHost host;
    testsupport::TempDir       store;
    // A plain file takes the name the registry needs for its folder. The temporary stream closes
    // at the end of this statement, so the file is there before the registry starts.
    std::ofstream(store.Path() / "registry") << "a file where the folder goes";
    int told = 0;
    host::InstallRegistry(
        std::make_unique<host::FileRegistry>(store.Path() / "registry", [&told](const std::string&) { ++told; }));
    PreferenceCLASS pref(StrCLASS("Skyloom"));
    for (ULONG root : {ULONG{PreferenceCLASS::Root_CurrUser}, ULONG{PreferenceCLASS::Root_LocalMachine}}) {
        // Twenty numbers and one string for each of two roots make 42 failed writes, yet the
        // problem may be told only once.
        for (int i = 0; i < 20; ++i)
            pref.WriteLong(kSection, StrCLASS(("Entry" + std::to_string(i)).c_str()), i + 1, root);
        pref.WriteString(kSection, StrCLASS("Name"), StrCLASS("x"), root);
        // Entry3 was written as 4, so a 0 shows that the unsaved value was not kept in memory
        // either.
        EXPECT_EQ(pref.ReadLong(kSection, StrCLASS("Entry3"), root), 0);
        EXPECT_FALSE(pref.DoesPrefFileExist(root));
    }
    EXPECT_EQ(told, 1);
}

}  // namespace
