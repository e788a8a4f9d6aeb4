#pragma once

#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineHotAreaCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/display/RectTrackerCLASS.h"
#include "lib/objectdb/QuorTypes.h"
#include "lib/platform/RectBlockCLASS.h"

class SLViewCLASS;

// A target of an action scene (kind 29): one rectangle block of a hot
// movie, live from the block's start time to its end time at the block's
// rectangle (in view-area coordinates). It has no game data: the block id
// alone decides the cursor over it and what a click does (the gun's shot, a
// clip, a change of the view's movie or of view, an interface layout). The
// application makes it and posts its activation; ownership as for every
// element. Main thread only.
class EngineMovingHotSpotCLASS final : public EngineElementCLASS, public EngineHotAreaCLASS {
public:
    // The number of reaction codes (0 to 28).
    static constexpr ULONG ulREACTIONS = 29;
    // What a click on a block does: the reaction code, whether it acts
    // with anything in hand (else only with the gun), and whether the gun's
    // shot plays first.
    struct BlockReaction {
        ULONG   ulBlockID;
        Boolean bAnyTool;
        Boolean bShot;
        ULONG   ulCode;
    };

    // Copies the block; the outline takes the rectangle's size and is drawn
    // at its top-left corner within the view area.
    EngineMovingHotSpotCLASS(EngineContextCLASS& context, const RectBlockCLASS& block);
    // Asks for the cursor of whatever is now under the mouse.
    ~EngineMovingHotSpotCLASS() override;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_MovingHotSpot; }
    // The base activation, then the draw that shows the outline.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // The base deactivation, then the outline goes.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    // Carries out the block's reaction when the tool in hand allows it.
    void OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    // Rolling in or out asks for the cursor over this hot spot; nothing
    // while an icon is held.
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    // Stores the suspended flag; the outline hides while suspended.
    void Suspend(MessageType16CLASS& msg, MessageListCLASS& list) override;
    // The cursor over the hot spot (shown for a non-zero value, else
    // hidden): the fixed cursor for three blocks, else the gunsight with the
    // default cursor while the gun is in hand.
    void UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list) override;
    // Shows the outline for a non-zero word, hides it for 0.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    // The block's rectangle, in view-area coordinates.
    Boolean GetHotRect(RectCLASS& rc) const override;
    Boolean GetHotSpotBlock(RectBlockCLASS& block) const override;

    const RectBlockCLASS& GetBlock() const { return m_block; }
    RectTrackerCLASS&     GetOutline() { return m_rtrkOutline; }
    PointCLASS            GetOutlinePoint() const { return m_ptOutline; }

    // The click table's row of the block id; null for an id it lacks.
    static const BlockReaction* FindBlockReaction(ULONG ulBlockID);
    // Carries out the reaction code for the hot spot: the view's movie or
    // the view changes, a clip plays over the view, a layout shows. A code
    // above 28 does nothing.
    static void OnShot(EngineMovingHotSpotCLASS& hotSpot, ULONG ulCode, MessageListCLASS& list);
    // Goes to the view (with its view point, location and node) through a
    // Set View action posted into the application's main list, dropping
    // every queued hot-spot block event first. Nothing more when the view
    // is unknown; nothing at all without an application.
    static void Shootout(EngineContextCLASS& context, QuorID idView);
    // The gun cursor (a game-data cursor's id; 0 for none) that a reaction
    // shows at once, kept in the context's interaction state.
    static void   RegGunAsset(const EngineContextCLASS& context, QuorID idCursor);
    static QuorID GetGunAsset(const EngineContextCLASS& context);
    // Ends the playing picture clips; with flag 1 the waiting messages of
    // live play assets are cancelled first and every conversation response
    // drops its stopped clips.
    static void StopPlayAssets(const EngineContextCLASS& context, MessageListCLASS& list, LONG lFlag);
    // Posts the release of every playing picture clip.
    static void RemovePlayingPictures(const EngineContextCLASS& context, MessageListCLASS& list);
    // Switches the view's movies for codes 0, 1 and 2: with the first asset
    // reference enabled (in the context's enable state) code 1 keeps only
    // the third one (state "t") and code 2 only the second (state "d");
    // otherwise every one is switched off, the view state becomes "a" and
    // the answer is TRUE. FALSE without a view or an asset-reference list.
    static Boolean SwitchViewAsset(const EngineContextCLASS& context, SLViewCLASS* pView, ULONG ulCode);
    // The same for codes 4 (as 1) and 5 (as 2), leaving the view state
    // alone when every one is switched off.
    static Boolean SwitchViewAssetNoReset(const EngineContextCLASS& context, SLViewCLASS* pView, ULONG ulCode);

private:
    void m_ShowOutline(Boolean bShow);

    RectBlockCLASS   m_block;
    RectTrackerCLASS m_rtrkOutline;  // the block's size, in red
    PointCLASS       m_ptOutline;    // the block's top-left corner on the screen
};
