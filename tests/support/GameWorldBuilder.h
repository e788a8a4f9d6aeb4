#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLNameCLASS.h"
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
    QuorID AddAssetRefList(std::initializer_list<QuorID> refs)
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

}  // namespace gdtest
