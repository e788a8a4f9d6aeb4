#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineMessageKernelCLASS.h"
#include "tests/engine/KernelTestSupport.h"

namespace {

using kerneltest::Log;
using kerneltest::RecordingElement;
using kerneltest::RecordingHost;

// A test's elements: made live or handed to messages; whatever is still
// registered at the end is taken out and deleted.
class DeliveryFixture {
public:
    ~DeliveryFixture()
    {
        kerneltest::DeleteMessages(list);
        for (ULONG kind = 0; kind < ulENGINE_KINDS; ++kind) {
            auto& elements = host.controller.GetList(LONG(kind));
            while (!elements.IsEmpty()) {
                EngineElementCLASS* pElement = elements.GetFirst();
                host.controller.Remove(pElement, nullptr);
                delete pElement;
            }
        }
        ClearMessageBlocks();
        SuppressInputMessages(FALSE);
    }
    RecordingElement* Live(const char* name, LONG kind = Kind_View)
    {
        auto* pElement = new RecordingElement(host.ctx, name, kind, log);
        pElement->MakeLive(host.controller);
        return pElement;
    }
    RecordingElement* Fresh(const char* name, LONG kind = Kind_View)
    {
        return new RecordingElement(host.ctx, name, kind, log);
    }
    void Process() { EngineMessageKernelCLASS::ProcessList(dispatch, host.controller, list); }

