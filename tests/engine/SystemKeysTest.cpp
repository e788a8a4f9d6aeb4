#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "host/AudioGain.h"
#include "host/Host.h"
#include "tests/engine/AppStandIns.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/support/TestSupport.h"

// The Alt-key commands of the application and the engine-wide suspend,
// with the presentation's side recorded.
namespace {

using kerneltest::RecordingElement;
using Log = std::vector<std::string>;

// Stands in for the presentation and turns each call into a text line, so one comparison of the
// log proves which calls came, in what order and with what argument. Flags are printed as numbers:
// ShowPauseText(TRUE) gives "pause text 1".
class RecordingKeys final : public SystemKeysCLASS {
public:
    // Gets the keys that the application passes on to the presentation. The code is logged as a
    // character, so 0x58 becomes "key X"; the line is written before the callback runs.
    void HandleSystemKey(UINT uVirtKey) override
    {
        log.push_back("key " + std::string(1, static_cast<char>(uVirtKey)));
        if (onKey)
            onKey(uVirtKey);
    }
    void ShowPauseText(Boolean bShow) override { log.push_back("pause text " + std::to_string(bShow)); }
    void ApplyGameVolume() override { log.push_back("volume"); }
    void ApplyClosedCaptioning(Boolean bOn) override { log.push_back("captions " + std::to_string(bOn)); }
    void SetTextTrackQuality(Boolean bHigh) override { log.push_back("text quality " + std::to_string(bHigh)); }
    void RefreshInventory(MessageListCLASS& /*list*/) override { log.push_back("inventory"); }

    Log                       log;
    // Optional hook that runs while the application is still inside its own key handling. A test
    // uses it to look at the state halfway through a command, which can't be seen after
    // HandleSystemKey returns.
    std::function<void(UINT)> onKey;
};

// Holds Shift and Alt down (or lets them go) in the host's keyboard state.
void HoldShiftAlt(bool bDown)
{
    host::GetWindowing().InputKey(host::VK_SHIFT, 0, false, bDown, false);
    host::GetWindowing().InputKey(host::VK_MENU, 0, false, bDown, false);
}

// An application with stand-in modules, the real message kernel and the
// recording presentation keys.
struct KeysFixture {
    // The application is handed the address of a member, so the recorder has to live as long as
    // the application may call it. The constructor body runs after all members exist.
    KeysFixture() { app.SetSystemKeys(&keys); }
    ~KeysFixture()
    {
        // The destructor body also runs when a failed ASSERT leaves a test early, so held keys are
        // let go on that path too.
        HoldShiftAlt(false);
        // The pending game control is static in MessageListCLASS and would outlive this fixture.
        // Left set, the quit posted by one test would still look pending to the next.
        MessageListCLASS::ClearPendingGameControl();
        // Done here in the body, while the recorder and the host still exist, since the members
        // are destroyed only after it.
        fixture.app.ExitInstance();
    }
    // A copy would have its own recorder while the application went on calling the one in the
    // original fixture, so copying is ruled out.
    KeysFixture(const KeysFixture&) = delete;
    KeysFixture& operator=(const KeysFixture&) = delete;

    EnginePrefCLASS&       Pref() { return *app.GamePref(); }
    EngineControllerCLASS& Controller() { return *fixture.Kernel().GetController(); }
    // The messages waiting in the main list, as "type word" lines; the
    // list is left as it is.
    std::vector<std::string> Waiting()
    {
        std::vector<std::string> out;
        MessageListCLASS&        main = fixture.Kernel().MessageList();
        for (ULONG i = 0; i < main.GetCount(); ++i)
            out.push_back(std::to_string(main.PeekAt(i)->GetType()));
        return out;
    }

