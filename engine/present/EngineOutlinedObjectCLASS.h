#pragma once

#include "engine/kernel/EngineHotAreaCLASS.h"
#include "engine/kernel/EngineObjectCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/display/RectTrackerCLASS.h"

class RgbColorCLASS;

// An engine object of the view that draws the outline of its hot area in
// the rectangle-tracker layer while that display is on: navigation links,
// character views and explorables. The outline shows from the activation's
// draw until the deactivation, and hides while the object is suspended.
// Ownership as for every element. Main thread only.
class EngineOutlinedObjectCLASS : public EngineObjectCLASS, public EngineHotAreaCLASS {
public:
    explicit EngineOutlinedObjectCLASS(EngineContextCLASS& context) : EngineObjectCLASS(context) {}

    // Fires the activation triggers, then posts the draw that shows the
    // outline.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // The base deactivation, then the outline goes.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    // Stores the suspended flag; the outline hides while suspended.
    void Suspend(MessageType16CLASS& msg, MessageListCLASS& list) override;
    // Shows the outline for a non-zero word, hides it for 0.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;

    RectTrackerCLASS& GetOutline() { return m_rtrkOutline; }
    PointCLASS        GetOutlinePoint() const { return m_ptOutline; }

protected:
    // The outline takes the rectangle's size and place.
    void SetOutline(const RectCLASS& rc);
    void SetOutlineColor(const RgbColorCLASS& rgb) { m_rtrkOutline.SetColor(rgb); }

private:
    void m_ShowOutline(Boolean bShow);

    RectTrackerCLASS m_rtrkOutline;  // the hot area's size, at the origin
    PointCLASS       m_ptOutline;    // the hot area's top-left corner; (0, 0) without one
};
