/*
 * Plays a character's opening clip and can follow it with a simulated click. Activation posts a
 * player for the first enabled asset in the character view's list, or asks for this element's own
 * removal when there is none. A tick asks for the removal too, after bringing back a hidden dialog
 * box. The click is made in the deactivation, so both ways out lead to it.
 */
#include "engine/interact/EngineCharViewClipCLASS.h"

#include "engine/interact/EngineCharViewSupport.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"

using namespace charview;

EngineCharViewClipCLASS::EngineCharViewClipCLASS(EngineContextCLASS& context, SLCharViewCLASS* pCharView,
                                                 Boolean bClickAfter)
    : EngineObjectCLASS(context), m_bClickAfter(bClickAfter)
{
    // The trigger list id is 0 because this element borrows the character's data but not its
    // triggers.
    SetData(pCharView, 0);
}

void EngineCharViewClipCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    ActivateWithoutEvent(msg, list);
    const auto*                         pCharView = dynamic_cast<const SLCharViewCLASS*>(GetGameData());
    tPersistentRef<SLAssetRefListCLASS> clips(
        pCharView != nullptr ? FindSLObject<SLAssetRefListCLASS>(kSLAssetRefListClass, pCharView->GetAssetRefListDbId())
                             : nullptr);
    tPersistentRef<SLAssetRefCLASS> clip(
        clips.m_pObject != nullptr ? Context().KernelHost().FirstEnabledAssetRef(*clips.m_pObject) : nullptr);
    // One test covers a missing character view, a missing list and a list with nothing enabled.
    if (clip.m_pObject == nullptr) {
        list.PostType1Message(this);
        return;
    }
    list.PostObjectMessage(new EnginePlayAssetCLASS(Context(), this, clip.m_pObject, FALSE, TRUE, nullptr));
}

void EngineCharViewClipCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    DeactivateWithoutEvent(msg, list);
    auto* pCharView = dynamic_cast<SLCharViewCLASS*>(GetGameData());
    if (!m_bClickAfter || pCharView == nullptr)
        return;
    // A press without a target: the hit test finds what lies there.
    const PointCLASS       ptCentre = RectCLASS(pCharView->GetHotSpotStash().GetRect()).GetCenter();
    EngineKernelHostCLASS& host = Context().KernelHost();
    const PointCLASS       ptOrigin = host.GetViewOrigin();
    // The view's origin is added to the hot spot's centre: a centre of (50, 40) with an origin of
    // (100, 20) gives a press at (150, 60).
    list.AddNewLButtonDown(host, PointCLASS(ptCentre.X() + ptOrigin.X(), ptCentre.Y() + ptOrigin.Y()), nullptr);
}

void EngineCharViewClipCLASS::OnTick(MessageType15CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::OnTick(msg, list);
    EngineElementCLASS* pDialog = DialogBox(Context());
    if (pDialog != nullptr && !pDialog->IsShown())
        list.PostType11Message(1, pDialog);
    // Posted on every tick handled, whether or not a dialog box was found.
    list.PostType1Message(this);
}
