/*
 * Checks that stored lists, and the part references of a part manager, keep their contents, order
 * and current position through edits and database reopens. The fixture creates a database with a
 * scope on it; makeList() fills a list with 1..n and values() reads it back, so a case can state
 * its result as plain numbers. A table of short cases shares one test body, while the longer tests
 * compare with a vector model, patch the stored count in the file's bytes, or move entries under
 * live iterators. Tests that reopen and look an object up again take its ID before releasing their
 * reference.
 */
#include <algorithm>
#include <random>
#include <vector>

#include "lib/persist/tDbListIterator.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorNode.h"
#include "lib/objectdb/CQuorPartIterator.h"
#include "lib/objectdb/CQuorPartRef.h"
#include "lib/objectdb/QuorMemory.h"
#include "tests/persist/PersistTestSupport.h"

namespace stash_list_test {

namespace {

using namespace ptest;
using LongValue = tPersistentFundamental<LONG>;

class StashListTest : public ::testing::Test {
protected:
    // A stored list holder with n stored long values 1..n.
    PersistentListCLASS* makeList(ULONG n)
    {
        // Returns a raw pointer, which the callers put straight into a tPersistentRef. The element
        // at index i holds i + 1, and the index checks below rely on that.
        auto* list = PersistentListCLASS::Create();
        db->addObject(list);
        for (ULONG i = 1; i <= n; ++i) {
            // The reference lasts for one turn of the loop, which keeps the value alive while it
            // is stored and added.
            tPersistentRef<LongValue> value(new LongValue(LONG(i)));
            db->addObject(value.m_pObject);
            list->GetStashList().Add(value.m_pObject);
        }
        return list;
    }
    // Reads the list through a separate iterator object, yet this still moves the list's own
    // position, so check the current element before calling it. The cast requires that the list
    // holds nothing but LongValue elements.
    static std::vector<LONG> values(tStashList<CQuorPersist>& list)
    {
        std::vector<LONG>             out;
        tDbListIterator<CQuorPersist> it(&list);
        for (CQuorPersist* p = it.First(); p != nullptr; p = it.Next()) {
            out.push_back(static_cast<LongValue*>(p)->Get());
            // First() and Next() hand out a reference that has to be given back. The value is read
            // before this, since the release may be the last one.
            p->release();
        }
        return out;
    }

