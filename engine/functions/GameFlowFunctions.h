#pragma once

#include <array>

#include "engine/app/StoryVariableRegistry.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLActionListCLASS;
class SLTriggerCLASS;
class SLVariableCLASS;

// The bodies of the game-flow script functions: running action lists, the
// Gleamsense hint list, the dialog box, the scrolling text, the head
// credits, the game state, random numbers, the action timers and the story
// variables. Each takes its arguments as the script-function wrappers hand
// them over, then the message list it posts on and the calling action.
// Missing objects make a body do nothing (or only the part that needs
// none); nothing is reported. Main thread only.

void DoActionListImpl(ULONG ulTriggerId, ULONG ulActionListId, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// The ids come from variables that are only read.
void DoActionListIDImpl(LONG& lTriggerId, LONG& lActionListId, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);

// The Gleamsense hint list: the trigger and action list the hint icon runs
// from. Action-list id 0 forgets both, as "ClearGSList" does.
void SetGSListImpl(ULONG ulTriggerId, ULONG ulActionListId, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void ClearGSListImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// The registered hint trigger and action list; null when none is held.
// Borrowed: valid until the next "SetGSList" or "ClearGSList".
SLTriggerCLASS*    GetGSListTrigger(EngineContextCLASS& context);
SLActionListCLASS* GetGSListActions(EngineContextCLASS& context);

// Id 0 closes the open dialog box; another id names a live character view
// whose dialog box is to open.
void DisplayDBoxImpl(ULONG ulCharViewId, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);

// The scrolling text: 0 one line back, 1 one line on, 2 one page back, 3 on
// to the next item; other values do nothing.
void MainScrollImpl(ULONG ulOperation, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
void ScrollTextKillImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Switches the head credits on when they are wanted and not running.
void RollHdCreditsImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Records the engine's state in the working game's game state.
void SaveGameStateImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);

// A random number from 0 to n (n to 0 for a negative n), and from low to
// high (the bounds swapped when low is above high), both inclusive.
void RandGenImpl(LONG& lValue, ULONG ulN, MessageListCLASS& list, SLActionCLASS& action);
void RandGenRangeImpl(LONG& lValue, ULONG ulLow, ULONG ulHigh, MessageListCLASS& list, SLActionCLASS& action);

// Posts a Stop action for every running action timer, in list order.
void StopAllTimersImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& action);
// Makes the asset reference's movie start where the running 3-minute timer
// of the id stands.
void PrepBombTimeImpl(ULONG ulTimerId, ULONG ulAssetId, EngineContextCLASS& context, MessageListCLASS& list,
                      SLActionCLASS& action);

// The story-variable registrations of three story nodes, in argument
// order; inline, as each only gathers its arguments for the registry.
inline void RegMarlowNode2Impl(SLVariableCLASS* pVar1, SLVariableCLASS* pVar2, SLVariableCLASS* pVar3, SLVariableCLASS* pVar4,
                               SLVariableCLASS* pVar5, SLVariableCLASS* pVar6, SLVariableCLASS* pVar7, SLVariableCLASS* pVar8,
                               SLVariableCLASS* pVar9, SLVariableCLASS* pVar10, SLVariableCLASS* pVar11,
                               SLVariableCLASS* pVar12, SLVariableCLASS* pVar13, SLVariableCLASS* pVar14,
                               SLVariableCLASS* pVar15, SLVariableCLASS* pVar16, SLVariableCLASS* pVar17,
                               SLVariableCLASS* pVar18, SLVariableCLASS* pVar19, SLVariableCLASS* pVar20,
                               MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    const std::array<SLVariableCLASS*, ulNODE2_VARIABLES> variables{
        pVar1, pVar2, pVar3, pVar4, pVar5, pVar6, pVar7, pVar8, pVar9, pVar10,
        pVar11, pVar12, pVar13, pVar14, pVar15, pVar16, pVar17, pVar18, pVar19, pVar20};
    RegMarlowNode2Vars(variables);
}

inline void RegMarlowNode3Impl(SLVariableCLASS* pVar1, SLVariableCLASS* pVar2, SLVariableCLASS* pVar3, SLVariableCLASS* pVar4,
                               SLVariableCLASS* pVar5, SLVariableCLASS* pVar6, SLVariableCLASS* pVar7, SLVariableCLASS* pVar8,
                               SLVariableCLASS* pVar9, SLVariableCLASS* pVar10, SLVariableCLASS* pVar11,
                               SLVariableCLASS* pVar12, SLVariableCLASS* pVar13, SLVariableCLASS* pVar14,
                               SLVariableCLASS* pVar15, SLVariableCLASS* pVar16, SLVariableCLASS* pVar17,
                               SLVariableCLASS* pVar18, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    const std::array<SLVariableCLASS*, ulNODE3_VARIABLES> variables{
        pVar1, pVar2, pVar3, pVar4, pVar5, pVar6, pVar7, pVar8, pVar9,
        pVar10, pVar11, pVar12, pVar13, pVar14, pVar15, pVar16, pVar17, pVar18};
    RegMarlowNode3Vars(variables);
}

inline void RegMarlowNode6Impl(SLVariableCLASS* pVar1, SLVariableCLASS* pVar2, SLVariableCLASS* pVar3, SLVariableCLASS* pVar4,
                               SLVariableCLASS* pVar5, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    const std::array<SLVariableCLASS*, ulNODE6_VARIABLES> variables{pVar1, pVar2, pVar3, pVar4, pVar5};
    RegMarlowNode6Vars(variables);
}

// The variable keeps the value it holds; no related variable changes.
void SetMarlowVarImpl(SLVariableCLASS* pVariable, MessageListCLASS& list, SLActionCLASS& action);

// Stops in an attached debugger; without one nothing happens.
void BreakPointImpl(MessageListCLASS& list, SLActionCLASS& action);
