#pragma once

#include "lib/core/Types.h"

// The current view (kind 4) as the hit test and the queries see it: its
// picture's height and whether its movie draws straight into the main
// window. The view's element class implements it beside the element root;
// callers ask for it with a dynamic_cast of the element. Main thread only.
class EngineViewPictureCLASS {
public:
    virtual ~EngineViewPictureCLASS() = default;
    // 0 when unknown.
    virtual LONG    GetPictureHeight() const = 0;
    virtual Boolean PlaysWindowMovie() const = 0;
};
