/*
 * Checks how the preferences object moves values between the script's option array, its own fields
 * and the "Preferences" section of the store. The storing tests write through one EnginePrefCLASS,
 * or straight into the section, and then read with a new object or another ReadPrefFile, so that a
 * value which passes has been through the store. The registration state decides which way
 * RegisterPreferences copies: at start-up stored or given values go into the object, in play the
 * object's values go into the given array. The last two tests count file operations and references
 * instead of comparing stored values alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "host/Host.h"
#include "host/Registry.h"
#include "lib/platform/PlatformText.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/RecordingFileSystem.h"
#include "tests/support/TestSupport.h"

namespace {

const StrCLASS scSECTION("Preferences");

// The script's defaults of options 1 to 24.
std::array<LONG, EnginePrefCLASS::ulNUM_OPTIONS> ScriptDefaults()
{
    // The place in the list is the option number less one, so 'V' at index 8 is option 9. Letters
    // are kept as their character codes widened to LONG, which is why they can stand beside
    // volumes and switches.
    return {80, 70, 60, 90, 1, 'A', 'Y', 1, 'V', 1, 0, 1, 1, 0, 7, 'M', 1, 'E', 0, 1, 0, 1, 1, 0};
}

class EnginePrefTest : public ::testing::Test {
protected:
    // Made anew with the fixture for each test; the preference objects of one test share the store
    // behind it, which is how a second object finds what the first one wrote.
    platformtest::PlatformHost host;
};

TEST_F(EnginePrefTest, FirstRunTakesTheScriptsDefaultsAndTheSecondStartReadsThemBack)
{
    {
        // The block ends this object's life before the second start, so the object below can know
        // the values only from the store.
        EnginePrefCLASS pref;
        ASSERT_FALSE(pref.DoesPrefFileExist());
        pref.SetRegistrationState(EnginePrefCLASS::ulREG_STARTUP);
        auto values = ScriptDefaults();
        ASSERT_TRUE(pref.RegisterPreferences(values));
        EXPECT_TRUE(pref.DoesPrefFileExist());
        EXPECT_EQ(pref.GetInstallLevel(), 'M') << "not installed to the hard disk";
        EXPECT_EQ(pref.ReadLong(scSECTION, StrCLASS("Volume Dialog")), 80);
        EXPECT_EQ(pref.ReadLong(scSECTION, StrCLASS("Inventory")), 'V');
        EXPECT_EQ(pref.ReadLong(scSECTION, StrCLASS("Install Level")), 'M');
        EXPECT_EQ(pref.ReadLong(scSECTION, StrCLASS("High Quality Video")), 1);
        EXPECT_TRUE(pref.DoesEntryExist(scSECTION, StrCLASS("Game Save Name2")));
    }
    EnginePrefCLASS pref;
    pref.SetRegistrationState(EnginePrefCLASS::ulREG_STARTUP);
    // All zeros, unlike the script's defaults: if start-up took the given values over the stored
    // ones, the loop below would find 0 for option 1 instead of 80.
    std::array<LONG, EnginePrefCLASS::ulNUM_OPTIONS> other{};
    ASSERT_TRUE(pref.RegisterPreferences(other));
    const auto defaults = ScriptDefaults();
    // Options count from 1 and the array from 0, hence the i - 1.
    for (ULONG i = 1; i <= EnginePrefCLASS::ulNUM_OPTIONS; ++i)
        EXPECT_EQ(pref.GetOption(i), defaults[i - 1]) << "option " << i;
    EXPECT_EQ(pref.GetDialogVolume().Get(), 80);
    EXPECT_EQ(pref.GetActionSceneDifficulty(), 'E');
    EXPECT_EQ(pref.GetFlashlightBrightness(), 7);
    // Neither 10 nor 50 is among the registered values, so these two getters do not simply hand
    // back an option as it was passed in.
    EXPECT_EQ(pref.GetSubliminalTime(), 10u);
    EXPECT_EQ(pref.GetSubliminalLevel(), 50);

    // In play the script's variables receive the options.
    pref.SetRegistrationState(EnginePrefCLASS::ulREG_PLAYING);
    // Changed through the setter only, so the 33 can reach the array below only if
    // RegisterPreferences now copies outwards.
    pref.SetMusicVolume(VolumeCLASS(33));
    ASSERT_TRUE(pref.RegisterPreferences(other));
    EXPECT_EQ(other[EnginePrefCLASS::Opt_MusicVolume - 1], 33);
    EXPECT_EQ(other[EnginePrefCLASS::Opt_Inventory - 1], 'V');
}

TEST_F(EnginePrefTest, StoredValuesAreClampedAndCutToTheirFields)
{
    struct Case {
        const char* name;
        LONG        stored;
        ULONG       option;
        LONG        read;
    };
    // Volumes are held to 0 to 100. Letters and the brightness keep the low byte: 0x156 becomes
    // 0x56, which is 'V', and 0x1C8 becomes 0xC8, which read as a signed byte is 200 - 256 = -56.
    // Skip Intro keeps its full LONG.
    const Case cases[] = {
        {"Volume Music", 250, EnginePrefCLASS::Opt_MusicVolume, 100},
        {"Volume Music", -5, EnginePrefCLASS::Opt_MusicVolume, 0},
        {"Volume Game", 55, EnginePrefCLASS::Opt_GameVolume, 55},
        {"Inventory", 0x156, EnginePrefCLASS::Opt_Inventory, 'V'},
        {"Auto Set Depth", 0x7FFFFF41, EnginePrefCLASS::Opt_AutoSetDepth, 'A'},
        {"Flashlight Brightness", 0x1C8, EnginePrefCLASS::Opt_FlashlightBrightness, -56},
        {"Skip Intro", 12345, EnginePrefCLASS::Opt_SkipIntro, 12345},
    };
    for (const Case& c : cases) {
        EnginePrefCLASS pref;
        // Written straight into the section, past the setters, so that the limits are put to the
        // test in ReadPrefFile and GetOption.
        pref.WriteLong(scSECTION, StrCLASS(c.name), c.stored);
        ASSERT_TRUE(pref.ReadPrefFile());
        EXPECT_EQ(pref.GetOption(c.option), c.read) << c.name << " " << c.stored;
    }
    EnginePrefCLASS pref;
    // The same byte as 0x1C8 above leaves, 0xC8, but the brightness getter gives it unsigned: 200
    // here, where GetOption gives -56.
    pref.WriteLong(scSECTION, StrCLASS("Flashlight Brightness"), 200);
    ASSERT_TRUE(pref.ReadPrefFile());
    EXPECT_EQ(pref.GetFlashlightBrightness(), 200);
}

// Damaged or edited values read as none: a number stored as a text, and a
// previous-game slot outside the three names, which must not index them.
TEST_F(EnginePrefTest, CorruptValuesReadAsNone)
{
    EnginePrefCLASS pref;
    pref.WriteString(scSECTION, StrCLASS("Volume Dialog"), StrCLASS("loud"));
    pref.WriteString(scSECTION, StrCLASS("Game Save Name0"), StrCLASS("Cellar"));
    pref.WriteString(scSECTION, StrCLASS("Game Save Name1"), StrCLASS("Tower"));
    // 3 is the first slot past the three names; the others lie further out or below zero. The
    // stored names must stay readable whichever slot is bad.
    for (const LONG lSlot : {3, 7, -1, -3, 0x7FFFFFFF}) {
        pref.WriteLong(scSECTION, StrCLASS("Previous Game"), lSlot);
        ASSERT_TRUE(pref.ReadPrefFile());
        EXPECT_EQ(pref.GetDialogVolume().Get(), 0);
        EXPECT_EQ(pref.GetPreviousGame(), EnginePrefCLASS::lNO_PREVIOUS_GAME) << lSlot;
        EXPECT_TRUE(pref.GetPreviousGameName().IsEmpty()) << lSlot;
        EXPECT_EQ(qfToStd(pref.GetGameSaveName(1)), "Tower");
    }
    // A valid slot brings the name back, which shows that the bad slots before it left the three
    // names alone.
    pref.WriteLong(scSECTION, StrCLASS("Previous Game"), 1);
    ASSERT_TRUE(pref.ReadPrefFile());
    EXPECT_EQ(qfToStd(pref.GetPreviousGameName()), "Tower");

    // The slots just outside 0 to 2 on either side. Both are refused, and the previous game must
    // stay at slot 1.
    EXPECT_FALSE(pref.SetGameSaveName(3, StrCLASS("Attic")));
    EXPECT_FALSE(pref.SetGameSaveName(-1, StrCLASS("Attic")));
    EXPECT_TRUE(pref.GetGameSaveName(3).IsEmpty());
    EXPECT_EQ(qfToStd(pref.GetPreviousGameName()), "Tower") << "a refused slot changes nothing";
}

TEST_F(EnginePrefTest, SaveNamesAndTheInstallLevelRoundTrip)
{
    // Declared outside the block because the preferences are given its address: it has to outlive
    // the object that uses it.
    AssetVolumeCLASS volume;
    volume.SetInstalled(TRUE);
    {
        EnginePrefCLASS pref;
        // Has to come before ReadPrefFile, which finds no stored install level here and turns to
        // the volume for one.
        pref.SetAssetVolume(&volume);
        ASSERT_TRUE(pref.ReadPrefFile());
        EXPECT_EQ(pref.GetInstallLevel(), 'N') << "a missing install level comes from the asset volume";
        ASSERT_TRUE(pref.SetGameSaveName(0, StrCLASS("Zero")));
        ASSERT_TRUE(pref.SetGameSaveName(2, StrCLASS("Two")));
        // Slot 1 is set last on purpose: the slot set last becomes the previous game, so the later
        // check expects "One" and not "Two" from the highest slot.
        ASSERT_TRUE(pref.SetGameSaveName(1, StrCLASS("One")));
        pref.SetScaledAssets(1);
        pref.SetExeFullPath(StrCLASS("C:\\Game\\skyloom"));
        ASSERT_TRUE(pref.WritePrefFile());
        EXPECT_EQ(qfToStd(pref.ReadString(scSECTION, StrCLASS("Game Save Name2"))), "Two");
    }
    // This object gets no asset volume, so its 'N' must come from the stored install level.
    EnginePrefCLASS pref;
    ASSERT_TRUE(pref.ReadPrefFile());
    EXPECT_EQ(pref.GetInstallLevel(), 'N');
    EXPECT_EQ(qfToStd(pref.GetGameSaveName(0)), "Zero");
    EXPECT_EQ(qfToStd(pref.GetGameSaveName(2)), "Two");
    EXPECT_EQ(qfToStd(pref.GetPreviousGameName()), "One");
    EXPECT_EQ(pref.GetScaledAssets(), 1);
    EXPECT_EQ(qfToStd(pref.GetExeFullPath()), "C:\\Game\\skyloom");
}

// The preferences in a registry file: the first start writes the file
// once, and writing them at exit or at a save writes it once when a value
// changed and not at all otherwise.
TEST_F(EnginePrefTest, WritingThePreferencesWritesTheirFileOnceAndOnlyWhenAValueChanged)
{
    testsupport::TempDir store;
    auto                 files = std::make_unique<testsupport::RecordingFileSystem>();
    // Taken before the move, as the host owns the file system afterwards; the pointer is good for
    // as long as that file system stays installed.
    auto*                recorder = files.get();
    host::InstallFileSystem(std::move(files));
    host::InstallRegistry(std::make_unique<host::FileRegistry>(store.Path()));
    // Renames and syncs (of the file and of its folder) made by a step,
    // or "failed" when the step fails.
    auto writes = [recorder](const std::function<Boolean()>& step) {
        // Recording is on only while the step runs, and counting starts at the operations already
        // listed, so earlier steps do not add to the result.
        recorder->Record(true);
        const std::size_t first = recorder->Ops().size();
        const Boolean     ok = step();
        recorder->Record(false);
        int renames = 0, syncs = 0;
        for (std::size_t i = first; i < recorder->Ops().size(); ++i) {
            const auto kind = recorder->Ops()[i].kind;
            renames += kind == testsupport::FileOp::Kind::Rename ? 1 : 0;
            // File and folder syncs go into one sum, so a single write shows as 2 syncs. Only the
            // counts are compared, not the order in which the operations came.
            syncs += kind == testsupport::FileOp::Kind::Sync || kind == testsupport::FileOp::Kind::SyncFolder ? 1 : 0;
        }
        return ok ? std::to_string(renames) + " renames, " + std::to_string(syncs) + " syncs" : std::string("failed");
    };
    const std::string once = "1 renames, 2 syncs";
    const std::string none = "0 renames, 0 syncs";

    EnginePrefCLASS pref;
    auto            values = ScriptDefaults();
    const auto      startUp = [&values](EnginePrefCLASS& p) {
        p.SetRegistrationState(EnginePrefCLASS::ulREG_STARTUP);
        return p.RegisterPreferences(values);
    };
    const auto writeAll = [&pref] { return pref.WritePrefFile(); };
    EXPECT_EQ(writes([&] { return startUp(pref); }), once) << "the first start";
    pref.SetRegistrationState(EnginePrefCLASS::ulREG_PLAYING);
    EXPECT_EQ(writes(writeAll), none) << "an exit with nothing changed";
    // Two changed values, a volume and a save name, must still end in one write of the file.
    pref.SetMusicVolume(VolumeCLASS(33));
    ASSERT_TRUE(pref.SetGameSaveName(1, StrCLASS("Hall")));
    EXPECT_EQ(writes(writeAll), once) << "a save after changes";
    EXPECT_EQ(writes(writeAll), none) << "an exit after it";

    // A later start reads what was written.
    host::InstallRegistry(std::make_unique<host::FileRegistry>(store.Path()));
    // Starts on a new registry over the same folder, so its values come from the file and not from
    // what the first registry held in memory.
    EnginePrefCLASS again;
    EXPECT_EQ(writes([&] { return startUp(again); }), none) << "a later start";
    EXPECT_EQ(again.GetMusicVolume().Get(), 33);
    EXPECT_EQ(qfToStd(again.GetPreviousGameName()), "Hall");
}

TEST_F(EnginePrefTest, HoldsOneReferenceOfTheGleamsenseVariable)
{
    // Each variable starts with one reference, the test's own, which the release calls at the end
    // give back.
    SLVariableCLASS* pFirst = SLVariableCLASS::Create();
    SLVariableCLASS* pSecond = SLVariableCLASS::Create();
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
    {
        EnginePrefCLASS pref;
        pref.StoreGleamsenseVariable(1);  // none held: nothing happens
        pref.AttachGleamsenseVariable(pFirst);
        // Attaching the variable already held must not add a reference: the count is 2, one for
        // the test and one for the preferences.
        pref.AttachGleamsenseVariable(pFirst);
        EXPECT_EQ(pFirst->getRefCount(), 2);
        pref.StoreGleamsenseVariable(1);
        EXPECT_EQ(pFirst->GetLong(), 1);
        // Changing over releases the old variable and takes the new one, so the counts go from 2
        // and 1 to 1 and 2.
        pref.AttachGleamsenseVariable(pSecond);
        EXPECT_EQ(pFirst->getRefCount(), 1);
        EXPECT_EQ(pSecond->getRefCount(), 2);
        // Only the variable held now gets the value; the first one keeps its 1.
        pref.StoreGleamsenseVariable(0);
        EXPECT_EQ(pSecond->GetLong(), 0);
        EXPECT_EQ(pFirst->GetLong(), 1);
    }
    EXPECT_EQ(pSecond->getRefCount(), 1) << "released with the preferences";
    pFirst->release();
    pSecond->release();
}

}  // namespace
