/*
 * Tests the unsigned 64-bit value with a shared template check, then with cases at both ends of
 * its range.
 */
#include "lib/core/ULongLongCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/core/LongLongChecks.h"

Boolean ULongLongCLASS::Test()
{
    qfCheckLongLongCommon<ULongLongCLASS>();

    SL_ASSERT(MIN_ULLONG == ULongLongCLASS(ULONG{0}));
    SL_ASSERT(MAX_ULLONG.GetUInt64() == 0xFFFFFFFFFFFFFFFFul);
    SL_ASSERT(ULongLongCLASS(LONG{-1}) == MAX_ULLONG);
    SL_ASSERT(ULongLongCLASS(ULONG{0}) - 1 == MAX_ULLONG);
    SL_ASSERT(ULongLongCLASS(-1.0) == MAX_ULLONG);
    SL_ASSERT(-ULongLongCLASS(ULONG{0}) == MIN_ULLONG);
    SL_ASSERT(MAX_ULLONG > ULongLongCLASS(ULONG{1}));
    // The top bit arrives as 1 with zeros above it; a sign-extending shift would leave all bits
    // set.
    SL_ASSERT((MAX_ULLONG >> 63) == ULongLongCLASS(ULONG{1}));
    return TRUE;
}
