/*
 * Finds a script function by the name in an action and calls its handler. The first call with an
 * action copies the definitions into a static table, which later calls search by binary search.
 * The same entry point is lent to the action services together with the reset and release
 * functions.
 */
#include "engine/functions/ExecuteUdf.h"

#include <array>
#include <span>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/functions/DiscTextFunctions.h"
#include "engine/functions/ScriptFunctionTable.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "lib/containers/tArray.h"
#include "lib/core/qfStr.h"

namespace {

Boolean                            g_bTableBuilt = FALSE;
std::array<UdfEntry, ulUDF_COUNT>& Table()
{
    static std::array<UdfEntry, ulUDF_COUNT> s_table;
    return s_table;
}

void BuildTable()
{
    g_bTableBuilt = TRUE;
    std::array<UdfEntry, ulUDF_COUNT>&                table = Table();
    const std::span<const UdfDefinition, ulUDF_COUNT> definitions = qfScriptFunctionTable();
    // Keeps the order of the definitions, which must ascend by name for the binary search to work.
    for (ULONG i = 0; i < ulUDF_COUNT; ++i)
        table[i] = UdfEntry(definitions[i].pszName, definitions[i].call.pfnHandler);
}

}  // namespace

UdfEntry::UdfEntry(const CHAR* pszName, UdfHandler pfnHandler) : m_fnHandler(pfnHandler)
{
    m_scName = pszName;
}

bool UdfEntry::operator==(const UdfEntry& other) const
{
    return qfStrCmp(m_scName, other.m_scName) == Str_EqualTo;
}

// Together with the equality above, gives the name order for the search; handlers are not
// compared.
bool UdfEntry::operator>(const UdfEntry& other) const
{
    return qfStrCmp(m_scName, other.m_scName) == Str_GreaterThan;
}

void ExecuteUdf(EngineContextCLASS& context, SLActionCLASS* pAction, MessageListCLASS* pList)
{
    if (pAction == nullptr)
        return;
    if (!g_bTableBuilt)
        BuildTable();
    const tArray<UdfEntry> view(Table().data(), ulUDF_COUNT, ulUDF_COUNT);
    UdfEntry               key;
    // The search key needs only a name; its handler stays null and is never called.
    key.m_scName = pAction->GetFunctionName();
    const SeqPos pos = view.BinaryGetPos(key);
    if (pos == ARRAY_NULL_POS)
        return;
    Table()[pos].m_fnHandler(context, pAction, pList);
}

Boolean qfIsUdfTableBuilt()
{
    return g_bTableBuilt;
}

tContextUse<const EngineActionServicesCLASS::ScriptFunctions> qfUseScriptFunctions(EngineContextCLASS& context)
{
    // Static, because its address is still in use after this function returns, for as long as the
    // token lives.
    static constexpr EngineActionServicesCLASS::ScriptFunctions kFunctions{&ExecuteUdf, &qfResetScriptState,
                                                                           &qfReleaseScriptState};
    return EngineActionServicesCLASS::UseScriptFunctions(context, &kFunctions);
}
