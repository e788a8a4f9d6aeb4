// Plays the sample title in process, headless on the virtual clock, with
// one of its files damaged by the input: start-up, a load, a save, a walk
// and a second load. Every stored walk runs to its end (no cap on objects);
// the time an input may take is the fuzzer's -timeout. Any crash, hang,
// assertion, or leak is a find; so is a damaged saved game that ends play:
// its load either plays it or refuses it, and the game goes on to its quit.
//
// Input:
//   off  size  field
//    0    1    the file damaged (modulo the targets below)
//    1    1    the damage (modulo the kinds below)
//    2    ...  its operands, read as the kind says
// Kinds and their operands:
//   flip      5-byte groups: a 4-byte offset (little-endian, modulo the
//             size) and the bit (low 3 bits)
//   cut       a 4-byte length (modulo the size + 1) kept
//   max       4-byte offsets (modulo the size - 3): four 0xFF bytes there,
//             as a length or position at its largest
//   patch     a 4-byte offset (modulo the size), then the bytes written there
//   replace   the bytes are the whole file
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/skyloom/SkyloomProgram.h"
#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "tools/titlewriter/SampleTitle.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* pszSAVED_GAME = "game1.sl";  // in the data folder, not the title's

// The files an input may damage: the static file, the new-game file, the
// saved game the script loads first, the first view's movie and two
// pictures (the interface panel and a link's cursor).
constexpr std::array<const char*, 6> kTargets = {"SL.hdb", "SL.gam", pszSAVED_GAME,
                                                 "hall-centre.mov", "panel.pct", "cursor-forward.pct"};

enum class Damage : std::uint8_t { Flip,
                                   Cut,
                                   Max,
                                   Patch,
                                   Replace,
                                   Count };

// Skip the start movie; load game1.sl from the hall (the stairs, where it
// was saved); save there as game2.sl; walk back to the hall; load game2.sl;
// walk on and quit.
constexpr const char* pszWALK = "at 300 click 320 240\n"
                                "at 900 answer game1.sl\n"
                                "at 1000 click 320 110\n"
                                "at 1600 answer game2.sl\n"
                                "at 1700 click 320 110\n"
                                "at 2300 click 450 320\n"
                                "at 2900 answer game2.sl\n"
                                "at 3000 click 320 110\n"
                                "at 3600 click 320 200\n"
                                "at 4200 key alt+x\n";
// Made once: start, walk to the stairs, save there as game1.sl, quit.
constexpr const char* pszSAVE = "at 300 click 320 240\n"
                                "at 900 click 320 200\n"
                                "at 2500 answer game1.sl\n"
                                "at 2600 click 320 110\n"
                                "at 3000 key alt+x\n";

struct Folders {
    fs::path root;      // this process's own, removed at exit
    fs::path pristine;  // the title as written, and the saved game
    fs::path title;     // the copy played, one file damaged at a time
    fs::path data;      // the title's data folder: $XDG_DATA_HOME/skyloom/title
    fs::path walk;      // the script of every input
};

Folders g_folders;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

[[noreturn]] void Fail(const std::string& why)
{
    std::cerr << "title fuzz: " << why << "\n";
    std::abort();
}

// Bad title data is no programming error: an assertion it reaches is a find.
void AbortOnAssert(const CHAR* pszExpression, const CHAR* pszFile, LONG lLine)
{
    std::cerr << "title fuzz: assertion " << pszExpression << " at " << pszFile << ":" << lLine << "\n";
    std::abort();
}

int Play(const fs::path& script)
{
    const int code = qfSkyloomMain({"--headless", "--game", g_folders.title.string(), "--script", script.string(),
                                    "--seed", "7"},
                                   g_folders.title.parent_path() / "skyloom");
    host::ResetServices();
    return code;
}

