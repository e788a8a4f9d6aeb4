#pragma once

#include "lib/objectdb/CQuorTask.h"

class CQuorDatabase;

// A release of a block that could not be done at once; runs from the
// application's task list.
class CQuorDeferredFree final : public CQuorTask {
public:
    CQuorDeferredFree(CQuorDatabase* database, ULONG position, LONG length);
    LONG        getKind() override { return -5; }
    Boolean     run(LONG message) override;
    const void* getOwner() const override { return m_pDatabase; }

    LONG           m_length;
    ULONG          m_position;
    CQuorDatabase* m_pDatabase;
};
