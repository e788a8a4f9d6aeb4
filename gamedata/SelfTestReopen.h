#pragma once

#include "gamedata/SLGameDataCLASS.h"
#include "lib/core/AssertFailed.h"

// Closes the game data's files and opens them again for reading and
// writing, so that a self-test reads back what it stored. A failed open is
// reported and answers FALSE.
inline Boolean qfReopenForSelfTest(SLGameDataCLASS& gd)
{
    gd.CloseFiles();
    const Boolean fOpen = gd.Open(SLGameDataCLASS::DBMode_ReadWrite);
    SL_ASSERT(fOpen);
    return fOpen;
}
