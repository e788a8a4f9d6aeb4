#include <filesystem>

#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorFileLocation.h"
#include "lib/objectdb/CQuorIndexIterator.h"
#include "lib/objectdb/CQuorPartRef.h"
#include "lib/objectdb/CQuorQuery.h"
#include "lib/objectdb/QuorMemory.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace location_test {

// Databases that reach other databases through stored locations.
namespace {

using namespace ptest;

class LocationTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterItemClasses(); }

    // The recorded and home location IDs of a class entry of a database.
    static std::pair<QuorID, QuorID> entryLocations(CQuorDatabase& db, LONG classID)
    {
        CQuorCurrentScope current(&db);
        LONG              e = 0;
        CQuorPtr          node = QuorFindClassEntry(classID, e, FALSE);
        if (node.isNull())
            return {0, 0};
        const CQuorClass::Entry& entry = static_cast<CQuorClass*>(node.get())->entry(e);
        return {entry.recordedLocation, entry.homeLocation};
    }
    static LONG valueOf(CQuorDatabase& db, QuorID id)
    {
        tPersistentRef<Item> found(static_cast<Item*>(QuorFindObject(kItemClass, id, &db)));
        return found.m_pObject ? found->m_value : -1;
    }
    static QuorID addItem(CQuorDatabase& db, LONG value)
    {
        tPersistentRef<Item> item(new Item(kItemClass, value));
        db.addObject(item.m_pObject);
        return item->getID();
    }
    // An item of a class at home in b, added to a (value 1), and a part
    // manager in a whose part lists an item of b (value 2). Answers the IDs
    // of the first item and of the part manager.
    std::pair<QuorID, QuorID> routedItemAndPart()
    {
        a->setDefaultLocation(b.get(), kItemClass, FALSE);
        const QuorID                 routed = addItem(*a, 1);
        tPersistentRef<CQuorPartMgr> owner(new CQuorPartMgr(kQuorClassIDList, kQuorNullTag, kItemClass));
        a->addObject(owner.m_pObject);
        tPersistentRef<Item> inB(new Item(kItemClass, 2));
        b->addObject(inB.m_pObject);
        owner->part().addObject(inB.m_pObject);
        return {routed, owner->getID()};
    }
    static CQuorPartMgr* findPartMgr(CQuorDatabase& db, QuorID id)
    {
        return static_cast<CQuorPartMgr*>(QuorFindObject(kQuorClassPartMgr, id, &db));
    }
    static void commitAndClose(CQuorDatabase& db)
    {
        ASSERT_TRUE(db.commit());
        ASSERT_EQ(db.close(FALSE), noErr);
    }

    PersistEnv                     env;
    std::unique_ptr<DatabaseCLASS> a = env.create("a.db");
    std::unique_ptr<DatabaseCLASS> b = env.create("b.db");
};

// A new object goes where its class lives (its home, else the default
// location), is counted in both databases, and is found again from the
// first one after both were closed: through the other database when it is
// open, and by opening it when it is not.
class RoutingTest : public LocationTest, public ::testing::WithParamInterface<LONG> {};

TEST_P(RoutingTest, StoredInTheOtherDatabaseAndFoundThroughIt)
{
    a->setDefaultLocation(b.get(), GetParam(), FALSE);
    QuorID id = 0;
    {
        tPersistentRef<Item> item(new Item(kItemClass, 42));
        a->addObject(item.m_pObject);
        id = item->getID();
        EXPECT_EQ(item->getDatabase(), b.get());
    }
    EXPECT_EQ(a->countObjects(kItemClass, FALSE), 1);
    EXPECT_EQ(b->countObjects(kItemClass, FALSE), 1);
    EXPECT_NE(entryLocations(*a, kItemClass).first, 0u);
    EXPECT_EQ(entryLocations(*b, kItemClass).first, 0u);  // stored there: nothing to record

    commitAndClose(*b);
    commitAndClose(*a);
    ASSERT_EQ(a->open(kQuorAccessBoth, FALSE), noErr);
    ASSERT_EQ(b->open(kQuorAccessBoth, FALSE), noErr);
    EXPECT_EQ(valueOf(*a, id), 42);

    // Without the other database in memory, the location opens its file.
    ASSERT_EQ(a->close(FALSE), noErr);
    b.reset();
    ASSERT_EQ(a->open(kQuorAccessBoth, FALSE), noErr);
    EXPECT_EQ(valueOf(*a, id), 42);
    EXPECT_EQ(a->countObjects(kQuorClassFileLocation, FALSE), 1);
}

