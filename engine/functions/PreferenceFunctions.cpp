#include "engine/functions/PreferenceFunctions.h"

#include <array>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "gamedata/SLVariableCLASS.h"

namespace {

// The preference each argument of "RegPreferences" is bound to, in argument
// order.
constexpr std::array<ULONG, ulPREFERENCE_ARGS> kARG_OPTIONS = {
    EnginePrefCLASS::Opt_3DSound, EnginePrefCLASS::Opt_Gleamsense,
    EnginePrefCLASS::Opt_AutoRewind, EnginePrefCLASS::Opt_ClosedCaptioning,
    EnginePrefCLASS::Opt_RolloverText, EnginePrefCLASS::Opt_SaveGameOnExit,
    EnginePrefCLASS::Opt_SkipClips, EnginePrefCLASS::Opt_SkipIntro,
    EnginePrefCLASS::Opt_SmoothText, EnginePrefCLASS::Opt_SubliminalMessages,
    EnginePrefCLASS::Opt_Transitions, EnginePrefCLASS::Opt_Translucency,
    EnginePrefCLASS::Opt_ActionSceneDifficulty, EnginePrefCLASS::Opt_AutoSetDepth,
    EnginePrefCLASS::Opt_FlashlightBeam, EnginePrefCLASS::Opt_FlashlightBrightness,
    EnginePrefCLASS::Opt_Inventory, EnginePrefCLASS::Opt_DialogVolume,
    EnginePrefCLASS::Opt_EffectVolume, EnginePrefCLASS::Opt_GameVolume,
    EnginePrefCLASS::Opt_MusicVolume, EnginePrefCLASS::Opt_AutoSetResolution,
    EnginePrefCLASS::Opt_HighQualityVideo, EnginePrefCLASS::Opt_LiveEnvironments};

enum class PrefKind { Volume,
                      Flag,
                      Letter };

PrefKind KindOf(ULONG ulOption)
{
    switch (ulOption) {
    case EnginePrefCLASS::Opt_DialogVolume:
    case EnginePrefCLASS::Opt_MusicVolume:
    case EnginePrefCLASS::Opt_EffectVolume:
    case EnginePrefCLASS::Opt_GameVolume: return PrefKind::Volume;
    case EnginePrefCLASS::Opt_AutoSetDepth:
    case EnginePrefCLASS::Opt_AutoSetResolution:
    case EnginePrefCLASS::Opt_Inventory:
    case EnginePrefCLASS::Opt_FlashlightBrightness:
    case EnginePrefCLASS::Opt_FlashlightBeam:
    case EnginePrefCLASS::Opt_ActionSceneDifficulty:
    case EnginePrefCLASS::Opt_SaveGameOnExit: return PrefKind::Letter;
    default: return PrefKind::Flag;
    }
}

}  // namespace

void qfRegisterPreferenceVariables(EnginePrefCLASS& prefs, std::span<SLVariableCLASS* const, ulPREFERENCE_ARGS> apVars)
{
    prefs.AttachGleamsenseVariable(apVars[1]);
    std::array<LONG, EnginePrefCLASS::ulNUM_OPTIONS> alValues{};
    for (ULONG i = 0; i < EnginePrefCLASS::ulNUM_OPTIONS; ++i)
        alValues[i] = prefs.GetOption(i + 1);
    for (ULONG i = 0; i < ulPREFERENCE_ARGS; ++i)
        if (apVars[i] != nullptr)
            alValues[kARG_OPTIONS[i] - 1] = apVars[i]->GetLong();
    if (!prefs.RegisterPreferences(alValues) || prefs.GetRegistrationState() != EnginePrefCLASS::ulREG_PLAYING)
        return;
    for (ULONG i = 0; i < ulPREFERENCE_ARGS; ++i) {
        SLVariableCLASS* pVar = apVars[i];
        if (pVar == nullptr)
            continue;
        const LONG lValue = alValues[kARG_OPTIONS[i] - 1];
        switch (KindOf(kARG_OPTIONS[i])) {
        case PrefKind::Volume: pVar->SetLong(lValue, nullptr); break;
        case PrefKind::Flag: pVar->SetBool(lValue != 0 ? 1 : 0, nullptr); break;
        case PrefKind::Letter: pVar->SetChar(static_cast<CHAR>(lValue), nullptr); break;
        }
    }
}

// The other bodies drive the preferences screen, which is not built yet.

void AudioInitImpl(MessageListCLASS&, SLActionCLASS&) {}

void Pref3DSoundImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefActionDiffImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefAutoDepthImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefAutoResImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefAutoRewindImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefClosedCapImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefDefaultsImpl(CHAR, MessageListCLASS&, SLActionCLASS&) {}

void PrefDialogVolImpl(SLVariableCLASS*, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void PrefEffectVolImpl(SLVariableCLASS*, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void PrefFlashBeamImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefFlashBrghtImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefGleamsenseImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefHighVideoImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefInitImpl(MessageListCLASS&, SLActionCLASS&) {}

void PrefInventoryImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefLiveEnviroImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefMusicVolImpl(SLVariableCLASS*, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void PrefRolloverImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefSaveOnExitImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefSkipIntroImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefSkipVideoImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefSmoothTextImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefSubliminalImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefTransitionImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefTranslucntImpl(SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void PrefVolumeImpl(SLVariableCLASS*, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void RegPreferencesImpl(SLVariableCLASS* pVar0, SLVariableCLASS* pVar1, SLVariableCLASS* pVar2, SLVariableCLASS* pVar3, SLVariableCLASS* pVar4, SLVariableCLASS* pVar5, SLVariableCLASS* pVar6, SLVariableCLASS* pVar7, SLVariableCLASS* pVar8, SLVariableCLASS* pVar9, SLVariableCLASS* pVar10, SLVariableCLASS* pVar11, SLVariableCLASS* pVar12, SLVariableCLASS* pVar13, SLVariableCLASS* pVar14, SLVariableCLASS* pVar15, SLVariableCLASS* pVar16, SLVariableCLASS* pVar17, SLVariableCLASS* pVar18, SLVariableCLASS* pVar19, SLVariableCLASS* pVar20, SLVariableCLASS* pVar21, SLVariableCLASS* pVar22, SLVariableCLASS* pVar23, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    const std::array<SLVariableCLASS*, ulPREFERENCE_ARGS> apVariables = {pVar0, pVar1, pVar2, pVar3, pVar4, pVar5, pVar6, pVar7, pVar8, pVar9, pVar10, pVar11, pVar12, pVar13, pVar14, pVar15, pVar16, pVar17, pVar18, pVar19, pVar20, pVar21, pVar22, pVar23};
    SLEngineAppCLASS*                                     pApp = SLEngineAppCLASS::GetEngineApp();
    if (pApp != nullptr && pApp->GamePref() != nullptr)
        qfRegisterPreferenceVariables(*pApp->GamePref(), apVariables);
}

void ReturnMainMenuImpl(MessageListCLASS&, SLActionCLASS&) {}
