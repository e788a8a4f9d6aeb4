/*
 * Covers messages from construction to disposal: the event parameters each type yields, the order
 * in which posts enter a list, and the holds that block or suppress delivery. Message lists store
 * bare pointers, so the tests state who deletes what, and two of them count live messages to prove
 * it. Pending game control and disc swap requests, blocks and suppressions are shared by the whole
 * process and outlive a test, which is why the tests that set them also clear them. One long
 * random run compares the message list with the plain array step by step.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/kernel/EngineDragItemCLASS.h"
#include "engine/kernel/EngineLayout.h"
#include "engine/kernel/MessageCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using kerneltest::Log;
using kerneltest::RecordingElement;
using kerneltest::RecordingHost;

// The vector is as long as the parameter count, so a comparison covers how many parameters a type
// has as well as their values. A type without parameters gives an empty vector.
std::vector<ULONG> Params(const MessageCLASS& msg)
{
    SLEventParamsCLASS params;
    msg.GetEventParams(params);
    std::vector<ULONG> values;
    for (ULONG i = 0; i < params.GetCount(); ++i)
        values.push_back(params.Get(SLEventKindCLASS(i)));
    return values;
}

// An element that wraps a game-data object of the class and id.
class WrappingElement final : public RecordingElement {
public:
    // The id goes into the inherited field that GetID reads, so class and id together answer as a
    // wrapped object would.
    WrappingElement(EngineContextCLASS& context, LONG lClass, QuorID idObject, Log& log)
        : RecordingElement(context, "w", Kind_View, log), m_lClass(lClass)
    {
        id = idObject;
    }
    LONG GetClassID() const override { return m_lClass; }

private:
    LONG m_lClass;
};

TEST(EngineLayout, ConstantsHoldTheirValues)
{
    EXPECT_EQ(rcFULL_SCREEN, rcSCREEN);
    // Equal in value but two separate objects, so code may not compare them by address.
    EXPECT_NE(&rcFULL_SCREEN, &rcSCREEN);
    EXPECT_EQ(rcVIEW, RectCLASS(0, 90, 640, 330));
    EXPECT_EQ(rcVIEW_INSET.Left(), 20);
    EXPECT_EQ(rcVIEW_INSET.Right(), 620);
    EXPECT_EQ(rcVIEW_CENTRE, RectCLASS(260, 90, 380, 330));
    EXPECT_EQ(rgbINTERFACE_BLUE, RgbColorCLASS(46, 107, 140));
    EXPECT_EQ(rgbINTERFACE_GREY, RgbColorCLASS(60, 60, 60));
    EXPECT_EQ(zoLAYER.GetValue(), 255u);
    EXPECT_STREQ(aszINSTALL_FOLDERS[2], "SL");
    EXPECT_STREQ(aszINSTALL_FOLDERS[6], "*.*");
}

struct ParamCase {
    const char*                                    name;
    // A factory and not a finished message: each message is built when its row runs and deleted
    // right after its parameters are read.
    std::function<std::unique_ptr<MessageCLASS>()> make;
    std::vector<ULONG>                             expected;
};

TEST(Messages, EventParametersByType)
{
    RecordingHost host;
    // Moves mouse points into view coordinates: a click at (100, 150) reads as (100, 60).
    host.origin = PointCLASS(0, 90);
    Log             log;
    WrappingElement element(host.ctx, 61, 42, log);
    // A missing target gives class and id 0, not fewer parameters. A move reports its second
    // point, (7, 97) less the origin being (7, 7), while roll and drop points come through
    // unshifted: (3, 4) stays (3, 4). Characters are signed, so -23 is widened with its sign and
    // does not become 233. In a key press the key code takes precedence over the character, as 13
    // does over 'a'.
    const ParamCase cases[] = {
        {"activation without target", [] { return std::make_unique<MessageType0CLASS>(nullptr); }, {0, 0}},
        {"activation", [&] { return std::make_unique<MessageType0CLASS>(&element); }, {61, 42}},
        {"release", [&] { return std::make_unique<MessageType1CLASS>(&element); }, {61, 42}},
        {"click in view coordinates",
         [&] { return std::make_unique<LButtonDownMessageCLASS>(host, PointCLASS(100, 150), nullptr); },
         {100, 60}},
        {"right click", [&] { return std::make_unique<RButtonDownMessageCLASS>(host, PointCLASS(5, 95), nullptr); }, {5, 5}},
        {"button up", [&] { return std::make_unique<LButtonUpMessageCLASS>(host, PointCLASS(5, 95), nullptr); }, {}},
        {"move",
         [&] { return std::make_unique<MouseMoveMessageCLASS>(host, PointCLASS(1, 91), PointCLASS(7, 97), nullptr); },
         {7, 7}},
        {"drag", [&] { return std::make_unique<MouseDragMessageCLASS>(host, PointCLASS(1, 91), PointCLASS(7, 97)); }, {}},
        {"character", [] { return std::make_unique<KeyPressMessageCLASS>(0, 'a'); }, {97, 0, 0, 0}},
        {"character above 127",
         [] { return std::make_unique<KeyPressMessageCLASS>(0, std::int8_t(-23)); },
         {ULONG(-23), 0, 0, 0}},
        {"key code wins", [] { return std::make_unique<KeyPressMessageCLASS>(13, 'a'); }, {13, 0, 0, 0}},
        {"second key word", [] { return std::make_unique<MessageType7CLASS>(0, 9); }, {9, 0, 0, 0}},
        {"roll without drag",
         [&] { return std::make_unique<RollMessageCLASS>(host, nullptr, PointCLASS(1, 2), PointCLASS(3, 4), TRUE); },
         {3, 4, 0, 0, 0}},
        {"drop", [&] { return std::make_unique<DropMessageCLASS>(&element, nullptr, PointCLASS(8, 9)); }, {8, 9, 61, 42}},
        {"drop of nothing",
         [] { return std::make_unique<DropMessageCLASS>(nullptr, nullptr, PointCLASS(8, 9)); },
         {8, 9, 0, 0}},
        {"timer", [] { return std::make_unique<TimerExpiredMessageCLASS>(77); }, {77}},
        {"show", [&] { return std::make_unique<MessageType11CLASS>(1, &element); }, {}},
    };
    for (const ParamCase& c : cases)
        EXPECT_EQ(Params(*c.make()), c.expected) << c.name;
}

TEST(Messages, RollParametersNameTheDraggedObject)
{
    RecordingHost host;
    Log           log;
    // Both an element the controller can register and a drag item that names what it carries.
    struct Drag   final : RecordingElement, EngineDragItemCLASS {
        using RecordingElement::RecordingElement;
        Boolean             IsDragMoved() const override { return FALSE; }
        void                SetDragMoved(Boolean /*bMoved*/) override {}
        EngineElementCLASS* GetDraggedElement() const override { return carried; }
        EngineElementCLASS* carried = nullptr;
    } drag(host.ctx, "drag", Kind_Drag, log);
    WrappingElement icon(host.ctx, 70, 5, log);
    drag.carried = &icon;
    // The message is given no drag; it finds this one through the host's controller. Registering
    // is enough, as the element is neither started nor active. The expected values are the point,
    // 1 for a drag under way, then class 70 and id 5 of the carried icon, not of the drag itself.
    host.controller.Add(&drag);
    EXPECT_EQ(Params(RollMessageCLASS(host, nullptr, PointCLASS(), PointCLASS(3, 4), FALSE)),
              (std::vector<ULONG>{3, 4, 1, 70, 5}));
    host.controller.Remove(&drag, nullptr);
}

