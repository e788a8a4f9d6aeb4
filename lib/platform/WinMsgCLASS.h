#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/platform/WinDefs.h"

// One message as the window procedure hands it to a window object: built on
// the stack for one message and gone when it has been handled.
class WinMsgCLASS : public RootCLASS {
public:
    WinMsgCLASS(UINT uMsg, WPARAM wParam, LPARAM lParam) : m_uMsg(uMsg), m_wParam(wParam), m_lParam(lParam) {}
    Boolean Test() override { return TRUE; }
    virtual ~WinMsgCLASS() = default;

    UINT    m_uMsg;
    WPARAM  m_wParam;
    LPARAM  m_lParam;
    LRESULT m_lResult = 0;
};
