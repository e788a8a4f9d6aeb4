#include "engine/app/EngineDelayedListCLASS.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"

namespace {

// The links of one context whose timer runs, or whose timer the next frame
// starts; those still waiting go with the context, undelivered.
struct WaitingLinks {
    WaitingLinks() = default;
    WaitingLinks(const WaitingLinks&) = delete;
    WaitingLinks& operator=(const WaitingLinks&) = delete;
    ~WaitingLinks() { DeleteAll(); }

    void DeleteAll()
    {
        // Moved out first: a link's destructor must not meet a half-emptied
        // list.
        std::vector<std::unique_ptr<EngineDelayedListCLASS>> going = std::move(links);
        links.clear();
        going.clear();
    }

    std::vector<std::unique_ptr<EngineDelayedListCLASS>> links;
};

std::vector<std::unique_ptr<EngineDelayedListCLASS>>& Waiting(EngineContextCLASS& context)
{
    return context.States().Get<WaitingLinks>().links;
}

// Takes the link out of the context's waiting ones; null when it is not
// among them.
std::unique_ptr<EngineDelayedListCLASS> TakeWaiting(EngineContextCLASS& context, const EngineDelayedListCLASS* pLink)
{
    auto& links = Waiting(context);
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
        m_pList->DeleteUndelivered(m_context);
}

Boolean EngineDelayedListCLASS::StartChain(std::unique_ptr<EngineDelayedListCLASS> pChain)
{
    // A link that cannot start would never deliver its messages.
    if (pChain == nullptr || !qfStartTimer(*pChain, "the timer of delayed messages"))
        return FALSE;
    EngineContextCLASS& context = pChain->m_context;
    Waiting(context).push_back(std::move(pChain));
    return TRUE;
}

ULONG EngineDelayedListCLASS::GetWaitingCount(EngineContextCLASS& context)
{
    const WaitingLinks* pWaiting = context.States().Find<WaitingLinks>();
    return pWaiting != nullptr ? static_cast<ULONG>(pWaiting->links.size()) : 0;
}

void EngineDelayedListCLASS::DeleteAll(EngineContextCLASS& context)
{
    if (WaitingLinks* pWaiting = context.States().Find<WaitingLinks>())
        pWaiting->DeleteAll();
}

void EngineDelayedListCLASS::OnTimer(DWORD /*dwUserData*/)
{
    std::unique_ptr<EngineDelayedListCLASS> pSelf = TakeWaiting(m_context, this);
    if (pSelf == nullptr)
        return;
    // The next link waits from now on; the frame that delivers this list
    // starts its timer.
    EngineDelayedListCLASS* pNext = m_pNext.get();
    if (m_pNext != nullptr)
        Waiting(m_context).push_back(std::move(m_pNext));
    SLEngineAppCLASS* pApp = m_context.App();
    if (pApp == nullptr) {
        // No frame will come: nothing is delivered, and the chain ends.
        (void)TakeWaiting(m_context, pNext);
        return;
    }
    pApp->QueueTimerRecord(EngineTimerRecordCLASS(std::move(pSelf), std::move(m_pList), pNext));
}
