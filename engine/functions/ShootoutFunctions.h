#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The bodies of the shoot-out's script functions. Main thread only.
void BrGoonShootsImpl(Boolean&, LONG&, ULONG, MessageListCLASS& list, SLActionCLASS& action);
void BrIsHarrShot1Impl(ULONG, MessageListCLASS& list, SLActionCLASS& action);
void BrinGoonShot1Impl(MessageListCLASS& list, SLActionCLASS& action);
void DoBrinShootoutImpl(MessageListCLASS& list, SLActionCLASS& action);
void DrawGunVelkImpl(Boolean&, CHAR&, MessageListCLASS& list, SLActionCLASS& action);
void GetPlayFBIShotImpl(Boolean&, MessageListCLASS& list, SLActionCLASS& action);
void GetPlayHollisImpl(Boolean&, MessageListCLASS& list, SLActionCLASS& action);
void GetPlayQuartzImpl(Boolean&, MessageListCLASS& list, SLActionCLASS& action);
void InitBrShootoutImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS& list, SLActionCLASS& action);
void SuicideNoteImpl(const SLEventKindCLASS&, MessageListCLASS& list, SLActionCLASS& action);
