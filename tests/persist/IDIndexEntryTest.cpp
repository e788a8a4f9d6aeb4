#include <memory>
#include <string>
#include <vector>

#include "lib/objectdb/CQuorFileStream.h"
#include "lib/objectdb/CQuorIDIndex.h"
#include "lib/objectdb/CQuorPtr.h"
#include "lib/objectdb/QuorSearchContext.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace id_index_entry_test {

// ID-index entries moved through an export stream, and entries taken out
// with their objects.
namespace {

using namespace ptest;

struct Stored {
    QuorID id;
    LONG   classID;
    LONG   value;
};

class IDIndexEntryTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterItemClasses(); }

    // A new ID-index leaf without a block; the pointer holds its only reference.
    static CQuorPtr newLeaf()
    {
        auto*    leaf = new CQuorIDIndex();
        CQuorPtr held(leaf);
        leaf->release();
        return held;
    }
    static CQuorIDIndex& as(CQuorPtr& p) { return *static_cast<CQuorIDIndex*>(p.get()); }

    // Appends an item with that ID; the entry holds the only reference.
    static Item* append(CQuorIDIndex& leaf, const Stored& s)
    {
        auto* item = new Item(s.classID, s.value);
        item->setIDField(s.id);
        leaf.insertObject(leaf.getCount(), item);
        item->release();
        return item;
    }
    static std::vector<QuorID> ids(CQuorIDIndex& leaf)
    {
        std::vector<QuorID> out;
        for (LONG i = 0; i < leaf.getCount(); ++i)
            out.push_back(leaf.entry(i).id);
        return out;
    }

    std::unique_ptr<CQuorFileStream> stream(const std::string& name, Boolean create)
    {
        auto s = std::make_unique<CQuorFileStream>(0);
        s->setFilePath(env.path(name));
        if (create)
            s->create();
        s->open(create ? kQuorAccessBoth : kQuorAccessRead);
        return s;
    }
    // Writes the exported entries of a leaf made of these objects.
    void exportAll(const std::string& name, const std::vector<Stored>& objects)
    {
        CQuorPtr source = newLeaf();
        for (const Stored& s : objects)
            append(as(source), s);
        auto out = stream(name, TRUE);
        for (LONG i = 0; i < as(source).getCount(); ++i)
            as(source).exportEntry(i, *out);
        out->flush(TRUE);
        out->close();
    }

    PersistEnv                     env;
    std::unique_ptr<DatabaseCLASS> db = env.create("entries.db");
    CQuorCurrentScope              current{db.get()};
    CQuorGlobalScope<LONG>         indexed{gQuorIndexedClass, kItemClass};
};

