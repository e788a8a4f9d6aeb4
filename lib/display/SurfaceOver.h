#pragma once

#include "lib/core/RefCountCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/platform/WindowCLASS.h"

// Runs a call on a temporary surface over a pixel buffer the caller owns.
// The extra hold for the call keeps the surface's release from deleting a
// buffer that no one else counted.
template <typename F>
Boolean qfWithSurfaceOver(PixelBufferCLASS& pixbuf, F call)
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
Boolean qfWithSurfaceOver(WindowCLASS& wnd, F call)
{
    WinDcCLASS      dc(wnd, TRUE);
    BitSurfaceCLASS bsrf(dc.GetHDC(), FALSE, FALSE);
    return call(bsrf);
}
