#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineLocationCLASS.h"
#include "engine/app/EngineNodeCLASS.h"
#include "engine/app/EngineViewPointCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "lib/display/BlendFxCLASS.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/support/GameWorldBuilder.h"

namespace actiontest {

using kerneltest::Log;

// An engine object of a chosen kind over a game-data object (no triggers),
// standing in for the presentation's classes. Its id is the object's.
class DataObject final : public EngineObjectCLASS {
public:
    DataObject(EngineContextCLASS& context, LONG lKind, CQuorPersist* pObject) : EngineObjectCLASS(context), m_lKind(lKind)
    {
        SetData(pObject, 0);
    }
    LONG                           GetKind() const override { return m_lKind; }
    std::unique_ptr<BlendFxCLASS>* GetEffectHolder() override { return &m_pEffect; }

private:
    LONG                          m_lKind;
    std::unique_ptr<BlendFxCLASS> m_pEffect;
};

// The modules above the engine actions, recording every call as one line
// and making DataObjects in the context the services are in (borrowed). The
// elements it makes are posted by the code under test and owned by the test
// (made).
class RecordingServices final : public EngineActionServicesCLASS {
public:
    explicit RecordingServices(EngineContextCLASS& context) : EngineActionServicesCLASS(context), m_context(context) {}
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    VarEnAssocCLASS* GetEnableState() override { return enableState; }
    void             ExecuteUdf(EngineContextCLASS& /*context*/, SLActionCLASS& action, MessageListCLASS& /*list*/) override
    {
        log.push_back("udf");
        udfTriggers.push_back(action.GetArguments());
    }
    void                NewGame(MessageListCLASS& /*list*/) override { log.push_back("new game"); }
    void                LoadGameDialog(MessageListCLASS& /*list*/) override { log.push_back("load dialog"); }
    void                SaveGameDialog(MessageListCLASS& /*list*/) override { log.push_back("save dialog"); }
    void                QuitGame(MessageListCLASS& /*list*/) override { log.push_back("quit"); }
    EngineElementCLASS* CreatePlayAsset(SLAssetRefCLASS& ref, Boolean bLoop, const PointCLASS* pSound) override
    {
        std::string line = "play " + std::to_string(ref.getID()) + (bLoop ? " loop" : " once");
        if (pSound != nullptr)
            line += " at " + std::to_string(pSound->X()) + "," + std::to_string(pSound->Y());
        log.push_back(line);
        return Make(Kind_PlayAsset, &ref);
    }
    void                StopPlayAsset(EngineElementCLASS& element) override { log.push_back("stop play " + Id(element)); }
    void                StopAssetRef(EngineElementCLASS& element) override { log.push_back("stop assetref " + Id(element)); }
    EngineElementCLASS* CreateView(SLViewCLASS& view, ULONG /*ulStartMs*/) override { return Make(Kind_View, &view); }
    EngineElementCLASS* CreateIFaceLayout(SLIFaceLayoutCLASS& layout) override
    {
        log.push_back("layout " + std::to_string(layout.getID()));
        return Make(Kind_IFaceLayout, &layout);
    }
    void                RedrawMainSurface() override { log.push_back("redraw"); }
    Boolean             IsStillPictureShown() override { return stillPicture; }
    EngineElementCLASS* CreateCharView(SLCharViewCLASS& o, Boolean /*bArrival*/) override
    {
        return Make(Kind_CharView, &o);
    }
    EngineElementCLASS* CreateNav(SLNavCLASS& o) override { return Make(Kind_Nav, &o); }
    EngineElementCLASS* CreateExplorable(SLExplorableCLASS& o) override { return Make(Kind_Explorable, &o); }
    EngineElementCLASS* CreateConversation(SLConversationCLASS& o) override { return Make(Kind_Conversation, &o); }
    EngineElementCLASS* CreateActionIcon(SLIconCLASS& o) override { return Make(Kind_ActionIcon, &o); }
    EngineElementCLASS* CreateEmotionIcon(SLIconCLASS& o) override { return Make(Kind_EmotionIcon, &o); }
    EngineElementCLASS* CreateEvidenceIcon(SLIconCLASS& o) override { return Make(Kind_EvidenceIcon, &o); }
    EngineElementCLASS* CreateInterfaceInv(SLIconCLASS& o) override { return Make(Kind_InterfaceInv, &o); }
    void                CreateIdeaIcon(SLActionCLASS& /*action*/, QuorID id, MessageListCLASS& /*list*/) override
    {
        log.push_back("create idea " + std::to_string(id));
    }
    void CreateInterfaceItem(SLActionCLASS& /*action*/, QuorID id, MessageListCLASS& /*list*/) override
    {
        log.push_back("create item " + std::to_string(id));
    }
    void AddNewInventory(EngineElementCLASS& item, EngineElementCLASS* pPanel, MessageListCLASS& /*list*/) override
    {
        log.push_back("add inventory " + Id(item) + (pPanel != nullptr ? " to panel" : ""));
    }
    void RemoveEvidenceIcon(SLIconCLASS& o, MessageListCLASS& /*list*/) override
    {
        log.push_back("remove evidence " + std::to_string(o.getID()));
    }
    void RemoveIdeaIcon(SLIconCLASS& o, MessageListCLASS& /*list*/) override
    {
        log.push_back("remove idea " + std::to_string(o.getID()));
    }
    void RemoveInventory(SLIconCLASS& o, MessageListCLASS& /*list*/) override
    {
        log.push_back("remove inventory " + std::to_string(o.getID()));
    }
    Boolean RemoveLayoutItem(EngineElementCLASS& layout, EngineElementCLASS& item) override
    {
        log.push_back("remove item " + Id(item) + " from " + Id(layout));
        return TRUE;
    }
    EngineElementCLASS* GetResponseParent(EngineElementCLASS& response) override
    {
        for (const auto& [pResponse, pParent] : responseParents)
            if (pResponse == &response)
                return pParent;
        return nullptr;
    }

