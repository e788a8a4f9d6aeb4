#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineDelayedListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EnginePresentationServicesCLASS.h"
#include "engine/screens/EngineIFaceBible.h"
#include "engine/screens/EngineIFaceBibleIDs.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFaceJournal.h"
#include "engine/screens/EngineIFaceJournalIDs.h"
#include "engine/screens/EngineIFaceLayoutCLASS.h"
#include "engine/screens/EngineIFacePhone.h"
#include "engine/screens/EngineIFacePhoneIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLEventParamsCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "host/movie/Movie.h"
#include "lib/display/MediaCLASS.h"
#include "tests/present/GoldenFrame.h"
#include "tests/present/WiredApp.h"
#include "tests/support/MovieFixtures.h"
#include "tools/titlewriter/PhoneScreens.h"

// A pair as the failures print it.
std::ostream& operator<<(std::ostream& os, const PhonePairCLASS& pair)
{
    return os << "(" << pair.idTrigger << ", " << pair.idActionList << ")";
}

// The phone, the Bible and the journal on a title with their items, texts,
// beeps and answering pairs at the ids the screens name, in a running
// application.
namespace {

constexpr const char* kBeepFile = "beep.mov";

// A start place, then the device screens; the beeps play a movie fixture.
struct PhoneTitle {
    titlewriter::PhoneScreensIds ids;
    gdtest::GameWorld            world{"SL"};

    explicit PhoneTitle(const titlewriter::PhoneScreensPlan& plan)
    {
        gdtest::GameWorldPlaces places(world);
        auto                    title = places.AddTitle("Title");
        auto                    node = places.AddNode(*title.m_pObject, "Node");
        auto                    location = places.AddLocation(*node.m_pObject, "Location");
        auto                    point = places.AddViewPoint(*location.m_pObject, "Point");
        auto                    view = places.AddView(*point.m_pObject, 1);
        gdtest::GameWorldPlaces::SetStart(*title.m_pObject, *node.m_pObject, *location.m_pObject,
                                          *point.m_pObject, *view.m_pObject);
        titlewriter::AddPhoneScreens(world, plan, ids);
        EXPECT_TRUE(world.Failures().empty()) << world.Failures().front();
        world.Close();
        const std::filesystem::path folder = world.env.dir.Path();
        std::filesystem::copy_file(testsupport::MovieFixture("frames10.mov"), folder / kBeepFile);
        std::filesystem::create_directories(folder / "data");
        auto drives = std::make_unique<host::Drives>();
        drives->MapDrive('G', folder);
        drives->MapDrive('S', folder / "data");
        host::InstallDrives(std::move(drives));
    }
};

titlewriter::PhoneScreensPlan Plan(ULONG ulBiblePages = 3, ULONG ulJournalEntries = 5)
{
    titlewriter::PhoneScreensPlan plan;
    plan.beepFile = kBeepFile;
    plan.biblePages = ulBiblePages;
    plan.journalEntries = ulJournalEntries;
    return plan;
}

// The running application on that title with a new game started; the
// screens' statics go when it ends.
class PhoneApp : public WiredApp<PhoneTitle> {
public:
    explicit PhoneApp(const titlewriter::PhoneScreensPlan& plan)
        : WiredApp<PhoneTitle>(plan),
          m_services(&EngineInterfaceItemCLASS::GetMaker(), &EngineIFaceLayoutCLASS::GetMaker())
    {
        EXPECT_TRUE(bStarted);
        m_pPrevious = EngineActionServicesCLASS::Install(&m_services);
        EXPECT_TRUE(NewGame());
    }
    ~PhoneApp()
    {
        EngineIFacePhone::Release();
        EngineIFaceBible::Release();
        EngineIFaceJournal::Release();
        EngineDelayedListCLASS::DeleteAll();
        (void)EngineActionServicesCLASS::Install(m_pPrevious);
        Exit();
    }
    PhoneApp(const PhoneApp&) = delete;
    PhoneApp& operator=(const PhoneApp&) = delete;

