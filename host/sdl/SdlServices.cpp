/*
 * Puts the program's windows, keyed by HWND, on the desktop through SDL2 and feeds SDL's input
 * back to Windowing. InstallSdlServices opens the display, hands it to a new Windowing and then
 * installs the dialogs. Pictures go down through Present or PresentChanges into a per-window
 * texture that Show scales and draws; events come up through Pump, which has Translate turn them
 * into Windowing's Input calls. The window map is the shared state: an HWND missing from it makes
 * a window call do nothing. The free functions at the end reach the SDL window through
 * NativeHandle, to queue made-up input or read sizes.
 */
#include "host/sdl/SdlServices.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/sdl/SdlLibrary.h"
#include "host/sdl/SdlStartup.h"
#include "host/sdl/SdlX11.h"

namespace host::sdl {

namespace {

// The virtual key of an SDL scan code (US layout); 0 for keys the program
// does not know.
std::uint32_t VirtualKeyOf(SDL_Scancode sc)
{
    // The range tests rely on SDL numbering these keys in a row, so an offset is enough:
    // SDL_SCANCODE_C is A + 2 and gives 'A' + 2 = 'C'. Zero stands after 9 in SDL's order, on the
    // main row and on the keypad alike, so both zeros are cases of the switch below.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return 'A' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return '1' + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return VK_F1 + (sc - SDL_SCANCODE_F1);
    // F13 to F24 do not follow F12 in SDL's numbering, while the virtual keys run on without a
    // gap. F13 thus gives VK_F1 + 12 + 0, the value right after F12's VK_F1 + 11.
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24)
        return VK_F1 + 12 + (sc - SDL_SCANCODE_F13);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return VK_NUMPAD0 + 1 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    // Left and right modifiers share one virtual key here; for Ctrl and Alt the two sides are told
    // apart by IsExtendedKey, which is TRUE for the right ones. The same flag separates the
    // keypad's Enter from the main one.
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return VK_MENU;
    case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK: return VK_SCROLL;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    case SDL_SCANCODE_SEMICOLON: return 0xBA;
    case SDL_SCANCODE_EQUALS: return 0xBB;
    case SDL_SCANCODE_COMMA: return 0xBC;
    case SDL_SCANCODE_MINUS: return 0xBD;
    case SDL_SCANCODE_PERIOD: return 0xBE;
    case SDL_SCANCODE_SLASH: return 0xBF;
    case SDL_SCANCODE_GRAVE: return 0xC0;
    case SDL_SCANCODE_LEFTBRACKET: return 0xDB;
    case SDL_SCANCODE_BACKSLASH: return 0xDC;
    case SDL_SCANCODE_RIGHTBRACKET: return 0xDD;
    case SDL_SCANCODE_APOSTROPHE: return 0xDE;
    default: return 0;
    }
}

// TRUE for keys whose virtual key alone leaves open which key was pressed, or which PC keyboards
// send with the extended prefix: the arrow and editing block, right Ctrl and Alt, and the keypad's
// Enter and divide. Translate passes the result along with the virtual key.
bool IsExtendedKey(SDL_Scancode sc)
{
    switch (sc) {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_KP_DIVIDE:
        return true;
    default:
        return false;
    }
}

// A real window and what shows the program's picture in it. The picture has
// the window's logical size (the program's idea of it) and is scaled to the
// real window, aspect kept, with black bars.
struct NativeWindow {
    // These three are plain pointers owned by the map's entry. A copy of the struct shares them,
    // so Close must run on one copy only. The renderer may be null, in which case the window
    // exists but shows no picture.
    SDL_Window*   window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture*  texture = nullptr;
    // The size the texture was made with. It follows the picture, not the window, and may differ
    // from the logical size; RenderCopy then stretches the picture to the logical area.
    int           textureW = 0;
    int           textureH = 0;
    int           logicalW = 0;
    int           logicalH = 0;
    bool          fullScreen = false;  // a borderless window over the whole desktop
    bool          shown = false;       // the texture holds a presented frame
};