    // Members are initialised in this order and destroyed in reverse: db is created from env, and
    // scope needs db. Reordering them would use a member before it exists.
    PersistEnv                     env;
    std::unique_ptr<DatabaseCLASS> db = env.create("lists.db");
    DbScopeCLASS                   scope{db.get()};
};

TEST_F(StashListTest, EmptyListWithAnIterator)
{
    tPersistentRef<PersistentListCLASS> holder(makeList(0));
    auto&                               list = holder->GetStashList();
    // With an iterator but no elements, the list must report no current element, the null position
    // and ulITEM_NOT_FOUND, rather than index 0.
    ASSERT_TRUE(list.CreateIterator());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_FALSE(list.HaveCurr());
    EXPECT_EQ(list.GetCurr(), nullptr);
    EXPECT_EQ(list.GetCurrIndex(), ulITEM_NOT_FOUND);
    EXPECT_EQ(list.GetFirstPos(), list.NullPos());
    EXPECT_EQ(list.GetLastPos(), list.NullPos());
    EXPECT_EQ(list.GetNextPos(0), list.NullPos());
    // Both calls answer FALSE because they change nothing: there is no element to delete, and a
    // null element is refused.
    EXPECT_FALSE(list.DeleteAll());
    EXPECT_FALSE(list.Add(nullptr));
}

TEST_F(StashListTest, CurrentElementAndPositionCases)
{
    tPersistentRef<PersistentListCLASS> holder(makeList(0));
    auto&                               list = holder->GetStashList();
    // Add without an iterator appends and makes none.
    tPersistentRef<LongValue> extra(new LongValue(100));
    db->addObject(extra.m_pObject);
    list.Add(extra.m_pObject);
    EXPECT_FALSE(list.HasIterator());
    EXPECT_EQ(list.GetCount(), 1u);
    // Empties the list so that the indices below start from 0 once the iterator exists.
    list.DeleteAll();
    ASSERT_TRUE(list.CreateIterator());
    for (LONG v = 1; v <= 3; ++v) {
        tPersistentRef<LongValue> value(new LongValue(v));
        list.Add(value.m_pObject);
    }
    // With an iterator, Add makes the new element current, so after three additions the index is
    // 2.
    EXPECT_EQ(list.GetCurrIndex(), 2u);
    list.GoFirst();
    EXPECT_EQ(list.GetCurrIndex(), 0u);
    list.GoNext();
    EXPECT_EQ(list.GetCurrIndex(), 1u);
    list.GoPrev();
    EXPECT_EQ(list.GetCurrIndex(), 0u);
    list.GoLast();
    EXPECT_EQ(list.GetCurrIndex(), 2u);
}

// One row of the table: act edits a list holding 1..9, then the body compares the current element
// and the whole contents. currentValue is compared only when a current element is expected, so
// rows with kNone carry 0 there as a filler.
struct ListCase {
    const char* name;
    void (*act)(tStashList<CQuorPersist>& list, CQuorPersist* spare);
    std::vector<LONG> after;
    ULONG             currentIndex;  // ulITEM_NOT_FOUND for none
    LONG              currentValue;
};

class StashListCaseTest : public StashListTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(StashListCaseTest, OnAListOfNine)
{
    const ListCase&                     c = GetParam();
    tPersistentRef<PersistentListCLASS> holder(makeList(9));
    auto&                               list = holder->GetStashList();
    ASSERT_TRUE(list.CreateIterator());
    // The spare is stored in the database but is not in the list. Its value 99 lies outside 1..9,
    // so it stands out in the expected contents.
    tPersistentRef<LongValue> spare(new LongValue(99));
    db->addObject(spare.m_pObject);
    c.act(list, spare.m_pObject);
    // The current element is compared before the contents, because values() moves the list's
    // position to the end.
    EXPECT_EQ(list.GetCurrIndex(), c.currentIndex);
    if (c.currentIndex != ulITEM_NOT_FOUND) {
        ASSERT_NE(list.GetCurr(), nullptr);
        EXPECT_EQ(static_cast<LongValue*>(list.GetCurr())->Get(), c.currentValue);
    }
    EXPECT_EQ(values(list), c.after);
    EXPECT_FALSE(list.HaveCurr());  // the list iterator moved the list's own position
    PersistEnv::reopen(*db);
}

using L = tStashList<CQuorPersist>;
// Has to equal ulITEM_NOT_FOUND, since the test body compares with that constant to decide whether
// a current element is expected.
constexpr ULONG kNone = 0xFFFFFFFFu;

// A new iterator starts on the first element, so rows that never move expect index 0 and value 1.
// The current position follows its element: after GoLast the index is 8, and DeleteFirst turns it
// into 7 while the value stays 9. Inserting makes the new element current, and deleting the
// current element leaves none. A swap between other positions leaves the current one alone, and
// one naming position 9, just past the last, has no effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, StashListCaseTest,
    ::testing::Values(
        ListCase{"PositionsAroundCurrent",
                 [](L& l, CQuorPersist*) {
                     // Positions and indices count alike from 0, so position 4 and index 4 both
                     // give the value 5.
                     l.GoTo(3);
                     EXPECT_EQ(l.GetNextPos(3), 4u);
                     EXPECT_EQ(l.GetPrevPos(3), 2u);
                     EXPECT_EQ(static_cast<LongValue*>(l.GetAtPos(4))->Get(), 5);
                     EXPECT_EQ(static_cast<LongValue*>(l.GetAtIndex(4))->Get(), 5);
                 },
                 {1, 2, 3, 4, 5, 6, 7, 8, 9},
                 3,
                 4},
        ListCase{"InsertAtSeven",
                 [](L& l, CQuorPersist* s) {
                     // Eight elements remain, with 8 at index 7. Inserting at 7 puts 99 there and
                     // pushes 8 to index 8.
                     l.DeleteLast();
                     EXPECT_TRUE(l.InsertAt(7, s));
                 },
                 {1, 2, 3, 4, 5, 6, 7, 99, 8},
                 7,
                 99},
        ListCase{"InsertAfterCurr", [](L& l, CQuorPersist* s) { l.GoTo(2); l.InsertAfterCurr(s); }, {1, 2, 3, 99, 4, 5, 6, 7, 8, 9}, 3, 99},
        ListCase{"InsertBeforeCurr", [](L& l, CQuorPersist* s) { l.GoTo(2); l.InsertBeforeCurr(s); }, {1, 2, 99, 3, 4, 5, 6, 7, 8, 9}, 2, 99},
        ListCase{"GoLastThenDeleteFirst", [](L& l, CQuorPersist*) { l.GoLast(); l.DeleteFirst(); }, {2, 3, 4, 5, 6, 7, 8, 9}, 7, 9},
        ListCase{"GoFirstThenDeleteLast", [](L& l, CQuorPersist*) { l.GoFirst(); l.DeleteLast(); }, {1, 2, 3, 4, 5, 6, 7, 8}, 0, 1},
        ListCase{"DeleteCurr", [](L& l, CQuorPersist*) { l.GoTo(4); EXPECT_TRUE(l.DeleteCurr()); }, {1, 2, 3, 4, 6, 7, 8, 9}, kNone, 0},
        ListCase{"GoFirstThenDeleteAtTwo", [](L& l, CQuorPersist*) { l.GoFirst(); EXPECT_TRUE(l.DeleteAt(2)); }, {1, 2, 4, 5, 6, 7, 8, 9}, 0, 1},
        ListCase{"DeleteAtPos",
                 [](L& l, CQuorPersist*) {
                     // DeleteAtPos answers the position of the element that followed. Removing
                     // position 5 takes out the value 6 and 7 slides into its place, so the answer
                     // is 5 again. Nothing follows the last element, so the second call answers
                     // the null position.
                     EXPECT_EQ(l.DeleteAtPos(5), 5u);
                     EXPECT_EQ(l.DeleteAtPos(l.GetLastPos()), l.NullPos());
                 },
                 {1, 2, 3, 4, 5, 7, 8},
                 0,
                 1},
        ListCase{"SwapFirstAndLast", [](L& l, CQuorPersist*) { l.GoTo(4); l.SwapPos(0, 8); }, {9, 2, 3, 4, 5, 6, 7, 8, 1}, 4, 5},
        ListCase{"SwapTwiceRestores", [](L& l, CQuorPersist*) { l.SwapPos(0, 8); l.SwapPos(8, 0); }, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 1},
        ListCase{"SwapOutsideDoesNothing", [](L& l, CQuorPersist*) { l.SwapPos(0, 9); }, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 1},
        ListCase{"GoToCountClears",
                 [](L& l, CQuorPersist*) {
                     // Nine elements have indices 0 to 8, so 9 is the first index out of range:
                     // GoTo clears the current element and SetCurrIndex answers FALSE.
                     l.GoTo(9);
                     EXPECT_FALSE(l.SetCurrIndex(9));
                 },
                 {1, 2, 3, 4, 5, 6, 7, 8, 9},
                 kNone,
                 0},
        ListCase{"DeleteByIDOnly",
                 [](L& l, CQuorPersist* s) {
                     // The spare has the same type as the elements but an ID the list does not
                     // hold, so nothing is removed. The element fetched from the list itself is
                     // found. It lies behind the current one, which therefore stays at index 0.
                     EXPECT_FALSE(l.Delete(s));
                     CQuorPersist* third = l.GetAtIndex(2);
                     EXPECT_TRUE(l.Delete(third));
                 },
                 {1, 2, 4, 5, 6, 7, 8, 9},
                 0,
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StashListTest, LongListsKeepIndicesAcrossLeavesAndReopen)
{
    // The lengths cover the empty list, a single element, both sides of 32 and of 32 * 32 = 1024,
    // and one longer list.
    for (ULONG n : {0u, 1u, 31u, 32u, 33u, 1024u, 1025u, 1100u}) {
        tPersistentRef<PersistentListCLASS> holder(makeList(n));
        // The ID must be read while the holder is still referenced; it is the only link to the
        // list after the reopen.
        const QuorID                        id = holder->getID();
        holder.Release();
        PersistEnv::reopen(*db);
        tPersistentRef<PersistentListCLASS> found(
            static_cast<PersistentListCLASS*>(QuorFindObject(kPersistentListClass, id, db.get())));
        ASSERT_NE(found.m_pObject, nullptr);
        auto& list = found->GetStashList();
        ASSERT_EQ(list.GetCount(), n);
        ASSERT_TRUE(list.CreateIterator());
        // A leap of i lands where i single steps land.
        list.GoFirst();
        for (ULONG i = 0; i < n; ++i) {
            ASSERT_EQ(list.GetCurrIndex(), i);
            ASSERT_EQ(static_cast<LongValue*>(list.GetCurr())->Get(), LONG(i + 1));
            list.GoNext();
        }
        // The last GoNext steps past the end and leaves no current element. For n = 0 the loop
        // does not run and GoFirst alone must leave none.
        EXPECT_FALSE(list.HaveCurr());
        // Leaps of 97 sample the list: for 1100 elements they reach 0, 97, 194 and so on up to
        // 1067.
        for (ULONG i = 0; i < n; i += 97) {
            list.GoTo(i);
            EXPECT_EQ(list.GetCurrIndex(), i);
            EXPECT_EQ(static_cast<LongValue*>(list.GetCurr())->Get(), LONG(i + 1));
        }
    }
}

// A list whose stored count is below the entries of its tree (3), as in a
// damaged file: the walk takes the count's steps, and every element it
// fetched is given back, the one it fetched past its last step too.
TEST_F(StashListTest, AWalkStopsAtTheStoredCountAndGivesEveryElementBack)
{
    constexpr ULONG                     kCountAt = 6;  // the list record's base part, then the part's count
    tPersistentRef<PersistentListCLASS> holder(makeList(3));
    const QuorID                        id = holder->getID();
    // The record's offset in the file, used below to index the file's bytes. Like the ID, it is
    // read before the holder is released.
    const ULONG                         record = holder->getMark();
    holder.Release();
    ASSERT_TRUE(db->commit());
    ASSERT_EQ(db->close(FALSE), noErr);
    const std::string good = env.bytes("lists.db");
    // Guards the offset before anything is patched: the four bytes there must be the count 3, high
    // byte first. If the record layout changes, the test stops here instead of damaging some other
    // field.
    ASSERT_EQ(good.substr(record + kCountAt, 4), std::string("\0\0\0\3", 4));
    for (const char stored : {'\0', '\1', '\2'}) {
        std::string bad = good;
        // Replaces the lowest byte of the count, so the list claims 0, 1 or 2 elements while its
        // tree still has 3.
        bad[record + kCountAt + 3] = stored;
        env.write("lists.db", bad);
        // Taken with the database closed and compared after the next close, so an element that was
        // never given back shows up as a difference.
        const LLONG before = gQuorMemTotal;
        ASSERT_EQ(db->open(kQuorAccessBoth, FALSE), noErr);
        {
            // The inner block drops this reference before the database is closed and the memory
            // total is compared.
            tPersistentRef<PersistentListCLASS> found(
                static_cast<PersistentListCLASS*>(QuorFindObject(kPersistentListClass, id, db.get())));
            ASSERT_NE(found.m_pObject, nullptr);
            std::vector<LONG> walked;
            // Returning false lets the walk go on to the next element. The callback releases
            // nothing itself, because giving the elements back is the walk's task. A null element
            // is recorded as 0, which can never match the expected values, as they start at 1.
            qfWalkStoredList(found->GetStashList(), [&walked](CQuorPersist* p, ULONG) {
                walked.push_back(p != nullptr ? static_cast<LongValue*>(p)->Get() : 0);
                return false;
            });
            std::vector<LONG> expected;
            for (LONG v = 1; v <= LONG(stored); ++v)
                expected.push_back(v);
            EXPECT_EQ(walked, expected);
        }
        ASSERT_EQ(db->close(FALSE), noErr);
        // Nothing the walk fetched stays in memory.
        EXPECT_EQ(gQuorMemTotal, before) << int(stored);
    }
    ASSERT_EQ(db->open(kQuorAccessBoth, FALSE), noErr);
}

// Random inserts and deletes at positions against a vector model, before
// and after commit and reopen.
TEST_F(StashListTest, PartReferenceMatchesAVectorModel)
{
    // Holds a reference to each value through all the rounds, because the steps below pass raw
    // pointers taken from it.
    std::vector<tPersistentRef<LongValue>> pool;
    for (LONG i = 0; i < 1500; ++i) {
        pool.emplace_back(new LongValue(i));
        db->addObject(pool.back().m_pObject);
    }
    tPersistentRef<CQuorPartMgr> owner(new CQuorPartMgr());
    db->addObject(owner.m_pObject);
    const QuorID        ownerID = owner->getID();
    std::vector<QuorID> model;
    // The fixed seed makes a failing sequence of steps repeatable.
    std::mt19937        rng(11);
    // Compares the count first and then the ID at each index. The lambda must return void, as the
    // ASSERT macros require.
    auto                check = [&](CQuorPartRef& part) {
        ASSERT_EQ(part.getListCount(), LONG(model.size()));
        for (std::size_t i = 0; i < model.size(); ++i)
            ASSERT_EQ(part.getIDAt(LONG(i)), model[i]) << i;
    };
    for (int round = 0; round < 3; ++round) {
        for (int step = 0; step < 1500; ++step) {
            CQuorPartRef& part = owner->part();
            // An empty model always inserts; otherwise about three steps in four do. The part thus
            // grows by roughly 750 entries in a round of 1500 steps, while removals still occur
            // throughout.
            if (model.empty() || rng() % 4 != 0) {
                // An insert position may equal the count, which appends. The removal below draws
                // from 0 to count - 1 only.
                const LONG    at = LONG(rng() % (model.size() + 1));
                // The same object can be drawn more than once, so an ID may occur at several
                // indices and the comparison has to go by position.
                CQuorPersist* object = pool[rng() % pool.size()].m_pObject;
                ASSERT_TRUE(part.insertAt(at, object));
                model.insert(model.begin() + at, object->getID());
            } else {
                const LONG at = LONG(rng() % model.size());
                ASSERT_TRUE(part.removeAt(at));
                model.erase(model.begin() + at);
            }
        }
        check(owner->part());
        // The manager is released before the reopen and looked up again by its ID, so the second
        // check reads what was stored. This is also why the steps fetch part() afresh instead of
        // keeping a reference across rounds.
        owner.Release();
        PersistEnv::reopen(*db);
        owner = tPersistentRef<CQuorPartMgr>(static_cast<CQuorPartMgr*>(QuorFindObject(kQuorClassPartMgr, ownerID, db.get())));
        ASSERT_NE(owner.m_pObject, nullptr);
        check(owner->part());
    }
    // Emptying the part releases its tree.
    while (owner->part().getListCount() > 0)
        owner->part().removeAt(0);
    EXPECT_EQ(owner->part().getTargetPosition(), 0u);
    EXPECT_EQ(owner->part().getCachedTarget(), nullptr);
}

TEST(PartReferenceFormat, StoredLengthPerVersion)
{
    // Pairs of format version and stored length in bytes. Versions 0x200 and 0x300 share 12; the
    // later steps add 4, 4, 2 and 4 bytes.
    const std::pair<ULONG, ULONG> cases[] = {{0x200, 12}, {0x300, 12}, {0x301, 16}, {0x400, 20}, {0x500, 22}, {0x501, 26}};
    for (const auto& [version, length] : cases)
        EXPECT_EQ(CQuorPartRef::storedLength(CQuorFileFormat(8, version)), length) << std::hex << version;
}

}  // namespace

namespace {

using namespace ptest;

// Iterators over one part stay on their entry while entries go in and out
// before and after it, also when leaves split and merge under them.
TEST(PartIterators, StayOnTheirEntryWhileEntriesMove)
{
    PersistEnv                                                env;
    auto                                                      db = env.create("moves.db");
    CQuorCurrentScope                                         current(db.get());
    std::vector<tPersistentRef<tPersistentFundamental<LONG>>> pool;
    for (LONG i = 0; i < 1200; ++i) {
        pool.emplace_back(new tPersistentFundamental<LONG>(i));
        db->addObject(pool.back().m_pObject);
    }
    tPersistentRef<CQuorPartMgr> owner(new CQuorPartMgr());
    db->addObject(owner.m_pObject);
    CQuorPartRef& part = owner->part();
    for (LONG i = 0; i < 600; ++i)
        part.insertAt(i, pool[std::size_t(i)].m_pObject);
    // Both iterators are built on the same part object that is edited below, and they have to keep
    // up with its changes without being reset.
    CQuorPartIterator a(db.get(), part, nullptr, TRUE, TRUE);
    CQuorPartIterator b(db.get(), part, nullptr, TRUE, TRUE);
    a.reset();
    ASSERT_TRUE(a.leap(300));
    b.reset();
    ASSERT_TRUE(b.leap(10));
    // The entries are remembered by ID, since their indices shift whenever something goes in or
    // out before them.
    const QuorID onA = a.currentID();
    const QuorID onB = b.currentID();
    std::mt19937 rng(5);
    for (LONG i = 600; i < 1200; ++i) {
        // The position may equal an iterator's index. The new entry then goes in ahead of the
        // iterator's entry, and the iterator must move along with its own.
        part.insertAt(LONG(rng() % (part.getListCount() + 1)), pool[std::size_t(i)].m_pObject);
        ASSERT_EQ(a.currentID(), onA);
        ASSERT_EQ(b.currentID(), onB);
    }
    // The part holds 1200 entries here and loses at most 900, so at least 300 remain for the leaps
    // below.
    for (int i = 0; i < 900; ++i) {
        LONG at = LONG(rng() % part.getListCount());
        // Removing the entry under an iterator would change its ID, so those draws are skipped;
        // that case is tested at the end.
        if (at == a.currentIndex() || at == b.currentIndex())
            continue;
        part.removeAt(at);
        ASSERT_EQ(a.currentID(), onA);
        ASSERT_EQ(b.currentID(), onB);
    }
    // A leap of n lands where n single steps land.
    CQuorPartIterator c(db.get(), part, nullptr, TRUE, TRUE);
    for (LONG n : {0, 1, 31, 32, 33, 200}) {
        if (n >= part.getListCount())
            break;
        c.reset();
        for (LONG k = 0; k < n; ++k)
            c.next();
        const QuorID stepped = c.currentID();
        c.reset();
        c.leap(n);
        EXPECT_EQ(c.currentID(), stepped) << n;
    }
    // Removing the entry under an iterator moves it to the entry that followed.
    const LONG at = a.currentIndex();
    // The check needs an entry after the one that is removed.
    ASSERT_LT(at + 1, part.getListCount());
    // Read before the removal. Afterwards this entry has moved down into the freed index, so the
    // iterator changes its ID but keeps its index.
    const QuorID following = part.getIDAt(at + 1);
    part.removeAt(at);
    EXPECT_EQ(a.currentID(), following);
    EXPECT_EQ(a.currentIndex(), at);
}

}  // namespace

namespace {

using namespace ptest;

// A global, because the callback is a plain function and cannot capture a counter. It is set to 0
// before each apply.
LONG gAppliedNodes = 0;

// Returning 0 lets apply carry on to the remaining nodes, and the test expects apply itself to
// answer 0 as well.
LONG countNode(CQuorPersist*, LONG, LONG, LONG)
{
    ++gAppliedNodes;
    return 0;
}

// The part manager passes copy, apply and format reallocation to its part.
TEST(PartManager, CopiesAppliesAndReformatsThroughItsPart)
{
    PersistEnv                             env;
    auto                                   db = env.create("manager.db");
    CQuorCurrentScope                      current(db.get());
    std::vector<tPersistentRef<LongValue>> pool;
    tPersistentRef<CQuorPartMgr>           owner(new CQuorPartMgr());
    db->addObject(owner.m_pObject);
    for (LONG i = 0; i < 40; ++i) {  // two leaves under an inner root
        pool.emplace_back(new LongValue(i));
        db->addObject(pool.back().m_pObject);
        owner->part().addObject(pool.back().m_pObject);
    }
    tPersistentRef<CQuorPartMgr> copy(new CQuorPartMgr());  // not stored: it takes the ID too
    copy->copyFrom(*owner.m_pObject);
    EXPECT_EQ(copy->getID(), owner->getID());
    ASSERT_EQ(copy->part().getListCount(), 40);
    for (LONG i = 0; i < 40; ++i)
        EXPECT_EQ(copy->part().getIDAt(i), owner->part().getIDAt(i));
    const QuorID id = owner->getID();
    // Both references go before the reopen, so the manager found afterwards has not yet read its
    // tree, which the first count below depends on.
    owner.Release();
    copy.Release();
    PersistEnv::reopen(*db);
    owner = tPersistentRef<CQuorPartMgr>(static_cast<CQuorPartMgr*>(QuorFindObject(kQuorClassPartMgr, id, db.get())));
    ASSERT_NE(owner.m_pObject, nullptr);
    gAppliedNodes = 0;
    EXPECT_EQ(owner->apply(countNode, 0, 0, 0), 0);
    EXPECT_EQ(gAppliedNodes, 1);  // the tree is not loaded: only the manager
    gAppliedNodes = 0;
    // The 1 passed here makes apply load the tree, so the count rises from 1 to 4.
    EXPECT_EQ(owner->apply(countNode, 0, 1, 0), 0);
    EXPECT_EQ(gAppliedNodes, 2 + 1 + 1);  // two leaves, their root, the manager
    // The two formats differ only in the class ID width, so any reallocation comes from that field
    // alone.
    CQuorFileFormat from(8, 0x501);
    CQuorFileFormat wider(8, 0x501);
    wider.fClassIDWidth = 8;
    owner->reformat(from, wider);
    // Reformatting may move the root, so the position kept in the part must agree with the root's
    // own mark. The root is in memory because the second apply loaded the tree.
    EXPECT_EQ(owner->part().getTargetPosition(), owner->part().getCachedTarget()->getMark());
    EXPECT_EQ(owner->part().getCachedTarget()->getDirtyState(), CQuorPersist::kChanged);
}

}  // namespace

}  // namespace stash_list_test