    // A DataObject of the kind over the object, kept in made.
    EngineElementCLASS* Make(LONG lKind, CQuorPersist* pObject)
    {
        made.push_back(std::make_unique<DataObject>(m_context, lKind, pObject));
        return made.back().get();
    }
    static std::string Id(const EngineElementCLASS& element) { return std::to_string(element.GetID()); }

    VarEnAssocCLASS*                                                 enableState = nullptr;
    Boolean                                                          stillPicture = FALSE;
    std::vector<std::pair<EngineElementCLASS*, EngineElementCLASS*>> responseParents;
    std::vector<SLTriggerCLASS*>                                     udfTriggers;
    Log                                                              log;
    std::vector<std::unique_ptr<EngineElementCLASS>>                 made;

private:
    EngineContextCLASS& m_context;
};

// An engine context over the test's kernel host and recording services, as
// the application makes its own: the services borrow the context they are
// in.
struct RecordingContext {
    explicit RecordingContext(EngineKernelHostCLASS& host) : context(host, services) {}
    RecordingContext(const RecordingContext&) = delete;
    RecordingContext& operator=(const RecordingContext&) = delete;

    RecordingServices  services{context};
    EngineContextCLASS context;
};

// The messages of a list as "type:kind" (the target's kind, or "-"),
// separated by blanks; the list is emptied and its messages deleted, with
// the place objects that waited for their activation (Set View makes them).
inline std::string TakeMessages(MessageListCLASS& list)
{
    std::vector<EngineElementCLASS*> places;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        EngineElementCLASS* pTarget = list.PeekAt(i)->GetTarget();
        if (list.PeekAt(i)->GetType() == MsgType_Activate && pTarget != nullptr &&
            (dynamic_cast<EngineNodeCLASS*>(pTarget) != nullptr ||
             dynamic_cast<EngineLocationCLASS*>(pTarget) != nullptr ||
             dynamic_cast<EngineViewPointCLASS*>(pTarget) != nullptr))
            places.push_back(pTarget);
    }
    std::string text;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        const MessageCLASS* pMessage = list.PeekAt(i);
        if (!text.empty())
            text += ' ';
        text += std::to_string(pMessage->GetType()) + ":";
        if (pMessage->GetType() == MsgType_Draw)
            text += "w" + std::to_string(static_cast<const MessageType11CLASS*>(pMessage)->GetWord()) + ":";
        text += pMessage->GetTarget() != nullptr ? std::to_string(pMessage->GetTarget()->GetKind()) : "-";
    }
    kerneltest::DeleteMessages(list);
    for (EngineElementCLASS* pPlace : places)
        delete pPlace;
    return text;
}

// Performs the engine action once, as delivery does, and answers the
// messages it posted.
inline std::string Perform(EngineActionCLASS& action)
{
    MessageListCLASS  list;
    MessageType0CLASS msg(&action);
    action.PerformAction(msg, list);
    return TakeMessages(list);
}

// A game world with one trigger whose action list the tests fill.
class ActionWorld {
public:
    ActionWorld() : places(world), values(world), actions(world)
    {
        triggers = tPersistentRef<SLTriggerListCLASS>(SLTriggerListCLASS::Create());
        world.Add(triggers);
        trigger = values.AddTrigger(*triggers.m_pObject, 0);
        list = actions.AddActionList(*trigger.m_pObject);
    }
    // A new action of the type appended to the list.
    tPersistentRef<SLActionCLASS> Add(ULONG ulType) { return actions.AddAction(*list.m_pObject, ulType); }

    gdtest::GameWorld                  world;
    gdtest::GameWorldPlaces            places;
    gdtest::GameWorldValues            values;
    gdtest::GameWorldActions           actions;
    tPersistentRef<SLTriggerListCLASS> triggers;
    tPersistentRef<SLTriggerCLASS>     trigger;
    tPersistentRef<SLActionListCLASS>  list;
};

}  // namespace actiontest
