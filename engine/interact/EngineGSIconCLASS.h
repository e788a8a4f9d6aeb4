#pragma once

#include "engine/app/EngineModules.h"
#include "engine/interact/EngineIconCLASS.h"

class SLActionListCLASS;
class SLTriggerCLASS;

// The hint icon (kind 34): one icon, greyed while no hint is available; a
// click performs the next hint of the hint list, or, while a glow view is
// set, moves the player there. The hint state (registered icon, hint
// trigger, hint list with its cursor, glow view, forced glow) lives in the
// context's interaction state and outlives the icon; without one the hint
// calls change and answer nothing. Update makes the icon. Ownership as for
// every element; main thread only.
class EngineGSIconCLASS final : public EngineIconCLASS {
public:
    using EngineIconCLASS::EngineIconCLASS;

    // The registered evidence icon (class 73) of the id; none when the id
    // names none.
    static void RegIcon(EngineContextCLASS& context, QuorID idIcon);
    // Holds the trigger and action list of the ids and points the cursor at
    // the list, then updates the icon; id 0 drops all three. A missing
    // list drops the cursor and updates nothing.
    static void SetList(EngineContextCLASS& context, QuorID idTrigger, QuorID idActionList, MessageListCLASS& list);
    // 0 ends the glow; 1 forces it; 2 or more forces it with that view to
    // go to; negative values change nothing.
    static void SetGlow(EngineContextCLASS& context, LONG lValue, MessageListCLASS& list);
    // Makes the hint icon when the Gleamsense preference is on and none is
    // live, and greys it exactly while no hint is available.
    static void    Update(EngineContextCLASS& context, MessageListCLASS& list);
    static Boolean IsHintAvailable(EngineContextCLASS& context);
    // Performs the hints from the cursor on, up to and including the first
    // true hint that is no statement; the cursor moves past it.
    static void RunNextHint(EngineContextCLASS& context, MessageListCLASS& list);
    // A Set View to the glow view; nothing without one.
    static void GoToGlowView(EngineContextCLASS& context, MessageListCLASS& list);
    // At a game reset: no list, no glow.
    static void Reset(EngineContextCLASS& context, MessageListCLASS& list);
    // The held hint trigger and action list; null for none. Borrowed until
    // the next SetList.
    static SLTriggerCLASS*    GetTrigger(EngineContextCLASS& context);
    static SLActionListCLASS* GetActionList(EngineContextCLASS& context);
    // The kept state for saving and restoring (ids 0 for none).
    static QuorID GetRegisteredIconId(EngineContextCLASS& context);
    static QuorID GetTriggerId(EngineContextCLASS& context);
    static QuorID GetActionListId(EngineContextCLASS& context);
    static LONG   GetGlowView(EngineContextCLASS& context);
    static void   RestoreGlowView(EngineContextCLASS& context, LONG lView);
    // TRUE: the live icon stops glowing; FALSE: it glows when forced to.
    static void RefreshGlow(EngineContextCLASS& context, Boolean bFlag);
    // The cursor's position in the hint list; -1 for no cursor.
    static LONG GetCursorPosition(EngineContextCLASS& context);

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_GSIcon; }
    void    Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    void    OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    // The roll triggers and the label; the hint icon does not glow under
    // the mouse.
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    // Showing again keeps a glow view's glow and ends a plain forced one.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    // A request to take the grey off passes only while a hint is available.
    void ApplyEffect(MessageType22CLASS& msg, MessageListCLASS& list) override;
    // A finished clip's notice: updates the icon when no hint is true.
    void       OnPlayAssetDone(MessageType23CLASS& msg, MessageListCLASS& list) override;
    FontCLASS& GetFont(FontCLASS& fnt) override;
    void       Place(EngineGraphicsCLASS& graphics, Boolean bShow) override;

private:
    // Whether the layer holds the icon's sprite with an effect on it.
    Boolean m_IsBlended();
};

// What the preferences ask of the hint icon, over the context it is given
// (borrowed; it outlives this). The program makes one beside the
// application. Main thread only.
class EngineGleamsenseIconsCLASS final : public GleamsenseIconsCLASS {
public:
    explicit EngineGleamsenseIconsCLASS(EngineContextCLASS& context) : m_Context(context) {}

    EngineElementCLASS* CreateGleamsenseIcon() override;
    Boolean             HasDimmedItems() override;
    Boolean             IsDimmedItem(EngineElementCLASS& icon) override;
    Boolean             IsGleamsenseAvailable() override;

private:
    EngineContextCLASS& m_Context;
};
