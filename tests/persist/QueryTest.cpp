/*
 * Checks searches that are kept as database objects: a query holds a class to search, an optional
 * select and up to four parts, each referring to a result list. A run fills the lists; most tests
 * then compare them with the IDs noted by the fixture, often again after commit, close and reopen.
 * Other tests write a query's record straight to a plain file, to pin its size in several format
 * versions and to read damaged copies. The last ones check the block a stored query occupies: a
 * record too large for it is refused, and leaving it must not free the neighbour's bytes.
 */
#include <fstream>
#include <functional>
#include <string>
#include <map>
#include <set>
#include <vector>

#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorCompoundSelect.h"
#include "lib/objectdb/CQuorFileStream.h"
#include "lib/objectdb/CQuorFreeList.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorLongIndex.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorPartIterator.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/CQuorQuery.h"
#include "tests/support/DbTestSupport.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace query_test {

// Stored searches and their result lists.
namespace {

using namespace ptest;

// The members are public because the lambdas in the case table further down reach ids and expected
// through a QueryTest reference, from outside the class.
class QueryTest : public ::testing::Test {
public:
    void SetUp() override
    {
        RegisterItemClasses();
        // kItemClass comes twice, so its items can't be told apart by class or value, only by ID.
        // A deep search from kItemClass finds three items, a shallow one two; the kOtherClass item
        // is there to be left out.
        for (LONG classID : {kItemClass, kSubItemClass, kOtherClass, kItemClass}) {
            tPersistentRef<Item> item(new Item(classID, classID));
            db->addObject(item.m_pObject);
            // The ID is noted here because the local reference ends with the iteration; later
            // tests know the items by ID alone.
            ids[classID].push_back(item->getID());
        }
    }

    // The IDs of a part, in list order.
    static std::vector<QuorID> listed(CQuorPartRef& part)
    {
        // Reads through the part, index by index, so a comparison with expected checks the number
        // and order of the entries as well as their IDs.
        std::vector<QuorID> out;
        for (LONG n = 0; n < part.getListCount(); ++n)
            out.push_back(part.getIDAt(n));
        return out;
    }
    std::vector<QuorID> expected(std::initializer_list<LONG> classes)
    {
        // The set sorts the IDs of the classes together, which is the order the lists are expected
        // in. With IDs 1 and 4 for one class and 2 for another, the answer is 1, 2, 4.
        std::set<QuorID> all;
        for (LONG c : classes)
            all.insert(ids[c].begin(), ids[c].end());
        return {all.begin(), all.end()};
    }

    // The order of these members matters: db is made by env.create, and members are destroyed in
    // reverse, so the database goes before the environment whose folder holds its file.
    PersistEnv                          env;
    std::unique_ptr<DatabaseCLASS>      db = env.create("query.db");
    std::map<LONG, std::vector<QuorID>> ids;
};

// The second round shows that a run replaces what the lists held: appending would give six entries
// instead of three.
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

// Both queries search from kItemClass. The deep one would find three items, and its select leaves
// the one of the subclass; the shallow one has no select and finds the two items of kItemClass
// itself.
TEST_F(QueryTest, SelectAndShallowSearchNarrowTheResults)
{
    auto*                      select = new CQuorAndSelect(new CQuorClassSelect(kSubItemClass, FALSE));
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
    auto*                      select = new CQuorAndSelect(new CQuorClassSelect(kSubItemClass, FALSE));
    tPersistentRef<CQuorQuery> original(new CQuorQuery(kItemClass, TRUE, select, TRUE));
    db->addObject(original.m_pObject);
    original->addPart(kQuorClassIDList, kQuorNullTag);
    original->run();
    // Built with another class, shallow and without a select or parts, so that the matching values
    // checked below can only have come from copyFrom.
    tPersistentRef<CQuorQuery> copy(new CQuorQuery(kOtherClass, FALSE, nullptr, TRUE));
    db->addObject(copy.m_pObject);
    copy->copyFrom(*original.m_pObject);
    // Compares pointers, not contents: after copyFrom both queries refer to the same select
    // object, so just one of them may delete it.
    EXPECT_EQ(copy->getSelect(), select);
    EXPECT_TRUE(copy->isDeep());
    ASSERT_EQ(copy->getPartCount(), 1);
    EXPECT_EQ(listed(copy->part(0)), expected({kSubItemClass}));
    copy.Release();  // must not delete the original's select
    EXPECT_EQ(original->getSelect()->getTag(), QuorCode("AND "));
}

// A query takes four parts at most; addPart answers FALSE for the fifth and leaves the count at
// four. findPart answers the part's index in the order of adding, or -1, and both the target class
// and the key have to match: "aaaa" exists, but not with a long index as its target.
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
    // Neither part is keyed by class, so no list can serve this select and the iterator falls back
    // on part 0. Its currentIndex is then an index into that part's list, which is how the loop
    // turns it into an ID.
    CQuorClassSelect unserved(kItemClass, FALSE);
    auto             it = query->createIterator(&unserved);
    ASSERT_NE(it, nullptr);
    std::vector<QuorID> walked;
    for (it->reset(); it->hasCurrent(); it->next())
        walked.push_back(query->part(0).getIDAt(it->currentIndex()));
    EXPECT_EQ(walked, expected({kItemClass, kSubItemClass}));
}

