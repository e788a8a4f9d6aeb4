#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/WinDefs.h"

namespace host {

class Timers;
class Windowing;

// Shows the pictures of windows that changed since it last ran. The owner of
// the windows' pixels installs it (null: none); the window manager calls it
// once per turn of its message loop.
using PicturePresenter = void (*)(Windowing& windowing);
void SetPicturePresenter(PicturePresenter presenter);

// A picture a window shows: 32-bit pixels 0xAARRGGBB, row after row.
struct Frame {
    int                        width = 0;
    int                        height = 0;
    std::vector<std::uint32_t> pixels;
};

// A window's picture where it was drawn, read in place by the display that
// shows it; valid only during the call it is handed to.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The pixels themselves when they are 32-bit words 0x??RRGGBB (the top
    // byte is not shown), rows rowPixels apart; null for any other format.
    virtual const std::uint32_t* Pixels(std::size_t& rowPixels) const = 0;
    // Writes the rectangle's pixels (inside the picture) as opaque
    // 0xAARRGGBB words into out, rows rowPixels apart.
    virtual void Read(const RECT& rect, std::uint32_t* out, std::size_t rowPixels) const = 0;
};

// What a cursor looks like. A standard cursor names its system number; an
// image cursor carries its pixels; a mask cursor carries the two one-bit
// masks (AND then XOR, rows padded to 16 bits) it was made from.
struct CursorShape {
    enum class Kind { Standard,
                      Image,
                      Mask };
    Kind                       kind = Kind::Standard;
    std::uint32_t              standard = 0;  // IDC_ number
    int                        width = 0;
    int                        height = 0;
    int                        hotX = 0;
    int                        hotY = 0;
    std::vector<std::uint32_t> argb;     // Image: width * height pixels
    std::vector<std::uint8_t>  andMask;  // Mask
    std::vector<std::uint8_t>  xorMask;  // Mask
};

// What a native window shows of a top-level window.
struct NativeWindowState {
    std::string title;
    RECT        rect;  // screen coordinates; the client area fills it
    bool        visible = false;
    bool        minimized = false;
    bool        maximized = false;
};

// The device under the window manager: real windows and input on a screen, or
// none. The window manager keeps every window's state; the device only shows
// top-level windows and produces input by calling the manager's Input*
// operations from Pump. PresentChanges shows a window's picture of which
// only the rectangles named changed since the window was last presented
// to; the first present to a window, or at another size, names the whole
// picture. A display with a real screen gives the program a virtual screen the size
// of the display mode last set (640 by 480 at start), whatever the desktop's
// size, and shows it scaled; the headless display's screen is what tests set.
// Main thread only.
class Display {
public:
    virtual ~Display() = default;

    virtual bool           HasScreen() const = 0;                         // a real screen is there
    virtual void           GetScreenSize(int& width, int& height) = 0;    // the screen the program sees
    virtual void           ModeChanged(int /*width*/, int /*height*/) {}  // the display mode set now has this size
    virtual void           CreateNative(HWND hwnd, const NativeWindowState& state) = 0;
    virtual void           UpdateNative(HWND hwnd, const NativeWindowState& state) = 0;
    virtual void           DestroyNative(HWND hwnd) = 0;
    virtual void           RaiseNative(HWND hwnd) = 0;
    virtual void           FlashNative(HWND hwnd) = 0;
    virtual void           Pump(Windowing& windowing) = 0;                                // turns pending device events into input
    virtual void           WaitForEvent(std::uint32_t maxMs) = 0;                         // sleeps until input or the time is up
    virtual void           SetCursorShape(HCURSOR handle, const CursorShape* shape) = 0;  // null: no cursor
    virtual void           ForgetCursor(HCURSOR handle) = 0;
    virtual void           ShowCursor(bool shown) = 0;
    virtual void           WarpCursor(HWND hwnd, int clientX, int clientY) = 0;
    virtual void           SetCapture(bool captured) = 0;
    virtual void           ClipCursor(HWND hwnd, const RECT* clientRect) = 0;  // null: free
    virtual void           Present(HWND hwnd, const Frame& frame) = 0;
    virtual void           PresentChanges(HWND hwnd, const FrameSource& source, const std::vector<RECT>& changed);  // see above
    virtual void           SetFullScreen(HWND hwnd, bool fullScreen) = 0;                                           // the whole screen, scaled, or a window again
    virtual std::uintptr_t NativeHandle(HWND hwnd) const = 0;                                                       // 0 when the window has none
    // Shows the window's last picture again, scaled to the window's size
    // now: a window exposed or resized while a message box or chooser
    // keeps the program from drawing. Nothing where nothing is shown.
    virtual void Repaint(HWND /*hwnd*/) {}
};

