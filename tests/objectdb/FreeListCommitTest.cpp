#include <algorithm>
#include <map>
#include <random>

#include "lib/objectdb/CQuorClassDirectory.h"
#include "lib/objectdb/CQuorFreeList.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorPtr.h"
#include "tests/support/DbTestSupport.h"

// Commits of the free list. Compacting commits move records and the free
// list's own nodes into lower free blocks; a commit into another file writes
// the whole list there. The list each one leaves in the file is checked as
// stored, byte by byte, and the database goes on working after a reopen.
namespace {

using Block = std::pair<ULONG, ULONG>;  // position, length
using dbtest::DbEnv;
using dbtest::TestRecord;

ULONG get32(const std::string& file, size_t at)
{
    return ULONG(BYTE(file[at])) << 24 | ULONG(BYTE(file[at + 1])) << 16 | ULONG(BYTE(file[at + 2])) << 8 |
           ULONG(BYTE(file[at + 3]));
}

// The free list as stored, read straight from the file's bytes.
//   header offset 4: root node position (0: no free list)
//   node record:
//     off size field
//      0   1   first flag byte; bit 7 set on a leaf
//      1   1   second flag byte
//      2   4   version
//      6   2   count
//      8   -   leaf: count × (position u32, length u32); block 264 bytes
//              inner: count × child position u32; block 136 bytes
struct StoredFreeList {
    std::vector<Block> entries;  // in tree order
    std::vector<Block> nodes;    // the nodes' own blocks
};

constexpr ULONG kLeafBlock = 264;
constexpr ULONG kInnerBlock = 136;

void readStoredNode(const std::string& file, ULONG position, int depth, StoredFreeList& list)
{
    ASSERT_LE(depth, kQuorMaxTreeDepth);
    ASSERT_GE(position, kQuorHeaderSize);
    ASSERT_LE(ULLONG(position) + 8, file.size()) << "node at " << position;
    const bool  leaf = (BYTE(file[position]) & 0x80) != 0;
    const ULONG count = ULONG(BYTE(file[position + 6])) << 8 | BYTE(file[position + 7]);
    ASSERT_LE(count, kQuorNodeCapacity) << "node at " << position;
    list.nodes.push_back({position, leaf ? kLeafBlock : kInnerBlock});
    ASSERT_LE(ULLONG(position) + list.nodes.back().second, file.size()) << "node at " << position;
    for (ULONG i = 0; i < count && !::testing::Test::HasFatalFailure(); ++i) {
        if (leaf)
            list.entries.push_back({get32(file, position + 8 + 8 * i), get32(file, position + 12 + 8 * i)});
        else
            readStoredNode(file, get32(file, position + 8 + 4 * i), depth + 1, list);
    }
}

StoredFreeList readStoredFreeList(const std::string& file)
{
    StoredFreeList list;
    EXPECT_GE(file.size(), kQuorHeaderSize);
    if (file.size() >= kQuorHeaderSize && get32(file, 4) != 0)
        readStoredNode(file, get32(file, 4), 0, list);
    return list;
}

// What a committed free list keeps: entries ascending, apart from each other,
// multiples of 8, after the header and short of the end of the file; no entry
// overlapping a live block or a node of the list itself. With complete, the
// live blocks, the entries and the nodes cover the file after the header
// exactly.
void checkStoredFreeList(const std::string& file, const std::vector<Block>& live, bool complete)
{
    const StoredFreeList list = readStoredFreeList(file);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    for (size_t i = 0; i < list.entries.size(); ++i) {
        const auto [p, n] = list.entries[i];
        EXPECT_GE(p, kQuorHeaderSize) << "entry " << i;
        EXPECT_EQ(p % 8, 0u) << "entry " << i;
        EXPECT_GT(n, 0u) << "entry " << i;
        EXPECT_EQ(n % 8, 0u) << "entry " << i;
        EXPECT_LT(ULLONG(p) + n, file.size()) << "entry " << i << " reaches the end of the file";
        if (i > 0) {
            EXPECT_LT(ULLONG(list.entries[i - 1].first) + list.entries[i - 1].second, p) << "entry " << i;
        }
    }
    std::vector<Block> all = live;
    all.insert(all.end(), list.entries.begin(), list.entries.end());
    all.insert(all.end(), list.nodes.begin(), list.nodes.end());
    std::sort(all.begin(), all.end());
    ULLONG end = kQuorHeaderSize;
    for (const Block& b : all) {
        EXPECT_GE(b.first, end) << "block at " << b.first << " overlaps the one before";
        if (complete) {
            EXPECT_EQ(b.first, end) << "gap before the block at " << b.first;
        }
        end = std::max(end, ULLONG(b.first) + b.second);
    }
    if (complete) {
        EXPECT_EQ(end, file.size());
    }
    EXPECT_LE(end, file.size());
}

// The last free entry ends where a run of the list's own nodes starts that
// reaches the end of the file: once the nodes move down, the entry reaches
// the end.
bool lastEntryTouchesTheNodesAtTheEnd(const StoredFreeList& list, size_t fileLength)
{
    if (list.entries.empty())
        return false;
    std::vector<Block> nodes = list.nodes;
    std::sort(nodes.begin(), nodes.end());
    ULONG start = ULONG(fileLength);
    for (auto it = nodes.rbegin(); it != nodes.rend() && it->first + it->second == start; ++it)
        start = it->first;
    const Block& last = list.entries.back();
    return start < fileLength && last.first + last.second == start;
}

// Raw blocks taken from the allocator stand for records: with no class
// directory, only the free list's own nodes move in a compacting commit, and
// every byte of the file is accounted for.
class RawBlocks {
public:
    explicit RawBlocks(const char* name) : m_name(name)
    {
        db = env.create(name);
        gQuorDatabase = db.get();
    }

