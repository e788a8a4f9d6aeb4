#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/app/SystemBoxCLASS.h"
#include "host/Host.h"
#include "lib/platform/PlatformText.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/platform/PlatformHost.h"

namespace {

// Asset ids of the box picture and of the button kinds 0 to 4.
constexpr ULONG ulBOX = 100;
// The index is the button kind, which is also the number Run answers for that button. The tests
// pass 5 for a place without a button.
constexpr ULONG aulBUTTONS[] = {110, 111, 112, 113, 114};

// A picture of a given size.
class SizedMedia final : public MediaCLASS {
public:
    SizedMedia(LONG lWidth, LONG lHeight, MediaType eType) : m_rc(0, 0, lWidth, lHeight), m_eType(eType) {}
    Boolean   Load(const FileSpecCLASS&) override { return TRUE; }
    void      Unload() override {}
    Boolean   IsLoaded() override { return TRUE; }
    RectCLASS GetRect() override { return m_rc; }
    MediaType GetMediaType() override { return m_eType; }
    ULONG     GetKBytes() override { return 0; }
    void      SetLoopForever() override { looping = true; }
    void      Start(Boolean) override { started = true; }

    // Set when the box asks for looping or starts the picture, for the video test to read.
    bool looping = false;
    bool started = false;

private:
    RectCLASS m_rc;
    MediaType m_eType;
};

// The engine graphics and game data as the box sees them: pictures by id
// (a 400 x 200 box, 60 x 30 buttons unless set otherwise), and a record of
// what the box asked for. A loop that runs too long is ended by a click on
// the first button, so a failing test cannot hang.
class RecordingBoxHost final : public SystemBoxHostCLASS {
public:
    std::unique_ptr<MediaCLASS> MakeAssetMedia(ULONG ulAssetId) override
    {
        // Recorded before the lookup, so ids without a picture show up in the list too. An id with
        // no size gives null, which is how a button picture that cannot be had is played.
        made.push_back(ulAssetId);
        if (sizes.count(ulAssetId) == 0)
            return nullptr;
        auto p = std::make_unique<SizedMedia>(sizes[ulAssetId].Width(), sizes[ulAssetId].Height(),
                                              ulAssetId == ulBOX ? boxType : MType_Image);
        // A view of an object the caller owns, valid as long as the caller keeps the picture.
        if (ulAssetId == ulBOX)
            box = p.get();
        return p;
    }
    void SetDefaultCursor() override { log.push_back("arrow"); }
    void ShowSystemBox(SystemBoxCLASS& shown, Boolean bShow) override
    {
        log.push_back(bShow ? "show" : "hide");
        // The box's shown flag is set from here, so IsShown follows what the host was told.
        shown.SetShown(bShow);
        if (bShow)
            shownBox = &shown;
    }
    void RenderAndDraw() override
    {
        ++renders;
        // Tested for equality so that the failure and the rescuing click happen once. The count is
        // not reset between boxes, so all the boxes run in one test share the 1000 renders.
        if (renders == 1000) {
            ADD_FAILURE() << "the box did not close";
            const PointCLASS pt = shownBox->GetButton1Point();
            host::GetWindowing().PostMessage(window, host::WM_LBUTTONDOWN, 0,
                                             ((pt.Y() + origin.Y()) << 16) | (pt.X() + origin.X()));
        }
    }
    void       DoFrame() override { ++frames; }
    PointCLASS GetViewOrigin() override { return origin; }

    std::map<ULONG, SizeCLASS> sizes;
    std::vector<ULONG>         made;
    std::vector<std::string>   log;
    SystemBoxCLASS*            shownBox = nullptr;
    SizedMedia*                box = nullptr;
    MediaType                  boxType = MType_Image;
    int                        renders = 0;
    int                        frames = 0;
    PointCLASS                 origin;
    host::HWND                 window = 0;
};

class SystemBoxTest : public ::testing::Test {
protected:
    SystemBoxTest() : window("SystemBoxTest", 640, 480)
    {
        // The application and the box host name the same window, the one Mouse posts to.
        host.app.m_mainWindow = window.Handle();
        boxHost.window = window.Handle();
        boxHost.sizes[ulBOX] = SizeCLASS(400, 200);
        for (ULONG id : aulBUTTONS)
            boxHost.sizes[id] = SizeCLASS(60, 30);
        // The id for kind 1 is passed before the id for kind 0. Swapping them would exchange the
        // pictures of those two kinds.
        SystemBoxCLASS::RegisterAssets(ctx, ulBOX, aulBUTTONS[1], aulBUTTONS[0], aulBUTTONS[2], aulBUTTONS[3],
                                       aulBUTTONS[4], 7);
    }

