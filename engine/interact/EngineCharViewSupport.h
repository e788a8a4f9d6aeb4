#pragma once

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIdeaMapCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "gamedata/SLStockReplies.h"
#include "lib/persist/tDbListIterator.h"
#include "lib/persist/tPersistentRef.h"

class EngineCharViewCLASS;

// What the character views and explorables share: the live elements they
// ask about, the run-time enable state as the game data's character-view
// queries see it, the walk over idea maps and the cursor of the tool in
// hand. Main thread only.
namespace charview {

// The first live element of the kind in the context; null when none.
inline EngineElementCLASS* FirstOfKind(const EngineContextCLASS& context, LONG lKind)
{
    EngineControllerCLASS* pController = context.Controller();
    return pController != nullptr ? pController->GetFirstOfKind(lKind) : nullptr;
}

// The open dialog box (the conversation list, kind 7); null when none.
inline EngineElementCLASS* DialogBox(const EngineContextCLASS& context)
{
    return FirstOfKind(context, Kind_ConvList);
}

// The run-time enable state of conversations, through the kernel's host
// (borrowed for the object's life).
class KernelEnableState final : public SLEnableStateINTF {
public:
    explicit KernelEnableState(EngineKernelHostCLASS& host) : m_host(host) {}
    Boolean IsEnabled(LONG lKind, QuorID id) const override
    {
        return lKind == lKIND_CONVERSATION && m_host.IsEnabledByClass(kSLConversationClass, id);
    }

private:
    EngineKernelHostCLASS& m_host;
};

// The trigger list of the game-data object; 0 without one.
template <class T>
QuorID GetTriggerListDbId(const T* pObject)
{
    return pObject != nullptr ? pObject->GetTriggerListDbId() : 0;
}

// Hands fn each idea map of the character view in order, with a reference
// for the call, until it answers TRUE; at most the list's count of steps.
template <class F>
void WalkIdeaMaps(const SLCharViewCLASS* pCharView, F fn)
{
    if (pCharView == nullptr)
        return;
    tPersistentRef<SLIdeaMapListCLASS> maps(pCharView->GetIdeaMapList());
    if (maps.m_pObject == nullptr)
        return;
    qfWalkStoredList(maps->GetStashList(),
                     [&fn](SLIdeaMapCLASS* pMap, ULONG) { return pMap != nullptr && fn(*pMap); });
}

// The cursor of the tool in hand over an object it can act on: none when
// it cannot act (or nothing is in hand), the default cursor (0) with the
// gunsight on for the gun, else the selected item's rollover cursor (no
// answer when it has none).
enum class ToolCursor { None,
                        Chosen,
                        NoAnswer };
ToolCursor qfToolCursor(const EngineContextCLASS& context, Boolean bCanAct, QuorID& idCursor);
// The same over a character view: the tool can act when the character has
// clips (for the item or the gun) or inventory Roll Into or Mouse Click
// triggers.
ToolCursor ChooseToolCursor(const EngineCharViewCLASS& view, const SLCharViewCLASS* pCharView, QuorID& idCursor);

}  // namespace charview
