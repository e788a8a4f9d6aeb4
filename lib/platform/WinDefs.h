#pragma once

#include "host/WinDefs.h"
#include "lib/core/Types.h"

// The window manager's handle types, records and numbers under the names the
// platform classes use them by.
using host::HANDLE;
using host::HBRUSH;
using host::HCURSOR;
using host::HDROP;
using host::HICON;
using host::HINSTANCE;
using host::HMENU;
using host::HWND;
using host::LPARAM;
using host::LRESULT;
using host::MINMAXINFO;
using host::WNDPROC;
using host::WPARAM;
