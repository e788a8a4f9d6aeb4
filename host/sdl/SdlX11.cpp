#include "host/sdl/SdlX11.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>

#include "host/sdl/SdlProcess.h"

namespace host::sdl {

namespace {

// The Xlib functions used here, from the library SDL's X11 driver loaded
// (by their full names: Xlib has macros of the short ones).
#define SKYLOOM_XLIB_FUNCTIONS(X) \
    X(XBlackPixel)                \
    X(XConnectionNumber)          \
    X(XDefaultRootWindow)         \
    X(XDefaultScreen)             \
    X(XFetchName)                 \
    X(XFlush)                     \
    X(XFree)                      \
    X(XGetInputFocus)             \
    X(XGetTransientForHint)       \
    X(XGetWindowAttributes)       \
    X(XQueryExtension)            \
    X(XQueryTree)                 \
    X(XSetErrorHandler)           \
    X(XSetInputFocus)             \
    X(XSetWindowBackground)       \
    X(XSync)

struct Xlib {
#define SKYLOOM_XLIB_POINTER(name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses): a name
    SKYLOOM_XLIB_FUNCTIONS(SKYLOOM_XLIB_POINTER)
#undef SKYLOOM_XLIB_POINTER
    decltype(&::SDL_GetWindowWMInfo) GetWindowWMInfo = nullptr;
    bool                             ok = false;
};

Xlib LoadXlib()
{
    Xlib  x;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (xlib == nullptr || sdl == nullptr)
        return x;
    bool all = true;
#define SKYLOOM_XLIB_LOOKUP(name)                                    \
    x.name = reinterpret_cast<decltype(x.name)>(dlsym(xlib, #name)); \
    all = all && x.name != nullptr;
    SKYLOOM_XLIB_FUNCTIONS(SKYLOOM_XLIB_LOOKUP)
#undef SKYLOOM_XLIB_LOOKUP
    x.GetWindowWMInfo = reinterpret_cast<decltype(x.GetWindowWMInfo)>(dlsym(sdl, "SDL_GetWindowWMInfo"));
    // Both libraries stay loaded: SDL holds them.
    dlclose(xlib);
    dlclose(sdl);
    x.ok = all && x.GetWindowWMInfo != nullptr;
    return x;
}

// Xlib when the windows are X windows; null otherwise.
const Xlib* X()
{
    if (VideoDriverName() != "x11")
        return nullptr;
    static const Xlib x = LoadXlib();
    return x.ok ? &x : nullptr;
}

// The X display and window of an SDL window; FALSE when it has none.
bool X11Of(SDL_Window* window, ::Display*& display, ::Window& xwindow)
{
    const Xlib*   x = X();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (x == nullptr || window == nullptr || x->GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr && xwindow != 0;
}

int IgnoreError(::Display* /*display*/, XErrorEvent* /*error*/)
{
    return 0;
}

// Xlib's errors ignored while it lives: a window of another client may go
// at any moment, and Xlib's own handler would end the program.
class IgnoredErrors {
public:
    IgnoredErrors(const Xlib& x, ::Display* display) : m_x(x), m_display(display)
    {
        m_x.XSync(m_display, False);
        m_previous = m_x.XSetErrorHandler(&IgnoreError);
    }
    ~IgnoredErrors()
    {
        m_x.XSync(m_display, False);
        m_x.XSetErrorHandler(m_previous);
    }
    IgnoredErrors(const IgnoredErrors&) = delete;
    IgnoredErrors& operator=(const IgnoredErrors&) = delete;

private:
    const Xlib&   m_x;
    ::Display*    m_display;
    XErrorHandler m_previous = nullptr;
};

bool Viewable(const Xlib& x, ::Display* display, ::Window window)
{
    XWindowAttributes attributes;
    return x.XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// The window that has the keyboard focus (or PointerRoot, or None).
::Window FocusOf(const Xlib& x, ::Display* display)
{
    ::Window focus = 0;
    int      revert = 0;
    x.XGetInputFocus(display, &focus, &revert);
    return focus;
}

// Whether the window is the box: owned by the window when owned, else
// named by the title.
bool IsTheBox(const Xlib& x, ::Display* display, ::Window window, ::Window owner, bool owned, const std::string& title)
{
    if (owned) {
        ::Window hint = 0;
        return x.XGetTransientForHint(display, window, &hint) != 0 && hint == owner;
    }
    char*      name = nullptr;
    const bool named = x.XFetchName(display, window, &name) != 0 && name != nullptr && title == name;
    if (name != nullptr)
        x.XFree(name);
    return named;
}

}  // namespace

int DisplayDescriptor(SDL_Window* window)
{
    ::Display* display = nullptr;
    ::Window   xwindow = 0;
    return X11Of(window, display, xwindow) ? X()->XConnectionNumber(display) : -1;
}

int OffersDirectRendering(SDL_Window* window)
{
    ::Display* display = nullptr;
    ::Window   xwindow = 0;
    if (!X11Of(window, display, xwindow))
        return -1;
    const Xlib& x = *X();
    int         opcode = 0;
    int         event = 0;
    int         error = 0;
    return x.XQueryExtension(display, "DRI3", &opcode, &event, &error) != 0 ||
                   x.XQueryExtension(display, "DRI2", &opcode, &event, &error) != 0
               ? 1
               : 0;
}

void PaintBlackWhenMapped(SDL_Window* window)
{
    ::Display* display = nullptr;
    ::Window   xwindow = 0;
    if (!X11Of(window, display, xwindow))
        return;
    const Xlib& x = *X();
    x.XSetWindowBackground(display, xwindow, x.XBlackPixel(display, x.XDefaultScreen(display)));
    x.XFlush(display);
}

BoxFocus::BoxFocus(SDL_Window* window, bool owned, const char* title) : m_owned(owned), m_title(title != nullptr ? title : "")
{
    ::Display* display = nullptr;
    ::Window   xwindow = 0;
    if (!X11Of(window, display, xwindow)) {
        m_done = true;
        return;
    }
    m_display = display;
    m_owner = xwindow;
}

void BoxFocus::Turn()
{
    if (m_done)
        return;
    const Xlib&   x = *X();
    auto*         display = static_cast<::Display*>(m_display);
    IgnoredErrors ignored(x, display);
    if (FocusOf(x, display) != m_owner) {
        // A window manager gave it to the box, or the player moved it.
        m_done = true;
        return;
    }
    // Without a window manager, the box is a child of the root window,
    // marked as the owner's, or named by its title.
    ::Window     root = 0;
    ::Window     parent = 0;
    ::Window*    children = nullptr;
    unsigned int count = 0;
    if (x.XQueryTree(display, x.XDefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return;
    for (unsigned int i = count; i-- > 0 && !m_done;) {
        if (children[i] != m_owner && IsTheBox(x, display, children[i], m_owner, m_owned, m_title) && Viewable(x, display, children[i])) {
            x.XSetInputFocus(display, children[i], RevertToParent, CurrentTime);
            m_moved = true;
            m_done = true;
        }
    }
    if (children != nullptr)
        x.XFree(children);
}

BoxFocus::~BoxFocus()
{
    if (!m_moved)
        return;
    const Xlib&   x = *X();
    auto*         display = static_cast<::Display*>(m_display);
    IgnoredErrors ignored(x, display);
    if (FocusOf(x, display) != m_owner && Viewable(x, display, m_owner))
        x.XSetInputFocus(display, m_owner, RevertToParent, CurrentTime);
}

}  // namespace host::sdl