TEST(Messages, PointsKeepTheOriginOfTheirConstruction)
{
    RecordingHost host;
    host.origin = PointCLASS(0, 90);
    MouseMoveMessageCLASS move(host, PointCLASS(10, 100), PointCLASS(100, 150), nullptr);
    // Moving the origin afterwards must not shift the existing message: (100, 150) less (0, 90)
    // stays (100, 60). A click built from now on uses the new origin, so (80, 60) becomes (0, 0).
    host.origin = PointCLASS(80, 60);
    EXPECT_EQ(move.GetPoint(), PointCLASS(100, 60));
    EXPECT_EQ(move.GetPrevPoint(), PointCLASS(10, 10));
    EXPECT_EQ(LButtonDownMessageCLASS(host, PointCLASS(80, 60), nullptr).GetPoint(), PointCLASS(0, 0));
}

TEST(Messages, EveryPostingOperationMakesItsType)
{
    RecordingHost    host;
    MessageListCLASS list;
    // The calls stand in the order of the type numbers expected below; a new one has to go in at
    // the matching place in both. Null targets and default points will do, since only the type is
    // read.
    list.PostObjectMessage(nullptr);
    list.PostType1Message(nullptr);
    list.AddNewLButtonDown(host, PointCLASS(), nullptr);
    list.AddNewRButtonDown(host, PointCLASS(), nullptr);
    list.AddNewLButtonUp(host, PointCLASS(), nullptr);
    list.AddNewMouseMove(host, PointCLASS(), PointCLASS(), nullptr);
    list.AddNewKeyPress(13);
    list.AddNewMessageType7(1);
    list.AddNewMessage(host, nullptr, PointCLASS(), PointCLASS(), TRUE);
    list.AddNewMouseDrag(host, PointCLASS(), PointCLASS());
    list.AddNewDrop(nullptr, nullptr, PointCLASS());
    list.PostType11Message(1, nullptr);
    list.PostType12Message(nullptr);
    list.PostType13Message(nullptr);
    list.PostType14Message(nullptr);
    list.PostType15Message(nullptr);
    list.PostType16Message(1, nullptr);
    list.PostType17Message(1, PointCLASS(), nullptr);
    // Type 18 is built by hand and put in with the general AddMessage.
    list.AddMessage(new TimerExpiredMessageCLASS(1));
    list.PostType21Message(1);
    list.AddNewMessageType22(1, nullptr, nullptr);
    list.AddNewMessageType23(0, nullptr, 0);
    const std::vector<ULONG> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23};
    // Asserted, not merely expected, because the loop indexes the expected values by the list's
    // count.
    ASSERT_EQ(list.GetCount(), expected.size());
    for (ULONG i = 0; i < list.GetCount(); ++i)
        EXPECT_EQ(list.PeekAt(i)->GetType(), expected[i]) << i;
    // Type 20 is absent from the run above and is made directly. It is not posted, as a game
    // control request would stay pending beyond this test.
    EXPECT_EQ(GameControlMessageCLASS(2).GetType(), 20u);
    kerneltest::DeleteMessages(list);
}

