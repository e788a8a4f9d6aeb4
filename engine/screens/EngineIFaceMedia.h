#pragma once

#include <vector>

#include "lib/core/StrNullCLASS.h"
#include "lib/objectdb/QuorTypes.h"

class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;

// The article search: the player types a keyword and reads the first
// article listed under it. File statics (the typed keyword, the font)
// live for the whole run; changes go to the running action's message
// list. Main thread only.
namespace EngineIFaceMedia {

// Clears the forwardable asset, loads the font when needed, hides the
// forward item, places the caret and gives the entry the keys.
void Init(MessageListCLASS& list);
// Enter runs its pair; any other key edits the keyword (at most 25
// characters), shown in the entry with the caret behind it.
void KeyPress(const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list);
// Repeats the keyword in its label, searches, and empties the entry.
void DoSearch(MessageListCLASS& list);
// Shows the first article listing the keyword, or the no-match text.
void Search(MessageListCLASS& list);
// Moves the caret behind the typed keyword (up to 25 characters).
void DrawSearchText(MessageListCLASS& list);
// The replies, one per chosen contact index, to the article last found.
std::vector<QuorID> GetReplies(const std::vector<ULONG>& contacts);
// Releases the font.
void Destroy();

// The typed keyword as it stands.
const StrCLASS& GetSearchText();
// Releases the font and empties the keyword: at exit, and between tests.
void ReleaseStatics();

}  // namespace EngineIFaceMedia
