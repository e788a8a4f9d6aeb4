/*
 * Passes key queries and window enabling on to the host's windowing layer, and translates between
 * key codes and characters. Window calls do nothing, or answer FALSE, while the window has no
 * handle.
 */
#include "lib/platform/KeyboardCLASS.h"

#include "host/Host.h"
#include "host/KeyTables.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/WindowCLASS.h"

void KeyboardCLASS::EnableInput(WindowCLASS& window)
{
    if (window.GetHWND() != 0)
        host::GetWindowing().EnableWindow(window.GetHWND(), true);
}

void KeyboardCLASS::DisableInput(WindowCLASS& window)
{
    if (window.GetHWND() != 0)
        host::GetWindowing().EnableWindow(window.GetHWND(), false);
}

Boolean KeyboardCLASS::IsInputEnabled(const WindowCLASS& window) const
{
    return window.GetHWND() != 0 && host::GetWindowing().IsWindowEnabled(window.GetHWND());
}

Boolean KeyboardCLASS::m_IsToggled(INT iKey) const
{
    // The low bit of the key state is the toggle; the high bits tell whether the key is held.
    return (host::GetWindowing().GetKeyState(static_cast<std::uint32_t>(iKey)) & 1) != 0;
}

Boolean KeyboardCLASS::IsLockOn(INT iKey) const
{
    // Other keys answer FALSE here even if their toggle bit is set.
    return (iKey == 20 || iKey == 144 || iKey == 145) && m_IsToggled(iKey);
}

Boolean KeyboardCLASS::IsKeyDown(INT iKey) const
{
    if (iKey < 0)
        return FALSE;
    const auto state = static_cast<std::uint16_t>(host::GetWindowing().GetAsyncKeyState(static_cast<std::uint32_t>(iKey)));
    // Only the top bit means down now, so a state with just the low bit set gives FALSE.
    return state != 0 && (state & 0x8000) != 0;
}

void KeyboardCLASS::PressKey(INT iKey)
{
    if (iKey > 0)
        host::GetWindowing().SynthesizeKeyDown(static_cast<std::uint32_t>(iKey));
}

CHAR KeyboardCLASS::VirtualKeyToChar(INT iKey) const
{
    const std::uint32_t ch = iKey < 0 ? 0 : host::MapVirtualKeyToChar(static_cast<std::uint32_t>(iKey));
    const auto          c = static_cast<CHAR>(ch);
    // Letters come out in upper case; a negative key gives character 0.
    return (c >= 'a' && c <= 'z') ? static_cast<CHAR>(c - 'a' + 'A') : c;
}

INT KeyboardCLASS::CharToVirtualKey(CHAR ch) const
{
    // The low byte is the key code and the high byte holds the shift state, so 'a' and 'A' both
    // give 0x41.
    return static_cast<INT>(static_cast<std::uint16_t>(host::VkKeyScan(ch)) & 0xFF);
}

Boolean KeyboardCLASS::Test()
{
    SL_ASSERT(VirtualKeyToChar(0x41) == 'A');
    SL_ASSERT(VirtualKeyToChar(9) == '\t');
    SL_ASSERT(CharToVirtualKey('a') == 0x41 && CharToVirtualKey('A') == 0x41);
    SL_ASSERT(CharToVirtualKey('z') == 0x5A && CharToVirtualKey(' ') == 0x20);
    SL_ASSERT(IsFunctionKey(112) && IsFunctionKey(135) && !IsFunctionKey(136));
    SL_ASSERT(!IsArrowKey(36) && !IsArrowKey(41) && IsArrowKey(37));
    SL_ASSERT(!IsLockOn(65));
    return TRUE;
}