// No screen: native windows are only remembered, input comes from tests
// through the manager's Input* operations. Unless told not to, it keeps each
// window's last presented frame, updating only the rectangles a present
// names, as a screen would.
class HeadlessDisplay final : public Display {
public:
    bool           HasScreen() const override { return false; }
    void           GetScreenSize(int& width, int& height) override;
    void           CreateNative(HWND hwnd, const NativeWindowState& state) override;
    void           UpdateNative(HWND hwnd, const NativeWindowState& state) override;
    void           DestroyNative(HWND hwnd) override;
    void           RaiseNative(HWND) override {}
    void           FlashNative(HWND) override {}
    void           Pump(Windowing&) override {}
    void           WaitForEvent(std::uint32_t) override {}
    void           SetCursorShape(HCURSOR handle, const CursorShape*) override { m_cursor = handle; }
    void           ForgetCursor(HCURSOR) override {}
    void           ShowCursor(bool shown) override { m_cursorShown = shown; }
    void           WarpCursor(HWND, int, int) override {}
    void           SetCapture(bool captured) override { m_captured = captured; }
    void           ClipCursor(HWND, const RECT*) override {}
    void           Present(HWND hwnd, const Frame& frame) override;
    void           PresentChanges(HWND hwnd, const FrameSource& source, const std::vector<RECT>& changed) override;
    void           SetFullScreen(HWND hwnd, bool fullScreen) override { m_fullScreen = fullScreen ? hwnd : 0; }
    std::uintptr_t NativeHandle(HWND) const override { return 0; }

    void SetScreenSize(int width, int height);
    // Without keeping, presents are only counted and their rectangles
    // remembered: no frame is kept (LastFrame answers null).
    void                     KeepFrames(bool keep);
    const Frame*             LastFrame() const;  // null before the first
    HWND                     LastFrameWindow() const;
    const Frame*             LastFrame(HWND hwnd) const;  // the window's; null before its first
    const NativeWindowState* Native(HWND hwnd) const;
    HCURSOR                  ShownCursor() const { return m_cursor; }
    bool                     IsCursorShown() const { return m_cursorShown; }
    bool                     IsCaptured() const { return m_captured; }
    HWND                     FullScreenWindow() const { return m_fullScreen; }  // 0 when none
    // The rectangles the window's last present named; empty before its first.
    const std::vector<RECT>& LastChanges(HWND hwnd) const;
    // The pixels the window's last present was read from in place; null
    // when they were converted, or before its first.
    const std::uint32_t* LastPixelsRead(HWND hwnd) const;

private:
    int                                  m_width = 640;
    int                                  m_height = 480;
    std::map<HWND, NativeWindowState>    m_native;
    std::map<HWND, Frame>                m_frames;           // each window's last
    std::map<HWND, std::vector<RECT>>    m_changes;          // each window's last present's rectangles
    std::map<HWND, const std::uint32_t*> m_read;             // each window's last present's pixels, when in place
    HWND                                 m_frameWindow = 0;  // 0: no frame yet
    HCURSOR                              m_cursor = 0;
    bool                                 m_cursorShown = true;
    bool                                 m_captured = false;
    HWND                                 m_fullScreen = 0;
    bool                                 m_keep = true;
};

// The window manager: window classes, windows and their state, the one
// message queue of the program, focus, capture, keyboard and mouse state and
// cursors. Input reaches it from the display (or from tests) and becomes the
// platform's messages. Timer events fire from its pump. Main thread only.
class Windowing {
public:
    explicit Windowing(std::unique_ptr<Display> display);
    ~Windowing();
    Windowing(const Windowing&) = delete;
    Windowing& operator=(const Windowing&) = delete;

