#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLGameDatabaseCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNameCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/objectdb/QuorAppCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/support/DbTestSupport.h"

namespace gdtest {

// A game world made by the tests through the container itself: the static
// file World.hdb and the dynamic World.gam in a temporary folder, with every
// game-data class registered, opened read-write and current. Objects are
// added with Add (or the container's own operations) and found again after
// Reopen, which commits, closes and opens both files again. A world of an
// older game-data format is written in that format until the first Reopen,
// which opens it as the running program does (and so upgrades it). One
// place for every test (and, later, the sample title) that needs a world:
// extend it with a helper per kind of object rather than writing another
// builder.
class GameWorld {
public:
    explicit GameWorld(const std::string& stem = "World", ULONG format = kSLCurrentFormat)
        : m_staticPath(env.path(stem + ".hdb")), m_dynamicPath(env.path(stem + ".gam"))
    {
        RegisterGameDataClasses();
        if (format != kSLCurrentFormat) {
            m_formatApp = std::make_unique<FormatApp>(format);
            QuorSetApp(m_formatApp.get());
        }
        Make();
        EXPECT_TRUE(data->Create());
        EXPECT_TRUE(data->Open(SLGameDataCLASS::DBMode_ReadWrite));
        SLGameDataCLASS::SetCurrent(data.get());
    }
    ~GameWorld()
    {
        data.reset();
        EndFormat();
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    const std::string& StaticPath() const { return m_staticPath; }
    const std::string& DynamicPath() const { return m_dynamicPath; }
    SLGameDataCLASS&   Data() { return *data; }

    // Adds a new object to the database its class routes to; answers its ID.
    QuorID Add(CQuorPersist* object)
    {
        EXPECT_TRUE(data->AddToDatabase(object));
        return object->getID();
    }
    // Adds a new object and keeps it in the holder.
    template <class T>
    QuorID Add(tPersistentRef<T>& holder)
    {
        return Add(holder.m_pObject);
    }
    // Adds a new object under a chosen ID (some objects are known by fixed
    // IDs); the ID must lie above every ID its database handed out so far,
    // and later objects of that database follow it.
    QuorID AddWithID(CQuorPersist* object, QuorID id)
    {
        SLGameDatabaseCLASS* db = data->GetDatabaseForClass(object->getClassID());
        EXPECT_GE(id, db->peekNextID()) << "ID already handed out";
        db->setNextID(id);
        EXPECT_EQ(Add(object), id);
        return object->getID();
    }
    template <class T>
    QuorID AddWithID(tPersistentRef<T>& holder, QuorID id)
    {
        return AddWithID(holder.m_pObject, id);
    }
    // A name object with the texts; answers its ID.
    QuorID AddName(const char* name, const char* description = nullptr)
    {
        tPersistentRef<SLNameCLASS> object(SLNameCLASS::Create());
        object->SetName(name);
        if (description)
            object->SetDescription(description);
        return Add(object);
    }
    // A named asset reference playing the file; answers its ID.
    QuorID AddAssetRef(const char* name, const char* path)
    {
        tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
        ref->SetName(name, data.get());
        ref->SetFile(path);
        return Add(ref);
    }
    // An asset-reference list holding the references in this order; answers
    // its ID.
    QuorID AddAssetRefList(std::initializer_list<QuorID> refs) { return AddAssetRefList(std::vector<QuorID>(refs)); }
    QuorID AddAssetRefList(const std::vector<QuorID>& refs)
    {
        tPersistentRef<SLAssetRefListCLASS> list(SLAssetRefListCLASS::Create());
        const QuorID                        id = Add(list);
        for (const QuorID idRef : refs) {
            tPersistentRef<SLAssetRefCLASS> ref = Find<SLAssetRefCLASS>(kSLAssetRefClass, idRef);
            EXPECT_TRUE(ref.m_pObject != nullptr && list->GetStashList().Add(ref.m_pObject)) << idRef;
        }
        return id;
    }
    // The object of class T by class and ID, in a holder (empty when absent
    // or of another class).
    template <class T>
    tPersistentRef<T> Find(LONG classID, QuorID id)
    {
        return tPersistentRef<T>(FindSLObject<T>(classID, id, data.get()));
    }

    Boolean Commit() { return data->Commit(FALSE); }
    // Commits, closes, and opens both files again with a fresh container.
    void Reopen(LONG mode = SLGameDataCLASS::DBMode_ReadWrite)
    {
        if (data->IsOpen()) {
            EXPECT_TRUE(Commit());
        }
        Close();
        EndFormat();
        Make();
        EXPECT_TRUE(data->Open(mode)) << static_cast<const CHAR*>(data->GetOpenError());
        SLGameDataCLASS::SetCurrent(data.get());
    }
    // Commits and closes both files; the container stays.
    void Close() { data->CloseFiles(); }

private:
    // Writes new files in an older game-data format.
    class FormatApp final : public QuorAppCLASS {
    public:
        explicit FormatApp(ULONG format) : m_format(format) {}
        ULONG getFileKind(CQuorDatabase*) override { return m_format; }

    private:
        ULONG m_format;
    };

public:
    dbtest::DbEnv                    env;
    std::unique_ptr<FormatApp>       m_formatApp;  // outlives the databases it formats
    std::unique_ptr<SLGameDataCLASS> data;

private:
    void EndFormat()
    {
        if (m_formatApp) {
            data.reset();
            QuorSetApp(nullptr);
            m_formatApp.reset();
        }
    }
    void Make()
    {
        data.reset();
        data = std::make_unique<SLGameDataCLASS>(FileSpecCLASS(m_staticPath.c_str()));
    }

    std::string m_staticPath;
    std::string m_dynamicPath;
};

// The place hierarchy of a game world built for the tests: a title, then
// node, location, view point and views below it, each appended to its
// owner's list, and navigation links between views, each with a hot spot of
// its own. Every helper adds the object to its database and answers it in a
// holder.
class GameWorldPlaces {
public:
    explicit GameWorldPlaces(GameWorld& world) : m_world(world) {}

