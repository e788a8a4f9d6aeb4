/*
 * Lets the script side call the device screens through plain functions, each taking the script's
 * arguments first and then the context, the message list and the action. The arguments are unnamed
 * here, and many share a type, so the compiler will not catch a wrong order. All return void;
 * IsIItemHeldImpl and GetCurrEmailImpl answer by writing their reference argument.
 */
#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

// Forward declarations are enough because these types appear only as pointers and references; a
// file that uses their members includes the full headers.
class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The bodies of the script functions of the e-mail, PDA and notepad screens and of interface items. Main thread only.
void AddrSelPDAImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Takes the row of the address on the screen, not a contact.
void AddrSelectedImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void CreateAddrListImpl(CHAR, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void DisplayAddrsImpl(CHAR, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// The LONG& holds the e-mail id and is only read.
void DisplayInBoxImpl(LONG&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void EmailDeleteImpl(LONG&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void EmailFlushMessImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void EmailInitImpl(CHAR, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void EmailSendImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void EnableAllNotesImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void EnablePDANoteImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void ForwardObjectImpl(CHAR, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Row first, then the variable that receives the id of the e-mail in that row.
void GetCurrEmailImpl(ULONG, LONG&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Interface item first, then the variable holding the e-mail id.
void InitEmailReadImpl(ULONG, LONG&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// The second argument is set to 1 when the item is the one being pressed, else to 0.
void IsIItemHeldImpl(ULONG, ULONG&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Takes a row, not an e-mail id.
void MarkEmailReadImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void NoteFlipDayImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void NotePadInitImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PDAFlipAddrImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PDAInitAddrImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PageTurnSoundImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void RegCurrNodeImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void RegDreyEmailImpl(SLVariableCLASS*, SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void RegLink2VarsImpl(SLVariableCLASS*, SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void RegLink3VarsImpl(SLVariableCLASS*, SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void RegNode2VarsImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Takes four variables, unlike the other registrations; their order must match the definition.
void RegNode3VarsImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void RegNode4VarsImpl(SLVariableCLASS*, SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void RegNode5VarsImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void RegNode6VarsImpl(SLVariableCLASS*, SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Left, top, right and bottom edges, then the item id.
void RelocateIFacIDImpl(ULONG, ULONG, ULONG, ULONG, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// The same four edges, but the item id is read from the action's trigger under the given event
// kind; does nothing when the action has no trigger.
void RelocateIFaceImpl(ULONG, ULONG, ULONG, ULONG, const SLEventKindCLASS&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Group letter, then direction.
void ScrollAddrsImpl(CHAR, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void ScrollHeadersImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void ScrollTextInitImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Item, asset, colour letter, font letter, font size.
void ScrollTextListImpl(ULONG, ULONG, CHAR, CHAR, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Sends the e-mail with this id; success or failure is not reported back.
void SendEmailImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Takes the id of a layout the controller already holds; an id that is not found is ignored.
void SetIFLAsViewImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SetIItemFocusImpl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Item, asset, colour letter, font letter, font size, shadow letter, alignment letter. The four
// CHARs are easy to mix up, and an unknown letter is not refused: it gives black, Courier, no
// shadow or alignment 1.
void SetIItemTextImpl(ULONG, ULONG, CHAR, CHAR, ULONG, CHAR, CHAR, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SetIsLink2DoneImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SetIsLink3DoneImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SetIsNode2DoneImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SetIsNode3DoneImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SetIsNode4DoneImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SetIsNode5DoneImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SetIsNode6DoneImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
