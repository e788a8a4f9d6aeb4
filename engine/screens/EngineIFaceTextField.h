#pragma once

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"
#include "lib/persist/tPersistentRef.h"

class EngineContextCLASS;
class FontCLASS;
class MessageListCLASS;
class PointCLASS;
class RgbColorCLASS;
class SLVariableCLASS;
class StrCLASS;

// What the typing screens (search terminals, login, segment bar) share:
// blanking an item, moving a caret behind a typed text, and finding the
// game data's variables and texts they name. Main thread only.
namespace EngineIFaceTextField {

// The typed texts' font size.
inline constexpr ULONG ulFIELD_FONT_SIZE = 14;

// The colour of the typed and found texts: black.
const RgbColorCLASS& TextColour();

// Shows the empty text in the live item, black Courier 12.
void BlankItem(EngineContextCLASS& context, QuorID idItem, MessageListCLASS& list);

// Moves the live caret item so that its top-left corner lies the text's
// width in the font (0 for an empty text) right of the line start.
void PlaceCaret(EngineContextCLASS& context, QuorID idCaret, const StrCLASS& scText, const FontCLASS& fnt, const PointCLASS& ptLine,
                MessageListCLASS& list);

// Loads Courier at the size into the font unless it is loaded; a font that
// cannot be loaded goes to the assertion handler with pszCall.
void LoadCourier(FontCLASS& fnt, ULONG ulSize, const CHAR* pszCall);

// The variable of the id; empty when the game data has none.
tPersistentRef<SLVariableCLASS> FindVariable(QuorID idVariable);
// The text of the text asset into scText; FALSE when there is no such
// asset.
Boolean FindText(const EngineContextCLASS& context, QuorID idAsset, StrCLASS& scText);

}  // namespace EngineIFaceTextField
