/*
 * Checks what the element base class does by itself, calling its handlers directly with a message
 * and a list instead of going through delivery. A minimal element supplies a kind and, if wanted,
 * a place to keep a dimming effect. The tests then look at the messages left in the list and at
 * the state of the element. Since nothing here delivers what a handler posts, a test that needs
 * the effect of a posted message has to call the matching handler itself. The last test covers the
 * context an element works in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "lib/display/BlendFxCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"

namespace {

using kerneltest::Log;
using kerneltest::RecordingHost;

// A bare element, optionally with a holder for its dimming effect.
class DimElement final : public EngineElementCLASS {
public:
    DimElement(EngineContextCLASS& context, Boolean bHolder) : EngineElementCLASS(context), m_bHolder(bHolder) {}
    LONG                           GetKind() const override { return Kind_IdeaIcon; }
    // Null tells the base class that there is nowhere to keep an effect, and dimming then posts
    // nothing. Otherwise the base class fills and empties the holder through this pointer.
    std::unique_ptr<BlendFxCLASS>* GetEffectHolder() override { return m_bHolder ? &holder : nullptr; }

    std::unique_ptr<BlendFxCLASS> holder;

private:
    Boolean m_bHolder;
};

// The effect words and effects of the type-22 messages in the list.
std::vector<std::pair<ULONG, BlendFxCLASS*>> Effects(MessageListCLASS& list)
{
    std::vector<std::pair<ULONG, BlendFxCLASS*>> effects;
    for (ULONG i = 0; i < list.GetCount(); ++i) {
        // The cast is unchecked, so the list may hold only type-22 messages.
        auto* pMessage = static_cast<MessageType22CLASS*>(list.PeekAt(i));
        effects.emplace_back(pMessage->GetWord(), pMessage->GetEffect());
    }
    kerneltest::DeleteMessages(list);
    return effects;
}

TEST(Element, DimmingReusesItsEffect)
{
    RecordingHost    host;
    MessageListCLASS list;
    DimElement       bare(host.ctx, FALSE);
    bare.SetDimmed(TRUE, RgbColorCLASS(60, 60, 60), list);
    EXPECT_TRUE(list.IsEmpty());

    DimElement element(host.ctx, TRUE);
    element.SetDimmed(TRUE, RgbColorCLASS(60, 60, 60), list);
    BlendFxCLASS* pEffect = element.holder.get();
    ASSERT_NE(pEffect, nullptr);
    // The second dimming must find the effect already in the holder and post the same pointer
    // again.
    element.SetDimmed(TRUE, RgbColorCLASS(60, 60, 60), list);
    element.SetDimmed(FALSE, RgbColorCLASS(60, 60, 60), list);
    using E = std::vector<std::pair<ULONG, BlendFxCLASS*>>;
    EXPECT_EQ(Effects(list), (E{{0, pEffect}, {0, pEffect}, {1, nullptr}}));
    // Undimming only posts the removal. The effect stays in the holder until that message is
    // applied further down.
    EXPECT_EQ(element.holder.get(), pEffect);

    // Without a layer holding its image, an attach changes nothing; the
    // removal and the stop delete the effect.
    MessageType22CLASS attach(MessageType22CLASS::Effect_Attach, &element, pEffect);
    element.ApplyEffect(attach, list);
    EXPECT_EQ(element.holder.get(), pEffect);
    MessageType22CLASS remove(MessageType22CLASS::Effect_Remove, &element, nullptr);
    element.ApplyEffect(remove, list);
    EXPECT_EQ(element.holder, nullptr);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(Element, ActivationImpliesAStart)
{
    // One order of start and activation, with the message types that activating and deactivating
    // should each post.
    struct Case {
        const char*        name;
        Boolean            startedFirst;
        std::vector<ULONG> onActivate;
        std::vector<ULONG> onDeactivate;
        Boolean            startedAfter;
    };
    // An activation that finds the element not started posts a start, and the deactivation pairs
    // it with a stop. An element started earlier on its own gets neither, so its release leaves it
    // running.
    const Case cases[] = {
        {"activated first", FALSE, {MsgType_Start}, {MsgType_Stop}, TRUE},
        {"started before its activation", TRUE, {}, {}, TRUE},
    };
    for (const Case& c : cases) {
        RecordingHost    host;
        DimElement       element(host.ctx, FALSE);
        MessageListCLASS list;
        // Empties the list on each call, so the second call sees only what the deactivation
        // posted.
        const auto       types = [&] {
            std::vector<ULONG> posted;
            for (ULONG i = 0; i < list.GetCount(); ++i) {
                EXPECT_EQ(list.PeekAt(i)->GetTarget(), &element) << c.name;
                posted.push_back(list.PeekAt(i)->GetType());
            }
            kerneltest::DeleteMessages(list);
            return posted;
        };
        MessageType12CLASS start(&element);
        if (c.startedFirst)
            element.Start(start, list);
        MessageType0CLASS activate(&element);
        element.Activate(activate, list);
        EXPECT_TRUE(element.IsActive()) << c.name;
        EXPECT_EQ(types(), c.onActivate) << c.name;
        // Stands in for delivering the start that the activation has just posted.
        if (!c.startedFirst)
            element.Start(start, list);
        MessageType1CLASS release(&element);
        element.Deactivate(release, list);
        EXPECT_FALSE(element.IsActive()) << c.name;
        EXPECT_EQ(types(), c.onDeactivate) << c.name;
        // True in both cases: in the first the stop has only been posted and not handled, in the
        // second none was posted.
        EXPECT_EQ(element.IsStarted(), c.startedAfter) << c.name;
    }
}

TEST(Element, DragWithoutADragItemBecomesAPlainMove)
{
    RecordingHost host;
    host.origin = PointCLASS(80, 60);
    MessageListCLASS      list;
    DimElement            element(host.ctx, FALSE);
    // The move should hold both points relative to the host's origin: (100, 80) less (80, 60)
    // gives the point (20, 20), and (90, 70) gives the previous point (10, 10).
    MouseDragMessageCLASS drag(host, PointCLASS(90, 70), PointCLASS(100, 80));
    element.OnDrag(drag, list);
    ASSERT_EQ(list.GetCount(), 1u);
    auto* pMove = static_cast<MouseMoveMessageCLASS*>(list.PeekAt(0));
    EXPECT_EQ(pMove->GetType(), MsgType_MouseMove);
    EXPECT_EQ(pMove->GetPoint(), PointCLASS(20, 20));
    EXPECT_EQ(pMove->GetPrevPoint(), PointCLASS(10, 10));
    EXPECT_EQ(pMove->GetTarget(), nullptr);
    kerneltest::DeleteMessages(list);
}

}  // namespace

// An element keeps the context it was made with, and a stand-in put into
// the context is seen until its token goes; tokens undo in reverse order,
// and a moved token undoes once.
TEST(Element, KeepsItsContextAndSeesWhatIsPutIntoIt)
{
    EngineTestContext         test;
    kerneltest::RecordingHost host;
    EngineActionServicesCLASS services(test);
    kerneltest::MadeElement   element(test, Kind_Nav);
    EXPECT_EQ(&element.Context(), &test.context);
    EXPECT_EQ(&element.Context().KernelHost(), &test.host);
    {
        auto useHost = test.context.Use(host);
        EXPECT_EQ(&element.Context().KernelHost(), &host);
        // The controller is reached through the host in use, so it changes along with the host.
        EXPECT_EQ(element.Context().Controller(), &host.controller);
        {
            auto useServices = test.context.Use(services);
            // Both tokens end with this block, but only moved still has something to undo;
            // useServices must do nothing.
            auto moved = std::move(useServices);
            EXPECT_EQ(&element.Context().ActionServices(), &services);
        }
        EXPECT_EQ(&element.Context().ActionServices(), &test.services);
        // Puts the first host on top of the second. At the end of the block useInner goes first
        // and brings back host, then useHost brings back test.host; in the opposite order host
        // would be left in the context.
        auto useInner = test.context.Use(test.host);
        EXPECT_EQ(&element.Context().KernelHost(), &test.host);
    }
    EXPECT_EQ(&element.Context().KernelHost(), &test.host);
    EXPECT_EQ(element.Context().Controller(), nullptr);
}
