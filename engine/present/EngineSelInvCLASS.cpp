/*
 * Keeps what the player has in hand: a mode number and a counted inventory item in the context's
 * state, and the item id in the title's selection variable. These are set separately, so changing
 * one does not update the others. SelectItem also swaps the roll-over cursor elements by posting
 * messages. A tool element shows itself on activation and, on deactivation, resets the mode and
 * the stored id only if no newer tool was made.
 */
#include "engine/present/EngineSelInvCLASS.h"

#include "engine/app/EngineTitleCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineCursorCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// What is in hand in a context, kept by the context for the run.
struct InHand {
    LONG                             lToolMode = EngineSelInvCLASS::Mode_None;
    tPersistentRef<SLInventoryCLASS> selectedItem;  // one reference held
    // The serial of the tool made last: a direct switch from one tool to
    // another posts the old tool's removal before the new one exists, so
    // the old one must not clear what the new one holds when it goes.
    ULLONG ullLatestTool = 0;
};

InHand& InHandOf(const EngineContextCLASS& context)
{
    return context.States().Get<InHand>();
}

QuorID RolloverCursorOf(const SLInventoryCLASS* pItem)
{
    return pItem != nullptr ? pItem->GetRolloverCursorDbId() : 0;
}

}  // namespace

EngineSelInvCLASS::EngineSelInvCLASS(EngineContextCLASS& context) : EngineElementCLASS(context)
{
    // Being constructed is enough to become the latest tool; activation plays no part. From here
    // on an older tool's deactivation leaves the mode and the stored id alone.
    InHandOf(context).ullLatestTool = GetSerial();
}

LONG EngineSelInvCLASS::GetCurrentToolMode(const EngineContextCLASS& context)
{
    return InHandOf(context).lToolMode;
}

void EngineSelInvCLASS::SetToolMode(const EngineContextCLASS& context, LONG lMode)
{
    InHandOf(context).lToolMode = lMode;
}

SLInventoryCLASS* EngineSelInvCLASS::GetSelectedItem(const EngineContextCLASS& context)
{
    return InHandOf(context).selectedItem.m_pObject;
}

void EngineSelInvCLASS::SetSelectedItem(const EngineContextCLASS& context, SLInventoryCLASS* pItem)
{
    // The holder takes over a plain pointer, so the reference it will own is added here. Adding it
    // before the assignment also keeps the item alive when it is the one already held.
    if (pItem != nullptr)
        pItem->addRef();
    InHandOf(context).selectedItem = pItem;
}

void EngineSelInvCLASS::SelectItem(EngineContextCLASS& context, SLInventoryCLASS* pItem, MessageListCLASS& list)
{
    SLInventoryCLASS* pOld = GetSelectedItem(context);
    if (pItem == pOld)
        return;
    const QuorID           idOldCursor = RolloverCursorOf(pOld);
    const QuorID           idNewCursor = RolloverCursorOf(pItem);
    EngineKernelHostCLASS& host = context.KernelHost();
    EngineControllerCLASS* pController = host.GetEngineController();
    // Two items that share a roll-over cursor, say id 100 for both, keep the element that is up
    // and no message is posted. Going from 100 to 0 only takes the old one down.
    if (idOldCursor != idNewCursor && pController != nullptr) {
        // A standing cursor element stays whatever is selected.
        auto* pOldCursor = idOldCursor != 0 ? dynamic_cast<EngineCursorCLASS*>(pController->FindCursor(idOldCursor))
                                            : nullptr;
        if (pOldCursor != nullptr && pOldCursor->GetMarker() == 0) {
            // The hide message is posted ahead of the deactivation, so the cursor is off the
            // screen before its element goes.
            if (pOldCursor->IsShown())
                list.PostType11Message(0, pOldCursor);
            list.PostType1Message(pOldCursor);
        }
        // A cursor element that already exists for the id, a standing one included, is used as it
        // is; a second one would double it.
        if (idNewCursor != 0 && pController->FindCursor(idNewCursor) == nullptr) {
            tPersistentRef<SLCursorCLASS> cursor(pItem->GetRolloverCursor());
            if (cursor.m_pObject != nullptr)
                if (EngineElementCLASS* pCursor = host.CreateCursor(cursor.m_pObject))
                    list.PostObjectMessage(pCursor);
        }
    }
    // This runs even without a controller or with equal cursors, so the selection changes although
    // no cursor element does. It comes last because replacing the item lets go of the reference
    // held on pOld.
    SetSelectedItem(context, pItem);
}

SLVariableCLASS* EngineSelInvCLASS::GetInventoryVariable(const EngineContextCLASS& context)
{
    return EngineTitleCLASS::GetSelectionVariable(context);
}

void EngineSelInvCLASS::StoreItemId(const EngineContextCLASS& context, QuorID idItem)
{
    EngineTitleCLASS::SetSelectedItem(context, idItem);
}

ULONG EngineSelInvCLASS::GetInventoryValue(const EngineContextCLASS& context)
{
    const SLVariableCLASS* pVariable = GetInventoryVariable(context);
    // A variable of another type counts as nothing selected, so 0 stands for no variable, a
    // different type or an empty hand alike.
    if (pVariable == nullptr || pVariable->GetVariableType() != SLVariableCLASS::VType_Inventory)
        return 0;
    return pVariable->GetInventoryId();
}

EngineSelInvCLASS* EngineSelInvCLASS::GetCurrentTool(const EngineContextCLASS& context)
{
    EngineControllerCLASS* pController = context.Controller();
    return pController != nullptr ? dynamic_cast<EngineSelInvCLASS*>(pController->GetFirstOfKind(Kind_SelInv))
                                  : nullptr;
}

void EngineSelInvCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Activate(msg, list);
    list.PostType11Message(1, this);
}

void EngineSelInvCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Deactivate(msg, list);
    // When tool 41 is replaced by tool 42, the mode and item id may already be the new tool's by
    // the time 41 is deactivated. The latest serial is then 42, so 41 stops here and does not wipe
    // them.
    if (!IsLatestTool())
        return;
    if (GetInventoryVariable(Context()) != nullptr)
        StoreItemId(Context(), 0);
    // The counted item is not released here; it stays selected until SelectItem or SetSelectedItem
    // changes it.
    SetToolMode(Context(), Mode_None);
}

Boolean EngineSelInvCLASS::GetScreenRect(RectCLASS& rc) const
{
    // The answer is TRUE even before a derived tool has called SetRect; the rectangle is then the
    // default one.
    rc = m_rcTool;
    return TRUE;
}

Boolean EngineSelInvCLASS::IsLatestTool() const
{
    return GetSerial() == InHandOf(Context()).ullLatestTool ? TRUE : FALSE;
}
