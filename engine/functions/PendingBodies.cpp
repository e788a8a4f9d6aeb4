/*
 * Defines script functions with empty bodies: a call returns at once, posts nothing on the list
 * and leaves the action alone. Arguments passed by reference keep the value the caller gave them,
 * so callers must set them beforehand if they read them afterwards.
 */
#include "engine/functions/PendingBodies.h"

void AddIFLExceptImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

// Returns without stopping, whether or not a debugger is attached.
void BreakPointImpl(MessageListCLASS&, SLActionCLASS&) {}

void ClearGSListImpl(MessageListCLASS&, SLActionCLASS&) {}

void ClearIFLExceptImpl(MessageListCLASS&, SLActionCLASS&) {}

void ClearLBoxTintImpl(MessageListCLASS&, SLActionCLASS&) {}

void DisplayDBoxImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void DoActionListImpl(ULONG, ULONG, MessageListCLASS&, SLActionCLASS&) {}

// Both ids stay as they were and no action list is started.
void DoActionListIDImpl(LONG&, LONG&, MessageListCLASS&, SLActionCLASS&) {}

// The caller's Boolean is not written, so it holds after the call what it held before.
void EndGameImpl(Boolean&, MessageListCLASS&, SLActionCLASS&) {}

void FadeBackImpl(LONG, MessageListCLASS&, SLActionCLASS&) {}

void FadeToBlackImpl(const SLEventKindCLASS&, MessageListCLASS&, SLActionCLASS&) {}

void MainScrollImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void PrepBombTimeImpl(ULONG, ULONG, MessageListCLASS&, SLActionCLASS&) {}

// No number is drawn: a variable holding 7 still holds 7 after a call with ulN 3.
void RandGenImpl(LONG&, ULONG, MessageListCLASS&, SLActionCLASS&) {}

// The bounds are not looked at, so lValue may lie outside them afterwards.
void RandGenRangeImpl(LONG&, ULONG, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void RegMarlowNode2Impl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void RegMarlowNode3Impl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void RegMarlowNode6Impl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void RollHdCreditsImpl(MessageListCLASS&, SLActionCLASS&) {}

void SaveGameStateImpl(MessageListCLASS&, SLActionCLASS&) {}

void ScrollTextKillImpl(MessageListCLASS&, SLActionCLASS&) {}

void SetGSListImpl(ULONG, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void SetLBoxTintImpl(ULONG, ULONG, ULONG, MessageListCLASS&, SLActionCLASS&) {}

// The pointer is not dereferenced, so null is accepted here.
void SetMarlowVarImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void StopAllTimersImpl(MessageListCLASS&, SLActionCLASS&) {}

void StopEnvSoundsImpl(MessageListCLASS&, SLActionCLASS&) {}

void StopPlayAssetsImpl(LONG, MessageListCLASS&, SLActionCLASS&) {}
