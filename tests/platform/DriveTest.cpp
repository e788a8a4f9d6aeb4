/*
 * Checks drive type and free space answers, and finding and ejecting CD-ROM discs by volume label,
 * on drives the test host simulates. The disc tests share a fixture that puts SL1 in D: and SL2 in
 * E:, and each test then starts from those two discs. Lookups go to the drives as they are at that
 * moment, so ejecting or inserting a disc changes the next answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/containers/tLinkedList.h"
#include "lib/platform/CdRomCLASS.h"
#include "lib/platform/DriveCLASS.h"
#include "lib/platform/PlatformText.h"
#include "tests/platform/PlatformHost.h"

namespace {

TEST(Drive, AnswersForEveryLetterWithoutFailing)
{
    platformtest::PlatformHost host;
    // Mixes the fixed drive C:, letters that are no fixed drive and characters that are no drive
    // letter at all. Everything except C must answer zero.
    for (char letter : std::string("ABCDEFGQ!1")) {
        DriveCLASS drive;
        drive.SetDriveLetter(letter);
        const bool isC = letter == 'C';
        EXPECT_EQ(drive.IsFixed(), isC) << letter;
        EXPECT_FALSE(drive.IsRamDisk()) << letter;
        if (!isC) {
            EXPECT_EQ(drive.GetFreeKBytes(), 0u) << letter;
            EXPECT_EQ(drive.GetTotalKBytes(), 0u) << letter;
            EXPECT_EQ(drive.GetPercentFree(), 0u) << letter;
        }
    }
    DriveCLASS c("c:\\");
    EXPECT_GT(c.GetTotalKBytes(), 0u);
    EXPECT_LE(c.GetFreeKBytes(), c.GetTotalKBytes());
    EXPECT_LE(c.GetPercentFree() + c.GetPercentUsed(), 100u);
    // Rounding down both percentages can lose one point, so a sum of 99 is accepted as well as
    // 100.
    EXPECT_GE(c.GetPercentFree() + c.GetPercentUsed(), 99u);
    host.Drives().MapDrive('R', host.C(""), host::DriveType::RamDisk);
    EXPECT_TRUE(DriveCLASS::IsRamDisk(StrCLASS("R:\\")));

    // Assertions are collected from here on. An empty drive must report exactly one and still
    // return FALSE.
    testsupport::ExpectAsserts asserts;
    DriveCLASS                 empty;
    EXPECT_FALSE(empty.IsFixed());
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reports()[0].expression, "!scRootPathName.IsNull() && !scRootPathName.IsEmpty()");
}

TEST(Drive, SpaceIsComputedInKilobytesAndHeldAt32Bits)
{
    // 1000 clusters of 8 sectors of 512 bytes are 4096000 bytes, or 4000 KB. Parts of a kilobyte
    // are dropped, so 1023 bytes give 0.
    EXPECT_EQ(DriveCLASS::KBytesOf(1000, 8, 512), 4000u);
    EXPECT_EQ(DriveCLASS::KBytesOf(1, 1, 1023), 0u);
    // The byte count is 2^35, which no longer fits in 32 bits, while the result of 2^25 KB does.
    // The multiplication therefore needs a wider type.
    EXPECT_EQ(DriveCLASS::KBytesOf(ULLONG{1} << 23, 8, 512), 33554432u);
    // 2^43 bytes are 2^33 KB, too many for 32 bits, so the result is held at the maximum instead
    // of wrapping to 0.
    EXPECT_EQ(DriveCLASS::KBytesOf(ULLONG{1} << 31, 8, 512), 0xFFFFFFFFu) << "8 TiB free";
    // Here the product of the three factors would overflow even 64 bits, and the result must still
    // be the maximum.
    EXPECT_EQ(DriveCLASS::KBytesOf(~ULLONG{0}, 0xFFFFFFFF, 0xFFFFFFFF), 0xFFFFFFFFu);
}

class CdRomTest : public ::testing::Test {
protected:
    CdRomTest()
    {
        // E: has to exist as a CD drive before a disc can go into it.
        host.Drives().AddCdDrive('E');
        disc1.Write("SL1.DAT", "1");
        disc2.Write("Data/x", "");
        host.Drives().InsertDisc('D', disc1.Path(), "SL1");
        host.Drives().InsertDisc('E', disc2.Path(), "SL2");
    }
    platformtest::PlatformHost host;
    testsupport::TempDir       disc1;
    testsupport::TempDir       disc2;
};

TEST_F(CdRomTest, FindsDiscsByLabel)
{
    // Labels are compared without regard to case, and the drive letter comes back in lower case.
    EXPECT_EQ(CdRomCLASS::GetCDDriveLetter(StrCLASS("sl1"), StrCLASS("")), 'd');
    EXPECT_EQ(CdRomCLASS::GetCDDriveLetter(StrCLASS("SL2"), StrCLASS("")), 'e');
    // The second argument names a file that must be on the disc as well; left empty it is not
    // checked. A matching label without the file gives 0.
    EXPECT_EQ(CdRomCLASS::GetCDDriveLetter(StrCLASS("SL1"), StrCLASS("sl1.dat")), 'd');
    EXPECT_EQ(CdRomCLASS::GetCDDriveLetter(StrCLASS("SL1"), StrCLASS("other.dat")), 0);
    EXPECT_EQ(CdRomCLASS::GetCDDriveLetter(StrCLASS(""), StrCLASS("")), 0);
    EXPECT_EQ(CdRomCLASS::GetCDDriveLetter(StrCLASS("MAIN"), StrCLASS("")), 0) << "C: is no CD-ROM drive";
    EXPECT_EQ(CdRomCLASS::GetNumCDsInserted(), 2u);
    EXPECT_TRUE(CdRomCLASS::IsAnyCDInserted());
    // Drives are numbered from A: as 0, so 3 is D:, 2 is C: and 7 is H:, which has no label to
    // give.
    EXPECT_EQ(qfToStd(CdRomCLASS::GetVolumeLabel(3)), "SL1");
    EXPECT_EQ(qfToStd(CdRomCLASS::GetVolumeLabel(2)), "MAIN");
    EXPECT_EQ(qfToStd(CdRomCLASS::GetVolumeLabel(7)), "");

    tLinkedList<StrCLASS> names;
    CdRomCLASS::GetCDVolumeNames(names);
    ASSERT_EQ(names.GetCount(), 2u);
    EXPECT_EQ(qfToStd(names.GetAtPos(names.GetFirstPos())), "SL1");

    CdRomCLASS missing("SL7");
    EXPECT_FALSE(missing.IsInserted());
    EXPECT_EQ(missing.GetDriveLetter(), 0);
    EXPECT_FALSE(missing.Eject());
    EXPECT_EQ(qfToStd(missing.GetVolumeName()), "SL7");
    // The same object finds its disc once the name is changed, so the earlier failure was not
    // remembered.
    missing.SetVolumeName(StrCLASS("SL2"));
    EXPECT_TRUE(missing.IsInserted());
}

TEST_F(CdRomTest, EjectsOneOtherOrAllDiscs)
{
    // The result tells whether a disc was ejected: TRUE while SL1 is in, FALSE on the second call
    // when only SL2 remains.
    EXPECT_TRUE(CdRomCLASS::EjectOtherCDs(StrCLASS("SL2"), StrCLASS("")));
    EXPECT_FALSE(CdRomCLASS::IsCDInserted(StrCLASS("SL1")));
    EXPECT_TRUE(CdRomCLASS::IsCDInserted(StrCLASS("SL2")));
    EXPECT_FALSE(CdRomCLASS::EjectOtherCDs(StrCLASS("SL2"), StrCLASS(""))) << "no other disc";

    CdRomCLASS sl2("sl2");
    EXPECT_TRUE(sl2.Eject());
    EXPECT_FALSE(CdRomCLASS::IsAnyCDInserted());
    EXPECT_FALSE(sl2.IsInserted());
    EXPECT_FALSE(CdRomCLASS::EjectAllCDs()) << "nothing to eject";

    // A disc swap: a new disc goes in, and all discs come out again.
    host.Drives().InsertDisc('E', disc1.Path(), "SL3");
    // The disc is found by the label given at insertion, although its contents are those of the
    // former SL1.
    EXPECT_EQ(CdRomCLASS::GetCDDriveLetter(StrCLASS("SL3"), StrCLASS("")), 'e');
    EXPECT_TRUE(CdRomCLASS::EjectAllCDs());
    EXPECT_EQ(CdRomCLASS::GetNumCDsInserted(), 0u);
}

}  // namespace