    RecordingHost        host;
    Log&                 log = host.log;
    MessageListCLASS     list;
    MessageDispatchCLASS dispatch{host.ctx};
};

struct OrderCase {
    const char*                           name;
    std::function<void(DeliveryFixture&)> setup;
    Log                                   expected;
    ULONG                                 left;  // messages still waiting after the pass
};

TEST(Delivery, OrderOfOnePass)
{
    const OrderCase cases[] = {
        {"posts during a delivery come before older messages",
         [](DeliveryFixture& f) {
             RecordingElement* a = f.Live("a");
             RecordingElement* b = f.Live("b");
             RecordingElement* c = f.Live("c");
             a->post = std::make_unique<MessageType15CLASS>(b);
             f.list.PostType15Message(a);
             f.list.PostType15Message(c);
         },
         {"a tick", "b tick", "c tick"},
         0},
        {"a blocked message keeps its place while later ones pass",
         [](DeliveryFixture& f) {
             RecordingElement* a = f.Live("a", Kind_View);
             RecordingElement* b = f.Live("b", Kind_PlayAsset);
             BlockMessageType(MsgType_Draw, Kind_View);
             f.list.PostType11Message(1, a);
             f.list.PostType11Message(1, b);
             f.list.PostType15Message(b);
         },
         {"b draw 1", "b tick"},
         1},
        {"suppressed input types are deleted undelivered",
         [](DeliveryFixture& f) {
             RecordingElement* a = f.Live("a");
             SuppressInputMessages(TRUE);
             f.list.AddNewRButtonDown(f.host, PointCLASS(), a);
             f.list.AddNewLButtonDown(f.host, PointCLASS(), a);
             f.list.PostType15Message(a);
         },
         {"a tick"},
         0},
        {"discarded messages are dropped",
         [](DeliveryFixture& f) {
             RecordingElement* a = f.Live("a");
             f.list.PostType15Message(a);
             f.list.GetLast()->SetDiscarded(TRUE);
             f.list.PostType11Message(1, a);
         },
         {"a draw 1"},
         0},
        {"messages for released targets are dropped",
         [](DeliveryFixture& f) {
             RecordingElement* a = f.Fresh("a");
             f.list.PostType12Message(a);
             f.list.PostType13Message(a);
             f.list.PostType15Message(a);
             f.list.PostType11Message(1, a);
         },
         {"a start", "a stop", "a released", "a deleted"},
         0},
        {"the life cycle 0, 12, 1, 13 ends in one release",
         [](DeliveryFixture& f) {
             RecordingElement* a = f.Fresh("a");
             f.list.PostObjectMessage(a);
             f.list.PostType1Message(a);
         },
         {"a activate", "a start", "a deactivate", "a stop", "a released", "a deleted"},
         0},
        {"an element started before its activation outlives its release",
         [](DeliveryFixture& f) {
             RecordingElement* a = f.Fresh("a");
             f.list.PostType12Message(a);
             f.list.PostObjectMessage(a);
             f.list.PostType1Message(a);
             f.list.PostType15Message(a);
         },
         {"a start", "a activate", "a deactivate", "a tick"},
         0},
    };
    for (const OrderCase& c : cases) {
        DeliveryFixture f;
        c.setup(f);
        f.list.GoLast();
        f.Process();
        EXPECT_EQ(f.log, c.expected) << c.name;
        EXPECT_EQ(f.list.GetCount(), c.left) << c.name;
    }
}

// A recording element that answers each tick with a show message for its
// partner, numbered from 1.
class RelayElement final : public RecordingElement {
public:
    RelayElement(EngineContextCLASS& context, std::string name, Log& log, EngineElementCLASS* pPartner)
        : RecordingElement(context, std::move(name), Kind_Title, log), m_pPartner(pPartner)
    {
    }
    void OnTick(MessageType15CLASS& msg, MessageListCLASS& list) override
    {
        RecordingElement::OnTick(msg, list);
        list.PostType11Message(++m_ulSent, m_pPartner);
    }

private:
    EngineElementCLASS* m_pPartner;
    ULONG               m_ulSent = 0;
};

struct LongCase {
    const char* name;
    // Fills the list (several hundred messages) and the two expected logs.
    std::function<void(DeliveryFixture&, Log&, Log&)> setup;
    ULONG                                             held;  // left waiting by the first pass
};

// Long lists, whose entries leave and arrive near the front while the
// storage keeps the slots freed there: a first pass with draws to views
// blocked, then a second one after the blocks are lifted.
TEST(Delivery, LongListsKeepTheirOrder)
{
    constexpr ULONG kMany = 300;
    const LongCase  cases[] = {
         {"each delivery posts a message",
          [](DeliveryFixture& f, Log& first, Log& /*second*/) {
             RecordingElement* b = f.Live("b", Kind_Title);
             auto*             r = new RelayElement(f.host.ctx, "r", f.log, b);
             r->MakeLive(f.host.controller);
             for (ULONG i = 1; i <= kMany; ++i) {
                 f.list.PostType15Message(r);
                 first.insert(first.end(), {"r tick", "b draw " + std::to_string(i)});
             }
         },
          0},
         {"a blocked message at the head keeps its place",
          [](DeliveryFixture& f, Log& first, Log& second) {
             RecordingElement* v = f.Live("v", Kind_View);
             RecordingElement* b = f.Live("b", Kind_Title);
             f.list.PostType11Message(0, v);
             second.push_back("v draw 0");
             for (ULONG i = 1; i <= kMany; ++i) {
                 f.list.PostType11Message(i, b);
                 first.push_back("b draw " + std::to_string(i));
             }
         },
          1},
         {"many held messages keep their places while posts pass them",
          [](DeliveryFixture& f, Log& first, Log& second) {
             RecordingElement* v = f.Live("v", Kind_View);
             RecordingElement* b = f.Live("b", Kind_Title);
             auto*             r = new RelayElement(f.host.ctx, "r", f.log, b);
             r->MakeLive(f.host.controller);
             for (ULONG i = 1; i <= kMany; ++i) {
                 f.list.PostType11Message(i, v);
                 f.list.PostType15Message(r);
                 first.insert(first.end(), {"r tick", "b draw " + std::to_string(i)});
                 second.push_back("v draw " + std::to_string(i));
             }
         },
          kMany},
    };
    for (const LongCase& c : cases) {
        DeliveryFixture f;
        Log             first;
        Log             second;
        c.setup(f, first, second);
        BlockMessageType(MsgType_Draw, Kind_View);
        f.Process();
        EXPECT_EQ(f.log, first) << c.name;
        ASSERT_EQ(f.list.GetCount(), c.held) << c.name;
        f.log.clear();
        ClearMessageBlocks();
        f.Process();
        EXPECT_EQ(f.log, second) << c.name;
        EXPECT_TRUE(f.list.IsEmpty()) << c.name;
    }
}

TEST(Delivery, MouseButtonsAndCursorUpdates)
{
    DeliveryFixture   f;
    RecordingElement* a = f.Live("a", Kind_ActionIcon);
    a->rect = RectCLASS(0, 330, 100, 400);
    a->hasRect = TRUE;
    MessageListCLASS& list = f.list;

    // A press over an element presses it and posts the targeted and the
    // untargeted cursor update around its click.
    LButtonDownMessageCLASS down(f.host, PointCLASS(10, 340), nullptr);
    f.dispatch.DispatchToObjects(f.host.controller, down, list);
    EXPECT_EQ(f.host.controller.GetPressed(), a);
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.PeekAt(0)->GetTarget(), a);
    EXPECT_EQ(static_cast<MessageType17CLASS*>(list.PeekAt(0))->GetValue(), 0u);
    EXPECT_EQ(list.PeekAt(1)->GetTarget(), nullptr);
    EXPECT_EQ(f.log, (Log{"a click"}));
    kerneltest::DeleteMessages(list);

