/*
 * Turns a click on a timed rectangle of an action scene into a scripted reaction. OnClick looks
 * the block id up in one table for a reaction code and a tool rule, and OnShot uses that code as
 * the index of a second table, whose row it works through in fixed steps. Views, clips, layouts
 * and jumps are posted as messages, some to the caller's list and some to the application's main
 * list, while enable records, the view state and the gun cursor change at once. The gun cursor id,
 * the enable state and the view state are reached through the context, so they outlive a single
 * hot spot.
 */
#include "engine/interact/EngineMovingHotSpotCLASS.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineQueries.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/interact/EngineInteractIDs.h"
#include "engine/interact/EngineInteractionStateCLASS.h"
#include "engine/interact/EngineResponseAssetsCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineRandom.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineCursorCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLLayoutConstants.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

using BlockReaction = EngineMovingHotSpotCLASS::BlockReaction;

// Which block ids react to a click, and how.
constexpr BlockReaction aBLOCK_REACTIONS[] = {
    {100, FALSE, TRUE, 27},
    {101, FALSE, FALSE, 1},
    {103, FALSE, FALSE, 1},
    {102, FALSE, FALSE, 2},
    {104, FALSE, FALSE, 2},
    {111, FALSE, FALSE, 4},
    {113, FALSE, FALSE, 4},
    {121, FALSE, FALSE, 4},
    {131, FALSE, FALSE, 4},
    {141, FALSE, FALSE, 4},
    {112, FALSE, FALSE, 5},
    {114, FALSE, FALSE, 5},
    {122, FALSE, FALSE, 5},
    {132, FALSE, FALSE, 5},
    {142, FALSE, FALSE, 5},
    {201, FALSE, FALSE, 9},
    {211, FALSE, FALSE, 10},
    {221, FALSE, FALSE, 6},
    {222, FALSE, FALSE, 7},
    {223, FALSE, FALSE, 8},
    {401, FALSE, FALSE, 11},
    {411, FALSE, FALSE, 12},
    {421, FALSE, FALSE, 13},
    {431, FALSE, FALSE, 14},
    {432, FALSE, FALSE, 15},
    {433, FALSE, TRUE, 16},
    {434, FALSE, FALSE, 23},
    {441, TRUE, FALSE, 18},
    {442, FALSE, FALSE, 19},
    {451, TRUE, FALSE, 20},
    {461, FALSE, TRUE, 21},
    {462, FALSE, FALSE, 24},
    {463, TRUE, FALSE, 25},
    {470, FALSE, TRUE, 26},
    {500, FALSE, TRUE, 27},
    {600, FALSE, TRUE, 28},
    {666, FALSE, TRUE, 3},
};

// The blocks over which the fixed cursor shows, whatever is in hand.
constexpr ULONG aulFIXED_CURSOR_BLOCKS[] = {441, 451, 463};

// What a reaction does besides its clip.
enum class Extra {
    None,
    ClearPlayAssets,  // every play asset goes
    ClearAndLayout,   // every play asset goes, then one of five layouts shows
    End,              // nothing more
    RemovePictures,   // the playing picture clips go; nothing more
    CurtainLayout,    // clips stopped, letterbox black, all suspended, one of two layouts; nothing more
    Curtain,          // clips stopped, letterbox black, all suspended
};

// Whether the view is made again: as the movie switch left it, or set.
enum class Recreate { Keep,
                      Yes,
                      No };

// The follow-up that keeps what the movie switch chose.
constexpr LONG lKEEP_FOLLOW_UP = -1;

// One reaction as data. OnShot reads the state letter first, then the extra, then the view and
// follow-up choices, the gun cursor and last the clip. End, RemovePictures and CurtainLayout leave
// OnShot at the extra, so the fields after it have no effect in their rows.
struct ShotRow {
    CHAR     chState;  // the view-state letter; 0 leaves it
    Extra    eExtra;
    QuorID   idAsset;  // the clip; 0 for none
    Recreate eRecreate;
    LONG     lFollowUp;   // the view gone to afterwards; 0 none
    Boolean  bGunCursor;  // the gun cursor shows at once
};

