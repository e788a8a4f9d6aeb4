/*
 * Checks how conjunctions of selects and the class filter judge objects, steer index searches and
 * survive a trip through a stream. The fixture registers the item classes and offers helpers that
 * judge one object, ask the ID index whether it can serve a select, and write a select to a file
 * that reader() then opens. A comparison yields two numbers, a verdict on the object and a code
 * that steers the search, and several tests rest on keeping the two apart. Ownership matters too:
 * a conjunction deletes the selects it still holds, so one that lives on the stack has to be taken
 * out first.
 */
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorBufferStream.h"
#include "lib/objectdb/CQuorClassDirectory.h"
#include "lib/objectdb/CQuorCompoundSelect.h"
#include "lib/objectdb/CQuorFileStream.h"
#include "lib/objectdb/CQuorIDSelect.h"
#include "lib/objectdb/CQuorLongIndex.h"
#include "lib/objectdb/QuorSearchContext.h"
#include "tests/persist/PersistTestSupport.h"
#include "tests/persist/TestClasses.h"

namespace compound_select_test {

// Conjunctions of selects and the class filter.
namespace {

using namespace ptest;

class CompoundSelectTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterItemClasses(); }

    // Judges one object the way the search judges a single object.
    static SHORT judge(CQuorSelect& select, CQuorPersist& object, SHORT& code)
    {
        // Preset to a value that no case expects, so a compare that leaves the code unset shows up
        // as a mismatch.
        code = -1;
        return select.compare(reinterpret_cast<CQuorNode*>(&object), -1, code);
    }

    // Asks the ID index's key function whether it can serve the select: 1 for yes, 0 for no. The
    // function returns a pointer for all its requests, so the number comes back packed in one and
    // is narrowed here. Serving may reorder the sub-selects of a conjunction, so the select can
    // differ after the call.
    static SHORT serveByID(CQuorSelect* select)
    {
        CQuorGlobalScope<ULONG> key(gQuorKeyTag, kQuorNullTag);
        return SHORT(reinterpret_cast<std::uintptr_t>(QuorIDIndexKey(QuorCode("ncsp"), select, nullptr)));
    }

    // Runs body on a newly created file. The counter gives each call its own file name, and m_file
    // keeps the latest one, so a test that writes twice never reads back the earlier record.
    void write(const std::function<void(CQuorStream&)>& body)
    {
        m_file = env.path("select" + std::to_string(++m_files) + ".bin");
        CQuorFileStream s(0);
        s.setFilePath(m_file);
        s.create();
        s.open(kQuorAccessBoth);
        body(s);
        s.flush(TRUE);
        s.close();
    }
    // Opens the file of the last write() call, so write() has to come first. The caller owns the
    // stream.
    std::unique_ptr<CQuorFileStream> reader()
    {
        auto s = std::make_unique<CQuorFileStream>(0);
        s->setFilePath(m_file);
        s->open(kQuorAccessRead);
        return s;
    }

    PersistEnv  env;
    std::string m_file;
    int         m_files = 0;
};

TEST_F(CompoundSelectTest, NewSelectsHaveTheirTagsMaskAndFlags)
{
    CQuorAndSelect conjunction(new CQuorIDSelect(25));
    EXPECT_EQ(conjunction.getTag(), QuorCode("AND "));
    EXPECT_EQ(conjunction.fMask, 2u);
    // Bit 8 is the permission to reorder the sub-selects; later tests clear it to pin their order.
    EXPECT_EQ(conjunction.fFlags, 2u | 8u);
    EXPECT_EQ(conjunction.getCount(), 1);
    EXPECT_EQ(conjunction.getPrimary(), conjunction.getSelect(0));
    CQuorAndSelect empty;
    // With no sub-select to name, an empty conjunction is its own primary, so callers get a usable
    // pointer and not null.
    EXPECT_EQ(empty.getPrimary(), &empty);
    CQuorClassSelect cls(kItemClass, FALSE);
    EXPECT_EQ(cls.getTag(), QuorCode("slcs"));
    EXPECT_EQ(cls.fFlags, 2u);
    CQuorFileFormat format(4, 0x501);
    EXPECT_EQ(cls.getStoredSize(format), 9u);
    conjunction.insertSelect(new CQuorClassSelect(kItemClass, FALSE), CQuorCompoundSelect::kAppend);
    // 40 bytes in all: appending the class select adds exactly the 9 measured above to the 31 for
    // the conjunction with its ID select.
    EXPECT_EQ(conjunction.getStoredSize(format), 15u + 16u + 9u);
}

