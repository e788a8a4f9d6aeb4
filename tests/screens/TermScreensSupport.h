#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EnginePresentationServicesCLASS.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFaceING.h"
#include "engine/screens/EngineIFaceLayoutCLASS.h"
#include "engine/screens/EngineIFaceMedia.h"
#include "engine/screens/EngineIFacePassword.h"
#include "engine/screens/SegmentBar.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "host/Dialogs.h"
#include "host/Host.h"
#include "tests/engine/GameSessionSupport.h"
#include "tests/present/WiredApp.h"
#include "tools/titlewriter/TermScreens.h"

namespace termstest {

// A one-view title holding the typing screens' game data at their fixed
// ids, installed on G: with the data folder on S:.
struct Title {
    gdtest::GameWorld           world{"SL"};
    titlewriter::TermScreensIds ids;

    Title()
    {
        sessiontest::AddOneViewStart(world);
        ids = titlewriter::WriteTermScreens(world);
        EXPECT_TRUE(world.Failures().empty()) << world.Failures().front();
        world.Close();
        const std::filesystem::path folder = world.env.dir.Path();
        std::filesystem::create_directories(folder / "data");
        auto drives = std::make_unique<host::Drives>();
        drives->MapDrive('G', folder);
        drives->MapDrive('S', folder / "data");
        host::InstallDrives(std::move(drives));
        host::InstallDialogs(std::make_unique<host::HeadlessDialogs>());
    }
};

// The running application on that title with real layouts, a new game
// started; the screens' state goes with the application's context.
class App : public WiredApp<Title> {
public:
    App() : m_services(app.Context(), &EngineInterfaceItemCLASS::GetMaker(), &EngineIFaceLayoutCLASS::GetMaker())
    {
        EXPECT_TRUE(bStarted);
        m_useServices.emplace(app.Context().Use(m_services));
        EXPECT_TRUE(NewGame());
        // The login pre-fills its name while Gleamsense is on.
        if (app.GamePref() != nullptr)
            app.GamePref()->SetGleamsense(FALSE);
    }
    ~App()
    {
        // The screens' texts go with the application's context; their fonts
        // go before the display does.
        EngineIFaceING::Destroy(app.Context());
        EngineIFaceMedia::Destroy(app.Context());
        EngineIFacePassword::Destroy(app.Context());
        Exit();
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const titlewriter::TermScreensIds& Ids() const { return title.ids; }

    // Shows the layout, with the scroll text over the item when given.
    void Show(QuorID idLayout, QuorID idScroll = 0)
    {
        Interface(idLayout, 0);
        if (idScroll == 0)
            return;
        MessageListCLASS list;
        FontCLASS        fnt;
        (void)fnt.Load(FontCLASS::Font_Courier, 14, FALSE, FALSE, 0);
        EngineIFaceGeneral::InitScrollText(app.Context(), idScroll, 0, list, RgbColorCLASS(RgbColorCLASS::Rgb_Black), fnt);
        Deliver(list);
    }
    // Runs the step with a fresh list and delivers it; answers the fixed
    // action lists the step ran, in order.
    template <class Step>
    std::vector<QuorID> Run(Step step)
    {
        MessageListCLASS list;
        step(list);
        std::vector<QuorID> ran;
        for (ULONG i = 0; i < list.GetCount(); ++i) {
            auto* pAction = dynamic_cast<EngineActionCLASS*>(list.PeekAt(i)->GetTarget());
            if (pAction == nullptr || pAction->GetAction() == nullptr)
                continue;
            for (const auto& [idList, idMarker] : Ids().markers)
                if (pAction->GetAction()->getID() == idMarker)
                    ran.push_back(idList);
        }
        Deliver(list);
        return ran;
    }
    // A key press of the code handed to the screen's key operation.
    template <class KeyOp>
    std::vector<QuorID> Key(KeyOp op, ULONG ulCode)
    {
        tPersistentRef<SLTriggerCLASS> trigger(SLTriggerCLASS::Create());
        tPersistentRef<SLActionCLASS>  action(SLActionCLASS::Create());
        SLEventParamsCLASS             params;
        params.Set(SLEventKindCLASS(0), ulCode);
        trigger->SetEventParams(params);
        action->SetArguments(trigger.m_pObject);
        std::vector<QuorID> ran = Run([&](MessageListCLASS& list) {
            // A screen's key operation works in the application's context.
            if constexpr (std::is_invocable_v<KeyOp, EngineContextCLASS&, SLEventKindCLASS, SLActionCLASS&,
                                              MessageListCLASS&>)
                op(app.Context(), SLEventKindCLASS(0), *action.m_pObject, list);
            else
                op(SLEventKindCLASS(0), *action.m_pObject, list);
        });
        action->SetArguments(nullptr);
        return ran;
    }
    template <class KeyOp>
    void Type(KeyOp op, const std::string& text)
    {
        for (char ch : text)
            (void)Key(op, ULONG(static_cast<unsigned char>(ch)));
    }

    EngineInterfaceItemCLASS* Item(QuorID id) { return EngineIFaceGeneral::FindItem(&Controller(), id); }
    bool                      Shown(QuorID id) { return Item(id) != nullptr; }
    // The text the live item shows; "-" when it is not live.
    std::string Text(QuorID id)
    {
        EngineInterfaceItemCLASS* pItem = Item(id);
        if (pItem == nullptr)
            return "-";
        if (pItem->GetContentRef() == nullptr)
            return "";
        const StrCLASS scText = EngineAssetRefCLASS::GetAssetText(pItem->Context(), pItem->GetContentRef()->GetAsset());
        return scText.IsEmpty() ? std::string() : std::string(static_cast<const CHAR*>(scText));
    }
    LONG Left(QuorID id)
    {
        EngineInterfaceItemCLASS* pItem = Item(id);
        return pItem != nullptr ? pItem->GetItemRect().Left() : -1;
    }

private:
    EnginePresentationServicesCLASS                       m_services;
    std::optional<tContextUse<EngineActionServicesCLASS>> m_useServices;  // while the services are in
};

}  // namespace termstest
