// Script-function dispatch: a "C++ Function" action's name looked up in the
// 205-entry table and its handler called (target: under 200 ns a call).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "engine/functions/ExecuteUdf.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLActionCLASS.h"

namespace {

// An action calling the name with no arguments stored.
SLActionCLASS FunctionAction(const char* pszName)
{
    std::vector<BYTE> bytes(16, 0);
    for (std::size_t i = 0; pszName[i] != '\0' && i < 14; ++i)
        bytes[i] = static_cast<BYTE>(pszName[i]);
    SLActionCLASS action;
    action.SetActionType(SLActionCLASS::ActionType_Function);
    action.SetStoredBytes(bytes);
    return action;
}

// The first, a middle and the last name (bodies that do nothing without a
// game), and a name not in the table.
void BM_ExecuteUdfByName(benchmark::State& state)
{
    SLActionCLASS    actions[] = {FunctionAction("AddIFLExcept"), FunctionAction("PhotoForward"),
                                  FunctionAction("TextOn"), FunctionAction("NoSuchName")};
    MessageListCLASS list;
    std::size_t      i = 0;
    for (auto _ : state) {
        ExecuteUdf(&actions[i], &list);
        i = (i + 1) % std::size(actions);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExecuteUdfByName);

}  // namespace