    tPersistentRef<SLTitleCLASS> AddTitle(const char* name)
    {
        tPersistentRef<SLTitleCLASS> title(SLTitleCLASS::Create());
        m_world.Add(title);
        title->SetName(name);
        return title;
    }
    tPersistentRef<SLNodeCLASS> AddNode(SLTitleCLASS& title, const char* name)
    {
        tPersistentRef<SLNodeCLASS> node(SLNodeCLASS::Create());
        m_world.Add(node);
        node->SetName(name);
        EXPECT_TRUE(m_world.Data().HookSLObject(node.m_pObject, &title));
        return node;
    }
    tPersistentRef<SLLocationCLASS> AddLocation(SLNodeCLASS& node, const char* name)
    {
        return AddChild<SLLocationCLASS>(node, name);
    }
    tPersistentRef<SLViewPointCLASS> AddViewPoint(SLLocationCLASS& location, const char* name)
    {
        return AddChild<SLViewPointCLASS>(location, name);
    }
    // A view named by a direction (1 to 8) or, for 0, by the name.
    tPersistentRef<SLViewCLASS> AddView(SLViewPointCLASS& viewPoint, LONG direction, const char* name = "")
    {
        tPersistentRef<SLViewCLASS> view(SLViewCLASS::Create());
        m_world.Add(view);
        if (direction != 0)
            view->SetDirection(direction);
        else
            view->SetName(name);
        EXPECT_TRUE(viewPoint.GetStashList().Add(view.m_pObject));
        return view;
    }
    // A link on the view to the destination, with a hot spot of its own over
    // the rectangle; the view's link list is made on first use.
    tPersistentRef<SLNavCLASS> AddNav(SLViewCLASS& view, const SLViewCLASS& destination, const RectCLASS& rect)
    {
        tPersistentRef<SLHotSpotCLASS> hotSpot(SLHotSpotCLASS::Create());
        hotSpot->SetRect(rect);
        m_world.Add(hotSpot);
        tPersistentRef<SLNavCLASS> nav(SLNavCLASS::Create());
        nav->SetHotSpotDbId(hotSpot->getID());
        nav->SetDestViewDbId(destination.getID());
        m_world.Add(nav);
        tPersistentRef<SLNav_ListCLASS> list(view.GetNavList());
        if (list.m_pObject == nullptr) {
            list = tPersistentRef<SLNav_ListCLASS>(SLNav_ListCLASS::Create());
            m_world.Add(list);
            view.SetNavListDbId(list->getID());
        }
        EXPECT_TRUE(list->GetStashList().Add(nav.m_pObject));
        return nav;
    }
    // Makes the place the title's start place.
    static void SetStart(SLTitleCLASS& title, const SLNodeCLASS& node, const SLLocationCLASS& location,
                         const SLViewPointCLASS& viewPoint, const SLViewCLASS& view)
    {
        title.SetStartNodeDbId(node.getID());
        title.SetStartLocationDbId(location.getID());
        title.SetStartViewPointDbId(viewPoint.getID());
        title.SetStartViewDbId(view.getID());
    }

private:
    template <class T, class Owner>
    tPersistentRef<T> AddChild(Owner& owner, const char* name)
    {
        tPersistentRef<T> child(T::Create());
        m_world.Add(child);
        child->SetName(name);
        EXPECT_TRUE(owner.GetStashList().Add(child.m_pObject));
        return child;
    }

