/*
 * Holds the state of a running game and moves it to and from the object database: the current
 * place, the ids of the list objects, counters, display bytes and five record lists. One walk over
 * the fields names each with its tag, and measuring, committing, reading, writing and the handling
 * of file space go through it. The lists are kept as blobs of fixed-size records, which the
 * getters unpack into a sequence and the setters pack again. Other objects are kept by id and
 * looked up at each call.
 */
#include "gamedata/SLGameStateCLASS.h"

#include <span>

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLConversationHistoryCLASS.h"
#include "gamedata/SLEmailCLASS.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLPDANotesCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/containers/tLinkedList.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {

// The tags are part of the stored format and run from 101 to 133 without a gap. The nine object
// ids take 101 to 109, the five lists 116 to 120 and the seven display bytes 121 to 127, so one
// more entry in any of these groups would run into the next tag.
constexpr ULONG kGameStateTagFirstObject = 101;
constexpr ULONG kGameStateTagDisc = 110;
constexpr ULONG kGameStateTagPhotoCount = 111;
constexpr ULONG kGameStateTagHintActionList = 112;
constexpr ULONG kGameStateTagHintTrigger = 113;
constexpr ULONG kGameStateTagHintGlow = 114;
constexpr ULONG kGameStateTagHeadCredits = 115;
constexpr ULONG kGameStateTagFirstList = 116;
constexpr ULONG kGameStateTagFirstDisplay = 121;
constexpr ULONG kGameStateTagViewMovieId = 128;
constexpr ULONG kGameStateTagViewMovieFlag = 129;
constexpr ULONG kGameStateTagViewMovieTime = 130;
constexpr ULONG kGameStateTagConvCharView = 131;
constexpr ULONG kGameStateTagIFaceLayout = 132;
constexpr ULONG kGameStateTagRestoreMode = 133;
// Bytes of the fixed fields (all but the five list blobs).
constexpr ULONG kFixedLength = 86;

// The stored form of one list record: size and little-endian packing.
template <class R>
struct RecordForm {
    static constexpr ULONG kSize = R::ulSTORED_SIZE;
    static void            Store(const R& record, BYTE* pBytes)
    {
        record.Store(std::span<BYTE, R::ulSTORED_SIZE>(pBytes, R::ulSTORED_SIZE));
    }
    // The caller must make sure that kSize bytes can be read from pBytes; m_GetList does so by
    // counting whole records.
    static R Load(const BYTE* pBytes)
    {
        R record;
        (void)record.Load(std::span<const BYTE>(pBytes, kSize));
        return record;
    }
};

// Plain 4-byte ids (inventory, evidence kit).
template <>
struct RecordForm<LONG> {
    static constexpr ULONG kSize = 4;
    static void            Store(LONG lId, BYTE* pBytes)
    {
        // Byte i takes bits 8*i and up, whatever the machine's byte order: 300, which is 0x12C, is
        // stored as 2C 01 00 00. The cast to ULONG lets a negative id keep its bit pattern.
        for (int i = 0; i < 4; ++i)
            pBytes[i] = BYTE(ULONG(lId) >> (8 * i));
    }
    static LONG Load(const BYTE* pBytes)
    {
        // Each byte is widened to ULONG before the shift, as a plain int would overflow when a top
        // byte of 0x80 or more moves up by 24. FF FF FF FF comes back as -1.
        return LONG(ULONG(pBytes[0]) | (ULONG(pBytes[1]) << 8) | (ULONG(pBytes[2]) << 16) | (ULONG(pBytes[3]) << 24));
    }
};

}  // namespace

SLGameStateCLASS::SLGameStateCLASS()
    : m_aLists{BlobCLASS(this), BlobCLASS(this), BlobCLASS(this), BlobCLASS(this), BlobCLASS(this)}
{
}

// The caller owns the new state and gives it back with release(), as Test does; the result can be
// null.
SLGameStateCLASS* SLGameStateCLASS::Create()
{
    return SLNewObject<SLGameStateCLASS>();
}

