#pragma once

#include "lib/core/RootCLASS.h"

class WindowCLASS;

// Questions about the keyboard: key states at the moment of the call, key
// kinds and the fixed key layout. A made-up key press goes into this
// program's own queue only. No state of its own; main thread only.
class KeyboardCLASS : public RootCLASS {
public:
    Boolean Test() override;

    void           EnableInput(WindowCLASS& window);
    void           DisableInput(WindowCLASS& window);
    Boolean        IsInputEnabled(const WindowCLASS& window) const;
    static Boolean IsArrowKey(INT iKey) { return iKey >= 37 && iKey <= 40; }
    static Boolean IsFunctionKey(INT iKey) { return iKey >= 112 && iKey <= 135; }
    Boolean        IsScrollLockOn() const { return m_IsToggled(145); }
    Boolean        IsCapsLockOn() const { return m_IsToggled(20); }
    Boolean        IsNumLockOn() const { return m_IsToggled(144); }
    Boolean        IsLockOn(INT iKey) const;
    Boolean        IsShiftDown() const { return IsKeyDown(16); }
    Boolean        IsAltDown() const { return IsKeyDown(18); }
    Boolean        IsCtrlDown() const { return IsKeyDown(17); }
    Boolean        IsKeyDown(INT iKey) const;
    void           PressKey(INT iKey);
    CHAR           VirtualKeyToChar(INT iKey) const;
    INT            CharToVirtualKey(CHAR ch) const;

private:
    Boolean m_IsToggled(INT iKey) const;
};
