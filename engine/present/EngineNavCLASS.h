#pragma once

#include "engine/present/EngineOutlinedObjectCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"

class SLHotSpotCLASS;
class SLNavCLASS;

// The live form of a navigation link of the current view (kind 5). A left
// click fires the link's click triggers and moves the player to the link's
// destination view inside the node; while the mouse is over it the hot
// spot's cursor shows; with the rectangle-tracker display on it draws the
// outline of its hot spot. The view makes one per enabled link when it
// activates and releases them when it deactivates; ownership as for every
// element. Main thread only.
class EngineNavCLASS final : public EngineOutlinedObjectCLASS {
public:
    // A link without game data; not used by the engine.
    explicit EngineNavCLASS(EngineContextCLASS& context) : EngineOutlinedObjectCLASS(context) {}
    // Wraps the link (none for null) with its triggers; the outline takes
    // the hot spot's size and place, none without a hot spot.
    EngineNavCLASS(EngineContextCLASS& context, SLNavCLASS* pNav);
    ~EngineNavCLASS() override = default;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_Nav; }
    // Fires the click triggers, then moves to the destination view.
    void OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    // The roll triggers, only while nothing is being dragged.
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    // Shows (non-zero word) or hides the engine cursor of the hot spot's
    // cursor; nothing without hot spot or cursor.
    void UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list) override;
    // The hot spot's rectangle; FALSE without game-data link or hot spot.
    Boolean GetHotRect(RectCLASS& rc) const override;

    // The transition a click on a hot spot with the cursor gives the new
    // view: 1 turn left, 2 turn right, 3 forward (by the navigation cursor
    // table), 0 for any other cursor.
    static ULONG GetTransitionCode(QuorID idCursor);

private:
    // The link's hot spot with one reference; null without one.
    SLHotSpotCLASS* m_HotSpot() const;
};
