#pragma once

#include "engine/kernel/EngineDragItemCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "lib/core/PointCLASS.h"

class PlacedSpriteCLASS;

// The drag item (kind 11): it stands for an icon the player carries. While
// it is live a button release becomes a drop and rolls ask for no cursor.
// A carried idea icon's sprite follows the mouse from the grab point on.
// The icon's click makes it; ownership as for every element. Main thread
// only.
class EngineDragCLASS final : public EngineElementCLASS, public EngineDragItemCLASS {
public:
    // The dragged element is borrowed and must be live here; its serial is
    // kept, so that one deleted during the drag is never read. The grab
    // point is in view coordinates.
    EngineDragCLASS(EngineContextCLASS& context, EngineElementCLASS* pDragged, const PointCLASS& ptGrab)
        : EngineElementCLASS(context), m_pDragged(pDragged), m_ullDraggedSerial(MessageCLASS::SerialOf(pDragged)), m_ptGrab(ptGrab)
    {
    }

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_Drag; }
    // A carried idea icon's sprite goes to the grab point plus the view
    // origin and follows the mouse.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // The idea icon's sprite stops following the mouse.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;

    Boolean IsDragMoved() const override { return m_bMoved; }
    void    SetDragMoved(Boolean bMoved) override { m_bMoved = bMoved; }
    // The dragged element while it lives; null once it was deleted.
    EngineElementCLASS* GetDraggedElement() const override;
    const PointCLASS&   GetGrabPoint() const { return m_ptGrab; }

private:
    // The carried idea icon's sprite; null for other elements.
    PlacedSpriteCLASS* m_IdeaSprite() const;

    EngineElementCLASS* m_pDragged;  // borrowed; read only while its serial lives
    ULLONG              m_ullDraggedSerial;
    PointCLASS          m_ptGrab;
    Boolean             m_bMoved = FALSE;
};
