#include "engine/app/EngineLocationCLASS.h"

#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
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

EngineLocationCLASS::EngineLocationCLASS(SLLocationCLASS* pLocation)
{
    SetData(pLocation, pLocation != nullptr ? pLocation->GetTriggerListDbId() : 0);
}

SLLocationCLASS* EngineLocationCLASS::GetLocation() const
{
    return dynamic_cast<SLLocationCLASS*>(GetGameData());
}

void EngineLocationCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Activate(msg, list);
    m_LinkViewPoints(TRUE);
}

void EngineLocationCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Deactivate(msg, list);
    m_LinkViewPoints(FALSE);
}

void EngineLocationCLASS::m_LinkViewPoints(Boolean bLink)
{
    SLLocationCLASS* pLocation = GetLocation();
    if (pLocation == nullptr)
        return;
    ForEachChild<SLViewPointCLASS>(*pLocation, [&](SLViewPointCLASS& viewPoint) {
        if (bLink)
            viewPoint.SetLocation(pLocation);
        ForEachChild<SLViewCLASS>(viewPoint, [&](SLViewCLASS& view) { view.SetViewPoint(bLink ? &viewPoint : nullptr); });
        if (!bLink)
            viewPoint.SetLocation(nullptr);
    });
}
