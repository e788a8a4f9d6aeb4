#pragma once

#include "lib/core/StrNullCLASS.h"
#include "lib/core/Types.h"

class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;

// A text entry shown only as a bar of 31 segments, one lit per typed
// character, and a caret on a fixed-width line. The typed text and the lit
// count are file statics, reset only by Init. Main thread only.
namespace SegmentBar {

// Empties the text, darkens every segment and gives the entry the keys;
// the caret stays where it is.
void Init(MessageListCLASS& list);
// Edits the text by the key (at most 31 characters); at most one segment
// changes, and the caret follows the text.
void KeyPress(const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list);

const StrCLASS& GetText();
ULONG           GetLitCount();
// Puts the statics back to their start values (between tests).
void ReleaseStatics();

}  // namespace SegmentBar
