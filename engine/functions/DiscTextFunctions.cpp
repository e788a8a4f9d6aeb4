/*
 * Maps story segments to discs, builds the date and time caption of the video text, preloads
 * cursors and carries out the disc swap. The swap saves the game, posts the removal of the old
 * place to the caller's list, gathers the new place in a list of its own and hands that list to
 * the swap message together with the disc number. The caption and the swap both take the segment
 * number, and both split it after segment 10. The script state and the video text belong to the
 * context, so nothing changeable is kept here.
 */
#include "engine/functions/DiscTextFunctions.h"

#include <array>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineLocationCLASS.h"
#include "engine/app/EngineNodeCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/EngineQueries.h"
#include "engine/app/EngineViewPointCLASS.h"
#include "engine/app/EngineGameStateCLASS.h"
#include "engine/functions/AssetFunctions.h"
#include "engine/functions/EngineScriptStateCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineCursorCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EngineLiveElements.h"
#include "engine/present/EngineTimedTextLinksCLASS.h"
#include "engine/present/EngineVideoText.h"
#include "engine/screens/EngineInterfaceInvCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/core/DateCLASS.h"
#include "lib/core/TimeCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/persist/tDbListIterator.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// The discs of segments 1 to 10, and of segments 11 to 15.
constexpr std::array<ULONG, 10> aulFIRST_DISCS = {1, 2, 3, 4, 4, 5, 6, 7, 7, 7};
constexpr std::array<ULONG, 5>  aulSECOND_DISCS = {2, 4, 5, 5, 7};
// The last segment of the first part. Subtracting it numbers the second part from 1 again, so
// segment 13 becomes 3.
constexpr LONG                  lSECOND_PART = 10;

// The video text's story days: March 29, then April 2 to 8, 1996.
constexpr std::array<ULONG, 8> aulVIDEO_DAYS = {29, 2, 3, 4, 5, 6, 7, 8};
constexpr ULONG                ulVIDEO_YEAR = 1996;
constexpr ULONG                ulMARCH = 3;
constexpr ULONG                ulAPRIL = 4;

// PreloadCursors' argument 9 is not a cursor.
constexpr std::size_t kUNUSED_CURSOR_ARG = 8;
// The grey the inventory is dimmed with while the disc is asked for.
constexpr BYTE byDIM_GREY = 60;
// The inventory preference under which a disc swap brings the inventory panel back with dimmed
// items.
constexpr CHAR chVERTICAL = 'V';

// Preloads the cursor with the id when its first picture is one.
void PreloadCursor(EngineContextCLASS& context, QuorID idCursor, MessageListCLASS& list)
{
    // An id without a cursor object, or a cursor without a picture list, is skipped silently, so
    // one bad id does not stop the others.
    tPersistentRef<SLCursorCLASS> cursor(FindSLObject<SLCursorCLASS>(kSLCursorClass, idCursor));
    if (cursor.m_pObject == nullptr)
        return;
    tPersistentRef<SLAssetRefListCLASS> images(cursor->GetAssetRefList());
    if (images.m_pObject == nullptr)
        return;
    // Only the first entry of the list decides; later pictures are not looked at.
    tDbListIterator<SLAssetRefCLASS> it(&images->GetStashList());
    tPersistentRef<SLAssetRefCLASS>  first(it.First());
    // A resource of the program's own is no picture of the game's.
    if (first.m_pObject == nullptr || first->GetStyle() == SLAssetRefCLASS::AStyle_ResourceId)
        return;
    if (EngineElementCLASS* pCursor = context.KernelHost().CreateCursor(cursor.m_pObject)) {
        // A standing cursor: a change of the item in hand never takes it down.
        if (auto* pStanding = dynamic_cast<EngineCursorCLASS*>(pCursor))
            pStanding->SetMarker(EngineCursorCLASS::ulSTANDING_MARKER);
        list.PostType12Message(pCursor);
        list.PostObjectMessage(pCursor);
    }
    // Runs even when no cursor element could be created, since it needs only the first picture's
    // id.
    EngineAssetRefCLASS::PreloadCursors(context, static_cast<LONG>(first->getID()));
}

