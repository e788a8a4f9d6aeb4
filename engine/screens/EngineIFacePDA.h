#pragma once

#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLVariableCLASS;

// The PDA's address book: its cards, the registered node and link
// variables and the progress rules. The cards and the current card live for
// the run; the variable slots stay registered until exit. The context keeps
// them; main thread only.
namespace EngineIFacePDA {

// Reads the cards and shows the current one.
void InitAddresses(EngineContextCLASS& context, MessageListCLASS& list);
// 0 the next card, 1 (any other) the previous, 2 enables and 3 disables
// the two extra cards, 4 reads the cards again; nothing with one card.
void FlipAddress(EngineContextCLASS& context, ULONG ulOperation, MessageListCLASS& list);

// The registrations: each takes counted references to all its variables,
// in argument order; one null variable leaves every slot as it was.
void RegCurrNode(EngineContextCLASS& context, SLVariableCLASS* pNode);
void RegNode2Vars(EngineContextCLASS& context, SLVariableCLASS* pA, SLVariableCLASS* pB, SLVariableCLASS* pC);
void RegNode3Vars(EngineContextCLASS& context, SLVariableCLASS* pA, SLVariableCLASS* pB, SLVariableCLASS* pC, SLVariableCLASS* pD);
void RegNode4Vars(EngineContextCLASS& context, SLVariableCLASS* pA, SLVariableCLASS* pB);
void RegNode5Vars(EngineContextCLASS& context, SLVariableCLASS* pA, SLVariableCLASS* pB, SLVariableCLASS* pC);
void RegNode6Vars(EngineContextCLASS& context, SLVariableCLASS* pA, SLVariableCLASS* pB);
void RegLink2Vars(EngineContextCLASS& context, SLVariableCLASS* pA, SLVariableCLASS* pB);
void RegLink3Vars(EngineContextCLASS& context, SLVariableCLASS* pA, SLVariableCLASS* pB);

// The rules: each writes its last slot as a Boolean; nothing while a slot
// it reads or writes is empty.
void SetNode2Done(EngineContextCLASS& context);
void SetNode3Done(EngineContextCLASS& context);
void SetNode4Done(EngineContextCLASS& context);
void SetNode5Done(EngineContextCLASS& context);
void SetNode6Done(EngineContextCLASS& context);
void SetLink2Done(EngineContextCLASS& context);
void SetLink3Done(EngineContextCLASS& context);

// The PDA's progress value: the current node's value, or 0 while no
// current-node variable is registered.
LONG GetCurrentNode(const EngineContextCLASS& context);

// The current card and the number of cards when they were last read.
ULONG GetCurrentCard(EngineContextCLASS& context);
ULONG GetCardCount(EngineContextCLASS& context);

// Releases the cards and every variable slot; the application calls it at
// exit.
void Release(EngineContextCLASS& context);
// Everything back to the start of the run (tests).
void Reset(EngineContextCLASS& context);

}  // namespace EngineIFacePDA
