/*
 * Declares script function bodies that take their script arguments first and the engine objects
 * last, so that qfRunUdf can expand its readers straight into the call. The parameter type decides
 * how a result gets back: a value is input only, a non-const reference can be bound to a copy that
 * is written back after the body, and a pointer gives the variable object itself. Readers are
 * destroyed when the runner returns, so a body must not keep a reference to an argument.
 */
#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

// Forward declarations are enough here, as these classes appear only as references and pointers; a
// file that uses their members must include the full headers.
class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The bodies of the script functions of the search terminals, the login screen, the phone, the Bible, the journal and the segment bar. Main thread only.
void AlienBlastImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void BibleFlipImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void BibleInitImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void INGClearImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void INGDestroyImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void INGDisplayDreyImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void INGInitImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// The event is bound to the object held by its reader, so it is valid only during the call.
void INGKeyPressedImpl(const SLEventKindCLASS&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void INGSearchImpl(CHAR&, CHAR&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// The one body here without a context. The runner tests whether the body accepts a context before
// the list and, as this one does not, calls it with just the list and the action after the
// arguments. With copying readers, a single missing variable out of the eleven keeps the whole
// body from running.
void IsoChamberStatImpl(ULONG&, ULONG&, ULONG&, ULONG&, ULONG&, ULONG&, ULONG&, ULONG&, ULONG&, ULONG&, ULONG&, MessageListCLASS& list, SLActionCLASS& action);
void JournalDestroyImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void JournalFlipImpl(ULONG, ULONG&, ULONG&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void JournalInitImpl(ULONG&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void LoginClickImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void LoginInitImpl(CHAR, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void LoginKeyPressImpl(ULONG, const SLEventKindCLASS&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void MSKeyPressedImpl(const SLEventKindCLASS&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void MediaDestroyImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void MediaInitImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void MediaSearchImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// A variable passed as an object may arrive as null, since its reader never reports it as missing.
void PDAEscapeImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PhoneButtonImpl(CHAR, StrCLASS&, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PhoneClearImpl(StrCLASS&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PhoneDestroyImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PhoneFlipNameImpl(ULONG, StrCLASS&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PhoneInitImpl(StrCLASS&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PhoneKeyPressImpl(const SLEventKindCLASS&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PhoneMenuInitImpl(StrCLASS&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PhoneSendImpl(StrCLASS&, LONG&, LONG&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PswdConnectImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PwbkOKImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SBaseInitImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SBaseKeyPressImpl(const SLEventKindCLASS&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
