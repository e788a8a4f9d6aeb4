/*
 * Builds a list of asset references inside a small game world and checks which one the list
 * answers first, both while it is being filled and after the world's files were closed and opened
 * again. Elements are reached through the list's stash list, on which the tests make an iterator
 * before they edit or read by index; asking for the first reference works without one. The order
 * under test differs from the order of creation, so a list sorted by age would fail.
 */
#include <gtest/gtest.h>

#include "gamedata/SLAssetRefListCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using gdtest::GameWorld;

// A named asset reference added to the world.
tPersistentRef<SLAssetRefCLASS> AddRef(GameWorld& world, const char* name)
{
    tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
    ref->SetName(name);
    ref->SetString(StrCLASS("Text ") + name, {}, RectCLASS());
    world.Add(ref.m_pObject);
    return ref;
}

TEST(AssetRefListTest, ANewListHasNoFirstReference)
{
    GameWorld                           world;
    tPersistentRef<SLAssetRefListCLASS> list(SLAssetRefListCLASS::Create());
    world.Add(list.m_pObject);
    EXPECT_EQ(list->getClassID(), kSLAssetRefListClass);
    EXPECT_EQ(list->GetStashList().GetCount(), 0u);
    EXPECT_EQ(list->GetFirstAssetRef(), nullptr);
}

TEST(AssetRefListTest, KeepsItsOrderAcrossAReopen)
{
    GameWorld world;
    QuorID    idList = 0;
    QuorID    idA = 0;
    QuorID    idB = 0;
    {
        auto                                a = AddRef(world, "A");
        auto                                b = AddRef(world, "B");
        tPersistentRef<SLAssetRefListCLASS> list(SLAssetRefListCLASS::Create());
        idList = world.Add(list.m_pObject);
        idA = a->getID();
        idB = b->getID();
        ASSERT_TRUE(list->GetStashList().CreateIterator());
        EXPECT_TRUE(list->GetStashList().Append(a.m_pObject));
        // B goes in front of A although A was created and appended first, so the list reads B, A.
        EXPECT_TRUE(list->GetStashList().InsertAt(0, b.m_pObject));
        // Index 1 is A; the first reference must still be B, which shows that the lookup does not
        // start from the current element.
        list->GetStashList().SetCurrIndex(1);
        tPersistentRef<SLAssetRefCLASS> first(list->GetFirstAssetRef());
        ASSERT_NE(first.m_pObject, nullptr);
        EXPECT_EQ(first->getID(), idB);
        EXPECT_EQ(list->GetStashList().GetCurrIndex(), 1u) << "the current element stays";
        EXPECT_EQ(list->GetStashList().GetCount(), 2u);
    }
    // The references above have left their scope, so what is found below is read from the files.
    world.Reopen();
    auto list = world.Find<SLAssetRefListCLASS>(kSLAssetRefListClass, idList);
    ASSERT_NE(list.m_pObject, nullptr);
    EXPECT_FALSE(list->GetStashList().HasIterator());
    tPersistentRef<SLAssetRefCLASS> first(list->GetFirstAssetRef());
    ASSERT_NE(first.m_pObject, nullptr);
    EXPECT_EQ(first->getID(), idB);
    EXPECT_STREQ(first->GetName(), "B");
    EXPECT_FALSE(list->GetStashList().HasIterator()) << "a call-made iterator goes again";
    ASSERT_TRUE(list->GetStashList().CreateIterator());
    const QuorID order[] = {idB, idA};
    ASSERT_EQ(list->GetStashList().GetCount(), 2u);
    for (ULONG i = 0; i < 2; ++i) {
        SLAssetRefCLASS* ref = list->GetStashList().GetAtIndex(i);
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(ref->getID(), order[i]);
        StrNullCLASS              text;
        SLAssetRefCLASS::RgbBytes rgb;
        RectCLASS                 rc;
        ref->GetString(text, rgb, rc);
        EXPECT_STREQ(text, i == 0 ? "Text B" : "Text A");
    }
}

}  // namespace
