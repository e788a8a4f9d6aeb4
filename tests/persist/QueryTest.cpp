#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "lib/persist/tPersistentRef.h"
#include "objectdb/CQuorCompoundSelect.h"
#include "objectdb/CQuorFileStream.h"
#include "objectdb/CQuorIDSelect.h"
#include "objectdb/CQuorPartIterator.h"
#include "objectdb/CQuorQuery.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

// Stored searches and their result lists.
namespace {

using namespace ptest;

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterItemClasses();
        for (LONG classID : {kItemClass, kSubItemClass, kOtherClass, kItemClass}) {
            tPersistentRef<Item> item(new Item(classID, classID));
            db->addObject(item.m_pObject);
            ids[classID].push_back(item->getID());
        }
    }

    // The IDs of a part, in list order.
    static std::vector<QuorID> listed(CQuorPartRef& part)
    {
        std::vector<QuorID> out;
        for (LONG n = 0; n < part.getListCount(); ++n)
            out.push_back(part.getIDAt(n));
        return out;
    }
    std::vector<QuorID> expected(std::initializer_list<LONG> classes)
    {
        std::set<QuorID> all;
        for (LONG c : classes)
            all.insert(ids[c].begin(), ids[c].end());
        return {all.begin(), all.end()};
    }

    PersistEnv                       env;
    std::unique_ptr<DatabaseCLASS>   db = env.create("query.db");
    std::map<LONG, std::vector<QuorID>> ids;
};

TEST_F(QueryTest, RunFillsEveryPartOnceAndAgainTheSame)
{
    tPersistentRef<CQuorQuery> query(new CQuorQuery(kItemClass, TRUE, nullptr, TRUE));
    db->addObject(query.m_pObject);
    query->run();  // no part: nothing happens
    EXPECT_EQ(query->part(0).getListCount(), 0);
    ASSERT_TRUE(query->addPart(kQuorClassIDList, kQuorNullTag));
    ASSERT_TRUE(query->addPart(kQuorClassIDList, QuorCode("ID  ")));
    for (int round = 0; round < 2; ++round) {
        query->run();
        EXPECT_EQ(listed(query->part(0)), expected({kItemClass, kSubItemClass})) << round;
        EXPECT_EQ(listed(query->part(1)), expected({kItemClass, kSubItemClass})) << round;
    }
    query->clear();
    EXPECT_EQ(query->part(0).getListCount(), 0);
}

TEST_F(QueryTest, SelectAndShallowSearchNarrowTheResults)
{
    auto* select = new CQuorAndSelect(new CQuorClassSelect(kSubItemClass, FALSE));
    tPersistentRef<CQuorQuery> deep(new CQuorQuery(kItemClass, TRUE, select, TRUE));
    deep->addPart(kQuorClassIDList, kQuorNullTag);
    deep->run();
    EXPECT_EQ(listed(deep->part(0)), expected({kSubItemClass}));
    tPersistentRef<CQuorQuery> shallow(new CQuorQuery(kItemClass, FALSE, nullptr, TRUE));
    shallow->addPart(kQuorClassIDList, kQuorNullTag);
    CQuorCurrentScope current(db.get());
    shallow->run();
    EXPECT_EQ(listed(shallow->part(0)), expected({kItemClass}));
}

TEST_F(QueryTest, CopyTakesListsAndRefersToTheSelect)
{
    auto* select = new CQuorAndSelect(new CQuorClassSelect(kSubItemClass, FALSE));
    tPersistentRef<CQuorQuery> original(new CQuorQuery(kItemClass, TRUE, select, TRUE));
    db->addObject(original.m_pObject);
    original->addPart(kQuorClassIDList, kQuorNullTag);
    original->run();
    tPersistentRef<CQuorQuery> copy(new CQuorQuery(kOtherClass, FALSE, nullptr, TRUE));
    db->addObject(copy.m_pObject);
    copy->copyFrom(*original.m_pObject);
    EXPECT_EQ(copy->getSelect(), select);
    EXPECT_TRUE(copy->isDeep());
    ASSERT_EQ(copy->getPartCount(), 1);
    EXPECT_EQ(listed(copy->part(0)), expected({kSubItemClass}));
    copy.Release();  // must not delete the original's select
    EXPECT_EQ(original->getSelect()->getTag(), QuorCode("AND "));
}