// The one description of the stored fields. Each pass brings its own visitor, so a field added
// here is measured, read and written alike. Self is a const state when the length is taken and a
// changeable one when reading, which lets one body serve both.
template <class V, class Self>
void SLGameStateCLASS::WalkFields(V& v, Self& self)
{
    // The tag follows from the index, 101 for index 0 and 109 for index 8. Changing the order of
    // the Object_ values would therefore give stored ids another meaning.
    for (ULONG i = 0; i < Object_Count; ++i)
        v.Long(self.m_aidObjects[i], kGameStateTagFirstObject + i);
    v.ULong(self.m_ulDisc, kGameStateTagDisc);
    v.ULong(self.m_ulPhotoCount, kGameStateTagPhotoCount);
    v.Long(self.m_idHintActionList, kGameStateTagHintActionList);
    v.Long(self.m_idHintTrigger, kGameStateTagHintTrigger);
    v.Long(self.m_lHintGlow, kGameStateTagHintGlow);
    v.ULong(self.m_ulHeadCreditsPos, kGameStateTagHeadCredits);
    // List i goes under tag 116 + i, so the order of the List_ values is part of the format too.
    for (ULONG i = 0; i < List_Count; ++i)
        v.Blob(self.m_aLists[i], kGameStateTagFirstList + i);
    for (ULONG i = 0; i < ulDISPLAY_STATE_SIZE; ++i)
        v.Char(self.m_displayState[i], kGameStateTagFirstDisplay + i);
    v.Long(self.m_viewMovie.lAssetRefId, kGameStateTagViewMovieId);
    v.Char(self.m_viewMovie.byFlag, kGameStateTagViewMovieFlag);
    v.ULong(self.m_viewMovie.ulPositionMs, kGameStateTagViewMovieTime);
    v.Long(self.m_idConvCharView, kGameStateTagConvCharView);
    v.Long(self.m_idIFaceLayout, kGameStateTagIFaceLayout);
    v.Short(self.m_sRestoreMode, kGameStateTagRestoreMode);
}

ULONG SLGameStateCLASS::getFileLength(const CQuorFileFormat& format) const
{
    // Must agree with what writeObject puts out for the same format: the base part and then the
    // fields.
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

Boolean SLGameStateCLASS::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    // The base commit is handed over as a call, so the field walk decides when it runs. It
    // captures the arguments by reference and is valid only until this method returns.
    return SLFieldWalk::Commit(*this, stream, force, relocate, deep,
                               [&] { return CQuorPersist::commit(stream, force, relocate, deep); });
}

void SLGameStateCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    // The base class reads its part first, in the same order as writeObject writes it. Swapping
    // the two in one method only would read the fields from the wrong bytes.
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLGameStateCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

void SLGameStateCLASS::allocateFileSpace()
{
    CQuorPersist::allocateFileSpace();
    SLFieldWalk::Allocate(*this);
}

void SLGameStateCLASS::freeFileSpace()
{
    CQuorPersist::freeFileSpace();
    SLFieldWalk::Free(*this);
}

// The shared way to set a linked object's id. ulField must be below Object_Count, which is not
// checked, and neither is whether the id names an object. Marking the state dirty lets the next
// commit write the change.
void SLGameStateCLASS::m_SetObjectId(ULONG ulField, QuorID id)
{
    m_aidObjects[ulField] = id;
    setDirty(kChanged);
}

SLNodeCLASS* SLGameStateCLASS::GetNode(SLGameDataCLASS* pgd) const
{
    // The caller takes charge of the object found and should hold it in a tPersistentRef, as the
    // container does with the history when it deletes a state.
    return FindSLObject<SLNodeCLASS>(kSLNodeClass, m_aidObjects[Object_Node], qfGameDataOr(pgd));
}

SLLocationCLASS* SLGameStateCLASS::GetLocation(SLGameDataCLASS* pgd) const
{
    return FindSLObject<SLLocationCLASS>(kSLLocationClass, m_aidObjects[Object_Location], qfGameDataOr(pgd));
}

SLViewPointCLASS* SLGameStateCLASS::GetViewPoint(SLGameDataCLASS* pgd) const
{
    return FindSLObject<SLViewPointCLASS>(kSLViewPointClass, m_aidObjects[Object_ViewPoint], qfGameDataOr(pgd));
}

SLViewCLASS* SLGameStateCLASS::GetView(SLGameDataCLASS* pgd) const
{
    return FindSLObject<SLViewCLASS>(kSLViewClass, m_aidObjects[Object_View], qfGameDataOr(pgd));
}

