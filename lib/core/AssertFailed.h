#pragma once

#include <source_location>

#include "lib/core/Types.h"

// Reports a failed precondition: a message box captioned "Assertion Failure"
// offering Abort (ends the process), Retry (debugger break, then return) and
// Ignore (return). A handler installed with qfSetAssertHandler takes the
// report instead (used by the test suite).
void AssertFailed(const CHAR* pszExpression, const CHAR* pszFile, LONG lLine);

using AssertHandlerFn = void (*)(const CHAR* pszExpression, const CHAR* pszFile, LONG lLine);

// Installs a handler for every later report; null restores the message box.
// Answers the previous handler.
AssertHandlerFn qfSetAssertHandler(AssertHandlerFn pfnHandler);

// The check written at every precondition site; stays in force in every build.
#define SL_ASSERT(expr) \
    ((expr) ? static_cast<void>(0) : AssertFailed(#expr, __FILE__, __LINE__))

// Reports a call that failed (bOk false) with its text and the caller's file
// and line, for calls whose failure is a programmer error.
inline void Check(bool bOk, const CHAR* pszCall, std::source_location where = std::source_location::current())
{
    if (!bOk)
        AssertFailed(pszCall, where.file_name(), static_cast<LONG>(where.line()));
}
