#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/functions/UdfArgs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLOperandCLASS.h"

namespace udftest {

// The code of an argument form in the catalogue tables.
inline const char* FormCode(UdfForm form)
{
    switch (form) {
    case UdfForm::Number: return "n";
    case UdfForm::Char: return "c";
    case UdfForm::Event: return "e";
    case UdfForm::Variable: return "v";
    case UdfForm::InLong: return "il";
    case UdfForm::InBool: return "ib";
    case UdfForm::InChar: return "ic";
    case UdfForm::InText: return "it";
    case UdfForm::InoutLong: return "iol";
    case UdfForm::InoutBool: return "iob";
    case UdfForm::InoutChar: return "ioc";
    case UdfForm::InoutText: return "iot";
    }
    return "?";
}

// Records the arguments the handlers read and the bodies they reach, and
// holds every body back; installed for its lifetime.
struct TraceRecorder : UdfTraceCLASS {
    TraceRecorder() = default;
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    void    OnRead(ULONG ulIndex, UdfForm form) override { reads.emplace_back(ulIndex, form); }
    Boolean OnBody(BodyId pfnBody) override
    {
        bodies.push_back(pfnBody);
        return FALSE;
    }
    void Clear()
    {
        reads.clear();
        bodies.clear();
    }
    // The forms read, in order, as codes separated by blanks; the positions
    // must count up from 0 in each call.
    std::string Forms() const
    {
        std::string text;
        for (const auto& [ulIndex, form] : reads)
            text += (text.empty() ? "" : " ") + std::string(FormCode(form));
        return text;
    }

    tContextUse<UdfTraceCLASS>             installed{UdfTraceCLASS::Install(this)};
    std::vector<std::pair<ULONG, UdfForm>> reads;
    std::vector<BodyId>                    bodies;
};

// A "C++ Function" action of the name, stored as given (blanks kept, at most
// 14 characters), with the numbers 1 to n as its arguments.
inline SLActionCLASS FunctionAction(const char* pszName, ULONG ulArgs)
{
    constexpr std::size_t kNameField = 15;
    std::vector<BYTE>     bytes(kNameField + 1 + 5 * std::size_t{ulArgs}, 0);
    for (std::size_t i = 0; pszName[i] != '\0' && i + 1 < kNameField; ++i)
        bytes[i] = static_cast<BYTE>(pszName[i]);
    bytes[kNameField] = static_cast<BYTE>(ulArgs);
    SLActionCLASS action;
    action.SetActionType(SLActionCLASS::ActionType_Function);
    action.SetStoredBytes(bytes);
    for (ULONG i = 0; i < ulArgs; ++i)
        action.SetFunctionArg(i, SLOperandCLASS(i + 1, SLOperandCLASS::Kind_Number));
    return action;
}

}  // namespace udftest