    // Over empty space: one cursor update, no target.
    LButtonDownMessageCLASS empty(f.host, PointCLASS(300, 340), nullptr);
    f.dispatch.DispatchToObjects(f.host.controller, empty, list);
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.PeekAt(0)->GetType(), MsgType_UpdateCursor);
    kerneltest::DeleteMessages(list);

    // While paused a press only ends the pause.
    f.host.controller.SetPaused(TRUE, list);
    kerneltest::DeleteMessages(list);
    f.log.clear();
    f.dispatch.DispatchToObjects(f.host.controller, down, list);
    EXPECT_FALSE(f.host.controller.IsPaused());
    EXPECT_EQ(f.log, (Log{"pause text off"}));
    for (ULONG i = 0; i < list.GetCount(); ++i)
        EXPECT_NE(list.PeekAt(i)->GetTarget(), a) << i;
    kerneltest::DeleteMessages(list);
}

TEST(Delivery, MovesRollIntoAndOutOfElements)
{
    DeliveryFixture   f;
    RecordingElement* a = f.Live("a", Kind_ActionIcon);
    a->rect = RectCLASS(0, 330, 100, 400);
    a->hasRect = TRUE;
    const auto move = [&](LONG x) {
        f.list.AddNewMouseMove(f.host, PointCLASS(x, 340), PointCLASS(x, 340), nullptr);
        f.Process();
    };
    move(10);
    EXPECT_EQ(f.log, (Log{"a roll into"}));
    f.log.clear();
    move(20);  // within the same element: its move handler, no rollover
    EXPECT_EQ(f.log, (Log{"a move"}));
    f.log.clear();
    move(300);  // onto empty space: roll out of it
    EXPECT_EQ(f.log, (Log{"a roll out"}));
    // The roll into nothing asked the element under the cursor to choose it.
    EXPECT_TRUE(f.list.IsEmpty());
}

// A recording element in storage the test keeps: its release only destroys
// it, so that the next one is made at the same address.
class PlacedElement final : public RecordingElement {
public:
    using RecordingElement::RecordingElement;
    void Release() override { std::destroy_at(this); }
};

// Storage for one placed element at a time.
class Slot {
public:
    PlacedElement* Make(DeliveryFixture& f, const char* name, LONG kind, const RectCLASS& rc)
    {
        auto* pElement = ::new (static_cast<void*>(m_storage)) PlacedElement(f.host.ctx, name, kind, f.log);
        pElement->rect = rc;
        pElement->hasRect = TRUE;
        return pElement;
    }
    // Makes the element live through its activation message.
    PlacedElement* MakeLive(DeliveryFixture& f, const char* name, LONG kind, const RectCLASS& rc = RectCLASS())
    {
        PlacedElement* pElement = Make(f, name, kind, rc);
        f.list.PostObjectMessage(pElement);
        f.Process();
        return pElement;
    }
    // Releases the element through its deactivation message.
    static void Release(DeliveryFixture& f, PlacedElement* pElement)
    {
        f.list.PostType1Message(pElement);
        f.Process();
    }
    // Takes a live element out and destroys it before the fixture ends.
    static void Drop(DeliveryFixture& f, PlacedElement* pElement)
    {
        f.host.controller.Remove(pElement, nullptr);
        std::destroy_at(pElement);
    }

private:
    alignas(PlacedElement) std::byte m_storage[sizeof(PlacedElement)];
};

struct StaleCase {
    const char*                                                                         name;
    std::function<void(MessageListCLASS&, EngineElementCLASS*, EngineKernelHostCLASS&)> post;
};

