#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/interact/EngineCharViewCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineDragItemCLASS.h"
#include "engine/kernel/EngineDraggableCLASS.h"
#include "engine/kernel/EngineIconStateCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageDispatchCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineCursorCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCharacterCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLConversationHistoryCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLIdeaMapCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "lib/persist/tDbListIterator.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/present/MessageTaking.h"
#include "tests/present/NavigationSupport.h"
#include "tests/support/GameWorldBuilder.h"

// What the character-view tests share: the kernel's host, the recording
// action services, a world of places with characters in it, and the
// messages of a list in short form.
namespace chartest {

// An element of a kind and nothing more.
class KindElement final : public EngineElementCLASS {
public:
    KindElement(EngineContextCLASS& context, LONG lKind) : EngineElementCLASS(context), m_lKind(lKind) {}
    LONG GetKind() const override { return m_lKind; }

private:
    LONG m_lKind;
};

// An engine object of a kind over a game-data object, without triggers;
// it writes its glows and drag ends into a log.
class DataElement final : public EngineObjectCLASS, public EngineIconStateCLASS, public EngineDraggableCLASS {
public:
    DataElement(EngineContextCLASS& context, LONG lKind, CQuorPersist* pObject, std::vector<std::string>* pLog = nullptr)
        : EngineObjectCLASS(context), m_lKind(lKind), m_pLog(pLog)
    {
        SetData(pObject, 0);
    }
    LONG    GetKind() const override { return m_lKind; }
    Boolean GetIconRect(RectCLASS& /*rc*/) const override { return FALSE; }
    void    Glow(Boolean bOn) override { m_Write(bOn ? "glow on" : "glow off"); }
    void    OnDragFinished(Boolean bFlag, MessageListCLASS& /*list*/) override
    {
        m_Write(bFlag ? "refused" : "taken");
    }

private:
    void m_Write(const std::string& text)
    {
        if (m_pLog != nullptr)
            m_pLog->push_back(text);
    }

    LONG                      m_lKind;
    std::vector<std::string>* m_pLog;
};

// The drag item over the icon it carries.
class DragElement final : public EngineElementCLASS, public EngineDragItemCLASS {
public:
    DragElement(EngineContextCLASS& context, EngineElementCLASS* pDragged)
        : EngineElementCLASS(context), m_pDragged(pDragged)
    {
    }
    LONG                GetKind() const override { return Kind_Drag; }
    Boolean             IsDragMoved() const override { return FALSE; }
    void                SetDragMoved(Boolean /*bMoved*/) override {}
    EngineElementCLASS* GetDraggedElement() const override { return m_pDragged; }

private:
    EngineElementCLASS* m_pDragged;
};

// The gun in hand: it records its shots.
class TestGun final : public EngineSelInvCLASS {
public:
    explicit TestGun(EngineContextCLASS& context) : EngineSelInvCLASS(context) {}
    LONG GetToolType() const override { return Type_Gun; }
    void PlayShot(Boolean bNoWait) override { shots.push_back(bNoWait); }

    std::vector<Boolean> shots;
};

// The navigation tests' host with the restore flag, the selected-item
// variable, enable states of asset references and real cursors. Elements
// the test puts into the controller unactivated are kept by it (Add); the
// tool mode and the item in hand are reset at the end.
class CharHost final : public navtest::NavHost {
public:
    CharHost() = default;
    ~CharHost() override
    {
        ctx.context.States().Release();
    }
    CharHost(const CharHost&) = delete;
    CharHost& operator=(const CharHost&) = delete;

    Boolean             IsRestoring() override { return restoring; }
    SLVariableCLASS*    GetInventoryUseVariable() override { return inventoryVariable; }
    EngineElementCLASS* CreateCursor(SLCursorCLASS* pCursor) override { return new EngineCursorCLASS(ctx, pCursor, 0); }
    // The list's first reference whose id is not disabled.
    SLAssetRefCLASS* FirstEnabledAssetRef(SLAssetRefListCLASS& refs) override
    {
        tDbListIterator<SLAssetRefCLASS> it(&refs.GetStashList());
        for (SLAssetRefCLASS* pRef = it.First(); pRef != nullptr; pRef = it.Next()) {
            if (disabled.count(pRef->getID()) == 0)
                return pRef;
            pRef->release();
        }
        return nullptr;
    }