    const titlewriter::PhoneScreensIds& Ids() const { return title.ids; }
    void                                Deliver(MessageListCLASS& list)
    {
        app.EngineController()->AppendMessages(list);
        EXPECT_TRUE(sessiontest::SettleFrames(app));
    }
    void Show(QuorID idLayout)
    {
        MessageListCLASS list;
        EngineActionCLASS::PostInterface(idLayout, 0, list);
        Deliver(list);
    }
    bool IsLive(QuorID idItem) { return EngineIFaceGeneral::FindItem(&Controller(), idItem) != nullptr; }
    // The text a live item shows; "<none>" without one.
    std::string Text(QuorID idItem)
    {
        EngineInterfaceItemCLASS* pItem = EngineIFaceGeneral::FindItem(&Controller(), idItem);
        if (pItem == nullptr || pItem->GetContentRef() == nullptr)
            return "<none>";
        const StrCLASS scText = EngineAssetRefCLASS::GetAssetText(pItem->GetContentRef()->GetAsset());
        return scText.IsEmpty() ? "" : static_cast<const CHAR*>(scText);
    }
    // Moves the clock on a millisecond at a time, turning the loop.
    void RunFor(int ms)
    {
        for (int i = 0; i < ms; ++i) {
            // The clock the host uses now: the display's start-up installs
            // its own.
            dynamic_cast<host::VirtualClock&>(host::GetClock()).Advance(1);
            host::GetTimers().Pump();
            app.Idle();
        }
    }

private:
    EnginePresentationServicesCLASS m_services;
    EngineActionServicesCLASS*      m_pPrevious = nullptr;
};

// The (trigger, action list) pairs the list would run, in order; the list
// is emptied.
std::vector<PhonePairCLASS> Posted(MessageListCLASS& list)
{
    std::vector<PhonePairCLASS> pairs;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        auto* pAction = dynamic_cast<EngineActionCLASS*>(list.PeekAt(i)->GetTarget());
        if (pAction == nullptr || pAction->GetTrigger() == nullptr)
            continue;
        pairs.push_back({pAction->GetTrigger()->getID(), pAction->GetAction()->getID() - 1});
        pAction->Release();
    }
    for (ULONG i = 0; i < list.GetCount(); ++i)
        delete list.PeekAt(i);
    (void)list.DeleteAll();
    return pairs;
}

std::string Str(const StrCLASS& sc)
{
    return sc.IsEmpty() ? "" : static_cast<const CHAR*>(sc);
}

TEST(PhoneScreen, DigitsExtendTheNumberUpTo13AndEachPlaysItsBeep)
{
    PhoneApp run(Plan());
    run.Show(run.Ids().phoneLayout);
    MessageListCLASS list;
    StrCLASS         scNumber("stale");
    EngineIFacePhone::Init(scNumber, list);
    run.Deliver(list);
    EXPECT_EQ(Str(scNumber), "");
    EXPECT_EQ(run.Text(nidPHONE_DISPLAY), "");
    const std::size_t live = host::LiveMovies();
    for (ULONG d = 0; d < 10; ++d)
        EXPECT_NE(EngineIFacePhone::GetBeep(d), nullptr) << d;
    EXPECT_NE(EngineIFacePhone::GetBeep(0), EngineIFacePhone::GetBeep(9)) << "one movie each";
    EXPECT_EQ(aidPHONE_BEEPS[0], aidPHONE_BEEPS[9]) << "of one asset";
    // Init again lets the earlier beeps go first.
    EngineIFacePhone::Init(scNumber, list);
    EngineIFacePhone::Init(scNumber, list);
    run.Deliver(list);
    EXPECT_EQ(host::LiveMovies(), live);

    const std::string digits = "20655501234567";
    std::string       expected;
    for (const char ch : digits) {
        SCOPED_TRACE(expected);
        MediaCLASS* pBefore = EngineIFacePhone::GetCurrentBeep();
        EngineIFacePhone::Button(ch, scNumber, list, 0);
        run.Deliver(list);
        if (expected.size() < EngineIFacePhone::ulMAX_DIGITS) {
            expected += ch;
            MediaCLASS* pBeep = EngineIFacePhone::GetBeep(ULONG(ch - '0'));
            EXPECT_EQ(EngineIFacePhone::GetCurrentBeep(), pBeep);
            EXPECT_TRUE(pBeep->IsPlaying());
            if (pBefore != nullptr && pBefore != pBeep) {
                EXPECT_FALSE(pBefore->IsPlaying()) << "the earlier beep stops";
            }
        } else {
            EXPECT_EQ(EngineIFacePhone::GetCurrentBeep(), pBefore) << "the 14th digit is ignored";
        }
        EXPECT_EQ(Str(scNumber), expected);
        EXPECT_EQ(run.Text(nidPHONE_DISPLAY), expected);
    }
    // Not a digit: nothing.
    EngineIFacePhone::Clear(scNumber, list);
    EngineIFacePhone::Button('*', scNumber, list, 0);
    run.Deliver(list);
    EXPECT_EQ(Str(scNumber), "");
    EXPECT_EQ(run.Text(nidPHONE_DISPLAY), "");

    EngineIFacePhone::Destroy();
    EXPECT_EQ(EngineIFacePhone::GetBeep(1), nullptr);
    EXPECT_EQ(host::LiveMovies(), live - 10);
}

