#pragma once

#include "lib/core/Types.h"

// The self-test routine of each container template; every instance's Test
// runs its template's routine. Each failed check is reported to AssertFailed
// and the routine goes on; each answers TRUE.
Boolean qfLinkedListSelfTest();
Boolean qfSortedListSelfTest();
Boolean qfArraySelfTest();
Boolean qfStaticArraySelfTest();
Boolean qfDynArraySelfTest();
Boolean qfBitSelfTest();
Boolean qfSmartPtrSelfTest();
Boolean qfAutoPtrSelfTest();
