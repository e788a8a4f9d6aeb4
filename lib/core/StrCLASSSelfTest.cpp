// The self-tests of StrCLASS and StrNullCLASS.

#include "lib/core/AssertFailed.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/StrNullCLASS.h"

Boolean StrCLASS::Test() { return TRUE; }

Boolean StrNullCLASS::Test() { return StrCLASS::Test(); }
