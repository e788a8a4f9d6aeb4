#pragma once

#include <memory>

#include "engine/app/EngineModules.h"
#include "engine/app/GameTimerListCLASS.h"
#include "engine/kernel/EngineObjectCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "lib/persist/tPersistentRef.h"

class EngineActionServicesCLASS;
class EngineControllerCLASS;
class EngineKernelHostCLASS;
class SLEngineAppCLASS;
class TimerCLASS;
class VarEnAssocCLASS;

// One game-data action on its way to being performed (kind 23), which the
// engine object base wraps: made for each action of a fired trigger's list
// and posted for activation; its activation performs the action and posts
// its own release. It holds the action and the trigger it runs for, each
// counted, and makes that trigger the action's current one right before
// it performs, so an action that stands in two running lists always
// evaluates against its own trigger.
// Ownership as for every element. Main thread only.
class EngineActionCLASS final : public EngineObjectCLASS {
public:
    using TimerList = GameTimerListCLASS;

    // Timer operations of a Timer action.
    enum : ULONG { TimerOp_Start = 0,
                   TimerOp_Stop = 1 };
    // Operations of an Interface action.
    enum : ULONG { InterfaceOp_Display = 0,
                   InterfaceOp_Unshow = 1 };

    explicit EngineActionCLASS(EngineContextCLASS& context) : EngineObjectCLASS(context) {}
    EngineActionCLASS(EngineContextCLASS& context, SLActionCLASS* pAction, SLTriggerCLASS* pTrigger);

    Boolean Test() override;
    // Lets go of the action's current trigger when it is this one's.
    ~EngineActionCLASS() override;
    LONG GetKind() const override { return Kind_Action; }
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override { PerformAction(msg, list); }

    // Performs the action when its condition holds, then posts this
    // element's release (also for a failed condition and for types that do
    // nothing). Without an action nothing happens and nothing is posted.
    void PerformAction(MessageType0CLASS& msg, MessageListCLASS& list);

    SLActionCLASS* GetAction() const { return m_refAction.m_pObject; }
    // Lets go of the held action (and of its current trigger when it is
    // this one's) and holds the given one (null: none); the base wraps it
    // as it wraps the action given at construction.
    void SetAction(SLActionCLASS* pAction);
    // Holds a new in-memory Timer action of these fields in place of the
    // current one; nothing changes when it cannot be made.
    void SetupTimer(ULONG ulTimerId, ULONG ulOperation, const MilliSecCLASS& msDuration, Boolean bPeriodic);
    // Holds a new in-memory Interface action of the layout and operation
    // in place of the current one; nothing changes when it cannot be made.
    void SetupInterface(QuorID idLayout, ULONG ulOperation);
    // Posts the activation of a new engine action holding such an action;
    // nothing when it cannot be made.
    static void PostInterface(EngineContextCLASS& context, QuorID idLayout, ULONG ulOperation, MessageListCLASS& list);
    // Holds a new in-memory Enable action that sets the object's enable
    // record of the state to the flag; without a record the held action
    // stays as it is.
    void            SetupEnable(VarEnAssocCLASS& state, LONG lClassID, QuorID idObject, Boolean bEnable);
    SLTriggerCLASS* GetTrigger() const { return m_refTrigger.m_pObject; }

    // Whether a view start, or a Set View action, waits in the list; only
    // targets live in the context count.
    static Boolean IsViewChangeQueued(const EngineContextCLASS& context, MessageListCLASS& list);
    // Hides and releases every live engine object of the kind that wraps
    // the id, except objects that parent a live conversation response.
    void RemoveEngineObjects(EngineControllerCLASS& controller, LONG lKind, QuorID id, MessageListCLASS& list);

private:
    void m_DoAsset(MessageListCLASS& list);
    void m_DoTimer();
    void m_DoEnable(MessageListCLASS& list);
    void m_DoSetView(MessageListCLASS& list);
    void m_DoURL();
    void m_DoInterface(MessageListCLASS& list);
    // The record change's effects on live engine objects by target class.
    void m_EnableObjects(EngineControllerCLASS& controller, LONG lClassID, QuorID id, Boolean bEnable,
                         MessageListCLASS& list);
    // Holds the action and its trigger (either null: none).
    void m_Wrap(SLActionCLASS* pAction, SLTriggerCLASS* pTrigger);
    // What the context answers.
    EngineKernelHostCLASS&     m_Host() const;
    EngineActionServicesCLASS& m_Services() const;
    SLEngineAppCLASS*          m_App() const;

    tPersistentRef<SLActionCLASS>  m_refAction;
    tPersistentRef<SLTriggerCLASS> m_refTrigger;
};

// Whether a live conversation response (kind 9) belongs to the element, by
// the services' answer; FALSE for null.
Boolean qfIsResponseParent(EngineActionServicesCLASS& services, EngineControllerCLASS& controller,
                           const EngineElementCLASS* pElement);
