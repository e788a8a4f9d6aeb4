/*
 * Keeps the enable flags of the game's objects in memory, in one array of records for each target
 * class, sorted by the target's id. Init fills the arrays from the stored SLEnabledCLASS objects
 * and pins the story variables; Lookup and IsEnabled then find a record by binary search. Changes
 * stay in the records until SaveRecords writes them to the stored objects. Close empties the
 * arrays without saving, so SaveRecords has to be called before it if changes are to be kept.
 */
#include "engine/app/VarEnAssocCLASS.h"

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/persist/tDbListIterator.h"

namespace {

struct ClassEntry {
    LONG  lClassID;
    ULONG ulIndex;
};

// The enable classes and their arrays.
constexpr std::array<ClassEntry, VarEnAssocCLASS::Index_Count> kClasses{{
    {kSLTitleClass, VarEnAssocCLASS::Index_Title},
    {kSLNodeClass, VarEnAssocCLASS::Index_Node},
    {kSLLocationClass, VarEnAssocCLASS::Index_Location},
    {kSLViewPointClass, VarEnAssocCLASS::Index_ViewPoint},
    {kSLViewClass, VarEnAssocCLASS::Index_View},
    {kSLCharViewClass, VarEnAssocCLASS::Index_CharView},
    {kSLConversationClass, VarEnAssocCLASS::Index_Conversation},
    {kSLNavClass, VarEnAssocCLASS::Index_Nav},
    {kSLExplorableClass, VarEnAssocCLASS::Index_Explorable},
    {kSLIdeaIconClass, VarEnAssocCLASS::Index_IdeaIcon},
    {kSLActionIconClass, VarEnAssocCLASS::Index_ActionIcon},
    {kSLEmotionIconClass, VarEnAssocCLASS::Index_EmotionIcon},
    {kSLInventoryClass, VarEnAssocCLASS::Index_Inventory},
    {kSLEvidenceIconClass, VarEnAssocCLASS::Index_EvidenceIcon},
    {kSLAssetRefClass, VarEnAssocCLASS::Index_AssetRef},
    {kSLInterfaceItemClass, VarEnAssocCLASS::Index_InterfaceItem},
}};

// Calls f with every stored object of class T among the objects of the
// class id, each held for the call; a damaged file ends the walk with what
// was read.
template <class T, class F>
void ForEachStored(SLGameDataCLASS* pgd, LONG lClassID, F f)
{
    try {
        SLObjectLoaderCLASS loader(lClassID, pgd);
        for (loader.First(); loader.IsLoaded(); loader.Next()) {
            tPersistentRef<CQuorPersist> object(loader.GetObject());
            // An object of another type is passed over, and its reference goes with the holder.
            if (T* typed = dynamic_cast<T*>(object.m_pObject))
                f(*typed);
        }
    } catch (const CQuorError&) {
    }
}

}  // namespace

VarEnAssocCLASS::VarEnAssocCLASS()
    : m_arrRecords(m_MakeArrays(std::make_index_sequence<Index_Count>())), m_arrNone(1, 0, ulDEFAULT_GROW)
{
}

VarEnAssocCLASS::~VarEnAssocCLASS()
{
    // The database may be gone by now: an open state's pins are dropped
    // without touching the variables. Close lets go of them properly.
    for (tPersistentRef<SLVariableCLASS>& variable : m_pinnedVariables)
        variable.m_pObject = nullptr;
}

ULONG VarEnAssocCLASS::ClassIndex(LONG lClassID)
{
    for (const ClassEntry& entry : kClasses)
        if (entry.lClassID == lClassID)
            return entry.ulIndex;
    // A class that is not in the table has no array; LoadRecords skips its records.
    return Index_None;
}

Boolean VarEnAssocCLASS::Init(SLGameDataCLASS* pgd)
{
    // A second Init without Close between answers FALSE and leaves the records and their changes
    // alone.
    if (m_bInitialised)
        return FALSE;
    if (!LoadRecords(pgd))
        return FALSE;
    ForEachStored<SLVariableCLASS>(pgd, kSLVariableClass, [&](SLVariableCLASS& variable) {
        // The walk drops its own reference when this call returns, so the pin needs one of its own
        // to keep the variable loaded.
        variable.addRef();
        m_pinnedVariables.emplace_back(&variable);
    });
    m_bInitialised = TRUE;
    return TRUE;
}

void VarEnAssocCLASS::Close()
{
    if (!m_bInitialised)
        return;
    m_EmptyArrays();
    m_pinnedVariables.clear();
    m_bInitialised = FALSE;
}

void VarEnAssocCLASS::m_EmptyArrays()
{
    for (RecordArray& records : m_arrRecords)
        (void)records.DeleteAll();
}

