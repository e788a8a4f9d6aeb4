/*
 * Drives the login screen's two panels, its phrase entry and the segment bar through a running
 * application, by typed keys and direct calls, then reads back variables, shown items and texts. A
 * test puts up its layout where the panel needs one, runs the set-up call, types into fields and
 * then runs a check or presses Enter. Messages that a call puts in its list take effect through
 * the run helper, so a call and its expectations are separate steps. Fields are numbered from 1
 * when keys are sent to them, but from 0 in the focus index and in the field table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/screens/EngineIFacePassword.h"
#include "engine/screens/EngineIFacePasswordIDs.h"
#include "engine/screens/EngineIFaceTextField.h"
#include "engine/screens/SegmentBar.h"
#include "engine/screens/EngineScreenIDs.h"
#include "engine/screens/SegmentBarIDs.h"
#include "gamedata/SLVariableCLASS.h"
#include "tests/present/GoldenFrame.h"
#include "tests/screens/TermScreensSupport.h"

namespace login_screen_test {

// The login screen's panels and phrase entry, and the segment bar.
namespace {

using namespace titlewriter::termscreens;
namespace login = EngineIFacePassword;

// The id must name a variable the lookup finds, as the result is used at once.
LONG Variable(QuorID id)
{
    return EngineIFaceTextField::FindVariable(id)->GetLong();
}

// Empty text takes its own branch, so std::string is never built from whatever pointer an empty
// string converts to; a null one would be undefined behaviour.
std::string Str(const StrCLASS& scText)
{
    return scText.IsEmpty() ? std::string() : std::string(static_cast<const CHAR*>(scText));
}

// A key of the field (1 to 5).
auto FieldKeys(ULONG ulField)
{
    // The field number is captured by value because the handler outlives this call. The handler
    // also reorders its arguments: it receives the action before the list, while KeyPress wants
    // the field second and the list before the action.
    return [ulField](EngineContextCLASS& context, const SLEventKindCLASS& key, SLActionCLASS& action,
                     MessageListCLASS& list) { login::KeyPress(context, ulField, key, list, action); };
}

// An attempt on a panel: the name and password typed, then its check.
struct Attempt {
    // Typed on the connection only. The book cases leave it empty because that panel's set-up
    // fills in the name itself.
    const char* name;
    const char* password;
    LONG        result;  // the result variable afterwards
    QuorID      reply;   // the reply shown, 0 none
};

struct LoginCase {
    const char*          title;
    // 'P' selects the book; any other letter runs the connection.
    char                 panel;
    std::vector<Attempt> attempts;
    LONG                 counter;  // the panel's counter afterwards
};

TEST(LoginScreen, ChecksTypedNamesAndPasswordsAgainstTheGameDataTexts)
{
    // Attempts within a case build on each other, so their order matters. In the locking case the
    // counter goes 1, 2, 3 with the three VANE attempts, and the third already gets the locked
    // reply. OTHER then gets that reply too, but leaves the counter at 3. The book counts right
    // passwords as well: TIDE, X, X, TIDE makes 4, and the fourth shows the late reply although
    // its result is 1.
    const LoginCase cases[] = {
        {"the connection ignores letter case", 'C', {{"VANE", "LANTERN42", 1, 0}}, 0},
        {"a wrong password with the right name counts, locking from the third",
         'C',
         {{"VANE", "X", 0, login::idREFUSED_REPLY},
          {"VANE", "Y", 0, login::idREFUSED_REPLY},
          {"VANE", "Z", 0, login::idLOCKED_REPLY},
          {"OTHER", "Z", 0, login::idLOCKED_REPLY}},
         3},
        {"another name does not count", 'C', {{"OTHER", "X", 0, login::idREFUSED_REPLY}}, 0},
        {"an alternative pair has its own reply", 'C', {{"GUEST", "GUEST", 0, login::arALTERNATIVES[0].idReply}}, 0},
        {"success resets the counter", 'C', {{"VANE", "X", 0, login::idREFUSED_REPLY}, {"VANE", "LANTERN42", 1, 0}}, 0},
        {"the book answers every check, from the fourth with its late reply",
         'P',
         {{"", "TIDE", 1, login::idREFUSED_REPLY},
          {"", "X", 0, login::idREFUSED_REPLY},
          {"", "X", 0, login::idREFUSED_REPLY},
          {"", "TIDE", 1, login::idBOOK_LATE_REPLY}},
         4},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.title);
        // A new application for each case, as the expected counter covers that case's attempts
        // alone.
        termstest::App      run;
        EngineContextCLASS& context = run.app.Context();
        run.Show(run.Ids().loginLayout);
        const bool bBook = c.panel == 'P';
        for (const Attempt& a : c.attempts) {
            SCOPED_TRACE(std::string(a.name) + "/" + a.password);
            (void)run.Run([&](MessageListCLASS& list) {
                // Set-up runs before every attempt, not once per case, so the fields start afresh
                // while the counter has to survive it for the locking case to reach 3.
                if (bBook)
                    login::Init(context, list);
                else
                    login::InitConnection(context, list);
            });
            if (!bBook)
                run.Type(FieldKeys(1), a.name);
            (void)run.Key(FieldKeys(bBook ? 3 : 1), 9);  // Tab to the password
            run.Type(FieldKeys(bBook ? 4 : 2), a.password);
            // A new variable for each attempt, so a 1 from an earlier success cannot pass for this
            // one's result.
            tPersistentRef<SLVariableCLASS> result(SLVariableCLASS::Create());
            (void)run.Run([&](MessageListCLASS& list) {
                if (bBook)
                    login::CheckBook(context, *result.m_pObject, list);
                else
                    login::Connect(context, *result.m_pObject, list);
            });
            EXPECT_EQ(result->GetLong(), a.result);
            // Every reply is checked, not just the expected one, so a second reply shown alongside
            // it fails. With reply 0 no id matches and all four must be hidden.
            for (QuorID idReply : {login::idREFUSED_REPLY, login::idLOCKED_REPLY, login::idBOOK_LATE_REPLY,
                                   login::arALTERNATIVES[0].idReply})
                EXPECT_EQ(run.Shown(idReply), idReply == a.reply) << idReply;
            // The reply and its layout go before the next attempt, as the
            // message layout's own button would do it.
            EngineIFaceGeneral::EnableItem(context, a.reply, FALSE);
            run.Interface(idMESSAGE_LAYOUT, 1);
        }
        // Read once after the last attempt, so this is a final value: in the reset case the
        // failure has raised it before the success brings it back to 0.
        EXPECT_EQ(Variable(bBook ? login::idVAR_BOOK_CHECKS : login::idVAR_CONNECT_FAILURES), c.counter);
    }
}

// Follows one name through several set-ups in the same application, so each step starts from the
// state the previous one left.
TEST(LoginScreen, TheConnectionRemembersItsNameAndThePasswordIsMasked)
{
    termstest::App      run;
    EngineContextCLASS& context = run.app.Context();
    run.Show(run.Ids().loginLayout);
    (void)run.Run([&](MessageListCLASS& list) { login::InitConnection(context, list); });
    // Index 0 is field 1, the name; the 1 expected further down is field 2, the password.
    EXPECT_EQ(login::GetFocusField(context), 0u);
    EXPECT_TRUE(login::GetName(context).IsEmpty());
    run.Type(FieldKeys(1), "vane");
    (void)run.Run([&](MessageListCLASS& list) { login::FocusField2(context, list); });
    EXPECT_EQ(login::GetFocusField(context), 1u);
    (void)run.Run([&](MessageListCLASS& list) { login::FocusField2(context, list); });
    (void)run.Run([&](MessageListCLASS& list) { login::FocusField3(context, list); });
    EXPECT_EQ(login::GetFocusField(context), 1u) << "a click on the same field or the other panel";
    run.Type(FieldKeys(2), "lantern42x");
    (void)run.Key(FieldKeys(2), 8);
    // Ten characters were typed and the backspace took the x, which leaves nine stars. The same
    // nine characters have to match as the password when Connect runs below.
    EXPECT_EQ(Str(login::GetMask(context)), std::string(9, '*'));
    EXPECT_EQ(run.Text(login::arFIELDS[1].idDisplay), std::string(9, '*'));
    EXPECT_EQ(run.Text(login::arFIELDS[0].idDisplay), "VANE");
    // The picture is taken while both texts are in; the next set-up empties the password.
    const host::Frame* pFrame = run.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "terms-login"));

    tPersistentRef<SLVariableCLASS> result(SLVariableCLASS::Create());
    (void)run.Run([&](MessageListCLASS& list) { login::Connect(context, *result.m_pObject, list); });
    EXPECT_EQ(result->GetLong(), 1);
    EXPECT_EQ(Variable(login::idVAR_REMEMBERED), 1);
    EXPECT_EQ(Str(login::GetName(context)), "VANE") << "success keeps the texts";
    // The next set-up pre-fills the name in capitals and takes the password.
    (void)run.Run([&](MessageListCLASS& list) { login::InitConnection(context, list); });
    EXPECT_EQ(Str(login::GetName(context)), "VANE");
    EXPECT_TRUE(login::GetPassword(context).IsEmpty());
    EXPECT_EQ(login::GetFocusField(context), 1u);
    // Gleamsense alone pre-fills too.
    tPersistentRef<SLVariableCLASS> remembered = EngineIFaceTextField::FindVariable(login::idVAR_REMEMBERED);
    // With the remembered flag cleared, set-up has no reason to pre-fill and the name comes up
    // empty.
    remembered->SetLong(0, nullptr);
    (void)run.Run([&](MessageListCLASS& list) { login::InitConnection(context, list); });
    EXPECT_TRUE(login::GetName(context).IsEmpty());
    run.app.GamePref()->SetGleamsense(TRUE);
    (void)run.Run([&](MessageListCLASS& list) { login::InitConnection(context, list); });
    // The set-up before this one left the field empty, so the name cannot be a leftover of the
    // typed text.
    EXPECT_EQ(Str(login::GetName(context)), "VANE");
    EXPECT_EQ(login::GetFocusField(context), 1u);
    // The 24th character is refused.
    run.Type(FieldKeys(2), std::string(30, 'P'));
    // Thirty characters are sent and 23 stay. The mask must stop at the same length, or it would
    // no longer stand for the password character by character.
    EXPECT_EQ(login::GetPassword(context).GetLength(), 23u);
    EXPECT_EQ(login::GetMask(context).GetLength(), 23u);
    // Enter runs the panel's pair.
    EXPECT_EQ(run.Key(FieldKeys(2), 13), std::vector<QuorID>{login::arFIELDS[1].enter.idActionList});
}

// The book uses fields 3 and 4, which are focus indexes 2 and 3. Its limits differ from the
// connection's: 17 characters for the password and 21 for the name.
TEST(LoginScreen, ThePasswordBookPrefillsItsNameAndLimitsItsFields)
{
    termstest::App      run;
    EngineContextCLASS& context = run.app.Context();
    run.Show(run.Ids().loginLayout);
    (void)run.Run([&](MessageListCLASS& list) { login::Init(context, list); });
    EXPECT_EQ(Str(login::GetName(context)), "KEEPER");
    EXPECT_EQ(login::GetFocusField(context), 2u);
    (void)run.Run([&](MessageListCLASS& list) { login::FocusField4(context, list); });
    EXPECT_EQ(login::GetFocusField(context), 3u);
    run.Type(FieldKeys(4), std::string(20, 'Q'));
    EXPECT_EQ(login::GetPassword(context).GetLength(), 17u);
    (void)run.Key(FieldKeys(4), 9);
    // Tab in the book's second field goes back to its first, not on to the phrase field.
    EXPECT_EQ(login::GetFocusField(context), 2u);
    run.Type(FieldKeys(3), std::string(20, 'R'));
    // Typing appends to the pre-filled name: KEEPER has 6 characters, so only 15 of the 20 typed
    // fit before the limit of 21.
    EXPECT_EQ(login::GetName(context).GetLength(), 21u);
    // LoginInit with another panel letter, a sixth field: nothing.
    (void)run.Key(FieldKeys(6), 'A');
    EXPECT_EQ(login::GetName(context).GetLength(), 21u);
}

// The first and last pairs of the table are both tried, to cover its two ends. The extra phrase
// must run nothing, just like an unknown one.
TEST(LoginScreen, APhraseRunsItsPairAndAListLongerThanTheTableIsBounded)
{
    const struct {
        const char*         phrase;
        std::vector<QuorID> ran;
    } cases[] = {
        {kFirstPhrase, {login::arPHRASE_PAIRS.front().idActionList}},
        {"sea glass", {login::arPHRASE_PAIRS.back().idActionList}},
        {kExtraPhrase, {}},
        {"UNKNOWN", {}},
    };
    // One application serves all phrases, so text left over after an Enter would run into the next
    // phrase and spoil its match.
    termstest::App run;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        run.Type(FieldKeys(5), c.phrase);
        EXPECT_EQ(run.Key(FieldKeys(5), 13), c.ran);
        // The phrase was emptied: the next Enter finds nothing.
        EXPECT_TRUE(run.Key(FieldKeys(5), 13).empty());
    }
}

TEST(SegmentBar, EachCharacterLightsOneSegmentAndTheCaretFollows)
{
    termstest::App      run;
    EngineContextCLASS& context = run.app.Context();
    run.Show(run.Ids().segmentsLayout);
    (void)run.Run([&](MessageListCLASS& list) { SegmentBar::Init(context, list); });
    // The first set-up gives the position to compare with, so the check does not depend on where
    // the layout places the caret.
    const LONG lCaretBefore = run.Left(SegmentBar::idCARET);
    (void)run.Run([&](MessageListCLASS& list) { SegmentBar::Init(context, list); });
    EXPECT_EQ(run.Left(SegmentBar::idCARET), lCaretBefore) << "Init leaves the caret";
    (void)run.Key(SegmentBar::KeyPress, '/');
    EXPECT_EQ(SegmentBar::GetLitCount(context), 0u) << "a refused key lights nothing";
    run.Type(SegmentBar::KeyPress, "ABC");
    EXPECT_EQ(SegmentBar::GetLitCount(context), 3u);
    // Three characters put the caret at 200 and thirty put it at 470, which is 270 over 27
    // characters, or 10 for each.
    EXPECT_EQ(run.Left(SegmentBar::idCARET), 200);
    const host::Frame* pFrame = run.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "terms-segment-bar"));
    // Three segments are lit already, so 28 more fill the bar to exactly 31.
    run.Type(SegmentBar::KeyPress, std::string(28, 'D'));
    EXPECT_EQ(SegmentBar::GetLitCount(context), 31u);
    for (QuorID id : SegmentBar::aidSEGMENTS)
        EXPECT_TRUE(run.Shown(id)) << id;
    // The 31st character lights its segment but does not move the caret, which stands at 470 for
    // 30 characters too.
    EXPECT_EQ(run.Left(SegmentBar::idCARET), 470);
    (void)run.Key(SegmentBar::KeyPress, 'E');
    EXPECT_EQ(SegmentBar::GetText(context).GetLength(), 31u) << "the 32nd key is refused";
    (void)run.Key(SegmentBar::KeyPress, 8);
    EXPECT_EQ(SegmentBar::GetLitCount(context), 30u);
    // Segments go out from the end, so the backspace darkens the last one.
    EXPECT_FALSE(run.Shown(SegmentBar::aidSEGMENTS.back()));
    EXPECT_EQ(run.Left(SegmentBar::idCARET), 470);
    (void)run.Run([&](MessageListCLASS& list) { SegmentBar::Init(context, list); });
    // A later set-up empties the bar, though it leaves the caret alone.
    EXPECT_EQ(SegmentBar::GetLitCount(context), 0u);
    EXPECT_FALSE(run.Shown(SegmentBar::aidSEGMENTS.front()));
}

}  // namespace

}  // namespace login_screen_test
