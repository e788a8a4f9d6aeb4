#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/Host.h"
#include "host/movie/Movie.h"
#include "host/quickdraw/QuickDraw.h"
#include "host/raster/PixelMap.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/media/QtCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "tests/support/MovieFixtures.h"
#include "tests/support/TestSupport.h"

namespace qttest {

// The fixtures' folder as drive M.
inline FileSpecCLASS Fixture(const char* pszName)
{
    return FileSpecCLASS((std::string("M:\\") + pszName).c_str());
}

// A virtual clock, the fixtures on drive M and a fresh movie service.
class MovieTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::ResetMovieService();
        host::GetDrives().MapDrive('M', testsupport::MovieFixture("frames10.mov").parent_path());
    }
    void TearDown() override { host::ResetMovieService(); }

    testsupport::ScopedHost m_host;
};

// A 32-bit graphics world the size of the fixture's frames, as a bit image.
class WorldImage {
public:
    explicit WorldImage(const RectCLASS& rc = RectCLASS(0, 0, 64, 48))
    {
        EXPECT_TRUE(m_bsrf.Create(rc, PixBuf_GWorld, BppCLASS(32)));
        EXPECT_TRUE(m_img.Load(m_bsrf));
    }
    BitImageCLASS& Image() { return m_img; }
    // The image's own surface (loading an image from a surface copies it).
    BitSurfaceCLASS& Surface() { return m_img.GetBitSurface(); }
    // The colour at a point of the world.
    host::raster::Argb PixelAt(LONG x, LONG y)
    {
        host::raster::Argb      argb = 0;
        host::raster::PixelMap* pMap = host::GWorldPixels(m_img.GetBitSurface().GetGWorld()->GetGWorldPtr());
        EXPECT_NE(pMap, nullptr);
        if (pMap != nullptr) {
            EXPECT_TRUE(pMap->GetPixel(x, y, argb));
        }
        return argb;
    }
    // Which frame of a frame-indexed fixture was drawn last.
    int Frame() { return testsupport::FrameIndexOf(PixelAt(0, 0)); }

private:
    BitSurfaceCLASS m_bsrf;
    BitImageCLASS   m_img;
};

}  // namespace qttest
