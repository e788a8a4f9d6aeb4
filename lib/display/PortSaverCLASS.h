#pragma once

#include "host/quickdraw/QuickDraw.h"
#include "lib/core/RootCLASS.h"

// Remembers the current picture-interface port and device when made and
// makes them current again when destroyed, so that an operation that
// draws through another port leaves the current one as it found it. Lives
// on the stack for one operation. Main thread only.
class PortSaverCLASS final : public RootCLASS {
public:
    PortSaverCLASS();
    PortSaverCLASS(const PortSaverCLASS&) = delete;
    PortSaverCLASS& operator=(const PortSaverCLASS&) = delete;
    ~PortSaverCLASS();

    Boolean Test() override { return TRUE; }

private:
    host::CGrafPtr m_port = nullptr;
    host::GDHandle m_device = nullptr;
};
