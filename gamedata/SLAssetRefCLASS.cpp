/*
 * Keeps a persistent reference to an asset: a data text, ids of a name object and a trigger list,
 * a category number, and packed fields for style, placement, availability and ranked preferences.
 * One field walk defines the record for length, reading, writing, commit and file space, and the
 * format number decides which later fields take part. The public flag setters change bits in place
 * and mark the object changed. When an older file is upgraded, reformat fills in the later fields
 * and moves section bits out of the two ids. Directory and server texts are shared by the whole
 * process and are not part of the record.
 */
#include "gamedata/SLAssetRefCLASS.h"

#include <array>

#include "gamedata/SLAssetCategoryCLASS.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLGameFormat.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/objectdb/CQuorBlobData.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

namespace {

// These tags are stored with the fields, so a number must keep its meaning for as long as old
// records are read.
constexpr ULONG kDataTag = 101;
constexpr ULONG kAssetRefNameTag = 102;
constexpr ULONG kTriggerListTag = 103;
constexpr ULONG kStyleTag = 104;
constexpr ULONG kCategoryTag = 105;
constexpr ULONG kAvailabilityTag = 106;
constexpr ULONG kDirectoryPrefsTag = 107;
constexpr ULONG kTransportPrefsTag = 108;
constexpr ULONG kPlacementTag = 109;

// Formats from which the record carries availability and preferences, and
// the placement flags.
constexpr ULONG kPreferencesFormat = 7;
constexpr ULONG kPlacementFormat = 8;

// Masks of the style byte. Together they fill all eight bits without overlap, so there is no room
// for another flag.
constexpr BYTE kStyleBits = 0x07;
constexpr BYTE kOption1Bit = 0x08;
constexpr BYTE kOption2Bit = 0x10;
constexpr BYTE kStatusBit = 0x20;
constexpr BYTE kOption3Bit = 0x40;
constexpr BYTE kCachedBit = 0x80;

// Bits 28, 29 and 30 of the placement word mark the special locations 8, 0
// and 9; nothing here reads them apart from the word.
constexpr ULONG kFlag31Bit = 0x80000000;

// Eight ranks of four bits fill a 32-bit preference word. Four transports use a whole group; three
// directories leave its top bit unused.
constexpr ULONG kDirectories = 3;
constexpr ULONG kTransports = 4;
constexpr ULONG kRanks = 8;

// Disc of each primary section 1..10 and secondary section 1..5.
constexpr std::array<ULONG, 10> kPrimaryDisc = {1, 2, 3, 4, 4, 5, 6, 7, 7, 7};
// Both tables are indexed by section minus one. Several sections may share a disc: primary 4 and 5
// and secondary 2 are all on disc 4.
constexpr std::array<ULONG, 5>  kSecondaryDisc = {2, 4, 5, 5, 7};

// Section 1 is bit 27 and section 10 is bit 18. The caller must check the range first, as a
// section above 28 would make the shift count wrap.
ULONG PrimaryBit(ULONG ulSection)
{
    return ULONG{1} << (28 - ulSection);
}

// Section 1 is bit 15 and section 5 is bit 11, just clear of the primary bits. The range is again
// the caller's to check.
ULONG SecondaryBit(ULONG ulSection)
{
    return ULONG{1} << (16 - ulSection);
}

// The 4-bit group of a rank (1..8); 0 outside.
ULONG RankGroup(ULONG ulWord, ULONG ulRank)
{
    // Rank 1 is the lowest group. For rank 3 the word is shifted right by 8, so 0x00000400 yields
    // 4. The range test also keeps the shift count below 32.
    return ulRank >= 1 && ulRank <= kRanks ? (ulWord >> (4 * (ulRank - 1))) & 0x0Fu : 0;
}

// The directory texts 0..2 and the server texts of transports 1..3.
std::array<StrNullCLASS, 3>& Directories()
{
    // A local static is built on first use, so the texts exist even if another static object's
    // constructor asks for them.
    static std::array<StrNullCLASS, 3> texts;
    return texts;
}

std::array<StrNullCLASS, 3>& Servers()
{
    static std::array<StrNullCLASS, 3> texts;
    return texts;
}

}  // namespace

SLAssetRefCLASS::SLAssetRefCLASS() = default;

