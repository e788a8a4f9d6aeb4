#pragma once

#include <span>
#include <vector>

#include "engine/screens/EngineIFaceINGIDs.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;

// The person-records terminal: the player types a name or a telephone
// number and sees the person's record, or a fixed reply. Its state (the
// typed text, the font, two flags) belongs to the engine context it is
// handed and lives as long as that; changes go to the running action's
// message list. Main thread only.
namespace EngineIFaceING {

// Loads the font when needed, hides the forward item, blanks the entry and
// gives it the keys; the typed text is kept.
void Init(EngineContextCLASS& context, MessageListCLASS& list);
// Enter runs its pair; any other key edits the typed text (at most 30
// characters), shown in the entry with the caret behind it.
void KeyPress(EngineContextCLASS& context, const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list);
// Searches by kind 'N' (name), 'P' (telephone number) or 'L' (special
// entry) with the terminal's letter, and shows the result or a reply.
void Search(EngineContextCLASS& context, CHAR chKind, CHAR chLetter, MessageListCLASS& list);
// The telephone and special-entry searches; TRUE when they answered.
Boolean SearchPhone(EngineContextCLASS& context, MessageListCLASS& list);
Boolean SearchSpecial(EngineContextCLASS& context, CHAR chLetter, MessageListCLASS& list);
// Shows the person's record (0 to 59; others show nothing).
void ShowResults(EngineContextCLASS& context, ULONG ulPerson, MessageListCLASS& list);
// Hides every picture, frame and label and blanks the record.
void ResetResults(EngineContextCLASS& context, MessageListCLASS& list);
// Empties the results, the reply, the entry and the typed text.
void Clear(EngineContextCLASS& context, MessageListCLASS& list);
// Shows the one person the story displays, or the restricted record.
void DisplayPerson(EngineContextCLASS& context, MessageListCLASS& list);
// Moves the caret behind the typed text (up to 30 characters).
void DrawSearchText(EngineContextCLASS& context, MessageListCLASS& list);
// The replies, one per chosen contact index, to the record last made
// forwardable; a contact past the end of the reply list has none. The
// e-mail screen's send adds them to the pending mail.
std::vector<QuorID> GetReplies(EngineContextCLASS& context, const std::vector<ULONG>& contacts);
// Releases the font.
void Destroy(EngineContextCLASS& context);

// The replies, one per contact index, listed by the item the table pairs
// with the forwardable asset; none when the table has no row for it (or
// pairs it with 0). Both terminals answer their GetReplies so.
std::vector<QuorID> RepliesFromTable(std::span<const ReplyRow> table, QuorID idForward,
                                     const std::vector<ULONG>& contacts);

// The typed text as it stands.
const StrCLASS& GetSearchText(EngineContextCLASS& context);

}  // namespace EngineIFaceING
