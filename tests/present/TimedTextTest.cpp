/*
 * Runs the timed texts, which are head credits, subliminal flashes and video text, on a clock that
 * the tests move by hand. TimedTextStage is both the window that the texts appear in and the links
 * object that the controllers ask for settings and hand their messages to. In RunFor a timer falls
 * due, the controller turns it into messages, the stage passes them to the kernel, and delivery
 * shows or removes elements; the tests then read the layer and the kernel's lists. A library has
 * to be written and the settings made before a controller is switched on. The last two tests do
 * without the stage and look at contexts and at the running application.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineRandom.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineTextElementCLASS.h"
#include "engine/present/EngineTimedTextLinksCLASS.h"
#include "engine/present/EngineVideoText.h"
#include "engine/present/TimedTextControllerCLASS.h"
#include "host/Timers.h"
#include "host/text/Fonts.h"
#include "lib/platform/PlatformText.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/present/GameWindowStage.h"
#include "tests/engine/AppStandIns.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/present/GoldenFrame.h"
#include "tests/support/PeWriter.h"

namespace {

using Gfx = EngineGraphicsCLASS;

// Texts numbered from 0 to the highest, "Text N" each, as a numbered text
// library written by the project's own resource-library writer.
std::string TextLibrary(const std::vector<std::pair<ULONG, ULONG>>& ranges)
{
    std::vector<petest::Resource> resources;
    // The highest number in the given ranges decides how many blocks the loop below visits; the
    // order of the ranges does not matter.
    ULONG                         ulLast = 0;
    for (const auto& [ulLow, ulHigh] : ranges)
        ulLast = std::max(ulLast, ulHigh);
    // Windows string tables hold 16 texts to a block, and text n is entry n % 16 of the block with
    // id n / 16 + 1. Text 107 is therefore entry 11 of block 7, and text 10000 is entry 0 of block
    // 626.
    for (ULONG ulBlock = 0; ulBlock <= ulLast / 16; ++ulBlock) {
        // A block has its 16 entries even when few are used, since the position in the block is
        // what gives a text its number. Unused entries stay empty.
        std::vector<std::string> texts(16);
        bool                     any = false;
        for (ULONG i = 0; i < 16; ++i) {
            const ULONG ulId = ulBlock * 16 + i;
            for (const auto& [ulLow, ulHigh] : ranges) {
                // Both ends of a range belong to it: {1, 6} gives six texts.
                if (ulId >= ulLow && ulId <= ulHigh) {
                    texts[i] = "Text " + std::to_string(ulId);
                    any = true;
                }
            }
        }
        // Blocks without a text are left out, so a library with 1 to 107 and 10000 to 10077 does
        // not carry the empty blocks between them.
        if (any)
            resources.push_back({6, ulBlock + 1, petest::TextBlock(texts)});
    }
    petest::Layout layout;
    const auto     bytes = petest::Build(resources, layout);
    // The length is passed explicitly because the image contains zero bytes, at which a plain C
    // string would end.
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The application as the controllers see it, over a real message kernel,
// the graphics on a headless 640 x 480 window, and a drive C: holding the
// text libraries.
class TimedTextStage final : public GameWindowStage, public TimedTextLinksCLASS {
public:
    // The folder behind drive C: is made before it is mapped. The window's creation is checked
    // with EXPECT because ASSERT returns from the function and cannot be used in a constructor.
    TimedTextStage()
    {
        auto drives = std::make_unique<host::Drives>();
        std::filesystem::create_directories(dir.Path() / "c");
        drives->MapDrive('C', dir.Path() / "c", host::DriveType::Fixed, "MAIN");
        host::InstallDrives(std::move(drives));
        EXPECT_TRUE(gfx->Create(&wnd));
    }
    // The kernel goes before the graphics, because text elements are built with a pointer to the
    // graphics. The tests declare their controllers after the stage, so those are already gone
    // when this runs.
    ~TimedTextStage() override
    {
        // The controller holds its live elements without owning them.
        kernel->GetController()->ReleaseAll();
        kernel.reset();
        gfx.reset();
    }

    // Writes to the folder that GetLibrarySpec names as C:\Game. Call it before the controller is
    // switched on, since a switch-on without the library is reported at once.
    void WriteLibrary(const std::string& name, const std::vector<std::pair<ULONG, ULONG>>& ranges)
    {
        dir.Write("c/Game/" + name, TextLibrary(ranges));
    }
    // Runs the clock on in steps of 1 ms as the idle step does: timers,
    // the controller's due messages, delivery; the controller is switched
    // off when it fails, as the application does.
    void RunFor(TimedTextControllerCLASS& controller, int ms)
    {
        // Steps of 1 ms let a test stop just short of an event: RunFor with 4499 shows nothing
        // yet, and one more step brings the credit due at 4500.
        for (int i = 0; i < ms; ++i) {
            host.scoped.Clock().Advance(1);
            host::GetTimers().Pump();
            if (controller.IsActive() && !controller.AddTimerMessages())
                controller.SetActive(FALSE);
            // Delivery goes on after the controller is switched off, so messages that are already
            // waiting still arrive.
            kernel->ProcessMessages();
        }
    }
    EngineElementCLASS* LastCredit()
    {
        auto& credits = kernel->GetController()->GetList(Kind_CreditsText);
        // The count is tested first, because subtracting 1 from an unsigned count of 0 would wrap
        // round to a huge index.
        return credits.GetCount() != 0 ? credits.GetAt(credits.GetCount() - 1) : nullptr;
    }
    // The text on screen in the timed-text layer; empty when none.
    std::string ShownCredit()
    {
        // Three answers are possible: empty when the layer is not inserted, the credit's text when
        // it is shown, and "?" when the layer is in but the last credit is absent, hidden or not a
        // text element. The "?" matches neither an expected text nor an expected blank.
        if (!gfx->GetDrawSurface().IsLayerInserted(&gfx->TimedTextLayer()))
            return {};
        auto* pCredit = dynamic_cast<EngineTextElementCLASS*>(LastCredit());
        return pCredit != nullptr && pCredit->IsShown() ? qfToStd(pCredit->GetTextImage().GetText()) : "?";
    }

    // TimedTextLinksCLASS
    void AppendMessages(MessageListCLASS& list) override
    {
        // Counts the messages of type 0 on their way to the kernel. SubliminalRun reads the count
        // to tell an interval with a flash from one without.
        for (ULONG i = 0; i < list.GetCount(); ++i) {
            if (list.GetAt(i)->GetType() == 0)
                ++posted;
        }
        kernel->AppendMessages(list);
    }
    Boolean              GetSkipIntro() override { return skipIntro; }
    Boolean              GetSubliminalMessages() override { return TRUE; }
    BYTE                 GetSubliminalLevel() override { return 50; }
    // The index counts from 1 while the array counts from 0, so only 1 to 3 are valid.
    LONG                 GetSubliminalVariable(ULONG ulIndex) override { return variables[ulIndex - 1]; }
    EngineElementCLASS*  GetLastHeadCredit() override { return LastCredit(); }
    EngineGraphicsCLASS* GetGraphics() override { return gfx.get(); }
    Boolean              CanShowHeadCredit() override { return canShow; }
    FileSpecCLASS        GetLibrarySpec(const CHAR* pszName) override
    {
        return FileSpecCLASS(StrCLASS((std::string("C:\\Game\\") + pszName).c_str()));
    }

    // Member order matters here: the kernel is built from this context, so the context must be
    // declared above it, and it is destroyed after it.
    EngineTestContext                         ctx;  // the texts' and the controllers'
    testsupport::TempDir                      dir;
    std::unique_ptr<EngineMessageKernelCLASS> kernel = std::make_unique<EngineMessageKernelCLASS>(ctx.host, ctx.context);
    Boolean                                   skipIntro = FALSE;
    Boolean                                   canShow = TRUE;
    LONG                                      variables[3] = {0, 0, 0};
    int                                       posted = 0;
};

// The times follow from two periods: an interval of 4500 ms and a hold of 3000 ms. The first
// credit comes at 4500 and goes at 7500, and the second comes at 9000.
TEST(HeadCredits, ComeEveryIntervalAndStayForTheHoldTime)
{
    TimedTextStage stage;
    stage.WriteLibrary("slC.dll", {{1, 6}});
    HeadCreditsControllerCLASS credits(stage.ctx, stage);
    credits.SetActive(TRUE);
    credits.SetActive(TRUE);  // a second switch-on does nothing
    stage.RunFor(credits, 4499);
    EXPECT_EQ(stage.ShownCredit(), "");
    stage.RunFor(credits, 1);
    EXPECT_EQ(stage.ShownCredit(), "Text 4") << "without skip intro the credits start at text 4";
    auto* pCredit = dynamic_cast<EngineTextElementCLASS*>(stage.LastCredit());
    ASSERT_NE(pCredit, nullptr);
    const RectCLASS rc = pCredit->GetTextImage().GetRect();
    // The credit's position is its top left corner, so the bottom edge is the position plus the
    // height, which must come to 325. Across, half of what is left of the 640 columns lies on the
    // left, rounded down: a width of 101 would give 269.
    EXPECT_EQ(pCredit->GetPosition().Y() + static_cast<LONG>(rc.GetHeight()), 325);
    EXPECT_EQ(pCredit->GetPosition().X(), (640 - static_cast<LONG>(rc.GetWidth())) / 2);
    // The lambda draws a frame first, so that the credit is in the picture, and returns a copy of
    // it. Without a frame it returns an empty one instead of going through null.
    EXPECT_TRUE(presenttest::MatchesGolden([&] {
        stage.gfx->DoFrame();
        const host::Frame* pFrame = stage.host.LastFrame(stage.wnd.GetHWND());
        return pFrame != nullptr ? *pFrame : host::Frame{};
    }(),
                                           "head-credit"));

    stage.RunFor(credits, 2999);
    EXPECT_EQ(stage.ShownCredit(), "Text 4");
    stage.RunFor(credits, 1);  // 7500: the hold ends
    EXPECT_EQ(stage.ShownCredit(), "");
    // The layer has to leave the surface along with its last text, and the next line checks that
    // the kernel's list has dropped the credit too.
    EXPECT_FALSE(stage.gfx->GetDrawSurface().IsLayerInserted(&stage.gfx->TimedTextLayer()));
    EXPECT_EQ(stage.kernel->GetController()->GetList(Kind_CreditsText).GetCount(), 0u);
    stage.RunFor(credits, 1500);  // 9000
    EXPECT_EQ(stage.ShownCredit(), "Text 5");

    // Off and on again: a restart begins at 1 once a credit was shown.
    credits.SetActive(FALSE);
    credits.SetActive(TRUE);
    stage.RunFor(credits, 4500);
    EXPECT_EQ(stage.ShownCredit(), "Text 1");
}

// A credits font that no installed face stands in for goes to the
// assertion handler; an interval timer that the timer service refuses is
// told on standard error, since no credit would ever come.
TEST(HeadCredits, AFontThatDoesNotLoadAndATimerThatDoesNotStartAreReported)
{
    TimedTextStage stage;
    stage.WriteLibrary("slC.dll", {{1, 6}});
    testsupport::TempDir noFonts;
    // Pointing the font search at an empty folder leaves no face to be found.
    host::text::UseFontFolders({noFonts.Path()});
    // The assertion handler and the stderr capture are both set up before the controller is built,
    // so reports from its constructor count as well as those from the switch-on.
    testsupport::ExpectAsserts asserts;
    ::testing::internal::CaptureStderr();
    HeadCreditsControllerCLASS credits(stage.ctx, stage);
    host::GetTimers().RefuseNewEvents(true);
    credits.SetActive(TRUE);
    const std::string told = ::testing::internal::GetCapturedStderr();
    // Asserted because the next line reads the first report, which must exist.
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reports()[0].expression, "m_fntHead.Load(szHEADCREDITS_FONT_NAME)");
    EXPECT_NE(told.find("skyloom: no font found for the face \"Typist\""), std::string::npos) << told;
    EXPECT_NE(told.find("skyloom: the timed text's interval timer (4500 ms, periodic) could not be started and will "
                        "not fire\n"),
              std::string::npos)
        << told;
}

// A title without the credits' library shows none; that is told once.
TEST(HeadCredits, AMissingLibraryIsToldOnce)
{
    TimedTextStage             stage;
    HeadCreditsControllerCLASS credits(stage.ctx, stage);
    ::testing::internal::CaptureStderr();
    credits.SetActive(TRUE);
    // Going off and on again gives the controller a second chance to report. The comparison below
    // is with the complete output, so a repeated line would fail.
    credits.SetActive(FALSE);
    credits.SetActive(TRUE);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "skyloom: the library slC.dll could not be opened; its texts will not show\n");
}

TEST(HeadCredits, SkipIntroStartsAtOneAndTheLastTextEndsThem)
{
    TimedTextStage stage;
    stage.WriteLibrary("slC.dll", {{1, 2}});
    // Set before the switch-on, where the starting number is chosen.
    stage.skipIntro = TRUE;
    HeadCreditsControllerCLASS credits(stage.ctx, stage);
    credits.SetActive(TRUE);
    stage.RunFor(credits, 4500);
    EXPECT_EQ(stage.ShownCredit(), "Text 1");
    stage.RunFor(credits, 4500);
    EXPECT_EQ(stage.ShownCredit(), "Text 2");
    // Number 3 shares its block with texts 1 and 2 and is there as an empty entry, so an empty
    // text has to count as the end too, not only a block that is absent.
    stage.RunFor(credits, 4500);  // text 3 is missing: the credits end
    EXPECT_FALSE(credits.IsActive());
    EXPECT_EQ(host::GetTimers().NextDueInMs(), -1) << "a switched-off controller keeps no timer running";
}

TEST(HeadCredits, ARefusedCreditIsReadAgainAtTheNextInterval)
{
    TimedTextStage stage;
    stage.WriteLibrary("slC.dll", {{1, 6}});
    HeadCreditsControllerCLASS credits(stage.ctx, stage);
    credits.SetActive(TRUE);
    stage.canShow = FALSE;
    stage.RunFor(credits, 4500);
    EXPECT_EQ(stage.ShownCredit(), "");
    // The id stays one short of the refused text 4, so the next interval moves on to 4 again and
    // no credit is lost.
    EXPECT_EQ(credits.GetCurrentId(), 3);
    stage.canShow = TRUE;
    stage.RunFor(credits, 4500);
    EXPECT_EQ(stage.ShownCredit(), "Text 4");

    // Never below 0, and not while off.
    credits.SetCurrentId(0);
    credits.StepBack();
    EXPECT_EQ(credits.GetCurrentId(), 0);
    credits.SetActive(FALSE);
    credits.SetCurrentId(5);
    credits.StepBack();
    EXPECT_EQ(credits.GetCurrentId(), 5);
}

TEST(HeadCredits, EndCurrentTextTakesTheCreditAwayNowWithAListAndAtTheNextStepWithout)
{
    TimedTextStage stage;
    stage.WriteLibrary("slC.dll", {{1, 6}});
    HeadCreditsControllerCLASS credits(stage.ctx, stage);
    credits.SetActive(TRUE);
    stage.RunFor(credits, 4500);
    ASSERT_EQ(stage.ShownCredit(), "Text 4");
    credits.EndCurrentText(nullptr);
    EXPECT_EQ(stage.ShownCredit(), "Text 4") << "nothing is posted without a list";
    // Without a list the end of the hold is only noted, and the next step carries it out.
    stage.RunFor(credits, 1);
    EXPECT_EQ(stage.ShownCredit(), "");

    // 4500 + 1 + 4499 = 9000: text 5 comes at its usual time, so ending a credit early does not
    // shift the interval.
    stage.RunFor(credits, 4499);
    ASSERT_EQ(stage.ShownCredit(), "Text 5");
    MessageListCLASS list;
    // With a list the messages go into the caller's list, and the caller has to pass them on. The
    // clock does not move here, so the credit goes through those messages alone.
    credits.EndCurrentText(&list);
    stage.kernel->AppendMessages(list);
    stage.kernel->ProcessMessages();
    EXPECT_EQ(stage.ShownCredit(), "");

    // A text element that comes up ends the credit's hold at once and shows
    // itself in the timed-text layer.
    stage.RunFor(credits, 4500);
    ASSERT_EQ(stage.ShownCredit(), "Text 6");
    FontCLASS fnt;
    ASSERT_TRUE(fnt.Load(FontCLASS::Font_Helvetica, 12, FALSE, FALSE, 0));
    auto pText = std::make_unique<EngineTextElementCLASS>(stage.ctx, stage.gfx.get());
    pText->SetText(StrCLASS("Video text"), fnt, RgbColorCLASS(255, 255, 255));
    // Kept for the checks below, since release() hands the element to the message and leaves pText
    // empty.
    EngineTextElementCLASS* pShown = pText.get();
    list.PostObjectMessage(pText.release());
    stage.kernel->AppendMessages(list);
    stage.kernel->ProcessMessages();
    EXPECT_EQ(stage.kernel->GetController()->GetList(Kind_CreditsText).GetCount(), 0u);
    EXPECT_TRUE(pShown->IsShown());
    EXPECT_EQ(stage.gfx->TimedTextLayer().GetCount(), 1u);
}

TEST(Subliminal, TheVariablesChooseTheRange)
{
    // Three variable values and the lowest and highest id that they must lead to.
    struct Case {
        LONG l1, l2, l3;
        LONG lLow, lHigh;
    };
    // The largest variable picks the range: the first stands for 20000 to 20065, the second for 1
    // to 107 and the third for 10000 to 10077. In a tie the later one wins, so {2, 2, 1} goes to
    // the second.
    const Case cases[] = {
        {0, 0, 0, 10000, 10077},  // ties go to the third
        {1, 0, 1, 10000, 10077},
        {0, 2, 1, 1, 107},
        {2, 2, 1, 1, 107},
        {3, 1, 2, 20000, 20065},
    };
    for (const Case& c : cases) {
        TimedTextStage stage;
        // The library holds all three ranges in every case, so a wrong choice shows as an id out
        // of bounds and not as a text that cannot be read.
        stage.WriteLibrary("slS.dll", {{1, 107}, {10000, 10077}, {20000, 20065}});
        stage.variables[0] = c.l1;
        stage.variables[1] = c.l2;
        stage.variables[2] = c.l3;
        SubliminalControllerCLASS subliminal(stage.ctx, stage);
        subliminal.SetActive(TRUE);
        for (int i = 0; i < 5; ++i) {
            // One interval is 6000 ms, so each pass draws one new id.
            stage.RunFor(subliminal, 6000);
            EXPECT_GE(subliminal.GetCurrentId(), c.lLow) << c.l1 << c.l2 << c.l3;
            EXPECT_LE(subliminal.GetCurrentId(), c.lHigh) << c.l1 << c.l2 << c.l3;
        }
        EXPECT_TRUE(subliminal.IsActive());
    }
}

// The ids and flashes of twenty intervals after seeding the generator.
std::vector<std::pair<LONG, int>> SubliminalRun(ULONG ulSeed)
{
    TimedTextStage stage;
    stage.WriteLibrary("slS.dll", {{10000, 10077}});
    SubliminalControllerCLASS subliminal(stage.ctx, stage);
    subliminal.SetActive(TRUE);
    // Seeded after the switch-on and before the clock moves, so the first interval starts from the
    // seed whatever was drawn before.
    qfSetEngineRandomSeed(ulSeed);
    std::vector<std::pair<LONG, int>> run;
    for (int i = 0; i < 20; ++i) {
        // Cleared for each interval: a count still at 0 afterwards means that the interval showed
        // nothing.
        stage.posted = 0;
        stage.RunFor(subliminal, 6000);
        run.emplace_back(subliminal.GetCurrentId(), stage.posted);
    }
    EXPECT_EQ(stage.kernel->GetController()->GetList(Kind_SubliminalText).GetCount(), 0u)
        << "each flash lives for one showing";
    return run;
}

TEST(Subliminal, WithAFixedSeedTheRunRepeatsAndAboutOneIntervalInFourShowsNothing)
{
    const auto first = SubliminalRun(1234);
    EXPECT_EQ(SubliminalRun(1234), first);
    // The id and the show-or-skip draw alternate on the one generator; the
    // skips must still come about one time in four.
    for (ULONG ulSeed : {1u, 1234u, 99999u}) {
        int skips = 0;
        for (const auto& [lId, posted] : SubliminalRun(ulSeed)) {
            EXPECT_GE(lId, 10000);
            EXPECT_LE(lId, 10077);
            skips += posted == 0 ? 1 : 0;
        }
        EXPECT_GE(skips, 1) << "seed " << ulSeed;
        EXPECT_LE(skips, 10) << "seed " << ulSeed;
    }
}

TEST(Subliminal, AFlashLastsHalfTheDisplayTimeAndLeavesTheWindowAsItWas)
{
    TimedTextStage stage;
    // Draws a frame first so that there is a picture to compare with. It is copied, since the
    // flash may change what the host returns as the last frame.
    stage.gfx->DoFrame();
    const host::Frame         before = *stage.host.LastFrame(stage.wnd.GetHWND());
    EngineSubliminalTextCLASS text(stage.ctx, stage.gfx.get());
    FontCLASS                 fnt;
    ASSERT_TRUE(fnt.Load(FontCLASS::Font_Courier, 20, FALSE, FALSE, 0));
    text.SetText(StrCLASS("Look closer"), fnt, RgbColorCLASS(50, 50, 50));
    text.PlaceCentred(240);
    // The flash waits on the test clock, so the growth of the slept time is how long it was shown:
    // 5 ms of a display time of 10.
    const std::uint64_t ullStart = stage.host.scoped.Clock().SleptMs();
    stage.gfx->ShowSubliminal(&text, TRUE);
    EXPECT_EQ(stage.host.scoped.Clock().SleptMs() - ullStart, 5u) << "shown for half the display time";
    const host::Frame* pAfter = stage.host.LastFrame(stage.wnd.GetHWND());
    ASSERT_NE(pAfter, nullptr);
    EXPECT_TRUE(pAfter->pixels == before.pixels);
    stage.gfx->ShowSubliminal(&text, FALSE);
    EXPECT_EQ(stage.host.scoped.Clock().SleptMs() - ullStart, 5u) << "a hide flashes nothing";
}

TEST(TimedText, AShownTextIsInItsLayerAndAHiddenOneIsGone)
{
    TimedTextStage         stage;
    EngineTextElementCLASS text(stage.ctx, stage.gfx.get());
    FontCLASS              fnt;
    ASSERT_TRUE(fnt.Load(FontCLASS::Font_Helvetica, 18, FALSE, FALSE, 0));
    text.SetText(StrCLASS("Timed"), fnt, RgbColorCLASS(255, 255, 255));
    text.SetShadow(TRUE);
    text.PlaceCentred(325);
    const RectCLASS rcText = text.GetTextImage().GetRect();
    EXPECT_EQ(text.GetElementRect().GetWidth(), rcText.GetWidth() + 1) << "the shadow widens the rectangle";
    stage.gfx->ShowTimedText(&text, TRUE);
    // One hide below must undo both shows, so the second may not enter the text in the layer
    // again.
    stage.gfx->ShowTimedText(&text, TRUE);  // a second show changes nothing
    EXPECT_EQ(stage.gfx->TimedTextLayer().GetCount(), 1u);
    EXPECT_TRUE(stage.gfx->GetDrawSurface().IsLayerInserted(&stage.gfx->TimedTextLayer()));
    EXPECT_EQ(stage.gfx->GetDrawSurface().GetLayerZOrder(&stage.gfx->TimedTextLayer()).GetValue(),
              Gfx::ulTIMEDTEXT_Z);
    // Hiding the last text takes the layer itself off the surface as well as emptying it.
    stage.gfx->ShowTimedText(&text, FALSE);
    EXPECT_EQ(stage.gfx->TimedTextLayer().GetCount(), 0u);
    EXPECT_FALSE(stage.gfx->GetDrawSurface().IsLayerInserted(&stage.gfx->TimedTextLayer()));
}

// The video text belongs to the context it was started in: its timer and
// the element waiting to be shown go with that context, and another
// context's text is its own.
TEST(VideoTextOwner, TheTimerAndTheWaitingTextGoWithTheirContext)
{
    testsupport::ScopedHost scoped;
    // Both counts are taken as a baseline and compared by difference, so whatever is alive already
    // does not matter.
    const std::size_t       events = host::GetTimers().EventCount();
    const std::size_t       elements = EngineElementCLASS::LiveCount();
    {
        // The inner block ends the life of both contexts before the counts are read again; without
        // it the timer and the element would still be there.
        EngineTestContext ctx;
        EngineTestContext other;
        ASSERT_TRUE(EngineVideoText::Start(ctx, StrCLASS("HARBOUR")));
        EXPECT_EQ(host::GetTimers().EventCount(), events + 1);
        EXPECT_EQ(EngineElementCLASS::LiveCount(), elements + 1);
        EXPECT_EQ(qfToStd(EngineVideoText::GetText(ctx)), "HARBOUR");
        EXPECT_EQ(qfToStd(EngineVideoText::GetText(other)), "");
    }
    EXPECT_EQ(host::GetTimers().EventCount(), events);
    EXPECT_EQ(EngineElementCLASS::LiveCount(), elements);
}

}  // namespace

namespace {

// A minimal concrete element, made only so that a message has something to refer to.
class MarkElement final : public EngineElementCLASS {
public:
    explicit MarkElement(EngineContextCLASS& context) : EngineElementCLASS(context) {}
    LONG GetKind() const override { return Kind_Title; }
};

TEST(TimedTextLinks, AnswerFromTheRunningApplication)
{
    EngineTestContext          ctx;
    // This context has no application behind it, so the links must answer null and FALSE by
    // themselves.
    EngineTimedTextLinksCLASS& none = EngineTimedTextLinksCLASS::Of(ctx);
    MessageListCLASS           list;
    EXPECT_EQ(none.GetLastHeadCredit(), nullptr) << "no application: neutral answers";
    EXPECT_FALSE(none.CanShowHeadCredit());

    testsupport::ScopedHost  host;
    apptest::AppWithStandIns fixture(true);
    StartInfoCLASS           info;
    info.m_hInstance = 1;
    ASSERT_TRUE(fixture.app.Startup(info));
    // The same links object answers before and after the preference changes below, so it has to
    // read the setting at each call and not keep a copy.
    EngineTimedTextLinksCLASS& links = EngineTimedTextLinksCLASS::Of(fixture.app.Context());
    ASSERT_NE(fixture.app.GamePref(), nullptr);
    fixture.app.GamePref()->SetSkipIntro(TRUE);
    EXPECT_TRUE(links.GetSkipIntro());
    fixture.app.GamePref()->SetSkipIntro(FALSE);
    EXPECT_FALSE(links.GetSkipIntro());
    EXPECT_EQ(links.GetSubliminalLevel(), 50);
    EXPECT_FALSE(links.CanShowHeadCredit()) << "the credits are off";
    MarkElement mark(fixture.app.Context());
    list.PostType13Message(&mark);
    // The queue may already hold messages from the startup, so the check is for exactly one more
    // than before.
    const ULONG ulBefore = fixture.Kernel().MessageList().GetCount();
    links.AppendMessages(list);
    EXPECT_EQ(fixture.Kernel().MessageList().GetCount(), ulBefore + 1);
}

}  // namespace
