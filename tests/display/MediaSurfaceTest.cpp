/*
 * Checks that the convenience forms of SetDestination and Draw, which take a pixel buffer, an
 * image, another media or a window, all arrive at the one form a media overrides. The recording
 * media notes which buffer and surface type reached it, and the tests compare those with what the
 * caller passed in. Reference counts are checked as well, since a convenience may hold the
 * caller's buffer only for the length of the call.
 */
#include <gtest/gtest.h>

#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/imaging/DibCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/display/MediaKinds.h"

namespace {

using displaytest::BareMedia;

// What a media received as its destination or drawing surface.
struct Received {
    int               calls = 0;
    // A plain pointer, so noting a buffer adds no reference and the GetRefCount checks see only
    // what the conveniences did. It serves for comparing addresses and should not be followed
    // after the call.
    PixelBufferCLASS* pBuffer = nullptr;
    PixBufType        eType = PixBuf_None;
    RectCLASS         rcSource;
    RectCLASS         rcDest;
};

// A media that records the surfaces handed to it and answers TRUE.
class RecordingMedia final : public MediaCLASS {
public:
    using MediaCLASS::Load;
    Boolean   Load(const FileSpecCLASS& /*fsFile*/) override { return FALSE; }
    void      Unload() override {}
    Boolean   IsLoaded() override { return TRUE; }
    MediaType GetMediaType() override { return MType_Video; }
    ULONG     GetKBytes() override { return 0; }

    using MediaCLASS::SetDestination;
    Boolean SetDestination(BitImageCLASS& bimg) override
    {
        m_Note(destination, bimg.GetBitSurface());
        return TRUE;
    }
    using MediaCLASS::Draw;
    Boolean Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                 const ClipCLASS& /*clip*/) override
    {
        m_Note(drawn, bsrfDest);
        drawn.rcSource = rcSource;
        drawn.rcDest = rcDest;
        return TRUE;
    }

    Received destination;
    Received drawn;

private:
    // The counter adds up while buffer and type are overwritten, so they describe the latest call
    // only.
    static void m_Note(Received& received, const BitSurfaceCLASS& bsrf)
    {
        ++received.calls;
        received.pBuffer = bsrf.GetBuffer();
        received.eType = bsrf.GetSurfaceType();
    }
};

TEST(MediaSurfaceTest, MediaWithoutPixelsShareOneEmptySurface)
{
    BareMedia first;
    BareMedia second;
    // Compares addresses, not contents: both media must hand out the very same object.
    EXPECT_EQ(&first.GetBitSurface(), &second.GetBitSurface());
    EXPECT_EQ(&first.GetBitSurface(), &MediaCLASS::GetEmptyBitSurface());
    EXPECT_FALSE(first.GetBitSurface().IsCreated());
    EXPECT_FALSE(first.SetDestination(second)) << "the default destination answers FALSE";
}

TEST(MediaSurfaceTest, ConveniencesHandOverTheCallersBuffer)
{
    displaytest::DisplayHost host;
    DibCLASS                 dib;  // held by nobody but this test
    ASSERT_TRUE(dib.Create(RectCLASS(0, 0, 8, 4), BppCLASS(32), PixelFormatCLASS::Undefined, 0));
    RecordingMedia media;

    EXPECT_TRUE(media.SetDestination(dib));
    EXPECT_EQ(media.destination.pBuffer, &dib);
    // The DIB is a local variable, so a convenience that deleted it once the count fell back to 0
    // would destroy an object the test still uses below.
    EXPECT_EQ(dib.GetRefCount(), 0u) << "the temporary hold is given back";

    // Equal in size but 2 pixels apart, so swapped rectangles would be noticed.
    const RectCLASS rcSource(0, 0, 4, 4);
    const RectCLASS rcDest(2, 0, 6, 4);
    EXPECT_TRUE(media.Draw(dib, rcSource, rcDest, ClipCLASS()));
    EXPECT_EQ(media.drawn.pBuffer, &dib);
    EXPECT_EQ(media.drawn.rcSource, rcSource);
    EXPECT_EQ(media.drawn.rcDest, rcDest);
    EXPECT_EQ(dib.GetRefCount(), 0u);
    EXPECT_TRUE(dib.IsCreated()) << "still alive and whole";
}

TEST(MediaSurfaceTest, ConveniencesReachImagesAndOtherMedia)
{
    displaytest::DisplayHost host;
    BitSurfaceCLASS          bsrf;
    ASSERT_TRUE(bsrf.Create(RectCLASS(0, 0, 8, 4), PixBuf_Dib, BppCLASS(32)));
    BitImageCLASS  bimg(bsrf);
    RecordingMedia media;

    EXPECT_TRUE(media.Draw(bimg, RectCLASS(0, 0, 8, 4), RectCLASS(0, 0, 8, 4), ClipCLASS()));
    EXPECT_EQ(media.drawn.pBuffer, bsrf.GetBuffer());

    // The cast selects the overload for a general media. Without it the call would go straight to
    // the override for BitImageCLASS and the route through the other media's surface would not be
    // tested.
    EXPECT_TRUE(media.SetDestination(static_cast<MediaCLASS&>(bimg)));
    EXPECT_EQ(media.destination.pBuffer, bsrf.GetBuffer()) << "the other media's own surface";
}

TEST(MediaSurfaceTest, WindowFormsGoThroughTheClientAreasContext)
{
    displaytest::DisplayHost host;
    ASSERT_TRUE(host.Ok());
    WindowCLASS* pWindow = host.app.MainWindowPtr();
    ASSERT_NE(pWindow, nullptr);
    RecordingMedia media;

    EXPECT_TRUE(media.SetDestination(*pWindow));
    // Exactly one call, so the window form does not hand over its surface twice; the type shows
    // that the surface stands on a device context and not on a DIB.
    EXPECT_EQ(media.destination.calls, 1);
    EXPECT_EQ(media.destination.eType, PixBuf_Dc);
    EXPECT_TRUE(media.Draw(*pWindow, RectCLASS(0, 0, 4, 4), RectCLASS(0, 0, 4, 4), ClipCLASS()));
    EXPECT_EQ(media.drawn.calls, 1);
    EXPECT_EQ(media.drawn.eType, PixBuf_Dc);
}

}  // namespace
