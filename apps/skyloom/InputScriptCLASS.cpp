/*
 * Turns the text of an input script into a list of timed events, or into one message about the
 * first rule it breaks. Parse cuts the text into lines, Words cuts a line into words, and
 * ReadAction checks the action with its arguments and fills the event. The words are views into
 * the caller's text, which must stay alive during the call; the finished events hold their own
 * copies. Events come out in line order with times that never fall, and ScriptPlayerCLASS depends
 * on that, since it stops at the first event not yet due.
 */
#include "apps/skyloom/InputScriptCLASS.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace {

// Names are stored in lower case because KeyOfName lowers its argument before comparing. Two names
// may share one code, as "return" and "enter" do.
struct NamedKey {
    std::string_view name;
    std::uint32_t    vk;
};

// Keys by name besides the letters, digits and F1 to F12.
constexpr std::array<NamedKey, 17> kNamedKeys = {{
    {"left", 0x25},
    {"up", 0x26},
    {"right", 0x27},
    {"down", 0x28},
    {"return", 0x0D},
    {"enter", 0x0D},
    {"escape", 0x1B},
    {"esc", 0x1B},
    {"space", 0x20},
    {"tab", 0x09},
    {"backspace", 0x08},
    {"home", 0x24},
    {"end", 0x23},
    {"pageup", 0x21},
    {"pagedown", 0x22},
    {"insert", 0x2D},
    {"delete", 0x2E},
}};

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char above 0x7F can become.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A word as it may be quoted in a message: printable, and not too long.
std::string Shown(std::string_view word)
{
    std::string shown;
    for (const char c : word.substr(0, 32))
        shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (word.size() > 32)
        shown += "...";
    return shown;
}

// The words of a line, split at spaces and tabs, up to a '#'.
std::vector<std::string_view> Words(std::string_view line)
{
    // The '#' counts even inside a word: "frame a#b" leaves the name "a".
    const std::size_t hash = line.find('#');
    if (hash != std::string_view::npos)
        line = line.substr(0, hash);
    std::vector<std::string_view> words;
    std::size_t                   pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t')
            ++pos;
        // Blanks at the end of a line leave pos equal to start, so no empty word is ever stored.
        // ReadAction relies on this when it looks at name[0].
        if (pos > start)
            words.push_back(line.substr(start, pos - start));
    }
    return words;
}

