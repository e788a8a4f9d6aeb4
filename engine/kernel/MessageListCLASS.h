#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/kernel/MessageCLASS.h"
#include "lib/containers/tDynArray.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class EngineContextCLASS;
class EngineKernelHostCLASS;
class GameControlMessageCLASS;
class SwapDiscMessageCLASS;

// A list of waiting engine messages: an array of message pointers with a
// current entry. It never owns its messages: whoever takes one out deletes
// it, and emptying the list deletes none (a list that owns what it holds is
// an OwningMessageListCLASS, below). A message posted while one is
// current goes right after it (and becomes current), so what a handler
// posts is delivered before the messages that were already waiting; with
// no current entry it is appended. Beside the lists live the two pending
// requests, one game control (quit or reset; the first request wins) and
// one disc swap, each owned here until cleared. Main thread only.
//
// Message processing takes entries out near the front, one after another.
// So that a removal does not move the whole list, the storage keeps the
// slots freed at its front: taking out an entry moves the entries on its
// shorter side, and a post near the front moves the entries before it into
// a free front slot. Indices, the count, the capacity and its growth are
// those of the plain array; the free slots go back to the end when an
// index or a growth needs them.
class MessageListCLASS : public tDynArray<MessageCLASS*> {
public:
    // The capacity a list starts with and shrinks back to.
    static constexpr ULONG ulRECOMMENDED_MAX = 100;
    // A list whose capacity grew past this shrinks after a pass that left
    // it holding fewer than ulRECOMMENDED_MAX messages.
    static constexpr ULONG ulSHRINK_ABOVE = 200;

    MessageListCLASS() : tDynArray<MessageCLASS*>(ulRECOMMENDED_MAX, 0, ulDEFAULT_GROW) {}
    // Starts from capacity 1 and appends every message of the other.
    MessageListCLASS(const MessageListCLASS& other);
    // Empties the list, then appends every message of the other.
    MessageListCLASS& operator=(const MessageListCLASS& other);
    ~MessageListCLASS() override;

    Boolean Test() override { return TRUE; }

    // The plain array's operations over the storage with free front slots.
    ULONG                GetCapacity() const override;
    Boolean              SetCapacity(ULONG ulCapacity) override;
    Boolean              InsertAt(ULONG ulIndex, MessageCLASS* const& pMessage) override;
    Boolean              DeleteAt(ULONG ulIndex) override;
    MessageCLASS* const& PeekAt(ULONG ulIndex) const override;
    MessageCLASS*&       PeekAtRef(ULONG ulIndex) override;
    void                 SwapAtPos(SeqPos pos1, SeqPos pos2) override;

    // Places the message by the posting rule. A list that cannot grow
    // deletes the message and reports it; answers whether it was placed.
    Boolean AddMessage(MessageCLASS* pMessage);

    void PostObjectMessage(EngineElementCLASS* pTarget);
    void PostType1Message(EngineElementCLASS* pTarget);
    // The mouse and roll messages are handed the kernel host their points
    // and drag state come from.
    void AddNewLButtonDown(EngineKernelHostCLASS& host, const PointCLASS& ptWindow, EngineElementCLASS* pTarget);
    void AddNewRButtonDown(EngineKernelHostCLASS& host, const PointCLASS& ptWindow, EngineElementCLASS* pTarget);
    void AddNewLButtonUp(EngineKernelHostCLASS& host, const PointCLASS& ptWindow, EngineElementCLASS* pTarget);
    void AddNewMouseMove(EngineKernelHostCLASS& host, const PointCLASS& ptPrevWindow, const PointCLASS& ptWindow,
                         EngineElementCLASS* pTarget);
    void AddNewKeyPress(ULONG ulKey);
    void AddNewMessageType7(ULONG ulWord1);
    void AddNewMessage(EngineKernelHostCLASS& host, EngineElementCLASS* pTarget, const PointCLASS& ptPrev,
                       const PointCLASS& pt, Boolean bInto);
    void AddNewMouseDrag(EngineKernelHostCLASS& host, const PointCLASS& ptPrevWindow, const PointCLASS& ptWindow);
    void AddNewDrop(EngineElementCLASS* pDropped, EngineElementCLASS* pTarget, const PointCLASS& pt);
    void PostType11Message(ULONG ulShow, EngineElementCLASS* pTarget);
    void PostType12Message(EngineElementCLASS* pTarget);
    void PostType13Message(EngineElementCLASS* pTarget);
    void PostType14Message(EngineElementCLASS* pTarget);
    void PostType15Message(EngineElementCLASS* pTarget);
    void PostType16Message(ULONG ulSuspend, EngineElementCLASS* pTarget);
    void PostType17Message(ULONG ulValue, const PointCLASS& pt, EngineElementCLASS* pTarget);
    void PostType21Message(ULONG ulRestore);
    void AddNewMessageType22(ULONG ulWord, EngineElementCLASS* pTarget, BlendFxCLASS* pEffect);
    void AddNewMessageType23(ULONG ulWord1, EngineElementCLASS* pTarget, ULONG ulWord2);

    // After a processing pass: a list whose capacity grew above 200 and
    // that holds fewer than 100 messages goes back to capacity 100.
    void ReduceCapacity();

    // Deletes the messages the list holds and empties it: the one place a
    // list's messages are deleted.
    void DeleteMessages();

    // Deletes the messages the list holds, undelivered, and empties it. An
    // element that an activation or start among them would have registered
    // is still its creator's, and so the list's: unless the context's
    // controller holds it already, or a message of pKeep is addressed to
    // it, it is released once. Targets are checked in the context's live
    // table first: a deleted one is never read.
    void DeleteUndelivered(EngineContextCLASS& context, const MessageListCLASS* pKeep = nullptr);

