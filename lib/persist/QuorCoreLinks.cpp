#include "lib/persist/QuorCoreLinks.h"

#include <memory>

#include "lib/core/BlobDataLinkCLASS.h"
#include "lib/core/DateCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/StashRoundTripCLASS.h"
#include "lib/persist/DatabaseCLASS.h"
#include "lib/persist/StashTestCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "objectdb/CQuorBlobData.h"
#include "objectdb/CQuorBufferStream.h"
#include "objectdb/CQuorDatabase.h"
#include "objectdb/CQuorError.h"
#include "objectdb/CQuorFileFormat.h"

namespace {

// A string's blob: the object database's byte holder, kept by the string.
// Its database is the one current when the string was first stored.
class QuorBlobDataLink final : public BlobDataLinkCLASS {
public:
    explicit QuorBlobDataLink(CQuorDatabase* database) : m_pDatabase(database), m_data(nullptr) {}

    const BYTE* getData() override
    {
        CQuorCurrentScope current(m_pDatabase);
        return m_data.getData();
    }
    ULONG getSize() override { return m_data.getSize(); }
    void  setDataCopy(const BYTE* pBytes, ULONG ulSize) override
    {
        CQuorCurrentScope current(m_pDatabase);
        m_data.setDataCopy(pBytes, pBytes ? ulSize : 0);
    }
    void readObject(CQuorStream* pStream, ULONG ulTag) override
    {
        if (pStream)
            m_data.readObject(*pStream, ulTag);
    }
    void writeObject(CQuorStream* pStream, ULONG ulTag) override
    {
        if (pStream == nullptr)
            return;
        CQuorCurrentScope current(m_pDatabase);
        // Bytes that changed size lost their block: take a new one before the
        // position is written, never write them at position 0.
        if (m_data.getSize() != 0 && m_data.getPosition() == 0)
            m_data.allocate();
        m_data.writeObject(*pStream, ulTag);
    }
    Boolean relocate(Boolean fLoad, Boolean fMove) override
    {
        CQuorCurrentScope current(m_pDatabase);
        CQuorBufferStream* stream = m_pDatabase ? m_pDatabase->getStream() : nullptr;
        if (stream == nullptr)
            return FALSE;
        return m_data.commit(*stream, fLoad, fMove);
    }
    void allocate() override
    {
        CQuorCurrentScope current(m_pDatabase);
        m_data.allocate();
    }
    void freeSpace() override
    {
        CQuorCurrentScope current(m_pDatabase);
        m_data.freeSpace();
    }

private:
    CQuorDatabase* m_pDatabase;
    CQuorBlobData  m_data;
};

std::unique_ptr<BlobDataLinkCLASS> makeBlobLink(CQuorDatabase* database)
{
    return std::make_unique<QuorBlobDataLink>(database);
}

ULONG idSizeOf(CQuorStream* stream)
{
    if (stream && stream->getWriteFormat())
        return stream->getWriteFormat()->fIDSize;
    return 4;
}

Boolean haveDatabase()
{
    return gQuorDatabase != nullptr && gQuorDatabase->isOpen();
}

// Puts a value into the test record's field of its kind.
void storeIn(StashTestCLASS& record, const StashableCLASS& value)
{
    if (auto* rect = dynamic_cast<const RectCLASS*>(&value))
        record.m_rect = *rect;
    else if (auto* point = dynamic_cast<const PointCLASS*>(&value))
        record.m_point = *point;
    else if (auto* date = dynamic_cast<const DateCLASS*>(&value))
        record.m_date = *date;
}

void loadFrom(StashTestCLASS& record, StashableCLASS& value)
{
    if (auto* rect = dynamic_cast<RectCLASS*>(&value))
        *rect = record.m_rect;
    else if (auto* point = dynamic_cast<PointCLASS*>(&value))
        *point = record.m_point;
    else if (auto* date = dynamic_cast<DateCLASS*>(&value))
        *date = record.m_date;
}

Boolean saveAndReopen(CQuorDatabase& db)
{
    if (!db.commit())
        return FALSE;
    return db.close(FALSE) == noErr && db.open(kQuorAccessBoth, FALSE) == noErr;
}

// Stores first in a new test record, saves and reopens, reads it back; then
// stores second, saves, reopens, reads it back; removes the record and saves.
Boolean roundTrip(const StashableCLASS& first, const StashableCLASS& second, StashableCLASS& firstBack,
                  StashableCLASS& secondBack, Boolean& fGone)
{
    CQuorDatabase* db = gQuorDatabase;
    fGone = FALSE;
    if (db == nullptr)
        return FALSE;
    try {
        QuorID id = 0;
        {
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
        fGone = gone.m_pObject == nullptr;
        return TRUE;
    } catch (const CQuorError&) {
        return FALSE;
    }
}

}  // namespace

void QuorRegisterCoreLinks()
{
    BlobDataLinkCLASS::Register(makeBlobLink, idSizeOf);
    StashRoundTripCLASS::Register(haveDatabase, roundTrip);
}
