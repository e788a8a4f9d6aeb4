#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLGameDatabaseCLASS.h"
#include "gamedata/SLPlaceLinksCLASS.h"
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
class SLAssetRefListCLASS;
class SLBlobCLASS;
class SLCharViewCLASS;
class SLCharViewListCLASS;
class SLCharacterCLASS;
class SLCursorCLASS;
class SLDefaultCursorsCLASS;
class SLDefaultHotSpotsCLASS;
class SLEnabledCLASS;
class SLExplorableCLASS;
class SLExplorableListCLASS;
class SLHotSpotCLASS;
class SLHotSpotStashCLASS;
class SLIconCLASS;
class SLLocationCLASS;
class SLNameCLASS;
class SLNavCLASS;
class SLNav_ListCLASS;
class SLNodeCLASS;
class SLPlayerCLASS;
class SLStdActionCLASS;
class SLStdActionListCLASS;
class SLStdHotSpotListCLASS;
class SLStringCLASS;
class SLTitleCLASS;
class SLTriggerCLASS;
class SLTriggerListCLASS;
class SLVariableCLASS;
class SLConvHistEntryCLASS;
class SLConversationCLASS;
class SLConversationHistoryCLASS;
class SLConversationListCLASS;
class SLGameStateCLASS;
class SLIFaceLayoutCLASS;
class SLIdeaMapCLASS;
class SLIdeaMapListCLASS;
class SLInterfaceItemCLASS;
class SLPDANotesCLASS;
class SLPhotoCLASS;
class SLViewCLASS;
class SLViewPointCLASS;
struct SLActionRefCLASS;
template <typename T>
class tLinkedList;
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
    // them; the places' run-time links go.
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
    // The run-time parent links of the places, by id.
    SLPlaceLinksCLASS& PlaceLinks() { return m_placeLinks; }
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

    // Objects in general. The reference upkeep of a deleted object: the
    // enable records that target it go (with the Enable actions naming
    // them), then the variables it owns. Nothing for a null object or a
    // class that holds neither.
    void m_DeleteReferences(const CQuorPersist* pObject);
    // With a variable, deletes that one (with the actions naming it); with an
    // owner alone, every variable it owns.
    void DeleteVariables(SLVariableCLASS* pVariable, const CQuorPersist* pOwner);
    // Whether variables and enable records can hang on objects of the class.
    static Boolean IsReferenceOwnerClass(LONG classID);

    // Title and places. The title's deletion takes its name, trigger lists,
    // nodes (with everything below them), variables and start asset list.
    Boolean AddSLObject(SLTitleCLASS* pTitle);
    void    DeleteSLObject(SLTitleCLASS* pTitle);
    // Adds the child and appends it to its owner's list; FALSE for a null
    // argument or a failed add.
    Boolean AddSLObject(SLNodeCLASS* pNode, SLTitleCLASS* pTitle);
    Boolean AddSLObject(SLLocationCLASS* pLocation, SLNodeCLASS* pNode);
    Boolean AddSLObject(SLViewPointCLASS* pViewPoint, SLLocationCLASS* pLocation);
    Boolean AddSLObject(SLViewCLASS* pView, SLViewPointCLASS* pViewPoint);
    // Puts the child into its owner's list at the index (-1, or an index
    // past the end, appends); FALSE for a null child or owner, or a child the
    // list holds already.
    Boolean HookSLObject(SLNodeCLASS* pNode, SLTitleCLASS* pTitle, LONG lIndex = -1);
    Boolean HookSLObject(SLLocationCLASS* pLocation, SLNodeCLASS* pNode, LONG lIndex = -1);
    Boolean HookSLObject(SLViewPointCLASS* pViewPoint, SLLocationCLASS* pLocation, LONG lIndex = -1);
    Boolean HookSLObject(SLViewCLASS* pView, SLViewPointCLASS* pViewPoint, LONG lIndex = -1);
    // Takes the child out of its owner's list (asserts when it is not there).
    void UnhookSLObject(SLNodeCLASS* pNode, SLTitleCLASS* pTitle);
    void UnhookSLObject(SLLocationCLASS* pLocation, SLNodeCLASS* pNode);
    void UnhookSLObject(SLViewPointCLASS* pViewPoint, SLLocationCLASS* pLocation);
    void UnhookSLObject(SLViewCLASS* pView, SLViewPointCLASS* pViewPoint);
    // Deletes what hangs on the place: name, lists, trigger list, children,
    // variables; the place itself stays.
    void UnhookSLObject(SLNodeCLASS* pNode);
    void UnhookSLObject(SLLocationCLASS* pLocation);
    void UnhookSLObject(SLViewPointCLASS* pViewPoint);
    void UnhookSLObject(SLViewCLASS* pView);
    // Unhooks, deletes what hangs on the child and removes it. A view's
    // deletion also deletes every link leading to it, and the link lists
    // this empties.
    void DeleteSLObject(SLNodeCLASS* pNode, SLTitleCLASS* pTitle);
    void DeleteSLObject(SLLocationCLASS* pLocation, SLNodeCLASS* pNode);
    void DeleteSLObject(SLViewPointCLASS* pViewPoint, SLLocationCLASS* pLocation);
    void DeleteSLObject(SLViewCLASS* pView, SLViewPointCLASS* pViewPoint);
    // The title's start place: a null argument stores 0 in the hook and is
    // left alone in the unhook.
    Boolean HookSLObject(SLNodeCLASS* pNode, SLLocationCLASS* pLocation, SLViewPointCLASS* pViewPoint,
                         SLViewCLASS* pView, SLTitleCLASS* pTitle);
    void    UnhookSLObject(SLNodeCLASS* pNode, SLLocationCLASS* pLocation, SLViewPointCLASS* pViewPoint,
                           SLViewCLASS* pView, SLTitleCLASS* pTitle);
    // Navigation links. A view's link list is made with its first link and
    // deleted with its last.
    Boolean AddSLObject(SLNavCLASS* pNav, SLViewCLASS* pView);
    Boolean AddSLObject(SLNav_ListCLASS* pNavList, SLViewCLASS* pView);
    Boolean HookSLObject(SLNavCLASS* pNav, SLNav_ListCLASS* pNavList);
    Boolean HookSLObject(SLNav_ListCLASS* pNavList, SLViewCLASS* pView);
    void    UnhookSLObject(SLNavCLASS* pNav, SLNav_ListCLASS* pNavList);
    void    UnhookSLObject(SLNav_ListCLASS* pNavList, SLViewCLASS* pView);
    // A link's hot spot goes unless a standard list holds it; then its
    // trigger list, destination and variables.
    void UnhookSLObject(SLNavCLASS* pNav);
    // Deletes every link of the list.
    void UnhookSLObject(SLNav_ListCLASS* pNavList);
    void DeleteSLObject(SLNavCLASS* pNav, SLViewCLASS* pView);
    void DeleteSLObject(SLNavCLASS* pNav, SLNav_ListCLASS* pNavList);
    void DeleteSLObject(SLNav_ListCLASS* pNavList, SLViewCLASS* pView);
    // Parks an object no owner refers to under the node, where an author can
    // find it: views in one "Orphaned Views" location, each link in a view
    // of its own under "Orphaned Navs".
    void HookOrphanedView(SLViewCLASS* pView, SLNodeCLASS* pNode);
    void HookOrphanedNav(SLNavCLASS* pNav, SLNodeCLASS* pNode);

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

    // Trigger lists of the owners. Adding a trigger adds it and appends it to
    // the owner's list (the title's of the tag, 107 or 115), made on first
    // use; deleting one takes it out, deletes the list it leaves empty, and
    // removes the trigger.
    Boolean AddSLObject(SLTriggerCLASS* pTrigger, SLTitleCLASS* pOwner, ULONG ulTag = 107);
    Boolean AddSLObject(SLTriggerCLASS* pTrigger, SLNodeCLASS* pOwner, ULONG ulTag = 0);
    Boolean AddSLObject(SLTriggerCLASS* pTrigger, SLLocationCLASS* pOwner, ULONG ulTag = 0);
    Boolean AddSLObject(SLTriggerCLASS* pTrigger, SLViewPointCLASS* pOwner, ULONG ulTag = 0);
    Boolean AddSLObject(SLTriggerCLASS* pTrigger, SLViewCLASS* pOwner, ULONG ulTag = 0);
    Boolean AddSLObject(SLTriggerCLASS* pTrigger, SLCharViewCLASS* pOwner, ULONG ulTag = 0);
    Boolean AddSLObject(SLTriggerCLASS* pTrigger, SLNavCLASS* pOwner, ULONG ulTag = 0);
    Boolean AddSLObject(SLTriggerCLASS* pTrigger, SLAssetRefCLASS* pOwner, ULONG ulTag = 0);
    Boolean AddSLObject(SLTriggerCLASS* pTrigger, SLExplorableCLASS* pOwner, ULONG ulTag = 0);
    Boolean AddSLObject(SLTriggerCLASS* pTrigger, SLIconCLASS* pOwner, ULONG ulTag = 0);
    Boolean AddSLObject(SLTriggerCLASS* pTrigger, SLConversationCLASS* pOwner, ULONG ulTag = 0);
    Boolean AddSLObject(SLTriggerCLASS* pTrigger, SLInterfaceItemCLASS* pOwner, ULONG ulTag = 0);
    void    DeleteSLObject(SLTriggerCLASS* pTrigger, SLTitleCLASS* pOwner, ULONG ulTag = 107);
    void    DeleteSLObject(SLTriggerCLASS* pTrigger, SLNodeCLASS* pOwner, ULONG ulTag = 0);
    void    DeleteSLObject(SLTriggerCLASS* pTrigger, SLLocationCLASS* pOwner, ULONG ulTag = 0);
    void    DeleteSLObject(SLTriggerCLASS* pTrigger, SLViewPointCLASS* pOwner, ULONG ulTag = 0);
    void    DeleteSLObject(SLTriggerCLASS* pTrigger, SLViewCLASS* pOwner, ULONG ulTag = 0);
    void    DeleteSLObject(SLTriggerCLASS* pTrigger, SLCharViewCLASS* pOwner, ULONG ulTag = 0);
    void    DeleteSLObject(SLTriggerCLASS* pTrigger, SLNavCLASS* pOwner, ULONG ulTag = 0);
    void    DeleteSLObject(SLTriggerCLASS* pTrigger, SLAssetRefCLASS* pOwner, ULONG ulTag = 0);
    void    DeleteSLObject(SLTriggerCLASS* pTrigger, SLExplorableCLASS* pOwner, ULONG ulTag = 0);
    void    DeleteSLObject(SLTriggerCLASS* pTrigger, SLIconCLASS* pOwner, ULONG ulTag = 0);
    void    DeleteSLObject(SLTriggerCLASS* pTrigger, SLConversationCLASS* pOwner, ULONG ulTag = 0);
    void    DeleteSLObject(SLTriggerCLASS* pTrigger, SLInterfaceItemCLASS* pOwner, ULONG ulTag = 0);
    Boolean HookSLObject(SLTriggerCLASS* pTrigger, SLTriggerListCLASS* pList);
    void    UnhookSLObject(SLTriggerCLASS* pTrigger, SLTriggerListCLASS* pList);
    // Empties the list; its triggers and the list itself stay.
    void DeleteSLObject(SLTriggerListCLASS* pList);
    // Parks a list no owner refers to in a view point of its own under the
    // node's "Orphaned Trigger Lists" location.
    void HookOrphanedTriggerList(SLTriggerListCLASS* pList, SLNodeCLASS* pNode);

    // Asset references and their lists (static database). An owner's list is
    // made on the first hook and deleted when an unhook empties it.
    Boolean AddSLObject(SLAssetRefCLASS* pAssetRef);
    Boolean AddSLObject(SLAssetRefListCLASS* pList);
    // Inserts at the position: 0xFFFFFFFF, or any position past the last
    // entry, appends.
    Boolean HookSLObject(SLAssetRefCLASS* pAssetRef, SLAssetRefListCLASS* pList, ULONG ulPosition = 0xFFFFFFFF);
    // The list stays, even when empty.
    void UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLAssetRefListCLASS* pList);
    // Empties the list and removes it; the references stay.
    void DeleteSLObject(SLAssetRefListCLASS* pList);
    // Deletes the reference and every reference to it: the owners' lists
    // (deleting those it empties), its name, trigger list and variables.
    void DeleteSLObject(SLAssetRefCLASS* pAssetRef);
    // A list and its owner; icons take the tag of the list (102, 103, 105).
    Boolean AddSLObject(SLAssetRefListCLASS* pList, SLTitleCLASS* pOwner);
    Boolean AddSLObject(SLAssetRefListCLASS* pList, SLLocationCLASS* pOwner);
    Boolean AddSLObject(SLAssetRefListCLASS* pList, SLViewCLASS* pOwner);
    Boolean AddSLObject(SLAssetRefListCLASS* pList, SLCharViewCLASS* pOwner);
    Boolean AddSLObject(SLAssetRefListCLASS* pList, SLCursorCLASS* pOwner);
    Boolean AddSLObject(SLAssetRefListCLASS* pList, SLIconCLASS* pOwner, ULONG ulTag);
    // An action's list is its asset-list operand: hooking one makes it an
    // Asset action, unhooking keeps a 3D Sound action one.
    Boolean AddSLObject(SLAssetRefListCLASS* pList, SLActionCLASS* pOwner);
    Boolean HookSLObject(SLAssetRefListCLASS* pList, SLActionCLASS* pOwner);
    void    UnhookSLObject(SLAssetRefListCLASS* pList, SLActionCLASS* pOwner);
    void    DeleteSLObject(SLAssetRefListCLASS* pList, SLActionCLASS* pOwner);
    Boolean HookSLObject(SLAssetRefCLASS* pAssetRef, SLActionCLASS* pOwner);
    void    UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLActionCLASS* pOwner);
    // Interface items hold one list; conversations four, by tag (102-105).
    Boolean AddSLObject(SLAssetRefListCLASS* pList, SLInterfaceItemCLASS* pOwner);
    Boolean HookSLObject(SLAssetRefListCLASS* pList, SLInterfaceItemCLASS* pOwner);
    void    UnhookSLObject(SLAssetRefListCLASS* pList, SLInterfaceItemCLASS* pOwner);
    void    DeleteSLObject(SLAssetRefListCLASS* pList, SLInterfaceItemCLASS* pOwner);
    Boolean HookSLObject(SLAssetRefCLASS* pAssetRef, SLInterfaceItemCLASS* pOwner);
    void    UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLInterfaceItemCLASS* pOwner);
    Boolean AddSLObject(SLAssetRefListCLASS* pList, SLConversationCLASS* pOwner, ULONG ulTag);
    Boolean HookSLObject(SLAssetRefListCLASS* pList, SLConversationCLASS* pOwner, ULONG ulTag);
    void    UnhookSLObject(SLAssetRefListCLASS* pList, SLConversationCLASS* pOwner, ULONG ulTag);
    void    DeleteSLObject(SLAssetRefListCLASS* pList, SLConversationCLASS* pOwner, ULONG ulTag);
    Boolean HookSLObject(SLAssetRefCLASS* pAssetRef, SLConversationCLASS* pOwner, ULONG ulTag);
    void    UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLConversationCLASS* pOwner, ULONG ulTag);
    Boolean HookSLObject(SLAssetRefListCLASS* pList, SLTitleCLASS* pOwner);
    Boolean HookSLObject(SLAssetRefListCLASS* pList, SLLocationCLASS* pOwner);
    Boolean HookSLObject(SLAssetRefListCLASS* pList, SLViewCLASS* pOwner);
    Boolean HookSLObject(SLAssetRefListCLASS* pList, SLCharViewCLASS* pOwner);
    Boolean HookSLObject(SLAssetRefListCLASS* pList, SLCursorCLASS* pOwner);
    Boolean HookSLObject(SLAssetRefListCLASS* pList, SLIconCLASS* pOwner, ULONG ulTag);
    void    UnhookSLObject(SLAssetRefListCLASS* pList, SLTitleCLASS* pOwner);
    void    UnhookSLObject(SLAssetRefListCLASS* pList, SLLocationCLASS* pOwner);
    void    UnhookSLObject(SLAssetRefListCLASS* pList, SLViewCLASS* pOwner);
    void    UnhookSLObject(SLAssetRefListCLASS* pList, SLCharViewCLASS* pOwner);
    void    UnhookSLObject(SLAssetRefListCLASS* pList, SLIconCLASS* pOwner, ULONG ulTag);
    void    DeleteSLObject(SLAssetRefListCLASS* pList, SLTitleCLASS* pOwner);
    void    DeleteSLObject(SLAssetRefListCLASS* pList, SLLocationCLASS* pOwner);
    void    DeleteSLObject(SLAssetRefListCLASS* pList, SLViewCLASS* pOwner);
    void    DeleteSLObject(SLAssetRefListCLASS* pList, SLCharViewCLASS* pOwner);
    void    DeleteSLObject(SLAssetRefListCLASS* pList, SLCursorCLASS* pOwner);
    void    DeleteSLObject(SLAssetRefListCLASS* pList, SLIconCLASS* pOwner, ULONG ulTag);
    // A reference and an owner: appended to the owner's list, made when
    // there is none; taken out, the list deleted when left empty.
    Boolean HookSLObject(SLAssetRefCLASS* pAssetRef, SLTitleCLASS* pOwner);
    Boolean HookSLObject(SLAssetRefCLASS* pAssetRef, SLLocationCLASS* pOwner);
    Boolean HookSLObject(SLAssetRefCLASS* pAssetRef, SLViewCLASS* pOwner);
    Boolean HookSLObject(SLAssetRefCLASS* pAssetRef, SLCharViewCLASS* pOwner);
    Boolean HookSLObject(SLAssetRefCLASS* pAssetRef, SLCursorCLASS* pOwner);
    Boolean HookSLObject(SLAssetRefCLASS* pAssetRef, SLIconCLASS* pOwner, ULONG ulTag);
    void    UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLTitleCLASS* pOwner);
    void    UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLLocationCLASS* pOwner);
    void    UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLViewCLASS* pOwner);
    void    UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLCharViewCLASS* pOwner);
    void    UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLCursorCLASS* pOwner);
    void    UnhookSLObject(SLAssetRefCLASS* pAssetRef, SLIconCLASS* pOwner, ULONG ulTag);
    // Parks a list no owner refers to as the asset list of a view of its own
    // under the node's "Orphaned Asset Lists" location.
    void HookOrphanedAssetRefList(SLAssetRefListCLASS* pList, SLNodeCLASS* pNode);

    // Cursors, default cursors and icons. Slots outside 0-2 change nothing
    // (hooks answer FALSE); icon tags are 104 and 107.
    Boolean AddSLObject(SLCursorCLASS* pCursor);
    Boolean AddSLObject(SLDefaultCursorsCLASS* pDefaults);
    Boolean AddSLObject(SLIconCLASS* pIcon);
    Boolean HookSLObject(SLCursorCLASS* pCursor, SLDefaultCursorsCLASS* pDefaults, ULONG ulSlot);
    // Without a default-cursors object: slot 2 clears the cursor from every
    // slot of every object, another slot clears that slot everywhere.
    void    UnhookSLObject(SLCursorCLASS* pCursor, SLDefaultCursorsCLASS* pDefaults, ULONG ulSlot);
    Boolean HookSLObject(SLCursorCLASS* pCursor, SLHotSpotCLASS* pHotSpot);
    // Without a hot spot, every hot spot naming the cursor.
    void    UnhookSLObject(SLCursorCLASS* pCursor, SLHotSpotCLASS* pHotSpot);
    Boolean HookSLObject(SLCursorCLASS* pCursor, SLHotSpotStashCLASS* pStash, CQuorPersist* pOwner);
    void    UnhookSLObject(SLCursorCLASS* pCursor, SLHotSpotStashCLASS* pStash, CQuorPersist* pOwner);
    Boolean HookSLObject(SLCursorCLASS* pCursor, SLIconCLASS* pIcon, ULONG ulTag);
    // Without an icon, every icon naming the cursor in that field.
    void UnhookSLObject(SLCursorCLASS* pCursor, SLIconCLASS* pIcon, ULONG ulTag);
    // Without a character view or explorable, every one naming the cursor.
    void UnhookSLObject(SLCursorCLASS* pCursor, SLCharViewCLASS* pCharView);
    void UnhookSLObject(SLCursorCLASS* pCursor, SLExplorableCLASS* pExplorable);
    // Deletes the cursor's name, image list and variables; the cursor stays.
    void UnhookSLObject(SLCursorCLASS* pCursor);
    // Clears the cursor from every holder, then deletes it.
    void DeleteSLObject(SLCursorCLASS* pCursor);
    void UnhookSLObject(SLDefaultCursorsCLASS* pDefaults);
    void DeleteSLObject(SLDefaultCursorsCLASS* pDefaults);
    // Deletes the icon's name, lists, trigger list and variables; the icon
    // stays.
    void UnhookSLObject(SLIconCLASS* pIcon);
    void DeleteSLObject(SLIconCLASS* pIcon);
    // An idea icon (class 74) in an idea map; FALSE for another icon. Without
    // a map, the unhook clears every map naming the icon.
    Boolean HookSLObject(SLIconCLASS* pIdeaIcon, SLIdeaMapCLASS* pIdeaMap);
    void    UnhookSLObject(SLIconCLASS* pIdeaIcon, SLIdeaMapCLASS* pIdeaMap);

    // Hot spots, standard hot-spot lists and default hot spots.
    Boolean AddSLObject(SLDefaultHotSpotsCLASS* pDefaults);
    Boolean AddSLObject(SLHotSpotCLASS* pHotSpot);
    Boolean AddSLObject(SLStdHotSpotListCLASS* pList);
    Boolean AddSLObject(SLHotSpotCLASS* pHotSpot, SLNavCLASS* pNav);
    Boolean AddSLObject(SLHotSpotCLASS* pHotSpot, SLStdHotSpotListCLASS* pList);
    Boolean HookSLObject(SLHotSpotCLASS* pHotSpot, SLDefaultHotSpotsCLASS* pDefaults, ULONG ulSlot);
    Boolean HookSLObject(SLHotSpotCLASS* pHotSpot, SLStdHotSpotListCLASS* pList);
    Boolean HookSLObject(SLHotSpotCLASS* pHotSpot, SLNavCLASS* pNav);
    Boolean HookSLObject(const SLHotSpotStashCLASS& stash, SLExplorableCLASS* pExplorable);
    Boolean HookSLObject(const SLHotSpotStashCLASS& stash, SLCharViewCLASS* pCharView);
    Boolean HookSLObject(const SLHotSpotStashCLASS& stash, SLInterfaceItemCLASS* pItem);
    // Without a list, from every standard list.
    void UnhookSLObject(SLHotSpotCLASS* pHotSpot, SLStdHotSpotListCLASS* pList);
    // Without a default-hot-spots object, that slot of every one.
    void UnhookSLObject(SLHotSpotCLASS* pHotSpot, SLDefaultHotSpotsCLASS* pDefaults, ULONG ulSlot);
    void UnhookSLObject(SLHotSpotCLASS* pHotSpot, SLNavCLASS* pNav);
    // Gives the owner an empty stash.
    void UnhookSLObject(const SLHotSpotStashCLASS& stash, SLExplorableCLASS* pExplorable);
    void UnhookSLObject(const SLHotSpotStashCLASS& stash, SLCharViewCLASS* pCharView);
    void UnhookSLObject(const SLHotSpotStashCLASS& stash, SLInterfaceItemCLASS* pItem);
    void UnhookSLObject(SLDefaultHotSpotsCLASS* pDefaults);
    void UnhookSLObject(SLHotSpotCLASS* pHotSpot);
    void UnhookSLObject(SLStdHotSpotListCLASS* pList);
    void DeleteSLObject(SLDefaultHotSpotsCLASS* pDefaults);
    void DeleteSLObject(SLHotSpotCLASS* pHotSpot, SLNavCLASS* pNav);
    // A standard hot spot: every link that used it gets a private copy.
    void DeleteSLObject(SLHotSpotCLASS* pHotSpot, SLStdHotSpotListCLASS* pList);
    void DeleteSLObject(SLStdHotSpotListCLASS* pList);

    // Characters, character views and explorables. A view's list of either
    // is made with its first element and deleted with its last.
    Boolean AddSLObject(SLCharacterCLASS* pCharacter);
    Boolean HookSLObject(SLCharacterCLASS* pCharacter, SLCharViewCLASS* pCharView);
    void    UnhookSLObject(SLCharacterCLASS* pCharacter, SLCharViewCLASS* pCharView);
    // Deletes the character's name and variables; no character view changes.
    void UnhookSLObject(SLCharacterCLASS* pCharacter);
    // Also deletes every character view of the character.
    void    DeleteSLObject(SLCharacterCLASS* pCharacter);
    Boolean AddSLObject(SLPlayerCLASS* pPlayer);
    void    UnhookSLObject(SLPlayerCLASS* pPlayer);
    void    DeleteSLObject(SLPlayerCLASS* pPlayer);
    Boolean AddSLObject(SLCharViewCLASS* pCharView, SLViewCLASS* pView);
    Boolean AddSLObject(SLCharViewCLASS* pCharView, SLCharViewListCLASS* pList);
    Boolean HookSLObject(SLCharViewCLASS* pCharView, SLCharViewListCLASS* pList);
    void    UnhookSLObject(SLCharViewCLASS* pCharView, SLCharViewListCLASS* pList);
    void    DeleteSLObject(SLCharViewCLASS* pCharView, SLViewCLASS* pView);
    void    DeleteSLObject(SLCharViewCLASS* pCharView, SLCharViewListCLASS* pList);
    Boolean AddSLObject(SLCharViewListCLASS* pList, SLViewCLASS* pView);
    Boolean HookSLObject(SLCharViewListCLASS* pList, SLViewCLASS* pView);
    void    UnhookSLObject(SLCharViewListCLASS* pList, SLViewCLASS* pView);
    void    DeleteSLObject(SLCharViewListCLASS* pList, SLViewCLASS* pView);
    Boolean AddSLObject(SLExplorableCLASS* pExplorable, SLViewCLASS* pView);
    Boolean AddSLObject(SLExplorableCLASS* pExplorable, SLExplorableListCLASS* pList);
    Boolean HookSLObject(SLExplorableCLASS* pExplorable, SLExplorableListCLASS* pList);
    void    UnhookSLObject(SLExplorableCLASS* pExplorable, SLExplorableListCLASS* pList);
    void    DeleteSLObject(SLExplorableCLASS* pExplorable, SLViewCLASS* pView);
    void    DeleteSLObject(SLExplorableCLASS* pExplorable, SLExplorableListCLASS* pList);
    Boolean AddSLObject(SLExplorableListCLASS* pList, SLViewCLASS* pView);
    Boolean HookSLObject(SLExplorableListCLASS* pList, SLViewCLASS* pView);
    void    UnhookSLObject(SLExplorableListCLASS* pList, SLViewCLASS* pView);
    void    DeleteSLObject(SLExplorableListCLASS* pList, SLViewCLASS* pView);

    // Owner lookups: the run-time owner reference when set, else the first
    // owner in the class scan whose list holds the object. Answers carry one
    // reference for the caller; ids are 0 when nothing is found.
    SLNodeCLASS*        FindOwner(SLLocationCLASS* pLocation);
    SLLocationCLASS*    FindOwner(SLViewPointCLASS* pViewPoint);
    SLViewPointCLASS*   FindOwner(SLViewCLASS* pView);
    SLViewCLASS*        FindOwner(SLNavCLASS* pNav);
    SLViewCLASS*        FindOwner(SLExplorableCLASS* pExplorable);
    SLViewCLASS*        FindOwner(SLCharViewCLASS* pCharView);
    SLCharViewCLASS*    FindOwner(SLConversationCLASS* pConversation);
    SLIFaceLayoutCLASS* FindOwner(SLInterfaceItemCLASS* pItem);
    QuorID              GetLocationOwnerDbId(LONG classID, QuorID id);
    QuorID              GetViewPointOwnerDbId(LONG classID, QuorID id);
    QuorID              GetViewOwnerDbId(LONG classID, QuorID id);
    // For a character view (45), link (51) or explorable (55).
    QuorID GetOwnerViewDbId(LONG classID, QuorID id);
    // The first enable record that targets the object.
    SLEnabledCLASS* FindEnabled(const CQuorPersist* pObject);
    QuorID          GetEnabledDbId(const CQuorPersist* pObject);
    // The first variable the object owns.
    SLVariableCLASS* FindVariable(const CQuorPersist* pObject);
    QuorID           GetVariableDbId(const CQuorPersist* pObject);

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
    // The same with the actions already gathered by the caller.
    void DeleteSLObject(SLIFaceLayoutCLASS* pLayout, tLinkedList<SLActionRefCLASS>& actions);
    // All of the deletion but the layout's own removal: name, items, the
    // layout's enable records and variables, the gathered actions.
    void DeleteIFaceLayoutParts(SLIFaceLayoutCLASS* pLayout, tLinkedList<SLActionRefCLASS>& actions);

private:
    // The node's first location of that name, made (with the description)
    // when there is none; pbMade tells which. Null when it cannot be made.
    SLLocationCLASS* m_OrphanLocation(SLNodeCLASS* pNode, const CHAR* pszName, const CHAR* pszDescription,
                                      Boolean* pbMade);
    // The view point to park views in: the first of that location, made as
    // "Filler" with a new location; null when a found location has none.
    SLViewPointCLASS* m_OrphanFiller(SLNodeCLASS* pNode, const CHAR* pszName, const CHAR* pszDescription);
    Boolean           m_OpenDb(SLGameDatabaseCLASS& db, LONG mode);
    // Format 1 kept nodes apart from the title: each node is appended to the
    // title's node list.
    void m_HookNodesToTitle();
    // Formats before 6 had no variable for the selected inventory item.
    void m_AddInventoryVariable();

    SLGameDatabaseCLASS m_dbStatic;
    SLGameDatabaseCLASS m_dbDynamic;
    Boolean             m_bStaticReadOnly = FALSE;
    StrCLASS            m_scOpenError;
    SLPlaceLinksCLASS   m_placeLinks;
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
