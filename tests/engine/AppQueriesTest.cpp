/*
 * Checks the query functions that look through a controller's live elements, and the menu band's
 * rectangle. Some of them post messages to a list that the caller passes in; nothing is delivered
 * here, so the tests read that list back as text through Take. The others return an answer, and
 * most of those tests run a table of cases that sets up fresh elements for each row, puts their
 * fields into the state in question and compares the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineQueries.h"
#include "engine/app/EngineModules.h"
#include "engine/kernel/EngineMediaPlayerCLASS.h"
#include "engine/kernel/EngineViewPictureCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "tests/engine/AppStandIns.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/support/TestSupport.h"
#include "host/Host.h"

namespace {

using kerneltest::Log;
using kerneltest::RecordingElement;

// The list's messages as "type word target", deleted.
std::vector<std::string> Take(MessageListCLASS& list, const std::vector<const EngineElementCLASS*>& names)
{
    std::vector<std::string> out;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        MessageCLASS* pMessage = list.PeekAt(i);
        // A message of type 11 for the first element in names becomes "11 e0". A target that is
        // not in names leaves the type alone, so a wrong target shows up as a mismatch.
        std::string   line = std::to_string(pMessage->GetType());
        for (size_t n = 0; n < names.size(); ++n) {
            if (names[n] == pMessage->GetTarget())
                line += " e" + std::to_string(n);
        }
        out.push_back(line);
        // The list holds plain pointers and does not free them, so each message is deleted here.
        // The entries are dropped only after the loop, which keeps the count and the indexes
        // steady while it runs.
        delete pMessage;
    }
    (void)list.DeleteAll();
    return out;
}

TEST(EngineQueries, ClearListHidesStopsAndReleasesWhatTheControllerHolds)
{
    Log                   log;
    EngineTestContext     ctx;
    EngineControllerCLASS controller(ctx.host);
    RecordingElement      started(ctx, "started", Kind_TextElement, log);
    RecordingElement      active(ctx, "active", Kind_TextElement, log);
    started.MakeLive(controller);
    MessageListCLASS  setup;
    MessageType0CLASS activate(&active);
    // The qualified call bypasses virtual dispatch and runs the base class's activation directly.
    // The element ends up active but not started, the state in which clearing has nothing to stop.
    active.EngineElementCLASS::Activate(activate, setup);
    (void)Take(setup, {});
    controller.Add(&active);
    MessageListCLASS list;
    qfClearList(controller, Kind_TextElement, list);
    // The started element gets 11, 13 and 1, while the one that is only active gets no 13. Each
    // element's messages stay together instead of being grouped by type.
    EXPECT_EQ(Take(list, {&started, &active}), (std::vector<std::string>{"11 e0", "13 e0", "1 e0", "11 e1", "1 e1"}));
    // Both elements are still in the controller, but neither is of this kind, so nothing is
    // posted.
    qfClearList(controller, Kind_ConvList, list);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(EngineQueries, ReleaseKind32ObjectOnceOrTwice)
{
    Log                   log;
    EngineTestContext     ctx;
    EngineControllerCLASS controller(ctx.host);
    MessageListCLASS      list;
    qfReleaseKind32Object(controller, list);
    EXPECT_TRUE(list.IsEmpty());
    RecordingElement scroll(ctx, "scroll", Kind_ScrollText, log);
    scroll.MakeLive(controller);
    // The call only posts, so the element stays live after Take has deleted the messages, and the
    // next call finds it again.
    qfReleaseKind32Object(controller, list);
    EXPECT_EQ(Take(list, {&scroll}), (std::vector<std::string>{"11 e0", "1 e0"}));
    // The flag adds a second message of type 1 for the same element; the 11 is still posted once.
    qfReleaseKind32Object(controller, list, TRUE);
    EXPECT_EQ(Take(list, {&scroll}), (std::vector<std::string>{"11 e0", "1 e0", "1 e0"}));
}

// A picture the play asset shows: its rectangle and whether it finished.
class StandInMedia final : public MediaCLASS {
public:
    Boolean   Load(const FileSpecCLASS&) override { return TRUE; }
    void      Unload() override {}
    Boolean   IsLoaded() override { return TRUE; }
    MediaType GetMediaType() override { return MediaType{}; }
    ULONG     GetKBytes() override { return 0; }
    RectCLASS GetRect() override { return rect; }
    Boolean   IsDone() override { return done; }

    // The default has an area and so counts as a picture. An empty rectangle stands for media with
    // sound only.
    RectCLASS rect{0, 0, 600, 240};
    Boolean   done = FALSE;
};

// An element answering the presentation's questions from its fields.
class ShowingElement final : public RecordingElement, public EngineMediaPlayerCLASS, public EngineViewPictureCLASS {
public:
    // One class serves both roles: as a play asset it is asked for its media, as a view whether it
    // plays a window movie.
    ShowingElement(EngineContextCLASS& context, std::string name, LONG lKind, Log& log)
        : RecordingElement(context, std::move(name), lKind, log)
    {
    }
    QuorID      GetAssetRefID() const override { return GetID(); }
    MediaCLASS* GetPlayMedia() override { return media; }
    Boolean     IsStartPending() const override { return FALSE; }
    void        StartPendingMedia() override {}
    void        IdleMedia(Boolean /*bAll*/) override {}
    LONG        GetPictureHeight() const override { return 0; }
    Boolean     PlaysWindowMovie() const override { return windowMovie; }

    // Not owned. Null means that there is nothing to show, which is the "no media" case below.
    MediaCLASS* media = nullptr;
    Boolean     windowMovie = FALSE;
};

