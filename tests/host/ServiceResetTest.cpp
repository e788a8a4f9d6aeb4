/*
 * Checks that a single ResetServices call undoes changes made to global host state in several
 * layers. Each table row pairs a function that dirties one layer with a predicate that recognises
 * its defaults, and one loop runs change, predicate, reset and predicate again. The rows share the
 * same services, so each starts from whatever the reset before it left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/Host.h"
#include "host/quickdraw/Handles.h"
#include "host/quickdraw/QuickDraw.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/RegionHandles.h"
#include "host/text/Fonts.h"

namespace service_reset_test {

namespace {

using namespace host;

// Every layer's state goes back to its defaults with the one reset of the
// access point: what a case leaves behind is gone afterwards.
TEST(ServiceReset, PutsEveryLayerBackToItsDefaults)
{
    struct Case {
        const char*           name;
        std::function<void()> change;
        std::function<bool()> isDefault;
    };
    const Case cases[] = {
        {"region handles",
         [] {
             (void)CreateGdiRegion(Region(RECT{0, 0, 4, 4}));
             (void)NewQdRegion();
         },
         [] { return LiveRegionHandles() == 0; }},
        {"graphics worlds, the current port and the screen format",
         [] {
             GWorldPtr world = nullptr;
             // A fatal assertion inside a lambda returns from that lambda only, which must return
             // void; the loop still goes on to its own checks for the row.
             ASSERT_EQ(QTNewGWorld(&world, 0, Rect{0, 0, 4, 4}, nullptr, nullptr, 0), noErr);
             SetGWorld(world, nullptr);
             SetScreenPixelFormat(raster::PixelFormat::RGB_565_LE);
         },
         [] {
             CGrafPtr port = nullptr;
             GetGWorld(&port, nullptr);
             return LiveGWorlds() == 0 && port == nullptr && ScreenPixelFormat() == raster::PixelFormat::BGRA_32;
         }},
        {"memory handles", [] { ASSERT_NE(NewHandle(4), Handle::None); }, [] { return LiveHandles() == 0; }},
        {"display mode",
         [] { ASSERT_TRUE(raster::GetDisplayDevice().SetMode(raster::DisplayMode{800, 600, 16})); },
         [] {
             const raster::DisplayMode& mode = raster::GetDisplayDevice().Current();
             return mode.width == 640 && mode.height == 480 && mode.bits == 32;
         }},
        {"added font files",
         [] { ASSERT_EQ(text::AddFontResource("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"), 1); },
         [] { return text::AddedFontFiles() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Proves that the change took effect. Without this, a change that did nothing would let
        // the row pass with no reset at all.
        EXPECT_FALSE(c.isDefault());
        ResetServices();
        EXPECT_TRUE(c.isDefault());
    }
}

}  // namespace

}  // namespace service_reset_test