// A whole decimal number no greater than max.
bool ReadNumber(std::string_view word, std::uint32_t max, std::uint32_t& value)
{
    // Ten digits are enough for any 32-bit value and cannot overflow the 64-bit one read below.
    // Leading zeros count too, so a zero-padded number of eleven digits is refused however small
    // it is.
    if (word.empty() || word.size() > 10 || !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    std::uint64_t wide = 0;
    const auto    result = std::from_chars(word.data(), word.data() + word.size(), wide);
    if (result.ec != std::errc() || wide > max)
        return false;
    value = static_cast<std::uint32_t>(wide);
    return true;
}

// A number as a person would mean it: decimal digits, a minus sign allowed
// first. "0x10", "2.5" and "+5" are not.
bool LooksLikeNumber(std::string_view word)
{
    // The minus sign is let through so that "-5" is reported as a point outside the screen and not
    // as a malformed number. A lone "-" is left empty here and refused.
    if (!word.empty() && word[0] == '-')
        word.remove_prefix(1);
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the rest of one line into the event; the reason when it breaks a rule.
bool ReadAction(const std::vector<std::string_view>& words, ScriptEventCLASS& event, std::string& reason)
{
    // Needs at least three words, which Parse has checked; with fewer, the index and the
    // subtraction below would both go wrong. For "at 500 click 10 20" there are five words, so
    // args is 2.
    const std::string action = Lower(words[2]);
    const std::size_t args = words.size() - 3;
    auto              wantArgs = [&](std::size_t count, const char* what) {
        if (args == count)
            return true;
        reason = "'" + action + "' takes " + what;
        return false;
    };
    if (action == "click" || action == "rclick" || action == "move" || action == "press" || action == "release") {
        if (!wantArgs(2, "a point: <x> <y>"))
            return false;
        // The form of both numbers is checked before their range, so each mistake gets its own
        // message: "2.5" fails here, while "640" passes here and fails below as an x, whose
        // highest value is 639.
        for (const auto& [axis, word] : {std::pair{"x", words[3]}, std::pair{"y", words[4]}}) {
            if (!LooksLikeNumber(word)) {
                reason = std::string(axis) + " '" + Shown(word) + "' is not a whole decimal number";
                return false;
            }
        }
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        if (!ReadNumber(words[3], InputScriptCLASS::SCREEN_WIDTH - 1, x) ||
            !ReadNumber(words[4], InputScriptCLASS::SCREEN_HEIGHT - 1, y)) {
            reason = "point (" + Shown(words[3]) + ", " + Shown(words[4]) + ") lies outside the game screen (0-" +
                     std::to_string(InputScriptCLASS::SCREEN_WIDTH - 1) + ", 0-" +
                     std::to_string(InputScriptCLASS::SCREEN_HEIGHT - 1) + ")";
            return false;
        }
        event.kind = action == "click"     ? ScriptEventCLASS::Kind::Click
                     : action == "rclick"  ? ScriptEventCLASS::Kind::RightClick
                     : action == "press"   ? ScriptEventCLASS::Kind::Press
                     : action == "release" ? ScriptEventCLASS::Kind::Release
                                           : ScriptEventCLASS::Kind::Move;
        event.iX = static_cast<int>(x);
        event.iY = static_cast<int>(y);
        return true;
    }
    if (action == "key") {
        if (!wantArgs(1, "one key, such as Left, Return, x or alt+x"))
            return false;
        std::string_view chord = words[3];
        event.kind = ScriptEventCLASS::Kind::Key;
        // Takes one modifier off the front per turn: "ctrl+shift+x" sets bCtrl, then bShift, and
        // leaves "x" as the key. A '+' at the very end does not count as a separator, so "alt+"
        // reaches KeyOfName whole and is refused as an unknown key.
        for (std::size_t plus = chord.find('+'); plus != std::string_view::npos && plus + 1 < chord.size();
             plus = chord.find('+')) {
            const std::string modifier = Lower(chord.substr(0, plus));
            bool*             held = modifier == "shift"  ? &event.bShift
                                     : modifier == "ctrl" ? &event.bCtrl
                                     : modifier == "alt"  ? &event.bAlt
                                                          : nullptr;
            // A flag that is already set means the modifier was named before, as in "alt+alt+x".
            if (held == nullptr || *held) {
                reason = "unknown or repeated modifier '" + Shown(chord.substr(0, plus)) + "' (shift, ctrl, alt)";
                return false;
            }
            *held = true;
            chord = chord.substr(plus + 1);
        }
        event.uVirtKey = InputScriptCLASS::KeyOfName(chord);
        if (event.uVirtKey == 0) {
            reason = "unknown key '" + Shown(chord) + "'";
            return false;
        }
        return true;
    }
    if (action == "frame" || action == "answer") {
        if (!wantArgs(1, action == "frame" ? "a name" : "a file name"))
            return false;
        // An answer is a file name in the data folder: '.' too, never first.
        const bool             answer = action == "answer";
        const std::string_view name = words[3];
        // Path separators are not among the accepted characters, so the name stays a single path
        // component when m_WriteFrame joins it to the frames folder.
        const bool             plain = std::all_of(name.begin(), name.end(), [answer](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || (answer && c == '.');
        });
        // The test of the first character matters for answers alone, since a '.' anywhere in a
        // frame name has already failed the character test. It refuses "." and ".." as well as
        // names such as ".txt".
        if (!plain || name.size() > InputScriptCLASS::MAX_NAME || name[0] == '.') {
            const std::string limit = " (at most " + std::to_string(InputScriptCLASS::MAX_NAME) + ")";
            if (answer)
                reason = "file name '" + Shown(name) + "' may hold only letters, digits, '-', '_' and '.', not first";
            else
                reason = "frame name '" + Shown(name) + "' may hold only letters, digits, '-' and '_'";
            reason += limit;
            return false;
        }
        event.kind = answer ? ScriptEventCLASS::Kind::Answer : ScriptEventCLASS::Kind::Frame;
        event.name = std::string(name);
        return true;
    }
    if (action == "quit") {
        if (!wantArgs(0, "nothing more"))
            return false;
        event.kind = ScriptEventCLASS::Kind::Quit;
        return true;
    }
    reason = "unknown action '" + Shown(words[2]) + "' (click, rclick, press, release, move, key, frame, answer, quit)";
    return false;
}

}  // namespace

// Letters and digits have virtual-key codes equal to their upper-case ASCII codes, so "x" becomes
// 'X', 0x58. Other single characters are unknown; longer names are looked up in the table and then
// tried as function keys.
std::uint32_t InputScriptCLASS::KeyOfName(std::string_view name)
{
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            return static_cast<std::uint32_t>(c);
        return 0;
    }
    const std::string lower = Lower(name);
    for (const NamedKey& key : kNamedKeys) {
        if (key.name == lower)
            return key.vk;
    }
    std::uint32_t number = 0;
    // The codes of F1 to F12 follow one another from 0x70: "F5" gives 0x70 + 5 - 1 = 0x74. "f0"
    // and "f13" fall through to 0. An empty name gets here too, where lower[0] reads the string's
    // terminating NUL and does not match.
    if (lower.size() <= 3 && lower[0] == 'f' && ReadNumber(std::string_view(lower).substr(1), 12, number) && number >= 1)
        return 0x70 + number - 1;
    return 0;
}