    // Keeps the element and puts it into the controller.
    template <class T>
    T& Add(std::unique_ptr<T> pElement)
    {
        T& element = *pElement;
        controller.Add(&element);
        owned.push_back(std::move(pElement));
        return element;
    }
    // Takes the element out of the controller and deletes it.
    void Drop(const EngineElementCLASS* pElement)
    {
        for (auto it = owned.begin(); it != owned.end(); ++it) {
            if (it->get() != pElement)
                continue;
            controller.Remove(it->get(), nullptr);
            owned.erase(it);
            return;
        }
    }
    // The messages in short form, a play asset's activation with "@" and
    // its asset reference's id; then dropped.
    std::string Take(MessageListCLASS& list)
    {
        return msgtest::TakeMessages(
            list, controller, [this](const EngineElementCLASS* p) { return IsOwned(p); }, TRUE);
    }

    Boolean          restoring = FALSE;
    SLVariableCLASS* inventoryVariable = nullptr;
    // The engine context the test's elements are made with, over this host.
    EngineTestContext                  ctx;
    tContextUse<EngineKernelHostCLASS> useHost{ctx.context.Use(*this)};
};

// The action services the character views call: the dialog box and the
// direct conversations, written into a log. The conversations are made in
// the context the services were made with.
class CharServices final : public EngineActionServicesCLASS {
public:
    explicit CharServices(EngineContextCLASS& context) : EngineActionServicesCLASS(context), m_context(context) {}
    CharServices(const CharServices&) = delete;
    CharServices& operator=(const CharServices&) = delete;

    void OpenConversationList(EngineElementCLASS& charView, MessageListCLASS& /*list*/) override
    {
        log.push_back("open " + std::to_string(charView.GetID()));
    }
    void                CloseConversationList(MessageListCLASS& /*list*/) override { log.push_back("close"); }
    EngineElementCLASS* CreateDirectConversation(SLConversationCLASS& conversation) override
    {
        log.push_back("direct " + std::to_string(conversation.getID()));
        return new KindElement(m_context, Kind_Conversation);
    }

    std::vector<std::string> log;

private:
    EngineContextCLASS& m_context;
};

// Two nodes: node 1 with location 1, whose view point 1 holds view 1 and
// view point 2 holds view 2; node 2 with view 3. One character stands in
// views 1, 2 and 3 (char views a, b, d); char view a teleports to view 2
// on a click. Char view c in view 1 has reaction clips; char view a has an
// idea map for the idea icon. Cursors: a's hot spot's, b's hot spot's and
// the inventory item's rollover cursor. The dynamic side holds a game
// state with its conversation history.
struct CharWorld {
    // The rectangles of the char views' hot spots.
    static constexpr LONG lA_LEFT = 100, lA_TOP = 40, lA_RIGHT = 200, lA_BOTTOM = 140;

    gdtest::GameWorld                   world;
    gdtest::GameWorldPlaces             places{world};
    gdtest::GameWorldValues             values{world};
    gdtest::GameWorldActions            actions{world};
    tPersistentRef<SLNodeCLASS>         node1, node2;
    tPersistentRef<SLLocationCLASS>     location1, location2;
    tPersistentRef<SLViewPointCLASS>    viewPoint1, viewPoint2, viewPoint3;
    tPersistentRef<SLViewCLASS>         view1, view2, view3;
    tPersistentRef<SLCharacterCLASS>    character{SLCharacterCLASS::Create()};
    tPersistentRef<SLCharViewCLASS>     a, b, c, d;
    tPersistentRef<SLConversationCLASS> talkA, talkB, talkD, stockC, ideaTalk;
    tPersistentRef<SLCursorCLASS>       cursorA{SLCursorCLASS::Create()}, cursorB{SLCursorCLASS::Create()},
        cursorItem{SLCursorCLASS::Create()};
    tPersistentRef<SLIdeaIconCLASS>            idea{SLIdeaIconCLASS::Create()}, otherIdea{SLIdeaIconCLASS::Create()};
    tPersistentRef<SLInventoryCLASS>           item{SLInventoryCLASS::Create()};
    tPersistentRef<SLVariableCLASS>            itemVariable;
    tPersistentRef<SLTriggerListCLASS>         triggersA{SLTriggerListCLASS::Create()};
    tPersistentRef<SLTriggerCLASS>             clickA;
    tPersistentRef<SLActionCLASS>              teleportA;
    tPersistentRef<SLConversationHistoryCLASS> history{SLConversationHistoryCLASS::Create()};
    std::vector<QuorID>                        clips;  // c's stock list, clips 0-6

    CharWorld();

    // A character view of the character in the view over the rectangle,
    // with a conversation list holding the conversation.
    tPersistentRef<SLCharViewCLASS> AddCharView(SLViewCLASS& view, const RectCLASS& rc, QuorID idCursor,
                                                tPersistentRef<SLConversationCLASS>& conversation, const char* name);
    // A trigger of the kind on the character view (a trigger list is made
    // on first use) whose action tests the selected item.
    void AddItemReaction(SLCharViewCLASS& charView, LONG lKind);
};

}  // namespace chartest
