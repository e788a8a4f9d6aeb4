#pragma once

#include "engine/kernel/EngineObjectCLASS.h"

class SLCharViewCLASS;

// The clip a character view plays once when it becomes active (kind 22):
// the first enabled asset of the character view's clip list, in a play
// asset of its own; when the clip ends the hidden dialog box comes back and
// the element leaves. With the click-after flag it then clicks the middle
// of the character's hot region, so that the conversation opens as if the
// player had clicked. It has no triggers of its own. The character view
// makes it; ownership as for every element. Main thread only.
class EngineCharViewClipCLASS final : public EngineObjectCLASS {
public:
    // Wraps the character view (none for null).
    EngineCharViewClipCLASS(EngineContextCLASS& context, SLCharViewCLASS* pCharView, Boolean bClickAfter);
    ~EngineCharViewClipCLASS() override = default;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_CharViewClip; }
    // Starts the clip; without a clip it leaves at once. No activation
    // triggers.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // The click after, when asked for. No deactivation triggers.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    // The clip ended: a hidden dialog box is drawn again, and the element
    // leaves.
    void OnTick(MessageType15CLASS& msg, MessageListCLASS& list) override;

    Boolean IsClickAfter() const { return m_bClickAfter; }

private:
    Boolean m_bClickAfter;
};