    // The order of these members matters. The host is built first and destroyed last, the
    // application comes next, the reference is bound to it after that, and the recorder goes first
    // on the way out.
    testsupport::ScopedHost  scoped;
    apptest::AppWithStandIns fixture{true};
    SLEngineAppCLASS&        app = fixture.app;
    RecordingKeys            keys;
};

// The digit is multiplied by 11, a ninth of 99: '5' gives 5 * 11 = 55, '0' gives silence and '9'
// gives 99.
TEST(SystemKeys, ADigitSetsTheGameVolumeInNinthsOfTheMaximumAndAppliesIt)
{
    struct Case {
        UINT key;
        LONG volume;
    };
    for (const Case& c : {Case{'5', 55}, Case{'0', 0}, Case{'9', 99}, Case{'1', 11}}) {
        KeysFixture f;
        // Starts from 30, which matches none of the expected volumes, so a key that did nothing
        // would fail in all four cases.
        f.Pref().SetGameVolume(VolumeCLASS(30));
        f.app.HandleSystemKey(c.key);
        EXPECT_EQ(f.Pref().GetGameVolume().Get(), c.volume) << c.key;
        EXPECT_EQ(f.keys.log, Log{"volume"}) << c.key;
        // The output gain carries the volume on both channels.
        const auto ulLevel = static_cast<std::uint32_t>(c.volume * 0.01 * 65535.0);
        // Multiplying by 0x10001 copies the 16-bit level into both halves of the word. For '5' the
        // level is 55 * 0.01 * 65535 = 36044.25, cut to 36044, and that value stands in the low
        // and the high half.
        EXPECT_EQ(host::GetAudioOutputGain(), ulLevel * 0x10001u) << c.key;
    }
}

TEST(SystemKeys, AltCTogglesTheCaptionsOnlyOnceTheGameIsOpen)
{
    KeysFixture f;
    f.Pref().SetClosedCaptioning(FALSE);
    // With no game open the key must neither change the preference nor reach the presentation, so
    // both are checked before the game is opened.
    f.app.HandleSystemKey('C');
    EXPECT_FALSE(f.Pref().GetClosedCaptioning());
    EXPECT_TRUE(f.keys.log.empty());

    f.app.SetGameOpen(TRUE);
    f.app.HandleSystemKey('C');
    EXPECT_TRUE(f.Pref().GetClosedCaptioning());
    f.app.HandleSystemKey('C');
    EXPECT_FALSE(f.Pref().GetClosedCaptioning());
    EXPECT_EQ(f.keys.log, (Log{"captions 1", "captions 0"}));
}

TEST(SystemKeys, TheToggleKeysFlipTheirOptionAndLChangesNothing)
{
    struct Case {
        UINT  key;
        ULONG option;
    };
    const Case cases[] = {
        {'M', EnginePrefCLASS::Opt_SubliminalMessages},
        {'R', EnginePrefCLASS::Opt_RolloverText},
        {'T', EnginePrefCLASS::Opt_Transitions},
        {'V', EnginePrefCLASS::Opt_HighQualityVideo},
    };
    KeysFixture f;
    // Reads the whole option table afresh on each call. Comparing complete tables shows that a key
    // flipped its own option and left the others as they were.
    auto        options = [&f] {
        std::vector<LONG> all;
        for (ULONG ulOption = 1; ulOption <= EnginePrefCLASS::ulNUM_OPTIONS; ++ulOption)
            all.push_back(f.Pref().GetOption(ulOption));
        return all;
    };
    for (const Case& c : cases) {
        const std::vector<LONG> before = options();
        f.app.HandleSystemKey(c.key);
        std::vector<LONG> expected = before;
        // Options are numbered from 1 and the vector from 0, hence the minus one. A stored 0 is
        // expected to become 1 and a nonzero value 0; the second press must then bring back the
        // exact old table.
        expected[c.option - 1] = before[c.option - 1] == 0 ? 1 : 0;
        EXPECT_EQ(options(), expected) << c.key;
        f.app.HandleSystemKey(c.key);
        EXPECT_EQ(options(), before) << c.key;
    }
    const std::vector<LONG> before = options();
    // These keys must leave no trace at all: no option changed, no call to the presentation and no
    // message in the main list. The empty log covers the toggle keys above as well, since it is
    // never cleared in this test.
    for (UINT key : {UINT('L'), UINT('B'), UINT('Z'), UINT(0x70)})
        f.app.HandleSystemKey(key);
    EXPECT_EQ(options(), before);
    EXPECT_TRUE(f.keys.log.empty());
    EXPECT_TRUE(f.Waiting().empty());
}

TEST(SystemKeys, TheShiftCommandsNeedShiftHeld)
{
    KeysFixture                  f;
    apptest::RecordingTimedText& credits = *f.fixture.factory->headCredits;
    // The pass without Shift has to come first. The log is not cleared between passes, so the
    // exact two-line log of the second pass relies on the first one having written nothing.
    for (bool bShift : {false, true}) {
        // Set again in each pass, so that the second pass shows the credits being stopped by a
        // Shift command and not by something left over.
        credits.active = true;
        HoldShiftAlt(bShift);
        for (UINT key : {UINT('F'), UINT('H'), UINT('I'), UINT('J')})
            f.app.HandleSystemKey(key);
        HoldShiftAlt(false);
        // Without a game there is no status to show.
        EXPECT_TRUE(f.scoped.Dialogs().Requests().empty()) << bShift;
        if (!bShift) {
            EXPECT_TRUE(f.keys.log.empty());
            EXPECT_TRUE(credits.active);
        } else {
            EXPECT_EQ(f.keys.log, (Log{"key F", "key H"}));
            EXPECT_FALSE(credits.active);
        }
    }
}

TEST(SystemKeys, AltPPausesAndResumesThroughTheController)
{
    KeysFixture      f;
    RecordingElement view(f.app.Context(), "view", Kind_View, f.fixture.log);
    view.MakeLive(f.Controller());

    // The controller's paused state and the pause text are checked straight after the key. The
    // view is looked at after ProcessMessages, because elements are suspended by messages that the
    // kernel delivers.
    f.app.HandleSystemKey('P');
    EXPECT_TRUE(f.Controller().IsPaused());
    EXPECT_EQ(f.keys.log, Log{"pause text 1"});
    f.fixture.Kernel().ProcessMessages();
    EXPECT_TRUE(view.IsSuspended());

    f.app.HandleSystemKey('P');
    EXPECT_FALSE(f.Controller().IsPaused());
    EXPECT_EQ(f.keys.log, (Log{"pause text 1", "pause text 0"}));
    f.fixture.Kernel().ProcessMessages();
    EXPECT_FALSE(view.IsSuspended());
    // The view is destroyed before the fixture, being declared after it, so the controller must
    // let go of it first or it would keep a pointer to a dead element.
    f.Controller().Remove(&view, nullptr);
}

// The suspend messages in the list, as "name word" lines.
std::vector<std::string> Suspends(const MessageListCLASS&                               list,
                                  const std::vector<std::unique_ptr<RecordingElement>>& elements,
                                  const std::vector<std::string>&                       names)
{
    std::vector<std::string> out;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        // Messages of another class give null here, and the test in the inner loop's condition
        // then skips them. The lines come out in list order, not in the order of the elements.
        auto* pMessage = dynamic_cast<MessageType16CLASS*>(list.PeekAt(i));
        for (size_t j = 0; pMessage != nullptr && j < elements.size(); ++j) {
            if (pMessage->GetTarget() == elements[j].get())
                out.push_back(names[j] + " " + std::to_string(pMessage->GetWord()));
        }
    }
    return out;
}