TEST_F(IDIndexEntryTest, ExportedEntriesImportWithTheirObjects)
{
    const std::vector<Stored> objects = {{10, kItemClass, -1}, {20, kSubItemClass, 7}, {30, kOtherClass, 99}};
    exportAll("export.bin", objects);
    CQuorPtr target = newLeaf();
    auto     in = stream("export.bin", FALSE);
    for (LONG i = 0; i < LONG(objects.size()); ++i)
        EXPECT_EQ(as(target).importEntry(as(target).getCount(), *in, 0), i);
    EXPECT_EQ(in->getMark(), in->getLength());
    ASSERT_EQ(as(target).getCount(), 3);
    for (LONG i = 0; i < 3; ++i) {
        auto* item = static_cast<Item*>(as(target).getObject(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getID(), objects[i].id);
        EXPECT_EQ(item->getClassID(), objects[i].classID);
        EXPECT_EQ(item->m_value, objects[i].value);
        EXPECT_TRUE(item->hasRecord());  // a block of the importing database
        EXPECT_EQ(as(target).entry(i).position, item->getMark());
        EXPECT_EQ(item->getParent(), target.get());
    }
}

TEST_F(IDIndexEntryTest, ImportReplacesOrSupersedesEntries)
{
    exportAll("one.bin", {{20, kItemClass, 5}, {25, kItemClass, 6}});
    struct Case {
        LONG                index;
        LONG                mode;
        std::vector<QuorID> after;
    };
    // Importing ID 20 (the first exported entry) into a leaf of 10, 20, 30.
    const Case cases[] = {
        {1, 2, {10, 20, 30}},      // mode 2: entry 1 is replaced
        {1, 0, {10, 20, 30}},      // the entry at 1 is not above 20: taken out, then 20 goes in
        {0, 0, {20, 10, 20, 30}},  // index 0 takes nothing out
        {3, 0, {10, 20, 30, 20}},  // at the end, nothing to take out
    };
    for (const Case& c : cases) {
        CQuorPtr leaf = newLeaf();
        for (QuorID id : {10u, 20u, 30u})
            append(as(leaf), {id, kItemClass, 0});
        Item* old = static_cast<Item*>(as(leaf).getObject(1));
        auto  in = stream("one.bin", FALSE);
        EXPECT_EQ(as(leaf).importEntry(c.index, *in, c.mode), c.index);
        EXPECT_EQ(ids(as(leaf)), c.after) << c.index << "/" << c.mode;
        EXPECT_EQ(static_cast<Item*>(as(leaf).getObject(c.index))->m_value, 5);
        if (c.index == 1) {
            EXPECT_EQ(as(leaf).indexOf(old), -1);  // the old object left with its entry
        }
    }
    // Several entries not above the new ID give way one by one.
    CQuorPtr leaf = newLeaf();
    for (QuorID id : {10u, 20u, 22u, 24u, 30u})
        append(as(leaf), {id, kItemClass, 0});
    auto in = stream("one.bin", FALSE);
    as(leaf).importEntry(0, *in, 0);                // 20 at the front
    EXPECT_EQ(as(leaf).importEntry(3, *in, 0), 3);  // 25 replaces 22 and 24
    EXPECT_EQ(ids(as(leaf)), (std::vector<QuorID>{20, 10, 20, 25, 30}));
}

TEST_F(IDIndexEntryTest, ImportOfAnUnregisteredClassFails)
{
    {
        auto out = stream("bad.bin", TRUE);
        out->writeULong(0, 0);     // position
        out->writeIDValue(40, 0);  // ID
        out->writeLong(99, 0);     // class 99: not registered
        out->flush(TRUE);
        out->close();
    }
    CQuorPtr leaf = newLeaf();
    auto     in = stream("bad.bin", FALSE);
    try {
        as(leaf).importEntry(0, *in, 0);
        ADD_FAILURE() << "imported an unregistered class";
    } catch (const CQuorError& e) {
        EXPECT_EQ(e.code(), kQuorErrIDIndex);
    }
    EXPECT_EQ(as(leaf).getCount(), 0);
}

TEST_F(IDIndexEntryTest, RemovingAnEntryWithItsObjectReleasesBoth)
{
    CQuorPtr leaf = newLeaf();
    as(leaf).allocateFileSpace();
    Item*    kept = append(as(leaf), {10, kItemClass, 1});
    Item*    taken = append(as(leaf), {20, kItemClass, 2});
    CQuorPtr watch(taken);
    ASSERT_TRUE(taken->hasRecord());  // given a block by the stored leaf
    ASSERT_EQ(taken->getParent(), leaf.get());
    EXPECT_EQ(as(leaf).removeEntryAndObject(1, taken), nullptr);
    EXPECT_EQ(ids(as(leaf)), std::vector<QuorID>{10});
    EXPECT_FALSE(taken->hasRecord());  // its block went back
    EXPECT_EQ(taken->getParent(), nullptr);
    EXPECT_EQ(taken->getRefCount(), 1);  // only the watcher's reference is left
    EXPECT_EQ(kept->getParent(), leaf.get());
}

}  // namespace

namespace {

using namespace ptest;

std::vector<QuorID> gVisited;

LONG visitUntil(CQuorPersist* object, LONG stopAt, LONG, LONG)
{
    gVisited.push_back(object->getID());
    return LONG(object->getID()) == stopAt ? 5 : 0;
}

// A leaf applies the function to its objects in entry order, then to
// itself; the first nonzero answer ends it.
TEST_F(IDIndexEntryTest, ApplyVisitsTheObjectsThenTheLeaf)
{
    CQuorPtr leaf = newLeaf();
    as(leaf).setIDField(kQuorClassIDIndex);
    for (QuorID id : {10u, 20u, 30u})
        append(as(leaf), {id, kItemClass, 0});
    gVisited.clear();
    EXPECT_EQ(as(leaf).apply(visitUntil, 0, 0, 0), 0);
    EXPECT_EQ(gVisited, (std::vector<QuorID>{10, 20, 30, QuorID(kQuorClassIDIndex)}));
    gVisited.clear();
    EXPECT_EQ(as(leaf).apply(visitUntil, 20, 0, 0), 5);
    EXPECT_EQ(gVisited, (std::vector<QuorID>{10, 20}));
}

}  // namespace

}  // namespace id_index_entry_test
