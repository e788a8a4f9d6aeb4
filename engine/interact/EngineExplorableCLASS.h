#pragma once

#include "engine/kernel/EngineObjectCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/display/RectTrackerCLASS.h"

class SLExplorableCLASS;

// The live form of an explorable region of the current view (kind 20): its
// triggers answer clicks and the mouse rolling over its hot-spot rectangle,
// its hot spot's cursor (or the tool's) shows over it, and with the
// rectangle-tracker display on it draws a blue outline. The view makes one
// per enabled explorable; ownership as for every element. Main thread only.
class EngineExplorableCLASS final : public EngineObjectCLASS {
public:
    // Wraps the explorable (none for null) with its triggers; the outline
    // takes its hot-spot rectangle's size and place.
    explicit EngineExplorableCLASS(SLExplorableCLASS* pExplorable);
    ~EngineExplorableCLASS() override = default;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_Explorable; }
    // Fires the activation triggers, then posts the draw that shows the
    // outline.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // The base deactivation, then the outline goes.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    // The roll triggers, only while no icon is held.
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    // Stores the suspended flag; the outline hides while suspended.
    void Suspend(MessageType16CLASS& msg, MessageListCLASS& list) override;
    // The tool's cursor when the explorable's click triggers react to the
    // item in hand, else its hot spot's cursor or the default one.
    void UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list) override;
    // Shows the outline for a non-zero word, hides it for 0.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    // The hot-spot rectangle; FALSE without game data.
    Boolean GetHotRect(RectCLASS& rc) const override;

    RectTrackerCLASS& GetOutline() { return m_rtrkOutline; }
    PointCLASS        GetOutlinePoint() const { return m_ptOutline; }

private:
    SLExplorableCLASS* m_Explorable() const;
    void               m_ShowOutline(Boolean bShow, const PointCLASS& pt);

    RectTrackerCLASS m_rtrkOutline;  // the hot-spot rectangle's size, at the origin
    PointCLASS       m_ptOutline;    // the hot-spot rectangle's top-left corner
};
