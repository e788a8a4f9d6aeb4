/*
 * Tests how AssetVolumeCLASS turns an asset reference into a file on a game disc or in the game
 * folder, and how it asks the player for a disc. The fixture sets up drives, a current folder and
 * a library of error texts on a test host; the tests then write files, insert labelled discs and
 * compare the paths that come back. ScriptedPrompt takes the player's place and can insert the
 * disc while it is being asked. The asset directories are static in SLAssetRefCLASS, so they are
 * shared by all tests and cleared after each one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EngineTexts.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "lib/platform/PlatformText.h"
#include "tests/engine/AppStandIns.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/PeWriter.h"

namespace {

// The game folder is C:\Game (the current folder); D: and E: are CD-ROM
// drives; the error texts 17 and 19 come from a library written below the
// game folder.
// Appends a location entry as the stored data holds it: location number,
// path, start and end (entries in ascending order of their location).
void AddEntry(SLAssetRefCLASS& asset, ULONG ulLocation, const char* pszPath, ULONG ulStart, ULONG ulEnd)
{
    // The values are appended one by one, and only their order tells a location from a start or an
    // end, so these four calls must stay in this sequence.
    asset.AppendULongNumber(ulLocation);
    asset.AppendPath(StrCLASS(pszPath));
    asset.AppendULongNumber(ulStart);
    asset.AppendULongNumber(ulEnd);
}

class AssetVolumeTest : public ::testing::Test {
protected:
    AssetVolumeTest()
    {
        // Only E: has to be added; the tests insert discs into D: without such a call.
        host.Drives().AddCdDrive('E');
        std::filesystem::create_directories(host.C("Game"));
        // The volume takes its root from the current folder and keeps it, so this must be set
        // before a test asks a volume for a path.
        host.Drives().SetCurrentDir("C:\\Game");
        // Windows keeps string resources in blocks of 16, and block 2 holds the ids 16 to 31. Id
        // 17 therefore belongs in slot 1 and id 19 in slot 3.
        std::vector<std::string> texts(16);
        texts[ErrText_InsertDisc - 16] = "Please insert %s disc %u";
        texts[ErrText_InsertDiscAgain - 16] = "Still no %s disc %u";
        petest::Layout layout;
        const auto     bytes = petest::Build({{6, 2, petest::TextBlock(texts)}}, layout);
        // The size is passed along because the image contains zero bytes, at which a plain C
        // string would end.
        host.WriteC("Game/slE.dll", std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(errorTexts.Open(FileSpecCLASS("C:\\Game\\slE.dll")));
    }
    // Static state would otherwise carry "Movies\" and "Stills\" over into the next test.
    ~AssetVolumeTest() override { SLAssetRefCLASS::SetAssetDirectories(StrCLASS(), StrCLASS(), StrCLASS()); }

    std::filesystem::path Disc(const std::string& name)
    {
        const auto folder = host.dir.Path() / name;
        std::filesystem::create_directories(folder);
        return folder;
    }

    // Declared before errorTexts, so the host is still there when the text library is destroyed.
    platformtest::PlatformHost host;
    TextResourceCLASS          errorTexts;
};

TEST_F(AssetVolumeTest, InstallLevelComesFromTheMarkerFiles)
{
    struct Case {
        std::vector<const char*> markers;
        ULONG                    level;
    };
    // The strongest marker decides, whatever else is present: nav1.nmv gives 3, then navm.nmv 2,
    // then nav.nmv 1. Letter case does not matter, while nav1.txt and nav2.nmv count for nothing.
    const Case cases[] = {
        {{}, 0},
        {{"nav.nmv"}, 1},
        {{"navm.nmv", "nav.nmv"}, 2},
        {{"navm.nmv"}, 2},
        {{"nav1.nmv", "nav.nmv"}, 3},
        {{"NAV1.NMV"}, 3},
        {{"nav1.txt", "nav2.nmv"}, 0},
    };
    for (const Case& c : cases) {
        // Emptied for each case, or a nav1.nmv from an earlier one would keep the level at 3.
        std::filesystem::remove_all(host.C("Game"));
        std::filesystem::create_directories(host.C("Game"));
        for (const char* marker : c.markers)
            host.WriteC(std::string("Game/") + marker, "x");
        AssetVolumeCLASS volume;
        // A new volume starts at level 1, so the 0 expected in the first case can only come from
        // Init.
        EXPECT_EQ(volume.GetInstallLevel(), 1u);
        volume.Init();
        EXPECT_EQ(volume.GetInstallLevel(), c.level) << (c.markers.empty() ? "none" : c.markers[0]);
    }
}

TEST_F(AssetVolumeTest, PathsAndDiscLabels)
{
    AssetVolumeCLASS volume;
    EXPECT_EQ(qfToStd(volume.GetPath()), "C:\\Game\\");
    EXPECT_EQ(qfToStd(volume.GetRootPath()), "C:\\Game\\");
    host.Drives().SetCurrentDir("C:\\");
    EXPECT_EQ(qfToStd(volume.GetRootPath()), "C:\\Game\\") << "taken once";
    host::RegValue value{host::kRegString, std::string("C:\\Program Files")};
    host.Registry().SetValue(host::Hive::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
                             "ProgramFilesDir", value);
    // From here GetPath is built from the registry's program folder instead of the current folder.
    volume.SetInstalled(TRUE);
    EXPECT_EQ(qfToStd(volume.GetPath()), "C:\\Program Files\\SL\\Skyloom\\");
    EXPECT_EQ(qfToStd(AssetVolumeCLASS::MakeDiscLabel(3)), "SL3");

    AssetVolumeCLASS onDisc(AssetVolumeCLASS::Source_Disc);
    // The label is what ties a drive to a disc number: disc 2 is looked for as "SL2" and found in
    // E:, whose root comes back in lower case.
    ASSERT_TRUE(host.Drives().InsertDisc('E', Disc("disc2"), "SL2"));
    onDisc.SetDisc(2);
    EXPECT_EQ(qfToStd(onDisc.GetDiscLabel()), "SL2");
    EXPECT_EQ(qfToStd(onDisc.GetRootPath()), "e:\\");
    // The number is accepted although no such disc is inserted; only the root path shows that it
    // is absent.
    onDisc.SetDisc(5);
    EXPECT_EQ(onDisc.GetDisc(), 5u);
    EXPECT_TRUE(onDisc.GetRootPath().IsEmpty()) << "no drive holds disc 5";
}

// Which entry of the asset's locations names its copy in the game folder.
TEST_F(AssetVolumeTest, AltFileSpecChoosesTheFolderCopy)
{
    SLAssetRefCLASS::SetAssetDirectories(StrCLASS("Movies\\"), StrCLASS("Stills\\"), StrCLASS());
    struct Case {
        bool        copy0;
        bool        copy8;
        bool        level3;
        ULONG       folder;
        bool        withZero;
        bool        result;
        const char* path;
        ULONG       start;
        ULONG       end;
    };
    // Copy 0 wins when both copy flags are set. With neither flag, install level 3 takes location
    // 0, or location 1 if the asset has no 0. The folder value picks the subfolder: 0 is Movies, 1
    // is Stills, and 3 puts the file directly in the game folder.
    const Case cases[] = {
        {true, true, false, 0, true, true, "C:\\Game\\Movies\\zero.mov", 10, 11},
        {true, false, false, 1, true, true, "C:\\Game\\Stills\\zero.mov", 10, 11},
        {false, true, false, 0, true, true, "C:\\Game\\Movies\\eight.mov", 80, 81},
        {false, false, true, 0, true, true, "C:\\Game\\Movies\\zero.mov", 10, 11},
        {false, false, true, 0, false, true, "C:\\Game\\Movies\\one.mov", 1, 2},
        {false, false, true, 3, false, true, "C:\\Game\\one.mov", 1, 2},
        {false, false, false, 0, true, false, "", 99, 99},  // no location: times untouched
        {true, false, false, 0, false, false, "", 0, 0},    // the entry is missing
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(host.C("Game"));
        std::filesystem::create_directories(host.C("Game"));
        if (c.level3)
            host.WriteC("Game/nav1.nmv", "x");
        AssetVolumeCLASS volume;
        // Init reads the marker files, so nav1.nmv has to be written before this call.
        volume.Init();
        SLAssetRefCLASS asset;
        asset.SetFile(StrCLASS("main.mov"));
        // Location 0 must be added ahead of 1 and 8 to keep the entries in ascending order.
        if (c.withZero)
            AddEntry(asset, 0, "zero.mov", 10, 11);
        AddEntry(asset, 1, "one.mov", 1, 2);
        AddEntry(asset, 8, "eight.mov", 80, 81);
        asset.SetFolderCopy0(c.copy0);
        asset.SetFolderCopy8(c.copy8);
        asset.SetRuntimeValue2(c.folder);
        FileSpecCLASS fs("C:\\old.mov");
        // The preset 99 shows whether the call wrote the times: it survives when no location is
        // chosen, but becomes 0 when the chosen entry is missing.
        ULONG         ulStart = 99;
        ULONG         ulEnd = 99;
        EXPECT_EQ(volume.GetAssetFileSpecAlt(&asset, &fs, &ulStart, &ulEnd) != FALSE, c.result) << c.path;
        EXPECT_EQ(qfToStd(fs.GetFullPath()), c.path);
        EXPECT_EQ(ulStart, c.start) << c.path;
        EXPECT_EQ(ulEnd, c.end) << c.path;
    }
    AssetVolumeCLASS volume;
    FileSpecCLASS    fs;
    EXPECT_FALSE(volume.GetAssetFileSpecAlt(nullptr, &fs, nullptr, nullptr));
    EXPECT_FALSE(volume.AssetExistsAlt(nullptr));
}

TEST_F(AssetVolumeTest, AssetFilesOnTheDiscAndInTheGameFolder)
{
    SLAssetRefCLASS::SetAssetDirectories(StrCLASS("Movies\\"), StrCLASS(), StrCLASS());
    SLAssetRefCLASS asset;
    asset.SetFile(StrCLASS("main.mov"));
    AddEntry(asset, 0, "zero.mov", 5, 6);
    AddEntry(asset, 1, "one.mov", 1, 2);
    AddEntry(asset, 2, "two.mov", 3, 4);
    asset.SetFolderCopy0(TRUE);
    const auto disc = Disc("disc2");
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the disc goes in.
        std::ofstream(disc / "two.mov") << "x";
    }
    ASSERT_TRUE(host.Drives().InsertDisc('D', disc, "SL2"));
    AssetVolumeCLASS volume(AssetVolumeCLASS::Source_Disc);
    // The disc number selects the location entry: disc 2 leads to two.mov with the times 3 and 4.
    volume.SetDisc(2);
    FileSpecCLASS fs;
    ULONG         ulFirst = 0;
    ULONG         ulSecond = 0;
    ASSERT_TRUE(volume.GetAssetFileSpec(&asset, &fs, &ulFirst, &ulSecond));
    EXPECT_EQ(qfToStd(fs.GetFullPath()), "d:\\two.mov");
    EXPECT_EQ(ulFirst, 3u);
    EXPECT_EQ(ulSecond, 4u);
    EXPECT_TRUE(volume.AssetExists(&asset));
    // The path in the game folder can be worked out already, but zero.mov is not written there
    // until the next step.
    EXPECT_FALSE(volume.AssetExistsAlt(&asset));
    host.WriteC("Game/Movies/zero.mov", "x");
    EXPECT_TRUE(volume.AssetExistsAlt(&asset));
    volume.SetDisc(3);
    EXPECT_FALSE(volume.GetAssetFileSpec(&asset, &fs, &ulFirst, &ulSecond)) << "no entry for disc 3";
}

// A prompt that answers from a script and may insert the disc first.
class ScriptedPrompt final : public DiscPromptCLASS {
public:
    struct Answer {
        LONG lKind;
        bool insert;
    };
    LONG Ask(const StrCLASS& scText) override
    {
        texts.push_back(qfToStd(scText));
        // GetVolumeLabel fails for an empty drive, so true means that E: had no disc when the
        // question came. It is recorded before the script inserts anything.
        wrongDiscOut.push_back(!drives->GetVolumeLabel("E:\\", label));
        // The text was just added, so size() - 1 is the number of this question. A question beyond
        // the script makes at() throw instead of looping on.
        const Answer answer = script.at(texts.size() - 1);
        if (answer.insert)
            drives->InsertDisc('D', folder, "SL2");
        return answer.lKind;
    }

    std::vector<Answer>      script;
    std::vector<std::string> texts;
    std::vector<bool>        wrongDiscOut;
    host::Drives*            drives = nullptr;
    std::filesystem::path    folder;
    std::string              label;
};

TEST_F(AssetVolumeTest, RequestDiscWaitsFiveSecondsThenAsksAgain)
{
    AssetVolumeCLASS plain;
    EXPECT_EQ(plain.RequestDisc(2), AssetVolumeCLASS::ulDISC_READY) << "source 0 never asks";
    EXPECT_EQ(plain.GetDisc(), 2u);
    EXPECT_EQ(qfToStd(plain.GetDiscLabel()), "SL2");

    ScriptedPrompt prompt;
    prompt.drives = &host.Drives();
    prompt.folder = Disc("disc2");
    // The player first claims to be ready without inserting anything, so the volume waits in vain
    // and asks again. The second answer puts the disc in D: before it returns.
    prompt.script = {{static_cast<LONG>(AssetVolumeCLASS::ulDISC_READY), false}, {static_cast<LONG>(AssetVolumeCLASS::ulDISC_READY), true}};
    ASSERT_TRUE(host.Drives().InsertDisc('E', Disc("disc1"), "SL1"));
    AssetVolumeCLASS volume(AssetVolumeCLASS::Source_Disc);
    volume.SetErrorTexts(&errorTexts);
    volume.SetDiscPrompt(&prompt);
    const std::uint32_t ulStart = host.scoped.Clock().MultimediaMs();
    EXPECT_EQ(volume.RequestDisc(2), AssetVolumeCLASS::ulDISC_READY);
    ASSERT_EQ(prompt.texts.size(), 2u);
    EXPECT_EQ(prompt.texts[0], "Please insert Skyloom disc 2");
    EXPECT_EQ(prompt.texts[1], "Still no Skyloom disc 2");
    EXPECT_EQ(prompt.wrongDiscOut, std::vector<bool>({true, true})) << "the wrong game disc is taken out";
    // Only the first answer costs the full wait. The second finds the disc at once, so the total
    // stays within 500 ms of one waiting period.
    const std::uint32_t ulWaited = host.scoped.Clock().MultimediaMs() - ulStart;
    EXPECT_GE(ulWaited, AssetVolumeCLASS::ulDISC_WAIT_MS);
    EXPECT_LT(ulWaited, AssetVolumeCLASS::ulDISC_WAIT_MS + 500);
    EXPECT_EQ(volume.GetDisc(), 2u);
    EXPECT_EQ(qfToStd(volume.GetRootPath()), "d:\\");
    EXPECT_EQ(host::GetWindowing().GetCursor(), 0u) << "the wait cursor is gone";

    // The player may give up.
    ScriptedPrompt giveUp;
    giveUp.drives = &host.Drives();
    giveUp.script = {{static_cast<LONG>(AssetVolumeCLASS::ulDISC_QUIT), false}};
    volume.SetDiscPrompt(&giveUp);
    EXPECT_EQ(volume.RequestDisc(4), AssetVolumeCLASS::ulDISC_QUIT);
    // Giving up on disc 4 leaves the volume on disc 2, the last one it obtained.
    EXPECT_EQ(volume.GetDisc(), 2u);
}

// With no box pictures registered the game's own box cannot be shown: the
// host's message box asks instead, and when nobody answers Retry the request
// gives up rather than asking for ever.
TEST_F(AssetVolumeTest, RequestDiscWithoutABoxAsksThroughTheMessageBox)
{
    AssetVolumeCLASS volume(AssetVolumeCLASS::Source_Disc);
    volume.SetErrorTexts(&errorTexts);
    // The answers are used in order: Retry to the first box leads to a second box with the other
    // text, and Cancel there ends the request.
    host.scoped.Dialogs().ScriptAnswer(host::Box::IDRETRY);
    host.scoped.Dialogs().ScriptAnswer(host::Box::IDCANCEL);
    EXPECT_EQ(volume.RequestDisc(3), AssetVolumeCLASS::ulDISC_GIVE_UP);
    ASSERT_EQ(host.scoped.Dialogs().Requests().size(), 2u);
    EXPECT_EQ(host.scoped.Dialogs().Requests()[0].text, "Please insert Skyloom disc 3");
    EXPECT_EQ(host.scoped.Dialogs().Requests()[1].text, "Still no Skyloom disc 3");
    EXPECT_EQ(host.scoped.Dialogs().Requests()[0].style & host::Box::BUTTONS_MASK, host::Box::RETRYCANCEL);

    host.scoped.Dialogs().ClearRequests();
    // A box that fails counts as giving up at once, so there is one request and no second
    // question.
    host.scoped.Dialogs().ScriptAnswer(host::Box::FAILED);
    EXPECT_EQ(volume.RequestDisc(3), AssetVolumeCLASS::ulDISC_GIVE_UP);
    EXPECT_EQ(host.scoped.Dialogs().Requests().size(), 1u);
}

// The application's members find each other: the preferences ask the asset
// volume for the install level, and the asset volume answers disc requests.
TEST_F(AssetVolumeTest, TheApplicationWiresItsMembers)
{
    apptest::Log     log;
    SLEngineAppCLASS app(StrCLASS("Skyloom 4.0"));
    app.SetMemberFactory(std::make_unique<apptest::StandInFactory>(app.Context().KernelHost(), log));
    ASSERT_TRUE(app.CreateMembers());
    // Set on the asset volume but read back through the preferences, so the result depends on the
    // link between the two members.
    app.AssetVolume()->SetInstalled(TRUE);
    ASSERT_TRUE(app.GamePref()->ReadPrefFile());
    EXPECT_EQ(app.GamePref()->GetInstallLevel(), 'N');
    app.ReleaseMembers();
}

}  // namespace
