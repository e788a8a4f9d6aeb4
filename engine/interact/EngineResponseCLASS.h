#pragma once

#include "engine/interact/EngineResponseAssetsCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "lib/containers/tLinkedList.h"

class EnginePlayAssetCLASS;
class SLAssetRefCLASS;

// The clips of one asking of a conversation (kind 9): one play asset per
// clip, in playing order, handed to the engine at once; the movie clips
// then take turns in the letterbox. While it plays it keeps the views from
// being activated, started or drawn, and when its last clip has reported
// its end it tells its owner (type 14) and ends itself. The blocks are
// counted, one per message type for each response, and a response ended
// before its last clip lifts the ones it still holds. The owner is
// borrowed and told only while live. The play assets are the response's
// until its activation posts them; from then on they end through their own
// messages. Main thread only.
class EngineResponseCLASS final : public EngineElementCLASS, public EngineResponseAssetsCLASS {
public:
    // The message types a playing response holds for views: activation,
    // start and draw.
    static constexpr ULONG aulVIEW_BLOCKS[] = {MsgType_Activate, MsgType_Start, MsgType_Draw};
    // Two clips of one file merge when the second starts this soon after
    // the first ends (and not at the same instant).
    static constexpr ULONG ulMERGE_GAP_MS = 5;

    EngineResponseCLASS(EngineContextCLASS& context, EngineElementCLASS* pOwner);
    EngineResponseCLASS(const EngineResponseCLASS&) = delete;
    EngineResponseCLASS& operator=(const EngineResponseCLASS&) = delete;
    // Deletes the play assets never posted and lifts blocks still held.
    ~EngineResponseCLASS() override;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_Response; }
    void    Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // The root's deactivation; blocks still held are lifted.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    void Start(MessageType12CLASS& msg, MessageListCLASS& list) override;
    // Type 15 from one of its play assets: the current clip has ended.
    void OnTick(MessageType15CLASS& msg, MessageListCLASS& list) override { OnAssetDone(msg, list); }
    void DropStoppedAssets(MessageListCLASS& list) override;

    // A new play asset of the clip in the letterbox (not looping,
    // skippable), appended; nothing for no clip.
    void  AddAsset(SLAssetRefCLASS* pAsset);
    ULONG GetPlayAssetCount() const { return m_lsEnginePlayAsset.GetCount(); }
    // The clip at the index, in playing order; null out of range.
    EnginePlayAssetCLASS* GetPlayAsset(ULONG ulIndex) const;
    // TRUE when one of its play assets plays the asset reference.
    Boolean HasAssetId(QuorID idAssetRef) const;
    // Joins each clip with the next clip of the same file that starts 1 to
    // 4 ms after it ends; the joined clip is deleted.
    void        MergeContiguousClips();
    void        OnAssetDone(MessageType15CLASS& msg, MessageListCLASS& list);
    static void PostResponseDone(MessageListCLASS& list, EngineElementCLASS* pOwner);

    EngineElementCLASS* GetOwner() const { return m_pOwner; }
    Boolean             HoldsViewBlocks() const { return m_bHoldsBlocks; }

private:
    // TRUE when the owner given is still live (not another element made
    // later at its address).
    Boolean m_IsOwnerLive() const;
    void    m_SetViewBlocks(Boolean bBlock);

    LONG                               m_lOwnerKind;
    EngineElementCLASS*                m_pOwner;  // borrowed
    ULLONG                             m_ullOwnerSerial;
    tLinkedList<EnginePlayAssetCLASS*> m_lsEnginePlayAsset;
    Boolean                            m_bPosted = FALSE;       // the play assets went to the engine
    Boolean                            m_bHoldsBlocks = FALSE;  // one block per type of aulVIEW_BLOCKS
};
