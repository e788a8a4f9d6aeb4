#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "host/FileSystem.h"
#include "tests/engine/GameSessionSupport.h"

namespace game_file_damage_test {

// Damaged game files and a full disk at the open, a new game and a load:
// each is said once with the text that names what the player can act on,
// and a load or a new game that cannot be carried out leaves the running
// game as it was.
namespace {

using namespace sessiontest;
namespace fs = std::filesystem;

using Args = std::vector<std::string>;

host::FaultPlan& InstallFaultyFiles()
{
    auto             faulty = std::make_unique<host::FaultyFileSystem>(std::make_unique<host::PosixFileSystem>());
    host::FaultPlan& plan = faulty->Plan();
    host::InstallFileSystem(std::move(faulty));
    return plan;
}

// A new game moved to view B with the score at 42, saved as one.sl; then
// the score set to 9, unsaved.
void PlaySaveAndGoOn(Session& session, const Title& title)
{
    StartAndMove(session, title);
    if (::testing::Test::HasFatalFailure())
        return;
    SetVariable(title.idScore, 42);
    ASSERT_TRUE(session.game.SaveGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
    SetVariable(title.idScore, 9);
    ASSERT_TRUE(session.links.texts.empty());
}

// Asks for a new game, or for a load of the save PlaySaveAndGoOn made.
bool AskForNewGameOrLoad(Session& session, bool bLoad)
{
    return (bLoad ? session.game.LoadGame(FileSpecCLASS("S:\\one.sl"), session.Main())
                  : session.game.NewGame(session.Main())) != FALSE;
}

// The running game as PlaySaveAndGoOn left it, and saves that still work.
void ExpectTheGameGoesOn(Session& session, const Title& title, const std::string& trace)
{
    SCOPED_TRACE(trace);
    EXPECT_FALSE(MessageListCLASS::IsGameControlPending());
    EXPECT_EQ(VariableValue(title.idScore), 9);
    EXPECT_EQ(session.LiveId(Kind_View), title.idViewB);
    EXPECT_FALSE(fs::exists(title.dataFolder / "Load.gam"));
    const std::size_t shown = session.links.texts.size();
    EXPECT_TRUE(session.game.SaveGame(FileSpecCLASS("S:\\two.sl"), session.Main()));
    EXPECT_EQ(session.links.texts.size(), shown);
    EXPECT_TRUE(session.game.IsSavedGameFile(FileSpecCLASS("S:\\two.sl")));
}

struct Damage {
    const char*                                         name;
    std::function<std::string(const std::string& file)> apply;
};

// Bytes overwritten from a place on: the header stays, so that the file
// still reads as a database of the version holding a game state.
Damage Garbage(const char* name, std::size_t at, std::size_t count)
{
    return {name, [at, count](const std::string& file) {
                std::string damaged = file;
                for (std::size_t i = at; i < at + count && i < damaged.size(); ++i)
                    damaged[i] = char(0xA5);
                return damaged;
            }};
}

TEST(GameFileDamage, ADamagedNewGameFileStopsTheOpenNamingIt)
{
    const std::vector<Damage> damages = {
        {"garbage", [](const std::string&) { return std::string(4096, 'x'); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"cut at half", [](const std::string& file) { return file.substr(0, file.size() / 2); }},
        Garbage("index page overwritten", 2176, 128),
        Garbage("object page overwritten", 2560, 128),
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        Title             title;
        const std::string damaged = damage.apply(ReadBytes(title.installFolder / "SL.gam"));
        WriteBytes(title.installFolder / "SL.gam", damaged);
        Session session;
        EXPECT_FALSE(session.game.Open());
        EXPECT_EQ(session.links.texts, std::vector<ULONG>{15});
        EXPECT_EQ(session.links.textArgs, std::vector<Args>{Args({"SL.gam", "Skyloom"})});
        EXPECT_EQ(ReadBytes(title.installFolder / "SL.gam"), damaged);  // only read
    }
}

// A disk too full for the working copy is said with the engine's
// free-space text naming the data folder; "reinstall" would send the
// player the wrong way.
TEST(GameFileDamage, AFullDiskStopsTheOpenWithTheFreeSpaceText)
{
    enum class Full { NearlyFull,
                      NoRoom,
                      WritesFail };
    for (const Full full : {Full::NearlyFull, Full::NoRoom, Full::WritesFail}) {
        SCOPED_TRACE(static_cast<int>(full));
        Title            title;
        host::FaultPlan& plan = InstallFaultyFiles();
        if (full == Full::NearlyFull)
            host::GetDrives().SetFreeSpaceKB('S', 100);
        plan.writeBudget = full == Full::NoRoom ? 1000 : -1;
        plan.failWrites = full == Full::WritesFail;
        Session session;
        EXPECT_FALSE(session.game.Open());
        plan.writeBudget = -1;
        plan.failWrites = false;
        ASSERT_EQ(session.links.texts, std::vector<ULONG>{20});
        ASSERT_EQ(session.links.textArgs[0].size(), 3u);
        EXPECT_EQ(session.links.textArgs[0][0], "Skyloom");
        EXPECT_EQ(session.links.textArgs[0][1], "375");
        EXPECT_TRUE(fs::equivalent(session.links.textArgs[0][2], title.dataFolder));
        EXPECT_FALSE(fs::exists(title.dataFolder / "Temp.gam"));
    }
}

// Damaged saves that still read as a database of the version with a game
// state: the load reads them whole and refuses them before the reset, and
// again at the reset when the file changed since it was chosen.
TEST(GameFileDamage, ADamagedSaveIsRefusedAndTheRunningGameGoesOn)
{
    const std::vector<Damage> damages = {
        Garbage("index page overwritten", 2176, 128),
        Garbage("object page overwritten", 2560, 128),
        Garbage("tail overwritten", 4096, 1024),
    };
    for (const bool bAtTheReset : {false, true}) {
        for (const Damage& damage : damages) {
            const std::string trace = std::string(damage.name) + (bAtTheReset ? " at the reset" : " at the choice");
            SCOPED_TRACE(trace);
            Title   title;
            Session session;
            PlaySaveAndGoOn(session, title);
            const std::string damaged = damage.apply(ReadBytes(title.dataFolder / "one.sl"));
            if (bAtTheReset) {
                ASSERT_TRUE(session.game.LoadGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
                WriteBytes(title.dataFolder / "one.sl", damaged);
                session.RunFrames();
            } else {
                WriteBytes(title.dataFolder / "one.sl", damaged);
                EXPECT_FALSE(session.game.LoadGame(FileSpecCLASS("S:\\one.sl"), session.Main()));
            }
            EXPECT_EQ(session.links.texts, std::vector<ULONG>{13});
            ExpectTheGameGoesOn(session, title, trace);
            // A whole save loads after it.
            ASSERT_TRUE(session.game.LoadGame(FileSpecCLASS("S:\\two.sl"), session.Main()));
            session.RunFrames();
            EXPECT_EQ(VariableValue(title.idScore), 9);
            EXPECT_EQ(session.links.texts, std::vector<ULONG>{13});
        }
    }
}

// A save damaged at any one of its bytes, loaded while a game runs: the
// load opens a copy of it in full first and either plays it or refuses it
// with text 13, the running game then unchanged. Play never stops on it.
TEST(GameFileDamage, ASaveDamagedAtAnyOneByteLoadsOrIsRefusedAndPlayGoesOn)
{
    Title   title;
    Session session;
    PlaySaveAndGoOn(session, title);
    const std::string saved = ReadBytes(title.dataFolder / "one.sl");
    ASSERT_GT(saved.size(), 256u);
    std::size_t loaded = 0;
    std::size_t refused = 0;
    // Every byte once: at even places all its bits change, at odd places
    // its lowest bit.
    for (std::size_t at = 0; at < saved.size(); ++at) {
        const unsigned mask = at % 2 == 0 ? 0xFFU : 0x01U;
        std::string    damaged = saved;
        damaged[at] = static_cast<char>(static_cast<unsigned char>(damaged[at]) ^ mask);
        WriteBytes(title.dataFolder / "damaged.sl", damaged);
        const QuorID idView = session.LiveId(Kind_View);
        const LONG   lScore = VariableValue(title.idScore);
        session.links.texts.clear();
        const bool bLoads = session.game.LoadGame(FileSpecCLASS("S:\\damaged.sl"), session.Main()) != FALSE;
        try {
            session.RunFrames();
        } catch (const CQuorError&) {
            session.kernel.DropUndelivered();
            session.links.stopped.push_back("raised");
        }
        if (!session.links.stopped.empty() || MessageListCLASS::IsGameControlPending()) {
            ADD_FAILURE() << "play stopped loading the save damaged at byte " << at << " by " << mask;
            return;  // the game is gone
        }
        if (bLoads) {
            ++loaded;
            EXPECT_TRUE(session.links.texts.empty()) << "byte " << at;
            continue;
        }
        ++refused;
        EXPECT_EQ(session.links.texts, std::vector<ULONG>{13}) << "byte " << at;
        EXPECT_EQ(session.LiveId(Kind_View), idView) << "byte " << at;
        EXPECT_EQ(VariableValue(title.idScore), lScore) << "byte " << at;
    }
    EXPECT_GT(loaded, 0u);
    EXPECT_GT(refused, 0u);
    EXPECT_FALSE(fs::exists(title.dataFolder / "Load.gam"));
    std::cout << "damaged saves: " << loaded << " loaded, " << refused << " refused\n";
}

// A new game or a load whose copy into the data folder cannot be written
// (or cannot take the working copy's name) says the disk is full and keeps
// the running game.
TEST(GameFileDamage, AFullDiskAtANewGameOrALoadKeepsTheRunningGame)
{
    enum class Fault { NoRoom,
                       WritesFail,
                       RenameFails };
    for (const bool bLoad : {false, true}) {
        for (const Fault fault : {Fault::NoRoom, Fault::WritesFail, Fault::RenameFails}) {
            const std::string trace = std::string(bLoad ? "load, " : "new game, ") + std::to_string(int(fault));
            SCOPED_TRACE(trace);
            Title            title;
            host::FaultPlan& plan = InstallFaultyFiles();
            Session          session;
            PlaySaveAndGoOn(session, title);
            ASSERT_TRUE(AskForNewGameOrLoad(session, bLoad));
            plan.writeBudget = fault == Fault::NoRoom ? 0 : -1;
            plan.failWrites = fault == Fault::WritesFail;
            plan.failRename = fault == Fault::RenameFails;
            session.RunFrames();
            plan = host::FaultPlan();
            EXPECT_EQ(session.links.texts, std::vector<ULONG>{20});
            EXPECT_TRUE(session.links.stopped.empty());
            ExpectTheGameGoesOn(session, title, trace);
        }
    }
}

// When the game asked for does not open once the one left is closed, play
// cannot go on: it stops, naming the file, and nothing asserts.
TEST(GameFileDamage, AGameThatDoesNotOpenAfterTheOldOneClosedStopsPlay)
{
    for (const bool bLoad : {false, true}) {
        SCOPED_TRACE(bLoad);
        Title   title;
        Session session;
        PlaySaveAndGoOn(session, title);
        ASSERT_TRUE(AskForNewGameOrLoad(session, bLoad));
        session.links.refuseEnableState = true;
        session.RunFrames();
        EXPECT_EQ(session.links.stopped, std::vector<std::string>{bLoad ? "one.sl" : "SL.gam"});
        EXPECT_TRUE(session.links.texts.empty());
        EXPECT_FALSE(MessageListCLASS::IsGameControlPending());
        EXPECT_EQ(session.LiveId(Kind_View), 0u);
    }
}

// A static file whose title does not load (its record overwritten): play
// starts at the title's start place, so nothing could ever start. Damaged
// before the open, the open stops naming the file; damaged under the
// running game, the next new game stops play naming it, instead of asking
// for the title again on every frame.
TEST(GameFileDamage, AStaticFileWhoseTitleDoesNotLoadStopsTheOpenOrPlayNamingIt)
{
    for (const bool bUnderThePlay : {false, true}) {
        SCOPED_TRACE(bUnderThePlay ? "under the play" : "before the open");
        ULONG titleAt = 0;
        Title title([&titleAt](gdtest::GameWorld& world, SLViewCLASS&) {
            ASSERT_TRUE(world.Commit());
            const tPersistentRef<CQuorPersist> first(SLObjectLoaderCLASS(kSLTitleClass, &world.Data()).GetObject());
            if (first.m_pObject != nullptr)
                titleAt = first->getMark();
        });
        ASSERT_GT(titleAt, 0u);
        const fs::path    file = title.installFolder / "SL.hdb";
        const std::string damaged = Garbage("title record", titleAt, 16).apply(ReadBytes(file));
        Session           session;
        if (!bUnderThePlay) {
            WriteBytes(file, damaged);
            EXPECT_FALSE(session.game.Open());
            EXPECT_EQ(session.links.texts, std::vector<ULONG>{15});
            EXPECT_EQ(session.links.textArgs, std::vector<Args>{Args({"SL.hdb", "Skyloom"})});
            continue;
        }
        ASSERT_TRUE(session.game.Open());
        WriteBytes(file, damaged);
        ASSERT_TRUE(session.game.NewGame(session.Main()));
        session.RunFrames();
        EXPECT_EQ(session.links.stopped, std::vector<std::string>{"SL.hdb"});
        EXPECT_FALSE(MessageListCLASS::IsGameControlPending());
        EXPECT_EQ(session.LiveId(Kind_View), 0u);
    }
}

// A place object that does not load (its game data is damaged) stops the
// start of play: the place objects made before it, still waiting to be
// activated, go with the error instead of being left behind.
TEST(GameFileDamage, APlaceObjectThatDoesNotLoadTakesTheOnesMadeBeforeItAlong)
{
    Title   title;
    Session session;
    session.links.failPlaceKind = Kind_View;
    ASSERT_TRUE(session.game.Open());
    ASSERT_TRUE(session.game.NewGame(session.Main()));
    EXPECT_THROW(session.RunFrames(), CQuorError);
    session.kernel.DropUndelivered();  // as the program's exit does after the error
    const Log& log = session.links.log;
    for (const LONG lKind : {Kind_Node, Kind_Location, Kind_ViewPoint})
        EXPECT_NE(std::find(log.begin(), log.end(), "deleted " + std::to_string(lKind)), log.end()) << lKind;
    EXPECT_FALSE(MessageListCLASS::IsDiscSwapPending());
}

}  // namespace

}  // namespace game_file_damage_test
