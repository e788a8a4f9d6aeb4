#pragma once

#include <vector>

#include "engine/app/EngineGameStateCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "lib/containers/SeqTypes.h"
#include "lib/objectdb/QuorTypes.h"
#include "lib/persist/tPersistentRef.h"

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

// The ids of the list a getter answered with one reference (given back
// here); none for a missing list.
template <class List>
std::vector<QuorID> qfListIds(List* pList)
{
    tPersistentRef<List> list(pList);
    return list.m_pObject != nullptr ? qfSeqIds(list->GetStashList()) : std::vector<QuorID>();
}

// The running game's state object of the context; null without a game
// state or game.
inline SLGameStateCLASS* qfScreenGameState(EngineContextCLASS& context)
{
    EngineGameStateCLASS* pGameState = context.GameState();
    return pGameState != nullptr ? pGameState->GetState() : nullptr;
}
