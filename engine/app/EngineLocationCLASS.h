#pragma once

#include "engine/kernel/EngineObjectCLASS.h"

class SLLocationCLASS;

// The live location the player is in (kind 2): it fires the location's
// triggers and, from its activation to its deactivation, is the run-time
// location of each of its view points, each of which is the run-time view
// point of its views; navigation climbs these links. Ownership as for every
// element. Main thread only.
class EngineLocationCLASS final : public EngineObjectCLASS {
public:
    explicit EngineLocationCLASS(EngineContextCLASS& context) : EngineObjectCLASS(context) {}
    // Wraps the location (none for null) with its triggers.
    EngineLocationCLASS(EngineContextCLASS& context, SLLocationCLASS* pLocation);

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_Location; }
    void    Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    void    Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;

    SLLocationCLASS* GetLocation() const;

private:
    // Sets (bLink) or clears the links of the view points and their views.
    void m_LinkViewPoints(Boolean bLink);
};
