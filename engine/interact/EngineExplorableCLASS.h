#pragma once

#include "engine/present/EngineOutlinedObjectCLASS.h"

class SLExplorableCLASS;

// The live form of an explorable region of the current view (kind 20): its
// triggers answer clicks and the mouse rolling over its hot-spot rectangle,
// its hot spot's cursor (or the tool's) shows over it, and with the
// rectangle-tracker display on it draws a blue outline. The view makes one
// per enabled explorable; ownership as for every element. Main thread only.
class EngineExplorableCLASS final : public EngineOutlinedObjectCLASS {
public:
    // Wraps the explorable (none for null) with its triggers; the outline
    // takes its hot-spot rectangle's size and place.
    EngineExplorableCLASS(EngineContextCLASS& context, SLExplorableCLASS* pExplorable);
    ~EngineExplorableCLASS() override = default;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_Explorable; }
    // The roll triggers, only while no icon is held.
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    // The tool's cursor when the explorable's click triggers react to the
    // item in hand, else its hot spot's cursor or the default one.
    void UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list) override;
    // The hot-spot rectangle; FALSE without game data.
    Boolean GetHotRect(RectCLASS& rc) const override;

private:
    SLExplorableCLASS* m_Explorable() const;
};