TEST_F(CompoundSelectTest, InsertRemoveAndSwapKeepOrder)
{
    CQuorAndSelect s;
    CQuorSelect*   a = new CQuorIDSelect(1);
    CQuorSelect*   b = new CQuorIDSelect(2);
    CQuorSelect*   c = new CQuorIDSelect(3);
    EXPECT_TRUE(s.insertSelect(a, 7));  // beyond the count: appends
    // Inserting at an index moves the later selects up: a alone, then b at 0 gives b, a, then c at
    // 1 gives b, c, a. Swapping 0 and 2 below turns that into a, c, b.
    EXPECT_TRUE(s.insertSelect(b, 0));
    EXPECT_TRUE(s.insertSelect(c, 1));
    EXPECT_EQ(std::vector<CQuorSelect*>({s.getSelect(0), s.getSelect(1), s.getSelect(2)}),
              std::vector<CQuorSelect*>({b, c, a}));
    s.swapSelects(0, 2);
    EXPECT_EQ(s.getSelect(0), a);
    EXPECT_EQ(s.getSelect(2), b);
    // Index -1 takes the last select. Removal hands ownership back, which is why the test deletes
    // it; the conjunction would otherwise have done so.
    CQuorSelect* last = s.removeSelect(-1);
    EXPECT_EQ(last, b);
    EXPECT_EQ(s.getCount(), 2);
    delete last;
    EXPECT_TRUE(s.insertSelect(new CQuorIDSelect(4), CQuorCompoundSelect::kAppend));
    EXPECT_TRUE(s.insertSelect(new CQuorIDSelect(5), CQuorCompoundSelect::kAppend));
    // Lives on the stack because a refused insert leaves ownership with the caller. Were it
    // accepted, the conjunction would later delete an object that was never allocated with new.
    CQuorIDSelect fifth(6);
    EXPECT_FALSE(s.insertSelect(&fifth, 0));  // room for four only
    EXPECT_EQ(s.getCount(), 4);
    EXPECT_EQ(s.removeSelect(9), nullptr);
}

// A class select answers 2 for a match and 0 for a refusal. A subclass object matches only when
// subclasses are asked for, and an unrelated class fails either way.
TEST_F(CompoundSelectTest, ClassSelectWithAndWithoutSubclasses)
{
    Item sub(kSubItemClass), item(kItemClass), other(kOtherClass);
    struct Case {
        CQuorPersist* object;
        Boolean       subclasses;
        SHORT         code;
    } table[] = {
        {&item, FALSE, 2},
        {&sub, FALSE, 0},
        {&sub, TRUE, 2},
        {&other, TRUE, 0},
        {&other, FALSE, 0},
    };
    for (const Case& c : table) {
        CQuorClassSelect select(kItemClass, c.subclasses);
        SHORT            code = 0;
        // With a single select there is nothing to combine, so the returned verdict and the code
        // must be the same number.
        EXPECT_EQ(judge(select, *c.object, code), c.code) << c.object->getClassID() << " " << c.subclasses;
        EXPECT_EQ(code, c.code);
    }
}

// The verdict combines both sub-selects, while the code comes from the ID select alone. For ID 25
// of the other class the key says 2 and the filter 0: the verdict is 0, yet the code stays 2. If
// the filter's 0 reached the code, the search would lose the information that it already stands at
// its key.
TEST_F(CompoundSelectTest, OnlyTheKeySteersAndTheClassFilters)
{
    CQuorAndSelect s(new CQuorIDSelect(25));
    s.insertSelect(new CQuorClassSelect(kItemClass, FALSE), CQuorCompoundSelect::kAppend);
    struct Case {
        QuorID id;
        LONG   classID;
        SHORT  answer;
        SHORT  code;
    } table[] = {
        {25, kItemClass, 2, 2},   // the entry sought, of the class
        {25, kOtherClass, 0, 2},  // the entry sought: the search stops, the filter refuses it
        {20, kItemClass, 1, 1},   // below the key: further on
        {30, kOtherClass, 4, 4},  // above the key
    };
    for (const Case& c : table) {
        Item object(c.classID);
        object.setIDField(c.id);
        SHORT code = 0;
        EXPECT_EQ(judge(s, object, code), c.answer) << c.id << " " << c.classID;
        EXPECT_EQ(code, c.code) << c.id << " " << c.classID;
    }
}

