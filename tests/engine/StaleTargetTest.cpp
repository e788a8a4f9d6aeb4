#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/kernel/MessageBlocking.h"
#include "engine/kernel/MessageCLASS.h"
#include "tests/engine/KernelTestSupport.h"

// Messages and kept references that outlive their element. Every element
// here is made on the heap and deleted before anything meets its messages,
// so that a read through a stale target is a read of freed memory, which the
// sanitizer build of these tests reports.
namespace {

using kerneltest::Log;
using kerneltest::RecordingElement;
using kerneltest::RecordingHost;

struct StaleCase {
    const char*                                                                         name;
    ULONG                                                                               type;
    std::function<void(MessageListCLASS&, EngineElementCLASS*, EngineKernelHostCLASS&)> post;
};

// One message of every type that has a target.
const StaleCase kStaleCases[] = {
    {"activation", MsgType_Activate, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS&) { l.PostObjectMessage(p); }},
    {"release", MsgType_Release, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS&) { l.PostType1Message(p); }},
    {"click", MsgType_LButtonDown, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS& h) { l.AddNewLButtonDown(h, {}, p); }},
    {"right click", MsgType_RButtonDown, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS& h) { l.AddNewRButtonDown(h, {}, p); }},
    {"button up", MsgType_LButtonUp, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS& h) { l.AddNewLButtonUp(h, {}, p); }},
    {"move", MsgType_MouseMove, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS& h) { l.AddNewMouseMove(h, {}, {}, p); }},
    {"roll", MsgType_Roll, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS& h) { l.AddNewMessage(h, p, {}, {}, TRUE); }},
    {"drop", MsgType_Drop, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS&) { l.AddNewDrop(p, p, {}); }},
    {"draw", MsgType_Draw, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS&) { l.PostType11Message(1, p); }},
    {"start", MsgType_Start, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS&) { l.PostType12Message(p); }},
    {"stop", MsgType_Stop, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS&) { l.PostType13Message(p); }},
    {"response done", MsgType_ResponseDone, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS&) { l.PostType14Message(p); }},
    {"tick", MsgType_Tick, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS&) { l.PostType15Message(p); }},
    {"suspend", MsgType_Suspend, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS&) { l.PostType16Message(1, p); }},
    {"cursor", MsgType_UpdateCursor, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS&) { l.PostType17Message(1, {}, p); }},
    {"effect", MsgType_Effect, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS&) { l.AddNewMessageType22(1, p, nullptr); }},
    {"play asset done", MsgType_PlayAssetDone, [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS&) { l.AddNewMessageType23(0, p, 0); }},
};

// The application's kernel over a recording host; what a case blocks and
// leaves waiting goes with it.
struct StaleFixture {
    ~StaleFixture()
    {
        kernel.DropUndelivered();
        ClearMessageBlocks();
    }
    // A new element on the heap, registered when asked.
    RecordingElement* Make(const char* name, Boolean bRegistered)
    {
        auto* pElement = new RecordingElement(host.ctx, name, Kind_View, host.log);
        if (bRegistered)
            pElement->MakeLive(*kernel.GetController());
        return pElement;
    }
    // Frees the element as its last holder would: the controller lets it go
    // first when it holds it.
    void Free(RecordingElement* pElement)
    {
        kernel.GetController()->Remove(pElement, nullptr);
        delete pElement;
    }

    RecordingHost            host;
    EngineMessageKernelCLASS kernel{host, host.ctx};
};

// A waiting message of any type whose target was freed, registered or not,
// is neither held, delivered nor read: HasMessages wakes the loop for it and
// the next pass deletes it. Its type is blocked for the target's kind, so
// that a check of the block that read the target's kind would be seen.
TEST(StaleTargets, AMessageForAFreedElementIsDeletedUnread)
{
    for (const StaleCase& c : kStaleCases) {
        for (const Boolean bRegistered : {FALSE, TRUE}) {
            const std::string what = std::string(c.name) + (bRegistered ? ", registered" : ", new");
            StaleFixture      f;
            RecordingElement* pGone = f.Make("gone", bRegistered);
            c.post(f.kernel.MessageList(), pGone, f.host);
            BlockMessageType(c.type, Kind_View);
            f.Free(pGone);
            f.host.log.clear();
            EXPECT_TRUE(f.kernel.HasMessages()) << what;
            f.kernel.ProcessMessages();
            EXPECT_EQ(f.host.log, Log{}) << what;
            EXPECT_TRUE(f.kernel.MessageList().IsEmpty()) << what;
            EXPECT_FALSE(f.kernel.HasMessages()) << what;
        }
    }
}

