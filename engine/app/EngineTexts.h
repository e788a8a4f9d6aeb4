#pragma once

#include <array>
#include <span>
#include <string>

#include "lib/core/StrCLASS.h"
#include "lib/core/StrFormatArgCLASS.h"
#include "lib/platform/TextResourceCLASS.h"

// The numbers of the error-text library's texts, the engine's name and its
// two built-in texts, and the checked formatting of library texts. Texts
// come from files the player can edit, so a text is never trusted as a
// pattern: only %s, %d and %u are filled in, and only when they match the
// arguments in number and kind.

// The engine name every text is formatted with.
inline constexpr const CHAR* pszENGINE_NAME = "Skyloom";
// The caption of the engine's message boxes: the running application's name
// (the engine name and version), or the engine name when none runs.
std::string qfBoxCaption();
// The two text libraries beside the program.
inline constexpr const CHAR* pszERROR_TEXT_LIBRARY = "slE.dll";
inline constexpr const CHAR* pszGAME_TEXT_LIBRARY = "slT.dll";
// Built-in texts for when no library text can be relied on.
inline constexpr const CHAR* pszNO_MEMORY_TEXT = "Insufficient memory to load %s";
inline constexpr const CHAR* pszNO_LIBRARY_TEXT = "Error opening required file %s. Please reinstall %s.";

// Numbers of the error-text library.
enum ErrorTextID : ULONG {
    ErrText_ScreenDepth = 1,        // engine name
    ErrText_ScreenSize = 2,         // engine name
    ErrText_MovieLayer = 7,         // shown as read
    ErrText_LowMemory = 8,          // engine name, engine name
    ErrText_AskSizeAndDepth = 9,    // engine name
    ErrText_AskSize = 10,           // engine name
    ErrText_AskDepth = 11,          // engine name
    ErrText_NotGameFile = 13,       // engine name
    ErrText_CannotSave = 14,        // none
    ErrText_FileMissing = 15,       // file name, engine name
    ErrText_NoWindow = 16,          // engine name
    ErrText_InsertDisc = 17,        // engine name, disc number
    ErrText_InsertDiscAgain = 19,   // engine name, disc number
    ErrText_LowDiskSpace = 20,      // engine name, kilobytes, path
    ErrText_SystemRefused = 24,     // engine name
    ErrText_PrefItem1000 = 33,      // none
    ErrText_PrefReturnToMenu = 34,  // engine name, engine name
    ErrText_PrefTitle = 35,         // none
    ErrText_PrefItem1001 = 36,      // none
    ErrText_PrefItem1002 = 37,      // none
    ErrText_EndGameTryAgain = 39,   // none
};

// The pattern filled in with the arguments when its placeholders are %s,
// %d or %u (and %% for a percent sign) and match the arguments one to one:
// %s a text, %d a signed or unsigned number, %u an unsigned or non-negative
// one. Otherwise the pattern as it stands followed by each argument after a
// space, and FALSE.
Boolean qfFormatLibraryText(const StrCLASS& scPattern, std::span<const StrFormatArgCLASS> args, StrCLASS& scText);

// The same for the caller's values; answers the text.
template <typename... Args>
StrCLASS qfFormatText(const StrCLASS& scPattern, const Args&... args)
{
    const std::array<StrFormatArgCLASS, sizeof...(Args)> aArgs{StrFormatArgCLASS(args)...};
    StrCLASS                                             scText;
    (void)qfFormatLibraryText(scPattern, std::span<const StrFormatArgCLASS>(aArgs), scText);
    return scText;
}

// Reads text number ulNumber of the library and formats it as above. A text
// the library lacks (or no library) gives FALSE and a text that names the
// missing number, so that the player still learns something went wrong.
Boolean qfReadLibraryText(TextResourceCLASS* pLibrary, ULONG ulNumber, std::span<const StrFormatArgCLASS> args,
                          StrCLASS& scText);

// The same for the caller's values; answers the text.
template <typename... Args>
StrCLASS qfLibraryText(TextResourceCLASS* pLibrary, ULONG ulNumber, const Args&... args)
{
    const std::array<StrFormatArgCLASS, sizeof...(Args)> aArgs{StrFormatArgCLASS(args)...};
    StrCLASS                                             scText;
    (void)qfReadLibraryText(pLibrary, ulNumber, std::span<const StrFormatArgCLASS>(aArgs), scText);
    return scText;
}

// Opens a text library; when it cannot be opened, FALSE and the built-in
// text that names the file and asks for a new installation.
Boolean qfOpenTextLibrary(TextResourceCLASS& library, const FileSpecCLASS& fs, StrCLASS& scError);
