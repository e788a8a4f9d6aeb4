/*
 * Takes the lock on a block in the constructor and gives it back in the destructor, so with nested
 * guards on one handle only the outermost unlocks.
 */
#include "lib/core/HandleLockCLASS.h"

HandleLockCLASS::HandleLockCLASS(MemHandle hData, Boolean bHigh) : m_hData(hData)
{
    if (hData == nullptr)
        return;
    if ((qfHandleState(hData) & byHANDLE_LOCKED) == 0) {
        if (bHigh)
            qfHandleLockHigh(hData);
        else
            qfHandleLock(hData);
        m_bLockedHere = TRUE;
    }
    // Read only after the lock, since an unlocked block may move and leave the address stale.
    m_pData = *hData;
}

HandleLockCLASS::HandleLockCLASS(void* pGlobalBlock, GlobalMemoryTag)
    : m_hData(pGlobalBlock), m_bGlobal(TRUE), m_pData(pGlobalBlock), m_bLockedHere(TRUE)
{
}

HandleLockCLASS::~HandleLockCLASS()
{
    // Standard blocks never move, so there is nothing to unlock for them.
    if (!m_bGlobal && m_bLockedHere && m_hData != nullptr)
        qfHandleUnlock(static_cast<MemHandle>(m_hData));
}