TEST(PhoneScreen, APressedKeysItemIsHidden100MsLater)
{
    PhoneApp run(Plan());
    run.Show(run.Ids().phoneLayout);
    MessageListCLASS list;
    StrCLASS         scNumber;
    EngineIFacePhone::Button('5', scNumber, list, run.Ids().keyItem);
    run.Deliver(list);
    EXPECT_EQ(Str(scNumber), "5");
    EXPECT_EQ(EngineDelayedListCLASS::GetWaitingCount(), 1u);
    run.RunFor(99);
    EXPECT_EQ(EngineDelayedListCLASS::GetWaitingCount(), 1u);
    EXPECT_TRUE(run.IsLive(run.Ids().keyItem));
    run.RunFor(2);
    EXPECT_EQ(EngineDelayedListCLASS::GetWaitingCount(), 0u);
    EXPECT_TRUE(sessiontest::SettleFrames(run.app));
    EXPECT_FALSE(run.IsLive(run.Ids().keyItem));
    EXPECT_TRUE(run.IsLive(nidPHONE_DISPLAY));
}

TEST(PhoneScreen, SendRunsTheReplyTheNumberGets)
{
    PhoneApp run(Plan());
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
        LONG             lTrigger = 0;
        LONG             lList = 0;
        EngineIFacePhone::Send(StrCLASS(c.number), lTrigger, lList, list);
        EXPECT_EQ(Posted(list), std::vector<PhonePairCLASS>{c.reply});
        EXPECT_EQ(PhonePairCLASS({QuorID(lTrigger), QuorID(lList)}), c.answer);
    }
    // The guard set, the PDA has still not progressed: refused.
    tPersistentRef<SLVariableCLASS> guard(FindSLObject<SLVariableCLASS>(kSLVariableClass, nidPHONE_GUARD_VARIABLE));
    ASSERT_NE(guard.m_pObject, nullptr);
    guard->SetLong(1, nullptr);
    MessageListCLASS list;
    LONG             lTrigger = 0;
    LONG             lList = 0;
    EngineIFacePhone::Send(StrCLASS("2065550199"), lTrigger, lList, list);
    EXPECT_EQ(Posted(list), std::vector<PhonePairCLASS>{prPHONE_REFUSED});
}

TEST(PhoneScreen, TheBookShowsItsEnabledEntriesAndAFlipWrapsAround)
{
    PhoneApp run(Plan());
    run.Show(run.Ids().phoneLayout);
    MessageListCLASS list;
    StrCLASS         scNumber;
    EngineIFacePhone::Init(scNumber, list);
    EngineIFacePhone::InitMenu(scNumber, list);
    run.Deliver(list);
    EXPECT_EQ(EngineIFacePhone::GetNameCount(), 3u) << "the disabled entry is left out";
    EXPECT_TRUE(EngineIFacePhone::IsBookShown());
    EXPECT_EQ(run.Text(nidPHONE_DISPLAY), titlewriter::kPhoneBookEntries[0]);
    EXPECT_EQ(Str(scNumber), "2065550101");
    const host::Frame* pFrame = run.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "phone-book"));

    EngineIFacePhone::FlipName(1, scNumber, list);  // previous from the first: the last
    run.Deliver(list);
    EXPECT_EQ(EngineIFacePhone::GetNameIndex(), 2u);
    EXPECT_EQ(run.Text(nidPHONE_DISPLAY), titlewriter::kPhoneBookEntries[3]);
    EXPECT_EQ(Str(scNumber), "3605550111");
    EngineIFacePhone::FlipName(0, scNumber, list);
    EngineIFacePhone::FlipName(0, scNumber, list);
    EXPECT_EQ(EngineIFacePhone::GetNameIndex(), 1u);
    EXPECT_EQ(Str(scNumber), "2065550105");

    // A digit starts a new number, even after 13 characters.
    scNumber = StrCLASS("1234567890123");
    EngineIFacePhone::Button('7', scNumber, list, 0);
    run.Deliver(list);
    EXPECT_EQ(Str(scNumber), "7");
    EXPECT_FALSE(EngineIFacePhone::IsBookShown());
    EngineIFacePhone::FlipName(0, scNumber, list);
    EXPECT_EQ(Str(scNumber), "7") << "no flip without a shown entry";
    // The book reopens at the entry shown last.
    EngineIFacePhone::InitMenu(scNumber, list);
    run.Deliver(list);
    EXPECT_EQ(Str(scNumber), "2065550105");
}

