#include "lib/core/RefCountCLASS.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/platform/WindowCLASS.h"

// The defaults and conveniences of the media interface that go through a
// bit surface or a bit image. The temporary device contexts, surfaces and
// images they make are released, in the reverse order, before they return.

namespace {

// Runs a call on a temporary surface over a pixel buffer the caller owns.
// The extra hold for the call keeps the surface's release from deleting a
// buffer that no one else counted.
template <typename F>
Boolean WithSurfaceOver(PixelBufferCLASS& pixbuf, F call)
{
    RefCountCLASS::UpRefCount(&pixbuf);
    Boolean fResult = FALSE;
    {
        BitSurfaceCLASS bsrf(&pixbuf);
        fResult = call(bsrf);
    }
    static_cast<void>(RefCountCLASS::DownRefCount(&pixbuf));
    return fResult;
}

// The same over the client area of a window, through a device context
// borrowed for the call.
template <typename F>
Boolean WithSurfaceOver(WindowCLASS& wnd, F call)
{
    WinDcCLASS      dc(wnd, TRUE);
    BitSurfaceCLASS bsrf(dc.GetHDC(), FALSE, FALSE);
    return call(bsrf);
}

}  // namespace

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
    return WithSurfaceOver(wnd, [this](BitSurfaceCLASS& bsrf) {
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
    return WithSurfaceOver(pixbuf, [this](BitSurfaceCLASS& bsrf) {
        BitImageCLASS bimg(bsrf);
        return SetDestination(bimg);
    });
}

Boolean MediaCLASS::Draw(WindowCLASS& wnd, const RectCLASS& rcSource, const RectCLASS& rcDest, const ClipCLASS& clip)
{
    return WithSurfaceOver(wnd, [&](BitSurfaceCLASS& bsrf) { return Draw(bsrf, rcSource, rcDest, clip); });
}

Boolean MediaCLASS::Draw(PixelBufferCLASS& pixbuf, const RectCLASS& rcSource, const RectCLASS& rcDest,
                         const ClipCLASS& clip)
{
    return WithSurfaceOver(pixbuf, [&](BitSurfaceCLASS& bsrf) { return Draw(bsrf, rcSource, rcDest, clip); });
}

Boolean MediaCLASS::Draw(BitImageCLASS& bimgDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                         const ClipCLASS& clip)
{
    return Draw(bimgDest.GetBitSurface(), rcSource, rcDest, clip);
}
