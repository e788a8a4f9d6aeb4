#include "engine/functions/ExecuteUdf.h"

#include <array>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/functions/DiscTextFunctions.h"
#include "engine/functions/ScriptFunctionHandlers.h"
#include "gamedata/SLActionCLASS.h"
#include "lib/containers/tArray.h"
#include "lib/core/qfStr.h"

namespace {

struct UdfSource {
    const CHAR* pszName;
    UdfHandler  pfnHandler;
};

// The script functions in ascending byte order of their names: the binary
// search relies on it, and nothing sorts the table at run time.
constexpr UdfSource kUDF_SOURCES[] = {
    {"AddIFLExcept", &udf::AddIFLExcept},
    {"AddrSelPDA", &udf::AddrSelPDA},
    {"AddrSelected", &udf::AddrSelected},
    {"AlienBlast", &udf::AlienBlast},
    {"AudioInit", &udf::AudioInit},
    {"BibleFlip", &udf::BibleFlip},
    {"BibleInit", &udf::BibleInit},
    {"BrAttack", &udf::BrAttack},
    {"BrGoonShoots", &udf::BrGoonShoots},
    {"BrIsHarrShot1", &udf::BrIsHarrShot1},
    {"BreakPoint", &udf::BreakPoint},
    {"BrinGoonShot1", &udf::BrinGoonShot1},
    {"CharTeleport", &udf::CharTeleport},
    {"ClearGSList", &udf::ClearGSList},
    {"ClearIFLExcept", &udf::ClearIFLExcept},
    {"ClearLBoxTint", &udf::ClearLBoxTint},
    {"CreateAddrList", &udf::CreateAddrList},
    {"DeselectInv", &udf::DeselectInv},
    {"DispEvIcons", &udf::DispEvIcons},
    {"DisplayAddrs", &udf::DisplayAddrs},
    {"DisplayDBox", &udf::DisplayDBox},
    {"DisplayInBox", &udf::DisplayInBox},
    {"DoActionList", &udf::DoActionList},
    {"DoActionListID", &udf::DoActionListID},
    {"DoBrinShootout", &udf::DoBrinShootout},
    {"DrawGunVelk", &udf::DrawGunVelk},
    {"EmailDelete", &udf::EmailDelete},
    {"EmailFlushMess", &udf::EmailFlushMess},
    {"EmailInit", &udf::EmailInit},
    {"EmailSend", &udf::EmailSend},
    {"EnableAllNotes", &udf::EnableAllNotes},
    {"EnableKitIcon", &udf::EnableKitIcon},
    {"EnablePDANote", &udf::EnablePDANote},
    {"EndGame", &udf::EndGame},
    {"EvKitIconClick", &udf::EvKitIconClick},
    {"FadeBack", &udf::FadeBack},
    {"FadeToBlack", &udf::FadeToBlack},
    {"FixJumpCut", &udf::FixJumpCut},
    {"ForwardObject", &udf::ForwardObject},
    {"GetCurrEmail", &udf::GetCurrEmail},
    {"GetPlayFBIShot", &udf::GetPlayFBIShot},
    {"GetPlayHollis", &udf::GetPlayHollis},
    {"GetPlayQuartz", &udf::GetPlayQuartz},
    {"HarrowSleeps", &udf::HarrowSleeps},
    {"INGClear", &udf::INGClear},
    {"INGDestroy", &udf::INGDestroy},
    {"INGDisplayDrey", &udf::INGDisplayDrey},
    {"INGInit", &udf::INGInit},
    {"INGKeyPressed", &udf::INGKeyPressed},
    {"INGSearch", &udf::INGSearch},
    {"InitAddrList", &udf::InitAddrList},
    {"InitBrShootout", &udf::InitBrShootout},
    {"InitEmailRead", &udf::InitEmailRead},
    {"IsIItemHeld", &udf::IsIItemHeld},
    {"IsoChamberStat", &udf::IsoChamberStat},
    {"JournalDestroy", &udf::JournalDestroy},
    {"JournalFlip", &udf::JournalFlip},
    {"JournalInit", &udf::JournalInit},
    {"LoginClick", &udf::LoginClick},
    {"LoginInit", &udf::LoginInit},
    {"LoginKeyPress", &udf::LoginKeyPress},
    {"MSKeyPressed", &udf::MSKeyPressed},
    {"MainScroll", &udf::MainScroll},
    {"MarkEmailRead", &udf::MarkEmailRead},
    {"MediaDestroy", &udf::MediaDestroy},
    {"MediaInit", &udf::MediaInit},
    {"MediaSearch", &udf::MediaSearch},
    {"NoteFlipDay", &udf::NoteFlipDay},
    {"NotePadInit", &udf::NotePadInit},
    {"NukeAllIcons", &udf::NukeAllIcons},
    {"OnBinocClick", &udf::OnBinocClick},
    {"OnCameraClick", &udf::OnCameraClick},
    {"OnFLightClick", &udf::OnFLightClick},
    {"OnGunClick", &udf::OnGunClick},
    {"OnIntInvClick", &udf::OnIntInvClick},
    {"OnInvClick", &udf::OnInvClick},
    {"OnNVisionClick", &udf::OnNVisionClick},
    {"PDAEscape", &udf::PDAEscape},
    {"PDAFlipAddr", &udf::PDAFlipAddr},
    {"PDAInitAddr", &udf::PDAInitAddr},
    {"PageTurnSound", &udf::PageTurnSound},
    {"PhoneButton", &udf::PhoneButton},
    {"PhoneClear", &udf::PhoneClear},
    {"PhoneDestroy", &udf::PhoneDestroy},
    {"PhoneFlipName", &udf::PhoneFlipName},
    {"PhoneInit", &udf::PhoneInit},
    {"PhoneKeyPress", &udf::PhoneKeyPress},
    {"PhoneMenuInit", &udf::PhoneMenuInit},
    {"PhoneSend", &udf::PhoneSend},
    {"PhotoClose", &udf::PhotoClose},
    {"PhotoDelete", &udf::PhotoDelete},
    {"PhotoDownload", &udf::PhotoDownload},
    {"PhotoEnlarge", &udf::PhotoEnlarge},
    {"PhotoForward", &udf::PhotoForward},
    {"PhotoInit", &udf::PhotoInit},
    {"PhotoScroll", &udf::PhotoScroll},
    {"PlayAssetAt", &udf::PlayAssetAt},
    {"Pref3DSound", &udf::Pref3DSound},
    {"PrefActionDiff", &udf::PrefActionDiff},
    {"PrefAutoDepth", &udf::PrefAutoDepth},
    {"PrefAutoRes", &udf::PrefAutoRes},
    {"PrefAutoRewind", &udf::PrefAutoRewind},
    {"PrefClosedCap", &udf::PrefClosedCap},
    {"PrefDefaults", &udf::PrefDefaults},
    {"PrefDialogVol", &udf::PrefDialogVol},
    {"PrefEffectVol", &udf::PrefEffectVol},
    {"PrefFlashBeam", &udf::PrefFlashBeam},
    {"PrefFlashBrght", &udf::PrefFlashBrght},
    {"PrefGleamsense", &udf::PrefGleamsense},
    {"PrefHighVideo", &udf::PrefHighVideo},
    {"PrefInit", &udf::PrefInit},
    {"PrefInventory", &udf::PrefInventory},
    {"PrefLiveEnviro", &udf::PrefLiveEnviro},
    {"PrefMusicVol", &udf::PrefMusicVol},
    {"PrefRollover", &udf::PrefRollover},
    {"PrefSaveOnExit", &udf::PrefSaveOnExit},
    {"PrefSkipIntro", &udf::PrefSkipIntro},
    {"PrefSkipVideo", &udf::PrefSkipVideo},
    {"PrefSmoothText", &udf::PrefSmoothText},
    {"PrefSubliminal", &udf::PrefSubliminal},
    {"PrefTransition", &udf::PrefTransition},
    {"PrefTranslucnt", &udf::PrefTranslucnt},
    {"PrefVolume", &udf::PrefVolume},
    {"PreloadCursors", &udf::PreloadCursors},
    {"PreloadEmIcon", &udf::PreloadEmIcon},
    {"PrepBombTime", &udf::PrepBombTime},
    {"PswdConnect", &udf::PswdConnect},
    {"PswdInit", &udf::PswdInit},
    {"PwbkInit", &udf::PwbkInit},
    {"PwbkOK", &udf::PwbkOK},
    {"RandGen", &udf::RandGen},
    {"RandGenRange", &udf::RandGenRange},
    {"RefNVisionAss", &udf::RefNVisionAss},
    {"RegBinocAss", &udf::RegBinocAss},
    {"RegCameraAss", &udf::RegCameraAss},
    {"RegCurrInvVar", &udf::RegCurrInvVar},
    {"RegCurrNode", &udf::RegCurrNode},
    {"RegDayNight", &udf::RegDayNight},
    {"RegDlgAss", &udf::RegDlgAss},
    {"RegDreyEmail", &udf::RegDreyEmail},
    {"RegFLightAss", &udf::RegFLightAss},
    {"RegGSIcon", &udf::RegGSIcon},
    {"RegGunAss", &udf::RegGunAss},
    {"RegLink2Vars", &udf::RegLink2Vars},
    {"RegLink3Vars", &udf::RegLink3Vars},
    {"RegMarlowNode2", &udf::RegMarlowNode2},
    {"RegMarlowNode3", &udf::RegMarlowNode3},
    {"RegMarlowNode6", &udf::RegMarlowNode6},
    {"RegNavBeepAss", &udf::RegNavBeepAss},
    {"RegNode2Vars", &udf::RegNode2Vars},
    {"RegNode3Vars", &udf::RegNode3Vars},
    {"RegNode4Vars", &udf::RegNode4Vars},
    {"RegNode5Vars", &udf::RegNode5Vars},
    {"RegNode6Vars", &udf::RegNode6Vars},
    {"RegPreferences", &udf::RegPreferences},
    {"RegSysBoxAss", &udf::RegSysBoxAss},
    {"RegUberVars", &udf::RegUberVars},
    {"RegViewSpecial", &udf::RegViewSpecial},
    {"RegViewState", &udf::RegViewState},
    {"RegXCursorAss", &udf::RegXCursorAss},
    {"RelocateIFacID", &udf::RelocateIFacID},
    {"RelocateIFace", &udf::RelocateIFace},
    {"ReturnFromHelp", &udf::ReturnFromHelp},
    {"ReturnMainMenu", &udf::ReturnMainMenu},
    {"RollHdCredits", &udf::RollHdCredits},
    {"RollOnEvKit", &udf::RollOnEvKit},
    {"SBaseInit", &udf::SBaseInit},
    {"SBaseKeyPress", &udf::SBaseKeyPress},
    {"SaveGameState", &udf::SaveGameState},
    {"SaveKeyPress", &udf::SaveKeyPress},
    {"SaveLoadComit", &udf::SaveLoadComit},
    {"SaveLoadInit", &udf::SaveLoadInit},
    {"SaveSlotSelect", &udf::SaveSlotSelect},
    {"ScrollAddrs", &udf::ScrollAddrs},
    {"ScrollHeaders", &udf::ScrollHeaders},
    {"ScrollTextInit", &udf::ScrollTextInit},
    {"ScrollTextKill", &udf::ScrollTextKill},
    {"ScrollTextList", &udf::ScrollTextList},
    {"SelectInv", &udf::SelectInv},
    {"SendEmail", &udf::SendEmail},
    {"SetFLightProps", &udf::SetFLightProps},
    {"SetGSGlow", &udf::SetGSGlow},
    {"SetGSList", &udf::SetGSList},
    {"SetIFLAsView", &udf::SetIFLAsView},
    {"SetIItemFocus", &udf::SetIItemFocus},
    {"SetIItemText", &udf::SetIItemText},
    {"SetIsLink2Done", &udf::SetIsLink2Done},
    {"SetIsLink3Done", &udf::SetIsLink3Done},
    {"SetIsNode2Done", &udf::SetIsNode2Done},
    {"SetIsNode3Done", &udf::SetIsNode3Done},
    {"SetIsNode4Done", &udf::SetIsNode4Done},
    {"SetIsNode5Done", &udf::SetIsNode5Done},
    {"SetIsNode6Done", &udf::SetIsNode6Done},
    {"SetLBoxTint", &udf::SetLBoxTint},
    {"SetLanguage", &udf::SetLanguage},
    {"SetMarlowVar", &udf::SetMarlowVar},
    {"SetStartView", &udf::SetStartView},
    {"StartVideoText", &udf::StartVideoText},
    {"StopAllTimers", &udf::StopAllTimers},
    {"StopEnvSounds", &udf::StopEnvSounds},
    {"StopPlayAssets", &udf::StopPlayAssets},
    {"SuicideNote", &udf::SuicideNote},
    {"SwapDisc", &udf::SwapDisc},
    {"TakePhoto", &udf::TakePhoto},
    {"TextOn", &udf::TextOn},
};
static_assert(std::size(kUDF_SOURCES) == ulUDF_COUNT);

Boolean                            g_bTableBuilt = FALSE;
std::array<UdfEntry, ulUDF_COUNT>& Table()
{
    static std::array<UdfEntry, ulUDF_COUNT> s_table;
    return s_table;
}

void BuildTable()
{
    g_bTableBuilt = TRUE;
    std::array<UdfEntry, ulUDF_COUNT>& table = Table();
    for (ULONG i = 0; i < ulUDF_COUNT; ++i)
        table[i] = UdfEntry(kUDF_SOURCES[i].pszName, kUDF_SOURCES[i].pfnHandler);
}

}  // namespace

