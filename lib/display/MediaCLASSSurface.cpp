#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/display/SurfaceOver.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/platform/WindowCLASS.h"

// The defaults and conveniences of the media interface that go through a
// bit surface or a bit image. The temporary device contexts, surfaces and
// images they make are released, in the reverse order, before they return.

BitSurfaceCLASS& MediaCLASS::GetEmptyBitSurface()
{
    static BitSurfaceCLASS s_bsrfEmpty;
    return s_bsrfEmpty;
}

BitSurfaceCLASS& MediaCLASS::GetBitSurface()
{
    return GetEmptyBitSurface();
}

Boolean MediaCLASS::SetDestination(WindowCLASS& wnd)
{
    return qfWithSurfaceOver(wnd, [this](BitSurfaceCLASS& bsrf) {
        BitImageCLASS bimg(bsrf);
        return SetDestination(bimg);
    });
}

Boolean MediaCLASS::SetDestination(MediaCLASS& mediaOther)
{
    BitImageCLASS bimg(mediaOther.GetBitSurface());
    return SetDestination(bimg);
}

Boolean MediaCLASS::SetDestination(PixelBufferCLASS& pixbuf)
{
    return qfWithSurfaceOver(pixbuf, [this](BitSurfaceCLASS& bsrf) {
        BitImageCLASS bimg(bsrf);
        return SetDestination(bimg);
    });
}

Boolean MediaCLASS::Draw(WindowCLASS& wnd, const RectCLASS& rcSource, const RectCLASS& rcDest, const ClipCLASS& clip)
{
    return qfWithSurfaceOver(wnd, [&](BitSurfaceCLASS& bsrf) { return Draw(bsrf, rcSource, rcDest, clip); });
}

Boolean MediaCLASS::Draw(PixelBufferCLASS& pixbuf, const RectCLASS& rcSource, const RectCLASS& rcDest,
                         const ClipCLASS& clip)
{
    return qfWithSurfaceOver(pixbuf, [&](BitSurfaceCLASS& bsrf) { return Draw(bsrf, rcSource, rcDest, clip); });
}

Boolean MediaCLASS::Draw(BitImageCLASS& bimgDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                         const ClipCLASS& clip)
{
    return Draw(bimgDest.GetBitSurface(), rcSource, rcDest, clip);
}
