#pragma once

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/kernel/tContextUse.h"
#include "lib/core/StrNullCLASS.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;

// A script function's handler: the context of whoever runs the "C++
// Function" action, the action and the message list it was performed with.
using UdfHandler = void (*)(EngineContextCLASS& context, SLActionCLASS* pAction, MessageListCLASS* pList);

// One entry of the script-function table: the name (never null, compared
// byte by byte, case-sensitively) and its handler.
struct UdfEntry {
    UdfEntry() = default;
    UdfEntry(const CHAR* pszName, UdfHandler pfnHandler);

    bool operator==(const UdfEntry& other) const;
    bool operator>(const UdfEntry& other) const;

    StrNullCLASS m_scName;
    UdfHandler   m_fnHandler = nullptr;
};

// Calls the handler of the script function the action names, with the
// context, the action and the list; a name not in the table (also one differing only in
// case or by a trailing blank), the empty name and a null action call
// nothing. The table is built on the first call with an action and lives
// until the program ends. Main thread only; re-entrant from a handler.
void ExecuteUdf(EngineContextCLASS& context, SLActionCLASS* pAction, MessageListCLASS* pList);

// Whether the table has been built.
Boolean qfIsUdfTableBuilt();
// The number of script functions in the table.
inline constexpr ULONG ulUDF_COUNT = 205;

// Lends the script functions to the context's action services until the
// token goes, so that the "C++ Function" actions run in the context reach
// ExecuteUdf, and a game reset and the exit start over and let go what they
// keep; the program does so for its application's context.
[[nodiscard]] tContextUse<const EngineActionServicesCLASS::ScriptFunctions> qfUseScriptFunctions(
    EngineContextCLASS& context);