INSTANTIATE_TEST_SUITE_P(HomeAndDefault, RoutingTest, ::testing::Values(kItemClass, 0),
                         [](const auto& info) { return info.param == 0 ? "ForEveryClass" : "ForItsClass"; });

// A routed object is known by one ID in both databases, so it takes one that
// neither has handed out: the other database's own objects keep theirs, and
// neither database hands the routed one's ID out again.
TEST_F(LocationTest, RoutedObjectTakesAnIDNeitherDatabaseHasHandedOut)
{
    std::vector<QuorID> own;
    for (LONG value : {1, 2, 3})
        own.push_back(addItem(*b, value));
    a->setDefaultLocation(b.get(), kItemClass, FALSE);
    const QuorID routed = addItem(*a, 9);
    EXPECT_GT(routed, own.back());
    EXPECT_EQ(valueOf(*a, routed), 9);
    EXPECT_EQ(valueOf(*b, routed), 9);
    for (std::size_t i = 0; i < own.size(); ++i)
        EXPECT_EQ(valueOf(*b, own[i]), LONG(i + 1));
    EXPECT_GT(addItem(*b, 4), routed);
    EXPECT_GT(a->peekNextID(), routed);
}

// A walk over a class whose objects live in another database loads each one
// from there.
TEST_F(LocationTest, IteratingAClassStoredElsewhere)
{
    a->setDefaultLocation(b.get(), kItemClass, FALSE);
    addItem(*a, 21);
    addItem(*a, 22);
    commitAndClose(*b);
    commitAndClose(*a);
    b.reset();
    ASSERT_EQ(a->open(kQuorAccessBoth, FALSE), noErr);
    std::vector<LONG>  values;
    CQuorIndexIterator it(a.get(), kItemClass, FALSE, nullptr, TRUE, TRUE);
    for (CQuorPersist* object = it.currentObject(); object != nullptr; object = it.nextObject())
        values.push_back(static_cast<Item*>(object)->m_value);
    EXPECT_EQ(values, (std::vector<LONG>{21, 22}));
}

TEST_F(LocationTest, RemovingARoutedObjectTakesItOutOfBothAndForgetsTheRecord)
{
    a->setDefaultLocation(b.get(), kItemClass, FALSE);
    tPersistentRef<Item> item(new Item(kItemClass, 7));
    a->addObject(item.m_pObject);
    // Purging lets go of the entry's hold on an object stored elsewhere, and
    // removing it loads it from there again.
    LLONG request = 1 << 30;
    a->purge(request);
    EXPECT_EQ(item->getRefCount(), 2);  // this test's and b's index entry
    a->removeObject(item.m_pObject);
    EXPECT_EQ(a->countObjects(kItemClass, FALSE), 0);
    EXPECT_EQ(b->countObjects(kItemClass, FALSE), 0);
    EXPECT_EQ(entryLocations(*a, kItemClass).first, 0u);
    EXPECT_NE(entryLocations(*a, kItemClass).second, 0u);  // the home stays
}

TEST_F(LocationTest, HomesThatNameEachOtherAndLocationsStayPut)
{
    a->setDefaultLocation(b.get(), kItemClass, FALSE);
    b->setDefaultLocation(a.get(), kItemClass, FALSE);
    const QuorID id = addItem(*a, 5);
    EXPECT_EQ(b->countObjects(kItemClass, FALSE), 1);
    EXPECT_EQ(valueOf(*a, id), 5);

    // With a default location, a location stored here is still kept here.
    auto c = env.create("c.db");
    a->setDefaultLocation(b.get(), 0, FALSE);
    CQuorPtr stored(CQuorContainerLocation::storeLocationOf(*c, a.get()));
    stored->release();
    EXPECT_EQ(stored->CQuorPersist::getDatabase(), a.get());
    EXPECT_EQ(a->countObjects(kQuorClassFileLocation, FALSE), 2);
}

