#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "gamedata/GameDataClassIDs.h"
#include "tests/support/SampleSaveScripts.h"
#include "tests/support/StaticFileLayout.h"
#include "tests/support/TestSupport.h"
#include "tools/titlewriter/SampleTitleIds.h"

extern char** environ;

// A copy of the sample title with one file damaged (bits flipped, cut
// short, emptied, a length or position field at its largest, or garbage of
// the same size), played headless by the program as a child process with
// 256 MB of address space: each run ends within its time, dies by no
// signal, and exits 0, or 3 (the title cannot be played) with a message on
// standard error naming the damaged file. Never an assertion box, and a
// "could not be opened" text names the file that was damaged, and only the
// saves stay in the data folder. A damaged saved game is made by a first
// run's save and loaded by a second run.

namespace {

namespace fs = std::filesystem;

// The exit code of a title that cannot be played: start-up stopped with its
// message, or play stopped on a file it cannot read (the program's own
// iEXIT_UNPLAYABLE).
constexpr int iEXIT_UNPLAYABLE = 3;

#if SKYLOOM_SANITIZED
// Sanitized programs start slowly and reserve far more address space than
// they use: a longer time and no address-space limit.
constexpr auto   kTIME_LIMIT = std::chrono::seconds(60);
constexpr rlim_t kADDRESS_SPACE = RLIM_INFINITY;
#else
constexpr auto   kTIME_LIMIT = std::chrono::seconds(10);
constexpr rlim_t kADDRESS_SPACE = rlim_t{256} << 20;
#endif

constexpr const char* pszSAVED_GAME = "game1.sl";  // in the data folder, not the title's

constexpr const char* pszPLAY = testsupport::pszSAVE_THEN_LOAD;
constexpr const char* pszLOAD = testsupport::pszLOAD_THEN_SAVE;

enum class Damage {
    Flip,     // one bit of the byte at the offset
    Set,      // the byte at the offset set to the value
    Cut,      // the last `offset` bytes removed
    Keep,     // only the first `offset` bytes kept
    Half,     // cut to half its size
    Empty,    // zero length
    Max,      // the four bytes at the offset set to 0xFF (a length or position at its largest)
    Garbage,  // every byte replaced, the size kept
};

// The offset of a place in a file of the title; -1 when it is not there.
using Place = long (*)(const fs::path& file);

struct Mutation {
    Damage      damage;
    long        offset = 0;       // from the end when negative; from the tag or the place when one is given
    int         value = 0;        // the bit (Flip) or the byte (Set)
    const char* tag = nullptr;    // the offset counts from the first place these bytes occur
    Place       place = nullptr;  // the offset counts from this place of the file's structure
};

struct Row {
    const char*      name;
    const char*      file;  // a file of the title, or pszSAVED_GAME
    Mutation         mutation;
    std::vector<int> codes = {0, iEXIT_UNPLAYABLE};  // the exit codes allowed
    const char*      says = nullptr;                 // a text standard error must hold, whatever the code
    const char*      knownFault = nullptr;           // the open fault that fails it today: skipped
};

// Rows print as their file and damage, not as their bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.file << " " << row.name;
}

std::string PrintName(const ::testing::TestParamInfo<Row>& info)
{
    std::string name = info.param.file;
    name += "_";
    name += info.param.name;
    for (char& c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0)
            c = '_';
    }
    return name;
}