TEST_F(CompoundSelectTest, SearchOverTheIDIndexStopsAtTheKeyWhateverTheClass)
{
    auto                db = env.create("and.db");
    std::vector<QuorID> ids;
    for (LONG classID : {kItemClass, kOtherClass, kItemClass}) {
        // Each item's class also serves as its value. The ID is read after addObject, since it is
        // the database that gives the object one.
        tPersistentRef<Item> item(new Item(classID, classID));
        db->addObject(item.m_pObject);
        ids.push_back(item.m_pObject->getID());
    }
    // QuorSelectObjects takes no database argument, so the one to search has to be made current
    // first.
    CQuorCurrentScope current(db.get());
    // The first ID belongs to an item and is found; the second belongs to the other class, so the
    // key matches but the filter leaves nothing. The third object is never sought, and a search
    // that ran past its key could return it by mistake.
    for (auto [id, expected] : {std::pair<QuorID, size_t>{ids[0], 1}, {ids[1], 0}}) {
        CQuorAndSelect s(new CQuorIDSelect(id));
        s.insertSelect(new CQuorClassSelect(kItemClass, FALSE), CQuorCompoundSelect::kAppend);
        auto found = QuorSelectObjects(kQuorClassPersist, &s, TRUE);
        EXPECT_EQ(found.size(), expected) << id;
        for (CQuorPersist* object : found) {
            EXPECT_EQ(object->getID(), id);
            // The search hands out a reference with each object, and the caller has to give it
            // back.
            object->release();
        }
    }
}

TEST_F(CompoundSelectTest, IDIndexServesAnAndSelectWhenItMayReorder)
{
    // Builds the conjunction with the key in second place, behind the class select. The ID index
    // can then serve it only by moving the key to the front, which needs flag 8.
    auto make = [](Boolean reorder) {
        auto* s = new CQuorAndSelect(new CQuorClassSelect(kItemClass, FALSE));
        s->insertSelect(new CQuorIDSelect(25), CQuorCompoundSelect::kAppend);
        if (!reorder)
            s->fFlags &= ~ULONG(8);
        return std::unique_ptr<CQuorAndSelect>(s);
    };
    auto reorderable = make(TRUE);
    EXPECT_EQ(serveByID(reorderable.get()), 1);
    EXPECT_EQ(reorderable->getSelect(0)->getTag(), QuorCode("ID  "));
    EXPECT_EQ(reorderable->fUsable, 1);
    auto fixed = make(FALSE);
    EXPECT_EQ(serveByID(fixed.get()), 0);
    // A refusal must leave the order as it was: the class select is still first.
    EXPECT_EQ(fixed->getSelect(0)->getTag(), QuorCode("slcs"));
    // A class select has no ID to look up, so the index cannot serve it alone, whereas a bare ID
    // select needs no conjunction around it.
    CQuorClassSelect alone(kItemClass, FALSE);
    EXPECT_EQ(serveByID(&alone), 0);
    CQuorIDSelect key(3);
    EXPECT_EQ(serveByID(&key), 1);
    // A nested conjunction on the key counts as a match.
    CQuorAndSelect outer(new CQuorClassSelect(kItemClass, FALSE));
    outer.insertSelect(new CQuorAndSelect(new CQuorIDSelect(4)), CQuorCompoundSelect::kAppend);
    EXPECT_EQ(serveByID(&outer), 1);
    // The nested conjunction moves to the front as a whole; its own key is not lifted out of it.
    EXPECT_EQ(outer.getSelect(0)->getTag(), QuorCode("AND "));
    // A tag list that holds nothing but kQuorNullTag offers no tag to match, so the answer is 0
    // even for the conjunction that was served a moment ago.
    const ULONG none[1] = {kQuorNullTag};
    EXPECT_EQ(QuorServeAndSelect(&outer, none), 0);
}