// The base part is built afresh instead of being copied, so the new object does not take over the
// source's base state.
SLAssetRefCLASS::SLAssetRefCLASS(const SLAssetRefCLASS& source) : CQuorPersist()
{
    m_CopyFields(source);
}

SLAssetRefCLASS& SLAssetRefCLASS::operator=(const SLAssetRefCLASS& source)
{
    if (this != &source)
        m_CopyFields(source);
    return *this;
}

void SLAssetRefCLASS::m_CopyFields(const SLAssetRefCLASS& source)
{
    m_scData = source.m_scData;
    // The name is copied as text through the container, with this object's own id handed over for
    // it. Without a current container the name id stays as it was.
    if (SLGameDataCLASS* pgd = SLGameDataCLASS::GetCurrent())
        pgd->SetObjectName(source.GetName(pgd), this, &m_idName);
    // Unlike the name, the trigger list is copied as an id, so both objects refer to the same
    // list.
    m_idTriggers = source.m_idTriggers;
    m_ulPlacement = source.m_ulPlacement;
    m_byStyle = source.m_byStyle;
    m_byCategory = source.m_byCategory;
    m_byAvailability = source.m_byAvailability;
    setDirty(kChanged);
}

SLAssetRefCLASS* SLAssetRefCLASS::Create()
{
    try {
        return new SLAssetRefCLASS();
    } catch (...) {
        return nullptr;
    }
}

// --- record ---------------------------------------------------------------------

template <class V, class Self>
void SLAssetRefCLASS::WalkFields(V& v, Self& self)
{
    // The order here is the stored order. Each operation on the record runs through this list, so
    // a field added here reaches length, reading, writing, commit and file space together.
    v.Text(self.m_scData, kDataTag);
    v.ULong(self.m_idName, kAssetRefNameTag);
    v.ULong(self.m_idTriggers, kTriggerListTag);
    v.Char(self.m_byStyle, kStyleTag);
    v.Char(self.m_byCategory, kCategoryTag);
    // Older records end after the category. A format 7 record has tags 101 to 108, and tag 109
    // joins from format 8. Reading and writing must apply the same test, or the fields would no
    // longer line up.
    if (v.Format() >= kPreferencesFormat) {
        v.Char(self.m_byAvailability, kAvailabilityTag);
        v.ULong(self.m_ulDirectoryPrefs, kDirectoryPrefsTag);
        v.ULong(self.m_ulTransportPrefs, kTransportPrefsTag);
    }
    if (v.Format() >= kPlacementFormat)
        v.ULong(self.m_ulPlacement, kPlacementTag);
}

ULONG SLAssetRefCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

Boolean SLAssetRefCLASS::commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
{
    // The base commit is passed as a callback, so the field walk decides when it runs in relation
    // to the fields.
    return SLFieldWalk::Commit(*this, stream, force, relocate, deep,
                               [&] { return CQuorPersist::commit(stream, force, relocate, deep); });
}

void SLAssetRefCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLAssetRefCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

void SLAssetRefCLASS::allocateFileSpace()
{
    CQuorPersist::allocateFileSpace();
    SLFieldWalk::Allocate(*this);
}

void SLAssetRefCLASS::freeFileSpace()
{
    CQuorPersist::freeFileSpace();
    SLFieldWalk::Free(*this);
}

