/*
 * Checks when the two owning pointers delete what they hold: one shares an object through the
 * reference count inside it, the other has a single owner and remembers whether it holds an array.
 * Both test classes count their live instances, so a missed or doubled deletion shows as a wrong
 * number.
 */
#include <gtest/gtest.h>

#include <utility>

#include "lib/containers/tAutoPtr.h"
#include "lib/containers/tSmartPtr.h"
#include "lib/core/RefCountCLASS.h"

namespace {

// Counts its live instances; its holders are counted by its second base.
class Shared : public RootCLASS, public RefCountCLASS {
public:
    static int s_iLive;
    Shared() { ++s_iLive; }
    ~Shared() override { --s_iLive; }
    Boolean Test() override { return TRUE; }
};
int Shared::s_iLive = 0;

TEST(SmartPtrTest, LastHolderDeletesOnce)
{
    {
        tSmartPtr<Shared> sp1(new Shared);
        EXPECT_EQ(sp1->GetRefCount(), 1u);
        {
            tSmartPtr<Shared> sp2(sp1);
            EXPECT_EQ(sp1->GetRefCount(), 2u);
            EXPECT_TRUE(sp1 == sp2);
        }
        EXPECT_EQ(Shared::s_iLive, 1);
        EXPECT_EQ(sp1->GetRefCount(), 1u);
        // Assigning the object already held must not let its count reach zero on the way, or the
        // object would be deleted while still in use. It survives both assignments with a count of
        // 1.
        sp1 = sp1.GetPtr();
        sp1 = std::as_const(sp1);
        EXPECT_EQ(Shared::s_iLive, 1);
        EXPECT_EQ(sp1->GetRefCount(), 1u);
        sp1 = new Shared;  // replaces and deletes the first
        EXPECT_EQ(Shared::s_iLive, 1);
        tSmartPtr<Shared> spEmpty;
        spEmpty.Release();
        sp1 = nullptr;
        EXPECT_EQ(Shared::s_iLive, 0);
        EXPECT_EQ(sp1.GetPtr(), nullptr);
    }
    EXPECT_EQ(Shared::s_iLive, 0);
}

class Owned {
public:
    static int s_iLive;
    Owned() { ++s_iLive; }
    virtual ~Owned() { --s_iLive; }
};
int Owned::s_iLive = 0;

TEST(AutoPtrTest, DeletesSingleAndArrayOnce)
{
    {
        tAutoPtr<Owned> apArray(new Owned[4], TRUE);
        tAutoPtr<Owned> apSingle(new Owned);
        EXPECT_EQ(Owned::s_iLive, 5);
        Owned* pHeld = apSingle.GetPtr();
        // Resetting to the pointer already held must not delete it; all five objects stay alive.
        apSingle.Reset(pHeld, FALSE);
        EXPECT_EQ(Owned::s_iLive, 5);
        // The move carries the array flag along with the pointer. The Reset below therefore
        // deletes all four elements and adds one new object, which with apSingle makes two.
        tAutoPtr<Owned> apMoved(std::move(apArray));
        EXPECT_EQ(apArray.GetPtr(), nullptr);
        EXPECT_TRUE(apMoved.IsArray());
        apMoved.Reset(new Owned, FALSE);
        EXPECT_EQ(Owned::s_iLive, 2);
        apSingle.Delete();
        // The first Delete clears the pointer, so a second one does nothing.
        apSingle.Delete();
        EXPECT_EQ(Owned::s_iLive, 1);
        apSingle = new Owned;
    }
    EXPECT_EQ(Owned::s_iLive, 0);

    tAutoPtr<CHAR> apBuffer(new CHAR[257], TRUE);
    apBuffer[0] = 'x';
    EXPECT_EQ(*apBuffer, 'x');
    apBuffer.Delete();
    EXPECT_TRUE(apBuffer == static_cast<const CHAR*>(nullptr));
}

}  // namespace
