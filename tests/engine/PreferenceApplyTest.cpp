#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineGameAppLinksCLASS.h"
#include "engine/app/EngineModules.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "host/Host.h"
#include "host/Registry.h"
#include "lib/display/MediaCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "tests/engine/AppStandIns.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/TestSupport.h"

// The Gleamsense and translucency options applied to the live elements and
// media through recording stand-ins of the presentation.
namespace {

using kerneltest::Log;
using kerneltest::RecordingElement;
using kerneltest::RecordingHost;

// An element that records its dimming instead of attaching an effect.
class DimmedElement final : public RecordingElement {
public:
    // The log is borrowed and must outlive the element. The base is initialised first, so the name
    // is passed on unmoved and is still whole when m_name copies it.
    DimmedElement(EngineContextCLASS& context, std::string name, LONG lKind, Log& log)
        : RecordingElement(context, name, lKind, log), m_name(name), m_log(log)
    {
    }
    // Writes the verb, the name and the red part of the colour, for example "dim icon 60". Nothing
    // is added to the list, so the message checks see only what the calling code queued itself.
    void SetDimmed(Boolean bDimmed, const RgbColorCLASS& rgb, MessageListCLASS& /*list*/) override
    {
        m_log.push_back((bDimmed ? "dim " : "undim ") + m_name + " " + std::to_string(rgb.GetRed()));
    }

private:
    std::string m_name;
    Log&        m_log;
};

// Answers the preference code from public flags, so a test can combine a failed creation, a
// missing list, a dimmed icon and an available hint freely. The flags are independent of each
// other and of the calls made: dimming an icon does not change what IsDimmedItem answers.
class RecordingIcons final : public GleamsenseIconsCLASS {
public:
    // The icon is made in the context (borrowed).
    RecordingIcons(EngineContextCLASS& context, Log& log) : m_context(context), m_log(log) {}
    // Gives null when canMake is off, which plays a failed creation. Otherwise the caller gets a
    // borrowed pointer, and a further call would destroy the icon made before.
    EngineElementCLASS* CreateGleamsenseIcon() override
    {
        if (!canMake)
            return nullptr;
        made = std::make_unique<DimmedElement>(m_context, "new", Kind_GSIcon, m_log);
        return made.get();
    }
    Boolean HasDimmedItems() override { return hasList; }
    Boolean IsDimmedItem(EngineElementCLASS& /*icon*/) override { return dimmed; }
    Boolean IsGleamsenseAvailable() override { return available; }

    bool                           canMake = true;
    bool                           hasList = true;
    bool                           dimmed = false;
    bool                           available = false;
    // Owns the created icon; tests also read it to learn whether one was made and to name it in
    // the messages.
    std::unique_ptr<DimmedElement> made;

private:
    EngineContextCLASS& m_context;
    Log&                m_log;
};

// A picture that keeps the last transparency it was given.
class TransparentMedia final : public MediaCLASS {
public:
    Boolean   Load(const FileSpecCLASS&) override { return TRUE; }
    void      Unload() override {}
    Boolean   IsLoaded() override { return TRUE; }
    MediaType GetMediaType() override { return MType_Image; }
    ULONG     GetKBytes() override { return 0; }
    // Counts the calls as well as keeping the value, since a repeated identical setting would not
    // show in the value alone.
    Boolean   SetTransparency(const TransparencyCLASS& trans) override
    {
        last = trans;
        ++sets;
        return TRUE;
    }

    TransparencyCLASS last;
    int               sets = 0;
};

class RecordingTranslucency final : public TranslucentMediaCLASS {
public:
    // Only a cursor found in the map gets a level written to trans: 128 when translucent, 255 when
    // not. For another cursor the answer is null and trans is left untouched.
    MediaCLASS* GetCursorMedia(EngineElementCLASS& cursor, Boolean bTranslucent, TransparencyCLASS& trans) override
    {
        auto it = cursors.find(&cursor);
        if (it == cursors.end())
            return nullptr;
        trans.LoadLevel(bTranslucent ? 128 : 255);
        return it->second;
    }
    MediaCLASS* GetTalkMedia() override { return talk; }
    MediaCLASS* GetHistoryMedia() override { return history; }