ULONG SLAssetRefCLASS::reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat)
{
    // Only a move to a higher format converts anything. The steps build on one another: format 6
    // goes through both blocks below, format 7 only through the second.
    const ULONG ulOld = SLFormatNumber(&oldFormat);
    if (ulOld < SLFormatNumber(&newFormat)) {
        if (ulOld < kPreferencesFormat) {
            // Older files had one way to an asset: directory 0, a local file.
            m_byAvailability |= 0x01 | 0x08;
            // Bit 0 of a preference word is rank 1, choice 0, so directory 0 and transport 0
            // become the first choice. The availability bits set above are the matching ones: bit
            // 0 for the directory, bit 3 for the transport.
            m_ulDirectoryPrefs |= 0x01;
            m_ulTransportPrefs |= 0x01;
            setDirty(kChanged);
        }
        if (ulOld < kPlacementFormat) {
            // The sections lived in the top bytes of the two ids.
            ULONG ulPlacement = 0;
            // Primary sections 1 to 7 come from bits 30 down to 24 of the trigger list id.
            for (ULONG n = 1; n <= 7; ++n) {
                if ((m_idTriggers & (ULONG{1} << (31 - n))) != 0)
                    ulPlacement |= PrimaryBit(n);
            }
            // Primary sections 8 to 10 come from bits 31 to 29 of the name id, and the secondary
            // loop after this one takes bits 28 to 24. A name id of 0xA0000123 gives sections 8
            // and 10, a placement of 0x00140000 and the plain id 0x123.
            for (ULONG n = 8; n <= 10; ++n) {
                if ((m_idName & (ULONG{1} << (39 - n))) != 0)
                    ulPlacement |= PrimaryBit(n);
            }
            for (ULONG n = 1; n <= 5; ++n) {
                if ((m_idName & (ULONG{1} << (29 - n))) != 0)
                    ulPlacement |= SecondaryBit(n);
            }
            m_ulPlacement = ulPlacement;
            // The ids may be cut to their low 24 bits only after the loops have read the section
            // bits. Left in place, those bits would make the ids point at the wrong objects.
            m_idTriggers &= 0x00FFFFFFu;
            m_idName &= 0x00FFFFFFu;
            setDirty(kChanged);
        }
    }
    // The base class runs last, when the fields already have their new form.
    return CQuorPersist::reformat(oldFormat, newFormat);
}

// --- comparison -----------------------------------------------------------------

Boolean SLAssetRefCLASS::operator==(const SLAssetRefCLASS& other) const
{
    // Names are compared as text through the current container, so different name ids can still be
    // equal. Trigger lists are compared by id, not by content.
    SLGameDataCLASS* pgd = SLGameDataCLASS::GetCurrent();
    return m_scData == other.m_scData && GetName(pgd) == other.GetName(pgd) && m_idTriggers == other.m_idTriggers &&
           m_ulPlacement == other.m_ulPlacement && m_byCategory == other.m_byCategory &&
           m_byStyle == other.m_byStyle && m_byAvailability == other.m_byAvailability;
}

ULONG SLAssetRefCLASS::GetType() const
{
    // Only the first three styles ask for the asset's format; a string or a color has a fixed type
    // whatever its data text holds.
    switch (GetStyle()) {
    case AStyle_ResourceId:
    case AStyle_File:
    case AStyle_FileStartEnd:
        return AssetFormatCLASS::GetAssetType(GetAssetFormat());
    case AStyle_String:
        return AssetFormatCLASS::AType_Text;
    case AStyle_Color:
        return AssetFormatCLASS::AType_Still;
    default:
        return AssetFormatCLASS::AType_Unknown;
    }
}

// --- name, trigger list, category -----------------------------------------------

void SLAssetRefCLASS::SetNameDbId(QuorID idName)
{
    m_idName = idName;
    setDirty(kChanged);
}

StrNullCLASS SLAssetRefCLASS::GetName(SLGameDataCLASS* pgd) const
{
    return qfGetObjectName(m_idName, pgd);
}

StrNullCLASS SLAssetRefCLASS::GetDescription(SLGameDataCLASS* pgd) const
{
    return qfGetObjectDescription(m_idName, pgd);
}

void SLAssetRefCLASS::SetName(const StrCLASS& scName, SLGameDataCLASS* pgd)
{
    qfSetObjectName(scName, *this, m_idName, pgd);
}

void SLAssetRefCLASS::SetDescription(const StrCLASS& scDescription, SLGameDataCLASS* pgd)
{
    qfSetObjectDescription(scDescription, *this, m_idName, pgd);
}

void SLAssetRefCLASS::SetTriggerListDbId(QuorID idList, ULONG /*ulTag*/)
{
    m_idTriggers = idList;
    setDirty(kChanged);
}

void SLAssetRefCLASS::SetAssetCategoryDbId(BYTE byNumber)
{
    m_byCategory = byNumber;
    setDirty(kChanged);
}

