// The enable record: its stored fields and its display text.

#include "gamedata/SLEnabledCLASS.h"

#include <array>
#include <vector>

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLAssetCategoryCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCharacterCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLFieldWalk.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "gamedata/SLWorldSupport.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/objectdb/CQuorValue.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// The target id takes 4 bytes, the flag 1 and the target class 1, so 6 bytes follow the base part.
constexpr ULONG kStoredFields = 4 + 1 + 1;

// Pairs a class id with the text that opens its description.
struct TargetClass {
    LONG        lClassId;
    const CHAR* pszPrefix;
};

// A row does two jobs: it supplies the prefix for GetDescription, and it makes IsCleanedUpClass
// answer TRUE for the class, the hot spot excepted. A new row therefore also changes which records
// count as cleaned up, and it needs its own case in the switch of GetDescription. The array size
// has to grow with the rows.
constexpr std::array<TargetClass, 20> kTargets{{
    {kSLTitleClass, "Title: "},
    {kSLNodeClass, "Node: "},
    {kSLLocationClass, "Location: "},
    {kSLViewPointClass, "ViewPoint: "},
    {kSLViewClass, "View: "},
    {kSLCharacterClass, "Char: "},
    {kSLCharViewClass, "CharView: "},
    {kSLConversationClass, "Conversation: "},
    {kSLNavClass, "Nav: "},
    {kSLAssetRefClass, "Asset: "},
    {kSLExplorableClass, "Explorable: "},
    {kSLHotSpotClass, "HotSpot: "},
    {kSLCursorClass, "Cursor: "},
    {kSLActionIconClass, "ActionIcon: "},
    {kSLEmotionIconClass, "EmotionIcon: "},
    {kSLEvidenceIconClass, "EvidenceIcon: "},
    {kSLIdeaIconClass, "IdeaIcon: "},
    {kSLInventoryClass, "InventoryIcon: "},
    {kSLIFaceLayoutClass, "InterfaceLayout: "},
    {kSLInterfaceItemClass, "InterfaceItem: "},
}};

// Null marks a class that is not handled; both callers rely on that answer, so a row must not
// carry a null prefix.
const CHAR* PrefixOf(LONG lClassId)
{
    for (const TargetClass& target : kTargets)
        if (target.lClassId == lClassId)
            return target.pszPrefix;
    return nullptr;
}

// The name an object of a handled class shows; empty for a class whose
// object is not loaded as the expected kind.
template <class T>
StrNullCLASS NamedText(CQuorPersist* pTarget, SLGameDataCLASS* pgd)
{
    const T* typed = dynamic_cast<const T*>(pTarget);
    return typed != nullptr ? typed->GetName(pgd) : StrNullCLASS();
}

// Works as NamedText does, for the classes whose GetName takes no container.
template <class T>
StrNullCLASS BuiltText(CQuorPersist* pTarget)
{
    const T* typed = dynamic_cast<const T*>(pTarget);
    return typed != nullptr ? typed->GetName() : StrNullCLASS();
}

// Reads the names backwards because OwnerPath collects them from the inside out: "Hall", "House"
// becomes "House,Hall,". The trailing comma lets the caller append the target's own name directly,
// and an empty list gives empty text.
StrNullCLASS JoinOutermostFirst(const std::vector<StrNullCLASS>& names)
{
    StrCLASS str;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        str += *it + ",";
    return str;
}

// The owners the engine has set, outermost first, each followed by ",":
// the walk outwards stops at the first owner that is not set.
StrNullCLASS OwnerPath(CQuorPersist* pTarget, SLGameDataCLASS* pgd)
{
    std::vector<StrNullCLASS> names;  // innermost first
    // The target's kind decides where the walk starts. A view collects its view point, location
    // and node, a view point its location and node, and a location only its node. The target's own
    // name is not collected here; GetDescription appends it.
    const SLViewPointCLASS*   pViewPoint = dynamic_cast<const SLViewPointCLASS*>(pTarget);
    const SLLocationCLASS*    pLocation = dynamic_cast<const SLLocationCLASS*>(pTarget);
    if (const auto* pView = dynamic_cast<const SLViewCLASS*>(pTarget)) {
        pViewPoint = pView->GetViewPoint();
        if (pViewPoint == nullptr)
            return {};
        names.push_back(pViewPoint->GetName(pgd));
    }
    if (pViewPoint != nullptr) {
        pLocation = pViewPoint->GetLocation();
        // For a view the list already holds the view point's name, which is still shown. For a
        // view point it is empty, and so is the path.
        if (pLocation == nullptr)
            return JoinOutermostFirst(names);
        names.push_back(pLocation->GetName(pgd));
    }
    if (pLocation != nullptr && pLocation->GetNode() != nullptr)
        names.push_back(pLocation->GetNode()->GetName(pgd));
    return JoinOutermostFirst(names);
}

}  // namespace

