#pragma once

#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RootCLASS.h"

class WindowCLASS;

// Questions about the mouse and its settings. The settings it changes (speed,
// double-click time) are this program's own and never the desktop's. No
// state of its own; main thread only.
class MouseCLASS : public RootCLASS {
public:
    Boolean Test() override;

    INT           GetButtonCount() const;
    Boolean       IsPresent() const;
    MilliSecCLASS GetDoubleClickTime() const;
    Boolean       SetDoubleClickTime(const MilliSecCLASS& msTime);
    INT           GetSpeed() const;
    Boolean       SetSpeed(INT iLevel);
    WindowCLASS*  GetCapture() const;
    void          SetCapture(WindowCLASS* pWindow);
    void          ReleaseCapture();
};
