#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/GameWorldWalk.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "gamedata/SLObjectWalk.h"
#include "lib/objectdb/QuorMemory.h"
#include "tests/gamedata/SavedGameWorld.h"
#include "tests/gamedata/StartupWorld.h"
#include "tests/support/GameWorldBuilder.h"

// The game-world fuzz walk over worlds that the world builder makes (its
// seed corpus): each ends cleanly and leaves nothing in memory.
namespace {

std::filesystem::path corpusFolder()
{
    return std::filesystem::path(SKYLOOM_SOURCE_DIR) / "fuzz/corpus/gameworld";
}

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small world (places, links, names, a string and a blob) as one fuzz
// input; or a title with a start-up trigger and its actions; or a saved
// game with its dialogue.
enum class SeedKind { Places,
                      Actions,
                      Saved };

std::string makeSeed(ULONG format, SeedKind kind)
{
    gdtest::GameWorld world("World", format);
    if (kind == SeedKind::Saved) {
        gdtest::AddSavedGame(world);
        world.Close();
        return gameworldwalk::join(world.env.bytes("World.hdb"), world.env.bytes("World.gam"));
    }
    if (kind == SeedKind::Actions) {
        const gdtest::StartupWorld startup(world);
        world.Close();
        return gameworldwalk::join(world.env.bytes("World.hdb"), world.env.bytes("World.gam"));
    }
    {
        gdtest::GameWorldPlaces      places(world);
        tPersistentRef<SLTitleCLASS> title = places.AddTitle("Title");
        // A title of format 1 has no node list: its nodes stand alone until
        // the upgrade hooks them.
        tPersistentRef<SLNodeCLASS> node(SLNodeCLASS::Create());
        if (format >= 2) {
            node = places.AddNode(*title.m_pObject, "Node");
        } else {
            world.Add(node);
            node->SetName("Node");
        }
        tPersistentRef<SLLocationCLASS>  location = places.AddLocation(*node.m_pObject, "Location");
        tPersistentRef<SLViewPointCLASS> viewPoint = places.AddViewPoint(*location.m_pObject, "View point");
        tPersistentRef<SLViewCLASS>      north = places.AddView(*viewPoint.m_pObject, 1);
        tPersistentRef<SLViewCLASS>      named = places.AddView(*viewPoint.m_pObject, 0, "Named");
        places.AddNav(*north.m_pObject, *named.m_pObject, RectCLASS(10, 10, 20, 20));
        places.AddNav(*named.m_pObject, *north.m_pObject, RectCLASS(-5, 90, 640, 330));
        gdtest::GameWorldPlaces::SetStart(*title.m_pObject, *node.m_pObject, *location.m_pObject,
                                          *viewPoint.m_pObject, *north.m_pObject);
    }
    world.AddName("", "A description only");
    tPersistentRef<SLStringCLASS> str(new SLStringCLASS("str, baby"));
    world.Add(str);
    const BYTE                  bytes[] = {0xFC, 0xE0};
    tPersistentRef<SLBlobCLASS> blob(new SLBlobCLASS(bytes, 2));
    world.Add(blob);
    str.Release();
    blob.Release();
    world.Close();
    return gameworldwalk::join(world.env.bytes("World.hdb"), world.env.bytes("World.gam"));
}

TEST(GameWorldWalk, SplitTakesTheStaticLengthFromTheFirstFourBytes)
{
    const std::uint8_t input[] = {0, 0, 0, 2, 'a', 'b', 'c'};
    const auto         pair = gameworldwalk::split(input);
    EXPECT_EQ(pair.staticBytes.size(), 2u);
    EXPECT_EQ(pair.dynamicBytes.size(), 1u);
    const std::uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0xFF, 'a'};
    EXPECT_EQ(gameworldwalk::split(huge).staticBytes.size(), 1u);
    EXPECT_EQ(gameworldwalk::split(std::span(huge, 3)).staticBytes.size(), 0u);
    EXPECT_EQ(gameworldwalk::join("ab", "c"), std::string("\0\0\0\x02"
                                                          "abc",
                                                          7));
}