Boolean VarEnAssocCLASS::LoadRecords(SLGameDataCLASS* pgd)
{
    // Emptying first makes a repeated load replace the records and not double them; changes that
    // were not saved are lost.
    m_EmptyArrays();
    LONG  lPrevClass = 0;
    ULONG ulIndex = Index_None;
    ForEachStored<SLEnabledCLASS>(pgd, kSLEnabledClass, [&](const SLEnabledCLASS& stored) {
        const LONG lClass = stored.GetTargetClassId();
        // The table is searched only when the class differs from the previous record's, which
        // saves work when records of one class follow each other.
        if (lClass != lPrevClass) {
            ulIndex = ClassIndex(lClass);
            lPrevClass = lClass;
        }
        if (ulIndex < Index_Count)
            (void)m_arrRecords[ulIndex].InsertLast(
                EnableRecordCLASS(stored.getID(), stored.GetTargetDbId(), stored.GetFlag()));
    });
    // m_Find relies on ascending keys, and the records were added in the order they were read.
    for (RecordArray& records : m_arrRecords)
        records.Sort(Sort_OrderAscending);
    return TRUE;
}

LONG VarEnAssocCLASS::m_Find(const RecordArray& records, QuorID idKey)
{
    const ULONG ulCount = records.GetCount();
    // This must come before ulCount - 1, which would wrap round to a huge index for an empty
    // array.
    if (ulCount == 0)
        return -1;
    const LONG lKey = LONG(idKey);
    ULONG      ulLow = 0;
    ULONG      ulHigh = ulCount - 1;
    // A key outside the first and last keys is turned away at once, so the search below only sees
    // keys within the range.
    if (LONG(records.PeekAt(ulLow).GetKey()) > lKey || lKey > LONG(records.PeekAt(ulHigh).GetKey()))
        return -1;
    // With keys 10, 20, 30 and 40, a search for 30 tries position 1 (20), moves the low end to 2
    // and finds it there. A search for 25 also reaches position 2, sets the high end to 2, tries
    // 30 again and gives up.
    while (ulHigh >= ulLow) {
        const ULONG ulMid = ulLow + (ulHigh - ulLow) / 2;
        const LONG  lMidKey = LONG(records.PeekAt(ulMid).GetKey());
        if (lMidKey == lKey)
            return LONG(ulMid);
        if (lKey > lMidKey) {
            ulLow = ulMid + 1;
        } else {
            // The high end moves to the middle and not below it, so it cannot wrap under 0. With
            // one position left it would no longer move, and without this exit the loop would not
            // end.
            if (ulHigh == ulLow)
                return -1;
            ulHigh = ulMid;
        }
    }
    return -1;
}

EnableRecordCLASS* VarEnAssocCLASS::Lookup(ULONG ulIndex, QuorID idKey)
{
    if (ulIndex >= Index_Count)
        return nullptr;
    RecordArray& records = m_arrRecords[ulIndex];
    const LONG   lPos = m_Find(records, idKey);
    // The pointer leads into the array itself, so a change made through it is what SaveRecords
    // later sees. It must not be kept across LoadRecords or Close, which empty the arrays.
    return lPos < 0 ? nullptr : &records.PeekAtRef(ULONG(lPos));
}

Boolean VarEnAssocCLASS::IsEnabled(ULONG ulIndex, QuorID idKey)
{
    const EnableRecordCLASS* pRecord = Lookup(ulIndex, idKey);
    // An object without a record counts as enabled, and so does an index that does not exist.
    return pRecord == nullptr || pRecord->IsEnabled();
}

SLAssetRefCLASS* VarEnAssocCLASS::FirstEnabledAssetRef(SLAssetRefListCLASS* pList)
{
    if (pList == nullptr)
        return nullptr;
    tDbListIterator<SLAssetRefCLASS> it(&pList->GetStashList());
    for (SLAssetRefCLASS* pRef = it.First(); pRef != nullptr; pRef = it.Next()) {
        // The iterator hands out counted references: a disabled one is released below before the
        // next step, while the enabled one is returned still held, for the caller to release.
        if (IsEnabled(Index_AssetRef, pRef->getID()))
            return pRef;
        pRef->release();
    }
    return nullptr;
}

void VarEnAssocCLASS::SaveRecords(SLGameDataCLASS* pgd)
{
    for (RecordArray& records : m_arrRecords) {
        for (ULONG i = 0; i < records.GetCount(); ++i) {
            const EnableRecordCLASS& record = records.PeekAt(i);
            // Unchanged records are passed over, so their stored objects are not looked up at all.
            if (!record.IsChanged())
                continue;
            tPersistentRef<SLEnabledCLASS> stored(FindSLObject<SLEnabledCLASS>(kSLEnabledClass, record.GetEnabledID(), pgd));
            // A stored object that is not found is skipped. The record's own change mark is not
            // cleared here, so HasChanges answers as before.
            if (stored.m_pObject != nullptr)
                stored->SetFlag(record.IsEnabled());
        }
    }
}

Boolean VarEnAssocCLASS::HasChanges() const
{
    for (const RecordArray& records : m_arrRecords)
        for (ULONG i = 0; i < records.GetCount(); ++i)
            if (records.PeekAt(i).IsChanged())
                return TRUE;
    return FALSE;
}

const VarEnAssocCLASS::RecordArray& VarEnAssocCLASS::GetRecords(ULONG ulIndex) const
{
    // An unknown index gives the empty array, so the caller can loop over the result without a
    // test.
    return ulIndex < Index_Count ? m_arrRecords[ulIndex] : m_arrNone;
}
