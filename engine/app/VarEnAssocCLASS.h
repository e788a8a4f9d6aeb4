#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/app/EnableRecordCLASS.h"
#include "engine/app/EnabledLocCLASS.h"
#include "lib/containers/tDynArray.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"
#include "lib/persist/tPersistentRef.h"

class SLAssetRefCLASS;
class SLAssetRefListCLASS;
class SLGameDataCLASS;
class SLVariableCLASS;

// The run-time enable state: a copy of every stored enable record (class
// 70) of the working database, one sorted array per enable class, so that
// the engine asks whether an object is enabled without touching the
// database; while a game runs it also keeps every game variable loaded. An
// object that has no record is enabled. The application owns the one
// instance for the whole run; Init opens it when a game starts, Close
// closes it when the game closes or is reset. Main thread only.
class VarEnAssocCLASS : public RootCLASS {
public:
    using RecordArray = tDynArray<EnableRecordCLASS>;

    // The array index of each enable class; the order is not that of the
    // class ids.
    enum : ULONG {
        Index_Title = 0,
        Index_Node = 1,
        Index_Location = 2,
        Index_ViewPoint = 3,
        Index_View = 4,
        Index_CharView = 5,
        Index_Conversation = 6,
        Index_Nav = 7,
        Index_Explorable = 8,
        Index_IdeaIcon = 9,
        Index_ActionIcon = 10,
        Index_EmotionIcon = 11,
        Index_Inventory = 12,
        Index_EvidenceIcon = 13,
        Index_AssetRef = 14,
        Index_InterfaceItem = 15,
        Index_Count = 16,
        Index_None = 17  // the class is not tracked
    };

    VarEnAssocCLASS();
    VarEnAssocCLASS(const VarEnAssocCLASS&) = delete;
    VarEnAssocCLASS& operator=(const VarEnAssocCLASS&) = delete;

    Boolean Test() override { return TRUE; }
    // Touches no database object: variables still pinned (no Close) stay
    // held.
    virtual ~VarEnAssocCLASS();

    // Loads the records from the working database of the game data (null:
    // the current one) and pins its variables. FALSE, changing nothing,
    // when already open.
    [[nodiscard]] Boolean Init(SLGameDataCLASS* pgd = nullptr);
    // Empties the arrays and unpins the variables; nothing when closed.
    void    Close();
    Boolean IsInitialised() const { return m_bInitialised; }
    // Replaces the arrays with the records of the stored enable records
    // (records of untracked classes are left out), each array sorted by
    // key. Records that cannot be read are passed over.
    Boolean LoadRecords(SLGameDataCLASS* pgd = nullptr);

    // The array index of a class id; Index_None for an untracked class.
    static ULONG ClassIndex(LONG lClassID);

    // The record of the key in the array, or null (an index of 16 or more
    // finds none). Valid until the arrays are emptied; change it through
    // SetEnabled.
    EnableRecordCLASS* Lookup(ULONG ulIndex, QuorID idKey);
    EnableRecordCLASS* LookupByClass(LONG lClassID, QuorID idKey) { return Lookup(ClassIndex(lClassID), idKey); }
    Boolean            HasRecord(ULONG ulIndex, QuorID idKey) { return Lookup(ulIndex, idKey) != nullptr; }
    Boolean            HasRecordByClass(LONG lClassID, QuorID idKey) { return LookupByClass(lClassID, idKey) != nullptr; }
    // The record's state; TRUE when there is no record.
    Boolean IsEnabled(ULONG ulIndex, QuorID idKey);
    Boolean IsEnabledByClass(LONG lClassID, QuorID idKey) { return IsEnabled(ClassIndex(lClassID), idKey); }
    // The list's first asset reference that is enabled (or has no record),
    // with one reference for the caller; null for none or a null list.
    SLAssetRefCLASS* FirstEnabledAssetRef(SLAssetRefListCLASS* pList);
    SLAssetRefCLASS* GetFirstEnabledAssetRef(SLAssetRefListCLASS* pList) { return FirstEnabledAssetRef(pList); }
    // The position of the record with the key's target id in the array
    // (sorted by key), found by bisection; -1 when there is none.
    static LONG FindIndex(const RecordArray& records, const EnableRecordCLASS& key)
    {
        return m_Find(records, key.GetKey());
    }

    // Writes the state of every changed record into its stored enable
    // record, which is then marked for the next commit. Records whose
    // stored record cannot be found are passed over. Changed marks stay.
    void SaveRecords(SLGameDataCLASS* pgd = nullptr);
    void Save(SLGameDataCLASS* pgd = nullptr) { SaveRecords(pgd); }
    // TRUE once any record has been changed.
    Boolean HasChanges() const;

    // The records of one array, in key order (an empty array for an index
    // of 16 or more).
    const RecordArray& GetRecords(ULONG ulIndex) const;
    // The enabled locations; nothing adds to the list, so it stays empty.
    const tDynArray<EnabledLocCLASS>& GetEnabledLocations() const { return m_arrEnabledLocations; }

private:
    // The position of the key in the array, or -1.
    static LONG m_Find(const RecordArray& records, QuorID idKey);
    void        m_EmptyArrays();
    template <std::size_t... I>
    static std::array<RecordArray, Index_Count> m_MakeArrays(std::index_sequence<I...> /*unused*/)
    {
        return {{((void)I, RecordArray(1, 0, ulDEFAULT_GROW))...}};
    }

    std::array<RecordArray, Index_Count>         m_arrRecords;
    RecordArray                                  m_arrNone;  // answered for an untracked index
    tDynArray<EnabledLocCLASS>                   m_arrEnabledLocations{1, 0, ulDEFAULT_GROW};
    std::vector<tPersistentRef<SLVariableCLASS>> m_pinnedVariables;
    Boolean                                      m_bInitialised = FALSE;
};
