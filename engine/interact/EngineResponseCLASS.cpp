/*
 * Plays the clips of one conversation response and reports when they are through. Clips are
 * gathered with AddAsset, joined and posted by Activate, and started together by Start; the list's
 * current position then marks the clip whose end is awaited. Each type 15 message removes that
 * clip and moves on, and when none is left the view blocks are lifted, a live owner is told and
 * the response posts its own end. Whether the clips were posted decides who deletes them, and one
 * flag keeps the blocking and unblocking of views in balance.
 */
#include "engine/interact/EngineResponseCLASS.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageBlocking.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/display/MediaCLASS.h"

namespace {

// The file and the times of a clip's asset; FALSE without an asset.
struct ClipSpan {
    StrCLASS scPath;
    ULONG    ulStart = 0;
    ULONG    ulEnd = 0;
};

Boolean ReadSpan(const EnginePlayAssetCLASS* pPlayAsset, ClipSpan& span)
{
    const SLAssetRefCLASS* pAsset = pPlayAsset != nullptr ? pPlayAsset->GetAsset() : nullptr;
    if (pAsset == nullptr)
        return FALSE;
    MilliSecCLASS msStart(0);
    MilliSecCLASS msEnd(0);
    pAsset->GetFileName(span.scPath, &msStart, &msEnd);
    span.ulStart = msStart.Get();
    span.ulEnd = msEnd.Get();
    return TRUE;
}

}  // namespace

// The owner's kind and serial are copied now because the pointer may be stale by the time
// m_IsOwnerLive needs them.
EngineResponseCLASS::EngineResponseCLASS(EngineContextCLASS& context, EngineElementCLASS* pOwner)
    : EngineElementCLASS(context),
      m_lOwnerKind(pOwner != nullptr ? pOwner->GetKind() : lKIND_NONE),
      m_pOwner(pOwner),
      m_ullOwnerSerial(pOwner != nullptr ? pOwner->GetSerial() : 0)
{
}

EngineResponseCLASS::~EngineResponseCLASS()
{
    // Does nothing when Deactivate or the last clip's end has already lifted the blocks.
    m_SetViewBlocks(FALSE);
    while (!m_lsEnginePlayAsset.IsEmpty()) {
        m_lsEnginePlayAsset.GoLast();
        EnginePlayAssetCLASS* pPlayAsset = m_lsEnginePlayAsset.GetCurr();
        (void)m_lsEnginePlayAsset.DeleteLast();
        // Play assets that went to the engine end through their own messages.
        if (!m_bPosted)
            delete pPlayAsset;
    }
}

void EngineResponseCLASS::m_SetViewBlocks(Boolean bBlock)
{
    // Blocks are counted, so a repeated call must change nothing: a second unblock would take away
    // a block that another response still holds.
    if ((bBlock != FALSE) == (m_bHoldsBlocks != FALSE))
        return;
    for (const ULONG ulType : aulVIEW_BLOCKS) {
        if (bBlock)
            BlockMessageType(ulType, Kind_View);
        else
            UnblockMessageType(ulType, Kind_View);
    }
    m_bHoldsBlocks = bBlock ? TRUE : FALSE;
}

// Finds the owner by walking the live elements of its kind. The serial is read from the listed
// element, never through m_pOwner, which may point to a deleted one.
Boolean EngineResponseCLASS::m_IsOwnerLive() const
{
    EngineControllerCLASS* pController = Context().Controller();
    if (m_lOwnerKind == lKIND_NONE || m_pOwner == nullptr || pController == nullptr)
        return FALSE;
    Boolean bLive = FALSE;
    qfEach(pController->GetList(m_lOwnerKind), [&](EngineElementCLASS* pElement) {
        bLive = pElement == m_pOwner && pElement->GetSerial() == m_ullOwnerSerial;
        return bLive;
    });
    return bLive;
}

