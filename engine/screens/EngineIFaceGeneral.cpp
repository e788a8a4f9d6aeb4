/*
 * Finds and changes live interface items, queues engine actions, edits typed text and fills the
 * scroll text for the screens. Changes to what is on screen go through the controller's list of
 * live items, while game data is looked up by id and held by a tPersistentRef during the call.
 * Actions and scroll text elements are posted to the caller's message list, except that
 * EnableObject appends to the application's controller itself. ShowAssetText needs a live scroll
 * text element, which BuildScrollText posts, and both fill the same text list. The id of the
 * forwardable asset is kept in the context's states.
 */
#include "engine/screens/EngineIFaceGeneral.h"

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineChildWalk.h"
#include "engine/app/EngineModules.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EngineScrollTextCLASS.h"
#include "engine/screens/EngineScreenIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/qfStr.h"
#include "lib/display/DlgTextListCLASS.h"

namespace EngineIFaceGeneral {

namespace {

// The key codes of the text fields: the two that delete, and the one an
// input method sends while it composes a character.
constexpr ULONG ulKEY_BACKSPACE = 8;
constexpr ULONG ulKEY_DELETE = 46;
// 229 is 0xE5, which TypedCharacter would accept as an accented letter, so EditTextKey has to
// refuse this code before it converts the key.
constexpr ULONG ulKEY_COMPOSING = 229;

// The first character of the 8-bit code page's upper half.
constexpr BYTE byHIGH_CHARACTERS = 128;

// What the screens share for as long as the context lives.
struct SharedState {
    // Holds the bare id and no reference, so it does not keep the asset alive; 0 is the value
    // before a screen stores one.
    QuorID idForward = 0;
};

// Returns a reference into the context's state, so that the getter and the setter at the end work
// on the same slot.
QuorID& ForwardAssetId(EngineContextCLASS& context)
{
    return context.States().Get<SharedState>().idForward;
}

// The upper case of a character of the upper half of the text code page
// (accented letters); others unchanged.
BYTE UpperHighCharacter(BYTE by)
{
    // These four do not lie 0x20 above their upper case, so the subtraction below would give a
    // wrong character: 0xFF would become 0xDF, not 0x9F.
    switch (by) {
    case 0x9A: return 0x8A;  // s caron
    case 0x9C: return 0x8C;  // oe
    case 0x9E: return 0x8E;  // z caron
    case 0xFF: return 0x9F;  // y diaeresis
    default: break;
    }
    // For example 0xE9 becomes 0xC9. 0xF7 is the division sign, which has no upper case;
    // subtracting would turn it into 0xD7, the multiplication sign.
    if (by >= 0xE0 && by != 0xF7)
        return static_cast<BYTE>(by - 0x20);
    return by;
}

// The line a scroll text shows: the asset's text, or one blank without an
// asset.
StrCLASS ScrollLine(const EngineContextCLASS& context, QuorID idAsset)
{
    // Id 0 skips the lookup; the blank still gives the text list one line to hold.
    if (idAsset == 0)
        return StrCLASS(" ");
    tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idAsset));
    return EngineAssetRefCLASS::GetAssetText(context, asset.m_pObject);
}

// Calls f with each live interface item that has its game-data item, in
// the controller's order, until f answers TRUE; the walk ends at an element
// without one.
template <class F>
void ForEachLiveItem(EngineControllerCLASS* pController, F f)
{
    if (pController == nullptr)
        return;
    qfEach(pController->GetList(Kind_InterfaceItem), [&](EngineElementCLASS* pElement) {
        auto* pItem = dynamic_cast<EngineInterfaceItemCLASS*>(pElement);
        if (pItem == nullptr || pItem->GetGameData() == nullptr)
            return TRUE;
        return f(*pItem);
    });
}

// Appends the item's asset references that pass the filter.
template <class Keep>
void CollectAssetRefs(AssetRefList& refs, QuorID idItem, Keep keep)
{
    // Appends without clearing, so references already in the vector stay in front. An item that is
    // not found or has no list adds nothing.
    tPersistentRef<SLInterfaceItemCLASS> item(FindSLObject<SLInterfaceItemCLASS>(kSLInterfaceItemClass, idItem));
    if (item.m_pObject == nullptr)
        return;
    tPersistentRef<SLAssetRefListCLASS> list(item->GetAssetRefList());
    if (list.m_pObject == nullptr)
        return;
    qfWalkStashList(list->GetStashList(), [&](SLAssetRefCLASS& ref) {
        if (!keep(ref))
            return;
        // The list's entry holds a reference of its own.
        ref.addRef();
        refs.emplace_back(&ref);
    });
}

}  // namespace