// A message waiting in another list for a released element never reaches
// a new element made at its address, whatever its type.
TEST(Delivery, AMessageForAReleasedElementMissesTheOneMadeAtItsAddress)
{
    const StaleCase cases[] = {
        {"draw", [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS&) { l.PostType11Message(1, p); }},
        {"tick", [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS&) { l.PostType15Message(p); }},
        {"click",
         [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS& h) {
             l.AddNewLButtonDown(h, PointCLASS(), p);
         }},
        {"roll",
         [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS& h) {
             l.AddNewMessage(h, p, {}, {}, TRUE);
         }},
        {"activation", [](MessageListCLASS& l, EngineElementCLASS* p, EngineKernelHostCLASS&) { l.PostObjectMessage(p); }},
    };
    for (const StaleCase& c : cases) {
        DeliveryFixture  f;
        Slot             slot;
        MessageListCLASS other;
        PlacedElement*   a = slot.MakeLive(f, "a", Kind_View);
        c.post(other, a, f.host);
        Slot::Release(f, a);
        PlacedElement* b = slot.MakeLive(f, "b", Kind_View);
        ASSERT_EQ(static_cast<void*>(a), static_cast<void*>(b)) << c.name;
        f.log.clear();
        for (ULONG i = 0; i < other.GetCount(); ++i)
            (void)f.list.AddMessage(other.PeekAt(i));
        (void)other.DeleteAll();
        f.Process();
        EXPECT_EQ(f.log, Log{}) << c.name;
        // Its own messages still reach it.
        f.log.clear();
        f.list.PostType15Message(b);
        f.Process();
        EXPECT_EQ(f.log, Log{"b tick"}) << c.name;
        Slot::Drop(f, b);
    }
}

// The element under a resting mouse after a change of place: one made at
// the address of the element the mouse was over still rolls in, and one
// that never rolled in gets no roll-out.
TEST(Delivery, TheRolloverMemoryTellsANewElementAtAnOldAddressApart)
{
    const RectCLASS rcUnder(0, 330, 100, 400);
    const RectCLASS rcElsewhere(200, 330, 300, 400);
    DeliveryFixture f;
    const auto      move = [&](LONG x) {
        f.list.AddNewMouseMove(f.host, PointCLASS(x, 340), PointCLASS(x, 340), nullptr);
        f.Process();
    };
    Slot           slot;
    PlacedElement* a = slot.MakeLive(f, "a", Kind_ActionIcon, rcUnder);
    move(10);
    Slot::Release(f, a);
    PlacedElement* b = slot.MakeLive(f, "b", Kind_ActionIcon, rcUnder);
    ASSERT_EQ(static_cast<void*>(a), static_cast<void*>(b));
    f.log.clear();
    move(10);
    EXPECT_EQ(f.log, (Log{"b roll into"}));

    // b goes and c comes at its address, away from the mouse; the mouse
    // moves onto d: nothing rolls out of c.
    Slot::Release(f, b);
    PlacedElement*    c = slot.MakeLive(f, "c", Kind_ActionIcon, rcElsewhere);
    RecordingElement* d = f.Live("d", Kind_ActionIcon);
    d->rect = RectCLASS(400, 330, 500, 400);
    d->hasRect = TRUE;
    f.log.clear();
    move(410);
    EXPECT_EQ(f.log, (Log{"d roll into"}));

    // d leaves from under the mouse; the next move, onto nothing, still
    // rolls into nothing, which asks for the default cursor.
    f.Live("cursor", Kind_Cursor);
    f.list.PostType1Message(d);
    f.list.PostType13Message(d);
    f.Process();
    f.log.clear();
    move(600);
    EXPECT_EQ(f.log, (Log{"cursor draw 1"}));
    Slot::Drop(f, c);
}

TEST(Delivery, TimerMessagesReachEveryLiveElement)
{
    DeliveryFixture f;
    f.Live("view", Kind_View);
    f.Live("title", Kind_Title);
    f.Live("asset", Kind_PlayAsset);
    f.list.AddMessage(new TimerExpiredMessageCLASS(3));
    f.Process();
    EXPECT_EQ(f.log, (Log{"title timer", "view timer", "asset timer"}));
}

}  // namespace