void EngineResponseCLASS::AddAsset(SLAssetRefCLASS* pAsset)
{
    if (pAsset == nullptr)
        return;
    (void)m_lsEnginePlayAsset.InsertLast(new EnginePlayAssetCLASS(Context(), this, pAsset, FALSE, TRUE, nullptr));
}

EnginePlayAssetCLASS* EngineResponseCLASS::GetPlayAsset(ULONG ulIndex) const
{
    return ulIndex < m_lsEnginePlayAsset.GetCount() ? m_lsEnginePlayAsset.PeekAt(ulIndex) : nullptr;
}

// Looks only at clips still in the list, so a clip that was merged away or has ended no longer
// answers to its id.
Boolean EngineResponseCLASS::HasAssetId(QuorID idAssetRef) const
{
    for (SeqPos pos = m_lsEnginePlayAsset.GetFirstPos(); pos != m_lsEnginePlayAsset.NullPos();
         pos = m_lsEnginePlayAsset.GetNextPos(pos)) {
        const EnginePlayAssetCLASS* pPlayAsset = m_lsEnginePlayAsset.GetAtPos(pos);
        if (pPlayAsset->GetAsset() != nullptr && pPlayAsset->GetAsset()->getID() == idAssetRef)
            return TRUE;
    }
    return FALSE;
}

// Must run while the response still owns its clips, since a joined clip is deleted directly. A
// first clip ending at 2000 takes in one of the same file that runs from 2003 to 3000 and then
// ends at 3000; a start at 2000 or at 2005 leaves both as they are.
void EngineResponseCLASS::MergeContiguousClips()
{
    tLinkedList<EnginePlayAssetCLASS*>& clips = m_lsEnginePlayAsset;
    for (SeqPos pos = clips.GetFirstPos(); pos != clips.NullPos(); pos = clips.GetNextPos(pos)) {
        EnginePlayAssetCLASS* pFirst = clips.GetAtPos(pos);
        ClipSpan              first;
        if (!ReadSpan(pFirst, first))
            continue;
        // The clips after it are compared with its end as its asset gives
        // it, so a run of short joins goes in pairs.
        SeqPos posNext = clips.GetNextPos(pos);
        // The end compared stays that of the first clip's asset. With clips 0-1000, 1002-2000,
        // 2003-3000 and 3002-4000, the first takes the second, the third is 1003 away and stops
        // the loop, and the third then takes the fourth.
        while (posNext != clips.NullPos()) {
            EnginePlayAssetCLASS* pNext = clips.GetAtPos(posNext);
            ClipSpan              next;
            // A clip without an asset is stepped over, so it does not keep the clips on either
            // side of it from joining.
            if (!ReadSpan(pNext, next)) {
                posNext = clips.GetNextPos(posNext);
                continue;
            }
            // The start is tested against the end before the subtraction, which would otherwise
            // wrap round in unsigned arithmetic for a clip that starts earlier.
            if (!(next.scPath == first.scPath) || next.ulStart <= first.ulEnd ||
                next.ulStart - first.ulEnd >= ulMERGE_GAP_MS)
                break;
            pFirst->SetEnd(next.ulEnd);
            // Deleting answers the position after the removed clip, so the loop goes on without
            // stepping.
            posNext = clips.DeleteAtPos(posNext);
            delete pNext;
        }
    }
}

void EngineResponseCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    // Joined before the posting below, after which the clips are no longer the response's to
    // delete.
    MergeContiguousClips();
    EngineElementCLASS::Activate(msg, list);
    for (SeqPos pos = m_lsEnginePlayAsset.GetFirstPos(); pos != m_lsEnginePlayAsset.NullPos();
         pos = m_lsEnginePlayAsset.GetNextPos(pos))
        list.PostObjectMessage(m_lsEnginePlayAsset.GetAtPos(pos));
    // From here the destructor only empties the list and leaves the clips alone.
    m_bPosted = TRUE;
    m_lsEnginePlayAsset.GoFirst();
    m_SetViewBlocks(TRUE);
}

void EngineResponseCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Deactivate(msg, list);
    m_SetViewBlocks(FALSE);
}

void EngineResponseCLASS::Start(MessageType12CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Start(msg, list);
    for (SeqPos pos = m_lsEnginePlayAsset.GetFirstPos(); pos != m_lsEnginePlayAsset.NullPos();
         pos = m_lsEnginePlayAsset.GetNextPos(pos))
        list.PostType12Message(m_lsEnginePlayAsset.GetAtPos(pos));
    // A response is expected to have at least one clip when it starts, as its end is reached
    // through a clip's type 15 message.
    Check(!m_lsEnginePlayAsset.IsEmpty(), "!m_lsEnginePlayAsset.IsEmpty()");
    m_lsEnginePlayAsset.GoFirst();
}

// Takes the current clip as the one that ended; the message is not looked at. Its medium is made
// inactive, its stop is posted and it leaves the list.
void EngineResponseCLASS::OnAssetDone(MessageType15CLASS& /*msg*/, MessageListCLASS& list)
{
    if (m_lsEnginePlayAsset.HaveCurr()) {
        EnginePlayAssetCLASS* pDone = m_lsEnginePlayAsset.GetCurr();
        EngineAssetRefCLASS*  pRef = pDone->GetEngineAssetRef();
        if (pRef != nullptr && pRef->GetMedia() != nullptr)
            pRef->GetMedia()->SetActive(FALSE);
        list.PostType13Message(pDone);
        // The position after the deleted clip becomes current. After the last clip there is none,
        // and the code below ends the response.
        m_lsEnginePlayAsset.SetCurrPos(m_lsEnginePlayAsset.DeleteAtPos(m_lsEnginePlayAsset.GetCurrPos()));
    }
    if (m_lsEnginePlayAsset.HaveCurr())
        return;
    // Must come before the draw test below, which this response's own block would otherwise make
    // fail.
    m_SetViewBlocks(FALSE);
    if (m_IsOwnerLive())
        PostResponseDone(list, m_pOwner);
    EngineControllerCLASS* pController = Context().Controller();
    // The views resume only when no other holder still blocks their drawing and no movie clip is
    // waiting to play.
    if (pController != nullptr && !IsMessageTypeBlocked(MsgType_Draw, Kind_View) &&
        !EnginePlayAssetCLASS::IsMoviePlayAssetPending(*pController))
        EnginePlayAssetCLASS::SuspendViewObjects(*pController, FALSE, list);
    // Leads to Deactivate, where lifting the blocks again has no effect.
    list.PostType1Message(this);
}

// Dropped clips leave the list without a type 15 step. If the current one goes, the next becomes
// current; if none follows, the next type 15 message finishes the response.
void EngineResponseCLASS::DropStoppedAssets(MessageListCLASS& list)
{
    SeqPos pos = m_lsEnginePlayAsset.GetFirstPos();
    while (pos != m_lsEnginePlayAsset.NullPos()) {
        EnginePlayAssetCLASS* pPlayAsset = m_lsEnginePlayAsset.GetAtPos(pos);
        if (pPlayAsset->IsActive() && !pPlayAsset->IsShown()) {
            list.PostType13Message(pPlayAsset);
            // Compared before the deletion, while the position still belongs to the list.
            const Boolean bCurrent = pos == m_lsEnginePlayAsset.GetCurrPos();
            pos = m_lsEnginePlayAsset.DeleteAtPos(pos);
            if (bCurrent)
                m_lsEnginePlayAsset.SetCurrPos(pos);
        } else {
            pos = m_lsEnginePlayAsset.GetNextPos(pos);
        }
    }
}

void EngineResponseCLASS::PostResponseDone(MessageListCLASS& list, EngineElementCLASS* pOwner)
{
    if (pOwner != nullptr)
        list.PostType14Message(pOwner);
}