SLConversationHistoryCLASS* SLGameStateCLASS::GetConversationHistory(SLGameDataCLASS* pgd) const
{
    return FindSLObject<SLConversationHistoryCLASS>(kSLConversationHistoryClass, m_aidObjects[Object_History],
                                                    qfGameDataOr(pgd));
}

SLPDANotesCLASS* SLGameStateCLASS::GetPDANotes(SLGameDataCLASS* pgd) const
{
    return FindSLObject<SLPDANotesCLASS>(kSLPDANotesClass, m_aidObjects[Object_PDANotes], qfGameDataOr(pgd));
}

SLEmailCLASS* SLGameStateCLASS::GetEmail(SLGameDataCLASS* pgd) const
{
    // The class id and the template type must name the same class. The three e-mail getters look
    // alike and differ in just these and the field.
    return FindSLObject<SLEmailCLASS>(kSLEmailClass, m_aidObjects[Object_Email], qfGameDataOr(pgd));
}

SLEmailReadCLASS* SLGameStateCLASS::GetEmailRead(SLGameDataCLASS* pgd) const
{
    return FindSLObject<SLEmailReadCLASS>(kSLEmailReadClass, m_aidObjects[Object_EmailRead], qfGameDataOr(pgd));
}

SLEmailPendingCLASS* SLGameStateCLASS::GetEmailPending(SLGameDataCLASS* pgd) const
{
    return FindSLObject<SLEmailPendingCLASS>(kSLEmailPendingClass, m_aidObjects[Object_EmailPending],
                                             qfGameDataOr(pgd));
}

void SLGameStateCLASS::SetDisc(ULONG ulDisc)
{
    // Discs count from 1. A number outside 1 to ulMAX_DISC is ignored without a report, and the
    // disc set before stays.
    if (ulDisc >= 1 && ulDisc <= ulMAX_DISC)
        m_ulDisc = ulDisc;
}

void SLGameStateCLASS::SetPhotoCount(ULONG ulCount)
{
    m_ulPhotoCount = ulCount;
    setDirty(kChanged);
}

// Takes any value; a new state starts with 0xFFFFFFFF, as Test checks.
void SLGameStateCLASS::SetHeadCreditsPos(ULONG ulPos)
{
    m_ulHeadCreditsPos = ulPos;
    setDirty(kChanged);
}

// Appends the stored records to the sequence without emptying it first, so a caller who wants just
// the stored list passes an empty one.
template <class R>
void SLGameStateCLASS::m_GetList(ULONG ulList, tOrderedSeq<R>& seq)
{
    const BYTE* pBytes = nullptr;
    // Asking for the data can throw when the blob's place in the file is damaged. The error ends
    // here as a report with the list's tag, 117 for index 1 for example, and the caller goes on
    // with no records added.
    try {
        pBytes = static_cast<const BYTE*>(m_aLists[ulList].GetBlobData());
    } catch (const CQuorError&) {
        qfReportBadGameData(getClassID(), "game-state list", LLONG(kGameStateTagFirstList + ulList), "a stored list lies inside its file");
        return;
    }
    // No data means an empty list, the form in which m_SetList stores one.
    if (pBytes == nullptr)
        return;
    // The division drops an incomplete record at the end, so no read passes the blob: 10 bytes of
    // 4-byte ids give 2 ids, and the last 2 bytes are left alone.
    const ULONG ulCount = ULONG(m_aLists[ulList].GetBlobSize()) / RecordForm<R>::kSize;
    for (ULONG i = 0; i < ulCount; ++i)
        seq.InsertLast(RecordForm<R>::Load(pBytes + i * RecordForm<R>::kSize));
}