// Takes one round of suspend and resume through the kernel. The word in a message tells the
// direction: 1 suspends and 0 resumes.
TEST(SystemKeys, SuspendAllLeavesTheRunningKindsAloneAndResumesOnlySuspendedPlayAssets)
{
    struct Live {
        const char* name;
        LONG        kind;
    };
    // Kind 25 has no class of its own: an element filed there by hand.
    const Live                                     live[] = {{"node", Kind_Node}, {"tool", 25}, {"cursor", Kind_Cursor}, {"clip", Kind_PlayAsset}, {"still", Kind_PlayAsset}, {"sprite", Kind_ClippedSprite}, {"ref", Kind_AssetRef}};
    KeysFixture                                    f;
    // Declared before the elements that write to it, so it is destroyed after them. The timed
    // texts write to the fixture's log instead, which is where the helper below looks.
    Log                                            log;
    std::vector<std::unique_ptr<RecordingElement>> elements;
    std::vector<std::string>                       names;
    for (const Live& l : live) {
        elements.push_back(std::make_unique<RecordingElement>(f.app.Context(), l.name, l.kind, log));
        elements.back()->MakeLive(f.Controller());
        names.emplace_back(l.name);
    }
    apptest::RecordingTimedText& credits = *f.fixture.factory->headCredits;
    credits.active = true;
    auto logged = [&f](const std::string& line) {
        return std::find(f.fixture.log.begin(), f.fixture.log.end(), line) != f.fixture.log.end();
    };

    MessageListCLASS suspend;
    f.app.SuspendAll(&f.Controller(), TRUE, suspend);
    // Tool, cursor and sprite get no message. The reference comes before the two play assets
    // although it was registered last, so the order is not that of registration.
    EXPECT_EQ(Suspends(suspend, elements, names), (std::vector<std::string>{"node 1", "ref 1", "clip 1", "still 1"}));
    // Only the active timed text stops its timers.
    EXPECT_TRUE(logged("head credits suspend 1"));
    EXPECT_FALSE(logged("subliminal suspend 1"));
    f.fixture.Kernel().AppendMessages(suspend);
    // The elements count as suspended only after this delivery, and the resume below depends on
    // that state.
    f.fixture.Kernel().ProcessMessages();

    // A still that came back on its own gets no resume.
    MessageListCLASS   unused;
    MessageType16CLASS resumed(0, elements[4].get());
    // Index 4 is "still". Calling its handler directly with the word 0 wakes it without the
    // kernel, so at the resume it is a play asset that is already running.
    elements[4]->Suspend(resumed, unused);
    MessageListCLASS resume;
    f.app.SuspendAll(&f.Controller(), FALSE, resume);
    EXPECT_EQ(Suspends(resume, elements, names), (std::vector<std::string>{"node 0", "ref 0", "clip 0"}));
    EXPECT_TRUE(logged("head credits suspend 0"));
    f.fixture.Kernel().AppendMessages(resume);
    f.fixture.Kernel().ProcessMessages();
    for (auto& pElement : elements)
        f.Controller().Remove(pElement.get(), nullptr);
}

