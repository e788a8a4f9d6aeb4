#pragma once

#include "engine/kernel/EngineObjectCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/display/RectTrackerCLASS.h"

class SLHotSpotCLASS;
class SLNavCLASS;

// The live form of a navigation link of the current view (kind 5). A left
// click fires the link's click triggers and moves the player to the link's
// destination view inside the node; while the mouse is over it the hot
// spot's cursor shows; with the rectangle-tracker display on it draws the
// outline of its hot spot. The view makes one per enabled link when it
// activates and releases them when it deactivates; ownership as for every
// element. Main thread only.
class EngineNavCLASS final : public EngineObjectCLASS {
public:
    // A link without game data; not used by the engine.
    EngineNavCLASS() = default;
    // Wraps the link (none for null) with its triggers; the outline takes
    // the hot spot's size and place, none without a hot spot.
    explicit EngineNavCLASS(SLNavCLASS* pNav);
    ~EngineNavCLASS() override = default;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_Nav; }
    // Fires the activation triggers, then posts the draw that shows the
    // outline.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // The base deactivation, then the outline goes.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    // Fires the click triggers, then moves to the destination view.
    void OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    // The roll triggers, only while nothing is being dragged.
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    // Stores the suspended flag; the outline hides while suspended.
    void Suspend(MessageType16CLASS& msg, MessageListCLASS& list) override;
    // Shows (non-zero word) or hides the engine cursor of the hot spot's
    // cursor; nothing without hot spot or cursor.
    void UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list) override;
    // Shows the outline for a non-zero word, hides it for 0.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    // The hot spot's rectangle; FALSE without game-data link or hot spot.
    Boolean GetHotRect(RectCLASS& rc) const override;

    // The transition a click on a hot spot with the cursor gives the new
    // view: 1 turn left, 2 turn right, 3 forward (by the navigation cursor
    // table), 0 for any other cursor.
    static ULONG GetTransitionCode(QuorID idCursor);

    RectTrackerCLASS& GetOutline() { return m_rtrkOutline; }
    PointCLASS        GetOutlinePoint() const { return m_ptOutline; }

private:
    // The link's hot spot with one reference; null without one.
    SLHotSpotCLASS* m_HotSpot() const;
    void            m_ShowOutline(Boolean bShow, const PointCLASS& pt);

    RectTrackerCLASS m_rtrkOutline;  // the hot spot's size, at the origin
    PointCLASS       m_ptOutline;    // the hot spot's top-left corner; (0, 0) without one
};
