#pragma once

#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/platform/WinDefs.h"

class WindowCLASS;

enum CursorStdCLASS : ULONG {
    Cursor_Arrow = 0,
    Cursor_Crosshair = 1,
    Cursor_IBeam = 2,
    Cursor_Wait = 3,
    Cursor_AppStart = 4,
};

// One mouse-cursor handle, never owned: loaded cursors are shared and live as
// long as the program. The static operations are the class-wide cursor
// services: position, confinement and the display count. Main thread only.
class CursorCLASS : public RootCLASS {
public:
    CursorCLASS() = default;
    explicit CursorCLASS(const StrCLASS& scName);
    explicit CursorCLASS(USHORT usResourceId);
    explicit CursorCLASS(CursorStdCLASS eiStdCursor);
    CursorCLASS(HCURSOR hCursor, Boolean bIsColor) : m_bIsColor(bIsColor), m_hCursor(hCursor) {}
    CursorCLASS(const CursorCLASS& other) = default;
    CursorCLASS& operator=(const CursorCLASS& other);  // makes a held cursor current
    ~CursorCLASS() = default;

    Boolean Test() override;

    Boolean operator==(const CursorCLASS& other) const { return m_hCursor == other.m_hCursor; }
    Boolean operator!=(const CursorCLASS& other) const { return m_hCursor != other.m_hCursor; }

    Boolean Load(const StrCLASS& scName);
    Boolean Load(USHORT usResourceId);
    Boolean Load(HCURSOR hCursor, Boolean bIsColor);
    Boolean LoadStandard(CursorStdCLASS eiStdCursor);
    Boolean LoadSet(const StrCLASS& scName);
    Boolean LoadSet(USHORT usResourceId);
    Boolean LoadSet(HCURSOR hCursor, Boolean bIsColor);
    Boolean LoadSetStandard(CursorStdCLASS eiStdCursor);
    void    SetByName(const StrCLASS& scCursorName);
    void    SetById(USHORT ulResourceID);
    void    SetStandard(CursorStdCLASS eiStdCursor);
    Boolean m_SetCurr();
    void    SetCurr();
    Boolean IsLoaded() const { return m_hCursor != 0; }
    void    Clear()
    {
        m_bIsColor = FALSE;
        m_hCursor = 0;
    }
    void    ClearHandle() { m_hCursor = 0; }
    HCURSOR GetHandle() const { return m_hCursor; }
    Boolean IsColor() const { return m_bIsColor; }

    static CursorCLASS GetCurr();
    static PointCLASS  GetPosScreen();
    static PointCLASS  GetPos();  // main window's client coordinates
    static void        SetPosScreen(const PointCLASS& pt);
    static void        SetPos(const PointCLASS& pt);  // main window's client coordinates
    static void        Clip(const RectCLASS& rc);
    static void        ClipToWindow(const WindowCLASS& window);
    static void        ReleaseClip();
    static Boolean     GetClip(RectCLASS& rc);
    static Boolean     Show(Boolean bShow);
    static Boolean     IncrementShow();
    static Boolean     DecrementShow();
    static Boolean     IsShown();

protected:
    Boolean m_bIsColor = FALSE;
    HCURSOR m_hCursor = 0;
};

// A cursor made from an AND and an XOR mask (one bit per pixel, rows padded
// to 16 bits) with a hot spot; it owns the cursor and never leaves it current
// when it goes. Main thread only.
class CreatedCursorCLASS : public CursorCLASS {
public:
    CreatedCursorCLASS(const PointCLASS& ptHotSpot, const BYTE* pAndMask, const BYTE* pXorMask);
    CreatedCursorCLASS(const CreatedCursorCLASS&) = delete;
    CreatedCursorCLASS& operator=(const CreatedCursorCLASS&) = delete;
    ~CreatedCursorCLASS();

    Boolean    Test() override;
    PointCLASS GetHotSpot() const { return m_ptHotSpot; }

private:
    HCURSOR    m_hCreatedCursor = 0;
    PointCLASS m_ptHotSpot;
};

// Shows the wait cursor while it lives, with the mouse captured by a window
// when one is given; restores the cursor from before when it goes.
class WaitCursorCLASS : public RootCLASS {
public:
    explicit WaitCursorCLASS(WindowCLASS* pWindow = nullptr);
    WaitCursorCLASS(const WaitCursorCLASS&) = delete;
    WaitCursorCLASS& operator=(const WaitCursorCLASS&) = delete;

    Boolean Test() override;
    virtual ~WaitCursorCLASS();

private:
    WindowCLASS* m_pWindow;
    CursorCLASS  m_crsrSaved;
};
