/*
 * Stores one record with two bit sets and a string, then reads it back through the class factory
 * after each of two reopens. BitsRecord calls its base class first when it reads, writes and
 * allocates, and last when it frees. The test changes the fields between the reopens, so both a
 * newly added record and an updated one make the trip through the file.
 */
#include "lib/containers/BitCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/persist/PersistTestSupport.h"

namespace stored_values_test {

namespace {

using namespace ptest;

constexpr LONG kValuesClass = 67;

// A stored record holding a 32-bit and a 256-bit bit set and a string.
class BitsRecord final : public CQuorPersist {
public:
    LONG  getClassID() const override { return kValuesClass; }
    ULONG getFileLength(const CQuorFileFormat& format) const override
    {
        // The sum has to cover everything writeObject puts out: the base part, both bit sets and
        // the string field. A new stored field needs its own term here.
        return CQuorPersist::getFileLength(format) + m_small.GetStashSize() + m_large.GetStashSize() +
               format.fIDSize + 4;
    }
    void readObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::readObject(stream, tag);
        // Fields are read in the order writeObject writes them, under the same tags 101 to 103.
        // Change both methods together.
        m_small.StashRead(&stream, 101);
        m_large.StashRead(&stream, 102);
        m_text.ReadField(&stream, 103, getDatabase());
    }
    void writeObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::writeObject(stream, tag);
        m_small.StashWrite(&stream, 101);
        m_large.StashWrite(&stream, 102);
        // The string is prepared before its field is written, here as well as in
        // allocateFileSpace, so neither path relies on the other having run.
        m_text.PrepareField(getDatabase());
        m_text.WriteField(&stream, 103);
    }
    void allocateFileSpace() override
    {
        CQuorPersist::allocateFileSpace();
        m_text.PrepareField(getDatabase());
    }
    void freeFileSpace() override
    {
        // The string is freed while the record still has its own file space, the reverse of the
        // order in allocateFileSpace.
        m_text.FreeField();
        CQuorPersist::freeFileSpace();
    }

    BitCLASS<32>  m_small;
    BitCLASS<256> m_large;
    StrCLASS      m_text;
};

TEST(StoredValues, BitSetsAndStringsSurviveCommitCloseAndReopen)
{
    PersistEnv env;
    new CQuorClassInfo(
        kValuesClass, kQuorClassPersist, "BitsRecord",
        []() -> CQuorPersist* { return new BitsRecord(); }, nullptr, kQuorNullTag);
    auto   db = env.create("bits.db");
    QuorID id = 0;
    {
        tPersistentRef<BitsRecord> record(new BitsRecord());
        record->m_small.Set(0);
        record->m_small.Set(31);
        record->m_large.Set(200);
        record->m_large.Set(255);
        record->m_text = "bits and text";
        db->addObject(record.m_pObject);
        // The ID is kept because the reference ends with this block, and the later lookups have
        // only class and ID to go by.
        id = record->getID();
    }
    PersistEnv::reopen(*db);
    {
        tPersistentRef<BitsRecord> back(static_cast<BitsRecord*>(QuorFindObject(kValuesClass, id, db.get())));
        ASSERT_NE(back.m_pObject, nullptr);
        // Bits 0 and 31 give 0x00000001 + 0x80000000, so both ends of the 32-bit set are checked.
        EXPECT_EQ(back->m_small.GetDWORD(), 0x80000001u);
        EXPECT_TRUE(back->m_large.IsSet(200) && back->m_large.IsSet(255) && back->m_large.IsClear(0));
        EXPECT_TRUE(back->m_text == "bits and text");
        back->m_text = "";
        back->m_small.Set(5);
        // The members are changed directly, which does not go through the record, so it has to be
        // marked as changed by hand.
        back->setDirty(CQuorPersist::kChanged);
    }
    PersistEnv::reopen(*db);
    tPersistentRef<BitsRecord> again(static_cast<BitsRecord*>(QuorFindObject(kValuesClass, id, db.get())));
    ASSERT_NE(again.m_pObject, nullptr);
    // Bit 5 adds 0x20 to the earlier 0x80000001. The older bits must survive the update.
    EXPECT_EQ(again->m_small.GetDWORD(), 0x80000021u);
    EXPECT_TRUE(again->m_text == "");
}

}  // namespace

}  // namespace stored_values_test