// Deleting undelivered messages releases the new elements they would have
// registered, never one that is gone already; and a discard that cancels a
// new element's only activation releases it.
TEST(StaleTargets, UndeliveredAndDiscardedActivationsReleaseOnlyLiveNewElements)
{
    for (const Boolean bDiscard : {FALSE, TRUE}) {
        RecordingHost    host;
        MessageListCLASS list;
        auto*            pGone = new RecordingElement(host.ctx, "gone", Kind_View, host.log);
        auto*            pFresh = new RecordingElement(host.ctx, "fresh", Kind_View, host.log);
        auto*            pLive = new RecordingElement(host.ctx, "live", Kind_View, host.log);
        pLive->MakeLive(host.controller);
        for (EngineElementCLASS* pElement : {static_cast<EngineElementCLASS*>(pGone), static_cast<EngineElementCLASS*>(pFresh),
                                             static_cast<EngineElementCLASS*>(pLive)}) {
            list.PostObjectMessage(pElement);
            list.PostType12Message(pElement);
        }
        delete pGone;
        host.log.clear();
        if (bDiscard) {
            // The fresh element's start alone keeps it.
            list.DiscardWhere(host.ctx, [](const MessageCLASS& msg, const EngineElementCLASS&) { return msg.GetType() == MsgType_Activate; });
            EXPECT_EQ(host.log, Log{});
            list.DiscardWhere(host.ctx, [](const MessageCLASS&, const EngineElementCLASS&) { return true; });
            EXPECT_EQ(host.log, (Log{"fresh released", "fresh deleted"}));
            kerneltest::DeleteMessages(list);
        } else {
            list.DeleteUndelivered(host.ctx);
            EXPECT_EQ(host.log, (Log{"fresh released", "fresh deleted"}));
        }
        EXPECT_TRUE(host.ctx.context.IsLive(pLive->GetSerial()));
        host.controller.Remove(pLive, nullptr);
        delete pLive;
    }
}

// The controller's key focus and pressed element are kept across frames:
// an element that leaves the controller leaves both, so a later key press
// reaches no freed element.
TEST(StaleTargets, TheKeyFocusAndThePressedElementLetGoOfALeavingElement)
{
    StaleFixture           f;
    EngineControllerCLASS& controller = *f.kernel.GetController();
    RecordingElement*      pGone = f.Make("gone", TRUE);
    controller.SetKeyFocus(pGone);
    controller.SetPressed(pGone);
    f.Free(pGone);
    EXPECT_EQ(controller.GetKeyFocus(), nullptr);
    EXPECT_EQ(controller.GetPressed(), nullptr);
    f.host.log.clear();
    f.kernel.MessageList().AddNewKeyPress('A');
    f.kernel.ProcessMessages();
    EXPECT_EQ(f.host.log, Log{});
}

// The live table itself: an element is live from its making to its
// deletion, and a later element never answers for an earlier serial.
TEST(StaleTargets, TheContextTellsLiveSerialsWithoutReadingTheElement)
{
    RecordingHost      host;
    auto*              pFirst = new RecordingElement(host.ctx, "first", Kind_View, host.log);
    const ULLONG       ullFirst = pFirst->GetSerial();
    MessageType15CLASS tick(pFirst);
    EXPECT_TRUE(host.ctx.context.IsLive(ullFirst));
    EXPECT_EQ(host.ctx.context.FindLive(ullFirst), pFirst);
    EXPECT_EQ(tick.GetLiveTarget(host.ctx), pFirst);
    delete pFirst;
    auto* pSecond = new RecordingElement(host.ctx, "second", Kind_View, host.log);
    EXPECT_FALSE(host.ctx.context.IsLive(ullFirst));
    EXPECT_EQ(host.ctx.context.FindLive(ullFirst), nullptr);
    EXPECT_EQ(tick.GetLiveTarget(host.ctx), nullptr);
    EXPECT_TRUE(host.ctx.context.IsLive(pSecond->GetSerial()));
    EXPECT_FALSE(host.ctx.context.IsLive(0));
    delete pSecond;
}

}  // namespace
