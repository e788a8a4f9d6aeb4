#include <filesystem>
#include <fstream>
#include <string>

#include "lib/persist/DbIteratorCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorIterator.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace damaged_walk_test {

// Walks over the index trees of a file damaged so that a walk would never
// end: each one ends with the corrupt-file error, also when the walker
// catches the error and steps on, as a lenient loader does.
namespace {

using namespace ptest;

constexpr int kItems = 200;  // an ID index of one inner node over several leaves

// An inner node's record: base part (6 bytes), count u16, then the children's
// positions, u32 each.
constexpr ULONG kInodeCountAt = 6;
constexpr ULONG kInodeChildAt = 8;

ULONG readBE32(const std::string& bytes, ULONG at)
{
    return ULONG(BYTE(bytes[at])) << 24 | ULONG(BYTE(bytes[at + 1])) << 16 | ULONG(BYTE(bytes[at + 2])) << 8 |
           ULONG(BYTE(bytes[at + 3]));
}

void writeBE32(std::string& bytes, ULONG at, ULONG value)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = char(BYTE(value >> (24 - 8 * k)));
}

class DamagedWalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterItemClasses();
        auto db = env.create("good.db");
        for (int i = 0; i < kItems; ++i) {
            tPersistentRef<Item> item(new Item(kItemClass, i));
            db->addObject(item.m_pObject);
        }
        ASSERT_TRUE(db->commit());
        m_idRoot = idIndexRoot(*db, kItemClass);
        db->close(FALSE);
        m_good = env.bytes("good.db");
        ASSERT_GT(m_idRoot, 0u);
        // The root is an inner node (flag bit 7 clear) with several leaves.
        ASSERT_EQ(BYTE(m_good[m_idRoot]) & 0x80, 0);
        ASSERT_GE(BYTE(m_good[m_idRoot + kInodeCountAt + 1]), 3);
    }

    ULONG child(LONG i) const { return readBE32(m_good, m_idRoot + kInodeChildAt + 4 * i); }
    LONG  children() const { return BYTE(m_good[m_idRoot + kInodeCountAt + 1]); }
    // The child stored furthest into the file.
    LONG lastStored() const
    {
        LONG last = 0;
        for (LONG i = 1; i < children(); ++i)
            if (child(i) > child(last))
                last = i;
        return last;
    }

    std::string write(const std::string& bytes)
    {
        std::ofstream out(env.path("bad.db"), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        return env.path("bad.db");
    }

    PersistEnv  env;
    std::string m_good;
    ULONG       m_idRoot = 0;
};

// Walks the items as a loader that forgives damage does: an error is
// counted and the walk goes on while the iterator still stands on an
// object. Answers the errors met; the steps are bounded by far more than
// the objects, so a walk that never ends fails the test instead of hanging.
struct LenientWalk {
    int errors = 0;
    int steps = 0;
    int objects = 0;
};

LenientWalk walkLeniently(CQuorDatabase& db)
{
    LenientWalk     walk;
    DbIteratorCLASS it;
    try {
        it.Init(kItemClass, &db, FALSE);
    } catch (const CQuorError&) {
        ++walk.errors;
    }
    for (; walk.steps < 20 * kItems; ++walk.steps) {
        try {
            if (!it.HaveCurr())
                break;
            ++walk.objects;
            it.GoNext();
        } catch (const CQuorError& error) {
            EXPECT_EQ(error.code(), kQuorErrNotDatabase);
            ++walk.errors;
        }
    }
    return walk;
}

TEST_F(DamagedWalkTest, TheUndamagedFileWalksEveryItemOnce)
{
    DatabaseCLASS db;
    db.setFilePath(write(m_good));
    ASSERT_EQ(db.open(kQuorAccessRead, FALSE), noErr);
    const LenientWalk walk = walkLeniently(db);
    EXPECT_EQ(walk.errors, 0);
    EXPECT_EQ(walk.objects, kItems);
    db.close(TRUE);
}

// Each damage makes the step onto one leaf fail; the walk ends there, with
// one error, instead of trying the same step again for ever.
TEST_F(DamagedWalkTest, AStepOntoADamagedLeafEndsTheWalk)
{
    const LONG  n = children();
    const ULONG length = ULONG(m_good.size());
    struct Damage {
        const char* what;
        LONG        at;     // the child entry changed
        ULONG       value;  // its new position; 0: the file is cut before that child
    };
    const Damage damages[] = {
        {"the second child names the first again", 1, child(0)},
        {"the last child names the first", n - 1, child(0)},
        {"a child lies beyond the end of the file", n - 1, (length + 4096) & ~7u},
        {"a child names its own parent", 1, m_idRoot},
        {"the file is cut inside the child stored last", lastStored(), 0},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::string bad = m_good;
        if (d.value != 0) {
            writeBE32(bad, m_idRoot + kInodeChildAt + 4 * d.at, d.value);
        } else {
            const ULONG cut = child(d.at) + 8;
            ASSERT_LT(cut, bad.size());
            // The parent must still be whole for the walk to reach the cut.
            ASSERT_LT(m_idRoot, child(d.at));
            ASSERT_GT(d.at, 0);
            bad.resize(cut);
        }
        DatabaseCLASS db;
        db.setFilePath(write(bad));
        SHORT code = db.open(kQuorAccessRead, FALSE);
        if (code == noErr) {
            const LenientWalk walk = walkLeniently(db);
            EXPECT_EQ(walk.errors, 1);
            EXPECT_LT(walk.objects, kItems);
            EXPECT_LT(walk.steps, 20 * kItems);
            code = walk.errors > 0 ? kQuorErrNotDatabase : noErr;
            db.close(TRUE);
        }
        EXPECT_EQ(code, kQuorErrNotDatabase);
    }
}

// The count behind every leaf walk: a walk may meet fewer leaves than the
// file has room for (its length / 8); one more is a node met twice.
TEST_F(DamagedWalkTest, AWalkThatMeetsMoreLeavesThanTheFileHoldsIsCorrupt)
{
    DatabaseCLASS db;
    db.setFilePath(write(m_good));
    ASSERT_EQ(db.open(kQuorAccessRead, FALSE), noErr);
    {
        CQuorCurrentScope      current(&db);
        LONG                   e = 0;
        CQuorPtr               node = QuorFindClassEntry(kItemClass, e, FALSE);
        CQuorGlobalScope<LONG> leafClass(gQuorLeafClass, kQuorClassIDIndex);
        CQuorNode*             root = static_cast<CQuorClass*>(node.get())->getIndexRoot(e, 0, FALSE);
        ASSERT_NE(root, nullptr);
        CQuorPtr   hold(root);
        CQuorNode* leaf = root->firstLeaf();
        ASSERT_NE(leaf, nullptr);
        CQuorLeafWalk walk;
        for (ULONG i = 0; i < db.getLength() / 8; ++i)
            walk.count(*leaf);
        try {
            walk.count(*leaf);
            ADD_FAILURE() << "no error";
        } catch (const CQuorError& error) {
            EXPECT_EQ(error.code(), kQuorErrNotDatabase);
        }
    }
    db.close(TRUE);
}

}  // namespace

}  // namespace damaged_walk_test
