/*
 * Gives empty bodies to script functions that have no effect. The parameters are unnamed because
 * none is read: no message is posted, no variable is changed and the action is left alone.
 */
#include "engine/functions/EmptyFunctions.h"

// Each does nothing, whatever its arguments.

void BrAttackImpl(ULONG, ULONG, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void HarrowSleepsImpl(MessageListCLASS&, SLActionCLASS&) {}

void InitAddrListImpl(MessageListCLASS&, SLActionCLASS&) {}

void PhotoForwardImpl(MessageListCLASS&, SLActionCLASS&) {}

void PswdInitImpl(MessageListCLASS&, SLActionCLASS&) {}

void PwbkInitImpl(MessageListCLASS&, SLActionCLASS&) {}

// The variable pointers are never followed, so null is as good as a registered variable here.
void RegCurrInvVarImpl(SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void RegDayNightImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void RegXCursorAssImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void ReturnFromHelpImpl(MessageListCLASS&, SLActionCLASS&) {}

// The event kind is taken by reference but never looked at.
void SaveKeyPressImpl(ULONG, const SLEventKindCLASS&, MessageListCLASS&, SLActionCLASS&) {}

void SaveLoadComitImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void SaveLoadInitImpl(MessageListCLASS&, SLActionCLASS&) {}

void SaveSlotSelectImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void SetStartViewImpl(ULONG, ULONG, ULONG, ULONG, MessageListCLASS&, SLActionCLASS&) {}
