#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineTextElementCLASS.h"
#include "engine/present/EngineVideoText.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "host/Host.h"
#include "host/text/Fonts.h"
#include "lib/platform/PlatformText.h"
#include "tests/present/GoldenFrame.h"
#include "tests/present/WiredApp.h"
#include "tests/support/TestSupport.h"

// The video text typed over a running game on the virtual clock.
namespace {

// The session title with a text asset for the video text.
class VideoTextTitle : public sessiontest::Title {
public:
    explicit VideoTextTitle(QuorID& idText)
        : sessiontest::Title([&idText](gdtest::GameWorld& world, SLViewCLASS& /*view*/) {
              tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
              ref->SetString(StrCLASS("HARBOUR ROAD, PIER 9"), SLAssetRefCLASS::RgbBytes{0, 0, 0}, RectCLASS());
              idText = world.Add(ref);
          })
    {
    }
};

class VideoTextRun : public WiredApp<VideoTextTitle> {
public:
    explicit VideoTextRun(QuorID& idText) : WiredApp<VideoTextTitle>(idText)
    {
        EXPECT_TRUE(bStarted);
        EXPECT_TRUE(NewGame());
        m_ullStart = Clock().MultimediaMs();
    }
    ~VideoTextRun() { Exit(); }
    VideoTextRun(const VideoTextRun&) = delete;
    VideoTextRun& operator=(const VideoTextRun&) = delete;

    // Runs the frames 1 ms apart until the time since the start.
    void RunUntil(std::uint64_t ullMs)
    {
        while (Clock().MultimediaMs() - m_ullStart < ullMs) {
            Clock().Advance(1);
            host::GetTimers().Pump();
            app.Idle();
            const ULONG ulShown = EngineVideoText::GetShownLength(app.Context());
            if (steps.empty() || steps.back().first != ulShown)
                steps.emplace_back(ulShown, Clock().MultimediaMs() - m_ullStart);
        }
    }
    // The clock the title's host installed last.
    static host::VirtualClock& Clock() { return dynamic_cast<host::VirtualClock&>(host::GetClock()); }
    ULONG                      LiveTexts() { return Controller().GetList(Kind_TextElement).GetCount(); }

    std::vector<std::pair<ULONG, std::uint64_t>> steps;  // shown length, since when

private:
    std::uint64_t m_ullStart = 0;
};

// Ten characters appear 3, 6, 9 and 10 at a time, 50 ms apart from 250 ms
// on; the text goes 4 seconds after the step that finds it complete.
TEST(VideoText, TypesThreeCharactersATickAndGoesFourSecondsAfterTheEnd)
{
    QuorID       idText = 0;
    VideoTextRun run(idText);
    ASSERT_TRUE(EngineVideoText::Start(run.app.Context(), StrCLASS("0123456789")));
    EXPECT_EQ(run.LiveTexts(), 0u);
    run.RunUntil(199);
    EXPECT_EQ(run.LiveTexts(), 0u) << "shown only after 200 ms";
    run.RunUntil(1000);
    ASSERT_EQ(run.LiveTexts(), 1u);
    const std::vector<ULONG> lengths = {0, 3, 6, 9, 10};
    ASSERT_EQ(run.steps.size(), lengths.size());
    for (std::size_t i = 1; i < lengths.size(); ++i) {
        EXPECT_EQ(run.steps[i].first, lengths[i]);
        EXPECT_NEAR(double(run.steps[i].second), double(200 + 50 * i), 3.0) << i;
    }
    auto* pText = dynamic_cast<EngineTextElementCLASS*>(run.Controller().GetFirstOfKind(Kind_TextElement));
    ASSERT_NE(pText, nullptr);
    EXPECT_TRUE(pText->IsShown());
    // Placed 15 pixels in from the left and bottom of the view's area.
    EXPECT_EQ(pText->GetPosition().X(), 35);
    EXPECT_EQ(pText->GetPosition().Y() + LONG(EngineVideoText::GetTextRect(run.app.Context()).GetHeight()), 315);
    run.RunUntil(4445);
    EXPECT_EQ(run.LiveTexts(), 1u);
    run.RunUntil(4460);
    EXPECT_EQ(run.LiveTexts(), 0u);
}

// A new text while one is typed takes its place: one text stays.
TEST(VideoText, ANewTextTakesThePlaceOfOneBeingTyped)
{
    QuorID       idText = 0;
    VideoTextRun run(idText);
    ASSERT_TRUE(EngineVideoText::Start(run.app.Context(), StrCLASS("FIRST TEXT, LONG ENOUGH")));
    run.RunUntil(300);
    ASSERT_EQ(run.LiveTexts(), 1u);
    ASSERT_TRUE(EngineVideoText::Start(run.app.Context(), StrCLASS("SECOND")));
    run.RunUntil(1000);
    ASSERT_EQ(run.LiveTexts(), 1u);
    EXPECT_EQ(qfToStd(EngineVideoText::GetText(run.app.Context())), "SECOND");
    EXPECT_EQ(EngineVideoText::GetShownLength(run.app.Context()), 6u);
}

// A typing step whose timer the timer service refuses is told on standard
// error: the text stops where it is, but not without a word.
TEST(VideoText, ARefusedTypingTimerIsTold)
{
    QuorID       idText = 0;
    VideoTextRun run(idText);
    ASSERT_TRUE(EngineVideoText::Start(run.app.Context(), StrCLASS("0123456789")));
    run.RunUntil(260);
    host::GetTimers().RefuseNewEvents(true);
    ::testing::internal::CaptureStderr();
    run.RunUntil(400);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(EngineVideoText::GetShownLength(run.app.Context()), 6u);
    EXPECT_NE(told.find("skyloom: the video text's typing timer (50 ms) could not be started and will not fire\n"),
              std::string::npos)
        << told;
}

// A text font that no installed face stands in for goes to the assertion
// handler with its load.
TEST(VideoText, AFontThatDoesNotLoadIsReported)
{
    QuorID               idText = 0;
    VideoTextRun         run(idText);
    testsupport::TempDir noFonts;
    host::text::UseFontFolders({noFonts.Path()});
    testsupport::ExpectAsserts asserts;
    ::testing::internal::CaptureStderr();
    (void)EngineVideoText::Start(run.app.Context(), StrCLASS("0123456789"));
    (void)::testing::internal::GetCapturedStderr();
    std::vector<std::string> expressions;
    for (const auto& report : asserts.Reports())
        expressions.push_back(report.expression);
    EXPECT_NE(std::find(expressions.begin(), expressions.end(),
                        "fntText.Load(FontCLASS::Font_Courier,ulVIDEO_TEXT_FONT_HEIGHT)"),
              expressions.end());
}

// The finished text over the view: a place line, a date and a time.
TEST(VideoText, TheFinishedTextIsDrawnOverTheView)
{
    QuorID       idText = 0;
    VideoTextRun run(idText);
    ASSERT_TRUE(EngineVideoText::Start(run.app.Context(), StrCLASS("HARBOUR ROAD, PIER 9\nMARCH 29, 1996\n9:30 AM")));
    run.RunUntil(1200);
    ASSERT_EQ(run.LiveTexts(), 1u);
    const host::Frame* pFrame = run.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "video-text"));
}

}  // namespace
