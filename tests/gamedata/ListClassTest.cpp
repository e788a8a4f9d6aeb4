/*
 * Exercises a stored list of name objects and the iterator that walks it, from adding and deleting
 * to reloading in the same order. The fixture supplies a world, one registered list and holders
 * that keep the test's names alive. Two rules run through the tests. The list has a single part
 * iterator, which the first tDbListIterator creates and later ones share. Each element an iterator
 * returns carries a reference that the caller must give back, usually by putting it in a
 * tPersistentRef.
 */
#include <gtest/gtest.h>

#include "gamedata/SLNameCLASS.h"
#include "gamedata/tSLListCLASS.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/persist/tDbListIterator.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using gdtest::GameWorld;

// A list of name objects, registered for these tests only (class 99 routes
// to the static database, as the names do).
constexpr LONG kNameListClass = 99;
class NameList final : public tSLListCLASS<SLNameCLASS, kNameListClass> {
public:
    static NameList* Create() { return new NameList(); }
};

class GameListTest : public ::testing::Test {
protected:
    GameListTest()
    {
        new CQuorClassInfo(kNameListClass, kQuorClassPersist, "NameList", SLFactory<NameList>, nullptr, kQuorNullTag);
        list = NameList::Create();
        world.Add(list.m_pObject);
    }
    // A new name in the database, held by the test.
    SLNameCLASS* NewName(const char* text)
    {
        // The raw pointer stays usable after the return because held takes over the reference that
        // came with Create; clearing held ends that.
        SLNameCLASS* name = SLNameCLASS::Create();
        name->SetName(text);
        world.Add(name);
        held.push_back(tPersistentRef<SLNameCLASS>(name));
        return name;
    }
    tStashList<SLNameCLASS>& Items() { return list->GetStashList(); }

    // Declared first and so destroyed last: list and held give back their references while the
    // world still exists.
    GameWorld                                world;
    std::vector<tPersistentRef<SLNameCLASS>> held;
    tPersistentRef<NameList>                 list;
};

TEST_F(GameListTest, AnEmptyListHasNoElement)
{
    EXPECT_EQ(Items().GetCount(), 0u);
    EXPECT_TRUE(Items().IsEmpty());
    EXPECT_EQ(Items().GetFirstPos(), Items().NullPos());
    EXPECT_EQ(Items().NullPos(), ~SeqPos{0});
    // No iterator exists yet, so there is no current element to return.
    EXPECT_EQ(Items().GetCurr(), nullptr);
    tDbListIterator<SLNameCLASS> it(&Items());
    EXPECT_EQ(it.First(), nullptr);
}

TEST_F(GameListTest, AddRefusesNullAndAppendsWithoutAnIterator)
{
    EXPECT_FALSE(Items().Add(nullptr));
    EXPECT_EQ(Items().GetCount(), 0u);
    EXPECT_TRUE(Items().Add(NewName("a")));
    EXPECT_FALSE(Items().HasIterator());
    EXPECT_EQ(Items().GetCount(), 1u);
    tDbListIterator<SLNameCLASS> it(&Items());
    EXPECT_TRUE(Items().Add(NewName("b")));
    // A list being walked makes the new element current.
    ASSERT_NE(Items().GetCurr(), nullptr);
    EXPECT_EQ(Items().GetCurr()->GetName(), "b");
}

TEST_F(GameListTest, DeleteRemovesTheElementWithThatIDOnly)
{
    // Both names have the same text, so only the id can tell them apart when one is deleted.
    SLNameCLASS* first = NewName("same");
    SLNameCLASS* second = NewName("same");
    Items().Add(first);
    Items().Add(second);
    tDbListIterator<SLNameCLASS> it(&Items());
    EXPECT_TRUE(Items().Delete(second));
    ASSERT_EQ(Items().GetCount(), 1u);
    tPersistentRef<SLNameCLASS> left(it.First());
    EXPECT_EQ(left->getID(), first->getID());
    // The element is already gone, so a second delete returns false.
    EXPECT_FALSE(Items().Delete(second));
}

TEST_F(GameListTest, TheOrderSurvivesAReopen)
{
    const char* texts[] = {"one", "two", "three", "four"};
    for (const char* text : texts)
        Items().Add(NewName(text));
    // The id is saved first, then every reference is dropped, so the walk below sees names loaded
    // again after the reopen.
    const QuorID id = list->getID();
    held.clear();
    list.Release();
    world.Reopen();
    list = world.Find<NameList>(kNameListClass, id);
    ASSERT_NE(list.m_pObject, nullptr);
    tDbListIterator<SLNameCLASS> it(&Items());
    std::size_t                  n = 0;
    for (tPersistentRef<SLNameCLASS> name(it.First()); name.m_pObject; name = it.Next(), ++n) {
        // Stops the test before texts is read past its end if the list returns too many names; the
        // count after the loop catches too few.
        ASSERT_LT(n, std::size(texts));
        EXPECT_EQ(name->GetName(), texts[n]);
    }
    EXPECT_EQ(n, std::size(texts));
}