// Returns the first live item with the id, or null without a controller or a match. The pointer is
// borrowed: no reference is taken for the caller.
EngineInterfaceItemCLASS* FindItem(EngineControllerCLASS* pController, QuorID idItem)
{
    EngineInterfaceItemCLASS* pFound = nullptr;
    if (pController == nullptr)
        return nullptr;
    // Elements without their game-data item are passed over here.
    qfEach(pController->GetList(Kind_InterfaceItem), [&](EngineElementCLASS* pElement) {
        auto* pItem = dynamic_cast<EngineInterfaceItemCLASS*>(pElement);
        if (pItem != nullptr && pItem->GetGameData() != nullptr && pItem->GetID() == idItem)
            pFound = pItem;
        // TRUE ends the walk, so the first match wins.
        return pFound != nullptr;
    });
    return pFound;
}

void PostEnableObject(EngineContextCLASS& context, LONG lClassID, QuorID idObject, Boolean bEnable,
                      MessageListCLASS& list)
{
    VarEnAssocCLASS* pState = context.ActionServices().GetEnableState();
    // An object that has no entry in the enable state is skipped, as is id 0; nothing is posted
    // for them.
    if (idObject == 0 || pState == nullptr || pState->LookupByClass(lClassID, idObject) == nullptr)
        return;
    auto* pAction = new EngineActionCLASS(context);
    pAction->SetupEnable(*pState, lClassID, idObject, bEnable);
    list.PostObjectMessage(pAction);
}

void EnableObject(EngineContextCLASS& context, LONG lClassID, QuorID idObject, Boolean bEnable)
{
    // The action goes to the application's main list.
    SLEngineAppCLASS* pApp = context.App();
    if (pApp == nullptr || pApp->EngineController() == nullptr)
        return;
    // A local list carries the action from PostEnableObject to the controller. It may stay empty,
    // when the object has no entry in the enable state.
    MessageListCLASS list;
    PostEnableObject(context, lClassID, idObject, bEnable, list);
    pApp->EngineController()->AppendMessages(list);
}

void EnableItem(EngineContextCLASS& context, QuorID idItem, Boolean bEnable)
{
    EnableObject(context, kSLInterfaceItemClass, idItem, bEnable);
}

// The layout action goes to the caller's list, but the enable action goes to the application's
// list through EnableItem, so the two do not share one queue. Id 0 asks for the layout alone.
void ShowLayoutWithItem(EngineContextCLASS& context, QuorID idItem, MessageListCLASS& list)
{
    tPersistentRef<SLActionCLASS> action(SLActionCLASS::Create());
    if (action.m_pObject != nullptr) {
        action->SetActionType(SLActionCLASS::ActionType_Interface);
        action->SetInterfaceLayout(idMESSAGE_LAYOUT);
        action->SetInterfaceOperation(0);
        list.PostObjectMessage(new EngineActionCLASS(context, action.m_pObject, nullptr));
    }
    if (idItem != 0)
        EnableItem(context, idItem, TRUE);
}

void SetItemText(EngineContextCLASS& context, QuorID idItem, SLAssetRefCLASS* pRef, MessageListCLASS& list, const RgbColorCLASS& rgb,
                 const FontCLASS& fnt, const TextOptions& options)
{
    // The null test also covers SetItemTextById, which passes on whatever its lookup found. A
    // reference of another type leaves the item's present text in place.
    if (pRef == nullptr || pRef->GetType() != AssetFormatCLASS::AType_Text)
        return;
    if (EngineInterfaceItemCLASS* pItem = FindItem(context.Controller(), idItem))
        pItem->SetTextAsset(pRef, list, rgb, fnt, options.ulShadow, options.ulAlignment, options.ulWidthWord);
}

void SetItemTextById(EngineContextCLASS& context, QuorID idItem, QuorID idAsset, MessageListCLASS& list, const RgbColorCLASS& rgb,
                     const FontCLASS& fnt, const TextOptions& options)
{
    // Holds the asset until SetItemText has returned.
    tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idAsset));
    SetItemText(context, idItem, asset.m_pObject, list, rgb, fnt, options);
}

void SetItemString(EngineContextCLASS& context, QuorID idItem, const StrCLASS& scText, MessageListCLASS& list, const RgbColorCLASS& rgb,
                   const FontCLASS& fnt, const TextOptions& options)
{
    if (EngineInterfaceItemCLASS* pItem = FindItem(context.Controller(), idItem))
        pItem->SetString(scText, list, rgb, fnt, options.ulShadow, options.ulAlignment, options.ulWidthWord);
}

