/*
 * Gives object-database tests a sample stored class, an environment that prepares the global
 * database state, and a helper that turns a raised CQuorError into its code. A test makes a DbEnv
 * first, gets a database from create, stores TestRecords in it and reads them back through reopen.
 * The databases live in the DbEnv's temporary folder and use its stream pool, so they should be
 * destroyed before it.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/FileSystem.h"
#include "host/Host.h"
#include "lib/objectdb/CQuorBlobData.h"
#include "lib/objectdb/CQuorBufferStream.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/objectdb/QuorAppBaseCLASS.h"
#include "lib/objectdb/QuorMemory.h"
#include "tests/support/TestSupport.h"

namespace dbtest {

constexpr LONG kTestRecordClass = 60;

// A small stored class for the tests: a long value and a blob after the
// base part.
class TestRecord final : public CQuorPersist {
public:
    TestRecord() : m_blob(this) {}
    using CQuorPersist::setValue;

    LONG  getClassID() const override { return kTestRecordClass; }
    ULONG getFileLength(const CQuorFileFormat& format) const override
    {
        // Has to match what writeObject writes: the base part, 4 bytes for the long, and the
        // blob's part, whose length depends on the format's id size.
        return CQuorPersist::getFileLength(format) + 4 + CQuorBlobData::storedLength(format.fIDSize);
    }
    void readObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::readObject(stream, tag);
        // Order and tags mirror writeObject; a change to one needs the same change in the other.
        m_value = stream.readLong(101);
        m_blob.readObject(stream, 102);
    }
    void writeObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::writeObject(stream, tag);
        stream.writeLong(m_value, 101);
        m_blob.writeObject(stream, 102);
    }
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override
    {
        // The blob commits in a statement of its own. On the right of the || it would be skipped
        // whenever the base part answers true.
        const Boolean blob = m_blob.commit(stream, force, relocate);
        return CQuorPersist::commit(stream, force, relocate, deep) || blob;
    }
    void allocateFileSpace() override
    {
        CQuorPersist::allocateFileSpace();
        m_blob.allocate();
    }
    void freeFileSpace() override
    {
        // The data is fetched first, while the file space that holds it still belongs to the blob.
        m_blob.getData();
        m_blob.freeSpace();
        CQuorPersist::freeFileSpace();
    }
    void setValue(LONG value)
    {
        m_value = value;
        // Writing m_value directly skips this mark, so a test that wants the change committed goes
        // through setValue.
        setDirty(kChanged);
    }

    LONG          m_value = 0;
    CQuorBlobData m_blob;
};

inline CQuorPersist* makeTestRecord()
{
    return new TestRecord();
}

// Everything a database test needs: a virtual clock, a temporary folder,
// the registered classes and a clean stream pool. Restores the host after.
class DbEnv {
public:
    DbEnv()
    {
        host.Clock().SetLocalTime(host::LocalTime{}, 0x5F5E1000);
        QuorRegisterBaseClasses();
        // The pointer is not kept here; the class is made known under the same id that getClassID
        // answers.
        new CQuorClassInfo(kTestRecordClass, 1, "TestRecord", makeTestRecord, nullptr, kQuorNullTag);
        CQuorBufferStream::resetPool();
        gQuorMemBudget = kQuorDefaultBudget;
        gQuorDatabase = nullptr;
    }
    ~DbEnv()
    {
        // This body runs before the members go, so the pool is reset while the folder and the host
        // still exist.
        CQuorBufferStream::resetPool();
        gQuorDatabase = nullptr;
    }

    std::string path(const std::string& name) const { return (dir.Path() / name).string(); }
    std::string bytes(const std::string& name) const { return testsupport::ReadFileBytes(dir.Path() / name); }

    // A new, open, empty database at the path.
    std::unique_ptr<CQuorDatabase> create(const std::string& name)
    {
        auto db = std::make_unique<CQuorDatabase>();
        db->setFilePath(path(name));
        EXPECT_EQ(db->create(), noErr);
        EXPECT_EQ(db->open(kQuorAccessBoth, TRUE), noErr);
        return db;
    }
    std::unique_ptr<CQuorDatabase> reopen(const std::string& name, SHORT* result = nullptr)
    {
        auto db = std::make_unique<CQuorDatabase>();
        db->setFilePath(path(name));
        // With a result pointer, a failed open is the caller's to judge, and the database object
        // is returned all the same; without one, it fails the test.
        const SHORT err = db->open(kQuorAccessBoth, FALSE);
        if (result)
            *result = err;
        else
            EXPECT_EQ(err, noErr);
        return db;
    }

    testsupport::ScopedHost host;
    testsupport::TempDir    dir;
};

inline std::vector<BYTE> toBytes(const std::string& s)
{
    return std::vector<BYTE>(s.begin(), s.end());
}

// Runs f and answers the code of the object-database error it raised (0 when
// it raised none).
inline SHORT raisedCode(const std::function<void()>& f, std::string* text = nullptr)
{
    // Only CQuorError is caught, so other exceptions reach the test. The text stays untouched when
    // nothing is raised.
    try {
        f();
    } catch (const CQuorError& error) {
        if (text)
            *text = error.what();
        return error.code();
    }
    return 0;
}

}  // namespace dbtest
