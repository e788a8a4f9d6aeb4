#pragma once

#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineScreenAreaCLASS.h"
#include "engine/kernel/EngineToolModeCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "lib/core/RectCLASS.h"

class SLVariableCLASS;

// What the player has in hand: the tool mode (an element of kind 24 while a
// tool is in use; at most one exists) and the context's tool-mode number
// and selected inventory item beside it, which the context keeps for the
// run. The number is set before the tool's element exists and goes back to
// "nothing in hand" when a tool element is deactivated. Beside them the title's "CurrInventory" variable holds the
// selected item's id while a tool is in hand. Main thread only.
class EngineSelInvCLASS : public EngineElementCLASS, public EngineScreenAreaCLASS, public EngineToolModeCLASS {
public:
    // The tool-mode numbers (6 is never used).
    enum ToolMode : LONG {
        Mode_Item = 0,
        Mode_Binoculars = 1,
        Mode_Camera = 2,
        Mode_Flashlight = 3,
        Mode_Gun = 4,
        Mode_NightVision = 5,
        Mode_None = 7,
    };
    // The fixed type numbers every tool element answers; they differ from
    // the mode numbers (night vision is mode 5 but type 4, the gun mode 4
    // but type 7).
    enum ToolType : LONG {
        Type_Item = 0,
        Type_Binoculars = 1,
        Type_Camera = 2,
        Type_Flashlight = 3,
        Type_NightVision = 4,
        Type_Gun = 7,
    };

    // The tool-mode number; Mode_None while nothing is in hand.
    static LONG    GetCurrentToolMode(const EngineContextCLASS& context);
    static void    SetToolMode(const EngineContextCLASS& context, LONG lMode);
    static Boolean IsToolModeSet(const EngineContextCLASS& context)
    {
        return GetCurrentToolMode(context) != Mode_None ? TRUE : FALSE;
    }
    // The inventory item in hand; null for none. Borrowed.
    static SLInventoryCLASS* GetSelectedItem(const EngineContextCLASS& context);
    // Holds the item (counted; null lets go of it) and nothing else.
    static void SetSelectedItem(const EngineContextCLASS& context, SLInventoryCLASS* pItem);
    // Makes the item (null: none) the selected one, taking down the old
    // item's roll-over cursor element (unless it is a standing one) and
    // making one for the new item's through the context's kernel host,
    // when the two cursors differ.
    static void SelectItem(EngineContextCLASS& context, SLInventoryCLASS* pItem, MessageListCLASS& list);
    // The bound "CurrInventory" variable; null when none. Borrowed.
    static SLVariableCLASS* GetInventoryVariable(const EngineContextCLASS& context);
    // Stores the id in the bound variable as a blob value; nothing when no
    // variable is bound.
    static void StoreItemId(const EngineContextCLASS& context, QuorID idItem);
    // The bound variable's value when it holds a blob, else 0.
    static ULONG GetInventoryValue(const EngineContextCLASS& context);

    // The context's live tool element (the first of kind 24); null when
    // none.
    static EngineSelInvCLASS* GetCurrentTool(const EngineContextCLASS& context);

    // Each new tool is the latest one; only the latest one's deactivation
    // clears what is in hand.
    explicit EngineSelInvCLASS(EngineContextCLASS& context);

    LONG GetKind() const override { return Kind_SelInv; }
    // The element's activation, then its own show message.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // The element's deactivation; then, when no newer tool has been made
    // since this one, "CurrInventory" goes to 0 and the mode to none.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    // The hit test's mode number is the tool type.
    LONG         GetToolMode() const override { return GetToolType(); }
    Boolean      GetScreenRect(RectCLASS& rc) const override;
    virtual LONG GetToolType() const = 0;
    RectCLASS    GetRect() const { return m_rcTool; }
    // Whether this tool is the one made last.
    Boolean IsLatestTool() const;
    // The gun's shot: from its start, and with bNoWait FALSE until it ends.
    // Nothing for the other tools.
    virtual void PlayShot(Boolean /*bNoWait*/) {}

protected:
    void SetRect(const RectCLASS& rc) { m_rcTool = rc; }

private:
    RectCLASS m_rcTool;
};
