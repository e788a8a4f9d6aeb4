#pragma once

#include "engine/screens/EngineIFaceGeneral.h"
#include "gamedata/SLAssetRefCLASS.h"

class FontCLASS;

// What the phone and the book screens share: the blank page, and the
// pages (enabled text assets) an item lists.

// Shows the empty text in the item, in black Courier 12, left-aligned,
// without shadow.
void qfBlankItem(EngineContextCLASS& context, QuorID idItem, MessageListCLASS& list);

// Replaces the references with the item's enabled asset references. An item
// the game data lacks is a programmer error, reported with the call's
// text; its list stays empty.
void qfFillPages(EngineContextCLASS& context, EngineIFaceGeneral::AssetRefList& refs, QuorID idItem, const CHAR* pszCall);

// Shows the page of the index in the item, black in the font, left-aligned
// and wrapped at the item's width; FALSE, the item left as it was, when
// there is no such page.
Boolean qfShowPage(EngineContextCLASS& context, QuorID idItem, const EngineIFaceGeneral::AssetRefList& refs, ULONG ulIndex, const FontCLASS& fnt,
                   MessageListCLASS& list);
