#pragma once

#include <vector>

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLVariableCLASS;

// The notepad: the notes of the days, the contact notes and the replies to
// a forwarded note. The day table, day count and current day live for the
// run and are rebuilt from the game at every opening; the contact
// variables stay registered until exit. The context keeps them; main
// thread only.
namespace EngineIFaceNotepad {

// Opens the notepad on the current day.
void Init(EngineContextCLASS& context, MessageListCLASS& list);
// Shows the current day's enabled notes in the scroll text.
void ShowDay(EngineContextCLASS& context);
// Shows the forward item when the day's key note is enabled.
void UpdateForwardItem(EngineContextCLASS& context);
// 0 the next day, 1 the previous one, within the reachable days.
void FlipDay(EngineContextCLASS& context, ULONG ulDirection);
// Adds the note to the game's PDA notes; a note of the next day's page
// unlocks that day.
void EnableNote(EngineContextCLASS& context, QuorID idNote);
// Adds every note of every page; all days become reachable.
void EnableAllNotes(EngineContextCLASS& context);
// Registers the two contact variables (null leaves a slot empty).
void RegisterContactVars(EngineContextCLASS& context, SLVariableCLASS* pFirst, SLVariableCLASS* pSecond);
// Shows the contact's note for the current day.
void ShowContactNote(EngineContextCLASS& context, QuorID idContact, MessageListCLASS& list);
// Sends the contacts' replies to the forwarded note page.
void GetReplies(EngineContextCLASS& context, const std::vector<ULONG>& contacts, MessageListCLASS& list);
// A clicked note line becomes the forwardable asset.
void SetCurrentNote(EngineContextCLASS& context, QuorID idNote);

// The page shown on the day, the current day and the reachable days.
ULONG GetDayPage(EngineContextCLASS& context, ULONG ulDay);
ULONG GetCurrentDay(EngineContextCLASS& context);
ULONG GetDayCount(EngineContextCLASS& context);

// Releases the contact variables, the context's reply taker and the font;
// the application calls it at exit.
void Release(EngineContextCLASS& context);
// Everything back to the start of the run (tests).
void Reset(EngineContextCLASS& context);

}  // namespace EngineIFaceNotepad
