#pragma once

#include "lib/containers/tStaticArray.h"
#include "lib/core/RootCLASS.h"

class SLEventKindCLASS;

// The parameter values of one event (at most five 32-bit values), filled by
// whoever raises the event and copied into each trigger it fires. Never
// stored. A value class; single-threaded.
class SLEventParamsCLASS : public RootCLASS {
public:
    // Room for the largest parameter count of any event kind.
    static constexpr ULONG ulCAPACITY = 5;

    SLEventParamsCLASS() = default;
    SLEventParamsCLASS(const SLEventParamsCLASS& other) = default;
    SLEventParamsCLASS& operator=(const SLEventParamsCLASS& other);

    Boolean Test() override { return TRUE; }
    virtual ~SLEventParamsCLASS() = default;

    // Stores the value at the selector's index, raising the count to the
    // index + 1 when needed. An index past the capacity changes nothing and
    // is reported.
    void Set(const SLEventKindCLASS& kind, ULONG ulValue);
    // The value at the selector's index (0 when the event did not set it);
    // an index past the capacity answers 0 and is reported.
    ULONG Get(const SLEventKindCLASS& kind) const;
    ULONG GetCount() const { return m_values.GetCount(); }

private:
    tStaticArray<ULONG, ulCAPACITY> m_values;
};
