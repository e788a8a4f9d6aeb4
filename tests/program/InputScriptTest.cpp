/*
 * Feeds script texts to InputScriptCLASS::Parse in two table-driven suites. A row of the first
 * holds a text and the events it must give, built by the small helpers below and compared field by
 * field; a row of the second holds a text and the exact message that must refuse it. Each test
 * makes its own parser, so rows share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/skyloom/InputScriptCLASS.h"

// The input script is read whole or not at all: good scripts give their
// events in order, and every broken line names its number and its fault.
namespace {

using Kind = ScriptEventCLASS::Kind;

// The name becomes part of the test's name, so it must be unique within its table and hold only
// letters, digits and underscores, as GoogleTest requires.
struct GoodCase {
    const char*                   name;
    std::string                   text;
    std::vector<ScriptEventCLASS> events;  // line, time, kind and the fields of that kind
};

// Fields not set here keep the defaults of ScriptEventCLASS. The test compares them too, so an
// expected Quit also demands that the parser left the point, key, modifiers and name untouched.
ScriptEventCLASS Event(std::size_t line, std::uint32_t ms, Kind kind)
{
    ScriptEventCLASS event;
    event.line = line;
    event.ulAtMs = ms;
    event.kind = kind;
    return event;
}

ScriptEventCLASS Point(std::size_t line, std::uint32_t ms, Kind kind, int x, int y)
{
    ScriptEventCLASS event = Event(line, ms, kind);
    event.iX = x;
    event.iY = y;
    return event;
}

// Modifiers are flags of their own and never alter the key code: 'key x' is expected as 'X' with
// shift false, and 'shift+alt+h' as 'H' with shift and alt true.
ScriptEventCLASS Key(std::size_t line, std::uint32_t ms, std::uint32_t vk, bool shift = false, bool ctrl = false,
                     bool alt = false)
{
    ScriptEventCLASS event = Event(line, ms, Kind::Key);
    event.uVirtKey = vk;
    event.bShift = shift;
    event.bCtrl = ctrl;
    event.bAlt = alt;
    return event;
}

// Serves both kinds that carry a text: the frame name of Frame and the file name of Answer.
ScriptEventCLASS Named(std::size_t line, std::uint32_t ms, Kind kind, const char* name)
{
    ScriptEventCLASS event = Event(line, ms, kind);
    event.name = name;
    return event;
}

class GoodScript : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodScript, GivesItsEventsInOrder)
{
    InputScriptCLASS script;
    std::string      error;
    ASSERT_TRUE(script.Parse(GetParam().text, error)) << error;
    const auto& want = GetParam().events;
    // Stops the test on a different count, since the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(script.Events().size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const ScriptEventCLASS& got = script.Events()[i];
        // Adds the event's index to each failure below, as the same checks run for every event of
        // the row.
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(got.line, want[i].line);
        EXPECT_EQ(got.ulAtMs, want[i].ulAtMs);
        EXPECT_EQ(got.kind, want[i].kind);
        EXPECT_EQ(got.iX, want[i].iX);
        EXPECT_EQ(got.iY, want[i].iY);
        EXPECT_EQ(got.uVirtKey, want[i].uVirtKey);
        EXPECT_EQ(got.bShift, want[i].bShift);
        EXPECT_EQ(got.bCtrl, want[i].bCtrl);
        EXPECT_EQ(got.bAlt, want[i].bAlt);
        EXPECT_EQ(got.name, want[i].name);
    }
}

// Lines count from 1, and blank or comment lines give no event. In EveryAction two events share
// 100 ms and keep their order in the text, so times may repeat though they may not go back; 639
// 479 is the greatest point allowed. KeyNamesAndChords mixes CRLF with LF ends and upper with
// lower case. LongestTime is the limit itself, on a last line without a newline.
INSTANTIATE_TEST_SUITE_P(
    Scripts, GoodScript,
    ::testing::Values(
        GoodCase{"Empty", "", {}},
        GoodCase{"CommentsAndBlanks", "# a comment\n\n   \t\n", {}},
        GoodCase{"EveryAction",
                 "at 0 move 10 20\n"
                 "at 100 click 639 479  # the far corner\n"
                 "at 100 rclick 0 0\n"
                 "at 200 press 5 6\n"
                 "at 210 release 7 8\n"
                 "at 250 key Left\n"
                 "at 300 frame first-view_1\n"
                 "at 350 answer save-1.sl\n"
                 "at 400 quit\n",
                 {Point(1, 0, Kind::Move, 10, 20), Point(2, 100, Kind::Click, 639, 479),
                  Point(3, 100, Kind::RightClick, 0, 0), Point(4, 200, Kind::Press, 5, 6),
                  Point(5, 210, Kind::Release, 7, 8), Key(6, 250, 0x25), Named(7, 300, Kind::Frame, "first-view_1"),
                  Named(8, 350, Kind::Answer, "save-1.sl"), Event(9, 400, Kind::Quit)}},
        GoodCase{"KeyNamesAndChords",
                 "at 1 key return\r\nAT 2 KEY ESCAPE\r\nat 3 key x\nat 4 key 7\nat 5 key F12\n"
                 "at 6 key alt+x\nat 7 key shift+alt+h\nat 8 key ctrl+Space\n",
                 {Key(1, 1, 0x0D), Key(2, 2, 0x1B), Key(3, 3, 'X'), Key(4, 4, '7'), Key(5, 5, 0x7B),
                  Key(6, 6, 'X', false, false, true), Key(7, 7, 'H', true, false, true),
                  Key(8, 8, 0x20, false, true, false)}},
        GoodCase{"LongestTime", "at 86400000 quit", {Event(1, 86400000, Kind::Quit)}},
        // Editors may begin a UTF-8 file with a byte-order mark.
        GoodCase{"ByteOrderMark", std::string("\xEF\xBB\xBF") + "at 5 click 1 2\nat 6 quit\n", {Point(1, 5, Kind::Click, 1, 2), Event(2, 6, Kind::Quit)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The message is compared as a whole, so a change of wording in the parser must be made here as
// well. The process tests also expect some of these texts, after the program's name and the
// script's path.
struct BadCase {
    const char* name;
    std::string text;
    std::string error;  // the whole message
};

class BadScript : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadScript, IsRefusedWithItsLineAndReason)
{
    InputScriptCLASS script;
    std::string      error;
    EXPECT_FALSE(script.Parse(GetParam().text, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_TRUE(script.Events().empty());
}

// Several rows sit one step past a limit: 86400001 ms, x 640, a name of 65 letters, and MAX_BYTES
// + 1 characters. The long name is quoted as its first 32 letters and '...'. TooLong is all '#', a
// mere comment, so only its size can refuse it. NulByte passes its length, 20, because a string
// made from the literal alone would end at the NUL. Faults of the whole text, UTF-16 and excess
// length, name no line.
INSTANTIATE_TEST_SUITE_P(
    Scripts, BadScript,
    ::testing::Values(
        BadCase{"NoAt", "click 1 2", "line 1: expected 'at <ms> <action>'"},
        BadCase{"NoAction", "# fine\nat 5", "line 2: expected 'at <ms> <action>'"},
        BadCase{"TimeNotANumber", "at 1.5 quit",
                "line 1: time '1.5' is not a whole number of milliseconds from 0 to 86400000"},
        BadCase{"TimeTooLate", "at 86400001 quit",
                "line 1: time '86400001' is not a whole number of milliseconds from 0 to 86400000"},
        BadCase{"TimeNegative", "at -1 quit",
                "line 1: time '-1' is not a whole number of milliseconds from 0 to 86400000"},
        BadCase{"TimeGoesBack", "at 20 quit\nat 10 quit", "line 2: time 10 ms comes before the line above's 20 ms"},
        BadCase{"UnknownAction", "at 0 jump", "line 1: unknown action 'jump' (click, rclick, press, release, move, key, frame, answer, quit)"},
        BadCase{"ClickOneCoordinate", "at 0 click 5", "line 1: 'click' takes a point: <x> <y>"},
        BadCase{"ClickOffScreen", "at 0 click 640 0",
                "line 1: point (640, 0) lies outside the game screen (0-639, 0-479)"},
        BadCase{"MoveNegative", "at 0 move 5 -5",
                "line 1: point (5, -5) lies outside the game screen (0-639, 0-479)"},
        BadCase{"XNotANumber", "at 0 click 0x10 5", "line 1: x '0x10' is not a whole decimal number"},
        BadCase{"YNotANumber", "# fine\nat 0 move 5 2.5", "line 2: y '2.5' is not a whole decimal number"},
        BadCase{"Utf16", std::string{'\xFF', '\xFE', 'a', '\0', 't', '\0'},
                "the script is UTF-16 text; save it as UTF-8 or plain ASCII"},
        BadCase{"UnknownKey", "at 0 key Banana", "line 1: unknown key 'Banana'"},
        BadCase{"NoKey", "at 0 key", "line 1: 'key' takes one key, such as Left, Return, x or alt+x"},
        BadCase{"DanglingPlus", "at 0 key alt+", "line 1: unknown key 'alt+'"},
        BadCase{"UnknownModifier", "at 0 key meta+x",
                "line 1: unknown or repeated modifier 'meta' (shift, ctrl, alt)"},
        BadCase{"RepeatedModifier", "at 0 key alt+alt+x",
                "line 1: unknown or repeated modifier 'alt' (shift, ctrl, alt)"},
        BadCase{"FrameNameWithPath", "at 0 frame ../x",
                "line 1: frame name '../x' may hold only letters, digits, '-' and '_' (at most 64)"},
        BadCase{"FrameNameTooLong", "at 0 frame " + std::string(65, 'a'),
                "line 1: frame name '" + std::string(32, 'a') +
                    "...' may hold only letters, digits, '-' and '_' (at most 64)"},
        BadCase{"FrameNameWithDot", "at 0 frame a.png",
                "line 1: frame name 'a.png' may hold only letters, digits, '-' and '_' (at most 64)"},
        BadCase{"AnswerWithPath", "at 0 answer ../x.sl",
                "line 1: file name '../x.sl' may hold only letters, digits, '-', '_' and '.', not first (at most 64)"},
        BadCase{"AnswerHidden", "at 0 answer .sl",
                "line 1: file name '.sl' may hold only letters, digits, '-', '_' and '.', not first (at most 64)"},
        BadCase{"AnswerMissing", "at 0 answer", "line 1: 'answer' takes a file name"},
        BadCase{"QuitWithMore", "at 0 quit now", "line 1: 'quit' takes nothing more"},
        BadCase{"NulByte", std::string("at 0 quit\nat 1 qu\0it", 20),
                "line 2: not a line of text (a NUL byte or a lone carriage return)"},
        BadCase{"TooLong", std::string(InputScriptCLASS::MAX_BYTES + 1, '#'),
                "the script is longer than 1048576 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