    void allocate(LONG size)
    {
        const ULONG p = QuorAllocateSpace(size);
        used[p] = QuorRoundLength(size);
    }
    void free(ULONG position)
    {
        QuorFreeSpace(position, LONG(used.at(position)));
        used.erase(position);
    }
    void reopen()
    {
        ASSERT_EQ(db->close(FALSE), noErr);
        db = env.reopen(m_name);
        gQuorDatabase = db.get();
    }
    std::string file() const { return env.bytes(m_name); }
    void        check() const { checkStoredFreeList(file(), {used.begin(), used.end()}, true); }

    DbEnv                          env;
    std::unique_ptr<CQuorDatabase> db;
    std::map<ULONG, ULONG>         used;

private:
    const char* m_name;
};

// A root leaf at the end of the file holding two free blocks: one that fits
// the root exactly, and one just before the root. Moving the root into the
// first and giving its old block back, which joins the second and reaches
// the end of the file, empties the root. Answers the two positions.
std::pair<ULONG, ULONG> rootWithTwoHoles(RawBlocks& raw)
{
    raw.allocate(264);
    raw.allocate(8);
    raw.allocate(64);
    const ULONG hole = raw.used.begin()->first;
    const ULONG last = raw.used.rbegin()->first;
    raw.free(hole);
    raw.free(last);
    EXPECT_TRUE(raw.db->commit());
    const std::string file = raw.file();
    EXPECT_EQ(file.size(), last + 64 + kLeafBlock);
    EXPECT_EQ(readStoredFreeList(file).entries, (std::vector<Block>{{hole, 264}, {last, 64}}));
    return {hole, last};
}

TEST(FreeListCommit, ARootThatEmptiesItselfIsNotWrittenAfterwards)
{
    RawBlocks    raw("root.hdb");
    const ULONG  hole = rootWithTwoHoles(raw).first;
    const size_t before = raw.file().size();
    ASSERT_TRUE(raw.db->commit(TRUE));
    raw.reopen();
    raw.check();
    EXPECT_LT(raw.file().size(), before);
    EXPECT_EQ(QuorAllocateSpace(264), hole);
}

TEST(FreeListCommit, AnObjectThatLeavesItsTreeWhileMovingIsNotWritten)
{
    RawBlocks raw("leave.hdb");
    rootWithTwoHoles(raw);
    CQuorNode* root = raw.db->getFreeList();
    ASSERT_EQ(root->getRefCount(), 1);  // the database's reference only
    EXPECT_TRUE(root->commit(*raw.db->getStream(), TRUE, TRUE, FALSE));
    EXPECT_EQ(raw.db->getFreeListPosition(), 0u);
    ASSERT_TRUE(raw.db->commit());
    raw.reopen();
    raw.check();
}

TEST(FreeListCommit, SavingIntoAnotherFileWritesAListNotInMemory)
{
    std::mt19937 random(31);
    RawBlocks    raw("from.hdb");
    for (int i = 0; i < 400; ++i)
        raw.allocate(LONG(8 + random() % 400));
    std::vector<ULONG> positions;
    for (const auto& [p, n] : raw.used)
        positions.push_back(p);
    for (size_t i = 0; i < positions.size(); i += 3)
        raw.free(positions[i]);
    ASSERT_TRUE(raw.db->commit());
    raw.reopen();  // only the root is read again
    raw.db->setFilePath(raw.env.path("to.hdb"));
    ASSERT_EQ(raw.db->create(), noErr);
    ASSERT_EQ(raw.db->open(kQuorAccessBoth, TRUE), noErr);
    ASSERT_TRUE(raw.db->commit());
    const StoredFreeList from = readStoredFreeList(raw.file());
    const StoredFreeList to = readStoredFreeList(raw.env.bytes("to.hdb"));
    ASSERT_GT(to.nodes.size(), 1u);
    EXPECT_EQ(to.entries, from.entries);
    checkStoredFreeList(raw.env.bytes("to.hdb"), {raw.used.begin(), raw.used.end()}, true);
}

struct RawCase {
    const char* name;
    unsigned    seed;
    int         blocks;
    int         freed;         // scattered frees before the compacting commit
    bool        multiLevel;    // the stored free list has inner nodes
    bool        reopenBefore;  // the compacting commit starts from a freshly opened file
};

const RawCase kRawCases[] = {
    {"OneLeaf", 21, 60, 12, false, false},
    {"OneLeafReopened", 22, 60, 12, false, true},
    {"TwoLevels", 23, 600, 200, true, false},
    {"TwoLevelsReopened", 24, 600, 200, true, true},
    {"ManyLeaves", 25, 1500, 700, true, false},
};

class RawCompactingCommitTest : public ::testing::TestWithParam<RawCase> {};

TEST_P(RawCompactingCommitTest, MovesTheFreeListDownAndStoresItWhole)
{
    const RawCase& c = GetParam();
    std::mt19937   random(c.seed);
    RawBlocks      raw("raw.hdb");
    for (int i = 0; i < c.blocks; ++i)
        raw.allocate(LONG(8 + random() % 400));
    ASSERT_TRUE(raw.db->commit());
    auto randomBlock = [&] {
        auto it = raw.used.begin();
        std::advance(it, random() % raw.used.size());
        return it->first;
    };
    for (int i = 0; i < c.freed; ++i)
        raw.free(randomBlock());
    // The highest block lies just before the free list's nodes, which the
    // first free put at the end of the file.
    raw.free(raw.used.rbegin()->first);
    ASSERT_TRUE(raw.db->commit());
    const std::string    before = raw.file();
    const StoredFreeList stored = readStoredFreeList(before);
    ASSERT_TRUE(lastEntryTouchesTheNodesAtTheEnd(stored, before.size()));
    ASSERT_EQ(stored.nodes.size() > 1, c.multiLevel);
    if (c.reopenBefore)
        raw.reopen();

    ASSERT_TRUE(raw.db->commit(TRUE));
    raw.reopen();
    raw.check();
    EXPECT_LT(raw.file().size(), before.size());

    // Allocation and release go on from the stored list.
    for (int i = 0; i < c.blocks / 2 && !HasFatalFailure(); ++i) {
        if (random() % 2 || raw.used.empty())
            raw.allocate(LONG(8 + random() % 400));
        else
            raw.free(randomBlock());
    }
    ASSERT_TRUE(raw.db->commit());
    ASSERT_TRUE(raw.db->commit(TRUE));
    raw.reopen();
    raw.check();
}

INSTANTIATE_TEST_SUITE_P(Scenarios, RawCompactingCommitTest, ::testing::ValuesIn(kRawCases),
                         [](const ::testing::TestParamInfo<RawCase>& info) { return std::string(info.param.name); });

struct CompactCase {
    const char* name;
    unsigned    seed;
    int         objects;
    int         removed;       // objects removed, in runs of neighbours, before the compacting commit
    bool        multiLevel;    // the stored free list has inner nodes
    bool        tail;          // made so that the last free entry touches the list's nodes at the end of the file
    bool        reopenBefore;  // the compacting commit starts from a freshly opened file
};

const CompactCase kCompactCases[] = {
    {"OneLeafTail", 1, 80, 24, false, true, false},
    {"OneLeafTailReopened", 2, 80, 24, false, true, true},
    {"OneLeaf", 3, 80, 24, false, false, false},
    {"MultiLevelTail", 4, 500, 300, true, true, false},
    {"MultiLevelTailReopened", 5, 500, 300, true, true, true},
    {"MultiLevel", 6, 500, 300, true, false, false},
    {"MultiLevelReopened", 7, 800, 500, true, false, true},
};

class CompactingCommitTest : public ::testing::TestWithParam<CompactCase> {
protected:
    CompactingCommitTest() : random(GetParam().seed)
    {
        QuorRegisterIndexClasses();
        db = env.create("compact.hdb");
        gQuorDatabase = db.get();
    }

