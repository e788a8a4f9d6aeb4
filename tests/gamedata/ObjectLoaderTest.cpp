#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "gamedata/SLNameCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "gamedata/SLStringCLASS.h"
#include "lib/objectdb/CQuorClass.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using gdtest::GameWorld;

TEST(ObjectLoader, AClassWithoutObjectsGivesAnEmptyScan)
{
    GameWorld           world;
    SLObjectLoaderCLASS scan(kSLNameClass);
    EXPECT_FALSE(scan.IsLoaded());
    EXPECT_EQ(scan.GetObject(), nullptr);
    EXPECT_EQ(scan.GetCount(), 0u);
}

TEST(ObjectLoader, WithoutGameDataOrAnOpenDatabaseTheScanIsEmpty)
{
    dbtest::DbEnv env;
    {
        SLObjectLoaderCLASS scan(kSLNameClass);
        EXPECT_FALSE(scan.IsLoaded());
        EXPECT_EQ(scan.GetObject(), nullptr);
        scan.First();
        EXPECT_EQ(scan.Next(), nullptr);
    }
    SLGameDataCLASS     closed;
    SLObjectLoaderCLASS scan(kSLNameClass, &closed);
    EXPECT_FALSE(scan.IsLoaded());
}

TEST(ObjectLoader, WalksEveryObjectOnceFromTheFirstWithOneReferenceEach)
{
    GameWorld        world;
    std::set<QuorID> added;
    for (const char* text : {"a", "b", "c"})
        added.insert(world.AddName(text));
    // A string is in the other database and of another class.
    tPersistentRef<SLStringCLASS> str(new SLStringCLASS("s"));
    world.Add(str);
    world.Reopen();

    SLObjectLoaderCLASS scan(kSLNameClass);
    EXPECT_EQ(scan.GetCount(), 3u);
    // A fresh scan stands on the first object.
    ASSERT_TRUE(scan.IsLoaded());
    std::set<QuorID> seen;
    while (scan.IsLoaded()) {
        CQuorPersist* object = scan.GetObject();
        ASSERT_NE(object, nullptr);
        const USHORT  count = object->getRefCount();
        CQuorPersist* again = scan.GetObject();
        EXPECT_EQ(again, object);
        EXPECT_EQ(object->getRefCount(), count + 1);
        again->release();
        EXPECT_EQ(object->getClassID(), kSLNameClass);
        EXPECT_TRUE(seen.insert(object->getID()).second);
        object->release();
        scan.Next();
    }
    EXPECT_EQ(seen, added);
    scan.First();
    EXPECT_TRUE(scan.IsLoaded());
}

// A scan over an ID index whose inner node names its first leaf again: the
// step onto the repeated leaf fails and the scan is over. It never stands on
// the same object again for the caller's next step, for ever.
TEST(ObjectLoader, AScanOverADamagedIndexEnds)
{
    constexpr int kNames = 200;
    GameWorld     world;
    for (int i = 0; i < kNames; ++i)
        world.AddName(("name " + std::to_string(i)).c_str());
    world.Reopen();
    CQuorDatabase* db = world.Data().GetDatabaseForClass(kSLNameClass);
    ASSERT_NE(db, nullptr);
    const std::string file = db->copyFilePath();
    ULONG             root = 0;
    {
        CQuorCurrentScope current(db);
        LONG              e = 0;
        CQuorPtr          node = QuorFindClassEntry(kSLNameClass, e, FALSE);
        ASSERT_FALSE(node.isNull());
        root = static_cast<CQuorClass*>(node.get())->entry(e).desc[0].rootPosition;
    }
    world.Close();
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The root is an inner node (flag bit 7 clear) of several leaves; its
    // count is at 6 and its children's positions at 8, 4 bytes each.
    ASSERT_GT(root, 0u);
    ASSERT_EQ(BYTE(bytes[root]) & 0x80, 0);
    ASSERT_GE(BYTE(bytes[root + 7]), 2);
    bytes.replace(root + 12, 4, bytes.substr(root + 8, 4));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    world.Reopen();

    SLObjectLoaderCLASS scan(kSLNameClass);
    int                 steps = 0;
    for (scan.First(); scan.IsLoaded() && steps < 10 * kNames; scan.Next())
        ++steps;
    EXPECT_LT(steps, kNames);
    EXPECT_FALSE(scan.IsLoaded());
    EXPECT_EQ(scan.Next(), nullptr);
}

}  // namespace
