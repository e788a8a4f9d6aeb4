#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLGameDatabaseCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/platform/FileSpecCLASS.h"

class PersistentListCLASS;
class SLActionCLASS;
class SLActionListCLASS;
class SLAssetCategoryCLASS;
class SLAssetRefCLASS;
class SLBlobCLASS;
class SLEnabledCLASS;
class SLNameCLASS;
class SLNodeCLASS;
class SLStdActionCLASS;
class SLStdActionListCLASS;
class SLStringCLASS;
class SLTitleCLASS;
class SLTriggerCLASS;
class SLVariableCLASS;
struct SLActionRefCLASS;
template <typename T>
class tLinkedList;
class SLConvHistEntryCLASS;
class SLConversationCLASS;
class SLConversationHistoryCLASS;
class SLConversationListCLASS;
class SLCharViewCLASS;
class SLGameStateCLASS;
class SLIdeaMapCLASS;
class SLIdeaMapListCLASS;
class SLIFaceLayoutCLASS;
class SLInterfaceItemCLASS;
class SLPDANotesCLASS;
class SLPhotoCLASS;
template <LONG kClassID>
class tSLEmailListCLASS;

// The game data: the static game database (the authored world) and the
// dynamic one (the player's state), every class routed to one of them by
// its class ID. Finds objects by class and ID, creates, opens, commits,
// saves and closes the pair, and brings older formats up to the current
// one when a file opens. One container is current at a time; the engine's
// game object owns it. Single-threaded.
class SLGameDataCLASS : public RootCLASS {
public:
    // Open modes.
    enum DBMode {
        DBMode_Read = 0,
        DBMode_Write = 1,
        DBMode_ReadWrite = 2,
    };

    SLGameDataCLASS();
    // Names the static file and, derived from it, the dynamic one.
    explicit SLGameDataCLASS(const FileSpecCLASS& fsStaticDb);
    SLGameDataCLASS(const FileSpecCLASS& fsStaticDb, const FileSpecCLASS& fsDynamicDb);
    // Open databases are committed (when writable) and closed, the dynamic
    // one first.
    virtual ~SLGameDataCLASS();
    SLGameDataCLASS(const SLGameDataCLASS&) = delete;
    SLGameDataCLASS& operator=(const SLGameDataCLASS&) = delete;

    Boolean Test() override { return TRUE; }

    // Locations.
    void                 SetStaticDbSpec(const FileSpecCLASS& fsStaticDb);
    void                 SetStaticDbLocation(const FileSpecCLASS& fsStaticDb);
    void                 SetDynamicDbLocation(const FileSpecCLASS& fsDynamicDb);
    void                 GetStaticDbSpec(FileSpecCLASS& fsOut);
    void                 GetDynamicDbSpec(FileSpecCLASS& fsOut);
    SLGameDatabaseCLASS* GetStaticDb() { return &m_dbStatic; }
    SLGameDatabaseCLASS* GetDynamicDb() { return &m_dbDynamic; }
    // The dynamic file beside the static one, with the extension "gam";
    // FALSE and an empty file name when the static file already has it.
    static Boolean m_GetDynamicDbSpecFromStaticDbSpec(const FileSpecCLASS& fsStaticDb, FileSpecCLASS& fsDynamicDb);

    // Files. Each answers FALSE when the object database reports an error.
    [[nodiscard]] Boolean Create();
    [[nodiscard]] Boolean CreateStaticDb();
    [[nodiscard]] Boolean CreateDynamicDb();
    // Opens and, on success, brings an older format up to date. A static
    // file that cannot be written opens read-only; one that would need an
    // upgrade then fails, and GetOpenError names it.
    [[nodiscard]] Boolean Open(LONG mode);
    [[nodiscard]] Boolean OpenStaticDb(LONG mode);
    [[nodiscard]] Boolean OpenDynamicDb(LONG mode);
    Boolean               IsOpen() const { return IsStaticDbOpen() && IsDynamicDbOpen(); }
    Boolean               IsStaticDbOpen() const { return m_dbStatic.isOpen(); }
    Boolean               IsDynamicDbOpen() const { return m_dbDynamic.isOpen(); }
    Boolean               IsStaticDbReadOnly() const { return m_bStaticReadOnly; }
    // Why the last open failed, in words; empty after a successful one.
    const StrCLASS& GetOpenError() const { return m_scOpenError; }
    // Commits both databases (a read-only one is left as it is), then closes
    // them.
    void CloseFiles();
    void ReleaseCache();
    void ReleaseStaticCache();
    void ReleaseDynamicCache();
    void Reset();
    void ResetStaticDb();
    void ResetDynamicDb();
    // FALSE when a database could not be written.
    Boolean Commit(Boolean fCompact);
    Boolean CommitStaticDb(Boolean fCompact);
    Boolean CommitDynamicDb(Boolean fCompact);
    // Saves both databases into a new static file and the dynamic file
    // derived from it.
    [[nodiscard]] Boolean SaveAs(const FileSpecCLASS& fsStaticDb);
    [[nodiscard]] Boolean SaveStaticDb(const FileSpecCLASS& fsStaticDb);
    [[nodiscard]] Boolean SaveDynamicDb(const FileSpecCLASS& fsDynamicDb);
    // Frees cached objects nothing holds; with a request, leaves in it what
    // the dynamic purge left.
    Boolean Purge(ULONG* pulRequest);
    Boolean PurgeDynamicDb(ULONG* pulRequest);
    ULONG   GetMemoryInUse() const;
    void    Flush();
    void    FlushStaticDb();
    void    FlushDynamicDb();

