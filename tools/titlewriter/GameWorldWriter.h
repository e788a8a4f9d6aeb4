#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/persist/tPersistentRef.h"

class QuorAppCLASS;
class SLAssetRefCLASS;

namespace titlewriter {

// Writes a game world through the game-data container itself: the static
// file and the dynamic file, with every game-data class registered, opened
// read-write and current. Objects are added with Add (or the container's
// own operations) and found again after Reopen, which commits, closes and
// opens both files again. A world of an older game-data format is written
// in that format until the first Reopen, which opens it as the running
// program does (and so upgrades it). Every step that fails is reported to
// the report function (kept in Failures() when there is none); the writer
// goes on, so one run names every fault. Main thread only; one writer at a
// time, since it makes its container the current one.
class GameWorldWriter {
public:
    using Report = std::function<void(const std::string&)>;

    GameWorldWriter(std::string staticPath, std::string dynamicPath, ULONG format = kSLCurrentFormat,
                    Report report = {});
    virtual ~GameWorldWriter();
    GameWorldWriter(const GameWorldWriter&) = delete;
    GameWorldWriter& operator=(const GameWorldWriter&) = delete;

    const std::string& StaticPath() const { return m_staticPath; }
    const std::string& DynamicPath() const { return m_dynamicPath; }
    SLGameDataCLASS&   Data() { return *data; }

    // Adds a new object to the database its class routes to; answers its ID.
    QuorID Add(CQuorPersist* object);
    // Adds a new object and keeps it in the holder.
    template <class T>
    QuorID Add(tPersistentRef<T>& holder)
    {
        return Add(holder.m_pObject);
    }
    // Adds a new object under a chosen ID (some objects are known by fixed
    // IDs); the ID must lie above every ID its database handed out so far,
    // and later objects of that database follow it.
    QuorID AddWithID(CQuorPersist* object, QuorID id);
    // The next object added to the database the class routes to gets the
    // ID. An ID below those the database handed out so far must be free (no
    // object of any class holds it); the objects after it take the free IDs
    // that follow, and at the first held one IDs go on from where they were,
    // so that the fixed IDs of several screens' game data may be written one
    // screen after another.
    void ReserveID(LONG classID, QuorID id);
    template <class T>
    QuorID AddWithID(tPersistentRef<T>& holder, QuorID id)
    {
        return AddWithID(holder.m_pObject, id);
    }
    // A name object with the texts; answers its ID.
    QuorID AddName(const char* name, const char* description = nullptr);
    // A named asset reference playing the file; answers its ID.
    QuorID AddAssetRef(const char* name, const char* path);
    // The same, for a file installed with the title (see MakeLocal).
    QuorID AddLocalAssetRef(const char* name, const char* path);
    // Marks the reference as found in asset directory 0 and fetched as a
    // local file, each its first choice, as data written before streaming
    // existed reads: the player takes it from the title's folder whether or
    // not streaming was asked for.
    static void MakeLocal(SLAssetRefCLASS& ref);
    // An asset-reference list holding the references in this order; answers
    // its ID.
    QuorID AddAssetRefList(std::initializer_list<QuorID> refs) { return AddAssetRefList(std::vector<QuorID>(refs)); }
    QuorID AddAssetRefList(const std::vector<QuorID>& refs);
    // The object of class T by class and ID, in a holder (empty when absent
    // or of another class).
    template <class T>
    tPersistentRef<T> Find(LONG classID, QuorID id)
    {
        return tPersistentRef<T>(FindSLObject<T>(classID, id, data.get()));
    }

    Boolean Commit() { return data->Commit(FALSE); }
    // Commits, closes, and opens both files again with a fresh container.
    void Reopen(LONG mode = SLGameDataCLASS::DBMode_ReadWrite);
    // Commits and closes both files; the container stays.
    void Close() { data->CloseFiles(); }

    // Reports the failure unless the condition holds; answers the condition.
    bool Check(bool condition, const std::string& what);
    // The failures reported when no report function was given.
    const std::vector<std::string>& Failures() const { return m_failures; }

    std::unique_ptr<QuorAppCLASS>    m_formatApp;  // outlives the databases it formats
    std::unique_ptr<SLGameDataCLASS> data;

private:
    void EndFormat();
    void Make();
    // A named asset reference playing the file, made local when asked.
    QuorID AddFileRef(const char* name, const char* path, bool local);
    // Whether an object of any class of the database holds the ID.
    bool IsHeld(QuorID id);