// Damages the bytes; false, with the reason, when the mutation does not fit
// the file (a fault of the table).
bool Mutate(std::string& bytes, const Mutation& m, std::string& error)
{
    long offset = m.offset;
    if (m.tag != nullptr) {
        const std::size_t at = bytes.find(m.tag);
        if (at == std::string::npos) {
            error = std::string("no '") + m.tag + "' in the file";
            return false;
        }
        offset += static_cast<long>(at);
    } else if (offset < 0 && (m.damage == Damage::Flip || m.damage == Damage::Set || m.damage == Damage::Max)) {
        offset += static_cast<long>(bytes.size());
    }
    const auto size = static_cast<long>(bytes.size());
    switch (m.damage) {
    case Damage::Flip:
        if (offset < 0 || offset >= size)
            break;
        bytes[static_cast<std::size_t>(offset)] =
            static_cast<char>(static_cast<unsigned char>(bytes[static_cast<std::size_t>(offset)]) ^ (1U << m.value));
        return true;
    case Damage::Set:
        if (offset < 0 || offset >= size)
            break;
        bytes[static_cast<std::size_t>(offset)] = static_cast<char>(m.value);
        return true;
    case Damage::Cut:
        if (offset > size)
            break;
        bytes.resize(static_cast<std::size_t>(size - offset));
        return true;
    case Damage::Keep:
        if (offset > size)
            break;
        bytes.resize(static_cast<std::size_t>(offset));
        return true;
    case Damage::Half:
        bytes.resize(bytes.size() / 2);
        return true;
    case Damage::Empty:
        bytes.clear();
        return true;
    case Damage::Max:
        if (offset < 0 || offset + 4 > size)
            break;
        std::fill_n(bytes.begin() + offset, 4, '\xFF');
        return true;
    case Damage::Garbage: {
        std::mt19937 random(51);
        for (char& c : bytes)
            c = static_cast<char>(random() & 0xFFU);
        return true;
    }
    }
    error = "offset " + std::to_string(offset) + " is outside the file of " + std::to_string(size) + " bytes";
    return false;
}

struct ChildRun {
    bool        started = false;
    bool        hung = false;  // killed at the time limit
    int         status = 0;    // the wait status, when it ended
    long        maxRssKb = 0;  // its peak resident size
    std::string err;           // its standard error
};

