#pragma once

#include "lib/core/StrNullCLASS.h"
#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;

// A text entry shown only as a bar of 31 segments, one lit per typed
// character, and a caret on a fixed-width line. The typed text and the lit
// count belong to the engine context it is handed (they live as long as
// it) and are reset only by Init. Main thread only.
namespace SegmentBar {

// Empties the text, darkens every segment and gives the entry the keys;
// the caret stays where it is.
void Init(EngineContextCLASS& context, MessageListCLASS& list);
// Edits the text by the key (at most 31 characters); at most one segment
// changes, and the caret follows the text.
void KeyPress(EngineContextCLASS& context, const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list);

const StrCLASS& GetText(EngineContextCLASS& context);
ULONG           GetLitCount(EngineContextCLASS& context);

}  // namespace SegmentBar
