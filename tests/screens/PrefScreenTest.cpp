/*
 * Builds a title with a preference layout, starts a game on it, shows the layout through an
 * interface action and checks which bar of each slider is visible. The title writes the layout's
 * ID back through a reference, and the fixture puts that ID into the action. The test sets four
 * volumes, calls Init and then sends requests one after another, so each expectation builds on
 * what the earlier steps left. Bars are read from the controller's interface items once the frames
 * have settled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EnginePresentationServicesCLASS.h"
#include "engine/screens/EngineIFaceLayoutCLASS.h"
#include "engine/screens/EngineIFacePref.h"
#include "engine/screens/EngineIFacePrefIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "tests/present/GoldenFrame.h"
#include "tests/present/WiredApp.h"
#include "tools/titlewriter/PrefScreens.h"

// The preferences screen's sliders in a running game: the shown layout's
// bars follow the volumes and the slider requests.
namespace {

std::vector<std::vector<QuorID>> SliderRows()
{
    std::vector<std::vector<QuorID>> rows;
    for (const auto& row : aidPREF_SLIDER_ITEMS)
        rows.emplace_back(row.begin(), row.end());
    return rows;
}

class PrefTitle : public sessiontest::Title {
public:
    // The lambda writes through the caller's reference, so that variable has to outlive the
    // building of the title; the test declares it ahead of the run.
    explicit PrefTitle(QuorID& idLayout)
        : sessiontest::Title([&idLayout](gdtest::GameWorld& world, SLViewCLASS& /*view*/) {
              idLayout = titlewriter::AddPreferenceScreen(world, SliderRows());
          })
    {
    }
};

class PrefRun : public WiredApp<PrefTitle> {
public:
    // The base is constructed before the members, so app exists when m_services takes its context.
    // Fatal gtest assertions cannot be used in a constructor, so a failed check here is recorded
    // and construction goes on.
    explicit PrefRun(QuorID& idLayout)
        : WiredApp<PrefTitle>(idLayout),
          m_services(app.Context(), &EngineInterfaceItemCLASS::GetMaker(), &EngineIFaceLayoutCLASS::GetMaker())
    {
        EXPECT_TRUE(bStarted);
        m_pPrevious = EngineActionServicesCLASS::Install(&m_services);
        m_useServices.emplace(app.Context().Use(m_services));
        EXPECT_TRUE(NewGame());
        EngineIFacePref::Release();
        // The screen shows.
        tPersistentRef<SLActionCLASS> action(SLActionCLASS::Create());
        action->SetActionType(SLActionCLASS::ActionType_Interface);
        action->SetInterfaceLayout(idLayout);
        action->SetInterfaceOperation(0);
        MessageListCLASS list;
        list.PostObjectMessage(new EngineActionCLASS(app.Context(), action.m_pObject, nullptr));
        app.EngineController()->AppendMessages(list);
        EXPECT_TRUE(sessiontest::SettleFrames(app));
    }
    ~PrefRun()
    {
        // The earlier services go back in before Exit and before m_services is destroyed, so the
        // installed pointer does not outlive its object.
        EngineIFacePref::Release();
        (void)EngineActionServicesCLASS::Install(m_pPrevious);
        Exit();
    }
    PrefRun(const PrefRun&) = delete;
    PrefRun& operator=(const PrefRun&) = delete;

    // The shown bar of each slider (its position), -1 for none; -2 when a
    // slider shows more than one.
    std::vector<LONG> ShownPositions()
    {
        EXPECT_TRUE(sessiontest::SettleFrames(app));
        std::vector<LONG>                   shown(aidPREF_SLIDER_ITEMS.size(), -1);
        EngineControllerCLASS::ElementList& items = Controller().GetList(Kind_InterfaceItem);
        for (ULONG i = 0; i < items.GetCount(); ++i) {
            for (std::size_t row = 0; row < aidPREF_SLIDER_ITEMS.size(); ++row) {
                const auto& ids = aidPREF_SLIDER_ITEMS[row];
                const auto  it = std::find(ids.begin(), ids.end(), items.GetAt(i)->GetID());
                // The index within the row is the position. A second match finds the entry no
                // longer at -1 and turns it into -2, and a third leaves it at -2.
                if (it != ids.end())
                    shown[row] = shown[row] == -1 ? LONG(it - ids.begin()) : -2;
            }
        }
        return shown;
    }

private:
    EnginePresentationServicesCLASS                       m_services;
    // Declared after m_services and therefore destroyed before it, so the context use ends while
    // the services still exist.
    std::optional<tContextUse<EngineActionServicesCLASS>> m_useServices;  // while the services are in
    EngineActionServicesCLASS*                            m_pPrevious = nullptr;
};

// "AudioInit" shows each slider's bar at its volume / 11; a jump hides the
// old bar and shows the new one; steps stop at the ends.
TEST(PrefScreenRun, TheSlidersShowTheVolumesAndFollowTheRequests)
{
    QuorID              idLayout = 0;
    PrefRun             run(idLayout);
    EngineContextCLASS& context = run.app.Context();
    EXPECT_EQ(run.ShownPositions(), (std::vector<LONG>{-1, -1, -1, -1}));
    EnginePrefCLASS& prefs = *run.app.GamePref();
    prefs.SetDialogVolume(VolumeCLASS(100));
    prefs.SetMusicVolume(VolumeCLASS(10));
    prefs.SetEffectVolume(VolumeCLASS(45));
    prefs.SetGameVolume(VolumeCLASS(24));
    EngineIFacePref::Init(context);
    // The division drops the remainder: 100 / 11 = 9, 10 / 11 = 0, 45 / 11 = 4 and 24 / 11 = 2, in
    // the row order dialog, music, effect, game.
    EXPECT_EQ(run.ShownPositions(), (std::vector<LONG>{9, 0, 4, 2}));
    const host::Frame* pFrame = run.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "pref-screen"));

    struct Step {
        void (*fn)(EngineContextCLASS&, VolumeCLASS&, ULONG);
        ULONG             ulRequest;
        LONG              lVolume;  // afterwards
        std::vector<LONG> shown;
    };
    // The steps share one running game, so their order matters. Request 5 takes the game volume to
    // 44, bar 4. Dialog is at the top bar already, so up keeps bar 9 but brings 100 to 99. Music
    // goes from 10 to 0 on bar 0, then up to 11 on bar 1.
    const Step steps[] = {
        {&EngineIFacePref::SetVolume, 5, 44, {9, 0, 4, 4}},
        {&EngineIFacePref::SetDialogVolume, EngineIFacePref::ulREQUEST_UP, 99, {9, 0, 4, 4}},
        {&EngineIFacePref::SetMusicVolume, EngineIFacePref::ulREQUEST_DOWN, 0, {9, 0, 4, 4}},
        {&EngineIFacePref::SetMusicVolume, EngineIFacePref::ulREQUEST_UP, 11, {9, 1, 4, 4}},
        {&EngineIFacePref::SetEffectVolume, EngineIFacePref::ulREQUEST_DOWN, 33, {9, 1, 3, 4}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.lVolume);
        VolumeCLASS vol;
        // The request function hands the resulting volume back through vol, which starts fresh in
        // each step.
        step.fn(context, vol, step.ulRequest);
        EXPECT_EQ(vol.Get(), step.lVolume);
        EXPECT_EQ(run.ShownPositions(), step.shown);
    }
}

}  // namespace
