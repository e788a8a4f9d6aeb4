/*
 * Translates virtual keys to characters and back from fixed tables and ranges, keeping no state.
 * Both directions read the same punctuation table, shifted-digit string and ControlChar, so an
 * edit to one of these changes both. The way back does not look at the keypad, so a character
 * found there too is given as its main-block key: '+' yields 0x1BB, not VK_ADD.
 */
#include "host/KeyTables.h"

#include <initializer_list>

#include "host/WinDefs.h"

namespace host {

namespace {

struct Punctuation {
    std::uint32_t vk;
    char          plain;
    char          shifted;
};

// Keys whose characters are not letters, digits or keypad keys.
constexpr Punctuation kPunctuation[] = {
    {0xBA, ';', ':'},
    {0xBB, '=', '+'},
    {0xBC, ',', '<'},
    {0xBD, '-', '_'},
    {0xBE, '.', '>'},
    {0xBF, '/', '?'},
    {0xC0, '`', '~'},
    {0xDB, '[', '{'},
    {0xDC, '\\', '|'},
    {0xDD, ']', '}'},
    {0xDE, '\'', '"'},
};

// Indexed by the digit's value, so it starts with the character of shifted 0; shifted '2' reads
// index 2, '@'.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

// Keys that give the same control character shifted or not.
std::uint32_t ControlChar(std::uint32_t vk)
{
    switch (vk) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_SPACE: return ' ';
    default: return 0;
    }
}

std::uint32_t KeypadChar(std::uint32_t vk)
{
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return '0' + (vk - VK_NUMPAD0);
    switch (vk) {
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    default: return 0;
    }
}

}  // namespace

std::uint32_t VirtualKeyToText(std::uint32_t vk, bool shift, bool capsLock)
{
    if (std::uint32_t c = ControlChar(vk))
        return c;
    // Shift and caps lock cancel out for letters: with both on, 'A' gives 'a'. The other keys
    // ignore caps lock.
    if (vk >= 'A' && vk <= 'Z')
        return (shift != capsLock) ? vk : vk - 'A' + 'a';
    if (vk >= '0' && vk <= '9')
        return shift ? static_cast<std::uint8_t>(kShiftedDigits[vk - '0']) : vk;
    if (std::uint32_t c = KeypadChar(vk))
        return c;
    for (const auto& p : kPunctuation) {
        if (p.vk == vk)
            return static_cast<std::uint8_t>(shift ? p.shifted : p.plain);
    }
    return 0;
}

// Letters return as they are, because the unshifted text of 'A' would be 'a'. Caps lock in the
// first call cannot alter the test, since it changes a letter's case but not whether a key has a
// character.
std::uint32_t MapVirtualKeyToChar(std::uint32_t vk)
{
    return VirtualKeyToText(vk, false, true) == 0 ? 0
           : (vk >= 'A' && vk <= 'Z')             ? vk
                                                  : VirtualKeyToText(vk, false, false);
}

std::int16_t VkKeyScan(char ch)
{
    // Unsigned, so that bytes from 0x80 up stay positive, match no table and end in -1.
    const auto c = static_cast<std::uint8_t>(ch);
    if (c >= 'a' && c <= 'z')
        return static_cast<std::int16_t>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return static_cast<std::int16_t>(0x100 | c);
    if (c >= '0' && c <= '9')
        return static_cast<std::int16_t>(c);
    // Compares the ten characters without the string's terminator, so a zero character finds no
    // digit. '@' is found at 2 and gives 0x132.
    for (std::uint32_t d = 0; d < 10; ++d) {
        if (static_cast<std::uint8_t>(kShiftedDigits[d]) == c)
            return static_cast<std::int16_t>(0x100 | ('0' + d));
    }
    for (std::uint32_t vk : {VK_BACK, VK_TAB, VK_RETURN, VK_ESCAPE, VK_SPACE}) {
        if (ControlChar(vk) == c)
            return static_cast<std::int16_t>(vk);
    }
    for (const auto& p : kPunctuation) {
        if (static_cast<std::uint8_t>(p.plain) == c)
            return static_cast<std::int16_t>(p.vk);
        if (static_cast<std::uint8_t>(p.shifted) == c)
            return static_cast<std::int16_t>(0x100 | p.vk);
    }
    return -1;
}

}  // namespace host