    // Queues a mouse message at a point of the game picture.
    void Mouse(std::uint32_t message, LONG x, LONG y)
    {
        // Packs the window position as Windows does, y in the high 16 bits and x in the low ones.
        // With the origin at (80, 60), the game point (254, 235) is posted as (334, 295). Neither
        // value may be negative, or the sign bits of x would spoil y.
        const LONG wx = x + boxHost.origin.X();
        const LONG wy = y + boxHost.origin.Y();
        host::GetWindowing().PostMessage(window.Handle(), message, 0, (wy << 16) | wx);
    }

    platformtest::PlatformHost            host;
    testsupport::HostWindow               window;
    RecordingBoxHost                      boxHost;
    EngineTestContext                     ctx;
    // Declared last because it needs both the context and the box host, and so that it is
    // destroyed first, while both still exist.
    const tContextUse<SystemBoxHostCLASS> useBoxHost{SystemBoxCLASS::UseHost(ctx, &boxHost)};
};

TEST_F(SystemBoxTest, LaysOutTheTextAndButtonsOverTheCentredPicture)
{
    SystemBoxCLASS box(ctx, StrCLASS("The game could not be saved because the disk is full. Free some room and try again."));
    // Making a box sets the arrow cursor once and shows nothing.
    EXPECT_EQ(boxHost.log, std::vector<std::string>({"arrow"}));
    EXPECT_FALSE(box.IsShown());
    // The 400 x 200 picture is centred in 640 x 480: (640 - 400) / 2 = 120 and (480 - 200) / 2 =
    // 140.
    EXPECT_EQ(box.GetBoxPoint(), PointCLASS(120, 140));
    EXPECT_EQ(box.GetBoxOffScreen().GetRect(), RectCLASS(0, 0, 400, 200));

    struct Case {
        LONG              kinds[3];
        // Its length is the number of buttons expected. The row is centred on x 164 of the picture
        // and steps by 92, a 60 pixel button and a gap of 32: one button starts at 164 - 30 = 134,
        // two at 88 and 180, three at 42, 134 and 226.
        std::vector<LONG> offsets;
    };
    const Case cases[] = {
        {{2, 5, 5}, {134}},
        {{0, 1, 5}, {88, 180}},
        {{2, 3, 4}, {42, 134, 226}},
    };
    for (const Case& c : cases) {
        // The same box is laid out again for each case, so a button from an earlier layout has to
        // be gone when its place is 5.
        box.LayOut(c.kinds[0], c.kinds[1], c.kinds[2]);
        MediaCLASS* apButtons[] = {box.GetButton1(), box.GetButton2(), box.GetButton3()};
        PointCLASS  apt[] = {box.GetButton1Point(), box.GetButton2Point(), box.GetButton3Point()};
        for (std::size_t i = 0; i < 3; ++i) {
            if (i < c.offsets.size()) {
                EXPECT_NE(apButtons[i], nullptr) << i;
                EXPECT_EQ(apt[i], PointCLASS(120 + c.offsets[i], 140 + 95)) << i;
            } else {
                EXPECT_EQ(apButtons[i], nullptr) << i;
            }
        }
    }
    const RectCLASS rcText = box.GetTextImage().GetRect();
    EXPECT_GT(rcText.GetHeight(), 15u) << "wrapped onto several lines";
    EXPECT_LE(rcText.GetWidth(), 315u);
    // Centred across the whole picture, but down it within a band of 85 rows that starts 10 rows
    // from the top, which keeps the text above the buttons at row 95.
    EXPECT_EQ(box.GetTextPoint(), PointCLASS(120 + (400 - static_cast<LONG>(rcText.GetWidth())) / 2,
                                             140 + (85 - static_cast<LONG>(rcText.GetHeight())) / 2 + 10));
    EXPECT_EQ(box.GetTextImage().GetAlign(), static_cast<ULONG>(TextImageCLASS::Align_Center));
}

// Only a left press on a button closes the box: presses beside it, right
// presses, double clicks and moves are taken and ignored, and keys and the
// release after the closing press stay queued for the main window.
TEST_F(SystemBoxTest, RunAnswersTheButtonClickedAndLeavesOtherInputQueued)
{
    // An origin other than zero makes the test fail if the box compares window positions with its
    // buttons without taking the origin off.
    boxHost.origin = PointCLASS(80, 60);
    struct Case {
        LONG kinds[3];
        LONG x;
        LONG y;
        LONG answer;
    };
    const Case cases[] = {
        {{2, 5, 5}, 120 + 134, 235, 2},            // the button's top left corner
        {{2, 5, 5}, 120 + 134 + 59, 235 + 29, 2},  // its last pixel
        {{2, 3, 4}, 120 + 42 + 5, 240, 2},
        {{2, 3, 4}, 120 + 134 + 5, 240, 3},
        {{2, 3, 4}, 120 + 226 + 5, 240, 4},
    };
    for (const Case& c : cases) {
        SystemBoxCLASS box(ctx, StrCLASS("Insert the disc"));
        Mouse(host::WM_LBUTTONDOWN, c.x, c.y + 40);        // below the buttons
        // x 314 is the first column after a button covering 254 to 313. With three buttons it
        // falls in the gap before the third, which starts at 346, so it hits nothing in any of the
        // cases.
        Mouse(host::WM_LBUTTONDOWN, 120 + 134 + 60, 235);  // just past a right edge
        Mouse(host::WM_RBUTTONDOWN, c.x, c.y);
        Mouse(host::WM_LBUTTONDBLCLK, c.x, c.y);
        Mouse(host::WM_MOUSEMOVE, c.x, c.y);
        // Queued before the closing click, so the box has to pass over it to reach that click and
        // yet leave it in the queue.
        host::GetWindowing().PostMessage(window.Handle(), host::WM_KEYDOWN, 0x20, 0);
        Mouse(host::WM_LBUTTONDOWN, c.x, c.y);
        Mouse(host::WM_LBUTTONUP, c.x, c.y);
        boxHost.log.clear();
        EXPECT_EQ(box.Run(c.kinds[0], c.kinds[1], c.kinds[2]), c.answer) << c.x;
        EXPECT_EQ(boxHost.log, std::vector<std::string>({"show", "hide"}));
        EXPECT_FALSE(box.IsShown());
        host::MSG msg;
        // The two messages left must come out in the order they were posted, and the empty queue
        // after them shows that the ignored mouse messages were removed.
        ASSERT_TRUE(host::GetWindowing().PeekMessage(msg, 0, 0, 0xFFFF, host::PM_REMOVE));
        EXPECT_EQ(msg.message, host::WM_KEYDOWN);
        ASSERT_TRUE(host::GetWindowing().PeekMessage(msg, 0, 0, 0xFFFF, host::PM_REMOVE));
        EXPECT_EQ(msg.message, host::WM_LBUTTONUP);
        EXPECT_FALSE(host::GetWindowing().PeekMessage(msg, 0, 0, 0xFFFF, host::PM_REMOVE));
    }
    // The engine's frames go on while the box waits for an answer.
    EXPECT_GT(boxHost.frames, 0);
}

TEST_F(SystemBoxTest, AskYesNoAnswersTrueOnlyForTheAffirmativeButton)
{
    struct Case {
        LONG x;
        bool yes;
    };
    // With two buttons the first starts at 120 + 88 and the second at 120 + 180, so a click 10
    // pixels in hits the affirmative one and then the other.
    for (const Case c : {Case{120 + 88 + 10, true}, Case{120 + 180 + 10, false}}) {
        SystemBoxCLASS box(ctx, StrCLASS("Try again"));
        Mouse(host::WM_LBUTTONDOWN, c.x, 240);
        EXPECT_EQ(box.AskYesNo() != FALSE, c.yes);
        // AskYesNo adds the question mark to the text the box was made with.
        EXPECT_EQ(qfToStd(box.GetText()), "Try again?");
        // Just the box and two button pictures are asked for; the third place requests none. The
        // list is emptied after each round because the host outlives the box.
        EXPECT_EQ(boxHost.made, std::vector<ULONG>({ulBOX, aulBUTTONS[0], aulBUTTONS[1]}));
        boxHost.made.clear();
    }
}

// The program can be quit or its window closed while a box is up: the box
// ends as its last button would and the request stays for the main loop.
TEST_F(SystemBoxTest, AQuitOrCloseRequestEndsTheBoxAndStaysQueued)
{
    struct Case {
        std::uint32_t message;
        LONG          kinds[3];
        LONG          answer;
    };
    // The answer is the last kind that is not 5: {0, 1, 5} gives 1 and {2, 5, 5} gives 2.
    const Case cases[] = {
        {host::WM_QUIT, {2, 3, 4}, 4},
        {host::WM_QUIT, {0, 1, 5}, 1},
        {host::WM_CLOSE, {2, 5, 5}, 2},
        {host::WM_CLOSE, {2, 3, 4}, 4},
    };
    for (const Case& c : cases) {
        SystemBoxCLASS box(ctx, StrCLASS("Insert the disc"));
        Mouse(host::WM_MOUSEMOVE, 10, 10);
        if (c.message == host::WM_QUIT)
            host::GetWindowing().PostQuitMessage(3);
        else
            host::GetWindowing().PostMessage(window.Handle(), host::WM_CLOSE, 0, 0);
        boxHost.log.clear();
        EXPECT_EQ(box.Run(c.kinds[0], c.kinds[1], c.kinds[2]), c.answer);
        EXPECT_EQ(boxHost.log, std::vector<std::string>({"show", "hide"}));
        host::MSG msg;
        ASSERT_TRUE(host::GetWindowing().PeekMessage(msg, 0, 0, 0xFFFF, host::PM_REMOVE));
        EXPECT_EQ(msg.message, c.message);
        if (c.message == host::WM_QUIT) {
            // The exit code given to PostQuitMessage has to survive, since the main loop is the
            // one to act on it.
            EXPECT_EQ(msg.wParam, 3u);
        }
        EXPECT_FALSE(host::GetWindowing().PeekMessage(msg, 0, 0, 0xFFFF, host::PM_REMOVE));
    }
}

TEST_F(SystemBoxTest, OverlappingButtonsAndAVideoPicture)
{
    boxHost.sizes[aulBUTTONS[2]] = SizeCLASS(100, 30);  // reaches over the second button
    boxHost.boxType = MType_Video;
    SystemBoxCLASS box(ctx, StrCLASS("Insert the disc"));
    // x 256 lies in both buttons: the widened first one covers 162 to 261 and the second starts at
    // 254.
    Mouse(host::WM_LBUTTONDOWN, 120 + 134 + 2, 240);
    EXPECT_EQ(box.Run(2, 3, 4), 2) << "the earlier button wins";
    // The picture belongs to the box, which is still alive here, so the pointer can be followed.
    ASSERT_NE(boxHost.box, nullptr);
    EXPECT_TRUE(boxHost.box->looping);
    EXPECT_TRUE(boxHost.box->started);
}

TEST_F(SystemBoxTest, WithoutButtonPicturesRunShowsNothing)
{
    // No picture has id 0, so every button comes back null. Run must then answer at once, since a
    // box without buttons could not be closed by a click.
    SystemBoxCLASS::RegisterAssets(ctx, ulBOX, 0, 0, 0, 0, 0, 0);
    SystemBoxCLASS box(ctx, StrCLASS("Not a saved game"));
    EXPECT_EQ(box.Run(2, 5, 5), SystemBoxCLASS::Button_None);
    EXPECT_FALSE(box.AskYesNo());
    // The arrow comes from making the box; no show or hide follows it.
    EXPECT_EQ(boxHost.log, std::vector<std::string>({"arrow"}));
    EXPECT_EQ(boxHost.renders, 0);

    // This context has no box host put in, and Run still has to return Button_None instead of
    // waiting.
    EngineTestContext bare;
    SystemBoxCLASS    plain(bare, StrCLASS("No graphics"));
    EXPECT_EQ(plain.Run(2, 5, 5), SystemBoxCLASS::Button_None);
}

}  // namespace
