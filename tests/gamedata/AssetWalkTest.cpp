#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/GameWorldWalk.h"
#include "gamedata/SLAssetCategoryCLASS.h"
#include "lib/objectdb/QuorMemory.h"
#include "tests/support/GameWorldBuilder.h"

// Damaged worlds holding asset references, lists and categories: the fuzz
// walk opens each (or refuses it) and reads every reference's data through
// its readers, without reading outside a record or leaving memory behind.
namespace {

std::string AssetWorld()
{
    gdtest::GameWorld world;
    const QuorID      idMovie = world.AddAssetRef("Movie", "C:\\movies\\m.mov");
    const QuorID      idSound = world.AddAssetRef("Sound", "C:\\s.wav");
    {
        auto movie = world.Find<SLAssetRefCLASS>(kSLAssetRefClass, idMovie);
        movie->SetPrimarySection(2, TRUE);
        movie->AddLocation(2, "D:\\m.mov", 1, 2);
        tPersistentRef<SLAssetCategoryCLASS> category(SLAssetCategoryCLASS::Create());
        category->SetName("Movies");
        EXPECT_TRUE(world.Data().AddSLObject(category.m_pObject));
        EXPECT_TRUE(world.Data().HookSLObject(category.m_pObject, movie.m_pObject));
    }
    world.AddAssetRefList({idMovie, idSound});
    world.Close();
    return gameworldwalk::join(world.env.bytes("World.hdb"), world.env.bytes("World.gam"));
}

TEST(AssetWalkTest, DamagedWorldsWalkCleanly)
{
    const std::string whole = AssetWorld();
    dbtest::DbEnv     env;
    RegisterGameDataClasses();
    auto walk = [&](const std::string& input) {
        const LLONG before = gQuorMemTotal;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
        const bool  opened = gameworldwalk::walkPair(env.dir.Path().string(), {bytes, input.size()});
        EXPECT_EQ(gQuorMemTotal, before);
        return opened;
    };
    EXPECT_TRUE(walk(whole));
    // Cuts through the static file, and single bytes changed all over it.
    const auto        pair = gameworldwalk::split({reinterpret_cast<const std::uint8_t*>(whole.data()), whole.size()});
    const std::size_t staticEnd = 4 + pair.staticBytes.size();
    for (std::size_t at = 4; at < staticEnd; at += 97) {
        SCOPED_TRACE(at);
        std::string cut = whole;
        cut.erase(at, staticEnd - at);
        const std::size_t n = at - 4;
        cut[0] = char(n >> 24);
        cut[1] = char(n >> 16);
        cut[2] = char(n >> 8);
        cut[3] = char(n);
        walk(cut);
        std::string changed = whole;
        changed[at] = char(changed[at] ^ 0xA5);
        walk(changed);
    }
}

// A static file cut short inside an asset reference's data text: the list
// holding that reference answers no first reference.
TEST(AssetWalkTest, AListWhoseElementWasCutOffHasNoFirstReference)
{
    const auto path = std::filesystem::path(SKYLOOM_SOURCE_DIR) / "tests/gamedata/fixtures" /
                      "asset-list-element-cut-off.bin";
    std::ifstream     in(path, std::ios::binary);
    const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(input.empty());
    dbtest::DbEnv env;
    RegisterGameDataClasses();
    const LLONG before = gQuorMemTotal;
    EXPECT_NO_THROW(EXPECT_TRUE(gameworldwalk::walkPair(
        env.dir.Path().string(), {reinterpret_cast<const std::uint8_t*>(input.data()), input.size()})));
    EXPECT_EQ(gQuorMemTotal, before);
}

}  // namespace
