#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/functions/ExecuteUdf.h"
#include "engine/functions/EngineScriptStateCLASS.h"
#include "engine/functions/ShootoutFunctions.h"
#include "engine/kernel/EngineRandom.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EnginePresentationServicesCLASS.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFaceLayoutCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLEventParamsCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/GameSessionSupport.h"
#include "tests/present/WiredApp.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/TestSupport.h"
#include "tools/titlewriter/PrefScreens.h"

// The shoot-out's bodies on a seeded random generator: who is picked and
// where that goes, when a shot hits the player by the difficulty, and the
// reset of the game.
namespace {

using Var = SLVariableCLASS;

constexpr QuorID kFALLBACK_VIEW = 5208;

class ShootoutTest : public ::testing::Test {
protected:
    ShootoutTest() : m_calling(SLActionCLASS::Create())
    {
        app.SetMemberFactory(std::make_unique<SLEngineMemberFactoryCLASS>(app, nullptr));
        EXPECT_TRUE(app.CreateMembers());
        for (auto& var : vars)
            var = values.AddVariable("shooter");
        InitBrShootoutImpl(vars[0].m_pObject, vars[1].m_pObject, vars[2].m_pObject, app.Context(), list, Calling());
    }
    ~ShootoutTest() override
    {
        state.ReleaseShootout();
        Discard();
        app.ReleaseMembers();
    }
    SLActionCLASS& Calling() { return *m_calling.m_pObject; }
    void           SetDifficulty(CHAR ch) { app.GamePref()->SetActionSceneDifficulty(ch); }

    // The timer stops posted since the last call (their engine actions are
    // let go of), and the list emptied.
    ULONG Discard()
    {
        ULONG ulStops = 0;
        for (ULONG i = 0; i < list.GetCount(); ++i) {
            MessageCLASS* pMessage = list.PeekAt(i);
            if (auto* pAction = dynamic_cast<EngineActionCLASS*>(pMessage->GetTarget())) {
                EXPECT_EQ(pAction->GetAction()->GetTimerOperation(), ULONG(EngineActionCLASS::TimerOp_Stop));
                lastTimer = pAction->GetAction()->GetTimerNumber();
                ++ulStops;
                pAction->Release();
            }
            delete pMessage;
        }
        (void)list.DeleteAll();
        return ulStops;
    }
    // The draw a body makes next from the seed, and the seed set again.
    static LONG NextDraw(ULONG ulSeed, LONG lLow, LONG lHigh)
    {
        qfSetEngineRandomSeed(ulSeed);
        const LONG lDraw = qfEngineRandom(lLow, lHigh);
        qfSetEngineRandomSeed(ulSeed);
        return lDraw;
    }

