/*
 * Checks how a string keeps its text as a field of a database record, using a database held in
 * maps. The fixture registers a factory, so strings given the Db() handle get FakeBlob holders
 * over that test's FakeDatabase. Text goes out through PrepareField and then WriteField, which
 * leave a (position, size) pair under the tag and the bytes under that position; ReadField follows
 * the pair back. The holder and memory counters show whether strings give back what they took.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lib/core/BlobDataLinkCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/StrNullCLASS.h"

namespace {

using Bytes = std::vector<BYTE>;

// A database in memory: record parts by field tag, byte blocks by position,
// and the total of blob bytes held in memory.
struct FakeDatabase {
    std::map<ULONG, std::pair<ULONG, ULONG>> records;  // tag -> (position, size)
    std::map<ULONG, Bytes>                   blocks;   // position -> bytes
    // New positions start at 256 and step by 64, so they run 256, 320, 384. None is handed out
    // twice, and 0 stays free to mean that a blob has no place yet.
    ULONG                                    ulNextPosition = 256;
    long                                     lMemoryTotal = 0;
    int                                      iHolders = 0;
};

// A blob holder over the fake database, keeping the holder's rules.
class FakeBlob final : public BlobDataLinkCLASS {
public:
    explicit FakeBlob(FakeDatabase* pDb) : m_pDb(pDb) { ++m_pDb->iHolders; }
    ~FakeBlob() override
    {
        m_pDb->lMemoryTotal -= static_cast<long>(m_bytes.size());
        --m_pDb->iHolders;
    }

    const BYTE* getData() override
    {
        // Bytes are loaded on first request only. The resize makes their length agree with the
        // record: a shorter block is padded with zeros, a longer one cut.
        if (!m_fLoaded && m_ulPosition != 0 && m_ulSize != 0) {
            m_bytes = m_pDb->blocks[m_ulPosition];
            m_bytes.resize(m_ulSize);
            m_pDb->lMemoryTotal += static_cast<long>(m_bytes.size());
            m_fLoaded = true;
        }
        return m_bytes.empty() ? nullptr : m_bytes.data();
    }
    ULONG getSize() override { return m_ulSize; }
    void  setDataCopy(const BYTE* pBytes, ULONG ulSize) override
    {
        m_pDb->lMemoryTotal -= static_cast<long>(m_bytes.size());
        m_bytes.assign(pBytes, pBytes + (pBytes != nullptr ? ulSize : 0));
        m_pDb->lMemoryTotal += static_cast<long>(m_bytes.size());
        // A new size gives up the old block, so a place must be allocated before the next write:
        // "Hello" to "Goodbye" goes from 6 to 8 bytes and resets the position to 0. Text of equal
        // size keeps its place.
        if (m_ulPosition != 0 && m_ulSize != ulSize) {
            m_pDb->blocks.erase(m_ulPosition);
            m_ulPosition = 0;
        }
        m_ulSize = static_cast<ULONG>(m_bytes.size());
        m_fLoaded = true;
        m_fDirty = true;
        ++m_iSets;
    }
    void readObject(CQuorStream*, ULONG ulTag) override
    {
        // An unknown tag reads as (0, 0), because the map adds a zeroed entry for it.
        std::tie(m_ulPosition, m_ulSize) = m_pDb->records[ulTag];
        m_pDb->lMemoryTotal -= static_cast<long>(m_bytes.size());
        m_bytes.clear();
        m_fLoaded = false;
    }
    void writeObject(CQuorStream*, ULONG ulTag) override
    {
        m_pDb->records[ulTag] = {m_ulPosition, m_ulSize};
        // The record is written every time, the bytes only if they changed and have a place.
        // Without the position test, a blob that was never allocated would leave a block under 0.
        if (m_fDirty && getData() != nullptr && m_ulPosition != 0)
            m_pDb->blocks[m_ulPosition] = m_bytes;
        m_fDirty = false;
    }
    Boolean relocate(Boolean fLoad, Boolean fMove) override
    {
        if (m_ulPosition == 0 || (!m_fDirty && !fLoad))
            return FALSE;
        // Loading has to come before the move, which erases the old block. The dirty mark then
        // makes the next writeObject store the bytes at the new position.
        if (fLoad) {
            getData();
            m_fDirty = true;
        }
        if (fMove) {
            m_pDb->blocks.erase(m_ulPosition);
            m_ulPosition = m_pDb->ulNextPosition;
            m_pDb->ulNextPosition += 64;
            m_fDirty = true;
            return TRUE;
        }
        return FALSE;
    }
    void allocate() override
    {
        if (m_ulSize == 0)
            return;
        if (m_ulPosition == 0) {
            m_ulPosition = m_pDb->ulNextPosition;
            m_pDb->ulNextPosition += 64;
        }
        m_fDirty = true;
    }
    void freeSpace() override
    {
        if (m_ulPosition == 0)
            return;
        m_pDb->blocks.erase(m_ulPosition);
        m_ulPosition = 0;
    }

    int m_iSets = 0;

private:
    FakeDatabase* m_pDb;
    Bytes         m_bytes;
    ULONG         m_ulPosition = 0;
    ULONG         m_ulSize = 0;
    bool          m_fLoaded = false;
    bool          m_fDirty = false;
};

class StrField : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registration is static and outlasts the fixture, so TearDown has to clear it. The
        // factory casts the handle from Db() back to FakeDatabase; it must never be used as a real
        // CQuorDatabase.
        BlobDataLinkCLASS::Register(
            [](CQuorDatabase* pDatabase) -> std::unique_ptr<BlobDataLinkCLASS> {
                return std::make_unique<FakeBlob>(reinterpret_cast<FakeDatabase*>(pDatabase));
            },
            [](CQuorStream*) -> ULONG { return 4; });
    }
    void TearDown() override { BlobDataLinkCLASS::Register(nullptr, nullptr); }

    CQuorDatabase* Db() { return reinterpret_cast<CQuorDatabase*>(&m_db); }

    FakeDatabase m_db;
};

constexpr ULONG ulTAG = 0x4E616D65;  // "Name"

TEST_F(StrField, TextSurvivesAStoreAndReload)
{
    {
        StrCLASS str("Hello");
        str.PrepareField(Db());
        str.WriteField(nullptr, ulTAG);
        EXPECT_EQ(m_db.lMemoryTotal, 6);
    }
    EXPECT_EQ(m_db.lMemoryTotal, 0);
    EXPECT_EQ(m_db.iHolders, 0);
    const auto& block = m_db.blocks.at(m_db.records.at(ulTAG).first);
    EXPECT_EQ(block, (Bytes{'H', 'e', 'l', 'l', 'o', 0}));

    StrCLASS strBack;
    strBack.ReadField(nullptr, ulTAG, Db());
    EXPECT_EQ(std::string(strBack), "Hello");

    // A changed text is handed over again; an unchanged one is not.
    strBack = "Goodbye";
    strBack.PrepareField(Db());
    strBack.WriteField(nullptr, ulTAG);
    StrCLASS strAgain;
    strAgain.ReadField(nullptr, ulTAG, Db());
    EXPECT_EQ(std::string(strAgain), "Goodbye");
    strAgain.PrepareField(Db());
    strAgain.WriteField(nullptr, ulTAG);
    strAgain.MakeNull();
    EXPECT_EQ(m_db.iHolders, 1);  // strBack's; strAgain dropped its own
}

TEST_F(StrField, ABlobWithoutTerminatorReadsOnlyItsBytes)
{
    // Without a terminator the reader has to stop at the size in the record. In the second part a
    // zero inside the block ends the text earlier, after "x".
    m_db.records[ulTAG] = {512, 3};
    m_db.blocks[512] = Bytes{'a', 'b', 'c'};
    StrCLASS str;
    str.ReadField(nullptr, ulTAG, Db());
    EXPECT_EQ(std::string(str), "abc");

    m_db.records[ulTAG] = {512, 5};
    m_db.blocks[512] = Bytes{'x', 0, 'y', 'z', 0};
    str.ReadField(nullptr, ulTAG, Db());
    EXPECT_EQ(std::string(str), "x");
}

TEST_F(StrField, NoBytesReadAsNullOrEmpty)
{
    m_db.records[ulTAG] = {0, 0};
    // Both strings start as "old", so a read that did nothing would show.
    StrCLASS str("old");
    str.ReadField(nullptr, ulTAG, Db());
    EXPECT_TRUE(str.IsNull());
    StrNullCLASS strNever("old");
    strNever.ReadField(nullptr, ulTAG, Db());
    EXPECT_FALSE(strNever.IsNull());
    EXPECT_TRUE(strNever.IsEmpty());
}

TEST_F(StrField, WithoutAHolderNothingHappens)
{
    StrCLASS str("text");
    str.WriteField(nullptr, ulTAG);
    EXPECT_TRUE(m_db.records.empty());
    EXPECT_FALSE(str.RelocateField(0, TRUE, TRUE));
    str.FreeField();
    str.ReadField(nullptr, ulTAG, nullptr);
    str.PrepareField(nullptr);
    EXPECT_EQ(std::string(str), "text");
    EXPECT_EQ(m_db.iHolders, 0);
}

TEST_F(StrField, EmptyTextStoresNoBytesAndRelocationMovesTheBlock)
{
    StrCLASS strEmpty("");
    strEmpty.PrepareField(Db());
    strEmpty.WriteField(nullptr, ulTAG);
    EXPECT_EQ(m_db.records.at(ulTAG), (std::pair<ULONG, ULONG>{0, 0}));
    EXPECT_FALSE(strEmpty.RelocateField(0, TRUE, TRUE));

    StrCLASS str("move me");
    str.PrepareField(Db());
    str.WriteField(nullptr, 1);
    // The record keeps the old position until WriteField runs again, so each change is followed by
    // a write. Freeing then shows up as position 0.
    const ULONG ulOld = m_db.records.at(1).first;
    EXPECT_TRUE(str.RelocateField(0, TRUE, TRUE));
    str.WriteField(nullptr, 1);
    EXPECT_NE(m_db.records.at(1).first, ulOld);
    str.FreeField();
    str.WriteField(nullptr, 1);
    EXPECT_EQ(m_db.records.at(1).first, 0u);
}

TEST_F(StrField, FieldFileLengthDoesNotDependOnTheText)
{
    // The registered length callback returns 4 and the field takes 8, whatever the text. The
    // result stays 8 once the callback is cleared.
    EXPECT_EQ(StrCLASS().GetFieldFileLength(nullptr), 8u);
    EXPECT_EQ(StrCLASS("a much longer text").GetFieldFileLength(nullptr), 8u);
    BlobDataLinkCLASS::Register(nullptr, nullptr);
    EXPECT_EQ(StrCLASS("x").GetFieldFileLength(nullptr), 8u);
}

}  // namespace
