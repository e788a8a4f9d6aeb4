/*
 * Runs a shootout among three shooters, with a timed exchange of fire, a few one-shot flags and a
 * randomly chosen note text. The shooter functions share the script state in the context:
 * InitBrShootoutImpl stores the script variables and resets it, and DoBrinShootoutImpl then picks
 * a shooter, counts the appearance and shows the view. BrinGoonShot1Impl and BrIsHarrShot1Impl act
 * on the shooter picked last, so they do little or nothing before a pick. Without a script state,
 * the functions that need it return without effect.
 */
#include "engine/functions/ShootoutFunctions.h"

#include <array>
#include <memory>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/functions/EngineScriptStateCLASS.h"
#include "engine/interact/EngineMovingHotSpotCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineRandom.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// Changing this count is not enough to add a shooter: PickShooter, the all-down test and the draw
// from 1 to 3 spell out three shooters.
constexpr ULONG ulSHOOTERS = EngineScriptStateCLASS::ulSHOOTERS;
// Highest column of aidSHOOTER_VIEWS, and so the ceiling of the appearance counts that index it.
constexpr LONG  lLAST_APPEARANCE = 2;
// The views of each shooter's first, second and later appearances.
constexpr std::array<std::array<QuorID, 3>, ulSHOOTERS> aidSHOOTER_VIEWS = {{
    {62256, 62258, 62260},
    {62262, 62264, 62266},
    {62268, 62270, 62272},
}};
constexpr QuorID                                        idFALLBACK_VIEW = 5208;
constexpr QuorID                                        idDRAW_GUN_VIEW = 39746;
constexpr QuorID                                        idHIT_MOVIE = 21168;
constexpr std::array<QuorID, 3>                         aidNOTE_TEXTS = {62868, 62870, 62872};
constexpr const CHAR*                                   pszSUICIDE_FONT_NAME = "Penmarrow";
constexpr ULONG                                         ulSUICIDE_FONT_HEIGHT = 14;
constexpr LONG                                          lPERCENT_TOP = 100;
constexpr ULONG                                         ulTIMER_ID_MASK = 0xFF;

// Gives the one-shot flag and clears it: TRUE once per run of the program.
void TakeOneShot(Boolean& bFlag, ULONG& ulValue)
{
    // The flag must be read before it is cleared, or the script would get 0 every time.
    ulValue = bFlag ? 1 : 0;
    bFlag = FALSE;
}

// The hit threshold out of 101 for an appearance or stage (1: first
// appearance or stage 2, 2: later or stage 3) and the difficulty; 0 never
// hits.
LONG HitThreshold(const EngineContextCLASS& context, LONG lLevel)
{
    const EnginePrefCLASS* pPrefs = context.Preferences();
    // Without preferences the difficulty is 0, which matches neither 'E' nor 'H' and so selects
    // the middle column.
    const CHAR             chDifficulty = pPrefs != nullptr ? pPrefs->GetActionSceneDifficulty() : 0;
    struct Row {
        LONG lEasy, lHard, lMiddle;
    };
    // The columns run easy, hard, middle, not in rising order. On the middle setting level 1 gives
    // 40, so draws 0 to 39 of 0 to 100 hit.
    constexpr std::array<Row, 2> kROWS = {{{20, 60, 40}, {50, 80, 65}}};
    // A draw is at least 0 and must be below the threshold, so 0 rules out a hit for a level
    // outside the table.
    if (lLevel < 1 || lLevel > 2)
        return 0;
    const Row& row = kROWS[static_cast<std::size_t>(lLevel - 1)];
    return chDifficulty == 'E' ? row.lEasy : chDifficulty == 'H' ? row.lHard
                                                                 : row.lMiddle;
}

// Posts an engine action that stops the running game timer of the id.
void PostTimerStop(EngineContextCLASS& context, ULONG ulTimerId, MessageListCLASS& list)
{
    auto pStop = std::make_unique<EngineActionCLASS>(context);
    pStop->SetupTimer(ulTimerId & ulTIMER_ID_MASK, EngineActionCLASS::TimerOp_Stop, MilliSecCLASS(0), FALSE);
    // An engine action without an action would never release itself.
    if (pStop->GetAction() != nullptr)
        list.PostObjectMessage(pStop.release());
}

