#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "lib/media/QtHotCLASS.h"
#include "lib/platform/TimerCLASS.h"
#include "tests/engine/AppStandIns.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using kerneltest::Log;
using kerneltest::RecordingElement;

// A moving hot spot that answers the block it was made from. The maker
// owns it: its release is only logged.
class HotSpotElement final : public RecordingElement {
public:
    HotSpotElement(EngineContextCLASS& context, const RectBlockCLASS& block, Log& log)
        : RecordingElement(context, "hot spot", Kind_MovingHotSpot, log), m_block(block), m_log(log)
    {
    }
    void    Release() override { m_log.push_back("hot spot released"); }
    Boolean GetHotSpotBlock(RectBlockCLASS& block) const override
    {
        block = m_block;
        return TRUE;
    }
    const RectBlockCLASS& Block() const { return m_block; }

private:
    RectBlockCLASS m_block;
    Log&           m_log;
};

class StandInHotSpotMaker final : public MovingHotSpotMakerCLASS {
public:
    explicit StandInHotSpotMaker(Log& log) : m_log(log) {}
    CHAR                GetActionDifficulty() override { return difficulty; }
    EngineElementCLASS* MakeMovingHotSpot(const RectBlockCLASS& block) override
    {
        made.push_back(std::make_unique<HotSpotElement>(pContext != nullptr ? *pContext : context, block, m_log));
        return made.back().get();
    }

    // Until the token goes, the hot spots are made with the application's
    // context, as the program's are, so that its delivery sees them live;
    // the token lets them go while that context lives.
    class MadeIn {
    public:
        MadeIn(StandInHotSpotMaker& maker, EngineContextCLASS& context) : m_maker(maker) { m_maker.pContext = &context; }
        MadeIn(const MadeIn&) = delete;
        MadeIn& operator=(const MadeIn&) = delete;
        ~MadeIn()
        {
            m_maker.made.clear();
            m_maker.pContext = nullptr;
        }

    private:
        StandInHotSpotMaker& m_maker;
    };

    // The context the hot spots are made with otherwise (they ask nothing
    // of it; the maker outlives the application it is handed to); first,
    // so that it outlives them.
    EngineTestContext                            context;
    EngineContextCLASS*                          pContext = nullptr;
    CHAR                                         difficulty = 0;
    std::vector<std::unique_ptr<HotSpotElement>> made;

private:
    Log& m_log;
};

// A block record as a movie's call-back hands it over.
struct BlockRecord {
    BlockRecord(QtHotCLASS* pMovie, ULONG id, const RectCLASS& rc) : block(id, rc, MilliSecCLASS(100), MilliSecCLASS(900))
    {
        record.pOwner = pMovie;
        record.pBlock = &block;
    }
    RectBlockCLASS     block;
    QtHotCallBackCLASS record;
};

TEST(EngineMailbox, EachFrameStepComesInItsOrder)
{
    testsupport::ScopedHost  host;
    apptest::AppWithStandIns fixture;
    Log                      elements;
    RecordingElement         asset(fixture.app.Context(), "asset", Kind_PlayAsset, elements);
    asset.MakeLive(fixture.Messages().controller);
    StandInHotSpotMaker maker(elements);
    fixture.app.SetMovingHotSpotMaker(&maker);
    // Deposited in the reverse of the order the step takes them.
    QtHotCLASS  movie;
    BlockRecord start(&movie, 1, RectCLASS(100, 100, 180, 140));
    fixture.app.QueueHotSpotBlockStart(&start.record);
    fixture.app.PostLButtonDown(PointCLASS(1, 1));
    fixture.app.QueueActionTimer(4);
    auto messages = std::make_unique<OwningMessageListCLASS>();
    messages->PostType13Message(nullptr);
    messages->PostType14Message(nullptr);
    fixture.app.QueueTimerRecord(EngineTimerRecordCLASS(std::move(messages), nullptr));
    fixture.app.QueuePlayAssetDone(&asset);
    EXPECT_EQ(fixture.app.MsUntilWorkDue(), 0);
    fixture.app.Idle();
    // The hot spot's activation goes to the main list after the pass, and
    // that list is processed again.
    EXPECT_EQ(fixture.log, (apptest::Log{"append 15", "append 13 14", "input", "task movies", "process", "append 0",
                                         "process", "frame"}));
    EXPECT_EQ(fixture.Messages().timerIds, std::vector<LONG>{4});
    EXPECT_EQ(maker.made.size(), 1u);
    EXPECT_EQ(fixture.app.GetQueuedHotSpotRequests(), 0u);
}

