/*
 * Checks that opening a database of an older format rewrites it in the current one, and that later
 * opens leave the files alone. A small record that stores its second field only from format 6 on,
 * and gets -1 for it when lifted across that border, shows in its values whether the conversion
 * ran. The test writes one record per starting format, reopens the world to trigger the rewrite,
 * then compares file bytes around one more open.
 */
#include <gtest/gtest.h>

#include "gamedata/SLGameFormat.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorStream.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using gdtest::GameWorld;

// A record whose second field came with format 6, registered for these
// tests only (class 98 routes to the static database).
//
// Record after the base part:
//   101 first value (4)
//   102 second value (4), from format 6
constexpr LONG    kGatedClass = 98;
class GatedRecord final : public CQuorPersist {
public:
    static GatedRecord* Create() { return new GatedRecord(); }

    LONG  getClassID() const override { return kGatedClass; }
    ULONG getFileLength(const CQuorFileFormat& format) const override
    {
        // Counts the same bytes that writeObject emits for the same format: 4 beyond the base part
        // below format 6, 8 from format 6 on.
        return CQuorPersist::getFileLength(format) + 4 + (SLFormatNumber(&format) >= 6 ? 4 : 0);
    }
    void readObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::readObject(stream, tag);
        first = stream.readLong(101);
        if (SLReadFormat(stream) >= 6)
            second = stream.readLong(102);
    }
    void writeObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::writeObject(stream, tag);
        stream.writeLong(first, 101);
        if (SLWriteFormat(stream) >= 6)
            stream.writeLong(second, 102);
    }
    // A record of an older format gets the later field's default.
    ULONG reformat(const CQuorFileFormat& oldFormat, const CQuorFileFormat& newFormat) override
    {
        // Acts only when the border is crossed: 5 to 8 sets -1, while 7 to 8 keeps the stored
        // value.
        if (SLFormatNumber(&oldFormat) < 6 && SLFormatNumber(&newFormat) >= 6) {
            second = -1;
            setDirty(kChanged);
        }
        return CQuorPersist::reformat(oldFormat, newFormat);
    }

    LONG first = 0;
    LONG second = 0;
};

ULONG FileKind(const std::string& bytes)
{
    // Joins the first four bytes, highest first, so 0, 0, 0, 8 gives 8; the BYTE casts stop
    // negative chars from spreading their sign bits.
    return bytes.size() < 4 ? 0 : ULONG(BYTE(bytes[0])) << 24 | ULONG(BYTE(bytes[1])) << 16 | ULONG(BYTE(bytes[2])) << 8 | BYTE(bytes[3]);
}

TEST(GameDataFormat, AnOlderStaticFileIsRewrittenOnceInTheCurrentFormat)
{
    for (ULONG format : {0u, 2u, 5u, 7u}) {
        SCOPED_TRACE(format);
        GameWorld world("World", format);
        new CQuorClassInfo(kGatedClass, kQuorClassPersist, "Gated", SLFactory<GatedRecord>, nullptr, kQuorNullTag);
        tPersistentRef<GatedRecord> record(GatedRecord::Create());
        record->first = 7;
        record->second = 9;  // not stored before format 6
        const QuorID id = world.Add(record);
        record.Release();
        world.Close();
        EXPECT_EQ(FileKind(world.env.bytes("World.hdb")), format);

        world.Reopen();
        EXPECT_EQ(FileKind(world.env.bytes("World.hdb")), 8u);
        EXPECT_EQ(FileKind(world.env.bytes("World.gam")), 8u);
        record = world.Find<GatedRecord>(kGatedClass, id);
        ASSERT_NE(record.m_pObject, nullptr);
        EXPECT_EQ(record->first, 7);
        // Formats 2 and 5 did not store the 9 and come back as -1; 7 stored it, and 0 is expected
        // to keep it too.
        EXPECT_EQ(record->second, format == 0 || format >= 6 ? 9 : -1);
        record.Release();

        // The next open finds nothing to do.
        world.Reopen();
        const std::string staticBytes = world.env.bytes("World.hdb");
        const std::string dynamicBytes = world.env.bytes("World.gam");
        world.Reopen();
        EXPECT_EQ(world.env.bytes("World.hdb"), staticBytes);
        EXPECT_EQ(world.env.bytes("World.gam"), dynamicBytes);
        record = world.Find<GatedRecord>(kGatedClass, id);
        ASSERT_NE(record.m_pObject, nullptr);
        EXPECT_EQ(record->first, 7);
        EXPECT_EQ(record->second, format == 0 || format >= 6 ? 9 : -1);
    }
}

}  // namespace
