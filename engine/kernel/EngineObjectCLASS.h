#pragma once

#include <array>

#include "engine/kernel/EngineElementCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLEventParamsCLASS.h"
#include "lib/containers/tLinkedList.h"
#include "lib/containers/tSortedList.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/persist/tPersistentRef.h"

class EngineKernelHostCLASS;
class SLActionCLASS;
class SLTriggerCLASS;

// The engine's live counterpart of one game-data object. It holds a counted
// reference to the object, copies the object's triggers into one list per
// event kind (each entry a counted reference) and turns engine events into
// trigger firings: each action of a fired trigger becomes an engine action
// posted for activation, performed when that message is delivered. Every
// engine class that wraps game data derives from it and calls SetData from
// its constructor. Ownership as for every element. Main thread only.
class EngineObjectCLASS : public EngineElementCLASS {
public:
    using TriggerList = tLinkedList<SLTriggerCLASS*>;
    using ActionList = tLinkedList<SLActionCLASS*>;

    explicit EngineObjectCLASS(EngineContextCLASS& context) : EngineElementCLASS(context) {}

    Boolean Test() override { return TRUE; }
    ~EngineObjectCLASS() override;
    CQuorPersist* GetGameData() const override { return m_refData.m_pObject; }
    QuorID        GetID() const override;
    LONG          GetClassID() const override;
    Boolean       HasData() const override { return TRUE; }
    Boolean       IsEnabled() override;
    void          Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    void          Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    void          OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    void          OnRightClick(RButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    void          OnMouseMove(MouseMoveMessageCLASS& msg, MessageListCLASS& list) override;
    void          OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    void          OnDrop(DropMessageCLASS& msg, MessageListCLASS& list) override;
    void          OnKeyPress(KeyPressMessageCLASS& msg, MessageListCLASS& list) override;
    void          OnKeyMessage(MessageType7CLASS& msg, MessageListCLASS& list) override;
    void          OnTimer(TimerExpiredMessageCLASS& msg, MessageListCLASS& list) override;

    // Wraps the object (the holder takes a reference of its own; null wraps
    // none) and reloads the trigger lists from the trigger list with the id
    // (0: none). Timer ids registered before stay.
    void SetData(CQuorPersist* pObject, QuorID idTriggerList);
    // Fills the trigger lists from the trigger list with the id. Entries
    // that name no trigger, and triggers of no event kind, are reported and
    // left out.
    void LoadTriggers(QuorID idTriggerList);
    // Posts one engine action per action of the triggers of the kind.
    void FireTriggers(MessageListCLASS& list, const SLEventParamsCLASS& params, LONG lKind);
    // The first "C++ Function" action of the kind's triggers calling the
    // function, with a reference for the caller; null when none.
    SLActionCLASS* FindFunctionAction(LONG lKind, const CHAR* pszFunction);

    // Whether the triggers of the kind in the trigger list hold actions that
    // use the selected inventory item; FALSE without a game-data object.
    static Boolean HasInventoryActions(EngineKernelHostCLASS& host, const CQuorPersist* pObject, QuorID idTriggerList,
                                       LONG lKind);
    // Posts an engine action for each of the object's actions of the kind
    // that use the selected inventory item; TRUE when all were posted.
    Boolean RunInventoryActions(MessageListCLASS& list, LONG lKind, const SLEventParamsCLASS& params);

    const TriggerList& GetTriggers(LONG lKind) const { return m_lsTriggers[lKind]; }
    const ActionList&  GetTimerActions() const { return m_lsTimerActions; }
    Boolean            HasTimerID(ULONG ulTimerID) const { return m_slsTimerIDs.Find(ulTimerID); }

protected:
    // The element's own activation and deactivation, without the
    // activation and deactivation triggers.
    void ActivateWithoutEvent(MessageType0CLASS& msg, MessageListCLASS& list)
    {
        EngineElementCLASS::Activate(msg, list);
    }
    void DeactivateWithoutEvent(MessageType1CLASS& msg, MessageListCLASS& list)
    {
        EngineElementCLASS::Deactivate(msg, list);
    }

private:
    void m_DropTriggers();
    void m_AddTimerActions(SLTriggerCLASS& trigger);
    void m_RegisterTimerID(SLTriggerCLASS& trigger, const SLActionCLASS& action);
    // Fires the kind with the message's event parameters.
    void m_Fire(const MessageCLASS& msg, MessageListCLASS& list, LONG lKind);
    // Makes the engine action for (action, trigger) and posts its
    // activation; nothing when none can be made.
    void m_PostAction(MessageListCLASS& list, SLActionCLASS* pAction, SLTriggerCLASS* pTrigger);
    // The kernel host of the context the element was made with.
    EngineKernelHostCLASS& m_KernelHost() const;

    tPersistentRef<CQuorPersist>                           m_refData;
    std::array<TriggerList, SLEventKindCLASS::Event_Count> m_lsTriggers;
    ActionList                                             m_lsTimerActions;
    tSortedList<ULONG>                                     m_slsTimerIDs;
};