    struct Expected {
        LONG  value;
        ULONG blobSize;
    };

    static BYTE blobByte(QuorID id, ULONG k) { return BYTE(id * 31u + k); }

    CQuorPtr find(QuorID id)
    {
        CQuorIDSelect key(id);
        CQuorPersist* found = db->findObject(dbtest::kTestRecordClass, &key, FALSE, nullptr, nullptr, -1);
        CQuorPtr      hold(found);
        if (found)
            found->release();
        return hold;
    }

    // New records with a value and a blob of a random size (often none).
    void addRecords(int count)
    {
        for (int i = 0; i < count; ++i) {
            CQuorPtr hold;
            auto*    r = new TestRecord();
            hold = r;
            r->release();
            db->addObject(r);
            r->m_value = LONG(random());
            const ULONG       size = random() % 3 == 0 ? ULONG(random() % 400) : 0;
            std::vector<BYTE> bytes(size);
            for (ULONG k = 0; k < size; ++k)
                bytes[k] = blobByte(r->getID(), k);
            if (size > 0)
                r->m_blob.setDataCopy(bytes.data(), size);
            live[r->getID()] = Expected{r->m_value, size};
        }
    }

    // Removes objects in runs of 1 to 6 neighbours by ID, so that the holes
    // left behind range from one record to a few nodes' worth.
    void removeRuns(int count)
    {
        while (count > 0 && !live.empty()) {
            auto it = live.begin();
            std::advance(it, random() % live.size());
            for (int run = 1 + int(random() % 6); run > 0 && count > 0 && it != live.end(); --run, --count) {
                CQuorPtr r = find(it->first);
                ASSERT_FALSE(r.isNull()) << it->first;
                db->removeObject(r.get());
                it = live.erase(it);
            }
        }
    }

