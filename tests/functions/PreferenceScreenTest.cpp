/*
 * Drives the preference script functions directly, without running scripts, and checks the stored
 * option, the script variable, the slider positions, the dialogs and the beep after each call.
 * Most tests share a fixture with an application that has its members but no running game; the
 * beep test starts a whole game, because it needs a movie that really loads. Slider positions and
 * the beep are kept per engine context apart from the stored preferences, so tests call
 * EngineIFacePref::Release to begin from a known state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/EngineTexts.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/functions/PreferenceFunctions.h"
#include "engine/screens/EngineIFacePref.h"
#include "engine/screens/EngineIFacePrefIDs.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "host/Dialogs.h"
#include "host/Drives.h"
#include "host/Host.h"
#include "host/movie/Movie.h"
#include "host/raster/DirectDraw.h"
#include "lib/display/MediaCLASS.h"
#include "lib/display/ScreenCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/PlatformText.h"
#include "lib/platform/TextResourceCLASS.h"
#include "tests/engine/GameSessionSupport.h"
#include "tests/present/WiredApp.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/MovieFixtures.h"
#include "tests/support/PeWriter.h"
#include "tests/support/TestSupport.h"

// The preference script functions and the preferences screen over a bare
// engine application: stepping and toggling, the sliders, the presets and
// the colour-depth warning on leaving the screen.
namespace {

using Pref = EnginePrefCLASS;
using Var = SLVariableCLASS;

// Member order matters here: the host is set up before the application, the context reference is
// bound to an application that already exists, and the world outlives the values and the variable
// taken from it.
class PreferenceScreenTest : public ::testing::Test {
protected:
    PreferenceScreenTest() : m_calling(SLActionCLASS::Create())
    {
        // The factory has to be in place before CreateMembers, and Prefs() can be used only after
        // that, since it dereferences the application's preferences.
        app.SetMemberFactory(std::make_unique<SLEngineMemberFactoryCLASS>(app, nullptr));
        EXPECT_TRUE(app.CreateMembers());
        EngineIFacePref::Release(app.Context());
        variable = values.AddVariable("option");
    }
    ~PreferenceScreenTest() override
    {
        // The screen's state goes first, while the application's context and members still exist.
        EngineIFacePref::Release(app.Context());
        variable.Release();
        app.ReleaseMembers();
    }
    Pref& Prefs() { return *app.GamePref(); }
    // The dialogs the world's host installed last.
    static host::HeadlessDialogs& Dialogs() { return dynamic_cast<host::HeadlessDialogs&>(host::GetDialogs()); }
    SLActionCLASS&                Calling() { return *m_calling.m_pObject; }

    testsupport::ScopedHost scoped;
    SLEngineAppCLASS        app{StrCLASS("Skyloom 4.0")};
    EngineContextCLASS&     context = app.Context();
    gdtest::GameWorld       world;
    gdtest::GameWorldValues values{world};
    tPersistentRef<Var>     variable;
    MessageListCLASS        list;

private:
    tPersistentRef<SLActionCLASS> m_calling;
};

using OptionFn = void (*)(Var*, EngineContextCLASS&, MessageListCLASS&, SLActionCLASS&);

// Each call steps or toggles the option from its stored value and writes
// the new value into the variable, as a character or a truth value.
TEST_F(PreferenceScreenTest, LetterOptionsStepThroughTheirListAndFlagsToggle)
{
    struct Case {
        const char* name;
        OptionFn    fn;
        ULONG       ulOption;
        LONG        lStart;
        // One character per call, each compared as a number. The option is set only once per case,
        // so every call continues from the value the previous one stored: from 'N' the depth goes
        // to 'A', 'L', 'H' and back to 'N'.
        std::string expected;  // the values after each of the calls
        BYTE        byType;
    };
    // A stored value outside an option's list enters the cycle at a fixed letter: depth 0 goes to
    // 'A', and inventory 'x' goes to 'V'. For flags any non-zero value counts as on, so captions
    // stored as 5 go to 0 first and then to 1.
    const Case cases[] = {
        {"depth", &PrefAutoDepthImpl, Pref::Opt_AutoSetDepth, 'N', "ALHN", Var::VType_Character},
        {"depth from 0", &PrefAutoDepthImpl, Pref::Opt_AutoSetDepth, 0, "ALH", Var::VType_Character},
        {"inventory", &PrefInventoryImpl, Pref::Opt_Inventory, 'H', "VHV", Var::VType_Character},
        {"inventory from x", &PrefInventoryImpl, Pref::Opt_Inventory, 'x', "VH", Var::VType_Character},
        {"resolution", &PrefAutoResImpl, Pref::Opt_AutoSetResolution, 'A', "YNA", Var::VType_Character},
        {"brightness", &PrefFlashBrghtImpl, Pref::Opt_FlashlightBrightness, 'M', "BDM", Var::VType_Character},
        {"beam", &PrefFlashBeamImpl, Pref::Opt_FlashlightBeam, 'S', "MW", Var::VType_Character},
        {"difficulty", &PrefActionDiffImpl, Pref::Opt_ActionSceneDifficulty, 'E', "SHE", Var::VType_Character},
        {"save on exit", &PrefSaveOnExitImpl, Pref::Opt_SaveGameOnExit, 'N', "AY", Var::VType_Character},
        {"3D sound", &Pref3DSoundImpl, Pref::Opt_3DSound, 0, "\1\0\1", Var::VType_Boolean},
        {"captions from 5", &PrefClosedCapImpl, Pref::Opt_ClosedCaptioning, 5, std::string("\0\1", 2),
         Var::VType_Boolean},
        {"skip clips", &PrefSkipVideoImpl, Pref::Opt_SkipClips, 1, std::string("\0", 1), Var::VType_Boolean},
        {"translucency", &PrefTranslucntImpl, Pref::Opt_Translucency, 0, "\1", Var::VType_Boolean},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs().SetOption(c.ulOption, c.lStart);
        for (char expected : c.expected) {
            c.fn(variable.m_pObject, app.Context(), list, Calling());
            EXPECT_EQ(Prefs().GetOption(c.ulOption), LONG(expected));
            EXPECT_EQ(variable->GetVariableType(), c.byType);
            EXPECT_EQ(variable->GetLong(), LONG(expected));
        }
        // Without a variable only the preference changes.
        const LONG lBefore = Prefs().GetOption(c.ulOption);
        // A null variable is allowed. Comparing for inequality is enough here, because a step or a
        // toggle always moves to a different value.
        c.fn(nullptr, app.Context(), list, Calling());
        EXPECT_NE(Prefs().GetOption(c.ulOption), lBefore);
    }
    // None of these calls posts a message; the option and the variable are written before the
    // function returns.
    EXPECT_EQ(list.GetCount(), 0u);
}

using VolumeFn = void (*)(Var*, ULONG, EngineContextCLASS&, MessageListCLASS&, SLActionCLASS&);

// A slider moves from the position of the stored volume (volume / 11) by
// the request and stores its position's volume (position * 11).
TEST_F(PreferenceScreenTest, VolumeSlidersStepJumpAndStoreElevenPerPosition)
{
    struct Case {
        const char* name;
        VolumeFn    fn;
        ULONG       ulOption;
        ULONG       ulSlider;
        LONG        lStart;
        // 0 steps down, 11 steps up, and 1 to 10 jump to the position one below the request, so
        // request 5 gives position 4 and volume 44.
        ULONG       ulRequest;
        LONG        lPosition;  // afterwards
        LONG        lVolume;
    };
    using EngineIFacePref::Slider_Dialog;
    // Positions run from 0 to 9 and both divisions drop the remainder. A volume of 100 is position
    // 9, stays there on a step up and is stored as 99; a volume of 10 is position 0, so a step up
    // gives 1 and 11, while a step down stays at 0. Request 12 does not move the slider, yet the
    // volume is still written back from its position: 70 is position 6 and becomes 66.
    const Case cases[] = {
        {"up at 100", &PrefDialogVolImpl, Pref::Opt_DialogVolume, Slider_Dialog, 100, 11, 9, 99},
        {"up at 10", &PrefDialogVolImpl, Pref::Opt_DialogVolume, Slider_Dialog, 10, 11, 1, 11},
        {"down at 10", &PrefMusicVolImpl, Pref::Opt_MusicVolume, EngineIFacePref::Slider_Music, 10, 0, 0, 0},
        {"down at 50", &PrefEffectVolImpl, Pref::Opt_EffectVolume, EngineIFacePref::Slider_Effect, 50, 0, 3, 33},
        {"jump 5", &PrefVolumeImpl, Pref::Opt_GameVolume, EngineIFacePref::Slider_Game, 22, 5, 4, 44},
        {"jump 10", &PrefVolumeImpl, Pref::Opt_GameVolume, EngineIFacePref::Slider_Game, 0, 10, 9, 99},
        {"request 12 does nothing", &PrefVolumeImpl, Pref::Opt_GameVolume, EngineIFacePref::Slider_Game, 70, 12, 6,
         66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases use the same slider, so the position left by the previous case is dropped
        // and the new one comes from the volume stored on the next line.
        EngineIFacePref::Release(app.Context());
        Prefs().SetOption(c.ulOption, c.lStart);
        c.fn(variable.m_pObject, c.ulRequest, app.Context(), list, Calling());
        EXPECT_EQ(EngineIFacePref::GetVolumePos(context, c.ulSlider), c.lPosition);
        EXPECT_EQ(Prefs().GetOption(c.ulOption), c.lVolume);
        EXPECT_EQ(variable->GetVariableType(), Var::VType_Integer);
        EXPECT_EQ(variable->GetLong(), c.lVolume);
    }
}

// "AudioInit" takes the sliders from the volumes; a later preset leaves the
// sliders where they are.
TEST_F(PreferenceScreenTest, AudioInitPlacesTheSlidersAndPresetsLeaveThem)
{
    Prefs().SetDialogVolume(VolumeCLASS(100));
    Prefs().SetMusicVolume(VolumeCLASS(10));
    Prefs().SetEffectVolume(VolumeCLASS(45));
    Prefs().SetGameVolume(VolumeCLASS(0));
    AudioInitImpl(app.Context(), list, Calling());
    // Each is the volume divided by 11 without remainder: 100 gives 9, 10 gives 0, 45 gives 4 and
    // 0 gives 0.
    const LONG alExpected[] = {9, 0, 4, 0};
    for (ULONG i = 0; i < EngineIFacePref::ulNUM_SLIDERS; ++i)
        EXPECT_EQ(EngineIFacePref::GetVolumePos(context, i), alExpected[i]) << i;
    // The quality preset stores a dialog volume of 80, which would be position 7, so a dialog
    // slider still at 9 shows that the preset did not move it.
    PrefDefaultsImpl('Q', app.Context(), list, Calling());
    for (ULONG i = 0; i < EngineIFacePref::ulNUM_SLIDERS; ++i)
        EXPECT_EQ(EngineIFacePref::GetVolumePos(context, i), alExpected[i]) << i;
}

// 'P' and 'Q' write their presets; any other character changes nothing.
TEST_F(PreferenceScreenTest, ThePresetsWriteTheirOptionsAndOtherCharactersNothing)
{
    struct Expect {
        ULONG ulOption;
        LONG  lValue;
    };
    // The last two rows are not written by this preset; they hold the values set up before the
    // call.
    const std::vector<Expect> performance = {
        {Pref::Opt_AutoSetDepth, 'L'},
        {Pref::Opt_ClosedCaptioning, 0},
        {Pref::Opt_SubliminalMessages, 0},
        {Pref::Opt_Transitions, 0},
        {Pref::Opt_Translucency, 0},
        {Pref::Opt_SmoothText, 0},
        {Pref::Opt_HighQualityVideo, 0},
        {Pref::Opt_LiveEnvironments, 0},
        {Pref::Opt_FlashlightBeam, 'S'},
        {Pref::Opt_MusicVolume, 0},
        {Pref::Opt_3DSound, 0},
        // untouched
        {Pref::Opt_DialogVolume, 55},
        {Pref::Opt_RolloverText, 1},
    };
    const std::vector<Expect> quality = {
        {Pref::Opt_3DSound, 1},
        {Pref::Opt_AutoSetDepth, 'H'},
        {Pref::Opt_AutoSetResolution, 'Y'},
        {Pref::Opt_FlashlightBeam, 'W'},
        {Pref::Opt_HighQualityVideo, 1},
        {Pref::Opt_LiveEnvironments, 1},
        {Pref::Opt_RolloverText, 1},
        {Pref::Opt_SmoothText, 1},
        {Pref::Opt_SubliminalMessages, 0},
        {Pref::Opt_Transitions, 1},
        {Pref::Opt_Translucency, 1},
        {Pref::Opt_DialogVolume, 80},
        {Pref::Opt_EffectVolume, 80},
        {Pref::Opt_MusicVolume, 40},
        {Pref::Opt_GameVolume, 70},
        // untouched
        {Pref::Opt_ClosedCaptioning, 1},
    };
    struct Case {
        CHAR                       chPreset;
        const std::vector<Expect>* pExpected;  // null: all as before
    };
    // The lower-case 'p' shows that the preset letter is case-sensitive.
    for (const Case& c : {Case{'P', &performance}, Case{'Q', &quality}, Case{'x', nullptr}, Case{'p', nullptr}}) {
        SCOPED_TRACE(c.chPreset);
        // Options are numbered from 1. Subliminal messages start at 1 because both presets clear
        // them, and nearly everything else starts at 0 so that the options the quality preset
        // turns on show a change.
        for (ULONG ulOption = 1; ulOption <= Pref::ulNUM_OPTIONS; ++ulOption)
            Prefs().SetOption(ulOption, ulOption == Pref::Opt_SubliminalMessages ? 1 : 0);
        // These three tell the presets apart from untouched options: 'P' keeps the dialog volume
        // of 55 while 'Q' makes it 80, and 'P' clears captions while 'Q' keeps them.
        Prefs().SetOption(Pref::Opt_DialogVolume, 55);
        Prefs().SetOption(Pref::Opt_RolloverText, 1);
        Prefs().SetOption(Pref::Opt_ClosedCaptioning, 1);
        // A snapshot of every option, so that an unknown letter is checked against all of them;
        // option n is at index n - 1.
        std::vector<LONG> before;
        for (ULONG ulOption = 1; ulOption <= Pref::ulNUM_OPTIONS; ++ulOption)
            before.push_back(Prefs().GetOption(ulOption));
        PrefDefaultsImpl(c.chPreset, app.Context(), list, Calling());
        if (c.pExpected == nullptr) {
            for (ULONG ulOption = 1; ulOption <= Pref::ulNUM_OPTIONS; ++ulOption)
                EXPECT_EQ(Prefs().GetOption(ulOption), before[ulOption - 1]) << ulOption;
            continue;
        }
        for (const Expect& e : *c.pExpected)
            EXPECT_EQ(Prefs().GetOption(e.ulOption), e.lValue) << e.ulOption;
    }
}

// Only the two placeholders are replaced; the text is never a pattern.
TEST(PreferenceScreen, TheDepthWarningReplacesExactlyTwoPlaceholders)
{
    struct Case {
        const char* pattern;
        const char* text;
    };
    // The second row has three %s: the first two become the name and the third stays, as do %d, %%
    // and %n, which a printf-style call would have interpreted. Patterns with one placeholder,
    // none or no text at all are accepted too.
    const Case cases[] = {
        {"Set %s to 32 bits, then restart %s.", "Set Skyloom to 32 bits, then restart Skyloom."},
        {"%d%% %s %n %s %s", "%d%% Skyloom %n Skyloom %s"},
        {"%s", "Skyloom"},
        {"No placeholder", "No placeholder"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qfToStd(EngineIFacePref::DepthWarningText(StrCLASS(c.pattern))), c.text) << c.pattern;
}

// Leaving the screen warns, with text 34, when the chosen depth is not the
// screen's; without text 34 nothing shows.
TEST_F(PreferenceScreenTest, LeavingTheScreenWarnsOnlyWhenTheDepthDiffers)
{
    testsupport::TempDir dir;
    auto                 drives = std::make_unique<host::Drives>();
    // Drive C is mapped to a temporary folder, so that C:\Game\slE.dll below opens the file
    // written there.
    drives->MapDrive('C', dir.Path() / "c", host::DriveType::Fixed, "MAIN");
    host::InstallDrives(std::move(drives));
    std::vector<std::string> texts(16);
    // String resources have type 6 and are stored in blocks of 16. Block 3 holds texts 32 to 47,
    // so text 34 is at index 2.
    texts[ErrText_PrefReturnToMenu - 32] = "Restart %s for the new depth; %s will ask.";
    petest::Layout layout;
    const auto     bytes = petest::Build({{6, 3, petest::TextBlock(texts)}}, layout);
    (void)dir.Write("c/Game/slE.dll", std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::vector<std::string> without(16);
    // This library has block 3 as well, but fills only text 33, so text 34 is found empty rather
    // than its whole block missing.
    without[1] = "another text";
    const auto other = petest::Build({{6, 3, petest::TextBlock(without)}}, layout);
    (void)dir.Write("c/Game/other.dll", std::string(reinterpret_cast<const char*>(other.data()), other.size()));

    host::raster::DisplayDevice&    display = host::raster::GetDisplayDevice();
    const host::raster::DisplayMode before = display.Current();
    struct Case {
        const char*   library;
        std::uint32_t bits;
        CHAR          chDepth;
        bool          warned;
    };
    // 'H' expects a 32-bit screen and 'L' a 16-bit one; 'N' and 'A' accept the screen as it is.
    // The last row would warn with the first library, so only the absent text keeps it quiet.
    const Case cases[] = {
        {"slE", 16, 'H', true},
        {"slE", 32, 'H', false},
        {"slE", 16, 'L', false},
        {"slE", 32, 'L', true},
        {"slE", 16, 'N', false},
        {"slE", 32, 'A', false},
        {"other", 16, 'H', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.library) + " " + std::to_string(c.bits) + " " + c.chDepth);
        ASSERT_TRUE(app.GameErrorText()->Open(FileSpecCLASS(StrCLASS("C:\\Game\\") + c.library + ".dll")));
        const host::raster::DisplayMode mode{640, 480, c.bits};
        // The earlier mode stays in the list so that it can be set again after the loop.
        display.SetModes({mode, before});
        ASSERT_TRUE(display.SetMode(mode));
        // The screen's remembered depth must be dropped after each mode change, or the comparison
        // could use the depth of the previous case.
        ScreenCLASS::ForgetBpp();
        Prefs().SetAutoSetDepth(c.chDepth);
        // Requests pile up in the headless dialogs, so they are cleared to count only those of
        // this case.
        Dialogs().ClearRequests();
        ReturnMainMenuImpl(app.Context(), list, Calling());
        // This has to stop the test on failure, because the text check below reads the first
        // request.
        ASSERT_EQ(Dialogs().Requests().size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(Dialogs().Requests()[0].text, "Restart Skyloom for the new depth; Skyloom will ask.");
        }
    }
    EXPECT_TRUE(display.SetMode(before));
    ScreenCLASS::ForgetBpp();
}

// "PrefInit" without a beep it can load reports it; the options screen
// then works without the beep.
TEST_F(PreferenceScreenTest, PrefInitReportsABeepItCannotLoad)
{
    // The case without an asset has to come first, since the asset added in the second pass stays
    // in the world.
    for (const bool bAsset : {false, true}) {
        SCOPED_TRACE(bAsset ? "a beep whose file is missing" : "no beep asset");
        if (bAsset) {
            // Reserving the ID just before adding makes the new asset take exactly the ID that
            // PrefInit looks up.
            world.ReserveID(kSLAssetRefClass, idPREF_BEEP_ASSET);
            tPersistentRef<SLAssetRefCLASS> beep(SLAssetRefCLASS::Create());
            beep->SetFile("missing.mov");
            ASSERT_EQ(world.Add(beep), idPREF_BEEP_ASSET);
        }
        // Created after the world is prepared, so that it collects only what is reported from here
        // on.
        testsupport::ExpectAsserts asserts;
        PrefInitImpl(app.Context(), list, Calling());
        ASSERT_GE(asserts.Count(), 1u);
        // The report is matched by its exact text, so rewording that assertion means changing this
        // string too.
        EXPECT_EQ(asserts.Reports().back().expression,
                  "EngineAssetRefCLASS::LoadFromFile(pARef,m_pqtPrefBeep,fsUnused,mtStart,mtEnd)");
        EXPECT_EQ(EngineIFacePref::GetBeep(app.Context()), nullptr);
        Prefs().Set3DSound(FALSE);
        Pref3DSoundImpl(variable.m_pObject, app.Context(), list, Calling());
        EXPECT_EQ(Prefs().Get3DSound(), TRUE);
    }
}

// A title whose preferences beep is a ten-frame movie.
class BeepTitle : public sessiontest::Title {
public:
    BeepTitle()
        : sessiontest::Title([](gdtest::GameWorld& world, SLViewCLASS&) {
              world.ReserveID(kSLAssetRefClass, idPREF_BEEP_ASSET);
              tPersistentRef<SLAssetRefCLASS> beep(SLAssetRefCLASS::Create());
              beep->SetFile("beep.mov");
              EXPECT_EQ(world.Add(beep), idPREF_BEEP_ASSET);
          })
    {
        std::filesystem::copy_file(testsupport::MovieFixture("frames10.mov"), installFolder / "beep.mov");
    }
};

// "PrefInit" loads the beep (letting an earlier one go), every preference
// change plays it again from its start, a preset letter other than P or Q
// leaves it alone, and "ReturnMainMenu" lets it go; without a beep the
// changes still work.
TEST(PreferenceBeep, EveryChangePlaysTheBeepFromItsStartBetweenPrefInitAndReturnMainMenu)
{
    WiredApp<BeepTitle> run;
    ASSERT_TRUE(run.bStarted);
    ASSERT_TRUE(run.NewGame());
    // Starts without a beep, so that the first change below exercises the silent path.
    EngineIFacePref::Release(run.app.Context());
    tPersistentRef<SLActionCLASS> calling(SLActionCLASS::Create());
    SLActionCLASS&                action = *calling.m_pObject;
    MessageListCLASS              list;
    EnginePrefCLASS&              prefs = *run.app.GamePref();

    // The running game may have movies of its own, so later checks compare with this count instead
    // of with fixed numbers.
    const std::size_t live = host::LiveMovies();
    prefs.Set3DSound(FALSE);
    Pref3DSoundImpl(nullptr, run.app.Context(), list, action);
    EXPECT_EQ(prefs.Get3DSound(), TRUE) << "the change works without a beep";
    PrefInitImpl(run.app.Context(), list, action);
    ASSERT_NE(EngineIFacePref::GetBeep(run.app.Context()), nullptr);
    EXPECT_EQ(host::LiveMovies(), live + 1);
    PrefInitImpl(run.app.Context(), list, action);
    EXPECT_EQ(host::LiveMovies(), live + 1) << "the earlier beep goes";
    // Fetched only after the second PrefInit, because that call released the movie loaded by the
    // first.
    MediaCLASS* pBeep = EngineIFacePref::GetBeep(run.app.Context());
    ASSERT_NE(pBeep, nullptr);
    // Loading alone must not start the beep.
    EXPECT_FALSE(pBeep->IsPlaying());

    const struct {
        const char*           name;
        std::function<void()> change;
        bool                  plays;
    } cases[] = {
        {"a flag", [&] { Pref3DSoundImpl(nullptr, run.app.Context(), list, action); }, true},
        {"a letter", [&] { PrefAutoDepthImpl(nullptr, run.app.Context(), list, action); }, true},
        {"a volume", [&] { PrefDialogVolImpl(nullptr, 4, run.app.Context(), list, action); }, true},
        {"the performance preset", [&] { PrefDefaultsImpl('P', run.app.Context(), list, action); }, true},
        {"the quality preset", [&] { PrefDefaultsImpl('Q', run.app.Context(), list, action); }, true},
        {"another preset letter", [&] { PrefDefaultsImpl('X', run.app.Context(), list, action); }, false},
    };
    // A time other than zero, so that a beep started again from 0 can be told from one left alone.
    const MediaTimeCLASS mtMiddle(pBeep->GetTimeScale(), pBeep->GetTimeScale() / 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with the beep stopped away from its start; otherwise the playing state
        // left by the previous case would hide a change that plays nothing.
        pBeep->Stop();
        pBeep->SetTime(mtMiddle);
        c.change();
        EXPECT_EQ(pBeep->IsPlaying() != FALSE, c.plays);
        EXPECT_EQ(pBeep->GetTime().GetValue(), c.plays ? 0u : mtMiddle.GetValue());
    }
    // Whatever the changes posted is delivered while the beep still exists.
    run.Deliver(list);

    ReturnMainMenuImpl(run.app.Context(), list, action);
    EXPECT_EQ(EngineIFacePref::GetBeep(run.app.Context()), nullptr);
    EXPECT_EQ(host::LiveMovies(), live);
    // Once the beep is gone, a change must work as it did before PrefInit.
    prefs.Set3DSound(FALSE);
    Pref3DSoundImpl(nullptr, run.app.Context(), list, action);
    EXPECT_EQ(prefs.Get3DSound(), TRUE);
    run.Deliver(list);
    EngineIFacePref::Release(run.app.Context());
}

}  // namespace
