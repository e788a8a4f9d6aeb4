#include "engine/app/EngineNodeCLASS.h"

#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "lib/persist/tDbListIterator.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// Calls f with each element of the owner's list, in order, each held for
// the call.
template <class T, class Owner, class F>
void ForEachChild(Owner& owner, F f)
{
    tDbListIterator<T> it(&owner.GetStashList());
    for (T* pChild = it.First(); pChild != nullptr; pChild = it.Next()) {
        tPersistentRef<T> child(pChild);
        f(*pChild);
    }
}

}  // namespace

EngineNodeCLASS::EngineNodeCLASS(SLNodeCLASS* pNode)
{
    SetData(pNode, pNode != nullptr ? pNode->GetTriggerListDbId() : 0);
}

SLNodeCLASS* EngineNodeCLASS::GetNode() const
{
    return dynamic_cast<SLNodeCLASS*>(GetGameData());
}

void EngineNodeCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Activate(msg, list);
    m_LinkLocations(GetNode());
}

void EngineNodeCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Stop(msg, list);
    m_LinkLocations(nullptr);
}

void EngineNodeCLASS::m_LinkLocations(SLNodeCLASS* pParent)
{
    if (SLNodeCLASS* pNode = GetNode())
        ForEachChild<SLLocationCLASS>(*pNode, [&](SLLocationCLASS& location) { location.SetNode(pParent); });
}
