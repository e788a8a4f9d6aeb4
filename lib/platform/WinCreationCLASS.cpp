/*
 * Carries the settings for creating a window (title, styles, rectangle, parent, menu and creation
 * data) as one value that can be assigned and compared.
 */
#include "lib/platform/WinCreationCLASS.h"

#include "lib/core/AssertFailed.h"

WinCreationCLASS::WinCreationCLASS() = default;
WinCreationCLASS::~WinCreationCLASS() = default;

WinCreationCLASS& WinCreationCLASS::operator=(const WinCreationCLASS& other)
{
    if (this != &other) {
        m_scTitle = other.m_scTitle;
        m_dwStyle = other.m_dwStyle;
        m_dwExStyle = other.m_dwExStyle;
        m_rcRect = other.m_rcRect;
        // Parent, menu and creation data are assigned like the rest, with no separate step to
        // clone what they refer to.
        m_pParent = other.m_pParent;
        m_hMenu = other.m_hMenu;
        m_pCreationData = other.m_pCreationData;
    }
    return *this;
}

Boolean WinCreationCLASS::operator==(const WinCreationCLASS& other) const
{
    // Covers the same seven members as the assignment. A new member belongs in both, or an
    // assigned object could differ from its source unnoticed.
    return m_scTitle == other.m_scTitle && m_dwStyle == other.m_dwStyle && m_dwExStyle == other.m_dwExStyle &&
           m_rcRect == other.m_rcRect && m_pParent == other.m_pParent && m_hMenu == other.m_hMenu &&
           m_pCreationData == other.m_pCreationData;
}

Boolean WinCreationCLASS::Test()
{
    WinCreationCLASS plain;
    WinCreationCLASS copy(plain);
    SL_ASSERT(plain == copy);
    copy.SetTitle("Title");
    copy.SetStyle(host::WS_BORDER);
    copy.SetExStyle(host::WS_EX_DLGMODALFRAME);
    copy.SetRect(RectCLASS(10, 10, 100, 100));
    SL_ASSERT(plain != copy);
    // Checks against literal numbers, so a changed style constant shows up here.
    SL_ASSERT(copy.GetStyle() == 0x00800000 && copy.GetExStyle() == 1);
    SL_ASSERT(copy.GetRect() == RectCLASS(10, 10, 100, 100));
    plain = copy;
    SL_ASSERT(plain == copy);
    return TRUE;
}
