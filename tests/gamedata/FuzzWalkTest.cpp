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
#include "lib/objectdb/QuorMemory.h"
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

// A saved game and its dialogue: the game state with its lists, history,
// notes, e-mail and a photo; a character view with a conversation and an
// idea map; an interface layout with an item; an address record.
void addSavedGame(gdtest::GameWorld& world)
{
    SLGameDataCLASS&                 gd = world.Data();
    tPersistentRef<SLGameStateCLASS> state(SLGameStateCLASS::Create());
    gd.AddSLObject(state.m_pObject);
    tLinkedList<TimerRecord> timers;
    timers.InsertLast({3, 5000, 1});
    state->SetTimers(timers);
    tLinkedList<LONG> inventory;
    inventory.InsertLast(300);
    state->SetInventory(inventory);
    tPersistentRef<SLConversationHistoryCLASS> history(SLConversationHistoryCLASS::Create());
    gd.AddSLObject(history.m_pObject, state.m_pObject);
    tPersistentRef<SLPDANotesCLASS> notes(SLPDANotesCLASS::Create());
    gd.AddSLObject(notes.m_pObject, state.m_pObject);
    tPersistentRef<SLEmailCLASS> email(SLEmailCLASS::Create());
    gd.AddSLObject(email.m_pObject, state.m_pObject);
    const QuorID                    idAsset = world.AddAssetRef("Clip", "clip.mov");
    tPersistentRef<SLAssetRefCLASS> asset = world.Find<SLAssetRefCLASS>(kSLAssetRefClass, idAsset);
    gd.HookSLObject(asset.m_pObject, notes.m_pObject);
    gd.HookSLObject(asset.m_pObject, email.m_pObject);
    tPersistentRef<SLPhotoCLASS> photo(
        new SLPhotoCLASS(*asset.m_pObject, FileSpecCLASS("clip.mov"), RectCLASS(0, 0, 320, 240), 40, 1));
    const BYTE picture[] = {0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3C, 0x00, 0x50};
    photo->SetStoredPicture(picture);
    gd.AddSLObject(photo.m_pObject);

    tPersistentRef<SLCharViewCLASS> charView(SLCharViewCLASS::Create());
    world.Add(charView);
    tPersistentRef<SLConversationListCLASS> list(SLConversationListCLASS::Create());
    gd.AddSLObject(list.m_pObject, charView.m_pObject);
    tPersistentRef<SLConversationCLASS> conversation(new SLConversationCLASS("Talk", "", &gd));
    conversation->SetAssetRefList4DbId(world.AddAssetRefList({idAsset}));
    gd.AddSLObject(conversation.m_pObject, list.m_pObject);
    gd.AddToHistory(SLConvHistEntryCLASS(conversation->getID(), 1), history.m_pObject);
    tPersistentRef<SLIdeaMapCLASS> map(SLIdeaMapCLASS::Create());
    gd.AddSLObject(map.m_pObject, charView.m_pObject);
    tPersistentRef<SLConversationCLASS> idea(new SLConversationCLASS("Idea", "", &gd));
    gd.AddSLObject(idea.m_pObject, map.m_pObject);

    tPersistentRef<SLIFaceLayoutCLASS> layout(new SLIFaceLayoutCLASS("Screen", "", &gd));
    gd.AddSLObject(layout.m_pObject);
    tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
    item->SetZOrder(10);
    item->SetAssetRefListDbId(world.AddAssetRefList({idAsset}));
    gd.AddSLObject(item.m_pObject, layout.m_pObject);
    tPersistentRef<SLURLCLASS> url(new SLURLCLASS("http://example.invalid/", &gd));
    world.Add(url);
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
        addSavedGame(world);
        world.Close();
        return gameworldwalk::join(world.env.bytes("World.hdb"), world.env.bytes("World.gam"));
    }
    if (kind == SeedKind::Actions) {
        const gdtest::StartupWorld startup(world);
        world.Close();
        return gameworldwalk::join(world.env.bytes("World.hdb"), world.env.bytes("World.gam"));
    }
    {
        gdtest::GameWorldPlaces          places(world);
        tPersistentRef<SLTitleCLASS>     title = places.AddTitle("Title");
        tPersistentRef<SLNodeCLASS>      node = places.AddNode(*title.m_pObject, "Node");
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

// A fuzz find: an action list that holds one action twice in a row, walked
// with one holder that takes each action in turn.
TEST(GameWorldWalk, AListHoldingAnActionTwiceInARowLeavesNothingInMemory)
{
    const std::vector<std::uint8_t> input =
        readBytes(std::filesystem::path(SKYLOOM_SOURCE_DIR) / "tests/gamedata/fixtures/action-listed-twice.bin");
    ASSERT_FALSE(input.empty());
    dbtest::DbEnv env;
    RegisterGameDataClasses();
    const LLONG before = gQuorMemTotal;
    EXPECT_TRUE(gameworldwalk::walkPair(env.dir.Path().string(), input));
    EXPECT_EQ(gQuorMemTotal, before);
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