    Display& GetDisplay() { return *m_display; }

    // Window classes.
    bool RegisterClass(const WindowClassRecord& record);  // FALSE when the name exists
    bool GetClassInfo(HINSTANCE instance, const std::string& name, WindowClassRecord& record,
                      std::string& menuName) const;
    bool UnregisterClass(const std::string& name, HINSTANCE instance);

    // Windows.
    HWND              CreateWindowEx(std::uint32_t exStyle, const std::string& className, const std::string& title,
                                     std::uint32_t style, int x, int y, int width, int height, HWND parent,
                                     HMENU menu, HINSTANCE instance, void* param);
    bool              DestroyWindow(HWND hwnd);
    bool              IsWindow(HWND hwnd) const;
    void              DestroyAllWindows();
    std::vector<HWND> Windows() const;  // in creation order

    std::string   GetClassName(HWND hwnd) const;  // empty for no window
    bool          GetWindowClass(HWND hwnd, WindowClassRecord& record, std::string& menuName) const;
    WNDPROC       GetWindowProc(HWND hwnd) const;
    WNDPROC       SetWindowProc(HWND hwnd, WNDPROC proc);  // answers the old one
    std::intptr_t GetWindowLong(HWND hwnd, int index) const;
    std::intptr_t SetWindowLong(HWND hwnd, int index, std::intptr_t value);  // answers the old value

