/*
 * Checks the reference counting of the registry that keeps story variables by node group and
 * index. Each test creates variables it holds itself, registers them through a group's function,
 * and compares their counts with the expected ones: 1 while just the test holds a variable, 2 once
 * the registry does too. The registry is global, so it has to be emptied between groups and
 * between tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/app/StoryVariableRegistry.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

struct Group {
    const char*                                            name;
    ULONG                                                  ulGroup;
    ULONG                                                  ulSize;
    std::function<void(std::span<SLVariableCLASS* const>)> reg;
};

// The second column is the number GetMarlowNodeVar takes to pick the group; the third is how many
// variables that group's function is handed.
const Group kGroups[] = {
    {"node 2", 2, ulNODE2_VARIABLES, RegMarlowNode2Vars},
    {"node 3", 3, ulNODE3_VARIABLES, RegMarlowNode3Vars},
    {"node 6", 6, ulNODE6_VARIABLES, RegMarlowNode6Vars},
};

// Variables the test holds one reference of each, and the pointers to
// hand to a registration.
struct Variables {
    // The held references keep the raw pointers valid for as long as this object lives, whatever
    // the registry lets go of.
    explicit Variables(ULONG ulCount)
    {
        for (ULONG i = 0; i < ulCount; ++i) {
            held.emplace_back(SLVariableCLASS::Create());
            pointers.push_back(held.back().m_pObject);
        }
    }
    std::vector<USHORT> Counts() const
    {
        std::vector<USHORT> counts;
        for (SLVariableCLASS* p : pointers)
            counts.push_back(p->getRefCount());
        return counts;
    }
    std::vector<tPersistentRef<SLVariableCLASS>> held;
    std::vector<SLVariableCLASS*>                pointers;
};

class StoryVariableRegistry : public ::testing::Test {
protected:
    // Runs after the test body's own variables are gone, so a test that ends early still leaves no
    // registered variable to the next one.
    ~StoryVariableRegistry() override { ReleaseMarlowNodeVars(); }
};

TEST_F(StoryVariableRegistry, RegisteringTheSameVariablesTwiceTakesOneReferenceEach)
{
    for (const Group& group : kGroups) {
        SCOPED_TRACE(group.name);
        Variables vars(group.ulSize);
        group.reg(vars.pointers);
        const std::vector<USHORT> afterFirst = vars.Counts();
        // One reference from the test plus one from the registry. Registering again must leave 2,
        // not 3.
        EXPECT_EQ(afterFirst, std::vector<USHORT>(group.ulSize, 2));
        group.reg(vars.pointers);
        EXPECT_EQ(vars.Counts(), afterFirst);
        for (ULONG i = 0; i < group.ulSize; ++i)
            EXPECT_EQ(GetMarlowNodeVar(group.ulGroup, i), vars.pointers[i]);
        ReleaseMarlowNodeVars();
    }
}

TEST_F(StoryVariableRegistry, AMissingVariableEmptiesItsPointerAndReleasesTheOldOne)
{
    for (const Group& group : kGroups) {
        SCOPED_TRACE(group.name);
        Variables first(group.ulSize);
        Variables second(group.ulSize);
        group.reg(first.pointers);
        // The new registration names no variable in the last place.
        std::vector<SLVariableCLASS*> args = second.pointers;
        // The last place is used so that index 0 can still show a normal replacement; this needs
        // groups of at least two variables.
        args.back() = nullptr;
        group.reg(args);
        EXPECT_EQ(first.Counts(), std::vector<USHORT>(group.ulSize, 1));
        EXPECT_EQ(GetMarlowNodeVar(group.ulGroup, group.ulSize - 1), nullptr);
        // Left out of the registration, so just the test's own reference remains, while the
        // variable at index 0 has 2.
        EXPECT_EQ(second.pointers.back()->getRefCount(), 1);
        EXPECT_EQ(GetMarlowNodeVar(group.ulGroup, 0), second.pointers[0]);
        EXPECT_EQ(second.pointers[0]->getRefCount(), 2);
        ReleaseMarlowNodeVars();
    }
}

TEST_F(StoryVariableRegistry, TheExitsReleaseDropsExactlyTheReferencesTaken)
{
    // One variable shared by all three groups, and one of each group's own.
    Variables shared(1);
    Variables own(ulNODE2_VARIABLES + ulNODE3_VARIABLES + ulNODE6_VARIABLES);
    ULONG     ulNext = 0;
    for (const Group& group : kGroups) {
        std::vector<SLVariableCLASS*> args(own.pointers.begin() + ulNext, own.pointers.begin() + ulNext + group.ulSize);
        // The slice's own first variable is thereby never registered, and the shared one takes
        // that place in all three groups. The node 3 slice, for example, starts at
        // ulNODE2_VARIABLES.
        args.front() = shared.pointers[0];
        ulNext += group.ulSize;
        group.reg(args);
    }
    // One reference from the test and one from each group: the registry counts a variable per
    // place it fills, not once overall.
    EXPECT_EQ(shared.pointers[0]->getRefCount(), 1 + 3);
    ReleaseMarlowNodeVars();
    EXPECT_EQ(shared.Counts(), std::vector<USHORT>(1, 1));
    EXPECT_EQ(own.Counts(), std::vector<USHORT>(own.pointers.size(), 1));
    for (const Group& group : kGroups) {
        for (ULONG i = 0; i < group.ulSize; ++i)
            EXPECT_EQ(GetMarlowNodeVar(group.ulGroup, i), nullptr);
    }
    // A second release finds nothing to let go of.
    ReleaseMarlowNodeVars();
    EXPECT_EQ(shared.Counts(), std::vector<USHORT>(1, 1));
}

}  // namespace