    // Routing and finding.
    static Boolean       IsDynamicClass(LONG classID);
    SLGameDatabaseCLASS* GetDatabaseForClass(LONG classID);
    ULONG                GetObjectCount(LONG classID, Boolean fSubclasses);
    // The object with one reference for the caller, or null: class or ID 0,
    // no container given and none current, nothing found, a damaged file.
    static CQuorPersist*    FindObject(LONG classID, QuorID id, SLGameDataCLASS* pGameData = nullptr);
    static SLGameDataCLASS* GetCurrent();
    // Makes the container current and its static database the current
    // database of the object database.
    static void SetCurrent(SLGameDataCLASS* pGameData);

    // Adds a new object to the database its class routes to; FALSE for null
    // or a failed write.
    Boolean AddToDatabase(CQuorPersist* pObject);
    // Removes a stored object from the database its class routes to.
    void RemoveFromDatabase(CQuorPersist* pObject);

    // Post-open steps: bring a static or dynamic database of an older format
    // up to the current one.
    void CheckStaticDb();
    void UpgradeDynamicDb();

    // Names (each name object lives in the static database).
    StrNullCLASS GetName(QuorID idName);
    StrNullCLASS GetDescription(QuorID idName);
    void         SetObjectName(const StrCLASS& scName, CQuorPersist* pOwner, QuorID* pidName);
    void         SetObjectDescription(const StrCLASS& scDescription, CQuorPersist* pOwner, QuorID* pidName);
    QuorID       m_SetNameObject(const StrCLASS* pscName, const StrCLASS* pscDescription, QuorID idName);
    void         DeleteObjectName(QuorID* pidName);
    Boolean      AddSLObject(SLNameCLASS* pName);
    void         DeleteSLObject(SLNameCLASS* pName);

    // Places.
    // Puts the node into the title's node list at the index (-1, or an index
    // past the end, appends); FALSE for a null node or title, or a node the
    // list holds already.
    Boolean HookSLObject(SLNodeCLASS* pNode, SLTitleCLASS* pTitle, LONG lIndex = -1);

    // Variables (dynamic database). A value object is added and handed to
    // the variable (type 3 string, 6 blob, 7 list, the object's ID as the
    // value): FALSE for a null object or a failed add, and for a null
    // variable (the object stays added). Deleting one leaves the variable
    // (when given) a Boolean 0 and removes the object; nothing without one.
    Boolean AddSLObject(SLStringCLASS* pString, SLVariableCLASS* pVariable);
    Boolean AddSLObject(SLBlobCLASS* pBlob, SLVariableCLASS* pVariable);
    Boolean AddSLObject(PersistentListCLASS* pList, SLVariableCLASS* pVariable);
    void    DeleteSLObject(SLStringCLASS* pString, SLVariableCLASS* pVariable);
    void    DeleteSLObject(SLBlobCLASS* pBlob, SLVariableCLASS* pVariable);
    void    DeleteSLObject(PersistentListCLASS* pList, SLVariableCLASS* pVariable);
    // Adds the variable and records the owner's class and ID in it; FALSE
    // for a null variable or a failed add, and for a null owner (the
    // variable stays added).
    Boolean AddSLObject(SLVariableCLASS* pVariable, const CQuorPersist* pOwner);

