#include <gtest/gtest.h>

#include <string>

#include "engine/app/EngineGameStateCLASS.h"
#include "engine/interact/EngineCharViewCLASS.h"
#include "engine/interact/EngineConvListCLASS.h"
#include "engine/interact/EngineConversationCLASS.h"
#include "engine/interact/EngineInteractionFactoryCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLConversationHistoryCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "lib/display/DlgTextListCLASS.h"
#include "tests/interact/TalkStage.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/GoldenFrame.h"
#include "tests/present/InstalledTestTitle.h"
#include "tests/present/WiredApp.h"
#include "tools/titlewriter/TestTitleIds.h"

namespace conversation_frames_test {

// A conversation on the test title, headless: the character's dialog box
// opens with a line per enabled question; a clicked line plays its clips
// in the letterbox while the box is away; the box comes back with the line
// under the history tab.
namespace {

using namespace testtitle;

class ConversationFrames : public ::testing::Test {
protected:
    using App = WiredApp<InstalledTestTitle, EngineInteractionFactoryCLASS>;

    // Hands the messages to the application and turns its loop until they
    // are delivered.
    void Post(MessageListCLASS& list)
    {
        wired.app.EngineController()->AppendMessages(list);
        EXPECT_TRUE(sessiontest::SettleFrames(wired.app));
    }
    // Turns the loop, 100 virtual ms a turn, until the condition holds;
    // false when it does not within the turns.
    template <class Condition>
    bool RunUntil(Condition condition, int turns = 100)
    {
        for (int i = 0; i < turns && !condition(); ++i) {
            wired.scoped.Clock().Advance(100);
            (void)wired.ShowFrame();
        }
        return condition();
    }
    EngineElementCLASS* Box() { return wired.Controller().GetFirstOfKind(Kind_ConvList); }
    EngineElementCLASS* Conversation(QuorID id)
    {
        EngineElementCLASS* pFound = nullptr;
        qfEach(wired.Controller().GetList(Kind_Conversation), [&](EngineElementCLASS* p) {
            pFound = p->GetID() == id ? p : nullptr;
            return pFound != nullptr;
        });
        return pFound;
    }
    std::uint32_t At(const host::Frame& frame, LONG x, LONG y)
    {
        return ScreenPixel(frame, wired.app.GetViewOriginX(), wired.app.GetViewOriginY(), x, y);
    }

    // The dialog graphics of the title, registered and loaded.
    bool LoadDialogGraphics()
    {
        EngineConvListCLASS::DialogAssetIds ids{};
        for (ULONG i = 0; i < ids.size(); ++i)
            ids[i] = kDialogGraphics + i;
        EngineConvListCLASS::SetDialogAssetIds(wired.app.Context(), ids);
        StrCLASS scError;
        return EngineConvListCLASS::LoadDialogGraphics(wired.app.Context(), scError) != FALSE;
    }

    ~ConversationFrames() override
    {
        if (!wired.bExited)
            wired.Exit();
    }

