/*
 * Drives the script-function bodies directly, without a script, against a test app that shows one
 * screen layout at a time. Each test shows a layout first, then makes its calls through the app's
 * runner, which supplies the message list and gives back the ids of the action lists that ran.
 * Results are read from those ids, from the screen state kept in the engine context and from
 * script variables. Steps within a test build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/functions/TerminalFunctions.h"
#include "engine/screens/EngineIFaceINGIDs.h"
#include "engine/screens/EngineIFacePasswordIDs.h"
#include "engine/screens/EngineIFaceTextField.h"
#include "gamedata/SLVariableCLASS.h"
#include "tests/screens/TermScreensSupport.h"

// The search terminals', login screen's and segment bar's script-function
// bodies hand their arguments to their screens.
namespace {

namespace login = EngineIFacePassword;

std::string Str(const StrCLASS& scText)
{
    // Empty text returns early, so the result never depends on what pointer the cast yields for an
    // empty string.
    return scText.IsEmpty() ? std::string() : std::string(static_cast<const CHAR*>(scText));
}

TEST(TerminalScreenFunctions, LoginInitTakesOnlyItsTwoCapitalPanelLetters)
{
    const struct {
        CHAR        panel;
        const char* name;
        ULONG       focus;
    } cases[] = {{'P', "KEEPER", 2}, {'c', "KEEPER", 2}, {'x', "KEEPER", 2}, {'C', "", 0}};
    termstest::App                run;
    EngineContextCLASS&           context = run.app.Context();
    tPersistentRef<SLActionCLASS> action(SLActionCLASS::Create());
    run.Show(run.Ids().loginLayout);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        (void)run.Run([&](MessageListCLASS& list) { LoginInitImpl(c.panel, context, list, *action.m_pObject); });
        EXPECT_EQ(Str(login::GetName(context)), c.name);
        EXPECT_EQ(login::GetFocusField(context), c.focus);
    }
    // LoginClick 2 moves from field 0 to 1; 5 does nothing.
    (void)run.Run([&](MessageListCLASS& list) { LoginClickImpl(5, context, list, *action.m_pObject); });
    // Focus is 0 here because the loop's last row, 'C', left it so.
    EXPECT_EQ(login::GetFocusField(context), 0u);
    (void)run.Run([&](MessageListCLASS& list) { LoginClickImpl(2, context, list, *action.m_pObject); });
    EXPECT_EQ(login::GetFocusField(context), 1u);
}

TEST(TerminalScreenFunctions, LoginKeyPressFiveIsThePhraseEntryAndTheChecksNeedTheirVariable)
{
    termstest::App      run;
    EngineContextCLASS& context = run.app.Context();
    run.Show(run.Ids().loginLayout);
    // Fixes the first argument at 5, giving the three-argument key handler that Type and Key
    // expect.
    auto phrase = [&context](const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list) {
        LoginKeyPressImpl(5, key, context, list, action);
    };
    run.Type(phrase, titlewriter::termscreens::kFirstPhrase);
    // The whole vector is compared, so a second action list, or a different one, fails too.
    EXPECT_EQ(run.Key(phrase, 13), std::vector<QuorID>{login::arPHRASE_PAIRS.front().idActionList});
    tPersistentRef<SLActionCLASS> action(SLActionCLASS::Create());
    // Both null-variable calls share one run, so the empty result covers the two of them.
    const std::vector<QuorID>     none = run.Run([&](MessageListCLASS& list) {
        PswdConnectImpl(nullptr, context, list, *action.m_pObject);
        PwbkOKImpl(nullptr, context, list, *action.m_pObject);
    });
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(EngineIFaceTextField::FindVariable(login::idVAR_BOOK_CHECKS)->GetLong(), 0);
}

TEST(TerminalScreenFunctions, INGSearchLeavesItsVariablesAndTheKeysReachTheirScreens)
{
    termstest::App                run;
    EngineContextCLASS&           context = run.app.Context();
    tPersistentRef<SLActionCLASS> action(SLActionCLASS::Create());
    run.Show(run.Ids().recordsLayout, EngineIFaceING::idREPLY);
    (void)run.Run([&](MessageListCLASS& list) { INGInitImpl(context, list, *action.m_pObject); });
    auto ingKeys = [&context](const SLEventKindCLASS& key, SLActionCLASS& keyAction, MessageListCLASS& list) {
        INGKeyPressedImpl(key, context, list, keyAction);
    };
    run.Type(ingKeys, titlewriter::termscreens::kNameRose);
    // Named variables instead of literals, so that both can be read back after the search.
    CHAR                      kind = 'N';
    CHAR                      letter = 'G';
    const std::vector<QuorID> ran =
        run.Run([&](MessageListCLASS& list) { INGSearchImpl(kind, letter, context, list, *action.m_pObject); });
    // Finding the entry relies on the name typed just before through the same context.
    EXPECT_EQ(ran, std::vector<QuorID>{EngineIFaceING::pairFOUND.idActionList});
    EXPECT_EQ(kind, 'N');
    EXPECT_EQ(letter, 'G');
    (void)run.Run([&](MessageListCLASS& list) { INGClearImpl(context, list, *action.m_pObject); });
    EXPECT_FALSE(run.Shown(EngineIFaceING::arDATA_TABLE[3].idPicture));

    run.Show(run.Ids().segmentsLayout);
    (void)run.Run([&](MessageListCLASS& list) { SBaseInitImpl(context, list, *action.m_pObject); });
    run.Type([&context](const SLEventKindCLASS& key, SLActionCLASS& keyAction,
                        MessageListCLASS& list) { SBaseKeyPressImpl(key, context, list, keyAction); },
             "AB");
    // Two typed letters, "AB", light two segments.
    EXPECT_EQ(SegmentBar::GetLitCount(context), 2u);
}

}  // namespace