// Searches the categories one by one for the stored number. The object returned keeps the
// reference obtained from the loader, so the caller must release it. Null means no category is
// set, none has the number, or the database raised an error.
SLAssetCategoryCLASS* SLAssetRefCLASS::GetAssetCategory(SLGameDataCLASS* pgd) const
{
    // Number 0 means no category. Without this test, a category not yet numbered would match.
    if (m_byCategory == 0)
        return nullptr;
    try {
        SLObjectLoaderCLASS loader(kSLAssetCategoryClass, pgd);
        for (loader.First(); loader.IsLoaded(); loader.Next()) {
            CQuorPersist* pObject = loader.GetObject();
            auto*         pCategory = dynamic_cast<SLAssetCategoryCLASS*>(pObject);
            if (pCategory != nullptr && pCategory->GetNumber() == m_byCategory)
                return pCategory;
            // Objects passed over are released here, including one that is not of the expected
            // class; the match above is returned without a release.
            if (pObject != nullptr)
                pObject->release();
        }
    } catch (const CQuorError&) {
        // A damaged file (the object database has reported it): no category.
    }
    return nullptr;
}

// --- flags of the style byte ----------------------------------------------------

void SLAssetRefCLASS::m_SetStyleFlag(BYTE byBit, Boolean fOn)
{
    // The operands are widened to int, hence the cast back to a byte. Clearing 0x08 in 0x4B gives
    // 0x43 and leaves the other flags alone.
    m_byStyle = static_cast<BYTE>(fOn ? m_byStyle | byBit : m_byStyle & ~byBit);
    setDirty(kChanged);
}

void SLAssetRefCLASS::m_SetStyleBits(ULONG ulStyle)
{
    // Replaces the low three bits and keeps the five flags above them: style 2 put into 0xAB gives
    // 0xAA. Higher bits of the argument are dropped.
    m_byStyle = static_cast<BYTE>((m_byStyle & ~kStyleBits) | (ulStyle & kStyleBits));
}

void SLAssetRefCLASS::SetPlaybackOption1(Boolean fOn)
{
    m_SetStyleFlag(kOption1Bit, fOn);
}

void SLAssetRefCLASS::SetPlaybackOption2(Boolean fOn)
{
    m_SetStyleFlag(kOption2Bit, fOn);
}

void SLAssetRefCLASS::SetPlaybackOption3(Boolean fOn)
{
    m_SetStyleFlag(kOption3Bit, fOn);
}

void SLAssetRefCLASS::SetCompletionStatus(ULONG ulStatus)
{
    // The status is taken as a bit already in place, not as a yes or no: 0x20 sets it, while 1
    // clears it.
    m_byStyle = static_cast<BYTE>((m_byStyle & ~kStatusBit) | (ulStatus & kStatusBit));
    setDirty(kChanged);
}

void SLAssetRefCLASS::SetCached(Boolean fOn)
{
    m_SetStyleFlag(kCachedBit, fOn);
}

// --- placement ------------------------------------------------------------------

Boolean SLAssetRefCLASS::IsInPrimarySection(ULONG ulSection) const
{
    return ulSection >= 1 && ulSection <= ulPRIMARY_SECTIONS && (m_ulPlacement & PrimaryBit(ulSection)) != 0;
}

void SLAssetRefCLASS::SetPrimarySection(ULONG ulSection, Boolean fOn)
{
    // A section out of range is ignored and does not mark the object changed. This also guards the
    // shift in PrimaryBit.
    if (ulSection < 1 || ulSection > ulPRIMARY_SECTIONS)
        return;
    m_ulPlacement = fOn ? m_ulPlacement | PrimaryBit(ulSection) : m_ulPlacement & ~PrimaryBit(ulSection);
    setDirty(kChanged);
}

Boolean SLAssetRefCLASS::IsInSecondarySection(ULONG ulSection) const
{
    return ulSection >= 1 && ulSection <= ulSECONDARY_SECTIONS && (m_ulPlacement & SecondaryBit(ulSection)) != 0;
}

void SLAssetRefCLASS::SetSecondarySection(ULONG ulSection, Boolean fOn)
{
    if (ulSection < 1 || ulSection > ulSECONDARY_SECTIONS)
        return;
    m_ulPlacement = fOn ? m_ulPlacement | SecondaryBit(ulSection) : m_ulPlacement & ~SecondaryBit(ulSection);
    setDirty(kChanged);
}

