#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/tSLListCLASS.h"
#include "gamedata/tSLNamedCLASS.h"

// A named, described action that authors reuse (class 84, static
// database): its action is put into the action lists that use it. Counted;
// single-threaded.
//
// Record after the base part:
//   101 name-object id (class 47; 0 none)
//   102 value (stored, read by nothing else)
//   104 action id (class 65; 0 none)
class SLStdActionCLASS final : public tSLNamedCLASS<CQuorPersist> {
public:
    static constexpr ULONG Tag_NameId = 101;
    static constexpr ULONG Tag_Value = 102;
    static constexpr ULONG Tag_ActionId = 104;

    SLStdActionCLASS() = default;
    using tSLNamedCLASS::tSLNamedCLASS;

    Boolean Test() override;
    LONG    getClassID() const override { return kSLStdActionClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    // Null when no memory can be had within the budget.
    static SLStdActionCLASS* Create();

    // Equal when all three fields are.
    bool    operator==(const SLStdActionCLASS& other) const;
    Boolean IsGreaterThan(const SLStdActionCLASS& /*other*/) const { return FALSE; }

    ULONG  GetValue() const { return m_ulValue; }
    void   SetValue(ULONG ulValue);
    QuorID GetActionId() const { return m_idAction; }
    void   SetActionId(QuorID idAction);
    // The action with one reference, or null.
    SLActionCLASS* GetAction(SLGameDataCLASS* pgd = nullptr) const;

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    ULONG  m_ulValue = 0;
    QuorID m_idAction = 0;
};

// The one list of all standard actions of the game (class 85, static
// database). Counted; single-threaded.
class SLStdActionListCLASS final : public tSLListCLASS<SLStdActionCLASS, kSLStdActionListClass> {
public:
    // Null when no memory can be had within the budget.
    static SLStdActionListCLASS* Create();

    // Needs an open current container; FALSE without one.
    Boolean Test() override;
};
