#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/interact/EngineInteractIDs.h"
#include "engine/interact/EngineMovingHotSpotCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "tests/engine/AppStandIns.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/present/GameWindowStage.h"
#include "tests/support/GameWorldBuilder.h"

namespace hotspottest {

// The tool in hand: a gun (type 7) by default, recording its shots.
class TestTool final : public EngineSelInvCLASS {
public:
    explicit TestTool(EngineContextCLASS& context) : EngineSelInvCLASS(context) {}
    LONG GetToolType() const override { return type; }
    void PlayShot(Boolean bNoWait) override { shots.push_back(bNoWait); }

    LONG                 type = Type_Gun;
    std::vector<Boolean> shots;
};

// A live view of the game data, and nothing more.
class ViewStandIn final : public EngineElementCLASS {
public:
    ViewStandIn(EngineContextCLASS& context, CQuorPersist* pView) : EngineElementCLASS(context), m_view(pView)
    {
        if (pView != nullptr)
            pView->addRef();
    }
    LONG          GetKind() const override { return Kind_View; }
    CQuorPersist* GetGameData() const override { return m_view.m_pObject; }

private:
    tPersistentRef<CQuorPersist> m_view;
};

// The services the reactions ask: the test's enable state.
class StageServices final : public EngineActionServicesCLASS {
public:
    explicit StageServices(EngineContextCLASS& context) : EngineActionServicesCLASS(context) {}
    VarEnAssocCLASS* GetEnableState() override { return pState; }
    VarEnAssocCLASS* pState = nullptr;
};

// A game world with a place (node, location, view point) holding the view
// the player looks at, with three movies, and the views 5501 and 8138; the
// clips 21664, 21672 and 38448; an application with its own message
// kernel; the test's services and enable state, the game's graphics on a
// headless window, and the registered view state. Messages the stage's lists still hold at the end are deleted, with
// the elements their activations would have brought to life.
class HotSpotStage : public GameWindowStage {
public:
    HotSpotStage()
    {
        EXPECT_TRUE(gfx->Create(&wnd));
        gdtest::GameWorldPlaces places(world);
        auto                    title = places.AddTitle("Title");
        auto                    node = places.AddNode(*title.m_pObject, "Node");
        auto                    location = places.AddLocation(*node.m_pObject, "Location");
        viewPoint = places.AddViewPoint(*location.m_pObject, "View point");
        view = places.AddView(*viewPoint.m_pObject, 0, "Arena");
        for (int i = 0; i < 3; ++i)
            movies.push_back(world.AddAssetRef("movie", "movie.mov"));
        view->SetAssetRefListDbId(world.AddAssetRefList({movies[0], movies[1], movies[2]}));
        gdtest::GameWorldValues values(world);
        stateVariable = values.AddVariable("View state");
        EXPECT_EQ(FixedView(5501), 5501u);
        EXPECT_EQ(FixedView(idHOTSPOT_SWITCH_VIEW), idHOTSPOT_SWITCH_VIEW);
        for (QuorID id : {QuorID(21664), QuorID(21672), idHOTSPOT_SWITCH_CLIP}) {
            tPersistentRef<SLAssetRefCLASS> clip(SLAssetRefCLASS::Create());
            clip->SetFile("clip.mov");
            EXPECT_EQ(world.AddWithID(clip, id), id);
        }
        gdtest::GameWorldActions actions(world);
        for (QuorID id : movies) {
            auto ref = world.Find<SLAssetRefCLASS>(kSLAssetRefClass, id);
            (void)actions.AddEnabled(*ref.m_pObject, TRUE);
        }
        EXPECT_TRUE(state.Init(&world.Data()));
        services.pState = &state;
        // The graphics see the application, and the views find them in the
        // application's context.
        UseApp(app.app);
        m_useGraphics.emplace(app.app.Context().Use(gfx.get()));
        EngineViewCLASS::RegViewState(app.app.Context(), stateVariable.m_pObject);
    }
    ~HotSpotStage()
    {
        DrainMessages(list);
        DrainMessages(MainList());
        Controller().ReleaseAll();
        DrainMessages(MainList());
        EngineSelInvCLASS::SetToolMode(app.app.Context(), EngineSelInvCLASS::Mode_None);
        app.app.Context().States().Release();
        m_useGraphics.reset();
        state.Close();
        gfx.reset();
    }
    HotSpotStage(const HotSpotStage&) = delete;
    HotSpotStage& operator=(const HotSpotStage&) = delete;

    EngineControllerCLASS& Controller() { return *app.Kernel().GetController(); }
    // The clock installed last: the world's.
    host::VirtualClock& Clock() { return world.env.host.Clock(); }
    MessageListCLASS&   MainList() { return app.Kernel().MessageList(); }