TEST_F(GameListTest, TheFirstIteratorOwnsThePartIteratorAndOthersShareIt)
{
    Items().Add(NewName("a"));
    {
        // Kept in a unique_ptr so that the test can end the owning iterator at a chosen point,
        // after the sharing one has gone.
        auto first = std::make_unique<tDbListIterator<SLNameCLASS>>(&Items());
        EXPECT_TRUE(Items().HasIterator());
        {
            tDbListIterator<SLNameCLASS> second(&Items());
        }
        EXPECT_TRUE(Items().HasIterator());
        first.reset();
        EXPECT_FALSE(Items().HasIterator());
    }
    // A list that had its iterator before keeps it.
    ASSERT_TRUE(Items().CreateIterator());
    {
        // This iterator finds a part iterator already there and does not own it, so its end leaves
        // it in place. The explicit CreateIterator above is matched by the explicit DeleteIterator
        // below.
        tDbListIterator<SLNameCLASS> it(&Items());
    }
    EXPECT_TRUE(Items().HasIterator());
    Items().DeleteIterator();
    tDbListIterator<SLNameCLASS> unbound(nullptr);
    EXPECT_EQ(unbound.First(), nullptr);
    EXPECT_FALSE(unbound.DeleteCurrToNext());
}

TEST_F(GameListTest, AWalkGivesEachReferenceBackOnce)
{
    SLNameCLASS* a = NewName("a");
    SLNameCLASS* b = NewName("b");
    Items().Add(a);
    Items().Add(b);
    // Counted after both adds, so anything the list itself holds is already included and only the
    // walk can change the numbers.
    const USHORT                 countA = a->getRefCount();
    const USHORT                 countB = b->getRefCount();
    tDbListIterator<SLNameCLASS> it(&Items());
    SLNameCLASS*                 got = it.First();
    EXPECT_EQ(got, a);
    EXPECT_EQ(a->getRefCount(), countA + 1);
    // First returned a raw pointer with one added reference; without this release the final count
    // for a would be one too high.
    got->release();
    // The empty body is enough: assigning the next element to the holder gives back the one before
    // it, and the null at the end gives back the last.
    for (tPersistentRef<SLNameCLASS> name(it.First()); name.m_pObject; name = it.Next()) {
    }
    EXPECT_EQ(a->getRefCount(), countA);
    EXPECT_EQ(b->getRefCount(), countB);
}

TEST_F(GameListTest, DeleteCurrToNextAndRebind)
{
    for (const char* text : {"a", "b", "c"})
        Items().Add(NewName(text));
    tDbListIterator<SLNameCLASS> it(&Items());
    tPersistentRef<SLNameCLASS>  first(it.First());
    // Removes "a" and steps to "b" in one call, taking the count from 3 to 2. The holder first
    // keeps "a" referenced meanwhile.
    EXPECT_TRUE(it.DeleteCurrToNext());
    tPersistentRef<SLNameCLASS> next(it.GetCurr());
    ASSERT_NE(next.m_pObject, nullptr);
    EXPECT_EQ(next->GetName(), "b");
    EXPECT_EQ(Items().GetCount(), 2u);

    tPersistentRef<NameList> other(NameList::Create());
    world.Add(other.m_pObject);
    other->GetStashList().Add(NewName("x"));
    it.Rebind(&other->GetStashList());
    // The iterator owned the part iterator of the first list, so rebinding must delete it there
    // before moving to the other list.
    EXPECT_FALSE(Items().HasIterator());
    tPersistentRef<SLNameCLASS> x(it.First());
    ASSERT_NE(x.m_pObject, nullptr);
    EXPECT_EQ(x->GetName(), "x");
}

TEST_F(GameListTest, AHolderTakesOverAndGivesBackOneReference)
{
    SLNameCLASS* name = NewName("held");
    const USHORT count = name->getRefCount();
    // Supplies the reference that the holder takes over. The holder adds none of its own, so the
    // count inside the block is one higher, not two.
    name->addRef();
    {
        tPersistentRef<SLNameCLASS> holder(name);
        EXPECT_EQ(name->getRefCount(), count + 1);
        // Assigning null gives the reference back at once, and the end of the block must not give
        // it back again.
        holder = nullptr;
        EXPECT_EQ(holder.m_pObject, nullptr);
        EXPECT_EQ(name->getRefCount(), count);
    }
    tPersistentRef<SLNameCLASS> empty(nullptr);
    empty.Release();
    EXPECT_EQ(name->getRefCount(), count);
}

}  // namespace
