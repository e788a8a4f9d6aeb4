/*
 * Declares the window object, the list that leads from a handle to its object, and the shared
 * window procedure. A derived class changes a window's behaviour by overriding handlers, and its
 * class or creation arguments by overriding GetRegistration and GetCreation. The usual order is
 * Register, then Create, then messages through ProcessMessage until the window is destroyed. These
 * steps share three fields: the registered name admits Create, the handle tells whether there is a
 * window, and the saved procedure is where base handlers pass messages on.
 */
#pragma once

#include "lib/containers/tLinkedList.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/SizeCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/platform/RegionCLASS.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WinDefs.h"
#include "lib/platform/WinMsgCLASS.h"
#include "lib/platform/WinRegistrationCLASS.h"

class WindowCLASS;

// One record of the program-wide window list: a window and the object that
// created it (borrowed).
struct WindowRecordCLASS {
    HWND         m_hwnd = 0;
    // The record has to leave the list before this object goes, or qfWindowProc would call a dead
    // object.
    WindowCLASS* m_pWindow = nullptr;

    Boolean operator==(const WindowRecordCLASS& other) const
    {
        return m_hwnd == other.m_hwnd && m_pWindow == other.m_pWindow;
    }
    // Orders by handle alone, while equality also looks at the object: two records with one handle
    // and different objects are neither equal nor greater.
    Boolean operator>(const WindowRecordCLASS& other) const { return m_hwnd > other.m_hwnd; }
};

// The window list: one for the program, alive for the whole run.
tLinkedList<WindowRecordCLASS>& gWindowList();

// The one window procedure of every window a window object creates.
LRESULT qfWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// One window of the window manager with one virtual handler per message. A
// window the object creates is subclassed and entered in the window list; an
// object made around a handle is only attached. The object owns its window
// when its owns flag is set. Main thread only.
class WindowCLASS : public RootCLASS {
public:
    WindowCLASS();
    WindowCLASS(HWND hwnd, Boolean bOwnsWindow);
    // Creates a second window when the source has one, so passing a WindowCLASS by value does so
    // too.
    WindowCLASS(const WindowCLASS& other);
    // For an object that exists already, CopyFrom does this job.
    WindowCLASS& operator=(const WindowCLASS&) = delete;

    Boolean Test() override;
    virtual ~WindowCLASS();

