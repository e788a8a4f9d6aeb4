#include "engine/functions/TerminalFunctions.h"

// The phone, the Bible and the journal are not built yet: until they are,
// these bodies do nothing.

void AlienBlastImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void BibleFlipImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void BibleInitImpl(MessageListCLASS&, SLActionCLASS&) {}

void IsoChamberStatImpl(Boolean&, Boolean&, Boolean&, Boolean&, Boolean&, Boolean&, Boolean&, Boolean&, Boolean&, Boolean&, Boolean&, MessageListCLASS&, SLActionCLASS&) {}

void JournalDestroyImpl(MessageListCLASS&, SLActionCLASS&) {}

void JournalFlipImpl(ULONG, Boolean&, Boolean&, MessageListCLASS&, SLActionCLASS&) {}

void JournalInitImpl(Boolean&, MessageListCLASS&, SLActionCLASS&) {}

void PDAEscapeImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PhoneButtonImpl(CHAR, StrCLASS&, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void PhoneClearImpl(StrCLASS&, MessageListCLASS&, SLActionCLASS&) {}

void PhoneDestroyImpl(MessageListCLASS&, SLActionCLASS&) {}

void PhoneFlipNameImpl(ULONG, StrCLASS&, MessageListCLASS&, SLActionCLASS&) {}

void PhoneInitImpl(StrCLASS&, MessageListCLASS&, SLActionCLASS&) {}

void PhoneKeyPressImpl(const SLEventKindCLASS&, MessageListCLASS&, SLActionCLASS&) {}

void PhoneMenuInitImpl(StrCLASS&, MessageListCLASS&, SLActionCLASS&) {}

void PhoneSendImpl(StrCLASS&, LONG&, LONG&, MessageListCLASS&, SLActionCLASS&) {}
