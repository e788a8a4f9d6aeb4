#pragma once

#include "lib/containers/SeqTypes.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

// One record of the run-time enable state: the id of the stored enable
// record it mirrors, the id of the game-data object whose state it holds
// (the key, ordered as a signed number), that object's enabled state and
// whether play has changed it. Kept by value in the enable state's arrays;
// main thread only.
class EnableRecordCLASS final : public RootCLASS {
public:
    EnableRecordCLASS() = default;
    EnableRecordCLASS(QuorID idEnabled, QuorID idKey, Boolean bEnabled)
        : m_idEnabled(idEnabled), m_idKey(idKey), m_byEnabled(bEnabled ? 1 : 0)
    {
    }
    EnableRecordCLASS(const EnableRecordCLASS&) = default;
    EnableRecordCLASS& operator=(const EnableRecordCLASS&) = default;
    ~EnableRecordCLASS() = default;

    Boolean Test() override;

    // Records are equal when their keys are; one is greater when its key is,
    // compared as signed numbers.
    static Boolean IsEqual(const EnableRecordCLASS& a, const EnableRecordCLASS& b) { return a.m_idKey == b.m_idKey; }
    static Boolean IsGreater(const EnableRecordCLASS& a, const EnableRecordCLASS& b)
    {
        return LONG(a.m_idKey) > LONG(b.m_idKey);
    }

    QuorID  GetEnabledID() const { return m_idEnabled; }
    QuorID  GetKey() const { return m_idKey; }
    Boolean IsEnabled() const { return m_byEnabled; }
    Boolean IsChanged() const { return m_byChanged; }
    // Stores the state; a different one also marks the record changed for
    // good.
    void SetEnabled(Boolean bEnabled);

private:
    QuorID m_idEnabled = 0;
    QuorID m_idKey = 0;
    BYTE   m_byEnabled = 0;
    BYTE   m_byChanged = 0;
};

template <>
struct tSeqItem<EnableRecordCLASS> {
    static constexpr bool bWORD_STORAGE = false;
    static Boolean        IsEqual(const EnableRecordCLASS& a, const EnableRecordCLASS& b) { return EnableRecordCLASS::IsEqual(a, b); }
    static Boolean        IsGreater(const EnableRecordCLASS& a, const EnableRecordCLASS& b)
    {
        return EnableRecordCLASS::IsGreater(a, b);
    }
};
