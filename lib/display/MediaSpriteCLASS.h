#pragma once

#include "lib/display/PlacedSpriteCLASS.h"

// A cursor-following placed sprite whose frame is a view port: moving the
// sprite moves the view port's viewed area with it. The view-port tools use
// one. Main thread only.
class MediaSpriteCLASS final : public PlacedSpriteCLASS {
public:
    MediaSpriteCLASS();
    ~MediaSpriteCLASS() override = default;

    Boolean Test() override { return TRUE; }
    // The view port and full rectangle of the current frame's media; empty
    // without one.
    Boolean   SupportsViewPort() override { return TRUE; }
    RectCLASS GetViewPort() override;
    RectCLASS GetFullRect() override;

    // Follows the cursor, then gives the current frame's view port the
    // sprite's new place and takes back the place it accepted. FALSE when
    // the sprite did not move or the media is no view port or refuses.
    Boolean FollowCursor(const MilliSecCLASS& msNow, const PointCLASS& ptCursor) override;
};
