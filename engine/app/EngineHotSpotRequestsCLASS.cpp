/*
 * Queue appends and raises the new flag; Cancel applies one filter to the three lists among which
 * Process moves requests.
 */
#include "engine/app/EngineHotSpotRequestsCLASS.h"

#include <deque>

void EngineHotSpotRequestsCLASS::Queue(const Request& request)
{
    m_lsRequests.push_back(request);
    m_bNew = TRUE;
}

void EngineHotSpotRequestsCLASS::Cancel(const QtHotCLASS* pMovie)
{
    auto named = [pMovie](const Request& request) { return pMovie == nullptr || request.pMovie == pMovie; };
    std::erase_if(m_lsRequests, named);
    std::erase_if(m_lsWalk, named);
    std::erase_if(m_lsKept, named);
}
