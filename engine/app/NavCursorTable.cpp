#include "engine/app/NavCursorTable.h"

#include "engine/app/EngineViewPointCLASS.h"

void LoadNavCursorTable()
{
}

QuorID GetNavCursorId(ULONG ulIndex)
{
    return qfGetNavCursorId(ulIndex);
}
