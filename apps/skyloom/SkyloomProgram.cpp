#include "apps/skyloom/SkyloomProgram.h"

#include <malloc.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "apps/skyloom/FrameKeepingDisplayCLASS.h"
#include "apps/skyloom/InputScriptCLASS.h"
#include "apps/skyloom/ProgramOptionsCLASS.h"
#include "apps/skyloom/ScriptedDialogsCLASS.h"
#include "apps/skyloom/ScriptPlayerCLASS.h"
#include "apps/skyloom/WindowBackendsCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/functions/ExecuteUdf.h"
#include "engine/interact/EngineGSIconCLASS.h"
#include "engine/interact/EngineTranslucentMediaCLASS.h"
#include "engine/kernel/EngineRandom.h"
#include "engine/screens/EngineIFaceLayoutCLASS.h"
#include "engine/screens/EngineScreensFactoryCLASS.h"
#include "host/Audio.h"
#include "host/ConfigFile.h"
#include "host/Host.h"
#include "host/InstanceLock.h"
#include "host/OwnFolder.h"
#include "host/movie/Movie.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* pszVERSION = "Skyloom 4.0";

// One line on standard error: control characters in names shown as '?'.
int Fail(int code, const std::string& message)
{
    std::string line = "skyloom: " + message;
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    std::cerr << line << "\n";
    return code;
}

// Pictures, movie frames and their decoders' buffers are made and dropped
// at every change of view. Kept in the heap once freed, their memory is
// used again at once; given back to the system, every page of the next one
// costs a fault, which costs more than drawing into it.
void KeepFreedMemory()
{
    constexpr int iLARGEST_FROM_HEAP = 32 << 20;  // the most the allocator allows
    constexpr int iKEPT_AT_HEAP_TOP = 128 << 20;  // several screens' worth of pictures and frames
    (void)::mallopt(M_MMAP_THRESHOLD, iLARGEST_FROM_HEAP);
    (void)::mallopt(M_TRIM_THRESHOLD, iKEPT_AT_HEAP_TOP);
}

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

// The title played without --game: "title" beside the program, else the
// installed one at ../share/skyloom/title from it; the first when neither is
// there, for the message.
fs::path DefaultGameFolder(const fs::path& programPath)
{
    const fs::path  folder = programPath.parent_path();
    const fs::path  candidates[] = {folder / "title", folder.parent_path() / "share" / "skyloom" / "title"};
    std::error_code ec;
    for (const fs::path& candidate : candidates) {
        if (fs::is_directory(candidate, ec))
            return candidate;
    }
    return candidates[0];
}

// An empty reason when the folder exists and its listing can be read.
std::string GameFolderProblem(const fs::path& folder)
{
    std::error_code ec;
    const auto      status = fs::status(folder, ec);
    if (ec || !fs::exists(status))
        return "the game folder " + Quoted(folder) + " does not exist";
    if (!fs::is_directory(status))
        return "the game folder " + Quoted(folder) + " is not a folder";
    fs::directory_iterator listing(folder, ec);
    if (ec)
        return "the game folder " + Quoted(folder) + " cannot be read: " + ec.message();
    return {};
}

// $XDG_DATA_HOME/skyloom when it is absolute, else .local/share/skyloom in
// the home folder ($HOME, else the account's); empty when there is none.
fs::path DataRoot()
{
    if (const char* psz = std::getenv("XDG_DATA_HOME"); psz != nullptr && fs::path(psz).is_absolute())
        return fs::path(psz) / "skyloom";
    fs::path home;
    if (const char* psz = std::getenv("HOME"); psz != nullptr && fs::path(psz).is_absolute())
        home = psz;
    else if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr)
        home = pw->pw_dir;
    if (home.empty() || !home.is_absolute())
        return {};
    return home / ".local" / "share" / "skyloom";
}

// 0 when a file can be made in the folder (and is removed again), else the
// error of the attempt.
int WriteProblem(const fs::path& folder)
{
    std::string probe = (folder / ".write-check-XXXXXX").string();
    const int   fd = ::mkstemp(probe.data());
    if (fd < 0)
        return errno;
    (void)::close(fd);
    (void)::unlink(probe.c_str());
    return 0;
}