// Replaces the whole list. To change one record, a caller gets the list, edits the sequence and
// sets it again.
template <class R>
void SLGameStateCLASS::m_SetList(ULONG ulList, const tOrderedSeq<R>& seq)
{
    const ULONG ulCount = seq.GetCount();
    if (ulCount == 0) {
        m_aLists[ulList].SetBlobData(nullptr, 0);
        return;
    }
    const ULONG ulSize = ulCount * RecordForm<R>::kSize;
    // The buffer comes from the blob's own allocator because it is handed to the blob below; it is
    // not freed here.
    BYTE*       pBytes = static_cast<BYTE*>(BlobCLASS::AllocBuffer(LONG(ulSize)));
    // When no buffer can be had, the old list stays as it was.
    if (pBytes == nullptr)
        return;
    BYTE* pOut = pBytes;
    // Records are packed without gaps in the order of the sequence: three ids make 12 bytes, at
    // offsets 0, 4 and 8. The exact size was fixed from the count above, so the sequence must not
    // change in between.
    for (SeqPos pos = seq.GetFirstPos(); pos != seq.NullPos(); pos = seq.GetNextPos(pos)) {
        RecordForm<R>::Store(seq.GetAtPos(pos), pOut);
        pOut += RecordForm<R>::kSize;
    }
    m_aLists[ulList].SetBlobData(pBytes, LONG(ulSize));
}

void SLGameStateCLASS::GetPlayAssets(tOrderedSeq<PlayAssetRecord>& seq)
{
    m_GetList(List_PlayAssets, seq);
}

void SLGameStateCLASS::SetPlayAssets(const tOrderedSeq<PlayAssetRecord>& seq)
{
    // The blob does not say what kind of record it holds, so a getter and its setter must use the
    // same list index and record type.
    m_SetList(List_PlayAssets, seq);
}

void SLGameStateCLASS::GetInventory(tOrderedSeq<LONG>& seq)
{
    m_GetList(List_Inventory, seq);
}

void SLGameStateCLASS::SetInventory(const tOrderedSeq<LONG>& seq)
{
    // Plain ids are packed by the RecordForm made for LONG, 4 bytes each.
    m_SetList(List_Inventory, seq);
}

void SLGameStateCLASS::GetEvidence(tOrderedSeq<IconStateRecord>& seq)
{
    m_GetList(List_Evidence, seq);
}

void SLGameStateCLASS::SetEvidence(const tOrderedSeq<IconStateRecord>& seq)
{
    m_SetList(List_Evidence, seq);
}

void SLGameStateCLASS::GetEvidenceKit(tOrderedSeq<LONG>& seq)
{
    m_GetList(List_EvidenceKit, seq);
}

void SLGameStateCLASS::SetEvidenceKit(const tOrderedSeq<LONG>& seq)
{
    m_SetList(List_EvidenceKit, seq);
}

void SLGameStateCLASS::GetTimers(tOrderedSeq<TimerRecord>& seq)
{
    m_GetList(List_Timers, seq);
}

void SLGameStateCLASS::SetTimers(const tOrderedSeq<TimerRecord>& seq)
{
    m_SetList(List_Timers, seq);
}

// Checks the starting values, the range of the disc, a list's way through its packed form and the
// stored length, all on a state that is in no database.
Boolean SLGameStateCLASS::Test()
{
    SLGameStateCLASS* pState = Create();
    if (pState == nullptr)
        return FALSE;
    SL_ASSERT(pState->GetDisc() == 1 && pState->GetHeadCreditsPos() == 0xFFFFFFFFu && pState->GetRestoreMode() == 1);
    // One value just below the range and one just above it; the disc must still be 1 afterwards.
    pState->SetDisc(0);
    pState->SetDisc(ulMAX_DISC + 1);
    SL_ASSERT(pState->GetDisc() == 1);
    tLinkedList<TimerRecord> timers;
    // One record is enough to show that packing and unpacking agree on its fields.
    timers.InsertLast(TimerRecord{3, 5000, 1});
    pState->SetTimers(timers);
    tLinkedList<TimerRecord> back;
    pState->GetTimers(back);
    SL_ASSERT(back.GetCount() == 1 && back.GetFirst().ulTimerId == 3 && back.GetFirst().byPeriodic == 1);
    const CQuorFileFormat format(8, 0x501);
    // The fixed part is nineteen 4-byte fields, eight single bytes and one 2-byte field: 76 + 8 +
    // 2 = 86. Each of the five blobs adds 8 bytes to the object's own length, 40 in all, so 126
    // bytes follow the base part. A new field has to be counted in kFixedLength as well.
    SL_ASSERT(pState->getFileLength(format) == CQuorPersist::getFileLength(format) + kFixedLength + 5 * 8);
    pState->release();
    return TRUE;
}