TEST(PhoneScreen, KeysRunTheirKeyboardPairs)
{
    PhoneApp                       run(Plan());
    tPersistentRef<SLTriggerCLASS> trigger(SLTriggerCLASS::Create());
    tPersistentRef<SLActionCLASS>  action(SLActionCLASS::Create());
    action->SetArguments(trigger.m_pObject);
    const SLEventKindCLASS key(1);
    struct Case {
        ULONG                       code;
        std::vector<PhonePairCLASS> pairs;
    };
    const Case cases[] = {{'0', {aprPHONE_KEYS[0]}}, {'7', {aprPHONE_KEYS[7]}}, {96, {aprPHONE_KEYS[0]}}, {105, {aprPHONE_KEYS[9]}}, {13, {prPHONE_ENTER}}, {'A', {}}, {106, {}}, {47, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SLEventParamsCLASS params;
        params.Set(key, c.code);
        trigger->SetEventParams(params);
        MessageListCLASS list;
        EngineIFacePhone::KeyPress(key, *action.m_pObject, list);
        EXPECT_EQ(Posted(list), c.pairs);
    }
    action->SetArguments(nullptr);
    MessageListCLASS list;
    EngineIFacePhone::KeyPress(key, *action.m_pObject, list);
    EXPECT_EQ(list.GetCount(), 0u) << "no trigger";
}

TEST(BookScreens, ABibleOfThreePagesTurnsInSpreadsUpToTheFifth)
{
    PhoneApp run(Plan(3, 0));
    run.Show(run.Ids().bibleLayout);
    MessageListCLASS list;
    EngineIFaceBible::Init(list);
    run.Deliver(list);
    const std::string left = run.Text(nidBIBLE_LEFT_PAGE);
    const std::string right = run.Text(nidBIBLE_RIGHT_PAGE);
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
        EngineIFaceBible::Flip(step.direction, list);
        run.Deliver(list);
        EXPECT_EQ(EngineIFaceBible::GetPageIndex(), step.index);
        EXPECT_EQ(run.Text(nidBIBLE_LEFT_PAGE).rfind(step.left, 0), 0u);
        EXPECT_EQ(run.Text(nidBIBLE_RIGHT_PAGE), right);
        EXPECT_EQ(run.IsLive(nidBIBLE_BACK_ARROW), step.back);
        EXPECT_EQ(run.IsLive(nidBIBLE_FORWARD_ARROW), step.forward);
    }
}

TEST(BookScreens, AJournalOfFiveOpensAtItsEndAndReportsItsEnds)
{
    PhoneApp run(Plan(0, 5));
    run.Show(run.Ids().journalLayout);
    MessageListCLASS list;
    EngineIFaceJournal::LoadFont();
    EngineIFaceJournal::Init(FALSE, list);
    run.Deliver(list);
    EXPECT_EQ(EngineIFaceJournal::GetPageIndex(), 4u);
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
        Boolean bAtFirst = !step.atFirst;
        Boolean bAtLast = !step.atLast;
        EngineIFaceJournal::Flip(step.direction, bAtFirst, bAtLast, list);
        run.Deliver(list);
        EXPECT_EQ(EngineIFaceJournal::GetPageIndex(), step.index);
        EXPECT_EQ(run.Text(nidJOURNAL_LEFT_PAGE).rfind(step.left, 0), 0u);
        EXPECT_EQ(run.Text(nidJOURNAL_RIGHT_PAGE).rfind(step.right, 0), 0u);
        EXPECT_EQ(bAtFirst, step.atFirst);
        EXPECT_EQ(bAtLast, step.atLast);
    }
    EngineIFaceJournal::Init(TRUE, list);
    run.Deliver(list);
    const host::Frame* pFrame = run.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "journal-first-spread"));
}

TEST(BookScreens, AJournalOfTwoDoesNotTurnNorWriteTheValues)
{
    PhoneApp run(Plan(0, 2));
    run.Show(run.Ids().journalLayout);
    MessageListCLASS list;
    EngineIFaceJournal::LoadFont();
    EngineIFaceJournal::Init(FALSE, list);
    run.Deliver(list);
    EXPECT_EQ(EngineIFaceJournal::GetPageIndex(), 0u);
    for (const ULONG direction : {0u, 1u}) {
        // A flip would make both TRUE.
        Boolean bAtFirst = FALSE;
        Boolean bAtLast = FALSE;
        EngineIFaceJournal::Flip(direction, bAtFirst, bAtLast, list);
        EXPECT_FALSE(bAtFirst);
        EXPECT_FALSE(bAtLast);
        EXPECT_EQ(list.GetCount(), 0u);
    }
    EXPECT_EQ(run.Text(nidJOURNAL_LEFT_PAGE).rfind("Entry 0:", 0), 0u);
    EXPECT_EQ(run.Text(nidJOURNAL_RIGHT_PAGE).rfind("Entry 1:", 0), 0u);
}

}  // namespace
