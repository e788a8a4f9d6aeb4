/*
 * Drives two search screens of a running game, one for person records and one for articles, and
 * checks what each search shows and runs. A typical test shows the layout, calls Init, types
 * through the screen's KeyPress and then calls the search with a message list. Run returns the
 * action lists that were run, while item texts, visibility, variables and the forwardable asset
 * are read back from the app. Each test, and each row of a case table, creates its own app, so
 * typed text and variables start afresh. Some searches are followed by a request for replies to
 * the forwarded asset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/app/EnableRecordCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/present/EngineScrollTextCLASS.h"
#include "engine/screens/EngineIFaceING.h"
#include "engine/screens/EngineIFaceINGIDs.h"
#include "engine/screens/EngineIFaceMedia.h"
#include "engine/screens/EngineIFaceMediaIDs.h"
#include "engine/screens/EngineIFaceTextField.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "host/text/Fonts.h"
#include "lib/display/DlgTextListCLASS.h"
#include "tests/present/GoldenFrame.h"
#include "tests/screens/TermScreensSupport.h"
#include "tests/support/TestSupport.h"

namespace search_terminal_test {

// The person-records terminal and the article search on their title's
// game data, driven key by key.
namespace {

using namespace titlewriter::termscreens;
namespace ing = EngineIFaceING;
namespace media = EngineIFaceMedia;

// A missing variable fails the assertion and returns from this helper only; the calling test
// carries on.
void SetVariable(QuorID id, LONG lValue)
{
    tPersistentRef<SLVariableCLASS> variable = EngineIFaceTextField::FindVariable(id);
    ASSERT_NE(variable.m_pObject, nullptr) << id;
    variable->SetLong(lValue, nullptr);
}

// Reads without a null check, so the variable has to exist in the title.
LONG Variable(QuorID id)
{
    return EngineIFaceTextField::FindVariable(id)->GetLong();
}

// Gives the first line of the scroll text, or "-" when there is no list or it has no lines, which
// keeps that state apart from a blank first line.
std::string ScrollLine(termstest::App& run)
{
    DlgTextListCLASS* pList = GetScrollTextList(run.app.Context());
    if (pList == nullptr || pList->GetLineCount() == 0)
        return "-";
    return std::string(static_cast<const CHAR*>(pList->GetText(0)));
}

std::string SearchText(const StrCLASS& scText)
{
    return scText.IsEmpty() ? std::string() : std::string(static_cast<const CHAR*>(scText));
}

// The text as the entry types it.
std::string Upper(std::string text)
{
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold.
    for (char& ch : text)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// Opens the records terminal and types the text.
void OpenAndType(termstest::App& run, const std::string& text)
{
    // The layout is shown before Init, and Init comes before the first key, so the typed text goes
    // to a screen that has been set up.
    run.Show(run.Ids().recordsLayout, ing::idREPLY);
    (void)run.Run([&](MessageListCLASS& list) { ing::Init(run.app.Context(), list); });
    run.Type(ing::KeyPress, text);
}

// One row describes a search and the state expected after it. The kind and letter go straight to
// Search: the rows use 'N' for names, 'P' for telephone numbers and 'L' for special entries, with
// 'X' as an unknown kind.
struct SearchCase {
    const char*         name;
    const char*         typed;
    CHAR                kind;
    CHAR                letter;
    LONG                person13Findable;
    LONG                shownPerson;  // whose picture shows; -1 none
    const char*         reply;        // what the reply item shows ("" blank)
    const char*         after;        // the typed text afterwards
    bool                forward;      // the forward item shows
    std::vector<QuorID> ran;
};

TEST(SearchTerminal, SearchesByNameTelephoneNumberAndSpecialEntry)
{
    const QuorID     found = ing::pairFOUND.idActionList;
    const QuorID     notFound = ing::pairNOT_FOUND.idActionList;
    const QuorID     refused = ing::pairPHONE_REFUSED.idActionList;
    // Rows that run the found pair expect the typed text to be emptied; rows that run the
    // not-found pair expect it to stay. The forward item shows just for rows that find a person,
    // so the special entries and the two answering numbers leave it hidden. Numbers are compared
    // by their digits: the written one with brackets and a dash yields ten and matches, while nine
    // or eleven digits do not, even when the extra digit is a leading 1.
    const SearchCase cases[] = {
        {"a name finds its person", "rose halloway", 'N', 'G', 1, 3, "", "", true, {found}},
        {"a second name finds the same person", "HALLOWAY", 'N', 'Z', 1, 3, "", "", true, {found}},
        {"a person without the terminal's letter is not found", kNameIvo, 'N', 'G', 1, -1, kNoMatch, kNameIvo, false, {notFound}},
        {"person 13 is restricted while 2107 is 0", kNameMaeve, 'N', 'G', 0, -1, kRestricted, kNameMaeve, false, {notFound}},
        {"person 13 is found once 2107 is set", kNameMaeve, 'N', 'G', 1, 13, "", "", true, {found}},
        {"an unknown name", "NOBODY", 'N', 'G', 1, -1, kNoMatch, "NOBODY", false, {notFound}},
        {"a written number is cleaned to ten digits", "(206) 555-0103", 'P', 'G', 1, 3, "", "", true, {found}},
        {"nine digits never match", "206 555 010", 'P', 'G', 1, -1, kNoMatch, "206 555 010", false, {notFound}},
        {"eleven digits never match", "1 206 555 0103", 'P', 'G', 1, -1, kNoMatch, "1 206 555 0103", false, {notFound}},
        {"the refused number answers and runs its pair", kRefusedPhone, 'P', 'G', 1, -1, "NUMBER WITHHELD", "", false, {refused, found}},
        {"the unlisted number answers", kUnknownPhone, 'P', 'G', 1, -1, "NUMBER NOT LISTED", "", false, {found}},
        {"special entry G, stored in capitals", "gamma7", 'L', 'G', 1, -1, "CLASSIFIED", "", false, {found}},
        {"special entry Z, stored in lower case", "ZULU9", 'L', 'Z', 1, -1, "ZULU FILE SEALED", "", false, {found}},
        {"an entry needs its terminal's letter", "ZULU9", 'L', 'G', 1, -1, kNoMatch, "ZULU9", false, {notFound}},
        {"an unknown kind never finds", "ROSE HALLOWAY", 'X', 'G', 1, -1, kNoMatch, "ROSE HALLOWAY", false, {notFound}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        termstest::App      run;
        EngineContextCLASS& context = run.app.Context();
        // Set before the search, because it decides whether person 13 is found or answered as
        // restricted.
        SetVariable(ing::idVAR_PERSON13_FINDABLE, c.person13Findable);
        OpenAndType(run, c.typed);
        const std::vector<QuorID> ran =
            run.Run([&](MessageListCLASS& list) { ing::Search(context, c.kind, c.letter, list); });
        // Compares the order as well: the refused number has to run its own pair before the found
        // pair.
        EXPECT_EQ(ran, c.ran);
        // With shownPerson at -1 no index is equal to it, so all four pictures are expected to be
        // hidden.
        for (ULONG person : {0u, 3u, 7u, 13u})
            EXPECT_EQ(run.Shown(ing::arDATA_TABLE[person].idPicture), LONG(person) == c.shownPerson) << person;
        EXPECT_EQ(run.Shown(ing::aidLABELS[0]), c.shownPerson >= 0);
        if (c.shownPerson >= 0) {
            EXPECT_NE(run.Text(ing::aidVALUES[0]), "");
        }
        EXPECT_EQ(run.Text(ing::idREPLY), c.reply);
        EXPECT_EQ(SearchText(ing::GetSearchText(context)), c.after);
        EXPECT_EQ(run.Shown(ing::idFORWARD), c.forward);
    }
}

// The special entries match in any case: an entry Z stored in mixed case
// answers the typed text too.
TEST(SearchTerminal, ASpecialEntryStoredInMixedCaseMatches)
{
    termstest::App                  run;
    EngineContextCLASS&             context = run.app.Context();
    tPersistentRef<SLAssetRefCLASS> entry(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, ing::idSPECIAL_Z));
    ASSERT_NE(entry.m_pObject, nullptr);
    // The stored text is neither all capitals nor all lower case, so converting just the typed
    // side to one case would not make the two equal.
    entry->SetString(StrCLASS("Zulu9"), SLAssetRefCLASS::RgbBytes{0, 0, 0}, RectCLASS());
    OpenAndType(run, "zulu9");
    const std::vector<QuorID> ran = run.Run([&](MessageListCLASS& list) { ing::Search(context, 'L', 'Z', list); });
    EXPECT_EQ(ran, std::vector<QuorID>{ing::pairFOUND.idActionList});
    EXPECT_EQ(run.Text(ing::idREPLY), "ZULU FILE SEALED");
}

// The terminals' fonts that no installed face stands in for go to the
// assertion handler with their own loads' texts.
TEST(SearchTerminal, AFontThatDoesNotLoadIsReportedWithItsLoad)
{
    termstest::App      run;
    EngineContextCLASS& context = run.app.Context();
    // Both screens are torn down first so that the Init calls below have to load their fonts
    // again, this time with an empty folder as the font source.
    ing::Destroy(context);
    media::Destroy(context);
    testsupport::TempDir noFonts;
    host::text::UseFontFolders({noFonts.Path()});
    // Has to be in place before the Init calls, since the reports are read from it afterwards.
    testsupport::ExpectAsserts asserts;
    ::testing::internal::CaptureStderr();
    (void)run.Run([&](MessageListCLASS& list) {
        ing::Init(context, list);
        media::Init(context, list);
    });
    (void)::testing::internal::GetCapturedStderr();
    std::vector<std::string> expressions;
    for (const auto& report : asserts.Reports())
        expressions.push_back(report.expression);
    // These are the source texts of the load expressions, spaces left out. Renaming a font member
    // or a size constant changes the reported text and makes this check fail.
    for (const char* load : {"m_fntING.Load(FontCLASS::Font_Courier,ulING_FONT_PIXEL_SIZE)",
                             "m_fntMedia.Load(FontCLASS::Font_Courier,ulMEDIA_FONT_SIZE)"})
        EXPECT_NE(std::find(expressions.begin(), expressions.end(), load), expressions.end()) << load;
}

TEST(SearchTerminal, SpecialEntryGCountsOnceAndTheRefusedNumberSetsItsVariable)
{
    termstest::App      run;
    EngineContextCLASS& context = run.app.Context();
    OpenAndType(run, kSpecialG);
    (void)run.Run([&](MessageListCLASS& list) { ing::Search(context, 'L', 'G', list); });
    // One search with special entry G leaves the variable at 1, and the match offers nothing to
    // forward.
    EXPECT_EQ(Variable(ing::idVAR_SPECIAL_G_FOUND), 1);
    EXPECT_EQ(EngineIFaceGeneral::GetForwardAssetId(context), 0u);
    // The matched special entry has emptied the typed text, so the number can be typed without
    // opening the terminal again.
    run.Type(ing::KeyPress, kRefusedPhone);
    (void)run.Run([&](MessageListCLASS& list) { ing::Search(context, 'P', 'G', list); });
    EXPECT_EQ(Variable(ing::idVAR_PHONE_REFUSED), 1);
}

TEST(SearchTerminal, TheTypedTextStopsAtThirtyCharactersWithTheCaretBehindIt)
{
    termstest::App      run;
    EngineContextCLASS& context = run.app.Context();
    OpenAndType(run, "");
    // With nothing typed the caret stands at 332, the base for the positions below.
    EXPECT_EQ(run.Left(ing::idCARET), 332);
    run.Type(ing::KeyPress, "A");
    // The advance is measured instead of written down, so the test does not fix the font's width.
    // Multiplying it by a count relies on each character being equally wide, as in a fixed-pitch
    // font.
    const LONG lAdvance = run.Left(ing::idCARET) - 332;
    EXPECT_GT(lAdvance, 0);
    // One 'A' and thirty 'B's make 31 keys. The last is dropped, which leaves the 'A' and 29 'B's
    // and puts the caret 30 advances past 332.
    run.Type(ing::KeyPress, std::string(30, 'B'));
    EXPECT_EQ(ing::GetSearchText(context).GetLength(), 30u) << "the 31st character is refused";
    EXPECT_EQ(run.Left(ing::idCARET), 332 + 30 * lAdvance);
    EXPECT_EQ(run.Text(ing::idENTRY), "A" + std::string(29, 'B'));
    (void)run.Key(ing::KeyPress, 8);
    EXPECT_EQ(ing::GetSearchText(context).GetLength(), 29u) << "backspace works at the limit";
    EXPECT_EQ(run.Left(ing::idCARET), 332 + 29 * lAdvance);
    // Enter runs its pair only.
    EXPECT_EQ(run.Key(ing::KeyPress, 13), std::vector<QuorID>{ing::pairENTER.idActionList});
    EXPECT_EQ(ing::GetSearchText(context).GetLength(), 29u);
    // Clear empties everything.
    (void)run.Run([&](MessageListCLASS& list) { ing::Clear(context, list); });
    EXPECT_TRUE(ing::GetSearchText(context).IsEmpty());
    EXPECT_EQ(run.Text(ing::idENTRY), "");
    EXPECT_EQ(run.Left(ing::idCARET), 332);
}

TEST(SearchTerminal, DisplayPersonShowsPersonThreeAndRunsItsPairOnlyTheFirstTime)
{
    termstest::App      run;
    EngineContextCLASS& context = run.app.Context();
    run.Show(run.Ids().recordsLayout, ing::idREPLY);
    // Called without typing anything: the person shown is fixed, not searched for.
    const std::vector<QuorID> first = run.Run([&](MessageListCLASS& list) { ing::DisplayPerson(context, list); });
    EXPECT_EQ(first, std::vector<QuorID>{ing::pairFIRST_DISPLAY.idActionList});
    EXPECT_TRUE(run.Shown(ing::arDATA_TABLE[3].idPicture));
    EXPECT_EQ(ScrollLine(run), std::string(kNameRose) + " IS ON FILE.");
    // The second call in the same game runs no action list, because the first display has already
    // happened.
    EXPECT_TRUE(run.Run([&](MessageListCLASS& list) { ing::DisplayPerson(context, list); }).empty());
    // Once this variable is set, the same call answers with the restricted text in the reply item.
    SetVariable(ing::idVAR_RESTRICTED, 1);
    (void)run.Run([&](MessageListCLASS& list) { ing::DisplayPerson(context, list); });
    EXPECT_EQ(run.Text(ing::idREPLY), "CLASSIFIED");
}

TEST(SearchTerminal, AForwardedRecordIsAnsweredPerContactWithinTheReplyList)
{
    termstest::App      run;
    EngineContextCLASS& context = run.app.Context();
    OpenAndType(run, kNameRose);
    (void)run.Run([&](MessageListCLASS& list) { ing::Search(context, 'N', 'G', list); });
    // Finding the person makes a record forwardable, and GetReplies picks its row by that asset.
    EXPECT_EQ(EngineIFaceGeneral::GetForwardAssetId(context), ing::arREPLY_TABLE[0].idForward);
    // The replies come in the order of the contacts asked for, not in list order. Contact 1 gives
    // the second reply, 5 is skipped and 0 gives the first, so three contacts yield two replies.
    const std::vector<QuorID> replies = ing::GetReplies(context, {1, 5, 0});
    ASSERT_EQ(replies.size(), 2u) << "contact 5 lies past the list's end";
    std::vector<std::string> texts;
    for (QuorID id : replies) {
        StrCLASS scText;
        ASSERT_TRUE(EngineIFaceTextField::FindText(context, id, scText));
        texts.emplace_back(static_cast<const CHAR*>(scText));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"RE: ROSE (SECOND CONTACT)", "RE: ROSE (FIRST CONTACT)"}));
    // An asset that matches no row gives an empty result even for contact 0, which had a reply a
    // moment ago.
    EngineIFaceGeneral::SetForwardAssetId(context, 12345);
    EXPECT_TRUE(ing::GetReplies(context, {0}).empty()) << "no row for the asset";
}

TEST(SearchTerminal, TheRecordsTerminalShowsAFoundPerson)
{
    termstest::App      run;
    EngineContextCLASS& context = run.app.Context();
    OpenAndType(run, kNameRose);
    (void)run.Run([&](MessageListCLASS& list) { ing::Search(context, 'N', 'G', list); });
    const host::Frame* pFrame = run.ShowFrame();
    // A null frame ends the test here, before the comparison dereferences it.
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "terms-records"));
}

// One row describes an article search and its outcome; a forward of 0 means that nothing can be
// forwarded afterwards.
struct ArticleCase {
    const char* name;
    const char* typed;
    QuorID      forward;  // the forwardable asset afterwards
    const char* line;     // what the scroll text shows
    QuorID      ran;
};

TEST(ArticleSearch, AKeywordFindsTheFirstArticleListingIt)
{
    // Matching goes by an article's keywords, in either case: "ferry" finds the harbour article,
    // yet that article's own headline finds nothing.
    const ArticleCase cases[] = {
        {"a keyword", "ferry", 55585, kHarbourArticle, ing::pairFOUND.idActionList},
        {"another article's keyword", "LIGHTHOUSE", media::idENABLING_ARTICLE, kLighthouseArticle, ing::pairFOUND.idActionList},
        {"an article's own text is no keyword", "HARBOUR FERRY RESUMES", 0, kNoMatch, ing::pairNOT_FOUND.idActionList},
        {"an unknown keyword", "TIDES", 0, kNoMatch, ing::pairNOT_FOUND.idActionList},
    };
    for (const ArticleCase& c : cases) {
        SCOPED_TRACE(c.name);
        termstest::App      run;
        EngineContextCLASS& context = run.app.Context();
        run.Show(run.Ids().articlesLayout, run.Ids().articlesScroll);
        (void)run.Run([&](MessageListCLASS& list) { media::Init(context, list); });
        run.Type(media::KeyPress, c.typed);
        const std::vector<QuorID> ran = run.Run([&](MessageListCLASS& list) { media::DoSearch(context, list); });
        EXPECT_EQ(ran, std::vector<QuorID>{c.ran});
        EXPECT_EQ(EngineIFaceGeneral::GetForwardAssetId(context), c.forward);
        // The outcome appears in the scroll text here, including the no-match text, whereas the
        // records terminal puts that text in its reply item.
        EXPECT_EQ(ScrollLine(run), c.line);
        EXPECT_EQ(run.Shown(media::idFORWARD), c.forward != 0);
        EXPECT_EQ(run.Text(media::idKEYWORD), Upper(c.typed)) << "the keyword as typed";
        // The entry is emptied after a miss as well as a hit, unlike in the records terminal,
        // where a miss keeps the text. The keyword item still shows what was typed.
        EXPECT_TRUE(media::GetSearchText(context).IsEmpty());
        EXPECT_EQ(run.Text(media::idENTRY), "");
        VarEnAssocCLASS* pState = context.ActionServices().GetEnableState();
        ASSERT_NE(pState, nullptr);
        // The asset must be enabled after the enabling article is found and stay disabled in the
        // other cases. The comparison with FALSE turns the result into a bool, so that the two
        // sides can be compared.
        EXPECT_EQ(pState->IsEnabled(VarEnAssocCLASS::Index_AssetRef, media::idENABLED_ASSET) != FALSE,
                  c.forward == media::idENABLING_ARTICLE);
        if (c.forward == 55585) {
            // Two contacts are asked for and a single reply comes back, so a contact without a
            // reply is left out.
            const std::vector<QuorID> replies = media::GetReplies(context, {0, 1});
            EXPECT_EQ(replies.size(), 1u);
            const host::Frame* pFrame = run.ShowFrame();
            ASSERT_NE(pFrame, nullptr);
            EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "terms-articles"));
        }
    }
}

TEST(ArticleSearch, TheKeywordStopsAtTwentyFiveCharactersWithTheCaretBehindIt)
{
    termstest::App      run;
    EngineContextCLASS& context = run.app.Context();
    run.Show(run.Ids().articlesLayout, run.Ids().articlesScroll);
    (void)run.Run([&](MessageListCLASS& list) { media::Init(context, list); });
    // The empty keyword entry has its caret at 377, which serves as the base in the same way as
    // 332 does in the records terminal.
    EXPECT_EQ(run.Left(media::idCARET), 377);
    run.Type(media::KeyPress, "K");
    const LONG lAdvance = run.Left(media::idCARET) - 377;
    EXPECT_GT(lAdvance, 0);
    // 'K' and 25 'W's make 26 keys, one more than the limit, so the caret ends 25 advances past
    // 377.
    run.Type(media::KeyPress, std::string(25, 'W'));
    EXPECT_EQ(media::GetSearchText(context).GetLength(), 25u) << "the 26th character is refused";
    EXPECT_EQ(run.Left(media::idCARET), 377 + 25 * lAdvance);
    EXPECT_EQ(run.Item(media::idCARET)->GetItemRect().Top(), 50);
    EXPECT_EQ(run.Key(media::KeyPress, 13), std::vector<QuorID>{media::pairENTER.idActionList});
}

// The article that enables its asset posts the enable action to the list
// of the running action, not to the application's main list.
TEST(ArticleSearch, TheEnablingArticlesAssetIsEnabledThroughTheRunningActionsList)
{
    termstest::App      run;
    EngineContextCLASS& context = run.app.Context();
    run.Show(run.Ids().articlesLayout, run.Ids().articlesScroll);
    (void)run.Run([&](MessageListCLASS& list) { media::Init(context, list); });
    run.Type(media::KeyPress, "LIGHTHOUSE");
    VarEnAssocCLASS* pState = context.ActionServices().GetEnableState();
    ASSERT_NE(pState, nullptr);
    // The record is looked up first because the counter below recognises the enable action by this
    // record's ID.
    const EnableRecordCLASS* pRecord = pState->LookupByClass(kSLAssetRefClass, media::idENABLED_ASSET);
    ASSERT_NE(pRecord, nullptr);
    // Counts the enable actions for this record in a list. PeekAt leaves the messages where they
    // are, so the list can still be delivered later, and messages whose target is not an action
    // are passed over.
    auto EnablesOf = [&](MessageListCLASS& list) {
        int iCount = 0;
        for (ULONG i = 0; i < list.GetCount(); ++i) {
            auto* pAction = dynamic_cast<EngineActionCLASS*>(list.PeekAt(i)->GetTarget());
            if (pAction != nullptr && pAction->GetAction() != nullptr &&
                pAction->GetAction()->GetActionType() == SLActionCLASS::ActionType_Enable &&
                pAction->GetAction()->GetEnableRecord() == pRecord->GetEnabledID())
                ++iCount;
        }
        return iCount;
    };
    // The cast gives access to the kernel's own message list, the main list that the search must
    // leave alone.
    auto* pKernel = dynamic_cast<EngineMessageKernelCLASS*>(run.app.EngineController());
    ASSERT_NE(pKernel, nullptr);
    // Taken before the search, so that the later check looks for a change and does not assume that
    // the main list holds no such action.
    const int        iBefore = EnablesOf(pKernel->MessageList());
    MessageListCLASS list;
    // Called directly with a local list instead of through Run, so the posted messages can be
    // counted before they are delivered.
    media::DoSearch(context, list);
    EXPECT_EQ(EngineIFaceGeneral::GetForwardAssetId(context), media::idENABLING_ARTICLE);
    EXPECT_EQ(EnablesOf(list), 1) << "in the running action's list";
    EXPECT_EQ(EnablesOf(pKernel->MessageList()), iBefore) << "not in the main list";
    // The search has just posted the enable action, so the list has to be delivered before the
    // asset's state is checked.
    run.Deliver(list);
    EXPECT_TRUE(pState->IsEnabled(VarEnAssocCLASS::Index_AssetRef, media::idENABLED_ASSET));
}

}  // namespace

}  // namespace search_terminal_test