// TRUE when a picture letterboxed into an output is scaled by a whole number
// (its pixels stay sharp); otherwise it is scaled smoothly.
bool IsWholeScale(int outW, int outH, int picW, int picH)
{
    if (picW <= 0 || picH <= 0)
        return false;
    // A letterboxed picture touches the output on one pair of sides, so one exact match is enough.
    // For 640x480 in 1920x960 the scale is min(3, 2) = 2 and 480 * 2 = 960, so TRUE; in 1920x1080
    // it is 2 again, but neither 1280 nor 960 fits, so FALSE. An output smaller than the picture
    // gives scale 0 and FALSE.
    const int scale = std::min(outW / picW, outH / picH);
    return scale >= 1 && (picW * scale == outW || picH * scale == outH);
}

// The Display on top of SDL. An object is made only after OpenDisplay has started SDL's video and
// events, and its destructor gives that start back.
class SdlDisplay final : public Display {
public:
    SdlDisplay() = default;
    ~SdlDisplay() override
    {
        // Windows and cursors go first, as they need the video subsystem that QuitSubSystem may
        // shut down. That call pairs with the InitSubSystem in OpenDisplay.
        for (auto& [hwnd, native] : m_windows) {
            (void)hwnd;
            Close(native);
        }
        for (auto& [handle, cursor] : m_cursors) {
            (void)handle;
            Sdl().FreeCursor(cursor);
        }
        Sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool HasScreen() const override { return true; }

    // The program sees the virtual screen, never the desktop's size.
    void GetScreenSize(int& width, int& height) override
    {
        width = m_screenW;
        height = m_screenH;
    }

    // A width or height of zero or less is ignored as a pair, so the virtual screen keeps its last
    // usable size.
    void ModeChanged(int width, int height) override
    {
        if (width > 0 && height > 0) {
            m_screenW = width;
            m_screenH = height;
        }
    }

    void CreateNative(HWND hwnd, const NativeWindowState& state) override
    {
        // An empty or inverted rectangle becomes 1x1, since neither the window nor the logical
        // size can work with less.
        const int    w = std::max(1, state.rect.right - state.rect.left);
        const int    h = std::max(1, state.rect.bottom - state.rect.top);
        NativeWindow native;
        // The window starts hidden so that the black painting and the renderer are in place before
        // anything is seen; UpdateNative at the end shows it if the state says so. When SDL makes
        // no window, nothing enters the map and later calls for this HWND find nothing.
        native.window = Sdl().CreateWindow(state.title.c_str(), state.rect.left, state.rect.top, w, h,
                                           SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (native.window == nullptr)
            return;
        PaintBlackWhenMapped(native.window);
        native.renderer = CreateWindowRenderer(native.window);
        if (native.renderer != nullptr)
            Sdl().RenderSetLogicalSize(native.renderer, w, h);
        // Set before UpdateNative runs, so that its comparison finds no new size and does not
        // resize a window that was just made at that size.
        native.logicalW = w;
        native.logicalH = h;
        m_windows[hwnd] = native;
        UpdateNative(hwnd, state);
    }

    // Brings the real window in line with the program's state by comparing first and changing only
    // what differs. Title, size and position are applied even to a hidden window; minimizing,
    // maximizing and restoring wait until it is visible.
    void UpdateNative(HWND hwnd, const NativeWindowState& state) override
    {
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end())
            return;
        NativeWindow& native = it->second;
        SDL_Window*   window = native.window;
        Sdl().SetWindowTitle(window, state.title.c_str());
        const int w = std::max(1, state.rect.right - state.rect.left);
        const int h = std::max(1, state.rect.bottom - state.rect.top);
        // The window's size in the program is its logical size; the real
        // window may be larger (the player's or the desktop's), and shows it
        // scaled. A new logical size is the real size asked for, unless the
        // window covers the desktop.
        if (w != native.logicalW || h != native.logicalH) {
            native.logicalW = w;
            native.logicalH = h;
            if (native.renderer != nullptr)
                Sdl().RenderSetLogicalSize(native.renderer, w, h);
            if (!native.fullScreen && !state.maximized && !state.minimized)
                Sdl().SetWindowSize(window, w, h);
        }
        // A full-screen, maximized or minimized window has a place that is not the program's, so
        // it is not moved. Otherwise the position is compared with SDL's own and set only when it
        // differs.
        if (!native.fullScreen && !state.maximized && !state.minimized) {
            int x = 0;
            int y = 0;
            Sdl().GetWindowPosition(window, &x, &y);
            if (x != state.rect.left || y != state.rect.top)
                Sdl().SetWindowPosition(window, state.rect.left, state.rect.top);
        }
        // One snapshot of the flags serves all the tests below; it is taken before ShowWindow, so
        // SHOWN still tells whether the window was hidden on entry.
        const Uint32 flags = Sdl().GetWindowFlags(window);
        if (!state.visible) {
            Sdl().HideWindow(window);
            return;
        }
        if (!(flags & SDL_WINDOW_SHOWN))
            Sdl().ShowWindow(window);
        if (state.minimized && !(flags & SDL_WINDOW_MINIMIZED))
            Sdl().MinimizeWindow(window);
        else if (state.maximized && !(flags & SDL_WINDOW_MAXIMIZED))
            Sdl().MaximizeWindow(window);
        else if (!state.minimized && !state.maximized && (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
            Sdl().RestoreWindow(window);
    }

    void DestroyNative(HWND hwnd) override
    {
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end())
            return;
        Close(it->second);
        m_windows.erase(it);
    }

    void RaiseNative(HWND hwnd) override
    {
        if (SDL_Window* w = WindowOf(hwnd))
            Sdl().RaiseWindow(w);
    }

    void FlashNative(HWND hwnd) override
    {
        if (SDL_Window* w = WindowOf(hwnd))
            Sdl().FlashWindow(w, SDL_FLASH_BRIEFLY);
    }

    // Empties SDL's queue without waiting. The state of the lock keys goes in ahead of the queued
    // events, once per call.
    void Pump(Windowing& windowing) override
    {
        const SDL_Keymod mods = Sdl().GetModState();
        windowing.InputLockState((mods & KMOD_CAPS) != 0, (mods & KMOD_NUM) != 0, (mods & KMOD_SCROLL) != 0);
        SDL_Event event;
        while (Sdl().PollEvent(&event) != 0)
            Translate(windowing, event);
    }

    void WaitForEvent(std::uint32_t maxMs) override
    {
        // With a null event SDL only waits and leaves what arrived in the queue, so the next Pump
        // still gets it. The wait ends early when an event comes.
        Sdl().WaitEventTimeout(nullptr, static_cast<int>(maxMs));
    }

    void SetCursorShape(HCURSOR handle, const CursorShape* shape) override
    {
        // No handle or no shape means "no cursor". That is kept apart from ShowCursor's own flag,
        // because the pointer is visible only when both allow it: a later ShowCursor(true) must
        // not bring back a cursor the program took away.
        if (handle == 0 || shape == nullptr) {
            m_noCursor = true;
            Sdl().ShowCursor(SDL_DISABLE);
            return;
        }
        SDL_Cursor* cursor = CursorFor(handle, *shape);
        // If no cursor could be made, the previous shape stays in use, but the pointer is still
        // shown as the flag says.
        if (cursor != nullptr)
            Sdl().SetCursor(cursor);
        m_noCursor = false;
        Sdl().ShowCursor(m_shown ? SDL_ENABLE : SDL_DISABLE);
    }

    // Drops the cached SDL cursor of a handle. CursorFor looks up by handle alone, so a handle
    // that gets a new shape must be forgotten first, or the old picture is returned. A cursor in
    // use is replaced by SDL's default one before it is freed.
    void ForgetCursor(HCURSOR handle) override
    {
        auto it = m_cursors.find(handle);
        if (it == m_cursors.end())
            return;
        if (Sdl().GetCursor() == it->second)
            Sdl().SetCursor(Sdl().GetDefaultCursor());
        Sdl().FreeCursor(it->second);
        m_cursors.erase(it);
    }

    void ShowCursor(bool shown) override
    {
        m_shown = shown;
        Sdl().ShowCursor(shown && !m_noCursor ? SDL_ENABLE : SDL_DISABLE);
    }

    void WarpCursor(HWND hwnd, int clientX, int clientY) override
    {
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end())
            return;
        int x = clientX;
        int y = clientY;
        // Program coordinates are logical; SDL warps in real window coordinates. With a 640x480
        // picture in a 1920x1080 window the scale is 2.25 and the side bars are 240 wide, so (320,
        // 240) becomes (320 * 2.25 + 240, 240 * 2.25) = (960, 540). Without a renderer there is no
        // scaling, and the values pass unchanged.
        if (it->second.renderer != nullptr)
            Sdl().RenderLogicalToWindow(it->second.renderer, static_cast<float>(clientX), static_cast<float>(clientY),
                                        &x, &y);
        Sdl().WarpMouseInWindow(it->second.window, x, y);
    }

    void SetCapture(bool captured) override
    {
        Sdl().CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);
    }

