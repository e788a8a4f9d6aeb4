#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineHotAreaCLASS.h"
#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/kernel/EngineItemLayoutCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EnginePlayCountCLASS.h"
#include "engine/kernel/EngineScreenAreaCLASS.h"
#include "engine/kernel/EngineToolModeCLASS.h"
#include "engine/kernel/MessageBlocking.h"
#include "engine/kernel/MessageDispatchCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "tests/engine/EngineTestContext.h"

namespace kerneltest {

// What the elements and the host of a test saw, one line per event.
using Log = std::vector<std::string>;

// An element of a given kind and nothing more, for the stand-ins that make
// elements and the tests that only need one in the controller.
class MadeElement final : public EngineElementCLASS {
public:
    MadeElement(EngineContextCLASS& context, LONG lKind) : EngineElementCLASS(context), m_lKind(lKind) {}
    LONG GetKind() const override { return m_lKind; }

private:
    LONG m_lKind;
};

// A stand-in for the application: it answers the kernel's questions from
// its fields and records what the kernel asks of it. Its context (ctx)
// answers with it, for the elements a test makes.
class RecordingHost final : public EngineKernelHostCLASS {
public:
    RecordingHost() = default;
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    PointCLASS             GetViewOrigin() override { return origin; }
    EngineControllerCLASS* GetEngineController() override { return &controller; }
    Boolean                IsRestoring() override { return restoring; }
    LONG                   GetTriggerMode() override { return triggerMode; }
    Boolean                ExchangeRestoring(Boolean bRestoring) override
    {
        return std::exchange(restoring, bRestoring);
    }
    PointCLASS GetCursorPosInView() override { return cursor; }
    void       ShowPauseText(Boolean bShow) override { log.push_back(bShow ? "pause text on" : "pause text off"); }
    CHAR       GetInventoryPref() override { return inventoryPref; }
    Boolean    IsInDialogBox(const PointCLASS& pt) override { return dialogBox.IsPtInRect(pt); }
    Boolean    IsInDialogHistory(const PointCLASS& pt) override { return dialogHistory.IsPtInRect(pt); }
    QuorID     GetDialogEntryAt(DialogQuery query, const PointCLASS& /*pt*/) override
    {
        queries.push_back(query);
        return dialogEntry;
    }
    SLVariableCLASS* GetInventoryUseVariable() override { return inventoryVariable; }
    // Records the pair and makes a recording element of kind 23 for it.
    EngineElementCLASS* CreateEngineAction(SLActionCLASS* pAction, SLTriggerCLASS* pTrigger) override;
    // Makes a recording element of kind 28 for the reference.
    EngineElementCLASS* CreateAssetRef(SLAssetRefCLASS* pRef, Boolean bFlag) override;

    // The context the test's elements and the ones this host makes are
    // made with; first, so that it outlives them.
    EngineTestContext                  ctx;
    tContextUse<EngineKernelHostCLASS> useHost{ctx.context.Use(*this)};