TEST(MessageLists, PostsGoRightAfterTheCurrentMessage)
{
    MessageListCLASS list;
    // Into an empty list without a current entry: appended.
    list.AddMessage(new TimerExpiredMessageCLASS(1));
    list.AddMessage(new TimerExpiredMessageCLASS(2));
    list.AddMessage(new TimerExpiredMessageCLASS(3));
    // While message 1 is current, three posts follow it in posting order.
    list.GoFirst();
    // Putting each post directly behind message 1 would yield 12, 11, 10. The list has to remember
    // where the last post went, so that effects run in the order their handler posted them.
    for (ULONG id : {10u, 11u, 12u})
        list.AddMessage(new TimerExpiredMessageCLASS(id));
    std::vector<ULONG> ids;
    // The cast holds because this list contains timer messages only.
    for (ULONG i = 0; i < list.GetCount(); ++i)
        ids.push_back(static_cast<TimerExpiredMessageCLASS*>(list.PeekAt(i))->GetTimerID());
    EXPECT_EQ(ids, (std::vector<ULONG>{1, 10, 11, 12, 2, 3}));
    // A copy holds the same messages; emptying it deletes none.
    MessageListCLASS copy(list);
    EXPECT_EQ(copy.GetCount(), 6u);
    EXPECT_EQ(copy.PeekAt(5), list.PeekAt(5));
    (void)copy.DeleteAll();
    kerneltest::DeleteMessages(list);
}

