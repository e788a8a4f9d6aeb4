#pragma once

#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLVariableCLASS;

// The PDA's address book: its cards, the registered node and link
// variables and the progress rules. The cards and the current card live for
// the run; the variable slots stay registered until exit. File statics;
// main thread only.
namespace EngineIFacePDA {

// Reads the cards and shows the current one.
void InitAddresses(EngineContextCLASS& context, MessageListCLASS& list);
// 0 the next card, 1 (any other) the previous, 2 enables and 3 disables
// the two extra cards, 4 reads the cards again; nothing with one card.
void FlipAddress(EngineContextCLASS& context, ULONG ulOperation, MessageListCLASS& list);

// The registrations: each takes counted references to all its variables,
// in argument order; one null variable leaves every slot as it was.
void RegCurrNode(SLVariableCLASS* pNode);
void RegNode2Vars(SLVariableCLASS* pA, SLVariableCLASS* pB, SLVariableCLASS* pC);
void RegNode3Vars(SLVariableCLASS* pA, SLVariableCLASS* pB, SLVariableCLASS* pC, SLVariableCLASS* pD);
void RegNode4Vars(SLVariableCLASS* pA, SLVariableCLASS* pB);
void RegNode5Vars(SLVariableCLASS* pA, SLVariableCLASS* pB, SLVariableCLASS* pC);
void RegNode6Vars(SLVariableCLASS* pA, SLVariableCLASS* pB);
void RegLink2Vars(SLVariableCLASS* pA, SLVariableCLASS* pB);
void RegLink3Vars(SLVariableCLASS* pA, SLVariableCLASS* pB);

// The rules: each writes its last slot as a Boolean; nothing while a slot
// it reads or writes is empty.
void SetNode2Done();
void SetNode3Done();
void SetNode4Done();
void SetNode5Done();
void SetNode6Done();
void SetLink2Done();
void SetLink3Done();

// The PDA's progress value: the current node's value, or 0 while no
// current-node variable is registered.
LONG GetCurrentNode();

// The current card and the number of cards when they were last read.
ULONG GetCurrentCard();
ULONG GetCardCount();

// Releases the cards and every variable slot; the application calls it at
// exit.
void Release();
// Everything back to the start of the run (tests).
void ResetStatics();

}  // namespace EngineIFacePDA