// The first letter from the preferred one on that no drive uses; 0 when
// every letter is taken.
char FreeLetter(const host::Drives& drives, char preferred, char other)
{
    const std::uint32_t mask = drives.LogicalDriveMask();
    for (char letter = preferred; letter <= 'z'; ++letter) {
        if (letter != other && (mask & (1u << (letter - 'a'))) == 0)
            return letter;
    }
    for (char letter = 'c'; letter < preferred; ++letter) {
        if (letter != other && (mask & (1u << (letter - 'a'))) == 0)
            return letter;
    }
    return 0;
}

std::string DriveRoot(char letter)
{
    return std::string(1, static_cast<char>(letter - 'a' + 'A')) + ":\\";
}

// FALSE, with the reason, when the script cannot be read or breaks a rule.
bool LoadScript(const fs::path& path, InputScriptCLASS& script, std::string& error)
{
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = "the script " + Quoted(path) + " is a folder";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the script " + Quoted(path);
        return false;
    }
    // Read in blocks, so that a short script costs no buffer of the
    // longest; one byte past the limit is enough to refuse it.
    std::string text;
    char        block[16384];
    while (text.size() <= InputScriptCLASS::MAX_BYTES && file.read(block, sizeof block).gcount() > 0)
        text.append(block, static_cast<std::size_t>(file.gcount()));
    if (file.bad()) {
        error = "cannot read the script " + Quoted(path);
        return false;
    }
    std::string reason;
    if (!script.Parse(text, reason)) {
        error = path.string() + ": " + reason;
        return false;
    }
    return true;
}

// Hands a target that passed the launch check on to the desktop's launcher
// in a window; a headless run opens nothing and tells each target once.
class RunLauncher final : public host::Launcher {
public:
    RunLauncher(bool bHeadless, std::unique_ptr<host::Launcher> pDesktop)
        : m_bHeadless(bHeadless), m_pDesktop(std::move(pDesktop))
    {
    }

    bool Launch(const std::string& target) override
    {
        if (!m_bHeadless)
            return m_pDesktop->Launch(target);
        if (m_told.insert(target).second)
            (void)Fail(0, "not opening " + Quoted(target) + ": a headless run opens nothing");
        return false;
    }

private:
    bool                            m_bHeadless;
    std::unique_ptr<host::Launcher> m_pDesktop;
    std::set<std::string>           m_told;
};

// The backends of the run, installed into the host; they go back to the
// defaults when it ends, the sound output first.
class RunHost {
public:
    RunHost() = default;
    RunHost(const RunHost&) = delete;
    RunHost& operator=(const RunHost&) = delete;
    ~RunHost()
    {
        host::SetMovieAudioSink(nullptr);
        m_pAudio.reset();
    }

    // FALSE, with the reason, when no window can be opened.
    bool Install(bool bHeadless, bool bKeepFrames, std::string& error)
    {
        std::unique_ptr<host::Display> pDisplay;
        std::unique_ptr<host::Dialogs> pDialogs;
        if (bHeadless) {
            // The virtual clock moves only when the loop waits, so the run
            // never sleeps and plays the same every time.
            host::InstallClock(std::make_unique<host::VirtualClock>());
            // Frames are taken from what was drawn when a script asks for
            // one, never kept on every present.
            auto pHeadlessDisplay = std::make_unique<host::HeadlessDisplay>();
            pHeadlessDisplay->KeepFrames(false);
            pDisplay = std::move(pHeadlessDisplay);
            m_pAudio = std::make_unique<host::CountingAudioSink>(host::AudioFormat{}, &host::GetClock());
            // Message boxes are answered as by a user who is away, and
            // shown on standard error.
            auto pHeadless = std::make_unique<host::HeadlessDialogs>();
            pHeadless->SetEcho(true);
            pDialogs = std::move(pHeadless);
        } else {
            WindowBackendsCLASS backends;
            if (!qfOpenWindowBackends(backends, error))
                return false;
            pDisplay = std::move(backends.pDisplay);
            pDialogs = backends.pDialogs ? std::move(backends.pDialogs) : std::make_unique<host::HeadlessDialogs>();
            m_pAudio = std::move(backends.pAudio);
        }
        auto pScripted = std::make_unique<ScriptedDialogsCLASS>(std::move(pDialogs));
        m_pDialogs = pScripted.get();
        host::InstallDialogs(std::move(pScripted));
        if (bKeepFrames) {
            auto pKeeping = std::make_unique<FrameKeepingDisplayCLASS>(std::move(pDisplay));
            m_pFrames = pKeeping.get();
            pDisplay = std::move(pKeeping);
        }
        host::InstallWindowing(std::make_unique<host::Windowing>(std::move(pDisplay)));
        host::SetMovieAudioSink(m_pAudio.get());
        host::InstallLauncher(qfMakeRunLauncher(bHeadless, std::make_unique<host::XdgLauncher>()));
        return true;
    }

