/*
 * Handles evidence icons according to their kit state, where 1 marks those that work together with
 * the evidence kit. A click on such an icon closes the kit and then adjusts the inventory, and
 * Draw holds the icon back while evidence is displayed. That displayed flag sits in the context's
 * interaction state, so the icons of one context share it.
 */
#include "engine/interact/EngineEvidenceIconCLASS.h"

#include "engine/interact/EngineEvidenceKitIconCLASS.h"
#include "engine/interact/EngineInteractionStateCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineLayout.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineLiveElements.h"

namespace {

constexpr CHAR chVERTICAL = 'V';

}  // namespace

Boolean EngineEvidenceIconCLASS::IsDisplayed(const EngineContextCLASS& context)
{
    // A context without interaction state counts as not displaying evidence, and SetDisplayed then
    // has no effect.
    const EngineInteractionStateCLASS* pState = context.Interaction();
    return pState != nullptr ? pState->bEvidenceDisplayed : FALSE;
}

void EngineEvidenceIconCLASS::SetDisplayed(const EngineContextCLASS& context, Boolean bDisplayed)
{
    if (EngineInteractionStateCLASS* pState = context.Interaction())
        pState->bEvidenceDisplayed = bDisplayed;
}

void EngineEvidenceIconCLASS::ShowByKitState(EngineContextCLASS& context, ULONG ulWord, LONG lKitState,
                                             MessageListCLASS& list)
{
    // The word is passed on to Draw, so 0 hides the matching icons and another value shows them;
    // icons in a different kit state get no message.
    ForEachLive<EngineElementCLASS>(context, Kind_EvidenceIcon, [&](EngineElementCLASS& icon) {
        if (qfKitState(&icon) == lKitState)
            list.PostType11Message(ulWord, &icon);
    });
}

void EngineEvidenceIconCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::OnClick(msg, list);
    CloseDialogBox(Context(), list);
    // The base click and the closing of the dialog box apply to all evidence icons; what follows
    // concerns the kit.
    if (m_lKitState != 1)
        return;
    EngineEvidenceKitIconCLASS::ShowKit(Context(), FALSE, RectCLASS(), list);
    EngineControllerCLASS* pController = Context().Controller();
    if (pController == nullptr)
        return;
    // The vertical inventory stays visible and has its items greyed, while otherwise the whole
    // inventory panel is hidden with the word 0.
    if (Context().KernelHost().GetInventoryPref() == chVERTICAL) {
        if (auto* pKit = dynamic_cast<EngineEvidenceKitIconCLASS*>(pController->GetFirstOfKind(Kind_EvidenceKit)))
            pKit->UnglowItemBelow();
        ForEachLive<EngineElementCLASS>(Context(), Kind_InterfaceInv, [&list](EngineElementCLASS& item) {
            item.SetDimmed(TRUE, rgbINTERFACE_GREY, list);
        });
        return;
    }
    if (EngineElementCLASS* pPanel = pController->GetFirstOfKind(Kind_InventoryPanel))
        list.PostType11Message(0, pPanel);
}

void EngineEvidenceIconCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    // Just the showing is held back. A hide request, with the word 0, still reaches the base
    // class, so an icon shown earlier can be removed while evidence is displayed.
    if (msg.GetWord() != 0 && m_lKitState == 1 && IsDisplayed(Context()))
        return;
    EngineIconCLASS::Draw(msg, list);
}

EngineIconRectCLASS* EngineEvidenceIconCLASS::GetGroupIcon()
{
    EngineControllerCLASS* pController = Context().Controller();
    // An icon in another kit state has no group, even when a kit is live.
    if (m_lKitState != 1 || pController == nullptr)
        return nullptr;
    return dynamic_cast<EngineIconRectCLASS*>(pController->GetFirstOfKind(Kind_EvidenceKit));
}

void EngineEvidenceIconCLASS::Place(EngineGraphicsCLASS& graphics, Boolean bShow)
{
    graphics.IconRows().ShowEvidenceIcons(this, bShow);
}
