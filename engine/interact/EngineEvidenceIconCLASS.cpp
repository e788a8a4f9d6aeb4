#include "engine/interact/EngineEvidenceIconCLASS.h"

#include "engine/interact/EngineEvidenceKitIconCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineLayout.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineLiveElements.h"

namespace {

Boolean& DisplayFlag()
{
    static Boolean s_bDisplayed = FALSE;
    return s_bDisplayed;
}

constexpr CHAR chVERTICAL = 'V';

}  // namespace

Boolean EngineEvidenceIconCLASS::IsDisplayed()
{
    return DisplayFlag();
}

void EngineEvidenceIconCLASS::SetDisplayed(Boolean bDisplayed)
{
    DisplayFlag() = bDisplayed;
}

void EngineEvidenceIconCLASS::ShowByKitState(ULONG ulWord, LONG lKitState, MessageListCLASS& list)
{
    ForEachLive<EngineElementCLASS>(Kind_EvidenceIcon, [&](EngineElementCLASS& icon) {
        if (qfKitState(&icon) == lKitState)
            list.PostType11Message(ulWord, &icon);
    });
}

void EngineEvidenceIconCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::OnClick(msg, list);
    CloseDialogBox(list);
    if (m_lKitState != 1)
        return;
    EngineEvidenceKitIconCLASS::ShowKit(Context(), FALSE, RectCLASS(), list);
    EngineControllerCLASS* pController = Context().Controller();
    if (pController == nullptr)
        return;
    if (Context().KernelHost().GetInventoryPref() == chVERTICAL) {
        if (auto* pKit = dynamic_cast<EngineEvidenceKitIconCLASS*>(pController->GetFirstOfKind(Kind_EvidenceKit)))
            pKit->UnglowItemBelow();
        ForEachLive<EngineElementCLASS>(Kind_InterfaceInv, [&list](EngineElementCLASS& item) {
            item.SetDimmed(TRUE, rgbINTERFACE_GREY, list);
        });
        return;
    }
    if (EngineElementCLASS* pPanel = pController->GetFirstOfKind(Kind_InventoryPanel))
        list.PostType11Message(0, pPanel);
}

void EngineEvidenceIconCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    if (msg.GetWord() != 0 && m_lKitState == 1 && IsDisplayed())
        return;
    EngineIconCLASS::Draw(msg, list);
}

EngineIconRectCLASS* EngineEvidenceIconCLASS::GetGroupIcon()
{
    EngineControllerCLASS* pController = Context().Controller();
    if (m_lKitState != 1 || pController == nullptr)
        return nullptr;
    return dynamic_cast<EngineIconRectCLASS*>(pController->GetFirstOfKind(Kind_EvidenceKit));
}

void EngineEvidenceIconCLASS::Place(EngineGraphicsCLASS& graphics, Boolean bShow)
{
    graphics.ShowEvidenceIcons(this, bShow);
}
