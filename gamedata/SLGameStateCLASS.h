#pragma once

#include <array>

#include "gamedata/GameDataClassIDs.h"
#include "lib/containers/IconStateRecord.h"
#include "lib/containers/PlayAssetRecord.h"
#include "lib/containers/TimerRecord.h"
#include "lib/containers/tOrderedSeq.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/persist/BlobCLASS.h"

class SLConversationHistoryCLASS;
class SLGameDataCLASS;
class SLLocationCLASS;
class SLNodeCLASS;
class SLPDANotesCLASS;
class SLViewCLASS;
class SLViewPointCLASS;
template <LONG kClassID>
class tSLEmailListCLASS;

// What a saved game remembers beyond its variables and enable records (class
// 87, one per dynamic database): the place, the game's list objects, the
// disc, photos taken, the hint list, display settings and what was playing,
// timing and showing. The engine fills it before a save and reads it back on
// restore; nothing here interprets the values. Single-threaded.
//
// Record after the base part, big-endian, tags 101-133 in order:
//   101-109 4 each: node, location, view point, view, conversation history,
//           PDA notes, e-mail, read e-mail, pending e-mail ids
//   110 4 disc (1..7)        111 4 photo count    112 4 hint action list id
//   113 4 hint trigger id    114 4 hint glow      115 4 head-credits position
//   116-120 blobs: playing assets (9-byte records), inventory (4-byte ids),
//           evidence (5-byte records), evidence kit (4-byte ids), timers
//           (9-byte records); little-endian, packed, trailing bytes ignored
//   121-127 1 each: flashlight 1-3, tint on, tint red, green, blue
//   128 4 view movie id   129 1 view movie flag   130 4 view movie time
//   131 4 conversation char view id   132 4 interface layout id
//   133 2 restore mode
class SLGameStateCLASS final : public CQuorPersist {
public:
    static constexpr ULONG ulMAX_DISC = 7;
    static constexpr ULONG ulDISPLAY_STATE_SIZE = 7;
    using DisplayState = std::array<BYTE, ulDISPLAY_STATE_SIZE>;

    SLGameStateCLASS();

    // Null when no memory can be had within the budget.
    static SLGameStateCLASS* Create();

