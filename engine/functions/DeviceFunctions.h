#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The bodies of the script functions of the e-mail, PDA and notepad screens and of interface items. Main thread only.
void AddrSelPDAImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void AddrSelectedImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void CreateAddrListImpl(CHAR, MessageListCLASS& list, SLActionCLASS& action);
void DisplayAddrsImpl(CHAR, MessageListCLASS& list, SLActionCLASS& action);
void DisplayInBoxImpl(LONG&, MessageListCLASS& list, SLActionCLASS& action);
void EmailDeleteImpl(LONG&, MessageListCLASS& list, SLActionCLASS& action);
void EmailFlushMessImpl(MessageListCLASS& list, SLActionCLASS& action);
void EmailInitImpl(CHAR, MessageListCLASS& list, SLActionCLASS& action);
void EmailSendImpl(MessageListCLASS& list, SLActionCLASS& action);
void EnableAllNotesImpl(MessageListCLASS& list, SLActionCLASS& action);
void EnablePDANoteImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void ForwardObjectImpl(CHAR, MessageListCLASS& list, SLActionCLASS& action);
void GetCurrEmailImpl(ULONG, LONG&, MessageListCLASS& list, SLActionCLASS& action);
void InitEmailReadImpl(ULONG, LONG&, MessageListCLASS& list, SLActionCLASS& action);
void IsIItemHeldImpl(ULONG, Boolean&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void MarkEmailReadImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void NoteFlipDayImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void NotePadInitImpl(MessageListCLASS& list, SLActionCLASS& action);
void PDAFlipAddrImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void PDAInitAddrImpl(MessageListCLASS& list, SLActionCLASS& action);
void PageTurnSoundImpl(MessageListCLASS& list, SLActionCLASS& action);
void RegCurrNodeImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void RegDreyEmailImpl(SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void RegLink2VarsImpl(SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void RegLink3VarsImpl(SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void RegNode2VarsImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void RegNode3VarsImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void RegNode4VarsImpl(SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void RegNode5VarsImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void RegNode6VarsImpl(SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void RelocateIFacIDImpl(ULONG, ULONG, ULONG, ULONG, ULONG, MessageListCLASS& list, SLActionCLASS& action);
void RelocateIFaceImpl(ULONG, ULONG, ULONG, ULONG, const SLEventKindCLASS&, MessageListCLASS& list, SLActionCLASS& action);
void ScrollAddrsImpl(CHAR, ULONG, MessageListCLASS& list, SLActionCLASS& action);
void ScrollHeadersImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void ScrollTextInitImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void ScrollTextListImpl(ULONG, ULONG, CHAR, CHAR, ULONG, MessageListCLASS& list, SLActionCLASS& action);
void SendEmailImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void SetIFLAsViewImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SetIItemFocusImpl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void SetIItemTextImpl(ULONG, ULONG, CHAR, CHAR, ULONG, CHAR, CHAR, MessageListCLASS& list, SLActionCLASS& action);
void SetIsLink2DoneImpl(MessageListCLASS& list, SLActionCLASS& action);
void SetIsLink3DoneImpl(MessageListCLASS& list, SLActionCLASS& action);
void SetIsNode2DoneImpl(MessageListCLASS& list, SLActionCLASS& action);
void SetIsNode3DoneImpl(MessageListCLASS& list, SLActionCLASS& action);
void SetIsNode4DoneImpl(MessageListCLASS& list, SLActionCLASS& action);
void SetIsNode5DoneImpl(MessageListCLASS& list, SLActionCLASS& action);
void SetIsNode6DoneImpl(MessageListCLASS& list, SLActionCLASS& action);
