#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineQueries.h"
#include "engine/kernel/MessageCLASS.h"
#include "tests/engine/AppStandIns.h"
#include "tests/engine/KernelTestSupport.h"

namespace {

using kerneltest::Log;
using kerneltest::RecordingElement;

// The list's messages as "type word target", deleted.
std::vector<std::string> Take(MessageListCLASS& list, const std::vector<const EngineElementCLASS*>& names)
{
    std::vector<std::string> out;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        MessageCLASS* pMessage = list.PeekAt(i);
        std::string   line = std::to_string(pMessage->GetType());
        for (size_t n = 0; n < names.size(); ++n) {
            if (names[n] == pMessage->GetTarget())
                line += " e" + std::to_string(n);
        }
        out.push_back(line);
        delete pMessage;
    }
    (void)list.DeleteAll();
    return out;
}

TEST(EngineQueries, ClearListHidesStopsAndReleasesWhatTheControllerHolds)
{
    Log                   log;
    EngineControllerCLASS controller;
    RecordingElement      started("started", Kind_TextElement, log);
    RecordingElement      active("active", Kind_TextElement, log);
    started.MakeLive(controller);
    MessageListCLASS  setup;
    MessageType0CLASS activate(&active);
    active.EngineElementCLASS::Activate(activate, setup);
    (void)Take(setup, {});
    controller.Add(&active);
    MessageListCLASS list;
    qfClearList(controller, Kind_TextElement, list);
    EXPECT_EQ(Take(list, {&started, &active}), (std::vector<std::string>{"11 e0", "13 e0", "1 e0", "11 e1", "1 e1"}));
    qfClearList(controller, Kind_ConvList, list);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(EngineQueries, ReleaseKind32ObjectOnceOrTwice)
{
    Log                   log;
    EngineControllerCLASS controller;
    MessageListCLASS      list;
    qfReleaseKind32Object(controller, list);
    EXPECT_TRUE(list.IsEmpty());
    RecordingElement scroll("scroll", Kind_ScrollText, log);
    scroll.MakeLive(controller);
    qfReleaseKind32Object(controller, list);
    EXPECT_EQ(Take(list, {&scroll}), (std::vector<std::string>{"11 e0", "1 e0"}));
    qfReleaseKind32Object(controller, list, TRUE);
    EXPECT_EQ(Take(list, {&scroll}), (std::vector<std::string>{"11 e0", "1 e0", "1 e0"}));
}

class StandInPresentation final : public PresentationStateCLASS {
public:
    Boolean IsInterfaceItemShown() override { return item; }
    Boolean IsStillPictureShown() override { return still; }
    Boolean IsWindowMovieShown() override { return windowMovie; }
    bool    item = false;
    bool    still = false;
    bool    windowMovie = false;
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
    };
    for (const Case& c : cases) {
        apptest::Log                appLog;
        Log                         log;
        EngineControllerCLASS       controller;
        apptest::RecordingTimedText credits(appLog, "credits");
        StandInPresentation         presentation;
        RecordingElement            convList("conv", Kind_ConvList, log);
        RecordingElement            text("text", Kind_TextElement, log);
        convList.MakeLive(controller);
        credits.active = c.busy == 0;
        convList.SetShown(c.busy == 1);
        if (c.busy == 2)
            text.MakeLive(controller);
        presentation.item = c.busy == 3;
        presentation.still = c.busy == 4;
        presentation.windowMovie = c.busy == 5;
        if (c.busy == 6)
            MessageListCLASS::PostQuit(0);
        EXPECT_EQ(qfIsAtRest(controller, &credits, &presentation), c.busy < 0) << c.name;
        MessageListCLASS::ClearPendingGameControl();
    }
}

}  // namespace