    // The message cracker and the handlers, in their slot order.
    virtual LRESULT ProcessMessage(WinMsgCLASS& msg);
    // An override that does not call its base handler keeps the message from the original
    // procedure. What the LRESULT handlers return does not reach the sender, as ProcessMessage
    // answers 0 for them.
    virtual LRESULT OnActivate(HWND hwnd, UINT uState, HWND hwndOther, Boolean bMinimized);
    virtual LRESULT OnClose(HWND hwnd);
    virtual LRESULT OnCommand(HWND hwnd, UINT uId, HWND hwndControl, UINT uNotifyCode);
    virtual LRESULT OnEnable(HWND hwnd, Boolean bEnabled);
    virtual LRESULT OnGetMinMaxInfo(HWND hwnd, MINMAXINFO* pInfo);
    virtual LRESULT OnSetFocus(HWND hwnd, HWND hwndLosing);
    virtual LRESULT OnKeyDown(HWND hwnd, UINT uVirtKey, Boolean bDown, INT iRepeat, UINT uFlags);
    virtual LRESULT OnSysKey(HWND hwnd, UINT uVirtKey, Boolean bDown, INT iRepeat, UINT uFlags);
    virtual LRESULT OnChar(HWND hwnd, CHAR ch, INT iRepeat);
    virtual LRESULT OnImeChar(HWND hwnd, UINT uChar, INT iRepeat);
    virtual LRESULT OnDeadChar(HWND hwnd, CHAR ch, INT iRepeat);
    virtual LRESULT OnKillFocus(HWND hwnd, HWND hwndGaining);
    virtual LRESULT OnInitMenu(HWND hwnd, HMENU hMenu);
    virtual LRESULT OnMenuSelect(HWND hwnd, HMENU hMenu, UINT uItem, HMENU hSubMenu, INT iFlags);
    virtual LRESULT OnMouseMove(HWND hwnd, INT x, INT y, UINT uKeys);
    virtual LRESULT OnLButtonDown(HWND hwnd, Boolean bDoubleClick, INT x, INT y, UINT uKeys);
    virtual LRESULT OnLButtonUp(HWND hwnd, INT x, INT y, UINT uKeys);
    virtual LRESULT OnRButtonDown(HWND hwnd, Boolean bDoubleClick, INT x, INT y, UINT uKeys);
    virtual LRESULT OnRButtonUp(HWND hwnd, INT x, INT y, UINT uKeys);
    virtual LRESULT OnMButtonDown(HWND hwnd, Boolean bDoubleClick, INT x, INT y, UINT uKeys);
    virtual LRESULT OnMButtonUp(HWND hwnd, INT x, INT y, UINT uKeys);
    virtual LRESULT OnMove(HWND hwnd, INT x, INT y);
    virtual LRESULT OnPaint(HWND hwnd);
    // The Boolean of this handler and the next becomes the message's result, 1 or 0.
    virtual Boolean OnQueryEndSession(HWND hwnd);
    virtual Boolean OnQueryOpen(HWND hwnd);
    virtual LRESULT OnHScroll(HWND hwnd, HWND hwndBar, UINT uCode, INT iPos);
    virtual LRESULT OnVScroll(HWND hwnd, HWND hwndBar, UINT uCode, INT iPos);
    virtual LRESULT OnSize(HWND hwnd, UINT uType, INT iWidth, INT iHeight);
    virtual LRESULT OnTimer(HWND hwnd, UINT uTimerId);
    virtual LRESULT OnDropFiles(HWND hwnd, HDROP hDrop);
    // Runs only when no class called scName exists yet.
    virtual void    GetRegistration(const StrCLASS& scName, WinRegistrationCLASS& reg);
    // Runs for Create without arguments; Create(creation) does not ask it.
    virtual void    GetCreation(WinCreationCLASS& creation);

    // Null for a handle without a record; attaching an object to a handle adds none.
    static WindowCLASS* GetWinClass(HWND hwnd);
    static WindowCLASS* GetCapture();
    static Boolean      ReleaseCapture();
    static void         BringToTop(HWND hwnd);

    // A class that exists already counts as success here, whatever its settings.
    Boolean        Register(const StrCLASS& scName);
    // A class that exists already counts as failure here, because the settings in reg would not
    // take effect.
    Boolean        Register(WinRegistrationCLASS& reg);
    Boolean        IsRegistered() const { return !m_scRegistrationName.IsEmpty(); }
    static Boolean IsClassRegistered(HINSTANCE hInstance, const StrCLASS& scName);
    Boolean        Create();
    Boolean        Create(const WinCreationCLASS& creation);
    // On FALSE reg is left as it was.
    Boolean        GetRegistrationInfo(WinRegistrationCLASS& reg) const;
    Boolean        GetCreationInfo(WinCreationCLASS& creation) const { return m_GetCreationInfo(creation); }
    // Does nothing when source has no window; otherwise a window dest already has is replaced.
    static void    CopyFrom(WindowCLASS& dest, const WindowCLASS& source);
    // May be called repeatedly, as without a window it does nothing.
    void           Destroy();
    Boolean        IsCreated() const { return m_hwnd != 0; }
    HWND           GetHWND() const { return m_hwnd; }
    // Accepts null and answers 0, so an absent parent can be passed straight to the window
    // manager.
    static HWND    GetHWND(const WindowCLASS* pWindow) { return pWindow ? pWindow->m_hwnd : 0; }
    StrCLASS       GetRegistrationName() const { return m_scRegistrationName; }

    // Compares handles only, so two objects without a window are equal.
    Boolean operator==(const WindowCLASS& other) const { return m_hwnd == other.m_hwnd; }
    Boolean operator!=(const WindowCLASS& other) const { return m_hwnd != other.m_hwnd; }

