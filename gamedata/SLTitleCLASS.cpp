/*
 * Stores the title record, converts it from older formats and resolves the ids it holds to
 * objects. One walk over the fields serves the length, commit, read, write and file-space methods,
 * each of which joins it to the list owner's share of the work. The format number decides which
 * trailing fields take part, so the same title has different lengths in different formats. Setters
 * change the members in memory and mark the title dirty, while the lookups start from the stored
 * id on each call and keep no pointer.
 */
#include "gamedata/SLTitleCLASS.h"

#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLGameFormat.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorBlobData.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
// Tags 107 and 115 are missing from this list because the class declares them publicly, for
// callers that choose a trigger list by tag.
constexpr ULONG kTitleTagCodeName = 102;
constexpr ULONG kTitleTagVersionType = 103;
constexpr ULONG kTitleTagReleaseDate = 104;
constexpr ULONG kTitleTagCopyright = 105;
constexpr ULONG kTitleTagName = 106;
constexpr ULONG kTitleTagMajor = 108;
constexpr ULONG kTitleTagMinor = 109;
constexpr ULONG kTitleTagFirstStart = 110;
constexpr ULONG kTitleTagStartAssets = 114;
constexpr ULONG kTitleTagCurrInventory = 116;
constexpr ULONG kTitleTagFirstDirectory = 117;

// The game-data formats that added the node list, the start members and the
// directories.
constexpr ULONG kNodeListFormat = 2;
constexpr ULONG kStartFormat = 6;
constexpr ULONG kDirectoryFormat = 7;
}  // namespace

// The order of the calls is the stored order and not the tag order: the release date (104) comes
// before the version type (103). Moving a line changes the record layout and makes existing
// records unreadable. The name id is an inherited member, yet it is stored here among the title's
// own fields.
template <class V, class Self>
void SLTitleCLASS::WalkFields(V& v, Self& self)
{
    v.Text(self.m_strCodeName, kTitleTagCodeName);
    v.Stash(self.m_dtRelease, kTitleTagReleaseDate);
    v.Text(self.m_strVersionType, kTitleTagVersionType);
    v.Text(self.m_strCopyright, kTitleTagCopyright);
    v.ULong(self.m_idName, kTitleTagName);
    v.ULong(self.m_idTriggers, Tag_TriggerListId);
    v.UShort(self.m_usMajor, kTitleTagMajor);
    v.UShort(self.m_usMinor, kTitleTagMinor);
    // A format-5 record ends after the minor version. From format 6 on, seven ids of 4 bytes
    // follow, 28 bytes in all.
    if (v.Format() >= kStartFormat) {
        // The tag follows from the index: place 2, the start view-point, gets 110 + 2 = 112. The
        // order of the array is therefore part of the record.
        for (ULONG ulIndex = 0; ulIndex < ulSTART_PLACES; ++ulIndex)
            v.ULong(self.m_aidStart[ulIndex], kTitleTagFirstStart + ulIndex);
        v.ULong(self.m_idStartAssets, kTitleTagStartAssets);
        v.ULong(self.m_idStartupTriggers, Tag_StartupTriggerListId);
        v.ULong(self.m_idCurrInventory, kTitleTagCurrInventory);
    }
    // Six more ids, 24 bytes, with tags counted from 117: index 4, the http directory, gets 121.
    if (v.Format() >= kDirectoryFormat)
        for (ULONG ulIndex = 0; ulIndex < ulDIRECTORIES; ++ulIndex)
            v.ULong(self.m_aidDirectory[ulIndex], kTitleTagFirstDirectory + ulIndex);
}

ULONG SLTitleCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return tSLListOwnerCLASS::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

// The base commit is handed over as a callable instead of being called first, so
// SLFieldWalk::Commit decides when it runs relative to the title's own fields. The lambda captures
// the parameters by reference and must not outlive this call.
Boolean SLTitleCLASS::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    return SLFieldWalk::Commit(*this, stream, force, relocate, deep,
                               [&] { return tSLListOwnerCLASS::commit(stream, force, relocate, deep); });
}

// The base part comes first in the record, so it has to be read before the walk; writeObject keeps
// the same order.
void SLTitleCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    tSLListOwnerCLASS::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLTitleCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    tSLListOwnerCLASS::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