TEST(MessageLists, ReduceCapacityAfterAPass)
{
    struct Case {
        ULONG capacity;
        ULONG count;
        ULONG expected;
    };
    // The cases fix both edges of the rule: the capacity falls to 100 only if it is above 200 and
    // fewer than 100 messages remain. So 300 with 99 shrinks, 300 with 100 does not, and 200 stays
    // even with 10.
    for (const Case c : {Case{300, 99, 100}, Case{300, 100, 300}, Case{200, 10, 200}, Case{201, 0, 100}}) {
        MessageListCLASS list;
        ASSERT_TRUE(list.SetCapacity(c.capacity));
        for (ULONG i = 0; i < c.count; ++i)
            list.AddMessage(new TimerExpiredMessageCLASS(i));
        list.ReduceCapacity();
        EXPECT_EQ(list.GetCapacity(), c.expected) << c.capacity << " " << c.count;
        EXPECT_EQ(list.GetCount(), c.count);
        kerneltest::DeleteMessages(list);
    }
}

// What an array of messages reads as: count, capacity, current index and
// every slot.
struct Reading {
    ULONG                      count;
    ULONG                      capacity;
    ULONG                      current;
    // Holds one entry per slot of the capacity, not of the count, so what lies behind the last
    // message is compared too.
    std::vector<MessageCLASS*> slots;
    bool                       operator==(const Reading&) const = default;
};

Reading Read(const tDynArray<MessageCLASS*>& array)
{
    Reading reading{array.GetCount(), array.GetCapacity(), array.GetCurrIndex(), {}};
    for (ULONG i = 0; i < array.GetCapacity(); ++i)
        reading.slots.push_back(array.PeekAt(i));
    return reading;
}

// Entries leave and arrive near the front of a message list, where its
// storage keeps free slots; it must still read exactly as the plain array
// does. A long run of operations, weighted as message processing uses
// them, is made on both, and they answer and read alike after each step.
TEST(MessageLists, ReadAsThePlainArrayWhileEntriesLeaveTheFront)
{
    // The pool owns the messages, and both arrays may hold the same one several times. Nothing may
    // be deleted through them, which is why the run ends with DeleteAll and not DeleteMessages.
    std::vector<std::unique_ptr<MessageCLASS>> pool;
    for (ULONG i = 0; i < 40; ++i)
        pool.push_back(std::make_unique<TimerExpiredMessageCLASS>(i));
    MessageListCLASS                         list;
    // Built with the same limits as a message list; otherwise the capacities would differ before
    // the first step.
    tDynArray<MessageCLASS*>                 plain(MessageListCLASS::ulRECOMMENDED_MAX, 0, ulDEFAULT_GROW);
    std::array<tDynArray<MessageCLASS*>*, 2> both{&list, &plain};
    // A fixed seed repeats the same sequence in every run, so a reported step number can be
    // reached again.
    std::mt19937                             random(29);
    // Answers 0 for an empty range, which avoids a division by zero when the array has no entries.
    const auto                               below = [&](ULONG n) { return n == 0 ? 0 : ULONG(random() % n); };
    for (int step = 0; step < 6000; ++step) {
        // Phases of filling, then of mostly taking out near the front.
        const bool             filling = (step / 500) % 2 == 0;
        const ULONG            count = plain.GetCount();
        // While filling, op runs from 25 to 99 and 15 of the 75 values delete. While draining it
        // runs from 0 to 59 and 40 of the 60 delete, so the arrays shrink.
        const ULONG            op = filling ? 25 + below(75) : below(60);
        // Deletions stay within the first four entries. Other operations may get an index up to
        // two past the count, so that refusals are compared as well.
        const ULONG            index = op < 40 ? below(count < 4 ? count : 4) : below(count + 3);
        // Drawn from the capacity, so it may name a slot behind the last entry. All random values
        // are drawn before the inner loop, which gives both arrays the same arguments.
        const ULONG            slot1 = below(plain.GetCapacity());
        const ULONG            entry1 = below(count);
        const ULONG            entry2 = below(count);
        const ULONG            capacity = 1 + below(300);
        MessageCLASS*          pItem = pool[below(ULONG(pool.size()))].get();
        // Starts as FALSE for both, so operations that return nothing compare as equal.
        std::array<Boolean, 2> answers{};
        for (int k = 0; k < 2; ++k) {
            tDynArray<MessageCLASS*>& a = *both[k];
            // The limits on op act as weights, and their order matters. With no entries to swap,
            // 88 and 89 fall through to the branch that writes a slot.
            if (op < 40)
                answers[k] = a.DeleteAt(index);  // as delivery takes them out, near the front
            else if (op < 58)
                answers[k] = a.InsertLast(pItem);
            else if (op < 68)
                answers[k] = a.InsertAfterCurr(pItem);
            else if (op < 72)
                answers[k] = a.InsertBeforeCurr(pItem);
            else if (op < 76)
                answers[k] = a.InsertAt(index, pItem);
            else if (op < 78)
                answers[k] = a.InsertAt(index, a.PeekAt(slot1));  // an item from its own slots
            else if (op < 80)
                answers[k] = a.DeleteCurr();
            else if (op < 82)
                answers[k] = a.DeleteCurrToNext();
            else if (op < 86)
                answers[k] = a.GoTo(index);
            else if (op < 88)
                answers[k] = a.GoNext();
            else if (op < 90 && count > 0)
                a.SwapAtPos(entry1, entry2);
            else if (op < 92)
                a.PeekAtRef(slot1) = pItem;
            else if (op < 94)
                answers[k] = a.SetCapacity(capacity);
            else if (op < 95)
                answers[k] = a.DeleteAll();
            else
                answers[k] = a.InsertFirst(pItem);
        }
        // Stops at the first difference, since every later step would differ as a consequence.
        ASSERT_EQ(answers[0], answers[1]) << "step " << step << " operation " << op;
        ASSERT_TRUE(Read(list) == Read(plain)) << "step " << step << " operation " << op;
    }
    (void)list.DeleteAll();
}

