#pragma once

#include <array>
#include <span>

#include "engine/functions/ExecuteUdf.h"
#include "engine/functions/UdfArgs.h"

// The handler of a script function whose body takes its arguments in the
// forms given, in order.
template <auto pfnBody, class... Forms>
void tUdfHandler(EngineContextCLASS& context, SLActionCLASS* pAction, MessageListCLASS* pList)
{
    qfRunUdf<Forms...>(context, pAction, pList, pfnBody);
}

// The forms a list of argument readers reads in.
template <class... Forms>
inline constexpr std::array<UdfForm, sizeof...(Forms)> kUDF_FORMS = {Forms::kFORM...};

// How a script function runs: the forms its arguments are read in, and the
// handler that reads them so and calls the body.
struct UdfCall {
    std::span<const UdfForm> forms;
    UdfHandler               pfnHandler;
};

// The call of a body with its arguments read in the forms given.
template <auto pfnBody, class... Forms>
inline constexpr UdfCall tUdf = {kUDF_FORMS<Forms...>, &tUdfHandler<pfnBody, Forms...>};

// One script function: its name (as a "C++ Function" action stores it) and
// how it runs. Rows are constants of the program, readable from any thread.
struct UdfDefinition {
    const CHAR* pszName;
    UdfCall     call;
};

// Every script function, in strictly ascending byte order of the names (the
// dispatcher's search order), fixed and checked at compile time. The
// dispatcher builds its table from it.
std::span<const UdfDefinition, ulUDF_COUNT> qfScriptFunctionTable();