TEST(EngineMailbox, AFinishedMovieReachesItsPlayAssetWhileItIsLive)
{
    testsupport::ScopedHost  host;
    apptest::AppWithStandIns fixture(true);
    Log                      log;
    RecordingElement         asset(fixture.app.Context(), "asset", Kind_PlayAsset, log);
    RecordingElement         gone(fixture.app.Context(), "gone", Kind_PlayAsset, log);  // never live, or released since
    RecordingElement         other(fixture.app.Context(), "other", Kind_View, log);     // live, but no play asset
    asset.MakeLive(*fixture.Kernel().GetController());
    other.MakeLive(*fixture.Kernel().GetController());
    fixture.app.QueuePlayAssetDone(&gone);
    fixture.app.QueuePlayAssetDone(&other);
    // More notices than a frame used to hold: none is lost.
    for (int i = 0; i < 11; ++i)
        fixture.app.QueuePlayAssetDone(&asset);
    fixture.app.Idle();
    EXPECT_EQ(log, Log(11, "asset tick"));
    fixture.app.Idle();
    EXPECT_EQ(log.size(), 11u);
}

// A play asset released before the next frame and another made at the
// same address: the notice was for the old one, the new one gets nothing.
TEST(EngineMailbox, AFinishedMovieNoticeDoesNotReachAPlayAssetMadeAtAReleasedOnesAddress)
{
    testsupport::ScopedHost                 host;
    apptest::AppWithStandIns                fixture(true);
    EngineControllerCLASS&                  controller = *fixture.Kernel().GetController();
    Log                                     log;
    alignas(RecordingElement) unsigned char storage[sizeof(RecordingElement)];
    auto*                                   pOld = new (storage) RecordingElement(fixture.app.Context(), "old", Kind_PlayAsset, log);
    pOld->MakeLive(controller);
    fixture.app.QueuePlayAssetDone(pOld);
    controller.Remove(pOld, nullptr);
    pOld->~RecordingElement();
    auto* pNew = new (storage) RecordingElement(fixture.app.Context(), "new", Kind_PlayAsset, log);
    ASSERT_EQ(static_cast<void*>(pNew), static_cast<void*>(storage));
    pNew->MakeLive(controller);
    fixture.app.Idle();
    EXPECT_EQ(log, Log{"old deleted"});
    // Its own notice still reaches it.
    fixture.app.QueuePlayAssetDone(pNew);
    fixture.app.Idle();
    EXPECT_EQ(log, (Log{"old deleted", "new tick"}));
    controller.Remove(pNew, nullptr);
    pNew->~RecordingElement();
}

TEST(EngineMailbox, TimerRecordsPostTheirMessagesDeleteTheirObjectAndRestartTheirTimer)
{
    testsupport::ScopedHost  host;
    apptest::AppWithStandIns fixture(true);
    Log                      log;
    RecordingElement         element(fixture.app.Context(), "element", Kind_View, log);
    element.MakeLive(*fixture.Kernel().GetController());
    // The object to delete logs its end.
    struct Owned {
        explicit Owned(Log& l) : log(l) {}
        ~Owned() { log.push_back("object deleted"); }
        Log& log;
    };
    TimerCLASS timer(MilliSecCLASS(50), FALSE);
    for (ULONG word : {1u, 2u}) {
        auto messages = std::make_unique<OwningMessageListCLASS>();
        messages->PostType11Message(word, &element);
        fixture.app.QueueTimerRecord(
            EngineTimerRecordCLASS(std::make_unique<Owned>(log), std::move(messages), word == 2 ? &timer : nullptr));
    }
    EXPECT_FALSE(timer.IsRunning());
    fixture.app.Idle();
    EXPECT_EQ(log, (Log{"object deleted", "object deleted", "element draw 1", "element draw 2"}));
    EXPECT_TRUE(timer.IsRunning());
    timer.Kill();
}