    testsupport::ScopedHost             scoped;
    SLEngineAppCLASS                    app{StrCLASS("Skyloom 4.0")};
    EngineScriptStateCLASS              state;
    tContextUse<EngineScriptStateCLASS> useState{app.Context().Use(&state)};
    gdtest::GameWorld                   world;
    gdtest::GameWorldValues             values{world};
    std::vector<tPersistentRef<Var>>    vars = std::vector<tPersistentRef<Var>>(3);
    MessageListCLASS                    list;
    ULONG                               lastTimer = 0;

private:
    tPersistentRef<SLActionCLASS> m_calling;
};

// Every shooter's picks go to its first, second and then always its third
// view; once all three are shot down the fallback view follows and the
// counts stay.
TEST_F(ShootoutTest, PicksGoToEachShootersViewsInTurnAndTheFallbackWhenAllAreDown)
{
    const std::map<LONG, std::vector<QuorID>> views = {
        {1, {62256, 62258, 62260}}, {2, {62262, 62264, 62266}}, {3, {62268, 62270, 62272}}};
    std::map<LONG, int> picks;
    qfSetEngineRandomSeed(1234);
    for (int i = 0; i < 24; ++i) {
        DoBrinShootoutImpl(app.Context(), list, Calling());
        const LONG lShooter = state.CurrentShooter();
        ASSERT_GE(lShooter, 1);
        ASSERT_LE(lShooter, 3);
        const int n = picks[lShooter]++;
        EXPECT_EQ(state.ShootoutView(), views.at(lShooter)[std::min(n, 2)]) << "pick " << i;
        EXPECT_EQ(state.ShooterAppearances(lShooter), std::min(n + 1, 2));
    }
    EXPECT_EQ(picks.size(), 3u) << "every shooter is picked";

    // Three rounds of a pick and a hit leave nobody standing.
    for (int i = 0; i < 3; ++i) {
        DoBrinShootoutImpl(app.Context(), list, Calling());
        EXPECT_NE(state.ShootoutView(), kFALLBACK_VIEW);
        BrinGoonShot1Impl(app.Context(), list, Calling());
    }
    for (const auto& var : vars)
        EXPECT_EQ(var->GetLong(), 1);
    DoBrinShootoutImpl(app.Context(), list, Calling());
    EXPECT_EQ(state.CurrentShooter(), 0);
    EXPECT_EQ(state.ShootoutView(), kFALLBACK_VIEW);
    for (LONG lShooter = 1; lShooter <= 3; ++lShooter)
        EXPECT_EQ(state.ShooterAppearances(lShooter), 2);
    EXPECT_EQ(Discard(), 0u);
}

// A shot hits when the draw from 0 to 100 is below the threshold of the
// shooter's appearances and the difficulty; a hit stops the timer (low 8
// bits of its id).
TEST_F(ShootoutTest, AShooterHitsBelowTheThresholdOfItsAppearancesAndTheDifficulty)
{
    // No current shooter: nothing at all.
    BrIsHarrShot1Impl(7, app.Context(), list, Calling());
    EXPECT_EQ(list.GetCount(), 0u);

    struct Row {
        CHAR chDifficulty;
        LONG alThreshold[2];  // first appearance, later ones
    };
    const Row rows[] = {{'E', {20, 50}}, {'H', {60, 80}}, {'S', {40, 65}}, {0, {40, 65}}};
    qfSetEngineRandomSeed(99);
    DoBrinShootoutImpl(app.Context(), list, Calling());
    const LONG lShooter = state.CurrentShooter();
    for (int appearance = 1; appearance <= 2; ++appearance) {
        ASSERT_EQ(state.ShooterAppearances(lShooter), appearance);
        for (const Row& row : rows) {
            SetDifficulty(row.chDifficulty);
            int hits = 0;
            for (ULONG ulSeed = 1; ulSeed <= 300; ++ulSeed) {
                const LONG lDraw = NextDraw(ulSeed, 0, 100);
                BrIsHarrShot1Impl(0x1234, app.Context(), list, Calling());
                const bool bHit = lDraw < row.alThreshold[appearance - 1];
                hits += bHit ? 1 : 0;
                ASSERT_EQ(Discard(), bHit ? 1u : 0u) << row.chDifficulty << " draw " << lDraw;
                if (bHit) {
                    EXPECT_EQ(lastTimer, 0x34u);
                }
            }
            EXPECT_GT(hits, 0);
        }
        // Picks until the same shooter comes again.
        while (state.ShooterAppearances(lShooter) < 2)
            DoBrinShootoutImpl(app.Context(), list, Calling());
        while (state.CurrentShooter() != lShooter)
            DoBrinShootoutImpl(app.Context(), list, Calling());
    }
}

// A shooter outside the scheme hits only on stages 2 and 3; without a hit
// the timer stops. The stage is left alone.
TEST_F(ShootoutTest, AnOutsideShooterHitsOnlyOnStagesTwoAndThree)
{
    struct Case {
        LONG lStage;
        CHAR chDifficulty;
        LONG lThreshold;
    };
    const Case cases[] = {{1, 'H', 0}, {2, 'E', 20}, {2, 'H', 60}, {2, 'S', 40}, {3, 'E', 50}, {3, 'H', 80}, {3, 'M', 65}, {4, 'H', 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lStage << c.chDifficulty);
        SetDifficulty(c.chDifficulty);
        for (ULONG ulSeed = 1; ulSeed <= 200; ++ulSeed) {
            const LONG lDraw = NextDraw(ulSeed, 0, 100);
            ULONG      ulResult = 2;
            LONG       lStage = c.lStage;
            BrGoonShootsImpl(ulResult, lStage, 9, app.Context(), list, Calling());
            const bool bHit = lDraw < c.lThreshold;
            ASSERT_EQ(ulResult, bHit ? 1u : 0u) << lDraw;
            EXPECT_EQ(lStage, c.lStage);
            ASSERT_EQ(Discard(), bHit ? 0u : 1u);
        }
    }
}

// A game reset writes 0 into the registered variables and forgets the
// current shooter and the appearances; the registrations stay.
TEST_F(ShootoutTest, AGameResetStartsTheShootoutOver)
{
    const auto useFunctions = qfUseScriptFunctions(app.Context());
    qfSetEngineRandomSeed(5);
    for (int i = 0; i < 2; ++i) {
        DoBrinShootoutImpl(app.Context(), list, Calling());
        BrinGoonShot1Impl(app.Context(), list, Calling());
    }
    int down = 0;
    for (const auto& var : vars)
        down += var->GetLong() == 1 ? 1 : 0;
    EXPECT_EQ(down, 2);
    app.Context().ActionServices().ResetScriptState();
    EXPECT_EQ(state.CurrentShooter(), 0);
    for (LONG lShooter = 1; lShooter <= 3; ++lShooter)
        EXPECT_EQ(state.ShooterAppearances(lShooter), 0);
    for (const auto& var : vars) {
        EXPECT_EQ(var->GetLong(), 0);
        EXPECT_EQ(var->GetVariableType(), Var::VType_Boolean);
    }
    BrIsHarrShot1Impl(7, app.Context(), list, Calling());
    EXPECT_EQ(list.GetCount(), 0u);
    DoBrinShootoutImpl(app.Context(), list, Calling());
    BrinGoonShot1Impl(app.Context(), list, Calling());
    EXPECT_EQ(vars[static_cast<std::size_t>(state.CurrentShooter() - 1)]->GetLong(), 1) << "still registered";
}

// "DrawGunVelk" marks the character and draws only when its flag is 1 (a
// 2 is not 1).
TEST_F(ShootoutTest, DrawingTheGunNeedsTheFlag)
{
    for (ULONG ulFlag : {0u, 1u, 2u}) {
        CHAR ch = 'a';
        DrawGunVelkImpl(ulFlag, ch, app.Context(), list, Calling());
        EXPECT_EQ(ch, ulFlag == 1 ? 'b' : 'a') << ulFlag;
    }
}

// A title with one interface item on a screen and the three note texts.
constexpr QuorID  kNOTE_ITEM = 62860;
constexpr QuorID  kNOTE_TEXTS[] = {62868, 62870, 62872};
const char* const kNOTES[] = {"I could not go on", "Forgive me, Rose", "The tide took the rest"};

class NoteTitle : public sessiontest::Title {
public:
    explicit NoteTitle(QuorID& idLayout)
        : sessiontest::Title([&idLayout](gdtest::GameWorld& world, SLViewCLASS&) {
              idLayout = titlewriter::AddPreferenceScreen(world, {{kNOTE_ITEM}});
              for (std::size_t i = 0; i < 3; ++i) {
                  world.ReserveID(kSLAssetRefClass, kNOTE_TEXTS[i]);
                  tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
                  ref->SetString(StrCLASS(kNOTES[i]), SLAssetRefCLASS::RgbBytes{0, 0, 0}, RectCLASS());
                  EXPECT_EQ(world.Add(ref), kNOTE_TEXTS[i]);
              }
          })
    {
    }
};

// "SuicideNote" writes the note the draw picks into the item named by the
// trigger's event parameter: black, the handwriting face at 14, no
// shadow, alignment 1, width word 1. Without a trigger it does nothing.
TEST(SuicideNote, WritesTheDrawnNoteIntoTheItemTheEventNames)
{
    QuorID                          idLayout = 0;
    WiredApp<NoteTitle>             run(idLayout);
    EnginePresentationServicesCLASS services(run.app.Context(), &EngineInterfaceItemCLASS::GetMaker(),
                                             &EngineIFaceLayoutCLASS::GetMaker());
    const auto                      useServices = run.app.Context().Use(services);
    ASSERT_TRUE(run.NewGame());
    run.Interface(idLayout, 0);
    EngineIFaceGeneral::EnableItem(run.app.Context(), kNOTE_ITEM, TRUE);
    ASSERT_TRUE(sessiontest::SettleFrames(run.app));
    auto Text = [&]() -> std::string {
        EngineInterfaceItemCLASS* pItem = EngineIFaceGeneral::FindItem(&run.Controller(), kNOTE_ITEM);
        if (pItem == nullptr || pItem->GetContentRef() == nullptr)
            return "<none>";
        const StrCLASS scText = EngineAssetRefCLASS::GetAssetText(pItem->Context(), pItem->GetContentRef()->GetAsset());
        return scText.IsEmpty() ? "" : static_cast<const CHAR*>(scText);
    };
    ASSERT_NE(EngineIFaceGeneral::FindItem(&run.Controller(), kNOTE_ITEM), nullptr);
    const std::string shownBefore = Text();

    tPersistentRef<SLActionCLASS> action(SLActionCLASS::Create());
    const SLEventKindCLASS        param(SLEventKindCLASS::Event_KeyPress);
    MessageListCLASS              list;
    SuicideNoteImpl(param, run.app.Context(), list, *action.m_pObject);
    EXPECT_EQ(list.GetCount(), 0u) << "no running trigger";
    EXPECT_EQ(Text(), shownBefore);

    tPersistentRef<SLTriggerCLASS> trigger(SLTriggerCLASS::Create());
    SLEventParamsCLASS             params;
    params.Set(param, kNOTE_ITEM);
    trigger->SetEventParams(params);
    action->SetArguments(trigger.m_pObject);
    // The handwriting face as this machine gives it.
    FontCLASS handwriting;
    ASSERT_TRUE(handwriting.Load(StrCLASS("Penmarrow"), 14, FALSE, FALSE, FontCLASS::FontCharSet_ASCII));
    std::map<LONG, int> seen;
    for (ULONG ulSeed = 1; ulSeed <= 40 && seen.size() < 3; ++ulSeed) {
        qfSetEngineRandomSeed(ulSeed);
        const LONG lDraw = qfEngineRandom(0, 2);
        qfSetEngineRandomSeed(ulSeed);
        SuicideNoteImpl(param, run.app.Context(), list, *action.m_pObject);
        run.Deliver(list);
        ASSERT_TRUE(sessiontest::SettleFrames(run.app));
        ++seen[lDraw];
        EXPECT_EQ(Text(), kNOTES[lDraw]) << "seed " << ulSeed;
        const InterfaceTextStyleCLASS& style = EngineIFaceGeneral::FindItem(&run.Controller(), kNOTE_ITEM)->GetTextStyle();
        EXPECT_EQ(style.m_rgbText.GetRed(), 0);
        EXPECT_EQ(style.m_rgbText.GetGreen(), 0);
        EXPECT_EQ(style.m_rgbText.GetBlue(), 0);
        EXPECT_EQ(std::string(style.m_fnt.GetName()), std::string(handwriting.GetName()));
        EXPECT_EQ(style.m_fnt.GetHeight(), 14u);
        EXPECT_EQ(style.m_ulShadow, 0u);
        EXPECT_EQ(style.m_ulAlignment, 1u);
        EXPECT_EQ(style.m_ulWidthWord, 1u);
    }
    EXPECT_EQ(seen.size(), 3u) << "each note can be drawn";
    action->SetArguments(nullptr);
}

}  // namespace
