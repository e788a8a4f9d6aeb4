#pragma once

#include <deque>

#include "lib/core/Types.h"
#include "lib/platform/RectBlockCLASS.h"

class QtHotCLASS;

// The waiting requests of the movies' moving hot spots: a rectangle block
// begun or ended, queued by the movies' call-backs, unbounded and in order,
// and tried by the application's per-frame step. Owned by the application
// for the run; main thread only, call-backs included.
class EngineHotSpotRequestsCLASS {
public:
    // A waiting request: the movie (only compared, never used) and a copy
    // of its block.
    struct Request {
        const QtHotCLASS* pMovie = nullptr;
        RectBlockCLASS    block;
        Boolean           bStart = FALSE;
    };

    void Queue(const Request& request);
    // Removes the waiting requests of the movie, also those a pass under
    // way has yet to try (a delivery may stop a movie); null removes all.
    void  Cancel(const QtHotCLASS* pMovie);
    ULONG GetCount() const { return static_cast<ULONG>(m_lsRequests.size()); }
    // TRUE when a request was queued since the last ClearNew.
    Boolean HasNew() const { return m_bNew; }
    void    ClearNew() { m_bNew = FALSE; }
    // Tries each waiting request once, in order, with fn: those it does not
    // act on (FALSE) stay, ahead of the requests queued during the pass,
    // which wait for the next one. Nothing while a pass is under way.
    template <class F>
    void Process(F fn);

private:
    std::deque<Request> m_lsRequests;
    std::deque<Request> m_lsWalk;  // the requests a pass has yet to try
    std::deque<Request> m_lsKept;  // those it tried that stay
    Boolean             m_bNew = FALSE;
};

template <class F>
void EngineHotSpotRequestsCLASS::Process(F fn)
{
    if (m_lsRequests.empty() || !m_lsWalk.empty())
        return;
    m_lsWalk.swap(m_lsRequests);
    while (!m_lsWalk.empty()) {
        const Request request = m_lsWalk.front();
        m_lsWalk.pop_front();
        if (!fn(request))
            m_lsKept.push_back(request);
    }
    m_lsKept.insert(m_lsKept.end(), m_lsRequests.begin(), m_lsRequests.end());
    m_lsRequests.swap(m_lsKept);
    m_lsKept.clear();
}
