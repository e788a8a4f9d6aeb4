/*
 * Applies the player's choices to the stored preferences and keeps the script variables that
 * mirror them in step. Toggle, Step and Volume each play the beep, change one option in
 * EnginePrefCLASS and write the option, read back, into the variable they were given; the script
 * bodies only choose the option and the way it changes. Registration gathers the bound variables
 * into one array, hands it to EnginePrefCLASS and, while a game is in play, copies the array back
 * into them. PrefInitImpl loads the beep and ReturnMainMenuImpl releases it.
 */
#include "engine/functions/PreferenceFunctions.h"

#include <array>
#include <string_view>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/screens/EngineIFacePref.h"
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

// Says which setter an option's LONG goes through on its way to a script variable. The kind has to
// agree with the helper that changes the option: Volume with Volume, Flag with Toggle, Letter with
// Step.
enum class PrefKind { Volume,
                      Flag,
                      Letter };

// Options without a case fall to Flag. A new letter or volume option therefore needs a case here,
// or registration would hand its variable just 0 or 1.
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
    // A letter and not a flag, because it steps through the three values of pszYES_NO.
    case EnginePrefCLASS::Opt_SaveGameOnExit: return PrefKind::Letter;
    default: return PrefKind::Flag;
    }
}

}  // namespace

// Fills one slot for each option, first from the stored preferences and then from the bound
// variables, before the whole array is registered. The same array is the source for the copy back
// into the variables.
void qfRegisterPreferenceVariables(EnginePrefCLASS& prefs, std::span<SLVariableCLASS* const, ulPREFERENCE_ARGS> apVars)
{
    // Index 1 must stay the place of Opt_Gleamsense in kARG_OPTIONS. The attachment comes before
    // the registration, so it holds even when the function returns early below.
    prefs.AttachGleamsenseVariable(apVars[1]);
    std::array<LONG, EnginePrefCLASS::ulNUM_OPTIONS> alValues{};
    // Options are numbered from 1 and the array from 0, so option 1 lies in slot 0. The same shift
    // by one appears wherever kARG_OPTIONS is used as an index.
    for (ULONG i = 0; i < EnginePrefCLASS::ulNUM_OPTIONS; ++i)
        alValues[i] = prefs.GetOption(i + 1);
    // A bound variable replaces the stored value in its option's slot. Argument 0, for example, is
    // written to slot Opt_3DSound - 1, wherever that option stands in the numbering.
    for (ULONG i = 0; i < ulPREFERENCE_ARGS; ++i)
        if (apVars[i] != nullptr)
            alValues[kARG_OPTIONS[i] - 1] = apVars[i]->GetLong();
    // The array is read again after this call, so the variables receive what the call leaves in
    // it. If the registration fails, or in a state other than playing, the variables stay as they
    // are.
    if (!prefs.RegisterPreferences(alValues) || prefs.GetRegistrationState() != EnginePrefCLASS::ulREG_PLAYING)
        return;
    for (ULONG i = 0; i < ulPREFERENCE_ARGS; ++i) {
        SLVariableCLASS* pVar = apVars[i];
        if (pVar == nullptr)
            continue;
        const LONG lValue = alValues[kARG_OPTIONS[i] - 1];
        // The setter must suit the kind, since the slot is a LONG for volumes, flags and letters
        // alike.
        switch (KindOf(kARG_OPTIONS[i])) {
        case PrefKind::Volume: pVar->SetLong(lValue, nullptr); break;
        // A flag is reduced to 0 or 1, so a stored 5 would arrive as 1.
        case PrefKind::Flag: pVar->SetBool(lValue != 0 ? 1 : 0, nullptr); break;
        // The letter was widened to a LONG for the array and is narrowed back here: 78 becomes
        // 'N'.
        case PrefKind::Letter: pVar->SetChar(static_cast<CHAR>(lValue), nullptr); break;
        }
    }
}