    App wired;
};

// The dialog box's graphics live in the drawing services of one run: the
// application's exit lets them go, so that a next run in the same process
// never draws through graphics worlds of the last.
TEST_F(ConversationFrames, TheApplicationsExitLetsTheDialogGraphicsGo)
{
    ASSERT_TRUE(wired.bStarted);
    ASSERT_TRUE(wired.NewGame());
    ASSERT_TRUE(LoadDialogGraphics());
    wired.Exit();
    for (ULONG i = 1; i <= EngineConvListCLASS::ulDIALOG_GRAPHICS; ++i)
        EXPECT_EQ(EngineConvListCLASS::GetGraphic(wired.app.Context(), i), nullptr) << i;
}

TEST_F(ConversationFrames, AskingTheCharacterAQuestion)
{
    ASSERT_TRUE(wired.bStarted);
    ASSERT_TRUE(wired.NewGame());
    // The script function of the centre view's activation registers the
    // dialog graphics; the script functions are not part of this program.
    ASSERT_TRUE(LoadDialogGraphics());
    ASSERT_NE(EngineConvListCLASS::GetGraphic(wired.app.Context(), EngineDialogBoxViewCLASS::Graphic_TalkTab), nullptr);

    // The character stands in the centre view: its dialog box opens
    // centred over it.
    tPersistentRef<SLCharViewCLASS> charView(FindSLObject<SLCharViewCLASS>(kSLCharViewClass, kCharView));
    ASSERT_NE(charView.m_pObject, nullptr);
    EngineCharViewCLASS* pCharView = talktest::NewCharView(wired.app.Context(), charView.m_pObject);
    kerneltest::MakeLive(*pCharView, wired.Controller());
    MessageListCLASS list;
    ASSERT_NE(EngineCharViewCLASS::DisplayDialogBox(*pCharView, list), nullptr);
    Post(list);
    ASSERT_NE(Box(), nullptr);
    EXPECT_TRUE(Box()->IsShown());
    EXPECT_EQ(dynamic_cast<EngineDialogBoxViewCLASS*>(Box())->GetBoxPosition().X(),
              (kCharLeft + kCharRight - kDialogWidth) / 2);
    EXPECT_EQ(EngineConversationCLASS::TalkList(wired.app.Context()).GetLineCount(), 2u);
    const host::Frame* pFrame = wired.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "talk-dialog-box"));

    // A click on the first line: the box goes and the opening clip plays.
    EngineElementCLASS* pKept = Conversation(kQuestionKept);
    ASSERT_NE(pKept, nullptr);
    list.AddNewLButtonDown(wired.app.Context().KernelHost(), PointCLASS(250, 310), pKept);
    Post(list);
    EXPECT_FALSE(Box()->IsShown());
    ASSERT_NE(wired.Controller().GetFirstOfKind(Kind_Response), nullptr);
    pFrame = wired.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "talk-opening-clip"));

    // After both clips the view plays again and the box is back, the line
    // under the history tab.
    EXPECT_TRUE(RunUntil([&] { return wired.Controller().GetFirstOfKind(Kind_Response) == nullptr; }));
    EXPECT_TRUE(RunUntil([&] { return Box() != nullptr && Box()->IsShown(); }));
    EXPECT_EQ(EngineConversationCLASS::TalkList(wired.app.Context()).GetLineCount(), 1u);
    EXPECT_EQ(EngineConversationCLASS::HistoryList(wired.app.Context()).GetLineCount(), 1u);
    pFrame = wired.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(At(*pFrame, 20, 90), kCentreColour);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "talk-box-after-asking"));

    // The history tab, brought to the front, lists the question asked.
    auto* pGraphics = dynamic_cast<EngineGraphicsCLASS*>(wired.app.EngineGraphics());
    ASSERT_NE(pGraphics, nullptr);
    pGraphics->DialogBoxLayer().SetCurrent(dynamic_cast<EngineDialogBoxViewCLASS*>(Box())->GetHistoryTabIndex());
    pFrame = wired.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "talk-history-tab"));
}

}  // namespace

namespace {

// The game state adds a conversation to the history once asked.
TEST_F(ConversationFrames, TheGameStateAddsAConversationToTheHistory)
{
    ASSERT_TRUE(wired.bStarted);
    ASSERT_TRUE(wired.NewGame());
    tPersistentRef<SLConversationCLASS> conversation(
        FindSLObject<SLConversationCLASS>(kSLConversationClass, testtitle::kQuestionKept));
    ASSERT_NE(conversation.m_pObject, nullptr);
    EngineGameStateCLASS&                      state = wired.app.EngineGameState();
    tPersistentRef<SLConversationHistoryCLASS> history;
    EXPECT_EQ(state.FindHistoryEntry(conversation.m_pObject, history), nullptr);
    ASSERT_TRUE(state.AddToConversationHistory(*conversation.m_pObject));
    EXPECT_NE(state.FindHistoryEntry(conversation.m_pObject, history), nullptr);
}

}  // namespace

}  // namespace conversation_frames_test
