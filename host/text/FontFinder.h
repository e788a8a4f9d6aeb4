#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::text {

// The text with its ASCII letters in lower case: family and face names are
// matched case-blind.
std::string LowerAscii(std::string_view text);

// A face of an installed font file: the file, its face index and whether
// the face is bold and italic.
struct FoundFace {
    std::string path;
    int         index = 0;
    bool        bold = false;
    bool        italic = false;
};

// Finds the installed faces of a font family the way the desktop does,
// through fontconfig: its configuration names the folders, wherever a
// distribution puts them. The desktop's configuration is read on the first
// look-up and kept for the process; the faces found are remembered by
// family until Forget. Owned by the text services. Main thread only.
class FontFinder {
public:
    FontFinder();
    ~FontFinder();
    FontFinder(const FontFinder&) = delete;
    FontFinder& operator=(const FontFinder&) = delete;
    FontFinder(FontFinder&&) noexcept;
    FontFinder& operator=(FontFinder&&) noexcept;

    // The family's face of the wanted style; else, unless exactOnly, its
    // regular face (the style is then made up). Nullopt when the family has
    // neither, or when fontconfig cannot start.
    std::optional<FoundFace> Find(const std::string& family, bool bold, bool italic, bool exactOnly);

    // Looks only at the font files of these folders from now on, instead of
    // the desktop's configuration (tests use it); Forget goes back.
    void UseFolders(const std::vector<std::filesystem::path>& folders);
    // Forgets the faces found and the folders given, keeping the desktop's
    // configuration.
    void Forget();

private:
    struct Config;
    struct Listed {
        FoundFace face;
        int       version = 0;  // of the font file; a newer one wins
    };
    const std::vector<Listed>& Faces(const std::string& family);

    std::unique_ptr<Config>                    m_desktop;
    std::unique_ptr<Config>                    m_folders;
    bool                                       m_triedDesktop = false;
    std::map<std::string, std::vector<Listed>> m_faces;  // by family, lower case
};

}  // namespace host::text
