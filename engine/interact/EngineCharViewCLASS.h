#pragma once

#include <array>

#include "engine/interact/EngineIdeaTakerCLASS.h"
#include "engine/present/EngineOutlinedObjectCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLStockReplies.h"
#include "lib/core/PointCLASS.h"
#include "lib/persist/tPersistentRef.h"

class SLCharViewCLASS;
class SLConversationCLASS;
class SLEventKindCLASS;

// The live form of a character standing in the current view (kind 6): it
// answers the mouse over its hot-spot rectangle with cursors, clicks that
// open its conversations, the character's reaction clips to the tool in
// hand, idea icons carried over and dropped on it, and the jump to the same
// character in another view of the node. It holds nine reaction clips
// (0-6 from its first conversation, 7 and 8 fixed), taken once on
// activation. The view makes one per enabled character view; ownership as
// for every element. Main thread only.
class EngineCharViewCLASS final : public EngineOutlinedObjectCLASS, public EngineIdeaTakerCLASS {
public:
    // The clip slots, and the clips the tool reactions play.
    static constexpr ULONG ulCLIP_COUNT = 9;
    static constexpr ULONG ulCLIP_ITEM = 4;
    static constexpr ULONG ulCLIP_GUN_POINTED = 5;
    static constexpr ULONG ulCLIP_GUN_SHOT = 7;
    // The script function whose action makes a character a teleport.
    static constexpr const CHAR* pszTELEPORT_FUNCTION = "CharTeleport";

    // Wraps the character view (none for null) with its triggers; the
    // outline takes its hot-spot rectangle's size and place. The view word
    // (set for the character the player arrives at) goes to the clip
    // element made on activation as its click-after flag.
    EngineCharViewCLASS(EngineContextCLASS& context, SLCharViewCLASS* pCharView, ULONG ulViewWord);
    ~EngineCharViewCLASS() override = default;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_CharView; }
    // Fires the activation triggers, posts the draw that shows the outline,
    // takes the clips and, unless a saved position is being rebuilt, posts
    // the character's clip element.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // The base deactivation; an open dialog box closes; the outline goes.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    // The click triggers; then the reaction clip of the tool in hand, or
    // the dialog box of the character's conversations.
    void OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    // A held idea icon glows over a character that can take it; otherwise
    // the roll triggers, and the gun pointed at the character plays clip 5.
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    // The drop triggers; a dropped idea icon starts its conversation.
    void OnDrop(DropMessageCLASS& msg, MessageListCLASS& list) override;
    // The dialog box comes back after a response.
    void OnResponseDone(MessageType14CLASS& msg, MessageListCLASS& list) override;
    // The cursor over the character (the cursor switch, once, with the
    // request's flag), or none.
    void UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list) override;
    // The hot-spot rectangle; FALSE without game data.
    Boolean GetHotRect(RectCLASS& rc) const override;
    Boolean HasIdeaConversation(EngineElementCLASS& ideaIcon) override;
    // The idea icon's conversation plays at once and its history count
    // rises; without one the icon is told the drop was refused.
    void DropIdeaIcon(EngineElementCLASS& ideaIcon, MessageListCLASS& list) override;

    // Clip 0-8 (borrowed); null when empty and for 9 or more.
    SLAssetRefCLASS* GetClip(ULONG ulIndex) const;
    // Whether the clips were taken from the first conversation.
    Boolean HasClips() const { return m_bClips; }
    // For this view's own character view the clips flag; for another one
    // whether its first conversation is a source of clips.
    Boolean HasClips(const SLCharViewCLASS* pCharView) const;
    // Takes the clips from the character view; the one rule it shares with
    // the game data's stock replies.
    void             LoadClips(const SLCharViewCLASS* pCharView);
    SLCharViewCLASS* GetCharView() const;
    ULONG            GetViewWord() const { return m_ulViewWord; }

    // The character view under the point whose character has another
    // enabled character view in the target view of this character's
    // teleport action, and that one can be talked to; null otherwise. With
    // a reference for the caller.
    SLCharViewCLASS* GetTeleportTarget(const PointCLASS& pt);

    // Whether one of the character view's conversations is enabled.
    static Boolean HasEnabledConversation(const EngineContextCLASS& context, const SLCharViewCLASS* pCharView);
    // Opens the dialog box of the character view: the box of its
    // conversation list when that is open already, else a new one (the
    // open one of another list is closed first). Answers the box, null when
    // the character view has no conversation list.
    static EngineElementCLASS* DisplayDialogBox(EngineElementCLASS& charView, MessageListCLASS& list);
    // Whether the character view has an idea map for the idea icon's id,
    // for any idea icon with 0.
    static Boolean HasIdeaMap(const SLCharViewCLASS* pCharView, QuorID idIdeaIcon);
    // The conversation of the first idea map for the idea icon (an element
    // of kind 12 with game data), with a reference for the caller; null
    // when none.
    static SLConversationCLASS* FindIdeaConversation(const SLCharViewCLASS*    pCharView,
                                                     const EngineElementCLASS& ideaIcon);
    // The live character view whose conversation list is the object's game
    // data; null when none.
    static EngineElementCLASS* FindOfConversationList(const EngineContextCLASS& context, const EngineElementCLASS& object);

    // The character teleport: the point from the firing event's two
    // parameters; the target as FindTeleportTarget finds it; the jump as
    // TeleportTo makes it. Nothing without the action's trigger.
    static void Teleport(EngineContextCLASS& context, const SLEventKindCLASS& horizontal,
                         const SLEventKindCLASS& vertical, QuorID idNode, QuorID idLocation, QuorID idViewPoint,
                         QuorID idView, MessageListCLASS& list, SLActionCLASS& action);
    // The enabled character view of the view with the character of the
    // live character view under the point; null when none. With a
    // reference for the caller.
    static SLCharViewCLASS* FindTeleportTarget(const EngineContextCLASS& context, const PointCLASS& pt, QuorID idView);
    // Within the current node only: replaces the place levels whose game
    // data differ (view, view point and location removed in that order,
    // then the new location, view point and view added), the new view
    // arriving at the target. Nothing when a place is missing or the node
    // is another.
    static void TeleportTo(EngineContextCLASS& context, const SLCharViewCLASS& target, QuorID idNode, QuorID idLocation, QuorID idViewPoint,
                           QuorID idView, MessageListCLASS& list);

private:
    // The clip slots as the stock-reply rule fills them.
    class ClipSlotsCLASS final : public SLStockRepliesINTF {
    public:
        explicit ClipSlotsCLASS(EngineCharViewCLASS* pView) : m_pView(pView) {}
        void    SetHasStockReplies(Boolean bHas) override;
        void    SetReplySlot(ULONG ulSlot, SLAssetRefCLASS* pAssetRef) override;
        Boolean HasReplies() const { return m_bHas; }

    private:
        EngineCharViewCLASS* m_pView;  // null: only the flag is kept
        Boolean              m_bHas = FALSE;
    };

    // Whether the character can be talked to: an enabled conversation or
    // an idea map.
    Boolean m_CanTalk(const SLCharViewCLASS* pCharView) const;

    std::array<tPersistentRef<SLAssetRefCLASS>, ulCLIP_COUNT> m_arrClips;
    Boolean                                                   m_bClips = FALSE;
    RectTrackerCLASS                                          m_rtrkOutline;  // the hot-spot rectangle's size, at the origin
    PointCLASS                                                m_ptOutline;    // the hot-spot rectangle's top-left corner
    ULONG                                                     m_ulViewWord;
};
