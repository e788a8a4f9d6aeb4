#include <gtest/gtest.h>

#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"

namespace {

using kerneltest::Log;
using kerneltest::RecordingElement;

// The application's kernel with a play asset and a plain element live; the
// kernel answers for its own controller while the test runs.
struct ProcessFixture {
    ProcessFixture()
    {
        asset.MakeLive(*kernel.GetController());
        other.MakeLive(*kernel.GetController());
    }
    // Both pending requests are static in MessageListCLASS and outlive the fixture. A quit left
    // behind would make the next test's pass drop the asset's show messages.
    ~ProcessFixture()
    {
        MessageListCLASS::ClearPendingGameControl();
        MessageListCLASS::ClearPendingDiscSwap();
    }
    MessageListCLASS& List() { return kernel.MessageList(); }

    // Declared first and so destroyed last, because the elements still log their deletion into it.
    Log                       log;
    kerneltest::RecordingHost host;
    EngineMessageKernelCLASS  kernel{host, host.ctx};
    RecordingElement          asset{host.ctx, "asset", Kind_PlayAsset, log};
    RecordingElement          other{host.ctx, "other", 3, log};
};

TEST(EngineProcess, ASuspendedPlayAssetIsShownOnceItResumes)
{
    ProcessFixture f;
    f.asset.SetSuspended(TRUE);
    f.List().PostType11Message(1, &f.asset);
    f.List().PostType11Message(1, &f.other);
    f.kernel.ProcessMessages();
    // The held message does not block the queue: other's was posted second and is delivered first.
    EXPECT_EQ(f.log, Log{"other draw 1"});
    EXPECT_EQ(f.List().GetCount(), 1u);
    EXPECT_FALSE(f.kernel.HasMessages());  // a held message does not keep the loop awake
    // Held over another pass, then shown after the resume.
    f.kernel.ProcessMessages();
    EXPECT_EQ(f.log, Log{"other draw 1"});
    f.asset.SetSuspended(FALSE);
    f.kernel.ProcessMessages();
    EXPECT_EQ(f.log, (Log{"other draw 1", "asset draw 1"}));
    EXPECT_TRUE(f.List().IsEmpty());
}

TEST(EngineProcess, APendingGameControlDropsThePlayAssetsShowMessages)
{
    ProcessFixture f;
    MessageListCLASS::PostQuit(1);
    f.List().PostType11Message(1, &f.asset);
    f.List().PostType11Message(0, &f.other);
    f.kernel.ProcessMessages();
    EXPECT_EQ(f.log, Log{"other draw 0"});
    // Unlike the suspended case, the asset's message is not kept for a later pass.
    EXPECT_TRUE(f.List().IsEmpty());
}

TEST(EngineProcess, PostsOfADeliveryComeBeforeOlderMessagesAndTimersReachTheMainList)
{
    ProcessFixture f;
    // Other posts this while it handles its own draw. Word 7 then overtakes word 2, which was
    // already waiting in the list.
    f.other.post = std::make_unique<MessageType11CLASS>(7, &f.asset);
    f.List().PostType11Message(1, &f.other);
    f.List().PostType11Message(2, &f.asset);
    f.kernel.ProcessMessages();
    EXPECT_EQ(f.log, (Log{"other draw 1", "asset draw 7", "asset draw 2"}));
    // Timer expiries go to every live element.
    f.log.clear();
    f.kernel.PostTimerExpired(9);
    f.kernel.ProcessMessages();
    // Asset was made live first, yet other is reached first.
    EXPECT_EQ(f.log, (Log{"other timer", "asset timer"}));
}

// Logs each start of the pending play assets into the elements' log.
class StartLoggingHost final : public EngineKernelHostCLASS {
public:
    explicit StartLoggingHost(Log& log) : m_log(log) {}
    StartLoggingHost(const StartLoggingHost&) = delete;
    StartLoggingHost& operator=(const StartLoggingHost&) = delete;
    void              StartPendingPlayAssets() override { m_log.push_back("start pending"); }

private:
    Log& m_log;
};

TEST(EngineProcess, PendingPlayAssetsStartOnceAfterAPassThatHadMessages)
{
    Log                      log;
    StartLoggingHost         host(log);
    EngineTestContext        ctx;
    auto                     useHost = ctx.context.Use(host);
    EngineMessageKernelCLASS kernel(host, ctx.context);
    RecordingElement         element(ctx, "element", Kind_View, log);
    element.MakeLive(*kernel.GetController());
    kernel.ProcessMessages();
    EXPECT_EQ(log, Log{});
    kernel.MessageList().PostType11Message(1, &element);
    kernel.MessageList().PostType11Message(2, &element);
    kernel.ProcessMessages();
    // Two messages in one pass give a single start, after both draws; the empty pass above gave
    // none.
    EXPECT_EQ(log, (Log{"element draw 1", "element draw 2", "start pending"}));
}

}  // namespace