TEST(EngineMailbox, HotSpotsAreSizedByTheDifficulty)
{
    struct Case {
        const char* name;
        CHAR        difficulty;
        RectCLASS   block;
        RectCLASS   made;
    };
    const Case cases[] = {
        {"hard: an eighth off each side", 'H', RectCLASS(100, 100, 180, 140), RectCLASS(110, 105, 170, 135)},
        {"hard: a narrow block keeps its width", 'H', RectCLASS(100, 100, 110, 140), RectCLASS(100, 105, 110, 135)},
        {"easy: grown and clipped at the inset", 'E', RectCLASS(30, 100, 130, 140), RectCLASS(20, 94, 145, 146)},
        {"easy: outside the inset becomes zero", 'E', RectCLASS(0, 0, 10, 10), RectCLASS()},
        {"normal: unchanged", 'N', RectCLASS(30, 100, 130, 140), RectCLASS(30, 100, 130, 140)},
    };
    for (const Case& c : cases) {
        testsupport::ScopedHost  host;
        Log                      log;
        StandInHotSpotMaker      maker(log);
        apptest::AppWithStandIns fixture(true);
        fixture.app.SetMovingHotSpotMaker(&maker);
        StandInHotSpotMaker::MadeIn madeIn(maker, fixture.app.Context());
        maker.difficulty = c.difficulty;
        QtHotCLASS  movie;
        BlockRecord start(&movie, 7, c.block);
        fixture.app.QueueHotSpotBlockStart(&start.record);
        fixture.app.Idle();
        ASSERT_EQ(maker.made.size(), 1u) << c.name;
        EXPECT_EQ(maker.made[0]->Block().GetRect(), c.made) << c.name;
        EXPECT_EQ(maker.made[0]->Block().GetBlockID(), 7u) << c.name;
        EXPECT_EQ(log, (Log{"hot spot activate", "hot spot start"})) << c.name;
        fixture.app.ExitInstance();
    }
}

TEST(EngineMailbox, HotSpotRequestsOfACancelledMovieAreNotDelivered)
{
    testsupport::ScopedHost  host;
    Log                      log;
    StandInHotSpotMaker      maker(log);
    apptest::AppWithStandIns fixture(true);
    fixture.app.SetMovingHotSpotMaker(&maker);
    StandInHotSpotMaker::MadeIn madeIn(maker, fixture.app.Context());
    QtHotCLASS                  kept;
    QtHotCLASS                  stopped;
    BlockRecord                 first(&stopped, 1, RectCLASS(100, 100, 200, 200));
    BlockRecord                 second(&kept, 2, RectCLASS(100, 100, 200, 200));
    BlockRecord                 third(&stopped, 3, RectCLASS(100, 100, 200, 200));
    for (BlockRecord* pRecord : {&first, &second, &third})
        fixture.app.QueueHotSpotBlockStart(&pRecord->record);
    fixture.app.CancelHotSpotRequests(&stopped);
    fixture.app.Idle();
    ASSERT_EQ(maker.made.size(), 1u);
    EXPECT_EQ(maker.made[0]->Block().GetBlockID(), 2u);
    // Null cancels every request.
    fixture.app.QueueHotSpotBlockStart(&first.record);
    fixture.app.QueueHotSpotBlockEnd(&second.record);
    fixture.app.CancelHotSpotRequests(nullptr);
    EXPECT_EQ(fixture.app.GetQueuedHotSpotRequests(), 0u);
    fixture.app.Idle();
    EXPECT_EQ(maker.made.size(), 1u);
    EXPECT_EQ(log, (Log{"hot spot activate", "hot spot start"}));
    fixture.app.ExitInstance();
}