TEST_F(LocationTest, StoreInDatabaseAnswersTheEqualStoredLocation)
{
    CQuorContainerLocation* own = b->getLocation();
    ASSERT_NE(own, nullptr);
    CQuorPtr first(own->storeInDatabase(a.get()));
    first->release();
    CQuorPtr again(own->storeInDatabase(a.get()));
    again->release();
    EXPECT_EQ(first.get(), again.get());
    EXPECT_EQ(a->countObjects(kQuorClassFileLocation, FALSE), 1);
    auto*    stored = static_cast<CQuorContainerLocation*>(first.get());
    CQuorPtr itself(stored->findInDatabase(a.get()));
    itself->release();
    EXPECT_EQ(itself.get(), stored);
    EXPECT_EQ(own->findInDatabase(b.get()), nullptr);  // b stores no location

    // The stored location finds objects of its database by ID.
    const QuorID         id = addItem(*b, 9);
    tPersistentRef<Item> found(static_cast<Item*>(stored->findObjectByID(kItemClass, id, FALSE)));
    ASSERT_NE(found.m_pObject, nullptr);
    EXPECT_EQ(found->m_value, 9);
    EXPECT_EQ(stored->findObjectByID(kItemClass, id + 100, FALSE), nullptr);

    // Read back from the file it is still the same location.
    first = nullptr;
    again = nullptr;
    itself = nullptr;
    PersistEnv::reopen(*a);
    CQuorPtr afterReopen(own->storeInDatabase(a.get()));
    afterReopen->release();
    EXPECT_EQ(a->countObjects(kQuorClassFileLocation, FALSE), 1);
}

TEST_F(LocationTest, CacheCountsUsesAndPurgeReleasesTheUnused)
{
    auto           c = env.create("c.db");
    QuorID         ids[2] = {};
    CQuorDatabase* others[2] = {b.get(), c.get()};
    for (int i = 0; i < 2; ++i) {
        CQuorContainerLocation* stored = CQuorContainerLocation::storeLocationOf(*others[i], a.get());
        ids[i] = stored->getID();
        stored->release();
    }
    CQuorContainerLocation* toB = a->findLocation(ids[1 - 1]);
    EXPECT_EQ(a->findLocation(ids[0]), toB);  // a hit: one more use
    ASSERT_NE(a->findLocation(ids[1]), nullptr);
    EXPECT_EQ(a->findLocation(ids[1] + 50), nullptr);
    const auto& cache = a->getLocationCache();
    ASSERT_EQ(cache.size(), 2u);
    EXPECT_LT(cache[0].id, cache[1].id);
    EXPECT_EQ(cache[0].useCount, 1);
    EXPECT_EQ(cache[1].useCount, 0);

    LLONG request = 1;
    gQuorMemRetries = 5;
    a->purge(request);
    gQuorMemRetries = 0;
    EXPECT_NE(cache[0].location, nullptr);
    EXPECT_EQ(cache[1].location, nullptr);
    CQuorContainerLocation* reloaded = a->findLocation(ids[1]);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->getID(), ids[1]);
    EXPECT_EQ(reloaded->openTarget(), c.get());
}

TEST_F(LocationTest, DefaultLocationAndClassLocations)
{
    auto c = env.create("c.db");
    a->addClass(*CQuorClassInfo::getClassInfo(kSubItemClass));
    a->setDefaultLocation(b.get(), 0, FALSE);
    EXPECT_NE(a->getDefaultLocationID(), 0u);
    EXPECT_EQ(a->getClassLocation(0), b.get());
    EXPECT_EQ(a->getClassLocation(kOtherClass), b.get());

    a->setDefaultLocation(c.get(), kItemClass, TRUE);
    EXPECT_EQ(a->getClassLocation(kItemClass), c.get());
    EXPECT_EQ(a->getClassLocation(kSubItemClass), c.get());
    EXPECT_EQ(a->getReleaseFlags(kItemClass), 0);
    a->setReleaseFlags(kQuorReleaseCommit, kItemClass);
    EXPECT_EQ(a->getReleaseFlags(kItemClass), kQuorReleaseCommit);
    EXPECT_EQ(a->getReleaseFlags(kSubItemClass), kQuorReleaseCommit);  // the same stored location
    EXPECT_EQ(a->getReleaseFlags(kOtherClass), 0);                     // no location of its own
    a->setReleaseFlags(kQuorReleaseClose, 0);
    EXPECT_EQ(a->getReleaseFlags(0), kQuorReleaseClose);
    a->setReleaseFlags(0, 0);

    a->setDefaultLocation(nullptr, 0, FALSE);
    EXPECT_EQ(a->getDefaultLocationID(), 0u);
    EXPECT_EQ(a->getClassLocation(kOtherClass), nullptr);
    a->setDefaultLocation(a.get(), kItemClass, FALSE);
    EXPECT_EQ(a->getClassLocation(kItemClass), nullptr);
    EXPECT_EQ(a->getClassLocation(kSubItemClass), c.get());  // not asked for the subclasses
}