// The position of a row is its reaction code, so a row put in the middle would shift every code
// after it, and the codes in the block table would have to follow. A row too many doesn't compile,
// but a row too few does: the array then ends in a row of zeros. For example, block 431 gives code
// 14, which sets state 'r', plays clip 44483, doesn't remake the view and goes on to view 44283.
constexpr std::array<ShotRow, EngineMovingHotSpotCLASS::ulREACTIONS> aSHOT_ROWS = {{
    {0, Extra::None, 21672, Recreate::No, lKEEP_FOLLOW_UP, TRUE},    // 0
    {0, Extra::None, 21664, Recreate::Keep, lKEEP_FOLLOW_UP, TRUE},  // 1
    {0, Extra::None, 21662, Recreate::Keep, lKEEP_FOLLOW_UP, TRUE},  // 2
    {'m', Extra::ClearAndLayout, 0, Recreate::Yes, 0, TRUE},         // 3
    {0, Extra::None, 21718, Recreate::Keep, lKEEP_FOLLOW_UP, TRUE},  // 4
    {0, Extra::None, 21716, Recreate::Keep, lKEEP_FOLLOW_UP, TRUE},  // 5
    {0, Extra::None, 21230, Recreate::No, 0, TRUE},                  // 6
    {0, Extra::None, 21232, Recreate::No, 0, TRUE},                  // 7
    {0, Extra::None, 21234, Recreate::No, 0, TRUE},                  // 8
    {'r', Extra::None, 28456, Recreate::Yes, 0, TRUE},               // 9
    {'r', Extra::None, 21238, Recreate::No, 5501, TRUE},             // 10
    {'r', Extra::None, 21812, Recreate::Yes, 0, TRUE},               // 11
    {'r', Extra::None, 21818, Recreate::Yes, 0, TRUE},               // 12
    {'r', Extra::None, 21808, Recreate::Yes, 0, TRUE},               // 13
    {'r', Extra::None, 44483, Recreate::No, 44283, TRUE},            // 14
    {'r', Extra::None, 49014, Recreate::No, 14519, TRUE},            // 15
    {'z', Extra::ClearPlayAssets, 80090, Recreate::No, 0, FALSE},    // 16
    {'z', Extra::ClearPlayAssets, 49013, Recreate::No, 0, FALSE},    // 17
    {'z', Extra::None, 21782, Recreate::No, 0, FALSE},               // 18
    {'r', Extra::None, 21784, Recreate::No, 0, TRUE},                // 19
    {'t', Extra::End, 0, Recreate::No, 0, FALSE},                    // 20
    {0, Extra::None, 80090, Recreate::No, 0, FALSE},                 // 21
    {0, Extra::None, 23434, Recreate::No, 0, FALSE},                 // 22
    {'w', Extra::None, 49022, Recreate::No, 49374, TRUE},            // 23
    {'d', Extra::None, 49022, Recreate::No, 49374, TRUE},            // 24
    {0, Extra::None, 23430, Recreate::No, 0, FALSE},                 // 25
    {'b', Extra::RemovePictures, 0, Recreate::No, 0, FALSE},         // 26
    {'S', Extra::CurtainLayout, 0, Recreate::No, 0, FALSE},          // 27
    {0, Extra::Curtain, 19656, Recreate::No, 0, FALSE},              // 28
}};

EngineGraphicsCLASS* Graphics(const EngineContextCLASS& context)
{
    return context.Graphics();
}

// The application's main message list; null without an application.
EngineMessagesCLASS* MainMessages(const EngineContextCLASS& context)
{
    // The controller serves here as the message list that outlives the current call; callers use
    // it where they have no list of their own or want the message kept apart from theirs.
    SLEngineAppCLASS* pApp = context.App();
    return pApp != nullptr ? pApp->EngineController() : nullptr;
}

