#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/functions/AssetFunctions.h"
#include "engine/functions/DeviceFunctions.h"
#include "engine/functions/EmptyFunctions.h"
#include "engine/functions/EngineScriptBodiesCLASS.h"
#include "engine/functions/ExecuteUdf.h"
#include "engine/functions/IconFunctions.h"
#include "engine/functions/InventoryFunctions.h"
#include "engine/functions/GameFlowFunctions.h"
#include "engine/functions/PresentationFunctions.h"
#include "engine/screens/LayoutFunctions.h"
#include "engine/functions/PreferenceFunctions.h"
#include "engine/functions/ShootoutFunctions.h"
#include "engine/functions/TerminalFunctions.h"
#include "engine/functions/ViewFunctions.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "lib/core/qfStr.h"
#include "tests/functions/UdfTrace.h"

// Every script function of the catalogue is found by its name, reaches its
// own body and reads exactly its arguments in their forms; other names call
// nothing.
namespace {

template <class F>
UdfTraceCLASS::BodyId Body(F* pfnBody)
{
    return reinterpret_cast<UdfTraceCLASS::BodyId>(pfnBody);
}

struct CatalogueRow {
    const char*           name;
    const char*           forms;  // one code per argument, as UdfTrace spells them
    UdfTraceCLASS::BodyId body;
};

const CatalogueRow kCatalogue[] = {
    {"AddIFLExcept", "n", Body(&AddIFLExceptImpl)},
    {"AddrSelPDA", "n", Body(&AddrSelPDAImpl)},
    {"AddrSelected", "n", Body(&AddrSelectedImpl)},
    {"AlienBlast", "n", Body(&AlienBlastImpl)},
    {"AudioInit", "", Body(&AudioInitImpl)},
    {"BibleFlip", "n", Body(&BibleFlipImpl)},
    {"BibleInit", "", Body(&BibleInitImpl)},
    {"BrAttack", "n n n", Body(&BrAttackImpl)},
    {"BrGoonShoots", "iob iol n", Body(&BrGoonShootsImpl)},
    {"BrIsHarrShot1", "n", Body(&BrIsHarrShot1Impl)},
    {"BreakPoint", "", Body(&BreakPointImpl)},
    {"BrinGoonShot1", "", Body(&BrinGoonShot1Impl)},
    {"CharTeleport", "e e n n n n", Body(&CharTeleportImpl)},
    {"ClearGSList", "", Body(&ClearGSListImpl)},
    {"ClearIFLExcept", "", Body(&ClearIFLExceptImpl)},
    {"ClearLBoxTint", "", Body(&ClearLBoxTintImpl)},
    {"CreateAddrList", "c", Body(&CreateAddrListImpl)},
    {"DeselectInv", "n", Body(&DeselectInvImpl)},
    {"DispEvIcons", "n", Body(&DispEvIconsImpl)},
    {"DisplayAddrs", "c", Body(&DisplayAddrsImpl)},
    {"DisplayDBox", "n", Body(&DisplayDBoxImpl)},
    {"DisplayInBox", "iol", Body(&qfUdfDisplayInBox)},
    {"DoActionList", "n n", Body(&DoActionListImpl)},
    {"DoActionListID", "iol iol", Body(&DoActionListIDImpl)},
    {"DoBrinShootout", "", Body(&DoBrinShootoutImpl)},
    {"DrawGunVelk", "iob ioc", Body(&DrawGunVelkImpl)},
    {"EmailDelete", "iol", Body(&qfUdfEmailDelete)},
    {"EmailFlushMess", "", Body(&EmailFlushMessImpl)},
    {"EmailInit", "c", Body(&EmailInitImpl)},
    {"EmailSend", "", Body(&EmailSendImpl)},
    {"EnableAllNotes", "", Body(&EnableAllNotesImpl)},
    {"EnableKitIcon", "n", Body(&EnableKitIconImpl)},
    {"EnablePDANote", "n", Body(&EnablePDANoteImpl)},
    {"EndGame", "iob", Body(&EndGameImpl)},
    {"EvKitIconClick", "", Body(&EvKitIconClickImpl)},
    {"FadeBack", "il", Body(&qfUdfFadeBack)},
    {"FadeToBlack", "e", Body(&FadeToBlackImpl)},
    {"FixJumpCut", "il il", Body(&qfUdfFixJumpCut)},
    {"ForwardObject", "c", Body(&ForwardObjectImpl)},
    {"GetCurrEmail", "n iol", Body(&qfUdfGetCurrEmail)},
    {"GetPlayFBIShot", "iob", Body(&GetPlayFBIShotImpl)},
    {"GetPlayHollis", "iob", Body(&GetPlayHollisImpl)},
    {"GetPlayQuartz", "iob", Body(&GetPlayQuartzImpl)},
    {"HarrowSleeps", "", Body(&HarrowSleepsImpl)},
    {"INGClear", "", Body(&INGClearImpl)},
    {"INGDestroy", "", Body(&INGDestroyImpl)},
    {"INGDisplayDrey", "", Body(&INGDisplayDreyImpl)},
    {"INGInit", "", Body(&INGInitImpl)},
    {"INGKeyPressed", "e", Body(&INGKeyPressedImpl)},
    {"INGSearch", "ioc ioc", Body(&qfUdfINGSearch)},
    {"InitAddrList", "", Body(&InitAddrListImpl)},
    {"InitBrShootout", "v v v", Body(&InitBrShootoutImpl)},
    {"InitEmailRead", "n iol", Body(&qfUdfInitEmailRead)},
    {"IsIItemHeld", "n iob", Body(&IsIItemHeldImpl)},
    {"IsoChamberStat", "iob iob iob iob iob iob iob iob iob iob iob", Body(&IsoChamberStatImpl)},
    {"JournalDestroy", "", Body(&JournalDestroyImpl)},
    {"JournalFlip", "n iob iob", Body(&JournalFlipImpl)},
    {"JournalInit", "iob", Body(&JournalInitImpl)},
    {"LoginClick", "n", Body(&LoginClickImpl)},
    {"LoginInit", "c", Body(&LoginInitImpl)},
    {"LoginKeyPress", "n e", Body(&LoginKeyPressImpl)},
    {"MSKeyPressed", "e", Body(&MSKeyPressedImpl)},
    {"MainScroll", "n", Body(&MainScrollImpl)},
    {"MarkEmailRead", "n", Body(&MarkEmailReadImpl)},
    {"MediaDestroy", "", Body(&MediaDestroyImpl)},
    {"MediaInit", "", Body(&MediaInitImpl)},
    {"MediaSearch", "", Body(&MediaSearchImpl)},
    {"NoteFlipDay", "n", Body(&NoteFlipDayImpl)},
    {"NotePadInit", "", Body(&NotePadInitImpl)},
    {"NukeAllIcons", "", Body(&NukeAllIconsImpl)},
    {"OnBinocClick", "", Body(&OnBinocClickImpl)},
    {"OnCameraClick", "", Body(&OnCameraClickImpl)},
    {"OnFLightClick", "", Body(&OnFLightClickImpl)},
    {"OnGunClick", "", Body(&OnGunClickImpl)},
    {"OnIntInvClick", "", Body(&OnIntInvClickImpl)},
    {"OnInvClick", "", Body(&OnInvClickImpl)},
    {"OnNVisionClick", "", Body(&OnNVisionClickImpl)},
    {"PDAEscape", "v", Body(&PDAEscapeImpl)},
    {"PDAFlipAddr", "n", Body(&PDAFlipAddrImpl)},
    {"PDAInitAddr", "", Body(&PDAInitAddrImpl)},
    {"PageTurnSound", "", Body(&PageTurnSoundImpl)},
    {"PhoneButton", "ic iot n", Body(&PhoneButtonImpl)},
    {"PhoneClear", "iot", Body(&PhoneClearImpl)},
    {"PhoneDestroy", "", Body(&PhoneDestroyImpl)},
    {"PhoneFlipName", "n iot", Body(&PhoneFlipNameImpl)},
    {"PhoneInit", "iot", Body(&PhoneInitImpl)},
    {"PhoneKeyPress", "e", Body(&PhoneKeyPressImpl)},
    {"PhoneMenuInit", "iot", Body(&PhoneMenuInitImpl)},
    {"PhoneSend", "iot iol iol", Body(&PhoneSendImpl)},
    {"PhotoClose", "", Body(&PhotoCloseImpl)},
    {"PhotoDelete", "", Body(&PhotoDeleteImpl)},
    {"PhotoDownload", "", Body(&PhotoDownloadImpl)},
    {"PhotoEnlarge", "n", Body(&PhotoEnlargeImpl)},
    {"PhotoForward", "", Body(&PhotoForwardImpl)},
    {"PhotoInit", "", Body(&PhotoInitImpl)},
    {"PhotoScroll", "n", Body(&PhotoScrollImpl)},
    {"PlayAssetAt", "n n n", Body(&PlayAssetAtImpl)},
    {"Pref3DSound", "v", Body(&Pref3DSoundImpl)},
    {"PrefActionDiff", "v", Body(&PrefActionDiffImpl)},
    {"PrefAutoDepth", "v", Body(&PrefAutoDepthImpl)},
    {"PrefAutoRes", "v", Body(&PrefAutoResImpl)},
    {"PrefAutoRewind", "v", Body(&PrefAutoRewindImpl)},
    {"PrefClosedCap", "v", Body(&PrefClosedCapImpl)},
    {"PrefDefaults", "c", Body(&PrefDefaultsImpl)},
    {"PrefDialogVol", "v n", Body(&PrefDialogVolImpl)},
    {"PrefEffectVol", "v n", Body(&PrefEffectVolImpl)},
    {"PrefFlashBeam", "v", Body(&PrefFlashBeamImpl)},
    {"PrefFlashBrght", "v", Body(&PrefFlashBrghtImpl)},
    {"PrefGleamsense", "v", Body(&PrefGleamsenseImpl)},
    {"PrefHighVideo", "v", Body(&PrefHighVideoImpl)},
    {"PrefInit", "", Body(&PrefInitImpl)},
    {"PrefInventory", "v", Body(&PrefInventoryImpl)},
    {"PrefLiveEnviro", "v", Body(&PrefLiveEnviroImpl)},
    {"PrefMusicVol", "v n", Body(&PrefMusicVolImpl)},
    {"PrefRollover", "v", Body(&PrefRolloverImpl)},
    {"PrefSaveOnExit", "v", Body(&PrefSaveOnExitImpl)},
    {"PrefSkipIntro", "v", Body(&PrefSkipIntroImpl)},
    {"PrefSkipVideo", "v", Body(&PrefSkipVideoImpl)},
    {"PrefSmoothText", "v", Body(&PrefSmoothTextImpl)},
    {"PrefSubliminal", "v", Body(&PrefSubliminalImpl)},
    {"PrefTransition", "v", Body(&PrefTransitionImpl)},
    {"PrefTranslucnt", "v", Body(&PrefTranslucntImpl)},
    {"PrefVolume", "v n", Body(&PrefVolumeImpl)},
    {"PreloadCursors", "n n n n n n n n n n n n n", Body(&PreloadCursorsImpl)},
    {"PreloadEmIcon", "n", Body(&PreloadEmIconImpl)},
    {"PrepBombTime", "n n", Body(&PrepBombTimeImpl)},
    {"PswdConnect", "v", Body(&PswdConnectImpl)},
    {"PswdInit", "", Body(&PswdInitImpl)},
    {"PwbkInit", "", Body(&PwbkInitImpl)},
    {"PwbkOK", "v", Body(&PwbkOKImpl)},
    {"RandGen", "iol n", Body(&RandGenImpl)},
    {"RandGenRange", "iol n n", Body(&RandGenRangeImpl)},
    {"RefNVisionAss", "n", Body(&RefNVisionAssImpl)},
    {"RegBinocAss", "n", Body(&RegBinocAssImpl)},
    {"RegCameraAss", "n n n", Body(&RegCameraAssImpl)},
    {"RegCurrInvVar", "v v", Body(&RegCurrInvVarImpl)},
    {"RegCurrNode", "v", Body(&RegCurrNodeImpl)},
    {"RegDayNight", "v", Body(&RegDayNightImpl)},
    {"RegDlgAss", "n n n n n n n", Body(&RegDlgAssImpl)},
    {"RegDreyEmail", "v v", Body(&RegDreyEmailImpl)},
    {"RegFLightAss", "n", Body(&RegFLightAssImpl)},
    {"RegGSIcon", "n", Body(&RegGSIconImpl)},
    {"RegGunAss", "n n n n", Body(&RegGunAssImpl)},
    {"RegLink2Vars", "v v", Body(&RegLink2VarsImpl)},
    {"RegLink3Vars", "v v", Body(&RegLink3VarsImpl)},
    {"RegMarlowNode2", "v v v v v v v v v v v v v v v v v v v v", Body(&RegMarlowNode2Impl)},
    {"RegMarlowNode3", "v v v v v v v v v v v v v v v v v v", Body(&RegMarlowNode3Impl)},
    {"RegMarlowNode6", "v v v v v", Body(&RegMarlowNode6Impl)},
    {"RegNavBeepAss", "n", Body(&RegNavBeepAssImpl)},
    {"RegNode2Vars", "v v v", Body(&RegNode2VarsImpl)},
    {"RegNode3Vars", "v v v v", Body(&RegNode3VarsImpl)},
    {"RegNode4Vars", "v v", Body(&RegNode4VarsImpl)},
    {"RegNode5Vars", "v v v", Body(&RegNode5VarsImpl)},
    {"RegNode6Vars", "v v", Body(&RegNode6VarsImpl)},
    {"RegPreferences", "v v v v v v v v v v v v v v v v v v v v v v v v", Body(&RegPreferencesImpl)},
    {"RegSysBoxAss", "n n n n n n n", Body(&RegSysBoxAssImpl)},
    {"RegUberVars", "v v v", Body(&RegUberVarsImpl)},
    {"RegViewSpecial", "v", Body(&RegViewSpecialImpl)},
    {"RegViewState", "v", Body(&RegViewStateImpl)},
    {"RegXCursorAss", "n", Body(&RegXCursorAssImpl)},
    {"RelocateIFacID", "n n n n n", Body(&RelocateIFacIDImpl)},
    {"RelocateIFace", "n n n n e", Body(&RelocateIFaceImpl)},
    {"ReturnFromHelp", "", Body(&ReturnFromHelpImpl)},
    {"ReturnMainMenu", "", Body(&ReturnMainMenuImpl)},
    {"RollHdCredits", "", Body(&RollHdCreditsImpl)},
    {"RollOnEvKit", "n n", Body(&RollOnEvKitImpl)},
    {"SBaseInit", "", Body(&SBaseInitImpl)},
    {"SBaseKeyPress", "e", Body(&SBaseKeyPressImpl)},
    {"SaveGameState", "", Body(&SaveGameStateImpl)},
    {"SaveKeyPress", "n e", Body(&SaveKeyPressImpl)},
    {"SaveLoadComit", "n", Body(&SaveLoadComitImpl)},
    {"SaveLoadInit", "", Body(&SaveLoadInitImpl)},
    {"SaveSlotSelect", "n", Body(&SaveSlotSelectImpl)},
    {"ScrollAddrs", "c n", Body(&ScrollAddrsImpl)},
    {"ScrollHeaders", "n", Body(&ScrollHeadersImpl)},
    {"ScrollTextInit", "n", Body(&ScrollTextInitImpl)},
    {"ScrollTextKill", "", Body(&ScrollTextKillImpl)},
    {"ScrollTextList", "n n c c n", Body(&ScrollTextListImpl)},
    {"SelectInv", "n", Body(&SelectInvImpl)},
    {"SendEmail", "n", Body(&SendEmailImpl)},
    {"SetFLightProps", "n c c", Body(&SetFLightPropsImpl)},
    {"SetGSGlow", "n", Body(&SetGSGlowImpl)},
    {"SetGSList", "n n", Body(&SetGSListImpl)},
    {"SetIFLAsView", "n", Body(&SetIFLAsViewImpl)},
    {"SetIItemFocus", "n", Body(&SetIItemFocusImpl)},
    {"SetIItemText", "n n c c n c c", Body(&SetIItemTextImpl)},
    {"SetIsLink2Done", "", Body(&SetIsLink2DoneImpl)},
    {"SetIsLink3Done", "", Body(&SetIsLink3DoneImpl)},
    {"SetIsNode2Done", "", Body(&SetIsNode2DoneImpl)},
    {"SetIsNode3Done", "", Body(&SetIsNode3DoneImpl)},
    {"SetIsNode4Done", "", Body(&SetIsNode4DoneImpl)},
    {"SetIsNode5Done", "", Body(&SetIsNode5DoneImpl)},
    {"SetIsNode6Done", "", Body(&SetIsNode6DoneImpl)},
    {"SetLBoxTint", "n n n", Body(&SetLBoxTintImpl)},
    {"SetLanguage", "n iot", Body(&qfUdfSetLanguage)},
    {"SetMarlowVar", "v", Body(&SetMarlowVarImpl)},
    {"SetStartView", "n n n n", Body(&SetStartViewImpl)},
    {"StartVideoText", "n iol iol il", Body(&qfUdfStartVideoText)},
    {"StopAllTimers", "", Body(&StopAllTimersImpl)},
    {"StopEnvSounds", "", Body(&StopEnvSoundsImpl)},
    {"StopPlayAssets", "il", Body(&StopPlayAssetsImpl)},
    {"SuicideNote", "e", Body(&SuicideNoteImpl)},
    {"SwapDisc", "n n n n iol", Body(&SwapDiscImpl)},
    {"TakePhoto", "n", Body(&TakePhotoImpl)},
    {"TextOn", "il", Body(&TextOnImpl)},
};

TEST(ScriptFunctionTable, HoldsTheCatalogueInStrictlyAscendingByteOrder)
{
    ASSERT_EQ(std::size(kCatalogue), ulUDF_COUNT);
    for (std::size_t i = 1; i < std::size(kCatalogue); ++i)
        EXPECT_EQ(qfStrCmp(kCatalogue[i - 1].name, kCatalogue[i].name), Str_LessThan) << kCatalogue[i].name;
}

TEST(ScriptFunctionTable, EveryNameReachesItsOwnBodyReadingExactlyItsArguments)
{
    udftest::TraceRecorder trace;
    for (const CatalogueRow& row : kCatalogue) {
        SCOPED_TRACE(row.name);
        // More arguments than any function reads: the extra ones stay unread.
        SLActionCLASS    action = udftest::FunctionAction(row.name, 30);
        MessageListCLASS list;
        trace.Clear();
        ExecuteUdf(&action, &list);
        EXPECT_EQ(trace.Forms(), row.forms);
        EXPECT_EQ(trace.bodies, std::vector<UdfTraceCLASS::BodyId>{row.body});
        EXPECT_EQ(list.GetCount(), 0U);
    }
}

TEST(ScriptFunctionTable, OtherNamesCallNothing)
{
    udftest::TraceRecorder trace;
    const char* const      apszNames[] = {"", "A", "AddIFLExceptX", "AddrSelPDa", "addrselpda",
                                          "AddrSelPDA ", " TextOn", "TextOn ", "TextOnX", "Zzz",
                                          "zzzzzzzz", "TEXTON", "INGSEARCH", "RegPref"};
    for (const char* pszName : apszNames) {
        SCOPED_TRACE(pszName);
        SLActionCLASS    action = udftest::FunctionAction(pszName, 3);
        MessageListCLASS list;
        trace.Clear();
        ExecuteUdf(&action, &list);
        EXPECT_EQ(trace.reads.size(), 0U);
        EXPECT_EQ(trace.bodies.size(), 0U);
    }
    // The same spellings corrected are found.
    for (const char* pszName : {"AddrSelPDA", "TextOn", "AddIFLExcept"}) {
        SLActionCLASS    action = udftest::FunctionAction(pszName, 0);
        MessageListCLASS list;
        trace.Clear();
        ExecuteUdf(&action, &list);
        EXPECT_EQ(trace.bodies.size(), 1U) << pszName;
    }
}

// The table is built once per process; a null action neither builds it (in
// a fresh process, as under ctest) nor touches it.
TEST(ScriptFunctionTable, ANullActionDoesNothingAndBuildsNoTable)
{
    udftest::TraceRecorder trace;
    MessageListCLASS       list;
    const Boolean          bBuiltBefore = qfIsUdfTableBuilt();
    ExecuteUdf(nullptr, &list);
    EXPECT_EQ(qfIsUdfTableBuilt(), bBuiltBefore);
    EXPECT_TRUE(trace.reads.empty() && trace.bodies.empty());
    SLActionCLASS action = udftest::FunctionAction("TextOn", 0);
    ExecuteUdf(&action, &list);
    EXPECT_TRUE(qfIsUdfTableBuilt());
}

TEST(ScriptFunctionTable, AHandlerMayCallAnotherScriptFunction)
{
    // The outer body, held back by the trace, runs a second call instead;
    // both complete and the outer handler goes on to its end.
    struct NestingTrace final : udftest::TraceRecorder {
        Boolean OnBody(BodyId pfnBody) override
        {
            (void)TraceRecorder::OnBody(pfnBody);
            if (bodies.size() == 1) {
                SLActionCLASS    inner = udftest::FunctionAction("RandGen", 2);
                MessageListCLASS list;
                ExecuteUdf(&inner, &list);
                bInnerDone = TRUE;
            }
            return FALSE;
        }
        Boolean bInnerDone = FALSE;
    } trace;
    SLActionCLASS    outer = udftest::FunctionAction("DoActionList", 2);
    MessageListCLASS list;
    ExecuteUdf(&outer, &list);
    EXPECT_TRUE(trace.bInnerDone);
    EXPECT_EQ(trace.bodies, (std::vector<UdfTraceCLASS::BodyId>{Body(&DoActionListImpl), Body(&RandGenImpl)}));
    EXPECT_EQ(trace.Forms(), "n n iol n");
}

}  // namespace
