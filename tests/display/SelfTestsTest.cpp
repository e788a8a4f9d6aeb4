/*
 * Runs the built-in Test() of the display classes as one parameterized GoogleTest. A table pairs a
 * name with a lambda that builds an object and calls its Test(), and the suite at the end turns
 * each table entry into a test case of its own. The test body first sets up a display host and
 * then runs the lambda, so the objects are built, tested and destroyed while that host exists.
 */
#include <gtest/gtest.h>

#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitImageViewPortCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/ColorRangeCLASS.h"
#include "lib/display/DDSurfaceDescCLASS.h"
#include "lib/display/DDrawCLASS.h"
#include "lib/display/DialogLayerCLASS.h"
#include "lib/display/DlgTextListCLASS.h"
#include "lib/display/DDrawDcCLASS.h"
#include "lib/display/DDrawSurfaceCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"
#include "lib/display/FxCLASS.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/GWorldLockCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/display/LayerEntryCLASS.h"
#include "lib/display/LayerItemCLASS.h"
#include "lib/display/PicFlicCLASS.h"
#include "lib/display/PicFlicFileCLASS.h"
#include "lib/display/PortSaverCLASS.h"
#include "lib/display/RectTrackerCLASS.h"
#include "lib/display/ClippedSpriteCLASS.h"
#include "lib/display/MediaSpriteCLASS.h"
#include "lib/display/PlacedSpriteCLASS.h"
#include "lib/display/SpriteCLASS.h"
#include "lib/display/SpriteFlicCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/display/ScreenCLASS.h"
#include "lib/display/TransBitImageCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/display/ZOrderCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/display/MediaKinds.h"
#include "tests/support/SelfTestTable.h"

// Every display class's own self-test on the display test host: a
// self-test passes when it answers TRUE and reports nothing.
namespace {

// Each lambda builds its object when run() is called. Holding finished objects here would
// construct them during static initialization, before a test body has set up its host.
const SelfTest kSelfTests[] = {
    {"Screen", [] { return ScreenCLASS().Test(); }},
    {"DDraw", [] { return DDrawCLASS().Test(); }},
    {"DDrawSurface", [] { return DDrawSurfaceCLASS().Test(); }},
    {"DDrawDc",
     [] {
         // The surface is a named local so that it outlives the temporary DDrawDcCLASS built on
         // it.
         DDrawSurfaceCLASS dds;
         return DDrawDcCLASS(dds).Test();
     }},
    {"DDSurfaceDesc", [] { return DDSurfaceDescCLASS().Test(); }},
    {"BitSurface", [] { return BitSurfaceCLASS().Test(); }},
    {"ColorRange", [] { return ColorRangeCLASS().Test(); }},
    {"BitImage", [] { return BitImageCLASS().Test(); }},
    {"TransBitImage", [] { return TransBitImageCLASS(TransparencyCLASS()).Test(); }},
    {"BitImageViewPort", [] { return BitImageViewPortCLASS().Test(); }},
    {"GWorld", [] { return GWorldCLASS().Test(); }},
    {"GWorldLock", [] { return GWorldLockCLASS().Test(); }},
    {"PortSaver", [] { return PortSaverCLASS().Test(); }},
    {"Transparency", [] { return TransparencyCLASS().Test(); }},
    {"Media", [] { return displaytest::BareMedia().Test(); }},
    {"TimedMedia", [] { return displaytest::ScriptedMedia().Test(); }},
    {"Image", [] { return displaytest::RectImage().Test(); }},
    {"ZOrder", [] { return ZOrderCLASS().Test(); }},
    {"LayerItem", [] { return LayerItemCLASS().Test(); }},
    {"Layer",
     [] {
         // The qualified call runs LayerCLASS's own Test() on an ImageLayerCLASS object. A plain
         // il.Test() would repeat the ImageLayer entry below.
         ImageLayerCLASS il;
         return il.LayerCLASS::Test();
     }},
    {"ImageLayer", [] { return ImageLayerCLASS().Test(); }},
    {"LayerEntry", [] { return LayerEntryCLASS().Test(); }},
    {"DrawSurface", [] { return DrawSurfaceCLASS().Test(); }},
    {"RectTracker", [] { return RectTrackerCLASS().Test(); }},
    {"TextImage", [] { return TextImageCLASS().Test(); }},
    {"Sprite", [] { return SpriteCLASS(1000).Test(); }},
    {"PlacedSprite", [] { return PlacedSpriteCLASS(FALSE, 1000).Test(); }},
    {"ClippedSprite", [] { return ClippedSpriteCLASS(FALSE, RectCLASS(), 1000).Test(); }},
    {"MediaSprite", [] { return MediaSpriteCLASS().Test(); }},
    {"SpriteFlic", [] { return SpriteFlicCLASS(TransparencyCLASS()).Test(); }},
    {"FxBase", [] { return FxCLASS(RectCLASS()).Test(); }},
    {"DlgTextList", [] { return DlgTextListCLASS().Test(); }},
    {"DialogLayer", [] { return DialogLayerCLASS().Test(); }},
    {"PicFlic", [] { return PicFlicCLASS().Test(); }},
    {"PicFlicFile", [] { return PicFlicFileCLASS().Test(); }},
};

class DisplaySelfTest : public ::testing::TestWithParam<SelfTest> {};

TEST_P(DisplaySelfTest, PassesWithoutReports)
{
    // Local to the body, so each entry gets a new host, which is destroyed after the objects of
    // the self-test.
    displaytest::DisplayHost host;
    EXPECT_TRUE(GetParam().run());
}

// SelfTestName supplies the suffix of each test name. GoogleTest wants these suffixes unique and
// made of letters, digits or underscores, so names added to the table should keep to that style.
INSTANTIATE_TEST_SUITE_P(Display, DisplaySelfTest, ::testing::ValuesIn(kSelfTests), SelfTestName);

}  // namespace
