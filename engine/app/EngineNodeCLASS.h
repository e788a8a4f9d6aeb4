#pragma once

#include "engine/kernel/EngineObjectCLASS.h"

class SLNodeCLASS;

// The live node the player is in (kind 1): it fires the node's triggers and,
// from its activation until it stops, is the run-time node of each of the
// node's locations. Ownership as for every element. Main thread only.
class EngineNodeCLASS final : public EngineObjectCLASS {
public:
    explicit EngineNodeCLASS(EngineContextCLASS& context) : EngineObjectCLASS(context) {}
    // Wraps the node (none for null) with its triggers.
    EngineNodeCLASS(EngineContextCLASS& context, SLNodeCLASS* pNode);

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_Node; }
    void    Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    void    Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;

    SLNodeCLASS* GetNode() const;

private:
    // Makes the node (or none) the run-time node of each location.
    void m_LinkLocations(SLNodeCLASS* pParent);
};
