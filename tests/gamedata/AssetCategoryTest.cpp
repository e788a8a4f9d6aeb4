/*
 * Checks that adding a category to the game data gives it the lowest free number, and that an
 * asset reference is tied to its category through that number. The tests add, hook and delete
 * objects through the data container of a GameWorld, and one of them reopens the world to see what
 * was stored. Names need an open container too, so the last test runs without a world and expects
 * the name to be lost.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gamedata/SLAssetCategoryCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using gdtest::GameWorld;
using Category = tPersistentRef<SLAssetCategoryCLASS>;

// Zero leaves the choice of number to the container. Any other number has to be set before
// AddSLObject, which then keeps it.
Category AddCategory(GameWorld& world, const char* name, BYTE number = 0)
{
    Category category(SLAssetCategoryCLASS::Create());
    category->SetName(name);
    if (number != 0)
        category->SetNumber(number);
    EXPECT_TRUE(world.Data().AddSLObject(category.m_pObject));
    return category;
}

TEST(AssetCategoryTest, NumbersGoUpAndAFreedOneIsGivenAgain)
{
    GameWorld world;
    Category  one = AddCategory(world, "one");
    Category  two = AddCategory(world, "two");
    EXPECT_EQ(one->GetNumber(), 1);
    EXPECT_EQ(two->GetNumber(), 2);
    world.Data().DeleteSLObject(one.m_pObject);
    // With only 2 in use the new category gets the freed 1, and the next one skips 2 and gets 3.
    Category three = AddCategory(world, "three");
    EXPECT_EQ(three->GetNumber(), 1);
    Category four = AddCategory(world, "four");
    EXPECT_EQ(four->GetNumber(), 3);
    Category seven = AddCategory(world, "seven", 7);
    Category again = AddCategory(world, "again", 7);
    EXPECT_EQ(again->GetNumber(), 7) << "a given number stays, even when taken";
    // Numbers 1, 2, 3 and 7 are in use here, so the lowest gap is 4; the double 7 does not move
    // the search on to 8.
    Category five = AddCategory(world, "five");
    EXPECT_EQ(five->GetNumber(), 4);
    EXPECT_FALSE(world.Data().AddSLObject(static_cast<SLAssetCategoryCLASS*>(nullptr)));
}

TEST(AssetCategoryTest, WithEveryNumberTakenANewCategoryKeepsZero)
{
    GameWorld world;
    for (ULONG n = 1; n <= 254; ++n) {
        Category category(SLAssetCategoryCLASS::Create());
        category->SetNumber(static_cast<BYTE>(n));
        ASSERT_TRUE(world.Data().AddSLObject(category.m_pObject));
    }
    // The numbers given out end at 254. The add itself still succeeds, as AddCategory checks, so
    // zero is how a caller sees that no number was left.
    Category full = AddCategory(world, "full");
    EXPECT_EQ(full->GetNumber(), 0);
}

TEST(AssetCategoryTest, AReferenceFindsItsCategoryByNumberAfterAReopen)
{
    GameWorld world;
    // Only the ids are carried across the reopen, so the objects found later come from what was
    // stored.
    QuorID    idCategory = 0;
    QuorID    idRef = 0;
    QuorID    idOther = 0;
    {
        // This one takes number 1, so the 2 expected below tells the tested category from the
        // first.
        AddCategory(world, "first");
        Category                        category = AddCategory(world, "TestACat");
        tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
        ref->SetName("ARef");
        world.Add(ref.m_pObject);
        tPersistentRef<SLAssetRefCLASS> other(SLAssetRefCLASS::Create());
        world.Add(other.m_pObject);
        EXPECT_TRUE(world.Data().HookSLObject(category.m_pObject, ref.m_pObject));
        EXPECT_TRUE(world.Data().HookSLObject(category.m_pObject, other.m_pObject));
        EXPECT_FALSE(world.Data().HookSLObject(category.m_pObject, nullptr));
        EXPECT_FALSE(world.Data().HookSLObject(nullptr, ref.m_pObject));
        EXPECT_EQ(ref->GetAssetCategoryDbId(), 2);
        idCategory = category->getID();
        idRef = ref->getID();
        idOther = other->getID();
    }
    world.Reopen();
    auto category = world.Find<SLAssetCategoryCLASS>(kSLAssetCategoryClass, idCategory);
    auto ref = world.Find<SLAssetRefCLASS>(kSLAssetRefClass, idRef);
    ASSERT_NE(category.m_pObject, nullptr);
    ASSERT_NE(ref.m_pObject, nullptr);
    EXPECT_STREQ(category->GetName(), "TestACat");
    EXPECT_EQ(category->GetNumber(), 2);
    EXPECT_EQ(ref->GetAssetCategoryDbId(), 2);
    tPersistentRef<SLAssetCategoryCLASS> found(ref->GetAssetCategory());
    ASSERT_NE(found.m_pObject, nullptr);
    EXPECT_EQ(found->getID(), idCategory);

    // One reference is unhooked by hand while the other stays hooked, so the other's zero further
    // down comes from deleting the category.
    world.Data().UnhookSLObject(category.m_pObject, ref.m_pObject);
    EXPECT_EQ(ref->GetAssetCategoryDbId(), 0);
    EXPECT_EQ(ref->GetAssetCategory(), nullptr);
    world.Data().DeleteSLObject(category.m_pObject);
    auto other = world.Find<SLAssetRefCLASS>(kSLAssetRefClass, idOther);
    ASSERT_NE(other.m_pObject, nullptr);
    EXPECT_EQ(other->GetAssetCategoryDbId(), 0) << "deleting clears the number everywhere";
    EXPECT_EQ(category->GetNameDbId(), 0u);
    world.Reopen();
    EXPECT_EQ(world.Find<SLAssetCategoryCLASS>(kSLAssetCategoryClass, idCategory).m_pObject, nullptr);
    EXPECT_EQ(world.Find<SLAssetRefCLASS>(kSLAssetRefClass, idOther)->GetAssetCategoryDbId(), 0);
}

TEST(AssetCategoryTest, EqualByNameAndNumberOrderedByNumber)
{
    GameWorld world;
    // Neither category is added to the world, so the numbers are set by hand; the world is needed
    // for the names.
    Category  a(SLAssetCategoryCLASS::Create());
    Category  b(SLAssetCategoryCLASS::Create());
    a->SetName("same");
    b->SetName("same");
    a->SetNumber(3);
    b->SetNumber(3);
    EXPECT_TRUE(*a.m_pObject == *b.m_pObject);
    b->SetNumber(4);
    EXPECT_FALSE(*a.m_pObject == *b.m_pObject);
    EXPECT_TRUE(*a.m_pObject < *b.m_pObject);
    EXPECT_FALSE(*b.m_pObject < *a.m_pObject);
    b->SetNumber(3);
    b->SetName("other");
    EXPECT_FALSE(*a.m_pObject == *b.m_pObject);
    EXPECT_STREQ(a->GetDescription(), "");
    a->SetDescription("about");
    EXPECT_STREQ(a->GetDescription(), "about");
}

TEST(AssetCategoryTest, WithoutAContainerNothingIsNamed)
{
    // A container left open by another test would make the name stick, so the test stops here if
    // there is one.
    ASSERT_EQ(SLGameDataCLASS::GetCurrent(), nullptr);
    Category category(SLAssetCategoryCLASS::Create());
    category->SetName("lost");
    EXPECT_EQ(category->GetNameDbId(), 0u);
    EXPECT_STREQ(category->GetName(), "");
    EXPECT_TRUE(category->Test()) << "the self-test needs an open container";
}

}  // namespace
