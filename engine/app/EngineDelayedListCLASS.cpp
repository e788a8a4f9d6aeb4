#include "engine/app/EngineDelayedListCLASS.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"

namespace {

// The links whose timer runs, or whose timer the next frame starts.
std::vector<std::unique_ptr<EngineDelayedListCLASS>>& WaitingLinks()
{
    static std::vector<std::unique_ptr<EngineDelayedListCLASS>> s_links;
    return s_links;
}

// Takes the link out of the waiting ones; null when it is not among them.
std::unique_ptr<EngineDelayedListCLASS> TakeWaiting(const EngineDelayedListCLASS* pLink)
{
    auto& links = WaitingLinks();
    auto  it = std::find_if(links.begin(), links.end(), [pLink](const auto& p) { return p.get() == pLink; });
    if (it == links.end())
        return nullptr;
    std::unique_ptr<EngineDelayedListCLASS> pTaken = std::move(*it);
    links.erase(it);
    return pTaken;
}

// Deletes the undelivered messages. A target that an activation or start
// message of the list would have registered is still its creator's, and so
// this list's: it is released once, unless the controller holds it already.
void DeleteMessages(MessageListCLASS& list)
{
    EngineControllerCLASS*           pController = EngineKernelHostCLASS::Get().GetEngineController();
    std::vector<EngineElementCLASS*> owned;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        const MessageCLASS* pMessage = list.PeekAt(i);
        if (pMessage == nullptr)
            continue;
        EngineElementCLASS* pTarget = pMessage->GetTarget();
        const ULONG         ulType = pMessage->GetType();
        if (pTarget != nullptr && !pMessage->IsDiscarded() &&
            (ulType == MsgType_Activate || ulType == MsgType_Start) &&
            (pController == nullptr || !pController->Contains(pTarget)) &&
            std::find(owned.begin(), owned.end(), pTarget) == owned.end())
            owned.push_back(pTarget);
    }
    for (ULONG i = 0; i < list.GetCount(); ++i)
        delete list.PeekAt(i);
    (void)list.DeleteAll();
    for (EngineElementCLASS* pTarget : owned)
        pTarget->Release();
}

}  // namespace

EngineDelayedListCLASS::EngineDelayedListCLASS(const MilliSecCLASS& msDelay, std::unique_ptr<MessageListCLASS> pList,
                                               std::unique_ptr<EngineDelayedListCLASS> pNext)
    : TimerCLASS(msDelay, FALSE),
      m_pList(std::move(pList)),
      m_pNext(std::move(pNext))
{
}

EngineDelayedListCLASS::~EngineDelayedListCLASS()
{
    Kill();
    if (m_pList != nullptr)
        DeleteMessages(*m_pList);
}

Boolean EngineDelayedListCLASS::StartChain(std::unique_ptr<EngineDelayedListCLASS> pChain)
{
    if (pChain == nullptr || !pChain->Start())
        return FALSE;
    WaitingLinks().push_back(std::move(pChain));
    return TRUE;
}

ULONG EngineDelayedListCLASS::GetWaitingCount()
{
    return static_cast<ULONG>(WaitingLinks().size());
}

void EngineDelayedListCLASS::DeleteAll()
{
    // Moved out first: a link's destructor must not meet a half-emptied list.
    std::vector<std::unique_ptr<EngineDelayedListCLASS>> links = std::move(WaitingLinks());
    WaitingLinks().clear();
    links.clear();
}

void EngineDelayedListCLASS::OnTimer(DWORD /*dwUserData*/)
{
    std::unique_ptr<EngineDelayedListCLASS> pSelf = TakeWaiting(this);
    if (pSelf == nullptr)
        return;
    // The next link waits from now on; the frame that delivers this list
    // starts its timer.
    EngineDelayedListCLASS* pNext = m_pNext.get();
    if (m_pNext != nullptr)
        WaitingLinks().push_back(std::move(m_pNext));
    SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
    if (pApp == nullptr) {
        // No frame will come: nothing is delivered, and the chain ends.
        (void)TakeWaiting(pNext);
        return;
    }
    pApp->QueueTimerRecord(EngineTimerRecordCLASS(std::move(pSelf), std::move(m_pList), pNext));
}