// Follows one filter through its life. QuorSetClassFilter wraps the current select in a
// conjunction with a class select, retargets that class select on later calls, and unwraps it
// again when the class is 0. The filter object itself survives the unwrapping and is reused, so
// the caller keeps both pointers and deletes the filter at the end.
TEST_F(CompoundSelectTest, ClassFilterComesAndGoes)
{
    CQuorIDSelect   key(25);
    CQuorSelect*    current = nullptr;
    CQuorAndSelect* filter = nullptr;
    QuorSetClassFilter(current, filter, TRUE, kItemClass);  // no select: nothing
    EXPECT_EQ(filter, nullptr);
    current = &key;
    QuorSetClassFilter(current, filter, TRUE, kItemClass);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(current, filter);
    ASSERT_EQ(filter->getCount(), 2);
    // Kept across the following calls on purpose: changing the class has to update this same class
    // select, and it must still be the one in use after the filter was cleared and set again.
    auto* cls = static_cast<CQuorClassSelect*>(filter->getSelect(1));
    EXPECT_EQ(cls->fClassID, kItemClass);
    EXPECT_TRUE(cls->fSubclasses);
    QuorSetClassFilter(current, filter, TRUE, kOtherClass);
    EXPECT_EQ(cls->fClassID, kOtherClass);
    QuorSetClassFilter(current, filter, TRUE, 0);  // cleared: the filtered select again
    EXPECT_EQ(current, &key);
    // Clearing takes the class select out of the count but leaves the key in place, so the next
    // call needs to add only the class part.
    EXPECT_EQ(filter->getCount(), 1);
    QuorSetClassFilter(current, filter, TRUE, kSubItemClass);  // the filter is reused
    EXPECT_EQ(current, filter);
    EXPECT_EQ(filter->getSelect(0), &key);
    EXPECT_EQ(cls->fClassID, kSubItemClass);
    filter->removeSelect(0);                       // the key is not the filter's to delete
    QuorSetClassFilter(current, filter, TRUE, 0);  // one sub-select left: no select
    EXPECT_EQ(current, nullptr);
    delete filter;
}

TEST_F(CompoundSelectTest, StoredFormRoundTrips)
{
    CQuorAndSelect inner(new CQuorClassSelect(kItemClass, FALSE));
    // The mask and flags are moved away from what the constructor sets (2 and 2 | 8), so a reader
    // that merely kept the defaults would fail the comparison.
    inner.fFlags &= ~ULONG(8);
    inner.fMask = 5;
    CQuorAndSelect outer(new CQuorClassSelect(kItemClass, FALSE));
    outer.insertSelect(new CQuorClassSelect(kOtherClass, TRUE), CQuorCompoundSelect::kAppend);
    outer.getSelect(1)->fFlags |= 1;
    for (CQuorAndSelect* original : {&outer, &inner}) {
        write([&](CQuorStream& s) {
            // The order is fixed: writeSelect puts out the key type and opens the record, the
            // select writes its own part, and endList closes the record. The reader relies on the
            // same sequence.
            s.writeSelect(QuorSelectKeyType(*original), *original, kQuorNullTag);
            original->write(s);
            s.endList();
        });
        auto                         r = reader();
        std::unique_ptr<CQuorSelect> back(r->readSelect(0, 0, kQuorNullTag));
        auto*                        copy = dynamic_cast<CQuorAndSelect*>(back.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->fMask, original->fMask);
        EXPECT_EQ(copy->fFlags, original->fFlags);
        ASSERT_EQ(copy->getCount(), original->getCount());
        for (SHORT i = 0; i < copy->getCount(); ++i) {
            EXPECT_EQ(copy->getSelect(i)->getTag(), QuorCode("slcs"));
            EXPECT_EQ(copy->getSelect(i)->fFlags, original->getSelect(i)->fFlags);
        }
    }
}

TEST_F(CompoundSelectTest, TooManyStoredSubSelectsIsACorruptFile)
{
    // Builds the record by hand, because insertSelect refuses a fifth select and so no real
    // conjunction could write this count. The fields before the count are valid, which leaves the
    // count as the reason for the error.
    write([](CQuorStream& s) {
        s.writeType(QuorCode("AND "), 0);
        s.writeLong(2, 0);
        s.writeType(QuorCode("AND "), 0);
        s.writeShort(0, 0);  // the record's list
        s.writeBoolean(FALSE, 0);
        s.writeShort(5, 0);  // five sub-selects
    });
    auto r = reader();
    // The delete matters only if no error is thrown: the select returned then is freed and the
    // test fails without a leak.
    EXPECT_THROW(delete r->readSelect(0, 0, kQuorNullTag), CQuorError);
}

}  // namespace