TEST(MessageLists, TheFirstGameControlRequestWins)
{
    // Quit carries code 2 and a reset code 0. As the quit is posted first, the reset behind it is
    // dropped, not queued; it takes effect only when posted again after the clear.
    MessageListCLASS::PostQuit(2);
    MessageListCLASS::PostResetGame(FileSpecCLASS("C:\\new.gam"));
    ASSERT_TRUE(MessageListCLASS::IsGameControlPending());
    EXPECT_EQ(MessageListCLASS::GetPendingGameControl()->GetCode(), 2u);
    MessageListCLASS::ClearPendingGameControl();
    EXPECT_FALSE(MessageListCLASS::IsGameControlPending());
    MessageListCLASS::PostResetGame(FileSpecCLASS("C:\\new.gam"));
    ASSERT_NE(MessageListCLASS::GetPendingGameControl(), nullptr);
    EXPECT_EQ(MessageListCLASS::GetPendingGameControl()->GetCode(), 0u);
    MessageListCLASS::ClearPendingGameControl();
}

TEST(MessageLists, ALaterDiscSwapReplacesThePendingOne)
{
    EngineTestContext ctx;
    MessageListCLASS  messages;
    messages.PostObjectMessage(nullptr);
    MessageListCLASS::PostSwapDisc(ctx, 2, 0, messages, 1, 2, 3, 4);
    // Unlike game control, the later request wins: disc 3, flag 1 and the place 5, 6, 7, 8 replace
    // the earlier values completely.
    MessageListCLASS::PostSwapDisc(ctx, 3, 1, messages, 5, 6, 7, 8);
    ASSERT_TRUE(MessageListCLASS::IsDiscSwapPending());
    SwapDiscMessageCLASS* pSwap = MessageListCLASS::GetPendingDiscSwap();
    EXPECT_EQ(pSwap->GetDisc(), 3u);
    EXPECT_EQ(pSwap->GetResetFlag(), 1u);
    QuorID node = 0, location = 0, viewPoint = 0, view = 0;
    pSwap->GetPlace(node, location, viewPoint, view);
    EXPECT_EQ((std::vector<QuorID>{node, location, viewPoint, view}), (std::vector<QuorID>{5, 6, 7, 8}));
    EXPECT_EQ(pSwap->GetMessages().GetCount(), 1u);
    EXPECT_EQ(pSwap->GetMessages().PeekAt(0), messages.PeekAt(0));
    // The request owns the message it carries: both go.
    const std::size_t live = MessageCLASS::LiveCount();
    // Two messages go: the request, which is a message itself, and the one it carries. The local
    // list still holds that pointer, so it is emptied afterwards without deleting.
    MessageListCLASS::ClearPendingDiscSwap();
    EXPECT_FALSE(MessageListCLASS::IsDiscSwapPending());
    EXPECT_EQ(MessageCLASS::LiveCount(), live - 2);
    (void)messages.DeleteAll();
}