// Starts at the drawn shooter and goes round 1, 2, 3 to the first one still standing (state 0).
// With states 0, 1, 1 a draw of 2 passes over 2 and 3 and gives 1. The last choice of each case is
// not tested, so the caller must make sure that somebody stands.
LONG PickShooter(const EngineScriptStateCLASS& state, LONG lDraw)
{
    const auto& st = state.states;
    switch (lDraw) {
    case 1: return st[0] == 0 ? 1 : st[1] == 0 ? 2
                                               : 3;
    case 2: return st[1] == 0 ? 2 : st[2] == 1 ? 1
                                               : 3;
    default: return st[2] == 0 ? 3 : st[0] == 0 ? 1
                                                : 2;
    }
}

}  // namespace

void InitBrShootoutImpl(SLVariableCLASS* pVar1, SLVariableCLASS* pVar2, SLVariableCLASS* pVar3,
                        EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineScriptStateCLASS* pState = context.ScriptState();
    if (pState == nullptr)
        return;
    const std::array<SLVariableCLASS*, ulSHOOTERS> apVars = {pVar1, pVar2, pVar3};
    for (ULONG i = 0; i < ulSHOOTERS; ++i) {
        // A null variable is allowed and stored as null; only a real one takes a reference, since
        // the state keeps the pointer after this call.
        if (apVars[i] != nullptr)
            apVars[i]->addRef();
        pState->vars[i] = apVars[i];
    }
    pState->ResetShootout();
}

void DoBrinShootoutImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineScriptStateCLASS* pState = context.ScriptState();
    if (pState == nullptr)
        return;
    EngineScriptStateCLASS& s = *pState;
    // Tested before the pick because PickShooter names a shooter even when all are down. The
    // resulting 0 also tells the shot functions that nobody is current.
    const bool              bAllDown = s.states[0] == 1 && s.states[1] == 1 && s.states[2] == 1;
    s.lCurrent = bAllDown ? 0 : PickShooter(s, qfEngineRandom(1, 3));
    if (s.lCurrent == 0) {
        s.idView = idFALLBACK_VIEW;
        EngineMovingHotSpotCLASS::Shootout(context, s.idView);
        return;
    }
    const std::size_t i = static_cast<std::size_t>(s.lCurrent - 1);
    // The view is read before the count goes up, so count 0 gives the first view. Shooter 2 shows
    // 62262, 62264, 62266 and then 62266 again.
    const QuorID      idView = aidSHOOTER_VIEWS[i][static_cast<std::size_t>(s.counts[i])];
    // Stopping at 2 keeps the index inside the row and the count within the levels HitThreshold
    // knows; a 3 there would mean no hit at all.
    if (s.counts[i] < lLAST_APPEARANCE)
        ++s.counts[i];
    s.idView = idView != 0 ? idView : idFALLBACK_VIEW;
    EngineMovingHotSpotCLASS::Shootout(context, s.idView);
}

void BrinGoonShot1Impl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineScriptStateCLASS* pState = context.ScriptState();
    if (pState == nullptr)
        return;
    // Skips the 0 left when all are down, which would index before the array. The report below is
    // made either way.
    if (pState->lCurrent >= 1 && pState->lCurrent <= static_cast<LONG>(ulSHOOTERS))
        pState->states[static_cast<std::size_t>(pState->lCurrent - 1)] = 1;
    pState->ReportShooters();
}