TEST_F(LocationTest, QueryResultsLiveInAnotherDatabase)
{
    const QuorID first = addItem(*b, 1);
    const QuorID second = addItem(*b, 2);
    QuorID       queryID = 0;
    {
        tPersistentRef<CQuorQuery> query(new CQuorQuery(kItemClass, TRUE, nullptr, TRUE));
        a->addObject(query.m_pObject);
        queryID = query->getID();
        query->addPart(kQuorClassIDList, kQuorNullTag);
        query->setResultsDatabase(b.get());
        EXPECT_NE(query->getLocationID(), 0u);
        EXPECT_EQ(query->getResultsDatabase(), b.get());
        query->setResultsDatabase(b.get(), TRUE);  // already there
        query->run();
        ASSERT_EQ(query->part(0).getListCount(), 2);
        EXPECT_NE(query->part(0).getLocationID(), 0u);
    }
    commitAndClose(*b);
    commitAndClose(*a);
    ASSERT_EQ(b->open(kQuorAccessBoth, FALSE), noErr);
    ASSERT_EQ(a->open(kQuorAccessBoth, FALSE), noErr);
    tPersistentRef<CQuorQuery> query(static_cast<CQuorQuery*>(QuorFindObject(kQuorClassQuery, queryID, a.get())));
    ASSERT_NE(query.m_pObject, nullptr);
    EXPECT_EQ(query->getResultsDatabase(), b.get());
    CQuorPartRef& part = query->part(0);
    ASSERT_EQ(part.getListCount(), 2);
    EXPECT_EQ(part.getIDAt(0), first);
    EXPECT_EQ(part.getIDAt(1), second);
    auto* item = static_cast<Item*>(part.getObjectAt(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_value, 2);
    EXPECT_EQ(item->getDatabase(), b.get());

    query->setResultsDatabase(a.get());
    EXPECT_EQ(query->getLocationID(), 0u);
    EXPECT_EQ(query->getResultsDatabase(), a.get());
}

// A location given another ID: every reference to it writes the new ID.
TEST_F(LocationTest, ReferencesWriteTheirLocationsCurrentID)
{
    const auto [routed, ownerID] = routedItemAndPart();
    const auto [recorded, home] = entryLocations(*a, kItemClass);
    ASSERT_EQ(recorded, home);
    a->findLocation(recorded)->setID(500);
    commitAndClose(*a);
    ASSERT_EQ(a->open(kQuorAccessBoth, FALSE), noErr);
    EXPECT_EQ(entryLocations(*a, kItemClass), std::make_pair(QuorID(500), QuorID(500)));
    EXPECT_EQ(valueOf(*a, routed), 1);
    tPersistentRef<CQuorPartMgr> owner(findPartMgr(*a, ownerID));
    ASSERT_NE(owner.m_pObject, nullptr);
    EXPECT_EQ(owner->part().getLocationID(), 500u);
    EXPECT_EQ(static_cast<Item*>(owner->part().getObjectAt(0))->m_value, 2);
}

// A part, and a class, whose database file has gone: a clear error, no
// crash, and no empty file made in its place.
TEST_F(LocationTest, MissingOtherFileGivesAClearError)
{
    const auto [routed, ownerID] = routedItemAndPart();
    {
        tPersistentRef<CQuorPartMgr> owner(findPartMgr(*a, ownerID));
        EXPECT_NE(owner->part().getLocationID(), 0u);
        EXPECT_EQ(static_cast<Item*>(owner->part().getObjectAt(0))->m_value, 2);
    }
    commitAndClose(*a);
    commitAndClose(*b);
    b.reset();
    std::filesystem::remove(env.path("b.db"));
    ASSERT_EQ(a->open(kQuorAccessBoth, FALSE), noErr);

    EXPECT_EQ(QuorFindObject(kItemClass, routed, a.get()), nullptr);
    EXPECT_EQ(gQuorErrorCode, kQuorErrNotFound);
    tPersistentRef<CQuorPartMgr> owner(findPartMgr(*a, ownerID));
    ASSERT_NE(owner.m_pObject, nullptr);
    EXPECT_EQ(owner->part().getListCount(), 1);
    EXPECT_NE(owner->part().getIDAt(0), 0u);
    try {
        owner->part().getObjectAt(0);
        ADD_FAILURE() << "no error";
    } catch (const CQuorError& error) {
        EXPECT_EQ(error.code(), kQuorErrNotFound);
        EXPECT_STREQ(error.info(), "Part database not found!");
    }
    EXPECT_FALSE(std::filesystem::exists(env.path("b.db")));
}

TEST_F(LocationTest, ALocationReadFromAFileMakesNoFile)
{
    QuorID id = 0;
    {
        tPersistentRef<CQuorFileLocation> named(new CQuorFileLocation());
        named->setPath(env.path("nowhere.db"));
        a->addObject(named.m_pObject);
        id = named->getID();
    }
    PersistEnv::reopen(*a);
    CQuorContainerLocation* read = a->findLocation(id);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->fTarget, 0u);
    EXPECT_EQ(read->openTarget(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(env.path("nowhere.db")));
}

// A damaged directory that records a location for the location classes
// themselves: loading a location never goes round looking for itself.
TEST_F(LocationTest, ALocationRecordedForLocationsDoesNotLoop)
{
    CQuorContainerLocation* stored = CQuorContainerLocation::storeLocationOf(*b, a.get());
    const QuorID            id = stored->getID();
    stored->release();
    {
        CQuorCurrentScope current(a.get());
        LONG              e = 0;
        CQuorPtr          node = QuorFindClassEntry(kQuorClassFileLocation, e, FALSE);
        ASSERT_FALSE(node.isNull());
        static_cast<CQuorClass*>(node.get())->entry(e).recordedLocation = id;
        node->setDirty(CQuorPersist::kChanged);
    }
    PersistEnv::reopen(*a);
    CQuorContainerLocation* found = a->findLocation(id);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getID(), id);
}

