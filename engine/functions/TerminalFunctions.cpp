#include "engine/functions/TerminalFunctions.h"

// The search terminals, the login screen, the phone, the Bible, the journal
// and the segment bar are not built yet: until they are, these bodies do
// nothing.

void INGClearImpl(MessageListCLASS&, SLActionCLASS&) {}

void INGDestroyImpl(MessageListCLASS&, SLActionCLASS&) {}

void INGDisplayDreyImpl(MessageListCLASS&, SLActionCLASS&) {}

void INGInitImpl(MessageListCLASS&, SLActionCLASS&) {}

void INGKeyPressedImpl(const SLEventKindCLASS&, MessageListCLASS&, SLActionCLASS&) {}

void INGSearchImpl(CHAR&, CHAR&, MessageListCLASS&, SLActionCLASS&) {}

void LoginClickImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void LoginInitImpl(CHAR, MessageListCLASS&, SLActionCLASS&) {}

void LoginKeyPressImpl(ULONG, const SLEventKindCLASS&, MessageListCLASS&, SLActionCLASS&) {}

void MSKeyPressedImpl(const SLEventKindCLASS&, MessageListCLASS&, SLActionCLASS&) {}

void MediaDestroyImpl(MessageListCLASS&, SLActionCLASS&) {}

void MediaInitImpl(MessageListCLASS&, SLActionCLASS&) {}

void MediaSearchImpl(MessageListCLASS&, SLActionCLASS&) {}

void PswdConnectImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PwbkOKImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void SBaseInitImpl(MessageListCLASS&, SLActionCLASS&) {}

void SBaseKeyPressImpl(const SLEventKindCLASS&, MessageListCLASS&, SLActionCLASS&) {}
