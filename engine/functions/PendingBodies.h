/*
 * Declares game-flow and presentation script functions that receive their script arguments, the
 * message list and the calling action, but no engine context. Results come back only through
 * reference parameters, as the functions themselves return nothing.
 */
#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

// Only references and pointers to these classes appear below, so their full definitions are not
// needed to include this header.
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// Stand-ins of bodies written elsewhere at the same time: the game-flow and
// presentation script functions and the interface layouts' exception list.
// Each does nothing until the real ones replace this file.
void AddIFLExceptImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void BreakPointImpl(MessageListCLASS& list, SLActionCLASS& action);
// Differs from the function of the same name in GameFlowFunctions.h by having no context
// parameter. The two are separate overloads, and the argument list of the call decides which one
// runs.
void ClearGSListImpl(MessageListCLASS& list, SLActionCLASS& action);
void ClearIFLExceptImpl(MessageListCLASS& list, SLActionCLASS& action);
void ClearLBoxTintImpl(MessageListCLASS& list, SLActionCLASS& action);
void DisplayDBoxImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void DoActionListImpl(ULONG, ULONG, MessageListCLASS& list, SLActionCLASS& action);
// The ids are non-const references, so a caller must pass LONG variables; literals or ULONG
// variables do not compile.
void DoActionListIDImpl(LONG&, LONG&, MessageListCLASS& list, SLActionCLASS& action);
// The Boolean is the caller's own variable and needs a value before the call.
void EndGameImpl(Boolean&, MessageListCLASS& list, SLActionCLASS& action);
void FadeBackImpl(LONG, MessageListCLASS& list, SLActionCLASS& action);
void FadeToBlackImpl(const SLEventKindCLASS&, MessageListCLASS& list, SLActionCLASS& action);
void MainScrollImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void PrepBombTimeImpl(ULONG, ULONG, MessageListCLASS& list, SLActionCLASS& action);
// The result goes in the first parameter, the bound follows by value.
void RandGenImpl(LONG&, ULONG, MessageListCLASS& list, SLActionCLASS& action);
void RandGenRangeImpl(LONG&, ULONG, ULONG, MessageListCLASS& list, SLActionCLASS& action);
// The pointers all have one type, so the compiler cannot notice two that are swapped; their
// position alone tells them apart.
void RegMarlowNode2Impl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void RegMarlowNode3Impl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void RegMarlowNode6Impl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void RollHdCreditsImpl(MessageListCLASS& list, SLActionCLASS& action);
void SaveGameStateImpl(MessageListCLASS& list, SLActionCLASS& action);
void ScrollTextKillImpl(MessageListCLASS& list, SLActionCLASS& action);
void SetGSListImpl(ULONG, ULONG, MessageListCLASS& list, SLActionCLASS& action);
// Three plain numbers in a row: a changed order compiles without complaint.
void SetLBoxTintImpl(ULONG, ULONG, ULONG, MessageListCLASS& list, SLActionCLASS& action);
void SetMarlowVarImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void StopAllTimersImpl(MessageListCLASS& list, SLActionCLASS& action);
void StopEnvSoundsImpl(MessageListCLASS& list, SLActionCLASS& action);
void StopPlayAssetsImpl(LONG, MessageListCLASS& list, SLActionCLASS& action);
