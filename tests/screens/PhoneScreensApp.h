#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineDelayedListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EnginePresentationServicesCLASS.h"
#include "engine/screens/EngineIFaceBible.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFaceJournal.h"
#include "engine/screens/EngineIFaceLayoutCLASS.h"
#include "engine/screens/EngineIFacePhone.h"
#include "engine/screens/EngineIFacePhoneIDs.h"
#include "gamedata/SLTriggerCLASS.h"
#include "tests/present/WiredApp.h"
#include "tests/support/MovieFixtures.h"
#include "tools/titlewriter/PhoneScreens.h"

// A running application on a title with the phone, the Bible and the
// journal: their items, texts, beeps and answering pairs at the ids the
// screens name.

// A pair as the failures print it.
inline std::ostream& operator<<(std::ostream& os, const PhonePairCLASS& pair)
{
    return os << "(" << pair.idTrigger << ", " << pair.idActionList << ")";
}

namespace phonetest {

inline constexpr const char* kBeepFile = "beep.mov";

// A start place, then the device screens; the beeps play a movie fixture
// (the tests of a program that waits for the fixtures).
struct PhoneTitle {
    titlewriter::PhoneScreensIds ids;
    gdtest::GameWorld            world{"SL"};

    explicit PhoneTitle(const titlewriter::PhoneScreensPlan& plan)
    {
        sessiontest::AddOneViewStart(world);
        titlewriter::AddPhoneScreens(world, plan, ids);
        EXPECT_TRUE(world.Failures().empty()) << world.Failures().front();
        world.Close();
        const std::filesystem::path folder = world.env.dir.Path();
        if (!plan.beepFile.empty())
            std::filesystem::copy_file(testsupport::MovieFixture("frames10.mov"), folder / plan.beepFile);
        std::filesystem::create_directories(folder / "data");
        auto drives = std::make_unique<host::Drives>();
        drives->MapDrive('G', folder);
        drives->MapDrive('S', folder / "data");
        host::InstallDrives(std::move(drives));
    }
};

inline titlewriter::PhoneScreensPlan Plan(ULONG ulBiblePages = 3, ULONG ulJournalEntries = 5)
{
    titlewriter::PhoneScreensPlan plan;
    plan.beepFile = kBeepFile;
    plan.biblePages = ulBiblePages;
    plan.journalEntries = ulJournalEntries;
    return plan;
}

// The running application on that title with a new game started; the
// screens' state goes when it ends.
class PhoneApp : public WiredApp<PhoneTitle> {
public:
    explicit PhoneApp(const titlewriter::PhoneScreensPlan& plan)
        : WiredApp<PhoneTitle>(plan),
          m_services(app.Context(), &EngineInterfaceItemCLASS::GetMaker(), &EngineIFaceLayoutCLASS::GetMaker())
    {
        EXPECT_TRUE(bStarted);
        m_useServices.emplace(app.Context().Use(m_services));
        EXPECT_TRUE(NewGame());
    }
    ~PhoneApp()
    {
        EngineIFacePhone::Release(app.Context());
        EngineIFaceBible::Release(app.Context());
        EngineIFaceJournal::Release(app.Context());
        EngineDelayedListCLASS::DeleteAll(app.Context());
        Exit();
    }
    PhoneApp(const PhoneApp&) = delete;
    PhoneApp& operator=(const PhoneApp&) = delete;

    const titlewriter::PhoneScreensIds& Ids() const { return title.ids; }
    void                                Show(QuorID idLayout) { Interface(idLayout, 0); }
    bool                                IsLive(QuorID idItem) { return EngineIFaceGeneral::FindItem(&Controller(), idItem) != nullptr; }
    // The text a live item shows; "<none>" without one.
    std::string Text(QuorID idItem)
    {
        EngineInterfaceItemCLASS* pItem = EngineIFaceGeneral::FindItem(&Controller(), idItem);
        if (pItem == nullptr || pItem->GetContentRef() == nullptr)
            return "<none>";
        const StrCLASS scText = EngineAssetRefCLASS::GetAssetText(pItem->Context(), pItem->GetContentRef()->GetAsset());
        return scText.IsEmpty() ? "" : static_cast<const CHAR*>(scText);
    }
    // Moves the clock on a millisecond at a time, turning the loop.
    void RunFor(int ms)
    {
        for (int i = 0; i < ms; ++i) {
            // The clock the host uses now: the display's start-up installs
            // its own.
            dynamic_cast<host::VirtualClock&>(host::GetClock()).Advance(1);
            host::GetTimers().Pump();
            app.Idle();
        }
    }

private:
    EnginePresentationServicesCLASS                       m_services;
    std::optional<tContextUse<EngineActionServicesCLASS>> m_useServices;  // while the services are in
};

// The (trigger, action list) pairs the list would run, in order; the list
// is emptied.
inline std::vector<PhonePairCLASS> Posted(MessageListCLASS& list)
{
    std::vector<PhonePairCLASS> pairs;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        auto* pAction = dynamic_cast<EngineActionCLASS*>(list.PeekAt(i)->GetTarget());
        if (pAction == nullptr || pAction->GetTrigger() == nullptr)
            continue;
        pairs.push_back({pAction->GetTrigger()->getID(), pAction->GetAction()->getID() - 1});
        pAction->Release();
    }
    for (ULONG i = 0; i < list.GetCount(); ++i)
        delete list.PeekAt(i);
    (void)list.DeleteAll();
    return pairs;
}

inline std::string Str(const StrCLASS& sc)
{
    return sc.IsEmpty() ? "" : static_cast<const CHAR*>(sc);
}

}  // namespace phonetest
