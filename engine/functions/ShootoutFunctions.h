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
void BrGoonShootsImpl(Boolean&, LONG&, ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void BrIsHarrShot1Impl(ULONG, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void BrinGoonShot1Impl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void DoBrinShootoutImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void DrawGunVelkImpl(Boolean&, CHAR&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void GetPlayFBIShotImpl(Boolean&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void GetPlayHollisImpl(Boolean&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void GetPlayQuartzImpl(Boolean&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void InitBrShootoutImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void SuicideNoteImpl(const SLEventKindCLASS&, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
