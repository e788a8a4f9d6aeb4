/*
 * Lets the core value classes test their stored form without depending on the object database
 * themselves. QuorRegisterCoreLinks hands two functions to StashRoundTripCLASS: haveDatabase tells
 * whether a test can run, and roundTrip carries values through a StashTestCLASS record in the
 * current database. Between steps saveAndReopen closes the file, so that values are read back from
 * a reopened database.
 */
#include "lib/persist/QuorCoreLinks.h"

#include "lib/core/DateCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/StashRoundTripCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/persist/DatabaseCLASS.h"
#include "lib/persist/StashTestCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/objectdb/CQuorFileFormat.h"

namespace {

Boolean haveDatabase()
{
    // Looked up at each call, so the links can be registered before a database is current or open.
    return gQuorDatabase != nullptr && gQuorDatabase->isOpen();
}

// Puts a value into the test record's field of its kind.
void storeIn(StashTestCLASS& record, const RootCLASS& value)
{
    // The value's runtime type picks the field; a value of none of these four types leaves the
    // record as it is. loadFrom must cover the same types, or a stored value would never come
    // back.
    if (auto* rect = dynamic_cast<const RectCLASS*>(&value))
        record.m_rect = *rect;
    else if (auto* point = dynamic_cast<const PointCLASS*>(&value))
        record.m_point = *point;
    else if (auto* date = dynamic_cast<const DateCLASS*>(&value))
        record.m_date = *date;
    else if (auto* str = dynamic_cast<const StrCLASS*>(&value))
        record.m_str = *str;
}

void loadFrom(StashTestCLASS& record, RootCLASS& value)
{
    if (auto* rect = dynamic_cast<RectCLASS*>(&value))
        *rect = record.m_rect;
    else if (auto* point = dynamic_cast<PointCLASS*>(&value))
        *point = record.m_point;
    else if (auto* date = dynamic_cast<DateCLASS*>(&value))
        *date = record.m_date;
    else if (auto* str = dynamic_cast<StrCLASS*>(&value))
        *str = record.m_str;
}

Boolean saveAndReopen(CQuorDatabase& db)
{
    if (!db.commit())
        return FALSE;
    // Each step runs only if the one before succeeded, so a failed close is not followed by an
    // open.
    return db.close(FALSE) == noErr && db.open(kQuorAccessBoth, FALSE) == noErr;
}

// Stores first in a new test record, saves and reopens, reads it back; then
// stores second, saves, reopens, reads it back; removes the record and saves.
Boolean roundTrip(const RootCLASS& first, const RootCLASS& second, RootCLASS& firstBack, RootCLASS& secondBack,
                  Boolean& fGone)
{
    CQuorDatabase* db = gQuorDatabase;
    // Set first, so every early FALSE return also reports the record as not gone.
    fGone = FALSE;
    if (db == nullptr)
        return FALSE;
    try {
        QuorID id = 0;
        {
            // The inner block ends this reference before the database is closed; only the ID is
            // carried across the reopening.
            tPersistentRef<StashTestCLASS> record(new StashTestCLASS());
            storeIn(*record.m_pObject, first);
            db->addObject(record.m_pObject);
            id = record.m_pObject->getID();
        }
        if (!saveAndReopen(*db))
            return FALSE;
        {
            tPersistentRef<StashTestCLASS> record(static_cast<StashTestCLASS*>(QuorFindObject(kStashTestClass, id, db)));
            if (record.m_pObject == nullptr)
                return FALSE;
            loadFrom(*record.m_pObject, firstBack);
            storeIn(*record.m_pObject, second);
            // storeIn assigns the fields directly, which does not mark the record, so it is marked
            // changed here for the next save to write the second value.
            record.m_pObject->setDirty(CQuorPersist::kChanged);
        }
        if (!saveAndReopen(*db))
            return FALSE;
        {
            tPersistentRef<StashTestCLASS> record(static_cast<StashTestCLASS*>(QuorFindObject(kStashTestClass, id, db)));
            if (record.m_pObject == nullptr)
                return FALSE;
            loadFrom(*record.m_pObject, secondBack);
            db->removeObject(record.m_pObject);
        }
        if (!saveAndReopen(*db))
            return FALSE;
        tPersistentRef<CQuorPersist> gone(QuorFindObject(kStashTestClass, id, db));
        // Finding nothing after the reopening counts as removed. The function still answers TRUE
        // if the record is found, so the caller has to check fGone as well.
        fGone = gone.m_pObject == nullptr;
        return TRUE;
    } catch (const CQuorError&) {
        return FALSE;
    }
}

}  // namespace

void QuorRegisterCoreLinks()
{
    StashRoundTripCLASS::Register(haveDatabase, roundTrip);
}
