#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "host/quickdraw/QuickDraw.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "lib/core/Memory.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/BitSurfaceLockCLASS.h"
#include "lib/display/DDSurfaceDescCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "lib/imaging/DibCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/platform/RegionCLASS.h"
#include "tests/display/DisplayHost.h"

// Bit surfaces made around platform objects: each kind wraps its object in
// the matching buffer, which disposes of it only when told to.
namespace {

using host::raster::GetGdi;

const RectCLASS kHandlesRect(0, 0, 8, 6);

// One platform object made by the test: wrapped into a surface, then (when
// not handed over) checked to be still there and disposed of by the test.
struct Platform {
    std::function<BitSurfaceCLASS(Boolean bDelete, Boolean bSharedWrite)> wrap;
    std::function<bool()>                                                 alive;
    std::function<void()>                                                 dispose;
};

struct HandleCase {
    const char* name;
    PixBufType  kind;
    RectCLASS   rc;  // what the surface answers
    Platform (*make)();
};

Platform MakePicture()
{
    PictCLASS pict;
    EXPECT_TRUE(pict.Create(kHandlesRect, BppCLASS(BppCLASS::Bits_32)));
    PicHandle h = QtmlStandardDuplicateMemory(pict.GetPicHandle());
    return {[h](Boolean bDelete, Boolean bShared) { return BitSurfaceCLASS(h, bDelete, bShared); },
            [h] { return QtmlStandardGetMemorySize(h) > 0; }, [h] { QtmlStandardFreeMemory(h); }};
}

Platform MakeWorld()
{
    host::GWorldPtr gw = nullptr;
    EXPECT_EQ(host::QTNewGWorld(&gw, host::QtPixelFormatCode(host::raster::PixelFormat::BGRA_32),
                                host::QdRectOf(host::RECT{0, 0, 8, 6}), nullptr, nullptr, 0),
              0);
    return {[gw](Boolean bDelete, Boolean bShared) { return BitSurfaceCLASS(gw, bDelete, bShared); },
            [gw] { return host::GWorldPixels(gw) != nullptr; }, [gw] { host::DisposeGWorld(gw); }};
}

Platform MakeSection()
{
    // A bitmap's own section, detached so that the test owns it.
    DibCLASS dib;
    EXPECT_TRUE(dib.Create(kHandlesRect, BppCLASS(BppCLASS::Bits_32), PixelFormatCLASS::Undefined, 0));
    const DibHeaderCLASS dhdr = dib.GetHeader();
    const HBITMAP        h = dib.GetDdb().GetHBITMAP();
    BYTE*                pBits = dib.GetBits();
    dib.Detach();
    return {[dhdr, h, pBits](Boolean bDelete, Boolean bShared) { return BitSurfaceCLASS(dhdr, h, pBits, bDelete, bShared); },
            [h] { return GetGdi().BitmapPixels(h) != nullptr; }, [h] { EXPECT_TRUE(GetGdi().DeleteObject(h)); }};
}

Platform MakeBitmap()
{
    host::raster::PixelMap pixels;
    EXPECT_TRUE(pixels.Create(8, 6, GetGdi().ScreenFormat(), false, 2));
    const HBITMAP h = GetGdi().AddBitmap(std::move(pixels), false);
    return {[h](Boolean bDelete, Boolean bShared) {
                return BitSurfaceCLASS(BitSurfaceCLASS::DdbTag{}, h, bDelete, bShared);
            },
            [h] { return GetGdi().BitmapPixels(h) != nullptr; }, [h] { EXPECT_TRUE(GetGdi().DeleteObject(h)); }};
}

Platform MakeDisplaySurface()
{
    // The display's primary surface; it has no parent, so no rectangle.
    std::unique_ptr<host::raster::DirectDraw> apDraw = host::raster::DirectDrawCreate();
    auto                                      spSurface = std::make_shared<std::unique_ptr<host::raster::DirectDrawSurface>>();
    EXPECT_NE(apDraw, nullptr);
    if (apDraw != nullptr) {
        EXPECT_EQ(apDraw->CreateSurface(*DDSurfaceDescCLASS().GetDesc(), *spSurface), host::raster::DD_OK);
    }
    return {[spSurface](Boolean bDelete, Boolean bShared) {
                host::raster::DirectDrawSurface* p = bDelete ? spSurface->release() : spSurface->get();
                return BitSurfaceCLASS(p, bDelete, bShared);
            },
            [spSurface] { return *spSurface != nullptr; }, [spSurface] { spSurface->reset(); }};
}

const HandleCase kCases[] = {
    {"Picture", PixBuf_Pict, kHandlesRect, MakePicture},
    {"World", PixBuf_GWorld, kHandlesRect, MakeWorld},
    {"Section", PixBuf_Dib, kHandlesRect, MakeSection},
    {"Bitmap", PixBuf_Ddb, kHandlesRect, MakeBitmap},
    {"DisplaySurface", PixBuf_DDrawSurface, RectCLASS(), MakeDisplaySurface},
};

class BitSurfaceHandlesTest : public ::testing::TestWithParam<HandleCase> {
protected:
    displaytest::DisplayHost host;
};

TEST_P(BitSurfaceHandlesTest, WrapsTheObjectInItsKind)
{
    const HandleCase& c = GetParam();
    ASSERT_TRUE(host.Ok());
    for (const Boolean bDelete : {FALSE, TRUE}) {
        SCOPED_TRACE(bDelete ? "handed over" : "borrowed");
        Platform platform = c.make();
        {
            const Boolean   bShared = !bDelete;
            BitSurfaceCLASS bsrf = platform.wrap(bDelete, bShared);
            EXPECT_EQ(bsrf.GetSurfaceType(), c.kind);
            EXPECT_TRUE(bsrf.IsCreated());
            EXPECT_EQ(bsrf.GetRect(), c.rc);
            EXPECT_EQ(bsrf.GetBuffer()->IsSharedWrite(), bShared);
            EXPECT_EQ(bsrf.GetBuffer()->GetRefCount(), 1U);

            // The object's pixels are reachable: coloured through the
            // surface and copied into a world of its own.
            BitSurfaceCLASS bsrfRead;
            ASSERT_TRUE(bsrfRead.Create(kHandlesRect, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_32)));
            ASSERT_TRUE(bsrfRead.Color(RgbColorCLASS::Rgb_Black));
            EXPECT_TRUE(bsrf.Color(RgbColorCLASS::Rgb_Red, kHandlesRect, ClipCLASS()));
            EXPECT_TRUE(bsrf.BlastTo(bsrfRead, kHandlesRect, kHandlesRect, ClipCLASS(), TransparencyCLASS()));
            EXPECT_EQ(BitSurfaceLockCLASS(bsrfRead).GetPixel(PointCLASS(3, 2)), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
        }
        // A borrowed object outlives the surface; a handed-over one went
        // with it.
        if (!bDelete) {
            EXPECT_TRUE(platform.alive());
            platform.dispose();
        } else if (c.kind == PixBuf_Dib || c.kind == PixBuf_Ddb) {
            EXPECT_FALSE(platform.alive());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BitSurfaceHandlesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HandleCase>& info) { return std::string(info.param.name); });

// A section whose pixels are not at the given address is refused, and the
// surface holds an uncreated bitmap.
TEST(BitSurfaceHandlesBadInput, MismatchedSectionIsRefused)
{
    displaytest::DisplayHost host;
    ASSERT_TRUE(host.Ok());
    DibCLASS dib;
    ASSERT_TRUE(dib.Create(kHandlesRect, BppCLASS(BppCLASS::Bits_32), PixelFormatCLASS::Undefined, 0));
    BYTE                       byOther = 0;
    testsupport::ExpectAsserts asserts;
    BitSurfaceCLASS            bsrf(dib.GetHeader(), dib.GetDdb().GetHBITMAP(), &byOther, FALSE, FALSE);
    EXPECT_EQ(bsrf.GetSurfaceType(), PixBuf_Dib);
    EXPECT_FALSE(bsrf.IsCreated());
    EXPECT_EQ(asserts.Count(), 1U);
    EXPECT_NE(GetGdi().BitmapPixels(dib.GetDdb().GetHBITMAP()), nullptr);  // the owner's section is untouched
}

}  // namespace
