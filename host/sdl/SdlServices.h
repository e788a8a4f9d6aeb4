#pragma once

#include <memory>
#include <string>

#include "host/Dialogs.h"
#include "host/Windowing.h"

namespace host::sdl {

// The display backend over SDL2: one real window per top-level window, its
// events turned into the window manager's input, cursors, mouse capture and
// confinement, and frames shown scaled from the window's logical size.
// Answers null when SDL's video cannot start (no display) or SDL cannot be
// loaded. SDL is loaded by the first of these calls that needs it.
std::unique_ptr<Display> OpenDisplay();

// Why SDL could not be loaded; empty while no call needed it or when it
// was loaded.
const std::string& SdlLoadError();

// Message boxes through SDL, owned by the native window of the owner handle
// when it has one. Answers Box::FAILED when no box can be shown.
std::unique_ptr<Dialogs> OpenDialogs();

// Puts a mouse-button or key event of a window in SDL's event queue, as a
// user's would arrive; the next pump translates it. FALSE when the window has
// no native window or the key has no scan code.
bool PushMouseButtonEvent(HWND hwnd, int button, bool down, int x, int y);
bool PushKeyEvent(HWND hwnd, std::uint32_t vk, bool down);

// The real window of a window: its size and the logical size of the
// picture it shows scaled. FALSE when it has none.
struct NativeWindowInfo {
    int width = 0;
    int height = 0;
    int logicalWidth = 0;
    int logicalHeight = 0;
};
bool DescribeNativeWindow(HWND hwnd, NativeWindowInfo& info);

// The size of the desktop the first real window opens on; FALSE when SDL's
// video is not running.
bool GetDesktopSize(int& width, int& height);

// Installs both when there is a display; answers FALSE, changing nothing,
// when there is none.
bool InstallSdlServices();

}  // namespace host::sdl
