/*
 * Keeps the address cards and a table of registered story variables in one State per context, and
 * turns the variables into progress flags. InitAddresses reads the card list and draws the current
 * card; FlipAddress then steps through the list kept from that read, so it does nothing until
 * cards were read. The Reg functions put variables into neighbouring slots, and the Done functions
 * hand a small rule to Apply, which reads those slots and writes the outcome into the group's last
 * one.
 */
#include "engine/screens/EngineIFacePDA.h"

#include <array>
#include <initializer_list>

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFacePDAIDs.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/StrCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace EngineIFacePDA {

namespace {

constexpr ULONG ulEMPTY_FONT_HEIGHT = 12;
constexpr ULONG ulCARD_FONT_HEIGHT = 14;

// The story variable slots, in the order of their registrations.
enum Slot : size_t {
    // The slots of a group must stay adjacent and in argument order, because Register gets only
    // the first slot and counts up from it: Slot_Node3A with four variables fills 3A, 3B, 3C and
    // 3D.
    Slot_Node,
    Slot_Node2A,
    Slot_Node2B,
    Slot_Node2C,
    Slot_Node3A,
    Slot_Node3B,
    Slot_Node3C,
    Slot_Node3D,
    Slot_Node4A,
    Slot_Node4B,
    Slot_Node5A,
    Slot_Node5B,
    Slot_Node5C,
    Slot_Node6A,
    Slot_Node6B,
    Slot_Link2A,
    Slot_Link2B,
    Slot_Link3A,
    Slot_Link3B,
    Slot_Count
};

struct State {
    EngineIFaceGeneral::AssetRefList         cards;
    ULONG                                    ulCount = 0;
    ULONG                                    ulCurrent = 0;
    std::array<SLVariableCLASS*, Slot_Count> slots{};  // counted
};

State& S(const EngineContextCLASS& context)
{
    return context.States().Get<State>();
}

// Fills the slots from the first, in order; nothing when any is null.
void Register(EngineContextCLASS& context, Slot first, std::initializer_list<SLVariableCLASS*> vars)
{
    // A first pass looks for nulls, so that a refused call can't leave a group half replaced.
    for (SLVariableCLASS* pVar : vars)
        if (pVar == nullptr)
            return;
    size_t i = first;
    for (SLVariableCLASS* pVar : vars)
        qfHoldRef(S(context).slots[i++], pVar);
}

// The value of each slot; false when one is empty.
bool Read(EngineContextCLASS& context, std::initializer_list<Slot> slots, std::array<LONG, 5>& values)
{
    // Values are packed in the order of the list, not by slot number, so a rule's v[0] is the
    // first slot its caller named. A list may name at most five.
    size_t i = 0;
    for (const Slot slot : slots) {
        const SLVariableCLASS* pVar = S(context).slots[slot];
        if (pVar == nullptr)
            return false;
        values[i++] = pVar->GetLong();
    }
    return true;
}

// Applies a rule of the node's value and the slots' values to the result
// slot; nothing while the node, a slot or the result is unregistered.
template <class Rule>
void Apply(EngineContextCLASS& context, std::initializer_list<Slot> slots, Slot result, Rule rule)
{
    std::array<LONG, 5> values{};
    SLVariableCLASS*    pResult = S(context).slots[result];
    if (pResult == nullptr || S(context).slots[Slot_Node] == nullptr || !Read(context, slots, values))
        return;
    const bool bDone = rule(S(context).slots[Slot_Node]->GetLong(), values);
    // Writes false as well as true, so a flag set earlier goes back to false when the rule is
    // applied again after the current node has moved on.
    pResult->SetBool(bDone ? 1 : 0, SLGameDataCLASS::GetCurrent());
}

// Replaces the kept list and its count, but neither moves ulCurrent nor draws; ShowCard brings an
// index that has become too large back into range.
void ReadCards(EngineContextCLASS& context)
{
    State& s = S(context);
    s.cards.clear();
    if (!EngineIFaceGeneral::GetAssetRefList(context, s.cards, idPDA_ADDRESS_LIST))
        AssertFailed("GetAssetRefList(lsAddrs,nidInterfaceAssetList)", __FILE__, __LINE__);
    s.ulCount = ULONG(s.cards.size());
}

void ShowCard(EngineContextCLASS& context, MessageListCLASS& list)
{
    State&              s = S(context);
    const RgbColorCLASS rgb(RgbColorCLASS::Rgb_Black);
    FontCLASS           fnt;
    if (s.cards.empty()) {
        if (fnt.Load(FontCLASS::Font_Courier, ulEMPTY_FONT_HEIGHT, FALSE, FALSE, 0))
            EngineIFaceGeneral::SetItemString(context, idPDA_CARD, StrCLASS(), list, rgb, fnt, {});
        return;
    }
    // The list may have shrunk since the index was set: with ulCurrent 4 and three cards left,
    // card 0 is shown instead of reading past the end.
    if (s.ulCurrent >= s.ulCount)
        s.ulCurrent = 0;
    if (fnt.Load(FontCLASS::Font_Courier, ulCARD_FONT_HEIGHT, FALSE, FALSE, 0))
        EngineIFaceGeneral::SetItemText(context, idPDA_CARD, s.cards[s.ulCurrent].m_pObject, list, rgb, fnt, {});
}

}  // namespace

void InitAddresses(EngineContextCLASS& context, MessageListCLASS& list)
{
    ReadCards(context);
    ShowCard(context, list);
}

void FlipAddress(EngineContextCLASS& context, ULONG ulOperation, MessageListCLASS& list)
{
    State& s = S(context);
    // Holds for every operation, not just the flips, and keeps the remainders below from dividing
    // by zero on an empty list.
    if (s.ulCount <= 1)
        return;
    switch (ulOperation) {
    case 4: ReadCards(context); return;
    case 3:
    case 2:
        // The kept list isn't read again here, so ulCount and the flipping order stay as they were
        // until operation 4 or InitAddresses.
        for (const QuorID idCard : {idPDA_CARD_EXTRA_1, idPDA_CARD_EXTRA_2})
            EngineIFaceGeneral::EnableObject(context, kSLAssetRefClass, idCard, ulOperation == 2 ? TRUE : FALSE);
        return;
    case 0: s.ulCurrent = (s.ulCurrent + 1) % s.ulCount; break;
    // The count is added before 1 is taken off because the index is unsigned: from card 0 of
    // three, (0 + 3 - 1) % 3 gives 2.
    default: s.ulCurrent = (s.ulCurrent + s.ulCount - 1) % s.ulCount; break;
    }
    ShowCard(context, list);
}

void RegCurrNode(EngineContextCLASS& context, SLVariableCLASS* pNode)
{
    Register(context, Slot_Node, {pNode});
}

void RegNode2Vars(EngineContextCLASS& context, SLVariableCLASS* pA, SLVariableCLASS* pB, SLVariableCLASS* pC)
{
    Register(context, Slot_Node2A, {pA, pB, pC});
}

void RegNode3Vars(EngineContextCLASS& context, SLVariableCLASS* pA, SLVariableCLASS* pB, SLVariableCLASS* pC, SLVariableCLASS* pD)
{
    Register(context, Slot_Node3A, {pA, pB, pC, pD});
}

void RegNode4Vars(EngineContextCLASS& context, SLVariableCLASS* pA, SLVariableCLASS* pB)
{
    Register(context, Slot_Node4A, {pA, pB});
}

void RegNode5Vars(EngineContextCLASS& context, SLVariableCLASS* pA, SLVariableCLASS* pB, SLVariableCLASS* pC)
{
    Register(context, Slot_Node5A, {pA, pB, pC});
}

void RegNode6Vars(EngineContextCLASS& context, SLVariableCLASS* pA, SLVariableCLASS* pB)
{
    Register(context, Slot_Node6A, {pA, pB});
}

void RegLink2Vars(EngineContextCLASS& context, SLVariableCLASS* pA, SLVariableCLASS* pB)
{
    Register(context, Slot_Link2A, {pA, pB});
}

void RegLink3Vars(EngineContextCLASS& context, SLVariableCLASS* pA, SLVariableCLASS* pB)
{
    Register(context, Slot_Link3A, {pA, pB});
}

void SetNode2Done(EngineContextCLASS& context)
{
    Apply(context, {Slot_Node2A, Slot_Node2B}, Slot_Node2C,
          [](LONG lNode, const auto& v) { return lNode == 2 && v[0] == 1 && v[1] >= 3; });
}

void SetNode3Done(EngineContextCLASS& context)
{
    // The gate is no registered slot but is looked up by id on each call; when it can't be found,
    // the result slot keeps its old value.
    tPersistentRef<SLVariableCLASS> gate(FindSLObject<SLVariableCLASS>(kSLVariableClass, idPDA_VAR_NODE3_GATE));
    if (gate.m_pObject == nullptr)
        return;
    const LONG lGate = gate->GetLong();
    Apply(context, {Slot_Node3A, Slot_Node3B, Slot_Node3C}, Slot_Node3D, [lGate](LONG lNode, const auto& v) {
        // The third value decides how high the second must be: 3 when it is 1, 2 when it is 0, and
        // any other value fails. So {1, 2, 0} passes while {1, 2, 1} doesn't.
        return lNode == 3 && lGate == 1 && v[0] == 1 && ((v[2] == 1 && v[1] >= 3) || (v[2] == 0 && v[1] >= 2));
    });
}

void SetNode4Done(EngineContextCLASS& context)
{
    Apply(context, {Slot_Node4A}, Slot_Node4B, [](LONG lNode, const auto& v) { return lNode == 4 && v[0] == 1; });
}

void SetNode5Done(EngineContextCLASS& context)
{
    Apply(context, {Slot_Node5A, Slot_Node5B}, Slot_Node5C,
          [](LONG lNode, const auto& v) { return lNode == 5 && v[1] == 1 && v[0] == 1; });
}

void SetNode6Done(EngineContextCLASS& context)
{
    Apply(context, {Slot_Node6A}, Slot_Node6B, [](LONG lNode, const auto& v) { return lNode == 6 && v[0] == 1; });
}

void SetLink2Done(EngineContextCLASS& context)
{
    // The link rules share the current-node slot with the node rules, but test it for 12 here and
    // for 13 in SetLink3Done.
    Apply(context, {Slot_Link2A}, Slot_Link2B, [](LONG lNode, const auto& v) { return lNode == 12 && v[0] == 1; });
}

void SetLink3Done(EngineContextCLASS& context)
{
    Apply(context, {Slot_Link3A}, Slot_Link3B, [](LONG lNode, const auto& v) { return lNode == 13 && v[0] == 1; });
}

LONG GetCurrentNode(const EngineContextCLASS& context)
{
    const SLVariableCLASS* pNode = S(context).slots[Slot_Node];
    return pNode != nullptr ? pNode->GetLong() : 0;
}

ULONG GetCurrentCard(EngineContextCLASS& context)
{
    return S(context).ulCurrent;
}

ULONG GetCardCount(EngineContextCLASS& context)
{
    return S(context).ulCount;
}

// Leaves ulCount and ulCurrent alone. ShowCard tests the list itself, so a flip after this draws
// the empty text and not a card that is gone.
void Release(EngineContextCLASS& context)
{
    State& s = S(context);
    s.cards.clear();
    for (SLVariableCLASS*& pVar : s.slots)
        qfHoldRef<SLVariableCLASS>(pVar, nullptr);
}

void Reset(EngineContextCLASS& context)
{
    Release(context);
    S(context).ulCount = 0;
    S(context).ulCurrent = 0;
}

}  // namespace EngineIFacePDA
