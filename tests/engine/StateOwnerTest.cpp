/*
 * Checks how a context's state owner makes, finds, replaces and releases states, using the state's
 * type as the key. The sample states write a letter to a shared list as they are destroyed, and
 * the tests compare that list with the expected order. The list outlives every context, so each
 * test empties it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineStateOwnerCLASS.h"
#include "tests/engine/EngineTestContext.h"

// The engine state owner: a state made at its first ask, kept until the
// owner goes or releases it, released the last made first; a stand-in put
// in answers instead while its token lives.
namespace {

// Objects still alive at the end of a test write here after its last check, such as the second 'r'
// of the release test, which is why clearing comes first everywhere.
std::vector<std::string> g_released;

struct Counter {
    int iValue;  // value-initialised: 0
};

// The letter is part of the type, so Tracked<'a'> and Tracked<'b'> are separate states to the
// owner.
template <char chName>
struct Tracked {
    ~Tracked() { g_released.emplace_back(1, chName); }
    int iValue = 0;
};

// Made from the context; asks for the state it uses at its release while
// it is made, so that one goes after it.
struct Dependent {
    explicit Dependent(EngineContextCLASS& context) : used(context.States().Get<Tracked<'u'>>()) {}
    // Reads u through the reference while being destroyed: a 5, set by the test, shows that u is
    // still there.
    ~Dependent() { g_released.push_back(used.iValue == 5 ? "d" : "d after u"); }
    Tracked<'u'>& used;
};

TEST(EngineStateOwner, MakesEachStateOnceAndReleasesThemLastMadeFirst)
{
    g_released.clear();
    {
        EngineTestContext      ctx;
        EngineStateOwnerCLASS& owner = ctx.context.States();
        EXPECT_EQ(owner.Find<Counter>(), nullptr) << "nothing before the first ask";
        EXPECT_EQ(owner.Get<Counter>().iValue, 0);
        owner.Get<Counter>().iValue = 7;
        EXPECT_EQ(owner.Get<Counter>().iValue, 7) << "the same state at every ask";
        EXPECT_EQ(owner.Find<Counter>(), &owner.Get<Counter>());
        owner.Get<Tracked<'a'>>().iValue = 1;
        owner.Get<Dependent>().used.iValue = 5;
        owner.Get<Tracked<'b'>>().iValue = 2;
        EXPECT_EQ(owner.Get<Tracked<'a'>>().iValue, 1) << "each type its own";
        EXPECT_TRUE(g_released.empty());
    }
    // Making finishes in the order a, u, d, b, because d asks for u inside its own constructor.
    // Backwards that gives b, d, u, a; Counter leaves no letter.
    EXPECT_EQ(g_released, (std::vector<std::string>{"b", "d", "u", "a"}));
}

TEST(EngineStateOwner, ReleaseLetsGoNowAndALaterAskMakesAfresh)
{
    g_released.clear();
    EngineTestContext      ctx;
    EngineStateOwnerCLASS& owner = ctx.context.States();
    owner.Get<Tracked<'r'>>().iValue = 4;
    owner.Release();
    EXPECT_EQ(g_released, (std::vector<std::string>{"r"}));
    EXPECT_EQ(owner.Find<Tracked<'r'>>(), nullptr);
    EXPECT_EQ(owner.Get<Tracked<'r'>>().iValue, 0);
}

TEST(EngineStateOwner, AStandInAnswersWhileItsTokenLivesAndTheOwnedOneStays)
{
    g_released.clear();
    EngineTestContext      ctx;
    EngineStateOwnerCLASS& owner = ctx.context.States();
    owner.Get<Tracked<'o'>>().iValue = 1;
    Tracked<'o'> standIn;
    standIn.iValue = 9;
    {
        const auto use = owner.Use(&standIn);
        EXPECT_EQ(&owner.Get<Tracked<'o'>>(), &standIn);
        EXPECT_EQ(owner.Find<Tracked<'o'>>(), &standIn);
        owner.Release();
        EXPECT_EQ(g_released, (std::vector<std::string>{"o"})) << "the owned one goes, the stand-in stays";
        EXPECT_EQ(owner.Get<Tracked<'o'>>().iValue, 9);
    }
    EXPECT_EQ(owner.Get<Tracked<'o'>>().iValue, 0) << "made afresh once the stand-in is gone";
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
