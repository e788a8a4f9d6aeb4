#pragma once

#include "gamedata/SLVariableCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/StrNullCLASS.h"

// The copy of a variable's value that a script function's body works on,
// and the one rule for giving it back: the copy is stored with the setter
// of its type only when it differs from the variable's value at that
// moment, so an unchanged copy leaves the variable's value, type and
// changed state alone. A copy borrows its variable for the length of one
// call; the container is the given one or the current one. Main thread
// only.
template <class T, T (SLVariableCLASS::*Get)() const, void (SLVariableCLASS::*Set)(T, SLGameDataCLASS*)>
struct tSLVariableCopy {
    explicit tSLVariableCopy(SLVariableCLASS& var, SLGameDataCLASS* /*pgd*/ = nullptr)
        : variable(var), value((var.*Get)())
    {
    }
    void WriteBack(SLGameDataCLASS* pgd)
    {
        if ((variable.*Get)() != value)
            (variable.*Set)(value, qfGameDataOr(pgd));
    }
    SLVariableCLASS& variable;
    T                value;
};

using SLIntegerCopy = tSLVariableCopy<LONG, &SLVariableCLASS::GetLong, &SLVariableCLASS::SetLong>;
using SLCharCopy = tSLVariableCopy<CHAR, &SLVariableCLASS::GetChar, &SLVariableCLASS::SetChar>;

// A truth value, kept as the variable's whole 32-bit value (a 2 stays 2),
// so that a body sees the variable as it is and tests it as it needs to.
using SLBoolCopy = tSLVariableCopy<ULONG, &SLVariableCLASS::GetBool, &SLVariableCLASS::SetBool>;

// A text, compared character by character.
struct SLStringCopy {
    SLStringCopy(SLVariableCLASS& var, SLGameDataCLASS* pgd) : variable(var), value(var.GetStr(qfGameDataOr(pgd))) {}
    void WriteBack(SLGameDataCLASS* pgd)
    {
        SLGameDataCLASS* pData = qfGameDataOr(pgd);
        if (!(variable.GetStr(pData) == value))
            variable.SetStr(value, pData);
    }
    SLVariableCLASS& variable;
    StrNullCLASS     value;
};