    // Asset categories: numbered 1..254 on add (the lowest free number; 0
    // when all are taken), their number stored in asset references.
    Boolean AddSLObject(SLAssetCategoryCLASS* pCategory);
    Boolean HookSLObject(SLAssetCategoryCLASS* pCategory, SLAssetRefCLASS* pAssetRef);
    // With a null reference, clears the number from every reference that
    // carries it.
    void UnhookSLObject(SLAssetCategoryCLASS* pCategory, SLAssetRefCLASS* pAssetRef);
    // Deletes the category's name object; the category stays.
    void UnhookSLObject(SLAssetCategoryCLASS* pCategory);
    void DeleteSLObject(SLAssetCategoryCLASS* pCategory);

    // Actions (static database). An action stands in action lists (at a
    // position: -1 appends, 0 puts it first, n gives it index n) and in
    // standard actions; it stays in the database while a standard action
    // holds it.
    Boolean AddSLObject(SLActionCLASS* pAction, SLActionListCLASS* pList, LONG lPosition = -1);
    Boolean AddSLObject(SLActionCLASS* pAction, SLStdActionCLASS* pStdAction);
    Boolean AddSLObject(SLActionListCLASS* pList, SLTriggerCLASS* pTrigger);
    // Appends to the standard action list, made when there is none.
    Boolean AddSLObject(SLStdActionCLASS* pStdAction);
    Boolean AddSLObject(SLActionCLASS* pAction);
    Boolean HookSLObject(SLActionCLASS* pAction, SLActionListCLASS* pList, LONG lPosition = -1);
    // Hooks the standard action's action; FALSE when it has none.
    Boolean HookSLObject(SLStdActionCLASS* pStdAction, SLActionListCLASS* pList, LONG lPosition = -1);
    Boolean HookSLObject(SLActionCLASS* pAction, SLStdActionCLASS* pStdAction);
    Boolean HookSLObject(SLActionListCLASS* pList, SLTriggerCLASS* pTrigger);
    Boolean HookSLObject(SLStdActionCLASS* pStdAction, SLStdActionListCLASS* pStdList);
    void    UnhookSLObject(SLActionCLASS* pAction, SLActionListCLASS* pList);
    void    UnhookSLObject(SLStdActionCLASS* pStdAction, SLActionListCLASS* pList);
    void    UnhookSLObject(SLActionCLASS* pAction, SLStdActionCLASS* pStdAction);
    void    UnhookSLObject(SLActionListCLASS* pList, SLTriggerCLASS* pTrigger);
    void    UnhookSLObject(SLStdActionCLASS* pStdAction, SLStdActionListCLASS* pStdList);
    void    UnhookSLObject(SLActionCLASS* pAction);
    // Takes the action out of the list (and its asset list out of the
    // database) and removes it unless a standard action holds it; with the
    // flag and the trigger, a list left empty is deleted and the trigger's
    // list id becomes 0.
    void DeleteSLObject(SLActionCLASS* pAction, SLActionListCLASS* pList, Boolean bDeleteEmptyList = FALSE,
                        SLTriggerCLASS* pTrigger = nullptr);
    void DeleteSLObject(SLActionListCLASS* pList, SLTriggerCLASS* pTrigger);
    // Takes the standard action's action out of every action list.
    void DeleteSLObject(SLStdActionCLASS* pStdAction);
    void DeleteSLObject(SLStdActionListCLASS* pStdList);
    void DeleteSLObject(SLActionCLASS* pAction);
    // Deletes every action of the list; the list stays.
    void DeleteListActions(SLActionListCLASS* pList);
    // Deletes the name object and the action; the standard action stays.
    void DeleteStdActionParts(SLStdActionCLASS* pStdAction);
    // The standard action list; made (and added) when bCreate and there is
    // none. One reference for the caller; null when none.
    SLStdActionListCLASS* GetStdActionList(Boolean bCreate);
    // Appends each (action, trigger) of the triggers' action lists that
    // names the object, once per pair; TRUE when the collection is not
    // empty.
    Boolean FindActionsReferencing(const CQuorPersist* pObject, tLinkedList<SLActionRefCLASS>& actions);
    Boolean IsReferencedByAction(const CQuorPersist* pObject);
    // Takes each gathered action out of its trigger's list (a list left
    // empty is deleted) and removes it from the database once, when no
    // action list or standard action holds it any more.
    void DeleteActions(tLinkedList<SLActionRefCLASS>& actions);
    // Gathers and deletes the actions that name the object.
    void DeleteActionsReferencing(const CQuorPersist* pObject);