    HANDLE    GetProperty(const StrCLASS& scName) const;
    void      SetProperty(const StrCLASS& scName, HANDLE hData);
    void      RemoveProperty(const StrCLASS& scName);
    RectCLASS GetWindowRect() const;
    RectCLASS GetRect() const { return GetWindowRect(); }
    RectCLASS GetClientRect() const;
    SizeCLASS GetClientSize() const;
    void      SetRect(const RectCLASS& rc, Boolean bRepaint);
    Boolean   Center(const WindowCLASS& centerOn);
    Boolean   GetUpdateRect(RectCLASS& rc, Boolean bErase) const;
    // The update region into rgn; answers NULLREGION, SIMPLEREGION or
    // COMPLEXREGION, or RGN_ERROR without a window.
    LONG         GetUpdateRgn(RegionCLASS& rgn, Boolean bErase) const;
    void         Invalidate(Boolean bErase);
    void         Invalidate(const RectCLASS& rc, Boolean bErase);
    void         Invalidate(const RegionCLASS& rgn, Boolean bErase);  // a null region: the whole client area
    void         Validate();
    void         Validate(const RectCLASS& rc);
    void         Validate(const RegionCLASS& rgn);  // a null region: the whole client area
    void         PlaceBehind(const WindowCLASS* pWindow);
    void         BringToTop();
    void         SendToBottom();
    WindowCLASS* SetCapture();
    void         SetFocus();
    void         SetRedraw(Boolean bRedraw);
    void         Show(INT iCmdShow);
    void         Maximize();
    void         Minimize();
    Boolean      OpenIcon();
    Boolean      Close();
    void         ShowOwnedPopups(Boolean bShow);
    void         Update();
    Boolean      SetTitle(const StrCLASS& scTitle);
    INT          GetTitle(StrCLASS& scTitle) const;
    INT          GetTitleLength() const;
    void         ClientToScreen(PointCLASS& pt) const;
    void         ScreenToClient(PointCLASS& pt) const;
    Boolean      IsIconic() const;
    Boolean      IsZoomed() const;
    Boolean      EnableInput(Boolean bEnable);
    Boolean      IsInputEnabled() const;
    Boolean      IsVisible() const;
    Boolean      Flash(Boolean bInvert);
    WindowCLASS* GetParent() const;
    DWORD        GetStyle() const;
    DWORD        SetStyle(DWORD dwStyle);
    DWORD        ChangeStyle(DWORD dwStyle);
    DWORD        GetExStyle() const;
    DWORD        SetExStyle(DWORD dwExStyle);
    LONG         GetUserData() const;
    void         SetMenu(HMENU hMenu);
    HMENU        GetMenu() const;
    void         DrawMenuBar();
    void         AcceptDroppedFiles(Boolean bAccept);

protected:
    void    m_Init();
    // Expects m_hwnd to hold the same handle as hwnd already.
    void    m_Subclass(HWND hwnd);
    void    m_Unsubclass();
    // Reaches the handlers of a subclassed window, while m_CallDefProc and m_PassOn go directly to
    // the saved procedure.
    LRESULT m_SendMsg(UINT uMsg, WPARAM wParam, LPARAM lParam = 0);
    LRESULT m_CallDefProc(const WinMsgCLASS& msg);
    LRESULT m_PassOn(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    Boolean m_GetCreationInfo(WinCreationCLASS& creation) const;
    void    m_ForgetPort();

    friend LRESULT qfWindowProc(HWND, UINT, WPARAM, LPARAM);

    // 0 means no window. It can turn 0 during a call that destroys the window, so code after such
    // a call must not count on it.
    HWND         m_hwnd;
    // Decides whether Destroy, and Create when it replaces a window, destroys the old window or
    // only lets go of it.
    Boolean      m_bOwnsWindow;
    // Not owned: m_ForgetPort drops the pointer without freeing anything.
    void*        m_pPort;
    // Empty until Register succeeds, and Create refuses while it is empty.
    StrNullCLASS m_scRegistrationName;
    // Null until m_Subclass saves the procedure the window had. It keeps its value after the
    // window is gone.
    WNDPROC      m_fnOrigDefProc;
};