// A message of a chosen type that counts the live ones.
class CountedMessage final : public MessageCLASS {
public:
    // The counter is held by reference and has to outlive every message made with it.
    CountedMessage(ULONG ulType, EngineElementCLASS* pTarget, int& live)
        : MessageCLASS(pTarget), m_ulType(ulType), m_live(live)
    {
        ++m_live;
    }
    ~CountedMessage() override { --m_live; }
    ULONG GetType() const override { return m_ulType; }

private:
    ULONG m_ulType;
    int&  m_live;
};

TEST(MessageLists, AReplacedDiscSwapFreesItsMessagesAndItsPlaceObjects)
{
    RecordingHost    host;
    Log&             log = host.log;
    int              live = 0;
    RecordingElement panel(host.ctx, "panel", Kind_InventoryPanel, log);
    // Registering the panel is what sets it apart from node and view, which exist only as targets
    // of activations not yet delivered.
    panel.MakeLive(host.controller);
    // Allocated without an owner here: the pending request takes over the node with the message
    // that would have activated it.
    auto*            node = new RecordingElement(host.ctx, "node", Kind_Node, log);
    auto*            view = new RecordingElement(host.ctx, "view", Kind_View, log);
    MessageListCLASS first;
    (void)first.AddMessage(new CountedMessage(MsgType_Activate, node, live));
    (void)first.AddMessage(new CountedMessage(MsgType_Draw, &panel, live));
    MessageListCLASS::PostSwapDisc(host.ctx, 2, 0, first, 1, 2, 3, 4);
    MessageListCLASS second;
    (void)second.AddMessage(new CountedMessage(MsgType_Activate, view, live));
    // Replacing the first request frees its two messages, so the count goes from 3 to 1, the one
    // left being the activation of the view. The node is released before it is deleted, and the
    // log shows that order.
    MessageListCLASS::PostSwapDisc(host.ctx, 3, 0, second, 5, 6, 7, 8);
    // The first request's messages and the node it would have activated
    // are gone; the live panel stays.
    EXPECT_EQ(live, 1);
    EXPECT_EQ(log, (Log{"node released", "node deleted"}));
    // Clears out the second request's messages before the request itself goes, taking the count to
    // 0.
    MessageListCLASS::GetPendingDiscSwap()->GetMessages().DeleteUndelivered(host.ctx);
    MessageListCLASS::ClearPendingDiscSwap();
    EXPECT_EQ(live, 0);
    host.controller.Remove(&panel, nullptr);
}

// One step of a blocking case: a change, then what is asked and answered.
struct BlockStep {
    // May be empty, for a step that asks a further question about the state the previous one left.
    std::function<void()> change;
    ULONG                 type;
    LONG                  kind;  // the target's kind; -1 for no target
    Boolean               blocked;
};

