#pragma once

#include "engine/interact/EngineIconCLASS.h"

// An evidence icon (kind 18): kit state 0 for the evidence the player
// carries, shown together by the evidence display; kit state 1 for an icon
// that lives in the evidence kit and shows only while the kit is open and
// the display is off. The enable action and "EnableKitIcon" make it;
// ownership as for every element. Main thread only.
class EngineEvidenceIconCLASS final : public EngineIconCLASS {
public:
    EngineEvidenceIconCLASS(EngineContextCLASS& context, SLIconCLASS* pIcon, LONG lKitState)
        : EngineIconCLASS(context, pIcon), m_lKitState(lKitState)
    {
    }

    // The evidence display flag of the context's interaction state (off at
    // start; off and unchanged without one).
    static Boolean IsDisplayed(const EngineContextCLASS& context);
    static void    SetDisplayed(const EngineContextCLASS& context, Boolean bDisplayed);
    // A draw message with the word for every live evidence icon of the kit
    // state.
    static void ShowByKitState(EngineContextCLASS& context, ULONG ulWord, LONG lKitState, MessageListCLASS& list);

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_EvidenceIcon; }
    LONG    GetKitState() const override { return m_lKitState; }
    // The click triggers, then the dialog box closes; a kit icon closes the
    // kit and greys (preference V) or closes the inventory.
    void OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    // A kit icon stays hidden while the evidence is displayed.
    void                 Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    EngineIconRectCLASS* GetGroupIcon() override;
    void                 Place(EngineGraphicsCLASS& graphics, Boolean bShow) override;

private:
    LONG m_lKitState;
};
