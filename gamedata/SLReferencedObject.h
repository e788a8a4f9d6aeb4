#pragma once

#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLGameDataReport.h"

// FindSLObject for an ID that stored data holds, with one reference for the
// caller: when the ID is not 0 and the container's database for the class is
// open, an ID that names nothing of that class dangles and is reported. Null
// when nothing is found.
template <class T>
T* qfFindReferenced(LONG classID, QuorID id, SLGameDataCLASS* pGameData, const CHAR* pszField)
{
    T* const pFound = FindSLObject<T>(classID, id, pGameData);
    if (pFound != nullptr || id == 0)
        return pFound;
    SLGameDataCLASS* const pContainer = pGameData ? pGameData : SLGameDataCLASS::GetCurrent();
    if (pContainer != nullptr && pContainer->GetDatabaseForClass(classID)->isOpen())
        qfReportBadGameData(pszField, id, "the ID of a stored object of its class");
    return pFound;
}
