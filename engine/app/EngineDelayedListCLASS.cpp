#include "engine/app/EngineDelayedListCLASS.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"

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

}  // namespace

EngineDelayedListCLASS::EngineDelayedListCLASS(EngineContextCLASS& context, const MilliSecCLASS& msDelay,
                                               std::unique_ptr<OwningMessageListCLASS> pList,
                                               std::unique_ptr<EngineDelayedListCLASS> pNext)
    : TimerCLASS(msDelay, FALSE),
      m_context(context),
      m_pList(std::move(pList)),
      m_pNext(std::move(pNext))
{
}

EngineDelayedListCLASS::~EngineDelayedListCLASS()
{
    Kill();
    if (m_pList != nullptr)
        m_pList->DeleteUndelivered(m_context.KernelHost());
}

Boolean EngineDelayedListCLASS::StartChain(std::unique_ptr<EngineDelayedListCLASS> pChain)
{
    // A link that cannot start would never deliver its messages.
    if (pChain == nullptr || !qfStartTimer(*pChain, "the timer of delayed messages"))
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
    SLEngineAppCLASS* pApp = m_context.App();
    if (pApp == nullptr) {
        // No frame will come: nothing is delivered, and the chain ends.
        (void)TakeWaiting(pNext);
        return;
    }
    pApp->QueueTimerRecord(EngineTimerRecordCLASS(std::move(pSelf), std::move(m_pList), pNext));
}