    // Both the keys and the pictures are borrowed from the test, which keeps them alive while this
    // object is in use.
    std::map<EngineElementCLASS*, MediaCLASS*> cursors;
    MediaCLASS*                                talk = nullptr;
    MediaCLASS*                                history = nullptr;
};

// The messages as "type target" ("11/0 target" for a draw message); the
// messages are deleted and the list emptied.
std::vector<std::string> Describe(MessageListCLASS& list, const std::map<EngineElementCLASS*, std::string>& names)
{
    std::vector<std::string> lines;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        MessageCLASS* pMsg = list.PeekAt(i);
        std::string   line = std::to_string(pMsg->GetType());
        // The word is added for a MessageType11CLASS only, so word 0 aimed at the icon reads "11/0
        // icon" while a type 1 message reads just "1 icon".
        if (auto* pDraw = dynamic_cast<MessageType11CLASS*>(pMsg))
            line += "/" + std::to_string(pDraw->GetWord());
        // An element missing from the map is written as "?", so a message to an unexpected target
        // fails the comparison instead of passing unnoticed.
        auto it = names.find(pMsg->GetTarget());
        lines.push_back(line + " " + (it != names.end() ? it->second : std::string("?")));
        delete pMsg;
    }
    (void)list.DeleteAll();
    return lines;
}

// Each test gets a new set of these members, but the cases looped over inside one test share them.
// The host comes first so that it is there before the kernel and the preferences are built and
// goes after them.
class PreferenceApply : public ::testing::Test {
protected:
    platformtest::PlatformHost host;
    RecordingHost              kernel;
    EnginePrefCLASS            pref;
    Log                        log;
};

