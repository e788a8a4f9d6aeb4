// The stash list's own checks, run by every instance's Test.

#include <array>

#include "lib/core/AssertFailed.h"
#include "lib/persist/DatabaseCLASS.h"
#include "lib/persist/StashTestCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/persist/tStashList.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorError.h"

namespace {

using LongValue = tPersistentFundamental<LONG>;
using LongList = tStashList<LongValue>;

// The value at an index, the current element kept; 0 when there is none.
LONG ValueAt(LongList& list, ULONG ulIndex)
{
    const LongValue* pValue = list.GetAtIndex(ulIndex);
    return pValue != nullptr ? pValue->Get() : 0;
}

// Whether the test record's class and the long values' class are
// registered: only where the self-tests run, never in the game.
Boolean HaveTestClasses()
{
    for (const LONG lClassID : {kStashTestClass, LongValue::kClassID}) {
        const CQuorClassInfo* pInfo = CQuorClassInfo::getClassInfo(lClassID);
        if (pInfo == nullptr || pInfo->fClassID != lClassID)
            return FALSE;
    }
    return TRUE;
}

}  // namespace

// Builds the list of a test record in the current database, walks, edits and
// reloads it, and removes the record and its values again. Without an open
// current database or the test classes there is nothing to check.
Boolean qfStashListSelfTest()
{
    CQuorDatabase* db = gQuorDatabase;
    if (db == nullptr || !db->isOpen() || !HaveTestClasses())
        return TRUE;
    try {
        std::array<QuorID, 9> aidValues{};
        QuorID                idRecord = 0;
        {
            tPersistentRef<StashTestCLASS> record(new StashTestCLASS());
            db->addObject(record.m_pObject);
            idRecord = record->getID();
            LongList& list = record->plsTest;

            SL_ASSERT(list.CreateIterator());
            SL_ASSERT(list.IsEmpty() && list.GetCount() == 0);
            SL_ASSERT(!list.HaveCurr() && list.GetCurr() == nullptr && list.GetCurrIndex() == ulITEM_NOT_FOUND);
            SL_ASSERT(list.GetFirstPos() == list.NullPos() && list.GetLastPos() == list.NullPos());
            SL_ASSERT(list.GetNextPos(0) == list.NullPos());
            SL_ASSERT(!list.DeleteAll());
            SL_ASSERT(!list.Add(nullptr));

            // The values 1 to 9; each one added becomes current.
            for (ULONG ul = 0; ul < aidValues.size(); ++ul) {
                tPersistentRef<LongValue> value(new LongValue(LONG(ul + 1)));
                db->addObject(value.m_pObject);
                aidValues[ul] = value->getID();
                SL_ASSERT(list.Add(value.m_pObject));
                SL_ASSERT(list.GetCurrIndex() == ul);
            }
            SL_ASSERT(list.GetCount() == 9);
            list.GoFirst();
            SL_ASSERT(list.GetCurrIndex() == 0);
            list.GoNext();
            SL_ASSERT(list.GetCurrIndex() == 1);
            list.GoPrev();
            SL_ASSERT(list.GetCurrIndex() == 0);
            list.GoLast();
            SL_ASSERT(list.GetCurrIndex() == 8);

            // Fetching by index keeps the current element.
            list.GoTo(3);
            SL_ASSERT(list.GetNextPos(3) == 4 && list.GetPrevPos(3) == 2);
            SL_ASSERT(ValueAt(list, 4) == 5 && list.GetCurrIndex() == 3);

            // Swapping the ends twice gives the order back.
            list.SwapPos(0, 8);
            SL_ASSERT(ValueAt(list, 0) == 9 && ValueAt(list, 8) == 1 && list.GetCurrIndex() == 3);
            list.SwapPos(0, 8);
            SL_ASSERT(ValueAt(list, 0) == 1 && ValueAt(list, 8) == 9);

            // Deleting after the current element keeps it; deleting it leaves
            // no current element.
            list.GoFirst();
            SL_ASSERT(list.DeleteAt(2));
            SL_ASSERT(list.GetCount() == 8 && list.GetCurrIndex() == 0 && ValueAt(list, 2) == 4);
            SL_ASSERT(list.DeleteCurr());
            SL_ASSERT(!list.HaveCurr() && list.GetCurrIndex() == ulITEM_NOT_FOUND);

            // A value no longer in the list is not deleted again.
            tPersistentRef<CQuorPersist> three(QuorFindObject(LongValue::kClassID, aidValues[2], db));
            auto*                        pThree = dynamic_cast<LongValue*>(three.m_pObject);
            SL_ASSERT(pThree != nullptr && !list.Delete(pThree));
            SL_ASSERT(list.GetCount() == 7);
        }

        // Stored, closed and opened again, the list walks in the same order.
        SL_ASSERT(db->commit());
        SL_ASSERT(db->close(FALSE) == noErr);
        SL_ASSERT(db->open(kQuorAccessBoth, FALSE) == noErr);
        {
            tPersistentRef<CQuorPersist> found(QuorFindObject(kStashTestClass, idRecord, db));
            auto*                        pRecord = dynamic_cast<StashTestCLASS*>(found.m_pObject);
            SL_ASSERT(pRecord != nullptr);
            if (pRecord != nullptr) {
                LongList&                            list = pRecord->plsTest;
                static constexpr std::array<LONG, 7> alLeft{2, 4, 5, 6, 7, 8, 9};
                ULONG                                ulCount = 0;
                SL_ASSERT(list.GetCount() == alLeft.size() && list.CreateIterator());
                list.GoFirst();
                for (Boolean bMore = list.HaveCurr(); bMore && ulCount <= alLeft.size(); bMore = list.GoNext()) {
                    const LongValue* pValue = list.GetCurr();
                    SL_ASSERT(ulCount < alLeft.size() && pValue != nullptr && pValue->Get() == alLeft[ulCount]);
                    ++ulCount;
                }
                SL_ASSERT(ulCount == alLeft.size());
                db->removeObject(pRecord);
            }
        }
        for (QuorID id : aidValues) {
            tPersistentRef<CQuorPersist> value(QuorFindObject(LongValue::kClassID, id, db));
            SL_ASSERT(value.m_pObject != nullptr);
            if (value.m_pObject != nullptr)
                db->removeObject(value.m_pObject);
        }
        SL_ASSERT(db->commit());
    } catch (const CQuorError&) {
        return FALSE;
    }
    return TRUE;
}