// The media a play asset plays when it is a movie with a picture; null
// otherwise.
MediaCLASS* PictureMovie(EngineElementCLASS* pElement)
{
    auto*                pPlayAsset = dynamic_cast<EnginePlayAssetCLASS*>(pElement);
    EngineAssetRefCLASS* pRef = pPlayAsset != nullptr ? pPlayAsset->GetEngineAssetRef() : nullptr;
    MediaCLASS*          pMedia = pRef != nullptr ? pRef->GetMedia() : nullptr;
    // A non-null media implies a non-null reference, so pRef can be used after the first test
    // without one of its own. A movie with an empty rectangle has no picture and is left out.
    if (pMedia == nullptr || pRef->GetMediaType() != EngineAssetRefCLASS::Media_Movie || pMedia->GetRect().IsEmpty())
        return nullptr;
    return pMedia;
}

// Posts a new play asset of the asset reference for the owner (not
// looping, skippable, unplaced); nothing when the reference is unknown.
void PostClip(EngineElementCLASS& owner, QuorID idAsset, MessageListCLASS& list)
{
    tPersistentRef<SLAssetRefCLASS> ref(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idAsset));
    if (ref.m_pObject != nullptr)
        list.PostObjectMessage(new EnginePlayAssetCLASS(owner.Context(), &owner, ref.m_pObject, FALSE, TRUE, nullptr));
}

// Posts a new engine action that displays one layout of the table, drawn
// at random.
template <std::size_t N>
void PostRandomLayout(EngineContextCLASS& context, const QuorID (&aidLayouts)[N], MessageListCLASS& list)
{
    // N comes from the table itself, so the range follows its length: five layouts give the bounds
    // 0 and 4. An id added to a table is drawn without a change here.
    const LONG lIndex = qfEngineRandom(0, static_cast<LONG>(N) - 1);
    EngineActionCLASS::PostInterface(context, aidLayouts[lIndex], EngineActionCLASS::InterfaceOp_Display, list);
}

// Stops the clips, fades the letterbox to black and keeps it so, and
// suspends everything.
void DrawCurtain(EngineContextCLASS& context, MessageListCLASS& list)
{
    // The stop comes before the caller posts its layout or clip, so that the scan of the waiting
    // messages, which flag 1 asks for, sees only what was in the list already.
    EngineMovingHotSpotCLASS::StopPlayAssets(context, list, 1);
    if (EngineGraphicsCLASS* pGraphics = Graphics(context))
        pGraphics->FadeLetterBox(RgbColorCLASS(RgbColorCLASS::Rgb_Black), TRUE);
    context.KernelHost().SuspendAll(TRUE, list);
}

// Shows the registered gun cursor at once, then puts the whole screen into
// the window.
void ShowGunCursorNow(const EngineContextCLASS& context, MessageListCLASS& list)
{
    const QuorID           idCursor = EngineMovingHotSpotCLASS::GetGunAsset(context);
    EngineControllerCLASS* pController = context.Controller();
    // Id 0 would name the default cursor: a gun cursor never registered is
    // skipped.
    EngineElementCLASS* pCursor = idCursor != 0 && pController != nullptr ? pController->FindCursor(idCursor) : nullptr;
    if (auto* pEngineCursor = dynamic_cast<EngineCursorCLASS*>(pCursor)) {
        pEngineCursor->GetSprite().SetFlagWord(TRUE);
        // The draw message is built and handed over directly instead of being posted. A posted one
        // would wait for its delivery, and RenderScreen below would put out a screen without the
        // cursor.
        MessageType11CLASS draw(1, pEngineCursor);
        pEngineCursor->Draw(draw, list);
    }
    if (EngineGraphicsCLASS* pGraphics = Graphics(context))
        pGraphics->RenderScreen();
}

