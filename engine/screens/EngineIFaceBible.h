#pragma once

#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;

// The Bible: up to ten pages (the enabled text assets of one item of the
// game data), shown two at a time as an open book, with a back and a
// forward arrow. The context keeps the page font, the pages and the index
// of the left page; they live from one Init to the next. Main thread only.
namespace EngineIFaceBible {

inline constexpr ULONG ulBIBLE_FONT_PIXEL_SIZE = 12;
// The left page of the last spread.
inline constexpr ULONG ulLAST_LEFT_PAGE = 8;

// Loads the font and the pages afresh and shows the first spread.
void Init(EngineContextCLASS& context, MessageListCLASS& list);
// Direction 1 pages back, any other value forward; a missing page leaves
// its item as it was.
void Flip(EngineContextCLASS& context, ULONG ulDirection, MessageListCLASS& list);
// Lets go of the font and the pages (the exit, and tests).
void Release(EngineContextCLASS& context);

// The left page's index, for tests.
ULONG GetPageIndex(EngineContextCLASS& context);

}  // namespace EngineIFaceBible