TEST(SystemKeys, TheQuitKeySuspendsEveryElementBeforeTheScreenIsClearedAndTheQuitPosted)
{
    KeysFixture      f;
    RecordingElement view(f.app.Context(), "view", Kind_View, f.fixture.log);
    RecordingElement clip(f.app.Context(), "clip", Kind_PlayAsset, f.fixture.log);
    view.MakeLive(f.Controller());
    clip.MakeLive(f.Controller());
    std::vector<std::string> seen;
    f.keys.onKey = [&](UINT /*uKey*/) {
        seen.push_back(std::string(view.IsSuspended() ? "view suspended" : "view running") +
                       (clip.IsSuspended() ? ", clip suspended" : ", clip running") +
                       (MessageListCLASS::IsGameControlPending() ? ", quit posted" : ""));
    };
    // The test never runs the kernel itself, so the suspend messages must have been delivered
    // inside this call for the hook to find both elements suspended.
    f.app.HandleSystemKey(0x58);
    EXPECT_EQ(f.keys.log, Log{"key X"});
    // One entry proves that the hook ran once. The missing ", quit posted" places the quit after
    // the presentation's turn, and the check below confirms that it was posted by the end.
    EXPECT_EQ(seen, std::vector<std::string>{"view suspended, clip suspended"});
    ASSERT_NE(MessageListCLASS::GetPendingGameControl(), nullptr);
    EXPECT_EQ(MessageListCLASS::GetPendingGameControl()->GetCode(), GameControlMessageCLASS::Code_QuitGame);
    f.Controller().Remove(&view, nullptr);
    f.Controller().Remove(&clip, nullptr);
}

TEST(SystemKeys, ApplyPreferencesReachesTheVolumesCaptionsTextQualityAndInventory)
{
    KeysFixture f;
    f.Pref().SetGameVolume(VolumeCLASS(44));
    f.Pref().SetClosedCaptioning(TRUE);
    f.Pref().SetHighQualityVideo(TRUE);
    // Font smoothing is a static setting of the application class, so the value found here is put
    // back at the end for the tests that follow.
    const Boolean bSmoothing = SLEngineAppCLASS::GetFontSmoothing();
    // Both values are tried, since one of them could match the setting already in force and prove
    // nothing.
    for (const Boolean bSmooth : {FALSE, TRUE}) {
        f.Pref().SetSmoothText(bSmooth);
        MessageListCLASS list;
        f.keys.log.clear();
        f.app.ApplyPreferences(f.app.GamePref(), list);
        EXPECT_EQ(f.keys.log, (Log{"volume", "captions 1", "text quality 1", "inventory"}));
        // The high half of the gain word is one channel's level: 44 * 0.01 * 65535 = 28835.4, cut
        // to 28835.
        EXPECT_EQ(host::GetAudioOutputGain() >> 16, static_cast<std::uint32_t>(44 * 0.01 * 65535.0));
        // The program's font smoothing follows the smooth-text option.
        EXPECT_EQ(SLEngineAppCLASS::GetFontSmoothing(), bSmooth);
    }
    SLEngineAppCLASS::SetFontSmoothing(bSmoothing);
}

}  // namespace