TEST(EngineQueries, AtRestOnlyWhenNothingIsGoingOn)
{
    struct Case {
        const char* name;
        int         busy;  // which one thing goes on; -1 none
    };
    const Case cases[] = {
        {"quiet", -1},
        {"head credits", 0},
        {"conversation list shown", 1},
        {"text element", 2},
        {"interface item", 3},
        {"still picture", 4},
        {"window movie", 5},
        {"game control", 6},
        {"disc swap", 7},
    };
    for (const Case& c : cases) {
        apptest::Log                appLog;
        Log                         log;
        EngineTestContext           ctx;
        EngineControllerCLASS       controller(ctx.host);
        apptest::RecordingTimedText credits(appLog, "credits");
        RecordingElement            convList(ctx, "conv", Kind_ConvList, log);
        RecordingElement            text(ctx, "text", Kind_TextElement, log);
        RecordingElement            alwaysShown(ctx, "always", Kind_InterfaceItem, log);
        RecordingElement            item(ctx, "item", Kind_InterfaceItem, log);
        ShowingElement              asset(ctx, "asset", Kind_PlayAsset, log);
        ShowingElement              view(ctx, "view", Kind_View, log);
        StandInMedia                media;
        convList.MakeLive(controller);
        alwaysShown.MakeLive(controller);
        item.MakeLive(controller);
        asset.MakeLive(controller);
        view.MakeLive(controller);
        // The always-shown item never keeps the game busy.
        alwaysShown.id = 57082;
        alwaysShown.SetShown(TRUE);
        // Both items are of the same kind and differ by id. 57082 is shown in every row, even the
        // quiet one that must be at rest, while showing 57083 makes its row busy.
        item.id = 57083;
        credits.active = c.busy == 0;
        convList.SetShown(c.busy == 1);
        // A text element counts as busy just by being live, so it joins the controller in its own
        // row only. The conversation list and the interface items are live throughout and count by
        // whether they are shown.
        if (c.busy == 2)
            text.MakeLive(controller);
        item.SetShown(c.busy == 3);
        asset.media = &media;
        // The asset is live with a full-sized picture in every row, so finished media is what
        // keeps it from counting. Row 4 leaves the media unfinished.
        media.done = c.busy != 4;
        view.windowMovie = c.busy == 5;
        if (c.busy == 6)
            MessageListCLASS::PostQuit(0);
        if (c.busy == 7)
            MessageListCLASS::PostSwapDisc(ctx.context, 2, 0, MessageListCLASS(), 0, 0, 0, 0);
        EXPECT_EQ(qfIsAtRest(controller, &credits), c.busy < 0) << c.name;
        // These requests outlive the row's controller. If row 6's quit stayed pending, row 7 would
        // be busy because of it and would pass even if the disc swap were ignored.
        MessageListCLASS::ClearPendingGameControl();
        MessageListCLASS::ClearPendingDiscSwap();
    }
}

