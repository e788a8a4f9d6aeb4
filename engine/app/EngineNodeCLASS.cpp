/*
 * Wraps a game-data node as a live element and keeps its locations' links to it in step:
 * activation points each location at the node, and stopping sets those links to null. Both run the
 * base-class handling first.
 */
#include "engine/app/EngineNodeCLASS.h"

#include "engine/app/EngineChildWalk.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNodeCLASS.h"

EngineNodeCLASS::EngineNodeCLASS(EngineContextCLASS& context, SLNodeCLASS* pNode) : EngineObjectCLASS(context)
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
    // Without a node, as after construction with null, there are no locations to link.
    if (SLNodeCLASS* pNode = GetNode())
        qfForEachChild<SLLocationCLASS>(*pNode, [&](SLLocationCLASS& location) { location.SetNode(pParent); });
}