    // Marks discarded every waiting message whose target lives and that pick
    // chooses (it sees the message and its live target). A new element
    // whose every waiting activation and start here is discarded so would
    // never be registered: it is released, as DeleteUndelivered would.
    void DiscardWhere(EngineContextCLASS& context, const std::function<bool(const MessageCLASS&, EngineElementCLASS&)>& pick);

    // The pending game control: a quit with its code or a reset with the
    // new-game file, made only when none is pending.
    static void                     PostQuit(ULONG ulCode);
    static void                     PostResetGame(const FileSpecCLASS& fsNewGame);
    static Boolean                  IsGameControlPending();
    static GameControlMessageCLASS* GetPendingGameControl();
    static void                     ClearPendingGameControl();

    // The pending disc swap: a copy of the messages to deliver at the place
    // once the disc is in; a new request replaces a pending one, whose
    // messages (but for those the new one carries on) go with it,
    // undelivered against the context.
    static void                  PostSwapDisc(EngineContextCLASS& context, ULONG ulDisc, ULONG ulReset,
                                              const MessageListCLASS& messages, QuorID idNode, QuorID idLocation,
                                              QuorID idViewPoint, QuorID idView);
    static Boolean               IsDiscSwapPending();
    static SwapDiscMessageCLASS* GetPendingDiscSwap();
    static void                  ClearPendingDiscSwap();

private:
    using ArrayCLASS = tDynArray<MessageCLASS*>;
    using NewTargets = std::vector<std::pair<EngineElementCLASS*, ULLONG>>;

    // The live targets, each once with its serial, of the waiting
    // activations and starts that the context's controller does not hold
    // yet: the new elements the list owns.
    NewTargets m_NewTargets(const EngineContextCLASS& context) const;
    // Releases each of the elements that still lives: one release may
    // delete another.
    static void m_Release(const EngineContextCLASS& context, const NewTargets& targets);

    // The slots the entries may use: the storage after the free front slots.
    ULONG m_ViewCapacity() const { return ArrayCLASS::GetCapacity(); }
    // Moves the entries to the start of the storage, so that every slot
    // lies at or after the first entry again.
    void m_Compact();
    // Makes the slot of the index reachable: past the free front slots'
    // share of the storage the entries move to its start first.
    void m_Reach(ULONG ulIndex);

    ULONG m_ulHead = 0;  // free slots before the first entry
};

// Runs post, which posts to the list the messages of a place still to be
// handed over. When post raises an error the place is never reached: the
// messages it posted are deleted undelivered, with the new elements they
// would have activated, and the error goes on.
template <class Post>
void qfPostPlaceOrDrop(MessageListCLASS& list, EngineContextCLASS& context, Post&& post)
{
    try {
        post();
    } catch (...) {
        list.DeleteUndelivered(context);
        throw;
    }
}

// A message list that owns the messages it holds: those still in it when it
// goes are deleted with it. A message leaves it by being taken out (DeleteAt,
// DeleteAll, or a taker such as AppendMessages that empties the list). Made
// from a plain list it holds, and so owns, that list's messages, which the
// plain list gives up. Never copied: two owners would delete the same
// messages.
class OwningMessageListCLASS final : public MessageListCLASS {
public:
    OwningMessageListCLASS() = default;
    explicit OwningMessageListCLASS(const MessageListCLASS& messages) : MessageListCLASS(messages) {}
    OwningMessageListCLASS(const OwningMessageListCLASS&) = delete;
    OwningMessageListCLASS& operator=(const OwningMessageListCLASS&) = delete;
    ~OwningMessageListCLASS() override { DeleteMessages(); }
};

// Type 19: a request to swap the game disc before going to a place; held as
// the pending disc swap, never in a list. It owns its list of the messages:
// whoever acts on the request passes them on or deletes them undelivered (so
// that the elements they carry go too), a request that a later one replaces
// takes them with it, and those left when it goes are deleted with it.
class SwapDiscMessageCLASS final : public MessageCLASS {
public:
    SwapDiscMessageCLASS(ULONG ulDisc, ULONG ulReset, const MessageListCLASS& messages, QuorID idNode,
                         QuorID idLocation, QuorID idViewPoint, QuorID idView)
        : MessageCLASS(nullptr),
          m_ulDisc(ulDisc),
          m_messages(messages),
          m_ulReset(ulReset),
          m_idNode(idNode),
          m_idLocation(idLocation),
          m_idViewPoint(idViewPoint),
          m_idView(idView)
    {
    }
    ULONG GetType() const override { return MsgType_SwapDisc; }

    ULONG             GetDisc() const { return m_ulDisc; }
    MessageListCLASS& GetMessages() { return m_messages; }
    void              GetMessages(MessageListCLASS& messages) const { messages = m_messages; }
    ULONG             GetResetFlag() const { return m_ulReset; }
    void              GetPlace(QuorID& idNode, QuorID& idLocation, QuorID& idViewPoint, QuorID& idView) const
    {
        idNode = m_idNode;
        idLocation = m_idLocation;
        idViewPoint = m_idViewPoint;
        idView = m_idView;
    }

private:
    ULONG                  m_ulDisc;
    OwningMessageListCLASS m_messages;
    ULONG                  m_ulReset;
    QuorID                 m_idNode;
    QuorID                 m_idLocation;
    QuorID                 m_idViewPoint;
    QuorID                 m_idView;
};
