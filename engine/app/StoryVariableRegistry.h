#pragma once

#include <span>

#include "lib/core/Types.h"

class SLVariableCLASS;

// The story variables that one story node registers through its script
// functions: three groups of counted references (20, 18 and 5) held from
// one registration to the next, or until the program's exit releases them.
// Nothing reads the variables through them; holding them keeps the
// variable objects loaded. File-level state, main thread only.

// The sizes of the three groups.
inline constexpr ULONG ulNODE2_VARIABLES = 20;
inline constexpr ULONG ulNODE3_VARIABLES = 18;
inline constexpr ULONG ulNODE6_VARIABLES = 5;

// Each stores its variables, in order, into its group, taking a reference
// on each and releasing what the group held. A null variable, and every
// place beyond the span's end, leaves its pointer empty; variables beyond
// the group's size are ignored.
void RegMarlowNode2Vars(std::span<SLVariableCLASS* const> variables);
void RegMarlowNode3Vars(std::span<SLVariableCLASS* const> variables);
void RegMarlowNode6Vars(std::span<SLVariableCLASS* const> variables);
// Releases all 43 references and leaves every pointer empty; called by the
// application's exit.
void ReleaseMarlowNodeVars();

// The variable a group holds at the index (group 2, 3 or 6); null when the
// pointer is empty or the group or index does not exist.
SLVariableCLASS* GetMarlowNodeVar(ULONG ulGroup, ULONG ulIndex);