void RelocateInterface(EngineContextCLASS& context, QuorID idItem, const RectCLASS& rc)
{
    if (EngineInterfaceItemCLASS* pItem = FindItem(context.Controller(), idItem))
        pItem->SetRect(rc);
}

void MoveInterfaceItem(EngineContextCLASS& context, QuorID idItem, const PointCLASS& pt, MessageListCLASS& /*list*/)
{
    EngineInterfaceItemCLASS* pItem = FindItem(context.Controller(), idItem);
    if (pItem == nullptr)
        return;
    // Keeps the size and replaces the position: a 40 by 20 hot spot moved to (100, 50) is still 40
    // by 20. RelocateInterface sets both.
    const RectCLASS rcHot = pItem->GetHotSpotRect();
    pItem->SetRect(RectCLASS(pt, rcHot.GetSize()));
}

void SetFocusItem(EngineContextCLASS& context, QuorID idItem)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    // Id 0 takes the focus away from every item, whereas an id the walk below does not meet leaves
    // the focus where it was.
    if (idItem == 0) {
        pController->SetKeyFocus(nullptr);
        return;
    }
    ForEachLiveItem(pController, [&](EngineInterfaceItemCLASS& item) {
        if (item.GetID() != idItem)
            return FALSE;
        pController->SetKeyFocus(&item);
        return TRUE;
    });
}

// Turns a key code into the character a text field stores, or '\0' when the field does not take
// it. The low byte alone counts: 97 ('a') gives 'A', and 33 ('!') gives '\0'.
CHAR TypedCharacter(ULONG ulCode)
{
    const BYTE by = static_cast<BYTE>(qfToUpper(static_cast<CHAR>(ulCode & 0xFF)));
    // Compares the BYTE, since in a signed CHAR a value such as 0xE9 is negative and would never
    // reach 128. Characters of the upper half skip the list of accepted ones below.
    if (by >= byHIGH_CHARACTERS)
        return static_cast<CHAR>(UpperHighCharacter(by));
    const CHAR ch = static_cast<CHAR>(by);
    const bool bTaken = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || ch == '-' || ch == '(' ||
                        ch == ')' || ch == ',' || ch == ' ';
    return bTaken ? ch : '\0';
}

// TRUE means the key was taken, even if the text did not change; FALSE means it was ignored and
// the text is untouched.
Boolean EditTextKey(const SLEventKindCLASS& key, SLActionCLASS& action, StrCLASS& scText, ULONG ulMaxLength)
{
    const SLTriggerCLASS* pTrigger = action.GetArguments();
    if (pTrigger == nullptr)
        return FALSE;
    const ULONG   ulCode = pTrigger->GetEventParams().Get(key);
    const Boolean bDelete = ulCode == ulKEY_BACKSPACE || ulCode == ulKEY_DELETE;
    const ULONG   ulLength = scText.GetLength();
    // A full field still accepts the delete keys: with a maximum of 8 and 8 characters present,
    // 'A' is refused but backspace leaves 7.
    if ((ulLength >= ulMaxLength && !bDelete) || ulCode == ulKEY_COMPOSING)
        return FALSE;
    if (bDelete) {
        // The length is unsigned, so 0 - 1 would wrap to a huge count; deleting from an empty text
        // changes nothing and still answers TRUE.
        if (ulLength > 0)
            scText = scText.Left(ulLength - 1);
        return TRUE;
    }
    const CHAR ch = TypedCharacter(ulCode);
    if (ch == '\0')
        return FALSE;
    (void)scText.Append(ch);
    return TRUE;
}

// Queues the actions in list order and runs none of them here. Each is created with the same
// trigger as its argument, so nothing is posted unless both the trigger and the list are found.
void RunActionList(EngineContextCLASS& context, QuorID idTrigger, QuorID idActionList, MessageListCLASS& list)
{
    tPersistentRef<SLTriggerCLASS>    trigger(FindSLObject<SLTriggerCLASS>(kSLTriggerClass, idTrigger));
    tPersistentRef<SLActionListCLASS> actions(FindSLObject<SLActionListCLASS>(kSLActionListClass, idActionList));
    if (trigger.m_pObject == nullptr || actions.m_pObject == nullptr)
        return;
    qfWalkStashList(actions->GetStashList(), [&](SLActionCLASS& action) {
        // An action for which the host creates no element is passed over, and the rest still
        // follow.
        if (EngineElementCLASS* pAction = context.KernelHost().CreateEngineAction(&action, trigger.m_pObject))
            list.PostObjectMessage(pAction);
    });
}