    Boolean Test() override;
    LONG    getClassID() const override { return kSLGameStateClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;

    // Object ids; each setter marks the state changed.
    QuorID GetNodeDbId() const { return m_aidObjects[Object_Node]; }
    void   SetNodeDbId(QuorID id) { m_SetObjectId(Object_Node, id); }
    QuorID GetLocationDbId() const { return m_aidObjects[Object_Location]; }
    void   SetLocationDbId(QuorID id) { m_SetObjectId(Object_Location, id); }
    QuorID GetViewPointDbId() const { return m_aidObjects[Object_ViewPoint]; }
    void   SetViewPointDbId(QuorID id) { m_SetObjectId(Object_ViewPoint, id); }
    QuorID GetViewDbId() const { return m_aidObjects[Object_View]; }
    void   SetViewDbId(QuorID id) { m_SetObjectId(Object_View, id); }
    QuorID GetConversationHistoryDbId() const { return m_aidObjects[Object_History]; }
    void   SetConversationHistoryDbId(QuorID id) { m_SetObjectId(Object_History, id); }
    QuorID GetPDANotesDbId() const { return m_aidObjects[Object_PDANotes]; }
    void   SetPDANotesDbId(QuorID id) { m_SetObjectId(Object_PDANotes, id); }
    QuorID GetEmailDbId() const { return m_aidObjects[Object_Email]; }
    void   SetEmailDbId(QuorID id) { m_SetObjectId(Object_Email, id); }
    QuorID GetEmailReadDbId() const { return m_aidObjects[Object_EmailRead]; }
    void   SetEmailReadDbId(QuorID id) { m_SetObjectId(Object_EmailRead, id); }
    QuorID GetEmailPendingDbId() const { return m_aidObjects[Object_EmailPending]; }
    void   SetEmailPendingDbId(QuorID id) { m_SetObjectId(Object_EmailPending, id); }

    // The objects themselves with one reference, through the container
    // given or the current one; null for id 0 or an id naming nothing of
    // the class.
    SLNodeCLASS*                             GetNode(SLGameDataCLASS* pgd = nullptr) const;
    SLLocationCLASS*                         GetLocation(SLGameDataCLASS* pgd = nullptr) const;
    SLViewPointCLASS*                        GetViewPoint(SLGameDataCLASS* pgd = nullptr) const;
    SLViewCLASS*                             GetView(SLGameDataCLASS* pgd = nullptr) const;
    SLConversationHistoryCLASS*              GetConversationHistory(SLGameDataCLASS* pgd = nullptr) const;
    SLPDANotesCLASS*                         GetPDANotes(SLGameDataCLASS* pgd = nullptr) const;
    tSLEmailListCLASS<kSLEmailClass>*        GetEmail(SLGameDataCLASS* pgd = nullptr) const;
    tSLEmailListCLASS<kSLEmailReadClass>*    GetEmailRead(SLGameDataCLASS* pgd = nullptr) const;
    tSLEmailListCLASS<kSLEmailPendingClass>* GetEmailPending(SLGameDataCLASS* pgd = nullptr) const;

    ULONG GetDisc() const { return m_ulDisc; }
    // Only discs 1 to 7; any other value leaves the field.
    void  SetDisc(ULONG ulDisc);
    ULONG GetPhotoCount() const { return m_ulPhotoCount; }
    void  SetPhotoCount(ULONG ulCount);
    ULONG GetHeadCreditsPos() const { return m_ulHeadCreditsPos; }
    void  SetHeadCreditsPos(ULONG ulPos);
    // The setters below store only: the engine sets them in the same pass as
    // the place ids and lists, which mark the state changed.
    QuorID              GetHintActionListDbId() const { return m_idHintActionList; }
    void                SetHintActionListDbId(QuorID id) { m_idHintActionList = id; }
    QuorID              GetHintTriggerDbId() const { return m_idHintTrigger; }
    void                SetHintTriggerDbId(QuorID id) { m_idHintTrigger = id; }
    LONG                GetHintGlow() const { return m_lHintGlow; }
    void                SetHintGlow(LONG lGlow) { m_lHintGlow = lGlow; }
    QuorID              GetConvCharViewDbId() const { return m_idConvCharView; }
    void                SetConvCharViewDbId(QuorID id) { m_idConvCharView = id; }
    QuorID              GetIFaceLayoutDbId() const { return m_idIFaceLayout; }
    void                SetIFaceLayoutDbId(QuorID id) { m_idIFaceLayout = id; }
    SHORT               GetRestoreMode() const { return m_sRestoreMode; }
    void                SetRestoreMode(SHORT sMode) { m_sRestoreMode = sMode; }
    DisplayState&       GetDisplayState() { return m_displayState; }
    const DisplayState& GetDisplayState() const { return m_displayState; }
    void                SetDisplayState(const DisplayState& state) { m_displayState = state; }
    // The view's movie: asset-reference id, time in ms and flag.
    const PlayAssetRecord& GetViewMovie() const { return m_viewMovie; }
    void                   SetViewMovie(const PlayAssetRecord& movie) { m_viewMovie = movie; }

    // The five lists. A getter appends every whole record in stored order
    // (the sequence is not emptied first); a setter replaces the list's bytes
    // with the sequence's items and marks the state changed.
    void GetPlayAssets(tOrderedSeq<PlayAssetRecord>& seq);
    void SetPlayAssets(const tOrderedSeq<PlayAssetRecord>& seq);
    void GetInventory(tOrderedSeq<LONG>& seq);
    void SetInventory(const tOrderedSeq<LONG>& seq);
    void GetEvidence(tOrderedSeq<IconStateRecord>& seq);
    void SetEvidence(const tOrderedSeq<IconStateRecord>& seq);
    void GetEvidenceKit(tOrderedSeq<LONG>& seq);
    void SetEvidenceKit(const tOrderedSeq<LONG>& seq);
    void GetTimers(tOrderedSeq<TimerRecord>& seq);
    void SetTimers(const tOrderedSeq<TimerRecord>& seq);

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    enum ObjectField : ULONG {
        Object_Node,
        Object_Location,
        Object_ViewPoint,
        Object_View,
        Object_History,
        Object_PDANotes,
        Object_Email,
        Object_EmailRead,
        Object_EmailPending,
        Object_Count,
    };
    enum ListField : ULONG {
        List_PlayAssets,
        List_Inventory,
        List_Evidence,
        List_EvidenceKit,
        List_Timers,
        List_Count,
    };

    void m_SetObjectId(ULONG ulField, QuorID id);
    template <class R>
    void m_GetList(ULONG ulList, tOrderedSeq<R>& seq);
    template <class R>
    void m_SetList(ULONG ulList, const tOrderedSeq<R>& seq);

    std::array<QuorID, Object_Count> m_aidObjects{};
    ULONG                            m_ulDisc = 1;
    ULONG                            m_ulPhotoCount = 0;
    QuorID                           m_idHintActionList = 0;
    QuorID                           m_idHintTrigger = 0;
    LONG                             m_lHintGlow = 0;
    ULONG                            m_ulHeadCreditsPos = 0xFFFFFFFFu;
    BlobCLASS                        m_aLists[List_Count];
    DisplayState                     m_displayState{};
    PlayAssetRecord                  m_viewMovie;
    QuorID                           m_idConvCharView = 0;
    QuorID                           m_idIFaceLayout = 0;
    SHORT                            m_sRestoreMode = 1;
};