    // Keeps the pointer inside a part of the window; a null rectangle lifts the limit. The
    // rectangle is in logical client coordinates.
    void ClipCursor(HWND hwnd, const RECT* clientRect) override
    {
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end())
            return;
        if (clientRect == nullptr) {
            Sdl().SetWindowMouseRect(it->second.window, nullptr);
            return;
        }
        int l = clientRect->left;
        int t = clientRect->top;
        int r = clientRect->right;
        int b = clientRect->bottom;
        // Both corners are converted, not a corner and a size, because the conversion also adds
        // the offset of the black bars. At scale 2 without bars, 10,10 to 20,20 becomes 20,20 to
        // 40,40, and SDL gets a 20x20 rectangle. The size is kept at 1 or more.
        if (it->second.renderer != nullptr) {
            Sdl().RenderLogicalToWindow(it->second.renderer, static_cast<float>(l), static_cast<float>(t), &l, &t);
            Sdl().RenderLogicalToWindow(it->second.renderer, static_cast<float>(r), static_cast<float>(b), &r, &b);
        }
        SDL_Rect rect{l, t, std::max(1, r - l), std::max(1, b - t)};
        Sdl().SetWindowMouseRect(it->second.window, &rect);
    }

    void Present(HWND hwnd, const Frame& frame) override
    {
        NativeWindow* native = TextureOf(hwnd, frame.width, frame.height);
        if (native == nullptr)
            return;
        // The pitch is in bytes: four per pixel with no padding, so the frame must hold width *
        // height 32-bit pixels.
        Sdl().UpdateTexture(native->texture, nullptr, frame.pixels.data(), frame.width * 4);
        native->shown = true;
        Show(*native);
    }

    // Only the changed rectangles reach the texture: read in place from the
    // picture when it is 32-bit, converted into a buffer otherwise. A new
    // texture takes the whole picture. Nothing changed shows nothing anew.
    void PresentChanges(HWND hwnd, const FrameSource& source, const std::vector<RECT>& changed) override
    {
        const int     width = source.Width();
        const int     height = source.Height();
        // This must come before the test of shown: when the picture's size changed, TextureOf
        // makes a new texture and clears that flag, which turns the upload below into a whole one.
        NativeWindow* native = TextureOf(hwnd, width, height);
        if (native == nullptr)
            return;
        const RECT           whole{0, 0, width, height};
        std::size_t          rowPixels = 0;
        const std::uint32_t* pixels = source.Pixels(rowPixels);
        bool                 uploaded = false;
        for (const RECT& changedRect : !native->shown ? std::vector<RECT>{whole} : changed) {
            // Clipped to the picture, so that neither the read nor the upload leaves it; what
            // becomes empty is skipped and does not count as an upload.
            const RECT rect{std::max(changedRect.left, 0), std::max(changedRect.top, 0), std::min(changedRect.right, width),
                            std::min(changedRect.bottom, height)};
            if (rect.left >= rect.right || rect.top >= rect.bottom)
                continue;
            uploaded = true;
            const SDL_Rect area{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
            if (pixels != nullptr) {
                // The rectangle's first pixel within the full picture: for left 10, top 2 and rows
                // of 640 pixels it is 2 * 640 + 10 = 1290. The pitch stays that of the whole
                // picture, as the rows are read in place.
                const std::uint32_t* first = pixels + (static_cast<std::size_t>(rect.top) * rowPixels) + static_cast<std::size_t>(rect.left);
                Sdl().UpdateTexture(native->texture, &area, first, static_cast<int>(rowPixels * 4));
                continue;
            }
            // The buffer holds just this rectangle, its rows packed at area.w pixels, hence the
            // other pitch. It is a member so that its memory is reused from one call to the next.
            m_converted.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
            source.Read(rect, m_converted.data(), static_cast<std::size_t>(area.w));
            Sdl().UpdateTexture(native->texture, &area, m_converted.data(), area.w * 4);
        }
        if (!uploaded)
            return;
        native->shown = true;
        Show(*native);
    }

    // Full screen is a borderless window over the whole desktop, placed and
    // sized by the program, so that it covers the desktop with a window
    // manager or without one; the picture is scaled into it.
    void SetFullScreen(HWND hwnd, bool fullScreen) override
    {
        auto it = m_windows.find(hwnd);
        // Asking for the mode already in force does nothing. The flag is set before the window
        // changes, and UpdateNative reads it to leave a full-screen window's size and position
        // alone.
        if (it == m_windows.end() || it->second.fullScreen == fullScreen)
            return;
        NativeWindow& native = it->second;
        SDL_Window*   window = native.window;
        native.fullScreen = fullScreen;
        if (fullScreen) {
            SDL_Rect  bounds{0, 0, native.logicalW, native.logicalH};
            // SDL answers a negative index when it cannot tell the display; display 0 is used
            // then. The bounds carry an origin too, so on a second monitor that starts at x 1920
            // the window is placed there. If no usable bounds come back, the logical size at 0,0
            // serves instead.
            const int index = std::max(0, Sdl().GetWindowDisplayIndex(window));
            if (Sdl().GetDisplayBounds(index, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
                bounds = SDL_Rect{0, 0, native.logicalW, native.logicalH};
            Sdl().SetWindowBordered(window, SDL_FALSE);
            Sdl().SetWindowPosition(window, bounds.x, bounds.y);
            Sdl().SetWindowSize(window, bounds.w, bounds.h);
            Sdl().RaiseWindow(window);
        } else {
            Sdl().SetWindowBordered(window, SDL_TRUE);
            Sdl().SetWindowSize(window, native.logicalW, native.logicalH);
        }
        Show(native);
    }

    // The SDL_Window pointer as a number, 0 for an unknown HWND. The free functions below cast it
    // back, so it holds only until DestroyNative.
    std::uintptr_t NativeHandle(HWND hwnd) const override
    {
        auto it = m_windows.find(hwnd);
        return it == m_windows.end() ? 0 : reinterpret_cast<std::uintptr_t>(it->second.window);
    }

    void Repaint(HWND hwnd) override
    {
        if (auto it = m_windows.find(hwnd); it != m_windows.end())
            Show(it->second);
    }

private:
    // The window's texture at the picture's size, made anew when the size
    // changed; null when the window has no renderer or no texture can be
    // made. The texture's top byte is not shown: pictures need not be made
    // opaque first.
    NativeWindow* TextureOf(HWND hwnd, int width, int height)
    {
        auto it = m_windows.find(hwnd);
        if (it == m_windows.end() || it->second.renderer == nullptr)
            return nullptr;
        NativeWindow& native = it->second;
        // A texture that could not be made leaves a null pointer, so the next call tries again
        // even at the same size. The returned pointer refers into the map and is good only while
        // the window's entry stays.
        if (native.texture == nullptr || native.textureW != width || native.textureH != height) {
            if (native.texture != nullptr)
                Sdl().DestroyTexture(native.texture);
            native.texture = Sdl().CreateTexture(native.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
            native.textureW = width;
            native.textureH = height;
            native.shown = false;
        }
        return native.texture != nullptr ? &native : nullptr;
    }

    // Shows the window's last picture scaled to its real size: whole-number
    // scales keep sharp pixels, others are smooth.
    static void Show(NativeWindow& native)
    {
        if (native.renderer == nullptr)
            return;
        // The whole picture is drawn anew on every call, because SDL does not promise the back
        // buffer's content after RenderPresent. RenderClear covers the full output, which makes
        // the bars black; until a frame has been uploaded, the window is black throughout.
        Sdl().SetRenderDrawColor(native.renderer, 0, 0, 0, 255);
        Sdl().RenderClear(native.renderer);
        if (native.texture != nullptr && native.shown) {
            int outW = 0;
            int outH = 0;
            if (Sdl().GetRendererOutputSize(native.renderer, &outW, &outH) != 0) {
                outW = native.logicalW;
                outH = native.logicalH;
            }
            // Measured with the logical size, as that is what the renderer fits into the output.
            // RenderCopy without a target rectangle fills this logical area.
            const bool sharp = IsWholeScale(outW, outH, native.logicalW, native.logicalH);
            Sdl().SetTextureScaleMode(native.texture, sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            Sdl().RenderCopy(native.renderer, native.texture, nullptr, nullptr);
        }
        Sdl().RenderPresent(native.renderer);
    }

    // Frees in the order texture, renderer, window: destroying a renderer frees its textures too,
    // so a texture destroyed later would already be gone. The reset at the end makes a second
    // Close harmless.
    static void Close(NativeWindow& native)
    {
        if (native.texture != nullptr)
            Sdl().DestroyTexture(native.texture);
        if (native.renderer != nullptr)
            Sdl().DestroyRenderer(native.renderer);
        if (native.window != nullptr)
            Sdl().DestroyWindow(native.window);
        native = NativeWindow{};
    }

    SDL_Window* WindowOf(HWND hwnd) const
    {
        auto it = m_windows.find(hwnd);
        return it == m_windows.end() ? nullptr : it->second.window;
    }

    // Finds the window by SDL's id with a walk through the map. The answer is 0 for ids not in it,
    // such as that of a window destroyed while its events were still queued; Translate drops mouse
    // and window events of that kind.
    HWND HwndOf(Uint32 windowId) const
    {
        for (const auto& [hwnd, native] : m_windows) {
            if (Sdl().GetWindowID(native.window) == windowId)
                return hwnd;
        }
        return 0;
    }

    // The window with the lowest HWND, as the map is sorted by it; 0 when there is none. It stands
    // in where an event names no known window.
    HWND FirstWindow() const
    {
        return m_windows.empty() ? 0 : m_windows.begin()->first;
    }

    void Translate(Windowing& windowing, const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_MOUSEMOTION:
            if (HWND hwnd = HwndOf(event.motion.windowID))
                windowing.InputMouseMove(hwnd, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Buttons are numbered 0 left, 1 right, 2 middle, the numbering PushMouseButtonEvent
            // takes; further buttons are passed on as -1.
            const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                               : event.button.button == SDL_BUTTON_RIGHT  ? 1
                               : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
            if (HWND hwnd = HwndOf(event.button.windowID))
                windowing.InputMouseButton(hwnd, button, event.type == SDL_MOUSEBUTTONDOWN, event.button.x,
                                           event.button.y);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Scancode sc = event.key.keysym.scancode;
            // Keys go in without a window: the event's window id is not looked at here. Keys that
            // VirtualKeyOf does not know arrive as 0.
            windowing.InputKey(VirtualKeyOf(sc), 0, IsExtendedKey(sc), event.type == SDL_KEYDOWN,
                               event.key.repeat != 0);
            break;
        }
        case SDL_WINDOWEVENT: {
            HWND hwnd = HwndOf(event.window.windowID);
            if (hwnd == 0)
                break;
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: windowing.InputFocus(hwnd, true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: windowing.InputFocus(hwnd, false); break;
            case SDL_WINDOWEVENT_CLOSE: windowing.InputClose(hwnd); break;
            case SDL_WINDOWEVENT_MOVED: windowing.InputMoved(hwnd, event.window.data1, event.window.data2); break;
            case SDL_WINDOWEVENT_EXPOSED: windowing.InputExposed(hwnd); break;
            // The program is not told of the new real size; its logical size stays, and only the
            // scale of the picture changes.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The picture is scaled anew to the window's new size.
                if (auto it = m_windows.find(hwnd); it != m_windows.end())
                    Show(it->second);
                break;
            default: break;
            }
            break;
        }
        // A request to end the whole program has no window of its own, so it arrives as a close of
        // the first window.
        case SDL_QUIT:
            if (HWND hwnd = FirstWindow())
                windowing.InputClose(hwnd);
            break;
        case SDL_DROPFILE: {
            std::string name = event.drop.file != nullptr ? event.drop.file : "";
            // SDL allocated the name, so SDL's own free must release it, and only after it has
            // been copied.
            Sdl().free(event.drop.file);
            HWND hwnd = HwndOf(event.drop.windowID);
            if (hwnd == 0)
                hwnd = FirstWindow();
            // The program names files on its virtual drives where it can.
            std::string drivePath;
            // The drive path goes into a string of its own, so that the host's name is still there
            // to pass on when no virtual drive covers it.
            if (!name.empty() && GetDrives().ToDrivePath(std::filesystem::path(name), drivePath))
                name = drivePath;
            if (!name.empty())
                windowing.InputDropFiles(hwnd, {name});
            break;
        }
        default:
            break;
        }
    }

    // Returns the cached cursor of a handle or makes and caches one. A failure is not cached, so
    // the next call tries again. The map owns the cursors.
    SDL_Cursor* CursorFor(HCURSOR handle, const CursorShape& shape)
    {
        auto it = m_cursors.find(handle);
        if (it != m_cursors.end())
            return it->second;
        SDL_Cursor* cursor = nullptr;
        switch (shape.kind) {
        case CursorShape::Kind::Standard: {
            SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
            switch (shape.standard) {
            case IDC_CROSS: id = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
            case IDC_IBEAM: id = SDL_SYSTEM_CURSOR_IBEAM; break;
            case IDC_WAIT: id = SDL_SYSTEM_CURSOR_WAIT; break;
            case IDC_APPSTARTING: id = SDL_SYSTEM_CURSOR_WAITARROW; break;
            default: break;
            }
            cursor = Sdl().CreateSystemCursor(id);
            break;
        }
        case CursorShape::Kind::Image: {
            // SDL takes a writable pointer and the surface uses the pixels in place, so they are
            // copied, and the copy must outlive the surface. The surface can go once the cursor is
            // made.
            std::vector<std::uint32_t> pixels = shape.argb;
            SDL_Surface*               surface = Sdl().CreateRGBSurfaceWithFormatFrom(pixels.data(), shape.width, shape.height, 32,
                                                                                      shape.width * 4, SDL_PIXELFORMAT_ARGB8888);
            if (surface != nullptr) {
                cursor = Sdl().CreateColorCursor(surface, shape.hotX, shape.hotY);
                Sdl().FreeSurface(surface);
            }
            break;
        }
        case CursorShape::Kind::Mask: {
            // The masks' rows are padded to 16 bits, so the cursor is made that
            // wide. Black, white, see-through and inverting pixels map as
            // data = NOT (AND XOR XOR) and mask = NOT AND.
            const int          width = (shape.width + 15) / 16 * 16;
            std::vector<Uint8> data(shape.andMask.size());
            std::vector<Uint8> mask(shape.andMask.size());
            for (std::size_t i = 0; i < data.size(); ++i) {
                // Per bit of AND and XOR: 0,0 gives data 1, mask 1 (black); 0,1 gives 0,1 (white);
                // 1,0 gives 0,0 (see-through); 1,1 gives 1,0, which SDL inverts where the platform
                // can. The XOR mask must be at least as long as the AND mask.
                data[i] = static_cast<Uint8>(~(shape.andMask[i] ^ shape.xorMask[i]));
                mask[i] = static_cast<Uint8>(~shape.andMask[i]);
            }
            cursor = Sdl().CreateCursor(data.data(), mask.data(), width, shape.height, shape.hotX, shape.hotY);
            break;
        }
        }
        if (cursor != nullptr)
            m_cursors[handle] = cursor;
        return cursor;
    }

    std::map<HWND, NativeWindow>   m_windows;
    std::vector<std::uint32_t>     m_converted;  // a rectangle of a picture not read in place
    std::map<HCURSOR, SDL_Cursor*> m_cursors;
    int                            m_screenW = 640;  // the virtual screen: the display mode's size
    int                            m_screenH = 480;
    // What the program last asked of ShowCursor; m_noCursor is set while the current cursor is
    // none. The pointer shows only with the first true and the second false.
    bool                           m_shown = true;
    bool                           m_noCursor = false;
};

}  // namespace

// Null when SDL cannot be loaded or its video does not start; the caller can then go on without a
// display. LoadSdl stands first in the test because Sdl() is used right after it. The noBus object
// lives until the return and so spans both steps.
std::unique_ptr<Display> OpenDisplay()
{
    const NoSessionBusLaunch noBus;
    if (LoadSdl() == nullptr || Sdl().InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return nullptr;
    Sdl().EventState(SDL_DROPFILE, SDL_ENABLE);
    return std::make_unique<SdlDisplay>();
}

// Queues a mouse button event as if SDL had sent it; TRUE means queued, not handled, as the
// program sees it at the next Pump. The installed display must be the SDL one, since its native
// handle is taken as an SDL_Window.
bool PushMouseButtonEvent(HWND hwnd, int button, bool down, int x, int y)
{
    auto* window = reinterpret_cast<SDL_Window*>(GetWindowing().GetDisplay().NativeHandle(hwnd));
    if (window == nullptr || button < 0 || button > 2)
        return false;
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = Sdl().GetWindowID(window);
    event.button.button = button == 0 ? SDL_BUTTON_LEFT : button == 1 ? SDL_BUTTON_RIGHT
                                                                      : SDL_BUTTON_MIDDLE;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    // SDL answers 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // an error; only the first counts as success.
    return Sdl().PushEvent(&event) == 1;
}

bool PushKeyEvent(HWND hwnd, std::uint32_t vk, bool down)
{
    auto* window = reinterpret_cast<SDL_Window*>(GetWindowing().GetDisplay().NativeHandle(hwnd));
    if (window == nullptr)
        return false;
    // Runs VirtualKeyOf backwards by trying the scan codes in order, so the two cannot disagree.
    // Where several keys share a virtual key the lowest scan code wins: VK_RETURN gives the main
    // Enter, not the keypad's, and VK_SHIFT the left Shift. FALSE when no key gives the value.
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        if (VirtualKeyOf(static_cast<SDL_Scancode>(sc)) != vk)
            continue;
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = Sdl().GetWindowID(window);
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = static_cast<SDL_Scancode>(sc);
        return Sdl().PushEvent(&event) == 1;
    }
    return false;
}

bool DescribeNativeWindow(HWND hwnd, NativeWindowInfo& info)
{
    auto* window = reinterpret_cast<SDL_Window*>(GetWindowing().GetDisplay().NativeHandle(hwnd));
    if (window == nullptr)
        return false;
    // Cleared first, so that the logical size keeps its default when the window has no renderer.
    // Width and height are the real window's and differ from the logical ones while the picture is
    // scaled.
    info = NativeWindowInfo{};
    Sdl().GetWindowSize(window, &info.width, &info.height);
    if (SDL_Renderer* renderer = Sdl().GetRenderer(window); renderer != nullptr)
        Sdl().RenderGetLogicalSize(renderer, &info.logicalWidth, &info.logicalHeight);
    return true;
}

// The size of SDL's first display, not the virtual screen that GetScreenSize reports. It starts
// nothing itself: without a loaded SDL or running video it returns FALSE and leaves width and
// height untouched.
bool GetDesktopSize(int& width, int& height)
{
    const SdlLibrary* sdl = LoadedSdl();
    SDL_Rect          bounds;
    if (sdl == nullptr || sdl->WasInit(SDL_INIT_VIDEO) == 0 || sdl->GetDisplayBounds(0, &bounds) != 0)
        return false;
    width = bounds.w;
    height = bounds.h;
    return true;
}

// On FALSE nothing has been installed, so the caller can choose other services. The Windowing
// object takes over the display.
bool InstallSdlServices()
{
    std::unique_ptr<Display> display = OpenDisplay();
    if (!display)
        return false;
    InstallWindowing(std::make_unique<Windowing>(std::move(display)));
    InstallDialogs(OpenDialogs());
    return true;
}

}  // namespace host::sdl
