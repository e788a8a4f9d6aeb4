#include <gtest/gtest.h>

#include <vector>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EngineGameCLASS.h"
#include "engine/app/EngineGameStateCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/functions/AssetFunctions.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/screens/EngineInterfaceInvCLASS.h"
#include "engine/screens/EngineScreensFactoryCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/present/WiredApp.h"

// The disc swap of the "SwapDisc" script function in the application made
// with the program's factories, the player answering the disc prompt: the
// third answer keeps the move for the next save, the first two bring the
// interface back.
namespace {

// The player at the disc prompt: each request takes the next answer (then
// 2, the disc put in); the disc is set as the asset volume sets it.
class PlayerAtTheDiscPrompt final : public DiscRequestCLASS {
public:
    explicit PlayerAtTheDiscPrompt(AssetVolumeCLASS& volume) : m_volume(volume) {}

    ULONG RequestDisc(ULONG ulDisc, Boolean /*bWait*/) override
    {
        asked.push_back(ulDisc);
        const ULONG ulAnswer = m_next < answers.size() ? answers[m_next++] : AssetVolumeCLASS::ulDISC_READY;
        if (ulAnswer == AssetVolumeCLASS::ulDISC_READY)
            m_volume.SetDisc(ulDisc);
        return ulAnswer;
    }
    void SetDisc(ULONG ulDisc) override { m_volume.SetDisc(ulDisc); }

    std::vector<ULONG> answers;
    std::vector<ULONG> asked;

private:
    AssetVolumeCLASS& m_volume;
    std::size_t       m_next = 0;
};

class ProgramRun : public WiredApp<sessiontest::Title, EngineScreensFactoryCLASS> {
public:
    ProgramRun()
    {
        EXPECT_TRUE(bStarted);
        EXPECT_TRUE(NewGame());
    }
    ~ProgramRun() { Exit(); }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // "SwapDisc" to view B of the start place, on the disc of segment 14
    // (disc 5), delivered until the swap is done.
    void SwapToViewB()
    {
        tPersistentRef<SLActionCLASS> calling(SLActionCLASS::Create());
        MessageListCLASS              list;
        LONG                          lSegment = 14;
        SwapDiscImpl(title.idNode, title.idLocation, title.idViewPoint, title.idViewB, lSegment, app.Context(), list,
                     *calling.m_pObject);
        Deliver(list);
    }
    QuorID LiveView()
    {
        EngineElementCLASS* pView = Controller().GetFirstOfKind(Kind_View);
        return pView != nullptr ? pView->GetID() : 0;
    }
};

TEST(DiscSwapAnswer, ASaveAfterTheThirdAnswerLoadsIntoThePlaceOfTheSwap)
{
    ProgramRun run;
    ASSERT_NE(run.pGame, nullptr);
    ASSERT_NE(run.app.AssetVolume(), nullptr);
    ASSERT_EQ(run.LiveView(), run.title.idViewA);
    PlayerAtTheDiscPrompt player(*run.app.AssetVolume());
    player.answers = {AssetVolumeCLASS::ulDISC_QUIT};  // the swap's disc is not put in; the load's is
    run.app.SetDiscRequest(&player);

    run.SwapToViewB();
    EXPECT_FALSE(MessageListCLASS::IsDiscSwapPending());
    EXPECT_EQ(run.LiveView(), 0u) << "the third answer does not go to the place";
    EXPECT_EQ(run.app.AssetVolume()->GetDisc(), 5u);

    // The save stores the place of the swap, taken from the pending move.
    MessageListCLASS list;
    ASSERT_TRUE(run.pGame->SaveGame(FileSpecCLASS("S:\\swap.sl"), list));
    run.Deliver(list);
    const SLGameStateCLASS* pState = run.app.EngineGameState().GetState();
    ASSERT_NE(pState, nullptr);
    EXPECT_EQ(pState->GetNodeDbId(), run.title.idNode);
    EXPECT_EQ(pState->GetLocationDbId(), run.title.idLocation);
    EXPECT_EQ(pState->GetViewPointDbId(), run.title.idViewPoint);
    EXPECT_EQ(pState->GetViewDbId(), run.title.idViewB);
    EXPECT_EQ(pState->GetRestoreMode(), 0);

    // Loaded, the game starts there, on the swap's disc.
    ASSERT_TRUE(run.pGame->LoadGame(FileSpecCLASS("S:\\swap.sl"), list));
    run.Deliver(list);
    EXPECT_EQ(run.LiveView(), run.title.idViewB);
    EXPECT_EQ(player.asked, (std::vector<ULONG>{5, 5}));
    EXPECT_FALSE(run.app.EngineGameState().HasPendingPlace()) << "the loaded game has its own place";
}

// The first two answers bring back what the swap took away: the interface
// inventory counts as shown again and the hint icon is shown. The second
// (the player gives up) then starts the game again from the working copy.
TEST(DiscSwapAnswer, TheFirstTwoAnswersBringTheInterfaceBack)
{
    for (const ULONG ulAnswer : {AssetVolumeCLASS::ulDISC_READY, AssetVolumeCLASS::ulDISC_GIVE_UP}) {
        SCOPED_TRACE(ulAnswer);
        ProgramRun run;
        ASSERT_NE(run.pGame, nullptr);
        EngineContextCLASS& context = run.app.Context();
        MessageListCLASS    list;
        list.PostObjectMessage(EngineGleamsenseIconsCLASS(context).CreateGleamsenseIcon());
        run.Deliver(list);
        EngineElementCLASS* pHint = run.Controller().GetFirstOfKind(Kind_GSIcon);
        ASSERT_NE(pHint, nullptr);
        ASSERT_TRUE(pHint->IsShown());
        PlayerAtTheDiscPrompt player(*run.app.AssetVolume());
        player.answers = {ulAnswer};
        run.app.SetDiscRequest(&player);

        run.SwapToViewB();
        EXPECT_FALSE(MessageListCLASS::IsDiscSwapPending());
        EXPECT_FALSE(MessageListCLASS::IsGameControlPending());
        EXPECT_TRUE(EngineInterfaceInvCLASS::GetShowAll(context));
        EXPECT_FALSE(run.app.EngineGameState().HasPendingPlace());
        if (ulAnswer == AssetVolumeCLASS::ulDISC_READY) {
            pHint = run.Controller().GetFirstOfKind(Kind_GSIcon);
            ASSERT_NE(pHint, nullptr);
            EXPECT_TRUE(pHint->IsShown());
            EXPECT_EQ(run.LiveView(), run.title.idViewB);
        } else {
            // Where the swap stored the game before it asked.
            EXPECT_EQ(run.LiveView(), run.title.idViewA);
        }
    }
}

}  // namespace