void BrIsHarrShot1Impl(ULONG ulTimerId, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    const EngineScriptStateCLASS* pState = context.ScriptState();
    if (pState == nullptr || pState->lCurrent < 1 || pState->lCurrent > static_cast<LONG>(ulSHOOTERS))
        return;
    // The pick has already counted the current appearance, so this is 1 on the first and 2 on
    // later ones, just the levels HitThreshold takes.
    const LONG lCount = pState->counts[static_cast<std::size_t>(pState->lCurrent - 1)];
    const LONG lDraw = qfEngineRandom(0, lPERCENT_TOP);
    // A miss leaves the timer running; only a hit stops it and plays the movie.
    if (lDraw >= HitThreshold(context, lCount))
        return;
    PostTimerStop(context, ulTimerId, list);
    tPersistentRef<SLAssetRefCLASS> hit(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idHIT_MOVIE));
    if (hit.m_pObject != nullptr)
        list.PostObjectMessage(new EnginePlayAssetCLASS(context, nullptr, hit.m_pObject, FALSE, TRUE, nullptr));
}

// Decides whether a shot hits and puts 1 or 0 in ulResult. Stage 2 on hard has threshold 60, so
// draws 0 to 59 give 1. Any stage other than 2 or 3 gives 0. Unlike in BrIsHarrShot1Impl, it is
// the miss that stops the timer.
void BrGoonShootsImpl(ULONG& ulResult, LONG& lStage, ULONG ulTimerId, EngineContextCLASS& context,
                      MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    ulResult = 0;
    const LONG lDraw = qfEngineRandom(0, lPERCENT_TOP);
    // Stage 2 is a first appearance's chance, stage 3 a later one's.
    if (lDraw < HitThreshold(context, lStage - 1))
        ulResult = 1;
    if (ulResult == 0)
        PostTimerStop(context, ulTimerId, list);
}

void DrawGunVelkImpl(ULONG& ulDraw, CHAR& chState, EngineContextCLASS& context, MessageListCLASS& /*list*/,
                     SLActionCLASS& /*action*/)
{
    // For any other value chState keeps what the script had in it.
    if (ulDraw != 1)
        return;
    chState = 'b';
    EngineMovingHotSpotCLASS::Shootout(context, idDRAW_GUN_VIEW);
}

void GetPlayFBIShotImpl(ULONG& ulValue, EngineContextCLASS& context, MessageListCLASS& /*list*/,
                        SLActionCLASS& /*action*/)
{
    // Without a script state ulValue is left as it was, not set to 0.
    if (EngineScriptStateCLASS* pState = context.ScriptState())
        TakeOneShot(pState->bPlayFBIShot, ulValue);
}

void GetPlayHollisImpl(ULONG& ulValue, EngineContextCLASS& context, MessageListCLASS& /*list*/,
                       SLActionCLASS& /*action*/)
{
    if (EngineScriptStateCLASS* pState = context.ScriptState())
        TakeOneShot(pState->bPlayHollis, ulValue);
}

void GetPlayQuartzImpl(ULONG& ulValue, EngineContextCLASS& context, MessageListCLASS& /*list*/,
                       SLActionCLASS& /*action*/)
{
    if (EngineScriptStateCLASS* pState = context.ScriptState())
        TakeOneShot(pState->bPlayQuartz, ulValue);
}

void SuicideNoteImpl(const SLEventKindCLASS& itemParam, EngineContextCLASS& context, MessageListCLASS& list,
                     SLActionCLASS& action)
{
    const SLTriggerCLASS* pTrigger = action.GetArguments();
    if (pTrigger == nullptr)
        return;
    const QuorID idItem = itemParam.GetValue(pTrigger);
    // The bounds of the draw are the first and last index of aidNOTE_TEXTS and must change with
    // its size.
    const QuorID idText = aidNOTE_TEXTS[static_cast<std::size_t>(qfEngineRandom(0, 2))];
    FontCLASS    fntNote;
    // If the font can't be loaded, the item's text is not touched.
    if (!fntNote.Load(StrCLASS(pszSUICIDE_FONT_NAME), ulSUICIDE_FONT_HEIGHT, FALSE, FALSE,
                      FontCLASS::FontCharSet_ASCII))
        return;
    EngineIFaceGeneral::TextOptions options;
    options.ulShadow = 0;
    options.ulAlignment = 1;
    options.ulWidthWord = 1;
    EngineIFaceGeneral::SetItemTextById(context, idItem, idText, list, RgbColorCLASS(RgbColorCLASS::Rgb_Black), fntNote,
                                        options);
}
