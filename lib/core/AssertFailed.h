#pragma once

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
// and line, for calls whose failure is a programmer error. The place comes
// from the compiler's builtins, which every compiler of the build knows
// (std::source_location needs a newer clang than the fuzz build's).
inline void Check(bool bOk, const CHAR* pszCall, const CHAR* pszFile = __builtin_FILE(),
                  LONG lLine = __builtin_LINE())
{
    if (!bOk)
        AssertFailed(pszCall, pszFile, lLine);
}

// Gathers the checks of a self-test: each failed check is reported with its
// text and the caller's place, and Ok() answers whether every check held.
class SelfCheckCLASS {
public:
    void operator()(bool bCondition, const CHAR* pszWhat, const CHAR* pszFile = __builtin_FILE(),
                    LONG lLine = __builtin_LINE())
    {
        if (!bCondition) {
            AssertFailed(pszWhat, pszFile, lLine);
            m_bOk = FALSE;
        }
    }
    Boolean Ok() const { return m_bOk; }

private:
    Boolean m_bOk = TRUE;
};