std::uint32_t Read32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::string Damaged(std::string bytes, Damage damage, const std::uint8_t* p, std::size_t n)
{
    const std::size_t size = bytes.size();
    switch (damage) {
    case Damage::Flip:
        for (; n >= 5 && size > 0; p += 5, n -= 5) {
            char& byte = bytes[Read32(p) % size];
            byte = static_cast<char>(static_cast<std::uint8_t>(byte) ^ (1U << (p[4] & 7U)));
        }
        break;
    case Damage::Cut:
        if (n >= 4)
            bytes.resize(Read32(p) % (size + 1));
        break;
    case Damage::Max:
        for (; n >= 4 && size >= 4; p += 4, n -= 4)
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(Read32(p) % (size - 3)), 4, '\xFF');
        break;
    case Damage::Patch:
        if (n >= 4 && size > 0) {
            const std::size_t at = Read32(p) % size;
            const std::size_t count = std::min(n - 4, size - at);
            std::copy_n(p + 4, count, bytes.begin() + static_cast<std::ptrdiff_t>(at));
        }
        break;
    case Damage::Replace:
    case Damage::Count:
        bytes.assign(reinterpret_cast<const char*>(p), n);
        break;
    }
    return bytes;
}

void RemoveFolder()
{
    std::error_code ec;
    fs::remove_all(g_folders.root, ec);
}

}  // namespace

// Writes the sample title once, and a saved game from a sound run of it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (fs::temp_directory_path() / "skyloom-title-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        Fail("cannot make a folder in " + fs::temp_directory_path().string());
    g_folders.root = pattern;
    std::atexit(&RemoveFolder);
    g_folders.pristine = g_folders.root / "pristine";
    g_folders.title = g_folders.root / "title";
    g_folders.data = g_folders.root / "data" / "skyloom" / "title";
    std::vector<std::string> failures;
    if (!titlewriter::WriteSampleTitle(g_folders.pristine, SKYLOOM_TITLE_MOVIES, failures))
        Fail("cannot write the sample title: " + (failures.empty() ? std::string() : failures.front()));
    fs::copy(g_folders.pristine, g_folders.title, fs::copy_options::recursive);
    // The run's data and preferences stay in the folder.
    (void)setenv("XDG_DATA_HOME", (g_folders.root / "data").c_str(), 1);
    (void)setenv("XDG_CONFIG_HOME", (g_folders.root / "config").c_str(), 1);
    g_folders.walk = g_folders.root / "walk.txt";
    WriteAll(g_folders.walk, pszWALK);
    WriteAll(g_folders.root / "save.txt", pszSAVE);
    (void)qfSetAssertHandler(&AbortOnAssert);
    if (Play(g_folders.root / "save.txt") != 0 || !fs::is_regular_file(g_folders.data / pszSAVED_GAME))
        Fail("the sample title's scripted save made no " + std::string(pszSAVED_GAME));
    fs::copy_file(g_folders.data / pszSAVED_GAME, g_folders.pristine / pszSAVED_GAME);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return -1;
    const std::string target = kTargets[data[0] % kTargets.size()];
    const auto        damage = static_cast<Damage>(data[1] % static_cast<std::uint8_t>(Damage::Count));
    // A fresh data folder holding the saved game; the title as written.
    std::error_code ec;
    fs::remove_all(g_folders.data, ec);
    fs::create_directories(g_folders.data);
    fs::copy_file(g_folders.pristine / pszSAVED_GAME, g_folders.data / pszSAVED_GAME);
    const bool        saved = target == pszSAVED_GAME;
    const fs::path    file = (saved ? g_folders.data : g_folders.title) / target;
    const fs::path    pristine = g_folders.pristine / target;
    const std::string bytes = ReadAll(pristine);
    WriteAll(file, Damaged(bytes, damage, data + 2, size - 2));
    const int code = Play(g_folders.walk);
    if (saved && code != 0)
        Fail("a damaged saved game ended play with exit code " + std::to_string(code));
    if (!saved)
        WriteAll(file, bytes);
    return 0;
}
