#include "lib/core/AssertFailed.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "host/Host.h"

namespace {

AssertHandlerFn g_pfnHandler = nullptr;

constexpr std::size_t ulEXPR_BUFFER = 256;
constexpr std::size_t ulEXPR_ROOM = 235;  // room for expression plus file text
// The message holds the whole file text even when it is longer than the
// expression room allows; only the expression is cut.
constexpr std::size_t ulMSG_BUFFER = 1024;

constexpr std::uint32_t ulASSERT_STYLE = host::Box::ABORTRETRYIGNORE | host::Box::ICONSTOP |
                                         host::Box::DEFBUTTON2 | host::Box::SYSTEMMODAL;
constexpr std::uint32_t ulFALLBACK_STYLE = host::Box::OK | host::Box::ICONSTOP | host::Box::SYSTEMMODAL;

// The file's name without its folders: the box may reach a player, who has
// no use for where the program was built.
const CHAR* BaseName(const CHAR* pszFile)
{
    if (pszFile == nullptr)
        return "";
    const CHAR* pszName = pszFile;
    for (const CHAR* psz = pszFile; *psz != '\0'; ++psz) {
        if (*psz == '/' || *psz == '\\')
            pszName = psz + 1;
    }
    return pszName;
}

}  // namespace

AssertHandlerFn qfSetAssertHandler(AssertHandlerFn pfnHandler)
{
    AssertHandlerFn pfnOld = g_pfnHandler;
    g_pfnHandler = pfnHandler;
    return pfnOld;
}

void AssertFailed(const CHAR* pszExpression, const CHAR* pszFile, LONG lLine)
{
    if (g_pfnHandler != nullptr) {
        g_pfnHandler(pszExpression, pszFile, lLine);
        return;
    }

    const CHAR*       pszFileText = BaseName(pszFile);
    const std::size_t ulFileLen = std::strlen(pszFileText);

    std::array<CHAR, ulEXPR_BUFFER> szExpr{};
    if (pszExpression != nullptr && ulFileLen < ulEXPR_ROOM) {
        std::size_t ulCopy = std::strlen(pszExpression);
        if (ulCopy > ulEXPR_ROOM - ulFileLen)
            ulCopy = ulEXPR_ROOM - ulFileLen;
        std::memcpy(szExpr.data(), pszExpression, ulCopy);
        szExpr[ulCopy] = '\0';
    }

    std::array<CHAR, ulMSG_BUFFER> szMessage{};
    std::snprintf(szMessage.data(), szMessage.size(), "%s\nFile: %s Line: %d",
                  szExpr.data(), pszFileText, static_cast<int>(lLine));

    host::Dialogs& dialogs = host::GetDialogs();
    int            iAnswer = dialogs.ShowMessageBox({szMessage.data(), "Assertion Failure", ulASSERT_STYLE, 0});
    if (iAnswer == host::Box::FAILED) {
        std::snprintf(szMessage.data(), szMessage.size(), "File: %s Line: %d", pszFileText,
                      static_cast<int>(lLine));
        iAnswer = dialogs.ShowMessageBox({szMessage.data(), "Assertion Failure", ulFALLBACK_STYLE, 0});
    }

    switch (iAnswer) {
    case host::Box::IDABORT:
        host::AbnormalTermination();
    case host::Box::IDRETRY:
        host::DebugBreak();
        return;
    default:
        return;
    }
}
