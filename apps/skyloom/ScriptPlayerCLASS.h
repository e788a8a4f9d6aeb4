#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "apps/skyloom/InputScriptCLASS.h"
#include "host/Windowing.h"

// Plays an input script into the program's window on the host clock. A
// one-shot host timer is always set for the next line's time, so the
// message loop's wait ends there: on the virtual clock the run jumps from
// line to line and never sleeps. Points are game-screen points, moved by
// the game area's origin in the window. With close-at-end (headless), the
// end of the script closes the window as the window manager would, and a
// run still going a grace period later is ended with exit code 1; without
// it (in a window), the script's times count from the message loop's first
// turn with the window, after start-up. Borrows the script
// and the window manager for its life; main thread only.
class ScriptPlayerCLASS {
public:
    static constexpr std::uint32_t ulGRACE_MS = 10000;

    struct Links {
        std::function<host::HWND()>                        window;  // the window input goes to; 0: none yet
        std::function<host::POINT()>                       origin;  // the game area's origin in it
        std::function<const host::Frame*(host::HWND hwnd)> frame;   // its last shown frame; null: none
        std::function<void(const std::string& name)>       answer;  // the next file dialog answers the file
    };

    ScriptPlayerCLASS(const InputScriptCLASS& script, Links links, std::string framesFolder, bool bCloseAtEnd);
    ~ScriptPlayerCLASS();
    ScriptPlayerCLASS(const ScriptPlayerCLASS&) = delete;
    ScriptPlayerCLASS& operator=(const ScriptPlayerCLASS&) = delete;

    // Starts the script's clock now (in a window: at the loop's first turn
    // with the window).
    void Start();
    // Frames that could not be written; each was reported on standard error.
    std::size_t FailedFrames() const { return m_failedFrames; }
    // The line of the first script line not played yet; 0 when all were.
    std::size_t UnplayedLine() const;

private:
    static void m_OnTimer(std::uint32_t id, std::uintptr_t user);
    void        m_PlayDue();
    void        m_Play(const ScriptEventCLASS& event);
    void        m_Close();
    void        m_Arm();
    void        m_WriteFrame(const ScriptEventCLASS& event);

    const InputScriptCLASS& m_script;
    Links                   m_links;
    std::string             m_framesFolder;
    bool                    m_bCloseAtEnd;
    std::uint32_t           m_ulStartMs = 0;
    std::size_t             m_next = 0;  // the next line to play
    bool                    m_bWindowSeen = false;
    bool                    m_bClosed = false;
    std::uint32_t           m_ulClosedMs = 0;  // script time of the close
    bool                    m_bTimedOut = false;
    std::uint32_t           m_timer = 0;  // 0: none set
    std::size_t             m_failedFrames = 0;
};