// The ids of the view's asset references in list order; FALSE without a
// view or a list.
Boolean ViewAssetIds(SLViewCLASS* pView, std::vector<QuorID>& ids)
{
    if (pView == nullptr)
        return FALSE;
    // The ids are copied out, so the caller can walk them by position after this reference to the
    // list has gone. An empty list still answers TRUE, with no ids.
    tPersistentRef<SLAssetRefListCLASS> refs(pView->GetAssetRefList());
    if (refs.m_pObject == nullptr)
        return FALSE;
    CQuorPartRef& part = refs->GetStashList().GetPartRef();
    for (LONG i = 0; i < part.getListCount(); ++i)
        ids.push_back(part.getIDAt(i));
    return TRUE;
}

// The movie switch of both forms: the code that keeps the third reference
// (state "t"), the one that keeps the second (state "d"); bReset sets the
// state "a" when every reference is switched off. A reference without an
// enable record counts as enabled and is left as it is.
Boolean SwitchViewMovies(const EngineContextCLASS& context, SLViewCLASS* pView, ULONG ulCode, ULONG ulKeepThird,
                         ULONG ulKeepSecond, Boolean bReset)
{
    std::vector<QuorID> ids;
    if (!ViewAssetIds(pView, ids))
        return FALSE;
    VarEnAssocCLASS* pState = context.ActionServices().GetEnableState();
    // Without an enable state everything counts as enabled. The view state can then still change
    // below, but no record is touched.
    const auto       isEnabled = [pState](QuorID id) {
        return pState == nullptr || pState->IsEnabled(VarEnAssocCLASS::Index_AssetRef, id);
    };
    const std::size_t n = ids.size();
    // The value n stands for no reference at all: no index in the loop below equals it, so each
    // record found is switched off.
    std::size_t       chosen = n;
    // The first reference is tested before the loop changes its record. It tells whether the view
    // still shows its starting movie; once it is off, the next call with the same code finds it
    // disabled and switches everything off.
    if (n > 0 && isEnabled(ids.front())) {
        if (ulCode == ulKeepThird) {
            chosen = 2;
            EngineViewCLASS::SetViewState(context, 't');
        } else if (ulCode == ulKeepSecond) {
            chosen = 1;
            EngineViewCLASS::SetViewState(context, 'd');
        }
    }
    if (pState != nullptr) {
        // With ids A, B and C, A enabled and the code that keeps the third, chosen is 2: A and B
        // go off, C goes on and the answer is FALSE. The same call again finds A off, leaves
        // chosen at 3, switches all three off and answers TRUE.
        for (std::size_t i = 0; i < n; ++i) {
            if (EnableRecordCLASS* pRecord = pState->Lookup(VarEnAssocCLASS::Index_AssetRef, ids[i]))
                pRecord->SetEnabled(i == chosen ? TRUE : FALSE);
        }
    }
    // A list shorter than the position chosen leaves every one off too.
    if (chosen < n)
        return FALSE;
    // This can replace a state set above: a list of two ids with the code that keeps the third
    // sets 't', finds no position 2 and ends in 'a'.
    if (bReset)
        EngineViewCLASS::SetViewState(context, 'a');
    return TRUE;
}

}  // namespace