TEST_F(QueryTest, PartsAreFoundByTargetAndKeyAndAFifthIsRefused)
{
    CQuorQuery query(kItemClass, TRUE, nullptr, TRUE);
    EXPECT_EQ(query.findPart(kQuorClassIDList, kQuorNullTag), -1);
    for (ULONG key : {QuorCode("aaaa"), QuorCode("bbbb"), QuorCode("cccc"), QuorCode("dddd")})
        EXPECT_TRUE(query.addPart(kQuorClassIDList, key));
    EXPECT_FALSE(query.addPart(kQuorClassIDList, kQuorNullTag));
    EXPECT_EQ(query.getPartCount(), 4);
    EXPECT_EQ(query.findPart(kQuorClassIDList, QuorCode("cccc")), 2);
    EXPECT_EQ(query.findPart(kQuorClassIDList, QuorCode("eeee")), -1);
    EXPECT_EQ(query.findPart(kQuorClassLongIndex, QuorCode("aaaa")), -1);
}

TEST_F(QueryTest, IteratorWalksPartZeroWhenNoPartServesTheSelect)
{
    tPersistentRef<CQuorQuery> query(new CQuorQuery(kItemClass, TRUE, nullptr, TRUE));
    db->addObject(query.m_pObject);
    query->addPart(kQuorClassIDList, kQuorNullTag);
    query->addPart(kQuorClassIDList, QuorCode("ID  "));
    query->run();
    CQuorClassSelect unserved(kItemClass, FALSE);
    auto it = query->createIterator(&unserved);
    ASSERT_NE(it, nullptr);
    std::vector<QuorID> walked;
    for (it->reset(); it->hasCurrent(); it->next())
        walked.push_back(query->part(0).getIDAt(it->currentIndex()));
    EXPECT_EQ(walked, expected({kItemClass, kSubItemClass}));
}

TEST_F(QueryTest, StoredWithAndWithoutSelect)
{
    auto* select = new CQuorAndSelect(new CQuorClassSelect(kSubItemClass, FALSE));
    tPersistentRef<CQuorQuery> with(new CQuorQuery(kItemClass, TRUE, select, TRUE));
    tPersistentRef<CQuorQuery> without(new CQuorQuery(kItemClass, FALSE, nullptr, TRUE));
    for (CQuorQuery* q : {with.m_pObject, without.m_pObject}) {
        q->addPart(kQuorClassIDList, kQuorNullTag);
        db->addObject(q);
        q->run();
    }
    const QuorID withID = with->getID();
    const QuorID withoutID = without->getID();
    with.Release();
    without.Release();
    PersistEnv::reopen(*db);
    tPersistentRef<CQuorQuery> a(static_cast<CQuorQuery*>(QuorFindObject(kQuorClassQuery, withID, db.get())));
    tPersistentRef<CQuorQuery> b(static_cast<CQuorQuery*>(QuorFindObject(kQuorClassQuery, withoutID, db.get())));
    ASSERT_NE(a.m_pObject, nullptr);
    ASSERT_NE(b.m_pObject, nullptr);
    ASSERT_NE(a->getSelect(), nullptr);
    EXPECT_EQ(a->getSelect()->getTag(), QuorCode("AND "));
    EXPECT_TRUE(a->isDeep());
    EXPECT_EQ(b->getSelect(), nullptr);
    EXPECT_FALSE(b->isDeep());
    EXPECT_EQ(a->getPartCount(), 1);
    EXPECT_EQ(listed(a->part(0)), expected({kSubItemClass}));
    EXPECT_EQ(listed(b->part(0)), expected({kItemClass}));
    b->run();  // read back, it runs as before
    EXPECT_EQ(listed(b->part(0)), expected({kItemClass}));
}

}  // namespace

