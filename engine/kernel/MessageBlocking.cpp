/*
 * Keeps two independent filters as file-local state: a table of hold counts by message type and
 * engine kind, and one suppression bit per type. The block and unblock calls all come down to
 * BlockMessageType and UnblockMessageType; the calls that take a message first turn it into its
 * type and its target's kind. Clearing the holds leaves the suppression bits as they are.
 */
#include "engine/kernel/MessageBlocking.h"

#include <array>

#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "lib/containers/BitCLASS.h"

namespace {

using BlockRow = std::array<ULONG, ulENGINE_KINDS>;

// Counts, not flags, so holds nest: two blocks of one type and kind need two unblocks.
std::array<BlockRow, MsgType_Count> g_aBlocks{};
BitCLASS<32>                        g_bitsSuppressed;

Boolean qfIsKind(LONG lKind)
{
    // Guards the column index. lBLOCK_ALL_KINDS fails this test too, so callers handle that value
    // first.
    return lKind >= 0 && lKind < LONG(ulENGINE_KINDS);
}

// The kind a message reads: its target's, or all kinds without one.
LONG qfKindOf(const MessageCLASS& message)
{
    const EngineElementCLASS* pTarget = message.GetTarget();
    return pTarget != nullptr ? pTarget->GetKind() : lBLOCK_ALL_KINDS;
}

}  // namespace

void ClearMessageBlocks()
{
    for (BlockRow& row : g_aBlocks)
        row.fill(0);
}

void BlockMessageType(ULONG ulType, LONG lKind)
{
    if (ulType >= MsgType_Count)
        return;
    if (lKind == lBLOCK_ALL_KINDS) {
        // Row and single holds add up: from a cleared row, one block of all kinds and one of kind
        // 4 leave kind 4 at 2 and the others at 1.
        for (ULONG& ulCount : g_aBlocks[ulType])
            ++ulCount;
    } else if (qfIsKind(lKind)) {
        ++g_aBlocks[ulType][lKind];
    }
}

void UnblockMessageType(ULONG ulType, LONG lKind)
{
    if (ulType >= MsgType_Count)
        return;
    if (lKind == lBLOCK_ALL_KINDS) {
        // Stops at 0, since an unsigned count would wrap and hold the kind. This also takes one
        // hold from a kind blocked on its own.
        for (ULONG& ulCount : g_aBlocks[ulType])
            if (ulCount != 0)
                --ulCount;
    } else if (qfIsKind(lKind) && g_aBlocks[ulType][lKind] != 0) {
        --g_aBlocks[ulType][lKind];
    }
}

void SetMessageTypeBlocked(ULONG ulType, LONG lKind, Boolean bBlock)
{
    if (bBlock)
        BlockMessageType(ulType, lKind);
    else
        UnblockMessageType(ulType, lKind);
}

void SetMessageTypeBlockedAllKinds(ULONG ulType, Boolean bBlock)
{
    SetMessageTypeBlocked(ulType, lBLOCK_ALL_KINDS, bBlock);
}

void BlockMessage(const MessageCLASS& message)
{
    BlockMessageType(message.GetType(), qfKindOf(message));
}

Boolean IsMessageTypeBlocked(ULONG ulType, LONG lKind)
{
    if (ulType >= MsgType_Count)
        return FALSE;
    if (lKind == lBLOCK_ALL_KINDS)
        lKind = 0;
    return qfIsKind(lKind) && g_aBlocks[ulType][lKind] != 0;
}

Boolean IsMessageBlocked(const MessageCLASS& message)
{
    return IsMessageTypeBlocked(message.GetType(), qfKindOf(message));
}

Boolean IsMessageSuppressed(const MessageCLASS& message)
{
    return IsMessageTypeSuppressed(message.GetType());
}

Boolean IsMessageTypeSuppressed(ULONG ulType)
{
    return ulType < 32 && g_bitsSuppressed.IsSet(ulType);
}

void SuppressMessageType(Boolean bSuppress, ULONG ulType)
{
    if (ulType >= 32)
        return;
    if (bSuppress)
        g_bitsSuppressed.Set(ulType);
    else
        g_bitsSuppressed.Clear(ulType);
}

void SuppressMessageTypeOf(const MessageCLASS& message, Boolean bSuppress)
{
    SuppressMessageType(bSuppress, message.GetType());
}

void SuppressInputMessages(Boolean bSuppress)
{
    // Suppression has no count: one call with FALSE lifts it, even for a type suppressed
    // separately before.
    for (const ULONG ulType : {MsgType_LButtonDown, MsgType_LButtonUp, MsgType_RButtonDown, MsgType_MouseMove,
                               MsgType_Roll, MsgType_MouseDrag, MsgType_Drop, MsgType_KeyPress, MsgType_KeyMessage})
        SuppressMessageType(bSuppress, ulType);
}