EngineMovingHotSpotCLASS::EngineMovingHotSpotCLASS(EngineContextCLASS& context, const RectBlockCLASS& block)
    : EngineElementCLASS(context), m_block(block)
{
    // The block keeps view-area coordinates, which GetHotRect hands out unchanged; only the
    // outline's point is moved by the view inset. A block at (40, 30) with an inset of (10, 20)
    // would be outlined at (50, 50).
    const RectCLASS rc = m_block.GetRect();
    (void)m_rtrkOutline.SetRect(rc);
    m_rtrkOutline.SetColor(RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    m_ptOutline = PointCLASS(rc.Left() + rcVIEW_INSET.Left(), rc.Top() + rcVIEW_INSET.Top());
}

EngineMovingHotSpotCLASS::~EngineMovingHotSpotCLASS()
{
    EngineMessagesCLASS* pMessages = MainMessages(Context());
    if (pMessages == nullptr)
        return;
    // A destructor is given no message list, so the request goes through a local one into the main
    // list. Its target is null because this object will be gone when the message is handled.
    MessageListCLASS posts;
    posts.PostType17Message(1, PointCLASS(0, 0), nullptr);
    pMessages->AppendMessages(posts);
}

void EngineMovingHotSpotCLASS::RegGunAsset(const EngineContextCLASS& context, QuorID idCursor)
{
    if (EngineInteractionStateCLASS* pState = context.Interaction())
        pState->idGunCursor = idCursor;
}

QuorID EngineMovingHotSpotCLASS::GetGunAsset(const EngineContextCLASS& context)
{
    const EngineInteractionStateCLASS* pState = context.Interaction();
    return pState != nullptr ? pState->idGunCursor : 0;
}

void EngineMovingHotSpotCLASS::m_ShowOutline(Boolean bShow)
{
    if (EngineGraphicsCLASS* pGraphics = Graphics(Context()))
        pGraphics->ShowOutline(&m_rtrkOutline, bShow, m_ptOutline);
}

void EngineMovingHotSpotCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Activate(msg, list);
    // The outline is not drawn here: the message comes back to Draw with the word 1 when the list
    // is worked through, after the base activation.
    list.PostType11Message(1, this);
}

void EngineMovingHotSpotCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Deactivate(msg, list);
    m_ShowOutline(FALSE);
}

void EngineMovingHotSpotCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& /*list*/)
{
    m_ShowOutline(msg.GetWord() != 0 ? TRUE : FALSE);
}

void EngineMovingHotSpotCLASS::Suspend(MessageType16CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Suspend(msg, list);
    // The sense is the reverse of Draw's: word 0 ends the suspension and shows the outline, and
    // any other word hides it.
    m_ShowOutline(msg.GetWord() == 0 ? TRUE : FALSE);
}

void EngineMovingHotSpotCLASS::OnRollover(RollMessageCLASS& msg, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Context().Controller();
    if (pController != nullptr && pController->GetFirstOfKind(Kind_Drag) != nullptr)
        return;
    // The value posted here is what UpdateCursor later reads as show or hide, 1 on the way in and
    // 0 on the way out.
    list.PostType17Message(msg.IsInto() ? 1 : 0, msg.GetPoint(), this);
}

void EngineMovingHotSpotCLASS::UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = Context().Controller();
    if (pController == nullptr)
        return;
    const Boolean bShow = msg.GetValue() != 0 ? TRUE : FALSE;
    // These blocks are tested before the tool, so their cursor doesn't depend on what is in hand.
    // Their reactions likewise work with any tool.
    if (std::ranges::find(aulFIXED_CURSOR_BLOCKS, m_block.GetBlockID()) != std::end(aulFIXED_CURSOR_BLOCKS)) {
        tPersistentRef<SLCursorCLASS> cursor(FindSLObject<SLCursorCLASS>(kSLCursorClass, idHOTSPOT_FIXED_CURSOR));
        // When the fixed cursor is not in the game data, id 0 is passed, which names the default
        // cursor.
        pController->ShowCursorObject(bShow, cursor.m_pObject != nullptr ? idHOTSPOT_FIXED_CURSOR : 0, list);
        return;
    }
    // With another tool, or none, the hot spot leaves the cursor as it is.
    if (EngineSelInvCLASS::GetCurrentToolMode(Context()) != EngineSelInvCLASS::Mode_Gun)
        return;
    if (EngineGraphicsCLASS* pGraphics = Graphics(Context()))
        pGraphics->SetGunsight(TRUE);
    pController->ShowCursorObject(bShow, 0, list);
}

Boolean EngineMovingHotSpotCLASS::GetHotRect(RectCLASS& rc) const
{
    rc = m_block.GetRect();
    return TRUE;
}

Boolean EngineMovingHotSpotCLASS::GetHotSpotBlock(RectBlockCLASS& block) const
{
    block = m_block;
    return TRUE;
}