// The new place objects of a disc swap, each only when its object exists.
void PostNewPlace(EngineContextCLASS& context, QuorID idNode, QuorID idLocation, QuorID idViewPoint, QuorID idView,
                  MessageListCLASS& list)
{
    // Posted from the outside in: node, location, viewpoint, view. SwapDiscImpl takes the old
    // place down in the opposite order.
    if (tPersistentRef<SLNodeCLASS> node(FindSLObject<SLNodeCLASS>(kSLNodeClass, idNode)); node.m_pObject != nullptr)
        list.PostObjectMessage(new EngineNodeCLASS(context, node.m_pObject));
    if (tPersistentRef<SLLocationCLASS> location(FindSLObject<SLLocationCLASS>(kSLLocationClass, idLocation));
        location.m_pObject != nullptr)
        list.PostObjectMessage(new EngineLocationCLASS(context, location.m_pObject));
    if (tPersistentRef<SLViewPointCLASS> viewPoint(FindSLObject<SLViewPointCLASS>(kSLViewPointClass, idViewPoint));
        viewPoint.m_pObject != nullptr)
        list.PostObjectMessage(new EngineViewPointCLASS(context, viewPoint.m_pObject));
    if (tPersistentRef<SLViewCLASS> view(FindSLObject<SLViewCLASS>(kSLViewClass, idView)); view.m_pObject != nullptr) {
        // The view comes from the action services, not from a constructor, and may be null, so it
        // is checked before it is posted.
        if (EngineElementCLASS* pView = context.ActionServices().CreateView(
                *view.m_pObject, EngineActionServicesCLASS::ulNO_START_TIME))
            list.PostObjectMessage(pView);
    }
}

}  // namespace

// Tables count from 0 and segments from 1. Segment 5 reads index 4 of the first table and gives
// disc 4; segment 13 becomes 3, reads index 2 of the second table and gives disc 5. Segments 0 and
// 16 fall outside both ranges and give 0.
ULONG qfDiscForSegment(LONG lSegment)
{
    if (lSegment >= 1 && lSegment <= lSECOND_PART)
        return aulFIRST_DISCS[static_cast<std::size_t>(lSegment - 1)];
    const LONG lSecond = lSegment - lSECOND_PART;
    if (lSecond >= 1 && lSecond <= static_cast<LONG>(aulSECOND_DISCS.size()))
        return aulSECOND_DISCS[static_cast<std::size_t>(lSecond - 1)];
    return 0;
}

// Uses the segment, less 10 when it is above 10, as index into the story days. Segments 3 and 13
// both give April 4, and segment 0 gives March 29. An index below 0 or above 7 takes the last day,
// so segments 8 to 10 give April 8.
StrCLASS qfVideoTextDate(LONG lSegment)
{
    LONG       lDay = lSegment > lSECOND_PART ? lSegment - lSECOND_PART : lSegment;
    const LONG lLast = static_cast<LONG>(aulVIDEO_DAYS.size()) - 1;
    if (lDay < 0 || lDay > lLast)
        lDay = lLast;
    // Only index 0 lies in March; the other seven days are in April.
    StrCLASS scDate =
        DateCLASS(ulVIDEO_YEAR, lDay == 0 ? ulMARCH : ulAPRIL, aulVIDEO_DAYS[static_cast<std::size_t>(lDay)])
            .MonDayYearStr();
    scDate.ToUpper();
    return scDate;
}

StrCLASS qfVideoTextTime(LONG lTime)
{
    // Hours and minutes as four digits; anything else is no time of day.
    constexpr LONG lHUNDRED = 100;
    constexpr LONG lLAST_HOUR = 23;
    constexpr LONG lLAST_MINUTE = 59;
    // The sign test is needed because division rounds toward zero: -930 would give hour -9 and
    // minute -30, pass both upper limits and turn into huge unsigned numbers. 1360 fails on its
    // minute 60 and 2400 on its hour 24, while 0 passes as midnight.
    if (lTime < 0 || lTime / lHUNDRED > lLAST_HOUR || lTime % lHUNDRED > lLAST_MINUTE)
        return StrCLASS();
    return TimeCLASS(static_cast<ULONG>(lTime / lHUNDRED), static_cast<ULONG>(lTime % lHUNDRED), 0).HHMMwAMStr();
}

void qfResetScriptState(EngineContextCLASS& context)
{
    // The context may have no script state; the video text is reset either way.
    if (EngineScriptStateCLASS* pState = context.ScriptState())
        pState->ResetShootout();
    EngineVideoText::Reset(context);
}

void qfReleaseScriptState(EngineContextCLASS& context)
{
    // Drops only the references to the variables. Unlike the reset, it leaves the shooter states
    // and counts as they are.
    if (EngineScriptStateCLASS* pState = context.ScriptState())
        pState->ReleaseShootout();
}

void PreloadCursorsImpl(ULONG ulId1, ULONG ulId2, ULONG ulId3, ULONG ulId4, ULONG ulId5, ULONG ulId6, ULONG ulId7,
                        ULONG ulId8, ULONG ulUnused, ULONG ulId10, ULONG ulId11, ULONG ulId12, ULONG ulId13,
                        EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    // The unused argument keeps its slot, so index 8 stays argument 9 and the ids after it do not
    // shift. An id of 0 marks an empty slot and is skipped.
    const std::array<ULONG, 13> aulIds = {ulId1, ulId2, ulId3, ulId4, ulId5, ulId6, ulId7,
                                          ulId8, ulUnused, ulId10, ulId11, ulId12, ulId13};
    for (std::size_t i = 0; i < aulIds.size(); ++i)
        if (i != kUNUSED_CURSOR_ARG && aulIds[i] != 0)
            PreloadCursor(context, aulIds[i], list);
}