// Paths stay as given; a stored name read back keeps native paths and turns
// the slashes of drive-letter paths round; a path beyond 254 characters is
// refused rather than cut.
TEST_F(LocationTest, PathsReadBackAndOverlongPathsAreRefused)
{
    struct Case {
        std::string given;
        std::string readBack;
        std::string name;
    };
    const std::string native = env.path("sub/native.db");
    const Case        cases[] = {
               {native, native, "native.db"},
               {"C:/Data/Temp.gam", "C:\\Data\\Temp.gam", "Temp.gam"},
               {"C:\\Data\\Save 1.gam", "C:\\Data\\Save 1.gam", "Save 1.gam"},
               {std::string(254, 'p'), std::string(254, 'p'), std::string(254, 'p')},
    };
    std::vector<QuorID> ids;
    for (const Case& c : cases) {
        tPersistentRef<CQuorFileLocation> location(new CQuorFileLocation());
        location->setPath(c.given);
        EXPECT_EQ(location->getPath(), c.given);
        a->addObject(location.m_pObject);
        ids.push_back(location->getID());
    }
    PersistEnv::reopen(*a);
    for (size_t i = 0; i < ids.size(); ++i) {
        auto* location = static_cast<CQuorFileLocation*>(a->findLocation(ids[i]));
        ASSERT_NE(location, nullptr);
        EXPECT_EQ(location->getPath(), cases[i].readBack) << i;
        EXPECT_EQ(location->copyName(), cases[i].name) << i;
    }
    CQuorFileLocation tooLong;
    try {
        tooLong.setPath(std::string(255, 'p'));
        ADD_FAILURE() << "accepted";
    } catch (const CQuorError& error) {
        EXPECT_STREQ(error.info(), "File path too long!");
    }
}

}  // namespace

}  // namespace location_test
