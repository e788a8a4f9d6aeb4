#pragma once

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class EngineContextCLASS;
class MediaCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class StrCLASS;

// The phone: a number dialled on the keypad or the keyboard, a beep per
// digit, a phone book of known names, and the call that decides which
// trigger and action list answer. The number itself is the caller's text
// variable, read and written in place, so it is saved with the game. The
// context keeps the display font, the ten beep movies, the book's entries,
// the entry shown and whether it is shown. Main thread only.
namespace EngineIFacePhone {

// The display colour and the font size of the number.
inline constexpr BYTE  byDISPLAY_RED = 27;
inline constexpr BYTE  byDISPLAY_GREEN = 48;
inline constexpr BYTE  byDISPLAY_BLUE = 15;
inline constexpr ULONG ulPHONE_FONT_PIXEL_SIZE = 15;
// The longest number a digit still extends, and the longest number a call
// is placed for.
inline constexpr ULONG ulMAX_DIGITS = 13;
inline constexpr ULONG ulMAX_SEND_LENGTH = 11;
// How long a pressed key's item stays before it is hidden.
inline constexpr ULONG ulKEY_HIDE_DELAY_MS = 100;

// Loads the font when not loaded, blanks the display, empties the number
// and loads the ten beeps (those of an earlier Init go first). A beep that
// cannot be loaded is reported as a programmer error and left out.
void Init(EngineContextCLASS& context, StrCLASS& scNumber, MessageListCLASS& list);
// Empties the number and rebuilds the book; the entry at the kept index,
// when there is one, is shown and becomes the number (its last ten
// characters).
void InitMenu(EngineContextCLASS& context, StrCLASS& scNumber, MessageListCLASS& list);
// Shows the previous (direction not 0) or next entry of a shown book of at
// least two entries, and makes it the number.
void FlipName(EngineContextCLASS& context, ULONG ulDirection, StrCLASS& scNumber, MessageListCLASS& list);
// Appends the digit ('0' to '9'; up to 13 digits, a shown entry starts a
// new number), shows the number and plays the digit's beep; then hides the
// item (not 0) 100 ms later.
void Button(EngineContextCLASS& context, CHAR chDigit, StrCLASS& scNumber, MessageListCLASS& list, QuorID idItem);
// The key at the event parameter of the action's trigger: a digit (main or
// numeric keypad) runs its keyboard pair, Enter runs Enter's; others
// nothing.
void KeyPress(EngineContextCLASS& context, const SLEventKindCLASS& key, SLActionCLASS& action, MessageListCLASS& list);
// Blanks the display and empties the number.
void Clear(EngineContextCLASS& context, StrCLASS& scNumber, MessageListCLASS& list);
// Places the call: runs the reply the number gets, and for a known number
// writes its answering trigger and action list into the caller's values.
void Send(EngineContextCLASS& context, const StrCLASS& scNumber, LONG& lTrigger, LONG& lActionList, MessageListCLASS& list);
// Lets go of the font and the beeps; the book and its index stay.
void Destroy(EngineContextCLASS& context);
// Lets go of everything and forgets the index (the exit, and tests).
void Release(EngineContextCLASS& context);

// What the context keeps, for tests: the beep of a digit (null when not
// loaded), the beep started last, the entry shown and the entry count.
MediaCLASS* GetBeep(EngineContextCLASS& context, ULONG ulDigit);
MediaCLASS* GetCurrentBeep(EngineContextCLASS& context);
ULONG       GetNameIndex(EngineContextCLASS& context);
ULONG       GetNameCount(EngineContextCLASS& context);
Boolean     IsBookShown(EngineContextCLASS& context);

}  // namespace EngineIFacePhone
