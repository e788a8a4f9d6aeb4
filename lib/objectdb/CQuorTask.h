#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/objectdb/QuorTypes.h"

// A cooperative task of the application's task list: run from the idle step
// or by a database that waits for its pending tasks. Owned by the list.
class CQuorTask : public RootCLASS {
public:
    Boolean Test() override { return TRUE; }
    virtual ~CQuorTask() = default;
    virtual LONG    getKind() { return 0; }
    virtual Boolean run(LONG message) = 0;  // TRUE when finished
    // The database the task works on, or null.
    virtual const void* getOwner() const { return nullptr; }

    Boolean fBusy = FALSE;
};