const EngineMovingHotSpotCLASS::BlockReaction* EngineMovingHotSpotCLASS::FindBlockReaction(ULONG ulBlockID)
{
    // The table is not in id order (103 stands before 102), so the search has to be linear. The
    // pointer returned refers to a constant table and stays valid for the whole run.
    const auto* pRow = std::ranges::find(aBLOCK_REACTIONS, ulBlockID, &BlockReaction::ulBlockID);
    return pRow != std::end(aBLOCK_REACTIONS) ? pRow : nullptr;
}

void EngineMovingHotSpotCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::OnClick(msg, list);
    EngineSelInvCLASS*   pTool = EngineSelInvCLASS::GetCurrentTool(Context());
    // An empty hand is allowed and gives type 0. Block 441 reacts to it, because its row accepts
    // any tool; block 101 asks for the gun.
    const LONG           lToolType = pTool != nullptr ? pTool->GetToolType() : 0;
    const BlockReaction* pRow = FindBlockReaction(m_block.GetBlockID());
    if (pRow == nullptr || (!pRow->bAnyTool && lToolType != EngineSelInvCLASS::Type_Gun))
        return;
    // A row may call for the shot and accept any tool at once, so the tool is tested again before
    // it is used.
    if (pRow->bShot && pTool != nullptr)
        pTool->PlayShot(TRUE);
    OnShot(*this, pRow->ulCode, list);
}

void EngineMovingHotSpotCLASS::OnShot(EngineMovingHotSpotCLASS& hotSpot, ULONG ulCode, MessageListCLASS& list)
{
    // The code indexes the table directly, and this is its only range check. OnShot is public, so
    // a code need not come from the block table.
    if (ulCode >= ulREACTIONS)
        return;
    const ShotRow&         row = aSHOT_ROWS[ulCode];
    EngineContextCLASS&    context = hotSpot.Context();
    EngineControllerCLASS* pController = context.Controller();

    // 1-2. The current view and its game data, either of which may be
    // missing.
    Boolean                     bRecreate = TRUE;
    // These defaults matter for the rows that keep them. When no switch answers TRUE, the view is
    // made again and nothing follows; codes 1, 2, 4 and 5 rely on that to bring the view back with
    // its newly chosen movie.
    LONG                        lFollowUp = 0;
    EngineElementCLASS*         pView = pController != nullptr ? pController->GetFirstOfKind(Kind_View) : nullptr;
    tPersistentRef<SLViewCLASS> view(pView != nullptr ? dynamic_cast<SLViewCLASS*>(pView->GetGameData()) : nullptr);
    // The game data is needed again in step 8, after the release of the view that supplied it has
    // been posted, so a reference is taken on it here.
    if (view.m_pObject != nullptr)
        view->addRef();

    // 3. The switch of the view's movies.
    Boolean bFollowUpClip = FALSE;
    // TRUE means that no movie of the view is left on, so remaking the view would serve nothing
    // and the scene moves on instead. For code 1 the first hit normally answers FALSE and remakes
    // the view with the third movie; a further hit answers TRUE and leads to the switch view. Code
    // 0 matches neither kept position, so it answers TRUE whenever the view has a list.
    if (ulCode <= 2 && SwitchViewAsset(context, view.m_pObject, ulCode)) {
        bRecreate = FALSE;
        lFollowUp = static_cast<LONG>(idHOTSPOT_SWITCH_VIEW);
    } else if ((ulCode == 4 || ulCode == 5) && SwitchViewAssetNoReset(context, view.m_pObject, ulCode)) {
        // Codes 4 and 5 end in a clip instead of a change of view. The follow-up id stays 0, and
        // the flag alone selects the clip in step 9.
        bRecreate = FALSE;
        bFollowUpClip = TRUE;
    }

    // 4. The current view goes.
    if (pView != nullptr) {
        // This happens before the row is looked at, so the view goes even for the rows that return
        // early below.
        EngineMessagesCLASS* pMessages = MainMessages(context);
        if (pMessages == nullptr) {
            list.PostType1Message(pView);
        } else {
            MessageListCLASS posts;
            posts.PostType1Message(pView);
            pMessages->AppendMessages(posts);
        }
    }

    // 5. The reaction's own row.
    if (row.chState != 0)
        EngineViewCLASS::SetViewState(context, row.chState);
    // The cases that return skip steps 6 to 9, including anything the movie switch chose; those
    // that break go on with the cursor, clip, view and follow-up.
    switch (row.eExtra) {
    case Extra::None:
        break;
    case Extra::ClearPlayAssets:
    case Extra::ClearAndLayout:
        if (pController != nullptr)
            qfClearList(*pController, Kind_PlayAsset, list);
        if (row.eExtra == Extra::ClearAndLayout)
            PostRandomLayout(context, aidHOTSPOT_LAYOUTS_3, list);
        break;
    case Extra::End:
        return;
    case Extra::RemovePictures:
        RemovePlayingPictures(context, list);
        return;
    case Extra::CurtainLayout:
        // The layout is posted after the curtain, so neither the scan for waiting messages nor the
        // suspension comes after it.
        DrawCurtain(context, list);
        PostRandomLayout(context, aidHOTSPOT_LAYOUTS_27, list);
        return;
    case Extra::Curtain:
        DrawCurtain(context, list);
        break;
    }
    // The row has the last word unless it says Keep. For code 0 the switch may have failed and
    // left the view to be remade, but its row says No and the view stays away.
    if (row.eRecreate != Recreate::Keep)
        bRecreate = row.eRecreate == Recreate::Yes ? TRUE : FALSE;
    // The keep value is -1 because 0 already means that no view follows. A row with any other
    // value also cancels the clip follow-up, so the two can't both be pending.
    if (row.lFollowUp != lKEEP_FOLLOW_UP) {
        lFollowUp = row.lFollowUp;
        bFollowUpClip = FALSE;
    }

    // 6. The gun cursor.
    if (row.bGunCursor)
        ShowGunCursorNow(context, list);

    // 7. The clip. A missing one still lets the view come back and the
    // follow-up run: the current view is already gone.
    if (row.idAsset != 0)
        PostClip(hotSpot, row.idAsset, list);

    // 8. The same view again.
    if (bRecreate && view.m_pObject != nullptr)
        list.PostObjectMessage(new EngineViewCLASS(context, view.m_pObject, 0, RectCLASS(), PointCLASS(0, 0)));

    // 9. The follow-up.
    if (bFollowUpClip)
        PostClip(hotSpot, idHOTSPOT_SWITCH_CLIP, list);
    else if (lFollowUp != 0)
        Shootout(context, static_cast<QuorID>(lFollowUp));
}

