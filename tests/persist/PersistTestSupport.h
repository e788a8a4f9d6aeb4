#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "lib/persist/DatabaseCLASS.h"
#include "lib/persist/PersistentListCLASS.h"
#include "lib/persist/StashTestCLASS.h"
#include "lib/persist/tPersistentFundamental.h"
#include "lib/objectdb/CQuorBufferStream.h"
#include "lib/objectdb/CQuorClass.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/QuorMemory.h"
#include "tests/support/TestSupport.h"

namespace ptest {

// Every persistence test: a virtual clock, a temporary folder, the
// registered classes and a clean stream pool; the host is restored after.
class PersistEnv {
public:
    PersistEnv()
    {
        host.Clock().SetLocalTime(host::LocalTime{}, 0x5F5E1000);
        QuorRegisterBaseClasses();
        RegisterLibraryPersistentClasses();
        StashTestCLASS::Register();
        tPersistentFundamental<LONG>::Register("PersistentLong");
        tPersistentFundamental<DOUBLE>::Register("PersistentDouble");
        CQuorBufferStream::resetPool();
        gQuorMemBudget = kQuorDefaultBudget;
        gQuorDatabase = nullptr;
    }
    ~PersistEnv()
    {
        CQuorBufferStream::resetPool();
        gQuorDatabase = nullptr;
    }

    std::string path(const std::string& name) const { return (dir.Path() / name).string(); }
    std::string bytes(const std::string& name) const { return testsupport::ReadFileBytes(dir.Path() / name); }
    // Writes the bytes as the file, replacing what it held.
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }

    // A new, open, empty database at the path.
    std::unique_ptr<DatabaseCLASS> create(const std::string& name)
    {
        auto db = std::make_unique<DatabaseCLASS>(path(name));
        EXPECT_TRUE(db->Open(path(name)));
        return db;
    }
    // Commits, closes and opens the database again on its file.
    static void reopen(CQuorDatabase& db)
    {
        ASSERT_TRUE(db.commit());
        ASSERT_EQ(db.close(FALSE), noErr);
        ASSERT_EQ(db.open(kQuorAccessBoth, FALSE), noErr);
    }

    testsupport::ScopedHost host;
    testsupport::TempDir    dir;
};

// The file position of the root of the class's ID index (its first index
// descriptor) in the open database; 0 when the class has none.
inline ULONG idIndexRoot(CQuorDatabase& db, LONG classID)
{
    CQuorCurrentScope current(&db);
    LONG              e = 0;
    const CQuorPtr    node = QuorFindClassEntry(classID, e, FALSE);
    return node.isNull() ? 0 : static_cast<CQuorClass*>(node.get())->entry(e).desc[0].rootPosition;
}

}  // namespace ptest