// The old events are dropped before anything is checked, so a failed call leaves none of them
// behind. The error is written only on failure.
bool InputScriptCLASS::Parse(std::string_view text, std::string& error)
{
    m_events.clear();
    if (text.size() > MAX_BYTES) {
        error = "the script is longer than " + std::to_string(MAX_BYTES) + " bytes";
        return false;
    }
    // Two-byte text would otherwise be refused for the NUL bytes between
    // its letters.
    if (text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'))) {
        error = "the script is UTF-16 text; save it as UTF-8 or plain ASCII";
        return false;
    }
    // Editors may begin a UTF-8 file with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    // Collected apart from m_events and moved there after the last line has passed, so a script
    // that fails halfway leaves no partial list.
    std::vector<ScriptEventCLASS> events;
    std::size_t                   lineNumber = 0;
    std::size_t                   pos = 0;
    // A last line without a newline ends at the end of the text; pos then lands one past the size,
    // which ends the loop.
    while (pos < text.size()) {
        ++lineNumber;
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Takes off the carriage return of a CR LF line end. Just one is removed, so a second one
        // is caught by the check below.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        auto fail = [&](const std::string& reason) {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return false;
        };
        // Tested on the whole line before Words drops the comment. In a text whose lines end in a
        // carriage return alone, everything would otherwise count as one line, and a '#' near its
        // start would silently hide the rest.
        if (std::any_of(line.begin(), line.end(), [](char c) { return c == '\0' || c == '\r'; }))
            return fail("not a line of text (a NUL byte or a lone carriage return)");
        const std::vector<std::string_view> words = Words(line);
        if (words.empty())
            continue;
        // The size test also makes words[1] and words[2] valid for the code below.
        if (Lower(words[0]) != "at" || words.size() < 3)
            return fail("expected 'at <ms> <action>'");
        ScriptEventCLASS event;
        event.line = lineNumber;
        // Blank and comment lines never get this far, but they have been counted, so event.line
        // matches what an editor shows.
        if (!ReadNumber(words[1], ulMAX_MS, event.ulAtMs))
            return fail("time '" + Shown(words[1]) + "' is not a whole number of milliseconds from 0 to " +
                        std::to_string(ulMAX_MS));
        // Equal times are accepted; such lines keep their order in the script and are played in
        // it.
        if (!events.empty() && event.ulAtMs < events.back().ulAtMs)
            return fail("time " + std::to_string(event.ulAtMs) + " ms comes before the line above's " +
                        std::to_string(events.back().ulAtMs) + " ms");
        std::string reason;
        if (!ReadAction(words, event, reason))
            return fail(reason);
        events.push_back(std::move(event));
    }
    m_events = std::move(events);
    return true;
}

std::size_t InputScriptCLASS::FirstFrameLine() const
{
    // Events are stored in line order, so the first match has the lowest line number.
    for (const ScriptEventCLASS& event : m_events) {
        if (event.kind == ScriptEventCLASS::Kind::Frame)
            return event.line;
    }
    return 0;
}
