#pragma once

#include "lib/core/RectCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

class EngineContextCLASS;
class EngineTextElementCLASS;
class MessageListCLASS;

// The video text: a text typed over the picture a few characters at a
// time, then kept a while and taken away. One at a time for each engine
// context, which owns its text and timers: a new one takes the place of one
// still being typed, and all of it goes with the context. The typing timer
// only marks a step as due; the application's idle step runs it on the main
// thread. Main thread only.
namespace EngineVideoText {

// The view's inner area the text sits in, 15 pixels in from its left and
// bottom edges.
inline const RectCLASS rcVIEW_AREA{20, 90, 620, 330};
inline constexpr LONG  lMARGIN = 15;
inline constexpr ULONG ulFONT_HEIGHT = 12;
inline constexpr ULONG ulTICK_MS = 50;
inline constexpr ULONG ulSHOW_DELAY_MS = 200;
inline constexpr ULONG ulKEEP_MS = 4000;
inline constexpr ULONG ulCHARS_PER_TICK = 3;

// Makes the text element for the text, empty at first, and posts its
// showing 200 ms from now, when the typing starts. FALSE when its
// showing cannot be timed (nothing is made then).
Boolean Start(EngineContextCLASS& context, const StrCLASS& scText);
// One typing step, when the typing timer marked it due: three characters
// more, or, with the whole text shown, its removal 4 seconds later.
void Step(EngineContextCLASS& context);
// A game reset: the typing stops and nothing of a step is due any more.
void Reset(EngineContextCLASS& context);

// The element being typed (null when none), the text and how much of it
// shows, and the rectangle of the whole text.
EngineTextElementCLASS* GetElement(EngineContextCLASS& context);
const StrCLASS&         GetText(EngineContextCLASS& context);
ULONG                   GetShownLength(EngineContextCLASS& context);
RectCLASS               GetTextRect(EngineContextCLASS& context);

}  // namespace EngineVideoText
