/*
 * Checks which messages an engine controller posts when asked to show or hide a cursor. The host
 * makes recording elements on request and keeps them, so a test can count what was made and
 * recognise the message targets. Each batch of messages is turned into short strings, compared and
 * deleted before the next request. One test asks by the id of a game-data cursor, the other with
 * id 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/SLCursorCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using kerneltest::Log;
using kerneltest::RecordingElement;

// Makes a recording cursor element for each game-data cursor it is asked
// for, and keeps it.
class CursorHost final : public EngineKernelHostCLASS {
public:
    CursorHost() = default;
    // The context is pointed at this very object by useHost, so a host must stay where it was
    // built.
    CursorHost(const CursorHost&) = delete;
    CursorHost& operator=(const CursorHost&) = delete;

    EngineElementCLASS* CreateCursor(SLCursorCLASS* pCursor) override
    {
        made.push_back(std::make_unique<RecordingElement>(ctx, "cursor", Kind_Cursor, log));
        made.back()->id = pCursor->getID();
        // The caller gets a bare pointer; ownership stays with made.
        return made.back().get();
    }

    // The context the cursors are made with, over this host.
    EngineTestContext                              ctx;
    // Needs ctx to be built already, and gives way before ctx goes.
    tContextUse<EngineKernelHostCLASS>             useHost{ctx.context.Use(*this)};
    Log                                            log;
    // Last member, so the elements are destroyed first, while the log and the context they were
    // built with still exist.
    std::vector<std::unique_ptr<RecordingElement>> made;
};

// The waiting messages as "type word target", deleted.
std::vector<std::string> Posted(MessageListCLASS& list, const std::vector<const EngineElementCLASS*>& names)
{
    std::vector<std::string> posted;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        MessageCLASS* pMessage = list.PeekAt(i);
        std::string   line = std::to_string(pMessage->GetType());
        if (auto* pDraw = dynamic_cast<MessageType11CLASS*>(pMessage))
            line += " " + std::to_string(pDraw->GetWord());
        // The names are only compared by address. A target that is not among them adds nothing, so
        // a stray message shows up as a line without "e".
        for (size_t n = 0; n < names.size(); ++n) {
            if (names[n] == pMessage->GetTarget())
                line += " e" + std::to_string(n);
        }
        posted.push_back(line);
    }
    kerneltest::DeleteMessages(list);
    return posted;
}

using Strings = std::vector<std::string>;

TEST(CursorShow, ACursorIsMadeOnlyForAGameDataCursorAndShown)
{
    constexpr QuorID              kCursorID = 7001;
    CursorHost                    host;
    gdtest::GameWorld             world;
    EngineControllerCLASS         controller(host);
    tPersistentRef<SLCursorCLASS> cursor(SLCursorCLASS::Create());
    world.AddWithID(cursor, kCursorID);
    MessageListCLASS list;

    // No game-data cursor of that id, and none live: nothing.
    controller.ShowCursorObject(TRUE, 7002, list);
    // Hiding a cursor that is not live must not make one just to hide it.
    controller.ShowCursorObject(FALSE, kCursorID, list);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(host.made.empty());

    // Not live yet: made, activated, shown.
    controller.ShowCursorObject(TRUE, kCursorID, list);
    // Stops the test here on failure, since the next line indexes the first element.
    ASSERT_EQ(host.made.size(), 1u);
    // The activation (type 0) has to come before the show message (type 11, word 1).
    EXPECT_EQ(Posted(list, {host.made[0].get()}), (Strings{"0 e0", "11 1 e0"}));

    // Live: shown or hidden as it is.
    host.made[0]->MakeLive(controller);
    // The activation was deleted undelivered, so the element was made live by hand. Both requests
    // now find it and no second one is made.
    controller.ShowCursorObject(TRUE, kCursorID, list);
    controller.ShowCursorObject(FALSE, kCursorID, list);
    EXPECT_EQ(Posted(list, {host.made[0].get()}), (Strings{"11 1 e0", "11 0 e0"}));
    EXPECT_EQ(host.made.size(), 1u);
    // Takes the element out of the controller without deleting it, as host.made still owns it.
    controller.Remove(host.made[0].get(), nullptr);
}

TEST(CursorShow, TheDefaultCursorIsTheOneWithoutGameData)
{
    CursorHost            host;
    gdtest::GameWorld     world;
    EngineControllerCLASS controller(host);
    Log                   log;
    RecordingElement      standard(host.ctx, "standard", Kind_Cursor, log);
    MessageListCLASS      list;
    // A cursor without game data is not made on demand: until one is live, the request posts
    // nothing.
    controller.ShowCursorObject(TRUE, 0, list);
    EXPECT_TRUE(list.IsEmpty());
    standard.MakeLive(controller);
    controller.ShowCursorObject(TRUE, 0, list);
    EXPECT_EQ(Posted(list, {&standard}), (Strings{"11 1 e0"}));
    EXPECT_TRUE(host.made.empty());
}

}  // namespace
