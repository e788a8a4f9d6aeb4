#include "engine/functions/ShootoutFunctions.h"

namespace {

// Gives the one-shot flag and clears it: TRUE once per run of the program.
void TakeOneShot(Boolean& bFlag, Boolean& bValue)
{
    bValue = bFlag;
    bFlag = FALSE;
}

Boolean g_bPlayFBIShot = TRUE;
Boolean g_bPlayHollis = TRUE;
Boolean g_bPlayQuartz = TRUE;

}  // namespace

// The rest of the shoot-out is not built yet: until it is, those bodies do
// nothing.

void BrGoonShootsImpl(Boolean&, LONG&, ULONG, MessageListCLASS&, SLActionCLASS&) {}

void BrIsHarrShot1Impl(ULONG, MessageListCLASS&, SLActionCLASS&) {}

void BrinGoonShot1Impl(MessageListCLASS&, SLActionCLASS&) {}

void DoBrinShootoutImpl(MessageListCLASS&, SLActionCLASS&) {}

void DrawGunVelkImpl(Boolean&, CHAR&, MessageListCLASS&, SLActionCLASS&) {}

void GetPlayFBIShotImpl(Boolean& bValue, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    TakeOneShot(g_bPlayFBIShot, bValue);
}

void GetPlayHollisImpl(Boolean& bValue, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    TakeOneShot(g_bPlayHollis, bValue);
}

void GetPlayQuartzImpl(Boolean& bValue, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    TakeOneShot(g_bPlayQuartz, bValue);
}

void InitBrShootoutImpl(SLVariableCLASS*, SLVariableCLASS*, SLVariableCLASS*, MessageListCLASS&, SLActionCLASS&) {}

void SuicideNoteImpl(const SLEventKindCLASS&, MessageListCLASS&, SLActionCLASS&) {}
