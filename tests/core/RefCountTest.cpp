/*
 * Checks an intrusive reference count driven through static up and down calls that also accept
 * null. A new object starts at zero, and the down call answers true just when the last reference
 * goes, which tells the caller to delete the object.
 */
#include <gtest/gtest.h>

#include "lib/core/RefCountCLASS.h"

namespace {

// Adds one to the caller's counter on destruction. Copies share the pointer, so the counter must
// outlive them too.
class Counted final : public RefCountCLASS {
public:
    explicit Counted(int* pnDestroyed) : m_pnDestroyed(pnDestroyed) {}
    ~Counted() override { ++*m_pnDestroyed; }
    Counted(const Counted&) = default;
    Counted& operator=(const Counted&) = default;

private:
    int* m_pnDestroyed;
};

TEST(RefCount, CountsAndRefusesToGoBelowZero)
{
    int     nDestroyed = 0;
    Counted obj(&nDestroyed);
    EXPECT_EQ(RefCountCLASS::UpRefCount(&obj), &obj);
    RefCountCLASS::UpRefCount(&obj);
    EXPECT_EQ(obj.GetRefCount(), 2u);
    EXPECT_FALSE(RefCountCLASS::DownRefCount(&obj));
    EXPECT_TRUE(RefCountCLASS::DownRefCount(&obj));
    // The count is already 0: it stays there, and the false answer prevents a second delete.
    EXPECT_FALSE(RefCountCLASS::DownRefCount(&obj));
    EXPECT_EQ(obj.GetRefCount(), 0u);
    EXPECT_EQ(RefCountCLASS::UpRefCount(nullptr), nullptr);
    EXPECT_FALSE(RefCountCLASS::DownRefCount(nullptr));
}

TEST(RefCount, CopiesStartAtZeroAndAssignmentKeepsCounts)
{
    int     nDestroyed = 0;
    Counted a(&nDestroyed), b(&nDestroyed);
    RefCountCLASS::UpRefCount(&a);
    RefCountCLASS::UpRefCount(&a);
    Counted c(a);
    EXPECT_EQ(c.GetRefCount(), 0u);
    RefCountCLASS::UpRefCount(&b);
    // Assignment copies the contents but not the count, since the holders of b are still the same.
    b = a;
    EXPECT_EQ(a.GetRefCount(), 2u);
    EXPECT_EQ(b.GetRefCount(), 1u);
}

TEST(RefCount, LastHolderDeletesThroughTheCountedPart)
{
    int            nDestroyed = 0;
    RefCountCLASS* pShared = RefCountCLASS::UpRefCount(new Counted(&nDestroyed));
    RefCountCLASS::UpRefCount(pShared);
    for (int nHolders = 2; nHolders > 0; --nHolders) {
        if (RefCountCLASS::DownRefCount(pShared))
            delete pShared;
    }
    EXPECT_EQ(nDestroyed, 1);
}

}  // namespace
