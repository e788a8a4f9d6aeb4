#pragma once

#include "lib/core/Types.h"

// The holder count of an object that several holders share (images, pixel
// buffers, asset references). A sharing class derives from its own root
// first and from this second. The class deletes nothing itself: the holder
// whose DownRefCount answers TRUE deletes the object through this part's
// virtual destructor. Counting is single-threaded and unlocked.
class RefCountCLASS {
public:
    RefCountCLASS() = default;
    // A copy has no holders of its own; the source's count is not read.
    RefCountCLASS(const RefCountCLASS&) {}
    // Assignment leaves the target's count as it is.
    RefCountCLASS& operator=(const RefCountCLASS&) { return *this; }
    virtual ~RefCountCLASS() = 0;

    // Raises the count; answers the object, or null (doing nothing) for null.
    static RefCountCLASS* UpRefCount(RefCountCLASS* pObject);
    // Lowers the count; TRUE exactly when it reached 0, so that the caller
    // held the last reference and must delete the object. Null, or a count
    // already at 0, answers FALSE and changes nothing.
    [[nodiscard]] static Boolean DownRefCount(RefCountCLASS* pObject);

    ULONG GetRefCount() const { return m_ulRefCount; }

    static Boolean Test();

private:
    ULONG m_ulRefCount = 0;
};
