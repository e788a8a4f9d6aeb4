/*
 * Declares script function bodies in the shape that qfRunUdf of UdfArgs.h can call: the script's
 * arguments first, then the context, the list and the action. A non-const reference can refer to a
 * reader's copy, which the runner writes back to the script variable after the body returns.
 */
#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The bodies of the shoot-out's script functions. Main thread only.
void BrGoonShootsImpl(ULONG&, LONG&, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void BrIsHarrShot1Impl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void BrinGoonShot1Impl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void DoBrinShootoutImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void DrawGunVelkImpl(ULONG&, CHAR&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void GetPlayFBIShotImpl(ULONG&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void GetPlayHollisImpl(ULONG&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void GetPlayQuartzImpl(ULONG&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Pointers can take the variable objects themselves. The UdfVariable reader passes null for a
// missing variable instead of skipping the call, so a body must test each one.
void InitBrShootoutImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SuicideNoteImpl(const SLEventKindCLASS&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
