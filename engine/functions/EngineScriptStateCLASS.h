#pragma once

#include <array>

#include "gamedata/SLVariableCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"
#include "lib/persist/tPersistentRef.h"

// What the script functions keep over a run of the program: the shoot-out's
// registered variables, who is shot down, how often each shooter was
// picked, the last pick and its view, and the one-shot questions. The
// engine context owns it (ScriptState(), made at the first ask; a test may
// put a stand-in in). Started over at every game reset; lets go of the
// variables at exit and when it goes. Main thread only.
class EngineScriptStateCLASS {
public:
    static constexpr ULONG ulSHOOTERS = 3;

    EngineScriptStateCLASS() = default;
    EngineScriptStateCLASS(const EngineScriptStateCLASS&) = delete;
    EngineScriptStateCLASS& operator=(const EngineScriptStateCLASS&) = delete;
    ~EngineScriptStateCLASS() { ReleaseShootout(); }

    // The shoot-out at a game reset: every shooter standing and unseen, no
    // current shooter, 0 in the registered variables (which stay
    // registered).
    void ResetShootout();
    // Lets go of the registered variables: at exit.
    void ReleaseShootout();
    // Writes the shooter states into the registered variables that exist.
    void ReportShooters();

    // The shooter picked last (1 to 3), 0 for none; how often a shooter (1
    // to 3) has been picked, counting up to 2; the view the last pick went
    // to.
    LONG   CurrentShooter() const { return lCurrent; }
    LONG   ShooterAppearances(LONG lShooter) const;
    QuorID ShootoutView() const { return idView; }

    std::array<tPersistentRef<SLVariableCLASS>, ulSHOOTERS> vars;
    std::array<LONG, ulSHOOTERS>                            states{};  // 1 once shot down
    std::array<LONG, ulSHOOTERS>                            counts{};  // appearances, up to 2
    LONG                                                    lCurrent = 0;
    QuorID                                                  idView = 0;  // the last pick's
    // The one-shot questions: TRUE until first asked.
    Boolean bPlayFBIShot = TRUE;
    Boolean bPlayHollis = TRUE;
    Boolean bPlayQuartz = TRUE;
};