namespace {

using namespace ptest;

// Before version 0x501 the record holds no results location ID.
TEST(QueryFormat, LocationIDOnlyFromVersion501)
{
    PersistEnv env;
    for (const auto& [version, extra] : {std::pair<ULONG, ULONG>{0x500, 0}, {0x501, 4}}) {
        CQuorFileFormat format(8, version);
        CQuorQuery query(kItemClass, TRUE, nullptr, TRUE);
        query.addPart(kQuorClassIDList, kQuorNullTag);
        const std::string file = env.path("q" + std::to_string(version) + ".bin");
        {
            CQuorFileStream s(0);
            s.setFilePath(file);
            s.create();
            s.open(kQuorAccessBoth);
            s.setWriteFormat(&format);
            query.writeObject(s, 0);
            s.flush(TRUE);
            s.close();
        }
        const ULONG base = CQuorPersist().getFileLength(format);
        const ULONG size = ULONG(env.bytes("q" + std::to_string(version) + ".bin").size());
        EXPECT_EQ(size, base + 3 + extra + CQuorPartRef::storedLength(format) + 4) << std::hex << version;
        CQuorFileStream r(0);
        r.setFilePath(file);
        r.open(kQuorAccessRead);
        r.setReadFormat(&format);
        CQuorQuery back(kOtherClass, FALSE, nullptr, TRUE);
        back.readObject(r, 0);
        EXPECT_EQ(r.getMark(), size);
        EXPECT_TRUE(back.isDeep());
        EXPECT_EQ(back.getPartCount(), 1);
        EXPECT_EQ(back.getLocationID(), 0u);
        EXPECT_EQ(back.getSelect(), nullptr);
    }
}

TEST(QueryFormat, MoreThanFourPartsIsACorruptRecord)
{
    PersistEnv env;
    CQuorFileFormat format(8, 0x501);
    CQuorQuery query(kItemClass, TRUE, nullptr, TRUE);
    const std::string file = env.path("bad.bin");
    {
        CQuorFileStream s(0);
        s.setFilePath(file);
        s.create();
        s.open(kQuorAccessBoth);
        s.setWriteFormat(&format);
        query.writeObject(s, 0);
        s.flush(TRUE);
        s.close();
    }
    std::string bytes = env.bytes("bad.bin");
    const ULONG at = CQuorPersist().getFileLength(format);
    ASSERT_GT(bytes.size(), at + 1);
    bytes[at] = 0;
    bytes[at + 1] = 5;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    CQuorFileStream r(0);
    r.setFilePath(file);
    r.open(kQuorAccessRead);
    r.setReadFormat(&format);
    CQuorQuery back(kItemClass, TRUE, nullptr, TRUE);
    EXPECT_THROW(back.readObject(r, 0), CQuorError);
    EXPECT_EQ(back.getPartCount(), 0);
}

TEST_F(QueryTest, NewSelectOnAStoredQueryEmptiesItsLists)
{
    tPersistentRef<CQuorQuery> query(new CQuorQuery(kItemClass, TRUE, new CQuorClassSelect(kItemClass, TRUE), TRUE));
    db->addObject(query.m_pObject);
    query->addPart(kQuorClassIDList, kQuorNullTag);
    query->run();
    EXPECT_EQ(query->part(0).getListCount(), 3);
    const QuorID id = query->getID();
    query->setSelect(new CQuorClassSelect(kSubItemClass, FALSE), TRUE);
    EXPECT_EQ(query->part(0).getListCount(), 0);
    query->run();
    EXPECT_EQ(listed(query->part(0)), expected({kSubItemClass}));
    tPersistentRef<CQuorPersist> found(QuorFindObject(kQuorClassQuery, id, db.get()));
    EXPECT_EQ(found.m_pObject, query.m_pObject);
}

}  // namespace
