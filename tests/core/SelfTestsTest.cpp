/*
 * Runs the built-in Test methods of the core classes as one parameterised suite. Each table row
 * pairs a name with a function that builds an object and returns its Test result. The suite turns
 * each row into a separate test, and the shared test body sets up a controlled host and clock
 * before calling the row's function. To cover another class, add its header and a row.
 */
#include <gtest/gtest.h>

#include "host/Host.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/core/BalanceCLASS.h"
#include "lib/core/ByteOrderCLASS.h"
#include "lib/core/DateCLASS.h"
#include "lib/core/DateSpanCLASS.h"
#include "lib/core/FadeCLASS.h"
#include "lib/core/FixedPointCLASS.h"
#include "lib/core/HandleLockCLASS.h"
#include "lib/core/LongLongCLASS.h"
#include "lib/core/MathCLASS.h"
#include "lib/core/MediaTimeCLASS.h"
#include "lib/core/Memory.h"
#include "lib/core/MicroSecCLASS.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RandomCLASS.h"
#include "lib/core/RandomClockRangeCLASS.h"
#include "lib/core/RandomRangeCLASS.h"
#include "lib/core/RateCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RefCountCLASS.h"
#include "lib/core/SizeCLASS.h"
#include "lib/core/StashBufferCLASS.h"
#include "lib/core/StopWatchCLASS.h"
#include "lib/core/SysTickCLASS.h"
#include "lib/core/TimeCLASS.h"
#include "lib/core/TimeSpanCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/core/ULongLongCLASS.h"
#include "lib/core/VolumeCLASS.h"
#include "tests/support/TestSupport.h"
#include "tests/support/SelfTestTable.h"

// Every class's own self-test, run with the recording assertion handler:
// a self-test passes when it answers TRUE and reports nothing.
namespace {

// The objects are built inside the functions, so their constructors run after the host is in
// place, not when the table is initialised. StashBuffer is tested through a StashWrite object with
// a qualified call, which picks the base class's Test over the derived one. The stash objects get
// a null stream, and HandleLock gets a null handle.
const SelfTest kSelfTests[] = {
    {"StashBuffer", [] { StashWriteCLASS sw(nullptr, 0, 0); return sw.StashBufferCLASS::Test(); }},
    {"StashWrite", [] { StashWriteCLASS sw(nullptr, 0, 0); return sw.Test(); }},
    {"StashRead", [] { StashReadCLASS sr(nullptr, 0, 0); return sr.Test(); }},
    {"Rect", [] { return RectCLASS().Test(); }},
    {"Point", [] { return PointCLASS().Test(); }},
    {"Size", [] { return SizeCLASS().Test(); }},
    {"ByteOrder", [] { return ByteOrderCLASS().Test(); }},
    {"LongLong", [] { return LongLongCLASS().Test(); }},
    {"ULongLong", [] { return ULongLongCLASS().Test(); }},
    {"Math", [] { return MathCLASS().Test(); }},
    {"FixedPoint", [] { return Fixed16CLASS().Test(); }},
    {"RefCount", [] { return RefCountCLASS::Test(); }},
    {"HandleLock", [] { return HandleLockCLASS(MemHandle{nullptr}, FALSE).Test(); }},
    {"Memory", [] { return qfMemoryTest(); }},
    {"MilliSec", [] { return MilliSecCLASS().Test(); }},
    {"SysTick", [] {
         // A static call, so it clears state that outlives any one object; without it the outcome
         // could depend on which tests ran earlier in the process.
         SysTickCLASS::ForgetFrequency();
         return SysTickCLASS().Test();
     }},
    {"MicroSec", [] { return MicroSecCLASS().Test(); }},
    {"Date", [] { return DateCLASS().Test(); }},
    {"Time", [] { return TimeCLASS().Test(); }},
    {"DateSpan", [] { return DateSpanCLASS().Test(); }},
    {"TimeSpan", [] { return TimeSpanCLASS().Test(); }},
    {"Random", [] { return RandomCLASS(0).Test(); }},
    {"RandomRange", [] { return RandomRangeCLASS(0, 1).Test(); }},
    {"StopWatch", [] { return StopWatchCLASS().Test(); }},
    {"RandomClockRange", [] { return RandomClockRangeCLASS(0, 1).Test(); }},
    {"Str", [] { StrCLASS str; return str.Test(); }},
    {"StrNull", [] { StrNullCLASS str; return str.Test(); }},
    {"MediaTime", [] { return MediaTimeCLASS(600, 0).Test(); }},
    {"AssetFormat", [] { return AssetFormatCLASS().Test(); }},
    {"Volume", [] { return VolumeCLASS().Test(); }},
    {"Balance", [] { return BalanceCLASS().Test(); }},
    {"Rate", [] { return RateCLASS().Test(); }},
    {"Fade", [] { return FadeCLASS().Test(); }},
};

// Holds no state of its own; it only gives the suite its parameter type.
class CoreSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(CoreSelfTest, PassesWithoutReports)
{
    // Time moves on a little at every reading, unevenly through the
    // milliseconds, so that the timing checks and busy waits finish.
    testsupport::ScopedHost host;
    host.Clock().SetMs(1000);
    // Four readings make one millisecond, so a loop that polls for 10 ms ends after about 40
    // readings instead of spinning for ever on a clock that stands still.
    host.Clock().SetStepPerReadingUs(250);
    EXPECT_TRUE(GetParam().run());
}

// The last argument supplies the name of each test. gtest needs those names to be unique and made
// of letters, digits and underscores, which matters when adding a row.
INSTANTIATE_TEST_SUITE_P(Core, CoreSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