    // Enable records (dynamic database).
    // Adds the record and sets its target; FALSE for a null record or
    // target.
    Boolean AddSLObject(SLEnabledCLASS* pEnabled, const CQuorPersist* pTarget);
    Boolean HookSLObject(SLEnabledCLASS* pEnabled, const CQuorPersist* pTarget);
    // With a record: deletes it and the Enable actions that name it. With a
    // null record: deletes every record that targets the object, when its
    // class is one whose records are cleaned up (the reference upkeep of a
    // deleted object calls this).
    void DeleteSLObject(SLEnabledCLASS* pEnabled, const CQuorPersist* pTarget);
    void DeleteEnableActions(SLEnabledCLASS* pEnabled, tLinkedList<SLActionRefCLASS>& actions);

    // Saved state (dynamic database). The game state keeps the ids of its
    // history, PDA notes and three e-mail lists: adding or hooking one
    // stores its id there, unhooking or deleting it clears the id. Adds and
    // hooks answer FALSE for a null argument; unhooks and deletes then do
    // nothing.
    Boolean AddSLObject(SLGameStateCLASS* pState);
    // Deletes the history the state names, then the state; its PDA notes
    // and e-mail lists stay.
    void    DeleteSLObject(SLGameStateCLASS* pState);
    Boolean AddSLObject(SLConversationHistoryCLASS* pHistory, SLGameStateCLASS* pState);
    Boolean HookSLObject(SLConversationHistoryCLASS* pHistory, SLGameStateCLASS* pState);
    void    UnhookSLObject(SLConversationHistoryCLASS* pHistory, SLGameStateCLASS* pState);
    void    DeleteSLObject(SLConversationHistoryCLASS* pHistory, SLGameStateCLASS* pState);
    Boolean AddSLObject(SLPDANotesCLASS* pNotes, SLGameStateCLASS* pState);
    Boolean HookSLObject(SLPDANotesCLASS* pNotes, SLGameStateCLASS* pState);
    void    UnhookSLObject(SLPDANotesCLASS* pNotes, SLGameStateCLASS* pState);
    void    DeleteSLObject(SLPDANotesCLASS* pNotes, SLGameStateCLASS* pState);
    Boolean HookSLObject(SLAssetRefCLASS* pAssetRef, SLPDANotesCLASS* pNotes);
    template <LONG kClassID>
    Boolean AddSLObject(tSLEmailListCLASS<kClassID>* pList, SLGameStateCLASS* pState);
    template <LONG kClassID>
    Boolean HookSLObject(tSLEmailListCLASS<kClassID>* pList, SLGameStateCLASS* pState);
    template <LONG kClassID>
    void UnhookSLObject(tSLEmailListCLASS<kClassID>* pList, SLGameStateCLASS* pState);
    template <LONG kClassID>
    void DeleteSLObject(tSLEmailListCLASS<kClassID>* pList, SLGameStateCLASS* pState);
    template <LONG kClassID>
    Boolean HookSLObject(SLAssetRefCLASS* pAssetRef, tSLEmailListCLASS<kClassID>* pList);
    template <LONG kClassID>
    Boolean UnhookSLObject(SLAssetRefCLASS* pAssetRef, tSLEmailListCLASS<kClassID>* pList);
    // FALSE without a history.
    Boolean AddToHistory(const SLConvHistEntryCLASS& entry, SLConversationHistoryCLASS* pHistory);
    void    RemoveFromHistory(const SLConvHistEntryCLASS& entry, SLConversationHistoryCLASS* pHistory);
    // Photos are kept apart from any owner; the engine walks class 89.
    Boolean AddSLObject(SLPhotoCLASS* pPhoto);
    void    DeleteSLObject(SLPhotoCLASS* pPhoto);