SLEnabledCLASS* SLEnabledCLASS::Create()
{
    return SLNewObject<SLEnabledCLASS>();
}

template <class V, class Self>
void SLEnabledCLASS::WalkFields(V& v, Self& self)
{
    // Length, reading and writing all follow these calls, so their order and widths are the
    // record's layout.
    v.Long(self.m_idTarget, Tag_TargetId);
    v.Char(self.m_byFlag, Tag_Flag);
    v.Char(self.m_byTargetClass, Tag_TargetClass);
}

ULONG SLEnabledCLASS::getFileLength(const CQuorFileFormat& format) const
{
    return CQuorPersist::getFileLength(format) + SLFieldWalk::Length(*this, format);
}

Boolean SLEnabledCLASS::getValue(ULONG tag, ULONG type, CQuorValue& out) const
{
    // Only the target class is answered here; tags 101 and 102 go to the base class like any
    // other. The class byte is first made a "long" value and then converted to the type the caller
    // asked for.
    if (tag != Tag_TargetClass)
        return CQuorPersist::getValue(tag, type, out);
    out = QuorConvertValue(CQuorValue::ofInteger(QuorCode("long"), m_byTargetClass), type);
    return TRUE;
}

void SLEnabledCLASS::readObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::readObject(stream, tag);
    SLFieldWalk::Read(*this, stream);
}

void SLEnabledCLASS::writeObject(CQuorStream& stream, ULONG tag)
{
    CQuorPersist::writeObject(stream, tag);
    SLFieldWalk::Write(*this, stream);
}

bool SLEnabledCLASS::operator==(const SLEnabledCLASS& other) const
{
    // Compares the stored fields and not the record's own id, so two separate records with the
    // same target and flag are equal.
    return m_idTarget == other.m_idTarget && m_byFlag == other.m_byFlag && m_byTargetClass == other.m_byTargetClass;
}

void SLEnabledCLASS::SetFlag(Boolean bFlag)
{
    // Any non-zero argument is stored as 1. Since operator== compares the byte itself, records
    // enabled through this method match.
    m_byFlag = bFlag ? 1 : 0;
    setDirty(kChanged);
}

void SLEnabledCLASS::SetTarget(const CQuorPersist* pTarget)
{
    if (pTarget == nullptr)
        return;
    // The class is kept in one byte, so the target's class id must lie within 0 to 255 to be found
    // again by GetTarget. The flag keeps its value when the target changes.
    m_byTargetClass = static_cast<BYTE>(pTarget->getClassID());
    m_idTarget = pTarget->getID();
    setDirty(kChanged);
}

CQuorPersist* SLEnabledCLASS::GetTarget(SLGameDataCLASS* pgd) const
{
    // Zero in either field means that no target is set, and no lookup is made. Both are needed
    // because the object is searched for by class and id together.
    if (m_byTargetClass == 0 || m_idTarget == 0)
        return nullptr;
    return SLGameDataCLASS::FindObject(m_byTargetClass, m_idTarget, pgd);
}

Boolean SLEnabledCLASS::IsCleanedUpClass(LONG lClassId)
{
    // Hot spots have a prefix for their description, so they must be excluded by name here. A
    // class without a row in the table, such as the action class, answers FALSE.
    return lClassId != kSLHotSpotClass && PrefixOf(lClassId) != nullptr;
}

