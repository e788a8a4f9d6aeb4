#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorFileStream.h"
#include "lib/objectdb/CQuorPersist.h"
#include "tests/support/GameWorldBuilder.h"

namespace gdtest {

// Stored records of single objects, written and read through a record
// stream on a file of their own, in a chosen game-data format.
class RecordFile {
public:
    RecordFile(GameWorld& world, ULONG format) : m_world(world), m_format(format, 0x501) {}

    // Bytes of the base part in this format.
    ULONG                  BaseLength() const { return CQuorPersist().getFileLength(m_format); }
    const CQuorFileFormat& Format() const { return m_format; }

    // The object's whole record (written at the object's file mark, 0 for
    // an object that is in no database).
    std::vector<BYTE> Write(CQuorPersist& object)
    {
        {
            CQuorFileStream stream(0);
            stream.setFilePath(Path());
            stream.create();
            stream.open(kQuorAccessBoth);
            stream.setLength(object.getMark() + object.getFileLength(m_format), TRUE);
            stream.setWriteFormat(&m_format);
            object.writeObject(stream, 0);
            stream.flush(TRUE);
            stream.close();
        }
        const std::string bytes = m_world.env.bytes("record.bin");
        const std::size_t start = std::min<std::size_t>(object.getMark(), bytes.size());
        const std::size_t end = std::min<std::size_t>(start + object.getFileLength(m_format), bytes.size());
        return {bytes.begin() + std::ptrdiff_t(start), bytes.begin() + std::ptrdiff_t(end)};
    }
    // The record's fields after the base part.
    std::vector<BYTE> Fields(CQuorPersist& object)
    {
        std::vector<BYTE> record = Write(object);
        EXPECT_EQ(record.size(), object.getFileLength(m_format));
        EXPECT_GE(record.size(), BaseLength());
        return {record.begin() + BaseLength(), record.end()};
    }
    // Reads a base part of zeros followed by the fields into the object. The
    // record is put after a copy of the world's static file, so that the
    // text blocks its strings name are found where the file has them.
    void Read(CQuorPersist& object, const std::vector<BYTE>& fields)
    {
        std::string bytes = testsupport::ReadFileBytes(m_world.StaticPath());
        const auto  mark = ULONG(bytes.size());
        bytes.append(BaseLength(), '\0');
        bytes.append(fields.begin(), fields.end());
        m_world.env.dir.Write("record.bin", bytes);
        CQuorFileStream stream(0);
        stream.setFilePath(Path());
        stream.open(kQuorAccessBoth);
        stream.setLength(ULONG(bytes.size()), FALSE);
        stream.setReadFormat(&m_format);
        const ULONG saved = object.getMark();
        object.setMark(mark);
        try {
            object.readObject(stream, 0);
        } catch (...) {
            object.setMark(saved);
            throw;
        }
        object.setMark(saved);
        stream.close();
    }

private:
    std::string Path() const { return m_world.env.path("record.bin"); }

    GameWorld&      m_world;
    CQuorFileFormat m_format;
};

}  // namespace gdtest