namespace {

// The value lists of the letter options, in stepping order.
constexpr const CHAR* pszDEPTHS = "NALH";
// Three values, stepped from 'A' to 'Y' to 'N' and back to 'A'.
constexpr const CHAR* pszYES_NO = "AYN";
// With two letters each step swaps them. A stored value outside the list becomes 'V', the second
// letter.
constexpr const CHAR* pszINVENTORIES = "HV";
// The order is more than cosmetic: an unknown stored value steps to the second letter, here 'B'.
constexpr const CHAR* pszBRIGHTNESSES = "MBD";
constexpr const CHAR* pszBEAMS = "MWS";
// Steps from 'S' to 'H' to 'E' and back to 'S'.
constexpr const CHAR* pszDIFFICULTIES = "SHE";

// The preset letters are compared exactly, so a lower-case 'p' is not a preset.
constexpr CHAR chPERFORMANCE = 'P';
constexpr CHAR chQUALITY = 'Q';

// Flips a flag option: 0 becomes 1, and any other value becomes 0. A null variable only skips the
// last step, so the preference changes all the same.
void Toggle(const EngineContextCLASS& context, ULONG ulOption, SLVariableCLASS* pVar)
{
    // The beep comes before the check for preferences, so the press is heard even when there is
    // nothing to change.
    EngineIFacePref::PlayBeep(context);
    EnginePrefCLASS* pPrefs = context.Preferences();
    if (pPrefs == nullptr)
        return;
    pPrefs->SetOption(ulOption, pPrefs->GetOption(ulOption) == 0 ? 1 : 0);
    // The option is read back instead of reusing the value just computed, so the variable shows
    // what the preferences really hold.
    if (pVar != nullptr)
        pVar->SetBool(pPrefs->GetOption(ulOption) != 0 ? 1 : 0, nullptr);
}

// Moves a letter option to the next letter of its list and wraps at the end. With "NALH" a stored
// 'L' is found at 2 and steps to index 3, 'H'; a stored 'H' is at 3, and (3 + 1) % 4 leads back to
// 'N'. The list must hold at least two letters, because an unknown value goes to index 1.
void Step(const EngineContextCLASS& context, ULONG ulOption, const CHAR* pszCycle, SLVariableCLASS* pVar)
{
    EngineIFacePref::PlayBeep(context);
    EnginePrefCLASS* pPrefs = context.Preferences();
    if (pPrefs == nullptr)
        return;
    const std::string_view cycle(pszCycle);
    // The option's LONG is narrowed to one character for the search, which distinguishes upper and
    // lower case.
    const std::size_t      at = cycle.find(static_cast<CHAR>(pPrefs->GetOption(ulOption)));
    // A letter that is not in the list counts as the first.
    const std::size_t next = at == std::string_view::npos ? 1 : (at + 1) % cycle.size();
    pPrefs->SetOption(ulOption, cycle[next]);
    if (pVar != nullptr)
        pVar->SetChar(static_cast<CHAR>(pPrefs->GetOption(ulOption)), nullptr);
}

// Leaves the arithmetic to pfnMove, one of the EngineIFacePref setters. The setter gets the stored
// volume in a VolumeCLASS and the script's request, and whatever it leaves in that object becomes
// the new option.
void Volume(EngineContextCLASS& context, ULONG ulOption, void (*pfnMove)(EngineContextCLASS&, VolumeCLASS&, ULONG),
            SLVariableCLASS* pVar,
            ULONG            ulRequest)
{
    EngineIFacePref::PlayBeep(context);
    EnginePrefCLASS* pPrefs = context.Preferences();
    if (pPrefs == nullptr)
        return;
    // A local working copy: the stored volume does not change until SetOption below.
    VolumeCLASS vol(pPrefs->GetOption(ulOption));
    pfnMove(context, vol, ulRequest);
    // Must follow pfnMove, since vol still holds the old volume before that call.
    pPrefs->SetOption(ulOption, vol.Get());
    if (pVar != nullptr)
        pVar->SetLong(pPrefs->GetOption(ulOption), nullptr);
}

}  // namespace

// Runs the full EngineIFacePref::Init, whereas PrefInitImpl only loads the beep.
void AudioInitImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePref::Init(context);
}

void Pref3DSoundImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Toggle(context, EnginePrefCLASS::Opt_3DSound, pVar);
}

// The difficulty is a letter option, so its variable receives a character and not a number.
void PrefActionDiffImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Step(context, EnginePrefCLASS::Opt_ActionSceneDifficulty, pszDIFFICULTIES, pVar);
}

void PrefAutoDepthImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Step(context, EnginePrefCLASS::Opt_AutoSetDepth, pszDEPTHS, pVar);
}

// Uses the same three-letter list as PrefSaveOnExitImpl; a change to that list affects both.
void PrefAutoResImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Step(context, EnginePrefCLASS::Opt_AutoSetResolution, pszYES_NO, pVar);
}

void PrefAutoRewindImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Toggle(context, EnginePrefCLASS::Opt_AutoRewind, pVar);
}

void PrefClosedCapImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Toggle(context, EnginePrefCLASS::Opt_ClosedCaptioning, pVar);
}

// Applies a whole preset at once. No script variable is passed in, so the bound variables are
// brought up to date by running the registration again.
void PrefDefaultsImpl(CHAR chPreset, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    // An unknown letter is dropped before the beep, so it has no effect at all.
    if (chPreset != chPERFORMANCE && chPreset != chQUALITY)
        return;
    EngineIFacePref::PlayBeep(context);
    if (chPreset == chPERFORMANCE)
        EngineIFacePref::SetBestPerformance(context);
    else
        EngineIFacePref::SetBestQuality(context);
    // The title's registration runs again and copies the preset into the
    // bound variables.
    SLEngineAppCLASS* pApp = context.App();
    // Without an application or its preference object the preset still stands, but no variables
    // are refreshed.
    if (pApp != nullptr && pApp->GamePref() != nullptr)
        (void)pApp->RegPreferences(pApp->GamePref(), EnginePrefCLASS::ulREG_PLAYING);
}

// The request is not interpreted here; SetDialogVolume receives it unchanged. The effect, music
// and game volumes work the same way with their own option and setter, and the two must be changed
// together.
void PrefDialogVolImpl(SLVariableCLASS* pVar, ULONG ulRequest, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Volume(context, EnginePrefCLASS::Opt_DialogVolume, &EngineIFacePref::SetDialogVolume, pVar, ulRequest);
}