// The two queries differ in select and depth, so each value read back is checked in both states: a
// select and none, deep and shallow.
TEST_F(QueryTest, StoredWithAndWithoutSelect)
{
    auto*                      select = new CQuorAndSelect(new CQuorClassSelect(kSubItemClass, FALSE));
    tPersistentRef<CQuorQuery> with(new CQuorQuery(kItemClass, TRUE, select, TRUE));
    tPersistentRef<CQuorQuery> without(new CQuorQuery(kItemClass, FALSE, nullptr, TRUE));
    for (CQuorQuery* q : {with.m_pObject, without.m_pObject}) {
        q->addPart(kQuorClassIDList, kQuorNullTag);
        db->addObject(q);
        q->run();
    }
    // The IDs must be taken before the references are released, since after the reopen they are
    // the only way to find the two queries again.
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
    // The lists are compared before any run in the reopened database, so they must have come from
    // the file.
    EXPECT_EQ(listed(b->part(0)), expected({kItemClass}));
    b->run();  // read back, it runs as before
    EXPECT_EQ(listed(b->part(0)), expected({kItemClass}));
}

}  // namespace

namespace {

using namespace ptest;

// Writes the query's record alone into a new file, in the given format.
void writeRecord(CQuorQuery& query, const std::string& file, CQuorFileFormat& format)
{
    // Goes round the database: no block is allocated and no list is written, so the file holds the
    // query's record and nothing else. Its size is therefore the record's length, and offsets in
    // it count from the start of the record.
    CQuorFileStream s(0);
    s.setFilePath(file);
    s.create();
    s.open(kQuorAccessBoth);
    s.setWriteFormat(&format);
    query.writeObject(s, 0);
    s.flush(TRUE);
    s.close();
}

// Before version 0x501 the record holds no results location ID.
TEST(QueryFormat, LocationIDOnlyFromVersion501)
{
    PersistEnv env;
    for (const auto& [version, extra] : {std::pair<ULONG, ULONG>{0x500, 0}, {0x501, 4}}) {
        CQuorFileFormat format(8, version);
        CQuorQuery      query(kItemClass, TRUE, nullptr, TRUE);
        query.addPart(kQuorClassIDList, kQuorNullTag);
        const std::string file = env.path("q" + std::to_string(version) + ".bin");
        writeRecord(query, file, format);
        const ULONG base = CQuorPersist().getFileLength(format);
        const ULONG size = ULONG(env.bytes("q" + std::to_string(version) + ".bin").size());
        // The sum is the base record, 3 bytes, the location ID where there is one, one part and 4
        // bytes for the missing select. With a base of 6 and parts of 22 and 26 bytes, that is 35
        // bytes for 0x500 and 43 for 0x501.
        EXPECT_EQ(size, base + 3 + extra + CQuorPartRef::storedLength(format) + 4) << std::hex << version;
        CQuorFileStream r(0);
        r.setFilePath(file);
        r.open(kQuorAccessRead);
        r.setReadFormat(&format);
        // Starts with a different class, shallow and without parts, so the deep flag and the part
        // count checked below must have been read from the record.
        CQuorQuery back(kOtherClass, FALSE, nullptr, TRUE);
        back.readObject(r, 0);
        // The reader has to stop exactly at the end of the record; a field read in the wrong
        // version would leave the mark too far or too short.
        EXPECT_EQ(r.getMark(), size);
        EXPECT_TRUE(back.isDeep());
        EXPECT_EQ(back.getPartCount(), 1);
        EXPECT_EQ(back.getLocationID(), 0u);
        EXPECT_EQ(back.getSelect(), nullptr);
    }
}

TEST(QueryFormat, MoreThanFourPartsIsACorruptRecord)
{
    PersistEnv        env;
    CQuorFileFormat   format(8, 0x501);
    CQuorQuery        query(kItemClass, TRUE, nullptr, TRUE);
    const std::string file = env.path("bad.bin");
    writeRecord(query, file, format);
    std::string bytes = env.bytes("bad.bin");
    const ULONG at = CQuorPersist().getFileLength(format);
    ASSERT_GT(bytes.size(), at + 1);
    // The part count is the two bytes right after the base record, high byte first, so 0 and 5
    // make it five, one more than a query can hold.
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
    // The count has to be refused before any part is taken over, so a failed read leaves the query
    // without parts.
    EXPECT_EQ(back.getPartCount(), 0);
}

// Lists filled under the old select would be wrong answers to the new one, so setSelect empties
// them and they stay empty until the next run. The lookup at the end shows that the query is still
// the same object under the same ID.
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

namespace {

using namespace ptest;

// A select a query is made with, what it must find among the items of
// QueryTest (values: each item's class ID), and how many result lists the
// query's block holds with it.
struct StoredSelectCase {
    const char*                                         name;
    // Both functions take the running test because the item IDs exist only after SetUp, while the
    // table of cases is built before any test runs.
    std::function<CQuorSelect*(QueryTest& test)>        make;
    std::function<std::vector<QuorID>(QueryTest& test)> found;
    // How many lists to add. Four is the limit of a query; a case whose select record is too long
    // for that sets a smaller number.
    LONG                                                parts = 4;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const StoredSelectCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds the parameter through WithParamInterface, since QueryTest already derives from
// ::testing::Test and TestWithParam would bring in a second Test base.
class StoredQueryTest : public QueryTest, public ::testing::WithParamInterface<StoredSelectCase> {};

// Sets the mask in place and hands the same pointer back, so a select can be made and masked in
// one expression. Bit 1 lets keys below the select's key through, 2 equal ones and 4 those above.
CQuorSelect* withMask(CQuorSelect* select, ULONG mask)
{
    select->fMask = mask;
    return select;
}

// The key content of a select read back: key selects by tag, mask, match-all
// bit, sign and key; compounds by their members.
std::string describe(const CQuorSelect* select)
{
    // The select read back is a new object, so the test compares these texts rather than pointers.
    // A query without a select gives "none" before and after, and members of a compound are
    // described recursively in their order, so a changed order shows as a difference.
    if (select == nullptr)
        return "none";
    std::string out = std::to_string(select->getTag()) + "/" + std::to_string(select->fMask) + "/" +
                      std::to_string(select->fFlags & 1);
    if (const auto* key = dynamic_cast<const CQuorLongSelect*>(select))
        out += "/" + std::to_string(key->fUnsigned) + "/" + std::to_string(key->fKey);
    if (const auto* compound = dynamic_cast<const CQuorCompoundSelect*>(select))
        for (SHORT i = 0; i < compound->getCount(); ++i)
            out += "(" + describe(compound->getSelect(i)) + ")";
    return out;
}

// Each case runs as a deep search from kItemClass, so it chooses among three items whose value is
// their class ID. Mask 4 with the key kItemClass leaves the subclass item; mask 1 with the key
// kSubItemClass leaves the two of kItemClass.
const StoredSelectCase kStoredSelects[] = {
    {"NoSelect", [](QueryTest&) -> CQuorSelect* { return nullptr; },
     [](QueryTest& t) { return t.expected({kItemClass, kSubItemClass}); }},
    {"IDSelect", [](QueryTest& t) -> CQuorSelect* { return new CQuorIDSelect(t.ids[kItemClass][1]); },
     [](QueryTest& t) { return std::vector<QuorID>{t.ids[kItemClass][1]}; }},
    {"LongSelectAbove", [](QueryTest&) { return withMask(new CQuorLongSelect(kValueTag, kItemClass), 4); },
     [](QueryTest& t) { return t.expected({kSubItemClass}); }},
    {"ULongSelectBelow", [](QueryTest&) { return withMask(new CQuorULongSelect(kValueTag, kSubItemClass), 1); },
     [](QueryTest& t) { return t.expected({kItemClass}); }},
    {"AndOfLongAndID",
     [](QueryTest& t) -> CQuorSelect* {
         // Two items share the value kItemClass, and the ID picks the first of them. In format
         // 0x501 four lists would make a record of 6 + 3 + 4 + 4 * 26 + 56 = 173 bytes for a block
         // of 166, rounded up to 168; with three lists it is 147.
         auto* both = new CQuorAndSelect(new CQuorLongSelect(kValueTag, kItemClass));
         both->insertSelect(new CQuorIDSelect(t.ids[kItemClass][0]), CQuorCompoundSelect::kAppend);
         return both;
     },
     // Its record outgrows the select's stored size by 7 bytes: four lists
     // do not fit the block.
     [](QueryTest& t) { return std::vector<QuorID>{t.ids[kItemClass][0]}; }, 3},
};

// The result lists and the select survive commit, close and reopen, and the
// query read back runs to the same lists.
TEST_P(StoredQueryTest, ReadBackAndRunsTheSame)
{
    const LONG                 parts = GetParam().parts;
    CQuorSelect*               select = GetParam().make(*this);
    tPersistentRef<CQuorQuery> query(new CQuorQuery(kItemClass, TRUE, select, TRUE));
    // The keys are distinct, and a case uses the first ones up to its number of parts. All the
    // lists hold the same IDs, so one expected result does for every part.
    const ULONG                keys[] = {kQuorNullTag, QuorCode("ID  "), QuorCode("aaaa"), QuorCode("bbbb")};
    for (LONG i = 0; i < parts; ++i)
        ASSERT_TRUE(query->addPart(kQuorClassIDList, keys[i]));
    db->addObject(query.m_pObject);
    query->run();
    // A run may put the sub-select that the chosen index serves first; the
    // select is stored as it stands after the run.
    const std::string         before = describe(query->getSelect());
    const std::vector<QuorID> found = GetParam().found(*this);
    EXPECT_EQ(listed(query->part(parts - 1)), found);
    const QuorID id = query->getID();
    query.Release();
    PersistEnv::reopen(*db);
    tPersistentRef<CQuorQuery> back(static_cast<CQuorQuery*>(QuorFindObject(kQuorClassQuery, id, db.get())));
    ASSERT_NE(back.m_pObject, nullptr);
    EXPECT_EQ(describe(back->getSelect()), before);
    ASSERT_EQ(back->getPartCount(), parts);
    // Round 0 checks the lists as they were read from the file, round 1 as the run at the end of
    // round 0 refilled them.
    for (int round = 0; round < 2; ++round) {
        for (LONG i = 0; i < parts; ++i)
            EXPECT_EQ(listed(back->part(i)), found) << "part " << i << " round " << round;
        back->run();
    }
}

// The case name becomes the suffix of the test's name, so it must be unique in the table and
// consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Selects, StoredQueryTest, ::testing::ValuesIn(kStoredSelects),
                         [](const auto& info) { return std::string(info.param.name); });

// Records each object the function is applied to; answers the stop value
// for the object it is told to stop at.
struct ApplyLog {
    std::vector<CQuorPersist*> seen;
    CQuorPersist*              stopAt = nullptr;
};
// The applied function receives the object and three LONGs, with no pointer to a log, so the log
// is reached through this global. It must be set before apply is called with logApply.
ApplyLog* gApplyLog = nullptr;

// The first number given to apply arrives here as stop. Zero lets the walk go on; any other answer
// ends it and becomes the result of apply. The object is recorded first, so the one stopped at is
// in the log too.
LONG logApply(CQuorPersist* object, LONG stop, LONG, LONG)
{
    gApplyLog->seen.push_back(object);
    return object == gApplyLog->stopAt ? stop : 0;
}

TEST_F(QueryTest, ApplyVisitsThePartsThenTheQueryAndStopsAtTheFirstAnswer)
{
    tPersistentRef<CQuorQuery> query(new CQuorQuery(kItemClass, TRUE, nullptr, TRUE));
    query->addPart(kQuorClassIDList, kQuorNullTag);
    query->addPart(kQuorClassIDList, QuorCode("ID  "));
    db->addObject(query.m_pObject);
    query->run();
    CQuorNode* first = query->part(0).getCachedTarget();
    CQuorNode* second = query->part(1).getCachedTarget();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ApplyLog log;
    gApplyLog = &log;
    EXPECT_EQ(query->apply(logApply, 9, 0, 0), 0);
    EXPECT_EQ(log.seen, (std::vector<CQuorPersist*>{first, second, query.m_pObject}));
    // Empties the log and makes the second list the stopping point. The query comes after its
    // parts, so it is no longer visited.
    log = {{}, second};
    EXPECT_EQ(query->apply(logApply, 9, 0, 0), 9);
    EXPECT_EQ(log.seen, (std::vector<CQuorPersist*>{first, second}));
    // Targets not in memory are loaded only when b asks for it.
    const QuorID id = query->getID();
    query.Release();
    PersistEnv::reopen(*db);
    tPersistentRef<CQuorQuery> back(static_cast<CQuorQuery*>(QuorFindObject(kQuorClassQuery, id, db.get())));
    // In the reopened database the query is in memory but its lists are not. With b at 0 just the
    // query is visited; with b at 1 both lists are loaded and visited first, which makes three
    // objects.
    log = {};
    EXPECT_EQ(back->apply(logApply, 9, 0, 0), 0);
    EXPECT_EQ(log.seen, std::vector<CQuorPersist*>{back.m_pObject});
    log = {};
    EXPECT_EQ(back->apply(logApply, 9, 1, 0), 0);
    EXPECT_EQ(log.seen.size(), 3u);
    EXPECT_NE(back->part(0).getCachedTarget(), nullptr);
    // The log is a local of this test, so the global must not keep pointing at it after the test
    // ends.
    gApplyLog = nullptr;
}

struct WalkLog {
    std::vector<QuorID> seen;
    // The number of entries after which the walk is stopped. 0 means no stop, because the size
    // compared with it is at least 1 by then.
    size_t              stopAfter = 0;
};

// Works on the leaf and index it is given and reads the ID from the entry, without loading the
// object the entry stands for. The entry is logged before the test for stopping, so stopAfter 2
// leaves two IDs in the log.
LONG logEntry(CQuorNode* leaf, LONG index, LONG, void* argument)
{
    auto&      log = *static_cast<WalkLog*>(argument);
    CQuorValue id;
    leaf->getEntryValue(index, QuorCode("ID  "), QuorCode("ul~g"), id);
    log.seen.push_back(QuorID(id.integer));
    return log.seen.size() == log.stopAfter ? 7 : 0;
}

TEST_F(QueryTest, ForEachInPartWalksInOrderAndStopsAtTheFirstAnswer)
{
    tPersistentRef<CQuorQuery> query(new CQuorQuery(kItemClass, TRUE, nullptr, TRUE));
    query->addPart(kQuorClassIDList, kQuorNullTag);
    db->addObject(query.m_pObject);
    query->run();
    WalkLog all;
    // A list of class 11 keyed "null" is the list keyed "ID  ".
    EXPECT_EQ(query->forEachInPart(kQuorClassIDList, QuorCode("ID  "), logEntry, &all), 0);
    EXPECT_EQ(all.seen, expected({kItemClass, kSubItemClass}));
    WalkLog two{{}, 2};
    EXPECT_EQ(query->forEachInPart(kQuorClassIDList, QuorCode("ID  "), logEntry, &two), 7);
    EXPECT_EQ(two.seen.size(), 2u);
    // A key that no part has gives the same answer, 0, as a walk that ran to its end; the empty
    // log shows that the function was not called.
    WalkLog none;
    EXPECT_EQ(query->findPart(kQuorClassIDList, QuorCode("zzzz")), -1);
    EXPECT_EQ(query->forEachInPart(kQuorClassIDList, QuorCode("zzzz"), logEntry, &none), 0);
    EXPECT_TRUE(none.seen.empty());
}

TEST_F(QueryTest, ReformatMovesTheListsAndTheQueryToBlocksOfTheNewSize)
{
    tPersistentRef<CQuorQuery> query(new CQuorQuery(kItemClass, TRUE, nullptr, TRUE));
    query->addPart(kQuorClassIDList, kQuorNullTag);
    db->addObject(query.m_pObject);
    query->run();
    // The commit leaves the list clean, so the changed state found after reformat can only be the
    // work of reformat. It also gives the list a block in the old format to move away from.
    ASSERT_TRUE(db->commit());
    CQuorFileFormat from(8, 0x501);
    CQuorFileFormat wider(8, 0x501);
    wider.fClassIDWidth = 8;  // every ID value of a list and of a part doubles
    CQuorCurrentScope current(db.get());
    CQuorNode*        list = query->part(0).getCachedTarget();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getDirtyState(), CQuorPersist::kClean);
    // The answer is the new position of the query, or 0 when its block can stay where it is.
    const ULONG moved = query->reformat(from, wider);
    EXPECT_NE(moved, 0u);
    EXPECT_EQ(moved, query->getMark());
    EXPECT_EQ(list->getDirtyState(), CQuorPersist::kChanged);  // a new block, written at the next commit
    // The part stores the position of its list, so it must follow the list to the new block;
    // otherwise the query's record would lead to the old one.
    EXPECT_EQ(query->part(0).getTargetPosition(), list->getMark());
    EXPECT_EQ(query->getDirtyState(), CQuorPersist::kChanged);
    // The same format again keeps every block.
    EXPECT_EQ(query->reformat(wider, wider), 0u);
}

TEST_F(QueryTest, PurgeNeedsEveryPartToLetItsListGo)
{
    tPersistentRef<CQuorQuery> query(new CQuorQuery(kItemClass, TRUE, nullptr, TRUE));
    query->addPart(kQuorClassIDList, kQuorNullTag);
    query->addPart(kQuorClassIDList, QuorCode("ID  "));
    query->run();
    // Lists that exist only in memory are never let go.
    LLONG request = 1 << 20;
    EXPECT_FALSE(query->canPurge());
    EXPECT_FALSE(query->purgeObject(request));
    EXPECT_EQ(query->part(0).getListCount(), 3);
    EXPECT_NE(query->part(0).getCachedTarget(), nullptr);

    db->addObject(query.m_pObject);
    ASSERT_TRUE(db->commit());
    const QuorID id = query->getID();
    // A plain pointer, good for as long as the ID index holds the query. After the successful
    // purge below it points at a deleted object and must not be used.
    CQuorQuery*  cached = query.m_pObject;
    query.Release();  // the ID index keeps the only reference
    {
        // Holds an extra reference to the second list, which keeps that list from being let go.
        // The refused purge is not undone: part 0 has already dropped its list from memory by the
        // time part 1 refuses. Once this reference ends with the block, the same purge succeeds.
        CQuorPtr second(cached->part(1).getCachedTarget());
        EXPECT_FALSE(cached->canPurge());
        EXPECT_FALSE(cached->purgeObject(request));
        EXPECT_EQ(cached->part(0).getCachedTarget(), nullptr);  // let go before part 1 refused
        EXPECT_NE(cached->part(1).getCachedTarget(), nullptr);
    }
    EXPECT_TRUE(cached->canPurge());
    EXPECT_TRUE(cached->purgeObject(request));  // gone from memory
    // Loads the query afresh from the file. Its lists must still be reachable, which shows that
    // the purge gave up memory and no stored data.
    tPersistentRef<CQuorQuery> back(static_cast<CQuorQuery*>(QuorFindObject(kQuorClassQuery, id, db.get())));
    ASSERT_NE(back.m_pObject, nullptr);
    EXPECT_EQ(listed(back->part(1)), expected({kItemClass, kSubItemClass}));
}

}  // namespace

