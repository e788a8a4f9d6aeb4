/*
 * Checks qfRegisterPreferenceVariables by building a small game world, placing some of its
 * variables in an otherwise null argument array and calling the function with a chosen
 * registration state. The playing state pushes stored preferences out to the variables, while
 * state 3 leaves both sides' values alone. In both states the variable at position 1 ends up
 * attached to the preferences.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/functions/PreferenceFunctions.h"
#include "gamedata/SLVariableCLASS.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/TestSupport.h"

// "RegPreferences" binds its 24 variables in its own argument order: in
// play the preferences are copied into them, each with its kind's type.
namespace {

using Var = SLVariableCLASS;
using Pref = EnginePrefCLASS;

struct BindingCase {
    ULONG ulArg;     // the argument position
    ULONG ulOption;  // the preference bound to it
    LONG  lStored;   // the preference's value
    BYTE  byType;    // the variable's type afterwards
    LONG  lValue;    // and its value
};

// Flags are reduced to 0 or 1 on the way, so a stored 5 arrives as boolean 1; letters and volumes
// arrive unchanged.
const BindingCase kBindings[] = {
    {0, Pref::Opt_3DSound, 5, Var::VType_Boolean, 1},
    {1, Pref::Opt_Gleamsense, 0, Var::VType_Boolean, 0},
    {5, Pref::Opt_SaveGameOnExit, 'Y', Var::VType_Character, 'Y'},
    {12, Pref::Opt_ActionSceneDifficulty, 'H', Var::VType_Character, 'H'},
    {17, Pref::Opt_DialogVolume, 64, Var::VType_Integer, 64},
    {20, Pref::Opt_MusicVolume, 30, Var::VType_Integer, 30},
    {21, Pref::Opt_AutoSetResolution, 'N', Var::VType_Character, 'N'},
    {23, Pref::Opt_LiveEnvironments, 1, Var::VType_Boolean, 1},
};

TEST(PreferenceFunctions, InPlayThePreferencesAreCopiedIntoTheVariablesByArgumentOrder)
{
    testsupport::ScopedHost             host;
    gdtest::GameWorld                   world;
    gdtest::GameWorldValues             values{world};
    std::vector<tPersistentRef<Var>>    held;
    // Positions without a row stay null, so the call also has to cope with missing variables.
    std::array<Var*, ulPREFERENCE_ARGS> apVars{};
    Pref                                prefs;
    for (const BindingCase& c : kBindings) {
        held.push_back(values.AddVariable("p"));
        apVars[c.ulArg] = held.back().m_pObject;
        prefs.SetOption(c.ulOption, c.lStored);
    }
    // The state has to be set before the call, which uses it to decide whether values are copied.
    prefs.SetRegistrationState(Pref::ulREG_PLAYING);
    qfRegisterPreferenceVariables(prefs, apVars);
    for (const BindingCase& c : kBindings) {
        SCOPED_TRACE(c.ulArg);
        EXPECT_EQ(apVars[c.ulArg]->GetVariableType(), c.byType);
        EXPECT_EQ(apVars[c.ulArg]->GetLong(), c.lValue);
    }
    EXPECT_EQ(prefs.GetGleamsenseVariable(), apVars[1]);
    // The preferences keep a pointer to this variable, so it is detached while the variable still
    // exists.
    prefs.AttachGleamsenseVariable(nullptr);
}

TEST(PreferenceFunctions, AnyOtherStateOnlyBindsTheGleamsenseVariable)
{
    testsupport::ScopedHost             host;
    gdtest::GameWorld                   world;
    gdtest::GameWorldValues             values{world};
    tPersistentRef<Var>                 volume = values.AddVariable("v");
    tPersistentRef<Var>                 gleam = values.AddVariable("g");
    std::array<Var*, ulPREFERENCE_ARGS> apVars{};
    apVars[1] = gleam.m_pObject;
    apVars[17] = volume.m_pObject;
    // A character type that differs from the volume's integer type would reveal a copy into the
    // variable, and the 80 below a copy out of it.
    volume->SetChar('c', &world.Data());
    Pref prefs;
    prefs.SetOption(Pref::Opt_DialogVolume, 80);
    prefs.SetRegistrationState(3);
    qfRegisterPreferenceVariables(prefs, apVars);
    EXPECT_EQ(volume->GetVariableType(), Var::VType_Character);
    EXPECT_EQ(prefs.GetDialogVolume().Get(), 80);
    EXPECT_EQ(prefs.GetGleamsenseVariable(), gleam.m_pObject);
    prefs.AttachGleamsenseVariable(nullptr);
}

}  // namespace
