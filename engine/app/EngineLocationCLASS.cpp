/*
 * Wraps a game-data location as an engine element and keeps the back links of its view points and
 * views in step with activation. Activate sets the links after the base class has run, and
 * Deactivate clears them through the same walk.
 */
#include "engine/app/EngineLocationCLASS.h"

#include "engine/app/EngineChildWalk.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"

EngineLocationCLASS::EngineLocationCLASS(EngineContextCLASS& context, SLLocationCLASS* pLocation) : EngineObjectCLASS(context)
{
    SetData(pLocation, pLocation != nullptr ? pLocation->GetTriggerListDbId() : 0);
}

SLLocationCLASS* EngineLocationCLASS::GetLocation() const
{
    // Null for missing data or data of another type; m_LinkViewPoints then does nothing.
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
    qfForEachChild<SLViewPointCLASS>(*pLocation, [&](SLViewPointCLASS& viewPoint) {
        if (bLink)
            viewPoint.SetLocation(pLocation);
        qfForEachChild<SLViewCLASS>(viewPoint, [&](SLViewCLASS& view) { view.SetViewPoint(bLink ? &viewPoint : nullptr); });
        // Cleared after the views, so the links come down in the reverse of the order they went
        // up.
        if (!bLink)
            viewPoint.SetLocation(nullptr);
    });
}