TEST(EngineMailbox, AnEndedBlockReleasesItsHotSpotAndWaitsForOneNotLiveYet)
{
    testsupport::ScopedHost  host;
    Log                      log;
    StandInHotSpotMaker      maker(log);
    apptest::AppWithStandIns fixture(true);
    fixture.app.SetMovingHotSpotMaker(&maker);
    StandInHotSpotMaker::MadeIn madeIn(maker, fixture.app.Context());
    maker.difficulty = 'H';  // the end matches by id and times, not by the sized rectangle
    QtHotCLASS  movie;
    BlockRecord block(&movie, 4, RectCLASS(100, 100, 180, 140));
    BlockRecord other(&movie, 5, RectCLASS(100, 100, 180, 140));
    fixture.app.QueueHotSpotBlockEnd(&other.record);  // its hot spot never came
    fixture.app.QueueHotSpotBlockStart(&block.record);
    fixture.app.Idle();
    EXPECT_EQ(fixture.app.GetQueuedHotSpotRequests(), 1u);
    fixture.app.QueueHotSpotBlockEnd(&block.record);
    fixture.app.Idle();
    EXPECT_EQ(log, (Log{"hot spot activate", "hot spot start", "hot spot deactivate", "hot spot stop",
                        "hot spot released"}));
    // The end without a hot spot is tried every frame, without waking the loop.
    fixture.app.Idle();
    EXPECT_EQ(fixture.app.GetQueuedHotSpotRequests(), 1u);
    EXPECT_NE(fixture.app.MsUntilWorkDue(), 0);
    fixture.app.ExitInstance();
}

// Makes the element active but not started, so that its release ends it.
void MakeActiveOnly(EngineElementCLASS& element, EngineControllerCLASS& controller)
{
    MessageListCLASS  posted;
    MessageType0CLASS activate(&element);
    element.EngineElementCLASS::Activate(activate, posted);
    kerneltest::DeleteMessages(posted);
    controller.Add(&element);
}

// The asset volume's disc request and the steps around a swap, recorded.
class StandInDiscs final : public DiscRequestCLASS, public DiscSwapStepsCLASS, public PhotoStoreCLASS {
public:
    explicit StandInDiscs(Log& log) : m_log(log) {}
    ULONG RequestDisc(ULONG ulDisc, Boolean bWait) override
    {
        m_log.push_back("request disc " + std::to_string(ulDisc) + (bWait ? " waiting" : ""));
        return answer;
    }
    void SetDisc(ULONG ulDisc) override { m_log.push_back("set disc " + std::to_string(ulDisc)); }
    void StorePhotos() override { m_log.push_back("store photos"); }
    void BeforeDiscRequest() override { m_log.push_back("purge media"); }
    void RestoreInterface(EngineContextCLASS& /*context*/, MessageListCLASS& /*list*/) override
    {
        m_log.push_back("restore interface");
    }

    ULONG answer = 2;

private:
    Log& m_log;
};

// The application with stand-in discs that give the answer set, logging
// into its own log.
struct DiscSwapRig {
    explicit DiscSwapRig(ULONG ulAnswer)
    {
        fixture.app.SetDiscRequest(&discs);
        fixture.app.SetDiscSwapSteps(&discs);
        fixture.app.SetPhotoStore(&discs);
        discs.answer = ulAnswer;
    }
    testsupport::ScopedHost  host;
    Log                      log;
    StandInDiscs             discs{log};
    apptest::AppWithStandIns fixture{true};
};

