#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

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

// The shoot-out's state at a game reset: every shooter standing and unseen,
// no current shooter, 0 in the registered variables (which stay
// registered).
void qfResetShootout();
// Lets go of the registered variables: at exit.
void qfReleaseShootout();
// The shooter picked last (1 to 3), 0 for none; how often a shooter (1 to
// 3) has been picked, counting up to 2; the view the last pick went to.
LONG   qfGetCurrentShooter();
LONG   qfGetShooterAppearances(LONG lShooter);
QuorID qfGetShootoutView();
