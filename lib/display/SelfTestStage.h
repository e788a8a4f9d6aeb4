#pragma once

#include "lib/display/BitImageCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/platform/WindowCLASS.h"

// The stage the display self-tests draw on: a 250 × 250 test window, a draw
// surface over its client area, a black picture in the back-most layer and
// an empty front-most layer for the media under test. Failures are reported
// through the assertion handler. Lives on the stack of one self-test; main
// thread only.
class SelfTestStageCLASS {
public:
    explicit SelfTestStageCLASS(const StrCLASS& scTitle);
    // Takes the layers off the surface and closes the window.
    ~SelfTestStageCLASS();
    SelfTestStageCLASS(const SelfTestStageCLASS&) = delete;
    SelfTestStageCLASS& operator=(const SelfTestStageCLASS&) = delete;

    WindowCLASS      wnd;
    DrawSurfaceCLASS dsrf;
    BitImageCLASS    bimgBack;
    ImageLayerCLASS  ilBack;
    ImageLayerCLASS  ilFront;
};