StrNullCLASS SLEnabledCLASS::GetDescription(SLGameDataCLASS* pgd) const
{
    // Checked before the lookup, so a class that is not handled costs no search for its object.
    const CHAR* pszPrefix = PrefixOf(m_byTargetClass);
    if (pszPrefix == nullptr)
        return {};
    // Holds the reference GetTarget returns for the rest of the method. The plain pointer taken
    // from it below must not outlive this holder.
    tPersistentRef<CQuorPersist> target(GetTarget(pgd));
    if (target.m_pObject == nullptr)
        return {};
    CQuorPersist* pTarget = target.m_pObject;
    StrCLASS      str(pszPrefix);
    // Each case appends to the prefix. A view with all its owners set reads "View:
    // Node1,Hall,Door,Left": node, location, view point, then its own name. If the object is not
    // of the expected kind its name is empty and the text ends after the prefix and any path.
    switch (m_byTargetClass) {
    case kSLTitleClass: str += NamedText<SLTitleCLASS>(pTarget, pgd); break;
    case kSLNodeClass: str += NamedText<SLNodeCLASS>(pTarget, pgd); break;
    case kSLLocationClass: str += OwnerPath(pTarget, pgd) + NamedText<SLLocationCLASS>(pTarget, pgd); break;
    case kSLViewPointClass: str += OwnerPath(pTarget, pgd) + NamedText<SLViewPointCLASS>(pTarget, pgd); break;
    case kSLViewClass: str += OwnerPath(pTarget, pgd) + NamedText<SLViewCLASS>(pTarget, pgd); break;
    case kSLCharacterClass: str += NamedText<SLCharacterCLASS>(pTarget, pgd); break;
    case kSLCharViewClass: str += BuiltText<SLCharViewCLASS>(pTarget); break;
    case kSLNavClass: str += BuiltText<SLNavCLASS>(pTarget); break;
    case kSLExplorableClass: str += BuiltText<SLExplorableCLASS>(pTarget); break;
    case kSLHotSpotClass: str += NamedText<SLHotSpotCLASS>(pTarget, pgd); break;
    case kSLCursorClass: str += NamedText<SLCursorCLASS>(pTarget, pgd); break;
    case kSLIFaceLayoutClass: str += NamedText<SLIFaceLayoutCLASS>(pTarget, pgd); break;
    case kSLInterfaceItemClass: {
        const auto* pItem = dynamic_cast<const SLInterfaceItemCLASS*>(pTarget);
        if (pItem != nullptr)
            str += pItem->GetDescription(pgd);
        break;
    }
    case kSLConversationClass: {
        const auto* pConversation = dynamic_cast<const SLConversationCLASS*>(pTarget);
        // The owner is set only while the engine runs the character view, so the same conversation
        // may read "Conversation: Guard,Greeting" at one time and "Conversation: Greeting" at
        // another.
        if (pConversation != nullptr && pConversation->GetOwnerCharView() != nullptr)
            str += pConversation->GetOwnerCharView()->GetName() + ",";
        str += NamedText<SLConversationCLASS>(pTarget, pgd);
        break;
    }
    case kSLAssetRefClass: {
        str += NamedText<SLAssetRefCLASS>(pTarget, pgd);
        const auto*                          pAsset = dynamic_cast<const SLAssetRefCLASS*>(pTarget);
        // The category is a second counted object and gets its own holder. With one the text reads
        // "Asset: Door (Sound)"; without one the brackets are left out.
        tPersistentRef<SLAssetCategoryCLASS> category(pAsset != nullptr ? pAsset->GetAssetCategory(pgd) : nullptr);
        if (category.m_pObject != nullptr)
            str += StrCLASS(" (") + category->GetName(pgd) + ")";
        break;
    }
    // The five icon classes are all read through SLIconCLASS, so only the prefix tells them apart
    // in the text.
    case kSLActionIconClass:
    case kSLEmotionIconClass:
    case kSLEvidenceIconClass:
    case kSLIdeaIconClass:
    case kSLInventoryClass: str += NamedText<SLIconCLASS>(pTarget, pgd); break;
    // Every class in the prefix table has a case above. A row added without one would end here and
    // show its prefix alone.
    default: break;
    }
    return str;
}

Boolean SLEnabledCLASS::Test()
{
    SLEnabledCLASS record;
    SL_ASSERT(record.GetTargetDbId() == 0 && record.GetTargetClassId() == 0 && !record.GetFlag());
    const CQuorFileFormat format(8, 0x501);
    SL_ASSERT(record.getFileLength(format) == CQuorPersist::getFileLength(format) + kStoredFields);
    record.SetFlag(TRUE);
    SL_ASSERT(record.GetFlag());
    // A null target leaves the record as it was, so the class is still 0 here and in the getValue
    // check below.
    record.SetTarget(nullptr);
    SL_ASSERT(record.GetTargetClassId() == 0);
    // Covers the three outcomes: a class with a row, the hot spot excluded despite its row, and a
    // class with no row.
    SL_ASSERT(IsCleanedUpClass(kSLNavClass) && !IsCleanedUpClass(kSLHotSpotClass) && !IsCleanedUpClass(kSLActionClass));
    CQuorValue value;
    SL_ASSERT(record.getValue(Tag_TargetClass, QuorCode("long"), value) && value.integer == 0);
    return TRUE;
}
