#include <gtest/gtest.h>

#include <set>

#include "gamedata/SLNameCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "gamedata/SLStringCLASS.h"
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

}  // namespace
