/*
 * Exercises the container behind a game world, which opens a static .hdb file and a dynamic .gam
 * file as a pair: names live in the static one, strings in the dynamic one. If either file cannot
 * be opened, both end up closed. Lookups by class and ID go through a process-wide current
 * container. The installed file system and the class registrations are process-wide too, so a test
 * that replaces one has to put the usual one back.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "gamedata/SLBlobCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLNameCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "gamedata/SLStringCLASS.h"
#include "host/Host.h"
#include "lib/objectdb/QuorAppBaseCLASS.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/TestSupport.h"

namespace {

using gdtest::GameWorld;

TEST(GameDataContainer, FirstNewIDIs256AndIDsContinueAfterAReopen)
{
    GameWorld world;
    EXPECT_EQ(world.AddName("first"), 256u);
    tPersistentRef<SLStringCLASS> str(new SLStringCLASS("dynamic"));
    // The same number as the name's, because each database counts its own IDs.
    EXPECT_EQ(world.Add(str), 256u);
    str.Release();
    world.Reopen();
    EXPECT_EQ(world.AddName("second"), 257u);
    tPersistentRef<SLStringCLASS> more(new SLStringCLASS("more"));
    EXPECT_EQ(world.Add(more), 257u);
}

TEST(GameDataContainer, AClosedDatabaseNumbersFrom256)
{
    SLGameDatabaseCLASS db;
    // Peeking takes no number, so each call answers 256; neither a reset nor closing a database
    // that was never opened may move the start.
    EXPECT_EQ(db.peekNextID(), 256u);
    db.Reset();
    EXPECT_EQ(db.peekNextID(), 256u);
    EXPECT_EQ(db.close(FALSE), noErr);
    EXPECT_EQ(db.peekNextID(), 256u);
}

TEST(GameDataContainer, ObjectsComeBackByClassAndIDWithTheirValues)
{
    GameWorld                     world;
    const QuorID                  name = world.AddName("TitleName", "TitleDesc");
    const QuorID                  bare = world.AddName("");
    tPersistentRef<SLStringCLASS> str(new SLStringCLASS("str, baby"));
    const QuorID                  strID = world.Add(str);
    str.Release();
    // The leading zero bytes would end a text at once, so a blob handled as a string would come
    // back empty.
    const BYTE                  bytes[] = {0x00, 0x00, 0xFE, 0x61};
    tPersistentRef<SLBlobCLASS> blob(new SLBlobCLASS(bytes, 4));
    const QuorID                blobID = world.Add(blob);
    blob.Release();

    world.Reopen();
    auto foundName = world.Find<SLNameCLASS>(kSLNameClass, name);
    ASSERT_NE(foundName.m_pObject, nullptr);
    EXPECT_EQ(foundName->GetName(), "TitleName");
    EXPECT_EQ(foundName->GetDescription(), "TitleDesc");
    auto foundBare = world.Find<SLNameCLASS>(kSLNameClass, bare);
    ASSERT_NE(foundBare.m_pObject, nullptr);
    EXPECT_TRUE(foundBare->GetName().IsEmpty());
    EXPECT_TRUE(foundBare->GetDescription().IsEmpty());
    auto foundStr = world.Find<SLStringCLASS>(kSLStringClass, strID);
    ASSERT_NE(foundStr.m_pObject, nullptr);
    EXPECT_EQ(foundStr->GetStr(), "str, baby");
    auto foundBlob = world.Find<SLBlobCLASS>(kSLBlobClass, blobID);
    ASSERT_NE(foundBlob.m_pObject, nullptr);
    ASSERT_EQ(foundBlob->GetBlobSize(), 4);
    EXPECT_EQ(std::memcmp(foundBlob->GetBlobData(), bytes, 4), 0);
}

TEST(GameDataContainer, FindObjectAnswersNullForNothing)
{
    GameWorld    world;
    const QuorID name = world.AddName("n");
    EXPECT_EQ(SLGameDataCLASS::FindObject(0, name), nullptr);
    EXPECT_EQ(SLGameDataCLASS::FindObject(kSLNameClass, 0), nullptr);
    EXPECT_EQ(SLGameDataCLASS::FindObject(kSLNameClass, name + 1), nullptr);
    // A name is static: the dynamic database does not hold it.
    EXPECT_EQ(SLGameDataCLASS::FindObject(kSLStringClass, name), nullptr);
    // Found through the current container, with one reference.
    CQuorPersist* found = SLGameDataCLASS::FindObject(kSLNameClass, name);
    ASSERT_NE(found, nullptr);
    // FindObject hands its caller a reference, which a raw pointer must give back by hand.
    found->release();
    // Of another class than asked for: null, the reference given back.
    EXPECT_EQ(FindSLObject<SLStringCLASS>(kSLNameClass, name), nullptr);
    world.data.reset();
    EXPECT_EQ(SLGameDataCLASS::GetCurrent(), nullptr);
    EXPECT_EQ(SLGameDataCLASS::FindObject(kSLNameClass, name), nullptr);
}

TEST(GameDataContainer, DynamicFileNameDerivesFromTheStaticOne)
{
    // The last extension of the file's own name is replaced. A name ending in exactly .gam is
    // refused, since the dynamic file would get the static one's name; .GAM differs in case and
    // passes. Another dot within the name is dropped, so My.World.hdb becomes MyWorld.gam, while
    // dots in folder names stay.
    struct Case {
        const char* staticSpec;
        bool        derived;
        const char* dynamicSpec;
    } const cases[] = {
        {"D:\\Data\\World.hdb", true, "D:\\Data\\World.gam"},
        {"D:\\Data\\World.gam", false, ""},
        {"D:\\Data\\World.GAM", true, "D:\\Data\\World.gam"},
        {"D:\\World", true, "D:\\World.gam"},
        {"/tmp/dir/SL.hdb", true, "/tmp/dir/SL.gam"},
        {"D:\\Old.Dir\\World.hdb", true, "D:\\Old.Dir\\World.gam"},
        // Host paths: a dot in a folder's name is no extension.
        {"/tmp/a.b/SL.hdb", true, "/tmp/a.b/SL.gam"},
        {"/home/u/src/skyloom.git/build/sample-title/SL.hdb", true, "/home/u/src/skyloom.git/build/sample-title/SL.gam"},
        {"/tmp/tmp.Xy12/World", true, "/tmp/tmp.Xy12/World.gam"},
        {"/tmp/old.gam/SL.hdb", true, "/tmp/old.gam/SL.gam"},
        {"/tmp/a.b/SL.gam", false, ""},
        {"rel.d/x.y/My.World.hdb", true, "rel.d/x.y/MyWorld.gam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.staticSpec);
        // The output starts with an old path, so a refused name has to empty it and not just leave
        // it alone.
        FileSpecCLASS out("X:\\stale.txt");
        EXPECT_EQ(SLGameDataCLASS::m_GetDynamicDbSpecFromStaticDbSpec(FileSpecCLASS(c.staticSpec), out), c.derived);
        EXPECT_EQ(out.GetFullPath(), c.dynamicSpec);
    }
}

// A world under a folder whose name holds a dot: both files are written
// in that folder, and a save of the dynamic database under another name
// there makes that file.
struct DottedFolder : gdtest::GameWorldFolder {
    DottedFolder() { std::filesystem::create_directories(env.dir.Path() / "a.b"); }
};
struct DottedWorld : DottedFolder, titlewriter::GameWorldWriter {
    DottedWorld()
        : titlewriter::GameWorldWriter(env.path("a.b/World.hdb"), env.path("a.b/World.gam"), kSLCurrentFormat,
                                       [](const std::string& what) { ADD_FAILURE() << what; })
    {
    }
};

TEST(GameDataContainer, HostPathsUnderAFolderNamedWithADotKeepTheirFolder)
{
    namespace fs = std::filesystem;
    DottedWorld  world;
    const QuorID name = world.AddName("kept");
    world.Reopen();
    const fs::path folder = world.env.dir.Path() / "a.b";
    EXPECT_TRUE(fs::is_regular_file(folder / "World.hdb"));
    EXPECT_TRUE(fs::is_regular_file(folder / "World.gam"));
    FileSpecCLASS dynamic;
    world.Data().GetDynamicDbSpec(dynamic);
    EXPECT_EQ(dynamic.GetFullPath(), (folder / "World.gam").string().c_str());
    EXPECT_TRUE(world.Data().SaveDynamicDb(FileSpecCLASS((folder / "Saved.gam").string().c_str())));
    EXPECT_TRUE(fs::is_regular_file(folder / "Saved.gam"));
    auto found = world.Find<SLNameCLASS>(kSLNameClass, name);
    ASSERT_NE(found.m_pObject, nullptr);
    EXPECT_EQ(found->GetName(), "kept");
}

TEST(GameDataContainer, AStaticFileNamedGamIsRefused)
{
    dbtest::DbEnv              env;
    // The container's constructor is what raises the assertion, so the catcher has to exist before
    // it.
    testsupport::ExpectAsserts asserts;
    SLGameDataCLASS            data(FileSpecCLASS(env.path("World.gam").c_str()));
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reports()[0].expression, "m_GetDynamicDbSpecFromStaticDbSpec(fsStaticDb,fsDynamicDb)");
    FileSpecCLASS dynamic;
    data.GetDynamicDbSpec(dynamic);
    EXPECT_TRUE(dynamic.IsEmpty());
    EXPECT_FALSE(data.SaveAs(FileSpecCLASS(env.path("Other.gam").c_str())));
}

TEST(GameDataContainer, AStaticFileThatCannotOpenLeavesTheDynamicOneClosed)
{
    dbtest::DbEnv   env;
    SLGameDataCLASS data(FileSpecCLASS(env.path("Missing.hdb").c_str()));
    EXPECT_FALSE(data.Open(SLGameDataCLASS::DBMode_ReadWrite));
    EXPECT_FALSE(data.IsStaticDbOpen());
    EXPECT_FALSE(data.IsDynamicDbOpen());
    EXPECT_NE(std::strstr(data.GetOpenError(), "Missing.hdb"), nullptr);
}

TEST(GameDataContainer, ADynamicFileThatCannotOpenClosesBoth)
{
    GameWorld world;
    world.Close();
    // 100 bytes are not a database.
    world.env.dir.Write("World.gam", std::string(100, 'x'));
    SLGameDataCLASS data(FileSpecCLASS(world.StaticPath().c_str()));
    // The static file was written properly by the world above, so it is the unreadable dynamic
    // file that has to bring both down.
    EXPECT_FALSE(data.Open(SLGameDataCLASS::DBMode_ReadWrite));
    EXPECT_FALSE(data.IsStaticDbOpen());
    EXPECT_FALSE(data.IsDynamicDbOpen());
}

// Refuses to open the static game file for writing, as a disc or a
// read-only install does (permissions do not bind the super-user).
class ReadOnlyStaticFiles final : public host::FileSystem {
public:
    std::unique_ptr<host::OpenFile> Open(const std::filesystem::path& path, host::OpenMode mode, int& error) override
    {
        // Any mode but reading is refused for .hdb files, with the error that a denied access
        // gives; the dynamic .gam file still opens for writing.
        if (path.extension() == ".hdb" && mode != host::OpenMode::Read) {
            error = EACCES;
            return nullptr;
        }
        return m_real.Open(path, mode, error);
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) override { return m_real.Rename(from, to); }
    bool Remove(const std::filesystem::path& path) override { return m_real.Remove(path); }
    bool SyncFolder(const std::filesystem::path& folder) override { return m_real.SyncFolder(folder); }

private:
    host::PosixFileSystem m_real;
};

TEST(GameDataContainer, AStaticFileThatCannotBeWrittenOpensReadOnly)
{
    GameWorld    world;
    const QuorID name = world.AddName("kept");
    world.Close();
    // Installed only after the world was written and closed, since creating its .hdb file needs
    // write access.
    host::InstallFileSystem(std::make_unique<ReadOnlyStaticFiles>());
    SLGameDataCLASS data(FileSpecCLASS(world.StaticPath().c_str()));
    // Read and write access is asked for; the container falls back to reading the static file, so
    // names are still found but a static commit fails.
    ASSERT_TRUE(data.Open(SLGameDataCLASS::DBMode_ReadWrite)) << static_cast<const CHAR*>(data.GetOpenError());
    EXPECT_TRUE(data.IsStaticDbReadOnly());
    EXPECT_EQ(data.GetName(name), "kept");
    EXPECT_FALSE(data.CommitStaticDb(FALSE));
    // The files are closed while the file system that opened them is still installed; the ordinary
    // one is then put back for the tests that follow.
    data.CloseFiles();
    host::InstallFileSystem(std::make_unique<host::PosixFileSystem>());
}

}  // namespace

namespace {

TEST(GameDataContainer, AReadOnlyStaticFileOfAnOlderFormatIsRefusedByName)
{
    gdtest::GameWorld world("World", 5);
    world.AddName("old");
    world.Close();
    // The writer's container, its format application and the current application all go, so the
    // container below does not open the file under the format 5 set-up.
    world.data.reset();
    world.m_formatApp.reset();
    QuorSetApp(nullptr);
    host::InstallFileSystem(std::make_unique<ReadOnlyStaticFiles>());
    const std::string before = world.env.bytes("World.hdb");
    SLGameDataCLASS   data(FileSpecCLASS(world.StaticPath().c_str()));
    EXPECT_FALSE(data.Open(SLGameDataCLASS::DBMode_ReadWrite));
    EXPECT_FALSE(data.IsStaticDbOpen());
    EXPECT_FALSE(data.IsDynamicDbOpen());
    const std::string error(static_cast<const CHAR*>(data.GetOpenError()));
    EXPECT_NE(error.find(world.StaticPath()), std::string::npos) << error;
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    host::InstallFileSystem(std::make_unique<host::PosixFileSystem>());
    // Unlike a read-only file of the current format, this one is refused, and the attempt must not
    // have altered a byte of it.
    EXPECT_EQ(world.env.bytes("World.hdb"), before);
}

TEST(GameDataContainer, OlderDynamicFilesAreCommittedInTheCurrentFormat)
{
    for (ULONG format : {6u, 7u}) {
        SCOPED_TRACE(format);
        gdtest::GameWorld world("World", format);
        world.Reopen();
        const std::string bytes = world.env.bytes("World.gam");
        ASSERT_GE(bytes.size(), 4u);
        // The file begins with its format number, high byte first, and 8 is the current one. The
        // length is passed because the text starts with zero bytes and would otherwise be taken as
        // empty.
        EXPECT_EQ(bytes.substr(0, 4), std::string("\0\0\0\x08", 4));
        EXPECT_EQ(world.Data().GetObjectCount(kSLVariableClass, FALSE), 0u);
    }
}

TEST(GameDataContainer, PurgedObjectsAreFoundAgain)
{
    gdtest::GameWorld world;
    const QuorID      name = world.AddName("n");
    // The name is committed first, so it is already in the file when the purges run and can still
    // be found after them.
    EXPECT_TRUE(world.Commit());
    world.Data().Purge(nullptr);
    ULONG request = 1000;
    world.Data().Purge(&request);
    EXPECT_EQ(world.Data().GetName(name), "n");
    world.Close();
    ULONG closed = 5;
    EXPECT_FALSE(world.Data().Purge(&closed));
}

}  // namespace

namespace {

// A stored object of a class that this build registers without a factory
// (an action, whose class comes later), written while a stand-in factory
// was registered.
class StandInAction final : public CQuorPersist {
public:
    LONG getClassID() const override { return kSLActionClass; }
};

TEST(GameDataContainer, ARecordOfAClassWithoutAFactoryIsPassedOverCleanly)
{
    gdtest::GameWorld world;
    // Constructing the class information is what registers the factory, which is why the pointer
    // is not kept.
    new CQuorClassInfo(
        kSLActionClass, kQuorClassPersist, "SLAction", []() -> CQuorPersist* { return new StandInAction(); },
        nullptr, kQuorNullTag);
    tPersistentRef<CQuorPersist> action(new StandInAction());
    const QuorID                 id = world.Add(action);
    action.Release();
    const QuorID name = world.AddName("kept");
    world.Close();
    RegisterGameDataClasses();
    world.Reopen();
    EXPECT_EQ(SLGameDataCLASS::FindObject(kSLActionClass, id), nullptr);
    // A scan over the class has to come up empty as well, and the name added after the action
    // stays readable.
    SLObjectLoaderCLASS scan(kSLActionClass);
    EXPECT_EQ(scan.GetObject(), nullptr);
    EXPECT_EQ(world.Data().GetName(name), "kept");
}

}  // namespace