Boolean EngineMovingHotSpotCLASS::SwitchViewAsset(const EngineContextCLASS& context, SLViewCLASS* pView, ULONG ulCode)
{
    // Code 0 is neither 1 nor 2, so through this form it switches every recorded reference off
    // whatever the first one's state.
    return SwitchViewMovies(context, pView, ulCode, 1, 2, TRUE);
}

Boolean EngineMovingHotSpotCLASS::SwitchViewAssetNoReset(const EngineContextCLASS& context, SLViewCLASS* pView,
                                                         ULONG ulCode)
{
    return SwitchViewMovies(context, pView, ulCode, 4, 5, FALSE);
}

void EngineMovingHotSpotCLASS::Shootout(EngineContextCLASS& context, QuorID idView)
{
    SLEngineAppCLASS*    pApp = context.App();
    EngineMessagesCLASS* pMessages = MainMessages(context);
    if (pApp == nullptr || pMessages == nullptr)
        return;
    // The queued requests go before the view is looked up, so they are dropped even when the id
    // turns out to be unknown. Requests left in the queue would belong to the scene being left.
    pApp->CancelHotSpotRequests(nullptr);
    tPersistentRef<SLViewCLASS> view(FindSLObject<SLViewCLASS>(kSLViewClass, idView));
    SLGameDataCLASS*            pGameData = SLGameDataCLASS::GetCurrent();
    if (view.m_pObject == nullptr || pGameData == nullptr)
        return;
    // Each owner is looked up from the one before it: view, view point, location, node. A link not
    // found is passed on as null and ends up as id 0 in the action; it doesn't stop the jump.
    tPersistentRef<SLViewPointCLASS> viewPoint(pGameData->FindOwner(view.m_pObject));
    tPersistentRef<SLLocationCLASS>  location(pGameData->FindOwner(viewPoint.m_pObject));
    tPersistentRef<SLNodeCLASS>      node(pGameData->FindOwner(location.m_pObject));
    tPersistentRef<SLActionCLASS>    action(SLActionCLASS::Create());
    if (action.m_pObject == nullptr)
        return;
    const auto idOf = [](const CQuorPersist* pObject) { return pObject != nullptr ? pObject->getID() : QuorID(0); };
    action->SetActionType(SLActionCLASS::ActionType_SetView);
    action->SetViewId(idView);
    action->SetViewPointId(idOf(viewPoint.m_pObject));
    action->SetLocationId(idOf(location.m_pObject));
    action->SetNodeId(idOf(node.m_pObject));
    auto* pAction = new EngineActionCLASS(context);
    pAction->SetAction(action.m_pObject);
    // The action goes to the main list, since this method takes none from its caller. The jump
    // therefore happens when that list is handled, not before the method returns.
    MessageListCLASS posts;
    posts.PostObjectMessage(pAction);
    pMessages->AppendMessages(posts);
}

