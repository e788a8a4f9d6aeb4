#pragma once

#include <vector>

#include "lib/core/RectCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"
#include "lib/persist/tPersistentRef.h"

class EngineContextCLASS;
class EngineControllerCLASS;
class EngineInterfaceItemCLASS;
class FontCLASS;
class MessageListCLASS;
class RgbColorCLASS;
class SLActionCLASS;
class SLAssetRefCLASS;
class SLEventKindCLASS;
class StrCLASS;

// The routines every interface screen shares: finding the live engine item
// of an interface item, showing and hiding items through enable actions,
// putting a text into an item, moving it, giving it the keys, editing a
// typed text by one key, running a fixed trigger and action list,
// collecting an item's asset references, the one scroll text, and the
// forwardable-asset id the screens share. Ids are object ids of the game
// data; changes are posted to message lists and happen at their delivery.
// Each routine works in the engine context it is handed (its controller,
// enable state and the forwardable asset it keeps). Main thread only.
namespace EngineIFaceGeneral {

// Counted asset references, in order.
using AssetRefList = std::vector<tPersistentRef<SLAssetRefCLASS>>;

// The text options of an item's text: the shadow flag (1: a one-pixel
// black shadow), the alignment (0 centred, 1 left, 2 right) and the width
// word (0: wraps at twice the item's width).
struct TextOptions {
    ULONG ulShadow = 0;
    ULONG ulAlignment = 1;
    ULONG ulWidthWord = 0;
};

// The live engine item of the interface item; null when none is live.
EngineInterfaceItemCLASS* FindItem(EngineControllerCLASS* pController, QuorID idItem);

// Posts an enable action of the object to the application's main list
// (1 shows, 0 hides). Nothing for id 0, without an application, or for an
// object without an enable record (its action would change nothing).
void EnableObject(EngineContextCLASS& context, LONG lClassID, QuorID idObject, Boolean bEnable);
// The same posted to the list given (the running action's).
void PostEnableObject(EngineContextCLASS& context, LONG lClassID, QuorID idObject, Boolean bEnable,
                      MessageListCLASS& list);
void EnableItem(EngineContextCLASS& context, QuorID idItem, Boolean bEnable);
// Posts to the list the display of the message layout, then (id not 0)
// enables the item.
void ShowLayoutWithItem(EngineContextCLASS& context, QuorID idItem, MessageListCLASS& list);

// Shows a text asset, or a string, in a live item with the colour, font and
// options; nothing for a missing or non-text asset or an item not live.
void SetItemText(EngineContextCLASS& context, QuorID idItem, SLAssetRefCLASS* pRef, MessageListCLASS& list, const RgbColorCLASS& rgb,
                 const FontCLASS& fnt, const TextOptions& options);
void SetItemTextById(EngineContextCLASS& context, QuorID idItem, QuorID idAsset, MessageListCLASS& list, const RgbColorCLASS& rgb,
                     const FontCLASS& fnt, const TextOptions& options);
void SetItemString(EngineContextCLASS& context, QuorID idItem, const StrCLASS& scText, MessageListCLASS& list, const RgbColorCLASS& rgb,
                   const FontCLASS& fnt, const TextOptions& options);

// Gives the live item a new rectangle; nothing when it is not live.
void RelocateInterface(EngineContextCLASS& context, QuorID idItem, const RectCLASS& rc);
// Moves the live item's top-left corner to the point, keeping the size of
// its hot-spot rectangle.
void MoveInterfaceItem(EngineContextCLASS& context, QuorID idItem, const PointCLASS& pt, MessageListCLASS& list);
// Key presses go to the live item from now on; 0 clears the focus.
void SetFocusItem(EngineContextCLASS& context, QuorID idItem);

// Edits the text by the key at the event parameter of the action's
// trigger: Backspace (8) and Delete (46) take the last character away,
// letters are upper-cased, digits, capitals, '-', '(', ')', ',', blanks
// and characters from 128 up are appended while the text is shorter than
// the limit. TRUE when the text changed.
Boolean EditTextKey(const SLEventKindCLASS& key, SLActionCLASS& action, StrCLASS& scText, ULONG ulMaxLength);
// The character a typed key appends, upper-cased; 0 when the key types
// nothing that a text field takes.
CHAR TypedCharacter(ULONG ulCode);

// Posts, in list order, an engine action of each action of the action
// list run as the trigger's; nothing when either is missing.
void RunActionList(EngineContextCLASS& context, QuorID idTrigger, QuorID idActionList, MessageListCLASS& list);

// Appends the item's enabled asset references (every one for the entire
// list); TRUE when the list is not empty afterwards. A reference without
// an enable record counts as enabled.
Boolean GetAssetRefList(EngineContextCLASS& context, AssetRefList& refs, QuorID idItem);
void    GetEntireAssetRefList(AssetRefList& refs, QuorID idItem);
// Whether an asset after the first of the list is named so (case ignored).
Boolean FindAssetByName(const EngineContextCLASS& context, const StrCLASS& scName, const AssetRefList& refs);

// Starts a scroll text over the item showing the asset's text (one blank
// without an asset); click mode 1 hands a clicked line to the notepad.
void BuildScrollText(EngineContextCLASS& context, QuorID idItem, QuorID idAsset, ULONG ulClickMode, MessageListCLASS& list,
                     const RgbColorCLASS& rgb, const FontCLASS& fnt);
void InitScrollText(EngineContextCLASS& context, QuorID idItem, QuorID idAsset, MessageListCLASS& list, const RgbColorCLASS& rgb,
                    const FontCLASS& fnt);
// Replaces the text of the running scroll text; nothing without one.
void ShowAssetText(EngineContextCLASS& context, QuorID idAsset, const RgbColorCLASS& rgb, const FontCLASS& fnt);

// The asset the e-mail screen forwards; 0 at the context's start, never
// saved.
QuorID GetForwardAssetId(EngineContextCLASS& context);
void   SetForwardAssetId(EngineContextCLASS& context, QuorID idAsset);

// Prepares the e-mail forward of the forwardable asset: 'I' a search
// record (its text and an attachment name), 'M' an article, 'N' a note;
// the kind decides the replies when the forward is sent.
void SendAsset(EngineContextCLASS& context, CHAR cKind, MessageListCLASS& list);

}  // namespace EngineIFaceGeneral