TEST(EngineMailbox, ADiscSwapReleasesThePlayAssetsThenAsksTheVolumeOnce)
{
    struct Case {
        const char* name;
        ULONG       answer;
        ULONG       reset;
        Log         afterRequest;  // what the swap's frame logs after the request
        bool        quit;
        bool        reset_;
    };
    const Case cases[] = {
        {"disc in: play goes on at the place", 2, 0, {"restore interface", "place draw 1"}, false, false},
        {"given up: quit", 3, 0, {"restore interface"}, true, false},
        {"given up: new game", 3, 1, {"restore interface"}, false, true},
        {"third answer: the place waits", 4, 0, {"set disc 5"}, false, false},
        {"unknown answer: nothing", 9, 0, {}, false, false},
    };
    for (const Case& c : cases) {
        DiscSwapRig               rig(c.answer);
        Log&                      log = rig.log;
        apptest::AppWithStandIns& fixture = rig.fixture;
        EngineControllerCLASS&    controller = *fixture.Kernel().GetController();
        auto*                     asset = new RecordingElement(fixture.app.Context(), "asset", Kind_PlayAsset, log);  // released by the swap
        RecordingElement          place(fixture.app.Context(), "place", Kind_View, log);
        MakeActiveOnly(*asset, controller);
        place.MakeLive(controller);
        MessageListCLASS toPlace;
        toPlace.PostType11Message(1, &place);
        MessageListCLASS::PostSwapDisc(fixture.app.Context(), 5, c.reset, toPlace, 1, 2, 3, 4);
        // The first frame only releases the play asset, and draws nothing.
        fixture.app.Idle();
        EXPECT_EQ(log, (Log{"asset deactivate", "asset released", "asset deleted"})) << c.name;
        EXPECT_TRUE(MessageListCLASS::IsDiscSwapPending()) << c.name;
        log.clear();
        fixture.app.Idle();
        Log expected{"store photos", "purge media", "request disc 5 waiting"};
        expected.insert(expected.end(), c.afterRequest.begin(), c.afterRequest.end());
        EXPECT_EQ(log, expected) << c.name;
        EXPECT_FALSE(MessageListCLASS::IsDiscSwapPending()) << c.name;
        // Only the third answer keeps the move to the place, in the game
        // state that the next save writes.
        EXPECT_EQ(fixture.app.EngineGameState().HasPendingPlace(), c.answer == 4) << c.name;
        GameControlMessageCLASS* pControl = MessageListCLASS::GetPendingGameControl();
        EXPECT_EQ(pControl != nullptr && pControl->GetCode() == GameControlMessageCLASS::Code_QuitScript, c.quit)
            << c.name;
        // A new game starts from the game's working file.
        EXPECT_EQ(pControl != nullptr && pControl->GetCode() == GameControlMessageCLASS::Code_Reset &&
                      pControl->GetNewGameFileSpec() == FileSpecCLASS(StrCLASS("C:\\Games\\Temp.gam")),
                  c.reset_)
            << c.name;
        EXPECT_EQ(fixture.Graphics().frames, 0) << c.name;
        MessageListCLASS::ClearPendingGameControl();
        // The volume is asked once only.
        log.clear();
        fixture.app.Idle();
        EXPECT_EQ(log, Log{}) << c.name;
        // The place lives on the stack: the exit must not release it.
        controller.Remove(&place, nullptr);
        fixture.app.ExitInstance();
    }
}

// A place object whose activation a refused, deferred or unknown answer
// never passes on goes with the request.
TEST(EngineMailbox, ADiscSwapThatDoesNotGoToThePlaceReleasesItsPlaceObjects)
{
    for (const ULONG ulAnswer : {3u, 4u, 9u}) {
        DiscSwapRig               rig(ulAnswer);
        Log&                      log = rig.log;
        apptest::AppWithStandIns& fixture = rig.fixture;
        MessageListCLASS          toPlace;
        toPlace.PostObjectMessage(new RecordingElement(fixture.app.Context(), "view", Kind_View, log));
        MessageListCLASS::PostSwapDisc(fixture.app.Context(), 5, 0, toPlace, 1, 2, 3, 4);
        fixture.app.Idle();
        EXPECT_FALSE(MessageListCLASS::IsDiscSwapPending()) << ulAnswer;
        EXPECT_EQ(std::count(log.begin(), log.end(), "view activate"), 0) << ulAnswer;
        EXPECT_EQ(std::count(log.begin(), log.end(), "view deleted"), 1) << ulAnswer;
        MessageListCLASS::ClearPendingGameControl();
        fixture.app.ExitInstance();
    }
}

}  // namespace
