#include "engine/functions/DeviceFunctions.h"

// The e-mail, PDA and notepad screens and the interface-item routines are
// not built yet: until they are, these bodies do nothing.

void AddrSelPDAImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void AddrSelectedImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void CreateAddrListImpl(CHAR, MessageListCLASS&, SLActionCLASS&) {}

void DisplayAddrsImpl(CHAR, MessageListCLASS&, SLActionCLASS&) {}

void DisplayInBoxImpl(LONG&, MessageListCLASS&, SLActionCLASS&) {}

void EmailDeleteImpl(LONG&, MessageListCLASS&, SLActionCLASS&) {}

void EmailFlushMessImpl(MessageListCLASS&, SLActionCLASS&) {}

void EmailInitImpl(CHAR, MessageListCLASS&, SLActionCLASS&) {}

void EmailSendImpl(MessageListCLASS&, SLActionCLASS&) {}

void EnableAllNotesImpl(MessageListCLASS&, SLActionCLASS&) {}

void EnablePDANoteImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void ForwardObjectImpl(CHAR, MessageListCLASS&, SLActionCLASS&) {}

void GetCurrEmailImpl(ULONG, LONG&, MessageListCLASS&, SLActionCLASS&) {}

void InitEmailReadImpl(ULONG, LONG&, MessageListCLASS&, SLActionCLASS&) {}

void IsIItemHeldImpl(ULONG, Boolean&, MessageListCLASS&, SLActionCLASS&) {}

void MarkEmailReadImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void NoteFlipDayImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void NotePadInitImpl(MessageListCLASS&, SLActionCLASS&) {}

void PDAFlipAddrImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void PDAInitAddrImpl(MessageListCLASS&, SLActionCLASS&) {}

void PageTurnSoundImpl(MessageListCLASS&, SLActionCLASS&) {}

void RegCurrNodeImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void RegDreyEmailImpl(SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void RegLink2VarsImpl(SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void RegLink3VarsImpl(SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void RegNode2VarsImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void RegNode3VarsImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void RegNode4VarsImpl(SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void RegNode5VarsImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void RegNode6VarsImpl(SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void RelocateIFacIDImpl(ULONG, ULONG, ULONG, ULONG, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void RelocateIFaceImpl(ULONG, ULONG, ULONG, ULONG, const SLEventKindCLASS&, MessageListCLASS&, SLActionCLASS&) {}

void ScrollAddrsImpl(CHAR, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void ScrollHeadersImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void ScrollTextInitImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void ScrollTextListImpl(ULONG, ULONG, CHAR, CHAR, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void SendEmailImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void SetIFLAsViewImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void SetIItemFocusImpl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void SetIItemTextImpl(ULONG, ULONG, CHAR, CHAR, ULONG, CHAR, CHAR, MessageListCLASS&, SLActionCLASS&) {}

void SetIsLink2DoneImpl(MessageListCLASS&, SLActionCLASS&) {}

void SetIsLink3DoneImpl(MessageListCLASS&, SLActionCLASS&) {}

void SetIsNode2DoneImpl(MessageListCLASS&, SLActionCLASS&) {}

void SetIsNode3DoneImpl(MessageListCLASS&, SLActionCLASS&) {}

void SetIsNode4DoneImpl(MessageListCLASS&, SLActionCLASS&) {}

void SetIsNode5DoneImpl(MessageListCLASS&, SLActionCLASS&) {}

void SetIsNode6DoneImpl(MessageListCLASS&, SLActionCLASS&) {}
