/*
 * Answers questions about event kinds from one constant table and compares an event's parameter
 * with a number or an operand. RowOf turns a kind number into a row, or into null when it is out
 * of range, and the lookups by kind turn that null into an empty name or a count of 0. The
 * comparisons read the parameter through GetValue, which passes the object itself as the selector
 * into the trigger's event parameters.
 */
#include "gamedata/SLEventKindCLASS.h"

#include <algorithm>
#include <array>

#include "gamedata/SLOperandCLASS.h"
#include "gamedata/SLTriggerCLASS.h"

namespace {

// One row per event kind: its name and its parameters in index order.
struct EventKindRow {
    const CHAR*                pszName;
    ULONG                      ulCount;
    // Slots from ulCount on are null pointers, so a reader must test its index against ulCount
    // first.
    std::array<const CHAR*, 5> apszParams;
};

constexpr std::array<const CHAR*, 5> kPointer = {"XCoord", "YCoord", "IsDragging", "DragObjClass", "DragObjID"};
constexpr std::array<const CHAR*, 5> kClick = {"XCoord", "YCoord"};
constexpr std::array<const CHAR*, 5> kObject = {"ObjClass", "ObjID"};

// The kind number is the index into this table, so the rows must stay in the order of the Event_
// constants.
constexpr std::array<EventKindRow, SLEventKindCLASS::Event_Count> kEventKinds = {{
    {"Mouse Click", 2, kClick},
    {"Mouse Double-Click", 2, kClick},
    {"Mouse Move", 5, kPointer},
    {"Key Press", 4, {"Key", "IsControlDown", "IsAltDown", "IsOptionDown"}},
    {"Roll Into", 5, kPointer},
    {"Roll Out Of", 5, kPointer},
    {"Drop", 4, {"XCoord", "YCoord", "DropObjClass", "DropObjID"}},
    {"Timer Expiration", 1, {"TimerID"}},
    {"Object Activation", 2, kObject},
    {"Object Deactivation", 2, kObject},
    {"SL Window Activate", 0, {}},
    {"SL Window Deactivate", 0, {}},
}};

const EventKindRow* RowOf(LONG lKind)
{
    // The kind is signed, so negatives are refused before the cast would turn them into huge
    // indexes.
    if (lKind < 0 || lKind >= SLEventKindCLASS::Event_Count)
        return nullptr;
    return &kEventKinds[static_cast<std::size_t>(lKind)];
}

}  // namespace

StrNullCLASS SLEventKindCLASS::GetParamName(LONG lKind) const
{
    const EventKindRow* pRow = RowOf(lKind);
    // Key Press has four parameters, so index 3 gives "IsOptionDown", while index 4 gives an empty
    // name instead of reading the null fifth slot.
    if (pRow == nullptr || m_ulIndex >= pRow->ulCount)
        return StrNullCLASS();
    return StrNullCLASS(pRow->apszParams[m_ulIndex]);
}

ULONG SLEventKindCLASS::GetParamCount(LONG lKind)
{
    const EventKindRow* pRow = RowOf(lKind);
    return pRow ? pRow->ulCount : 0;
}

ULONG SLEventKindCLASS::GetMaxParamCount()
{
    // Worked out on the first call and kept, which is enough because the table is constant.
    static const ULONG ulMax = std::max_element(kEventKinds.begin(), kEventKinds.end(),
                                                [](const EventKindRow& a, const EventKindRow& b) { return a.ulCount < b.ulCount; })
                                   ->ulCount;
    return ulMax;
}

StrNullCLASS SLEventKindCLASS::GetKindName(LONG lKind)
{
    const EventKindRow* pRow = RowOf(lKind);
    return StrNullCLASS(pRow ? pRow->pszName : "");
}

ULONG SLEventKindCLASS::GetValue(const SLTriggerCLASS* pTrigger) const
{
    if (pTrigger == nullptr)
        return 0;
    return pTrigger->GetEventParams().Get(*this);
}

Boolean SLEventKindCLASS::IsEqualTo(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger) const
{
    StrCLASS strText;
    Boolean  bIsText = FALSE;
    // Resolve needs somewhere to put a text, but only the number it returns takes part in the
    // comparison.
    return operand.Resolve(strText, bIsText, pTrigger) == GetValue(pTrigger);
}

Boolean SLEventKindCLASS::IsGreaterThan(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger) const
{
    StrCLASS strText;
    Boolean  bIsText = FALSE;
    return GetValue(pTrigger) > operand.Resolve(strText, bIsText, pTrigger);
}

Boolean SLEventKindCLASS::IsEqualTo(ULONG ulValue, const SLTriggerCLASS* pTrigger) const
{
    if (pTrigger == nullptr)
        return ulValue == 0;
    return GetValue(pTrigger) == ulValue;
}

Boolean SLEventKindCLASS::IsGreaterThan(ULONG ulValue, const SLTriggerCLASS* pTrigger) const
{
    if (pTrigger == nullptr)
        return FALSE;
    return GetValue(pTrigger) > ulValue;
}