    void removeHighest()
    {
        QuorID highest = 0;
        ULONG  mark = 0;
        for (const auto& [id, expected] : live)
            if (CQuorPtr r = find(id); !r.isNull() && r->getMark() > mark) {
                mark = r->getMark();
                highest = id;
            }
        ASSERT_NE(highest, 0u);
        db->removeObject(find(highest).get());
        live.erase(highest);
    }

    void reopen()
    {
        ASSERT_EQ(db->close(FALSE), noErr);
        db = env.reopen("compact.hdb");
        gQuorDatabase = db.get();
    }

    // Every object is found with its fields; answers their blocks.
    std::vector<Block> checkObjects()
    {
        std::vector<Block>     blocks;
        const CQuorFileFormat& format = db->getWriteFormat();
        for (const auto& [id, expected] : live) {
            const ULONG size = expected.blobSize;
            CQuorPtr    found = find(id);
            EXPECT_FALSE(found.isNull()) << "object " << id;
            if (found.isNull())
                continue;
            auto* r = static_cast<TestRecord*>(found.get());
            EXPECT_EQ(r->m_value, expected.value) << "object " << id;
            EXPECT_EQ(r->m_blob.getSize(), size) << "object " << id;
            blocks.push_back({r->getMark(), QuorRoundLength(r->getFileLength(format))});
            if (size == 0 || r->m_blob.getSize() != size)
                continue;
            const BYTE* bytes = r->m_blob.getData();
            ULONG       wrong = 0;
            for (ULONG k = 0; k < size; ++k)
                wrong += bytes[k] != blobByte(id, k);
            EXPECT_EQ(wrong, 0u) << "object " << id;
            blocks.push_back({r->m_blob.getPosition(), QuorRoundLength(LONG(size))});
        }
        return blocks;
    }