Boolean SLAssetRefCLASS::IsOnDisc(ULONG ulDisc) const
{
    // A disc counts as soon as one section on it is set. For disc 7 these are primary 8, 9 and 10
    // and secondary 5; a number in neither table gives FALSE.
    for (ULONG n = 1; n <= ulPRIMARY_SECTIONS; ++n) {
        if (kPrimaryDisc[n - 1] == ulDisc && IsInPrimarySection(n))
            return TRUE;
    }
    for (ULONG n = 1; n <= ulSECONDARY_SECTIONS; ++n) {
        if (kSecondaryDisc[n - 1] == ulDisc && IsInSecondarySection(n))
            return TRUE;
    }
    return FALSE;
}

ULONG SLAssetRefCLASS::GetDiscOfSection(ULONG ulPrimary, ULONG ulSecondary)
{
    // A valid primary section wins over the secondary one: (6, 1) gives disc 5, while (0, 1) falls
    // through to disc 2. With neither valid the result is 0, which is no disc in the tables.
    if (ulPrimary >= 1 && ulPrimary <= ulPRIMARY_SECTIONS)
        return kPrimaryDisc[ulPrimary - 1];
    if (ulSecondary >= 1 && ulSecondary <= ulSECONDARY_SECTIONS)
        return kSecondaryDisc[ulSecondary - 1];
    return 0;
}

void SLAssetRefCLASS::SetPlacementFlag31(Boolean fOn)
{
    // Touches bit 31 alone, which lies above the section bits, so the sections are kept.
    m_ulPlacement = fOn ? m_ulPlacement | kFlag31Bit : m_ulPlacement & ~kFlag31Bit;
    setDirty(kChanged);
}

void SLAssetRefCLASS::m_SetPlacementBit(ULONG ulBit, Boolean fOn)
{
    m_ulPlacement = fOn ? m_ulPlacement | ulBit : m_ulPlacement & ~ulBit;
    setDirty(kChanged);
}

// --- availability and preferences -----------------------------------------------

Boolean SLAssetRefCLASS::IsInDirectory(ULONG ulDirectory) const
{
    // Directories take bits 0 to 2 of the availability byte. The range test matters because bit 3
    // already belongs to transport 0.
    return ulDirectory < kDirectories && (m_byAvailability & (1u << ulDirectory)) != 0;
}

void SLAssetRefCLASS::SetInDirectory(ULONG ulDirectory, Boolean fOn)
{
    if (ulDirectory >= kDirectories)
        return;
    const auto byBit = static_cast<BYTE>(1u << ulDirectory);
    m_byAvailability = static_cast<BYTE>(fOn ? m_byAvailability | byBit : m_byAvailability & ~byBit);
    setDirty(kChanged);
}

Boolean SLAssetRefCLASS::HasTransport(ULONG ulTransport) const
{
    // Transports follow the three directories, in bits 3 to 6: transport 2 is bit 5, mask 0x20.
    return ulTransport < kTransports && (m_byAvailability & (1u << (3 + ulTransport))) != 0;
}

void SLAssetRefCLASS::SetTransport(ULONG ulTransport, Boolean fOn)
{
    if (ulTransport >= kTransports)
        return;
    const auto byBit = static_cast<BYTE>(1u << (3 + ulTransport));
    m_byAvailability = static_cast<BYTE>(fOn ? m_byAvailability | byBit : m_byAvailability & ~byBit);
    setDirty(kChanged);
}

namespace {

// Sets or clears one bit of a rank's group; FALSE (nothing changed) for a
// rank outside 1..8 or a bit outside the group.
Boolean SetRankBit(ULONG& ulWord, ULONG ulRank, ULONG ulBit, ULONG ulBits, Boolean fOn)
{
    if (ulRank < 1 || ulRank > kRanks || ulBit >= ulBits)
        return FALSE;
    // Rank 3 with bit 2 gives 4 * 2 + 2 = 10, so the mask is 0x400. Other bits in the group stay
    // set, so a rank can hold several choices until they are cleared one by one.
    const ULONG ulMask = ULONG{1} << (4 * (ulRank - 1) + ulBit);
    ulWord = fOn ? ulWord | ulMask : ulWord & ~ulMask;
    return TRUE;
}

// Whether a bit of a rank's group is set; FALSE for a bit outside the group.
Boolean HasRankBit(ULONG ulWord, ULONG ulRank, ULONG ulBit, ULONG ulBits)
{
    return ulBit < ulBits && (RankGroup(ulWord, ulRank) & (1u << ulBit)) != 0;
}

// The lowest bit set in a rank's group, or ulNone when none of its ulBits is.
ULONG FirstRankBit(ULONG ulWord, ULONG ulRank, ULONG ulBits, ULONG ulNone)
{
    // A rank outside 1..8 gives an empty group and so ulNone. With bits 1 and 2 set in the group,
    // the result is 1.
    const ULONG ulGroup = RankGroup(ulWord, ulRank);
    for (ULONG b = 0; b < ulBits; ++b) {
        if ((ulGroup & (1u << b)) != 0)
            return b;
    }
    return ulNone;
}

}  // namespace

