/*
 * Checks the installed test title from four sides: the running engine, the stored game data, the
 * two text libraries and the fonts. The first test drives the wired application up to a playing
 * movie and then looks at the drawn pixels. The other three leave the engine out and ask the data,
 * text and font classes directly. Those three declare the scoped host before the installed title,
 * so at the end of a test the title is destroyed first and the host after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/EngineTexts.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLDefaultCursorsCLASS.h"
#include "gamedata/SLDefaultHotSpotsCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "host/Host.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/platform/PlatformText.h"
#include "lib/platform/TextResourceCLASS.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/GoldenFrame.h"
#include "tests/present/InstalledTestTitle.h"
#include "tests/present/WiredApp.h"
#include "tests/support/TestSupport.h"
#include "tools/titlewriter/GameWorldWriter.h"
#include "tools/titlewriter/TestTitleIds.h"
#include "tools/titlewriter/TitleFolderWriter.h"

// The test title that the build writes opens with the engine: its texts
// read back by number, its fonts load, and a new game shows the first
// view's movie in the letterbox.
namespace {

TEST(TestTitle, ANewGameShowsTheFirstViewsMovieInTheLetterbox)
{
    WiredApp<InstalledTestTitle> wired;
    ASSERT_TRUE(wired.bStarted);
    ASSERT_TRUE(wired.NewGame());

    // dynamic_cast gives null both when the controller has no such element and when the element is
    // of another class, so the one check below covers both cases.
    auto* pView = dynamic_cast<EngineViewCLASS*>(wired.Controller().GetFirstOfKind(Kind_View));
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetID(), testtitle::kViewCentre);
    auto* pRef = dynamic_cast<EngineAssetRefCLASS*>(wired.Controller().GetFirstOfKind(Kind_AssetRef));
    ASSERT_NE(pRef, nullptr);
    ASSERT_NE(pRef->GetMedia(), nullptr);
    // A movie that was loaded but not started would pass the null checks above; this line tells
    // the two apart.
    EXPECT_TRUE(pRef->GetMedia()->IsPlaying());

    // The headless window shows the top left of the screen.
    const host::Frame* pFrame = wired.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    // Positions are given in screen coordinates. The view origin is read from the application at
    // each call and passed along, so the numbers below need no shifting by hand.
    auto at = [&](LONG x, LONG y) {
        return ScreenPixel(*pFrame, wired.app.GetViewOriginX(), wired.app.GetViewOriginY(), x, y);
    };
    // The samples pin two edges of the movie. Column 20 is coloured and column 19 is 0, so it
    // starts at x = 20; row 329 is coloured and row 330 is 0, so it ends after y = 329. Counted
    // from the sample at y = 90 that makes 240 rows.
    EXPECT_EQ(at(20, 90), testtitle::kCentreColour);
    EXPECT_EQ(at(20, 329), testtitle::kCentreColour);
    EXPECT_EQ(at(20, 330), 0u);
    // The mark is placed relative to the movie's corner: 300 to the right and 120 down gives the
    // screen position (320, 210).
    EXPECT_EQ(at(20 + 300, 90 + 120), testtitle::kMarkColour);
    EXPECT_EQ(at(19, 90), 0u);
    // The golden image covers the pixels that the five samples leave out.
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "test-title-first-view"));
}

TEST(TestTitle, TheStoredWorldJoinsTheViewsWithTheNavigationCursors)
{
    testsupport::ScopedHost scoped;
    InstalledTestTitle      installed;
    RegisterGameDataClasses();
    // The data object is declared before the references below, so it is destroyed after them. It
    // also has to be made current before the first FindSLObject, since those lookups name a class
    // and an id but no database.
    SLGameDataCLASS data(FileSpecCLASS("G:\\SL.hdb"));
    ASSERT_TRUE(data.Open(SLGameDataCLASS::DBMode_Read)) << qfToStd(data.GetOpenError());
    SLGameDataCLASS::SetCurrent(&data);
    using namespace testtitle;

    // The title: the start place, the start movie and the start trigger
    // that runs the preference registrations and starts a new game.
    tPersistentRef<SLTitleCLASS> title(FindSLObject<SLTitleCLASS>(kSLTitleClass, kTitle));
    // The object pointer is asserted before the reference is used, because the arrow on an empty
    // reference would go through null. The same pattern repeats for the references below that are
    // used further.
    ASSERT_NE(title.m_pObject, nullptr);
    EXPECT_EQ(title->GetStartViewDbId(), kViewCentre);
    EXPECT_EQ(title->GetStartViewPointDbId(), kViewPoint1);
    tPersistentRef<SLAssetRefListCLASS> movies(title->GetStartAssetRefList());
    ASSERT_NE(movies.m_pObject, nullptr);
    EXPECT_EQ(titlewriter::MemberIds(*movies.m_pObject), std::vector<QuorID>{kStartMovie});
    // The title is asked for its trigger lists by tag; this tag picks the one for the start.
    tPersistentRef<SLTriggerListCLASS> triggers(title->GetTriggerList(SLTitleCLASS::Tag_StartupTriggerListId));
    ASSERT_NE(triggers.m_pObject, nullptr);
    // Comparing whole vectors checks the number of members together with their ids: a second start
    // trigger would fail here, not only a wrong one.
    EXPECT_EQ(titlewriter::MemberIds(*triggers.m_pObject), std::vector<QuorID>{kStartTrigger});
    tPersistentRef<SLTriggerCLASS> trigger(FindSLObject<SLTriggerCLASS>(kSLTriggerClass, kStartTrigger));
    ASSERT_NE(trigger.m_pObject, nullptr);
    EXPECT_EQ(trigger->GetEventType(), SLEventKindCLASS::Event_ObjectActivation);
    tPersistentRef<SLActionListCLASS> actions(trigger->GetActionList(&data));
    ASSERT_NE(actions.m_pObject, nullptr);
    const std::vector<QuorID> actionIds = titlewriter::MemberIds(*actions.m_pObject);
    // The size has to be asserted, not merely expected, because the next two lines index the first
    // and second entries.
    ASSERT_EQ(actionIds.size(), 2u);
    tPersistentRef<SLActionCLASS> function(FindSLObject<SLActionCLASS>(kSLActionClass, actionIds[0]));
    tPersistentRef<SLActionCLASS> newGame(FindSLObject<SLActionCLASS>(kSLActionClass, actionIds[1]));
    ASSERT_TRUE(function.m_pObject != nullptr && newGame.m_pObject != nullptr);
    // The order of the two actions is part of the check: the function call comes first in the list
    // and the new game second.
    EXPECT_EQ(function->GetActionType(), SLActionCLASS::ActionType_Function);
    EXPECT_EQ(qfToStd(function->GetFunctionName()), "RegPreferences");
    EXPECT_EQ(newGame->GetActionType(), SLActionCLASS::ActionType_NewGame);

    // The default hot spots carry three distinct cursors.
    tPersistentRef<SLDefaultHotSpotsCLASS> defaults(
        FindSLObject<SLDefaultHotSpotsCLASS>(kSLDefaultHotSpotsClass, kDefaultHotSpots));
    ASSERT_NE(defaults.m_pObject, nullptr);
    // Pairs each navigation slot with the cursor that its hot spot must name.
    const std::pair<ULONG, QuorID> navCursors[] = {{SLDefaultHotSpotsCLASS::Default_NavLeft, kCursorTurnLeft},
                                                   {SLDefaultHotSpotsCLASS::Default_NavRight, kCursorTurnRight},
                                                   {SLDefaultHotSpotsCLASS::Default_NavForward, kCursorForward}};
    for (const auto& [slot, cursor] : navCursors) {
        tPersistentRef<SLHotSpotCLASS> hotSpot(defaults->GetHotSpot(slot));
        ASSERT_NE(hotSpot.m_pObject, nullptr) << slot;
        EXPECT_EQ(hotSpot->GetCursorDbId(), cursor) << slot;
        tPersistentRef<SLCursorCLASS> object(hotSpot->GetCursor());
        // The id alone could name a cursor that is not stored. Fetching the object shows that the
        // id also leads to one.
        EXPECT_NE(object.m_pObject, nullptr) << slot;
    }
    tPersistentRef<SLDefaultCursorsCLASS> cursors(
        FindSLObject<SLDefaultCursorsCLASS>(kSLDefaultCursorsClass, kDefaultCursors));
    ASSERT_NE(cursors.m_pObject, nullptr);
    EXPECT_EQ(cursors->GetCursorId(SLDefaultCursorsCLASS::Default_CursorExplorable), kCursorExplore);

    // Each view's links, in order, with their destinations and cursors.
    const struct {
        QuorID              view;
        std::vector<QuorID> navs;
    } views[] = {{kViewLeft, {kNavLeftToCentre}},
                 {kViewCentre, {kNavCentreToLeft, kNavCentreToRight, kNavCentreToForward}},
                 {kViewRight, {kNavRightToCentre}},
                 {kViewForward, {kNavForwardToCentre}}};
    for (const auto& v : views) {
        tPersistentRef<SLViewCLASS> view(FindSLObject<SLViewCLASS>(kSLViewClass, v.view));
        ASSERT_NE(view.m_pObject, nullptr) << v.view;
        tPersistentRef<SLNav_ListCLASS> navs(view->GetNavList());
        ASSERT_NE(navs.m_pObject, nullptr) << v.view;
        EXPECT_EQ(titlewriter::MemberIds(*navs.m_pObject), v.navs) << v.view;
    }
    // The way back turns against the way out: the link from the centre to the left view carries
    // the left cursor, and the link back carries the right one. The link back from the forward
    // view must still have a hot spot, but with cursor id 0.
    const struct {
        QuorID nav;
        QuorID destination;
        QuorID cursor;
    } links[] = {{kNavCentreToLeft, kViewLeft, kCursorTurnLeft}, {kNavCentreToRight, kViewRight, kCursorTurnRight}, {kNavCentreToForward, kViewForward, kCursorForward}, {kNavLeftToCentre, kViewCentre, kCursorTurnRight}, {kNavRightToCentre, kViewCentre, kCursorTurnLeft}, {kNavForwardToCentre, kViewCentre, 0}};
    for (const auto& l : links) {
        tPersistentRef<SLNavCLASS> nav(FindSLObject<SLNavCLASS>(kSLNavClass, l.nav));
        ASSERT_NE(nav.m_pObject, nullptr) << l.nav;
        EXPECT_EQ(nav->GetDestViewDbId(), l.destination) << l.nav;
        tPersistentRef<SLHotSpotCLASS> hotSpot(nav->GetHotSpot());
        ASSERT_NE(hotSpot.m_pObject, nullptr) << l.nav;
        EXPECT_EQ(hotSpot->GetCursorDbId(), l.cursor) << l.nav;
    }
}

TEST(TestTitle, EveryErrorTextReadsBackByNumberAndTakesItsArguments)
{
    testsupport::ScopedHost scoped;
    InstalledTestTitle      title;
    TextResourceCLASS       library;
    StrCLASS                scError;
    ASSERT_TRUE(qfOpenTextLibrary(library, FileSpecCLASS("G:\\slE.dll"), scError)) << qfToStd(scError);
    const std::string name = pszENGINE_NAME;
    // Each text is read and filled in while the array is being built, so the library must be open
    // by then. The rows spell out the name Skyloom while the calls pass pszENGINE_NAME, so a
    // change of that constant shows up here.
    const struct {
        ULONG       number;
        // Only the beginning of the text. Rows 17 and 20 are longer so that they take in the
        // arguments: the name and the number 3 give "Please insert Skyloom disc 3."
        std::string expected;
        StrCLASS    text;
    } cases[] = {
        {1, "Skyloom needs", qfLibraryText(&library, 1, pszENGINE_NAME)},
        {2, "Skyloom needs", qfLibraryText(&library, 2, pszENGINE_NAME)},
        {7, "The movie", qfLibraryText(&library, 7)},
        {8, "Skyloom needs", qfLibraryText(&library, 8, pszENGINE_NAME, pszENGINE_NAME)},
        {9, "Skyloom plays", qfLibraryText(&library, 9, pszENGINE_NAME)},
        {10, "Skyloom plays", qfLibraryText(&library, 10, pszENGINE_NAME)},
        {11, "Skyloom plays", qfLibraryText(&library, 11, pszENGINE_NAME)},
        {13, "This file", qfLibraryText(&library, 13, pszENGINE_NAME)},
        {14, "The game", qfLibraryText(&library, 14)},
        {15, "The file SL.hdb", qfLibraryText(&library, 15, "SL.hdb", pszENGINE_NAME)},
        {16, "Skyloom could", qfLibraryText(&library, 16, pszENGINE_NAME)},
        {17, "Please insert Skyloom disc 3.", qfLibraryText(&library, 17, pszENGINE_NAME, ULONG{3})},
        {19, "The disc", qfLibraryText(&library, 19, pszENGINE_NAME, ULONG{3})},
        {20, "Skyloom needs at least 375 KB of free disk space on G:\\.",
         qfLibraryText(&library, 20, pszENGINE_NAME, ULONG{375}, "G:\\")},
        {24, "Skyloom does", qfLibraryText(&library, 24, pszENGINE_NAME)},
        {33, "Skip", qfLibraryText(&library, 33)},
        {34, "Leave", qfLibraryText(&library, 34, pszENGINE_NAME, pszENGINE_NAME)},
        {35, "Preferences", qfLibraryText(&library, 35)},
        {36, "Show", qfLibraryText(&library, 36)},
        {37, "Show", qfLibraryText(&library, 37)},
        {39, "Try", qfLibraryText(&library, 39)},
    };
    // Ties the table to the writer's own list: a text added there without a row here changes one
    // count and fails. The numbers have gaps, so the count says nothing about the highest number.
    ASSERT_EQ(std::size(cases), titlewriter::ErrorTexts().size());
    for (const auto& c : cases) {
        // Filled in, every placeholder matched: the text as written with the
        // arguments in place.
        const std::string text = qfToStd(c.text);
        // rfind with position 0 can only match at the very start, so a result of 0 means that the
        // text begins with the expected words.
        EXPECT_EQ(text.rfind(c.expected, 0), 0u) << c.number << ": " << text;
        EXPECT_EQ(text.find('%'), std::string::npos) << c.number << ": " << text;
        EXPECT_EQ(text.find("is missing"), std::string::npos) << c.number;
    }

    TextResourceCLASS games;
    // The game's own texts sit in a second library, opened the same way but read through ReadText,
    // which takes no arguments to fill in.
    ASSERT_TRUE(qfOpenTextLibrary(games, FileSpecCLASS("G:\\slT.dll"), scError)) << qfToStd(scError);
    StrCLASS scText;
    ASSERT_TRUE(games.ReadText(testtitle::kTextWelcome, scText));
    EXPECT_EQ(qfToStd(scText), "Welcome to the test title.");
}

TEST(TestTitle, TheGameFontsInstallAndLoad)
{
    testsupport::ScopedHost scoped;
    InstalledTestTitle      title;
    // The first and last files must both answer to the face "DejaVu Sans". That is why a file is
    // uninstalled before the next is installed: a leftover could otherwise answer for a later
    // file.
    const struct {
        const char* file;
        const char* face;
    } fonts[] = {{"Dlg.ttr", "DejaVu Sans"}, {"Jrn.ttr", "DejaVu Serif"}, {"Phn.ttr", "DejaVu Sans Mono"}, {"Hcd.ttr", "DejaVu Sans"}};
    for (const auto& f : fonts) {
        const FileSpecCLASS fs(StrCLASS((std::string("G:\\") + f.file).c_str()));
        ASSERT_TRUE(FontCLASS::Install(fs)) << f.file;
        FontCLASS font;
        EXPECT_TRUE(font.Load(StrCLASS(f.face), 12, FALSE, FALSE, FontCLASS::FontCharSet_ASCII)) << f.file;
        // Comparing the name makes sure that the face asked for was loaded and not another in its
        // place.
        EXPECT_EQ(qfToStd(font.GetName()), f.face) << f.file;
        EXPECT_TRUE(FontCLASS::Uninstall(fs)) << f.file;
    }
}

}  // namespace
