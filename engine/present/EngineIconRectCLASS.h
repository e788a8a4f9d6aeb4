#pragma once

#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineScreenAreaCLASS.h"
#include "lib/core/RectCLASS.h"

// The base of the icon elements that stand for a screen rectangle (the
// inventory panel and the icon strips): its rectangle, and the roll-over
// that shows the element it names while the mouse is over the rectangle and
// hides it when the mouse leaves. Owned as any element; main thread only.
class EngineIconRectCLASS : public EngineElementCLASS, public EngineScreenAreaCLASS {
public:
    // With bNoRolloverShow the roll-over neither shows nor hides anything.
    EngineIconRectCLASS(EngineContextCLASS& context, const RectCLASS& rcScreen, Boolean bNoRolloverShow)
        : EngineElementCLASS(context), m_rcScreen(rcScreen), m_bNoRolloverShow(bNoRolloverShow)
    {
    }

    // Nothing while a drag item exists; else the root's roll-over, then,
    // unless bNoRolloverShow is set, a draw message for the roll-over
    // target with the message's direction (1 show, 0 hide) when the mouse
    // really crossed the rectangle's edge.
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    // Draw messages with the word for every live member (GetMemberKind);
    // when hiding, the member being dragged stays.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    // The screen rectangle; TRUE.
    Boolean GetScreenRect(RectCLASS& rc) const override;
    // The kind of the icons the group holds; lKIND_NONE for none.
    virtual LONG GetMemberKind() const { return lKIND_NONE; }
    // The element the roll-over shows and hides; null for none.
    virtual EngineElementCLASS* GetRolloverTarget() = 0;

    Boolean   IsNoRolloverShow() const { return m_bNoRolloverShow; }
    void      SetNoRolloverShow(Boolean bNoRolloverShow) { m_bNoRolloverShow = bNoRolloverShow; }
    RectCLASS GetRect() const { return m_rcScreen; }
    void      SetRect(const RectCLASS& rc) { m_rcScreen = rc; }
    // Whether the roll took the mouse across the rectangle's edge: out of it
    // (rolling out) or from outside it (rolling in); FALSE while the
    // roll-over shows nothing.
    Boolean HasMouseLeft(const RollMessageCLASS& msg) const;

private:
    RectCLASS m_rcScreen;
    Boolean   m_bNoRolloverShow;
};
