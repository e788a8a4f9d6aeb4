#pragma once

#include <vector>

#include "lib/core/StrNullCLASS.h"
#include "lib/objectdb/QuorTypes.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;

// The article search: the player types a keyword and reads the first
// article listed under it. Its state (the typed keyword, the font)
// belongs to the engine context it is handed and lives as long as that;
// changes go to the running action's message list. Main thread only.
namespace EngineIFaceMedia {

// Clears the forwardable asset, loads the font when needed, hides the
// forward item, places the caret and gives the entry the keys.
void Init(EngineContextCLASS& context, MessageListCLASS& list);
// Enter runs its pair; any other key edits the keyword (at most 25
// characters), shown in the entry with the caret behind it.
void KeyPress(EngineContextCLASS& context, const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list);
// Repeats the keyword in its label, searches, and empties the entry.
void DoSearch(EngineContextCLASS& context, MessageListCLASS& list);
// Shows the first article listing the keyword, or the no-match text.
void Search(EngineContextCLASS& context, MessageListCLASS& list);
// Moves the caret behind the typed keyword (up to 25 characters).
void DrawSearchText(EngineContextCLASS& context, MessageListCLASS& list);
// The replies, one per chosen contact index, to the article last found.
std::vector<QuorID> GetReplies(EngineContextCLASS& context, const std::vector<ULONG>& contacts);
// Releases the font.
void Destroy(EngineContextCLASS& context);

// The typed keyword as it stands.
const StrCLASS& GetSearchText(EngineContextCLASS& context);

}  // namespace EngineIFaceMedia
