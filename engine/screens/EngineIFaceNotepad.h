#pragma once

#include "lib/objectdb/QuorTypes.h"

// The notepad: the notes of the days, the contact notes and the replies to
// a forwarded note. File statics; main thread only.
namespace EngineIFaceNotepad {

// Adds the note to the game's PDA notes; a note of the next day's page
// unlocks that day.
void EnableNote(QuorID idNote);

}  // namespace EngineIFaceNotepad
