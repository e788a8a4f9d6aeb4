#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineMediaPlayerCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "engine/kernel/MessageListCLASS.h"

// The messages a test's element posted, in short form, and their clean-up.
namespace msgtest {

// Whether a test keeps the element alive itself.
using KeptFn = std::function<Boolean(const EngineElementCLASS*)>;

// Deletes the list's messages, and releases the targets of its activations
// that neither the controller nor the test holds.
inline void DropMessages(MessageListCLASS& list, const EngineControllerCLASS& controller, const KeptFn& isKept)
{
    std::set<EngineElementCLASS*> orphans;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        EngineElementCLASS* pTarget = list.PeekAt(i)->GetTarget();
        if (list.PeekAt(i)->GetType() == MsgType_Activate && pTarget != nullptr && !controller.Contains(pTarget) &&
            !isKept(pTarget))
            orphans.insert(pTarget);
    }
    for (ULONG i = 0; i < list.GetCount(); ++i)
        delete list.PeekAt(i);
    (void)list.DeleteAll();
    for (EngineElementCLASS* pOrphan : orphans)
        pOrphan->Release();
}

// The list's messages as "type:kind" ("-" without a target), blank
// separated; with bAssetIds a play asset's activation adds "@" and the id
// of the asset reference it plays. Then the messages are dropped.
inline std::string TakeMessages(MessageListCLASS& list, const EngineControllerCLASS& controller, const KeptFn& isKept,
                                Boolean bAssetIds = FALSE)
{
    std::string text;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        const MessageCLASS* pMessage = list.PeekAt(i);
        if (!text.empty())
            text += ' ';
        text += std::to_string(pMessage->GetType()) + ":";
        text += pMessage->GetTarget() != nullptr ? std::to_string(pMessage->GetTarget()->GetKind()) : "-";
        if (bAssetIds && pMessage->GetType() == MsgType_Activate && pMessage->GetTarget() != nullptr &&
            pMessage->GetTarget()->GetKind() == Kind_PlayAsset)
            text += "@" + std::to_string(qfAssetRefID(*pMessage->GetTarget()));
    }
    DropMessages(list, controller, isKept);
    return text;
}

}  // namespace msgtest
