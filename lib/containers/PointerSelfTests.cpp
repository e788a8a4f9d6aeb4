// The self-tests of the pointer holders, run by every instance's Test.

#include <cstring>

#include "lib/containers/SelfTests.h"
#include "lib/containers/tAutoPtr.h"
#include "lib/containers/tSmartPtr.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/RefCountCLASS.h"

namespace {

// A shared test object carrying a value and a 10-byte buffer.
class SharedTestObject : public RootCLASS, public RefCountCLASS {
public:
    explicit SharedTestObject(LONG lValue) : m_lValue(lValue)
    {
        // Each byte takes the low byte of the value, so an object made with 1 has 1 in
        // m_abyData[9]; the checks can thus tell whole objects apart.
        std::memset(m_abyData, static_cast<int>(lValue), sizeof m_abyData);
    }
    ~SharedTestObject() override = default;

    Boolean Test() override { return TRUE; }

    LONG m_lValue;
    BYTE m_abyData[10];
};

// An owned test object.
class OwnedTestObject {
public:
    explicit OwnedTestObject(LONG lValue = 0) : m_lValue(lValue) {}
    virtual ~OwnedTestObject() = default;
    LONG m_lValue;
};

}  // namespace

Boolean qfSmartPtrSelfTest()
{
    tSmartPtr<SharedTestObject> sp1(new SharedTestObject(1));
    tSmartPtr<SharedTestObject> sp2(new SharedTestObject(2));
    SL_ASSERT(sp1->m_lValue == 1 && sp1->m_abyData[9] == 1);
    SL_ASSERT(sp2->m_lValue == 2 && sp2->m_abyData[0] == 2);

    // Both holders now share object 2, so its count is 2; object 1 has lost its only holder.
    sp1 = sp2;
    SL_ASSERT(sp1 == sp2);
    SL_ASSERT(sp1->m_lValue == 2 && sp2->GetRefCount() == 2);

    tSmartPtr<SharedTestObject> sp3(new SharedTestObject(3));
    sp1 = sp3;
    SL_ASSERT(sp1 == sp3 && sp3->GetRefCount() == 2);
    sp1 = sp2;
    SL_ASSERT(!(sp1 == sp3) && sp3->m_lValue == 3);

    tSmartPtr<SharedTestObject> sp4(sp3);
    SL_ASSERT(sp4 == sp3 && sp3->GetRefCount() == 2);
    {
        // The inner scope ends spTemp's life, taking the count of object 4 from 2 to 1 and leaving
        // sp4 as its only holder.
        tSmartPtr<SharedTestObject> spTemp(new SharedTestObject(4));
        sp4 = spTemp;
    }
    SL_ASSERT(sp4->m_lValue == 4 && sp4->GetRefCount() == 1);

    // Assigning a holder its own raw pointer must leave the count at 1; letting go of the old
    // object first would destroy the one being assigned.
    sp4 = sp4.GetPtr();
    SL_ASSERT(sp4->m_lValue == 4 && sp4->GetRefCount() == 1);

    sp2.Release();
    SL_ASSERT(sp2.GetPtr() == nullptr && sp1->GetRefCount() == 1);
    return TRUE;
}

Boolean qfAutoPtrSelfTest()
{
    tAutoPtr<int> apInt(new int(5));
    // A second int with the same value 5 shows that equality compares addresses, not values.
    int*          pOther = new int(5);
    SL_ASSERT(!(apInt == pOther));
    delete pOther;

    // The cast to an rvalue selects the move constructor, since copying is deleted.
    tAutoPtr<int> apMoved(static_cast<tAutoPtr<int>&&>(apInt));
    SL_ASSERT(apInt.GetPtr() == nullptr);
    SL_ASSERT(apMoved.GetPtr() != nullptr && *apMoved == 5);
    // Assigning a raw pointer goes through Reset, which deletes the 5 and marks the new object as
    // a single one.
    apMoved = new int(6);
    SL_ASSERT(apMoved.GetPtr() != nullptr && *apMoved == 6);

    tAutoPtr<OwnedTestObject> apObject1(new OwnedTestObject(1));
    tAutoPtr<OwnedTestObject> apObject2(new OwnedTestObject(2));
    SL_ASSERT(!(apObject1 == apObject2));
    apObject1.Delete();
    SL_ASSERT(apObject1.GetPtr() == nullptr);

    tAutoPtr<CHAR> apText(new CHAR[256], TRUE);
    std::memset(apText.GetPtr(), 0, 256);
    std::strcpy(apText.GetPtr(), "auto pointer");
    SL_ASSERT(*apText == 'a' && std::strcmp(apText.GetPtr(), "auto pointer") == 0);
    // Reset destroys under the old flag before storing the new one, so the 256 characters go
    // through delete[] and the single character later through plain delete.
    apText.Reset(new CHAR('x'), FALSE);
    SL_ASSERT(!apText.IsArray() && *apText == 'x');

    tAutoPtr<BYTE> apEmpty;
    SL_ASSERT(apEmpty == static_cast<const BYTE*>(nullptr));
    return TRUE;
}
