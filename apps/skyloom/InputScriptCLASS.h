#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One time-stamped line of an input script: what reaches the window, and
// when, in milliseconds from the start of the run.
struct ScriptEventCLASS {
    enum class Kind { Click,
                      RightClick,
                      Press,
                      Release,
                      Move,
                      Key,
                      Frame,
                      Answer,
                      Quit };

    std::uint32_t ulAtMs = 0;
    Kind          kind = Kind::Quit;
    int           iX = 0;  // Click, RightClick, Press, Release, Move: a game-screen point
    int           iY = 0;
    std::uint32_t uVirtKey = 0;    // Key: the key pressed and released
    bool          bShift = false;  // Key: modifiers held around it
    bool          bCtrl = false;
    bool          bAlt = false;
    std::string   name;      // Frame: the file's name, without ".png"; Answer: a file of the data folder
    std::size_t   line = 0;  // its line in the script, from 1
};

// The program's input script: a small line-based text of its own. Each line
// is blank, a comment from '#' to its end, or
//   at <ms> click|rclick|press|release|move <x> <y>
// (press and release: the left button alone, for a drag)
//   at <ms> key [shift+][ctrl+][alt+]<name>
//   at <ms> frame <name>
//   at <ms> answer <file>
//   at <ms> quit
// with times that never go back. Parse reads it whole or not at all. A
// plain value; any thread.
class InputScriptCLASS {
public:
    static constexpr std::uint32_t ulMAX_MS = 86400000;  // one day
    static constexpr std::size_t   MAX_BYTES = 1 << 20;  // a script is typed by hand
    static constexpr std::size_t   MAX_NAME = 64;        // a frame's or an answer's name length
    static constexpr int           SCREEN_WIDTH = 640;   // the game screen points lie on
    static constexpr int           SCREEN_HEIGHT = 480;

    // FALSE, with the line (from 1; 0 for the whole text) and the reason in
    // the error, when a line breaks a rule; the script is then left empty.
    [[nodiscard]] bool Parse(std::string_view text, std::string& error);

    const std::vector<ScriptEventCLASS>& Events() const { return m_events; }
    // The line of the first frame event, or 0 when there is none.
    std::size_t FirstFrameLine() const;

    // The virtual key of a key name ("Left", "Return", "F5", "x", "7"),
    // any case; 0 when unknown.
    static std::uint32_t KeyOfName(std::string_view name);

private:
    std::vector<ScriptEventCLASS> m_events;
};
