#pragma once

#include "lib/core/Memory.h"
#include "lib/core/RootCLASS.h"

// Pins a memory block for its lifetime and hands out the block's address. A
// media-layer handle is locked unless it already was, and unlocked at the end
// only when this guard locked it. A null handle gives a null pointer. A local
// of the code that reads or writes the block.
class HandleLockCLASS : public RootCLASS {
public:
    // The tag that selects the standard-block form.
    struct GlobalMemoryTag {};
    static constexpr GlobalMemoryTag Global{};

    // bHigh chooses the second lock entry (the block kept high in memory).
    HandleLockCLASS(MemHandle hData, Boolean bHigh);
    // A standard block, fixed in place: its address is the block itself.
    HandleLockCLASS(void* pGlobalBlock, GlobalMemoryTag);

    Boolean Test() override { return TRUE; }
    virtual ~HandleLockCLASS();

    HandleLockCLASS(const HandleLockCLASS&) = delete;
    HandleLockCLASS& operator=(const HandleLockCLASS&) = delete;

    void* GetPtr() const { return m_pData; }
    void* GetHandle() const { return m_hData; }

private:
    void*   m_hData = nullptr;      // the block's handle, not owned
    Boolean m_bGlobal = FALSE;      // TRUE for a standard block
    void*   m_pData = nullptr;      // the block's address while the lock lasts
    Boolean m_bLockedHere = FALSE;  // this guard locked it and unlocks it
};
