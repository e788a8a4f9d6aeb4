/*
 * Keeps the holder count behind shared objects: UpRefCount adds a holder, DownRefCount removes one
 * and reports when the last has gone.
 */
#include "lib/core/RefCountCLASS.h"

#include "lib/core/AssertFailed.h"

// Pure virtual in the class, yet a body is required because derived destructors call it.
RefCountCLASS::~RefCountCLASS() = default;

RefCountCLASS* RefCountCLASS::UpRefCount(RefCountCLASS* pObject)
{
    if (pObject != nullptr)
        ++pObject->m_ulRefCount;
    return pObject;
}

Boolean RefCountCLASS::DownRefCount(RefCountCLASS* pObject)
{
    // Without the zero check the unsigned count would wrap to 4294967295.
    if (pObject == nullptr || pObject->m_ulRefCount == 0)
        return FALSE;
    return --pObject->m_ulRefCount == 0;
}

namespace {

class CountedTestObject final : public RefCountCLASS {};

}  // namespace

Boolean RefCountCLASS::Test()
{
    CountedTestObject obj;
    SL_ASSERT(obj.GetRefCount() == 0);
    SL_ASSERT(UpRefCount(&obj) == &obj);
    SL_ASSERT(obj.GetRefCount() == 1);
    UpRefCount(&obj);
    SL_ASSERT(obj.GetRefCount() == 2);
    SL_ASSERT(!DownRefCount(&obj));
    SL_ASSERT(obj.GetRefCount() == 1);
    SL_ASSERT(DownRefCount(&obj));
    SL_ASSERT(obj.GetRefCount() == 0);
    SL_ASSERT(!DownRefCount(&obj));
    SL_ASSERT(obj.GetRefCount() == 0);
    return TRUE;
}
