#pragma once

#include "engine/kernel/EngineElementCLASS.h"
#include "engine/present/EngineInterfaceItemViewCLASS.h"

class DlgTextListCLASS;

// Where a clicked scroll-text line goes: the interface screens take its id
// as their selected reply. They install one in the context and keep it
// alive while it is installed. Main thread only.
class ScrollTextReplyCLASS {
public:
    virtual ~ScrollTextReplyCLASS() = default;
    virtual void SetSelectedReply(DWORD dwLineId) = 0;
};

// The engine element (kind 32) that stands for the shared scroll-text list
// while a screen shows it over one of its interface items: its activation
// shows the list, its deactivation empties it, and a click on a line of a
// clickable list selects the line and switches the screen. It wraps no
// game data; the screen that fills the list makes it and posts its
// activation. Ownership as for every element. Main thread only.
class EngineScrollTextCLASS final : public EngineElementCLASS, public EngineScrollTextViewCLASS {
public:
    explicit EngineScrollTextCLASS(EngineContextCLASS& context) : EngineElementCLASS(context) {}
    EngineScrollTextCLASS(EngineContextCLASS& context, QuorID idItem, Boolean bClickable)
        : EngineElementCLASS(context), m_idItem(idItem), m_bClickable(bClickable)
    {
    }
    // A scroll text released while shown takes the list off the screen
    // first.
    ~EngineScrollTextCLASS() override;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_ScrollText; }
    // Activates and asks to be shown.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // Deactivates, takes the list off the screen and empties it.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    // A click on a line of a clickable list: the line becomes the selected
    // reply, and the reply screen's layout is hidden, then the next one
    // shown, each by an engine action. Elsewhere nothing happens.
    void OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    // Puts the list into the scroll-text layer (non-zero word) or takes it
    // out.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;

    QuorID            GetScrollItemId() const override { return m_idItem; }
    DlgTextListCLASS& GetScrollList() override;
    Boolean           IsClickable() const { return m_bClickable; }

    // The screens' taker of the selected reply in the context (borrowed;
    // null: none).
    static void SetReplyTarget(EngineContextCLASS& context, ScrollTextReplyCLASS* pTarget);

private:
    QuorID  m_idItem = 0;
    Boolean m_bClickable = FALSE;
};

// The context's one shared scroll-text list, made empty at its first use
// and destroyed with the context; the screens fill it and the graphics
// draws it.
DlgTextListCLASS* GetScrollTextList(EngineContextCLASS& context);