Boolean GetAssetRefList(EngineContextCLASS& context, AssetRefList& refs, QuorID idItem)
{
    VarEnAssocCLASS* pState = context.ActionServices().GetEnableState();
    CollectAssetRefs(refs, idItem, [pState](SLAssetRefCLASS& ref) {
        // Without an enable state every reference counts as enabled.
        return pState == nullptr || pState->IsEnabled(VarEnAssocCLASS::Index_AssetRef, ref.getID());
    });
    // Judges the whole vector, so entries the caller had in it beforehand also give TRUE.
    return refs.empty() ? FALSE : TRUE;
}

void GetEntireAssetRefList(AssetRefList& refs, QuorID idItem)
{
    CollectAssetRefs(refs, idItem, [](SLAssetRefCLASS& /*ref*/) { return TRUE; });
}

Boolean FindAssetByName(const EngineContextCLASS& context, const StrCLASS& scName, const AssetRefList& refs)
{
    // The first reference is the screen's own and never matches.
    for (size_t i = 1; i < refs.size(); ++i) {
        const StrCLASS scAsset = EngineAssetRefCLASS::GetAssetText(context, refs[i].m_pObject);
        // Ignores case, so typed text, which TypedCharacter makes upper case, matches a name in
        // mixed case.
        if (qfStrCmpNoCase(scAsset, scName) == Str_EqualTo)
            return TRUE;
    }
    return FALSE;
}

void BuildScrollText(EngineContextCLASS& context, QuorID idItem, QuorID idAsset, ULONG ulClickMode, MessageListCLASS& list,
                     const RgbColorCLASS& rgb, const FontCLASS& fnt)
{
    if (idItem == 0)
        return;
    tPersistentRef<SLInterfaceItemCLASS> item(FindSLObject<SLInterfaceItemCLASS>(kSLInterfaceItemClass, idItem));
    DlgTextListCLASS*                    pList = GetScrollTextList(context);
    if (item.m_pObject == nullptr || pList == nullptr)
        return;
    // The rectangle comes from the item's game data, so the item need not be in the controller's
    // list.
    pList->SetRect(item->GetHotSpotStash().GetRect());
    pList->SetTextColor(rgb);
    pList->SetFont(fnt);
    pList->SetSelectable(FALSE);
    const StrCLASS scLine = ScrollLine(context, idAsset);
    (void)pList->DeleteAll();
    (void)pList->InsertLast(scLine, DWORD(idAsset));
    // The text list is filled at once, but the element that shows it waits in the caller's message
    // list.
    list.PostObjectMessage(new EngineScrollTextCLASS(context, idItem, ulClickMode != 0 ? TRUE : FALSE));
}

void InitScrollText(EngineContextCLASS& context, QuorID idItem, QuorID idAsset, MessageListCLASS& list, const RgbColorCLASS& rgb,
                    const FontCLASS& fnt)
{
    BuildScrollText(context, idItem, idAsset, 0, list, rgb, fnt);
}

// Replaces the text of a scroll text that is already live, keeping its rectangle. Without one it
// returns before the text list is touched.
void ShowAssetText(EngineContextCLASS& context, QuorID idAsset, const RgbColorCLASS& rgb, const FontCLASS& fnt)
{
    EngineControllerCLASS* pController = context.Controller();
    EngineElementCLASS*    pScroll = pController != nullptr ? pController->GetFirstOfKind(Kind_ScrollText) : nullptr;
    DlgTextListCLASS*      pList = GetScrollTextList(context);
    if (pScroll == nullptr || pList == nullptr)
        return;
    EngineGraphicsCLASS* pGraphics = EngineInterfaceItemCLASS::GetGraphics(context);
    // Hides the element while its line, colour and font are exchanged and shows it again
    // afterwards. Without graphics the text list is still updated.
    if (pGraphics != nullptr)
        pGraphics->ShowScrollText(pScroll, FALSE);
    const StrCLASS scLine = ScrollLine(context, idAsset);
    (void)pList->DeleteAll();
    pList->SetTextColor(rgb);
    pList->SetFont(fnt);
    (void)pList->InsertLast(scLine, DWORD(idAsset));
    if (pGraphics != nullptr)
        pGraphics->ShowScrollText(pScroll, TRUE);
}

QuorID GetForwardAssetId(EngineContextCLASS& context)
{
    return ForwardAssetId(context);
}

// Stores the id as given, with no check that such an asset exists.
void SetForwardAssetId(EngineContextCLASS& context, QuorID idAsset)
{
    ForwardAssetId(context) = idAsset;
}

}  // namespace EngineIFaceGeneral
