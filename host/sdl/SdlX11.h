#pragma once

#include <string>

#include <SDL.h>

namespace host::sdl {

// What the X window system needs beyond what SDL does, through the Xlib
// SDL loaded (the program links no X library of its own). Each does
// nothing under another video driver. Main thread only.

// Gives a window a black background before it is first mapped, so that the
// server paints it black until the first picture is shown.
void PaintBlackWhenMapped(SDL_Window* window);

// Whether the X server of the window offers direct rendering (its DRI3 or
// DRI2 extension), without which GL would draw in software: 1 when it does,
// 0 when not, -1 when the window is no X window.
int OffersDirectRendering(SDL_Window* window);

// The descriptor of the connection to the display the window is on, which
// can be read when the display has events; -1 when there is none.
int DisplayDescriptor(SDL_Window* window);

// Without a window manager nothing gives a message box the keyboard focus,
// and it stays on the program's window, so Return and Escape never reach
// the box. While a box is up, Turn moves the focus to it (once it is
// mapped, and only while the window has the focus); when the box has gone,
// the object gives the focus back to the window. The box is the one owned
// by the window, or, for a box without an owner, the one of that title.
class BoxFocus {
public:
    BoxFocus(SDL_Window* window, bool owned, const char* title);
    ~BoxFocus();
    BoxFocus(const BoxFocus&) = delete;
    BoxFocus& operator=(const BoxFocus&) = delete;

    void Turn();
    bool Done() const { return m_done; }  // nothing more to do until the box goes

private:
    void*         m_display = nullptr;  // Xlib's Display
    unsigned long m_owner = 0;          // the window's X window
    bool          m_owned = false;      // the box is the window's own
    std::string   m_title;
    bool          m_done = false;   // the box was found, or none will be
    bool          m_moved = false;  // the focus was moved to the box
};

}  // namespace host::sdl
