/*
 * Exercises the name and description texts that game data keeps in a separate name object, reached
 * through an ID field held by the caller. The first setter call fills the field with a new ID,
 * later calls reuse the object behind it, and deletion sets the field back to 0. Tests then read
 * the texts by ID, count the name objects, or reopen the world to see what was stored. The last
 * test looks at string storage instead and compares file sizes.
 */
#include <gtest/gtest.h>

#include "gamedata/SLNameCLASS.h"
#include "gamedata/SLStringCLASS.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using gdtest::GameWorld;

// Names are kept for an owner through its name-ID field; any stored object
// serves as the owner here.
class NamesTest : public ::testing::Test {
protected:
    NamesTest()
    {
        owner = new SLStringCLASS("owner");
        world.Add(owner.m_pObject);
    }

    GameWorld                     world;
    // Declared after the world, so the reference is released before the world is destroyed.
    tPersistentRef<SLStringCLASS> owner;
    // Zero means no name yet. The setters receive its address and write the ID of the object they
    // create.
    QuorID                        idName = 0;
};

TEST_F(NamesTest, NameAndDescriptionSurviveAReopen)
{
    world.Data().SetObjectName("TitleName", owner.m_pObject, &idName);
    world.Data().SetObjectDescription("TitleDesc", owner.m_pObject, &idName);
    ASSERT_NE(idName, 0u);
    owner.Release();
    world.Reopen();
    EXPECT_EQ(world.Data().GetName(idName), "TitleName");
    EXPECT_EQ(world.Data().GetDescription(idName), "TitleDesc");
}

TEST_F(NamesTest, EachSetterLeavesTheOtherTextAlone)
{
    world.Data().SetObjectDescription("only", owner.m_pObject, &idName);
    ASSERT_NE(idName, 0u);
    // A text that was never set reads as an empty string, not as a null one.
    EXPECT_TRUE(world.Data().GetName(idName).IsEmpty());
    EXPECT_FALSE(world.Data().GetName(idName).IsNull());
    EXPECT_EQ(world.Data().GetDescription(idName), "only");
    const QuorID first = idName;
    world.Data().SetObjectName("named", owner.m_pObject, &idName);
    // The second setter must find the object through the ID; a changed ID or a count of 2 would
    // mean the description was left behind in another object.
    EXPECT_EQ(idName, first);
    EXPECT_EQ(world.Data().GetName(idName), "named");
    EXPECT_EQ(world.Data().GetDescription(idName), "only");
    EXPECT_EQ(world.Data().GetObjectCount(kSLNameClass, FALSE), 1u);
}

// The text set through an id that names nothing goes to a new name object
// rather than being lost.
TEST_F(NamesTest, AnIDThatNamesNothingReadsEmptyAndIsReplaced)
{
    idName = 999;
    EXPECT_TRUE(world.Data().GetName(idName).IsEmpty());
    EXPECT_TRUE(world.Data().GetDescription(idName).IsEmpty());
    // A string is no name, although it sits under an ID too.
    EXPECT_TRUE(world.Data().GetName(owner->getID()).IsEmpty());
    world.Data().SetObjectName("lost", owner.m_pObject, &idName);
    EXPECT_NE(idName, 0u);
    EXPECT_NE(idName, 999u);
    EXPECT_EQ(world.Data().GetName(idName), "lost");
    EXPECT_EQ(world.Data().GetObjectCount(kSLNameClass, FALSE), 1u);
}

TEST_F(NamesTest, MissingOwnerOrFieldChangesNothing)
{
    // Each call lacks one thing it needs: the owner, then the field, then the field to delete
    // through. None may create an object or touch idName.
    world.Data().SetObjectName("x", nullptr, &idName);
    world.Data().SetObjectDescription("x", owner.m_pObject, nullptr);
    world.Data().DeleteObjectName(nullptr);
    EXPECT_EQ(idName, 0u);
    EXPECT_EQ(world.Data().GetObjectCount(kSLNameClass, FALSE), 0u);
    EXPECT_FALSE(world.Data().AddSLObject(static_cast<SLNameCLASS*>(nullptr)));
    world.Data().DeleteSLObject(static_cast<SLNameCLASS*>(nullptr));
}

TEST_F(NamesTest, DeletingANameRemovesItsObject)
{
    world.Data().SetObjectName("gone", owner.m_pObject, &idName);
    // Copied first, because DeleteObjectName zeroes the field and the lookup after the reopen
    // still needs the old ID.
    const QuorID id = idName;
    world.Data().DeleteObjectName(&idName);
    EXPECT_EQ(idName, 0u);
    world.Reopen();
    EXPECT_EQ(SLGameDataCLASS::FindObject(kSLNameClass, id), nullptr);
    EXPECT_EQ(world.Data().GetObjectCount(kSLNameClass, FALSE), 0u);
}

TEST_F(NamesTest, RemovingAStringGivesBackItsTextBlock)
{
    owner.Release();
    // Commits the fixture's own string first, so that its blocks are already in the file when the
    // size is measured.
    world.Commit();
    const std::string             text(400, 's');
    tPersistentRef<SLStringCLASS> str(new SLStringCLASS(text.c_str()));
    world.Add(str);
    EXPECT_TRUE(world.Commit());
    const auto grown = world.env.bytes("World.gam").size();
    world.Data().RemoveFromDatabase(str.m_pObject);
    str.Release();
    EXPECT_TRUE(world.Commit());
    // The freed blocks take the next string of the same size.
    tPersistentRef<SLStringCLASS> again(new SLStringCLASS(text.c_str()));
    world.Add(again);
    EXPECT_TRUE(world.Commit());
    // An equal size shows that the second 400-character string fitted into the space of the first.
    // Had the removal kept the text block, the file would have had to grow.
    EXPECT_EQ(world.env.bytes("World.gam").size(), grown);
}

}  // namespace