    // Conversations and idea maps (static database). A position of all ones
    // appends, 0 puts the conversation first, n gives it index n (a position
    // past the end appends).
    Boolean AddSLObject(SLConversationCLASS* pConversation, SLIdeaMapCLASS* pIdeaMap);
    Boolean AddSLObject(SLConversationCLASS* pConversation, SLConversationListCLASS* pList,
                        ULONG ulPosition = 0xFFFFFFFFu);
    Boolean AddSLObject(SLConversationListCLASS* pList, SLCharViewCLASS* pCharView);
    Boolean HookSLObject(SLConversationCLASS* pConversation, SLIdeaMapCLASS* pIdeaMap);
    Boolean HookSLObject(SLConversationCLASS* pConversation, SLConversationListCLASS* pList,
                         ULONG ulPosition = 0xFFFFFFFFu);
    Boolean HookSLObject(SLConversationListCLASS* pList, SLCharViewCLASS* pCharView);
    void    UnhookSLObject(SLConversationCLASS* pConversation, SLIdeaMapCLASS* pIdeaMap);
    void    UnhookSLObject(SLConversationCLASS* pConversation, SLConversationListCLASS* pList);
    void    UnhookSLObject(SLConversationListCLASS* pList, SLCharViewCLASS* pCharView);
    void    DeleteSLObject(SLConversationCLASS* pConversation, SLIdeaMapCLASS* pIdeaMap);
    void    DeleteSLObject(SLConversationCLASS* pConversation, SLConversationListCLASS* pList);
    // Deletes the conversation with its name, four lists and trigger list,
    // whoever refers to it.
    void    DeleteSLObject(SLConversationCLASS* pConversation);
    void    DeleteSLObject(SLConversationListCLASS* pList, SLCharViewCLASS* pCharView);
    Boolean AddSLObject(SLIdeaMapCLASS* pIdeaMap, SLCharViewCLASS* pCharView);
    // Makes the character view's idea-map list on first use.
    Boolean HookSLObject(SLIdeaMapCLASS* pIdeaMap, SLCharViewCLASS* pCharView);
    Boolean AddSLObject(SLIdeaMapListCLASS* pList, SLCharViewCLASS* pCharView);
    Boolean HookSLObject(SLIdeaMapListCLASS* pList, SLCharViewCLASS* pCharView);
    Boolean HookSLObject(SLIdeaMapCLASS* pIdeaMap, SLIdeaMapListCLASS* pList);
    void    UnhookSLObject(SLIdeaMapCLASS* pIdeaMap, SLIdeaMapListCLASS* pList);
    // Removes the character view's list when it empties.
    void UnhookSLObject(SLIdeaMapCLASS* pIdeaMap, SLCharViewCLASS* pCharView);
    void UnhookSLObject(SLIdeaMapListCLASS* pList, SLCharViewCLASS* pCharView);
    void DeleteSLObject(SLIdeaMapCLASS* pIdeaMap, SLCharViewCLASS* pCharView);
    // Deletes the map with its conversation; its idea icon stays.
    void DeleteSLObject(SLIdeaMapCLASS* pIdeaMap);
    void DeleteSLObject(SLIdeaMapListCLASS* pList, SLCharViewCLASS* pCharView);

    // Interface layouts (static database). Positions as for conversations.
    Boolean AddSLObject(SLIFaceLayoutCLASS* pLayout);
    Boolean AddSLObject(SLInterfaceItemCLASS* pItem, SLIFaceLayoutCLASS* pLayout, ULONG ulPosition = 0xFFFFFFFFu);
    void    HookSLObject(SLInterfaceItemCLASS* pItem, SLIFaceLayoutCLASS* pLayout);
    Boolean m_HookSLObject(SLInterfaceItemCLASS* pItem, SLIFaceLayoutCLASS* pLayout, ULONG ulPosition);
    void    UnhookSLObject(SLInterfaceItemCLASS* pItem, SLIFaceLayoutCLASS* pLayout);
    void    DeleteSLObject(SLInterfaceItemCLASS* pItem, SLIFaceLayoutCLASS* pLayout);
    // Deletes what hangs on the item (its asset and trigger lists, enable
    // records and variables); the item stays.
    void UnhookSLObject(SLInterfaceItemCLASS* pItem);
    void DeleteSLObject(SLInterfaceItemCLASS* pItem);
    // Deletes the layout with its name, items and the actions naming it.
    void DeleteSLObject(SLIFaceLayoutCLASS* pLayout);

private:
    Boolean m_OpenDb(SLGameDatabaseCLASS& db, LONG mode);
    // Format 1 kept nodes apart from the title: each node is appended to the
    // title's node list.
    void m_HookNodesToTitle();
    // Formats before 6 had no variable for the selected inventory item.
    void m_AddInventoryVariable();

    SLGameDatabaseCLASS m_dbStatic;
    SLGameDatabaseCLASS m_dbDynamic;
    Boolean             m_bStaticReadOnly = FALSE;
    StrCLASS            m_scOpenError;
};

// FindObject typed: the object when it is of class T, else null (an object
// of another class is given back at once).
template <class T>
T* FindSLObject(LONG classID, QuorID id, SLGameDataCLASS* pGameData = nullptr)
{
    CQuorPersist* object = SLGameDataCLASS::FindObject(classID, id, pGameData);
    if (object == nullptr)
        return nullptr;
    T* typed = dynamic_cast<T*>(object);
    if (typed == nullptr)
        object->release();
    return typed;
}
