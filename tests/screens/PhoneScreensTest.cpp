/*
 * Operates the phone, the Bible and the journal in a running application and checks what the
 * player would see and hear. An operation changes the number or the values passed to it and posts
 * its visible effects to a message list; the tests deliver that list and then read item texts,
 * live items and beeps. Where the effect is an action to run, the list is not delivered: Posted
 * turns it into pairs of trigger and action list and empties it. Each test builds its own
 * PhoneApp, whose destructor releases the state of the three screens, so nothing carries over
 * between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/screens/EngineIFaceBibleIDs.h"
#include "engine/screens/EngineIFaceJournalIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLEventParamsCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "host/movie/Movie.h"
#include "lib/display/MediaCLASS.h"
#include "tests/present/GoldenFrame.h"
#include "tests/screens/PhoneScreensApp.h"

namespace phone_screens_test {

// The phone, the Bible and the journal driven by their operations in a
// running application.
namespace {

using phonetest::PhoneApp;
using phonetest::Plan;
using phonetest::Posted;
using phonetest::Str;

// The number grows in the caller's string, while the display item follows through the delivered
// list; both are compared with the expected text after each press.
TEST(PhoneScreen, DigitsExtendTheNumberUpTo13AndEachPlaysItsBeep)
{
    PhoneApp            run(Plan());
    EngineContextCLASS& context = run.app.Context();
    run.Show(run.Ids().phoneLayout);
    MessageListCLASS list;
    // The old text shows that Init empties the number it is given.
    StrCLASS         scNumber("stale");
    EngineIFacePhone::Init(context, scNumber, list);
    run.Deliver(list);
    EXPECT_EQ(Str(scNumber), "");
    EXPECT_EQ(run.Text(nidPHONE_DISPLAY), "");
    // Counted after the first Init, so the ten beeps are already included; the checks below rely
    // on that.
    const std::size_t live = host::LiveMovies();
    for (ULONG d = 0; d < 10; ++d)
        EXPECT_NE(EngineIFacePhone::GetBeep(context, d), nullptr) << d;
    // Digits 0 and 9 name the same asset but must not share a movie, as each beep is started and
    // stopped on its own.
    EXPECT_NE(EngineIFacePhone::GetBeep(context, 0), EngineIFacePhone::GetBeep(context, 9)) << "one movie each";
    EXPECT_EQ(aidPHONE_BEEPS[0], aidPHONE_BEEPS[9]) << "of one asset";
    // Init again lets the earlier beeps go first.
    EngineIFacePhone::Init(context, scNumber, list);
    EngineIFacePhone::Init(context, scNumber, list);
    run.Deliver(list);
    // Two more calls of Init leave the count as it was; without the release of the earlier beeps
    // it would be 20 higher.
    EXPECT_EQ(host::LiveMovies(), live);

    // Fourteen digits: the first 13 give 2065550123456 and the final 7 finds the number full.
    const std::string digits = "20655501234567";
    std::string       expected;
    for (const char ch : digits) {
        SCOPED_TRACE(expected);
        // Taken before the press, since Button may replace the current beep. It can be null when
        // nothing has been played yet.
        MediaCLASS* pBefore = EngineIFacePhone::GetCurrentBeep(context);
        EngineIFacePhone::Button(context, ch, scNumber, list, 0);
        run.Deliver(list);
        if (expected.size() < EngineIFacePhone::ulMAX_DIGITS) {
            expected += ch;
            MediaCLASS* pBeep = EngineIFacePhone::GetBeep(context, ULONG(ch - '0'));
            EXPECT_EQ(EngineIFacePhone::GetCurrentBeep(context), pBeep);
            EXPECT_TRUE(pBeep->IsPlaying());
            // A repeated digit, such as the run of 5s, uses the same beep again, which must then
            // be playing, so the check for silence is left out.
            if (pBefore != nullptr && pBefore != pBeep) {
                EXPECT_FALSE(pBefore->IsPlaying()) << "the earlier beep stops";
            }
        } else {
            EXPECT_EQ(EngineIFacePhone::GetCurrentBeep(context), pBefore) << "the 14th digit is ignored";
        }
        EXPECT_EQ(Str(scNumber), expected);
        EXPECT_EQ(run.Text(nidPHONE_DISPLAY), expected);
    }
    // Not a digit: nothing.
    EngineIFacePhone::Clear(context, scNumber, list);
    // The number was cleared first, so an accepted character would show up as a text that is not
    // empty.
    EngineIFacePhone::Button(context, '*', scNumber, list, 0);
    run.Deliver(list);
    EXPECT_EQ(Str(scNumber), "");
    EXPECT_EQ(run.Text(nidPHONE_DISPLAY), "");

    EngineIFacePhone::Destroy(context);
    EXPECT_EQ(EngineIFacePhone::GetBeep(context, 1), nullptr);
    // Exactly the ten beeps go; the other movies counted in live stay.
    EXPECT_EQ(host::LiveMovies(), live - 10);
}

// The key's item is passed as the last argument of Button, and hiding it waits in the delayed
// list. The test steps the virtual clock up to the deadline and just past it.
TEST(PhoneScreen, APressedKeysItemIsHidden100MsLater)
{
    PhoneApp            run(Plan());
    EngineContextCLASS& context = run.app.Context();
    run.Show(run.Ids().phoneLayout);
    MessageListCLASS list;
    StrCLASS         scNumber;
    EngineIFacePhone::Button(context, '5', scNumber, list, run.Ids().keyItem);
    run.Deliver(list);
    EXPECT_EQ(Str(scNumber), "5");
    EXPECT_EQ(EngineDelayedListCLASS::GetWaitingCount(context), 1u);
    // After 99 ms the hiding still waits; the 2 ms below bring the clock to 101, past the 100 ms.
    run.RunFor(99);
    EXPECT_EQ(EngineDelayedListCLASS::GetWaitingCount(context), 1u);
    EXPECT_TRUE(run.IsLive(run.Ids().keyItem));
    run.RunFor(2);
    EXPECT_EQ(EngineDelayedListCLASS::GetWaitingCount(context), 0u);
    // An empty delayed list does not yet mean that the item is gone, so the frames are settled
    // before the live items are looked at.
    EXPECT_TRUE(sessiontest::SettleFrames(run.app));
    EXPECT_FALSE(run.IsLive(run.Ids().keyItem));
    EXPECT_TRUE(run.IsLive(nidPHONE_DISPLAY));
}

// Send takes the number as an argument, so no layout is shown here. It posts one reply and, for
// some numbers, writes the pair that answers the call into the two values.
TEST(PhoneScreen, SendRunsTheReplyTheNumberGets)
{
    PhoneApp            run(Plan());
    EngineContextCLASS& context = run.app.Context();
    // A row gives the number dialled, the one pair that must be posted and the pair expected in
    // lTrigger and lList.
    struct Case {
        const char*    number;
        PhonePairCLASS reply;
        PhonePairCLASS answer;  // written back; (0, 0): left alone
    };
    const PhonePairCLASS none{0, 0};
    const Case           cases[] = {
                  {"5550103", prPHONE_CALL_PLACED, {67338, 67340}},  // local number of a "206" row
                  {"2065550103", prPHONE_CALL_PLACED, {67338, 67340}},
                  {"2065550110", prPHONE_CALL_PLACED, {67389, 67391}},  // the rows are tried in table order
                  {"3605550111", prPHONE_OTHER_AREA, none},             // in the table, yet another area code
                  {"4255550100", prPHONE_OTHER_AREA, none},
                  {"18005550123", prPHONE_CALL_PLACED, {83863, 83865}},
                  {"206555010312", prPHONE_REFUSED, none},
                  {"2065550199", prPHONE_REFUSED, none},  // guarded: the variable is 0
                  {"5551113", prPHONE_REPLY_3, none},
                  {"5551111", prPHONE_REPLY_1, none},
                  {"2065551110", prPHONE_REFUSED, none},
                  {"20655511126", prPHONE_REPLY_6, none},
                  {"5551119", prPHONE_REPLY_6, none},
                  {"55511136", prPHONE_REPLY_1, none},  // unknown lengths
                  {"", prPHONE_REPLY_1, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        MessageListCLASS list;
        // Both start at 0 for each number, so a row without an answer finds (0, 0) and no pair is
        // left from the row before.
        LONG             lTrigger = 0;
        LONG             lList = 0;
        EngineIFacePhone::Send(context, StrCLASS(c.number), lTrigger, lList, list);
        // Comparing whole vectors also rules out a second reply. Posted deletes the messages, so
        // the reply's actions are never run.
        EXPECT_EQ(Posted(list), std::vector<PhonePairCLASS>{c.reply});
        EXPECT_EQ(PhonePairCLASS({QuorID(lTrigger), QuorID(lList)}), c.answer);
    }
    // The guard set, the PDA has still not progressed: refused.
    tPersistentRef<SLVariableCLASS> guard(FindSLObject<SLVariableCLASS>(kSLVariableClass, nidPHONE_GUARD_VARIABLE));
    ASSERT_NE(guard.m_pObject, nullptr);
    // With the variable at 0 the same number was refused in the table above; setting it to 1 does
    // not suffice by itself.
    guard->SetLong(1, nullptr);
    MessageListCLASS list;
    LONG             lTrigger = 0;
    LONG             lList = 0;
    EngineIFacePhone::Send(context, StrCLASS("2065550199"), lTrigger, lList, list);
    EXPECT_EQ(Posted(list), std::vector<PhonePairCLASS>{prPHONE_REFUSED});
}

// The index counts the enabled entries only, so it can differ from the position in
// kPhoneBookEntries. Showing an entry also puts its number into the caller's string.
TEST(PhoneScreen, TheBookShowsItsEnabledEntriesAndAFlipWrapsAround)
{
    PhoneApp            run(Plan());
    EngineContextCLASS& context = run.app.Context();
    run.Show(run.Ids().phoneLayout);
    MessageListCLASS list;
    StrCLASS         scNumber;
    EngineIFacePhone::Init(context, scNumber, list);
    EngineIFacePhone::InitMenu(context, scNumber, list);
    run.Deliver(list);
    EXPECT_EQ(EngineIFacePhone::GetNameCount(context), 3u) << "the disabled entry is left out";
    EXPECT_TRUE(EngineIFacePhone::IsBookShown(context));
    EXPECT_EQ(run.Text(nidPHONE_DISPLAY), titlewriter::kPhoneBookEntries[0]);
    EXPECT_EQ(Str(scNumber), "2065550101");
    const host::Frame* pFrame = run.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "phone-book"));

    EngineIFacePhone::FlipName(context, 1, scNumber, list);  // previous from the first: the last
    run.Deliver(list);
    EXPECT_EQ(EngineIFacePhone::GetNameIndex(context), 2u);
    // Index 2 is the entry at position 3 of the table, because the disabled entry before it is
    // skipped.
    EXPECT_EQ(run.Text(nidPHONE_DISPLAY), titlewriter::kPhoneBookEntries[3]);
    EXPECT_EQ(Str(scNumber), "3605550111");
    EngineIFacePhone::FlipName(context, 0, scNumber, list);
    EngineIFacePhone::FlipName(context, 0, scNumber, list);
    // Two steps on from index 2: the first wraps to 0, the second reaches 1. The index and the
    // number change in the call itself, as nothing has been delivered since.
    EXPECT_EQ(EngineIFacePhone::GetNameIndex(context), 1u);
    EXPECT_EQ(Str(scNumber), "2065550105");

    // A digit starts a new number, even after 13 characters.
    scNumber = StrCLASS("1234567890123");
    // Thirteen characters would normally make a further digit ignored. With a book entry shown the
    // digit replaces the number instead and closes the book.
    EngineIFacePhone::Button(context, '7', scNumber, list, 0);
    run.Deliver(list);
    EXPECT_EQ(Str(scNumber), "7");
    EXPECT_FALSE(EngineIFacePhone::IsBookShown(context));
    EngineIFacePhone::FlipName(context, 0, scNumber, list);
    EXPECT_EQ(Str(scNumber), "7") << "no flip without a shown entry";
    // The book reopens at the entry shown last.
    EngineIFacePhone::InitMenu(context, scNumber, list);
    run.Deliver(list);
    // Index 1 was kept while the 7 was dialled, so its number comes back rather than that of the
    // first entry.
    EXPECT_EQ(Str(scNumber), "2065550105");
}

// KeyPress finds the key code by way of the action: its argument is the trigger, and the trigger's
// event parameters hold the code under the kind of the event.
TEST(PhoneScreen, KeysRunTheirKeyboardPairs)
{
    PhoneApp                       run(Plan());
    EngineContextCLASS&            context = run.app.Context();
    tPersistentRef<SLTriggerCLASS> trigger(SLTriggerCLASS::Create());
    tPersistentRef<SLActionCLASS>  action(SLActionCLASS::Create());
    action->SetArguments(trigger.m_pObject);
    const SLEventKindCLASS key(1);
    struct Case {
        ULONG                       code;
        std::vector<PhonePairCLASS> pairs;
    };
    // Codes 48 to 57 ('0' to '9') and 96 to 105 both stand for digits: 96 gives the pair of key 0
    // and 105 that of key 9. 47 and 106 lie just outside the two ranges and post nothing, like the
    // letter.
    const Case cases[] = {{'0', {aprPHONE_KEYS[0]}}, {'7', {aprPHONE_KEYS[7]}}, {96, {aprPHONE_KEYS[0]}}, {105, {aprPHONE_KEYS[9]}}, {13, {prPHONE_ENTER}}, {'A', {}}, {106, {}}, {47, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SLEventParamsCLASS params;
        params.Set(key, c.code);
        // The action keeps the same trigger throughout, so new parameters on the trigger are
        // enough to change the key.
        trigger->SetEventParams(params);
        MessageListCLASS list;
        EngineIFacePhone::KeyPress(context, key, *action.m_pObject, list);
        EXPECT_EQ(Posted(list), c.pairs);
    }
    // Without its argument the action leads to no trigger and so to no key code; KeyPress has to
    // return without posting.
    action->SetArguments(nullptr);
    MessageListCLASS list;
    EngineIFacePhone::KeyPress(context, key, *action.m_pObject, list);
    EXPECT_EQ(list.GetCount(), 0u) << "no trigger";
}

// The index moves by two and stops at 0 and 8, whatever the number of pages. A page that does not
// exist leaves its item with the text it had.
TEST(BookScreens, ABibleOfThreePagesTurnsInSpreadsUpToTheFifth)
{
    PhoneApp            run(Plan(3, 0));
    EngineContextCLASS& context = run.app.Context();
    run.Show(run.Ids().bibleLayout);
    MessageListCLASS list;
    EngineIFaceBible::Init(context, list);
    run.Deliver(list);
    const std::string left = run.Text(nidBIBLE_LEFT_PAGE);
    const std::string right = run.Text(nidBIBLE_RIGHT_PAGE);
    // A search backwards from position 0 can only match at the start, so this tests how the text
    // begins; the tests below use the same form.
    EXPECT_EQ(left.rfind("Verse 0:", 0), 0u) << left;
    EXPECT_EQ(right.rfind("Verse 1:", 0), 0u) << right;
    EXPECT_FALSE(run.IsLive(nidBIBLE_BACK_ARROW));
    EXPECT_TRUE(run.IsLive(nidBIBLE_FORWARD_ARROW));
    const host::Frame* pFrame = run.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "bible-first-spread"));

    struct Step {
        ULONG       direction;
        ULONG       index;
        const char* left;  // the page the left item shows
        bool        back, forward;
    };
    // At index 2 the left item takes page 2, but there is no page 3, so the right one keeps page
    // 1. From index 4 on neither page exists and both items stay. Going back to 0 shows page 0
    // again.
    const Step steps[] = {
        {0, 2, "Verse 2:", true, true},  // the right page stays as it was
        {0, 4, "Verse 2:", true, true},
        {0, 6, "Verse 2:", true, true},
        {0, 8, "Verse 2:", true, false},
        {0, 8, "Verse 2:", true, true},  // past the fifth spread: the arrow comes back
        {1, 6, "Verse 2:", true, true},
        {1, 4, "Verse 2:", true, true},
        {1, 2, "Verse 2:", true, true},
        {1, 0, "Verse 0:", false, true},
        {1, 0, "Verse 0:", true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.index);
        EngineIFaceBible::Flip(context, step.direction, list);
        run.Deliver(list);
        EXPECT_EQ(EngineIFaceBible::GetPageIndex(context), step.index);
        EXPECT_EQ(run.Text(nidBIBLE_LEFT_PAGE).rfind(step.left, 0), 0u);
        EXPECT_EQ(run.Text(nidBIBLE_RIGHT_PAGE), right);
        EXPECT_EQ(run.IsLive(nidBIBLE_BACK_ARROW), step.back);
        EXPECT_EQ(run.IsLive(nidBIBLE_FORWARD_ARROW), step.forward);
    }
}

// Five entries make spreads at 0, 2 and 4, and Init with FALSE opens the last one, where entry 4
// stands alone. Flip also reports through its two values whether the spread it ends on is the
// first or the last.
TEST(BookScreens, AJournalOfFiveOpensAtItsEndAndReportsItsEnds)
{
    PhoneApp            run(Plan(0, 5));
    EngineContextCLASS& context = run.app.Context();
    run.Show(run.Ids().journalLayout);
    MessageListCLASS list;
    EngineIFaceJournal::LoadFont(context);
    EngineIFaceJournal::Init(context, FALSE, list);
    run.Deliver(list);
    EXPECT_EQ(EngineIFaceJournal::GetPageIndex(context), 4u);
    EXPECT_EQ(run.Text(nidJOURNAL_LEFT_PAGE).rfind("Entry 4:", 0), 0u);
    EXPECT_EQ(run.Text(nidJOURNAL_RIGHT_PAGE), "") << "blank";
    struct Step {
        ULONG       direction;
        ULONG       index;
        const char* left;
        const char* right;
        Boolean     atFirst, atLast;
    };
    const Step steps[] = {
        {0, 4, "Entry 4:", "", FALSE, TRUE},
        {1, 2, "Entry 2:", "Entry 3:", FALSE, FALSE},
        {1, 0, "Entry 0:", "Entry 1:", TRUE, FALSE},
        {1, 0, "Entry 0:", "Entry 1:", TRUE, FALSE},
        {0, 2, "Entry 2:", "Entry 3:", FALSE, FALSE},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.index);
        // Each value starts as something other than the result expected, 0 where 1 is due and 2
        // where 0 is due, so a flip that does not write it is noticed.
        ULONG ulAtFirst = step.atFirst ? 0 : 2;
        ULONG ulAtLast = step.atLast ? 0 : 2;
        // A flip past either end keeps the index but still writes both values: forward from 4
        // stays at 4 and reports the last spread.
        EngineIFaceJournal::Flip(context, step.direction, ulAtFirst, ulAtLast, list);
        run.Deliver(list);
        EXPECT_EQ(EngineIFaceJournal::GetPageIndex(context), step.index);
        EXPECT_EQ(run.Text(nidJOURNAL_LEFT_PAGE).rfind(step.left, 0), 0u);
        EXPECT_EQ(run.Text(nidJOURNAL_RIGHT_PAGE).rfind(step.right, 0), 0u);
        EXPECT_EQ(ulAtFirst, step.atFirst ? 1u : 0u);
        EXPECT_EQ(ulAtLast, step.atLast ? 1u : 0u);
    }
    // The last step left the journal at index 2, so the picture below depends on this call and not
    // on the flips.
    EngineIFaceJournal::Init(context, TRUE, list);
    run.Deliver(list);
    const host::Frame* pFrame = run.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "journal-first-spread"));
}

// Two entries fill a single spread, so there is nowhere to turn and Flip must leave its arguments
// and the list alone.
TEST(BookScreens, AJournalOfTwoDoesNotTurnNorWriteTheValues)
{
    PhoneApp            run(Plan(0, 2));
    EngineContextCLASS& context = run.app.Context();
    run.Show(run.Ids().journalLayout);
    MessageListCLASS list;
    EngineIFaceJournal::LoadFont(context);
    EngineIFaceJournal::Init(context, FALSE, list);
    run.Deliver(list);
    // The end of this journal is also its start: the last spread begins at entry 0.
    EXPECT_EQ(EngineIFaceJournal::GetPageIndex(context), 0u);
    for (const ULONG direction : {0u, 1u}) {
        // A flip would make both TRUE.
        ULONG ulAtFirst = 2;
        ULONG ulAtLast = 2;
        EngineIFaceJournal::Flip(context, direction, ulAtFirst, ulAtLast, list);
        EXPECT_EQ(ulAtFirst, 2u);
        EXPECT_EQ(ulAtLast, 2u);
        // The list was emptied by the delivery after Init, so anything in it now would come from
        // Flip.
        EXPECT_EQ(list.GetCount(), 0u);
    }
    EXPECT_EQ(run.Text(nidJOURNAL_LEFT_PAGE).rfind("Entry 0:", 0), 0u);
    EXPECT_EQ(run.Text(nidJOURNAL_RIGHT_PAGE).rfind("Entry 1:", 0), 0u);
}

}  // namespace

}  // namespace phone_screens_test