    // The display that keeps frames; null without --frames.
    FrameKeepingDisplayCLASS* Frames() const { return m_pFrames; }
    ScriptedDialogsCLASS&     Dialogs() const { return *m_pDialogs; }

private:
    std::unique_ptr<host::AudioSink> m_pAudio;
    FrameKeepingDisplayCLASS*        m_pFrames = nullptr;   // owned by the window manager
    ScriptedDialogsCLASS*            m_pDialogs = nullptr;  // owned by the host
};

}  // namespace

std::unique_ptr<host::Launcher> qfMakeRunLauncher(bool bHeadless, std::unique_ptr<host::Launcher> pDesktop)
{
    return std::make_unique<RunLauncher>(bHeadless, std::move(pDesktop));
}

int qfSkyloomMain(const std::vector<std::string>& args, const fs::path& programPath)
{
    ProgramOptionsCLASS options;
    std::string         error;
    if (!options.Parse(args, error))
        return Fail(iEXIT_USAGE, error + " (see skyloom --help)");
    if (options.bHelp) {
        std::cout << ProgramOptionsCLASS::Usage();
        return 0;
    }
    if (options.bVersion) {
        std::cout << pszVERSION << "\n";
        return 0;
    }

    KeepFreedMemory();
    host::SetBoxCaption(pszVERSION);
    InputScriptCLASS script;
    if (options.script && !LoadScript(*options.script, script, error))
        return Fail(iEXIT_USAGE, error);
    if (const std::size_t line = script.FirstFrameLine(); line != 0 && !options.frames)
        return Fail(iEXIT_USAGE, "the script writes frames (line " + std::to_string(line) + ") but --frames is not given");

    const fs::path gameFolder = options.game ? fs::path(*options.game) : DefaultGameFolder(programPath);
    if (std::string problem = GameFolderProblem(gameFolder); !problem.empty())
        return Fail(iEXIT_FAILURE, problem);
    std::error_code ec;
    const fs::path  gameHost = fs::canonical(gameFolder, ec);
    if (ec)
        return Fail(iEXIT_FAILURE, "the game folder " + Quoted(gameFolder) + " cannot be used: " + ec.message());

    if (options.frames && (fs::create_directories(*options.frames, ec), ec || !fs::is_directory(*options.frames, ec)))
        return Fail(iEXIT_FAILURE, "cannot make the frames folder " + Quoted(*options.frames) +
                                       (ec ? ": " + ec.message() : std::string()));

    // What the engine writes goes to the user's data folder, one per title.
    const fs::path dataRoot = DataRoot();
    if (dataRoot.empty())
        return Fail(iEXIT_FAILURE, "no data folder: set XDG_DATA_HOME or HOME to an absolute folder");
    const std::string titleName = gameHost.filename().empty() ? std::string("title") : gameHost.filename().string();
    const fs::path    dataFolder = dataRoot / titleName;
    // The folders the run writes in are the user's own, made only for the
    // user, and nobody else may write in them: no one else can plant a file
    // or a link where the run makes its own.
    if (!host::MakeOwnFolder(dataRoot, "the data folder", host::FolderAccess::ReadByOthers, error) ||
        !host::MakeOwnFolder(dataFolder, "the data folder", host::FolderAccess::ReadByOthers, error))
        return Fail(iEXIT_FAILURE, error);
    // The registry's folders are checked when they are folders; something
    // else in their place leaves the preferences in memory, and the registry
    // tells it.
    if (const fs::path registry = host::RegistryFolder(); !registry.empty()) {
        for (const auto& [folder, what] : {std::pair{registry.parent_path(), "the configuration folder"},
                                           std::pair{registry, "the registry folder"}}) {
            if (fs::is_directory(folder, ec) &&
                !host::CheckOwnFolder(folder, what, host::FolderAccess::ReadByOthers, error))
                return Fail(iEXIT_FAILURE, error);
        }
    }
    // Every run writes its working copy there: a folder that takes no file
    // ends the run now, by name, rather than as a file the game cannot open.
    if (const int error = WriteProblem(dataFolder); error != 0)
        return Fail(iEXIT_FAILURE, "the data folder " + Quoted(dataFolder) + " cannot be written: " +
                                       std::generic_category().message(error));

    // One run per data folder, windowed or headless, for the whole run: the
    // folder holds one game's working state. A second windowed copy says
    // that the title runs and ends; a second headless run is refused.
    const fs::path lockFolder = host::InstanceLock::LockFolder(dataRoot, error);
    if (lockFolder.empty())
        return Fail(iEXIT_FAILURE, error);
    auto pLock = std::make_unique<host::InstanceLock>();
    switch (pLock->Acquire(host::InstanceLock::LockFile(lockFolder, dataFolder), error)) {
    case host::InstanceLock::Outcome::Taken:
        break;
    case host::InstanceLock::Outcome::Held:
        if (options.bHeadless)
            return Fail(iEXIT_FAILURE, "the data folder " + Quoted(dataFolder) + " of the title " + Quoted(titleName) +
                                           " is in use by another run");
        return Fail(0, "the title " + Quoted(titleName) + " is already running");
    case host::InstanceLock::Outcome::Failed:
        return Fail(iEXIT_FAILURE, error);
    }

    RunHost run;
    if (!run.Install(options.bHeadless, options.frames.has_value(), error))
        return Fail(iEXIT_FAILURE, error);
    // Holding the title's lock, no other run writes into its data folder:
    // a half-written save or copy there is a crash's leftover, which would
    // otherwise show among the saved games.
    (void)host::GetFileSystem().RemoveLeftovers(dataFolder);

    host::Drives& drives = host::GetDrives();
    const char    gameLetter = FreeLetter(drives, 'g', 0);
    const char    dataLetter = FreeLetter(drives, 's', gameLetter);
    if (gameLetter == 0 || dataLetter == 0)
        return Fail(iEXIT_FAILURE, "no free drive letters for the game and data folders");
    drives.MapDrive(gameLetter, gameHost, host::DriveType::Fixed, titleName);
    drives.MapDrive(dataLetter, dataFolder, host::DriveType::Fixed);
    // The title's assets are looked for from the current folder.
    (void)drives.SetCurrentDir(DriveRoot(gameLetter));

    if (options.seed)
        qfSetEngineRandomSeed(*options.seed);

    SLEngineAppCLASS app{StrCLASS(pszVERSION)};
    // The title's "C++ Function" actions call the engine's script functions.
    const auto useScriptFunctions = qfUseScriptFunctions(app.Context());
    app.SetMemberFactory(
        std::make_unique<SLEngineMemberFactoryCLASS>(
            app, std::make_unique<EngineScreensFactoryCLASS>(&EngineIFaceLayoutCLASS::GetMaker())));
    // What the preferences change, over the application's context; the run
    // ends before these go.
    EngineGleamsenseIconsCLASS  gleamsense(app.Context());
    EngineTranslucentMediaCLASS translucency(app.Context());
    app.SetGleamsenseIcons(&gleamsense);
    app.SetTranslucentMedia(&translucency);
    app.SetFolders(StrCLASS(DriveRoot(gameLetter).c_str()), StrCLASS(DriveRoot(dataLetter).c_str()));
    app.SetInstanceLock(std::move(pLock));

    ScriptPlayerCLASS::Links links;
    links.window = [&app] { return static_cast<host::HWND>(app.GetMainWindowHandle()); };
    links.origin = [&app] { return host::POINT{app.GetViewOriginX(), app.GetViewOriginY()}; };
    links.frame = [&run](host::HWND hwnd) { return run.Frames() != nullptr ? run.Frames()->LastFrame(hwnd) : nullptr; };
    links.answer = [&run, dataLetter](const std::string& name) {
        run.Dialogs().QueueAnswer(DriveRoot(dataLetter) + name);
    };
    ScriptPlayerCLASS player(script, std::move(links), options.frames.value_or(std::string()), options.bHeadless);
    player.Start();

    StartInfoCLASS info;
    info.m_hInstance = 1;
    std::string commandLine;
    for (const std::string& arg : args)
        commandLine += (commandLine.empty() ? "" : " ") + arg;
    info.m_scCommandLine = StrNullCLASS(commandLine.c_str());
    info.m_nCmdShow = host::SW_SHOWNORMAL;
    const int code = qfRunApplication(app, info);
    if (const std::size_t line = player.UnplayedLine(); line != 0)
        (void)Fail(code, "the run ended before script line " + std::to_string(line));
    if (player.FailedFrames() != 0)
        return Fail(iEXIT_FAILURE, std::to_string(player.FailedFrames()) + " frame(s) could not be written");
    return code;
}
