#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/objectdb/CQuorDatabase.h"

// Makes one database the current database (gQuorDatabase) for the guard's
// lifetime and puts the previous one back when it ends. Always a local of
// the function that needs the scope; a null database is accepted.
class DbScopeCLASS : public RootCLASS {
public:
    explicit DbScopeCLASS(CQuorDatabase* database) : m_pdbSaved(gQuorDatabase) { gQuorDatabase = database; }
    virtual ~DbScopeCLASS() { gQuorDatabase = m_pdbSaved; }
    DbScopeCLASS(const DbScopeCLASS&) = delete;
    DbScopeCLASS& operator=(const DbScopeCLASS&) = delete;

    Boolean Test() override { return TRUE; }

private:
    CQuorDatabase* m_pdbSaved;
};