    // Messages.
    LRESULT        SendMessage(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam);
    bool           PostMessage(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam);
    void           PostQuitMessage(int exitCode);
    bool           PeekMessage(MSG& msg, HWND hwnd, std::uint32_t first, std::uint32_t last, std::uint32_t remove);
    int            GetMessage(MSG& msg, HWND hwnd, std::uint32_t first, std::uint32_t last);  // 0 on quit, -1 when nothing can come
    bool           TranslateMessage(const MSG& msg);
    LRESULT        DispatchMessage(const MSG& msg);
    static LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam);
    static LRESULT DefWindowProc(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam);
    std::size_t    QueuedCount() const;
    // Waits until input comes, a timer is due or maxMs milliseconds have
    // passed (-1: no limit); returns at once while a message is queued.
    // Without a screen only timers and the limit can end the wait: a virtual
    // clock is moved on to that moment, a real one slept through, and with
    // neither there is nothing to wait for.
    void WaitForInput(std::int64_t maxMs);

    // Geometry: the client area fills the window; coordinates are screen
    // coordinates for a top-level window and the parent's client
    // coordinates for a child.
    bool GetWindowRect(HWND hwnd, RECT& rect) const;  // screen coordinates
    bool GetClientRect(HWND hwnd, RECT& rect) const;
    bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint);
    bool ClientToScreen(HWND hwnd, POINT& point) const;
    bool ScreenToClient(HWND hwnd, POINT& point) const;
    int  GetSystemMetrics(int index);

    // Showing, z order, focus, capture, enabling.
    bool              ShowWindow(HWND hwnd, int command);  // answers whether it was visible
    bool              CloseWindow(HWND hwnd);              // minimises
    bool              OpenIcon(HWND hwnd);
    bool              IsIconic(HWND hwnd) const;
    bool              IsZoomed(HWND hwnd) const;
    bool              IsWindowVisible(HWND hwnd) const;
    bool              BringWindowToTop(HWND hwnd);
    bool              SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, std::uint32_t flags);
    std::vector<HWND> ZOrder() const;       // top first
    HWND              SetFocus(HWND hwnd);  // answers the window that had it
    HWND              GetFocus() const;
    HWND              SetCapture(HWND hwnd);  // answers the window that had it
    bool              ReleaseCapture();
    HWND              GetCapture() const;
    bool              EnableWindow(HWND hwnd, bool enable);  // answers whether it was disabled
    bool              IsWindowEnabled(HWND hwnd) const;
    bool              FlashWindow(HWND hwnd, bool invert);
    bool              UpdateWindow(HWND hwnd);

    // Text, properties, menus.
    bool        SetWindowText(HWND hwnd, const std::string& text);
    std::string GetWindowText(HWND hwnd) const;
    bool        SetProp(HWND hwnd, const std::string& name, HANDLE data);
    HANDLE      GetProp(HWND hwnd, const std::string& name) const;
    HANDLE      RemoveProp(HWND hwnd, const std::string& name);
    bool        SetMenu(HWND hwnd, HMENU menu);
    HMENU       GetMenu(HWND hwnd) const;
    bool        DrawMenuBar(HWND hwnd);
    HMENU       GetSubMenu(HMENU menu, int position) const;  // no native menus: always 0
    bool        ShowOwnedPopups(HWND hwnd, bool show);

    // The update region, kept as rectangles in client coordinates.
    bool              InvalidateRect(HWND hwnd, const RECT* rect, bool erase);  // null: the whole client area
    bool              ValidateRect(HWND hwnd, const RECT* rect);
    bool              InvalidateRegion(HWND hwnd, const std::vector<RECT>& region, bool erase);
    bool              ValidateRegion(HWND hwnd, const std::vector<RECT>& region);
    bool              GetUpdateRect(HWND hwnd, RECT& rect) const;  // bounding rectangle; FALSE when empty
    std::vector<RECT> GetUpdateRegion(HWND hwnd) const;
    HDC               BeginPaint(HWND hwnd, PAINTSTRUCT& paint);  // validates the update region
    bool              EndPaint(HWND hwnd, const PAINTSTRUCT& paint);

    // Dropped files.
    void          DragAcceptFiles(HWND hwnd, bool accept);
    bool          AcceptsFiles(HWND hwnd) const;
    std::uint32_t DragQueryFile(HDROP drop, std::uint32_t index, std::string& name) const;  // 0xFFFFFFFF: the count
    void          DragFinish(HDROP drop);

    // Cursors. Handles of loaded and standard cursors are shared and live as
    // long as the manager; created cursors are owned by their creator.
    HCURSOR            LoadCursor(HINSTANCE instance, std::uint32_t id);  // instance 0: a system cursor
    HCURSOR            LoadCursor(HINSTANCE instance, const std::string& name);
    HCURSOR            CreateCursor(HINSTANCE instance, int hotX, int hotY, int width, int height,
                                    const std::uint8_t* andMask, const std::uint8_t* xorMask);
    bool               DestroyCursor(HCURSOR cursor);  // only created cursors
    HCURSOR            SetCursor(HCURSOR cursor);      // answers the previous one
    HCURSOR            GetCursor() const;
    const CursorShape* GetCursorShape(HCURSOR cursor) const;
    int                ShowCursor(bool show);             // answers the display count
    bool               GetCursorPos(POINT& point) const;  // screen coordinates
    bool               SetCursorPos(int x, int y);
    bool               ClipCursor(const RECT* rect);  // null: release
    bool               GetClipCursor(RECT& rect) const;
    HICON              LoadIcon(HINSTANCE instance, std::uint32_t id);  // instance 0: a system icon
    HICON              LoadIcon(HINSTANCE instance, const std::string& name);
    HBRUSH             GetStockObject(int index) const;

    // Keyboard and mouse state, kept for this program alone.
    std::int16_t  GetKeyState(std::uint32_t vk) const;  // 0x8000 down, bit 0 toggled
    std::int16_t  GetAsyncKeyState(std::uint32_t vk) const;
    void          SynthesizeKeyDown(std::uint32_t vk);  // a key-down into this program's queue only
    std::uint32_t GetDoubleClickTime() const;
    bool          SetDoubleClickTime(std::uint32_t ms);  // 0 means the default of 500 ms
    bool          GetMouseParams(int values[3]) const;
    bool          SetMouseParams(const int values[3]);

    // Input from the device or from tests. Coordinates are client
    // coordinates of the window named.
    void InputMouseMove(HWND hwnd, int x, int y);
    void InputMouseButton(HWND hwnd, int button, bool down, int x, int y);  // 0 left, 1 right, 2 middle
    void InputKey(std::uint32_t vk, std::uint32_t scanCode, bool extended, bool down, bool repeat);
    void InputLockState(bool capsOn, bool numOn, bool scrollOn);
    void InputFocus(HWND hwnd, bool gained);
    void InputClose(HWND hwnd);
    void InputMoved(HWND hwnd, int x, int y);
    void InputExposed(HWND hwnd);
    void InputDropFiles(HWND hwnd, const std::vector<std::string>& names);

    // Showing a picture in a window: whole, or where it changed (see
    // Display::PresentChanges).
    void Present(HWND hwnd, const Frame& frame);
    void PresentChanges(HWND hwnd, const FrameSource& source, const std::vector<RECT>& changed);
    // Shows what was drawn in windows since this last ran: every turn of
    // the message loop does, and a loop that draws without taking messages
    // calls it per step.
    void PresentChanged();