void EngineMovingHotSpotCLASS::StopPlayAssets(const EngineContextCLASS& context, MessageListCLASS& list, LONG lFlag)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    if (lFlag == 1) {
        // Messages are only marked as discarded, never taken out, so the count and the positions
        // stay valid during the walk.
        for (ULONG i = 0; i < list.GetCount(); ++i) {
            MessageCLASS*       pMessage = list.PeekAt(i);
            EngineElementCLASS* pTarget = pMessage != nullptr ? pMessage->GetLiveTarget(context) : nullptr;
            // Only targets the controller holds: another may be gone, and a
            // play asset whose activation waits would be lost with it.
            if (pTarget != nullptr && !pMessage->IsDiscarded() && pController->Contains(pTarget) &&
                pTarget->GetKind() == Kind_PlayAsset)
                pMessage->SetDiscarded(TRUE);
        }
        // The responses come after the cancelling and before the movies are finished below. This
        // part, like the cancelling, is left out for any flag other than 1.
        EngineControllerCLASS::ElementList responses(pController->GetList(Kind_Response));
        qfEach(responses, [&list](EngineElementCLASS* pResponse) {
            if (auto* pAssets = dynamic_cast<EngineResponseAssetsCLASS*>(pResponse))
                pAssets->DropStoppedAssets(list);
            return FALSE;
        });
    }
    EngineControllerCLASS::ElementList playAssets(pController->GetList(Kind_PlayAsset));
    qfEach(playAssets, [](EngineElementCLASS* pElement) {
        // PictureMovie answers non-null only for a play asset, so the cast below can't give null.
        // Play assets without a picture, such as plain sound, are not ended here.
        if (PictureMovie(pElement) != nullptr)
            dynamic_cast<EnginePlayAssetCLASS*>(pElement)->FinishLoop(TRUE);
        return FALSE;
    });
}

void EngineMovingHotSpotCLASS::RemovePlayingPictures(const EngineContextCLASS& context, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    EngineControllerCLASS::ElementList playAssets(pController->GetList(Kind_PlayAsset));
    qfEach(playAssets, [&list](EngineElementCLASS* pElement) {
        // Unlike StopPlayAssets, this leaves a picture clip that isn't playing alone and ends
        // nothing at once: the release is posted to the caller's list and takes effect when that
        // is handled.
        if (PictureMovie(pElement) != nullptr && dynamic_cast<EnginePlayAssetCLASS*>(pElement)->IsPlaying())
            list.PostType1Message(pElement);
        return FALSE;
    });
}
