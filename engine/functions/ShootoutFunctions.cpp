#include "engine/functions/ShootoutFunctions.h"

// The shoot-out is not built yet: until it is, these bodies do nothing.

void BrGoonShootsImpl(Boolean&, LONG&, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void BrIsHarrShot1Impl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void BrinGoonShot1Impl(MessageListCLASS&, SLActionCLASS&) {}

void DoBrinShootoutImpl(MessageListCLASS&, SLActionCLASS&) {}

void DrawGunVelkImpl(Boolean&, CHAR&, MessageListCLASS&, SLActionCLASS&) {}

void GetPlayFBIShotImpl(Boolean&, MessageListCLASS&, SLActionCLASS&) {}

void GetPlayHollisImpl(Boolean&, MessageListCLASS&, SLActionCLASS&) {}

void GetPlayQuartzImpl(Boolean&, MessageListCLASS&, SLActionCLASS&) {}

void InitBrShootoutImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void SuicideNoteImpl(const SLEventKindCLASS&, MessageListCLASS&, SLActionCLASS&) {}
