/*
 * Keeps a view's name or direction and the IDs of the lists that belong to it. One stored field
 * does double duty: a small number is a direction with a fixed name, a larger one the ID of a name
 * object holding free text and a description. SetName picks the form, and a description forces the
 * name object, since a direction has no place for one. Lists are stored as IDs and looked up at
 * each call, so their getters depend on the container passed in.
 */
#include "gamedata/SLViewCLASS.h"

#include <array>

#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLExplorableListCLASS.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLWorldSupport.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorStream.h"

namespace {
// Stored with each field of the record, so a changed number no longer matches records already
// written.
constexpr ULONG kViewTagNameOrDirection = 101;
constexpr ULONG kViewTagAssets = 102;
constexpr ULONG kViewTagCharViews = 103;
constexpr ULONG kViewTagNavs = 104;
constexpr ULONG kViewTagExplorables = 105;
constexpr ULONG kViewTagTriggers = 106;

// The names of the directions 0 to 8.
constexpr std::array<const CHAR*, 9> kDirectionText = {
    "",
    "North",
    "NorthEast",
    "East",
    "SouthEast",
    "South",
    "SouthWest",
    "West",
    "NorthWest",
};

// Works on a copy, so the caller's text keeps its case; SetName lowers both sides to match
// directions in any case.
StrNullCLASS Lowered(const StrCLASS& str)
{
    StrNullCLASS strLow(str);
    strLow.ToLower();
    return strLow;
}
}  // namespace

SLViewCLASS::SLViewCLASS(LONG lDirection)
{
    SetDirection(lDirection);
}

SLViewCLASS::SLViewCLASS(const StrCLASS& strName, const StrCLASS& strDescription, SLGameDataCLASS* pgd)
{
    SetName(strName, pgd);
    // SetName may have stored a direction such as 1. The description needs a name object, so the
    // text "North" is read first, the number is cleared, and name and description are stored
    // together.
    if (!strDescription.IsEmpty()) {
        const StrNullCLASS strCurrentName = GetName();
        if (HoldsDirection())
            m_lNameOrDirection = 0;
        StoreInNameObject(strCurrentName, &strDescription, pgd);
    }
}

// The link by id stays: the view finds its view point again when it is
// loaded anew.
SLViewCLASS::~SLViewCLASS()
{
    // Putting null in place of the pointer gives up the reference the view holds on its view
    // point.
    qfHoldRef(m_pViewPoint, static_cast<SLViewPointCLASS*>(nullptr));
}

// The order of the lines is the order in the record. All six fields are four bytes wide, 24 bytes
// in all, which the self-test checks; a new field changes that sum.
template <class V, class Self>
void SLViewCLASS::WalkFields(V& v, Self& self)
{
    v.Long(self.m_lNameOrDirection, kViewTagNameOrDirection);
    v.ULong(self.m_idAssets, kViewTagAssets);
    v.ULong(self.m_idCharViews, kViewTagCharViews);
    v.ULong(self.m_idNavs, kViewTagNavs);
    v.ULong(self.m_idExplorables, kViewTagExplorables);
    v.ULong(self.m_idTriggers, kViewTagTriggers);
}

ULONG SLViewCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

void SLViewCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLViewCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

StrNullCLASS SLViewCLASS::GetName(SLGameDataCLASS* pgd) const
{
    // This test also guards the table index: a negative number such as -3 does not count as a
    // direction and must not reach the array.
    if (HoldsDirection())
        return kDirectionText[ULONG(m_lNameOrDirection)];
    return qfGetObjectName(NameId(), pgd);
}

StrNullCLASS SLViewCLASS::GetDescription(SLGameDataCLASS* pgd) const
{
    return qfGetObjectDescription(NameId(), pgd);
}

LONG SLViewCLASS::GetDirection() const
{
    if (HoldsDirection())
        return m_lNameOrDirection;
    // What is left is either a name object's ID, reported as lDIRECTION_NAMED, or a negative
    // number, reported as 0.
    return m_lNameOrDirection > lDIRECTION_LAST ? LONG(lDIRECTION_NAMED) : 0;
}

void SLViewCLASS::SetName(const StrCLASS& strName, SLGameDataCLASS* pgd)
{
    // A view with a description keeps its name object even when the new name is a direction,
    // because storing the number would overwrite the ID that leads to the description.
    if (GetDescription().IsEmpty()) {
        const StrNullCLASS strLow = Lowered(strName);
        // Starts at 1 because entry 0 is the empty text; an empty name is thus not matched here
        // and goes to the name object.
        for (LONG lDirection = 1; lDirection <= lDIRECTION_LAST; ++lDirection) {
            if (strLow == Lowered(kDirectionText[ULONG(lDirection)])) {
                SetDirection(lDirection);
                return;
            }
        }
    }
    // The field is about to take a name object's ID, so a direction number must not be left in it
    // to be mistaken for one.
    if (HoldsDirection())
        m_lNameOrDirection = 0;
    StoreInNameObject(strName, nullptr, pgd);
}

void SLViewCLASS::SetDescription(const StrCLASS& strDescription, SLGameDataCLASS* pgd)
{
    // An empty text is ignored, so an existing description cannot be erased this way.
    if (strDescription.IsEmpty())
        return;
    // The name has to be read before the field is cleared; afterwards a direction's text would be
    // lost.
    const StrNullCLASS strName = GetName();
    if (HoldsDirection())
        m_lNameOrDirection = 0;
    StoreInNameObject(strName, &strDescription, pgd);
}