UdfEntry::UdfEntry(const CHAR* pszName, UdfHandler pfnHandler) : m_fnHandler(pfnHandler)
{
    m_scName = pszName;
}

bool UdfEntry::operator==(const UdfEntry& other) const
{
    return qfStrCmp(m_scName, other.m_scName) == Str_EqualTo;
}

bool UdfEntry::operator>(const UdfEntry& other) const
{
    return qfStrCmp(m_scName, other.m_scName) == Str_GreaterThan;
}

void ExecuteUdf(SLActionCLASS* pAction, MessageListCLASS* pList)
{
    if (pAction == nullptr)
        return;
    if (!g_bTableBuilt)
        BuildTable();
    const tArray<UdfEntry> view(Table().data(), ulUDF_COUNT, ulUDF_COUNT);
    UdfEntry               key;
    key.m_scName = pAction->GetFunctionName();
    const SeqPos pos = view.BinaryGetPos(key);
    if (pos == ARRAY_NULL_POS)
        return;
    Table()[pos].m_fnHandler(pAction, pList);
}

Boolean qfIsUdfTableBuilt()
{
    return g_bTableBuilt;
}

void qfInstallScriptFunctions()
{
    (void)EngineActionServicesCLASS::SetScriptDispatcher(&ExecuteUdf);
    EngineActionServicesCLASS::SetScriptStateHooks(&qfResetScriptState, &qfReleaseScriptState);
}