// Runs the program with the arguments, in its own process group, with the
// address space limited and XDG_DATA_HOME and XDG_CONFIG_HOME below the
// folder; kills the group at the time limit.
ChildRun RunProgram(const fs::path& folder, const std::vector<std::string>& args)
{
    std::vector<std::string> argv{SKYLOOM_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp;
    for (char** p = environ; *p != nullptr; ++p) {
        if (std::strncmp(*p, "XDG_DATA_HOME=", 14) != 0 && std::strncmp(*p, "XDG_CONFIG_HOME=", 16) != 0)
            envp.emplace_back(*p);
    }
    envp.push_back("XDG_DATA_HOME=" + (folder / "data").string());
    envp.push_back("XDG_CONFIG_HOME=" + (folder / "config").string());
    std::vector<char*> argvPointers;
    for (std::string& arg : argv)
        argvPointers.push_back(arg.data());
    argvPointers.push_back(nullptr);
    std::vector<char*> envPointers;
    for (std::string& entry : envp)
        envPointers.push_back(entry.data());
    envPointers.push_back(nullptr);
    const std::string errPath = (folder / "stderr.txt").string();

    ChildRun    run;
    const pid_t pid = fork();
    if (pid == 0) {
        // Only calls safe between fork and exec from here on.
        (void)setpgid(0, 0);
        const rlimit limit{kADDRESS_SPACE, kADDRESS_SPACE};
        (void)setrlimit(RLIMIT_AS, &limit);
        const int in = open("/dev/null", O_RDWR);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || err < 0)
            _exit(127);
        (void)dup2(in, 0);
        (void)dup2(in, 1);
        (void)dup2(err, 2);
        execve(argvPointers[0], argvPointers.data(), envPointers.data());
        _exit(127);
    }
    if (pid < 0)
        return run;
    run.started = true;
    const auto end = std::chrono::steady_clock::now() + kTIME_LIMIT;
    rusage     usage{};
    for (;;) {
        int status = 0;
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            run.status = status;
            break;
        }
        if (std::chrono::steady_clock::now() >= end) {
            run.hung = true;
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            (void)wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.maxRssKb = usage.ru_maxrss;
    run.err = testsupport::ReadFileBytes(errPath);
    return run;
}

class HostileTitle : public ::testing::TestWithParam<Row> {
protected:
    // A run of the script on the title copy: it must have started.
    ChildRun Play(const std::string& script)
    {
        const fs::path file = temp.Write("input.txt", script);
        ChildRun       run = RunProgram(temp.Path(), {"--headless", "--game", title.string(), "--script", file.string()});
        EXPECT_TRUE(run.started);
        return run;
    }

    testsupport::TempDir temp;
    fs::path             title = temp.Path() / "title";
    fs::path             dataFolder = temp.Path() / "data" / "skyloom" / "title";
};

TEST_P(HostileTitle, EndsInTimeWithoutASignalWithItsExitCodeAndMessage)
{
    const Row& row = GetParam();
    // SKYLOOM_RUN_KNOWN_FAULTS=1 runs them too, to see which are fixed.
    if (row.knownFault != nullptr && std::getenv("SKYLOOM_RUN_KNOWN_FAULTS") == nullptr)
        GTEST_SKIP() << "known fault: " << row.knownFault;
    fs::copy(SKYLOOM_SAMPLE_TITLE, title, fs::copy_options::recursive);
    const bool saved = std::string(row.file) == pszSAVED_GAME;
    if (saved) {
        // The saved game comes from a sound run of the same title.
        const ChildRun save = Play(pszPLAY);
        ASSERT_TRUE(!save.hung && WIFEXITED(save.status) && WEXITSTATUS(save.status) == 0) << save.err;
    }
    const fs::path damaged = (saved ? dataFolder : title) / row.file;
    std::string    bytes = testsupport::ReadFileBytes(damaged);
    ASSERT_FALSE(bytes.empty()) << damaged;
    Mutation mutation = row.mutation;
    if (mutation.place != nullptr) {
        const long at = mutation.place(damaged);
        ASSERT_GE(at, 0) << "the place to damage is not in " << damaged;
        mutation.offset += at;
    }
    std::string error;
    ASSERT_TRUE(Mutate(bytes, mutation, error)) << error;
    {
        std::ofstream out(damaged, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << damaged;
    }

    const ChildRun    run = Play(saved ? pszLOAD : pszPLAY);
    const std::string said = "standard error:\n" + run.err + "peak resident size: " +
                             std::to_string(run.maxRssKb / 1024) + " MB";
    ASSERT_FALSE(run.hung) << "still running after " << kTIME_LIMIT.count() << " s; " << said;
    ASSERT_FALSE(WIFSIGNALED(run.status)) << "died by signal " << WTERMSIG(run.status) << "; " << said;
    ASSERT_TRUE(WIFEXITED(run.status)) << said;
    const int code = WEXITSTATUS(run.status);
    // Each row's code shows in the XML report (--gtest_output=xml), to tighten its codes by.
    RecordProperty("exit_code", code);
    EXPECT_TRUE(std::find(row.codes.begin(), row.codes.end(), code) != row.codes.end())
        << "exit code " << code << "; " << said;
    if (row.says != nullptr) {
        EXPECT_NE(run.err.find(row.says), std::string::npos) << "nothing says " << row.says << "; " << said;
    }
    if (code == iEXIT_UNPLAYABLE) {
        EXPECT_NE(run.err.find(row.file), std::string::npos) << "the message names no " << row.file << "; " << said;
    }
    // However the run ended, nothing of its working state (the working
    // copy, a staged load, font companions or copies, temporary files)
    // stays in the data folder: only the saves.
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(dataFolder, ec)) {
        const std::string name = fs::relative(entry.path(), dataFolder).string();
        EXPECT_TRUE(name == pszSAVED_GAME || name == "game2.sl") << name << " left in the data folder; " << said;
    }
    // Bad title data is no programming error: no assertion box, no source.
    EXPECT_EQ(run.err.find("Assertion"), std::string::npos) << said;
    EXPECT_EQ(run.err.find(".cpp"), std::string::npos) << said;
    // Every line on bad game data names the file it is in.
    for (std::size_t at = run.err.find(", expected "); at != std::string::npos; at = run.err.find(", expected ", at + 1)) {
        const std::size_t newline = run.err.rfind('\n', at);
        const std::size_t begin = newline == std::string::npos ? 0 : newline + 1;
        EXPECT_EQ(run.err.compare(begin, 20, "skyloom: game data '"), 0) << run.err.substr(begin, at - begin) << "; " << said;
    }
    // Every "could not be opened" text names the damaged file.
    for (std::size_t at = run.err.find("The file "); at != std::string::npos; at = run.err.find("The file ", at + 1)) {
        const std::size_t end = run.err.find(" could not be opened", at);
        if (end != std::string::npos && run.err.find('\n', at) > end) {
            EXPECT_EQ(run.err.substr(at + 9, end - at - 9), row.file) << said;
        }
    }
}

// Offsets of the fields damaged: the databases' header (big-endian) holds
// the free-list root position at 4, the class-directory root position at 8,
// the class count at 12 and the next object ID at 16; a resource library's
// DOS header points at its PE header at 0x3C, and its resource directory's
// size is at 0xDC; a font's table directory counts its tables at 4, and its
// first record holds the table's offset at 20 and length at 24; a movie's
// atoms start with their size, four bytes before their type.
constexpr Mutation kFlipClassCount{Damage::Flip, 15, 0};
constexpr Mutation kFlipDirectoryRoot{Damage::Flip, 11, 3};
constexpr Mutation kFlipLastByte{Damage::Flip, -1, 7};
constexpr Mutation kCut16{Damage::Cut, 16};
constexpr Mutation kKeep64{Damage::Keep, 64};
constexpr Mutation kHalf{Damage::Half};
constexpr Mutation kEmpty{Damage::Empty};
constexpr Mutation kGarbage{Damage::Garbage};
constexpr Mutation kMaxFreeList{Damage::Max, 4};
constexpr Mutation kMaxDirectoryRoot{Damage::Max, 8};
constexpr Mutation kMaxClassCount{Damage::Max, 12};
constexpr Mutation kMaxNextId{Damage::Max, 16};

// Places of the static file, found through its structure: start-up's finds
// by ID stay in the first leaf of each class's ID index; when play starts,
// the find of the title's own trigger (by ID, through every class) reads
// the asset references' last leaf, then halves towards the first, reading
// the middle one.
std::vector<std::vector<testsupport::StaticFileLayout::IdEntry>> AssetRefLeaves(const fs::path& file)
{
    auto leaves = testsupport::StaticFileLayout(file).IdIndexLeaves(kSLAssetRefClass);
    EXPECT_GE(leaves.size(), 3U) << "the asset references' ID index has no middle leaf";
    return leaves.size() >= 3 ? leaves : decltype(leaves){};
}

// The fifth ID of the last leaf: its IDs lie between 65536 and 131071.
long LastLeafFifthId(const fs::path& file)
{
    const auto leaves = AssetRefLeaves(file);
    return !leaves.empty() && leaves.back().size() >= 5 ? leaves.back()[4].id : -1;
}

// The first ID of the middle leaf.
long MiddleLeafFirstId(const fs::path& file)
{
    const auto leaves = AssetRefLeaves(file);
    return !leaves.empty() ? leaves[leaves.size() / 2].front().id : -1;
}

long TitleNodeCount(const fs::path& file)
{
    return testsupport::StaticFileLayout(file).TitleNodeCount(sampletitle::kTitle);
}

// The list of the stairs' door, which holds one trigger.
long DoorTriggerListCount(const fs::path& file)
{
    return testsupport::StaticFileLayout(file).TriggerListCount(kSLNavClass, sampletitle::kNavStairsToDesk);
}

long StairsTriggerListRoot(const fs::path& file)
{
    return testsupport::StaticFileLayout(file).TriggerListRoot(kSLViewClass, sampletitle::kViewStairs);
}

const Row kRows[] = {
    // The static file.
    {"FlipClassCount", "SL.hdb", kFlipClassCount},
    {"FlipDirectoryRoot", "SL.hdb", kFlipDirectoryRoot},
    // An ID of the asset references' ID index out of order, met in play:
    // the last leaf's fifth ID falls 65536 below the fourth, the middle
    // leaf's first ID rises above the second.
    {.name = "FlipIdIndex",
     .file = "SL.hdb",
     .mutation = {.damage = Damage::Flip, .offset = 1, .place = LastLeafFifthId},
     .codes = {iEXIT_UNPLAYABLE},
     .says = "The file SL.hdb could not be opened"},
    {.name = "FlipIdIndexOrder",
     .file = "SL.hdb",
     .mutation = {.damage = Damage::Flip, .place = MiddleLeafFirstId},
     .codes = {iEXIT_UNPLAYABLE},
     .says = "The file SL.hdb could not be opened"},
    {"FlipMiddle", "SL.hdb", {Damage::Flip, 40000, 2}},
    // The count of the title's list of nodes out of range: the title does
    // not load, and nothing could start.
    {.name = "SetTitleNodeCount",
     .file = "SL.hdb",
     .mutation = {.damage = Damage::Set, .value = 0xFF, .place = TitleNodeCount},
     .codes = {iEXIT_UNPLAYABLE},
     .says = "The file SL.hdb could not be opened"},
    // A trigger list's stored count below the entries of its tree: the
    // door's count of 1 becomes 0.
    {"FlipTriggerListCount", "SL.hdb", {.damage = Damage::Flip, .offset = 3, .place = DoorTriggerListCount}},
    // The root of the stairs view's trigger list, a leaf, reads as an inner
    // node (its stored flags 0x40: root, not leaf): the view fails on the
    // walk to the stairs, after the place's other objects were made.
    {.name = "ClearTriggerListLeafFlag",
     .file = "SL.hdb",
     .mutation = {.damage = Damage::Set, .value = 0x40, .place = StairsTriggerListRoot},
     .codes = {iEXIT_UNPLAYABLE},
     .says = "The file SL.hdb could not be opened"},
    {"FlipLastByte", "SL.hdb", kFlipLastByte},
    {"Cut16", "SL.hdb", kCut16},
    {"Half", "SL.hdb", kHalf},
    {"Keep64", "SL.hdb", kKeep64},
    {.name = "Empty",
     .file = "SL.hdb",
     .mutation = kEmpty,
     .codes = {iEXIT_UNPLAYABLE},
     .says = "SL.hdb"},
    {"MaxFreeList", "SL.hdb", kMaxFreeList},
    {"MaxDirectoryRoot", "SL.hdb", kMaxDirectoryRoot},
    {"MaxClassCount", "SL.hdb", kMaxClassCount},
    {"MaxNextId", "SL.hdb", kMaxNextId},
    {"Garbage", "SL.hdb", kGarbage},
    // The new-game file.
    {"FlipClassCount", "SL.gam", kFlipClassCount},
    {.name = "FlipDirectoryRoot", .file = "SL.gam", .mutation = kFlipDirectoryRoot},
    {"FlipRecord", "SL.gam", {Damage::Flip, 2516, 0}},
    {"FlipLastByte", "SL.gam", kFlipLastByte},
    {.name = "Cut16", .file = "SL.gam", .mutation = kCut16},
    {.name = "FlipIndex", .file = "SL.gam", .mutation = {Damage::Flip, 3825, 5}},
    {.name = "SetIndexByte", .file = "SL.gam", .mutation = {Damage::Set, 3678, 0xED}},
    {.name = "Half", .file = "SL.gam", .mutation = kHalf},
    {.name = "Keep64", .file = "SL.gam", .mutation = kKeep64},
    {.name = "Empty",
     .file = "SL.gam",
     .mutation = kEmpty,
     .codes = {iEXIT_UNPLAYABLE},
     .says = "SL.gam"},
    {.name = "MaxFreeList", .file = "SL.gam", .mutation = kMaxFreeList},
    {.name = "MaxDirectoryRoot", .file = "SL.gam", .mutation = kMaxDirectoryRoot},
    {.name = "MaxClassCount", .file = "SL.gam", .mutation = kMaxClassCount},
    {"MaxNextId", "SL.gam", kMaxNextId},
    {.name = "Garbage", .file = "SL.gam", .mutation = kGarbage},
    // The text libraries.
    {"FlipDosMagic", "slE.dll", {Damage::Flip, 0, 1}},
    {"FlipPeSignature", "slE.dll", {Damage::Flip, 0x40, 0}},
    {"FlipLastByte", "slE.dll", kFlipLastByte},
    {"Cut16", "slE.dll", kCut16},
    {"Half", "slE.dll", kHalf},
    {"Empty", "slE.dll", kEmpty},
    {"MaxPeHeader", "slE.dll", {Damage::Max, 0x3C}},
    {"MaxResourceSize", "slE.dll", {Damage::Max, 0xDC}},
    {"Garbage", "slE.dll", kGarbage},
    {"FlipDosMagic", "slT.dll", {Damage::Flip, 0, 1}},
    {"FlipLastByte", "slT.dll", kFlipLastByte},
    {"Cut16", "slT.dll", kCut16},
    {"Empty", "slT.dll", kEmpty},
    {"MaxPeHeader", "slT.dll", {Damage::Max, 0x3C}},
    {"MaxResourceSize", "slT.dll", {Damage::Max, 0xDC}},
    {"Garbage", "slT.dll", kGarbage},
    // A font.
    {.name = "FlipVersion", .file = "Dlg.ttr", .mutation = {Damage::Flip, 0, 0}},
    {"Cut16", "Dlg.ttr", kCut16},
    {.name = "Half", .file = "Dlg.ttr", .mutation = kHalf},
    {.name = "Empty", .file = "Dlg.ttr", .mutation = kEmpty},
    {"MaxTableCount", "Dlg.ttr", {Damage::Max, 4}},
    {"MaxTableOffset", "Dlg.ttr", {Damage::Max, 20}},
    {"MaxTableLength", "Dlg.ttr", {Damage::Max, 24}},
    {"MaxGlyphTableLength", "Dlg.ttr", {Damage::Max, 12, 0, "glyf"}},
    {.name = "Garbage", .file = "Dlg.ttr", .mutation = kGarbage},
    // The first view's movie.
    {"FlipFileType", "hall-centre.mov", {Damage::Flip, 4, 0}},  // still a movie that plays
    {.name = "Cut16", .file = "hall-centre.mov", .mutation = kCut16, .says = "hall-centre.mov"},
    {.name = "Half", .file = "hall-centre.mov", .mutation = kHalf, .says = "hall-centre.mov"},
    {.name = "Empty",
     .file = "hall-centre.mov",
     .mutation = kEmpty,
     .says = "hall-centre.mov"},
    {.name = "MaxMovieAtom", .file = "hall-centre.mov", .mutation = {Damage::Max, -4, 0, "moov"}, .says = "hall-centre.mov"},
    {.name = "MaxDataAtom", .file = "hall-centre.mov", .mutation = {Damage::Max, -4, 0, "mdat"}, .says = "hall-centre.mov"},
    {.name = "MaxSampleSizes", .file = "hall-centre.mov", .mutation = {Damage::Max, -4, 0, "stsz"}, .says = "hall-centre.mov"},
    {.name = "MaxSampleCount", .file = "hall-centre.mov", .mutation = {Damage::Max, 12, 0, "stsz"}, .says = "hall-centre.mov"},
    {.name = "Garbage",
     .file = "hall-centre.mov",
     .mutation = kGarbage,
     .says = "hall-centre.mov"},
    // A saved game, loaded: it plays or is refused, and play goes on to the
    // script's quit.
    {"FlipClassCount", pszSAVED_GAME, kFlipClassCount, {0}},
    {"FlipDirectoryRoot", pszSAVED_GAME, kFlipDirectoryRoot, {0}},
    {"FlipMiddle", pszSAVED_GAME, {Damage::Flip, 3420, 0}, {0}},
    {"FlipLastByte", pszSAVED_GAME, kFlipLastByte, {0}},
    {"Cut16", pszSAVED_GAME, kCut16, {0}},
    {"SetIndexByte", pszSAVED_GAME, {Damage::Set, 3830, 0x7F}, {0}},
    {"Half", pszSAVED_GAME, kHalf, {0}},
    {"Empty", pszSAVED_GAME, kEmpty, {0}},
    {"MaxDirectoryRoot", pszSAVED_GAME, kMaxDirectoryRoot, {0}},
    {"MaxClassCount", pszSAVED_GAME, kMaxClassCount, {0}},
    {"MaxNextId", pszSAVED_GAME, kMaxNextId, {0}},
    {"Garbage", pszSAVED_GAME, kGarbage, {0}},
};

INSTANTIATE_TEST_SUITE_P(Damaged, HostileTitle, ::testing::ValuesIn(kRows), PrintName);

}  // namespace