// The seed corpus: worlds of the builder in the current and two older
// formats, rewritten when SKYLOOM_WRITE_FUZZ_SEEDS is set; each opens and
// walks cleanly.
TEST(GameWorldWalk, SeedsAreWorldsOfTheBuilderAndOpen)
{
    const struct {
        const char* file;
        ULONG       format;
        SeedKind    kind;
    } seeds[] = {{"world-8.bin", 8, SeedKind::Places}, {"world-5.bin", 5, SeedKind::Places}, {"world-1.bin", 1, SeedKind::Places}, {"world-actions-8.bin", 8, SeedKind::Actions}, {"world-actions-6.bin", 6, SeedKind::Actions}, {"world-saved-8.bin", 8, SeedKind::Saved}, {"world-saved-3.bin", 3, SeedKind::Saved}};
    for (const auto& seed : seeds) {
        SCOPED_TRACE(seed.file);
        const std::string bytes = makeSeed(seed.format, seed.kind);
        const auto        path = corpusFolder() / seed.file;
        if (std::getenv("SKYLOOM_WRITE_FUZZ_SEEDS")) {
            std::ofstream(path, std::ios::binary) << bytes;
        }
        const std::vector<std::uint8_t> kept = readBytes(path);
        ASSERT_FALSE(kept.empty());
        dbtest::DbEnv env;
        RegisterGameDataClasses();
        const LLONG before = gQuorMemTotal;
        EXPECT_TRUE(gameworldwalk::walkPair(env.dir.Path().string(), kept));
        EXPECT_EQ(gQuorMemTotal, before);
    }
}

// The format-6 actions seed is a real format-6 file: opened as the program
// opens it, its actions have the types the start-up world gave them.
TEST(GameWorldWalk, TheFormatSixActionsSeedKeepsItsActionTypes)
{
    const std::vector<std::uint8_t> kept = readBytes(corpusFolder() / "world-actions-6.bin");
    const auto                      pair = gameworldwalk::split(kept);
    dbtest::DbEnv                   env;
    RegisterGameDataClasses();
    env.dir.Write("World.hdb", std::string(pair.staticBytes.begin(), pair.staticBytes.end()));
    env.dir.Write("World.gam", std::string(pair.dynamicBytes.begin(), pair.dynamicBytes.end()));
    SLGameDataCLASS gd(FileSpecCLASS(env.path("World.hdb").c_str()));
    ASSERT_TRUE(gd.Open(SLGameDataCLASS::DBMode_ReadWrite)) << static_cast<const CHAR*>(gd.GetOpenError());
    std::vector<ULONG> types;
    qfForEachObject<SLActionCLASS>(&gd, kSLActionClass, [&](SLActionCLASS& a) { types.push_back(a.GetActionType()); });
    using A = SLActionCLASS;
    const std::vector<ULONG> expected = {A::ActionType_Statement, A::ActionType_Function,
                                         A::ActionType_Timer, A::ActionType_Enable,
                                         A::ActionType_SetView, A::ActionType_Interface,
                                         A::ActionType_DeselectInventory};
    EXPECT_EQ(types, expected);
    gd.CloseFiles();
}

// Finds of the harness, each with whether the pair opens: the damage is met
// cleanly and nothing leaks. (The asset-list fixture has a test of its own.)
TEST(GameWorldWalk, FindsEndCleanly)
{
    const struct {
        const char* file;
        bool        opens;
    } finds[] = {
        {"class-root-empty-inner-node.bin", false},    // the class directory's inner root has no children
        {"subclass-root-empty-inner-node.bin", true},  // so has a subclass list's; the upgrade's add fails
        {"action-listed-twice.bin", true},             // a list holds one action twice in a row
    };
    for (const auto& [file, opens] : finds) {
        SCOPED_TRACE(file);
        const std::vector<std::uint8_t> input =
            readBytes(std::filesystem::path(SKYLOOM_SOURCE_DIR) / "tests/gamedata/fixtures" / file);
        ASSERT_FALSE(input.empty());
        dbtest::DbEnv env;
        RegisterGameDataClasses();
        const LLONG before = gQuorMemTotal;
        EXPECT_EQ(gameworldwalk::walkPair(env.dir.Path().string(), input), opens);
        EXPECT_EQ(gQuorMemTotal, before);
    }
}

TEST(GameWorldWalk, AnEmptyInputOpensTwoNewDatabases)
{
    dbtest::DbEnv env;
    RegisterGameDataClasses();
    const LLONG before = gQuorMemTotal;
    EXPECT_TRUE(gameworldwalk::walkPair(env.dir.Path().string(), {}));
    EXPECT_EQ(gQuorMemTotal, before);
}

}  // namespace
