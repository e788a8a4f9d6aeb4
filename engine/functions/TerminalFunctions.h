#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The bodies of the script functions of the search terminals, the login screen, the phone, the Bible, the journal and the segment bar. Main thread only.
void AlienBlastImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void BibleFlipImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void BibleInitImpl(MessageListCLASS& list, SLActionCLASS& action);
void INGClearImpl(MessageListCLASS& list, SLActionCLASS& action);
void INGDestroyImpl(MessageListCLASS& list, SLActionCLASS& action);
void INGDisplayDreyImpl(MessageListCLASS& list, SLActionCLASS& action);
void INGInitImpl(MessageListCLASS& list, SLActionCLASS& action);
void INGKeyPressedImpl(const SLEventKindCLASS&, MessageListCLASS& list, SLActionCLASS& action);
void INGSearchImpl(CHAR&, CHAR&, MessageListCLASS& list, SLActionCLASS& action);
void IsoChamberStatImpl(Boolean&, Boolean&, Boolean&, Boolean&, Boolean&, Boolean&, Boolean&, Boolean&, Boolean&, Boolean&, Boolean&, MessageListCLASS& list, SLActionCLASS& action);
void JournalDestroyImpl(MessageListCLASS& list, SLActionCLASS& action);
void JournalFlipImpl(ULONG, Boolean&, Boolean&, MessageListCLASS& list, SLActionCLASS& action);
void JournalInitImpl(Boolean&, MessageListCLASS& list, SLActionCLASS& action);
void LoginClickImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void LoginInitImpl(CHAR, MessageListCLASS& list, SLActionCLASS& action);
void LoginKeyPressImpl(ULONG, const SLEventKindCLASS&, MessageListCLASS& list, SLActionCLASS& action);
void MSKeyPressedImpl(const SLEventKindCLASS&, MessageListCLASS& list, SLActionCLASS& action);
void MediaDestroyImpl(MessageListCLASS& list, SLActionCLASS& action);
void MediaInitImpl(MessageListCLASS& list, SLActionCLASS& action);
void MediaSearchImpl(MessageListCLASS& list, SLActionCLASS& action);
void PDAEscapeImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PhoneButtonImpl(CHAR, StrCLASS&, ULONG, MessageListCLASS& list, SLActionCLASS& action);
void PhoneClearImpl(StrCLASS&, MessageListCLASS& list, SLActionCLASS& action);
void PhoneDestroyImpl(MessageListCLASS& list, SLActionCLASS& action);
void PhoneFlipNameImpl(ULONG, StrCLASS&, MessageListCLASS& list, SLActionCLASS& action);
void PhoneInitImpl(StrCLASS&, MessageListCLASS& list, SLActionCLASS& action);
void PhoneKeyPressImpl(const SLEventKindCLASS&, MessageListCLASS& list, SLActionCLASS& action);
void PhoneMenuInitImpl(StrCLASS&, MessageListCLASS& list, SLActionCLASS& action);
void PhoneSendImpl(StrCLASS&, LONG&, LONG&, MessageListCLASS& list, SLActionCLASS& action);
void PswdConnectImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PwbkOKImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void SBaseInitImpl(MessageListCLASS& list, SLActionCLASS& action);
void SBaseKeyPressImpl(const SLEventKindCLASS&, MessageListCLASS& list, SLActionCLASS& action);
