#pragma once

#include <unordered_map>

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

// The run-time parent links of a container's places, by object id: a
// location's node, a view point's location, a view's view point (places
// are stored in the static database, so their ids do not meet). The engine
// sets a place's link while it holds the parent live; the place holds its
// parent only while it is loaded, so a place that the object memory purges
// and loads again finds its parent here. Main thread only.
class SLPlaceLinksCLASS {
public:
    // Links the child to the parent; 0 takes the child's link away.
    void Set(QuorID idChild, QuorID idParent);
    // The child's parent; 0 when it has none.
    QuorID Get(QuorID idChild) const;
    void   Clear() { m_links.clear(); }
    ULONG  GetCount() const { return ULONG(m_links.size()); }

private:
    std::unordered_map<QuorID, QuorID> m_links;
};