    DbEnv                          env;
    std::unique_ptr<CQuorDatabase> db;
    std::mt19937                   random;
    std::map<QuorID, Expected>     live;
};

TEST_P(CompactingCommitTest, LeavesAStoredFreeListThatKeepsItsRules)
{
    const CompactCase& c = GetParam();
    addRecords(c.objects);
    ASSERT_TRUE(db->commit());
    removeRuns(c.removed);
    if (c.tail)
        removeHighest();
    ASSERT_TRUE(db->commit());
    const std::string    before = env.bytes("compact.hdb");
    const StoredFreeList stored = readStoredFreeList(before);
    ASSERT_EQ(stored.nodes.size() > 1, c.multiLevel);
    if (c.tail) {
        ASSERT_TRUE(lastEntryTouchesTheNodesAtTheEnd(stored, before.size()));
    }
    if (c.reopenBefore)
        reopen();

    ASSERT_TRUE(db->commit(TRUE));
    if (c.tail) {
        EXPECT_LT(db->getLength(), before.size());  // the nodes moved down and the end was cut
    }
    reopen();
    checkStoredFreeList(env.bytes("compact.hdb"), checkObjects(), false);

    // The database goes on: new, changed and removed objects, then another
    // compacting commit.
    addRecords(c.objects / 4);
    int n = 0;
    for (auto& [id, expected] : live)
        if (n++ % 5 == 0) {
            CQuorPtr r = find(id);
            ASSERT_FALSE(r.isNull()) << id;
            expected.value = LONG(random());
            static_cast<TestRecord*>(r.get())->setValue(expected.value);
        }
    removeRuns(c.removed / 4);
    ASSERT_TRUE(db->commit());
    ASSERT_TRUE(db->commit(TRUE));
    reopen();
    checkStoredFreeList(env.bytes("compact.hdb"), checkObjects(), false);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CompactingCommitTest, ::testing::ValuesIn(kCompactCases),
                         [](const ::testing::TestParamInfo<CompactCase>& info) { return std::string(info.param.name); });

}  // namespace
