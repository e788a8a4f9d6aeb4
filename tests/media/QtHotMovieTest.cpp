/*
 * Plays a fixture movie on a virtual clock and checks when the blocks of its hot-spot file start
 * and end. WriteHot saves blocks beside the movie, LoadFile reads both and schedules two
 * call-backs for a block that can be reached, and Play moves the clock and idles so that the
 * handlers append to g_events. Block times are in milliseconds while events are in the movie's 600
 * scale, so 1000 ms shows as 600. The last test does the loading part in the main window instead
 * of a window of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "lib/media/QtHotCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/RectBlockFileCLASS.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/MovieFixtures.h"

namespace {

// One handler call: a block starting (TRUE) or ending, and the movie time
// then, in the movie's scale.
struct Event {
    bool  start;
    ULONG id;
    // In units of 1/600 second for the fixture movie, so 1800 means 3000 ms.
    ULONG time;

    bool operator==(const Event&) const = default;
};

// Handlers are plain functions without access to the fixture, so they report through this global.
// SetUp clears it, and a test that plays several cases must clear it between them.
std::vector<Event> g_events;

// Block and owner are both reached through the record, and the time is read during the call, so
// the event holds the movie time at which the block fired.
LONG OnStart(QtHotCallBackCLASS* pRecord)
{
    g_events.push_back({true, pRecord->pBlock->GetBlockID(), pRecord->pOwner->GetTime().GetValue()});
    return 1;
}

LONG OnEnd(QtHotCallBackCLASS* pRecord)
{
    g_events.push_back({false, pRecord->pBlock->GetBlockID(), pRecord->pOwner->GetTime().GetValue()});
    return 0;
}

// GoogleTest finds this by argument-dependent lookup and prints mismatched events with it, for
// example as "start 5 @600".
void PrintTo(const Event& e, std::ostream* os) { *os << (e.start ? "start " : "end ") << e.id << " @" << e.time; }

struct Block {
    ULONG id;
    ULONG startMs;
    ULONG endMs;
};

// A 10-second, 600-scale movie as C:\HOT.MOV with its hot-spot file, played
// on the virtual clock into a window.
class QtHotMovie : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Events of an earlier test would otherwise still be in the global list.
        g_events.clear();
        std::filesystem::copy_file(testsupport::MovieFixture("frames10.mov"), host.C("HOT.MOV"));
        ASSERT_TRUE(wnd.Register(StrCLASS("Hot")));
        WinCreationCLASS creation;
        creation.SetRect(RectCLASS(0, 0, 64, 48));
        ASSERT_TRUE(wnd.Create(creation));
        // The handlers are set before any load, and the tests count on them staying installed
        // through later LoadFile calls.
        qt.SetStartHandler(OnStart);
        qt.SetEndHandler(OnEnd);
    }

    // Writes C:\HOT.HOT, which shares its base name with the movie and so is found by LoadFile. It
    // must run before the load that should see the blocks. A failed ASSERT here returns from this
    // helper only, not from the calling test.
    void WriteHot(std::initializer_list<Block> blocks)
    {
        RectBlockListCLASS list;
        for (const Block& b : blocks)
            ASSERT_TRUE(list.Add(RectBlockCLASS(b.id, RectCLASS(1, 2, 3, 4), MilliSecCLASS(b.startMs),
                                                MilliSecCLASS(b.endMs))));
        RectBlockFileCLASS file;
        ASSERT_TRUE(file.Open(FileSpecCLASS("C:\\HOT.HOT"), FileCLASS::Mode_Create));
        ASSERT_TRUE(file.Write(list));
    }

    // Plays from the present time in 100 ms steps for the given time.
    void Play(ULONG ulMs)
    {
        qt.Start(TRUE);
        // The time played is rounded up to whole 100 ms steps. Idling after each step lets
        // call-backs run near their times rather than all in one late pass.
        for (ULONG ul = 0; ul < ulMs; ul += 100) {
            host.scoped.Clock().Advance(100);
            qt.Idle(MilliSecCLASS(0));
        }
    }

    // Members are destroyed in reverse order, so the movie goes first, then its window, and the
    // host with its clock last.
    platformtest::PlatformHost host;
    WindowCLASS                wnd;
    QtHotCLASS                 qt;
};

TEST_F(QtHotMovie, BlocksFireAtTheirTimesClampedToThePlayableRange)
{
    struct Case {
        const char*        name;
        Block              block;
        ULONG              selStartMs;  // no selection when both are 0
        ULONG              selEndMs;
        std::vector<Event> events;
    };
    // Times are converted as ms * 600 / 1000 and then clamped. With the selection 2000 to 2500 ms,
    // block 5 fires at 1200 and 1500 instead of 600 and 1800; an end at 12000 ms is pulled back
    // from 7200 to the movie's end at 6000. A block wholly outside the selection yields no events.
    const Case cases[] = {
        {"whole movie", {5, 1000, 3000}, 0, 0, {{true, 5, 600}, {false, 5, 1800}}},
        {"selection inside the block", {5, 1000, 3000}, 2000, 2500, {{true, 5, 1200}, {false, 5, 1500}}},
        {"end past the movie", {6, 9000, 12000}, 0, 0, {{true, 6, 5400}, {false, 6, 6000}}},
        {"start at zero", {7, 0, 500}, 0, 0, {{true, 7, 0}, {false, 7, 300}}},
        {"before the selection", {8, 500, 1000}, 2000, 2500, {}},
        {"after the selection", {8, 3000, 4000}, 2000, 2500, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_events.clear();
        WriteHot({c.block});
        ASSERT_TRUE(qt.LoadFile(FileSpecCLASS("C:\\HOT.MOV"), wnd));
        ASSERT_EQ(qt.GetRectBlockList().GetCount(), 1U);
        if (c.selEndMs != 0) {
            ASSERT_TRUE(qt.SetSelection(MediaTimeCLASS(MilliSecCLASS(c.selStartMs), 600),
                                        MediaTimeCLASS(MilliSecCLASS(c.selEndMs), 600)));
            // Loading scheduled the block against the whole movie, so the call-backs have to be
            // made again once the selection is set.
            qt.ResetHotSpots();
        }
        // A block has one call-back for its start and one for its end, or none when it lies
        // outside the playable range.
        EXPECT_EQ(qt.GetCallBackAtTimeCount(), c.events.empty() ? 0U : 2U);
        // 11 seconds is longer than the 10-second movie, so an end clamped to the movie's end is
        // reached too.
        Play(11000);
        EXPECT_EQ(g_events, c.events);
    }
}

TEST_F(QtHotMovie, ASeekPastABlockStartFiresOnlyItsEnd)
{
    WriteHot({{5, 1000, 3000}});
    ASSERT_TRUE(qt.LoadFile(FileSpecCLASS("C:\\HOT.MOV"), wnd));
    // 2000 ms is 1200 units: past the start at 600 but short of the end at 1800. The 2000 ms
    // played afterwards cross the end alone.
    qt.SetTime(MediaTimeCLASS(MilliSecCLASS(2000), 600));
    Play(2000);
    EXPECT_EQ(g_events, (std::vector<Event>{{false, 5, 1800}}));
}

TEST_F(QtHotMovie, ReloadingKeepsOneCopyOfEachBlock)
{
    WriteHot({{1, 1000, 2000}, {2, 500, 4000}});
    ASSERT_TRUE(qt.LoadFile(FileSpecCLASS("C:\\HOT.MOV"), wnd));
    // The second load must replace the list of the first; adding to it would give 4 blocks and 8
    // call-backs.
    ASSERT_TRUE(qt.LoadFile(FileSpecCLASS("C:\\HOT.MOV"), wnd));
    EXPECT_EQ(qt.GetRectBlockList().GetCount(), 2U);
    EXPECT_EQ(qt.GetCallBackAtTimeCount(), 4U);
    // Resetting replaces the waiting call-backs rather than adding to them, so two blocks still
    // make 4.
    qt.ResetHotSpots();
    EXPECT_EQ(qt.GetCallBackAtTimeCount(), 4U);
    Play(5000);
    // Events come in order of time, not of id or file position: 500, 1000, 2000 and 4000 ms become
    // 300, 600, 1200 and 2400.
    const std::vector<Event> expected{{true, 2, 300}, {true, 1, 600}, {false, 1, 1200}, {false, 2, 2400}};
    EXPECT_EQ(g_events, expected);
}

TEST_F(QtHotMovie, BlocksOfAnUnsortedFileAreSorted)
{
    // "HSPT", two blocks, the later one first.
    const std::string bytes{
        'H', 'S', 'P', 'T',                                  // signature
        '\x02', '\0', '\0', '\0',                            // count
        '\x09', '\0', '\0', '\0',                            // block 0: id 9
        '\0', '\0', '\0', '\0', '\x10', '\0', '\x10', '\0',  // left, top, right, bottom
        '\xD0', '\x07', '\0', '\0',                          // start 2000 ms
        '\xB8', '\x0B', '\0', '\0',                          // end 3000 ms
        '\x04', '\0', '\0', '\0',                            // block 1: id 4
        '\0', '\0', '\0', '\0', '\x10', '\0', '\x10', '\0',  // left, top, right, bottom
        '\xE8', '\x03', '\0', '\0',                          // start 1000 ms
        '\xD0', '\x07', '\0', '\0',                          // end 2000 ms
    };
    // Numbers in the file are little-endian: the bytes D0 07 are 0x07D0, which is 2000. Building
    // the string from a list of characters keeps its zero bytes, where a plain literal would end
    // at the first.
    host.WriteC("HOT.HOT", bytes);
    ASSERT_TRUE(qt.LoadFile(FileSpecCLASS("C:\\HOT.MOV"), wnd));
    RectBlockListCLASS& list = qt.GetRectBlockList();
    ASSERT_EQ(list.GetCount(), 2U);
    // Id 4 starts at 1000 ms and id 9 at 2000 ms, so id 4 must be first although it was written
    // second.
    EXPECT_EQ(list.GetAtPos(list.GetFirstPos()).GetBlockID(), 4U);
}

TEST_F(QtHotMovie, AMissingOrBadHotFileLeavesAPlainMovie)
{
    // No hot-spot file has been written yet. The load still succeeds, as hot spots are optional.
    ASSERT_TRUE(qt.LoadFile(FileSpecCLASS("C:\\HOT.MOV"), wnd));
    EXPECT_TRUE(qt.IsLoaded());
    EXPECT_TRUE(qt.GetRectBlockList().IsEmpty());
    EXPECT_EQ(qt.GetCallBackAtTimeCount(), 0U);

    // The last letter of the signature differs from "HSPT", so the content is refused and the
    // movie loads without blocks.
    host.WriteC("HOT.HOT", "HSPX\1\0\0\0");
    ASSERT_TRUE(qt.LoadFile(FileSpecCLASS("C:\\HOT.MOV"), wnd));
    EXPECT_TRUE(qt.GetRectBlockList().IsEmpty());

    // The hot-spot file is now good but the movie is absent, which shows that a failed load keeps
    // no blocks either.
    WriteHot({{1, 1000, 2000}});
    EXPECT_FALSE(qt.LoadFile(FileSpecCLASS("C:\\NONE.MOV"), wnd));
    EXPECT_FALSE(qt.IsLoaded());
    EXPECT_TRUE(qt.GetRectBlockList().IsEmpty());
}

LONG ReloadOnStart(QtHotCallBackCLASS* pRecord)
{
    // The event is stored before the Load below, because the record and its block must not be read
    // once that call has replaced them.
    g_events.push_back({true, pRecord->pBlock->GetBlockID(), pRecord->pOwner->GetTime().GetValue()});
    // Reading the hot spots again replaces every record, this one included.
    static_cast<void>(pRecord->pOwner->Load(FileSpecCLASS("C:\\NONE.MOV")));
    return 0;
}

TEST_F(QtHotMovie, AHandlerMayUnloadTheMovie)
{
    // Two blocks start together: the first handler unloads the movie, so
    // the second block's start and both ends never come.
    WriteHot({{1, 1000, 2000}, {2, 1000, 3000}});
    // Both starts are due at 600, so the second is already due when the first handler unloads the
    // movie. The dispatch must notice this and stop.
    ASSERT_TRUE(qt.LoadFile(FileSpecCLASS("C:\\HOT.MOV"), wnd));
    qt.SetStartHandler(ReloadOnStart);
    Play(4000);
    EXPECT_EQ(g_events, (std::vector<Event>{{true, 1, 600}}));
    EXPECT_FALSE(qt.IsLoaded());
    EXPECT_TRUE(qt.GetRectBlockList().IsEmpty());
}

TEST_F(QtHotMovie, DestroyingAMovieWithPendingBlocksIsClean)
{
    WriteHot({{1, 1000, 2000}});
    auto pHot = std::make_unique<QtHotCLASS>();
    pHot->SetStartHandler(OnStart);
    ASSERT_TRUE(pHot->LoadFile(FileSpecCLASS("C:\\HOT.MOV"), wnd));
    pHot->Start(TRUE);
    // 500 ms is short of the block's start at 1000 ms, so both call-backs are still waiting when
    // the object is destroyed.
    host.scoped.Clock().Advance(500);
    pHot->Idle(MilliSecCLASS(0));
    pHot.reset();
    // The other movie's tasks must reach nothing of the one destroyed.
    WriteHot({{2, 0, 100}});
    ASSERT_TRUE(qt.LoadFile(FileSpecCLASS("C:\\HOT.MOV"), wnd));
    // The clock passes 2000 ms more, enough for block 1 to have started and ended. An event with
    // id 1 would mean that a call-back had outlived its movie.
    Play(2000);
    EXPECT_EQ(g_events, (std::vector<Event>{{true, 2, 0}, {false, 2, 60}}));
}

}  // namespace

namespace {

TEST(QtHotMainWindow, LoadPlaysInTheMainWindowWithItsHotSpots)
{
    displaytest::DisplayHost display;
    ASSERT_TRUE(display.Ok());
    // The movie service is shared state, so it is reset before the test and again after it.
    host::ResetMovieService();
    testsupport::TempDir dir;
    std::filesystem::copy_file(testsupport::MovieFixture("frames10.mov"), dir.Path() / "HOT.MOV");
    host::GetDrives().MapDrive('H', dir.Path());
    {
        // The inner scope ends the life of the file object before the movie load reads the same
        // path.
        RectBlockListCLASS list;
        ASSERT_TRUE(list.Add(RectBlockCLASS(3, RectCLASS(1, 2, 3, 4), MilliSecCLASS(1000), MilliSecCLASS(2000))));
        RectBlockFileCLASS file;
        ASSERT_TRUE(file.Open(FileSpecCLASS("H:\\HOT.HOT"), FileCLASS::Mode_Create));
        ASSERT_TRUE(file.Write(list));
    }
    {
        // The movie object lives in its own scope so that it is destroyed before the service is
        // reset.
        QtHotCLASS qt;
        ASSERT_TRUE(qt.Load(FileSpecCLASS("H:\\HOT.MOV")));
        EXPECT_EQ(qt.GetRectBlockList().GetCount(), 1U);
        EXPECT_EQ(qt.GetCallBackAtTimeCount(), 2U);
        // A movie that does not load reads no hot spots and keeps none.
        EXPECT_FALSE(qt.Load(FileSpecCLASS("H:\\NONE.MOV")));
        EXPECT_TRUE(qt.GetRectBlockList().IsEmpty());
        EXPECT_EQ(qt.GetCallBackAtTimeCount(), 0U);
    }
    host::ResetMovieService();
}

}  // namespace
