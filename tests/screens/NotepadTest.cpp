/*
 * Runs the notepad on a started mail title and checks which days can be reached, which page each
 * day shows, and what picking a contact or forwarding a page does. Tests add notes or set story
 * variables, open the notepad, flip to a day and read the scroll lines, labels and live items.
 * Days and pages both count from 0 but are separate numbers, joined by a day table that story
 * variables can reorder. Notes decide how far a flip can go, so they have to be in before a test
 * moves to a later day.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/screens/EngineIFaceEmailIDs.h"
#include "engine/screens/EngineIFaceNotepadIDs.h"
#include "tests/present/GoldenFrame.h"
#include "tests/screens/MailStage.h"

namespace notepad_test {

// The notepad on the mail title: the reachable days, the day table the
// story rewrites, the notes of a day, the forward item, the contact notes
// and the replies to a forwarded page.
namespace {

using mailtest::MailApp;
namespace Notepad = EngineIFaceNotepad;

// Takes a page, not a day. The two agree only while the day table is the identity; after a swap,
// day 5 can show the key note of page 6.
QuorID KeyNote(ULONG ulPage)
{
    return aNOTEPAD_PAGES[ulPage].idKeyNote;
}

// Also called again in the middle of a test, to pick up changed story variables or added notes. It
// keeps the current day, so lines read afterwards belong to the day last flipped to.
void Open(MailApp& run)
{
    run.Show(titlewriter::mailscreens::kNotepadLayout);
    run.Do([&](MessageListCLASS& list) { Notepad::Init(run.app.Context(), list); });
}

// Direction 0 goes to the next day and 1 to the previous. The frames are settled once after the
// last flip, so the screen is read for the final day only.
void Flip(MailApp& run, ULONG ulDirection, int count = 1)
{
    for (int i = 0; i < count; ++i)
        Notepad::FlipDay(run.app.Context(), ulDirection);
    run.Settle();
}

// The tests open the notepad after this and before they read the day table.
void SetStory(MailApp& run, QuorID idVariable, LONG lValue)
{
    run.Variable(idVariable)->SetLong(lValue, SLGameDataCLASS::GetCurrent());
}

TEST(Notepad, TheReachableDaysEndAtTheFirstDayWithoutAnEnabledNote)
{
    MailApp run;
    // Page 2 is left out on purpose: its gap ends the reachable days at two, and the note of page
    // 3 beyond it does not count.
    for (const ULONG ulPage : {0u, 1u, 3u})
        ASSERT_TRUE(run.app.EngineGameState().AddToPDANotes(KeyNote(ulPage)));
    Open(run);
    EXPECT_EQ(Notepad::GetDayCount(run.app.Context()), 2u);
    EXPECT_EQ(run.ItemText(idNOTEPAD_DAY_NUMBER), "1");
    EXPECT_EQ(run.ScrollLineIds(), std::vector<DWORD>{DWORD(KeyNote(0))});
    // At either end a flip only shows the day number and the forward item
    // again.
    Flip(run, 1);
    EXPECT_EQ(Notepad::GetCurrentDay(run.app.Context()), 0u);
    // The first of the three flips reaches day 1, the last reachable one; the other two stay
    // there.
    Flip(run, 0, 3);
    EXPECT_EQ(Notepad::GetCurrentDay(run.app.Context()), 1u);
    // The screen counts days from 1, so index 1 reads 2.
    EXPECT_EQ(run.ItemText(idNOTEPAD_DAY_NUMBER), "2");
    EXPECT_EQ(run.ScrollLineIds(), std::vector<DWORD>{DWORD(KeyNote(1))});
    EXPECT_TRUE(run.IsLive(idNOTEPAD_FORWARD));
}

// The first day is open without any note. The note of page 3 leaves the count at 1, as page 1 is
// still missing; the note of page 1 then raises it to 2, where the gap at page 2 stops it.
TEST(Notepad, OnlyANoteOfTheNextDayUnlocksADay)
{
    MailApp             run;
    EngineContextCLASS& context = run.app.Context();
    Open(run);
    Notepad::EnableNote(context, KeyNote(3));
    EXPECT_EQ(Notepad::GetDayCount(run.app.Context()), 1u);
    Notepad::EnableNote(context, KeyNote(1));
    EXPECT_EQ(Notepad::GetDayCount(run.app.Context()), 2u);
    // A note enabled twice is one note.
    Notepad::EnableNote(context, KeyNote(1));
    // The list has page 1 before page 3, although page 3 was enabled first.
    EXPECT_EQ(run.Notes(), (std::vector<QuorID>{KeyNote(1), KeyNote(3)}));
    Notepad::EnableAllNotes(context);
    EXPECT_EQ(Notepad::GetDayCount(run.app.Context()), 23u);
}

TEST(Notepad, TheStoryVariablesRewriteTheDayTableAndANewGameStartsFromTheIdentity)
{
    MailApp             run;
    EngineContextCLASS& context = run.app.Context();
    // Each row sets one variable and clears the other two; id 0 matches none and clears all three.
    // The effect is a move rather than a plain exchange: with the 5 to 7 variable, page 5 goes to
    // day 7 while pages 6 and 7 each come a day earlier, giving 6, 7, 5, 8. The last row repeats
    // the first to show that nothing of the earlier orders remains.
    const struct {
        QuorID             idVariable;
        std::vector<ULONG> pagesOfDays5To8;
    } cases[] = {
        {0, {5, 6, 7, 8}},
        {idNOTEPAD_VAR_SWAP_5_6, {6, 5, 7, 8}},
        {idNOTEPAD_VAR_SWAP_5_7, {6, 7, 5, 8}},
        {idNOTEPAD_VAR_SWAP_5_8, {6, 7, 8, 5}},
        {0, {5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        for (const QuorID id : {idNOTEPAD_VAR_SWAP_5_6, idNOTEPAD_VAR_SWAP_5_7, idNOTEPAD_VAR_SWAP_5_8})
            SetStory(run, id, id == c.idVariable ? 1 : 0);
        Open(run);
        std::vector<ULONG> pages;
        for (ULONG ulDay = 5; ulDay <= 8; ++ulDay)
            pages.push_back(Notepad::GetDayPage(run.app.Context(), ulDay));
        EXPECT_EQ(pages, c.pagesOfDays5To8) << c.idVariable;
    }
    // The last row left the other variables at 0, so this swap is seen by itself.
    SetStory(run, idNOTEPAD_VAR_SWAP_13_14, 1);
    Open(run);
    EXPECT_EQ(Notepad::GetDayPage(run.app.Context(), 13), 14u);
    EXPECT_EQ(Notepad::GetDayPage(run.app.Context(), 14), 13u);

    // With variable 5330 set, day 5 shows page 6's note.
    SetStory(run, idNOTEPAD_VAR_SWAP_5_8, 1);
    Notepad::EnableAllNotes(context);
    Open(run);
    // All notes were enabled first; without them the five flips would stop short of day 5.
    Flip(run, 0, 5);
    EXPECT_EQ(run.ScrollLineIds(), std::vector<DWORD>{DWORD(KeyNote(6))});

    // A new game: no notes, no story; the table is the identity again and
    // the current day is within the one reachable day.
    MessageListCLASS unused;
    // Started with both rewrites active and the notepad on day 5, so the reset has something to
    // undo.
    ASSERT_TRUE(run.pGame->NewGame(unused));
    run.Settle();
    Open(run);
    EXPECT_EQ(Notepad::GetDayCount(run.app.Context()), 1u);
    EXPECT_EQ(Notepad::GetCurrentDay(run.app.Context()), 0u);
    for (ULONG ulDay = 0; ulDay < ulNOTEPAD_DAYS; ++ulDay)
        EXPECT_EQ(Notepad::GetDayPage(run.app.Context(), ulDay), ulDay);
}

// Day index 2 has its key note from the start, but its forward item stays away until both extra
// notes are in; one of them is not enough.
TEST(Notepad, TheForwardItemOfTheSecondDayNeedsItsTwoExtraNotes)
{
    MailApp             run;
    EngineContextCLASS& context = run.app.Context();
    for (const ULONG ulPage : {0u, 1u, 2u})
        ASSERT_TRUE(run.app.EngineGameState().AddToPDANotes(KeyNote(ulPage)));
    Open(run);
    Flip(run, 0, 2);
    EXPECT_FALSE(run.IsLive(idNOTEPAD_FORWARD));
    ASSERT_TRUE(run.app.EngineGameState().AddToPDANotes(aidNOTEPAD_DAY2_NOTES[0]));
    // Day 2 is the last reachable day, so this flip does not move. It is made because a flip at
    // the end still decides anew whether the forward item is shown.
    Flip(run, 0);
    EXPECT_FALSE(run.IsLive(idNOTEPAD_FORWARD));
    ASSERT_TRUE(run.app.EngineGameState().AddToPDANotes(aidNOTEPAD_DAY2_NOTES[1]));
    Flip(run, 0);
    EXPECT_TRUE(run.IsLive(idNOTEPAD_FORWARD));
    // A flip at the last day leaves the lines; opening again shows the
    // day's lines in the order of the notes.
    EXPECT_EQ(run.ScrollLineIds(), std::vector<DWORD>{DWORD(KeyNote(2))});
    Open(run);
    EXPECT_EQ(run.ScrollLineIds(),
              (std::vector<DWORD>{DWORD(KeyNote(2)), aidNOTEPAD_DAY2_NOTES[0], aidNOTEPAD_DAY2_NOTES[1]}));
    EXPECT_EQ(EngineIFaceGeneral::GetForwardAssetId(context), aNOTEPAD_PAGES[2].idItem);
}

TEST(Notepad, PickingAContactShowsItsNoteOfTheDay)
{
    MailApp             run;
    EngineContextCLASS& context = run.app.Context();
    Notepad::EnableAllNotes(context);
    tPersistentRef<SLVariableCLASS> first(SLVariableCLASS::Create());
    tPersistentRef<SLVariableCLASS> second(SLVariableCLASS::Create());
    first->SetLong(0, nullptr);
    second->SetLong(0, nullptr);
    // The contact rules count in variables handed in from outside, so the test registers two of
    // its own and can read them directly.
    Notepad::RegisterContactVars(context, first.m_pObject, second.m_pObject);
    Open(run);
    // Rows run in order and the count carries over. Only contact 45290 raises it, to 1 on day 4
    // and 2 on day 10, and the last row still finds 2. A contact without a note for the day gets
    // the day's own notes and the default label, as 45284 does on day 6.
    const struct {
        ULONG              ulDay;
        QuorID             idContact;
        std::vector<DWORD> lines;  // the contact's note, or the day's notes
        QuorID             idLabel;
        LONG               lFirstCount;
    } cases[] = {
        {6, 45298, {61767}, 67077, 0},
        {6, 45300, {61770}, 67083, 0},
        {6, 45284, {KeyNote(6)}, idNOTEPAD_DEFAULT_LABEL, 0},
        {5, 45298, {61766}, 67075, 0},
        {4, 45298, {idNOTEPAD_DAY4_NOTE_KNOWN}, idNOTEPAD_DAY4_LABEL, 0},
        {4, 45290, {idNOTEPAD_DAY4_KEY, KeyNote(4)}, idNOTEPAD_DEFAULT_LABEL, 1},
        {10, 45290, {KeyNote(10)}, idNOTEPAD_DEFAULT_LABEL, 2},
        {10, 45284, {61771}, 67085, 2},
    };
    for (const auto& c : cases) {
        // Flips either way until the row's day is reached. This ends only because all notes are
        // enabled: a flip at the last reachable day does not move, so a day out of reach would
        // loop forever.
        while (Notepad::GetCurrentDay(run.app.Context()) < c.ulDay)
            Notepad::FlipDay(context, 0);
        while (Notepad::GetCurrentDay(run.app.Context()) > c.ulDay)
            Notepad::FlipDay(context, 1);
        run.Do([&](MessageListCLASS& list) { Notepad::ShowContactNote(context, c.idContact, list); });
        EXPECT_EQ(run.ScrollLineIds(), c.lines) << c.ulDay << " " << c.idContact;
        auto label = FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, c.idLabel);
        EXPECT_EQ(run.ItemText(idNOTEPAD_LABEL), std::string(EngineAssetRefCLASS::GetAssetText(context, label)));
        // The lookup's reference is held by a bare pointer here, so it is given back by hand once
        // the text has been compared.
        label->release();
        EXPECT_EQ(first->GetLong(), c.lFirstCount);
    }
    // Day 1's rule reads a variable this title lacks: nothing happens.
    while (Notepad::GetCurrentDay(run.app.Context()) > 1)
        Notepad::FlipDay(context, 1);
    run.Do([&](MessageListCLASS& list) { Notepad::ShowContactNote(context, idNOTEPAD_CONTACT_COUNTED, list); });
    // Still the 2 left by the table's last row, so the pick counted nothing.
    EXPECT_EQ(first->GetLong(), 2);
    EXPECT_EQ(second->GetLong(), 0);
}

TEST(Notepad, RepliesGoOnlyToContactsTheReplyListHas)
{
    MailApp             run;
    EngineContextCLASS& context = run.app.Context();
    EngineIFaceGeneral::SetForwardAssetId(context, aNOTEPAD_PAGES[0].idItem);
    run.Do([&](MessageListCLASS& list) { Notepad::GetReplies(context, {4, 12, 0}, list); });
    // Contact 12 has no reply on this page and is skipped without stopping the rest. The replies
    // keep the order asked for, 4 before 0, and 0 is an ordinary contact number, not an end mark.
    EXPECT_EQ(run.Pending(), (std::vector<QuorID>{run.made.pageReplies[4], run.made.pageReplies[0]}));
    // A page with no reply list, and no page at all, send nothing.
    Notepad::SetCurrentNote(context, KeyNote(3));
    run.Do([&](MessageListCLASS& list) { Notepad::GetReplies(context, {1}, list); });
    // The two replies from the first call are still pending, so an unchanged size means that
    // nothing was added.
    EXPECT_EQ(run.Pending().size(), 2u);
}

TEST(Notepad, GoldenFrame)
{
    MailApp run;
    // Three days' key notes make day index 2 reachable, and its two extra notes bring in the
    // forward item, so the picture shows the day complete.
    for (const QuorID id : {KeyNote(0), KeyNote(1), KeyNote(2), aidNOTEPAD_DAY2_NOTES[0], aidNOTEPAD_DAY2_NOTES[1]})
        ASSERT_TRUE(run.app.EngineGameState().AddToPDANotes(id));
    Open(run);
    Flip(run, 0, 2);
    const host::Frame* pFrame = run.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "notepad-screen"));
}

}  // namespace

}  // namespace notepad_test
