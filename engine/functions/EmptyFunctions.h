/*
 * Declares script function bodies that have no effect. They share one closing pair of parameters,
 * the message list and the action, and differ only in the arguments before it, so a caller passes
 * them the same way as bodies that do work.
 */
#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

// Forward declarations are enough, since these classes appear only behind references and pointers.
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The bodies of the script functions that do nothing: their names stay callable so that game data calling them runs without effect. Main thread only.
void BrAttackImpl(ULONG, ULONG, ULONG, MessageListCLASS& list, SLActionCLASS& action);
void HarrowSleepsImpl(MessageListCLASS& list, SLActionCLASS& action);
void InitAddrListImpl(MessageListCLASS& list, SLActionCLASS& action);
void PhotoForwardImpl(MessageListCLASS& list, SLActionCLASS& action);
void PswdInitImpl(MessageListCLASS& list, SLActionCLASS& action);
void PwbkInitImpl(MessageListCLASS& list, SLActionCLASS& action);
// Unnamed parameters are ignored; the variable pointers may be null.
void RegCurrInvVarImpl(SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void RegDayNightImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void RegXCursorAssImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void ReturnFromHelpImpl(MessageListCLASS& list, SLActionCLASS& action);
void SaveKeyPressImpl(ULONG, const SLEventKindCLASS&, MessageListCLASS& list, SLActionCLASS& action);
void SaveLoadComitImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void SaveLoadInitImpl(MessageListCLASS& list, SLActionCLASS& action);
void SaveSlotSelectImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void SetStartViewImpl(ULONG, ULONG, ULONG, ULONG, MessageListCLASS& list, SLActionCLASS& action);