    PointCLASS               origin;
    PointCLASS               cursor;
    Boolean                  restoring = FALSE;
    LONG                     triggerMode = 1;
    CHAR                     inventoryPref = 0;
    RectCLASS                dialogBox;
    RectCLASS                dialogHistory;
    QuorID                   dialogEntry = 0;
    SLVariableCLASS*         inventoryVariable = nullptr;
    std::vector<DialogQuery> queries;
    // The (action, trigger) pairs the engine actions were made for.
    std::vector<std::pair<SLActionCLASS*, SLTriggerCLASS*>> actions;
    Log                                                     log;
    EngineControllerCLASS                                   controller{*this};
    // The elements the factories made; they write into the log as they go.
    std::vector<std::unique_ptr<EngineElementCLASS>> made;
};

// An element of a chosen kind that writes each delivery into a log as
// "name handler" and answers the rectangles it is given; it can post a
// message of its own when a handler runs.
class RecordingElement : public EngineElementCLASS,
                         public EngineScreenAreaCLASS,
                         public EngineIconStateCLASS,
                         public EngineHotAreaCLASS,
                         public EnginePlayCountCLASS,
                         public EngineToolModeCLASS,
                         public EngineItemLayoutCLASS {
public:
    RecordingElement(EngineContextCLASS& context, std::string name, LONG lKind, Log& log)
        : EngineElementCLASS(context), m_name(std::move(name)), m_lKind(lKind), m_log(log)
    {
    }
    ~RecordingElement() override { m_log.push_back(m_name + " deleted"); }

    LONG GetKind() const override { return m_lKind; }
    void Release() override
    {
        m_log.push_back(m_name + " released");
        EngineElementCLASS::Release();
    }
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override
    {
        m_Record("activate", list);
        EngineElementCLASS::Activate(msg, list);
    }
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override
    {
        m_Record("deactivate", list);
        EngineElementCLASS::Deactivate(msg, list);
    }
    void Start(MessageType12CLASS& msg, MessageListCLASS& list) override
    {
        m_Record("start", list);
        EngineElementCLASS::Start(msg, list);
    }
    void Stop(MessageType13CLASS& msg, MessageListCLASS& list) override
    {
        m_Record("stop", list);
        EngineElementCLASS::Stop(msg, list);
    }
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override
    {
        m_Record("draw " + std::to_string(msg.GetWord()), list);
    }
    void OnClick(LButtonDownMessageCLASS& /*msg*/, MessageListCLASS& list) override { m_Record("click", list); }
    void OnRightClick(RButtonDownMessageCLASS& /*msg*/, MessageListCLASS& list) override
    {
        m_Record("right click", list);
    }
    void OnTick(MessageType15CLASS& /*msg*/, MessageListCLASS& list) override { m_Record("tick", list); }
    void OnTimer(TimerExpiredMessageCLASS& /*msg*/, MessageListCLASS& list) override { m_Record("timer", list); }
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override
    {
        m_Record(msg.IsInto() ? "roll into" : "roll out", list);
    }
    void    OnMouseMove(MouseMoveMessageCLASS& /*msg*/, MessageListCLASS& list) override { m_Record("move", list); }
    Boolean GetScreenRect(RectCLASS& rc) const override { return m_Rect(rc); }
    Boolean GetIconRect(RectCLASS& rc) const override { return m_Rect(rc); }
    Boolean GetHotRect(RectCLASS& rc) const override { return m_Rect(rc); }
    void    Glow(Boolean /*bOn*/) override {}
    void    AddPlayCount() override { ++plays; }
    LONG    GetToolMode() const override { return toolMode; }
    LONG    GetKitState() const override { return kitState; }
    QuorID  GetID() const override { return id; }
    Boolean HasData() const override { return hasData; }
    Boolean UsesInterfaceZ() const override { return interfaceZ; }
    ULONG   GetLayoutItemCount() const override { return ULONG(items.size()); }
    Boolean GetLayoutItem(ULONG i, RectCLASS& rc, ULONG& ulZ, EngineElementCLASS*& pElement) const override
    {
        rc = items[i].rc;
        ulZ = items[i].z;
        pElement = items[i].element;
        return TRUE;
    }

    void MakeLive(EngineControllerCLASS& controller);

    struct Item {
        RectCLASS           rc;
        ULONG               z;
        EngineElementCLASS* element;
    };

    // A message posted (once) the next time a handler runs.
    std::unique_ptr<MessageCLASS> post;
    RectCLASS                     rect;
    Boolean                       hasRect = FALSE;
    LONG                          toolMode = 0;
    LONG                          kitState = 0;
    int                           plays = 0;
    QuorID                        id = 0;
    Boolean                       hasData = TRUE;
    Boolean                       interfaceZ = FALSE;
    std::vector<Item>             items;

private:
    void m_Record(const std::string& what, MessageListCLASS& list)
    {
        m_log.push_back(m_name + " " + what);
        if (post)
            (void)list.AddMessage(post.release());
    }
    Boolean m_Rect(RectCLASS& rc) const
    {
        rc = rect;
        return hasRect;
    }

    std::string m_name;
    LONG        m_lKind;
    Log&        m_log;
};

// Makes the element started and active (by the root's own operations, so
// nothing fires) and registers it.
inline void MakeLive(EngineElementCLASS& element, EngineControllerCLASS& controller)
{
    MessageListCLASS   list;
    MessageType12CLASS start(&element);
    MessageType0CLASS  activate(&element);
    element.EngineElementCLASS::Start(start, list);
    element.EngineElementCLASS::Activate(activate, list);
    controller.Add(&element);
}

inline void RecordingElement::MakeLive(EngineControllerCLASS& controller)
{
    kerneltest::MakeLive(*this, controller);
}

inline EngineElementCLASS* RecordingHost::CreateEngineAction(SLActionCLASS* pAction, SLTriggerCLASS* pTrigger)
{
    actions.emplace_back(pAction, pTrigger);
    made.push_back(std::make_unique<RecordingElement>(ctx, "action", Kind_Action, log));
    return made.back().get();
}

inline EngineElementCLASS* RecordingHost::CreateAssetRef(SLAssetRefCLASS* pRef, Boolean /*bFlag*/)
{
    auto element = std::make_unique<RecordingElement>(ctx, "assetref", Kind_AssetRef, log);
    element->id = pRef->getID();
    made.push_back(std::move(element));
    return made.back().get();
}

// Deletes the messages a list still holds.
inline void DeleteMessages(MessageListCLASS& list)
{
    list.DeleteMessages();
}

}  // namespace kerneltest