    GameWorld& m_world;
};

// The values of a game world built for the tests: variables (dynamic
// database), each recorded as its owner's, and triggers in trigger lists.
// Every helper adds the object to its database and answers it in a holder.
class GameWorldValues {
public:
    explicit GameWorldValues(GameWorld& world) : m_world(world) {}

    // A named Boolean 0, recorded as the owner's when there is one.
    tPersistentRef<SLVariableCLASS> AddVariable(const char* name, const CQuorPersist* owner = nullptr)
    {
        tPersistentRef<SLVariableCLASS> variable(SLVariableCLASS::Create());
        variable->SetName(name);
        if (owner != nullptr) {
            EXPECT_TRUE(m_world.Data().AddSLObject(variable.m_pObject, owner));
        } else {
            m_world.Add(variable);
        }
        return variable;
    }
    // A trigger of the event kind appended to the list.
    tPersistentRef<SLTriggerCLASS> AddTrigger(SLTriggerListCLASS& list, BYTE kind)
    {
        tPersistentRef<SLTriggerCLASS> trigger(SLTriggerCLASS::Create());
        trigger->SetEventType(kind);
        m_world.Add(trigger);
        EXPECT_TRUE(list.GetStashList().Add(trigger.m_pObject));
        return trigger;
    }

private:
    GameWorld& m_world;
};

// The actions of a game world built for the tests, added through the
// container's own operations: action lists of triggers, actions in them
// and enable records. Every helper answers the object in a holder.
class GameWorldActions {
public:
    explicit GameWorldActions(GameWorld& world) : m_world(world) {}

    // A new action list made the trigger's.
    tPersistentRef<SLActionListCLASS> AddActionList(SLTriggerCLASS& trigger)
    {
        tPersistentRef<SLActionListCLASS> list(SLActionListCLASS::Create());
        EXPECT_TRUE(m_world.Data().AddSLObject(list.m_pObject, &trigger));
        return list;
    }
    // A new action of the type (its block zeroed) at the position of the
    // list (-1 appends).
    tPersistentRef<SLActionCLASS> AddAction(SLActionListCLASS& list, ULONG type, LONG position = -1)
    {
        tPersistentRef<SLActionCLASS> action(SLActionCLASS::Create());
        action->SetActionType(type);
        EXPECT_TRUE(m_world.Data().AddSLObject(action.m_pObject, &list, position));
        return action;
    }
    // An enable record of the target, with the flag.
    tPersistentRef<SLEnabledCLASS> AddEnabled(const CQuorPersist& target, Boolean flag = TRUE)
    {
        tPersistentRef<SLEnabledCLASS> record(SLEnabledCLASS::Create());
        EXPECT_TRUE(m_world.Data().AddSLObject(record.m_pObject, &target));
        record->SetFlag(flag);
        return record;
    }
    // The ids of the list's actions, in order.
    static std::vector<QuorID> ActionIds(SLActionListCLASS& list)
    {
        std::vector<QuorID> ids;
        CQuorPartRef&       part = list.GetStashList().GetPartRef();
        for (LONG i = 0; i < part.getListCount(); ++i)
            ids.push_back(part.getIDAt(i));
        return ids;
    }

private:
    GameWorld& m_world;
};

}  // namespace gdtest
