/*
 * Wraps the database iterator so that a CQuorError raised while attaching, stepping or reading
 * becomes an empty scan, null or FALSE. Callers can loop with First, IsLoaded and Next without a
 * handler for these steps.
 */
#include "gamedata/SLObjectLoaderCLASS.h"

#include "gamedata/SLGameDataCLASS.h"
#include "lib/objectdb/CQuorError.h"

SLObjectLoaderCLASS::SLObjectLoaderCLASS(LONG classID, SLGameDataCLASS* pGameData, LONG lKey)
{
    if (pGameData == nullptr)
        pGameData = SLGameDataCLASS::GetCurrent();
    // With no container at all, Attach is not called and the scan stays empty.
    if (pGameData != nullptr)
        Attach(classID, pGameData->GetDatabaseForClass(classID), lKey);
}

void SLObjectLoaderCLASS::Attach(LONG classID, CQuorDatabase* pDatabase, LONG /*lKey*/)
{
    if (pDatabase == nullptr || !pDatabase->isOpen())
        return;
    try {
        Init(classID, pDatabase, FALSE);
    } catch (const CQuorError&) {
        // A damaged class directory: the scan stays empty.
    }
}

void SLObjectLoaderCLASS::First()
{
    try {
        GoFirst();
    } catch (const CQuorError&) {
    }
}

CQuorPersist* SLObjectLoaderCLASS::Next()
{
    try {
        GoNext();
        // GetCurr adds a reference for its caller. It is given back below, so the result is good
        // until the scan moves on.
        CQuorPersist* object = GetCurr();
        if (object == nullptr)
            return nullptr;
        // The index keeps its own reference while the scan stands on it.
        object->release();
        return object;
    } catch (const CQuorError&) {
        return nullptr;
    }
}

Boolean SLObjectLoaderCLASS::IsLoaded()
{
    try {
        return HaveCurr();
    } catch (const CQuorError&) {
        return FALSE;
    }
}

CQuorPersist* SLObjectLoaderCLASS::GetObject()
{
    try {
        return GetCurr();
    } catch (const CQuorError&) {
        return nullptr;
    }
}