TEST_F(PreferenceApply, GleamsenseShowsDimsOrTakesAwayTheIcon)
{
    struct Case {
        const char*              name;
        bool                     on;
        bool                     iconLive;
        bool                     canMake;
        bool                     hasList;
        bool                     dimmed;
        bool                     available;
        std::vector<std::string> messages;
        Log                      dimming;
    };
    // With the option on, a live icon and a list, the dimming changes just when dimmed and
    // available are equal: both true undims, both false dims, and a mixed pair is already right.
    // The order of the messages counts too: in the first row each element gets its draw message
    // before its type 1 message, and the icon comes before the action icons.
    const Case cases[] = {
        {"off takes the icon and the action icons away", false, true, true, true, false, false, {"11/0 icon", "1 icon", "11/0 action1", "1 action1", "11/0 action2", "1 action2"}, {}},
        {"off without an icon takes the action icons away", false, false, true, true, false, false, {"11/0 action1", "1 action1", "11/0 action2", "1 action2"}, {}},
        {"on makes a missing icon, dimmed without a hint", true, false, true, true, false, false, {"0 new"}, {"dim new 60"}},
        {"on undims the dimmed icon when a hint is there", true, true, true, true, true, true, {}, {"undim icon 60"}},
        {"on keeps a shown icon with a hint", true, true, true, true, false, true, {}, {}},
        {"on keeps a dimmed icon without a hint", true, true, true, true, true, false, {}, {}},
        {"on dims the shown icon without a hint", true, true, true, true, false, false, {}, {"dim icon 60"}},
        {"no dimmed list: the icon is left as it is", true, true, true, false, false, false, {}, {}},
        {"an icon that cannot be made stops", true, false, false, true, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared ahead of the icons that refer to it, and local to the pass so that no row sees
        // the dimming of an earlier one.
        Log                                        dimming;
        RecordingIcons                             icons(kernel.ctx, dimming);
        DimmedElement                              icon(kernel.ctx, "icon", Kind_GSIcon, dimming);
        RecordingElement                           action1(kernel.ctx, "action1", Kind_ActionIcon, log);
        RecordingElement                           action2(kernel.ctx, "action2", Kind_ActionIcon, log);
        EngineControllerCLASS&                     controller = kernel.controller;
        std::map<EngineElementCLASS*, std::string> names{{&icon, "icon"}, {&action1, "action1"}, {&action2, "action2"}};
        // The element is built for every row, but the controller learns of it only when the row
        // wants a live icon.
        if (c.iconLive)
            controller.Add(&icon);
        controller.Add(&action1);
        controller.Add(&action2);
        icons.canMake = c.canMake;
        icons.hasList = c.hasList;
        icons.dimmed = c.dimmed;
        icons.available = c.available;
        pref.SetGleamsenseIcons(&icons);
        pref.SetGleamsense(c.on ? TRUE : FALSE);

        MessageListCLASS list;
        pref.ApplyGleamsense(&controller, list);
        // A new icon exists only after the apply, so its name can be added no earlier, and must be
        // there before Describe looks it up; otherwise "0 new" would read "0 ?".
        if (icons.made)
            names[icons.made.get()] = "new";
        EXPECT_EQ(Describe(list, names), c.messages);
        EXPECT_EQ(dimming, c.dimming);
        // The controller outlives the pass while the elements do not, so all are taken off. In
        // rows without a live icon this also calls Remove for an element that was never added.
        controller.Remove(&icon, nullptr);
        controller.Remove(&action1, nullptr);
        controller.Remove(&action2, nullptr);
    }
}

TEST_F(PreferenceApply, TranslucencyReachesTheCursorsTheTalkAndTheHistory)
{
    RecordingTranslucency media;
    TransparentMedia      cursorPicture, talk, history;
    RecordingElement      cursor(kernel.ctx, "cursor", Kind_Cursor, log);
    // Live in the controller but without an entry in the media map, so the apply gets a null
    // picture for it and has to step over it.
    RecordingElement      bareCursor(kernel.ctx, "bare", Kind_Cursor, log);
    kernel.controller.Add(&cursor);
    kernel.controller.Add(&bareCursor);
    media.cursors[&cursor] = &cursorPicture;
    media.talk = &talk;
    media.history = &history;
    pref.SetTranslucentMedia(&media);

    pref.SetTranslucency(FALSE);
    pref.ApplyTranslucency(&kernel.controller);
    EXPECT_EQ(cursorPicture.last.GetKind(), TransparencyCLASS::Trans_Level);
    EXPECT_EQ(cursorPicture.last.GetAlphaLevel(), 255);
    for (TransparentMedia* pDialog : {&talk, &history}) {
        EXPECT_EQ(pDialog->last.GetKind(), TransparencyCLASS::Trans_ColorKey);
        EXPECT_TRUE(pDialog->last.GetKeyColor() == RgbColorCLASS(RgbColorCLASS::Rgb_Blue));
    }

    // Switching on replaces the colour key by the alpha channel. The count of 2 shows that each
    // apply set the cursor picture exactly once.
    pref.SetTranslucency(TRUE);
    pref.ApplyTranslucency(&kernel.controller);
    EXPECT_EQ(cursorPicture.last.GetAlphaLevel(), 128);
    EXPECT_EQ(talk.last.GetKind(), TransparencyCLASS::Trans_AlphaChannel);
    EXPECT_EQ(history.last.GetKind(), TransparencyCLASS::Trans_AlphaChannel);
    EXPECT_EQ(cursorPicture.sets, 2);

    // Without the talk or the history there is nothing to set on them.
    media.talk = nullptr;
    media.history = nullptr;
    // This third apply still reaches the cursor, whose count goes from 2 to 3, while the talk
    // picture stays at the 2 settings it had.
    pref.ApplyTranslucency(&kernel.controller);
    EXPECT_EQ(talk.sets, 2);
    EXPECT_EQ(cursorPicture.sets, 3);
    kernel.controller.Remove(&cursor, nullptr);
    kernel.controller.Remove(&bareCursor, nullptr);
}

// The presentation's share of a reset and of a save, recorded.
class RecordingPresentation final : public PresentationResetCLASS, public PhotoStoreCLASS {
public:
    explicit RecordingPresentation(Log& log) : m_log(log) {}
    void ClearLetterBoxTint() override { m_log.push_back("clear tint"); }
    void ClearGleamsenseGlow() override { m_log.push_back("clear glow"); }
    void StorePhotos() override { m_log.push_back("store photos"); }

private:
    Log& m_log;
};

TEST(PreferenceApplyInPlay, AltATogglesTheIconAndTheApplicationAppliesBothOptions)
{
    testsupport::ScopedHost  host;
    apptest::AppWithStandIns fixture;
    Log                      dimming;
    RecordingIcons           icons(fixture.app.Context(), dimming);
    RecordingTranslucency    media;
    TransparentMedia         talk;
    media.talk = &talk;
    fixture.app.SetGleamsenseIcons(&icons);
    fixture.app.SetTranslucentMedia(&media);
    EnginePrefCLASS& pref = *fixture.app.GamePref();
    DimmedElement    icon(fixture.app.Context(), "icon", Kind_GSIcon, dimming);
    fixture.Messages().controller.Add(&icon);

    // Set explicitly so that the first key press turns the option off and the second turns it on
    // again. The second finds a shown icon without a hint and dims it; the full comparison of the
    // dimming log also shows that switching off dimmed nothing.
    pref.SetGleamsense(TRUE);
    fixture.app.HandleSystemKey('A');
    EXPECT_FALSE(pref.GetGleamsense());
    EXPECT_EQ(fixture.log.back(), "append 11 1");
    fixture.app.HandleSystemKey('A');
    EXPECT_TRUE(pref.GetGleamsense());
    EXPECT_EQ(dimming, Log{"dim icon 60"});

    // The engine title applies the options at the start of play.
    EngineGameAppLinksCLASS links(fixture.app);
    MessageListCLASS        start;
    // The flags do not follow the dimming recorded above, so the icon is declared dimmed by hand.
    // With a hint available the next apply then undims it, adding a second line to the same log.
    icons.dimmed = true;
    icons.available = true;
    links.ApplyPreferences(start);
    EXPECT_EQ(dimming, (Log{"dim icon 60", "undim icon 60"}));
    // One setting in all: the key presses left the talk picture alone and only ApplyPreferences
    // reached it. The history medium is still null here.
    EXPECT_EQ(talk.sets, 1);
    fixture.Messages().controller.Remove(&icon, nullptr);
    fixture.app.ExitInstance();
}

TEST(PreferenceApplyInPlay, TheOptionsAreWrittenAtExitOnlyOnceAResetRegisteredThem)
{
    for (bool reset : {false, true}) {
        testsupport::ScopedHost host;
        // A new in-memory registry for each pass, so nothing stored in one can answer for the
        // other.
        host::InstallRegistry(std::make_unique<host::MemoryRegistry>());
        apptest::AppWithStandIns fixture;
        EngineGameAppLinksCLASS  links(fixture.app);
        fixture.app.RegPreferences(fixture.app.GamePref(), EnginePrefCLASS::ulREG_STARTUP);
        // Only this step differs between the passes: it moves the registration state from startup
        // to playing, and that state decides whether the exit writes anything.
        if (reset)
            links.RegPreferences(EnginePrefCLASS::ulREG_PLAYING);
        EXPECT_EQ(fixture.app.GamePref()->GetRegistrationState(),
                  reset ? EnginePrefCLASS::ulREG_PLAYING : EnginePrefCLASS::ulREG_STARTUP);
        fixture.app.GamePref()->SetMusicVolume(VolumeCLASS(42));
        fixture.app.ExitInstance();
        // A separate object, so the volume of 42 has to come from what the exit stored and not
        // from the application's own preferences.
        EnginePrefCLASS stored;
        EXPECT_EQ(stored.DoesPrefFileExist(), reset ? TRUE : FALSE) << reset;
        if (reset) {
            ASSERT_TRUE(stored.ReadPrefFile());
            EXPECT_EQ(stored.GetMusicVolume().Get(), 42);
        }
    }
}

TEST(PreferenceApplyInPlay, AResetRestartsTheHeadCreditsAndClearsTheTintAndTheGlow)
{
    for (bool newGame : {true, false}) {
        testsupport::ScopedHost  host;
        apptest::AppWithStandIns fixture;
        RecordingPresentation    presentation(fixture.log);
        fixture.app.SetPresentationReset(&presentation);
        fixture.app.SetPhotoStore(&presentation);
        EngineGameAppLinksCLASS links(fixture.app);
        // Drops whatever the construction and wiring wrote, as the comparison below covers the
        // whole log.
        fixture.log.clear();
        links.ResetPresentation(newGame ? TRUE : FALSE);
        links.StorePhotos();
        // The order is part of the check: the tint is cleared between the stop and the restart of
        // the head credits, and the glow after the restart. The digit is the new-game flag passed
        // through, 1 in the first pass and 0 in the second.
        EXPECT_EQ(fixture.log, (Log{"head credits stop", "clear tint",
                                    std::string("head credits restart ") + (newGame ? "1" : "0"), "clear glow",
                                    "store photos"}));
        fixture.app.ExitInstance();
    }
}

}  // namespace
