/*
 * Keeps a child-to-parent id map that never stores 0, so a 0 from a look-up always means no link.
 */
#include "gamedata/SLPlaceLinksCLASS.h"

void SLPlaceLinksCLASS::Set(QuorID idChild, QuorID idParent)
{
    if (idParent == 0)
        m_links.erase(idChild);
    else
        m_links[idChild] = idParent;
}

QuorID SLPlaceLinksCLASS::Get(QuorID idChild) const
{
    const auto it = m_links.find(idChild);
    return it != m_links.end() ? it->second : 0;
}