ULONG SLAssetRefCLASS::GetDirectoryPreference(ULONG ulRank) const
{
    // With no choice at this rank the result is 3, one past the last directory, so it cannot be
    // taken for a real one.
    return FirstRankBit(m_ulDirectoryPrefs, ulRank, kDirectories, 3);
}

void SLAssetRefCLASS::SetDirectoryPreference(ULONG ulRank, ULONG ulDirectory, Boolean fOn)
{
    // The object is marked changed whenever rank and directory are in range, even if the bit
    // already had that value.
    if (SetRankBit(m_ulDirectoryPrefs, ulRank, ulDirectory, kDirectories, fOn))
        setDirty(kChanged);
}

Boolean SLAssetRefCLASS::HasDirectoryPreference(ULONG ulRank, ULONG ulDirectory) const
{
    return HasRankBit(m_ulDirectoryPrefs, ulRank, ulDirectory, kDirectories);
}

void SLAssetRefCLASS::ClearDirectoryPreferences()
{
    m_ulDirectoryPrefs = 0;
    setDirty(kChanged);
}

ULONG SLAssetRefCLASS::GetTransportPreference(ULONG ulRank) const
{
    // Here 0 means either transport 0 or no choice at all; HasTransportPreference tells the two
    // apart.
    return FirstRankBit(m_ulTransportPrefs, ulRank, kTransports, 0);
}

void SLAssetRefCLASS::SetTransportPreference(ULONG ulRank, ULONG ulTransport, Boolean fOn)
{
    if (SetRankBit(m_ulTransportPrefs, ulRank, ulTransport, kTransports, fOn))
        setDirty(kChanged);
}

Boolean SLAssetRefCLASS::HasTransportPreference(ULONG ulRank, ULONG ulTransport) const
{
    return HasRankBit(m_ulTransportPrefs, ulRank, ulTransport, kTransports);
}

void SLAssetRefCLASS::ClearTransportPreferences()
{
    m_ulTransportPrefs = 0;
    setDirty(kChanged);
}

// --- asset directory and server texts -------------------------------------------

void SLAssetRefCLASS::SetAssetDirectories(const StrCLASS& scDir0, const StrCLASS& scDir1, const StrCLASS& scDir2)
{
    // Replaces the three texts together, for each asset reference in the process. No object is
    // marked changed, since none stores them.
    Directories() = {StrNullCLASS(scDir0), StrNullCLASS(scDir1), StrNullCLASS(scDir2)};
}

void SLAssetRefCLASS::SetTransportServers(const StrCLASS& scRtsp, const StrCLASS& scHttp, const StrCLASS& scFtp)
{
    Servers() = {StrNullCLASS(scRtsp), StrNullCLASS(scHttp), StrNullCLASS(scFtp)};
}

StrNullCLASS SLAssetRefCLASS::GetAssetDirectory(ULONG ulDirectory)
{
    return ulDirectory < kDirectories ? Directories()[ulDirectory] : StrNullCLASS();
}

StrNullCLASS SLAssetRefCLASS::GetTransportServer(ULONG ulTransport)
{
    // Transport 0 has no server text, so transport 1 uses index 0. Values outside the range give
    // an empty text.
    return ulTransport >= Transport_Rtsp && ulTransport <= Transport_Ftp ? Servers()[ulTransport - 1]
                                                                         : StrNullCLASS();
}

StrNullCLASS SLAssetRefCLASS::GetTransportPrefix(ULONG ulTransport)
{
    // Only the three network transports have a prefix; transport 0 and unknown values give an
    // empty text.
    switch (ulTransport) {
    case Transport_Rtsp:
        return "rtsp://";
    case Transport_Http:
        return "http://";
    case Transport_Ftp:
        return "ftp://";
    default:
        return StrNullCLASS();
    }
}
