#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/GameDataClassIDs.h"
#include "tests/present/GoldenFrame.h"
#include "tests/program/BackgroundRun.h"
#include "tests/program/ProgramRun.h"
#include "tests/support/StaticFileLayout.h"
#include "tests/support/TestSupport.h"
#include "tools/titlewriter/SampleTitleIds.h"
#include "tools/titlewriter/TitleFolderWriter.h"

// The sample title played end to end by the program, headless on the
// virtual clock: its views against golden frames, a save and a load across
// two runs, game timers, a variable, a disabled link, the same frames for
// every run and seed, and
// damaged copies of the title that end cleanly, with the numbered error
// texts where start-up cannot go on.
namespace {

namespace fs = std::filesystem;
using programtest::RunResult;
using programtest::RunSkyloom;

constexpr const char* pszSKIP = "at 300 click 320 240\n";  // skips the start movie
// Every start asks whether to run the streaming version; away, the user
// answers No.
constexpr const char* pszSTREAMING = "[Skyloom 4.0] Run Streaming Version?\n";
// A start-up that stops leaves the script unplayed.
constexpr const char* pszSTOPPED = "skyloom: the run ended before script line 1\n";

// The relative luminance of a 0xRRGGBB colour, as the readability
// guidelines define it.
double Luminance(std::uint32_t rgb)
{
    const auto channel = [](std::uint32_t value) {
        const double v = static_cast<double>(value & 0xFFU) / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return (0.2126 * channel(rgb >> 16)) + (0.7152 * channel(rgb >> 8)) + (0.0722 * channel(rgb));
}

// How a text in the area stands out from the colour at the point beside
// it: the contrast ratio of that colour with the area's colour farthest from
// it in luminance (1 when the area holds nothing else).
double TextContrast(const host::Frame& frame, int left, int top, int right, int bottom, int x, int y)
{
    const auto at = [&frame](int px, int py) {
        return frame.pixels[(static_cast<std::size_t>(py) * static_cast<std::size_t>(frame.width)) +
                            static_cast<std::size_t>(px)] &
               0xFFFFFFU;
    };
    if (frame.width < right || frame.height < bottom)
        return 0;
    const double background = Luminance(at(x, y));
    double       best = 1;
    for (int py = top; py < bottom; ++py) {
        for (int px = left; px < right; ++px) {
            const double text = Luminance(at(px, py));
            best = std::max(best, (std::max(text, background) + 0.05) / (std::min(text, background) + 0.05));
        }
    }
    return best;
}

// The least contrast a text must have to be read.
constexpr double dREADABLE = 4.5;

class SampleTitleRun : public ::testing::Test {
protected:
    // Plays the script on the title (the sample title unless given) with
    // the frames in the named folder; the data folder is shared by the
    // test's runs.
    RunResult Play(const std::string& script, const std::string& frames, const std::string& seed = "7",
                   const fs::path& game = SKYLOOM_SAMPLE_TITLE)
    {
        const fs::path file = temp.Write(frames + ".txt", script);
        return RunSkyloom(temp.Path(),
                          {"--headless", "--game", game.string(), "--script", file.string(), "--frames",
                           (temp.Path() / frames).string(), "--seed", seed},
                          {{"XDG_DATA_HOME", (temp.Path() / "data").string()}});
    }

    host::Frame Frame(const std::string& frames, const std::string& name)
    {
        host::Frame frame;
        EXPECT_TRUE(presenttest::ReadPng((temp.Path() / frames / (name + ".png")).string(), frame)) << name;
        return frame;
    }

    ::testing::AssertionResult Golden(const std::string& frames, const std::string& name)
    {
        return presenttest::MatchesGolden(Frame(frames, name), "sample-" + name);
    }

    static void ExpectClean(const RunResult& run)
    {
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err, pszSTREAMING);
    }

    testsupport::TempDir temp;
};

// The sample title made by the title writer in a folder whose path holds
// dots (as a clone named "skyloom.git" or a folder "mktemp -d" names does)
// plays as the one in the build tree: the same first view.
TEST_F(SampleTitleRun, ATitleMadeUnderFoldersNamedWithDotsPlays)
{
    const fs::path title = temp.Path() / "src.d" / "skyloom.git" / "sample-title";
    fs::create_directories(title.parent_path());
    {
        programtest::BackgroundRun writer(temp.Path(), {SKYLOOM_MAKE_TITLE, "sample", title.string(), SKYLOOM_TITLE_MOVIES});
        ASSERT_TRUE(writer.Started());
        const std::optional<int> status = writer.Wait();
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << writer.Err();
    }
    EXPECT_TRUE(fs::is_regular_file(title / "SL.hdb"));
    ASSERT_TRUE(fs::is_regular_file(title / "SL.gam"));
    ExpectClean(Play(std::string(pszSKIP) + "at 800 frame first-view\nat 900 key alt+x\n", "dotted", "7", title));
    EXPECT_TRUE(Golden("dotted", "first-view"));
}

// Start, the first view, a link to the stairs (the second view), whose
// timer sets StudyOpen after 1 s, the Save dialog answered by the script
// and Alt+X. A second run starts a new game and loads the save from the
// first view's Load link: the stairs are back, and so is StudyOpen, since
// their door opens at once, before the stairs' timer could set it again.
TEST_F(SampleTitleRun, ASavedGameLoadsInTheNextRunWithItsViewAndVariable)
{
    ExpectClean(Play(std::string(pszSKIP) +
                         "at 800 frame first-view\n"
                         "at 900 click 320 200\n"
                         "at 1500 frame second-view\n"
                         "at 3000 answer game1.sl\n"
                         "at 3100 click 320 110\n"
                         "at 3500 key alt+x\n",
                     "save"));
    EXPECT_TRUE(Golden("save", "first-view"));
    EXPECT_TRUE(Golden("save", "second-view"));
    ASSERT_TRUE(fs::is_regular_file(temp.Path() / "data" / "skyloom" / "sample-title" / "game1.sl"));

    ExpectClean(Play(std::string(pszSKIP) +
                         "at 800 frame fresh\n"
                         "at 900 answer game1.sl\n"
                         "at 1000 click 320 110\n"
                         "at 1400 frame loaded\n"
                         "at 1500 click 600 200\n"
                         "at 2000 frame loaded-desk\n"
                         "at 2100 key alt+x\n",
                     "load"));
    EXPECT_EQ(testsupport::ReadFileBytes(temp.Path() / "load" / "fresh.png"),
              testsupport::ReadFileBytes(temp.Path() / "save" / "first-view.png"));
    EXPECT_TRUE(Golden("load", "loaded"));
    EXPECT_TRUE(Golden("load", "loaded-desk"));
}

// The right view's link to the stairs is disabled: a click on it leaves
// the view as it is. The study's door stays shut until the stairs' timer
// has set StudyOpen. The desk plays its 1.5 s note once, and the note's end
// runs its deactivation trigger, which turns to the window at once, with no
// input to wake the game; the window offers two action icons, and the one
// of the hall takes both away and goes back there. Runs with other seeds
// play the same frames, since nothing random is on screen.
TEST_F(SampleTitleRun, ADisabledLinkATimerAClipsEndAndAVariablePlayTheSameForEverySeed)
{
    const std::string script = std::string(pszSKIP) +
                               "at 900 click 600 200\n"  // to the right view
                               "at 1500 frame right\n"
                               "at 1600 click 320 200\n"  // its disabled link
                               "at 2200 frame still-right\n"
                               "at 2300 click 60 200\n"   // back to the centre
                               "at 2900 click 320 200\n"  // to the stairs
                               "at 3300 click 600 200\n"  // the door, shut
                               "at 3700 frame door-shut\n"
                               "at 4500 click 600 200\n"  // the door, open now
                               "at 5000 frame desk\n"
                               "at 6300 frame window\n"
                               "at 6400 click 540 355\n"  // "Back to the hall"
                               "at 7000 frame back-in-hall\n"
                               "at 7100 key alt+x\n";
    const char* names[] = {"right", "still-right", "door-shut", "desk", "window", "back-in-hall"};
    for (int run = 0; run < 2; ++run)
        ExpectClean(Play(script, "seed" + std::to_string(run), run == 0 ? "1" : "99"));
    for (const char* name : {"right", "door-shut", "desk", "window", "back-in-hall"})
        EXPECT_TRUE(Golden("seed0", name)) << name;
    EXPECT_EQ(testsupport::ReadFileBytes(temp.Path() / "seed0" / "still-right.png"),
              testsupport::ReadFileBytes(temp.Path() / "seed0" / "right.png"));
    for (const char* name : names) {
        const std::string png = std::string(name) + ".png";
        EXPECT_EQ(testsupport::ReadFileBytes(temp.Path() / "seed0" / png),
                  testsupport::ReadFileBytes(temp.Path() / "seed1" / png))
            << name;
    }
}

// The hall's left view, where the README's first example turns with the
// Left key, shows its scene and the notebook layout under the letterbox: a
// page with the notebook's text on it. While it is open the keys keep to it;
// a click on the page takes it away, and then Right, or a click on the
// letterbox's right edge, turns back to the first view.
TEST_F(SampleTitleRun, TheLeftViewShowsTheNotebookWhichAClickPutsAway)
{
    ExpectClean(Play(std::string(pszSKIP) +
                         "at 700 move 320 240\n"  // the mouse rests where it comes back to
                         "at 800 frame first\n"
                         "at 900 key Left\n"
                         "at 2000 frame left-notebook\n"
                         "at 2100 key Right\n"
                         "at 2700 frame still-notebook\n"
                         "at 2800 click 320 380\n"  // the page
                         "at 3300 frame left-closed\n"
                         "at 3400 key Right\n"
                         "at 3900 move 320 240\n"
                         "at 4000 frame back-by-key\n"
                         "at 4100 key Left\n"
                         "at 4700 click 320 380\n"
                         "at 5200 click 600 200\n"  // the right edge
                         "at 5700 move 320 240\n"
                         "at 5800 frame back-by-click\n"
                         "at 5900 key alt+x\n",
                     "left"));
    EXPECT_TRUE(Golden("left", "left-notebook"));
    // The notebook's text on its page.
    EXPECT_GE(TextContrast(Frame("left", "left-notebook"), 56, 364, 584, 404, 45, 355), dREADABLE);
    EXPECT_TRUE(Golden("left", "left-closed"));
    const auto same = [this](const char* name, const char* as) {
        return testsupport::ReadFileBytes(temp.Path() / "left" / (std::string(name) + ".png")) ==
               testsupport::ReadFileBytes(temp.Path() / "left" / (std::string(as) + ".png"));
    };
    EXPECT_TRUE(same("still-notebook", "left-notebook"));
    EXPECT_TRUE(same("back-by-key", "first"));
    EXPECT_TRUE(same("back-by-click", "first"));
}

// The window view's middle opens the search terminal; the name typed into
// its entry and Return show the person's record.
TEST_F(SampleTitleRun, TheWindowOpensTheSearchTerminalWhichFindsATypedName)
{
    std::string script = std::string(pszSKIP) +
                         "at 900 click 320 200\n"   // to the stairs
                         "at 2500 click 600 200\n"  // the study's door, open now
                         "at 4500 click 320 200\n"  // the window's terminal
                         "at 4800 frame terminal-open\n";
    int at = 4900;
    for (const char* key : {"h", "a", "l", "l", "o", "w", "a", "y", "return"}) {
        script += "at " + std::to_string(at) + " key " + key + "\n";
        at += 100;
    }
    script += "at 6000 frame terminal-found\n"
              "at 6100 key alt+x\n";
    ExpectClean(Play(script, "terminal"));
    EXPECT_TRUE(Golden("terminal", "terminal-open"));
    EXPECT_TRUE(Golden("terminal", "terminal-found"));
}

// The window's top opens the e-mail screen: the first three messages
// arrive in the inbox, and the To page lists the contacts.
TEST_F(SampleTitleRun, TheWindowOpensTheEmailScreenWithItsInbox)
{
    ExpectClean(Play(std::string(pszSKIP) +
                         "at 900 click 320 200\n"   // to the stairs
                         "at 1500 click 600 200\n"  // the door, opened at 2500
                         "at 2800 click 600 200\n"  // the desk; its note turns to the window
                         "at 5300 click 320 110\n"  // the window's top
                         "at 6000 frame mail\n"
                         "at 6100 key alt+x\n",
                     "mail"));
    EXPECT_TRUE(Golden("mail", "mail"));
}

// A click on the caretaker opens the dialog box over the stairs, with a
// line for each enabled question and the key, his idea icon, in its strip.
// A click on the first line plays the opening and the answer in the
// letterbox; then the box comes back, the question kept in the history
// gone from the talk tab.
TEST_F(SampleTitleRun, TheCaretakerAnswersAQuestionAndKeepsItInTheHistory)
{
    ExpectClean(Play(std::string(pszSKIP) +
                         "at 900 click 320 200\n"   // to the stairs
                         "at 1600 click 200 215\n"  // the caretaker
                         "at 2100 frame talk-box\n"
                         "at 2200 click 150 310\n"  // "Who are you?"
                         "at 3700 frame talk-answer\n"
                         "at 4600 frame talk-after\n"
                         "at 4700 key alt+x\n",
                     "talk"));
    for (const char* name : {"talk-box", "talk-answer", "talk-after"})
        EXPECT_TRUE(Golden("talk", name)) << name;
    // The questions stand out from the talk tab.
    EXPECT_GE(TextContrast(Frame("talk", "talk-box"), 95, 300, 320, 345, 90, 395), dREADABLE);
}

// The key, the caretaker's idea icon, dragged from its strip onto him asks
// the question no line of the box asks: the opening and the key's answer
// play, and the box comes back with the key gone from the strip.
TEST_F(SampleTitleRun, TheKeyDroppedOnTheCaretakerAsksItsQuestion)
{
    ExpectClean(Play(std::string(pszSKIP) +
                         "at 900 click 320 200\n"   // to the stairs
                         "at 1600 click 200 215\n"  // the caretaker
                         "at 2200 press 35 58\n"    // the key
                         "at 2300 move 120 140\n"
                         "at 2350 frame key-dragged\n"
                         "at 2400 release 205 215\n"  // onto the caretaker
                         "at 3500 frame key-answer\n"
                         "at 5500 frame key-after\n"
                         "at 5600 key alt+x\n",
                     "key"));
    for (const char* name : {"key-dragged", "key-answer", "key-after"})
        EXPECT_TRUE(Golden("key", name)) << name;
}

// The view area of a frame (the letterbox), as rows of pixels.
std::vector<std::uint32_t> ViewArea(const host::Frame& frame)
{
    std::vector<std::uint32_t> area;
    for (int y = 90; y < 330 && y < frame.height; ++y) {
        for (int x = 0; x < 640 && x < frame.width; ++x)
            area.push_back(frame.pixels[(std::size_t(y) * std::size_t(frame.width)) + std::size_t(x)] & 0xFFFFFFU);
    }
    return area;
}

// The down arrow does what a click on the letterbox's foot does: it walks
// back from the stairs to the hall.
TEST_F(SampleTitleRun, TheDownArrowWalksBackFromTheStairs)
{
    ExpectClean(Play(std::string(pszSKIP) +
                         "at 800 frame hall\n"
                         "at 900 click 320 200\n"  // to the stairs
                         "at 1500 frame stairs\n"
                         "at 1600 key down\n"
                         "at 2200 frame back\n"
                         "at 2300 key alt+x\n",
                     "down"));
    EXPECT_NE(ViewArea(Frame("down", "stairs")), ViewArea(Frame("down", "hall")));
    EXPECT_EQ(ViewArea(Frame("down", "back")), ViewArea(Frame("down", "hall")));
}

// A view whose movie is missing stays black: the picture of the view the
// player came from does not stay on it.
TEST_F(SampleTitleRun, AViewWhoseMovieIsMissingIsBlack)
{
    const fs::path game = temp.Path() / "no-stairs";
    fs::copy(SKYLOOM_SAMPLE_TITLE, game, fs::copy_options::recursive);
    fs::remove(game / sampletitle::kStairsFile);
    const RunResult run = Play(std::string(pszSKIP) +
                                   "at 900 click 320 200\n"  // to the stairs
                                   "at 1500 frame stairs\n"
                                   "at 1600 key alt+x\n",
                               "missing", "7", game);
    EXPECT_EQ(run.code, 0) << run.err;
    const std::vector<std::uint32_t> area = ViewArea(Frame("missing", "stairs"));
    const auto                       black = std::count(area.begin(), area.end(), 0U);
    EXPECT_GE(black * 10, std::ptrdiff_t(area.size()) * 9) << black << " of " << area.size() << " black";
}

using FolderListing = std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>>;

// Every entry below the folder and the folder itself, with its size and
// time of last change: a file made and removed again changes the time of
// its folder.
FolderListing Listing(const fs::path& folder)
{
    FolderListing entries;
    entries["."] = {0, fs::last_write_time(folder)};
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries[fs::relative(entry.path(), folder).string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                                                entry.last_write_time()};
    return entries;
}

// The names of the entries that differ between two listings.
std::vector<std::string> Changed(const FolderListing& before, const FolderListing& after)
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : before) {
        const auto found = after.find(name);
        if (found == after.end() || found->second != entry)
            names.push_back(name);
    }
    for (const auto& [name, entry] : after) {
        if (before.count(name) == 0)
            names.push_back(name);
    }
    return names;
}