namespace {

using namespace ptest;

// One select kind with the form its record must take. make is a plain function pointer, so each
// test builds its own select and the table owns none.
struct KeyRecordCase {
    const char* name;
    CQuorSelect* (*make)();
    ULONG   code;    // key-type code written
    Boolean hasKey;  // the key follows the Boolean
};

// GoogleTest finds this function by its name and prints the case with it; without it, a failure
// would show the raw bytes of the struct.
void PrintTo(const KeyRecordCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeySelectRecordTest : public CompoundSelectTest, public ::testing::WithParamInterface<KeyRecordCase> {};

const KeyRecordCase kKeyRecords[] = {
    {"Long", []() -> CQuorSelect* { return new CQuorLongSelect(kValueTag, -2); }, QuorCode("long"), TRUE},
    {"ULong", []() -> CQuorSelect* { return new CQuorULongSelect(kValueTag, 0xFFFFFFF0u); }, QuorCode("ul~g"), TRUE},
    {"ID", []() -> CQuorSelect* { return new CQuorIDSelect(4711); }, QuorCode("ID  "), TRUE},
    {"IDZeroMatchesAll", []() -> CQuorSelect* { return new CQuorIDSelect(0); }, QuorCode("ID  "), FALSE},
    {"MaskSevenMatchesAll",
     []() -> CQuorSelect* {
         auto* all = new CQuorLongSelect(kValueTag, 5);
         // The comparison codes are 1, 2 and 4 for below, on and above the key. A mask of 7
         // accepts all three, so the key 5 no longer decides anything and is not stored.
         all->fMask = 7;
         return all;
     },
     QuorCode("long"), FALSE},
};

// A key select's record holds its code, mask and tag, the Boolean and (only
// when that is FALSE) the key; it reads back to the same judgement, and the
// reader ends where the record ends.
TEST_P(KeySelectRecordTest, RoundTrips)
{
    std::unique_ptr<CQuorSelect> original(GetParam().make());
    write([&](CQuorStream& s) {
        s.writeSelect(QuorSelectKeyType(*original), *original, kQuorNullTag);
        original->write(s);
        s.endList();
        // A marker behind the record. It reads back intact only if the reader consumed neither too
        // few nor too many bytes, above all when the key is left out.
        s.writeLong(0x5A5A5A5A, 0);  // whatever follows the record
    });
    const std::string bytes = env.bytes(std::filesystem::path(m_file).filename().string());
    // Three four-byte fields (code, mask, tag), two bytes for the list, one for the Boolean, four
    // for a stored key and four for the marker: 23 bytes with a key, 19 without.
    ASSERT_EQ(bytes.size(), 12u + 2 + 1 + (GetParam().hasKey ? 4 : 0) + 4);
    // The stream stores the high byte first. The cast to BYTE keeps a char above 0x7F from being
    // sign-extended into the higher bytes.
    const ULONG stored = ULONG(BYTE(bytes[0])) << 24 | ULONG(BYTE(bytes[1])) << 16 | ULONG(BYTE(bytes[2])) << 8 |
                         ULONG(BYTE(bytes[3]));
    EXPECT_EQ(stored, GetParam().code);
    auto                         r = reader();
    std::unique_ptr<CQuorSelect> back(r->readSelect(0, 0, kQuorNullTag));
    EXPECT_EQ(r->readLong(0), 0x5A5A5A5A);
    auto* key = dynamic_cast<CQuorLongSelect*>(back.get());
    ASSERT_NE(key, nullptr);
    auto* was = static_cast<CQuorLongSelect*>(original.get());
    EXPECT_EQ(key->getTag(), was->getTag());
    EXPECT_EQ(key->fMask, was->fMask);
    EXPECT_EQ(key->fUnsigned, was->fUnsigned);
    EXPECT_EQ(key->matchesAll(), was->matchesAll());
    // A select that matches everything has no key in its record, so the key read back is not
    // compared.
    if (GetParam().hasKey) {
        EXPECT_EQ(key->fKey, was->fKey);
    }
    EXPECT_EQ(QuorSelectKeyType(*back), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeySelectRecordTest, ::testing::ValuesIn(kKeyRecords),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompoundSelectTest, IDKeysUseTheStaticSelectWhileItIsFree)
{
    Item object(kItemClass);
    object.setIDField(300);
    auto ask = [&] { return static_cast<CQuorIDSelect*>(QuorIDIndexKey(QuorCode("ngky"), &object, nullptr)); };
    // The in-use mark is shared by the whole process. A test that left a static ID select
    // undeleted would make the checks below meaningless, so this one stops at once.
    ASSERT_FALSE(CQuorIDSelect::staticInUse());
    CQuorIDSelect* first = ask();
    EXPECT_TRUE(CQuorIDSelect::staticInUse());
    CQuorIDSelect* second = ask();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->fKey, 300);
    EXPECT_EQ(second->fKey, 300);
    // The second select was made while the static one was taken, so deleting it must not clear the
    // mark; only deleting the first does.
    delete second;
    EXPECT_TRUE(CQuorIDSelect::staticInUse());
    delete first;
    EXPECT_FALSE(CQuorIDSelect::staticInUse());
    std::unique_ptr<CQuorSelect> again(ask());
    EXPECT_EQ(again.get(), first);  // the same instance serves again
}

}  // namespace

}  // namespace compound_select_test
