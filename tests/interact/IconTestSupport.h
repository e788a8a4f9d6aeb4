#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/interact/EngineIconCLASS.h"
#include "engine/interact/EngineInteractionStateCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageDispatchCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineCursorCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/present/AssetRefStage.h"
#include "tests/present/GameWindowStage.h"

namespace icontests {

// An engine action as the tests see it: it records what it stands for
// ("type" or "4:view" for a Set View) and ends at once.
class RecordedAction final : public EngineElementCLASS {
public:
    explicit RecordedAction(EngineContextCLASS& context) : EngineElementCLASS(context) {}
    LONG GetKind() const override { return Kind_Action; }
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override
    {
        EngineElementCLASS::Activate(msg, list);
        list.PostType1Message(this);
    }
};

// The kernel's host of the icon tests: the controller, the view origin, the
// mouse, the inventory preference, real engine asset references, and the
// engine actions made, recorded by their action's type and trigger.
class IconHost final : public EngineKernelHostCLASS {
public:
    IconHost() = default;
    ~IconHost() override { controller.ReleaseAll(); }
    IconHost(const IconHost&) = delete;
    IconHost& operator=(const IconHost&) = delete;

    PointCLASS             GetViewOrigin() override { return origin; }
    EngineControllerCLASS* GetEngineController() override { return &controller; }
    PointCLASS             GetCursorPosInView() override { return cursor; }
    CHAR                   GetInventoryPref() override { return inventoryPref; }
    EngineElementCLASS*    CreateAssetRef(SLAssetRefCLASS* pRef, Boolean /*bFlag*/) override
    {
        return new EngineAssetRefCLASS(ctx, pRef, nullptr);
    }
    EngineElementCLASS* CreateCursor(SLCursorCLASS* pCursor) override { return new EngineCursorCLASS(ctx, pCursor, 0); }
    EngineElementCLASS* CreateEngineAction(SLActionCLASS* pAction, SLTriggerCLASS* pTrigger) override
    {
        std::string text = std::to_string(pAction->GetActionType());
        if (pAction->GetActionType() == SLActionCLASS::ActionType_SetView)
            text += ":" + std::to_string(pAction->GetViewId());
        performed.push_back(text);
        triggers.push_back(pTrigger);
        actionIds.push_back(pAction->getID());
        return new RecordedAction(ctx);
    }
    // Delivers the list, and what the deliveries post.
    void Deliver(MessageListCLASS& list) { EngineMessageKernelCLASS::ProcessList(dispatch, controller, list); }
    // Posts the element's activation (and a draw message with the word
    // when one is given) and delivers it.
    void Activate(EngineElementCLASS* pElement, LONG lDraw = -1)
    {
        MessageListCLASS list;
        list.PostObjectMessage(pElement);
        if (lDraw >= 0)
            list.PostType11Message(static_cast<ULONG>(lDraw), pElement);
        Deliver(list);
    }
    // Posts one message for the element and delivers it.
    void Post(MessageCLASS* pMessage)
    {
        MessageListCLASS list;
        (void)list.AddMessage(pMessage);
        Deliver(list);
    }
    void Click(EngineElementCLASS& element, const PointCLASS& pt)
    {
        MessageListCLASS        list;
        LButtonDownMessageCLASS msg(*this, pt, &element);
        element.OnClick(msg, list);
        Deliver(list);
    }
    void Roll(EngineElementCLASS& element, const PointCLASS& ptPrev, const PointCLASS& pt, Boolean bInto)
    {
        MessageListCLASS list;
        RollMessageCLASS msg(*this, &element, ptPrev, pt, bInto);
        element.OnRollover(msg, list);
        Deliver(list);
    }
    Boolean IsLive(const EngineElementCLASS* pElement) const { return controller.Contains(pElement); }

    PointCLASS                   origin;
    PointCLASS                   cursor;
    CHAR                         inventoryPref = 'H';
    std::vector<std::string>     performed;
    std::vector<SLTriggerCLASS*> triggers;
    std::vector<QuorID>          actionIds;
    EngineControllerCLASS        controller{*this};