private:
    struct ClassEntry {
        WindowClassRecord record;
        std::string       name;
        std::string       menuName;
        bool              hasMenuName = false;
    };
    struct WindowEntry {
        HWND                          hwnd = 0;
        std::string                   className;
        WNDPROC                       proc = nullptr;
        std::uint32_t                 style = 0;
        std::uint32_t                 exStyle = 0;
        std::intptr_t                 userData = 0;
        HWND                          parent = 0;
        HMENU                         menu = 0;
        HINSTANCE                     instance = 0;
        std::string                   title;
        RECT                          rect;      // relative to the parent's client area, or the screen
        RECT                          restored;  // rectangle before minimising or maximising
        bool                          visible = false;
        bool                          enabled = true;
        bool                          minimized = false;
        bool                          maximized = false;
        bool                          acceptsFiles = false;
        bool                          erase = false;
        std::vector<RECT>             update;
        std::map<std::string, HANDLE> props;
        bool                          dying = false;
    };
    struct Click {
        HWND          hwnd = 0;
        int           button = -1;
        std::uint32_t timeMs = 0;
        int           x = 0;
        int           y = 0;
    };

    WindowEntry*       Find(HWND hwnd);
    const WindowEntry* Find(HWND hwnd) const;
    const ClassEntry*  FindClass(HINSTANCE instance, const std::string& name) const;
    POINT              Origin(HWND hwnd) const;  // client origin in screen coordinates
    NativeWindowState  NativeState(const WindowEntry& entry) const;
    void               SyncNative(const WindowEntry& entry);
    bool               IsTopLevel(const WindowEntry& entry) const { return entry.parent == 0 || !(entry.style & WS_CHILD); }
    void               Pump();
    bool               TakeMessage(MSG& msg, HWND hwnd, std::uint32_t first, std::uint32_t last, bool remove);
    void               PostInput(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam);
    WPARAM             MouseKeyState() const;
    HWND               KeyTarget() const;
    HCURSOR            NewHandle();
    void               ApplyShow(WindowEntry& entry, int command);

    std::unique_ptr<Display>                  m_display;
    std::vector<ClassEntry>                   m_classes;
    std::map<HWND, WindowEntry>               m_windows;
    std::vector<HWND>                         m_creation;  // creation order
    std::vector<HWND>                         m_zorder;    // top first
    std::deque<MSG>                           m_queue;
    bool                                      m_quit = false;
    int                                       m_quitCode = 0;
    HWND                                      m_nextHwnd = 0x10010;
    HWND                                      m_focus = 0;
    HWND                                      m_capture = 0;
    HWND                                      m_active = 0;
    std::array<std::uint8_t, 256>             m_keys{};  // 0x80 down, 0x01 toggled
    std::uint32_t                             m_doubleClickMs = 500;
    int                                       m_mouseParams[3] = {6, 10, 1};
    Click                                     m_lastClick;
    POINT                                     m_cursorPos;
    std::optional<RECT>                       m_clip;
    int                                       m_showCount = 0;
    HCURSOR                                   m_cursor = 0;
    std::uintptr_t                            m_nextHandle = 0x20000;
    std::map<HCURSOR, CursorShape>            m_cursorShapes;
    std::map<HCURSOR, bool>                   m_createdCursors;
    std::map<std::uint64_t, HCURSOR>          m_loadedCursors;  // key: instance/id
    std::map<std::uint32_t, HICON>            m_systemIcons;
    std::map<HDROP, std::vector<std::string>> m_drops;
};

}  // namespace host
