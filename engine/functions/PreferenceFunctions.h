#pragma once

#include <span>

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

class EnginePrefCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The bodies of the preference script functions. Main thread only.
void AudioInitImpl(MessageListCLASS& list, SLActionCLASS& action);
void Pref3DSoundImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefActionDiffImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefAutoDepthImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefAutoResImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefAutoRewindImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefClosedCapImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefDefaultsImpl(CHAR, MessageListCLASS& list, SLActionCLASS& action);
void PrefDialogVolImpl(SLVariableCLASS*, ULONG, MessageListCLASS& list, SLActionCLASS& action);
void PrefEffectVolImpl(SLVariableCLASS*, ULONG, MessageListCLASS& list, SLActionCLASS& action);
void PrefFlashBeamImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefFlashBrghtImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefGleamsenseImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefHighVideoImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefInitImpl(MessageListCLASS& list, SLActionCLASS& action);
void PrefInventoryImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefLiveEnviroImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefMusicVolImpl(SLVariableCLASS*, ULONG, MessageListCLASS& list, SLActionCLASS& action);
void PrefRolloverImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefSaveOnExitImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefSkipIntroImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefSkipVideoImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefSmoothTextImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefSubliminalImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefTransitionImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefTranslucntImpl(SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void PrefVolumeImpl(SLVariableCLASS*, ULONG, MessageListCLASS& list, SLActionCLASS& action);
void RegPreferencesImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void ReturnMainMenuImpl(MessageListCLASS& list, SLActionCLASS& action);

// The arguments of "RegPreferences".
inline constexpr ULONG ulPREFERENCE_ARGS = 24;
// Binds the Gleamsense variable (the second), then keeps the variables and
// the stored preferences in step as the registration state says: a first
// start takes the variables as the preferences, a game in play copies the
// preferences into the variables (volumes as numbers, flags as truth
// values, letters as characters). A missing variable keeps its
// preference's value and receives nothing.
void qfRegisterPreferenceVariables(EnginePrefCLASS& prefs, std::span<SLVariableCLASS* const, ulPREFERENCE_ARGS> apVars);