    // A live element owned by the controller from now on.
    template <class T>
    T& Live(std::unique_ptr<T> pElement)
    {
        T& element = *pElement.release();
        kerneltest::MakeLive(element, Controller());
        return element;
    }
    // The view the player looks at, live.
    ViewStandIn& LiveView() { return Live(std::make_unique<ViewStandIn>(app.app.Context(), view.m_pObject)); }
    // A live moving hot spot of the block id at (10, 20, 60, 50).
    EngineMovingHotSpotCLASS& LiveHotSpot(ULONG ulBlockID)
    {
        return Live(std::make_unique<EngineMovingHotSpotCLASS>(app.app.Context(),
                                                               RectBlockCLASS(ulBlockID, RectCLASS(10, 20, 60, 50), MilliSecCLASS(0), MilliSecCLASS(5000))));
    }
    // The tool in hand, live, with its tool mode.
    TestTool& LiveTool(LONG lMode, LONG lType)
    {
        EngineSelInvCLASS::SetToolMode(app.app.Context(), lMode);
        TestTool& tool = Live(std::make_unique<TestTool>(app.app.Context()));
        tool.type = lType;
        return tool;
    }
    // A click on the hot spot.
    void Click(EngineMovingHotSpotCLASS& hotSpot)
    {
        LButtonDownMessageCLASS click(app.app.Context().KernelHost(), PointCLASS(30, 120), &hotSpot);
        hotSpot.OnClick(click, list);
    }

    // Whether each of the view's movies is enabled now.
    std::vector<bool> MovieStates()
    {
        std::vector<bool> states;
        for (QuorID id : movies)
            states.push_back(state.IsEnabled(VarEnAssocCLASS::Index_AssetRef, id) != FALSE);
        return states;
    }
    void SetMovie(std::size_t index, Boolean bEnabled)
    {
        state.Lookup(VarEnAssocCLASS::Index_AssetRef, movies[index])->SetEnabled(bEnabled);
    }

    // One line per message: "<type> <kind of target>" with the asset
    // reference of a play asset, the game data of a view and the action
    // type and id of an engine action.
    static std::vector<std::string> Describe(MessageListCLASS& messages)
    {
        std::vector<std::string> lines;
        for (ULONG i = 0; i < messages.GetCount(); ++i) {
            const MessageCLASS*       pMessage = messages.PeekAt(i);
            const EngineElementCLASS* pTarget = pMessage->GetTarget();
            std::string               line = std::to_string(pMessage->GetType());
            if (pMessage->IsDiscarded())
                line += " cancelled";
            if (pTarget == nullptr) {
                lines.push_back(line + " none");
                continue;
            }
            line += " kind " + std::to_string(pTarget->GetKind());
            if (const auto* pPlay = dynamic_cast<const EnginePlayAssetCLASS*>(pTarget))
                line += " clip " + std::to_string(pPlay->GetAssetRefID());
            else if (const auto* pAction = dynamic_cast<const EngineActionCLASS*>(pTarget))
                line += Describe(pAction->GetAction());
            else if (pTarget->GetGameData() != nullptr)
                line += " data " + std::to_string(pTarget->GetGameData()->getID());
            lines.push_back(line);
        }
        return lines;
    }
    static std::string Describe(const SLActionCLASS* pAction)
    {
        if (pAction == nullptr)
            return " no action";
        switch (pAction->GetActionType()) {
        case SLActionCLASS::ActionType_SetView:
            return " set view " + std::to_string(pAction->GetViewId()) + " " + std::to_string(pAction->GetViewPointId());
        case SLActionCLASS::ActionType_Interface:
            return " layout " + std::to_string(pAction->GetInterfaceLayoutId()) + " op " +
                   std::to_string(pAction->GetInterfaceOperation());
        default:
            return " action " + std::to_string(pAction->GetActionType());
        }
    }

    // Deletes the messages and the never-activated elements they name.
    void DrainMessages(MessageListCLASS& messages)
    {
        std::set<EngineElementCLASS*> orphans;
        for (ULONG i = 0; i < messages.GetCount(); ++i) {
            MessageCLASS*       pMessage = messages.PeekAt(i);
            EngineElementCLASS* pTarget = pMessage->GetTarget();
            if (pMessage->GetType() == MsgType_Activate && pTarget != nullptr && !Controller().Contains(pTarget))
                orphans.insert(pTarget);
            delete pMessage;
        }
        (void)messages.DeleteAll();
        for (EngineElementCLASS* pElement : orphans)
            delete pElement;
    }

    gdtest::GameWorld                world;
    tPersistentRef<SLViewPointCLASS> viewPoint;
    tPersistentRef<SLViewCLASS>      view;
    tPersistentRef<SLVariableCLASS>  stateVariable;
    std::vector<QuorID>              movies;
    apptest::AppWithStandIns         app{true};
    VarEnAssocCLASS                  state;
    StageServices                    services{app.app.Context()};
    MessageListCLASS                 list;
    // The application's context answers with the stage's services.
    tContextUse<EngineActionServicesCLASS> useServices{app.app.Context().Use(services)};

private:
    QuorID FixedView(QuorID id)
    {
        gdtest::GameWorldPlaces places(world);
        world.ReserveID(kSLViewClass, id);
        return places.AddView(*viewPoint.m_pObject, 0, "Fixed")->getID();
    }

    std::optional<tContextUse<EngineGraphicsCLASS>> m_useGraphics;
};

}  // namespace hotspottest
