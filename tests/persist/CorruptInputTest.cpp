#include <filesystem>
#include <fstream>

#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorClassDirectory.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace corrupt_input_test {

namespace {

using namespace ptest;

std::string fixture(const char* name)
{
    return std::string(SKYLOOM_SOURCE_DIR) + "/tests/persist/fixtures/" + name;
}

// Walks every class, object and list of a database; answers the code of the
// object-database error it met, or 0.
SHORT walkEverything(CQuorDatabase& db)
{
    try {
        CQuorCurrentScope current(&db);
        std::vector<LONG> classes;
        QuorVisitClasses(
            0, 0, TRUE, TRUE,
            [](CQuorClass* node, LONG e, LONG, void* context) -> LONG {
                static_cast<std::vector<LONG>*>(context)->push_back(node->entry(e).classID);
                return 0;
            },
            &classes);
        for (LONG classID : classes)
            for (const auto& [cls, id] : QuorListClassObjects(classID, FALSE)) {
                CQuorIDSelect                key(id);
                tPersistentRef<CQuorPersist> object(db.findObject(cls, &key, FALSE, 0, 0, -1));
                if (auto* list = dynamic_cast<PersistentListCLASS*>(object.m_pObject)) {
                    auto& stash = list->GetStashList();
                    if (stash.CreateIterator())
                        for (stash.GoFirst(); stash.HaveCurr(); stash.GoNext())
                            (void)stash.GetCurr();
                }
            }
    } catch (const CQuorError& error) {
        return error.code();
    }
    return 0;
}

TEST(CorruptInput, FuzzFindsEndCleanly)
{
    PersistEnv env;
    // Each answers its walk's result: a clean error, or a walk that ends.
    const std::pair<const char*, SHORT> fixtures[] = {
        {"part-count-beyond-tree.hdb", kQuorErrNotDatabase},
        {"list-root-without-root-flag.hdb", kQuorErrNotDatabase},
    };
    for (const auto& [name, expected] : fixtures) {
        std::filesystem::copy_file(fixture(name), env.path("f.hdb"), std::filesystem::copy_options::overwrite_existing);
        DatabaseCLASS db;
        db.setFilePath(env.path("f.hdb"));
        ASSERT_EQ(db.open(kQuorAccessBoth, FALSE), noErr) << name;
        EXPECT_EQ(walkEverything(db), expected) << name;
        db.close(TRUE);
    }
}

// Bytes of a good database changed one field at a time: every walk ends
// with a clear error or a consistent answer, never a crash.
struct Patch {
    const char*       name;
    LONG              offsetFromClassRoot;  // where in the class-directory root record
    std::vector<BYTE> bytes;
};

TEST(CorruptInput, DamagedClassDirectoryRecordsGiveCleanErrors)
{
    PersistEnv env;
    RegisterItemClasses();
    ULONG classRoot = 0;
    {
        auto db = env.create("good.db");
        for (int i = 0; i < 50; ++i) {
            tPersistentRef<Item> item(new Item(i % 2 ? kItemClass : kSubItemClass, i));
            db->addObject(item.m_pObject);
        }
        ASSERT_TRUE(db->commit());
        classRoot = db->getClassRootPosition();
        db->close(FALSE);
    }
    const std::string good = env.bytes("good.db");
    // Class record: base 6 bytes, count at 6, first entry at 8 (flag, two
    // location IDs, subclass count, descriptor count, class ID, count ...).
    const Patch patches[] = {
        {"node count above 16", 6, {0x00, 0x11}},
        {"descriptor count above 6", 8 + 10, {0x07}},
        {"classes out of order", 8 + 11, {0x7F, 0xFF, 0xFF, 0xFF}},
        {"negative object count", 8 + 15, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"subclass root outside the file", 8 + 19, {0x7F, 0x00, 0x00, 0x00}},
        {"index root not aligned", 8 + 27 + 4, {0x00, 0x00, 0x01, 0x03}},
    };
    for (const Patch& p : patches) {
        std::string bad = good;
        for (std::size_t k = 0; k < p.bytes.size(); ++k)
            bad[classRoot + p.offsetFromClassRoot + k] = char(p.bytes[k]);
        {
            std::ofstream out(env.path("bad.db"), std::ios::binary | std::ios::trunc);
            out.write(bad.data(), std::streamsize(bad.size()));
        }
        DatabaseCLASS db;
        db.setFilePath(env.path("bad.db"));
        // Refused at open, or at the first walk over the damaged record.
        SHORT code = db.open(kQuorAccessBoth, FALSE);
        if (code == noErr) {
            code = walkEverything(db);
            EXPECT_EQ(QuorFindObject(kItemClass, 2, &db), nullptr) << p.name;
            db.close(TRUE);
        }
        EXPECT_EQ(code, kQuorErrNotDatabase) << p.name;
    }
}

// A class's ID index whose root leaf reads as an inner node (its leaf flag,
// bit 7 of the record's first byte, cleared): the tree has no leaf to take a
// new object, and adding one is refused as a damaged file. The object never
// becomes a child node of the inner one.
TEST(CorruptInput, AnObjectAddedToAnIndexWithoutALeafIsRefused)
{
    PersistEnv env;
    RegisterItemClasses();
    ULONG idRoot = 0;
    {
        auto                 db = env.create("good.db");
        tPersistentRef<Item> item(new Item(kItemClass, 1));
        db->addObject(item.m_pObject);
        ASSERT_TRUE(db->commit());
        idRoot = idIndexRoot(*db, kItemClass);
        db->close(FALSE);
    }
    std::string bad = env.bytes("good.db");
    ASSERT_GT(idRoot, 0u);
    ASSERT_NE(BYTE(bad[idRoot]) & 0x80, 0);
    bad[idRoot] = char(BYTE(bad[idRoot]) & 0x7F);
    env.write("bad.db", bad);
    DatabaseCLASS db;
    db.setFilePath(env.path("bad.db"));
    ASSERT_EQ(db.open(kQuorAccessBoth, FALSE), noErr);
    tPersistentRef<Item> added(new Item(kItemClass, 2));
    SHORT                code = noErr;
    try {
        db.addObject(added.m_pObject);
    } catch (const CQuorError& error) {
        code = error.code();
    }
    EXPECT_EQ(code, kQuorErrNotDatabase);
    db.close(TRUE);
}

}  // namespace

}  // namespace corrupt_input_test