namespace {

using namespace ptest;

// A stored select whose key type is unknown, or whose key is cut off, is a
// clean error when the query is read.
TEST(QueryFormat, DamagedSelectRecordIsAnError)
{
    PersistEnv        env;
    CQuorFileFormat   format(8, 0x501);
    CQuorQuery        query(kItemClass, TRUE, new CQuorIDSelect(77), TRUE);
    const std::string file = env.path("select.bin");
    writeRecord(query, file, format);
    const std::string good = env.bytes("select.bin");
    // The record of a key select takes 12 + 2 + 1 + 4 = 19 bytes and ends the file, so it starts
    // 19 bytes before the end. One damaged copy has its first four bytes replaced, the other lacks
    // the last two bytes of the file.
    const std::size_t select = good.size() - (12 + 2 + 1 + 4);  // the record closes the query
    std::string       unknown = good;
    unknown.replace(select, 4, "zzzz");
    const std::string cut = good.substr(0, good.size() - 2);
    for (const std::string& bytes : {unknown, cut}) {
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
    }
}

}  // namespace

namespace {

using namespace ptest;

// The index into this array is also the index into length and fourFit of each BlockCase, so a
// version added here needs a value in both arrays of every case.
constexpr ULONG kVersions[] = {0x200, 0x300, 0x301, 0x400, 0x500, 0x501};

// A select kind, the query's block length in each version of kVersions
// (base 6 + 5 + four parts + the select's stored size + 4 from 0x501), and
// whether four result lists still fit the block.
struct BlockCase {
    const char*                   name;
    std::function<CQuorSelect*()> make;
    ULONG                         length[6];
    bool                          fourFit[6];
};

void PrintTo(const BlockCase& c, std::ostream* os)
{
    *os << c.name;
}

// Its record takes 56 bytes against a stored size of 15 + 2 * 16 = 47, which makes it the select
// here whose record never fits beside four lists.
CQuorSelect* andOfTwoKeys()
{
    auto* both = new CQuorAndSelect(new CQuorLongSelect(kValueTag, 1));
    both->insertSelect(new CQuorLongSelect(kValueTag, 2), CQuorCompoundSelect::kAppend);
    return both;
}

// Part lengths 12, 12, 16, 20, 22, 26; stored sizes: none 4, key 16, class 9,
// "AND " 15 + its members. The written select record is longer than the
// stored size: key 19, class 15, "AND " of two keys 56 bytes.
const BlockCase kBlockCases[] = {
    {"NoSelect", [] { return static_cast<CQuorSelect*>(nullptr); }, {63, 63, 79, 95, 103, 123}, {true, true, true, true, true, true}},
    {"LongKey", [] { return static_cast<CQuorSelect*>(new CQuorLongSelect(kValueTag, 5)); }, {75, 75, 91, 107, 115, 135}, {true, true, true, true, true, true}},
    {"ULongKey", [] { return static_cast<CQuorSelect*>(new CQuorULongSelect(kValueTag, 5)); }, {75, 75, 91, 107, 115, 135}, {true, true, true, true, true, true}},
    {"IDKey", [] { return static_cast<CQuorSelect*>(new CQuorIDSelect(5)); }, {75, 75, 91, 107, 115, 135}, {true, true, true, true, true, true}},
    {"MatchEverything", [] { return static_cast<CQuorSelect*>(new CQuorIDSelect(0)); }, {75, 75, 91, 107, 115, 135}, {true, true, true, true, true, true}},
    {"ClassSelect", [] { return static_cast<CQuorSelect*>(new CQuorClassSelect(kItemClass, TRUE)); }, {68, 68, 84, 100, 108, 128}, {true, true, true, true, true, false}},
    {"AndOfTwoKeys", andOfTwoKeys, {106, 106, 122, 138, 146, 166}, {false, false, false, false, false, false}},
};

class QueryBlockTest : public ::testing::TestWithParam<BlockCase> {};

// The block has the stored length of the format; the record written with
// up to four lists stays inside it, or is refused before a byte is written.
TEST_P(QueryBlockTest, RecordStaysInsideTheStoredLength)
{
    PersistEnv env;
    for (size_t v = 0; v < std::size(kVersions); ++v) {
        CQuorFileFormat format(8, kVersions[v]);
        CQuorQuery      query(kItemClass, TRUE, GetParam().make(), TRUE);
        // Asked before any part is added: the stored length always has room for four parts, so it
        // depends on the format and the select but not on the number of lists.
        EXPECT_EQ(query.getFileLength(format), GetParam().length[v]) << std::hex << kVersions[v];
        // Blocks come in multiples of 8 bytes, and the few bytes gained by rounding can decide
        // whether a record fits: 135 becomes 136, while 128 stays as it is.
        const ULONG block = QuorRoundLength(query.getFileLength(format));
        // The same query gains one part per step, and each step writes to a file of its own, so a
        // refused write shows as an empty file.
        for (LONG parts = 0; parts <= 4; ++parts) {
            if (parts > 0) {
                // Adding the step number to the code gives every part a different key.
                ASSERT_TRUE(query.addPart(kQuorClassIDList, QuorCode("aaaa") + ULONG(parts)));
            }
            const std::string name = "b" + std::to_string(v) + "-" + std::to_string(parts) + ".bin";
            SHORT             code = 0;
            {
                // The stream lives in its own block so that it is flushed and closed before the
                // file's size is read.
                CQuorFileStream s(0);
                s.setFilePath(env.path(name));
                s.create();
                s.open(kQuorAccessBoth);
                s.setWriteFormat(&format);
                code = dbtest::raisedCode([&] { query.writeObject(s, 0); });
                s.flush(TRUE);
                s.close();
            }
            const ULONG written = ULONG(env.bytes(name).size());
            // Up to three lists fit with every select in the table. For four, take the class
            // select: in 0x500 the record has 6 + 3 + 88 + 15 = 112 bytes and the block 108,
            // rounded to 112; in 0x501 it has 132 bytes for a block of 128.
            const bool  fits = parts < 4 || GetParam().fourFit[v];
            SCOPED_TRACE(std::to_string(parts) + " parts, version " + std::to_string(kVersions[v]));
            if (fits) {
                EXPECT_EQ(code, 0);
                EXPECT_EQ(written, query.getRecordLength(format));
                EXPECT_LE(written, block);
            } else {
                EXPECT_EQ(code, kQuorErrNotDatabase);
                EXPECT_GT(query.getRecordLength(format), block);
                // The size must be checked before writing starts, since a record cut off at the
                // block's end would already have destroyed what was stored there.
                EXPECT_EQ(written, 0u);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Selects, QueryBlockTest, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A query refused for its size stays in memory, and a database that holds
// it refuses the commit rather than writing into the next record.
TEST_F(QueryTest, CommitRefusesARecordTooLargeForItsBlock)
{
    // Four lists and an "AND " of two keys make 173 bytes for a block of 168. Adding the query to
    // the database still works; the refusal comes when the commit writes it, as a raised error and
    // not as a FALSE answer.
    tPersistentRef<CQuorQuery> query(new CQuorQuery(kItemClass, TRUE, andOfTwoKeys(), TRUE));
    for (ULONG key : {QuorCode("aaaa"), QuorCode("bbbb"), QuorCode("cccc"), QuorCode("dddd")})
        ASSERT_TRUE(query->addPart(kQuorClassIDList, key));
    db->addObject(query.m_pObject);
    std::string text;
    EXPECT_EQ(dbtest::raisedCode([&] { db->commit(); }, &text), kQuorErrNotDatabase);
    EXPECT_NE(text.find("Record overruns its block!"), std::string::npos);
}

// How a stored query gives its block back.
struct LeaveCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*leave)(CQuorDatabase& db, CQuorQuery& query);
};

void PrintTo(const LeaveCase& c, std::ostream* os)
{
    *os << c.name;
}

const LeaveCase kLeaveCases[] = {
    {"Removed", [](CQuorDatabase& db, CQuorQuery& query) { db.removeObject(&query); }},
    {"Moved",
     [](CQuorDatabase& db, CQuorQuery& query) {
         // The argument is evaluated first, so the new block is taken while the query still
         // occupies the old one, and the two can't overlap.
         query.moveTo(QuorAllocateSpace(LONG(query.getFileLength(db.getWriteFormat()))));
     }},
};

class QueryNeighbourTest : public QueryTest, public ::testing::WithParamInterface<LeaveCase> {};

// The record after a query starts where the query's stored length ends, as
// any writer of the format places it; the query read back and removed or
// moved gives back its own block and none of the next record's bytes.
TEST_P(QueryNeighbourTest, LeavingFreesOnlyTheQueryBlock)
{
    using Long = tPersistentFundamental<LONG>;
    // Both classes are entered first, so that no index block falls between.
    tPersistentRef<Long> first(new Long(1));
    db->addObject(first.m_pObject);
    tPersistentRef<CQuorQuery> empty(new CQuorQuery(kItemClass, TRUE, nullptr, TRUE));
    db->addObject(empty.m_pObject);
    // A key select with four lists is the tightest fit: the stored length is 135 and the record
    // takes 6 + 3 + 4 + 104 + 19 = 136 bytes, the whole of the rounded block. Freeing even 8 bytes
    // more would reach into the next record.
    tPersistentRef<CQuorQuery> query(new CQuorQuery(kItemClass, TRUE, new CQuorLongSelect(kValueTag, 5), TRUE));
    for (ULONG key : {QuorCode("aaaa"), QuorCode("bbbb"), QuorCode("cccc"), QuorCode("dddd")})
        ASSERT_TRUE(query->addPart(kQuorClassIDList, key));
    db->addObject(query.m_pObject);
    tPersistentRef<Long> next(new Long(0x11223344));
    db->addObject(next.m_pObject);
    // The distance of 136 bytes checked next holds for this format version only.
    ASSERT_EQ(db->getWriteFormat().fVersion, 0x501u);
    EXPECT_EQ(next->getMark(), query->getMark() + 136);
    const QuorID queryID = query->getID();
    const QuorID nextID = next->getID();
    // Position and IDs are noted while the objects are still held; after the reopen the position
    // is compared with the blocks handed out.
    const ULONG  nextAt = next->getMark();
    query.Release();
    next.Release();
    PersistEnv::reopen(*db);

    tPersistentRef<CQuorQuery> back(static_cast<CQuorQuery*>(QuorFindObject(kQuorClassQuery, queryID, db.get())));
    ASSERT_NE(back.m_pObject, nullptr);
    // QuorAllocateSpace takes no database, so the scope makes this one current for the move and
    // for the loop below.
    CQuorCurrentScope current(db.get());
    GetParam().leave(*db, *back.m_pObject);
    // Every free byte is handed out in 8-byte blocks; none of them may be
    // the next record's.
    const ULONG end = db->getLength();
    // A block overlaps when it ends after the neighbour's start and begins before the neighbour's
    // 16 bytes are over. With the neighbour at 1000, blocks at 992 and 1016 are fine, those at
    // 1000 and 1008 are not.
    for (ULONG at = QuorAllocateSpace(8); at < end; at = QuorAllocateSpace(8))
        EXPECT_FALSE(at + 8 > nextAt && at < nextAt + 16) << "block at " << at;
    tPersistentRef<Long> still(static_cast<Long*>(QuorFindObject(Long::kClassID, nextID, db.get())));
    ASSERT_NE(still.m_pObject, nullptr);
    EXPECT_EQ(still->Get(), 0x11223344);
}

INSTANTIATE_TEST_SUITE_P(Leaving, QueryNeighbourTest, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace query_test