// Test shows the effect on the length: format 5 exceeds format 1 by exactly one part reference.
Boolean SLTitleCLASS::HasList(ULONG ulFormat) const
{
    return ulFormat >= kNodeListFormat;
}

void SLTitleCLASS::allocateFileSpace()
{
    tSLListOwnerCLASS::allocateFileSpace();
    SLFieldWalk::Allocate(*this);
}

void SLTitleCLASS::freeFileSpace()
{
    tSLListOwnerCLASS::freeFileSpace();
    SLFieldWalk::Free(*this);
}

ULONG SLTitleCLASS::reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat)
{
    // Only the old number selects the steps. A title from format 5 passes through both blocks, one
    // from format 6 through the second alone, and one from format 7 through neither.
    const ULONG ulOld = SLFormatNumber(&oldFormat);
    if (ulOld < kStartFormat) {
        m_aidStart.fill(0);
        m_idStartAssets = 0;
        m_idStartupTriggers = 0;
        m_idCurrInventory = 0;
        setDirty(kChanged);
    }
    if (ulOld < kDirectoryFormat) {
        m_aidDirectory.fill(0);
        setDirty(kChanged);
    }
    const ULONG ulResult = tSLNamedCLASS::reformat(oldFormat, newFormat);
    // Format 1 is the one format for which HasList is false, so its title arrives without a stored
    // node list. The target is allocated after the base conversion, and the base result is
    // returned unchanged.
    if (ulOld == 1)
        m_list.GetPartRef().allocateTarget();
    return ulResult;
}

// Assigns and marks without comparing, so setting an equal text still marks the title changed. The
// plain setters below work the same way.
void SLTitleCLASS::SetCodeName(const StrCLASS& str)
{
    m_strCodeName = str;
    setDirty(kChanged);
}

void SLTitleCLASS::SetVersionType(const StrCLASS& str)
{
    m_strVersionType = str;
    setDirty(kChanged);
}

void SLTitleCLASS::SetCopyrightInfo(const StrCLASS& str)
{
    m_strCopyright = str;
    setDirty(kChanged);
}

void SLTitleCLASS::SetReleaseDate(const DateCLASS& dt)
{
    m_dtRelease = dt;
    setDirty(kChanged);
}

void SLTitleCLASS::SetMajorVersion(USHORT us)
{
    m_usMajor = us;
    setDirty(kChanged);
}

void SLTitleCLASS::SetMinorVersion(USHORT us)
{
    m_usMinor = us;
    setDirty(kChanged);
}

QuorID SLTitleCLASS::GetTriggerListDbId(ULONG ulTag) const
{
    if (ulTag == Tag_TriggerListId)
        return m_idTriggers;
    if (ulTag == Tag_StartupTriggerListId)
        return m_idStartupTriggers;
    return 0;
}

void SLTitleCLASS::SetTriggerListDbId(QuorID idList, ULONG ulTag)
{
    if (ulTag == Tag_TriggerListId)
        m_idTriggers = idList;
    else if (ulTag == Tag_StartupTriggerListId)
        m_idStartupTriggers = idList;
    setDirty(kChanged);
}

// The index must be below ulSTART_PLACES; the four public setters pass the constants 0 to 3.
void SLTitleCLASS::SetStart(ULONG ulIndex, QuorID id)
{
    m_aidStart[ulIndex] = id;
    setDirty(kChanged);
}

void SLTitleCLASS::SetStartAssetRefListDbId(QuorID id)
{
    m_idStartAssets = id;
    setDirty(kChanged);
}

SLNodeCLASS* SLTitleCLASS::GetStartNode(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLNodeCLASS>(kSLNodeClass, GetStartNodeDbId(), pgd, "title start node id");
}

SLLocationCLASS* SLTitleCLASS::GetStartLocation(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLLocationCLASS>(kSLLocationClass, GetStartLocationDbId(), pgd, "title start location id");
}

SLViewPointCLASS* SLTitleCLASS::GetStartViewPoint(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLViewPointCLASS>(kSLViewPointClass, GetStartViewPointDbId(), pgd, "title start view-point id");
}

