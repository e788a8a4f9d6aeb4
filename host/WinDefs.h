/*
 * Gives the host and the window classes a shared vocabulary of Win32-numbered constants, plain
 * records and small constexpr helpers. A message travels as an id with wParam and lParam, whose
 * 16-bit halves the helpers at the end split and join. The handle types are aliases of one integer
 * type, so the compiler does not notice when one kind is passed for another. The records carry
 * Win32 names but not its exact binary layout.
 */
#pragma once

#include <cstdint>

// The window manager's numbers and records as the system's window classes
// pass and compare them: message ids, styles, show commands, key codes and
// the few records that cross the seam. Written for this system; only the
// values the system uses are here.

namespace host {

using HWND = std::uintptr_t;  // window handle, 0 for none
using HINSTANCE = std::uintptr_t;
using HCURSOR = std::uintptr_t;
using HICON = std::uintptr_t;
using HMENU = std::uintptr_t;
using HBRUSH = std::uintptr_t;
using HANDLE = std::uintptr_t;
using HDROP = std::uintptr_t;
using HDC = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

using WNDPROC = LRESULT (*)(HWND hwnd, std::uint32_t msg, WPARAM wParam, LPARAM lParam);

// Message ids.
inline constexpr std::uint32_t WM_NULL = 0x0000;
inline constexpr std::uint32_t WM_CREATE = 0x0001;
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_MOVE = 0x0003;
inline constexpr std::uint32_t WM_SIZE = 0x0005;
inline constexpr std::uint32_t WM_ACTIVATE = 0x0006;
inline constexpr std::uint32_t WM_SETFOCUS = 0x0007;
inline constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr std::uint32_t WM_ENABLE = 0x000A;
inline constexpr std::uint32_t WM_SETREDRAW = 0x000B;
inline constexpr std::uint32_t WM_PAINT = 0x000F;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUERYENDSESSION = 0x0011;
inline constexpr std::uint32_t WM_QUIT = 0x0012;
inline constexpr std::uint32_t WM_QUERYOPEN = 0x0013;
inline constexpr std::uint32_t WM_GETMINMAXINFO = 0x0024;
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
// Carries a character in wParam, where WM_KEYDOWN carries a virtual key code; the two must not be
// compared with the same constants.
inline constexpr std::uint32_t WM_CHAR = 0x0102;
inline constexpr std::uint32_t WM_DEADCHAR = 0x0103;
// The SYS pair replaces the plain key messages while Alt is held, and for F10, so a handler of
// WM_KEYDOWN alone misses those keys.
inline constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr std::uint32_t WM_COMMAND = 0x0111;
inline constexpr std::uint32_t WM_TIMER = 0x0113;
inline constexpr std::uint32_t WM_HSCROLL = 0x0114;
inline constexpr std::uint32_t WM_VSCROLL = 0x0115;
inline constexpr std::uint32_t WM_INITMENU = 0x0116;
inline constexpr std::uint32_t WM_MENUSELECT = 0x011F;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
// Each button has three ids in a row, press, release, double click, so the same event of the next
// button is 3 higher: 0x0201 + 3 is WM_RBUTTONDOWN.
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr std::uint32_t WM_MBUTTONDBLCLK = 0x0209;
// The mouse messages: moves, the buttons' presses, releases and double clicks.
inline constexpr std::uint32_t WM_MOUSEFIRST = WM_MOUSEMOVE;
// The upper bound is inclusive, so a range test needs <= here.
inline constexpr std::uint32_t WM_MOUSELAST = WM_MBUTTONDBLCLK;
inline constexpr std::uint32_t WM_DROPFILES = 0x0233;
inline constexpr std::uint32_t WM_IME_CHAR = 0x0286;
// Ids from here up are free for a window class's own messages, numbered as WM_USER + n.
inline constexpr std::uint32_t WM_USER = 0x0400;

// Activation states, size types, menu flags, mouse key-state bits.
inline constexpr std::uint32_t WA_INACTIVE = 0;
// Comes in the low word of WM_ACTIVATE's wParam. Win32 also has a value 2 for activation by a
// click, so testing for "not WA_INACTIVE" is the wider check.
inline constexpr std::uint32_t WA_ACTIVE = 1;
// The size types are values of WM_SIZE's wParam, to be compared whole and not tested as bits.
inline constexpr std::uint32_t SIZE_RESTORED = 0;
inline constexpr std::uint32_t SIZE_MINIMIZED = 1;
inline constexpr std::uint32_t SIZE_MAXIMIZED = 2;
// In the high word of WM_MENUSELECT's wParam, it says that the low word is a submenu's index and
// not a command id.
inline constexpr std::uint32_t MF_POPUP = 0x0010;
// These bits combine in a mouse message's wParam: left button with Shift is 0x0005. They are not
// key codes: MK_SHIFT is 4, which as a virtual key is VK_MBUTTON.
inline constexpr std::uint32_t MK_LBUTTON = 0x0001;
inline constexpr std::uint32_t MK_RBUTTON = 0x0002;
inline constexpr std::uint32_t MK_SHIFT = 0x0004;
inline constexpr std::uint32_t MK_CONTROL = 0x0008;
inline constexpr std::uint32_t MK_MBUTTON = 0x0010;

// Peek flags.
inline constexpr std::uint32_t PM_NOREMOVE = 0x0000;
// PM_NOREMOVE is zero, so only this bit can be tested.
inline constexpr std::uint32_t PM_REMOVE = 0x0001;

// Class styles.
inline constexpr std::uint32_t CS_VREDRAW = 0x0001;
inline constexpr std::uint32_t CS_HREDRAW = 0x0002;
// Without this style a window gets a second plain press instead of the double-click message.
inline constexpr std::uint32_t CS_DBLCLKS = 0x0008;
inline constexpr std::uint32_t CS_OWNDC = 0x0020;

// Window styles.
inline constexpr std::uint32_t WS_OVERLAPPEDWINDOW = 0x00CF0000;
// This bit is also part of WS_OVERLAPPEDWINDOW (0x00CF0000), so a test for that style must compare
// all its bits; a nonzero "and" is already true for a window with a border only.
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_DISABLED = 0x08000000;
inline constexpr std::uint32_t WS_MINIMIZE = 0x20000000;
inline constexpr std::uint32_t WS_MAXIMIZE = 0x01000000;
// Belongs to the extended style word (GWL_EXSTYLE), not to the one that holds the WS_ styles
// above.
inline constexpr std::uint32_t WS_EX_DLGMODALFRAME = 0x00000001;

// Indices of the per-window words.
inline constexpr int GWL_STYLE = -16;
// The indices are negative to stay apart from the offsets into a window's own extra bytes, which
// start at 0.
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_USERDATA = -21;
inline constexpr int GWL_HWNDPARENT = -8;

// Show commands.
inline constexpr int SW_HIDE = 0;
// Show commands are plain numbers, not flags: 3 is SW_SHOWMAXIMIZED, not 1 and 2 together.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// Insert-after values of the z order.
inline constexpr HWND HWND_TOP = 0;
// 0 and 1 have these meanings only as an insert-after value; elsewhere an HWND of 0 is no window.
inline constexpr HWND HWND_BOTTOM = 1;

// Flags of a z-order change.
inline constexpr std::uint32_t SWP_NOSIZE = 0x0001;
// A set flag leaves that part alone: both together (0x0003) keep size and position, so only the
// order may change.
inline constexpr std::uint32_t SWP_NOMOVE = 0x0002;

// System metrics.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_MOUSEPRESENT = 19;
// Width of the area in which the second click must fall to count as a double click; the next one
// is its height.
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CMOUSEBUTTONS = 43;

// System cursors and icons, by their numbers.
inline constexpr std::uint32_t IDC_ARROW = 32512;
inline constexpr std::uint32_t IDC_IBEAM = 32513;
inline constexpr std::uint32_t IDC_WAIT = 32514;
inline constexpr std::uint32_t IDC_CROSS = 32515;
inline constexpr std::uint32_t IDC_APPSTARTING = 32650;
// Icons and cursors reuse the same numbers: 32512 is both the arrow and the application icon, so a
// number means nothing without its kind.
inline constexpr std::uint32_t IDI_APPLICATION = 32512;
inline constexpr std::uint32_t IDI_HAND = 32513;
inline constexpr std::uint32_t IDI_QUESTION = 32514;
inline constexpr std::uint32_t IDI_EXCLAMATION = 32515;
inline constexpr std::uint32_t IDI_ASTERISK = 32516;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;

// Virtual keys.
inline constexpr std::uint32_t VK_LBUTTON = 0x01;
inline constexpr std::uint32_t VK_RBUTTON = 0x02;
inline constexpr std::uint32_t VK_MBUTTON = 0x04;
inline constexpr std::uint32_t VK_BACK = 0x08;
inline constexpr std::uint32_t VK_TAB = 0x09;
inline constexpr std::uint32_t VK_RETURN = 0x0D;
inline constexpr std::uint32_t VK_SHIFT = 0x10;
inline constexpr std::uint32_t VK_CONTROL = 0x11;
// The Alt key.
inline constexpr std::uint32_t VK_MENU = 0x12;
inline constexpr std::uint32_t VK_PAUSE = 0x13;
inline constexpr std::uint32_t VK_CAPITAL = 0x14;
inline constexpr std::uint32_t VK_ESCAPE = 0x1B;
inline constexpr std::uint32_t VK_SPACE = 0x20;
// Page Up; VK_NEXT is Page Down.
inline constexpr std::uint32_t VK_PRIOR = 0x21;
inline constexpr std::uint32_t VK_NEXT = 0x22;
inline constexpr std::uint32_t VK_END = 0x23;
inline constexpr std::uint32_t VK_HOME = 0x24;
inline constexpr std::uint32_t VK_LEFT = 0x25;
inline constexpr std::uint32_t VK_UP = 0x26;
inline constexpr std::uint32_t VK_RIGHT = 0x27;
inline constexpr std::uint32_t VK_DOWN = 0x28;
inline constexpr std::uint32_t VK_INSERT = 0x2D;
inline constexpr std::uint32_t VK_DELETE = 0x2E;
// The keypad digits follow in order, so digit 5 is 0x60 + 5 = 0x65.
inline constexpr std::uint32_t VK_NUMPAD0 = 0x60;
inline constexpr std::uint32_t VK_MULTIPLY = 0x6A;
inline constexpr std::uint32_t VK_ADD = 0x6B;
inline constexpr std::uint32_t VK_SUBTRACT = 0x6D;
inline constexpr std::uint32_t VK_DECIMAL = 0x6E;
inline constexpr std::uint32_t VK_DIVIDE = 0x6F;
inline constexpr std::uint32_t VK_F1 = 0x70;
// Function keys run without gaps: Fn is VK_F1 + n - 1, here 0x70 + 9.
inline constexpr std::uint32_t VK_F10 = 0x79;
inline constexpr std::uint32_t VK_F24 = 0x87;
inline constexpr std::uint32_t VK_NUMLOCK = 0x90;
inline constexpr std::uint32_t VK_SCROLL = 0x91;

struct POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Right and bottom lie just outside the rectangle, so left 0 and right 10 make a width of 10.
struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// One queued message.
struct MSG {
    HWND          hwnd = 0;
    std::uint32_t message = 0;
    WPARAM        wParam = 0;
    LPARAM        lParam = 0;
    std::uint32_t time = 0;
    POINT         pt;
};

// A window class as it is registered: the record's own field order. The two
// name pointers are borrowed for the registration call only.
struct WindowClassRecord {
    // Code that fills this record by position depends on the order of the fields.
    std::uint32_t style = 0;
    WNDPROC       lpfnWndProc = nullptr;
    int           cbClsExtra = 0;
    int           cbWndExtra = 0;
    HINSTANCE     hInstance = 0;
    HICON         hIcon = 0;
    HCURSOR       hCursor = 0;
    HBRUSH        hbrBackground = 0;
    const char*   lpszMenuName = nullptr;
    const char*   lpszClassName = nullptr;
};

// What painting a window begins with.
struct PAINTSTRUCT {
    HDC  hdc = 0;
    bool fErase = false;
    RECT rcPaint;
};

// Size limits a window may be asked about.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// A rectangle with no area; the overlap of two rectangles (empty when none).
inline constexpr bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
// Takes the larger left and top and the smaller right and bottom: {0,0,10,10} with {5,5,20,20}
// gives {5,5,10,10}.
inline constexpr RECT IntersectRect(const RECT& a, const RECT& b)
{
    RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    // Rectangles apart give crossed edges, and ones that only touch give zero width; both become
    // all zeros, so callers never get a negative size.
    return IsEmptyRect(r) ? RECT{} : r;
}

// Packing of the two 16-bit halves of a message word.
inline constexpr std::uint32_t  LoWord(std::uintptr_t v) { return static_cast<std::uint32_t>(v & 0xFFFF); }
inline constexpr std::uint32_t  HiWord(std::uintptr_t v) { return static_cast<std::uint32_t>((v >> 16) & 0xFFFF); }
// For coordinates that may be negative: 0xFFF6 gives -10 here but 65526 from LoWord.
inline constexpr std::int32_t   SignedLoWord(std::uintptr_t v) { return static_cast<std::int16_t>(v & 0xFFFF); }
inline constexpr std::int32_t   SignedHiWord(std::uintptr_t v) { return static_cast<std::int16_t>((v >> 16) & 0xFFFF); }
// Without the masks a negative lo would overwrite the high half. With lo -1 (0xFFFFFFFF) and hi 2
// the result is 0x0002FFFF, from which SignedLoWord gets -1 back.
inline constexpr std::uintptr_t MakeLong(std::uint32_t lo, std::uint32_t hi)
{
    return static_cast<std::uintptr_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}

}  // namespace host