    // The engine context the test's elements are made with, over this host.
    EngineTestContext                  ctx;
    tContextUse<EngineKernelHostCLASS> useHost{ctx.context.Use(*this)};
    MessageDispatchCLASS               dispatch{ctx.context};
};

// The headless window and its display host, made before the game folder
// and gone after it: the folder's pictures live on the host's surfaces.
struct IconWindow {
    GameWindowStage window;
};

// The icon tests' stage: the graphics on a headless window for the icons,
// a game folder and world (the asset-reference stage), and the host.
class IconTest : public IconWindow, public areftest::AssetRefTest {
protected:
    IconTest()
    {
        EXPECT_TRUE(window.gfx->Create(&window.wnd));
    }
    ~IconTest() override
    {
        host.controller.ReleaseAll();
        // The graphics' surfaces go while the world's host still has them.
        window.gfx.reset();
    }

    // A still of the size in the colour.
    QuorID StillAsset(LONG lWidth, LONG lHeight, BYTE byRed)
    {
        const QuorID id = m_world.AddAssetRef("still", "still");
        m_world.Find<SLAssetRefCLASS>(kSLAssetRefClass, id)
            ->SetColor(SLAssetRefCLASS::RgbBytes{byRed, 40, 40}, RectCLASS(0, 0, lWidth, lHeight));
        return id;
    }
    // A picture-flic file of the pictures, each 10 * (i + 1) wide and 8
    // high, as a sprite asset.
    QuorID SpriteAsset(const std::string& name, ULONG ulPictures)
    {
        WriteFlic(name, ulPictures);
        return m_world.AddAssetRef("sprite", name.c_str());
    }
    // A game-data icon of the class with the image and glow image (0:
    // none) and, when bClick, a Mouse Click trigger with one Statement.
    template <LONG kClass>
    tPersistentRef<SLIconCLASS> Icon(QuorID idImage, QuorID idGlow, Boolean bClick = FALSE)
    {
        tPersistentRef<tSLIconKindCLASS<kClass>> icon(tSLIconKindCLASS<kClass>::Create());
        m_world.Add(icon);
        if (idImage != 0)
            icon->SetAssetRefList2DbId(m_world.AddAssetRefList({idImage}));
        if (idGlow != 0)
            icon->SetAssetRefList1DbId(m_world.AddAssetRefList({idGlow}));
        if (bClick)
            icon->SetTriggerListDbId(ClickTriggers());
        // The reference moves to the answer.
        tPersistentRef<SLIconCLASS> answer(icon.m_pObject);
        icon.m_pObject = nullptr;
        return answer;
    }
    // A trigger list with one trigger of the event kind running one
    // Statement.
    QuorID ClickTriggers(BYTE byKind = SLEventKindCLASS::Event_MouseClick)
    {
        tPersistentRef<SLTriggerListCLASS> triggers(SLTriggerListCLASS::Create());
        m_world.Add(triggers);
        tPersistentRef<SLTriggerCLASS>    trigger = m_values.AddTrigger(*triggers.m_pObject, byKind);
        tPersistentRef<SLActionListCLASS> actions = m_actions.AddActionList(*trigger.m_pObject);
        (void)m_actions.AddAction(*actions.m_pObject, SLActionCLASS::ActionType_Statement);
        return triggers->getID();
    }

    IconHost                 host;
    gdtest::GameWorldValues  m_values{m_world};
    gdtest::GameWorldActions m_actions{m_world};
    // The icons' graphics, asset volume, preferences and run state, in the
    // host's context.
    tContextUse<EngineGraphicsCLASS>         m_useGraphics{host.ctx.context.Use(window.gfx.get())};
    tContextUse<AssetVolumeCLASS>            m_useVolume{host.ctx.context.Use(&m_volume)};
    tContextUse<EnginePrefCLASS>             m_usePrefs{host.ctx.context.Use(&m_prefs)};
    EngineInteractionStateCLASS              m_interaction;
    tContextUse<EngineInteractionStateCLASS> m_useInteraction{host.ctx.context.Use(&m_interaction)};
    // The graphics find the live icons through the host too.
    tContextUse<EngineKernelHostCLASS> m_useGraphicsHost{window.context.context.Use(host)};
};

}  // namespace icontests