// Sets the write permission of everything below the folder and of the
// folder itself.
void SetWritable(const fs::path& folder, bool bWritable)
{
    constexpr fs::perms    kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const fs::perm_options options = bWritable ? fs::perm_options::add : fs::perm_options::remove;
    std::vector<fs::path>  paths{folder};
    std::error_code        ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        paths.push_back(it->path());
    for (const fs::path& path : paths)
        fs::permissions(path, kWrite, options, ec);
}

// A copy of the title is only read, whether its files can be written or
// not (copied from a disc: every file and folder read-only): it plays its
// first view and nothing appears or changes in its folder. The fonts'
// companions live in the data folder for the run only; one left there by a
// run that was killed is gone after the next.
TEST_F(SampleTitleRun, ATitleFolderIsOnlyReadAndAReadOnlyOnePlays)
{
    for (const bool bReadOnly : {true, false}) {
        const std::string name = bReadOnly ? "read-only" : "writable";
        SCOPED_TRACE(name);
        const fs::path game = temp.Path() / name;
        fs::copy(SKYLOOM_SAMPLE_TITLE, game, fs::copy_options::recursive);
        const fs::path data = temp.Path() / "data" / "skyloom" / name;
        fs::create_directories(data);
        std::ofstream(data / "Hcd.FOR") << "stale";
        // Taken back before the folder is removed.
        struct Writable {
            fs::path folder;
            ~Writable() { SetWritable(folder, true); }
        } writable{game};
        if (bReadOnly)
            SetWritable(game, false);
        const auto before = Listing(game);

        const std::string frames = name + "-frames";
        ExpectClean(Play(std::string(pszSKIP) + "at 800 frame first-view\nat 900 key alt+x\n", frames, "7", game));
        EXPECT_TRUE(Golden(frames, "first-view"));
        EXPECT_EQ(Changed(before, Listing(game)), std::vector<std::string>{}) << "changed in the title folder";
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_NE(entry.path().extension(), ".FOR") << entry.path();
    }
}