TEST(MessageBlocking, HoldsCountPerTypeAndKind)
{
    Log               log;
    EngineTestContext ctx;
    RecordingElement  view(ctx, "view", Kind_View, log);
    RecordingElement  icon(ctx, "icon", Kind_IdeaIcon, log);
    // Turns a kind into an element that can be a target; kinds other than the two made above give
    // no target. In the type-level query, -1 is asked as kind 0.
    const auto        blocked = [&](ULONG type, LONG kind) {
        EngineElementCLASS*      pTarget = kind == Kind_View ? &view : kind == Kind_IdeaIcon ? &icon
                                                                                                    : nullptr;
        const MessageType11CLASS show(1, pTarget);
        // Only the type number matters: ask for the type through a message
        // of type 11 or the type-level query.
        return type == MsgType_Draw ? IsMessageBlocked(show) : IsMessageTypeBlocked(type, kind < 0 ? 0 : kind);
    };
    // The steps share one table and build on each other, so their order matters. Two blocks of
    // type 0 need two unblocks: the count goes 1, 2, 1, 0, and a third unblock leaves it at 0. A
    // hold on all kinds also stops a message without a target, while a hold on kind 0 stops that
    // message and lets the view's through. A hold on kind 7 alone does not answer for all kinds.
    const BlockStep steps[] = {
        {[] { BlockMessageType(0, 4); }, 0, Kind_View, TRUE},
        {[] { BlockMessageType(0, 4); }, 0, Kind_View, TRUE},
        {[] { UnblockMessageType(0, 4); }, 0, Kind_View, TRUE},
        {[] { UnblockMessageType(0, 4); }, 0, Kind_View, FALSE},
        {[] { UnblockMessageType(0, 4); }, 0, Kind_View, FALSE},
        {[] { BlockMessageType(0, 4); }, 0, Kind_View, TRUE},  // the extra unblock did not go below 0
        {[] { ClearMessageBlocks(); }, 0, Kind_View, FALSE},
        {[] { BlockMessageType(11, lBLOCK_ALL_KINDS); }, 11, Kind_IdeaIcon, TRUE},
        {[] {}, 11, -1, TRUE},
        {[] { UnblockMessageType(11, lBLOCK_ALL_KINDS); }, 11, Kind_View, FALSE},
        {[] { BlockMessageType(11, 0); }, 11, -1, TRUE},
        {[] {}, 11, Kind_View, FALSE},
        {[] { ClearMessageBlocks(); BlockMessageType(5, 7); }, 5, 7, TRUE},
        {[] {}, 5, lBLOCK_ALL_KINDS, FALSE},
        {[] { BlockMessageType(99, 4); BlockMessageType(3, 77); }, 3, 4, FALSE},  // out of range: nothing
    };
    int i = 0;
    for (const BlockStep& step : steps) {
        step.change();
        EXPECT_EQ(blocked(step.type, step.kind), step.blocked) << "step " << i;
        ++i;
    }
    // The hold on type 5 and kind 7 is still there, so the out-of-range calls of the last step
    // disturbed nothing.
    EXPECT_TRUE(IsMessageTypeBlocked(5, 7));
    EXPECT_FALSE(IsMessageTypeBlocked(99, 7));
    // The blocks are not tied to this test and would hold up messages in later ones.
    ClearMessageBlocks();
}

TEST(MessageBlocking, InputSuppressionCoversEveryInputType)
{
    // Key presses are suppressed on their own first and then again with all input. The single
    // release below frees them as well, so suppression is a switch and not a count like blocking.
    SuppressMessageType(TRUE, MsgType_KeyPress);
    SuppressInputMessages(TRUE);
    for (ULONG type = 0; type < MsgType_Count; ++type) {
        // Input covers types 2 to 10, from the left button press to the drop; timers, ticks and
        // activations keep flowing.
        const Boolean input = (type >= 2 && type <= 10);
        EXPECT_EQ(IsMessageTypeSuppressed(type), input) << type;
    }
    EngineKernelHostCLASS host;
    EXPECT_TRUE(IsMessageSuppressed(LButtonDownMessageCLASS(host, PointCLASS(), nullptr)));
    EXPECT_FALSE(IsMessageSuppressed(MessageType0CLASS(nullptr)));
    SuppressInputMessages(FALSE);
    for (ULONG type = 0; type < MsgType_Count; ++type)
        EXPECT_FALSE(IsMessageTypeSuppressed(type)) << type;
    // A number outside the message types is ignored, and asking about it answers FALSE.
    SuppressMessageType(TRUE, 40);
    EXPECT_FALSE(IsMessageTypeSuppressed(40));
}

}  // namespace