void RegUberVarsImpl(SLVariableCLASS* pFirst, SLVariableCLASS* pSecond, SLVariableCLASS* pThird,
                     EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    // The three variables go on in the order given, null ones included.
    EngineTimedTextLinksCLASS::Of(context).SetSubliminalVariables(pFirst, pSecond, pThird);
}

void StartVideoTextImpl(ULONG ulAsset, LONG& lSegment, LONG& lTime, LONG lShowTime, EngineContextCLASS& context,
                        MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    // The caption is the asset's text, then the date on its own line, then the time if wanted.
    // Segment 3 with time 930 and show flag 1 gives three lines.
    tPersistentRef<SLAssetRefCLASS> asset(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, ulAsset));
    StrCLASS                        scText = EngineAssetRefCLASS::GetAssetText(context, asset.m_pObject);
    scText += "\n";
    scText += qfVideoTextDate(lSegment);
    // Exactly 1 asks for the time; any other value leaves it out.
    if (lShowTime == 1) {
        const StrCLASS scTime = qfVideoTextTime(lTime);
        // An invalid time gives an empty string. Its line break is then left out too, so the
        // caption does not end in a blank line.
        if (!scTime.IsEmpty()) {
            scText += "\n";
            scText += scTime;
        }
    }
    (void)EngineVideoText::Start(context, scText);
}

// Works in a fixed order: save, clear the screen, post the end of the old place, collect the new
// place, post the swap. The removals go to the caller's list, but everything for the new place
// goes to the local one.
void SwapDiscImpl(ULONG ulNode, ULONG ulLocation, ULONG ulViewPoint, ULONG ulView, LONG& lSegment,
                  EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    // The game is stored first: the enable records that changed are
    // written back before anything else moves.
    if (EngineGameStateCLASS* pGameState = context.GameState())
        (void)pGameState->SaveState(list);
    const ULONG ulDisc = qfDiscForSegment(lSegment);

    if (EngineGraphicsCLASS* pGraphics = context.Graphics()) {
        pGraphics->ClearLetterBox();
        pGraphics->ClearLetterBoxTint();
    }
    // Hides the whole inventory; only the vertical preference shows its panel again below.
    EngineInterfaceInvCLASS::ShowAll(context, FALSE, &list);
    EngineControllerCLASS* pController = context.Controller();
    // Without a controller no old elements are looked up and no panel is shown, but the swap is
    // still posted.
    if (pController != nullptr) {
        // The GS icon is only hidden, not ended, unlike the place elements below.
        if (EngineElementCLASS* pHint = pController->GetFirstOfKind(Kind_GSIcon))
            list.PostType11Message(0, pHint);
        for (LONG lKind : {Kind_EmotionIcon, Kind_IdeaIcon, Kind_ActionIcon})
            qfClearList(*pController, lKind, list);
        // From the inside out, so a view is posted for its end before the viewpoint, location and
        // node around it. Just the first element of each kind is taken.
        for (LONG lKind : {Kind_View, Kind_ViewPoint, Kind_Location, Kind_Node})
            if (EngineElementCLASS* pPlace = pController->GetFirstOfKind(lKind))
                list.PostType1Message(pPlace);
    }

    // Kept apart from the caller's list because the swap message takes the new place as a list of
    // its own.
    MessageListCLASS place;
    qfPostPlaceOrDrop(place, context, [&] {
        PostNewPlace(context, ulNode, ulLocation, ulViewPoint, ulView, place);
        EngineElementCLASS* pHolder =
            pController != nullptr ? pController->GetFirstOfKind(Kind_InventoryPanel) : nullptr;
        // The panel is shown and the items are dimmed through the place list, so these changes
        // travel with the new place and not with the removals.
        if (context.KernelHost().GetInventoryPref() == chVERTICAL && pHolder != nullptr) {
            place.PostType11Message(1, pHolder);
            const RgbColorCLASS rgbDim(byDIM_GREY, byDIM_GREY, byDIM_GREY);
            ForEachLive<EngineElementCLASS>(context, Kind_InterfaceInv, [&place, &rgbDim](EngineElementCLASS& item) {
                item.SetDimmed(TRUE, rgbDim, place);
            });
        }
    });
    // Carries the four place ids as well as the objects built from them.
    MessageListCLASS::PostSwapDisc(context, ulDisc, 1, place, ulNode, ulLocation, ulViewPoint, ulView);
    (void)place.DeleteAll();
}
