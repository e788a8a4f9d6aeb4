#pragma once

#include <array>
#include <memory>

#include "host/InstanceLock.h"
#include "lib/core/Types.h"

// How far the application's start-up came, so that the exit undoes exactly
// that: the single-copy lock, the saved font smoothing, where each game font
// was installed from, and the game opened. Owned by the application; main
// thread only.
struct EngineStartupRecord {
    // Where a game font was installed from.
    enum class FontSource { None,
                            GameFolder,
                            FontsFolder };

    static constexpr std::size_t kGameFonts = 4;

    std::unique_ptr<host::InstanceLock> pLock;  // held while this copy runs
    Boolean                             bOtherInstance = FALSE;
    Boolean                             bFontSmoothingSaved = FALSE;
    Boolean                             bFontSmoothing = FALSE;
    std::array<FontSource, kGameFonts>  aeFonts{};
    Boolean                             bGameOpened = FALSE;
    Boolean                             bGraphicsCreated = FALSE;
    // The steps reached, in order, by number (1 to 19); for the exit and
    // for whoever asks how far start-up came.
    ULONG ulLastStep = 0;
};

// The title's four font files, in the order they are installed.
inline constexpr std::array<const CHAR*, EngineStartupRecord::kGameFonts> apszGAME_FONTS = {"Dlg.ttr", "Jrn.ttr",
                                                                                            "Phn.ttr", "Hcd.ttr"};
