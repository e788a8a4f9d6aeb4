#pragma once

#include "lib/display/BitImageCLASS.h"

// A bit image that shows a movable window of its surface (the view port,
// in the surface's coordinates) rather than the whole surface; drawing
// copies only the visible part. Moving the window never resizes the
// surface. Main thread only.
class BitImageViewPortCLASS : public BitImageCLASS {
public:
    BitImageViewPortCLASS() = default;
    // Shares the other's surface and takes its transparency and window.
    BitImageViewPortCLASS(const BitImageViewPortCLASS& bvpCopy) = default;
    BitImageViewPortCLASS& operator=(const BitImageViewPortCLASS& bvpCopy);
    ~BitImageViewPortCLASS() override = default;

    // Moves a window over a coloured surface and checks what it shows.
    Boolean Test() override;
    // The window cut to the surface; all zero when they do not overlap.
    RectCLASS GetRect() override;
    // Moves the window; TRUE.
    Boolean   SetRect(const RectCLASS& rc) override;
    Boolean   SupportsViewPort() override { return TRUE; }
    RectCLASS GetViewPort() override { return m_rcViewPort; }
    RectCLASS GetFullRect() override { return m_bsrf.GetRect(); }

    Boolean   IsViewPort() { return SupportsViewPort(); }
    RectCLASS GetViewPortRect() { return GetViewPort(); }

private:
    RectCLASS m_rcViewPort;
};