// Over each link the mouse shows that link's cursor picture, the point the
// title gives on the mouse, its blue left out; the mouse only moves, so
// the cursor is chosen where the mouse is.
TEST_F(SampleTitleRun, OverALinkTheMouseShowsTheLinksCursorPicture)
{
    using namespace sampletitle;
    struct Probe {
        LONG          x, y;  // in the picture
        std::uint32_t colour;
    };
    constexpr std::uint32_t kClear = 0x0000FF;  // stands for "not the key colour"
    struct Case {
        const char* frame;
        LONG        mouseX, mouseY;
        LONG        attachX, attachY;
        Probe       white, black, clear;
    };
    const Case cases[] = {
        {"right-edge", 600, 200, kCursorRightX, kCursorRightY, {8, 15, 0xFFFFFF}, {8, 11, 0}, {0, 0, kClear}},
        {"left-edge", 60, 200, kCursorLeftX, kCursorLeftY, {23, 15, 0xFFFFFF}, {23, 11, 0}, {31, 0, kClear}},
        {"middle", 320, 200, kCursorForwardX, kCursorForwardY, {15, 23, 0xFFFFFF}, {11, 23, 0}, {0, 0, kClear}},
        {"top", 320, 110, kCursorExploreX, kCursorExploreY, {20, 12, 0xFFFFFF}, {22, 12, 0}, {12, 12, kClear}},
    };
    std::string script = pszSKIP;
    int         at = 800;
    for (const Case& c : cases) {
        script += "at " + std::to_string(at) + " move " + std::to_string(c.mouseX) + " " + std::to_string(c.mouseY) +
                  "\nat " + std::to_string(at + 100) + " frame " + c.frame + "\n";
        at += 200;
    }
    ExpectClean(Play(script + "at " + std::to_string(at) + " key alt+x\n", "cursors"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const host::Frame frame = Frame("cursors", c.frame);
        for (const Probe& p : {c.white, c.black, c.clear}) {
            const LONG x = c.mouseX - c.attachX + p.x;
            const LONG y = c.mouseY - c.attachY + p.y;
            ASSERT_TRUE(x >= 0 && x < frame.width && y >= 0 && y < frame.height);
            const std::uint32_t colour = frame.pixels[std::size_t(y) * std::size_t(frame.width) + std::size_t(x)] & 0xFFFFFFu;
            if (p.colour == kClear)
                EXPECT_NE(colour, kClear) << p.x << "," << p.y;
            else
                EXPECT_EQ(colour, p.colour) << p.x << "," << p.y;
        }
    }
}

// Over the caretaker, and over a line of his dialog box, the mouse shows
// the title's cursor for characters: a speech balloon whose tail points.
TEST_F(SampleTitleRun, TheCaretakerAndHisDialogLinesShowTheTalkCursor)
{
    using namespace sampletitle;
    ExpectClean(Play(std::string(pszSKIP) +
                         "at 900 click 320 200\n"  // to the stairs
                         "at 1600 move 200 215\n"  // over the caretaker
                         "at 1700 frame caretaker\n"
                         "at 1800 click 200 215\n"  // his dialog box
                         "at 2400 move 150 310\n"   // over its first line
                         "at 2500 frame line\n"
                         "at 2600 key alt+x\n",
                     "talk-cursor"));
    const struct {
        const char* frame;
        LONG        mouseX, mouseY;
    } cases[] = {{"caretaker", 200, 215}, {"line", 150, 310}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const host::Frame frame = Frame("talk-cursor", c.frame);
        const auto        at = [&](LONG x, LONG y) {
            const LONG px = c.mouseX - kCursorTalkX + x;
            const LONG py = c.mouseY - kCursorTalkY + y;
            EXPECT_TRUE(px >= 0 && px < frame.width && py >= 0 && py < frame.height);
            return frame.pixels[(std::size_t(py) * std::size_t(frame.width)) + std::size_t(px)] & 0xFFFFFFU;
        };
        EXPECT_EQ(at(17, 11), 0xFFFFFFU);  // inside the balloon
        EXPECT_EQ(at(17, 2), 0U);          // its black edge
        EXPECT_EQ(at(4, 27), 0xFFFFFFU);   // the tail's tip, at the mouse
        EXPECT_NE(at(31, 31), 0x0000FFU);  // the key colour left out
    }
}

// The offset of a byte in a file of the title; -1 when it is not there.
using Place = long (*)(const fs::path& file);

struct DamageCase {
    const char* name;
    const char* file;                // the file of the title damaged
    bool        truncate;            // cut to half, else removed (unless a byte is changed)
    const char* err;                 // the message box on standard error; null: none but the streaming question
    const char* told = nullptr;      // after the question, the line naming the damaged file: its fault
    Place       changeAt = nullptr;  // where one byte is changed (xor with changeWith) instead
    unsigned    changeWith = 0;
    bool        inPlay = false;  // the run stops in play, after the first script line
    bool        empty = false;   // emptied instead
};

// The bytes changed, found through the static file's structure. The low
// byte of the start trigger's ID in its class's ID index: start-up reads
// that leaf to find the trigger.
long StartTriggerIdLowByte(const fs::path& file)
{
    const long id = testsupport::StaticFileLayout(file).IdIndexEntry(kSLTriggerClass, sampletitle::kStartTrigger).id;
    return id >= 0 ? id + 3 : -1;
}

// The last record position of the asset references' last leaf. Start-up's
// finds by ID stay in the first leaf of each index; when play starts, the
// find of the title's own trigger (by ID, through every class) reads this one.
long LastAssetRefPosition(const fs::path& file)
{
    const auto leaves = testsupport::StaticFileLayout(file).IdIndexLeaves(kSLAssetRefClass);
    EXPECT_GE(leaves.size(), 2U) << "the asset references' ID index has one leaf";
    return leaves.size() >= 2 ? leaves.back().back().position : -1;
}

class DamagedSampleTitle : public ::testing::TestWithParam<DamageCase> {
protected:
    testsupport::TempDir temp;
};

// A damaged copy of the title ends cleanly: a damaged static file or a
// missing text library with its numbered error text and the exit code of a
// title that cannot be played, when start-up or play stops and the script's
// lines are left; a missing or damaged view movie leaves its view empty,
// and a start movie that cannot be read is left out, each told once in a
// line naming it.
TEST_P(DamagedSampleTitle, EndsCleanly)
{
    const DamageCase& c = GetParam();
    const fs::path    game = temp.Path() / "damaged";
    fs::copy(SKYLOOM_SAMPLE_TITLE, game, fs::copy_options::recursive);
    const fs::path file = game / c.file;
    if (c.changeAt != nullptr) {
        const long at = c.changeAt(file);
        ASSERT_GE(at, 0) << "the byte to change is not in " << file;
        std::string bytes = testsupport::ReadFileBytes(file);
        ASSERT_LT(std::size_t(at), bytes.size());
        bytes[std::size_t(at)] = char(static_cast<unsigned char>(bytes[std::size_t(at)]) ^ c.changeWith);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    } else if (c.truncate || c.empty) {
        fs::resize_file(file, c.empty ? 0 : fs::file_size(file) / 2);
    } else {
        fs::remove(file);
    }
    const fs::path  script = temp.Write("input.txt", std::string(pszSKIP) + "at 1500 key alt+x\n");
    const RunResult run = RunSkyloom(temp.Path(), {"--headless", "--game", game.string(), "--script", script.string()},
                                     {{"XDG_DATA_HOME", (temp.Path() / "data").string()}});
    EXPECT_EQ(run.code, c.err != nullptr ? 3 : 0) << run.err;
    std::string expected = pszSTREAMING;
    if (c.told != nullptr)
        expected += "skyloom: the movie '" + fs::canonical(game).string() + "/" + c.file + "' " + c.told +
                    "; the game goes on without it\n";
    else if (c.err != nullptr && c.inPlay)
        expected += c.err + std::string("skyloom: the run ended before script line 2\n");
    else if (c.err != nullptr)
        expected = c.err + std::string(pszSTOPPED);
    EXPECT_EQ(run.err, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedSampleTitle,
    ::testing::Values(
        DamageCase{"TruncatedStaticFile", titlewriter::kStaticDbFile, true,
                   "[Skyloom 4.0] The file SL.hdb could not be opened. Please reinstall Skyloom.\n"},
        DamageCase{"TruncatedNewGameFile", "SL.gam", true,
                   "[Skyloom 4.0] The file SL.gam could not be opened. Please reinstall Skyloom.\n"},
        DamageCase{"MissingErrorTexts", titlewriter::kErrorTextFile, false,
                   "[Skyloom 4.0] Error opening required file slE.dll. Please reinstall Skyloom.\n"},
        DamageCase{"MissingGameTexts", titlewriter::kGameTextFile, false,
                   "[Skyloom 4.0] The file slT.dll could not be opened. Please reinstall Skyloom.\n"},
        DamageCase{"MissingViewMovie", sampletitle::kHallCentreFile, false, nullptr, "is missing"},
        DamageCase{"TruncatedViewMovie", sampletitle::kHallCentreFile, true, nullptr,
                   "cannot be played: QTS Error: movie file corrupted"},
        DamageCase{"MissingStartMovie", sampletitle::kStartMovieFile, false, nullptr, "is missing"},
        DamageCase{"TruncatedStartMovie", sampletitle::kStartMovieFile, true, nullptr,
                   "cannot be played: QTS Error: movie file corrupted"},
        DamageCase{"EmptyStartMovie", sampletitle::kStartMovieFile, false, nullptr,
                   "cannot be played: QTS Error: movie file corrupted", nullptr, 0, false, true},
        // One changed byte in the static file's ID index, met at start-up
        // and in play: the start trigger's ID rises above the next one's;
        // an asset reference's record position points past the file's end.
        DamageCase{"StaticFileByteReadAtStartUp", titlewriter::kStaticDbFile, false,
                   "[Skyloom 4.0] The file SL.hdb could not be opened. Please reinstall Skyloom.\n", nullptr,
                   StartTriggerIdLowByte, 127, false},
        DamageCase{"StaticFileByteReadInPlay", titlewriter::kStaticDbFile, false,
                   "[Skyloom 4.0] The file SL.hdb could not be opened. Please reinstall Skyloom.\n", nullptr,
                   LastAssetRefPosition, 173, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
