#pragma once

#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;

// The journal: its entries (the enabled text assets of one item of the game
// data) shown two at a time as an open book, in the journal's own face.
// The context keeps the font (from LoadFont to Destroy), the entries and
// their count (from one Init to the next) and the index of the left page.
// Main thread only.
namespace EngineIFaceJournal {

inline constexpr const CHAR* pszJOURNAL_FONT_NAME = "Penmarrow";
inline constexpr ULONG       ulPC_FONT_SIZE = 14;

// Loads the font when not loaded.
void LoadFont(EngineContextCLASS& context);
// Reads the entries afresh and opens at the first spread (bFromStart not
// 0) or the last.
void Init(EngineContextCLASS& context, Boolean bFromStart, MessageListCLASS& list);
// Pages back (direction not 0) or forward and reports whether the first and
// the last spread are shown; a journal of two entries or fewer does not
// turn and leaves both values alone.
void Flip(EngineContextCLASS& context, ULONG ulDirection, ULONG& ulAtFirst, ULONG& ulAtLast, MessageListCLASS& list);
// Lets go of the font; the entries stay.
void Destroy(EngineContextCLASS& context);
// Lets go of the font and the entries (the exit, and tests).
void Release(EngineContextCLASS& context);

// The left page's index and the entry count, for tests.
ULONG GetPageIndex(EngineContextCLASS& context);
ULONG GetEntryCount(EngineContextCLASS& context);

}  // namespace EngineIFaceJournal
