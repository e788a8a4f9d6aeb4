// Script-function dispatch: a "C++ Function" action's name looked up in the
// 205-entry table and its handler called (target: under 200 ns a call).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "engine/functions/ExecuteUdf.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "tests/engine/EngineTestContext.h"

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

// Names near the start, the middle and the end of the table (bodies that
// do nothing without a game or a screen), and a name not in the table. The
// first name is left out: its body grows the layouts' exception list on
// every call.
void BM_ExecuteUdfByName(benchmark::State& state)
{
    SLActionCLASS     actions[] = {FunctionAction("AddrSelPDA"), FunctionAction("PhotoForward"),
                                   FunctionAction("TextOn"), FunctionAction("NoSuchName")};
    MessageListCLASS  list;
    EngineTestContext context;
    std::size_t       i = 0;
    for (auto _ : state) {
        ExecuteUdf(context, &actions[i], &list);
        i = (i + 1) % std::size(actions);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExecuteUdfByName);

}  // namespace
