/*
 * Checks that the file chooser runs zenity with the right arguments and turns its output and exit
 * code into a drive path, a silent cancel or a message. StubZenity puts a shell script first on
 * PATH that plays back files, so a test sets the help, errors and answer before Choose and reads
 * the arguments after it. ChooserTest adds a saves folder mapped to S: and headless dialogs that
 * record each message and give scripted answers. PATH belongs to the whole process, so whoever
 * changes it puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include "host/Dialogs.h"
#include "host/Drives.h"
#include "host/ZenityChooser.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A stand-in zenity first on PATH for the scope: it records its arguments
// (each ended by a NUL) and prints the answer file with the status file's
// exit code; asked for its help it prints the help file.
class StubZenity {
public:
    StubZenity()
    {
        const fs::path bin = m_dir.Path() / "bin";
        fs::create_directories(bin);
        const std::string d = m_dir.Path().string();
        // The help branch exits before the arguments are recorded, so asking for help does not
        // overwrite those of a real run. Ending each argument with a NUL keeps blanks, quotes and
        // newlines inside it intact.
        const fs::path    program = m_dir.Write("bin/zenity",
                                                "#!/bin/sh\n"
                                                   "d='" +
                                                    d + "'\n"
                                                           "if [ \"$1\" = --help-file-selection ]; then cat \"$d/help\"; exit 0; fi\n"
                                                           "printf '%s\\0' \"$@\" > \"$d/args\"\n"
                                                           "cat \"$d/errors\" >&2\n"
                                                           "cat \"$d/answer\"\n"
                                                           "exit \"$(cat \"$d/status\")\"\n");
        ::chmod(program.c_str(), 0755);
        Help("  --save  Activate save mode\n  --confirm-overwrite  Confirm file selection if filename already exists\n");
        // By default the stub acts like a cancelled dialog: no output and exit code 1.
        Answer("", 1);
        Errors("");
        const char* path = std::getenv("PATH");
        // Copied into a string at once, because the pointer from getenv may not survive the setenv
        // that follows.
        m_oldPath = path != nullptr ? path : "";
        ::setenv("PATH", (bin.string() + ":" + m_oldPath).c_str(), 1);
    }
    ~StubZenity() { ::setenv("PATH", m_oldPath.c_str(), 1); }
    // A copy's destructor would put the old PATH back while the original stub is still in use.
    StubZenity(const StubZenity&) = delete;
    StubZenity& operator=(const StubZenity&) = delete;

    void Help(const std::string& text) const { m_dir.Write("help", text); }
    void Errors(const std::string& text) const { m_dir.Write("errors", text); }
    void Answer(const std::string& output, int status) const
    {
        m_dir.Write("answer", output);
        m_dir.Write("status", std::to_string(status));
    }
    // The arguments of the last run; none when it did not run.
    std::vector<std::string> Arguments() const
    {
        const std::string        bytes = testsupport::ReadFileBytes(m_dir.Path() / "args");
        std::vector<std::string> args;
        // Each pass takes the bytes up to the next NUL and starts again one past it, so an empty
        // argument is kept as an empty string.
        for (std::size_t start = 0, end = 0; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            args.push_back(bytes.substr(start, end - start));
        // Removed so that a later call cannot report this run again.
        fs::remove(m_dir.Path() / "args");
        return args;
    }

private:
    testsupport::TempDir m_dir;
    std::string          m_oldPath;
};

// The request the game's Save and Load dialogs make.
host::FileDialogRequest GameRequest(bool save)
{
    host::FileDialogRequest request;
    request.save = save;
    request.title = save ? "Save" : "Load";
    // Each entry is one filter of the dialog; a semicolon separates alternatives within it.
    request.patterns = {"*.sl", "*.N;*.n", "*.*"};
    request.defaultExtension = "sl";
    request.folder = "S:\\";
    return request;
}

// A data folder whose name a shell would split, quote or run.
class ChooserTest : public ::testing::Test {
protected:
    ChooserTest() : m_saves(m_dir.Path() / "it's a \"saves\" folder; $(touch x) `y` *")
    {
        fs::create_directories(m_saves);
        m_drives.MapDrive('S', m_saves);
    }

    testsupport::TempDir  m_dir;
    // Must stay declared after m_dir: members are initialised in declaration order, and this path
    // is built from that folder's.
    fs::path              m_saves;
    host::Drives          m_drives;
    host::HeadlessDialogs m_messages;
    host::ZenityChooser   m_chooser;
};

TEST_F(ChooserTest, OpensInTheSavesFolderWithTheSavesFirstAndPassesEveryNameVerbatim)
{
    StubZenity stub;
    struct Case {
        bool                     save;
        const char*              help;
        std::vector<std::string> modeArgs;
    };
    // A save passes --save even where the help does not list it, but --confirm-overwrite only
    // where the help names it. A load gets neither.
    const Case cases[] = {
        {true, "  --confirm-overwrite  Confirm file selection\n", {"--save", "--confirm-overwrite"}},
        {true, "  --save  Activate save mode\n", {"--save"}},
        {false, "", {}},
    };
    for (const Case& c : cases) {
        host::ZenityChooser chooser;  // a new one asks for the help again
        stub.Help(c.help);
        stub.Answer(m_saves.string() + "/game1.sl\n", 0);
        std::string path;
        EXPECT_TRUE(chooser.Choose(GameRequest(c.save), m_drives, m_messages, path));
        EXPECT_EQ(path, "S:\\game1.sl");
        std::vector<std::string> expected{"--file-selection"};
        expected.insert(expected.end(), c.modeArgs.begin(), c.modeArgs.end());
        // The trailing slash makes --filename name a folder to open in. A filter shows its own
        // text before the bar and the real patterns after it, with letters widened to both cases:
        // *.sl becomes *.[sS][lL], *.N and *.n fall together into one, and *.* becomes * so that
        // names without a dot match too.
        expected.insert(expected.end(), {c.save ? "--title=Save" : "--title=Load", "--filename=" + m_saves.string() + "/",
                                         "--file-filter=*.sl | *.[sS][lL]", "--file-filter=*.N;*.n | *.[nN]",
                                         "--file-filter=*.* | *"});
        EXPECT_EQ(stub.Arguments(), expected) << c.help;
    }
    EXPECT_TRUE(m_messages.Requests().empty());
}

TEST_F(ChooserTest, MapsTheAnswerToTheDrivesAndTellsWhatItCannotUse)
{
    StubZenity stub;
    fs::create_directories(m_saves / "Old");
    struct Case {
        bool        save;
        std::string answer;
        int         status;
        const char* path;  // nullptr: none chosen
        bool        told;  // a message names the saves folder
    };
    const std::string saves = m_saves.string();
    // Code 0 with one path on a mapped drive is a choice, and code 1 is a cancel that passes
    // without a message. Other codes are failures even when a path was printed, as with 5. With
    // code 0, a path outside the drives, a relative name, no output or two lines are told to the
    // user. A save name without an extension gets .sl, one with .sav keeps it, and a load name is
    // left alone.
    const Case        cases[] = {
               {false, saves + "/Old/Game.SL\n", 0, "S:\\Old\\Game.SL", false},
               {false, saves + "/notes\n", 0, "S:\\notes", false},
               {true, saves + "/game2\n", 0, "S:\\game2.sl", false},
               {true, saves + "/game3.sav\n", 0, "S:\\game3.sav", false},
               {true, "", 1, nullptr, false},
               {false, "", 1, nullptr, false},
               {true, "/elsewhere/game4.sl\n", 0, nullptr, true},
               {true, "game5.sl\n", 0, nullptr, true},
               {true, "", 255, nullptr, true},
               {true, saves + "/game6.sl\n", 5, nullptr, true},
               {false, "", 0, nullptr, true},
               {false, saves + "/a\n" + saves + "/b\n", 0, nullptr, true},
    };
    for (const Case& c : cases) {
        m_messages.ClearRequests();
        stub.Answer(c.answer, c.status);
        // Starts non-empty to show that Choose clears the path when nothing is chosen.
        std::string path = "stale";
        EXPECT_EQ(m_chooser.Choose(GameRequest(c.save), m_drives, m_messages, path), c.path != nullptr) << c.answer;
        EXPECT_EQ(path, c.path != nullptr ? c.path : "") << c.answer;
        ASSERT_EQ(m_messages.Requests().size(), c.told ? 1u : 0u) << c.answer;
        if (c.told) {
            EXPECT_NE(m_messages.Requests()[0].text.find(saves), std::string::npos) << m_messages.Requests()[0].text;
        }
    }
}

// Counts what the chooser tells its watch.
class CountingWatch final : public host::HelperWatch {
public:
    void Started(pid_t pid) override
    {
        pids.push_back(pid);
        running = true;
    }
    int  Descriptor() override { return -1; }
    // Counts just the turns between Started and Ended, so that one outside a run cannot satisfy
    // the test.
    void Turn() override { turnsWhileRunning += running ? 1 : 0; }
    void Ended() override
    {
        ++ended;
        running = false;
    }

    std::vector<pid_t> pids;
    int                turnsWhileRunning = 0;
    int                ended = 0;
    bool               running = false;
};

// What zenity writes on its standard error (a desktop's warnings) stays
// off the program's unless the chooser fails; then each line goes to the
// log. The watch hears of each run of zenity, and has its turns while one
// runs.
TEST_F(ChooserTest, ZenitysWarningsReachTheLogOnlyWhenTheChooserFails)
{
    StubZenity stub;
    stub.Errors("dconf-WARNING: unable to open file\nGtk-WARNING: cannot open display\n");
    struct Case {
        std::string answer;
        int         status;
        bool        logged;
    };
    const Case cases[] = {
        {m_saves.string() + "/game1.sl\n", 0, false},
        {"", 1, false},
        {"", 255, true},
    };
    for (const Case& c : cases) {
        // Declared before the chooser that holds its address, so that it is destroyed after it.
        CountingWatch       watch;
        host::ZenityChooser chooser(&watch);
        stub.Answer(c.answer, c.status);
        std::string path;
        testing::internal::CaptureStderr();
        (void)chooser.Choose(GameRequest(false), m_drives, m_messages, path);
        const std::string err = testing::internal::GetCapturedStderr();
        // Both lines must carry the prefix, not just the first. Code 1 is a cancel and no failure,
        // so the warnings stay out of the log there too.
        EXPECT_EQ(err, c.logged ? "skyloom: zenity: dconf-WARNING: unable to open file\nskyloom: zenity: Gtk-WARNING: cannot open display\n" : "")
            << c.status;
        ASSERT_EQ(watch.pids.size(), 1u) << c.status;
        EXPECT_GT(watch.pids[0], 0);
        EXPECT_EQ(watch.ended, 1);
        EXPECT_GT(watch.turnsWhileRunning, 0);
    }
}

// The stub answers game1, a name that does not exist, so a check of that name alone would find
// nothing to replace. The conflict arises once the chooser adds .sl and meets game1.sl, and so it
// has to ask itself: No refuses the choice, Yes returns the path, and each call asks once.
TEST_F(ChooserTest, AsksBeforeReplacingASaveNamedWithoutItsExtension)
{
    StubZenity stub;
    std::ofstream(m_saves / "game1.sl") << "old";
    stub.Answer(m_saves.string() + "/game1\n", 0);
    std::string path;
    m_messages.ScriptAnswer(host::Box::IDNO);
    EXPECT_FALSE(m_chooser.Choose(GameRequest(true), m_drives, m_messages, path));
    m_messages.ScriptAnswer(host::Box::IDYES);
    EXPECT_TRUE(m_chooser.Choose(GameRequest(true), m_drives, m_messages, path));
    EXPECT_EQ(path, "S:\\game1.sl");
    ASSERT_EQ(m_messages.Requests().size(), 2u);
    EXPECT_EQ(m_messages.Requests()[0].style & host::Box::BUTTONS_MASK, host::Box::YESNO);
    EXPECT_NE(m_messages.Requests()[0].text.find("game1.sl"), std::string::npos);
}

TEST_F(ChooserTest, WithoutZenityTellsWhereTheSavesAre)
{
    testsupport::TempDir empty;
    // An empty folder as the whole of PATH leaves no zenity to be found.
    const char*          oldPath = std::getenv("PATH");
    const std::string    keep = oldPath != nullptr ? oldPath : "";
    ::setenv("PATH", empty.Path().c_str(), 1);
    // The same chooser is asked twice, so it must tell of the missing program each time, under the
    // caption of the current request.
    for (bool save : {true, false}) {
        m_messages.ClearRequests();
        std::string path;
        EXPECT_FALSE(m_chooser.Choose(GameRequest(save), m_drives, m_messages, path));
        EXPECT_TRUE(path.empty());
        ASSERT_EQ(m_messages.Requests().size(), 1u);
        const std::string& text = m_messages.Requests()[0].text;
        EXPECT_NE(text.find("zenity"), std::string::npos) << text;
        EXPECT_NE(text.find(m_saves.string()), std::string::npos) << text;
        EXPECT_EQ(m_messages.Requests()[0].caption, save ? "Save" : "Load");
    }
    ::setenv("PATH", keep.c_str(), 1);
}

}  // namespace
