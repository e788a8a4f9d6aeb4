#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/app/EngineQueries.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "tests/engine/GameSessionSupport.h"

// The game session: new game, save, quit, load and reset on a small title,
// with saves that never lose the earlier file and loads that refuse what
// is no saved game.
namespace {

using namespace sessiontest;
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

LONG VariableValue(QuorID id)
{
    tPersistentRef<SLVariableCLASS> variable(FindSLObject<SLVariableCLASS>(kSLVariableClass, id));
    return variable.m_pObject != nullptr ? variable->GetLong() : -1;
}

void SetVariable(QuorID id, LONG value)
{
    tPersistentRef<SLVariableCLASS> variable(FindSLObject<SLVariableCLASS>(kSLVariableClass, id));
    ASSERT_NE(variable.m_pObject, nullptr);
    variable->SetLong(value, SLGameDataCLASS::GetCurrent());
}

Boolean EnableFlag(QuorID id)
{
    tPersistentRef<SLEnabledCLASS> record(FindSLObject<SLEnabledCLASS>(kSLEnabledClass, id));
    return record.m_pObject != nullptr && record->GetFlag();
}

// Starts a new game and moves the player to view B: the link's view is
// released and view B's object comes in, as a Set View does.
void StartAndMove(Session& session, const Title& title)
{
    ASSERT_TRUE(session.game.Open());
    ASSERT_TRUE(session.game.NewGame(session.Main()));
    session.RunFrames();
    ASSERT_EQ(session.LiveId(Kind_View), title.idViewA);
    EngineElementCLASS*          pViewA = session.kernel.GetController()->GetFirstOfKind(Kind_View);
    tPersistentRef<CQuorPersist> viewB(SLGameDataCLASS::FindObject(kSLViewClass, title.idViewB));
    session.Main().PostType1Message(pViewA);
    session.Main().PostObjectMessage(new PlainObject(Kind_View, viewB.m_pObject, session.links.log));
    session.RunFrames();
    ASSERT_EQ(session.LiveId(Kind_View), title.idViewB);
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
    MessageListCLASS::PostSwapDisc(1, 0, none, 0, 0, 0, 0);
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

TEST(GameSession, ALoadThatCannotBeCarriedOutKeepsTheRunningGame)
{
    // The copy fails, or the file changed into no game between the choice
    // and the reset.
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
        EXPECT_EQ(session.links.texts, std::vector<ULONG>{15}) << bFailCopy;
        EXPECT_EQ(VariableValue(title.idScore), 9) << bFailCopy;
        EXPECT_EQ(session.LiveId(Kind_View), title.idViewB) << bFailCopy;  // play goes on where it was
        EXPECT_FALSE(fs::exists(title.dataFolder / "Load.gam"));
    }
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
    for (const char* name : {"S:\\notes.sl", "S:\\older.sl", "S:\\damaged.sl", "G:\\SL.hdb", "S:\\Temp.gam",
                             "S:\\missing.sl", ""}) {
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

TEST(GameSession, AResetWaitsForEveryListedKindAndAQuitAlsoForCursorsAndTools)
{
    for (const Boolean bQuit : {FALSE, TRUE}) {
        Title   title;
        Session session;
        StartAndMove(session, title);
        for (const LONG lKind : std::initializer_list<LONG>{Kind_Action, Kind_PlayAsset, Kind_ScrollText, Kind_ClippedSprite, Kind_Cursor, 25}) {
            auto* pElement = new PlainElement(lKind);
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

}  // namespace
