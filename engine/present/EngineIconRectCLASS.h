#pragma once

#include "engine/kernel/EngineElementCLASS.h"
#include "lib/core/RectCLASS.h"

// The base of the icon elements that stand for a screen rectangle (the
// inventory panel and the icon strips): its rectangle, and the roll-over
// that shows the element it names while the mouse is over the rectangle and
// hides it when the mouse leaves. Owned as any element; main thread only.
class EngineIconRectCLASS : public EngineElementCLASS {
public:
    // With bNoRolloverShow the roll-over neither shows nor hides anything.
    EngineIconRectCLASS(const RectCLASS& rcScreen, Boolean bNoRolloverShow)
        : m_rcScreen(rcScreen), m_bNoRolloverShow(bNoRolloverShow)
    {
    }

    // Nothing while a drag item exists; else the root's roll-over, then,
    // unless bNoRolloverShow is set, a draw message for the roll-over
    // target with the message's direction (1 show, 0 hide) when the mouse
    // really crossed the rectangle's edge.
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    // The screen rectangle; TRUE.
    Boolean GetScreenRect(RectCLASS& rc) const override;
    // The element the roll-over shows and hides; null for none.
    virtual EngineElementCLASS* GetRolloverTarget() = 0;

    Boolean IsNoRolloverShow() const { return m_bNoRolloverShow; }

private:
    RectCLASS m_rcScreen;
    Boolean   m_bNoRolloverShow;
};
