#include "engine/app/StoryVariableRegistry.h"

#include <array>

#include "gamedata/SLVariableCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

using VariableRef = tPersistentRef<SLVariableCLASS>;

// Each pointer releases what it still holds at program end; the exit's
// release normally leaves them all empty before then.
std::array<VariableRef, ulNODE2_VARIABLES> g_node2;
std::array<VariableRef, ulNODE3_VARIABLES> g_node3;
std::array<VariableRef, ulNODE6_VARIABLES> g_node6;

// Takes a reference on the new variable before the old one goes, so that
// registering the variable already held keeps its count.
void Hold(VariableRef& ref, SLVariableCLASS* pVariable)
{
    if (pVariable != nullptr)
        pVariable->addRef();
    ref = pVariable;
}

template <std::size_t N>
void Register(std::array<VariableRef, N>& group, std::span<SLVariableCLASS* const> variables)
{
    for (std::size_t i = 0; i < N; ++i)
        Hold(group[i], i < variables.size() ? variables[i] : nullptr);
}

template <std::size_t N>
void ReleaseGroup(std::array<VariableRef, N>& group)
{
    for (VariableRef& ref : group)
        ref.Release();
}

template <std::size_t N>
SLVariableCLASS* At(const std::array<VariableRef, N>& group, ULONG ulIndex)
{
    return ulIndex < N ? group[ulIndex].m_pObject : nullptr;
}

}  // namespace

void RegMarlowNode2Vars(std::span<SLVariableCLASS* const> variables)
{
    Register(g_node2, variables);
}

void RegMarlowNode3Vars(std::span<SLVariableCLASS* const> variables)
{
    Register(g_node3, variables);
}

void RegMarlowNode6Vars(std::span<SLVariableCLASS* const> variables)
{
    Register(g_node6, variables);
}

void ReleaseMarlowNodeVars()
{
    ReleaseGroup(g_node2);
    ReleaseGroup(g_node3);
    ReleaseGroup(g_node6);
}

SLVariableCLASS* GetMarlowNodeVar(ULONG ulGroup, ULONG ulIndex)
{
    switch (ulGroup) {
    case 2: return At(g_node2, ulIndex);
    case 3: return At(g_node3, ulIndex);
    case 6: return At(g_node6, ulIndex);
    default: return nullptr;
    }
}
