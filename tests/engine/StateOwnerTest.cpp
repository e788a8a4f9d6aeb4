#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineStateOwnerCLASS.h"
#include "tests/engine/EngineTestContext.h"

// The engine state owner: a state made at its first ask, kept until the
// owner goes, and released with it, the last made first.
namespace {

std::vector<std::string> g_released;

struct Counter {
    int iValue;  // value-initialised: 0
};

template <char chName>
struct Tracked {
    ~Tracked() { g_released.emplace_back(1, chName); }
    int iValue = 0;
};

TEST(EngineStateOwner, MakesEachStateOnceAndReleasesThemLastMadeFirst)
{
    g_released.clear();
    {
        EngineStateOwnerCLASS owner;
        EXPECT_EQ(owner.Get<Counter>().iValue, 0);
        owner.Get<Counter>().iValue = 7;
        EXPECT_EQ(owner.Get<Counter>().iValue, 7) << "the same state at every ask";
        owner.Get<Tracked<'a'>>().iValue = 1;
        owner.Get<Tracked<'b'>>().iValue = 2;
        EXPECT_EQ(owner.Get<Tracked<'a'>>().iValue, 1) << "each type its own";
        EXPECT_TRUE(g_released.empty());
    }
    EXPECT_EQ(g_released, (std::vector<std::string>{"b", "a"}));
}

TEST(EngineStateOwner, EachContextHasItsOwnStateThatGoesWithIt)
{
    g_released.clear();
    {
        EngineTestContext first;
        EngineTestContext second;
        first.context.States().Get<Tracked<'f'>>().iValue = 3;
        EXPECT_EQ(second.context.States().Get<Tracked<'f'>>().iValue, 0);
        EXPECT_EQ(first.context.States().Get<Tracked<'f'>>().iValue, 3);
    }
    EXPECT_EQ(g_released, (std::vector<std::string>{"f", "f"}));
}

}  // namespace
