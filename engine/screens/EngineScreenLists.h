#pragma once

#include <vector>

#include "lib/containers/SeqTypes.h"
#include "lib/objectdb/QuorTypes.h"

// The ids a stored id list (mail lists, PDA notes) holds, in its order.
template <class Seq>
std::vector<QuorID> qfSeqIds(const Seq& seq)
{
    std::vector<QuorID> ids;
    ids.reserve(seq.GetCount());
    for (SeqPos pos = seq.GetFirstPos(); pos != seq.NullPos(); pos = seq.GetNextPos(pos))
        ids.push_back(QuorID(seq.GetAtPos(pos)));
    return ids;
}
