#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include <unistd.h>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineQueries.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/containers/PlayAssetRecord.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/platform/PlatformText.h"
#include "lib/platform/TimerCLASS.h"
#include "tests/engine/AppStandIns.h"
#include "tests/engine/GameSessionSupport.h"
#include "tests/support/RecordingFileSystem.h"

namespace game_session_test {

// The game session: new game, save, quit, load and reset on a small title,
// with saves that never lose the earlier file and loads that refuse what
// is no saved game.
namespace {

using namespace sessiontest;
namespace fs = std::filesystem;

Boolean EnableFlag(QuorID id)
{
    tPersistentRef<SLEnabledCLASS> record(FindSLObject<SLEnabledCLASS>(kSLEnabledClass, id));
    return record.m_pObject != nullptr && record->GetFlag();
}

TEST(GameSession, RoundTripRestoresPlaceVariableEnableRecordModeAndTimer)
{
    Title title;
    {
        Session session;
        StartAndMove(session, title);
        EXPECT_EQ(session.state.GetTriggerMode(), 1);
        SetVariable(title.idScore, 42);
        session.links.enableChanges.emplace_back(title.idEnabled, FALSE);
        session.links.timers.push_back({7, FALSE, TRUE, 1000, 10000, 1});
        ASSERT_TRUE(session.game.SaveGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
        EXPECT_TRUE(session.links.texts.empty());
        ASSERT_TRUE(session.game.QuitGame(session.Main()));
        session.RunFrames();
        EXPECT_EQ(session.links.log.back(), "close main window");
        EXPECT_EQ(session.LiveId(Kind_View), 0u);
    }
    Session session;
    ASSERT_TRUE(session.game.Open());
    EXPECT_EQ(VariableValue(title.idScore), 0);  // a fresh working copy
    EXPECT_TRUE(EnableFlag(title.idEnabled));
    ASSERT_TRUE(session.game.LoadGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
    session.RunFrames();
    EXPECT_EQ(session.LiveId(Kind_Node), title.idNode);
    EXPECT_EQ(session.LiveId(Kind_Location), title.idLocation);
    EXPECT_EQ(session.LiveId(Kind_ViewPoint), title.idViewPoint);
    EXPECT_EQ(session.LiveId(Kind_View), title.idViewB);
    EXPECT_EQ(VariableValue(title.idScore), 42);
    EXPECT_FALSE(EnableFlag(title.idEnabled));
    EXPECT_EQ(session.state.GetTriggerMode(), 1);
    ASSERT_EQ(session.links.restoredTimers.size(), 1u);
    EXPECT_EQ(session.links.restoredTimers[0].ulTimerId, 7u);
    EXPECT_EQ(session.links.restoredTimers[0].ulTimeMs, 7500u);  // the floor variable is set
    EXPECT_EQ(session.links.restoredTimers[0].byPeriodic, 0);
    EXPECT_EQ(session.host.restores, std::vector<Boolean>{TRUE});
    EXPECT_EQ(std::count(session.links.log.begin(), session.links.log.end(), "no credits"), 1);
    EXPECT_TRUE(session.links.texts.empty());
}

// The presentation's views stand in as plain engine objects.
// A Set View action to the title's second view.
tPersistentRef<SLActionCLASS> SetViewB(const Title& title)
{
    tPersistentRef<SLActionCLASS> setView(SLActionCLASS::Create());
    setView->SetActionType(SLActionCLASS::ActionType_SetView);
    setView->SetNodeId(title.idNode);
    setView->SetLocationId(title.idLocation);
    setView->SetViewPointId(title.idViewPoint);
    setView->SetViewId(title.idViewB);
    return setView;
}

class ViewServices final : public EngineActionServicesCLASS {
public:
    explicit ViewServices(EngineContextCLASS& context) : EngineActionServicesCLASS(context), m_context(context) {}
    ViewServices(const ViewServices&) = delete;
    ViewServices& operator=(const ViewServices&) = delete;

    EngineElementCLASS* CreateView(SLViewCLASS& view, ULONG ulStartMs) override
    {
        startTimes.push_back(ulStartMs);
        return new PlainObject(m_context, Kind_View, &view, log);
    }
    // Every view plays the movie of the record.
    Boolean GetViewMovieRecord(EngineElementCLASS& /*view*/, PlayAssetRecord& out) override
    {
        out = movie;
        return movie.lAssetRefId != 0 ? TRUE : FALSE;
    }

    Log                log;
    std::vector<ULONG> startTimes;  // of the views made, in order
    PlayAssetRecord    movie;

private:
    EngineContextCLASS& m_context;
};

// One run of the application with its real members over the test title.
struct AppSession {
    SLEngineAppCLASS                       app{StrCLASS("Skyloom 4.0")};
    ViewServices                           services{app.Context()};
    tContextUse<EngineActionServicesCLASS> useServices{app.Context().Use(services)};
    EngineGameCLASS*                       pGame = nullptr;

    AppSession()
    {
        app.SetMemberFactory(std::make_unique<SLEngineMemberFactoryCLASS>(app, nullptr));
        if (!app.CreateMembers())
            return;
        pGame = dynamic_cast<EngineGameCLASS*>(app.Game());
        if (pGame != nullptr)
            pGame->SetFolders(StrCLASS("G:\\"), StrCLASS("S:\\"));
    }
    ~AppSession()
    {
        if (pGame != nullptr)
            pGame->Close();
        app.ReleaseMembers();
    }
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    void RunFrames()
    {
        if (!SettleFrames(app, 50))
            ADD_FAILURE() << "frames did not settle";
    }
    // Posts an engine action of the game-data action for activation, as a
    // fired trigger does, and runs the frames that follow.
    void Perform(SLActionCLASS& action)
    {
        MessageListCLASS list;
        list.PostObjectMessage(new EngineActionCLASS(app.Context(), &action, nullptr));
        app.EngineController()->AppendMessages(list);
        RunFrames();
    }
    // Opens the game files and starts a new game up to its first place.
    [[nodiscard]] bool StartNewGame()
    {
        MessageListCLASS unused;
        if (pGame == nullptr || !pGame->Open() || !pGame->NewGame(unused))
            return false;
        RunFrames();
        return true;
    }
    QuorID LiveId(LONG lKind)
    {
        EngineElementCLASS* p = app.EngineController()->GetController()->GetFirstOfKind(lKind);
        return p != nullptr ? p->GetID() : 0;
    }
};

// The four effects are made by the engine actions themselves, saved and
// loaded through the application's real links: the enable state, the
// action timers, the place objects.
TEST(GameSession, RoundTripOfWhatTheEngineActionsDid)
{
    Title title;
    {
        AppSession session;
        ASSERT_TRUE(session.StartNewGame());
        ASSERT_EQ(session.LiveId(Kind_View), title.idViewA);
        MessageListCLASS unused;

        tPersistentRef<SLActionCLASS> statement(SLActionCLASS::Create());
        statement->SetActionType(SLActionCLASS::ActionType_Statement);
        SLOperandCLASS target, value;
        target.SetVariable(title.idScore);
        value.SetNumber(42);
        statement->SetStatementOperand1(target);
        statement->SetStatementOperand2(value);
        session.Perform(*statement.m_pObject);
        EXPECT_EQ(VariableValue(title.idScore), 42);

        tPersistentRef<SLActionCLASS> enable(SLActionCLASS::Create());
        enable->SetActionType(SLActionCLASS::ActionType_Enable);
        enable->SetEnableRecord(title.idEnabled);
        enable->SetEnableFlag(0);
        session.Perform(*enable.m_pObject);
        EXPECT_FALSE(session.app.VarEnAssoc()->IsEnabledByClass(kSLNavClass, title.idNav));

        tPersistentRef<SLActionCLASS> setView = SetViewB(title);
        session.Perform(*setView.m_pObject);
        EXPECT_EQ(session.LiveId(Kind_View), title.idViewB);

        tPersistentRef<SLActionCLASS> timer(SLActionCLASS::Create());
        timer->SetActionType(SLActionCLASS::ActionType_Timer);
        timer->SetTimerNumber(7);
        timer->SetTimerDuration(MilliSecCLASS(10000));
        timer->SetTimerOperation(EngineActionCLASS::TimerOp_Start);
        session.Perform(*timer.m_pObject);
        title.world.env.host.Clock().Advance(9000);
        ASSERT_EQ(session.app.Context().ActionServices().GameTimers().GetCount(), 1u);
        EXPECT_EQ(session.app.Context().ActionServices().GameTimers().GetAt(0)->GetTimeRemaining(), MilliSecCLASS(1000));

        ASSERT_TRUE(session.pGame->SaveGame(FileSpecCLASS("S:\\one.sl"), unused));
        ASSERT_TRUE(session.pGame->QuitGame(unused));
        session.app.EngineController()->AppendMessages(unused);  // what they posted is delivered
        session.RunFrames();
        EXPECT_EQ(session.LiveId(Kind_View), 0u);
        EXPECT_EQ(session.app.Context().ActionServices().GameTimers().GetCount(), 0u);  // a quit deletes them
    }
    AppSession session;
    ASSERT_NE(session.pGame, nullptr);
    ASSERT_TRUE(session.pGame->Open());
    EXPECT_EQ(VariableValue(title.idScore), 0);  // a fresh working copy
    EXPECT_TRUE(session.app.VarEnAssoc()->IsEnabledByClass(kSLNavClass, title.idNav));
    MessageListCLASS unused;
    ASSERT_TRUE(session.pGame->LoadGame(FileSpecCLASS("S:\\one.sl"), unused));
    session.RunFrames();
    EXPECT_EQ(session.LiveId(Kind_Node), title.idNode);
    EXPECT_EQ(session.LiveId(Kind_Location), title.idLocation);
    EXPECT_EQ(session.LiveId(Kind_ViewPoint), title.idViewPoint);
    EXPECT_EQ(session.LiveId(Kind_View), title.idViewB);
    EXPECT_EQ(VariableValue(title.idScore), 42);
    EXPECT_FALSE(EnableFlag(title.idEnabled));
    EXPECT_FALSE(session.app.VarEnAssoc()->IsEnabledByClass(kSLNavClass, title.idNav));
    EXPECT_EQ(session.app.EngineGameState().GetTriggerMode(), 1);
    // The timer runs again, from the floor variable's time.
    ASSERT_EQ(session.app.Context().ActionServices().GameTimers().GetCount(), 1u);
    const TimerCLASS* pTimer = session.app.Context().ActionServices().GameTimers().GetAt(0);
    EXPECT_EQ(pTimer->GetUserData(), 7u);
    EXPECT_FALSE(pTimer->IsPeriodic());
    EXPECT_TRUE(pTimer->IsRunning());
    EXPECT_EQ(pTimer->GetTimeRemaining(), MilliSecCLASS(7500));
    ASSERT_TRUE(session.pGame->QuitGame(unused));
    session.app.EngineController()->AppendMessages(unused);
    session.RunFrames();
}

// The view a saved game comes back to goes on with its movie where the save
// left it; a new game's view starts its movie from the beginning.
TEST(GameSession, ASavedViewMovieGoesOnFromItsTime)
{
    Title title;
    {
        AppSession session;
        ASSERT_TRUE(session.StartNewGame());
        ASSERT_EQ(session.LiveId(Kind_View), title.idViewA);
        MessageListCLASS unused;
        EXPECT_EQ(session.services.startTimes, std::vector<ULONG>{EngineActionServicesCLASS::ulNO_START_TIME});
        session.services.movie = PlayAssetRecord{0x128, 4321, 0};
        ASSERT_TRUE(session.pGame->SaveGame(FileSpecCLASS("S:\\one.sl"), unused));
        ASSERT_TRUE(session.pGame->QuitGame(unused));
        session.app.EngineController()->AppendMessages(unused);
        session.RunFrames();
    }
    AppSession session;
    ASSERT_NE(session.pGame, nullptr);
    ASSERT_TRUE(session.pGame->Open());
    MessageListCLASS unused;
    ASSERT_TRUE(session.pGame->LoadGame(FileSpecCLASS("S:\\one.sl"), unused));
    session.RunFrames();
    EXPECT_EQ(session.LiveId(Kind_View), title.idViewA);
    EXPECT_EQ(session.services.startTimes, std::vector<ULONG>{4321});
    ASSERT_TRUE(session.pGame->QuitGame(unused));
    session.app.EngineController()->AppendMessages(unused);
    session.RunFrames();
}

TEST(GameSession, SavedTimesFollowTheFloorVariableAndThePeriod)
{
    Title   title;
    Session session;
    StartAndMove(session, title);
    session.links.timers = {{1, FALSE, TRUE, 1000, 10000, 1},
                            {2, FALSE, TRUE, 0, 10000, 15},
                            {3, TRUE, TRUE, 200, 3000, 1},
                            {4, FALSE, FALSE, 0, 4000, 1}};
    struct Row {
        LONG  floor;
        ULONG times[4];
    };
    for (const Row& row : {Row{0, {1000, 15, 3000, 4000}}, Row{1, {7500, 7500, 3000, 4000}}}) {
        SetVariable(5059, row.floor);
        ASSERT_TRUE(session.state.SaveState(session.Main()));
        tLinkedList<TimerRecord> saved;
        session.state.GetState()->GetTimers(saved);
        ASSERT_EQ(saved.GetCount(), 4u);
        for (ULONG i = 0; i < 4; ++i) {
            EXPECT_EQ(saved.PeekAt(i).ulTimeMs, row.times[i]) << row.floor << " " << i;
            EXPECT_EQ(saved.PeekAt(i).byPeriodic, i == 2 ? 1 : 0);
        }
    }
}

TEST(GameSession, ThePlaceOfADoneDiscSwapIsNotSavedAgain)
{
    Title   title;
    Session session;
    StartAndMove(session, title);
    session.state.SetPendingPlace(TRUE, 1, 2, 3, 4);
    // While the swap waits, its place is the one to come back to.
    MessageListCLASS none;
    MessageListCLASS::PostSwapDisc(session.context, 1, 0, none, 0, 0, 0, 0);
    ASSERT_TRUE(session.state.SaveState(session.Main()));
    EXPECT_EQ(session.state.GetState()->GetViewDbId(), 4u);
    EXPECT_EQ(session.state.GetTriggerMode(), 0);
    // Once it was carried out, the live place counts again.
    MessageListCLASS::ClearPendingDiscSwap();
    ASSERT_TRUE(session.state.SaveState(session.Main()));
    EXPECT_EQ(session.state.GetState()->GetViewDbId(), title.idViewB);
    EXPECT_EQ(session.state.GetTriggerMode(), 1);
    EXPECT_FALSE(session.state.HasPendingPlace());
}

// A save while the player is between two views: the view has gone and the
// Set View action that brings the next one still waits. The save keeps that
// action's place, and a load comes back to it.
TEST(GameSession, ASaveDuringAPlaceChangeKeepsTheQueuedSetViewsPlace)
{
    Title title;
    {
        Session session;
        ASSERT_TRUE(session.game.Open());
        ASSERT_TRUE(session.game.NewGame(session.Main()));
        session.RunFrames();
        ASSERT_EQ(session.LiveId(Kind_View), title.idViewA);
        session.Main().PostType1Message(session.kernel.GetController()->GetFirstOfKind(Kind_View));
        session.RunFrames();
        ASSERT_EQ(session.LiveId(Kind_View), 0u);
        ASSERT_EQ(session.LiveId(Kind_ViewPoint), title.idViewPoint);

        tPersistentRef<SLActionCLASS> setView = SetViewB(title);
        session.Main().PostObjectMessage(new EngineActionCLASS(session.context, setView.m_pObject, nullptr));
        ASSERT_TRUE(session.game.SaveGame(FileSpecCLASS("S:\\between.sl"), session.Main()));
        const SLGameStateCLASS* pSaved = session.state.GetState();
        EXPECT_EQ(pSaved->GetNodeDbId(), title.idNode);
        EXPECT_EQ(pSaved->GetLocationDbId(), title.idLocation);
        EXPECT_EQ(pSaved->GetViewPointDbId(), title.idViewPoint);
        EXPECT_EQ(pSaved->GetViewDbId(), title.idViewB);
        EXPECT_EQ(session.state.GetTriggerMode(), 2);
        ASSERT_TRUE(session.game.QuitGame(session.Main()));
        session.RunFrames();
    }
    Session session;
    ASSERT_TRUE(session.game.Open());
    ASSERT_TRUE(session.game.LoadGame(FileSpecCLASS("S:\\between.sl"), session.Main()));
    session.RunFrames();
    EXPECT_EQ(session.LiveId(Kind_Node), title.idNode);
    EXPECT_EQ(session.LiveId(Kind_ViewPoint), title.idViewPoint);
    EXPECT_EQ(session.LiveId(Kind_View), title.idViewB);
    EXPECT_EQ(session.state.GetTriggerMode(), 2);
    EXPECT_EQ(session.host.restores, std::vector<Boolean>{TRUE});
}

TEST(GameSession, AFailedWriteAnywhereInASaveLeavesTheEarlierSaveAsItWas)
{
    Title            title;
    auto             faulty = std::make_unique<host::FaultyFileSystem>(std::make_unique<host::PosixFileSystem>());
    host::FaultPlan& plan = faulty->Plan();
    host::InstallFileSystem(std::move(faulty));
    Session session;
    StartAndMove(session, title);
    const fs::path saved = title.dataFolder / "one.sl";
    ASSERT_TRUE(session.game.SaveGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
    const std::string before = ReadBytes(saved);
    ASSERT_FALSE(before.empty());

    int cuts = 0;
    for (std::int64_t n = 0;; ++n, ++cuts) {
        ASSERT_LT(n, 1000);
        SetVariable(title.idScore, LONG(100 + n));
        session.links.texts.clear();
        plan.failWriteAt = plan.writesSeen + n;
        if (session.game.SaveGame(FileSpecCLASS("S:\\one.sl"), session.Main()))
            break;
        EXPECT_EQ(session.links.texts, std::vector<ULONG>{14}) << n;
        EXPECT_EQ(ReadBytes(saved), before) << "write " << n;
    }
    plan.failWriteAt = -1;
    EXPECT_GT(cuts, 2);
    EXPECT_NE(ReadBytes(saved), before);
    std::cout << "save cut points tried: " << cuts << "\n";

    // A full disk: the writes come up short.
    const std::string after = ReadBytes(saved);
    plan.writeBudget = 100;
    session.links.texts.clear();
    EXPECT_FALSE(session.game.SaveGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
    EXPECT_EQ(session.links.texts, std::vector<ULONG>{14});
    EXPECT_EQ(ReadBytes(saved), after);
    plan.writeBudget = -1;
}

// Puts a recording file layer under the host; the host owns it.
testsupport::RecordingFileSystem& InstallRecordingFiles()
{
    auto                              recording = std::make_unique<testsupport::RecordingFileSystem>();
    testsupport::RecordingFileSystem& files = *recording;
    host::InstallFileSystem(std::move(recording));
    return files;
}

// A new game moved to view B, over a recording file layer.
struct RecordedSession {
    Title                             title;
    testsupport::RecordingFileSystem& files = InstallRecordingFiles();
    Session                           session;

    RecordedSession() { StartAndMove(session, title); }
};

TEST(GameSession, APowerCutAnywhereInASaveLeavesTheOldOrTheNewSaveWhole)
{
    RecordedSession                   recorded;
    Title&                            title = recorded.title;
    testsupport::RecordingFileSystem& files = recorded.files;
    Session&                          session = recorded.session;
    ASSERT_TRUE(session.game.SaveGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
    const testsupport::FileImages before = testsupport::ReadFolder(title.dataFolder);
    const std::size_t             first = files.Ops().size();
    files.Record(true);
    SetVariable(title.idScore, 77);
    ASSERT_TRUE(session.game.SaveGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
    files.Record(false);
    const std::vector<testsupport::FileOp> ops(files.Ops().begin() + std::ptrdiff_t(first), files.Ops().end());
    testsupport::ExpectReplacedWhole(before, ops, "one.sl", ReadBytes(title.dataFolder / "one.sl"));
    std::cout << "save power-cut run: " << ops.size() << " file operations cut after and inside\n";
}

// The working copy is scratch, made anew at every start: its commit keeps
// its journal but waits for no disk; the saved file alone is synced.
TEST(GameSession, ASaveSyncsTheSavedFileAndNotTheWorkingCopy)
{
    RecordedSession                   recorded;
    Title&                            title = recorded.title;
    testsupport::RecordingFileSystem& files = recorded.files;
    Session&                          session = recorded.session;
    files.Record(true);
    SetVariable(title.idScore, 77);
    ASSERT_TRUE(session.game.SaveGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
    files.Record(false);
    int workingWrites = 0, workingSyncs = 0, savedSyncs = 0, folderSyncs = 0;
    for (const testsupport::FileOp& op : files.Ops()) {
        const bool working = op.path.filename().string().starts_with("Temp.gam");
        if (op.kind == testsupport::FileOp::Kind::Write && working)
            ++workingWrites;
        if (op.kind == testsupport::FileOp::Kind::Sync)
            ++(working ? workingSyncs : savedSyncs);
        if (op.kind == testsupport::FileOp::Kind::SyncFolder)
            ++folderSyncs;
    }
    EXPECT_GT(workingWrites, 0);
    EXPECT_EQ(workingSyncs, 0);
    EXPECT_GE(savedSyncs, 1);
    EXPECT_GE(folderSyncs, 1);
    EXPECT_TRUE(session.links.texts.empty());
}

// The working copy is made anew at every start and at every load, from the
// new-game file or the save: nothing kept lives in it, so neither it nor
// the data folder is synced for it. It still takes its name whole, by a
// rename.
TEST(GameSession, TheWorkingCopyIsMadeAtAStartAndALoadWithoutSyncs)
{
    Title title;
    {
        Session session;
        StartAndMove(session, title);
        ASSERT_TRUE(session.game.SaveGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
    }
    testsupport::RecordingFileSystem& files = InstallRecordingFiles();
    Session                           session;
    files.Record(true);
    ASSERT_TRUE(session.game.Open());
    ASSERT_TRUE(session.game.LoadGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
    session.RunFrames();
    files.Record(false);
    EXPECT_EQ(session.LiveId(Kind_View), title.idViewB);
    std::vector<std::string> syncs;
    int                      renames = 0;
    for (const testsupport::FileOp& op : files.Ops()) {
        if (op.kind == testsupport::FileOp::Kind::Sync || op.kind == testsupport::FileOp::Kind::SyncFolder)
            syncs.push_back(op.path.filename().string());
        if (op.kind == testsupport::FileOp::Kind::Rename && op.to.filename().string() == "Temp.gam")
            ++renames;
    }
    EXPECT_EQ(syncs, std::vector<std::string>{});
    EXPECT_EQ(renames, 2);
}

// A power cut can leave the working copy's journal whole, as its commits
// are not synced: the next start must not play it back onto the new copy.
TEST(GameSession, AJournalLeftByTheWorkingCopyIsNotPlayedBackOntoTheNextOne)
{
    Title       title;
    std::string journal;
    {
        testsupport::RecordingFileSystem& files = InstallRecordingFiles();
        Session                           session;
        StartAndMove(session, title);
        SetVariable(title.idScore, 42);
        ASSERT_TRUE(session.game.SaveGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
        files.Record(true);
        SetVariable(title.idScore, 77);
        ASSERT_TRUE(session.game.SaveGame(FileSpecCLASS("S:\\two.sl"), session.Main()));
        files.Record(false);
        // The journal as it stood whole: the pages from before this commit.
        for (const testsupport::FileOp& op : files.Ops())
            if (op.kind == testsupport::FileOp::Kind::Write && op.path.filename() == "Temp.gam-journal" &&
                op.position == 0 && journal.empty())
                journal = op.bytes;
        ASSERT_FALSE(journal.empty());
    }
    WriteBytes(title.dataFolder / "Temp.gam-journal", journal);
    Session session;
    ASSERT_TRUE(session.game.Open());
    EXPECT_EQ(VariableValue(title.idScore), 0);
    EXPECT_FALSE(fs::exists(title.dataFolder / "Temp.gam-journal"));
    EXPECT_TRUE(session.links.texts.empty());
}

// The photo viewer's photos go into the working copy before the game
// state is saved and committed with it.
TEST(GameSession, ASaveStoresThePhotosBeforeTheGameState)
{
    Title   title;
    Session session;
    StartAndMove(session, title);
    ASSERT_TRUE(session.game.SaveGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
    EXPECT_EQ(session.links.saveSteps, (Log{"store photos", "save enable records"}));
}

TEST(GameSession, ALoadThatCannotBeCarriedOutKeepsTheRunningGame)
{
    // The copy fails (the disk is full: text 20), or the file changed into
    // no game between the choice and the reset (text 13).
    for (const bool bFailCopy : {true, false}) {
        Title            title;
        auto             faulty = std::make_unique<host::FaultyFileSystem>(std::make_unique<host::PosixFileSystem>());
        host::FaultPlan& plan = faulty->Plan();
        host::InstallFileSystem(std::move(faulty));
        Session session;
        StartAndMove(session, title);
        SetVariable(title.idScore, 42);
        ASSERT_TRUE(session.game.SaveGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
        SetVariable(title.idScore, 9);
        ASSERT_TRUE(session.game.LoadGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
        if (bFailCopy)
            plan.failWrites = true;
        else
            WriteBytes(title.dataFolder / "one.sl", std::string(4096, 'x'));
        session.RunFrames();
        plan.failWrites = false;
        EXPECT_EQ(session.links.texts, std::vector<ULONG>{bFailCopy ? 20u : 13u}) << bFailCopy;
        EXPECT_EQ(VariableValue(title.idScore), 9) << bFailCopy;
        EXPECT_EQ(session.LiveId(Kind_View), title.idViewB) << bFailCopy;  // play goes on where it was
        EXPECT_FALSE(fs::exists(title.dataFolder / "Load.gam"));
    }
}

// The error the database layer raises on a damaged record of the database.
CQuorError RaisedIn(CQuorDatabase& db)
{
    try {
        CQuorCurrentScope current(&db);
        QuorCorrupt("record", 0, 0, "damaged");
    } catch (const CQuorError& error) {
        return error;
    }
}

// A database error names the file a player knows: the static file, or for
// the working copy the file its game came from (the new-game file, a save
// loaded, the new-game file again after a new game).
TEST(GameSession, ADatabaseErrorNamesTheStaticFileOrTheFileTheWorkingCopyCameFrom)
{
    Title   title;
    Session session;
    StartAndMove(session, title);
    SLGameDataCLASS& gdat = *session.game.GetGameData();
    auto             named = [&](CQuorDatabase& db) {
        return qfToStd(session.game.GetFileToName(FileSpecCLASS(StrCLASS(RaisedIn(db).file().c_str()))).GetFileName());
    };
    EXPECT_EQ(named(*gdat.GetStaticDb()), "SL.hdb");
    EXPECT_EQ(named(*gdat.GetDynamicDb()), "SL.gam");
    ASSERT_TRUE(session.game.SaveGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
    EXPECT_EQ(named(*gdat.GetDynamicDb()), "SL.gam") << "a save does not change where the game came from";
    ASSERT_TRUE(session.game.LoadGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
    session.RunFrames();
    EXPECT_EQ(named(*gdat.GetDynamicDb()), "one.sl");
    ASSERT_TRUE(session.game.NewGame(session.Main()));
    session.RunFrames();
    EXPECT_EQ(named(*gdat.GetDynamicDb()), "SL.gam");
    // A file the game does not keep is named as it is; none, as the static
    // file.
    EXPECT_EQ(qfToStd(session.game.GetFileToName(FileSpecCLASS("S:\\other.sl")).GetFileName()), "other.sl");
    EXPECT_EQ(qfToStd(session.game.GetFileToName(FileSpecCLASS()).GetFileName()), "SL.hdb");
}

TEST(GameSession, TheSaveTargetIsTheNameWithTheSavedGameExtension)
{
    Title   title;
    Session session;
    StartAndMove(session, title);
    // A read-only save is refused; the test falls on the file written.
    WriteBytes(title.dataFolder / "locked.sl", "old");
    fs::permissions(title.dataFolder / "locked.sl", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(session.game.SaveGame(FileSpecCLASS("S:\\locked.dat"), session.Main()));
    EXPECT_EQ(session.links.texts, std::vector<ULONG>{14});
    EXPECT_EQ(ReadBytes(title.dataFolder / "locked.sl"), "old");
    fs::permissions(title.dataFolder / "locked.sl", fs::perms::owner_all);

    // Another extension: written as ".sl"; an empty file of the first name goes.
    session.links.texts.clear();
    WriteBytes(title.dataFolder / "two.dat", "");
    EXPECT_TRUE(session.game.SaveGame(FileSpecCLASS("S:\\two.dat"), session.Main()));
    EXPECT_TRUE(fs::exists(title.dataFolder / "two.sl"));
    EXPECT_FALSE(fs::exists(title.dataFolder / "two.dat"));
    EXPECT_TRUE(session.links.texts.empty());

    // Through the dialog, as the player chooses.
    session.links.texts.clear();
    title.dialogs->ScriptFile("S:\\three");
    EXPECT_TRUE(session.game.SaveGameDialog(session.Main()));
    EXPECT_TRUE(fs::exists(title.dataFolder / "three.sl"));
    ASSERT_EQ(title.dialogs->FileRequests().size(), 1u);
    EXPECT_EQ(title.dialogs->FileRequests()[0].patterns.front(), "*.sl");
    EXPECT_FALSE(session.game.SaveGameDialog(session.Main()));  // the player chose none
}

TEST(GameSession, LoadRefusesWhatIsNoSavedGameAndChangesNothing)
{
    Title   title;
    Session session;
    StartAndMove(session, title);
    SetVariable(title.idScore, 9);
    WriteBytes(title.dataFolder / "notes.sl", "just some text that is long enough to be more than a header......"
                                              "..............................................................."
                                              "..............................................................."
                                              "...............................................................");
    // A database header of the older version 0x500, padded to 256 bytes.
    std::string older(256, '\0');
    older[3] = 8;
    older[19] = 1;
    older[22] = 5;
    WriteBytes(title.dataFolder / "older.sl", older);
    WriteBytes(title.dataFolder / "damaged.sl", ReadBytes(title.installFolder / "SL.gam").substr(0, 300));
    for (const char* name : {"S:\\notes.sl", "S:\\older.sl", "S:\\damaged.sl", "G:\\SL.hdb", "S:\\missing.sl", ""}) {
        session.links.texts.clear();
        EXPECT_FALSE(session.game.LoadGame(FileSpecCLASS(name), session.Main())) << name;
        EXPECT_EQ(session.links.texts, std::vector<ULONG>{13}) << name;
        EXPECT_FALSE(MessageListCLASS::IsGameControlPending()) << name;
    }
    EXPECT_EQ(VariableValue(title.idScore), 9);
    EXPECT_EQ(session.LiveId(Kind_View), title.idViewB);
    // The new-game file itself loads (it holds no game state until played).
    title.dialogs->ScriptFile("S:\\missing.sl");
    EXPECT_FALSE(session.game.LoadGameDialog(session.Main()));
}

// The working copy itself loads: the reset opens it where it is, at the
// place its last stored state holds, and nothing is copied or staged.
TEST(GameSession, TheWorkingCopyItselfLoadsWhereItIs)
{
    RecordedSession                   recorded;
    Title&                            title = recorded.title;
    testsupport::RecordingFileSystem& files = recorded.files;
    Session&                          session = recorded.session;
    ASSERT_TRUE(session.state.SaveState(session.Main()));  // the working copy holds view B
    // Back to view A, not stored.
    tPersistentRef<CQuorPersist> viewA(SLGameDataCLASS::FindObject(kSLViewClass, title.idViewA));
    session.Main().PostType1Message(session.kernel.GetController()->GetFirstOfKind(Kind_View));
    session.Main().PostObjectMessage(new PlainObject(session.context, Kind_View, viewA.m_pObject, session.links.log));
    session.RunFrames();
    ASSERT_EQ(session.LiveId(Kind_View), title.idViewA);

    const std::size_t first = files.Ops().size();
    files.Record(true);
    for (const char* name : {"S:\\Temp.gam", "s:\\TEMP.GAM"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(session.game.LoadGame(FileSpecCLASS(name), session.Main()));
        EXPECT_TRUE(MessageListCLASS::IsGameControlPending());
        session.RunFrames();
        EXPECT_TRUE(session.links.texts.empty());
        EXPECT_TRUE(session.links.stopped.empty());
        EXPECT_EQ(session.LiveId(Kind_View), title.idViewB);
        EXPECT_EQ(session.game.GetLastGame(), FileSpecCLASS(name));
    }
    files.Record(false);
    // Only the working copy's own commits touched it: no copy, no staging.
    for (std::size_t i = first; i < files.Ops().size(); ++i) {
        const testsupport::FileOp& op = files.Ops()[i];
        EXPECT_NE(op.kind, testsupport::FileOp::Kind::Rename) << op.path;
        EXPECT_TRUE(op.path.filename().string().starts_with("Temp.gam")) << op.path;
    }
    EXPECT_FALSE(fs::exists(title.dataFolder / "Load.gam"));
    // A save of it names the file the game came from.
    EXPECT_EQ(session.game.GetFileToName(FileSpecCLASS("S:\\Temp.gam")), FileSpecCLASS("G:\\SL.gam"));
}

TEST(GameSession, AResetWaitsForEveryListedKindAndAQuitAlsoForCursorsAndTools)
{
    for (const Boolean bQuit : {FALSE, TRUE}) {
        Title   title;
        Session session;
        StartAndMove(session, title);
        for (const LONG lKind : std::initializer_list<LONG>{Kind_Action, Kind_PlayAsset, Kind_ScrollText, Kind_ClippedSprite, Kind_Cursor, 25}) {
            auto* pElement = new PlainElement(session.context, lKind);
            session.Main().PostObjectMessage(pElement);
        }
        session.kernel.ProcessMessages();
        if (bQuit)
            ASSERT_TRUE(session.game.QuitGame(session.Main()));
        else
            ASSERT_TRUE(session.game.NewGame(session.Main()));
        // The first call lets go of the play assets and sprites and waits for
        // their messages.
        session.game.ResetGame();
        EXPECT_FALSE(session.Main().IsEmpty());
        session.kernel.ProcessMessages();
        EXPECT_TRUE(session.kernel.GetController()->GetList(Kind_PlayAsset).IsEmpty());
        // Phase 1: input is switched off while the objects go.
        session.game.ResetGame();
        EXPECT_TRUE(IsMessageTypeSuppressed(MsgType_LButtonDown));
        session.RunFrames();
        EXPECT_FALSE(IsMessageTypeSuppressed(MsgType_LButtonDown));
        EXPECT_FALSE(MessageListCLASS::IsGameControlPending());
        EngineControllerCLASS& controller = *session.kernel.GetController();
        for (const LONG lKind : std::initializer_list<LONG>{Kind_Action, Kind_ScrollText, Kind_ClippedSprite})
            EXPECT_TRUE(controller.GetList(lKind).IsEmpty()) << lKind;
        EXPECT_EQ(controller.GetList(Kind_Cursor).IsEmpty(), bQuit) << bQuit;
        EXPECT_EQ(controller.GetList(25).IsEmpty(), bQuit) << bQuit;
        if (bQuit) {
            EXPECT_EQ(session.links.log.back(), "close main window");
            EXPECT_EQ(session.LiveId(Kind_View), 0u);
        } else {
            EXPECT_EQ(session.LiveId(Kind_View), title.idViewA);  // a new game at the start place
            EXPECT_EQ(std::count(session.links.log.begin(), session.links.log.end(), "head credits"), 2);
            EXPECT_EQ(std::count(session.links.log.begin(), session.links.log.end(), "preferences 5"), 2);
        }
    }
}

TEST(GameSession, BadGameFilesAndAnUnwritableDataFolderStopTheOpenWithText15)
{
    {
        // A working copy left by an earlier run is replaced, damaged or not.
        Title title;
        WriteBytes(title.dataFolder / "Temp.gam", std::string(700, 'x'));
        Session session;
        EXPECT_TRUE(session.game.Open());
        EXPECT_TRUE(session.links.texts.empty());
        EXPECT_EQ(ReadBytes(title.dataFolder / "Temp.gam").substr(0, 4), std::string("\0\0\0\x08", 4));
    }
    {
        Title title;
        WriteBytes(title.installFolder / "SL.hdb", std::string(600, 'x'));
        Session session;
        EXPECT_FALSE(session.game.Open());
        EXPECT_EQ(session.links.texts, std::vector<ULONG>{15});
    }
    {
        Title title;
        fs::remove(title.installFolder / "SL.gam");
        Session session;
        EXPECT_FALSE(session.game.Open());
        EXPECT_EQ(session.links.texts, std::vector<ULONG>{15});
    }
    {
        Title title;
        fs::permissions(title.dataFolder, fs::perms::owner_read | fs::perms::owner_exec);
        Session    session;
        const bool bRoot = ::access(title.dataFolder.c_str(), W_OK) == 0;  // root writes anyway
        if (!bRoot) {
            EXPECT_FALSE(session.game.Open());
            EXPECT_EQ(session.links.texts, std::vector<ULONG>{15});
        }
        fs::permissions(title.dataFolder, fs::perms::owner_all);
        EXPECT_TRUE(fs::exists(title.installFolder / "SL.gam"));
    }
}

// An empty static file is no game database: it is not opened as a new,
// empty one (a black game), and it stays empty.
TEST(GameSession, AnEmptyStaticFileStopsTheOpenWithText15)
{
    Title title;
    WriteBytes(title.installFolder / "SL.hdb", "");
    Session session;
    EXPECT_FALSE(session.game.Open());
    EXPECT_EQ(session.links.texts, std::vector<ULONG>{15});
    EXPECT_EQ(fs::file_size(title.installFolder / "SL.hdb"), 0u);
}

}  // namespace

namespace {

// The application with the engine's own member factory: a new game reaches
// the start place through the application's per-frame step.
TEST(GameSession, TheMemberFactoryMakesTheRealMembersAndANewGameStarts)
{
    Title                    title;
    SLEngineAppCLASS         app(StrCLASS("Skyloom 4.0"));
    apptest::Log             presentationLog;
    auto                     presentation = std::make_unique<apptest::StandInFactory>(app.Context().KernelHost(), presentationLog);
    apptest::StandInFactory& graphicsMaker = *presentation;
    app.SetMemberFactory(std::make_unique<SLEngineMemberFactoryCLASS>(app, std::move(presentation)));
    StartInfoCLASS info;
    info.m_hInstance = 1;
    ASSERT_TRUE(app.Startup(info));
    ASSERT_TRUE(app.InitInstance());  // the members and the main window
    const HWND hwnd = app.MainWindowPtr()->GetHWND();
    ASSERT_TRUE(host::GetWindowing().IsWindow(hwnd));
    auto* pGame = dynamic_cast<EngineGameCLASS*>(app.Game());
    ASSERT_NE(pGame, nullptr);
    ASSERT_NE(app.VarEnAssoc(), nullptr);
    pGame->SetFolders(StrCLASS("G:\\"), StrCLASS("S:\\"));
    ASSERT_TRUE(pGame->Open());
    EXPECT_TRUE(app.VarEnAssoc()->IsInitialised());
    EXPECT_EQ(app.EngineGameState().GetTriggerMode(), 1);
    MessageListCLASS unused;
    ASSERT_TRUE(pGame->NewGame(unused));
    ASSERT_TRUE(SettleFrames(app));
    EngineControllerCLASS& controller = *app.EngineController()->GetController();
    ASSERT_NE(controller.GetFirstOfKind(Kind_Node), nullptr);
    EXPECT_EQ(controller.GetFirstOfKind(Kind_Node)->GetID(), title.idNode);
    EXPECT_EQ(controller.GetFirstOfKind(Kind_ViewPoint)->GetID(), title.idViewPoint);
    EXPECT_EQ(pGame->GetDynamicDbSpec(), FileSpecCLASS("S:\\Temp.gam"));
    // Quit: the objects go and the main window is asked to close.
    ASSERT_TRUE(pGame->QuitGame(unused));
    ASSERT_NE(graphicsMaker.graphics, nullptr);
    const int framesBefore = graphicsMaker.graphics->frames;
    for (int i = 0; i < 20 && MessageListCLASS::IsGameControlPending(); ++i)
        app.Idle();
    EXPECT_FALSE(MessageListCLASS::IsGameControlPending());
    EXPECT_EQ(controller.GetFirstOfKind(Kind_Node), nullptr);
    // While the quit waits the loop draws nothing; the quit's end draws one
    // frame and closes the window.
    EXPECT_EQ(graphicsMaker.graphics->frames, framesBefore + 1);
    EXPECT_FALSE(host::GetWindowing().IsWindow(hwnd));
    pGame->Close();
    app.ExitInstance();
    app.Terminate();
}

}  // namespace

}  // namespace game_session_test
