#pragma once

// The files of an installed title beside its two databases: the numbered
// error texts and the game texts as resource libraries, the four game
// fonts, the install-level marker and the asset files. Each writer answers
// false and says why in the error when a file cannot be written whole.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace titlewriter {

// The names the engine looks for in the title folder.
inline constexpr const char* kStaticDbFile = "SL.hdb";
inline constexpr const char* kNewGameDbFile = "SL.gam";
inline constexpr const char* kErrorTextFile = "slE.dll";
inline constexpr const char* kGameTextFile = "slT.dll";
// The marker of a whole install (install level 3).
inline constexpr const char* kInstallMarkerFile = "nav1.nmv";

// Every numbered error text the engine reads, in the title's own wording,
// with the placeholders the engine fills in, in its order.
const std::map<std::uint32_t, std::string>& ErrorTexts();

// A resource library of string tables holding the texts by number.
[[nodiscard]] bool WriteTextLibrary(const std::filesystem::path& file, const std::map<std::uint32_t, std::string>& texts,
                                    std::string& error);

// A game font: the name in the title folder and the TrueType files it may
// be copied from, the first present one taken.
struct GameFont {
    const char*              name;
    std::vector<std::string> sources;
};
// "Dlg.ttr", "Jrn.ttr", "Phn.ttr" and "Hcd.ttr" from the standard faces.
const std::vector<GameFont>& GameFonts();
[[nodiscard]] bool           WriteFonts(const std::filesystem::path& folder, std::string& error);

// The empty install-level marker file.
[[nodiscard]] bool WriteInstallMarker(const std::filesystem::path& folder, std::string& error);

// Copies the files of the source folder into the title folder.
[[nodiscard]] bool CopyAssets(const std::filesystem::path& folder, const std::filesystem::path& sourceFolder,
                              const std::vector<std::string>& names, std::string& error);

}  // namespace titlewriter