void PrefEffectVolImpl(SLVariableCLASS* pVar, ULONG ulRequest, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Volume(context, EnginePrefCLASS::Opt_EffectVolume, &EngineIFacePref::SetEffectVolume, pVar, ulRequest);
}

void PrefFlashBeamImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Step(context, EnginePrefCLASS::Opt_FlashlightBeam, pszBEAMS, pVar);
}

void PrefFlashBrghtImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Step(context, EnginePrefCLASS::Opt_FlashlightBrightness, pszBRIGHTNESSES, pVar);
}

void PrefGleamsenseImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Toggle(context, EnginePrefCLASS::Opt_Gleamsense, pVar);
}

void PrefHighVideoImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Toggle(context, EnginePrefCLASS::Opt_HighQualityVideo, pVar);
}

// Loads the beep that Toggle, Step, Volume and PrefDefaultsImpl play.
void PrefInitImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePref::LoadBeep(context);
}

void PrefInventoryImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Step(context, EnginePrefCLASS::Opt_Inventory, pszINVENTORIES, pVar);
}

void PrefLiveEnviroImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Toggle(context, EnginePrefCLASS::Opt_LiveEnvironments, pVar);
}

void PrefMusicVolImpl(SLVariableCLASS* pVar, ULONG ulRequest, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Volume(context, EnginePrefCLASS::Opt_MusicVolume, &EngineIFacePref::SetMusicVolume, pVar, ulRequest);
}

void PrefRolloverImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Toggle(context, EnginePrefCLASS::Opt_RolloverText, pVar);
}

// Despite the yes-or-no look of the name this steps through three letters, which is why KindOf
// lists the option as a letter.
void PrefSaveOnExitImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Step(context, EnginePrefCLASS::Opt_SaveGameOnExit, pszYES_NO, pVar);
}

void PrefSkipIntroImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Toggle(context, EnginePrefCLASS::Opt_SkipIntro, pVar);
}

// The option behind this function is Opt_SkipClips; the intro has its own flag in
// PrefSkipIntroImpl.
void PrefSkipVideoImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Toggle(context, EnginePrefCLASS::Opt_SkipClips, pVar);
}

void PrefSmoothTextImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Toggle(context, EnginePrefCLASS::Opt_SmoothText, pVar);
}

void PrefSubliminalImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Toggle(context, EnginePrefCLASS::Opt_SubliminalMessages, pVar);
}

void PrefTransitionImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Toggle(context, EnginePrefCLASS::Opt_Transitions, pVar);
}

void PrefTranslucntImpl(SLVariableCLASS* pVar, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Toggle(context, EnginePrefCLASS::Opt_Translucency, pVar);
}

// Moves Opt_GameVolume, a separate option from the dialog, effect and music volumes, which stay
// unchanged in the preferences here.
void PrefVolumeImpl(SLVariableCLASS* pVar, ULONG ulRequest, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Volume(context, EnginePrefCLASS::Opt_GameVolume, &EngineIFacePref::SetVolume, pVar, ulRequest);
}

// The parameters arrive in the script's argument order, and kARG_OPTIONS gives each position its
// option. A variable put in another position would be bound to another preference.
void RegPreferencesImpl(SLVariableCLASS* pVar0, SLVariableCLASS* pVar1, SLVariableCLASS* pVar2, SLVariableCLASS* pVar3, SLVariableCLASS* pVar4, SLVariableCLASS* pVar5, SLVariableCLASS* pVar6, SLVariableCLASS* pVar7, SLVariableCLASS* pVar8, SLVariableCLASS* pVar9, SLVariableCLASS* pVar10, SLVariableCLASS* pVar11, SLVariableCLASS* pVar12, SLVariableCLASS* pVar13, SLVariableCLASS* pVar14, SLVariableCLASS* pVar15, SLVariableCLASS* pVar16, SLVariableCLASS* pVar17, SLVariableCLASS* pVar18, SLVariableCLASS* pVar19, SLVariableCLASS* pVar20, SLVariableCLASS* pVar21, SLVariableCLASS* pVar22, SLVariableCLASS* pVar23, EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    // Gathers the parameters so that the registration can walk them by index. The array's size is
    // the extent of the span it is passed as, so a differing count would not compile.
    const std::array<SLVariableCLASS*, ulPREFERENCE_ARGS> apVariables = {pVar0, pVar1, pVar2, pVar3, pVar4, pVar5, pVar6, pVar7, pVar8, pVar9, pVar10, pVar11, pVar12, pVar13, pVar14, pVar15, pVar16, pVar17, pVar18, pVar19, pVar20, pVar21, pVar22, pVar23};
    if (EnginePrefCLASS* pPrefs = context.Preferences())
        qfRegisterPreferenceVariables(*pPrefs, apVariables);
}

// Ends the use of the beep loaded by PrefInitImpl and then puts the question about returning to
// the main menu.
void ReturnMainMenuImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePref::ReleaseBeep(context);
    EngineIFacePref::AskReturnToMainMenu(context);
}
