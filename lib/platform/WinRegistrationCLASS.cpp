/*
 * Fills and copies the record a window class is registered from, and keeps its two name pointers
 * aimed at strings the same object holds. Copying, assigning and setting a name all end in
 * m_PointNames, since each of them replaces a string or brings in pointers to another object's
 * strings. WindowCLASS::Register hands the finished record to the window manager.
 */
#include "lib/platform/WinRegistrationCLASS.h"

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/ApplicationCLASS.h"

// m_PointNames does not run here, so a registration name has to be set before the record can be
// registered.
WinRegistrationCLASS::WinRegistrationCLASS() = default;

WinRegistrationCLASS::WinRegistrationCLASS(const StrCLASS& scName)
{
    host::Windowing& wm = host::GetWindowing();
    // 0x0001 | 0x0002 | 0x0020 gives the 0x0023 that Test expects.
    m_wc.style = host::CS_VREDRAW | host::CS_HREDRAW | host::CS_OWNDC;
    // Windows of the class start on the default procedure; WindowCLASS replaces it window by
    // window after creation.
    m_wc.lpfnWndProc = &host::Windowing::DefWindowProc;
    m_wc.hInstance = ApplicationCLASS::GetInstance();
    m_wc.hCursor = wm.LoadCursor(0, host::IDC_ARROW);
    m_wc.hbrBackground = wm.GetStockObject(host::WHITE_BRUSH);
    SetRegistrationName(scName);
}

WinRegistrationCLASS::WinRegistrationCLASS(const WinRegistrationCLASS& other)
    : RootCLASS(), m_wc(other.m_wc), m_scMenuName(other.m_scMenuName), m_scRegistrationName(other.m_scRegistrationName)
{
    // The copied record still points at the other object's strings, which may be gone before this
    // object is.
    m_PointNames();
}

WinRegistrationCLASS& WinRegistrationCLASS::operator=(const WinRegistrationCLASS& other)
{
    if (this != &other) {
        m_wc = other.m_wc;
        m_scMenuName = other.m_scMenuName;
        m_scRegistrationName = other.m_scRegistrationName;
        m_PointNames();
    }
    return *this;
}

WinRegistrationCLASS::~WinRegistrationCLASS() = default;

void WinRegistrationCLASS::m_PointNames()
{
    // A null menu name must become a null pointer, which says that the class has no menu.
    m_wc.lpszMenuName = m_scMenuName.IsNull() ? nullptr : static_cast<const CHAR*>(m_scMenuName);
    m_wc.lpszClassName = static_cast<const CHAR*>(m_scRegistrationName);
}

// Equal objects hold different name pointers, so the strings are compared in place of the record's
// pointers.
Boolean WinRegistrationCLASS::operator==(const WinRegistrationCLASS& other) const
{
    return m_wc.style == other.m_wc.style && m_wc.lpfnWndProc == other.m_wc.lpfnWndProc &&
           m_wc.cbClsExtra == other.m_wc.cbClsExtra && m_wc.cbWndExtra == other.m_wc.cbWndExtra &&
           m_wc.hInstance == other.m_wc.hInstance && m_wc.hIcon == other.m_wc.hIcon &&
           m_wc.hCursor == other.m_wc.hCursor && m_wc.hbrBackground == other.m_wc.hbrBackground &&
           m_scMenuName == other.m_scMenuName && m_scRegistrationName == other.m_scRegistrationName;
}

void WinRegistrationCLASS::SetMenuName(const StrCLASS& scMenuName)
{
    m_scMenuName = scMenuName;
    m_PointNames();
}

const CHAR* WinRegistrationCLASS::SetRegistrationName(const StrCLASS& scName)
{
    m_scRegistrationName = scName;
    m_PointNames();
    return m_wc.lpszClassName;
}

Boolean WinRegistrationCLASS::Test()
{
    WinRegistrationCLASS named("SelfTestClass");
    WinRegistrationCLASS copy(named);
    WinRegistrationCLASS plain;
    SL_ASSERT(named == copy);
    SL_ASSERT(named != plain);
    plain = named;
    SL_ASSERT(plain == named);
    // Compares addresses, not text: after the assignment the record has to point into plain's own
    // string.
    SL_ASSERT(plain.GetWNDCLASSPtr()->lpszClassName == static_cast<const CHAR*>(plain.m_scRegistrationName));
    SL_ASSERT(named.GetStyle() == 0x0023);
    SL_ASSERT(named.GetInstance() == ApplicationCLASS::GetInstance());
    plain.SetMenuName("Menu");
    SL_ASSERT(plain.GetWNDCLASSPtr()->lpszMenuName == static_cast<const CHAR*>(plain.m_scMenuName));
    return TRUE;
}