TEST(EngineQueries, AStillPictureIsAPictureWhoseMovieHasNotFinished)
{
    struct Case {
        const char* name;
        bool        media;
        RectCLASS   rect;
        bool        done;
        bool        suspended;
        bool        shown;
    };
    // The first row meets every condition, and each later row breaks exactly one of them, so a
    // failure points to the condition that was missed.
    const Case cases[] = {
        {"playing picture", true, RectCLASS(0, 0, 600, 240), false, false, true},
        {"finished", true, RectCLASS(0, 0, 600, 240), true, false, false},
        {"sound only", true, RectCLASS(), false, false, false},
        {"suspended", true, RectCLASS(0, 0, 600, 240), false, true, false},
        {"no media", false, RectCLASS(0, 0, 600, 240), false, false, false},
    };
    for (const Case& c : cases) {
        Log                   log;
        EngineTestContext     ctx;
        EngineControllerCLASS controller(ctx.host);
        StandInMedia          media;
        ShowingElement        idle(ctx, "idle", Kind_PlayAsset, log);  // finished, ahead of the one tested
        ShowingElement        asset(ctx, "asset", Kind_PlayAsset, log);
        StandInMedia          finished;
        finished.done = TRUE;
        idle.media = &finished;
        // Made live before the tested asset, so a search that stopped at the first play asset
        // would find finished media and answer no in the first row.
        idle.MakeLive(controller);
        asset.MakeLive(controller);
        media.rect = c.rect;
        media.done = c.done;
        asset.media = c.media ? &media : nullptr;
        asset.SetSuspended(c.suspended);
        EXPECT_EQ(qfIsStillPictureShown(controller), c.shown) << c.name;
    }
}

// The enable state of the conversations: id 3 is disabled.
class ConversationHost final : public EngineKernelHostCLASS {
public:
    ConversationHost() = default;
    ConversationHost(const ConversationHost&) = delete;
    ConversationHost& operator=(const ConversationHost&) = delete;
    Boolean           IsEnabledByClass(LONG lClassID, QuorID id) override
    {
        // Notes the class of each question, so that the test can check afterwards what was asked
        // as well as the count that came out.
        asked.push_back(lClassID);
        return id != 3;
    }
    std::vector<LONG> asked;
};

class StandInHistory final : public ConversationHistoryCLASS {
public:
    Boolean IsInConversationHistory(QuorID id) override { return id == 2; }
};

TEST(EngineQueries, OpenConversationsAreThoseNeitherHadNorDisabled)
{
    ConversationHost                               host;
    EngineTestContext                              ctx;
    auto                                           useHost = ctx.context.Use(host);
    Log                                            log;
    EngineControllerCLASS                          controller(host);
    // Declared after the log, so the elements are destroyed while the log they write their
    // deletion to still exists.
    std::vector<std::unique_ptr<RecordingElement>> conversations;
    for (QuorID id : {1, 2, 3, 4, 5}) {
        conversations.push_back(std::make_unique<RecordingElement>(ctx, "conv", Kind_Conversation, log));
        conversations.back()->id = id;
        conversations.back()->MakeLive(controller);
    }
    // Index 4 is the conversation with id 5, since the ids start at 1. It must not count although
    // it is enabled and not in the history.
    conversations[4]->hasData = FALSE;  // without its conversation
    StandInHistory history;
    EXPECT_EQ(qfCountOpenConversations(host, controller, &history), 2u);  // 1 and 4
    // Without a history no conversation counts as had, so id 2 is open again. Id 3 stays out
    // because the host disables it, and id 5 because it has no data.
    EXPECT_EQ(qfCountOpenConversations(host, controller, nullptr), 3u);   // 1, 2 and 4
    // Covers the questions of both counts above, since the host keeps adding to the same vector.
    for (LONG lClassID : host.asked)
        EXPECT_EQ(lClassID, 49);
}

}  // namespace

// The menu band runs along the top of the game screen, as high as the
// window system's menu bar.
TEST(EngineQueries, TheMenuBandIsTheTopOfTheScreenAsHighAsAMenuBar)
{
    testsupport::ScopedHost host;
    // The expected height is read from the same host instead of being written as a number, so the
    // test holds for whatever menu bar height the host reports.
    EXPECT_EQ(qfGetMenuBandRect(), RectCLASS(0, 0, 640, host::GetWindowing().GetSystemMetrics(host::SM_CYMENU)));
    // A reported height of zero would satisfy the comparison above with an empty band; this line
    // rules that out.
    EXPECT_GT(qfGetMenuBandRect().GetHeight(), 0u);
}
