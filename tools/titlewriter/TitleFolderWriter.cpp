/*
 * Fills a title folder with the files that go beside its databases: string tables packed as
 * resource libraries, fonts, an empty marker and copied assets. The two tables of constants are
 * built on first use and then only read, and the writers share no other state, so they can run in
 * any order. The font, marker and asset writers create no directories, so the target folder has to
 * exist first. A failure stops the writer at once, and files it has already written stay in place.
 */
#include "tools/titlewriter/TitleFolderWriter.h"

#include <fstream>
#include <system_error>

#include "tools/titlewriter/PeResourceWriter.h"

namespace titlewriter {

const std::map<std::uint32_t, std::string>& ErrorTexts()
{
    // The numbers are lookup keys with gaps between them, so a text must keep its number. The
    // placeholders must keep their kind and order: text 20 takes a string, a number and then a
    // string.
    static const std::map<std::uint32_t, std::string> s_texts = {
        {1, "%s needs a display of 16, 24 or 32 bits per pixel."},
        {2, "%s needs a screen of at least 640 by 480 pixels."},
        {7, "The movie player could not be started."},
        {8, "%s needs more memory than this machine has. Close other programs and start %s again."},
        {9, "%s plays best at 640 by 480 pixels in high colour. Change the screen resolution and colour depth"},
        {10, "%s plays best at 640 by 480 pixels. Change the screen resolution"},
        {11, "%s plays best in high colour. Change the colour depth"},
        {13, "This file is not a saved game of %s."},
        {14, "The game could not be saved. Choose another file or folder."},
        {15, "The file %s could not be opened. Please reinstall %s."},
        {16, "%s could not open its window."},
        {17, "Please insert %s disc %d."},
        {19, "The disc was not found. Please insert %s disc %d."},
        {20, "%s needs at least %d KB of free disk space on %s."},
        {24, "%s does not run on this operating system."},
        {33, "Skip the opening movies"},
        {34, "Leave the game and return to the main menu of %s? Progress since the last save of %s is lost."},
        {35, "Preferences"},
        {36, "Show the inventory"},
        {37, "Show captions"},
        {39, "Try again?"},
    };
    return s_texts;
}

bool WriteTextLibrary(const std::filesystem::path& file, const std::map<std::uint32_t, std::string>& texts,
                      std::string& error)
{
    pe::Layout layout;
    if (pe::WriteFile(file, pe::Build(pe::StringTable(texts), layout)))
        return true;
    error = "cannot write " + file.string();
    return false;
}

const std::vector<GameFont>& GameFonts()
{
    // The two prefixes stand before the table because its initialiser reads them.
    static const std::string           dejavu = "/usr/share/fonts/truetype/dejavu/";
    static const std::string           liberation = "/usr/share/fonts/truetype/liberation2/";
    static const std::vector<GameFont> s_fonts = {
        {"Dlg.ttr", {dejavu + "DejaVuSans.ttf", liberation + "LiberationSans-Regular.ttf"}},
        {"Jrn.ttr", {dejavu + "DejaVuSerif.ttf", liberation + "LiberationSerif-Regular.ttf"}},
        {"Phn.ttr", {dejavu + "DejaVuSansMono.ttf", liberation + "LiberationMono-Regular.ttf"}},
        {"Hcd.ttr", {dejavu + "DejaVuSans-Bold.ttf", liberation + "LiberationSans-Bold.ttf"}},
    };
    return s_fonts;
}

bool WriteFonts(const std::filesystem::path& folder, std::string& error)
{
    for (const GameFont& font : GameFonts()) {
        bool copied = false;
        for (const std::string& source : font.sources) {
            // With the error code passed in, an absent or unreadable path answers false instead of
            // throwing, and the loop goes on to the next source.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(source, ec))
                continue;
            copied = std::filesystem::copy_file(source, folder / font.name,
                                                std::filesystem::copy_options::overwrite_existing, ec);
            // The first present source ends the search even when its copy fails; the later ones
            // stand in only for a missing file.
            break;
        }
        if (!copied) {
            error = std::string("no font to copy as ") + font.name + " (fonts-dejavu-core or fonts-liberation2)";
            return false;
        }
    }
    return true;
}

bool WriteInstallMarker(const std::filesystem::path& folder, std::string& error)
{
    std::ofstream marker(folder / kInstallMarkerFile, std::ios::binary | std::ios::trunc);
    // Closing before the test lets one check cover both steps, since close sets the fail state if
    // the open or the final flush failed.
    marker.close();
    if (marker)
        return true;
    error = std::string("cannot write ") + kInstallMarkerFile;
    return false;
}

bool CopyAssets(const std::filesystem::path& folder, const std::filesystem::path& sourceFolder,
                const std::vector<std::string>& names, std::string& error)
{
    for (const std::string& name : names) {
        std::error_code ec;
        // Overwriting lets a second run into the same folder succeed; without it an existing
        // target would be an error. An empty list copies nothing and succeeds.
        if (!std::filesystem::copy_file(sourceFolder / name, folder / name,
                                        std::filesystem::copy_options::overwrite_existing, ec)) {
            error = "cannot copy " + (sourceFolder / name).string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace titlewriter