    SLGameDatabaseCLASS* m_pResumeDb = nullptr;  // the database a gap was reserved in
    QuorID               m_idResume = 0;         // where its IDs go on after the gap

    std::string              m_staticPath;
    std::string              m_dynamicPath;
    Report                   m_report;
    std::vector<std::string> m_failures;
};

// The ids of a stored list's members (actions, triggers, links, asset
// references), in order.
template <class List>
std::vector<QuorID> MemberIds(List& list)
{
    std::vector<QuorID> ids;
    CQuorPartRef&       part = list.GetStashList().GetPartRef();
    ids.reserve(static_cast<std::size_t>(std::max<LONG>(part.getListCount(), 0)));
    for (LONG i = 0; i < part.getListCount(); ++i)
        ids.push_back(part.getIDAt(i));
    return ids;
}

// The place hierarchy of a game world: a title, then node, location, view
// point and views below it, each appended to its owner's list, and
// navigation links between views, each with a hot spot of its own. Every
// helper adds the object to its database and answers it in a holder.
class GameWorldPlaces {
public:
    explicit GameWorldPlaces(GameWorldWriter& world) : m_world(world) {}

    tPersistentRef<SLTitleCLASS>     AddTitle(const char* name);
    tPersistentRef<SLNodeCLASS>      AddNode(SLTitleCLASS& title, const char* name);
    tPersistentRef<SLLocationCLASS>  AddLocation(SLNodeCLASS& node, const char* name);
    tPersistentRef<SLViewPointCLASS> AddViewPoint(SLLocationCLASS& location, const char* name);
    // A view named by a direction (1 to 8) or, for 0, by the name.
    tPersistentRef<SLViewCLASS> AddView(SLViewPointCLASS& viewPoint, LONG direction, const char* name = "");
    // A link on the view to the destination, with a hot spot of its own over
    // the rectangle showing the cursor (0: none); the view's link list is
    // made on first use.
    tPersistentRef<SLNavCLASS> AddNav(SLViewCLASS& view, const SLViewCLASS& destination, const RectCLASS& rect,
                                      QuorID idCursor = 0);
    // Makes the place the title's start place.
    static void SetStart(SLTitleCLASS& title, const SLNodeCLASS& node, const SLLocationCLASS& location,
                         const SLViewPointCLASS& viewPoint, const SLViewCLASS& view);

private:
    template <class T, class Owner>
    tPersistentRef<T> AddChild(Owner& owner, const char* name);

    GameWorldWriter& m_world;
};

// The values of a game world: variables (dynamic database), each recorded
// as its owner's, and triggers in trigger lists. Every helper adds the
// object to its database and answers it in a holder.
class GameWorldValues {
public:
    explicit GameWorldValues(GameWorldWriter& world) : m_world(world) {}

    // A named Boolean 0, recorded as the owner's when there is one.
    tPersistentRef<SLVariableCLASS> AddVariable(const char* name, const CQuorPersist* owner = nullptr);
    // A trigger of the event kind appended to the list.
    tPersistentRef<SLTriggerCLASS> AddTrigger(SLTriggerListCLASS& list, BYTE kind);

private:
    GameWorldWriter& m_world;
};

// The actions of a game world, added through the container's own
// operations: action lists of triggers, actions in them and enable
// records. Every helper answers the object in a holder.
class GameWorldActions {
public:
    explicit GameWorldActions(GameWorldWriter& world) : m_world(world) {}

    // A new action list made the trigger's.
    tPersistentRef<SLActionListCLASS> AddActionList(SLTriggerCLASS& trigger);
    // A new action of the type (its block zeroed) at the position of the
    // list (-1 appends).
    tPersistentRef<SLActionCLASS> AddAction(SLActionListCLASS& list, ULONG type, LONG position = -1);
    // An enable record of the target, with the flag.
    tPersistentRef<SLEnabledCLASS> AddEnabled(const CQuorPersist& target, Boolean flag = TRUE);
    // The ids of the list's actions, in order.
    static std::vector<QuorID> ActionIds(SLActionListCLASS& list) { return MemberIds(list); }

private:
    GameWorldWriter& m_world;
};

}  // namespace titlewriter