SLViewCLASS* SLTitleCLASS::GetStartView(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLViewCLASS>(kSLViewClass, GetStartViewDbId(), pgd, "title start view id");
}

SLTriggerListCLASS* SLTitleCLASS::GetTriggerList(ULONG ulTag, SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLTriggerListCLASS>(kSLTriggerListClass, GetTriggerListDbId(ulTag), pgd,
                                                 "title trigger-list id");
}

// Passes null for the container, which means the current one, because the variable belongs to the
// dynamic database; the other lookups let the caller name a container.
SLVariableCLASS* SLTitleCLASS::GetCurrInventory() const
{
    return qfFindWorldObject<SLVariableCLASS>(kSLVariableClass, m_idCurrInventory, nullptr,
                                              "title current-inventory id");
}

void SLTitleCLASS::SetCurrInventoryDbId(QuorID id)
{
    m_idCurrInventory = id;
    setDirty(kChanged);
}

StrNullCLASS SLTitleCLASS::GetDirectory(ULONG ulIndex, SLGameDataCLASS* pgd) const
{
    return qfGetObjectName(m_aidDirectory[ulIndex], pgd);
}

void SLTitleCLASS::SetDirectory(ULONG ulIndex, const StrCLASS& str, SLGameDataCLASS* pgd)
{
    // Indexes 3 to 5 are the streaming directories. An empty text for index 3 returns here and
    // keeps the old name, while an empty text for index 2 goes on and is set.
    if (ulIndex >= ulFIRST_STREAM_DIRECTORY && str.IsEmpty())
        return;
    // There is no setDirty call here, unlike in the other setters; the helper is given both the
    // title and the id slot.
    qfSetObjectName(str, *this, m_aidDirectory[ulIndex], pgd);
}

SLAssetRefListCLASS* SLTitleCLASS::GetStartAssetRefList(SLGameDataCLASS* pgd) const
{
    return qfFindAssetRefList(m_idStartAssets, pgd, "title start asset-list id");
}

SLAssetRefCLASS* SLTitleCLASS::GetFirstStartAssetRef(SLGameDataCLASS* pgd) const
{
    return qfFirstAssetRef(m_idStartAssets, pgd, "title start asset-list id");
}

Boolean SLTitleCLASS::Test()
{
    SLTitleCLASS* pTitle = new SLTitleCLASS();
    SL_ASSERT(pTitle->GetStashList().IsEmpty() && pTitle->GetCodeName().IsEmpty());
    SL_ASSERT(pTitle->GetReleaseDate() == DateCLASS(DateCLASS::ulFIRST_JULIAN));
    SL_ASSERT(pTitle->GetStartNodeDbId() == 0 && pTitle->GetCurrInventoryDbId() == 0);
    pTitle->SetTriggerListDbId(300, Tag_TriggerListId);
    pTitle->SetTriggerListDbId(301, Tag_StartupTriggerListId);
    // Tag 108 belongs to the major version, so neither trigger-list id may change and reading by
    // that tag must give 0.
    pTitle->SetTriggerListDbId(302, 108);
    SL_ASSERT(pTitle->GetTriggerListDbId(Tag_TriggerListId) == 300);
    SL_ASSERT(pTitle->GetTriggerListDbId(Tag_StartupTriggerListId) == 301);
    SL_ASSERT(pTitle->GetTriggerListDbId(108) == 0);
    const CQuorFileFormat format1(1, 0x501);
    const CQuorFileFormat format5(5, 0x501);
    const CQuorFileFormat format6(6, 0x501);
    const CQuorFileFormat format8(8, 0x501);
    const ULONG           ulOld = pTitle->getFileLength(format1);
    SL_ASSERT(pTitle->getFileLength(format5) == ulOld + CQuorPartRef::storedLength(format5));
    // Seven ids of 4 bytes make 28; format 8 adds the six directory ids, 28 + 24 = 52.
    SL_ASSERT(pTitle->getFileLength(format6) == ulOld + CQuorPartRef::storedLength(format6) + 28);
    SL_ASSERT(pTitle->getFileLength(format8) == ulOld + CQuorPartRef::storedLength(format8) + 52);
    // The title is reference-counted, so it is released and not deleted.
    pTitle->release();
    return TRUE;
}
