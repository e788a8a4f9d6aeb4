#include <gtest/gtest.h>

#include "lib/imaging/BppCLASS.h"
#include "lib/imaging/BrushCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/PixelFormatCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/SelfTestTable.h"

// Every imaging class's own self-test: it passes when it answers TRUE and
// reports nothing.
namespace {

const SelfTest kSelfTests[] = {
    {"RgbColor", [] { return RgbColorCLASS().Test(); }},
    {"Bpp", [] { return BppCLASS().Test(); }},
    {"PixelFormat", [] { return PixelFormatCLASS().Test(); }},
    {"Dc", [] { return DcCLASS().Test(); }},
    {"ScreenDc", [] { return ScreenDcCLASS().Test(); }},
    {"Brush", [] { return BrushCLASS().Test(); }},
};

class ImagingSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(ImagingSelfTest, PassesWithoutReports)
{
    imagingtest::GdiScope gdi;
    EXPECT_TRUE(GetParam().run());
}

INSTANTIATE_TEST_SUITE_P(Imaging, ImagingSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
