#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/core/StrNullCLASS.h"

class SLOperandCLASS;
class SLTriggerCLASS;

// Selects one parameter of an event by its index within the event kind's
// row of parameters: what an event-parameter operand stores. Also the home
// of the table of the twelve event kinds (names, parameter counts and
// names). A value class; never stored; single-threaded.
class SLEventKindCLASS : public RootCLASS {
public:
    // The event kinds, as the trigger's stored kind byte holds them.
    enum : LONG {
        Event_MouseClick = 0,
        Event_MouseDoubleClick = 1,
        Event_MouseMove = 2,
        Event_KeyPress = 3,
        Event_RollInto = 4,
        Event_RollOutOf = 5,
        Event_Drop = 6,
        Event_TimerExpiration = 7,
        Event_ObjectActivation = 8,
        Event_ObjectDeactivation = 9,
        Event_WindowActivate = 10,
        Event_WindowDeactivate = 11,
        Event_Count = 12
    };

    SLEventKindCLASS() = default;
    explicit SLEventKindCLASS(ULONG ulIndex) : m_ulIndex(ulIndex) {}
    SLEventKindCLASS(const SLEventKindCLASS& other) = default;
    SLEventKindCLASS& operator=(const SLEventKindCLASS& other) = default;
    SLEventKindCLASS& operator=(ULONG ulIndex)
    {
        m_ulIndex = ulIndex;
        return *this;
    }

    Boolean Test() override { return TRUE; }
    virtual ~SLEventKindCLASS() = default;

    bool operator==(const SLEventKindCLASS& other) const { return m_ulIndex == other.m_ulIndex; }

    ULONG GetIndex() const { return m_ulIndex; }

    // The selected parameter's name in the kind's row; empty when the kind
    // has no parameter at this index (or is not a kind).
    StrNullCLASS GetParamName(LONG lKind) const;
    // Parameters of a kind; 0 for a number that is no kind.
    static ULONG GetParamCount(LONG lKind);
    // The largest parameter count of any kind (5).
    static ULONG GetMaxParamCount();
    // The kind's display name; empty for a number that is no kind.
    static StrNullCLASS GetKindName(LONG lKind);

    // The selected parameter of the trigger's current event; 0 without a
    // trigger.
    ULONG GetValue(const SLTriggerCLASS* pTrigger) const;

    // The operand resolved in the trigger, against the selected parameter.
    Boolean IsEqualTo(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger) const;
    // Whether the selected parameter is above the resolved operand, unsigned.
    Boolean IsGreaterThan(const SLOperandCLASS& operand, SLTriggerCLASS* pTrigger) const;
    // Without a trigger: equal exactly to 0, greater than nothing.
    Boolean IsEqualTo(ULONG ulValue, const SLTriggerCLASS* pTrigger) const;
    Boolean IsGreaterThan(ULONG ulValue, const SLTriggerCLASS* pTrigger) const;

private:
    ULONG m_ulIndex = 0;
};