void SLViewCLASS::StoreInNameObject(const StrCLASS& strName, const StrCLASS* pstrDescription, SLGameDataCLASS* pgd)
{
    // The helpers work on a local copy of the ID. The name is set first so that the description
    // goes to the same name object.
    QuorID idName = NameId();
    qfSetObjectName(strName, *this, idName, pgd);
    if (pstrDescription != nullptr)
        qfSetObjectDescription(*pstrDescription, *this, idName, pgd);
    // New text under an unchanged ID leaves the view's own record as it was, so it is marked
    // changed only when the ID differs.
    if (m_lNameOrDirection != LONG(idName)) {
        m_lNameOrDirection = LONG(idName);
        setDirty(kChanged);
    }
}

// Takes the number unchecked: -3 reads back as direction 0 with an empty name, and a value above
// lDIRECTION_LAST is read as a name object's ID.
void SLViewCLASS::SetDirection(LONG lDirection)
{
    m_lNameOrDirection = lDirection;
    setDirty(kChanged);
}

void SLViewCLASS::SetAssetRefListDbId(QuorID idList)
{
    m_idAssets = idList;
    setDirty(kChanged);
}

void SLViewCLASS::SetCharViewListDbId(QuorID idList)
{
    m_idCharViews = idList;
    setDirty(kChanged);
}

void SLViewCLASS::SetNavListDbId(QuorID idList)
{
    m_idNavs = idList;
    setDirty(kChanged);
}

void SLViewCLASS::SetExplorableListDbId(QuorID idList)
{
    m_idExplorables = idList;
    setDirty(kChanged);
}

SLCharViewListCLASS* SLViewCLASS::GetCharViewList(SLGameDataCLASS* pgd) const
{
    // The text names the link in a report about an ID that leads nowhere; it plays no part in the
    // search.
    return qfFindWorldObject<SLCharViewListCLASS>(kSLCharViewListClass, m_idCharViews, pgd, "view character-view list id");
}

SLNav_ListCLASS* SLViewCLASS::GetNavList(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLNav_ListCLASS>(kSLNavListClass, m_idNavs, pgd, "view link list id");
}

SLExplorableListCLASS* SLViewCLASS::GetExplorableList(SLGameDataCLASS* pgd) const
{
    return qfFindWorldObject<SLExplorableListCLASS>(kSLExplorableListClass, m_idExplorables, pgd, "view explorable list id");
}

// Zeroes the links and nothing more: no list or name object is deleted, the view point stays, and
// the view is not marked changed.
void SLViewCLASS::Clear()
{
    m_lNameOrDirection = 0;
    m_idAssets = 0;
    m_idCharViews = 0;
    m_idNavs = 0;
    m_idExplorables = 0;
    m_idTriggers = 0;
}

SLViewPointCLASS* SLViewCLASS::GetViewPoint() const
{
    return qfGetPlaceParent(*this, m_pViewPoint, kSLViewPointClass);
}

void SLViewCLASS::SetViewPoint(SLViewPointCLASS* pViewPoint)
{
    qfSetPlaceParent(*this, m_pViewPoint, pViewPoint);
}

// Names are compared as text, so direction 1 equals a name object reading "North". Lists are
// compared by ID, so equal contents in two different lists do not count. Description and view
// point are left out.
Boolean SLViewCLASS::operator==(const SLViewCLASS& other) const
{
    return GetName() == other.GetName() && m_idAssets == other.m_idAssets && m_idCharViews == other.m_idCharViews &&
           m_idNavs == other.m_idNavs && m_idExplorables == other.m_idExplorables && m_idTriggers == other.m_idTriggers;
}

SLAssetRefListCLASS* SLViewCLASS::GetAssetRefList(SLGameDataCLASS* pgd) const
{
    return qfFindAssetRefList(m_idAssets, pgd, "view asset-list id");
}

SLAssetRefCLASS* SLViewCLASS::GetFirstAssetRef(SLGameDataCLASS* pgd) const
{
    return qfFirstAssetRef(m_idAssets, pgd, "view asset-list id");
}

Boolean SLViewCLASS::Test()
{
    // Needs no database: the names used are directions or empty, so no name object is made.
    SLViewCLASS* pView = new SLViewCLASS();
    SL_ASSERT(pView->GetDirection() == 0 && pView->GetName(nullptr).IsEmpty());
    SL_ASSERT(pView->GetNavListDbId() == 0 && pView->GetCharViewListDbId() == 0 && pView->GetExplorableListDbId() == 0);
    for (LONG lDirection = 0; lDirection <= lDIRECTION_LAST; ++lDirection) {
        pView->SetDirection(lDirection);
        SL_ASSERT(pView->GetDirection() == lDirection);
        SL_ASSERT(pView->GetName(nullptr) == StrNullCLASS(kDirectionText[ULONG(lDirection)]));
        SL_ASSERT(pView->GetDescription(nullptr).IsEmpty());
    }
    pView->SetDirection(0);
    // Lower case on purpose, to show that the match ignores case and that the table's spelling
    // comes back.
    pView->SetName("north", nullptr);
    SL_ASSERT(pView->GetDirection() == 1 && pView->GetName(nullptr) == StrNullCLASS("North"));
    pView->SetDirection(-3);
    SL_ASSERT(pView->GetDirection() == 0 && pView->GetName(nullptr).IsEmpty());
    const CQuorFileFormat format(8, 0x501);
    // Six fields of four bytes follow the base part.
    SL_ASSERT(pView->getFileLength(format) == CQuorPersist::getFileLength(format) + 24);
    pView->release();
    return TRUE;
}
