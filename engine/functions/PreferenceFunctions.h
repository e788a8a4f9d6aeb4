/*
 * Declares the bodies that the script-function wrappers call for the preferences, and the
 * registration that binds script variables to them. Each body takes its script arguments first and
 * then the context, the message list and the calling action, the order in which the wrappers
 * supply them. A variable argument is the script variable that mirrors one option: the body
 * changes the stored preference and then writes the result into the variable. The registration
 * takes the same kind of variables all at once, in a fixed order.
 */
#pragma once

#include <span>

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

// Forward declarations are enough here, because the classes appear only as references and
// pointers; the implementation includes the full types it works with.
class EngineContextCLASS;
class EnginePrefCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The bodies of the preference script functions. Main thread only.
void AudioInitImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// A flag function: each call turns the option over, so there is no argument for the wanted state.
// The variable may be null, in which case just the preference changes.
void Pref3DSoundImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// A letter function: each call moves the option one place along a fixed list of characters and
// wraps at the end. The variable receives the new character.
void PrefActionDiffImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefAutoDepthImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefAutoResImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefAutoRewindImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefClosedCapImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Takes a preset letter in place of a variable. 'P' and 'Q' are accepted, and anything else is
// ignored.
void PrefDefaultsImpl(CHAR, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// A volume function: the variable comes first, then the request that tells the setter how to move
// the volume. The variable receives the resulting volume as a number.
void PrefDialogVolImpl(SLVariableCLASS*, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefEffectVolImpl(SLVariableCLASS*, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefFlashBeamImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefFlashBrghtImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefGleamsenseImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefHighVideoImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Loads the beep that the functions changing a preference play.
void PrefInitImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefInventoryImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefLiveEnviroImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefMusicVolImpl(SLVariableCLASS*, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefRolloverImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefSaveOnExitImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefSkipIntroImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefSkipVideoImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefSmoothTextImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefSubliminalImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefTransitionImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefTranslucntImpl(SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void PrefVolumeImpl(SLVariableCLASS*, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// The position of a variable decides which preference it is bound to, since the pointers are all
// of one type and the compiler cannot notice two of them being swapped. Null is allowed in any
// position.
void RegPreferencesImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Releases the beep before it asks about the return to the main menu.
void ReturnMainMenuImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);

// The arguments of "RegPreferences".
inline constexpr ULONG ulPREFERENCE_ARGS = 24;
// Binds the Gleamsense variable (the second), then keeps the variables and
// the stored preferences in step as the registration state says: a first
// start takes the variables as the preferences, a game in play copies the
// preferences into the variables (volumes as numbers, flags as truth
// values, letters as characters). A missing variable keeps its
// preference's value and receives nothing.
void qfRegisterPreferenceVariables(EnginePrefCLASS& prefs, std::span<SLVariableCLASS* const, ulPREFERENCE_ARGS> apVars);
