/*
 * Runs the built-in self-tests of the imaging classes from a table, one parameterized test per
 * row. A row pairs a label with a captureless lambda that builds a fresh object, calls its Test()
 * and hands the result back. The test body opens a GDI scope, calls the row's lambda and expects a
 * true answer, so rows share no object and a failure points at one class.
 */
#include <gtest/gtest.h>

#include "lib/imaging/BppCLASS.h"
#include "lib/imaging/BrushCLASS.h"
#include "lib/imaging/BmpFileCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/DdbCLASS.h"
#include "lib/imaging/DibCLASS.h"
#include "lib/imaging/DibHeaderCLASS.h"
#include "lib/imaging/DibLockCLASS.h"
#include "lib/imaging/LogPaletteCLASS.h"
#include "lib/imaging/PaletteCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/imaging/PictFileCLASS.h"
#include "lib/imaging/RiffFileCLASS.h"
#include "lib/imaging/PixelFormatCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/imaging/RectListCLASS.h"
#include "lib/imaging/ActiveRectListCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/platform/RegionCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/SelfTestTable.h"
#include "tests/support/TestSupport.h"

// Every imaging class's own self-test: it passes when it answers TRUE and
// reports nothing.
namespace {

// The window that the window contexts' self-tests draw on.
class SelfTestWindow final : public WindowCLASS {};

// A new row is enough to add a test, because the instantiation below reads the whole array.
const SelfTest kSelfTests[] = {
    {"RgbColor", [] { return RgbColorCLASS().Test(); }},
    {"Bpp", [] { return BppCLASS().Test(); }},
    {"PixelFormat", [] { return PixelFormatCLASS().Test(); }},
    {"Dc", [] { return DcCLASS().Test(); }},
    {"ScreenDc", [] { return ScreenDcCLASS().Test(); }},
    {"PaintDc",
     [] {
         // Declared before the window, so it is destroyed after it and the window never outlives
         // its host.
         testsupport::ScopedHost host;
         SelfTestWindow          window;
         // The && chain stops at the first failure: the context is built only over a window that
         // was registered and created, and a failed setup fails the row.
         return window.Register(StrCLASS("PaintDcSelfTest")) && window.Create() && PaintDcCLASS(window).Test();
     }},
    {"WinDc",
     [] {
         testsupport::ScopedHost host;
         SelfTestWindow          window;
         return window.Register(StrCLASS("WinDcSelfTest")) && window.Create() && WinDcCLASS(window, TRUE).Test();
     }},
    {"Brush", [] { return BrushCLASS().Test(); }},
    {"Font", [] { return FontCLASS().Test(); }},
    {"Region", [] { return RegionCLASS().Test(); }},
    {"Clip", [] { return ClipCLASS().Test(); }},
    {"DibHeader", [] { return DibHeaderCLASS().Test(); }},
    {"BmpFile", [] { return BmpFileCLASS().Test(); }},
    {"LogPalette", [] { return LogPaletteCLASS().Test(); }},
    {"Palette", [] { return PaletteCLASS().Test(); }},
    {"RiffFile", [] { return RiffFileCLASS().Test(); }},
    {"Dib", [] { return DibCLASS().Test(); }},
    {"Ddb", [] { return DdbCLASS().Test(); }},
    {"Pict", [] { return PictCLASS().Test(); }},
    {"PictFile", [] { return PictFileCLASS().Test(); }},
    {"DibLock", [] {
         // A named local, so it outlives the temporary lock built over it.
         DibCLASS dib;
         return DibLockCLASS(dib).Test();
     }},
    {"RectList", [] { return RectListCLASS().Test(); }},
    {"ActiveRectList", [] { return ActiveRectListCLASS().Test(); }},
};

class ImagingSelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(ImagingSelfTest, PassesWithoutReports)
{
    // Opened before the row runs and closed after it, when the objects the lambda made are already
    // gone.
    imagingtest::GdiScope gdi;
    EXPECT_TRUE(GetParam().run());
}

INSTANTIATE_TEST_SUITE_P(Imaging, ImagingSelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
